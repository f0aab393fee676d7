// Lines and rays without a window: geometry, window tests and snap points with a plain
// projection (drawing units are pixels), and a view without OpenGL.

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "CADDocument.h"
#include "CADLine.h"
#include "CADPoint.h"
#include "CADView.h"
#include "MatrixMath.h"
#include "TextProvider.h"
#include "UniCADObject.h"

namespace cad_line_test {
namespace {

using CADUtilities::TransformPoint;

// Gives the entities a construction to live in and a projection of their own, so that window tests
// and snaps run without a view.
struct Lines : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList* list = nullptr;
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        TUniversalCADObject* c = doc.CurrentConstruction();
        // The entity list has to be prepared before Entities() is used.
        c->PrepareEntityList();
        list = c->Entities();
        // Without a matrix the point is taken as it is. z is dropped and x and y are rounded to
        // whole pixels: (3.6, 2.4, 9) becomes (4, 2).
        fci.map_fn = [](const TPoint3D& p, const Matrix* m) {
            const TPoint3D t = m ? TransformPoint(p, *m) : p;
            return TWinPoint{int32_t(std::lround(t.x)), int32_t(std::lround(t.y))};
        };
    }
    // The list takes over the entity, so the returned pointer is borrowed and must not be deleted
    // by a test.
    TLine_* Line(const TPoint3D& a, const TPoint3D& b, double thickness = 0.0) {
        auto* l = static_cast<TLine_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *list)));
        l->SetP1(a);
        l->SetP2(b);
        l->SetThickness(thickness);
        return l;
    }
};

// The casts prove the class behind each kind; the static_cast in the Line helper relies on it.
TEST_F(Lines, BothKindsComeFromTheFactory) {
    auto line = TCAD_EntityFactory::Create(EntityKind::Line, *list);
    auto ray = TCAD_EntityFactory::Create(EntityKind::Ray, *list);
    ASSERT_NE(dynamic_cast<TLine_*>(line.get()), nullptr);
    ASSERT_NE(dynamic_cast<TRay_*>(ray.get()), nullptr);
    EXPECT_EQ(ray->EntityKind(), EntityKind::Ray);
}

TEST_F(Lines, ThicknessRaisesTheExtents) {
    TLine_* l = Line({0, 0, 0}, {10, 5, 0}, 2.0);
    // The limits start inside out, the maximum at the smallest value and the minimum at the
    // largest, so that the first entity sets both.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    ASSERT_TRUE(l->max_min_extents(emax, emin));
    EXPECT_EQ(emin.z, 0.0);
    EXPECT_EQ(emax.z, 2.0);
    EXPECT_EQ(emax.x, 10.0);
    EXPECT_EQ(emax.y, 5.0);
}

// The thickness adds a second edge along the extrusion: at y = 0 + 5 for the first line and at y =
// 20 - 5 = 15 for the second. The small windows contain one edge at a time, which tells the two
// apart.
TEST_F(Lines, TouchTestsTheRaisedEdgeOnlyForAPositiveThickness) {
    // Seen from the side: x across, y = z of the drawing (extrusion along +y here).
    TLine_* up = Line({0, 0, 0}, {10, 0, 0}, 5.0);
    up->SetExtrusion({0, 1, 0});
    TLine_* down = Line({0, 20, 0}, {10, 20, 0}, -5.0);
    down->SetExtrusion({0, 1, 0});
    EXPECT_TRUE(up->IsTouchRect3D(fci, {4, 4}, {6, 6})) << "the raised edge at y 5";
    EXPECT_FALSE(down->IsTouchRect3D(fci, {4, 14}, {6, 16})) << "a lowered edge is not picked";
    EXPECT_TRUE(down->IsTouchRect3D(fci, {4, 19}, {6, 21}));
    // This window ends at y = 1, below the raised edge at y = 5, and still counts as containing
    // the line: the inside test goes by the line itself. The next window ends at x = 9 and misses
    // the end at x = 10.
    EXPECT_TRUE(up->IsInsideRect3D(fci, {-1, -1}, {11, 1}));
    EXPECT_FALSE(up->IsInsideRect3D(fci, {-1, -1}, {9, 1}));
}

