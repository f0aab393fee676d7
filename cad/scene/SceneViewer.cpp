/*
 * Connects a scene buffer to a Qt OpenGL widget. Qt's callbacks drive it: showEvent probes once
 * for a usable context, initializeGL opens the way for drawing by setting FInitialised, and
 * paintGL then sizes the buffer and lets it render. RenderToImage uses the same buffer outside a
 * paint event and so makes the context current itself. Failures and mouse events leave as signals.
 */
#include "SceneViewer.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <cmath>

#include "GLHandles.h"

TGLSceneViewer::TGLSceneViewer(QWidget* Parent, bool Antialiasing) : QOpenGLWidget(Parent) {
    // Must precede the creation of the context, which takes its format from here.
    setFormat(DefaultFormat(Antialiasing));
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

TGLSceneViewer::~TGLSceneViewer() {
    // Names that wait for this context's group are freed while it still exists.
    if (FInitialised) {
        makeCurrent();
        scenegl::FlushDeferredDeletions();
        doneCurrent();
    }
}

QSurfaceFormat TGLSceneViewer::DefaultFormat(bool Antialiasing) {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    // No alpha: the view is opaque, and blended drawing must not leave see-through pixels.
    f.setAlphaBufferSize(0);
    f.setSamples(Antialiasing ? 4 : 0);
    return f;
}

bool TGLSceneViewer::ProbeContext() {
    QOpenGLContext ctx;
    ctx.setFormat(DefaultFormat(false));
    // Sharing has to be set before create() to have an effect.
    if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) ctx.setShareContext(share);
    return ctx.create();
}

QPoint TGLSceneViewer::ToDevicePixels(const QPointF& P) const {
    const double r = devicePixelRatioF();
    // Rounds to the nearest pixel: at a ratio of 1.5 the position (10.4, 3) becomes 15.6 and 4.5,
    // hence (16, 5).
    return {static_cast<int>(std::lround(P.x() * r)), static_cast<int>(std::lround(P.y() * r))};
}

int TGLSceneViewer::DeviceWidth() const {
    return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}
int TGLSceneViewer::DeviceHeight() const {
    return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

void TGLSceneViewer::EndUpdate() {
    // After two BeginUpdate calls the first EndUpdate only counts down to 1 and the second
    // repaints. A surplus call is ignored, so the count cannot go negative.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

void TGLSceneViewer::Invalidate() {
    if (FUpdateCount == 0) update();
}

void TGLSceneViewer::showEvent(QShowEvent* Event) {
    // Qt only reports a failed context on its own output; the probe lets the view say so.
    if (!FProbed) {
        FProbed = true;
        if (!ProbeContext()) {
            FError = QStringLiteral(
                "no OpenGL context can be created (compatibility profile 2.1, depth 24, stencil 8)");
            emit ContextUnavailable(FError);
        }
    }
    QOpenGLWidget::showEvent(Event);
}

void TGLSceneViewer::initializeGL() {
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->isValid()) {
        FError = QStringLiteral("the OpenGL context of the view is not valid");
        emit ContextUnavailable(FError);
        // Leaves before FInitialised is set, which is what keeps paintGL and RenderToImage from
        // drawing.
        return;
    }
    FError.clear();
    FInitialised = true;
    SyncSize();
}

void TGLSceneViewer::SyncSize() { FBuffer.Resize(DeviceWidth(), DeviceHeight()); }

void TGLSceneViewer::resizeGL(int w, int h) {
    (void)w;
    (void)h;
    // The size comes from the widget rather than from w and h, so the buffer agrees with
    // DeviceWidth and DeviceHeight.
    SyncSize();
    emit Resized(FBuffer.Width(), FBuffer.Height());
}

void TGLSceneViewer::paintGL() {
    if (!FInitialised) return;
    // Picks up a changed device pixel ratio even if no resize came first.
    SyncSize();
    // Nothing may leave a paint event: a failing object ends the frame, the view reports it.
    FBuffer.Render();
    if (!FBuffer.LastRenderError().empty())
        emit RenderFailed(QString::fromStdString(FBuffer.LastRenderError()));
}

QImage TGLSceneViewer::RenderToImage(int W, int H, int DPI) {
    if (!FInitialised) return {};
    makeCurrent();
    QImage image = FBuffer.RenderToImage(W, H, DPI);
    if (!FBuffer.LastRenderError().empty())
        emit RenderFailed(QString::fromStdString(FBuffer.LastRenderError()));
    // Released only after the signal, so directly connected slots still run with the context
    // current.
    doneCurrent();
    return image;
}

void TGLSceneViewer::mousePressEvent(QMouseEvent* Event) { emit MouseDown(Event); }
void TGLSceneViewer::mouseMoveEvent(QMouseEvent* Event) { emit MouseMove(Event); }
void TGLSceneViewer::mouseReleaseEvent(QMouseEvent* Event) { emit MouseUp(Event); }
void TGLSceneViewer::wheelEvent(QWheelEvent* Event) { emit MouseWheel(Event); }
