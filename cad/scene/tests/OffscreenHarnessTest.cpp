/*
 * Checks the offscreen OpenGL harness that drawing tests rest on: the shared context and its
 * buffers, and the search for inked pixels.
 */
#include <gtest/gtest.h>

#include <QOpenGLContext>

#include "OffscreenGL.h"

namespace offscreen_harness_test {

namespace {

TEST(OffscreenGL, SharedContextIsACompatibilityContextWithDepthAndStencil) {
    ANKORADE_REQUIRE_GL();
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    EXPECT_EQ(gl, scenetest::TOffscreenGL::Shared()) << "one context per program";
    ASSERT_TRUE(gl->MakeCurrent());
    // Display lists and the matrix stack do not exist in a core profile.
    EXPECT_NE(gl->Context()->format().profile(), QSurfaceFormat::CoreProfile);
    if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) {
        EXPECT_TRUE(QOpenGLContext::areSharing(gl->Context(), share));
    }
    // The start values would fail the checks below, so a query that writes nothing is noticed.
    // They are read inside RenderWith to describe the target being drawn to.
    GLint depth = 0, stencil = 0, samples = -1;
    const QImage image = gl->RenderWith(16, 8, [&] {
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        glGetIntegerv(GL_SAMPLES, &samples);
    });
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(samples, 0);
    ASSERT_EQ(image.size(), QSize(16, 8));
    EXPECT_TRUE(scenetest::NonBackgroundBounds(image, qRgb(255, 255, 255)).isEmpty()) << "cleared to white";
}

TEST(OffscreenGL, NonBackgroundBoundsFindsTheDrawnPixels) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 2, qRgb(250, 250, 250));  // within the tolerance
    image.setPixel(5, 4, qRgb(0, 0, 0));
    image.setPixel(12, 7, qRgb(255, 0, 0));
    // Both corners are inclusive, and the near-white pixel at (3, 2) must not stretch the box.
    EXPECT_EQ(scenetest::NonBackgroundBounds(image, qRgb(255, 255, 255)), QRect(QPoint(5, 4), QPoint(12, 7)));
}

}  // namespace

}  // namespace offscreen_harness_test
