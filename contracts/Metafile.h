#pragma once
// A recorded drawing that a report replays at its own scale: the drawing of a view is recorded
// once and printed, previewed or exported without the live window.
//
// The pixel size is the size the creator wants the drawing made for (a report asks for three
// times its picture box, so the printed picture stays sharp); the recorder draws into that area,
// and a recording made for another area is scaled into the box when it is replayed.
#include <QPicture>
#include <QSize>

class TMetafile : public QPicture {
  public:
    TMetafile() = default;
    explicit TMetafile(QSize pixelSize) : FPixelSize(pixelSize) {}

    QSize PixelSize() const { return FPixelSize; }
    void SetPixelSize(QSize size) { FPixelSize = size; }

  private:
    QSize FPixelSize;
};
