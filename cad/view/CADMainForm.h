#pragma once
// The form through which the design graphics embeds a drawing: one panel that the view fills,
// the document, and the tools that work on the view (zoom, snap and pick, window selection),
// with every view event bound. ChangeToVektoria makes a new standard drawing and shows it.

#include <QWidget>
#include <functional>
#include <memory>

class QWheelEvent;
class TCAD_Document;
class TCAD_View;
class TCAD_Fang;
class TCAD_Choose;
class TCAD_Zoom;

class TCADMainForm : public QWidget {
    Q_OBJECT

  public:
    // Antialiasing is switched off by tests so that pixels are exact.
    explicit TCADMainForm(QWidget* Parent = nullptr, bool Antialiasing = true);
    ~TCADMainForm() override;

    // A new standard drawing in a view that fills the panel: scroll bars as asked, the zoom
    // buttons of the mask, a white background.
    void ChangeToVektoria(bool ScrollsVisible_, int BtnVisible_);
    // The same for a drawing that may be read only: the buttons of mask 29 and scroll bars.
    void ChangeToDrawing(bool readonly_);

    // Null before ChangeToVektoria or ChangeToDrawing.
    TCAD_Document* Document() const { return FDocument.get(); }
    TCAD_View* View() const { return FView; }
    TCAD_Fang* Fang() const { return FFang.get(); }
    TCAD_Zoom* Zoom() const { return FZoom.get(); }
    TCAD_Choose* Choose() const { return FChoose.get(); }
    QWidget* CADViewPanel() const { return FPanel; }

    // The wheel over the view goes to the host (the design graphics zooms with it); the view
    // itself does nothing with it, so nothing zooms twice.
    std::function<void(QWheelEvent* Event)> OnMouseWheel;
    std::function<void(TCADMainForm* Sender)> OnFormClose;

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void Initialize();
    bool FAntialiasing;
    QWidget* FPanel = nullptr;
    std::unique_ptr<TCAD_Document> FDocument;
    TCAD_View* FView = nullptr;
    std::unique_ptr<TCAD_Fang> FFang;
    std::unique_ptr<TCAD_Zoom> FZoom;
    std::unique_ptr<TCAD_Choose> FChoose;
};
