/*
 * Draws the named illustrations with QPainter from two fixed tables that map a name to a size and
 * a paint function. A load call looks the name up in its own table, and Render paints the recipe
 * on a white pixmap and hands that to the caller. The helpers draw shared motifs such as channel
 * sections, arrows and labels in pixel coordinates, and the recipes combine them. Later strokes
 * cover earlier ones, so the order of calls matters. QPixmap needs a QGuiApplication, so one must
 * exist before a picture is loaded.
 */
#include "PictureResources.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

const QColor kConcrete(215, 215, 215);
const QColor kSteel(90, 90, 100);
const QColor kTension(220, 0, 0);
const QColor kShear(0, 150, 0);

using TPainter = std::function<void(QPainter&)>;

struct TPictureRecipe {
    QSize size;
    TPainter paint;
};

// A label with an index, like "V" with "Ed" below its baseline.
void IndexedLabel(QPainter& p, QPointF at, const QString& letter, const QString& index,
                  const QColor& colour) {
    p.setPen(colour);
    QFont font("Liberation Sans");
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(at, letter);
    // Measured while the font is still the 14-pixel bold one, since the index starts 1 pixel after
    // the letter's advance.
    const qreal width = QFontMetricsF(font).horizontalAdvance(letter);
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(at + QPointF(width + 1, 4), index);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(QPen(colour, 3));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // Equal end points have no direction; returning here avoids the division by zero below.
    if (length <= 0) return;
    // u points along the arrow and n across it. For the arrow from (61, 50) to (61, 8) the length
    // is 42, u is (0, -1) and n is (1, 0), so the head has its point at (61, 6) and its base
    // corners at (66, 17) and (56, 17).
    const QPointF u = d / length, n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(to + u * 2);
    head.lineTo(to - u * 9 + n * 5);
    head.lineTo(to - u * 9 - n * 5);
    head.closeSubpath();
    p.fillPath(head, colour);
}

// The channel cut across, lips at the concrete surface (top), with a bolt standing in it.
void ChannelCrossSection(QPainter& p, QRectF area) {
    p.fillRect(area, kConcrete);
    // Only the position follows the area; the channel and bolt have fixed pixel sizes. For the
    // area (0, 40, 122, 77) cx is 61 and top is 40 + 34.65 = 74.65.
    const qreal cx = area.center().x(), top = area.top() + area.height() * 0.45;
    p.setPen(QPen(kSteel, 3));
    // The polyline stays open between cx - 6 and cx + 6, which leaves a 12-pixel slot for the
    // 6-pixel shank.
    const QPolygonF profile{{cx - 6, top},       {cx - 16, top}, {cx - 16, top + 22},
                            {cx + 16, top + 22}, {cx + 16, top}, {cx + 6, top}};
    p.drawPolyline(profile);
    p.fillRect(QRectF(cx - 12, top + 14, 24, 6), kSteel);              // bolt head
    p.fillRect(QRectF(cx - 3, top - 26, 6, 40), kSteel);               // shank
    p.fillRect(QRectF(cx - 20, top - 6, 40, 6), kSteel.lighter(140));  // fixture
}

// The channel along its length with two anchors, lips up.
void ChannelSideView(QPainter& p, QRectF area) {
    p.fillRect(area, kConcrete);
    const qreal y = area.top() + area.height() * 0.35;
    p.fillRect(QRectF(area.left() + 8, y, area.width() - 16, 10), kSteel);
    // The 26 on the right includes the anchor's own width of 4, so both anchors stand 22 pixels in
    // from the ends of the area.
    for (qreal x : {area.left() + 22, area.right() - 26})
        p.fillRect(QRectF(x, y + 10, 4, area.height() * 0.45), kSteel);
}

void EdgeDistancePlan(QPainter& p, QSize size, bool us) {
    // The member leaves room at the right and below for the labels. A 125 x 117 picture gives it
    // 81 x 77 pixels, with its right edge at 87 and its bottom at 83.
    const QRectF member(6, 6, size.width() - 44, size.height() - 40);
    p.fillRect(member, kConcrete);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(member);
    // The channel lies at 62 percent of the member's height, for the 125 x 117 picture at 6 +
    // 47.74 = 53.74. The two labels on the right are placed from the middles of the stretches
    // above and below it.
    const qreal y = member.top() + member.height() * 0.62;
    p.fillRect(QRectF(member.left() + 22, y - 3, member.width() - 44, 6), kSteel);
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    p.setFont(font);
    const QString c12 = us ? "ca1,2" : "c1,2", c11 = us ? "ca1,1" : "c1,1";
    const QString c21 = us ? "ca2,1" : "c2,1-x", c22 = us ? "ca2,2" : "c2,2-x";
    const qreal right = member.right() + 3;
    p.drawLine(QPointF(right, member.top()), QPointF(right, member.bottom()));
    p.drawText(QPointF(right + 2, (member.top() + y) / 2), c12);
    p.drawText(QPointF(right + 2, (y + member.bottom()) / 2 + 8), c11);
    const qreal bottom = member.bottom() + 12;
    p.drawText(QPointF(member.left(), bottom + 10), c21);
    p.drawText(QPointF(member.right() - 34, bottom + 10), c22);
}

