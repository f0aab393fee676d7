/*
 * Paints the preview's button pictures by hand, with a coloured version for the normal state and a
 * grey one for the disabled state. PreviewIcon asks Picture for both; Picture prepares an empty
 * pixmap and a set of colours, and Draw then picks the shapes for the icon. The drawing helpers
 * share one painter and leave their pen and brush set in it, so each step sets the ones it needs
 * before it draws.
 */
#include "PreviewIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The coordinates below are fixed numbers on this 32 x 32 grid, so a new size here would not scale
// the shapes with it.
constexpr int kSize = 32;

// Both states run through the same drawing code; only these colours differ.
struct TInk {
    QColor line, paper, accent;
};

// A sheet of paper with a folded corner.
void Sheet(QPainter& p, const TInk& ink, const QRectF& r) {
    // The corner is cut 6 units along both edges: for the sheet at (6, 3) sized 20 x 26 the
    // outline runs (6, 3), (20, 3), (26, 9), (26, 29), (6, 29).
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(ink.line, 1.5));
    p.setBrush(ink.paper);
    p.drawPath(path);
}

void Label(QPainter& p, const QColor& colour, const QRectF& r, const QString& text) {
    QFont font("Liberation Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A triangle pointing left (-1) or right (+1), with a bar before it when `bar` is set.
void Turn(QPainter& p, const TInk& ink, int direction, bool bar) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    // The bar stands one unit beyond the tip: to the right the tip is at 24 and the bar covers 25
    // to 28, to the left the tip is at 8 and the bar covers 4 to 7.
    const double tip = direction > 0 ? 24 : 8;
    const double base = direction > 0 ? 12 : 20;
    p.drawPolygon(QPolygonF({{base, 8}, {tip, 16}, {base, 24}}));
    if (bar) p.drawRect(direction > 0 ? QRectF(25, 8, 3, 16) : QRectF(4, 8, 3, 16));
}

void Draw(QPainter& p, TPreviewIcon icon, const TInk& ink) {
    switch (icon) {
        case TPreviewIcon::Print:
            // Painted from back to front: the body (y 13 to 24) covers the foot of the sheet (3 to
            // 15), and the lower sheet (from 21) covers the edge of the body.
            Sheet(p, ink, QRectF(9, 3, 14, 12));
            p.setPen(QPen(ink.line, 1.5));
            p.setBrush(ink.accent);
            p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
            p.setBrush(ink.paper);
            p.drawRect(QRectF(8, 21, 16, 8));
            break;
        case TPreviewIcon::Pdf:
        case TPreviewIcon::Rtf:
            Sheet(p, ink, QRectF(6, 3, 20, 26));
            Label(p, ink.accent, QRectF(6, 10, 20, 14), icon == TPreviewIcon::Pdf ? "PDF" : "RTF");
            break;
        case TPreviewIcon::ZoomWholePage:
            Sheet(p, ink, QRectF(9, 3, 14, 26));
            break;
        case TPreviewIcon::ZoomPageWidth: {
            Sheet(p, ink, QRectF(5, 7, 22, 22));
            p.setPen(QPen(ink.accent, 2));
            p.drawLine(QPointF(8, 18), QPointF(24, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(ink.accent);
            p.drawPolygon(QPolygonF({{7, 18}, {12, 14}, {12, 22}}));
            p.drawPolygon(QPolygonF({{25, 18}, {20, 14}, {20, 22}}));
            break;
        }
        case TPreviewIcon::Zoom100Percent:
            Sheet(p, ink, QRectF(6, 3, 20, 26));
            Label(p, ink.accent, QRectF(6, 10, 20, 14), "1:1");
            break;
        case TPreviewIcon::FirstPage:
            Turn(p, ink, -1, true);
            break;
        case TPreviewIcon::PreviousPage:
            Turn(p, ink, -1, false);
            break;
        case TPreviewIcon::NextPage:
            Turn(p, ink, 1, false);
            break;
        case TPreviewIcon::LastPage:
            Turn(p, ink, 1, true);
            break;
    }
}

QPixmap Picture(TPreviewIcon icon, bool enabled) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const TInk ink = enabled ? TInk{QColor(40, 40, 40), Qt::white, QColor(0, 82, 155)}
                             : TInk{QColor(160, 160, 160), QColor(245, 245, 245), QColor(175, 175, 175)};
    Draw(p, icon, ink);
    p.end();
    return pixmap;
}

}  // namespace

QIcon PreviewIcon(TPreviewIcon icon) {
    QIcon set;
    set.addPixmap(Picture(icon, true), QIcon::Normal);
    set.addPixmap(Picture(icon, false), QIcon::Disabled);
    return set;
}
