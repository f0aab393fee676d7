/*
 * Draws the schematic pictures for load entry by name with QPainter and shows them in a tooltip
 * window between a header and a description. LoadTipPicture matches the name, starts from a white
 * pixmap, lays down a cross-section or side view of a channel in concrete, and then draws the
 * force arrow or the distance on top. The helpers share one painter, so the pen, brush and font
 * set by one remain in force for the next. ShowAt refills the same three labels on each call, so
 * one tip object can serve many columns.
 */
#include "LoadScreenTip.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QColor kConcrete(0xD8, 0xD8, 0xD8);
const QColor kSteel(0x60, 0x60, 0x60);
const QColor kRed(0xD0, 0x10, 0x10);
const QColor kGreen(0x10, 0x90, 0x10);

// The head is a filled triangle with its point at "to" and its two rear corners 7 pixels back,
// 0.45 radians to either side of the shaft. For an arrow pointing right, they lie about 6.3 pixels
// behind the tip and 3 pixels above and below it.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double size = 7;
    QPolygonF head;
    head << to << to - QPointF(size * std::cos(angle - 0.45), size * std::sin(angle - 0.45))
         << to - QPointF(size * std::cos(angle + 0.45), size * std::sin(angle + 0.45));
    p.drawPolygon(head);
}

// A symbol with its index below the line: N with "Ed", V with "ua".
void Symbol(QPainter& p, QPointF at, const QString& symbol, const QString& index, const QColor& colour) {
    p.setPen(colour);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(at, symbol);
    // The width has to be measured while the font is still at 14 pixels, since it decides where
    // the smaller index starts.
    const double width = QFontMetricsF(font).horizontalAdvance(symbol);
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(at + QPointF(width + 1, 4), index);
}

// Cross-section: the concrete with the channel cast in at its top edge and a bolt standing in it.
void CrossSection(QPainter& p, int w, int h) {
    // Painter y grows downwards, so the concrete fills the lower 55 percent and "top" is its
    // surface. The callers repeat the factor 0.45 to place their arrows and must change along with
    // it.
    const double top = h * 0.45;
    p.fillRect(QRectF(0, top, w, h - top), kConcrete);
    const double cx = w / 2.0;
    p.setPen(QPen(kSteel, 3));
    // The channel path is open at the top; a brush left set would fill it as if it were closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath channel;
    channel.moveTo(cx - 8, top);
    channel.lineTo(cx - 14, top);
    channel.lineTo(cx - 14, top + 22);
    channel.lineTo(cx + 14, top + 22);
    channel.lineTo(cx + 14, top);
    channel.lineTo(cx + 8, top);
    p.drawPath(channel);
    p.setPen(QPen(kSteel, 4));
    // The bolt ends 18 pixels above the surface, which is where the N arrow begins.
    p.drawLine(QPointF(cx, top + 16), QPointF(cx, top - 18));
    p.drawLine(QPointF(cx - 9, top + 16), QPointF(cx + 9, top + 16));
}

// Side view: the channel along the concrete's top edge with two anchors.
void SideView(QPainter& p, int w, int h) {
    const double top = h * 0.45;
    p.fillRect(QRectF(0, top, w, h - top), kConcrete);
    p.fillRect(QRectF(10, top, w - 20, 7), kSteel);
    p.setPen(QPen(kSteel, 4));
    for (double x : {28.0, w - 28.0}) p.drawLine(QPointF(x, top + 7), QPointF(x, h - 6));
}

QPixmap Blank(int w, int h) {
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    return pixmap;
}

}  // namespace