// One row of the snap table. mode holds the allowed snaps as bits (1 end, 2 middle, 128
// perpendicular), and flag is the one bit expected in the result.
struct SnapCase {
    const char* name;
    int16_t mode;
    TWinPoint mouse;
    bool withReference;
    int32_t flag;  // 0: nothing offered
    TPoint3D point;
};

// Joins the fixture with the table, so each row runs with its own document.
class LineSnap : public Lines, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(LineSnap, OffersThePointsItsFlagsAllow) {
    const SnapCase& c = GetParam();
    doc.Globals().OSMode = c.mode;
    TLine_* l = Line({0, 0, 0}, {100, 0, 0});
    const TPoint3D ref{30, 40, 0};
    // The perpendicular snap needs a point to drop from. From (30, 40) the foot on the line y = 0
    // is (30, 0).
    fci.P = c.withReference ? &ref : nullptr;
    TFangResult r;
    // Starts far above the distances in the table, so that the first point offered can win.
    r.Distance = 1e10;
    l->ClosestVertex(c.mouse, fci, r);
    // In the table this holds for the row NotTouched, whose mouse lies 20 pixels off the line.
    if (c.mouse.Y > 10) {
        EXPECT_TRUE(r.EList.empty()) << "not touched: not even listed";
        return;
    }
    ASSERT_EQ(r.EList.size(), 1u);
    // The line is touched and therefore listed, but no snap is allowed or possible, so no entity
    // is set.
    if (c.flag == 0) {
        EXPECT_EQ(r.Entity, nullptr);
        return;
    }
    ASSERT_EQ(r.Entity, l);
    EXPECT_EQ(r.OsModeFlag, c.flag);
    EXPECT_NEAR(r.closest_vertex.x, c.point.x, 1e-9);
    EXPECT_NEAR(r.closest_vertex.y, c.point.y, 1e-9);
}

// At mouse x = 60 the end at 100 is 40 away and the one at 0 is 60 away, so the far end wins
// without a limit on its distance. At x = 90 the end is 10 away and the middle 40. Mode 3 allows
// both, 1 + 2.
INSTANTIATE_TEST_SUITE_P(
    Table, LineSnap,
    ::testing::Values(SnapCase{"EndNearP1", 1, {3, 2}, false, 1, {0, 0, 0}},
                      SnapCase{"EndFarAwayStillNearest", 1, {60, 0}, false, 1, {100, 0, 0}},
                      SnapCase{"MiddleOnlyWithFlag2", 2, {45, 0}, false, 2, {50, 0, 0}},
                      SnapCase{"EndBeatsMiddleWhenNearer", 3, {90, 0}, false, 1, {100, 0, 0}},
                      SnapCase{"PerpendicularFoot", 128, {28, 0}, true, 128, {30, 0, 0}},
                      SnapCase{"PerpendicularNeedsTheReference", 128, {28, 0}, false, 0, {}},
                      SnapCase{"NoModeNoPoint", 0, {3, 0}, false, 0, {}},
                      SnapCase{"NotTouched", 1, {50, 20}, false, 0, {}}),
    [](const ::testing::TestParamInfo<SnapCase>& i) { return std::string(i.param.name); });

TEST_F(Lines, TheLineBeingDrawnIsListedButOffersNothing) {
    // 255 switches on the eight lowest snap bits, so nothing but the exclusion keeps the start
    // point, 2 pixels from the mouse, from being offered.
    doc.Globals().OSMode = 255;
    TLine_* l = Line({0, 0, 0}, {100, 0, 0});
    fci.ExcludeEntity = l;
    TFangResult r;
    l->ClosestVertex({2, 0}, fci, r);
    EXPECT_EQ(r.EList.size(), 1u);
    EXPECT_EQ(r.Entity, nullptr);
}

