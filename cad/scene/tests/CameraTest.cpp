/*
 * Checks how the camera and the scene buffer turn world points into window pixels and back. Most
 * tests build a scene with one camera, hand the camera to a buffer, size the buffer to 200 x 100
 * and compare its answers with numbers worked out by hand from the near-plane formula. No test
 * here draws a frame: the projection comes from the camera's settings and the buffer's size at the
 * moment of the call. The matrices the buffer reports are separate and stay zero until something
 * has been rendered. Two parameterized suites cover the orthographic mapping and the narrowing of
 * the view to a part of the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera.h"
#include "SceneBuffer.h"

namespace camera_test {

namespace {

// The orthographic view of the scene tests: 200 x 100 pixels, camera at (0, 0, 1000) looking
// down -z, focal length 1, scale 1. One pixel is 100 / (200 * 1 * 1) = 0.5 units, so the view
// spans x -50..50 and y -25..25.
struct TOrthoView {
    // The scene is declared before the buffer that points to it, so the buffer is destroyed first.
    TGLScene scene;
    TGLSceneBuffer buffer;
    TGLCamera* camera;
    TOrthoView() {
        camera = scene.Objects().AddNewChild<TGLCamera>();
        camera->CameraStyle = TGLCameraStyle::csOrthogonal;
        camera->FocalLength = 1.0;
        camera->SceneScale = 1.0;
        // Deep enough for the table's farthest point: z = -300 lies 1300 units from the eye at z =
        // 1000.
        camera->DepthOfView = 2000.0;
        camera->SetPosition({0.0, 0.0, 1000.0});
        buffer.Scene = &scene;
        buffer.Camera = camera;
        buffer.Resize(200, 100);
    }
};

// One world point and the window position it must reach; the name becomes part of the test's name.
struct TProjectRow {
    const char* name;
    TPoint3D world;
    double x, y;  // window, Y up
};

class OrthographicProjection : public testing::TestWithParam<TProjectRow> {};

// At 0.5 units per pixel, world x 25 is 50 pixels right of the centre column 100, hence 150. World
// y 10 is 20 pixels above the centre row 50, hence 70, as Y counts upwards here.
TEST_P(OrthographicProjection, WorldToScreen) {
    TOrthoView v;
    const TPoint3D s = v.buffer.WorldToScreen(GetParam().world);
    EXPECT_NEAR(s.x, GetParam().x, 1e-9);
    EXPECT_NEAR(s.y, GetParam().y, 1e-9);
}

// The corner row pins the direction of both axes: world (-50, 25) is the left edge and the top,
// and top means y = 100. The last row moves a point back to z = -300, which under a parallel
// projection must leave x and y alone.
INSTANTIATE_TEST_SUITE_P(Ortho200x100, OrthographicProjection,
                         testing::Values(TProjectRow{"x25_to_150_50", {25, 0, 0}, 150, 50},
                                         TProjectRow{"origin_to_centre", {0, 0, 0}, 100, 50},
                                         TProjectRow{"top_left_corner", {-50, 25, 0}, 0, 100},
                                         TProjectRow{"depth_does_not_move_it", {25, 10, -300}, 150, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenToWorldTakesMousePixelsWithYDown) {
    TOrthoView v;
    // The inverse takes mouse coordinates, so its rows count from the top, unlike the result of
    // WorldToScreen. Column 150 gives (150 - 100) * 0.5 = 25, and row 0 is 50 pixels above the
    // centre, giving y = 25.
    const TPoint3D p = v.buffer.ScreenToWorld(150, 0);
    EXPECT_NEAR(p.x, 25.0, 1e-9);
    EXPECT_NEAR(p.y, 25.0, 1e-9) << "row 0 is the top of the window";
    // On the near plane: 1000 - near, near = 1 * 2 * 96 / (25.4 * 200).
    EXPECT_NEAR(p.z, 1000.0 - 2.0 * 96.0 / (25.4 * 200.0), 1e-9);
}

TEST(Camera, NearPlaneDependsOnTheRenderResolution) {
    TGLCamera c;
    c.FocalLength = 50.0;
    // The formula is focal length * 2 * DPI / (25.4 * larger window side). With 96 DPI this is
    // 9600 / 20320, about 0.472; with 300 DPI it is about 1.476, so a picture rendered at another
    // resolution has another near plane.
    EXPECT_NEAR(c.NearPlane(800, 600, 96), 50.0 * 2 * 96 / (25.4 * 800), 1e-12);
    EXPECT_NEAR(c.NearPlane(800, 600, 300), 50.0 * 2 * 300 / (25.4 * 800), 1e-12);
    // A window without size has no larger side to divide by, and the answer is exactly 0.
    EXPECT_EQ(c.NearPlane(0, 0, 96), 0.0);
}

TEST(Camera, EmptyWindowHasNoProjection) {
    TGLCamera c;
    // One zero side is enough, even with a height of 100. The result is the all-zero matrix, not
    // an identity, so a caller must not try to invert it.
    const Matrix m = c.ProjectionMatrix(0, 100, 96);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.val[i][j], 0.0);
}

// The camera stays at the origin looking down -z, so a point at z = -1000 is 1000 units away. The
// near plane n is 9600 / 5080, about 1.89, and a half-width of 0.5 there grows to 500 / n, about
// 264.6, at that distance.
TEST(Camera, PerspectiveFrustumSpansHalfTheWindowRatioAtTheNearPlane) {
    TGLScene scene;
    TGLSceneBuffer buffer;
    auto* c = scene.Objects().AddNewChild<TGLCamera>();
    c->FocalLength = 50.0;
    c->DepthOfView = 5000.0;
    buffer.Camera = c;
    buffer.Resize(200, 100);
    const double n = c->NearPlane(200, 100, 96);
    // Half-width at the near plane W / (2 MaxDim scale) = 0.5; at distance 1000 it is 500 / n.
    const TPoint3D edge = buffer.WorldToScreen({0.5 * 1000.0 / n, 0.0, -1000.0});
    EXPECT_NEAR(edge.x, 200.0, 1e-6);
    EXPECT_NEAR(edge.y, 50.0, 1e-6);
    // The half-height at the near plane is 100 / (2 * 200) = 0.25, half of the half-width, because
    // both sides are divided by the larger one.
    const TPoint3D top = buffer.WorldToScreen({0.0, 0.25 * 1000.0 / n, -1000.0});
    EXPECT_NEAR(top.y, 100.0, 1e-6);
}

TEST(Camera, RayThroughAScreenPointMeetsAPlane) {
    TGLScene scene;
    TGLSceneBuffer buffer;
    auto* c = scene.Objects().AddNewChild<TGLCamera>();
    c->FocalLength = 50.0;
    c->DepthOfView = 5000.0;
    c->SetPosition({0.0, 0.0, 100.0});
    buffer.Camera = c;
    buffer.Resize(200, 100);
    TPoint3D hit;
    // The arguments are the window point, a point on the plane, the plane's normal and the result.
    // The window centre looks straight along the axis and meets z = 0 at the origin.
    ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlane({100.0, 50.0, 0.0}, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.x, 0.0, 1e-9);
    EXPECT_NEAR(hit.y, 0.0, 1e-9);
    EXPECT_NEAR(hit.z, 0.0, 1e-9);
    // Window x 150 is a quarter of the near plane's width (0.25 units) right of the axis.
    const double n = c->NearPlane(200, 100, 96);
    // By similar triangles the offset of 0.25 at distance n becomes 0.25 * 100 / n, about 13.2, on
    // the plane 100 units away.
    ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlane({150.0, 50.0, 0.0}, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.x, 0.25 * 100.0 / n, 1e-9);
    EXPECT_FALSE(buffer.ScreenVectorIntersectWithPlane({100.0, 50.0, 0.0}, {0, 0, 0}, {1, 0, 0}, hit))
        << "a ray along the plane never meets it";
    EXPECT_FALSE(buffer.ScreenVectorIntersectWithPlane({100.0, 50.0, 0.0}, {0, 0, 500}, {0, 0, 1}, hit))
        << "the plane lies behind the camera";
}

// The camera and the size are already set here, yet the stored matrices stay zero because they
// describe a rendered frame. The resolution does have a value beforehand, 96.
TEST(SceneBuffer, MatricesAreZeroBeforeTheFirstFrame) {
    TOrthoView v;
    EXPECT_FALSE(v.buffer.HasRendered());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(v.buffer.ProjectionMatrix().val[i][j], 0.0);
            EXPECT_EQ(v.buffer.ViewMatrix().val[i][j], 0.0);
        }
    EXPECT_EQ(v.buffer.RenderDPI(), 96);
}

TEST(Camera, AssignCopiesTheProjectionSettings) {
    TGLCamera a, b;
    a.FocalLength = 7.0;
    a.SceneScale = 0.5;
    a.CameraStyle = TGLCameraStyle::csOrthogonal;
    a.ShowAxes = true;
    a.SetPosition({1.0, 2.0, 3.0});
    // Each value set on the source differs from what a new camera is expected to hold, and the
    // position travels along with the projection settings.
    b.Assign(a);
    EXPECT_EQ(b.FocalLength, 7.0);
    EXPECT_EQ(b.SceneScale, 0.5);
    EXPECT_EQ(b.CameraStyle, TGLCameraStyle::csOrthogonal);
    EXPECT_TRUE(b.ShowAxes);
    EXPECT_EQ(b.Position().z, 3.0);
}

// A picture of a part of the drawing narrows the frustum to that part instead of moving the eye:
// every point lands where the whole picture showed it, taken linearly from the part onto the full
// window, so the part looks exactly as before, only larger.
struct TWindowRow {
    const char* name;
    TGLCameraStyle style;
    double left, right, bottom, top;  // fractions of the frustum's half extents
};

// Runs each window part with the same four points, under both camera styles.
class CameraWindow : public testing::TestWithParam<TWindowRow> {};

TEST_P(CameraWindow, ShowsThePartWhereTheWholePictureShowedIt) {
    const TWindowRow& row = GetParam();
    TGLScene scene;
    TGLSceneBuffer buffer;
    auto* c = scene.Objects().AddNewChild<TGLCamera>();
    c->CameraStyle = row.style;
    c->FocalLength = row.style == TGLCameraStyle::csOrthogonal ? 1.0 : 50.0;
    c->DepthOfView = 5000.0;
    c->SetPosition({0.0, 0.0, 1000.0});
    buffer.Camera = c;
    buffer.Resize(200, 100);
    // The points lie 700 to 1200 units from the eye, so under perspective each depth has its own
    // scale and a mapping that holds at one depth alone would show.
    const std::vector<TPoint3D> points{{0, 0, 0}, {20, 10, 0}, {-35, 4, -200}, {12, -18, 300}};
    std::vector<TPoint3D> whole;
    // The whole picture must be measured before the window fields change, since the next
    // projection already uses the new ones.
    for (const TPoint3D& p : points) whole.push_back(buffer.WorldToScreen(p));

    c->WindowLeft = row.left, c->WindowRight = row.right;
    c->WindowBottom = row.bottom, c->WindowTop = row.top;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const TPoint3D part = buffer.WorldToScreen(points[i]);
        // Window pixels of the whole picture, Y up, onto the part: x0 = (left + 1) / 2 * W, etc.
        const double x0 = (row.left + 1) * 100.0, x1 = (row.right + 1) * 100.0;
        const double y0 = (row.bottom + 1) * 50.0, y1 = (row.top + 1) * 50.0;
        // For the upper right quarter x0 = 100, x1 = 200, y0 = 50 and y1 = 100. The orthographic
        // point (20, 10, 0) was at (140, 70), so it must now be at (40 * 200 / 100, 20 * 100 / 50)
        // = (80, 40). Points outside the part follow the same line beyond the window's edges.
        EXPECT_NEAR(part.x, (whole[i].x - x0) * 200.0 / (x1 - x0), 1e-6);
        EXPECT_NEAR(part.y, (whole[i].y - y0) * 100.0 / (y1 - y0), 1e-6);
    }

    // A copied camera has to keep the narrowed window too, or it would show the whole picture
    // again.
    TGLCamera copy;
    copy.Assign(*c);
    EXPECT_EQ(copy.WindowLeft, row.left);
    EXPECT_EQ(copy.WindowRight, row.right);
    EXPECT_EQ(copy.WindowBottom, row.bottom);
    EXPECT_EQ(copy.WindowTop, row.top);
}

// The full window -1..1 must change nothing. The strip covers 60 x 70 pixels of the whole picture,
// so it is stretched by 3.33 across and 1.43 up, which shows that the two axes scale
// independently. The small part covers 5 x 2.5 pixels and is enlarged 40 times both ways.
INSTANTIATE_TEST_SUITE_P(
    Parts, CameraWindow,
    testing::Values(
        TWindowRow{"whole_orthographic", TGLCameraStyle::csOrthogonal, -1, 1, -1, 1},
        TWindowRow{"upper_right_quarter_orthographic", TGLCameraStyle::csOrthogonal, 0, 1, 0, 1},
        TWindowRow{"off_centre_strip_perspective", TGLCameraStyle::csPerspective, -0.8, -0.2, -0.5, 0.9},
        TWindowRow{"small_part_perspective", TGLCameraStyle::csPerspective, 0.1, 0.15, -0.05, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace camera_test
