#pragma once
// Pictures of a view drawn without its window: a view that is not on screen (a tab in the
// background, the result view) has no context of its own, so pictures are drawn in a context of
// the program's share group that lives off screen.

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

class QOffscreenSurface;
class QOpenGLContext;
class TCAD_View;

class TPictureContext {
  public:
    TPictureContext();
    ~TPictureContext();
    TPictureContext(const TPictureContext&) = delete;
    TPictureContext& operator=(const TPictureContext&) = delete;

    // Makes the context current, creating it at first use; false where no OpenGL context can be
    // had (the offscreen platform, no display).
    bool MakeCurrent();
    void DoneCurrent();

  private:
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLContext> FContext;
    bool FTried = false;
};

// The view's drawing, W x H pixels at dpi, with the view's camera and rotation; zoomed to the
// whole drawing first when zoomAll (the printout's pictures, at 300 dpi), else as on screen (a
// snapshot, at the screen's 96 dpi). Part narrows the fitted picture to a part of it, Drawn is told
// of the picture's view as drawn (TCAD_PictureSource). A null picture when nothing can be drawn.
QImage RenderViewOffscreen(TPictureContext& context, TCAD_View& view, int W, int H, bool zoomAll, int dpi,
                           const std::function<std::optional<QRectF>(TCAD_View&)>& Part = {},
                           const std::function<void(TCAD_View&)>& Drawn = {});
