#pragma once
// Test support for everything that draws with OpenGL: one off-screen compatibility-profile
// context per test program (QOffscreenSurface, in the application's share group), rendering into
// framebuffer objects with depth 24 and stencil 8 and no multisampling, read back as QImage.
//
// It needs an X server: run GL test programs under `xvfb-run -a` (test.sh does). Without one
// ANKORADE_REQUIRE_GL() fails the test with a message that says so; it never crashes.
// GL test programs link cad_scene_gltest_main, which sets up the application for this.

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QOpenGLContext;
class QOffscreenSurface;
class TGLSceneBuffer;

namespace scenetest {

class TOffscreenGL {
  public:
    // The program's context, created on first use; nullptr when none can be created.
    static TOffscreenGL* Shared();
    // Why Shared() answered nullptr.
    static QString Error();
    // Frees the context; the test main calls it before the application object goes.
    static void ReleaseShared();

    ~TOffscreenGL();
    QOpenGLContext* Context() const { return FContext.get(); }
    bool MakeCurrent();
    void DoneCurrent();
    // The buffer's scene drawn into a W x H picture at DPI (TGLSceneBuffer::RenderToImage).
    QImage Render(TGLSceneBuffer& Buffer, int W, int H, int DPI = 96);
    // Draw runs with the context current and a W x H framebuffer object bound (viewport set,
    // cleared to white); the picture is what it drew.
    QImage RenderWith(int W, int H, const std::function<void()>& Draw);

  private:
    TOffscreenGL() = default;
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLContext> FContext;
};

// The smallest rectangle holding every pixel that differs from Background by more than
// Tolerance in any channel; an empty rectangle when there is none.
QRect NonBackgroundBounds(const QImage& Image, QRgb Background, int Tolerance = 8);
// Where pictures for a person to look at go (the build folder).
QString PictureDir();

}  // namespace scenetest

#define ANKORADE_REQUIRE_GL()                                                                            \
    do {                                                                                                 \
        if (!::scenetest::TOffscreenGL::Shared()) {                                                      \
            GTEST_FAIL() << "no OpenGL context: " << ::scenetest::TOffscreenGL::Error().toStdString()    \
                         << " (GL tests need an X server: run them under xvfb-run -a, as test.sh does)"; \
        }                                                                                                \
    } while (0)
