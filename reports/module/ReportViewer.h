#pragma once
// The page viewer of the print preview: one page of a laid-out report at a time, on a grey ground,
// at a zoom setting (whole page, page width, 100 %) or a free percentage, scrolled vertically (and
// horizontally when the page is wider than the view). It draws the page model, so it shows what the
// printer and the PDF get.

#include <QAbstractScrollArea>
#include <QColor>

#include "PageModel.h"

// The grey ground around the page, also under the preview's tool bar.
inline const QColor kPreviewGround(195, 195, 195);

enum TZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

class TReportViewer : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TReportViewer(QWidget* parent = nullptr);

    void SetDocument(report::Document document);
    const report::Document& Document() const { return FDocument; }
    int PageCount() const { return static_cast<int>(FDocument.pages.size()); }
    // 1-based; 0 without pages.
    int AbsolutePageNo() const { return FDocument.pages.empty() ? 0 : FPage + 1; }

    TZoomSetting ZoomSetting() const { return FZoomSetting; }
    void SetZoomSetting(TZoomSetting setting);
    int ZoomPercentage() const { return FZoomPercentage; }
    // A free percentage (the setting becomes zsPercentage).
    void SetZoomPercentage(int percent);
    // The zoom in percent that the viewer actually uses.
    int CalculatedZoom() const;

    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(AbsolutePageNo() - 1); }
    void NextPage() { GotoPage(AbsolutePageNo() + 1); }
    void LastPage() { GotoPage(PageCount()); }
    // Clamped to the pages there are.
    void GotoPage(int page);

    // Busy while an output runs (the preview shows the hourglass).
    bool Busy() const { return FBusy; }
    void SetBusy(bool busy);

  signals:
    void PageChange();
    void PrintStateChange();
    // The zoom the viewer uses changed without a page change (the window was resized: the whole
    // page and page width settings follow the window).
    void ZoomChange();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    double Scale() const;  // pixels per mm
    void UpdateScrollBars();

    report::Document FDocument;
    int FPage = 0;
    TZoomSetting FZoomSetting = zsWholePage;
    int FZoomPercentage = 100;
    bool FBusy = false;
};
