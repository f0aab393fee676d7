#include "ResultOverviewFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "RunWindowColours.h"

namespace {

constexpr int kIconSize = 32;
const QColor kInk(50, 51, 108);   // the tree lines' colour
const QColor kOk(170, 255, 170);  // the state colour of a kept verification
const QColor kMark(0, 120, 60);

QWidget* Panel(QWidget* parent, const char* name, int height, const QColor& colour) {
    auto* panel = new TColourPanel(parent, colour);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    return panel;
}

QPixmap Canvas() {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A small tree: a stem at the left with three branches ending in boxes.
void DrawTree(QPainter& p, int branches) {
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(7, 4), QPointF(7, 6 + 9 * (branches - 1)));
    for (int i = 0; i < branches; ++i) {
        const double y = 6 + 9 * i;
        p.drawLine(QPointF(7, y), QPointF(13, y));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, y - 3, 6, 6));
    }
}

QPixmap MarcNodesPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawTree(p, 3);
    // the governing branch: filled and ticked
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kOk);
    p.drawRect(QRectF(13, 21, 6, 6));
    p.setPen(QPen(kMark, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(20, 23);
    tick.lineTo(24, 28);
    tick.lineTo(30, 16);
    p.drawPath(tick);
    return pixmap;
}

QPixmap CollapseAllPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // a box with a minus sign and two chevrons pointing up
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 17, 11, 11));
    p.drawLine(QPointF(6.5, 22.5), QPointF(12.5, 22.5));
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (double y : {6.0, 13.0}) {
        QPainterPath chevron;
        chevron.moveTo(18, y + 6);
        chevron.lineTo(23, y);
        chevron.lineTo(28, y + 6);
        p.drawPath(chevron);
    }
    return pixmap;
}

QPixmap OptimizeBackPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // an arc turning back to the left, with its arrow head
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(9, 12);
    arc.cubicTo(14, 5, 28, 6, 27, 17);
    arc.cubicTo(26, 26, 15, 28, 10, 24);
    p.drawPath(arc);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(12, 5), QPointF(13, 16)}));
    return pixmap;
}

}  // namespace

QIcon OverviewToolIcon(TOverviewImage image) {
    // Made once for every overview: the style keeps an icon's greyed form under the icon's
    // identity (RunWindowColours.h). Never destroyed: no icon may outlive the application object.
    static const auto* icons = new std::array<QIcon, 3>{
        QIcon(MarcNodesPicture()), QIcon(CollapseAllPicture()), QIcon(OptimizeBackPicture())};
    return (*icons)[static_cast<size_t>(image)];
}

QPixmap OverviewLogo() {
    QPixmap pixmap(150, 34);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // the channel's C section, open towards the top, with two anchor stems below it
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath section;
    section.moveTo(8, 6);
    section.lineTo(4, 6);
    section.lineTo(4, 20);
    section.lineTo(26, 20);
    section.lineTo(26, 6);
    section.lineTo(22, 6);
    p.drawPath(section);
    p.drawLine(QPointF(9, 20), QPointF(9, 30));
    p.drawLine(QPointF(21, 20), QPointF(21, 30));
    p.drawLine(QPointF(5, 30), QPointF(13, 30));
    p.drawLine(QPointF(17, 30), QPointF(25, 30));
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(34, 0, 116, 34), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ankorade"));
    return pixmap;
}

QWidget* BuildOverviewHeader(QWidget* parent, const std::vector<QToolButton*>& buttons) {
    auto* header = new QWidget(parent);
    header->setObjectName("pnlHeaderFrame");
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* pnlHeader = Panel(header, "pnlHeader", 43, Qt::white);
    auto* headerRow = new QHBoxLayout(pnlHeader);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    QWidget* toolBar = Panel(pnlHeader, "pnlToolBar", 38, Qt::white);
    auto* toolRow = new QHBoxLayout(toolBar);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(0);
    for (QToolButton* button : buttons) {
        button->setParent(toolBar);
        button->setFixedSize(38, 39);
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        toolRow->addWidget(button);
    }
    toolRow->addStretch();
    headerRow->addWidget(toolBar, 1, Qt::AlignTop);

    QWidget* pnlLogo = Panel(pnlHeader, "pnlLogo", 43, Qt::white);
    auto* logoRow = new QHBoxLayout(pnlLogo);
    logoRow->setContentsMargins(0, 0, 8, 0);
    auto* imgLogo = new QLabel(pnlLogo);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setPixmap(OverviewLogo());
    imgLogo->setCursor(Qt::PointingHandCursor);
    logoRow->addWidget(imgLogo);
    headerRow->addWidget(pnlLogo, 0, Qt::AlignRight);

    column->addWidget(pnlHeader);
    column->addWidget(Panel(header, "pnlHeaderBottom1", 1, QColor(kOverviewHeaderBand)));
    column->addWidget(Panel(header, "pnlHeaderBottom2", 7, QColor(kOverviewHeaderBand)));
    return header;
}

QWidget* BuildOverviewBottom(QWidget* parent, QLabel* hint, QPushButton* ok) {
    auto* bottom = new QWidget(parent);
    bottom->setObjectName("pnlBottomFrame");
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel(bottom, "pnlBottomLine", 1, QColor(kOverviewBottomLine)));
    QWidget* pnlBottom = Panel(bottom, "pnlBottom", 41, Qt::white);
    auto* row = new QHBoxLayout(pnlBottom);
    row->setContentsMargins(11, 0, 11, 0);
    hint->setParent(pnlBottom);
    hint->setObjectName("lblHinweis");
    hint->setWordWrap(true);
    ok->setParent(pnlBottom);
    ok->setObjectName("btnOK");
    row->addWidget(hint, 1);
    row->addWidget(ok, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(pnlBottom);
    return bottom;
}

void KeepWindowOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize room = free.size() - (window.frameGeometry().size() - window.size());
    if (room.isEmpty()) return;
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QRect frame = window.frameGeometry();
    QPoint shift(0, 0);
    if (frame.right() > free.right()) shift.rx() = free.right() - frame.right();
    if (frame.left() + shift.x() < free.left()) shift.rx() = free.left() - frame.left();
    if (frame.bottom() > free.bottom()) shift.ry() = free.bottom() - frame.bottom();
    if (frame.top() + shift.y() < free.top()) shift.ry() = free.top() - frame.top();
    if (!shift.isNull()) window.move(window.pos() + shift);
}