TEST_F(Lines, SettingTheSamePointTellsNobody) {
    TLine_* l = Line({0, 0, 0}, {1, 1, 1});
    int changes = 0;
    // Attached after the line is filled, so the calls of the helper are not counted. The tolerance
    // lies between the two steps: 1e-11 counts as the same point, 1e-9 as a new one.
    l->OnDataChange = [&](TCAD_Entity*) { ++changes; };
    l->SetP1({1e-11, 0, 0});
    EXPECT_EQ(changes, 0);
    l->SetP1({1e-9, 0, 0});
    EXPECT_EQ(changes, 1);
}

// P2 of a ray holds a direction, not a place: (0, 0, 5) is stored as (0, 0, 1), and a move changes
// P1 alone.
TEST_F(Lines, ARayStoresAUnitDirectionMovesItsStartAndIsNeverPicked) {
    TRay_ ray(1, 1.0, true, ZAxis3D, 0.0, {1, 2, 3}, {0, 0, 5}, 0, 0, 0, list);
    EXPECT_EQ(ray.P2().z, 1.0);
    ray.Move_({1, 1, 1});
    EXPECT_EQ(ray.P1().x, 2.0);
    EXPECT_EQ(ray.P2().z, 1.0) << "the direction stays";
    // Even a window of 2000 pixels around the ray neither touches nor contains it.
    EXPECT_FALSE(ray.IsTouchRect3D(fci, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(ray.IsInsideRect3D(fci, {-1000, -1000}, {1000, 1000}));
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    ASSERT_TRUE(ray.max_min_extents(emax, emin));
    // The extents cover just the start point, so the maximum and the minimum are both 2.
    EXPECT_EQ(emax.x, 2.0);
    EXPECT_EQ(emin.x, 2.0);
    TLine_ line(1, 1.0, true, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0}, 0, 0, 0, list);
    line.Move_({1, 1, 1});
    EXPECT_EQ(line.P2().x, 2.0) << "a line moves both ends";
}

TEST_F(Lines, APointSitsAtP1AndSnapsAsANode) {
    auto* p = static_cast<TPoint_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Point, *list)));
    p->SetP1({20, 30, 0});
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    ASSERT_TRUE(p->max_min_extents(emax, emin));
    EXPECT_EQ(emax.x, 20.0);
    EXPECT_EQ(emin.y, 30.0);
    int changes = 0;
    p->OnDataChange = [&](TCAD_Entity*) { ++changes; };
    p->SetP1({20, 30 + 1e-11, 0});
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(p->IsTouchRect3D(fci, {15, 25}, {25, 35}));
    // The window begins at x = 21 and the point lies at 20. There is no tolerance of a pixel here.
    EXPECT_FALSE(p->IsTouchRect3D(fci, {21, 25}, {25, 35}));
    TFangResult r;
    doc.Globals().OSMode = 1;
    // The mouse is about 2.2 pixels away, near enough to list the point. With mode 1 it offers
    // nothing, with mode 8 it does.
    p->ClosestVertex({22, 31}, fci, r);
    EXPECT_EQ(r.EList.size(), 1u);
    EXPECT_EQ(r.Entity, nullptr) << "a point is a node (flag 8), not an end";
    doc.Globals().OSMode = 8;
    p->ClosestVertex({22, 31}, fci, r);
    EXPECT_EQ(r.Entity, p);
    EXPECT_EQ(r.OsModeFlag, 8);
    EXPECT_EQ(r.closest_vertex.x, 20.0);
    p->Move_({1, 1, 0});
    EXPECT_EQ(p->P1().x, 21.0);
}

// mode and size go to the document's PDMode and PDSize, which shape the symbol for its points.
struct WindowCase {
    int16_t mode;
    double size;
    bool inside;  // in the window 10 px about the point
};
class PointInWindow : public Lines, public ::testing::WithParamInterface<WindowCase> {};

