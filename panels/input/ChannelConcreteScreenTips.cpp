/*
 * Draws small explanatory pictures by name and combines them with a header and text lines into
 * rich-text tool tips. ApplyScreenTip stores a tip in properties of its widget and builds the
 * HTML, for which PictureHtml fetches the drawing from ScreenTipPicture and embeds it as PNG data.
 * ScreenTipOf reads the same properties back, so the widget itself is the only store.
 */
#include "ChannelConcreteScreenTips.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

// ApplyScreenTip writes under these property names and ScreenTipOf reads them.
constexpr const char* kHeader = "ScreenTipHeader";
constexpr const char* kLines = "ScreenTipLines";
constexpr const char* kPicture = "ScreenTipPicture";

QString PictureHtml(const QString& name) {
    const QPixmap picture = ScreenTipPicture(name);
    // An unknown name yields no markup, and the tip then shows its text alone.
    if (picture.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("<br><img src=\"data:image/png;base64,%1\">")
        .arg(QString::fromLatin1(png.toBase64()));
}

// Pen and brush stay set afterwards: StandOff draws its channel, bolt and plate with the grey pen
// left by this call.
void Concrete(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(215, 215, 215));
    p.drawRect(r);
}

// The point is the left end of the text's baseline, not its top corner.
void Label(QPainter& p, const QPointF& at, const QString& text) {
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(at, text);
}

// Sets only the pen, so the end circles are filled with whatever brush the caller used last.
void Dimension(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(QColor(0, 90, 170), 1));
    p.drawLine(a, b);
    p.drawEllipse(a, 1.5, 1.5);
    p.drawEllipse(b, 1.5, 1.5);
}

// The member in plan: the channel along one edge, the distances across it on the right and the
// distances to its ends at the bottom.
QPixmap EdgeDistances(bool us) {
    QPixmap pm(125, 117);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The member spans x 4 to 94 and y 4 to 84, the channel x 24 to 74 and y 52 to 58. The
    // dimension lines end on these edges, so moving either shape means moving them too. The flag
    // changes only the labels.
    Concrete(p, QRectF(4, 4, 90, 80));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(24, 52, 50, 6));
    Dimension(p, {100, 4}, {100, 52});
    Dimension(p, {100, 58}, {100, 84});
    Dimension(p, {4, 92}, {24, 92});
    Dimension(p, {74, 92}, {94, 92});
    Label(p, {103, 30}, us ? "ca1,2" : "c1,2");
    Label(p, {103, 74}, us ? "ca1,1" : "c1,1");
    Label(p, {2, 106}, us ? "ca2,1" : "c2,1-x");
    Label(p, {62, 106}, us ? "ca2,2" : "c2,2-x");
    return pm;
}

// A fixture held off the concrete face by a bolt in the channel.
QPixmap StandOff(bool slottedBracket) {
    QPixmap pm(160, 100);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Concrete(p, QRectF(4, 40, 152, 56));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(64, 40, 32, 14));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(77, 8, 6, 46));
    p.setBrush(slottedBracket ? QColor(200, 170, 90) : QColor(150, 180, 210));
    p.drawRect(QRectF(40, 18, 80, 8));
    // Runs from the plate's underside, 18 + 8 = 26, to the concrete face at 40.
    Dimension(p, {130, 26}, {130, 40});
    Label(p, {134, 36}, slottedBracket ? "t" : "a");
    if (slottedBracket) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // Drawn last so that the slot lies on top of the plate and the bolt.
        p.drawRoundedRect(QRectF(70, 19, 20, 6), 3, 3);
    }
    return pm;
}

// A beam under load with bending cracks on its tension face.
QPixmap BendingCracks() {
    QPixmap pm(180, 80);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Concrete(p, QRectF(10, 20, 160, 30));
    p.setPen(QPen(Qt::red, 1));
    // Gives five cracks, at x = 50, 70, 90, 110 and 130, each rising from the beam's underside at
    // y = 50.
    for (int x = 50; x <= 130; x += 20) p.drawLine(QPointF(x, 50), QPointF(x + 3, 36));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(90, 2), QPointF(90, 18));
    p.drawLine(QPointF(86, 12), QPointF(90, 18));
    p.drawLine(QPointF(94, 12), QPointF(90, 18));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(10, 50), QPointF(4, 62), QPointF(16, 62)}));
    p.drawPolygon(QPolygonF({QPointF(170, 50), QPointF(164, 62), QPointF(176, 62)}));
    return pm;
}

// A bracket bolted to a channel at a chamfered slab edge.
QPixmap Chamfer() {
    QPixmap pm(160, 110);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath slab;
    slab.moveTo(4, 30);
    slab.lineTo(140, 30);
    // Cuts the corner by 10 pixels each way; the dimension above spans the same x range, 140 to
    // 150.
    slab.lineTo(150, 40);
    slab.lineTo(150, 106);
    slab.lineTo(4, 106);
    slab.closeSubpath();
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(215, 215, 215));
    p.drawPath(slab);
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(90, 30, 24, 12));
    p.setBrush(QColor(200, 170, 90));
    p.drawRect(QRectF(70, 22, 80, 8));
    p.drawRect(QRectF(150, 22, 8, 60));
    Dimension(p, {140, 14}, {150, 14});
    Label(p, {136, 10}, "cb");
    return pm;
}

}  // namespace

// Names must match exactly, including case. Any other name returns a null pixmap, which
// PictureHtml checks for.
QPixmap ScreenTipPicture(const QString& name) {
    if (name == QLatin1String("IMAGE_RANDABSTAND")) return EdgeDistances(false);
    if (name == QLatin1String("IMAGE_RANDABSTAND_US")) return EdgeDistances(true);
    if (name == QLatin1String("Abstandsmontage")) return StandOff(false);
    if (name == QLatin1String("LanglochKonsole")) return StandOff(true);
    if (name == QLatin1String("Biegerisse")) return BendingCracks();
    if (name == QLatin1String("Betonfase")) return Chamfer();
    return {};
}

// The tip is stored even when show is false, so ScreenTipOf still returns it while the widget
// displays nothing. A null widget is ignored.
void ApplyScreenTip(QWidget* associate, const TScreenTip& tip, bool show) {
    if (!associate) return;
    associate->setProperty(kHeader, tip.Header);
    associate->setProperty(kLines, tip.Lines);
    associate->setProperty(kPicture, tip.Picture);
    if (!show) {
        associate->setToolTip(QString());
        return;
    }
    // Header and lines are plain text and are escaped, since a less-than sign would otherwise be
    // read as markup.
    QString html = QStringLiteral("<b>%1</b>").arg(tip.Header.toHtmlEscaped());
    for (const QString& line : tip.Lines) html += QStringLiteral("<br>") + line.toHtmlEscaped();
    if (!tip.Picture.isEmpty()) html += PictureHtml(tip.Picture);
    associate->setToolTip(html);
}

// A widget that never received a tip has none of the properties, and their invalid values convert
// to empty texts and an empty list.
TScreenTip ScreenTipOf(const QWidget* associate) {
    if (!associate) return {};
    return {associate->property(kHeader).toString(), associate->property(kLines).toStringList(),
            associate->property(kPicture).toString()};
}