// A beam under load with bending cracks rising from its tension face.
void BendingCracks(QPainter& p) {
    p.fillRect(QRectF(10, 20, 160, 30), kConcrete);
    p.setPen(QPen(kTension, 1));
    for (int x = 50; x <= 130; x += 20) p.drawLine(QPointF(x, 50), QPointF(x + 3, 36));
    Arrow(p, {90, 2}, {90, 18}, Qt::black);
    // Arrow leaves a 3-pixel pen on the painter, which would fatten the support triangles.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(10, 50), QPointF(4, 62), QPointF(16, 62)}));
    p.drawPolygon(QPolygonF({QPointF(170, 50), QPointF(164, 62), QPointF(176, 62)}));
}

// A bracket bolted to a channel at a chamfered slab edge, the chamfer dimensioned.
void ChamferedEdge(QPainter& p) {
    QPainterPath slab;
    slab.moveTo(4, 30);
    slab.lineTo(140, 30);
    slab.lineTo(150, 40);
    slab.lineTo(150, 106);
    slab.lineTo(4, 106);
    slab.closeSubpath();
    p.fillPath(slab, kConcrete);
    p.fillRect(QRectF(90, 30, 24, 12), kSteel);
    p.fillRect(QRectF(70, 22, 80, 8), kSteel.lighter(140));
    p.fillRect(QRectF(150, 22, 8, 60), kSteel.lighter(140));
    p.setPen(QPen(Qt::black, 1));
    // The dimension line spans x = 140 to 150, the same 10 pixels that the slab outline loses at
    // its corner.
    p.drawLine(QPointF(140, 14), QPointF(150, 14));
    IndexedLabel(p, {128, 11}, "c", "b", Qt::black);
}

// Reinforcing bars cut across (dots) and along (lines) in a member section.
void BarsInSection(QPainter& p, QRectF area, int bars, bool stirrups) {
    p.fillRect(area, kConcrete);
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    // The bars spread between 10 pixels in from either side: 4 bars in a width of 150 are 130 / 3
    // = 43.3 apart. The max keeps a single bar from dividing by zero; it then stands at the left.
    const qreal step = (area.width() - 20) / std::max(1, bars - 1);
    for (int i = 0; i < bars; ++i) {
        p.drawEllipse(QPointF(area.left() + 10 + i * step, area.top() + 10), 3, 3);
        p.drawEllipse(QPointF(area.left() + 10 + i * step, area.bottom() - 10), 3, 3);
    }
    if (!stirrups) return;
    p.setPen(QPen(kSteel, 2));
    // Without this the steel brush of the bars would fill the stirrup and hide them.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area.adjusted(6, 6, -6, -6), 4, 4);
}

// Above: reinforcement at the anchor, at most 2 cm from it; below: edge bars with stirrups.
void EdgeReinforcementForShear(QPainter& p) {
    ChannelCrossSection(p, QRectF(0, 0, 155, 78));
    p.setPen(QPen(kSteel, 3));
    p.drawLine(QPointF(40, 55), QPointF(115, 55));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(130, 47), QPointF(130, 55));
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QPointF(118, 70), QString::fromUtf8("\u2264 2 cm"));
    BarsInSection(p, QRectF(0, 86, 155, 77), 5, true);
}

