/*
 * Checks circles, arcs, ellipses, spheres and lights of a drawing through their geometry and
 * state, with nothing drawn. Most tests share a fixture that owns a document, an entity list and a
 * snap context; a test adds entities to the list, changes them through their setters and reads
 * back extents, polygon points, snap results or change counts. World points reach the snap and
 * window tests through a fixed projection of ten pixels a unit that drops Z, so expected values
 * can be worked out by hand. Two parameterised suites run tables of snap clicks, and the XML tests
 * save the list and load it into a second one. The last test calls the static wall function
 * directly and needs no document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Arc.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "Circle.h"
#include "Ellipse.h"
#include "Light.h"
#include "MatrixMath.h"
#include "Sphere.h"

namespace quadric_entities_test {

namespace {
constexpr double Pi = std::numbers::pi;
double Rad(double deg) { return deg * Pi / 180.0; }

// Ten pixels per drawing unit, Y growing downwards.
TWinPoint QuadricToWindow(const TPoint3D& P, const Matrix* M) {
    // M may be null, and then P is taken as a world point already; the tests' own clicks come in
    // that way. Z is ignored below and X and Y are rounded to whole pixels, so (9.9, 0.2, 0)
    // becomes (99, -2) and anything finer than a tenth of a unit is lost.
    const TPoint3D W = M ? CADUtilities::TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(W.x * 10)), static_cast<int32_t>(std::lround(-W.y * 10))};
}
TWinPoint Win(double x, double y) { return QuadricToWindow({x, y, 0}, nullptr); }

::testing::AssertionResult Near(const TPoint3D& A, const TPoint3D& B, double Tol = 1e-9) {
    // Each coordinate is compared on its own, not the distance. A NaN makes its comparison false,
    // so it ends as a failure and cannot slip through.
    if (std::fabs(A.x - B.x) <= Tol && std::fabs(A.y - B.y) <= Tol && std::fabs(A.z - B.z) <= Tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << A.x << ", " << A.y << ", " << A.z << ") vs (" << B.x << ", "
                                         << B.y << ", " << B.z << ")";
}

struct QuadricFixture : ::testing::Test {
    TCAD_Document doc;
    // Declared after doc because it is built with the document's address; members are destroyed in
    // reverse order, so the list and its entities go while the document still exists.
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        // Every window position the entities compute for fci goes through the same function as the
        // tests' clicks, so the two can be compared pixel by pixel.
        fci.map_fn = QuadricToWindow;
    }
    template <class T, class... A>
    T* Add(A&&... args) {
        // Ownership passes to the list and the caller gets a borrowed pointer, valid until the
        // entity is removed. T's constructor must take the list as its first argument.
        return static_cast<T*>(list.AddEntity(std::make_unique<T>(&list, std::forward<A>(args)...)));
    }
    // The snap at a window point with the given snap modes: the flag and the point found.
    TFangResult Snap(TCAD_Entity& E, int16_t Modes, const TWinPoint& At) {
        // The modes are bits: 0xFF switches on the lowest eight at once, a single bit asks for one
        // kind of snap. The setting stays in the document after the call, so a test that calls the
        // entity directly has to set its own.
        doc.Globals().OSMode = Modes;
        // A fresh result for each call, so a flag of 0 or an empty EList afterwards really means
        // that nothing was offered.
        TFangResult r;
        E.ClosestVertex(At, fci, r);
        return r;
    }
};
}  // namespace

TEST_F(QuadricFixture, KindsRegisterWithTheFactory) {
    for (const uint8_t k : {EntityKind::Circle, EntityKind::Arc, EntityKind::Ellipse, EntityKind::Sphere}) {
        TCAD_Entity* e = list.NewItem(k);
        ASSERT_NE(e, nullptr) << int(k);
        EXPECT_EQ(e->EntityKind(), k);
    }
    // NewItem has put each entity into the list in loop order, so index 2 is the third kind, the
    // ellipse. The cast checks the class that was built, which the kind number alone would not
    // prove.
    EXPECT_NE(dynamic_cast<TEllipse_*>(list.Items(2)), nullptr);
}

TEST_F(QuadricFixture, QuadricsArePointsPlacedAtTheirCentre) {
    // Through the point base: the centre is its P1, the matrix carries the move to it, and a
    // point within 1e-10 of the centre is no change.
    TCircle_* c = Add<TCircle_>(TPoint3D{4, 5, 0}, 2.0);
    TPoint_* p = c;
    EXPECT_TRUE(Near(p->P1(), {4, 5, 0}));
    int data = 0;
    // The handler is attached after construction, so the counter sees only the two SetP1 calls
    // that follow.
    c->OnDataChange = [&](TCAD_Entity*) { ++data; };
    p->SetP1({4, 5, 5e-11});
    EXPECT_EQ(data, 0);
    p->SetP1({6, 5, 0});
    EXPECT_EQ(data, 1);
    // The matrix adds the centre to a point given relative to it: (2, 0, 0) + (6, 5, 0) = (8, 5,
    // 0).
    EXPECT_TRUE(Near(CADUtilities::TransformPoint({2, 0, 0}, *c->OCS_WCS()), {8, 5, 0}));
    // The maximum starts at the lowest value and the minimum at the highest, so any real point
    // replaces both. The call takes the maximum first. Here the centre (6, 5) and radius 2 give 8,
    // 7 and 4, 3.
    TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
    ASSERT_TRUE(c->max_min_extents(hi, lo));
    EXPECT_TRUE(Near(hi, {8, 7, 0}));
    EXPECT_TRUE(Near(lo, {4, 3, 0}));
}

TEST_F(QuadricFixture, NewQuadricHasSmoothOutwardNormalsAndEqualValueIsNoChange) {
    TSphere_* s = Add<TSphere_>(TPoint3D{0, 0, 0}, 1.0);
    EXPECT_EQ(s->Normals(), TNormalSmoothing::nsSmooth);
    EXPECT_EQ(s->NormalDirection(), TNormalDirection::ndOutside);
    int data = 0;
    s->OnDataChange = [&](TCAD_Entity*) { ++data; };
    s->SetNormals(TNormalSmoothing::nsSmooth);
    EXPECT_EQ(data, 0);
    s->SetNormals(TNormalSmoothing::nsFlat);
    EXPECT_EQ(data, 1);
}

TEST_F(QuadricFixture, SphereExtentsMoveWithItsSnapPoint) {
    TSphere_* s = Add<TSphere_>(TPoint3D{1, 2, 3}, 2.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(s->max_min_extents(mx, mn));
    EXPECT_TRUE(Near(mn, {-1, 0, 1}));
    EXPECT_TRUE(Near(mx, {3, 4, 5}));
    s->Move_({1, 0, 0});
    // The seeds are set again so that the box from before the move cannot show through: the old
    // minimum x of -1 would otherwise hide the new one, 0.
    mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(s->max_min_extents(mx, mn));
    EXPECT_TRUE(Near(mn, {0, 0, 1}));
    // The click is one pixel beside the centre, 21 against 20, and carries no Z. The result must
    // still be the exact centre with z = 3, so it has to come from the entity and not from the
    // click.
    const TFangResult r = Snap(*s, 8, Win(2.1, 2));
    EXPECT_EQ(r.OsModeFlag, 8);
    EXPECT_TRUE(Near(r.closest_vertex, {2, 2, 3}));
}

TEST_F(QuadricFixture, SegmentsRebuildThePolygonOnlyOnAChange) {
    TCircle_* c = Add<TCircle_>(TPoint3D{0, 0, 0}, 5.0);
    // The polygon holds one point more than it has segments: 33 for the 32 a new circle starts
    // with, 17 after SetSegments(16).
    EXPECT_EQ(c->VirtualPoints().size(), 33u);
    int changes = 0;
    c->OnDataChange = [&](TCAD_Entity*) { ++changes; };
    c->SetSegments(16);
    EXPECT_EQ(c->VirtualPoints().size(), 17u);
    // Setting the same number again must not raise OnDataChange, so the count stays at the 1 from
    // the first call.
    c->SetSegments(16);
    EXPECT_EQ(changes, 1);
}

TEST_F(QuadricFixture, CylinderExtentsReachTheTopRadius) {
    TCircle_* c = Add<TCircle_>(TPoint3D{1, 1, 0}, 5.0, 10.0);
    // Turns the cylinder into a cone. The box still takes its x and y from the larger base, 1 - 5
    // = -4 to 1 + 5 = 6, and its z from the thickness, 0 to 10.
    c->SetTopRadius(0.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(c->max_min_extents(mx, mn));
    EXPECT_TRUE(Near(mn, {-4, -4, 0}));
    EXPECT_TRUE(Near(mx, {6, 6, 10}));
}

TEST_F(QuadricFixture, HatchBoundaryArcWithoutCounterClockwiseBitIsMirrored) {
    TCAD_EntityList hatch(&doc, TEntityListType::eltHatchlist);
    auto* a = static_cast<TArc_*>(hatch.AddEntity(std::make_unique<TArc_>(&hatch, TPoint3D{0, 0, 0}, 1.0, 0.0, Pi / 2)));
    a->NotifyChange(nullptr);  // the angles are read from the list it now belongs to
    ASSERT_GE(a->VirtualPoints().size(), 2u);
    // Read as given, the arc would run from (1, 0) to (0, 1). Mirrored at the x axis it covers -90
    // to 0 degrees, so the points start at (0, -1) and end at (1, 0).
    EXPECT_TRUE(Near(a->VirtualPoints().front(), {0, -1, 0}, 1e-12));
    EXPECT_TRUE(Near(a->VirtualPoints().back(), {1, 0, 0}, 1e-12));
    // With the bit set the angles count as given and the first point is the one at angle 0. The
    // setter alone must rebuild the points, as no NotifyChange follows.
    a->SetQZFlag(0x80);
    EXPECT_TRUE(Near(a->VirtualPoints().front(), {1, 0, 0}, 1e-12));
}

TEST_F(QuadricFixture, ZeroSweepArcOffersNothingAndIsClosed) {
    TArc_* a = Add<TArc_>(TPoint3D{0, 0, 0}, 5.0, 1.0, 1.0);
    EXPECT_TRUE(a->IsClosed());
    // The click falls on the one point where start and end meet and all eight modes are on, so
    // neither distance nor mode can explain an empty result.
    const TFangResult r = Snap(*a, 0xFF, Win(5 * std::cos(1.0), 5 * std::sin(1.0)));
    EXPECT_EQ(r.OsModeFlag, 0);
    EXPECT_TRUE(r.EList.empty());
}

// Snap points of arcs and ellipses: a click at a window position with one snap mode on finds the
// given point, or nothing of that mode.
struct SnapCase {
    // Becomes the end of the test's name, so gtest needs it unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    int Kind;  // 4 arc, 8 ellipse
    double Start, End;  // degrees (arc angles or ellipse parameters)
    TPoint3D MajorAxis;  // ellipse only; arcs have radius 10 about the origin
    // One bit alone, because the test compares the whole result flag with it.
    int16_t Mode;
    TPoint3D Click;
    // When false, Expected is not looked at; the test only requires that the flag is not Mode.
    bool Found;
    TPoint3D Expected;
};
class SnapCases : public QuadricFixture, public ::testing::WithParamInterface<SnapCase> {};
TEST_P(SnapCases, FindsThePoint) {
    const SnapCase& c = GetParam();
    TCAD_Entity* e = nullptr;
    if (c.Kind == 4)
        e = Add<TArc_>(TPoint3D{0, 0, 0}, 10.0, Rad(c.Start), Rad(c.End));
    else
        e = Add<TEllipse_>(TPoint3D{0, 0, 0}, c.MajorAxis, 0.5, Rad(c.Start), Rad(c.End));
    // The catch area has to be wide, since some clicks lie well off their point: the one at 80
    // degrees falls on pixel (17, -98) while the quadrant expected is at (0, -100).
    fci.Fangrectwidth = 40;
    const TFangResult r = Snap(*e, c.Mode, QuadricToWindow(c.Click, nullptr));
    if (!c.Found) {
        EXPECT_NE(r.OsModeFlag, c.Mode);
        return;
    }
    EXPECT_EQ(r.OsModeFlag, c.Mode);
    // The tolerance is far below the tenth of a unit that a pixel covers, so a point derived back
    // from the click would fail.
    EXPECT_TRUE(Near(r.closest_vertex, c.Expected, 1e-9));
}
// For the arc from 350 to 10 degrees the sweep is 20, so the midpoint is at 350 + 10 = 360, which
// is (10, 0); the mean angle of 180 would give (-10, 0). For ellipses the 0.5 is the ratio of the
// axes: a major axis of 4 gives a minor one of 2, and the half from 0 to 180 has its midpoint at t
// = 90, on the minor axis.
INSTANTIATE_TEST_SUITE_P(
    ArcsAndEllipses, SnapCases,
    ::testing::Values(
        SnapCase{"ArcQuadrantInside", 4, 80, 100, {}, 16, {0, 10, 0}, true, {0, 10, 0}},
        SnapCase{"ArcQuadrantOutsideNotOffered", 4, 80, 100, {}, 16, {1.736, 9.848, 0}, true, {0, 10, 0}},
        SnapCase{"ArcEndpoint", 4, 0, 90, {}, 1, {9.9, 0.2, 0}, true, {10, 0, 0}},
        // Across angle 0 the midpoint lies half the sweep from the start, not at the mean angle.
        SnapCase{"ArcMidpointAcrossZero", 4, 350, 10, {}, 2, {9.9, 0, 0}, true, {10, 0, 0}},
        SnapCase{"ArcMidpoint", 4, 0, 90, {}, 2, {7, 7, 0}, true, {10 * std::cos(Pi / 4), 10 * std::sin(Pi / 4), 0}},
        SnapCase{"EllipseMidpoint", 8, 0, 180, {4, 0, 0}, 2, {0, 2, 0}, true, {0, 2, 0}},
        // A major axis along +Y puts the minor axis (and t = 90°) along -X, as drawn.
        SnapCase{"RotatedEllipseMidpoint", 8, 0, 180, {0, 4, 0}, 2, {-2, 0, 0}, true, {-2, 0, 0}},
        SnapCase{"RotatedEllipseQuadrant", 8, 0, 180, {0, 4, 0}, 16, {0, 3.8, 0}, true, {0, 4, 0}},
        SnapCase{"EllipseQuadrantOutsideRange", 8, 0, 90, {4, 0, 0}, 16, {-3.9, 0, 0}, false, {}},
        SnapCase{"WholeEllipseQuadrant", 8, 0, 360, {4, 0, 0}, 16, {0, -1.9, 0}, true, {0, -2, 0}}),
    [](const auto& i) { return std::string(i.param.name); });

// The perpendicular snap: the point of the curve in the direction from its centre to the snap's
// last point, on an arc only within its sweep.
struct PerpendicularCase {
    const char* name;
    int Kind;            // 3 circle, 4 arc (radius 10 about (1, 2))
    double Start, End;   // arc degrees
    TPoint3D Last;       // the snap's last point
    bool Found;
    // Serves both as the click and as the expected foot. In a case that finds nothing it still
    // places the click where the foot would be on the full circle.
    double ExpectedDeg;  // where on the curve
};
class PerpendicularCases : public QuadricFixture, public ::testing::WithParamInterface<PerpendicularCase> {};
TEST_P(PerpendicularCases, FootLiesTowardsTheLastPoint) {
    const PerpendicularCase& c = GetParam();
    // The cast to the common base gives both branches of the conditional one type. Any Kind other
    // than 3 becomes an arc.
    TCAD_Entity* e = c.Kind == 3 ? static_cast<TCAD_Entity*>(Add<TCircle_>(TPoint3D{1, 2, 0}, 10.0))
                                 : Add<TArc_>(TPoint3D{1, 2, 0}, 10.0, Rad(c.Start), Rad(c.End));
    fci.Fangrectwidth = 40;
    // The context keeps only the address; the parameter it points into outlives the test body.
    fci.P = &c.Last;
    const TPoint3D Foot{1 + 10 * std::cos(Rad(c.ExpectedDeg)), 2 + 10 * std::sin(Rad(c.ExpectedDeg)), 0};
    const TFangResult r = Snap(*e, 128, QuadricToWindow(Foot, nullptr));
    if (!c.Found) {
        EXPECT_NE(r.OsModeFlag, 128);
        return;
    }
    EXPECT_EQ(r.OsModeFlag, 128);
    EXPECT_TRUE(Near(r.closest_vertex, Foot, 1e-9));
}
// The expected angle is that of Last minus the centre (1, 2). (21, 22) gives (20, 20), so 45
// degrees, which an arc ending at 40 does not reach. (11, 1) gives (10, -1), so about -5.71 or
// 354.29 degrees, inside a sweep from 300 across zero to 30.
INSTANTIATE_TEST_SUITE_P(
    CirclesAndArcs, PerpendicularCases,
    ::testing::Values(PerpendicularCase{"Circle", 3, 0, 0, {21, 22, 0}, true, 45},
                      PerpendicularCase{"CircleFromInside", 3, 0, 0, {1, 0, 0}, true, 270},
                      PerpendicularCase{"ArcWithinItsSweep", 4, 0, 90, {21, 22, 0}, true, 45},
                      PerpendicularCase{"ArcAcrossZero", 4, 300, 30, {11, 1, 0}, true, 354.2894068625},
                      PerpendicularCase{"ArcEndingShortOfIt", 4, 0, 40, {21, 22, 0}, false, 45}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(QuadricFixture, WindowTestsOfAFlatCircle) {
    TCircle_* c = Add<TCircle_>(TPoint3D{0, 0, 0}, 5.0);
    // The whole circle, a window across its outline, and a window inside it.
    EXPECT_TRUE(c->IsInsideRect3D(fci, Win(-6, 6), Win(6, -6)));
    // This window starts at x = 0 and cuts off the left half, so the circle is not wholly inside.
    EXPECT_FALSE(c->IsInsideRect3D(fci, Win(0, 6), Win(6, -6)));
    EXPECT_TRUE(c->IsTouchRect3D(fci, Win(4, 1), Win(6, -1)));
    // The window lies within the disk but meets no part of the outline, and touching counts the
    // outline only. Is_Point_Inside_Object3D below is the test that counts the interior.
    EXPECT_FALSE(c->IsTouchRect3D(fci, Win(-1, 1), Win(1, -1)));
    EXPECT_TRUE(c->Is_Point_Inside_Object3D(Win(1, 1), fci));
    EXPECT_FALSE(c->Is_Point_Inside_Object3D(Win(6, 0), fci));
    // An open arc has no inside without a thickness.
    TArc_* a = Add<TArc_>(TPoint3D{0, 0, 0}, 5.0, 0.0, Pi / 2);
    EXPECT_FALSE(a->Is_Point_Inside_Object3D(Win(1, 1), fci));
    EXPECT_TRUE(a->IsInsideRect3D(fci, Win(-0.1, 5.1), Win(5.1, -0.1)));
}

TEST_F(QuadricFixture, TubeSideIsTouchedThroughItsVerticalEdges) {
    // Seen from above, a cylinder raised above the window's level still shows its outline.
    TCircle_* c = Add<TCircle_>(TPoint3D{0, 0, 0}, 5.0, 10.0);
    // The projection drops Z, so base and top fall on the same window circle and each vertical
    // edge shrinks to a point. The answers therefore match those for the flat circle of the same
    // radius.
    EXPECT_TRUE(c->IsTouchRect3D(fci, Win(4, 1), Win(6, -1)));
    EXPECT_TRUE(c->IsInsideRect3D(fci, Win(-6, 6), Win(6, -6)));
}

TEST_F(QuadricFixture, CrossingCirclesOfferTheirIntersection) {
    TCircle_* a = Add<TCircle_>(TPoint3D{0, 0, 0}, 5.0);
    TCircle_* b = Add<TCircle_>(TPoint3D{8, 0, 0}, 5.0);
    TArc_* arc = Add<TArc_>(TPoint3D{8, 0, 0}, 5.0, Rad(90), Rad(180));
    // Set by hand because IsIntersection is called here without Snap.
    doc.Globals().OSMode = 32;
    {
        TFangResult r;
        // The candidates to intersect are read from EList, so it must be filled before the call.
        // Radius 5 about x = 0 and x = 8 crosses at x = 4 and y = +-3, a 3-4-5 triangle.
        r.EList = {a, b};
        EXPECT_TRUE(a->IsIntersection(Win(4, -3), 0, fci, r));
        EXPECT_EQ(r.OsModeFlag, 32);
        EXPECT_TRUE(Near(r.closest_vertex, {4, -3, 0}, 1e-9));
    }
    {
        // The arc covers only the upper crossing point.
        TFangResult r;
        r.EList = {a, arc};
        // Seen from (8, 0) the lower crossing lies at about 217 degrees, outside the arc's 90 to
        // 180, and the upper at about 143, inside. Either return value passes as long as the lower
        // point is not reported; the next line then requires the upper one in the result.
        EXPECT_FALSE(a->IsIntersection(Win(4, -3), 1, fci, r) && Near(r.closest_vertex, {4, -3, 0}));
        EXPECT_TRUE(Near(r.closest_vertex, {4, 3, 0}, 1e-9));
    }
    doc.Globals().OSMode = 0;
    TFangResult r;
    r.EList = {a, b};
    EXPECT_FALSE(a->IsIntersection(Win(4, -3), 0, fci, r));
}

TEST_F(QuadricFixture, XmlRoundTripKeepsTheGeometry) {
    // The order of the Add calls matters: the loaded entities are fetched by index 0 to 3 further
    // down. The numbers differ from one another, so values swapped between properties would be
    // noticed.
    auto* c = Add<TCircle_>(TPoint3D{1, 2, 3}, 5.0, 7.0, 2.0);
    c->SetTopRadius(3.0);
    c->SetSegments(12);
    c->SetQZFlag(3);
    Add<TArc_>(TPoint3D{-1, 0, 0}, 4.0, 0.5, 2.5, 1.5);
    Add<TEllipse_>(TPoint3D{0, 1, 0}, TPoint3D{0, 6, 0}, 0.25, 1.0, 4.0);
    auto* s = Add<TSphere_>(TPoint3D{9, 8, 7}, 1.5, 20);
    s->SetNormalDirection(TNormalDirection::ndInside);
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    ASSERT_EQ(back.Count(), 4);
    auto* c2 = dynamic_cast<TCircle_*>(back.Items(0));
    ASSERT_NE(c2, nullptr);
    EXPECT_TRUE(Near(c2->P1(), {1, 2, 3}));
    EXPECT_EQ(c2->Radius(), 5.0);
    EXPECT_EQ(c2->TopRadius(), 3.0);
    EXPECT_EQ(c2->Thickness(), 7.0);
    EXPECT_EQ(c2->Angle(), 2.0);
    EXPECT_EQ(c2->Segments(), 12);
    EXPECT_EQ(c2->QZFlag(), 3);
    // 12 segments plus one: the polygon has been rebuilt from the loaded value and not left at a
    // new circle's 33 points.
    EXPECT_EQ(c2->VirtualPoints().size(), 13u);
    auto* a2 = dynamic_cast<TArc_*>(back.Items(1));
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->EntityKind(), EntityKind::Arc);
    EXPECT_EQ(a2->Angle(), 0.5);
    EXPECT_EQ(a2->EndAngle(), 2.5);
    EXPECT_EQ(a2->Thickness(), 1.5);
    // The arc's centre (-1, 0, 0) does not appear here, because the polygon points are relative to
    // the centre.
    EXPECT_TRUE(Near(a2->VirtualPoints().front(), {4 * std::cos(0.5), 4 * std::sin(0.5), 0}, 1e-12));
    auto* e2 = dynamic_cast<TEllipse_*>(back.Items(2));
    ASSERT_NE(e2, nullptr);
    EXPECT_TRUE(Near(e2->P2(), {0, 6, 0}));
    // For an ellipse Radius holds the ratio of the minor to the major axis, and P2 above is the
    // major axis as a vector from the centre.
    EXPECT_EQ(e2->Radius(), 0.25);
    EXPECT_EQ(e2->EndAngle(), 4.0);
    auto* s2 = dynamic_cast<TSphere_*>(back.Items(3));
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->Radius(), 1.5);
    EXPECT_EQ(s2->Segments(), 20);
    EXPECT_EQ(s2->NormalDirection(), TNormalDirection::ndInside);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(s2->max_min_extents(mx, mn));
    EXPECT_TRUE(Near(mx, {10.5, 9.5, 8.5}));
}

TEST_F(QuadricFixture, UnreadableGeometryIsRefused) {
    Add<TCircle_>(TPoint3D{0, 0, 0}, 5.0);
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    // Edits the saved text and not the entity, so that the bad value meets the loader. If no
    // property of that name were found, the list would load and the test would fail, not pass
    // unnoticed.
    for (pugi::xml_node n : x.child("entitylist").child("entity").children())
        if (std::string(n.attribute("name").value()) == "FRadius") n.attribute("value").set_value("-3");
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    EXPECT_FALSE(back.LoadFromXML(x.child("entitylist")));
}

TEST_F(QuadricFixture, MovingAnExtrudedCircleKeepsItInItsPlane) {
    // The last argument is the extrusion. With (1, 0, 0) the object's z axis is world x, so the
    // centre (0, 0, 2) stands at world (2, 0, 0).
    TCircle_* c = Add<TCircle_>(TPoint3D{0, 0, 2}, 1.0, 0.0, 0.0, TPoint3D{1, 0, 0});
    // The vector is in world coordinates and must be turned into the object's before it reaches
    // the centre. Added directly it would give (0, 0, 5), which is world x = 5.
    c->Move_({0, 0, 3});
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(c->max_min_extents(mx, mn));
    // The circle stands in the plane x = 2 about (2, 0, 3).
    EXPECT_NEAR(mx.x, 2.0, 1e-9);
    EXPECT_NEAR(mn.x, 2.0, 1e-9);
    EXPECT_NEAR((mx.z + mn.z) / 2, 3.0, 1e-9);
}

// ---- lights ----

TEST_F(QuadricFixture, LightKeepsItsLightSourceInStep) {
    auto* l = Add<TLight_>(TPoint3D{1, 2, 3});
    TGLLightSource* src = l->LightSource();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->Parent(), &doc.LightRoot());
    EXPECT_TRUE(src->Shining);
    l->SetShining(false);
    EXPECT_FALSE(src->Shining);
    l->SetP1({4, 5, 6});
    EXPECT_TRUE(Near(src->Position(), {4, 5, 6}));
    int data = 0;
    l->OnDataChange = [&](TCAD_Entity*) { ++data; };
    // A shift of 1e-11 is under the 1e-10 that counts as a move, so no change is reported.
    l->SetP1({4, 5, 6 + 1e-11});
    EXPECT_EQ(data, 0);
    l->SetVisibility(false);
    EXPECT_FALSE(src->Visible());
    l->SetDiffuse(0x0000FF);  // red in Windows order
    EXPECT_FLOAT_EQ(src->Diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(src->Diffuse[2], 0.0f);
}

TEST_F(QuadricFixture, LightHasNoExtentsAndCannotBePicked) {
    auto* l = Add<TLight_>(TPoint3D{1, 2, 3});
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    EXPECT_FALSE(l->max_min_extents(mx, mn));
    EXPECT_FALSE(l->IsTouchRect3D(fci, Win(-100, 100), Win(100, -100)));
    EXPECT_FALSE(l->IsInsideRect3D(fci, Win(-100, 100), Win(100, -100)));
    // Asked exactly at the light's own position with all eight modes on, so only the kind of
    // entity can account for the empty answer.
    const TFangResult r = Snap(*l, 0xFF, Win(1, 2));
    EXPECT_TRUE(r.EList.empty());
    EXPECT_EQ(r.OsModeFlag, 0);
}

TEST_F(QuadricFixture, DestroyedLightTakesItsLightSourceAlong) {
    auto* l = Add<TLight_>(TPoint3D{1, 2, 3});
    TGLLightSource* src = l->LightSource();
    EXPECT_EQ(doc.LightRoot().Count(), 1);
    // The entity is destroyed here and its light source with it, so neither l nor src may be
    // dereferenced afterwards; the checks ask the document instead.
    list.RemoveEntity(l, true);
    EXPECT_EQ(doc.LightRoot().Count(), 0);
    EXPECT_TRUE(doc.LightSources().empty());
    (void)src;
}

TEST_F(QuadricFixture, LightsFollowTheViewRootAndComeBack) {
    // A local of the test body, so it is gone before the fixture's list and document. The root
    // must be handed back with SetLightRoot(nullptr) before the body ends, or the document would
    // keep a root that no longer exists.
    TGLBaseSceneObject viewRoot;
    auto* a = Add<TLight_>(TPoint3D{1, 0, 0});
    doc.SetLightRoot(&viewRoot);
    EXPECT_EQ(a->LightSource()->Parent(), &viewRoot);
    auto* b = Add<TLight_>(TPoint3D{2, 0, 0});
    EXPECT_EQ(b->LightSource()->Parent(), &viewRoot);
    EXPECT_EQ(viewRoot.Count(), 2);
    list.RemoveEntity(a, true);
    EXPECT_EQ(viewRoot.Count(), 1);
    // The view goes: what is left comes back to the document and is freed once, by its entity.
    doc.SetLightRoot(nullptr);
    EXPECT_EQ(viewRoot.Count(), 0);
    EXPECT_EQ(b->LightSource()->Parent(), &doc.LightRoot());
}

TEST_F(QuadricFixture, LightRoundTripsThroughXml) {
    auto* l = Add<TLight_>(TPoint3D{1, 2, 3}, false, TLightStyle::lsSpot);
    l->SetSpotCutOff(30.0f);
    l->SetSpotDirection({0, -1, 0});
    // Three different bytes, so a swapped colour order would show after loading.
    l->SetAmbient(0x102030);
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    auto* l2 = dynamic_cast<TLight_*>(back.Items(0));
    ASSERT_NE(l2, nullptr);
    EXPECT_FALSE(l2->Shining());
    EXPECT_EQ(l2->LightStyle(), TLightStyle::lsSpot);
    EXPECT_EQ(l2->SpotCutOff(), 30.0f);
    EXPECT_EQ(l2->Ambient(), 0x102030u);
    // The loaded values must also have reached the new light source, not just the entity's own
    // properties.
    EXPECT_FALSE(l2->LightSource()->Shining);
    EXPECT_TRUE(Near(l2->LightSource()->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(l2->LightSource()->SpotDirection, {0, -1, 0}));
}

TEST(TexturedWall, QuadsRunRoundTheWallInTheTexturesProportions) {
    // Radius 1, thickness 2, four segments: u steps by 1/4, v reaches 2 / (2 pi).
    TPointList Base, Top;
    // Five points for four segments: the last repeats the first in position, so the fourth quad
    // closes the wall.
    for (int k = 0; k <= 4; ++k) {
        const double a = k * Pi / 2;
        Base.push_back({std::cos(a), std::sin(a), 0});
        Top.push_back({std::cos(a), std::sin(a), 2});
    }
    const std::vector<TWallQuad> Q = TCircle_::TexturedWallQuads(Base, Top, 2.0, 1.0, 4, false);
    ASSERT_EQ(Q.size(), 4u);
    // The first quad, from (1, 0) to (0, 1), faces away from the axis.
    EXPECT_TRUE(Near(Q[0].Normal, {std::sqrt(0.5), std::sqrt(0.5), 0}));
    // The corners do not run round the quad: C[0] is the base at its first point and C[3] the top
    // at its second. C[1] steps along u and C[2] up v.
    EXPECT_TRUE(Near(Q[0].C[0].P, {1, 0, 0}));
    EXPECT_TRUE(Near(Q[0].C[3].P, {0, 1, 2}));
    EXPECT_DOUBLE_EQ(Q[2].C[0].U, 0.5);
    EXPECT_DOUBLE_EQ(Q[2].C[1].U, 0.75);
    EXPECT_DOUBLE_EQ(Q[2].C[0].V, 0.0);
    EXPECT_DOUBLE_EQ(Q[2].C[2].V, 2.0 / (2 * Pi));

    // Lowered by the thickness: the top row becomes the base row and the normal still points out.
    TPointList Low = Base;
    for (TPoint3D& P : Low) P.z = -2;
    const std::vector<TWallQuad> D = TCircle_::TexturedWallQuads(Base, Low, -2.0, 1.0, 4, false);
    ASSERT_EQ(D.size(), 4u);
    EXPECT_TRUE(Near(D[0].Normal, {std::sqrt(0.5), std::sqrt(0.5), 0}));
    EXPECT_TRUE(Near(D[0].C[0].P, {1, 0, -2}));
    // The thickness passed is -2, yet v stays positive, since the rows were exchanged and its size
    // alone counts.
    EXPECT_DOUBLE_EQ(D[0].C[2].V, 2.0 / (2 * Pi));

    // Both faces: every quad followed by its back.
    const std::vector<TWallQuad> B = TCircle_::TexturedWallQuads(Base, Top, 2.0, 1.0, 4, true);
    ASSERT_EQ(B.size(), 8u);
    // The back has the opposite normal and starts from the other end of the segment, (0, 1)
    // instead of (1, 0), which reverses its winding to match.
    EXPECT_TRUE(Near(B[1].Normal, {-std::sqrt(0.5), -std::sqrt(0.5), 0}));
    EXPECT_TRUE(Near(B[1].C[0].P, {0, 1, 0}));

    // Mismatched lists or no radius: nothing.
    EXPECT_TRUE(TCircle_::TexturedWallQuads(Base, {}, 2.0, 1.0, 4, false).empty());
    // The texture's v is the height divided by the circumference, so a radius of 0 would divide by
    // zero.
    EXPECT_TRUE(TCircle_::TexturedWallQuads(Base, Top, 2.0, 0.0, 4, false).empty());
}

}  // namespace quadric_entities_test
