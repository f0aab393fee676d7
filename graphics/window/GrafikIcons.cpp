/*
 * Paints the pictures as vector shapes on a transparent pixmap, in coordinates that run from 0 to
 * 32. GrafikIconSet gets its pictures from GrafikIconPixmap, which chooses the colours for the
 * button's state and hands them to Draw. Pen and brush stay set on the painter from one step to
 * the next, so the order of the calls within an icon matters.
 */
#include "GrafikIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The colours are all that differs between the two states, so the enabled and the grey picture
// have the same shapes.
struct TInk {
    QColor line, fill, accent;
};

void Magnifier(QPainter& p, const TInk& ink) {
    p.setPen(QPen(ink.line, 2.5));
    p.setBrush(ink.fill);
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(ink.line, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The shaft's direction in radians. The head's rear corners lie 7 units back from the tip,
    // turned 0.45 (about 26 degrees) to either side: an arrow pointing right (a = 0) to (29, 16)
    // gets them near (22.7, 19) and (22.7, 13).
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - QPointF(7 * std::cos(a - 0.45), 7 * std::sin(a - 0.45)));
    head.lineTo(to - QPointF(7 * std::cos(a + 0.45), 7 * std::sin(a + 0.45)));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(head);
}

void Draw(QPainter& p, TGrafikIcon icon, const TInk& ink) {
    switch (icon) {
        case giZoomIn:
        case giZoomOut:
            Magnifier(p, ink);
            p.setPen(QPen(ink.accent, 2.5));
            p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
            // The bar drawn above is the minus; this stroke across it makes the plus.
            if (icon == giZoomIn) p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
            break;
        case giZoomAll:
            Magnifier(p, ink);
            p.setPen(QPen(ink.accent, 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(8.5, 8.5, 9, 9));
            break;
        case giRotate: {
            p.setPen(QPen(ink.line, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
            // arc runs from 30 to 310 degrees and leaves a gap of 80 on the right, where the arrow
            // goes.
            p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 280 * 16);
            Arrow(p, QPointF(24, 9), QPointF(26.5, 13.5), ink.accent);
            break;
        }
        case giStandardView: {
            // A box seen from the standard corner.
            p.setPen(QPen(ink.line, 2));
            const QPolygonF top({{16, 4}, {28, 10}, {16, 16}, {4, 10}});
            const QPolygonF left({{4, 10}, {16, 16}, {16, 29}, {4, 23}});
            const QPolygonF right({{16, 16}, {28, 10}, {28, 23}, {16, 29}});
            p.setBrush(ink.fill);
            p.drawPolygon(top);
            p.setBrush(ink.accent);
            p.drawPolygon(left);
            p.setBrush(ink.line.lighter(170));
            p.drawPolygon(right);
            break;
        }
        case giPan:
            Arrow(p, {16, 16}, {16, 3}, ink.line);
            Arrow(p, {16, 16}, {16, 29}, ink.line);
            Arrow(p, {16, 16}, {3, 16}, ink.line);
            Arrow(p, {16, 16}, {29, 16}, ink.line);
            // The dot is drawn last, to cover the point where the four shafts meet.
            p.setBrush(ink.accent);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
            break;
        case giExportDXF: {
            p.setPen(QPen(ink.line, 1.8));
            p.setBrush(ink.fill);
            QPainterPath page;
            page.moveTo(6, 2);
            page.lineTo(20, 2);
            page.lineTo(27, 9);
            page.lineTo(27, 30);
            page.lineTo(6, 30);
            page.closeSubpath();
            p.drawPath(page);
            p.drawLine(QPointF(20, 2), QPointF(20, 9));
            p.drawLine(QPointF(20, 9), QPointF(27, 9));
            QFont f = p.font();
            // A size in pixels does not depend on the resolution, as one in points would.
            f.setPixelSize(8);
            f.setBold(true);
            p.setFont(f);
            p.setPen(ink.accent);
            p.drawText(QRectF(6, 14, 21, 12), Qt::AlignCenter, "DXF");
            break;
        }
        case giSnapshot: {
            p.setPen(QPen(ink.line, 2));
            p.setBrush(ink.fill);
            p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
            p.drawRect(QRectF(11, 5, 10, 4));
            p.setBrush(ink.accent);
            p.drawEllipse(QPointF(16, 18), 6, 6);
            break;
        }
    }
}

}  // namespace

QPixmap GrafikIconPixmap(TGrafikIcon icon, bool enabled) {
    QPixmap pm(kGrafikIconSize, kGrafikIconSize);
    // A new pixmap's content is undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const TInk ink = enabled ? TInk{QColor(40, 60, 100), QColor(225, 236, 250), QColor(30, 120, 200)}
                             : TInk{QColor(150, 150, 150), QColor(232, 232, 232), QColor(175, 175, 175)};
    Draw(p, icon, ink);
    return pm;
}

QIcon GrafikIconSet(TGrafikIcon icon) {
    QIcon set;
    set.addPixmap(GrafikIconPixmap(icon, true), QIcon::Normal);
    // Hovering shows the same picture as the normal state. The grey one is given outright because
    // Qt would otherwise derive a disabled picture from the normal one.
    set.addPixmap(GrafikIconPixmap(icon, true), QIcon::Active);
    set.addPixmap(GrafikIconPixmap(icon, false), QIcon::Disabled);
    return set;
}