const std::map<QString, TPictureRecipe>& PngRecipes() {
    // Built once by the lambda on first use and constant afterwards, so references to the table
    // stay valid.
    static const std::map<QString, TPictureRecipe> recipes = [] {
        std::map<QString, TPictureRecipe> r;
        auto tension = [](const QString& index) {
            // The index is captured by value because the recipe outlives the call that makes it.
            return [index](QPainter& p) {
                ChannelCrossSection(p, QRectF(0, 40, 122, 77));
                Arrow(p, {61, 50}, {61, 8}, kTension);
                IndexedLabel(p, {70, 24}, "N", index, kTension);
            };
        };
        auto shearAcross = [](QPainter& p) {
            ChannelCrossSection(p, QRectF(0, 20, 122, 66));
            Arrow(p, {61, 30}, {112, 30}, kShear);
            IndexedLabel(p, {76, 18}, "V", "Ed", kShear);
        };
        auto shearAlong = [](QPainter& p) {
            ChannelSideView(p, QRectF(0, 24, 124, 40));
            Arrow(p, {20, 16}, {104, 16}, kShear);
            IndexedLabel(p, {52, 12}, "V", "Ed", kShear);
        };
        r["IMAGE_LASTEINGABE_N"] = {{122, 117}, tension("Ed")};
        r["IMAGE_LASTEINGABE_N_US"] = {{122, 122}, tension("ua")};
        r["IMAGE_LASTEINGABE_VY"] = {{122, 86}, shearAcross};
        r["IMAGE_LASTEINGABE_VY_US"] = {{122, 86}, shearAcross};
        r["IMAGE_LASTEINGABE_VX"] = {{124, 64}, shearAlong};
        r["IMAGE_LASTEINGABE_VX_US"] = {{124, 64}, shearAlong};
        r["IMAGE_RANDABSTAND"] = {{125, 117}, [](QPainter& p) { EdgeDistancePlan(p, {125, 117}, false); }};
        r["IMAGE_RANDABSTAND_US"] = {{125, 117}, [](QPainter& p) { EdgeDistancePlan(p, {125, 117}, true); }};
        return r;
    }();
    return recipes;
}

const std::map<QString, TPictureRecipe>& BitmapRecipes() {
    static const std::map<QString, TPictureRecipe> recipes = [] {
        std::map<QString, TPictureRecipe> r;
        // Positions are measured from the channel's left end.
        r["Lasteingabe3"] = {{124, 70}, [](QPainter& p) {
                                 ChannelSideView(p, QRectF(0, 30, 124, 40));
                                 Arrow(p, {8, 20}, {70, 20}, Qt::black);
                                 IndexedLabel(p, {34, 14}, "x", "", Qt::black);
                             }};
        // The fixture stands off the concrete on a bolt with a nut under it.
        r["Abstandsmontage"] = {{150, 110}, [](QPainter& p) {
                                    ChannelCrossSection(p, QRectF(0, 50, 150, 60));
                                    p.fillRect(QRectF(45, 40, 60, 8), kSteel.lighter(140));
                                    p.fillRect(QRectF(66, 66, 18, 6), kSteel);
                                }};
        // A bracket fixed through slotted holes.
        r["LanglochKonsole"] = {{150, 110}, [](QPainter& p) {
                                    ChannelCrossSection(p, QRectF(0, 50, 150, 60));
                                    p.setPen(QPen(kSteel, 2));
                                    // A corner radius of 6 is half the height of 12, which rounds
                                    // the ends fully into a slot.
                                    p.drawRoundedRect(QRectF(55, 20, 40, 12), 6, 6);
                                }};
        r["Biegerisse"] = {{180, 80}, BendingCracks};
        r["Betonfase"] = {{160, 110}, ChamferedEdge};
        // The reinforcement layouts of the reinforcement panels' tips.
        r["BewehrungNormal"] = {{150, 90},
                                [](QPainter& p) { BarsInSection(p, QRectF(0, 0, 150, 90), 4, false); }};
        r["BewehrungDicht"] = {{150, 90},
                               [](QPainter& p) { BarsInSection(p, QRectF(0, 0, 150, 90), 9, true); }};
        r["BewehrungZug"] = {{150, 110}, [](QPainter& p) {
                                 ChannelCrossSection(p, QRectF(0, 0, 150, 110));
                                 p.setPen(QPen(kSteel, 2));
                                 // No brush has been set, so the loop is only an outline and the
                                 // channel stays visible inside it.
                                 p.drawRoundedRect(QRectF(45, 58, 60, 44), 4, 4);
                             }};
        r["RandbewehrungQuerzug"] = {{155, 163}, EdgeReinforcementForShear};
        return r;
    }();
    return recipes;
}

void Render(const std::map<QString, TPictureRecipe>& recipes, const QString& name, QPixmap& picture) {
    const auto it = recipes.find(name);
    // Thrown before picture is touched, so the caller keeps the old pixmap.
    if (it == recipes.end()) throw EResNotFound(name);
    QPixmap result(it->second.size);
    // A new QPixmap has undefined content, and many recipes leave parts of the picture unpainted.
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    it->second.paint(painter);
    // The painter finishes before the pixmap is copied, so that the copy can share its data.
    painter.end();
    picture = result;
}

}  // namespace

EResNotFound::EResNotFound(const QString& name)
    : std::runtime_error("Resource " + name.toStdString() + " not found") {}

void LoadPngResource(const QString& resName, QPixmap& picture) { Render(PngRecipes(), resName, picture); }

void LoadBitmapResource(const QString& resName, QPixmap& picture) {
    Render(BitmapRecipes(), resName, picture);
}
