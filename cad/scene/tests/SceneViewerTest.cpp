/*
 * Checks the on-screen viewer widget with the orthographic scene that the picture tests also draw.
 * Each test first requires windowed GL, then builds a scene whose viewer shares scene and camera
 * with an off-screen buffer, and shows it until a first frame exists. Only after that do matrices,
 * pixels and frame counts mean anything, so a failed first paint ends the test.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

#include "OffscreenGL.h"
#include "SceneTestScenes.h"
#include "SceneViewer.h"
#include "WindowedGL.h"

namespace scene_viewer_test {

namespace {

using scenetest::TOrthoScene;
using scenetest::TQuad;

// Two buffers look at one scene here: the inherited Buffer for off-screen pictures and the
// viewer's own. Whatever is put into Drawn shows in both, because the root's OnRender walks that
// list. The viewer is a member of the derived struct, so it is destroyed before the scene and
// camera it points to.
struct TViewerScene : TOrthoScene {
    TGLSceneViewer Viewer{nullptr, false};
    TViewerScene() {
        Viewer.Buffer().Scene = &Scene;
        Viewer.Buffer().Camera = Camera;
        Viewer.resize(200, 100);
    }
    // Waits on the viewer's own buffer, not the inherited one, which a test may already have used
    // off screen.
    bool ShowAndPaint() {
        return ShownAndFirstRendered(Viewer, [&] { return Viewer.Buffer().HasRendered(); });
    }
};

TEST(SceneViewer, ContextHasTheFormatOfTheView) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    EXPECT_FALSE(v.Viewer.IsInitialised());
    EXPECT_FALSE(v.Viewer.Buffer().HasRendered()) << "nothing drawn before the first frame";
    ASSERT_TRUE(v.ShowAndPaint());
    EXPECT_TRUE(v.Viewer.IsInitialised());
    EXPECT_TRUE(v.Viewer.InitialisationError().isEmpty());
    const QSurfaceFormat f = v.Viewer.context()->format();
    // The scene objects draw with glBegin and display lists, which a core profile does not offer.
    EXPECT_NE(f.profile(), QSurfaceFormat::CoreProfile);
    EXPECT_GE(f.depthBufferSize(), 24);
    EXPECT_GE(f.stencilBufferSize(), 8);
    // Asks the requested format, since the platform may grant a context with another sample count.
    EXPECT_EQ(TGLSceneViewer::DefaultFormat(true).samples(), 4) << "on screen the view is antialiased";
}

TEST(SceneViewer, DrawsTheSceneInDevicePixelsAndKeepsTheFrameMatrices) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    TQuad quad(v.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    v.Drawn.push_back(&quad);
    ASSERT_TRUE(v.ShowAndPaint());
    const double dpr = v.Viewer.devicePixelRatioF();
    // The widget measures 200 logical pixels; at a ratio of 1.5 the buffer must be 300 wide.
    EXPECT_EQ(v.Viewer.Buffer().Width(), static_cast<int>(std::lround(200 * dpr)));
    EXPECT_EQ(v.Viewer.DeviceHeight(), v.Viewer.Buffer().Height());
    // The view stays 100 units wide at any pixel ratio, so the x scale is still 2 / 100.
    EXPECT_NEAR(v.Viewer.Buffer().ProjectionMatrix().val[0][0], 0.02, 1e-12);
    const QImage shown = v.Viewer.grabFramebuffer();
    // Fractions of the size work at any pixel ratio: three quarters across is x = 25, inside the
    // quad, and one quarter is x = -25, outside it.
    EXPECT_EQ(shown.pixel(shown.width() * 3 / 4, shown.height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(shown.width() / 4, shown.height() / 2), qRgb(255, 255, 255));
}

TEST(SceneViewer, RendersTheSameSceneIntoAPictureOfAnySize) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    TQuad quad(v.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    v.Drawn.push_back(&quad);
    ASSERT_TRUE(v.ShowAndPaint());
    const QImage image = v.Viewer.RenderToImage(600, 300, 300);
    ASSERT_EQ(image.size(), QSize(600, 300));
    // 600 x 300 keeps the 2:1 shape of the view, so the quad's left edge at x = 0 falls on column
    // 300.
    const QRect box = scenetest::NonBackgroundBounds(image, qRgb(255, 255, 255));
    EXPECT_NEAR(box.left(), 300, 1);
    EXPECT_NEAR(box.right(), 599, 1);
    EXPECT_EQ(v.Viewer.Buffer().RenderDPI(), 96) << "the screen keeps its resolution";
}

// Display lists live in the share group: compiled off screen, replayed by the viewer.
TEST(SceneViewer, SharesDisplayListsWithTheOffscreenContext) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    TQuad quad(v.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    // Without osDirectDraw the object is compiled into a display list, so BuildList runs once and
    // Builds counts the compilations.
    quad.SetObjectStyle({});
    v.Drawn.push_back(&quad);
    scenetest::TOffscreenGL::Shared()->Render(v.Buffer, 200, 100);
    ASSERT_EQ(quad.Builds, 1);
    ASSERT_TRUE(v.ShowAndPaint());
    // Still 1 after the viewer's frame: the list was replayed, not built again in the second
    // context.
    EXPECT_EQ(quad.Builds, 1);
    const QImage shown = v.Viewer.grabFramebuffer();
    EXPECT_EQ(shown.pixel(shown.width() * 3 / 4, shown.height() / 2), qRgb(255, 0, 0));
}

TEST(SceneViewer, ForwardsTheMouse) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    ASSERT_TRUE(v.ShowAndPaint());
    QSignalSpy down(&v.Viewer, &TGLSceneViewer::MouseDown);
    QSignalSpy up(&v.Viewer, &TGLSceneViewer::MouseUp);
    QTest::mousePress(&v.Viewer, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(&v.Viewer, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
}

TEST(SceneViewer, UpdatesHeldBackRepaintOnceAtTheEnd) {
    REQUIRE_WINDOWED_GL();
    TViewerScene v;
    ASSERT_TRUE(v.ShowAndPaint());
    const int frames = v.Viewer.Buffer().FrameCount();
    v.Viewer.BeginUpdate();
    v.Viewer.Invalidate();
    // Runs the event loop long enough for a pending repaint to arrive, so an unchanged count shows
    // that it was held back.
    QTest::qWait(100);
    EXPECT_EQ(v.Viewer.Buffer().FrameCount(), frames);
    v.Viewer.EndUpdate();
    // Asks for more frames, not exactly one more, as the window system may cause repaints of its
    // own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.Viewer.Buffer().FrameCount() > frames; }, 2000));
}

}  // namespace

}  // namespace scene_viewer_test
