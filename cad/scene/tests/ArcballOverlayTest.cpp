/*
 * Draws the arcball's overlay into an offscreen picture and checks its pixels and the OpenGL state
 * it leaves behind. Overlay() sets up a ball, renders it once and reports the lighting flag and
 * the model-view matrix read right after Render(). The test runs it idle and during a drag.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "Arcball.h"
#include "OffscreenGL.h"

namespace arcball_overlay_test {

namespace {

// The overlay in a 200 x 200 picture: the unit circle touches the middle of every edge.
QImage Overlay(bool dragging, bool& lightingAfter, bool& matrixKept) {
    TArcball b;
    b.SetXRadius(100);
    b.SetYRadius(100);
    b.MouseMove(100, 100);
    if (dragging) {
        b.BeginDrag();
        b.MouseMove(150, 100);
    }
    return scenetest::TOffscreenGL::Shared()->RenderWith(200, 200, [&] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The translation marks the matrix: OpenGL stores matrices column by column, so 3, 4 and 5
        // must still be in elements 12 to 14 after Render().
        glTranslated(3, 4, 5);
        glDisable(GL_LIGHTING);
        b.Render();
        lightingAfter = glIsEnabled(GL_LIGHTING);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        matrixKept = m[12] == 3 && m[13] == 4 && m[14] == 5;
        glDisable(GL_LIGHTING);
    });
}

TEST(ArcballOverlay, DrawnOnlyWhileDraggingAndStateRestored) {
    // Has to stay ahead of Overlay(), which uses the result of Shared() directly; that is null
    // when there is no OpenGL context.
    ANKORADE_REQUIRE_GL();
    bool lit = false, kept = false;
    const QImage idle = Overlay(false, lit, kept);
    EXPECT_TRUE(scenetest::NonBackgroundBounds(idle, qRgb(255, 255, 255)).isEmpty());
    EXPECT_FALSE(lit) << "idle: nothing is touched";
    const QImage drag = Overlay(true, lit, kept);
    const QRect box = scenetest::NonBackgroundBounds(drag, qRgb(255, 255, 255));
    EXPECT_NEAR(box.left(), 0, 2);
    EXPECT_NEAR(box.right(), 199, 2);
    EXPECT_NEAR(box.top(), 0, 2);
    EXPECT_NEAR(box.bottom(), 199, 2);
    const QRgb circle = drag.pixel(100, 1);
    EXPECT_NEAR(qRed(circle), 128, 2);
    EXPECT_NEAR(qBlue(circle), 255, 2);
    // The arc from the centre of the sphere's face towards (0.5, 0) lies on the x axis.
    EXPECT_NE(drag.pixel(125, 100), qRgb(255, 255, 255));
    // This pixel is inside the circle, 40 above the centre and off the arc, so it shows that the
    // disc is not filled.
    EXPECT_EQ(drag.pixel(100, 60), qRgb(255, 255, 255));
    EXPECT_TRUE(lit) << "lighting is on again after the overlay";
    EXPECT_TRUE(kept) << "the model-view matrix is restored";
}

}  // namespace

}  // namespace arcball_overlay_test
