/*
 * Checks how a hatch turns its boundary paths and pattern families into drawable pieces. A test
 * adds a hatch to the fixture's list, fills a path with lines or an arc, then hands over the
 * pattern data or calls NotifyChange, and reads back the generated entities or the boundary
 * points. Most geometry is a 10 by 10 square under a horizontal family with spacing 1, so expected
 * positions can be worked out by hand. The remaining tests cover thickness, arc direction, moving
 * and copying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Arc.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADHatch.h"
#include "CADLine.h"

namespace cad_hatch_test {

namespace {

struct Seg {
    double x0, x1;
};

// The list is built from the document's address, so doc has to stay declared before it; members
// are destroyed in reverse order, which lets the list go first.
struct HatchFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }

    // The list takes over the hatch and the returned pointer merely borrows it, so it must not be
    // deleted or used after the list is gone. Solid ends up as the last constructor argument, 1 or
    // 0.
    THatch_* AddHatch(bool Solid = false) {
        return static_cast<THatch_*>(list.AddEntity(std::make_unique<THatch_>(
            1, 1.0, true, ZAxis3D, 5, 0, 0, &list, "ANSI31", 0.0, NullPoint3D, Solid ? 1 : 0)));
    }
    // A square path of four lines, counter-clockwise.
    static void Square(TCAD_EntityList& Path, double x0, double y0, double x1, double y1) {
        const TPoint3D c[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        // The index wraps round: for i = 3 the line runs from c[3] back to c[(3 + 1) % 4] = c[0],
        // which closes the path.
        for (int i = 0; i < 4; ++i)
            Path.AddEntity(
                std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, c[i], c[(i + 1) % 4], 0, 0, 0, &Path));
    }
    static THatchpatterndata Horizontal(std::vector<double> Dashes = {}) {
        THatchpatterndata d;
        d.PatternLineAngle = 0.0;
        d.PatternLineBasePoint = {0, 0};
        d.PatternLineOffset = {0, 1};
        // The count has to be taken before the next line moves Dashes away; afterwards its size
        // can no longer be relied on.
        d.NumberOfDashLengthItems = static_cast<int16_t>(Dashes.size());
        d.DashLength = std::move(Dashes);
        return d;
    }
    // The generated lines on the height y, sorted along x.
    static std::vector<Seg> LinesAt(THatch_& h, double y) {
        // Points and other entities fail the cast and are skipped, as are lines with either end
        // more than 1e-9 off the height. A piece may be stored in either direction, so its ends
        // are put in order here to make x0 the left one.
        std::vector<Seg> out;
        TCAD_EntityList& l = h.HatchEntities();
        for (int i = 0; i < l.Count(); ++i) {
            auto* line = dynamic_cast<TLine_*>(l.Items(i));
            if (!line || std::fabs(line->P1().y - y) > 1e-9 || std::fabs(line->P2().y - y) > 1e-9) continue;
            out.push_back({std::min(line->P1().x, line->P2().x), std::max(line->P1().x, line->P2().x)});
        }
        // The tests compare pieces by index, so the result must not depend on the order in which
        // the hatch generated them.
        std::sort(out.begin(), out.end(), [](const Seg& a, const Seg& b) { return a.x0 < b.x0; });
        return out;
    }
};

}  // namespace

// Creating the item by its kind, not by its constructor, tests the registration: an unregistered
// or wrongly mapped kind would make the cast yield null.
TEST_F(HatchFixture, RegisteredWithTheFactory) {
    auto* h = dynamic_cast<THatch_*>(list.NewItem(EntityKind::Hatch));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->HatchEntities().ListType, TEntityListType::eltHatchlist);
}

// d = sin 0 * 0 - cos 0 * 1 = -1: candidate lines y = 0 ... 10; the inner ones cross the square
// from x = 0 to x = 10.
TEST_F(HatchFixture, InnerLinesOfASquareRunFromSideToSide) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetPatternLineData({Horizontal()});
    // The heights 0 and 10 are left out because those candidate lines coincide with sides of the
    // square, where a crossing is not clear-cut.
    for (int y = 1; y <= 9; ++y) {
        const std::vector<Seg> s = LinesAt(*h, y);
        ASSERT_EQ(s.size(), 1u) << "y = " << y;
        EXPECT_NEAR(s[0].x0, 0.0, 1e-9) << "y = " << y;
        EXPECT_NEAR(s[0].x1, 10.0, 1e-9) << "y = " << y;
    }
    // The pieces carry colour 0 whatever the document's current colour.
    ASSERT_GT(h->HatchEntities().Count(), 0);
    EXPECT_EQ(h->HatchEntities().Items(0)->ColIndex(), 0);
    EXPECT_EQ(doc.CurrentColIndex, 256);
}

// Dashes 0.5 and -0.25: a dash starts at x = 0 and every 0.75 after; the one that starts at 9.75
// is cut by the border at 10.
TEST_F(HatchFixture, DashPhaseStartsAtTheBaseAndTheBorderCutsTheLastDash) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetPatternLineData({Horizontal({0.5, -0.25})});
    const std::vector<Seg> s = LinesAt(*h, 5);
    // The period is 0.5 + 0.25 = 0.75 and 10 / 0.75 = 13.3, so dashes start at k = 0 ... 13, which
    // makes 14. The last starts at 9.75 and would reach 10.25 without the border.
    ASSERT_EQ(s.size(), 14u);
    for (size_t k = 0; k < s.size(); ++k) EXPECT_NEAR(s[k].x0, 0.75 * k, 1e-9) << k;
    EXPECT_NEAR(s[0].x1, 0.5, 1e-9);
    EXPECT_NEAR(s.back().x1, 10.0, 1e-9);
}

// Dots (zero-length items) become points; a pattern of dots only cannot advance and draws lines.
TEST_F(HatchFixture, DotsBecomePoints) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetPatternLineData({Horizontal({0.0, -1.0})});
    int Points = 0;
    // The comparison adds 1 for a point and 0 for anything else. Nine dots on nine lines make the
    // 81 expected below; it is a lower bound because lines along the border may add more.
    for (int i = 0; i < h->HatchEntities().Count(); ++i)
        Points += h->HatchEntities().Items(i)->EntityKind() == EntityKind::Point;
    // Dots at x = 1 ... 9 (the one at x = 0 lies on the border, where the piece starts) on each
    // of the lines y = 1 ... 9 at least.
    EXPECT_GE(Points, 81);
    h->SetPatternLineData({Horizontal({0.0})});
    // LinesAt ignores points, so a size of 1 means that one undivided line crosses the square at
    // this height.
    EXPECT_EQ(LinesAt(*h, 5).size(), 1u);
}

// One dash and one gap take 0.002, so full dashing across 10 units would need 5,000 dashes. The
// expected 501 pieces are 500 dashes, which use up 500 * 0.002 = 1 unit, and one solid piece from
// x = 1 to the border.
TEST_F(HatchFixture, BeyondTheDashCapThePieceIsFinishedSolid) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    // 5,000 dash elements would be needed across the square.
    h->SetPatternLineData({Horizontal({0.001, -0.001})});
    const std::vector<Seg> s = LinesAt(*h, 5);
    ASSERT_EQ(s.size(), 501u);
    // The tolerance is wider than elsewhere because this start lies behind a thousand tiny steps,
    // whose rounding can add up.
    EXPECT_NEAR(s.back().x0, 1.0, 1e-6);
    EXPECT_NEAR(s.back().x1, 10.0, 1e-9);
}

struct IslandCase {
    const char* name;
    uint8_t style;
    // Must be listed from left to right, since LinesAt sorts its result and the test compares
    // index by index.
    std::vector<Seg> expected;  // pieces on the line y = 5
};

// WithParamInterface is used instead of TestWithParam because HatchFixture already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class HatchIslandTest : public HatchFixture, public ::testing::WithParamInterface<IslandCase> {};

TEST_P(HatchIslandTest, PiecesOnTheMiddleLine) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    // The inner square is added with 0 and the outer with 1; this argument becomes the ListFlag of
    // the path.
    Square(h->AddPath(0), 3, 3, 7, 7);
    // The style is set ahead of the pattern data, so the lines built by the next call already
    // follow it.
    h->SetFlag75(GetParam().style);
    h->SetPatternLineData({Horizontal()});
    const std::vector<Seg> s = LinesAt(*h, 5);
    ASSERT_EQ(s.size(), GetParam().expected.size());
    for (size_t k = 0; k < s.size(); ++k) {
        EXPECT_NEAR(s[k].x0, GetParam().expected[k].x0, 1e-9);
        EXPECT_NEAR(s[k].x1, GetParam().expected[k].x1, 1e-9);
    }
}

// The line y = 5 meets the squares at x = 0, 3, 7 and 10, which gives three candidate pieces.
// Style 2 keeps the middle one as a piece of its own and does not merge the three into {0, 10}.
// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, HatchIslandTest,
    ::testing::Values(IslandCase{"normal_stops_at_the_island", 0, {{0, 3}, {7, 10}}},
                      IslandCase{"outer_with_two_paths_as_normal", 1, {{0, 3}, {7, 10}}},
                      IslandCase{"ignore_runs_through_the_island", 2, {{0, 3}, {3, 7}, {7, 10}}},
                      IslandCase{"unknown_style_draws_nothing", 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HatchFixture, NoFamiliesGiveNoPatternEntities) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->NotifyChange(nullptr);
    EXPECT_EQ(h->HatchEntities().Count(), 0);
    EXPECT_EQ(h->PointListArray().size(), 1u);
    // Eight is two points for each of the four sides, so a corner shared by two sides is not
    // merged into one point.
    EXPECT_EQ(h->PointListArray()[0].size(), 8u);
}

// The path is filled before the thickness is set, so the test shows SetThickness reaching down to
// entities that already belong to the boundary.
TEST_F(HatchFixture, ThickHatchRaisesItsBoundaryIntoWalls) {
    THatch_* h = AddHatch(true);
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetThickness(5.0);
    TCAD_EntityList& Path = *h->PathListArray()[0];
    for (int i = 0; i < Path.Count(); ++i) {
        EXPECT_EQ(Path.Items(i)->Thickness(), 5.0);
        EXPECT_EQ(Path.Items(i)->QZFlag(), 4);
    }
}

TEST_F(HatchFixture, ThickHatchKeepsTheCounterClockwiseBitOfItsArcs) {
    THatch_* h = AddHatch(true);
    TCAD_EntityList& Path = h->AddPath(1);
    auto* a = static_cast<TArc_*>(
        Path.AddEntity(std::make_unique<TArc_>(&Path, TPoint3D{5, 0, 0}, 5.0, 0.0, std::numbers::pi)));
    a->SetQZFlag(0x80);
    h->SetThickness(5.0);
    // The wall flag 4 must be combined with the bit already there, 0x80 | 0x04 = 0x84. Overwriting
    // it would lose the direction and turn the arc round the other way.
    EXPECT_EQ(a->QZFlag(), 0x84);
    h->NotifyChange(nullptr);
    // Still counter-clockwise: from (10,0) over the top to (0,0).
    const TPointList& P = h->PointListArray()[0];
    ASSERT_GE(P.size(), 4u);
    EXPECT_NEAR(P.front().x, 10.0, 1e-9);
    // Both directions start at (10,0), so the middle point decides: near (5,5) here, near (5,-5)
    // for a clockwise arc. The bound 4.9 leaves room for a tessellation that misses the exact top.
    EXPECT_GT(P[P.size() / 2].y, 4.9);
}

TEST_F(HatchFixture, ClockwiseBoundaryArcIsMirroredAndReversed) {
    THatch_* h = AddHatch();
    TCAD_EntityList& Path = h->AddPath(1);
    // A half circle of radius 5 about (5,0) from 0 to pi; without the counter-clockwise bit it
    // runs from 2pi - pi to 2pi - 0 and is appended last to first: from (10,0) round below.
    auto* a = static_cast<TArc_*>(
        Path.AddEntity(std::make_unique<TArc_>(&Path, TPoint3D{5, 0, 0}, 5.0, 0.0, std::numbers::pi)));
    (void)a;
    h->NotifyChange(nullptr);
    const TPointList& P = h->PointListArray()[0];
    ASSERT_GE(P.size(), 4u);
    EXPECT_NEAR(P.front().x, 10.0, 1e-9);
    EXPECT_NEAR(P.back().x, 0.0, 1e-9);
    EXPECT_LT(P[P.size() / 2].y, -4.9);
}

TEST_F(HatchFixture, MoveShiftsBoundaryAndPattern) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetPatternLineData({Horizontal()});
    h->Move_({0, 0.5, 0});
    EXPECT_DOUBLE_EQ(h->PatternLineData()[0].PatternLineBasePoint.y, 0.5);
    // The pattern base moves along to y = 0.5, so the lines now lie at 0.5, 1.5 and so on; 5.5 is
    // the former line y = 5.
    const std::vector<Seg> s = LinesAt(*h, 5.5);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x1, 10.0, 1e-9);
    // The maximum starts at the smallest value and the minimum at the largest, so the first point
    // met replaces both.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(h->max_min_extents(mx, mn));
    EXPECT_DOUBLE_EQ(mn.y, 0.5);
    EXPECT_DOUBLE_EQ(mx.y, 10.5);
}

TEST_F(HatchFixture, AssignCopiesPathsAndPatternDeeply) {
    THatch_* h = AddHatch();
    Square(h->AddPath(1), 0, 0, 10, 10);
    h->SetFlag75(2);
    h->SetPatternLineData({Horizontal({0.5, -0.25})});
    THatch_* c = AddHatch();
    c->Assign(*h);
    ASSERT_EQ(c->PathListArray().size(), 1u);
    EXPECT_NE(c->PathListArray()[0].get(), h->PathListArray()[0].get());
    EXPECT_EQ(c->PathListArray()[0]->Count(), 4);
    EXPECT_EQ(c->PathListArray()[0]->ListFlag, 1);
    EXPECT_EQ(c->Flag75(), 2);
    EXPECT_EQ(c->HatchEntities().Count(), h->HatchEntities().Count());
    // Moving the source afterwards exposes shared data: if the copy used the same pieces, its line
    // at y = 5 would now start at x = 100.
    h->Move_({100, 0, 0});
    EXPECT_EQ(LinesAt(*c, 5).front().x0, 0.0);
}

}  // namespace cad_hatch_test
