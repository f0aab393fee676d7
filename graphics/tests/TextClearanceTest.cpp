// Moving a text clear of the texts and edges already drawn: along the asked direction, past one
// obstacle after the other, or along the shortest of several ways, by the picture of a flat, a
// turned or a perspective view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatrixMath.h"
#include "TextClearance.h"
#include "ViewTestSupport.h"

namespace text_clearance_test {

namespace {

// A flat text in the plane z = 0 (drawing units).
TClearanceBox Flat(double x0, double y0, double x1, double y1) { return {{x0, y0, 0}, {x1, y1, 0}}; }

struct TEdgeIn {
    TPoint3D a, b;
    int owner = 0;
};

struct ClearanceCase {
    const char* name;
    std::vector<TClearanceBox> drawn;
    std::vector<TEdgeIn> edges;
    TClearanceBox text;
    TPoint3D direction;
    TPoint3D shift;  // hand calculation: the far side of the last obstacle met plus the gap 1
    int owner = 0;   // whose own edges the text avoids as well
};

class TextClearanceTest : public ::testing::TestWithParam<ClearanceCase> {};

TEST_P(TextClearanceTest, MovesAlongTheDirectionToTheFirstFreePlace) {
    const ClearanceCase& c = GetParam();
    TTextClearance placed;
    placed.SetProjection({});  // along z
    for (const TClearanceBox& b : c.drawn) placed.Add(b);
    for (const TEdgeIn& e : c.edges) placed.AddEdge(e.a, e.b, e.owner);
    EXPECT_POINT(placed.Clearance(c.text, c.direction, 1.0, c.owner), c.shift.x, c.shift.y, c.shift.z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextClearanceTest,
    ::testing::Values(
        ClearanceCase{"nothing_drawn", {}, {}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        ClearanceCase{"beside_a_text", {Flat(11, 0, 20, 4)}, {}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        // Touching edges are apart.
        ClearanceCase{"touching", {Flat(10, 0, 20, 4)}, {}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        // 0 + s = 20 + 1: past the far edge.
        ClearanceCase{
            "on_a_text_moves_right", {Flat(5, 2, 20, 6)}, {}, Flat(0, 0, 10, 4), {1, 0, 0}, {21, 0, 0}},
        // 10 - s = 5 - 1 going left.
        ClearanceCase{
            "on_a_text_moves_left", {Flat(5, 2, 20, 6)}, {}, Flat(0, 0, 10, 4), {-1, 0, 0}, {-6, 0, 0}},
        // Past the first (to 21), which lands on the second (from 25 to 30): 30 + 1.
        ClearanceCase{"past_two_in_a_row",
                      {Flat(5, 0, 20, 4), Flat(25, 0, 30, 4)},
                      {},
                      Flat(0, 0, 10, 4),
                      {1, 0, 0},
                      {31, 0, 0}},
        // A slanted direction moves along its larger component: y, to 6 + 1.
        ClearanceCase{
            "slanted_direction_snaps", {Flat(0, 2, 10, 6)}, {}, Flat(0, 0, 10, 4), {0.3, 1, 0}, {0, 7, 0}},
        // Along the view's normal the text does not move in the picture: it stays.
        ClearanceCase{"along_the_normal", {Flat(0, 2, 10, 6)}, {}, Flat(0, 0, 10, 4), {0, 0, 1}, {0, 0, 0}},
        // An edge across the text: its left side goes past x = 7 by the gap.
        ClearanceCase{
            "across_an_edge", {}, {{{7, -5, 0}, {7, 9, 0}}}, Flat(0, 0, 10, 4), {1, 0, 0}, {8, 0, 0}},
        // An edge that ends below the text leaves it where it is.
        ClearanceCase{
            "beside_an_edge", {}, {{{7, -5, 0}, {7, -1, 0}}}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        // A slanted edge u = 5 + v / 2 across the text: its top left corner passes it at u = 7,
        // and the gap measured across the edge adds 1 / sin(63.4 deg) = sqrt(5) / 2.
        ClearanceCase{"slanted_edge",
                      {},
                      {{{0, -10, 0}, {10, 10, 0}}},
                      Flat(0, 0, 10, 4),
                      {1, 0, 0},
                      {7 + std::sqrt(5.0) / 2, 0, 0}},
        // Another chain's lines are not this text's to avoid; its own chain's are.
        ClearanceCase{"another_chains_edge",
                      {},
                      {{{7, -5, 0}, {7, 9, 0}, 3}},
                      Flat(0, 0, 10, 4),
                      {1, 0, 0},
                      {0, 0, 0},
                      2},
        ClearanceCase{"its_own_chains_edge",
                      {},
                      {{{7, -5, 0}, {7, 9, 0}, 2}},
                      Flat(0, 0, 10, 4),
                      {1, 0, 0},
                      {8, 0, 0},
                      2}),
    [](const ::testing::TestParamInfo<ClearanceCase>& i) { return std::string(i.param.name); });

// Of several ways the one that is free soonest in the picture: here 4 + 1 up rather than
// 20 + 1 to the right.
TEST(TextClearanceWaysTest, TheShortestWayToAFreePlaceWins) {
    TTextClearance placed;
    placed.SetProjection({});
    placed.Add(Flat(5, -10, 20, 4));
    const TPoint3D s =
        placed.NearestClearance(Flat(0, 0, 10, 4), {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 1.0);
    EXPECT_POINT(s, 0, 5, 0, 1e-6);
}

// A way that cannot reach a free place (the text moves along an edge that never ends in the
// picture's reach) loses to one that can, however long.
TEST(TextClearanceWaysTest, AWayIntoACrowdLosesToAFreeOne) {
    TTextClearance placed;
    placed.SetProjection({});
    for (int k = 0; k < 70; ++k) placed.Add(Flat(-2 + 12 * k, 1, 9 + 12 * k, 3));  // a row along x
    const TPoint3D s = placed.NearestClearance(Flat(0, 0, 10, 4), {{1, 0, 0}, {0, -1, 0}}, 1.0);
    EXPECT_POINT(s, 0, -4, 0, 1e-6);  // below the row: 4 - s = 1 - 1
}

// Every free place the ways reach, the nearest first: up 4 + 1, left to 5 - 1, down to -10 - 1,
// right past 20 + 1; a way into a crowd (a column of seventy texts) gives none.
TEST(TextClearanceWaysTest, FreePlacesComeNearestFirstAndNoneFromACrowd) {
    TTextClearance placed;
    placed.SetProjection({});
    placed.Add(Flat(5, -10, 20, 4));
    const std::vector<TPoint3D> places =
        placed.FreePlaces(Flat(0, 0, 10, 4), {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 1.0);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_POINT(places[0], 0, 5, 0, 1e-6);
    EXPECT_POINT(places[1], -6, 0, 0, 1e-6);
    EXPECT_POINT(places[2], 0, -15, 0, 1e-6);
    EXPECT_POINT(places[3], 21, 0, 0, 1e-6);
    TTextClearance crowded;
    crowded.SetProjection({});
    for (int k = 0; k < 70; ++k) crowded.Add(Flat(-2, 2 - 3 * k, 12, 3 - 3 * k));  // a column along -y
    const std::vector<TPoint3D> out = crowded.FreePlaces(Flat(0, 0, 10, 4), {{0, -1, 0}, {0, 1, 0}}, 1.0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_POINT(out[0], 0, 4, 0, 1e-6);  // up past the column's top, 3 + 1
}

struct LeaderCase {
    const char* name;
    TPoint3D a, b;
    bool meets;
};

class TextClearanceLeaderTest : public ::testing::TestWithParam<LeaderCase> {};

// A leader may pass an arrow's area, never a text: here a text over x 0..10, y 0..4 and an arrow's
// box over x 20..30, y 0..4, with the gap 1.
TEST_P(TextClearanceLeaderTest, ALineMeetsTextsOnly) {
    TTextClearance placed;
    placed.SetProjection({});
    placed.Add(Flat(0, 0, 10, 4), true);
    placed.Add({{20, 0, -1}, {30, 4, 1}});
    EXPECT_EQ(placed.MeetsText(GetParam().a, GetParam().b, 1.0), GetParam().meets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextClearanceLeaderTest,
    ::testing::Values(LeaderCase{"through_the_text", {5, -5, 0}, {5, 9, 0}, true},
                      LeaderCase{"through_the_arrow_only", {25, -5, 0}, {25, 9, 0}, false},
                      // Half a unit above the text: within the gap.
                      LeaderCase{"within_the_gap", {-5, 4.5, 0}, {15, 4.5, 0}, true},
                      LeaderCase{"beyond_the_gap", {-5, 5.5, 0}, {15, 5.5, 0}, false},
                      LeaderCase{"ending_short_of_it", {-9, 2, 0}, {-2, 2, 0}, false}),
    [](const ::testing::TestParamInfo<LeaderCase>& i) { return std::string(i.param.name); });

// Two texts one above the other in z but apart in y meet in a view that looks along y, and are
// apart in a view that looks along z.
TEST(TextClearanceViewTest, TextsMeetByThePictureOfTheView) {
    const TClearanceBox low{{0, 0, 0}, {10, 0, 4}}, high{{0, 20, 2}, {10, 20, 6}};
    TTextProjection alongY;
    alongY.NormalAxis = 1;
    TTextClearance a;
    a.SetProjection(alongY);
    a.Add(low);
    EXPECT_POINT(a.Clearance(high, {0, 0, 1}, 1.0), 0, 0, 3, 1e-9);  // to 4 + 1 from 2
    TTextClearance b;
    b.SetProjection({});
    b.Add(low);
    EXPECT_POINT(b.Clearance(high, {0, 1, 0}, 1.0), 0, 0, 0, 1e-9);
    // Turned a quarter about x, the picture's y is the world's z: the texts meet again.
    TTextProjection turned;
    turned.Turns = CADUtilities::RotationMatrixX(0.0, 1.0);
    TTextClearance c;
    c.SetProjection(turned);
    c.Add(low);
    const TPoint3D s = c.Clearance(high, {0, 0, 1}, 1.0);
    EXPECT_GT(s.z, 0);
    EXPECT_DOUBLE_EQ(s.x, 0);
    EXPECT_DOUBLE_EQ(s.y, 0);
}

// Through an eye 100 above the plane z = 0 (centre (0, 0)), a point 50 nearer the eye shows at
// twice its distance from the centre, one 100 farther at half of it: f = 100 / (100 - z).
TEST(TextClearanceViewTest, AnEyeShowsNearThingsLarger) {
    TTextProjection p;
    p.Turns = IdentityMatrix;
    p.Eye = TTextProjection::TEye{0, 0, 0, 100};
    double u = 0, v = 0;
    p.Project({3, 4, 0}, u, v);
    EXPECT_NEAR(u, 3, 1e-9);
    EXPECT_NEAR(v, 4, 1e-9);
    p.Project({3, 4, 50}, u, v);
    EXPECT_NEAR(u, 6, 1e-9);
    EXPECT_NEAR(v, 8, 1e-9);
    p.Project({3, 4, -100}, u, v);
    EXPECT_NEAR(u, 1.5, 1e-9);
    EXPECT_NEAR(v, 2, 1e-9);
}

// Texts and edges kept before the projection is known are seen through it when it comes.
TEST(TextClearanceViewTest, WhatWasKeptIsSeenThroughTheProjectionSetLater) {
    TTextClearance c;
    c.AddEdge({7, -5, 0}, {7, 9, 0});
    c.Add(Flat(15, 0, 30, 4));
    EXPECT_EQ(c.EdgeCount(), 1);
    EXPECT_EQ(c.Count(), 1);
    c.SetProjection({});
    // Past the edge to 8, where the text still meets the box: past it to 30 + 1.
    EXPECT_POINT(c.Clearance(Flat(0, 0, 10, 4), {1, 0, 0}, 1.0), 31, 0, 0, 1e-6);
}

}  // namespace

}  // namespace text_clearance_test
