#include "GrafikPlaceholder.h"

#include <QPainter>

#include "Metafile.h"

TGrafikPlaceholder::TGrafikPlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName("GrafikPlaceholder");
    setFocusPolicy(Qt::StrongFocus);
}

void TGrafikPlaceholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintMark(p, rect());
}

void TGrafikPlaceholder::DrawToMetafile(TMetafile*& metafile, TGrafikAnsicht) {
    // Nothing is recorded: the mark is no picture of the position, and a report's box that gets
    // none says why.
    if (!metafile) metafile = new TMetafile();
}

void TGrafikPlaceholder::PaintMark(QPainter& p, const QRect& area) const {
    p.fillRect(area, QColor(250, 250, 250));
    p.setPen(QColor(195, 195, 195));
    const QRect frame = area.adjusted(24, 24, -25, -25);
    p.drawRect(frame);
    // A channel cast into a concrete edge, only as a mark of where the drawing goes.
    const QPoint c = frame.center();
    p.fillRect(QRect(c.x() - 160, c.y() - 60, 320, 120), QColor(225, 225, 225));
    p.fillRect(QRect(c.x() - 120, c.y() - 60, 240, 14), QColor(150, 150, 150));
    for (int x : {-100, 0, 100}) p.fillRect(QRect(c.x() + x - 4, c.y() - 46, 8, 50), QColor(150, 150, 150));
}
