#include <gtest/gtest.h>

#include <memory>

#include "CADDocument.h"
#include "CADLine.h"
#include "CADText.h"
#include "UniCADObject.h"

namespace cad_dragging_test {

namespace {

// A selected construction holding a text, a line from (0, 0) to (10, 0) and a second text. The
// document's limits are the default +-200.
struct DragFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_Dragging& drag = doc.Dragging();
    TUniversalCADObject* node = nullptr;
    TLine_* line = nullptr;
    TText_* label = nullptr;
    TText_* note = nullptr;
    int started = 0, moves = 0, stopped = 0;

    void SetUp() override {
        doc.New(true);
        TUniversalCADObject* group = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
        node = group->ChildList()->NewConstruction("C");
        node->PrepareEntityList();
        TCAD_EntityList* L = node->Entities();
        label = AddText(L, "first");
        line = static_cast<TLine_*>(L->AddEntity(std::make_unique<TLine_>(
            1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, 7, 0, 0, L)));
        note = AddText(L, "second");
        drag.VisibleMoving = true;
        drag.OnMovingStarted = [this] { ++started; };
        drag.OnMoving = [this] { ++moves; };
        drag.OnMovingStopped = [this] { ++stopped; };
    }
    static TText_* AddText(TCAD_EntityList* L, const std::string& s) {
        return static_cast<TText_*>(L->AddEntity(
            std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, s,
                                     "", 2.5, 1.0, 0.0, 0, 0, 0, 7, 0, 0, L, EntityKind::Text, "")));
    }
    std::vector<int32_t> Selection() const { return {node->ID()}; }
};

TEST_F(DragFixture, OffByDefaultAndNeverStartedWhileOff) {
    TCAD_Document other;
    EXPECT_FALSE(other.Dragging().VisibleMoving);
    drag.VisibleMoving = false;
    EXPECT_FALSE(drag.StartMoving(Selection(), {10.2, 0, 0}));
    EXPECT_EQ(drag.MoveStatus(), TMoveStatus::msNone);
    drag.VisibleMoving = true;
    EXPECT_FALSE(drag.StartMoving({}, {10.2, 0, 0}));
    EXPECT_FALSE(drag.StartMoving({987654}, {10.2, 0, 0}));
    node->CanMove = false;
    EXPECT_FALSE(drag.StartMoving(Selection(), {10.2, 0, 0}));
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(note->Visibility()) << "a refused drag hides nothing";
}

