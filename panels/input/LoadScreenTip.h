#pragma once
// The screen tip of the load grid: a small popup with a header, a picture of the force or position
// the column holds, and an optional description.

#include <QFrame>
#include <QPixmap>
#include <string>

class QLabel;

// The tip pictures by name: "IMAGE_LASTEINGABE_N" (and "_N_US"), "IMAGE_LASTEINGABE_VY" (and
// "_VY_US"), "IMAGE_LASTEINGABE_VX" (and "_VX_US"), "Lasteinleitung3". A null pixmap for any other
// name.
QPixmap LoadTipPicture(const std::string& name);

class TLoadScreenTip : public QFrame {
    Q_OBJECT
  public:
    explicit TLoadScreenTip(QWidget* parent = nullptr);
    // Fills the tip and shows it with its top-left corner at a global position.
    void ShowAt(const QPoint& globalPos, const std::string& header, const std::string& description,
                const std::string& picture);
    QString Header() const;
    QString Description() const;

  private:
    QLabel* FHeader;
    QLabel* FPicture;
    QLabel* FDescription;
};
