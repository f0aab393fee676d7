/*
 * Checks the arcball that turns mouse drags into a rotation matrix. A mouse position becomes a
 * point in the unit circle, is lifted onto the unit sphere, and the arc between the drag's start
 * and the current point gives a quaternion and from it the matrix. Calls have an order: radii
 * first, then a MouseMove() to the start, BeginDrag(), further moves and EndDrag(). The later
 * tests cover the points of the drawn arc and saving and loading the rotation through a
 * TUniversalObject.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Arcball.h"
#include "ShortPropAccess.h"
#include "UniversalObject.h"
#include "VectorMath.h"  // its Point3D function must not clash with the arcball's point

namespace arcball_test {

namespace {

using namespace arcball;

// A 400 x 200 viewer: radii 200 and 100.
TArcball Ball400x200() {
    // Each radius is half the viewer's size, which makes the centre pixel (200, 100) the origin
    // and puts the window's edges at -1 and 1.
    TArcball b;
    b.SetXRadius(200.0f);
    b.SetYRadius(100.0f);
    return b;
}

void Drag(TArcball& b, int x0, int y0, int x1, int y1) {
    // BeginDrag() takes the ball's current mouse position as the start, so the move to (x0, y0)
    // has to come first.
    b.MouseMove(x0, y0);
    b.BeginDrag();
    b.MouseMove(x1, y1);
    b.EndDrag();
}

// Compares the rotation part and the corner element; the other elements of the last row and column
// are not looked at.
void ExpectMatrix(const TMatrix4f& m, const float (&rows)[3][3], const char* what) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.val[r][c], rows[r][c], 1e-5) << what << " [" << r << "][" << c << "]";
    EXPECT_FLOAT_EQ(m.val[3][3], 1.0f) << what;
}

void ExpectSameMatrix(const TMatrix4f& a, const TMatrix4f& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(a.val[r][c], b.val[r][c]) << "[" << r << "][" << c << "]";
}

// Window pixels x and y with the expected coordinates: x / 200 - 1 and 1 - y / 100. Pixel (300,
// 50) gives 0.5 and 0.5.
struct TMouseRow {
    const char* name;
    int x, y;
    float vx, vy;
};

class ArcballMouse : public testing::TestWithParam<TMouseRow> {};

TEST_P(ArcballMouse, MapsWindowPixelsToUnitCoordinatesWithYUp) {
    TArcball b = Ball400x200();
    b.MouseMove(GetParam().x, GetParam().y);
    EXPECT_FLOAT_EQ(b.vNow().x, GetParam().vx);
    EXPECT_FLOAT_EQ(b.vNow().y, GetParam().vy);
    EXPECT_FLOAT_EQ(b.vNow().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Viewer400x200, ArcballMouse,
                         testing::Values(TMouseRow{"centre", 200, 100, 0.0f, 0.0f},
                                         TMouseRow{"top_left", 0, 0, -1.0f, 1.0f},
                                         TMouseRow{"bottom_right", 400, 200, 1.0f, -1.0f},
                                         TMouseRow{"quarter_right_quarter_up", 300, 50, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arcball, MouseOutsideTheCircleLandsOnItsEdge) {
    // The point (3, 4) has length 5 and is scaled down to (0.6, 0.8) with z = 0. Inside the circle
    // z fills up to length 1: sqrt(1 - 0.36) = 0.8 for the second point.
    const TQuaternion out = MouseOnSphere({3.0f, 4.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    EXPECT_FLOAT_EQ(out.y, 0.8f);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    const TQuaternion in = MouseOnSphere({0.6f, 0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(in.z, 0.8f) << "inside, lifted onto the unit sphere";
}

TEST(Arcball, ViewerWithoutSizeGivesTheCentreNotInfinity) {
    // No radius is set here. Both mouse positions must map to the centre, so that start and end
    // agree and the drag gives no rotation instead of dividing by zero.
    TArcball b;
    b.MouseMove(10, 20);
    b.BeginDrag();
    b.MouseMove(30, 40);
    EXPECT_TRUE(std::isfinite(b.Matrix().val[0][0]));
    ExpectMatrix(b.Matrix(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "no rotation");
}

// Dragging from the centre 100 px right in a 400 x 200 viewer: from (0, 0, 1) to
// (0.5, 0, sqrt 0.75) on the sphere, 30 degrees apart, so the quaternion (0, 0.5, 0, cos 30)
// turns by 60 degrees about y. The matrix is that of its conjugate:
// rows (cos 60, 0, sin 60), (0, 1, 0), (-sin 60, 0, cos 60).
const float c60 = 0.5f, s60 = std::sqrt(3.0f) / 2.0f;

TEST(Arcball, DragRightTurnsAboutYByTwiceTheArc) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    EXPECT_NEAR(b.qDrag().y, 0.5f, 1e-6);
    // The real part is cos 30, the same number as sin 60, so s60 serves for it.
    EXPECT_NEAR(b.qDrag().w, s60, 1e-6);
    ExpectMatrix(b.Matrix(), {{c60, 0, s60}, {0, 1, 0}, {-s60, 0, c60}}, "60 degrees about y");
    EXPECT_FALSE(b.Dragging());
}

TEST(Arcball, SecondDragStartsFromTheFirstsMatrix) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    // Each drag is measured from its own start point and applied on top of the matrix the last one
    // left: 60 + 60 = 120 degrees.
    Drag(b, 200, 100, 300, 100);
    // cos 120 = -0.5, sin 120 = sin 60
    ExpectMatrix(b.Matrix(), {{-0.5f, 0, s60}, {0, 1, 0}, {-s60, 0, -0.5f}}, "120 degrees about y");
}

TEST(Arcball, DragToTheSamePointKeepsTheMatrix) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    const TMatrix4f before = b.Matrix();
    // Start and end are the same point off the centre, so the drag's own rotation is the identity
    // and the earlier 60 degrees must come through unchanged.
    Drag(b, 250, 60, 250, 60);
    ExpectSameMatrix(b.Matrix(), before);
}

TEST(Arcball, MatrixFollowsTheMouseOnlyWhileDragging) {
    TArcball b = Ball400x200();
    b.MouseMove(300, 100);
    ExpectMatrix(b.Matrix(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "idle move");
    // Back to the centre before the drag, because the idle move left the mouse at 300 and
    // BeginDrag() would start there.
    b.MouseMove(200, 100);
    b.BeginDrag();
    b.MouseMove(300, 100);
    EXPECT_TRUE(b.Dragging());
    ExpectMatrix(b.Matrix(), {{c60, 0, s60}, {0, 1, 0}, {-s60, 0, c60}}, "during the drag");
}

TEST(Arcball, RadiusChangeResetsSameRadiusKeeps) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    b.SetXRadius(200.0f);
    b.SetYRadius(100.0f);
    EXPECT_NEAR(b.Matrix().val[0][0], c60, 1e-6) << "same radii keep the rotation";
    // A change of one radius is enough to drop the rotation, so a viewer's size has to be set
    // before a rotation that should last.
    b.SetXRadius(250.0f);
    ExpectMatrix(b.Matrix(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, "resized");
}

TEST(Arcball, PointRotateRoundsToWholeUnits) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    // The point is multiplied as a row vector from the left: x = 100 * 0.5 = 50 and z = 100 * sin
    // 60 = 86.6. As a column vector z would come out negative. Results are rounded, not cut off,
    // hence 87.
    arcball::Point3D p{100, 0, 0};
    b.PointRotateArcball(p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 87);  // 86.6
    arcball::Point3D q{0, 100, -8};
    b.PointRotateArcball(q);
    EXPECT_EQ(q.x, 7);  // -8 * -sin 60 = 6.93
    EXPECT_EQ(q.y, 100);
    EXPECT_EQ(q.z, -4);
}

TEST(Arcball, OverlayArcIsSeventeenEquallySpacedPointsOnTheGreatCircle) {
    const auto arc = GreatCircleArc({0, 0, 1, 0}, {1, 0, 0, 0});
    ASSERT_EQ(arc.size(), 17u);
    for (int i = 0; i < 17; ++i) {
        // The quarter circle from +z to +x is cut into 16 equal angles of 5.625 degrees, both ends
        // included. Point 8 is at 45 degrees with x = z = 0.707.
        const double a = M_PI / 2.0 * i / 16.0;
        EXPECT_NEAR(arc[i].x, std::sin(a), 1e-5) << i;
        EXPECT_NEAR(arc[i].y, 0.0, 1e-6) << i;
        EXPECT_NEAR(arc[i].z, std::cos(a), 1e-5) << i;
    }
}

TEST(Arcball, IdentityQuaternionShowsTheUpArc) {
    TQuaternion from, to;
    // With x and y both 0 the quaternion gives no direction for the start point, which then
    // becomes the top of the circle.
    QuatToBallPoints(QuatIdentity, from, to);
    EXPECT_FLOAT_EQ(from.y, 1.0f);
    EXPECT_FLOAT_EQ(to.y, 1.0f);
    QuatToBallPoints({0, 0, 0, -1}, from, to);
    EXPECT_FLOAT_EQ(from.y, -1.0f) << "negative real part flips the start";
}

TEST(Arcball, SavedStateLoadsIntoAFreshBallWithTheSameMatrix) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    Drag(b, 200, 100, 200, 20);
    // The mouse moves on after the drag; the saved view must not turn by it.
    b.MouseMove(380, 190);
    TUniversalObject state(0, 0, 0, 0, 0, "", nullptr);
    b.SaveToUniObject(&state);
    // The radii are set before loading, since a changed radius resets the matrix and would wipe
    // out the loaded rotation.
    TArcball fresh = Ball400x200();
    fresh.LoadFromUniobject(&state);
    EXPECT_FALSE(fresh.Dragging());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(fresh.Matrix().val[r][c], b.Matrix().val[r][c], 1e-6);
}

TEST(Arcball, StateSavedDuringADragLoadsAsTheFinishedDrag) {
    TArcball b = Ball400x200();
    b.MouseMove(200, 100);
    b.BeginDrag();
    b.MouseMove(300, 100);
    TUniversalObject state(0, 0, 0, 0, 0, "", nullptr);
    // EndDrag() has not been called, so the saved state has to hold the matrix as the drag has
    // turned it so far.
    b.SaveToUniObject(&state);
    TArcball fresh = Ball400x200();
    fresh.LoadFromUniobject(&state);
    ExpectMatrix(fresh.Matrix(), {{c60, 0, s60}, {0, 1, 0}, {-s60, 0, c60}}, "loaded");
}

TEST(Arcball, MatrixIsStoredColumnByColumnFrom1024) {
    TArcball b = Ball400x200();
    Drag(b, 200, 100, 300, 100);
    TUniversalObject state(0, 0, 0, 0, 0, "", nullptr);
    b.SaveToUniObject(&state);
    float v = 0.0f;
    // An element's number is 1024 + 4 * column + row, so row 0, column 2 is at 1032 and row 2,
    // column 0 at 1026. The 16 elements end at 1039, which is why 1040 below finds nothing.
    ASSERT_NE(GetShortProp_Single(&state, 1024 + 4 * 2 + 0, v), nullptr);
    EXPECT_NEAR(v, s60, 1e-6) << "row 0, column 2";
    ASSERT_NE(GetShortProp_Single(&state, 1024 + 4 * 0 + 2, v), nullptr);
    EXPECT_NEAR(v, -s60, 1e-6) << "row 2, column 0";
    EXPECT_EQ(GetShortProp_Single(&state, 1040, v), nullptr);
    // Nil is ignored both ways.
    b.SaveToUniObject(nullptr);
    TArcball fresh = Ball400x200();
    fresh.LoadFromUniobject(nullptr);
    EXPECT_FALSE(fresh.Dragging());
}

}  // namespace

}  // namespace arcball_test