// Raster 1: from 10.2 to 12.6 the steps are round(12.6) - round(10.2) = 3; the old point is 13.2.
TEST_F(DragFixture, MovesByWholeRasterStepsUntilTheMouseGoesUp) {
    ASSERT_TRUE(drag.StartMoving(Selection(), {10.2, 5.0, 0}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(drag.MoveStatus(), TMoveStatus::msMoving);
    const TPoint3D d = drag.Step({12.6, 5.0, 0});
    EXPECT_DOUBLE_EQ(d.x, 3.0);
    EXPECT_DOUBLE_EQ(d.y, 0.0);
    EXPECT_NEAR(drag.OldPoint().x, 13.2, 1e-9);
    EXPECT_NEAR(line->P1().x, 3.0, 1e-12);
    EXPECT_NEAR(line->P2().x, 13.0, 1e-12);
    EXPECT_DOUBLE_EQ(line->P1().y, 0.0);
    EXPECT_DOUBLE_EQ(drag.HorzDiff(), 3.0);
    // Less than a raster step away: nothing moves.
    EXPECT_DOUBLE_EQ(drag.Step({13.9, 5.5, 0}).x, 0.0);
    EXPECT_NEAR(line->P1().x, 3.0, 1e-12);
    EXPECT_EQ(moves, 2);
    drag.StopMoving();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(drag.MoveStatus(), TMoveStatus::msNone);
    EXPECT_DOUBLE_EQ(drag.Step({50, 50, 0}).x, 0.0);
    EXPECT_NEAR(line->P1().x, 3.0, 1e-12) << "no drag after the mouse went up";
    drag.StopMoving();
    EXPECT_EQ(stopped, 1) << "a second mouse-up ends nothing";
}

// The start snaps to a thousandth of the raster; the steps count round(P/r) - round(old/r), halves
// to the even neighbour, so that rasters below 1 step as finely as they say.
struct RasterCase {
    const char* name;
    double raster;
    double from, to;
    double start;  // the old point after the start
    double moved;  // the x the selection moves by
};

class RasterSteps : public DragFixture, public ::testing::WithParamInterface<RasterCase> {};

TEST_P(RasterSteps, MoveAndOldPoint) {
    const RasterCase& c = GetParam();
    doc.MovingRaster = c.raster;
    ASSERT_TRUE(drag.StartMoving(Selection(), {c.from, 0, 0}));
    EXPECT_NEAR(drag.OldPoint().x, c.start, 1e-9);
    EXPECT_NEAR(drag.Step({c.to, 0, 0}).x, c.moved, 1e-12);
    EXPECT_NEAR(line->P1().x, c.moved, 1e-12);
    EXPECT_NEAR(drag.OldPoint().x, c.start + c.moved, 1e-9) << "the old point follows by the steps";
}

INSTANTIATE_TEST_SUITE_P(
    Dragging, RasterSteps,
    ::testing::Values(
        // round(12.6) - round(10.2) = 13 - 10
        RasterCase{"raster_1", 1.0, 10.2, 12.6, 10.2, 3.0},
        // round(6.4) - round(4) = 2 steps of 0.25
        RasterCase{"raster_quarter", 0.25, 1.0, 1.6, 1.0, 0.5},
        // start round(20520) x 0.0005 = 10.26; round(22.6) - round(20.52) = 2 steps of 0.5
        RasterCase{"raster_half", 0.5, 10.26, 11.3, 10.26, 1.0},
        // start round(5122.8) x 0.002 = 10.246; round(7.5) - round(5.123) = 8 - 5 (7.5 to the even 8)
        RasterCase{"raster_2_half_to_even", 2.0, 10.2456, 15.0, 10.246, 6.0},
        // round(-2.6) - round(-0.4) = -3 - 0
        RasterCase{"leftwards", 1.0, -0.4, -2.6, -0.4, -3.0},
        // no snapping at the start; the steps count as raster 1
        RasterCase{"raster_0_counts_as_1", 0.0, 10.2, 12.6, 10.2, 3.0},
        // the steps overflow: nothing moves, and the start stays a number
        RasterCase{"raster_too_fine", 1e-300, 1.0, 1.6, 1.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Beyond the limits nothing moves and the old point stays, so the next move is measured from it.
TEST_F(DragFixture, MovesStayWithinTheLimits) {
    ASSERT_TRUE(drag.StartMoving(Selection(), {190, 0, 0}));
    EXPECT_DOUBLE_EQ(drag.Step({215, 0, 0}).x, 0.0);
    EXPECT_DOUBLE_EQ(line->P1().x, 0.0);
    EXPECT_DOUBLE_EQ(drag.OldPoint().x, 190.0);
    EXPECT_DOUBLE_EQ(drag.Step({195, 0, 0}).x, 5.0) << "measured from the same old point";
    EXPECT_DOUBLE_EQ(line->P1().x, 5.0);
    drag.StopMoving();

    // Limits of the client's own.
    drag.OwnLimits = true;
    drag.DrawingLimits.Init(100, 100, 0, -100, -100, 0);
    ASSERT_TRUE(drag.StartMoving(Selection(), {90, 0, 0}));
    EXPECT_DOUBLE_EQ(drag.Step({120, 0, 0}).x, 0.0);
    EXPECT_DOUBLE_EQ(drag.Step({90, -150, 0}).y, 0.0) << "y is limited too";
    EXPECT_DOUBLE_EQ(line->P1().x, 5.0);
}

// A horizontal drag never moves in y, a vertical one never in x.
TEST_F(DragFixture, OneDirectionStyles) {
    drag.MoveStyle = TMoveStyle::msHorz;
    ASSERT_TRUE(drag.StartMoving(Selection(), {0, 0, 0}));
    const TPoint3D d = drag.Step({0, 7, 0});
    EXPECT_DOUBLE_EQ(d.x, 0.0);
    EXPECT_DOUBLE_EQ(d.y, 0.0);
    drag.Step({2, 12, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 2.0);
    EXPECT_DOUBLE_EQ(line->P1().y, 0.0);
    EXPECT_DOUBLE_EQ(drag.VertDiff(), 0.0);
    drag.StopMoving();

    drag.MoveStyle = TMoveStyle::msVert;
    ASSERT_TRUE(drag.StartMoving(Selection(), {0, 0, 0}));
    drag.Step({7, 0, 0});
    drag.Step({12, 2, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 2.0);
    EXPECT_DOUBLE_EQ(line->P1().y, 2.0);
    EXPECT_DOUBLE_EQ(drag.HorzDiff(), 0.0);
}

// Texts after the first entity are hidden during the drag and shown again at its end.
TEST_F(DragFixture, HiddenTextsComeBack) {
    ASSERT_TRUE(drag.StartMoving(Selection(), {0, 0, 0}));
    EXPECT_TRUE(label->Visibility());
    EXPECT_FALSE(note->Visibility());
    EXPECT_TRUE(line->Visibility());
    drag.Step({4, 0, 0});
    drag.StopMoving();
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(note->Visibility());
    EXPECT_NEAR(note->P1().x, 4.0, 1e-12) << "the hidden text moved along";
}

}  // namespace

}  // namespace cad_dragging_test
