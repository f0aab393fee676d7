#pragma once
// Pictures of the current view for reports, independent of the window on screen: the drawing
// is rendered off screen at 300 dpi (RGB32, 11811 dots per metre) with the screen view's camera,
// rotation and lights, zoomed to the whole drawing and then by an extra factor, as one picture
// or as a grid of tiles. A metafile receives that picture as one bitmap, no vector data.
//
// The off-screen view draws in the screen viewer's context share group, so the display lists
// of glyphs and scene objects serve it too. Without a screen viewer (no OpenGL here) nothing is
// drawn and the calls answer false.

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "CADView.h"
#include "Metafile.h"

inline constexpr int kPictureDPI = 300;
inline constexpr int kPictureDotsPerMetre = 11811;

struct TCAD_PictureSource {
    TCAD_View* Screen = nullptr;          // the view whose camera and rotation are copied
    TCAD_View::TUpdateLimit UpdateLimit;  // the drawing limits (the document's)
    TCAD_View::TOnRootRender Render;      // draws the drawing (the document's frame)
    // The part of the fitted picture to draw (pixels, Y down; ShowPart), none for all of it.
    std::function<std::optional<QRectF>(TCAD_View& Fitted)> Part;
    // Told of the picture's view as it was drawn, before it goes (what the picture shows where).
    std::function<void(TCAD_View& Drawn)> Drawn;
};

// A grid of metafiles filled row by row, left to right; all take the size of the first.
struct TMetafilePrint {
    std::vector<TMetafile*> mfiles;
    uint8_t mcols = 1;
    uint8_t mrows = 1;
};

// The W x H picture of the whole drawing, times Korrekturfaktor; a null picture when it cannot
// be drawn (no context, an empty or oversized picture, a factor that is not a finite positive
// number).
QImage RenderViewPicture(const TCAD_PictureSource& Source, int W, int H, double Korrekturfaktor);
// Fills the metafile's pixel size with one picture.
bool DrawMetafile(const TCAD_PictureSource& Source, TMetafile& AMetafile, double Korrekturfaktor);
// One picture over the grid; tile (col i, row r) receives its part of it.
bool DrawMetafile(const TCAD_PictureSource& Source, TMetafilePrint& metaarray, double Korrekturfaktor);
// The screen viewer renders its current picture into the bitmap at dpi; nothing for nullptr.
void DrawBitmap(TCAD_View& Screen, QImage* ABitmap, int dpi);
// Fills the bitmap's size at 300 dpi with the whole drawing times aZoomFactor.
bool DrawBitmap2(const TCAD_PictureSource& Source, QImage& aBitmap, double aZoomFactor);
