/*
 * Gives the GL tests one off-screen context per program and turns what is drawn in it into images
 * whose pixels can be compared. The context is made on the first request, and both render calls
 * make it current before drawing. Creation is attempted once; the reason for a failure is kept as
 * text. ReleaseShared belongs after the last test, while the application object still exists.
 */
#include "OffscreenGL.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cstdlib>

#include "SceneBuffer.h"
#include "SceneViewer.h"

namespace scenetest {

namespace {

QString& LastError() {
    static QString error;
    return error;
}

std::unique_ptr<TOffscreenGL>& Instance() {
    static std::unique_ptr<TOffscreenGL> instance;
    return instance;
}

// Answers whether it was called before and records this call, so only the first caller gets false.
bool Tried() {
    static bool tried = false;
    const bool was = tried;
    tried = true;
    return was;
}

}  // namespace

TOffscreenGL* TOffscreenGL::Shared() {
    // The order matters: Tried is reached only without an instance. After a failed attempt, or
    // after ReleaseShared, this returns null and does not create a context again, so the first
    // error text stays.
    if (Instance() || Tried()) return Instance().get();
    if (!qGuiApp) {
        LastError() = QStringLiteral("the test program has no QGuiApplication");
        return nullptr;
    }
    std::unique_ptr<TOffscreenGL> gl(new TOffscreenGL);
    const QSurfaceFormat format = TGLSceneViewer::DefaultFormat(false);
    gl->FSurface = std::make_unique<QOffscreenSurface>();
    gl->FSurface->setFormat(format);
    gl->FSurface->create();
    gl->FContext = std::make_unique<QOpenGLContext>();
    gl->FContext->setFormat(format);
    // Sharing has to be set before create() to take effect. It lets display lists compiled here be
    // replayed in the other contexts of the program.
    if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) gl->FContext->setShareContext(share);
    if (!gl->FSurface->isValid()) {
        LastError() =
            QStringLiteral("no off-screen surface on platform \"%1\"").arg(QGuiApplication::platformName());
        return nullptr;
    }
    // The context is also made current here because the framebuffer check below needs a current
    // one.
    if (!gl->FContext->create() || !gl->FContext->makeCurrent(gl->FSurface.get())) {
        LastError() =
            QStringLiteral("context creation failed on platform \"%1\"").arg(QGuiApplication::platformName());
        return nullptr;
    }
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()) {
        LastError() = QStringLiteral("the context has no framebuffer objects");
        return nullptr;
    }
    // Stored only once every check has passed; an early return destroys the half-built object
    // instead.
    Instance() = std::move(gl);
    return Instance().get();
}

QString TOffscreenGL::Error() { return LastError(); }

void TOffscreenGL::ReleaseShared() { Instance().reset(); }

TOffscreenGL::~TOffscreenGL() {
    if (FContext) FContext->doneCurrent();
}

bool TOffscreenGL::MakeCurrent() { return FContext->makeCurrent(FSurface.get()); }
void TOffscreenGL::DoneCurrent() { FContext->doneCurrent(); }

// Returns a null image when the context cannot be made current. The context stays current
// afterwards.
QImage TOffscreenGL::Render(TGLSceneBuffer& Buffer, int W, int H, int DPI) {
    if (!MakeCurrent()) return {};
    return Buffer.RenderToImage(W, H, DPI);
}

// Runs Draw with a white W x H framebuffer bound, so code that renders to the current target, such
// as the buffer's own Render, can be captured. Failure gives a null image, and Draw is then not
// called.
QImage TOffscreenGL::RenderWith(int W, int H, const std::function<void()>& Draw) {
    if (!MakeCurrent()) return {};
    QOpenGLFramebufferObjectFormat format;
    // Qt attaches no depth or stencil buffer by default, and depth testing would have no effect
    // without one.
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(W, H, format);
    if (!fbo.isValid()) return {};
    fbo.bind();
    glViewport(0, 0, W, H);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Draw();
    glFinish();
    QImage image = fbo.toImage();
    fbo.release();
    return image;
}

// Finds the smallest rectangle holding every pixel that differs from the background by more than
// Tolerance in red, green or blue; alpha is ignored. The edges are inclusive: columns 100 to 199
// give left 100 and right 199.
QRect NonBackgroundBounds(const QImage& Image, QRgb Background, int Tolerance) {
    // Fixes the layout at 32 bits per pixel, so that the scan lines can be read as QRgb.
    const QImage img = Image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first differing pixel sets all four and right stays -1
    // if there is none.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - qRed(Background)) > Tolerance ||
                std::abs(qGreen(p) - qGreen(Background)) > Tolerance ||
                std::abs(qBlue(p) - qBlue(Background)) > Tolerance) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Falls back to the working directory when the build names no folder.
QString PictureDir() {
#ifdef ANKORADE_SCREENSHOT_DIR
    return QStringLiteral(ANKORADE_SCREENSHOT_DIR);
#else
    return QStringLiteral(".");
#endif
}

}  // namespace scenetest
