// The sweep of the load group along the channel, with the examples of the design rules.

#include <gtest/gtest.h>

#include <string>

#include "LoadPositions.h"

namespace load_positions_test {

namespace {

// Each x becomes one load with Nd = 1. The default gives a single load at 0, which is all the Pair
// and Regular helpers below start from; they add the distance, and Regular also the number of
// loads.
TLoadArrangement Arrangement(TLoadArrangement::Kind kind, std::vector<double> xs = {0}) {
    TLoadArrangement a;
    a.kind = kind;
    for (double x : xs) {
        TLoadArrangement::TLoadValues v;
        v.x = x;
        v.Nd = 1;
        a.loads.push_back(v);
    }
    return a;
}

// The DeltaX values are the first and last start plus the group's deltaXOffset. For the pair that
// offset is -100, so starts 25 and 175 give -75 and 75.
struct SweepCase {
    std::string name;
    TLoadArrangement arrangement;
    double L, a;
    size_t count;
    double firstStart, lastStart, firstDeltaX, lastDeltaX;
};
// Shows the case's text in a failure message, since the generated test name carries only the
// index.
std::ostream& operator<<(std::ostream& o, const SweepCase& c) { return o << c.name; }

class Sweep : public testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, StartsAndShifts) {
    const SweepCase& c = GetParam();
    TLoadGroup g;
    ASSERT_TRUE(BuildLoadGroup(c.arrangement, c.L, c.a, g));
    const std::vector<double> s = SweepStarts(g.start, g.end, 5.0);
    // Stops the test on a wrong count, so front() and back() below are not called on an empty
    // sweep.
    ASSERT_EQ(s.size(), c.count);
    EXPECT_DOUBLE_EQ(s.front(), c.firstStart);
    EXPECT_DOUBLE_EQ(s.back(), c.lastStart);
    EXPECT_DOUBLE_EQ(s.front() + g.deltaXOffset, c.firstDeltaX);
    EXPECT_DOUBLE_EQ(s.back() + g.deltaXOffset, c.lastDeltaX);
}

TLoadArrangement Pair100() {
    TLoadArrangement a = Arrangement(TLoadArrangement::Kind::Pair);
    a.distance = 100;
    return a;
}
TLoadArrangement Regular3At50() {
    TLoadArrangement a = Arrangement(TLoadArrangement::Kind::Regular);
    a.distance = 50;
    a.numberOfLoads = 3;
    return a;
}
// The tolerance is set in both cases but narrows the sweep only with shift: the first load at 80
// then runs from 60 to 100, in 5 steps 9 positions, instead of 25 to 215.
TLoadArrangement Free80And140(bool shift) {
    TLoadArrangement a = Arrangement(TLoadArrangement::Kind::Free, {80, 140});
    a.shiftRange = shift;
    a.tolerance = 20;
    return a;
}

// The end is a position even when the step misses it: for 302, 25 to 275 gives 51 positions and
// 277 is the 52nd. Test names use the index because GoogleTest allows no spaces or punctuation in
// them.
INSTANTIATE_TEST_SUITE_P(
    LoadPositions, Sweep,
    testing::Values(
        SweepCase{"single L300 a25: 25..275, 51 positions", Arrangement(TLoadArrangement::Kind::Single), 300,
                  25, 51, 25, 275, -125, 125},
        SweepCase{"single L302: last one at 277", Arrangement(TLoadArrangement::Kind::Single), 302, 25, 52,
                  25, 277, -126, 126},
        SweepCase{"pair d100: first load 25..175", Pair100(), 300, 25, 31, 25, 175, -75, 75},
        SweepCase{"regular 3 at 50: first load a..L-a-100", Regular3At50(), 300, 25, 31, 25, 175, -75, 75},
        SweepCase{"non-regular 80/140: DeltaX -55..135", Free80And140(false), 300, 25, 39, 25, 215, -55, 135},
        SweepCase{"non-regular with shift range 20: 60..100", Free80And140(true), 300, 25, 9, 60, 100, -20,
                  20}),
    [](const testing::TestParamInfo<SweepCase>& info) { return "case" + std::to_string(info.index); });

TEST(Sweep, StartBeyondEndGivesStartAndEnd) {
    const std::vector<double> s = SweepStarts(30, 20, 5);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], 30);
    EXPECT_EQ(s[1], 20);
}

TEST(Sweep, ImperialStepsEndExactlyAtTheEnd) {
    // 0.2 in steps accumulate rounding; the last position is the end itself.
    const std::vector<double> s = SweepStarts(1.0, 11.0, 0.2);
    EXPECT_DOUBLE_EQ(s.back(), 11.0);
    // 10 / 0.2 is 50 steps, so 51 positions; rounding may add one just before the end, hence no
    // exact count.
    EXPECT_GE(s.size(), 51u);
    for (double x : s) EXPECT_LE(x, 11.0);
}

TEST(Sweep, GroupLoadsArePlacedAtTheirOffsets) {
    TLoadGroup g;
    ASSERT_TRUE(BuildLoadGroup(Regular3At50(), 300, 25, g));
    std::vector<TDesignLoadRecordEU> loads;
    PlaceGroup(g, 40, loads);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_DOUBLE_EQ(loads[0].f.x, 40);
    EXPECT_DOUBLE_EQ(loads[1].f.x, 90);
    EXPECT_DOUBLE_EQ(loads[2].f.x, 140);
    // The one load value given is repeated for each of the three loads, not shared out among them.
    EXPECT_DOUBLE_EQ(loads[2].f.Nd, 1);
}

TEST(Sweep, NoLoadsIsRefused) {
    TLoadGroup g;
    TLoadArrangement bracket;
    bracket.kind = TLoadArrangement::Kind::Free;
    EXPECT_FALSE(BuildLoadGroup(bracket, 300, 25, g));
}

}  // namespace

}  // namespace load_positions_test
