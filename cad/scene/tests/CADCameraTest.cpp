/*
 * Checks the drawing camera: its starting state, its placement from the drawing's limits, copying,
 * and the memory of earlier views. The camera looks down along -z and is placed CameraZDistance
 * above the highest z of the limits, with a depth of view that reaches below the lowest. Centring
 * also moves x and y, to the middle of the limits or to a point from the host. A stored view
 * covers the camera, the root object's rotation and the arcball, and RestoreTo() writes all three
 * back.
 */
#include <gtest/gtest.h>

#include "CADCamera.h"
#include "GLZorvObjects.h"
#include "UniversalObject.h"

namespace cad_camera_test {

namespace {

TCAD_ViewDimensions Limits(double x0, double x1, double y0, double y1, double z0, double z1) {
    TCAD_ViewDimensions l;
    // Init() takes the upper corner first and the lower one second, while this helper takes each
    // axis as a low and high pair.
    l.Init(x1, y1, z1, x0, y0, z0);
    return l;
}

void ExpectPoint(const TPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(CADCamera, CreatedAndInitialisedLookingDownOnTheDrawing) {
    TCADCamera c;
    EXPECT_FLOAT_EQ(c.CameraZDistance, 1000.0f);
    EXPECT_EQ(c.Centermode, TCenterMode::cmMiddleExtents);
    c.Initialize();
    EXPECT_EQ(c.CameraStyle, TGLCameraStyle::csOrthogonal);
    EXPECT_DOUBLE_EQ(c.DepthOfView, 2000.0);
    EXPECT_DOUBLE_EQ(c.FocalLength, 1.0);
    ExpectPoint(c.Position(), 0, 0, 1000);
    ExpectPoint(c.Direction(), 0, 0, -1);
    ExpectPoint(c.Up(), 0, 1, 0);
}

// The start position and z limits go in; posZ and depthOfView are the expected results. With
// depthOnly the camera stays where it is and just its depth of view changes.
struct TResetRow {
    const char* name;
    bool depthOnly;
    TPoint3D start;
    double z0, z1;
    double posZ, depthOfView;
};

class CADCameraReset : public testing::TestWithParam<TResetRow> {};

TEST_P(CADCameraReset, PlacesTheCameraAboveTheTopOfTheLimits) {
    const TResetRow& r = GetParam();
    TCADCamera c;
    c.Initialize();
    c.SetPosition(r.start);
    // In each row the depth of view comes to the camera's final z, minus the lowest z, plus 100.
    // For limits -20 to 30 that is 1030 + 20 + 100 = 1150; for the camera left at 3000 over -100
    // to 0 it is 3000 + 100 + 100 = 3200.
    c.ReSetCameraWithLimits(Limits(-10, 10, -5, 5, r.z0, r.z1), r.depthOnly);
    ExpectPoint(c.Position(), r.start.x, r.start.y, r.posZ);
    EXPECT_NEAR(c.DepthOfView, r.depthOfView, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Limits, CADCameraReset,
                         testing::Values(
                             // depth = 50 + 100; z = 50 + 1000, depth of view = 150 + 1000
                             TResetRow{"z_0_to_50", false, {0, 0, 1000}, 0, 50, 1050, 1150},
                             // x and y are kept
                             TResetRow{"keeps_x_and_y", false, {7, -3, 12}, -20, 30, 1030, 1150},
                             // depth of view only: 1000 - 50 + 150, the camera stays
                             TResetRow{"depth_only", true, {0, 0, 1000}, 0, 50, 1000, 1100},
                             // a camera that was further up sees down to the same depth below the drawing
                             TResetRow{"depth_only_higher_camera", true, {5, 5, 3000}, -100, 0, 3000, 3200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected x and y for a centring mode, with or without a host handler. The handler counts only in
// cmPoint mode; without one that mode falls back to the middle of the limits, (100, 50).
struct TCentreRow {
    const char* name;
    TCenterMode mode;
    bool handler;
    double x, y;
};

class CADCameraCentre : public testing::TestWithParam<TCentreRow> {};

TEST_P(CADCameraCentre, CentresOnLimitsOrOnTheHostsPoint) {
    const TCentreRow& r = GetParam();
    // The same box is passed once as limits and once as cube points, and both ways must place the
    // camera alike.
    for (bool cube : {false, true}) {
        TCADCamera c;
        c.Initialize();
        c.Centermode = r.mode;
        // The z of 99 must have no effect: the camera is expected at z = 50 + 1000 in every row,
        // and only x and y come from the host.
        if (r.handler) c.OnGetCenterPoint = [] { return TPoint3D{3, 4, 99}; };
        if (cube) {
            TCubePoints cp;
            cp.Initialize({-100, 0, 0}, {300, 100, 50});
            c.CenterCameraWithCubePoints(cp);
        } else {
            c.CenterCameraWithLimits(Limits(-100, 300, 0, 100, 0, 50));
        }
        ExpectPoint(c.Position(), r.x, r.y, 1050);
        EXPECT_NEAR(c.DepthOfView, 1150, 1e-9) << (cube ? "cube" : "limits");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CADCameraCentre,
    testing::Values(TCentreRow{"middle", TCenterMode::cmMiddleExtents, false, 100, 50},
                    TCentreRow{"middle_ignores_handler", TCenterMode::cmMiddleExtents, true, 100, 50},
                    TCentreRow{"point_without_handler", TCenterMode::cmPoint, false, 100, 50},
                    TCentreRow{"point_from_handler", TCenterMode::cmPoint, true, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CADCamera, AssignCopiesSettingsAndTheArcballRotation) {
    TCADCamera a;
    a.Initialize();
    a.FocalLength = 100;
    a.SceneScale = 0.475;
    a.CameraStyle = TGLCameraStyle::csPerspective;
    a.CameraZDistance = 250;
    a.Centermode = TCenterMode::cmPoint;
    a.OnGetCenterPoint = [] { return TPoint3D{1, 2, 3}; };
    a.Arcball().SetXRadius(200);
    a.Arcball().SetYRadius(100);
    a.Arcball().MouseMove(200, 100);
    a.Arcball().BeginDrag();
    // The drag goes right and up, from (0, 0) to (0.5, 0.6) in unit coordinates, so the copied
    // matrix turns about a slanted axis and not just about x or y.
    a.Arcball().MouseMove(300, 40);
    a.Arcball().EndDrag();
    TCADCamera b;
    b.Assign(a);
    EXPECT_DOUBLE_EQ(b.FocalLength, 100);
    EXPECT_DOUBLE_EQ(b.SceneScale, 0.475);
    EXPECT_EQ(b.CameraStyle, TGLCameraStyle::csPerspective);
    EXPECT_FLOAT_EQ(b.CameraZDistance, 250);
    EXPECT_EQ(b.Centermode, TCenterMode::cmPoint);
    // Only the presence of the handler is checked; it is not called here.
    ASSERT_TRUE(b.OnGetCenterPoint);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(b.Arcball().Matrix().val[r][col], a.Arcball().Matrix().val[r][col], 1e-6);
    EXPECT_EQ(b.Viewmemory().Count(), 0);
}

TEST(ViewMemory, HoldsTheNewestHundredStates) {
    TCADCamera c;
    TGLZorvBaseRootClass root;
    // The loop stores 101 views with x from 0 to 100, one more than the memory holds, so the
    // oldest drops out. Item(0) is the oldest one left, with x = 1, and Pop() takes out the
    // newest, with x = 100.
    for (int i = 0; i < 101; ++i) {
        c.SetPosition({static_cast<double>(i), 0, 1000});
        c.AddViewMemoryItem(root);
    }
    ASSERT_EQ(c.Viewmemory().Count(), 100);
    EXPECT_FLOAT_EQ(c.Viewmemory().Item(0)->PositionX, 1.0f) << "state 0 is gone";
    auto newest = c.Viewmemory().Pop();
    ASSERT_TRUE(newest);
    EXPECT_FLOAT_EQ(newest->PositionX, 100.0f);
    EXPECT_EQ(c.Viewmemory().Count(), 99);
    c.Viewmemory().Clear();
    EXPECT_EQ(c.Viewmemory().Count(), 0);
    EXPECT_EQ(c.Viewmemory().Pop(), nullptr) << "an empty memory gives nothing";
}

TEST(ViewMemory, RestoresCameraRootAndArcball) {
    TCADCamera c;
    c.Initialize();
    TGLZorvBaseRootClass root;
    c.SetPosition({10, 20, 1050});
    c.FocalLength = 1;
    c.SceneScale = 0.5;
    c.DepthOfView = 1150;
    // The root's rotation is separate from the arcball's, so each gets its own turn here and is
    // checked on its own below.
    root.Pitch(90);
    c.Arcball().SetXRadius(200);
    c.Arcball().SetYRadius(100);
    c.Arcball().MouseMove(200, 100);
    c.Arcball().BeginDrag();
    c.Arcball().MouseMove(300, 100);
    c.Arcball().EndDrag();
    // A copy is needed, because the ball itself is reset further down before its restored matrix
    // is compared.
    const TMatrix4f rotated = c.Arcball().Matrix();
    c.AddViewMemoryItem(root);
    ASSERT_NE(c.Viewmemory().Item(0)->ArcballInfo(), nullptr);
    EXPECT_EQ(c.Viewmemory().Item(0)->ArcballInfo()->ID(), 0);

    // The user zooms and turns on.
    c.SetPosition({-5, 0, 2000});
    c.SceneScale = 3;
    c.CameraStyle = TGLCameraStyle::csPerspective;
    root.ResetRotations();
    // Resets the ball, so that the match with the saved rotation at the end can only come from
    // RestoreTo().
    c.Arcball().Init(1.0f);

    // One view was stored above, so Pop() has something to give. The object it returns lasts until
    // the end of this statement, long enough for RestoreTo() to write to the camera, the root and
    // the ball.
    c.Viewmemory().Pop()->RestoreTo(c, root, c.Arcball());
    ExpectPoint(c.Position(), 10, 20, 1050);
    EXPECT_DOUBLE_EQ(c.SceneScale, 0.5);
    EXPECT_DOUBLE_EQ(c.DepthOfView, 1150);
    // The style was not set before storing; orthogonal is what Initialize() chose, and it replaces
    // the perspective set afterwards.
    EXPECT_EQ(c.CameraStyle, TGLCameraStyle::csOrthogonal);
    ExpectPoint(root.Direction(), 0, 1, 0);  // pitched 90: +z lifted to +y
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(c.Arcball().Matrix().val[r][col], rotated.val[r][col], 1e-6);
}

}  // namespace

}  // namespace cad_camera_test
