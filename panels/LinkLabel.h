#pragma once

#include <QColor>
#include <QLabel>

// A label that behaves like a web link: hand cursor, link colour, and while the mouse is over it the
// hover colour and an underline. Users handle Clicked.
class TZorvLinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TZorvLinkLabel(QWidget* parent = nullptr);
    explicit TZorvLinkLabel(const QString& caption, QWidget* parent = nullptr);

    QColor HoverColor() const { return fHoverColor; }
    void SetHoverColor(const QColor& value) { fHoverColor = value; }
    bool UnderlineOnHover() const { return fUnderlineOnHover; }
    void SetUnderlineOnHover(bool value) { fUnderlineOnHover = value; }
    bool Hovered() const { return fHovered; }
    void SetHovered(bool value);

    QColor FontColor() const;
    void SetFontColor(const QColor& value);

  signals:
    void Clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor fHoverColor{51, 153, 255};
    bool fUnderlineOnHover = true;
    bool fHovered = false;
    QColor fNormalColor;
    bool fNormalUnderline = false;
    // True while the hover look is on screen. A label disabled while hovered keeps that look when the
    // mouse leaves; the next enter must not take the hover look for the normal one.
    bool fShowsHover = false;
};
