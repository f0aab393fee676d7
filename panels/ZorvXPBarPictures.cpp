/*
 * Builds a roll button picture's name from its state, then draws the picture by reading direction,
 * state and colour set back out of that name. Each picture is drawn on first request and served
 * from a cache afterwards, so the name format ties builder and drawing code together.
 */
#include "ZorvXPBarPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

QString RollButtonPictureName(bool collapsed, int state, bool white) {
    return QStringLiteral("ZorvXPCustomWinXPBar%1%2%3")
        .arg(collapsed ? QStringLiteral("EXPAND") : QStringLiteral("COLLAPSE"))
        .arg(state)
        .arg(white ? QStringLiteral("WHITE") : QString());
}

namespace {

QPixmap DrawPicture(const QString& name) {
    const bool expand = name.contains(QLatin1String("EXPAND"));
    const bool white = name.endsWith(QLatin1String("WHITE"));
    // The fixed part of the name holds no digits, so a 1 or 2 can only be the state; a name with
    // neither draws as normal.
    const int state = name.contains(QLatin1Char('2')) ? 2 : name.contains(QLatin1Char('1')) ? 1 : 0;

    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring = white ? QColor(255, 255, 255) : QColor(state == 0 ? 170 : 120, 185, 230);
    const QColor fill = white ? QColor(255, 255, 255, state == 2 ? 110 : 60)
                              : (state == 2 ? QColor(200, 212, 240) : QColor(255, 255, 255));
    const QColor arrow =
        white ? QColor(255, 255, 255) : QColor(state == 0 ? 33 : 60, state == 0 ? 93 : 120, 198);
    p.setPen(QPen(ring, 1));
    p.setBrush(fill);
    // The half-pixel inset lets the 1-pixel outline span exactly 0 to 18, so the edge is not
    // clipped.
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    p.setPen(QPen(arrow, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Two chevrons: pointing down to expand, up to collapse.
    for (double top : {5.5, 9.5}) {
        // For top 5.5 both directions span y 4.5 to 7.5; only the tip moves.
        QPainterPath chevron;
        if (expand) {
            chevron.moveTo(5.5, top - 1);
            chevron.lineTo(9, top + 2);
            chevron.lineTo(12.5, top - 1);
        } else {
            chevron.moveTo(5.5, top + 2);
            chevron.lineTo(9, top - 1);
            chevron.lineTo(12.5, top + 2);
        }
        p.drawPath(chevron);
    }
    return picture;
}

}  // namespace

QPixmap BuiltInRollButtonPicture(const QString& name) {
    // Entries are never dropped, and an unrecognised name gets its own entry too.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.insert(name, DrawPicture(name));
    return *it;
}