QPixmap LoadTipPicture(const std::string& name) {
    // The length test comes first because size() - 3 is unsigned and would wrap around for a
    // shorter name.
    const bool us = name.size() > 3 && name.compare(name.size() - 3, 3, "_US") == 0;
    const QString index = us && name.find("_N_") != std::string::npos ? "ua" : "Ed";
    if (name == "IMAGE_LASTEINGABE_N" || name == "IMAGE_LASTEINGABE_N_US") {
        QPixmap pixmap = Blank(122, us ? 122 : 117);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        CrossSection(p, pixmap.width(), pixmap.height());
        const double top = pixmap.height() * 0.45;
        // The x of 61 is the middle of the 122 pixel width, so the arrow continues the bolt's
        // axis. At height 117 the surface is at 52.65 and the arrow runs from 34.65 up to 6.
        Arrow(p, QPointF(61, top - 18), QPointF(61, 6), kRed);
        Symbol(p, QPointF(70, 22), "N", index, kRed);
        return pixmap;
    }
    if (name == "IMAGE_LASTEINGABE_VY" || name == "IMAGE_LASTEINGABE_VY_US") {
        QPixmap pixmap = Blank(122, 86);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        CrossSection(p, pixmap.width(), pixmap.height());
        const double y = pixmap.height() * 0.45 - 14;
        Arrow(p, QPointF(64, y), QPointF(112, y), kGreen);
        Symbol(p, QPointF(86, y - 8), "V", "Ed", kGreen);
        return pixmap;
    }
    if (name == "IMAGE_LASTEINGABE_VX" || name == "IMAGE_LASTEINGABE_VX_US") {
        QPixmap pixmap = Blank(124, 64);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        SideView(p, pixmap.width(), pixmap.height());
        const double y = pixmap.height() * 0.45 - 8;
        Arrow(p, QPointF(36, y), QPointF(92, y), kGreen);
        Symbol(p, QPointF(52, y - 6), "V", "Ed", kGreen);
        return pixmap;
    }
    if (name == "Lasteinleitung3") {
        QPixmap pixmap = Blank(124, 70);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        SideView(p, pixmap.width(), pixmap.height());
        const double y = pixmap.height() * 0.45 - 10;
        p.setPen(QPen(kSteel, 1, Qt::DashLine));
        // The dashed line marks the channel's left end, x = 10 in SideView, as the zero point of
        // the distance x. The arrow stops at 78, just short of the red line at 80 that marks the
        // load.
        p.drawLine(QPointF(10, y - 8), QPointF(10, pixmap.height() * 0.45));
        Arrow(p, QPointF(10, y), QPointF(78, y), Qt::black);
        p.setPen(QPen(kRed, 3));
        p.drawLine(QPointF(80, y - 14), QPointF(80, pixmap.height() * 0.45));
        Symbol(p, QPointF(38, y - 5), "x", "", Qt::black);
        return pixmap;
    }
    // A null pixmap is the signal by which ShowAt hides the picture label.
    return {};
}

TLoadScreenTip::TLoadScreenTip(QWidget* parent)
    : QFrame(parent, Qt::ToolTip),
      FHeader(new QLabel(this)),
      FPicture(new QLabel(this)),
      FDescription(new QLabel(this)) {
    setFrameShape(QFrame::Box);
    // The selector names this class because the labels are QFrames too and would get their own
    // border from a QFrame rule.
    setStyleSheet("TLoadScreenTip { background: #FFFFFF; border: 1px solid #767676; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    QFont bold = FHeader->font();
    bold.setBold(true);
    FHeader->setFont(bold);
    FDescription->setWordWrap(true);
    FDescription->setMaximumWidth(240);
    layout->addWidget(FHeader);
    layout->addWidget(FPicture);
    layout->addWidget(FDescription);
}

void TLoadScreenTip::ShowAt(const QPoint& globalPos, const std::string& header,
                            const std::string& description, const std::string& picture) {
    FHeader->setText(QString::fromStdString(header));
    const QPixmap pixmap = LoadTipPicture(picture);
    FPicture->setPixmap(pixmap);
    // Parts without content are hidden so that the layout leaves no gap for them. Visibility is
    // set both ways, as the previous call may have hidden the label.
    FPicture->setVisible(!pixmap.isNull());
    FDescription->setText(QString::fromStdString(description));
    FDescription->setVisible(!description.empty());
    // The size is fitted only after texts, picture and visibility are final, and before the tip is
    // shown.
    adjustSize();
    move(globalPos);
    show();
}

// Both getters read the labels, so they return the last texts given to ShowAt, even while a label
// is hidden.
QString TLoadScreenTip::Header() const { return FHeader->text(); }
QString TLoadScreenTip::Description() const { return FDescription->text(); }
