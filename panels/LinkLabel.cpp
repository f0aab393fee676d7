/*
 * Gives a QLabel its link look and swaps between a saved normal look and the hover look. The enter
 * and leave events drive SetHovered, which saves colour and underline on the way in and puts them
 * back on the way out.
 */
#include "LinkLabel.h"

#include <QMouseEvent>

TZorvLinkLabel::TZorvLinkLabel(QWidget* parent) : TZorvLinkLabel(QString(), parent) {}

TZorvLinkLabel::TZorvLinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setCursor(Qt::PointingHandCursor);
    SetFontColor(QColor(0, 102, 204));
    // Read back after the link colour is set, so that the saved look is the link's own from the
    // start.
    fNormalColor = FontColor();
    fNormalUnderline = font().underline();
}

QColor TZorvLinkLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TZorvLinkLabel::SetFontColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, value);
    setPalette(p);
}

void TZorvLinkLabel::SetHovered(bool value) {
    if (value == fHovered) return;
    fHovered = value;
    // The hover flag stays current on a disabled label, but its look is left alone.
    if (!isEnabled()) return;
    QFont f = font();
    if (value) {
        if (!fShowsHover) {
            fNormalColor = FontColor();
            fNormalUnderline = f.underline();
        }
        SetFontColor(fHoverColor);
        if (fUnderlineOnHover) f.setUnderline(true);
        fShowsHover = true;
    } else {
        SetFontColor(fNormalColor);
        f.setUnderline(fNormalUnderline);
        fShowsHover = false;
    }
    setFont(f);
}

void TZorvLinkLabel::enterEvent(QEnterEvent* event) {
    SetHovered(true);
    QLabel::enterEvent(event);
}

void TZorvLinkLabel::leaveEvent(QEvent* event) {
    SetHovered(false);
    QLabel::leaveEvent(event);
}

void TZorvLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A left release outside the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
    QLabel::mouseReleaseEvent(event);
}