// The window reaches 10 pixels to each side of the point, so the size decides: a plus of size 10
// fits with its 7.07, while one of size 30 reaches 21.2. Modes 1 and 5 count as outside even with
// small sizes.
TEST_P(PointInWindow, ProbesOfTheSymbolMustAllLieInside) {
    doc.Globals().PDMode = GetParam().mode;
    doc.Globals().PDSize = GetParam().size;
    auto* p = static_cast<TPoint_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Point, *list)));
    p->SetP1({100, 100, 0});
    EXPECT_EQ(p->IsInsideRect3D(fci, {90, 90}, {110, 110}), GetParam().inside);
}

// Mode 1 draws nothing and is never inside; a plus (2) of size 10 reaches 7.07; a framed symbol
// (32 + c) of size 30 reaches 15 and leaves the window; a plain dot is always inside.
INSTANTIATE_TEST_SUITE_P(Table, PointInWindow,
                         ::testing::Values(WindowCase{1, 5, false}, WindowCase{2, 10, true},
                                           WindowCase{2, 30, false}, WindowCase{33, 10, true},
                                           WindowCase{33, 30, false}, WindowCase{0, 0, true},
                                           WindowCase{4, 10, true}, WindowCase{5, 1, false}));

TEST(PointSymbol, ScaleFollowsTheDisplaySize) {
    // 100 units span 50 x 50 pixels in a 400 x 200 view: the view shows 800 x 400 units.
    EXPECT_NEAR(TPoint_::SymbolScale(0.0, 400, 200, 50, 50), 200 * (100.0 / 50 * 0.05), 1e-12)
        << "5 % of the smaller visible extent (400 units high)";
    // A positive size is taken as it stands, in drawing units, whatever the view shows.
    EXPECT_EQ(TPoint_::SymbolScale(7.5, 400, 200, 50, 50), 7.5);
    // A negative size is a percentage of the smaller visible extent: -10 gives 0.1 * 400 = 40
    // units, where the default 5 % gives 20.
    EXPECT_NEAR(TPoint_::SymbolScale(-10.0, 400, 200, 50, 50), 0.1 * (100.0 / 50 * 200), 1e-12);
    EXPECT_EQ(TPoint_::SymbolScale(0.0, 400, 200, 0, 50), 1.0) << "edge-on: no division by zero";
}

TEST(ViewWithoutOpenGL, SaysSoAndConvertsNothing) {
    // These tests run on the offscreen platform, where a GL widget would bring the program down.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    // Returns the identifier inside the text, so the checks can tell which one was asked for.
    struct TTexts : ITextProvider {
        std::string GetRes(int id) const override { return "text " + std::to_string(id); }
    } texts;
    SetTextProvider(&texts);
    TCAD_View view(nullptr, false);
    // The provider is needed while the view is constructed and is taken away at once, because it
    // is a local object. The error and the tool tip still hold their texts afterwards.
    SetTextProvider(nullptr);
    EXPECT_EQ(view.ClientAreaGL(), nullptr);
    EXPECT_EQ(view.GLError().toStdString(), "text " + std::to_string(kTextViewNoOpenGL));
    EXPECT_EQ(view.ZoomButton(TZoomButton::ZoomAlles)->toolTip().toStdString(),
              "text " + std::to_string(kTextZoomButtonHintFirst));
    EXPECT_TRUE(view.Initialized());
    // Without an OpenGL area the projection answers (0, 0) for a point that is not the origin.
    const TWinPoint p = view.CAD_to_Screen({1, 2, 3});
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    view.Zoom_Alles();
    view.Pan(10, 10);
    view.ReSet_ScrollParams();
    view.Zoom(2.0);
    // The zooms and the pan above must pass without an OpenGL area and leave a single stored view.
    EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count(), 1);
}

}  // namespace
}  // namespace cad_line_test

// The file has its own main because the platform must be chosen before the application object is
// made.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
