#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "FormelBaum.h"
#include "FormelPlacement.h"
#include "FormulaCanvas.h"

class QPainter;

// The formula label beside every input: shows one formula markup, typeset and laid out in the control.
// It only displays. Every property change lays the formula out at once (so AutoSize takes effect
// immediately) and then asks for a repaint.
class TFormelEditor : public QWidget {
    Q_OBJECT
  public:
    // Makes the canvas the control measures and draws on; the painter is null outside the paint event.
    using CanvasFactory = std::function<std::unique_ptr<FormulaCanvas>(QPainter* painter)>;

    explicit TFormelEditor(QWidget* parent = nullptr);
    ~TFormelEditor() override;

    TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TAlignment value);
    TVerticalAlignment VerticalAlignment() const { return fVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment value);
    QString Formel() const;
    void SetFormel(const QString& value);
    bool Scaled() const { return fScaled; }
    void SetScaled(bool value);
    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool value);
    bool DrawSizeRects() const { return fDrawSizeRects; }
    void SetDrawSizeRects(bool value);
    bool GreekSymbols() const { return fGreekSymbols; }
    void SetGreekSymbols(bool value);
    double SubscriptSize() const { return fSubScriptSize; }
    void SetSubscriptSize(double value);
    double SupscriptSize() const { return fSupScriptSize; }
    void SetSupscriptSize(double value);
    bool ParentBackground() const { return fParentBackground; }
    void SetParentBackground(bool value);
    QColor Color() const { return fColor; }
    void SetColor(const QColor& value);
    QColor FontColor() const { return fFontColor; }
    void SetFontColor(const QColor& value);

    // The working font: the published font (QWidget::font) as last copied, possibly fitted by Scaled.
    const FormulaFont& WorkingFont() const { return fFont; }
    int LastFontSize() const { return fLastFontSize; }
    FormulaPoint StartPunkt() const { return fStartPunkt; }

    // Measures and draws the formula on canvas.
    void RenderFormel(FormulaCanvas& canvas);
    // The formula's measured size on canvas, or nothing for an empty markup.
    std::optional<FormulaExtent> GetRect(FormulaCanvas& canvas);

    void SetCanvasFactory(CanvasFactory factory);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void InitDefaults();
    void FormelChanged();
    void Render();
    void FontChanged();
    FormulaPoint ComputeStartPoint(FormulaCanvas& canvas);
    std::unique_ptr<FormulaCanvas> MakeCanvas(QPainter* painter);

    TAlignment fAlignment = TAlignment::taCenter;
    FormulaFont fFont;
    std::u32string fFormel;
    bool fScaled = false;
    FormulaPoint fStartPunkt;
    TVerticalAlignment fVerticalAlignment = TVerticalAlignment::taVerticalCenter;
    bool fDrawSizeRects = false;
    int fLastFontSize = 0;
    bool fGreekSymbols = false;
    bool fAutoSize = false;
    double fSubScriptSize = 0.6;
    double fSupScriptSize = 0.6;
    std::unique_ptr<TFormelBaum> fFormelBaum;
    bool fParentBackground = true;
    QColor fColor;
    QColor fFontColor{Qt::black};
    CanvasFactory fCanvasFactory;
};
