#pragma once
// The colours of the windows made afresh for every run (the progress window, the results
// overview): painted, or shared by every such window, never set as a palette of the window's own.
//
// Qt tells every palette made apart from all others, and each widget under a palette set on its
// window or panel gets one of its own. The style keeps what it draws (buttons, header sections,
// combo boxes, scroll bars, arrows) in the process-wide pixmap cache under the palette of the
// widget it draws for. With palettes of every window's own, each run's windows added pixmaps
// that no later paint could find, until the cache's 10 MB were full, and their names to the
// cache's table of names, which Qt never shrinks: each Calculate with its overview and bolt
// choice grew the program by about 0.4 MB.

#include <QColor>
#include <QWidget>

class QPaintEvent;

// Fills the widget in one colour; called first in its paintEvent.
void PaintGround(QWidget& widget, const QColor& colour);

// A strip or panel of one colour.
class TColourPanel : public QWidget {
  public:
    TColourPanel(QWidget* parent, const QColor& colour) : QWidget(parent), FColour(colour) {}
    const QColor& Colour() const { return FColour; }

  protected:
    void paintEvent(QPaintEvent*) override { PaintGround(*this, FColour); }

  private:
    QColor FColour;
};
