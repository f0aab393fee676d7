/*
 * Draws a view into an image through an OpenGL context bound to a surface off screen.
 * RenderViewOffscreen makes that context current, sets up a temporary view after the given one,
 * lets the callbacks narrow and inspect it, and returns the image. TPictureContext creates the
 * context once and keeps it for later pictures.
 */
#include "GrafikPictures.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <cmath>

#include "CADPictures.h"
#include "CADView.h"
#include "SceneViewer.h"

TPictureContext::TPictureContext() = default;

TPictureContext::~TPictureContext() {
    if (FContext) FContext->doneCurrent();
    // The context goes before the surface it was made current on.
    FContext.reset();
    FSurface.reset();
}

bool TPictureContext::MakeCurrent() {
    // FTried makes a failure final: later calls return false without trying again.
    if (!FContext && !FTried) {
        FTried = true;
        // The offscreen platform has no OpenGL at all: asking would only fail later and noisily.
        if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
        const QSurfaceFormat format = TGLSceneViewer::DefaultFormat(false);
        auto surface = std::make_unique<QOffscreenSurface>();
        surface->setFormat(format);
        surface->create();
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(format);
        if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) context->setShareContext(share);
        if (!surface->isValid() || !context->create()) return false;
        // The members are set only once both objects work, so an existing FContext always has its
        // surface.
        FSurface = std::move(surface);
        FContext = std::move(context);
    }
    return FContext && FContext->makeCurrent(FSurface.get());
}

void TPictureContext::DoneCurrent() {
    if (FContext) FContext->doneCurrent();
}

QImage RenderViewOffscreen(TPictureContext& context, TCAD_View& view, int W, int H, bool zoomAll, int dpi,
                           const std::function<std::optional<QRectF>(TCAD_View&)>& Part,
                           const std::function<void(TCAD_View&)>& Drawn) {
    if (W <= 0 || H <= 0) return {};
    if (!context.MakeCurrent()) return {};
    // Releases the context on every way out. It is declared before the temporary view, which is
    // therefore destroyed first, while the context is still current.
    struct TDone {
        TPictureContext& c;
        ~TDone() { c.DoneCurrent(); }
    } done{context};
    std::unique_ptr<TCAD_View> off = TCAD_View::CreateOffscreen(W, H);
    off->UpdateLimit = view.UpdateLimit;
    off->OnRender = view.OnRender;
    off->AssignViewFrom(view);
    // A snapshot looks as the screen does; the printout's pictures keep the white of paper.
    if (!zoomAll) off->SetClientAreaColor(view.ClientAreaColor());
    TGLSceneBuffer& buffer = *off->Buffer();
    // The perspective's angle depends on the resolution: the fit measures projected corners at
    // the resolution the picture is drawn at.
    buffer.SetRenderDPI(dpi);
    if (zoomAll) off->Zoom_Alles();
    // Part comes after the fit, since it measures the view as already zoomed.
    if (Part)
        if (const std::optional<QRectF> part = Part(*off))
            off->ShowPart(part->left(), part->top(), part->right(), part->bottom());
    QImage image = buffer.RenderToImage(W, H, dpi);
    if (Drawn) Drawn(*off);
    off->RemoveAllLightSources();
    if (image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_RGB32);
    // An inch is 0.0254 m: 300 dpi gives 11811 dots per metre, 96 dpi gives 3780.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}
