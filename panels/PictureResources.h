#pragma once
// The program's named pictures (the screen tips' illustrations). They are drawn here rather than
// stored, at the sizes the tips were laid out for; a name the program does not have is an error of
// the program itself, raised to the caller.

#include <QPixmap>
#include <QString>
#include <stdexcept>

class EResNotFound : public std::runtime_error {
  public:
    explicit EResNotFound(const QString& name);
};

// The raw-data picture of that name ("IMAGE_LASTEINGABE_N", "IMAGE_RANDABSTAND_US", ...).
void LoadPngResource(const QString& resName, QPixmap& picture);
// The bitmap of that name ("Lasteingabe3", "Abstandsmontage", "Biegerisse", "RandbewehrungQuerzug", ...).
void LoadBitmapResource(const QString& resName, QPixmap& picture);
