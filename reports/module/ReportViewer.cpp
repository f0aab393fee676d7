/*
 * Shows one page of a report document, scaled and scrolled inside the viewport. Changing the
 * document, page or zoom recomputes the scroll ranges, requests a repaint and emits PageChange,
 * which therefore announces zoom changes too. Scale() turns the zoom setting into pixels per
 * millimetre; the scroll ranges, the reported zoom and the painting all use it.
 */
#include "ReportViewer.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "Output.h"

namespace {
constexpr int kGap = 10;  // pixels of ground around the page
}  // namespace

TReportViewer::TReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("ppViewer");
    setFrameShape(QFrame::NoFrame);
    // paintEvent fills only the page itself, so the grey around it comes from this background.
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, kPreviewGround);
    viewport()->setPalette(p);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TReportViewer::SetDocument(report::Document document) {
    FDocument = std::move(document);
    // Has to precede UpdateScrollBars(), which indexes the pages with FPage: the old index could
    // lie beyond the end of a shorter document.
    FPage = 0;
    UpdateScrollBars();
    viewport()->update();
    emit PageChange();
}

void TReportViewer::SetZoomSetting(TZoomSetting setting) {
    FZoomSetting = setting;
    UpdateScrollBars();
    viewport()->update();
    emit PageChange();
}

void TReportViewer::SetZoomPercentage(int percent) {
    FZoomPercentage = std::clamp(percent, 1, 2000);
    FZoomSetting = zsPercentage;
    UpdateScrollBars();
    viewport()->update();
    emit PageChange();
}

double TReportViewer::Scale() const {
    const double screen = logicalDpiX() / 25.4;  // pixels per mm at 100 %
    const QSizeF page = FDocument.pages.empty() ? QSizeF(210, 297) : FDocument.pages[size_t(FPage)].size;
    // At least one pixel, so that a view smaller than the margins still gives a positive scale.
    const double w = std::max(1, viewport()->width() - 2 * kGap);
    const double h = std::max(1, viewport()->height() - 2 * kGap);
    switch (FZoomSetting) {
        case zsWholePage:
            // A view of 820 x 614 leaves 800 x 594 pixels; for A4 the height decides: min(3.81,
            // 2.0) = 2 pixels per mm.
            return std::max(0.01, std::min(w / page.width(), h / page.height()));
        case zsPageWidth:
            return std::max(0.01, w / page.width());
        case zs100Percent:
            return screen;
        case zsPercentage:
            return screen * FZoomPercentage / 100.0;
    }
    return screen;
}

int TReportViewer::CalculatedZoom() const {
    return static_cast<int>(std::lround(Scale() / (logicalDpiX() / 25.4) * 100.0));
}

void TReportViewer::GotoPage(int page) {
    if (FDocument.pages.empty()) return;
    // The clamp needs at least one page, hence the return above. PriorPage() on page 1 asks for 0,
    // gets page 1 again and ends below without a signal.
    const int target = std::clamp(page, 1, PageCount()) - 1;
    if (target == FPage) return;
    FPage = target;
    UpdateScrollBars();
    viewport()->update();
    emit PageChange();
}

void TReportViewer::SetBusy(bool busy) {
    if (busy == FBusy) return;
    FBusy = busy;
    emit PrintStateChange();
}

void TReportViewer::UpdateScrollBars() {
    const QSizeF page = FDocument.pages.empty() ? QSizeF(210, 297) : FDocument.pages[size_t(FPage)].size;
    const double s = Scale();
    const int contentW = static_cast<int>(std::ceil(page.width() * s)) + 2 * kGap;
    const int contentH = static_cast<int>(std::ceil(page.height() * s)) + 2 * kGap;
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setPageStep(viewport()->width());
    // Content 1143 pixels high in a view of 614 scrolls from 0 to 529; content that fits gets the
    // range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
}

void TReportViewer::resizeEvent(QResizeEvent* e) {
    const int before = CalculatedZoom();
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
    if (CalculatedZoom() != before) emit ZoomChange();
}

void TReportViewer::paintEvent(QPaintEvent*) {
    if (FDocument.pages.empty()) return;
    const report::Page& page = FDocument.pages[size_t(FPage)];
    const double s = Scale();
    const QSizeF size(page.size.width() * s, page.size.height() * s);
    double left = kGap - horizontalScrollBar()->value();
    // A narrow page is centred: 420 pixels in a view of 820 start at 200. Vertically it stays at
    // the top margin.
    if (size.width() + 2 * kGap < viewport()->width()) left = (viewport()->width() - size.width()) / 2;
    const double top = kGap - verticalScrollBar()->value();
    const QRectF target(left, top, size.width(), size.height());
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(target, Qt::white);
    report::DrawPage(painter, page, target);
}
