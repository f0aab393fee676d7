/*
 * Checks how a line type pattern is laid along an outline and handed to a sink as dashes, dots and
 * gap texts. A recording sink keeps the calls in the order they arrive, so tests can address
 * single pieces by index. The outline kind decides what happens at corners: a polyline carries the
 * pattern on, while separate single segments start it again. Further tests cover patterns that
 * cannot advance or would repeat too often, the raised copy made for thickness, and the place of
 * texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LineTypeWalk.h"

namespace line_type_walk_test {

namespace {

// Each kind of output has its own list, so order is kept within a kind but not between kinds. The
// middle argument of GapText is not recorded.
struct TRecordingSink : TLineTypeSink {
    std::vector<std::pair<TPoint3D, TPoint3D>> Dashes;
    TPointList Dots;
    std::vector<std::pair<int, TPoint3D>> Texts;
    void Dash(const TPoint3D& A, const TPoint3D& B) override { Dashes.push_back({A, B}); }
    void Dot(const TPoint3D& P) override { Dots.push_back(P); }
    void GapText(int Index, const TPoint3D&, const TPoint3D& P) override { Texts.push_back({Index, P}); }
};

// Positive lengths are dashes, negative ones gaps, and zero is a dot. PatternLength is passed
// separately and not derived from Lengths, which lets tests make the two disagree.
TLineTypePattern Pattern(std::vector<double> Lengths, double PatternLength, double Scale = 1.0) {
    TLineTypePattern P;
    P.Lengths = std::move(Lengths);
    P.PatternLength = PatternLength;
    P.Scale = Scale;
    return P;
}
const TLineTypePattern kDashed = Pattern({5.0, -5.0}, 10.0);
const TLineTypePattern kDotted = Pattern({-5.0, 0.0}, 5.0);

void ExpectWalkPoint(const TPoint3D& P, double x, double y, double z = 0.0) {
    EXPECT_NEAR(P.x, x, 1e-9);
    EXPECT_NEAR(P.y, y, 1e-9);
    EXPECT_NEAR(P.z, z, 1e-9);
}

}  // namespace

TEST(LineTypeWalk, DashedLineOfHundredGivesTenDashesFromTheStart) {
    TRecordingSink S;
    WalkLineType({{0, 0, 0}, {100, 0, 0}}, TLineTypeOutline::SingleSegment, kDashed, S, nullptr);
    // The tenth gap ends exactly at 100, and no empty eleventh dash may follow it.
    ASSERT_EQ(S.Dashes.size(), 10u);
    EXPECT_TRUE(S.Dots.empty());
    for (size_t i = 0; i < S.Dashes.size(); ++i) {
        ExpectWalkPoint(S.Dashes[i].first, 10.0 * i, 0);
        ExpectWalkPoint(S.Dashes[i].second, 10.0 * i + 5.0, 0);
    }
}

TEST(LineTypeWalk, DashPassingTheEndIsCutThere) {
    TRecordingSink S;
    WalkLineType({{0, 0, 0}, {23, 0, 0}}, TLineTypeOutline::SingleSegment, kDashed, S, nullptr);
    // The dashes would cover 0 to 5, 10 to 15 and 20 to 25; the last one is shortened to the
    // segment's end.
    ASSERT_EQ(S.Dashes.size(), 3u);
    ExpectWalkPoint(S.Dashes[2].first, 20, 0);
    ExpectWalkPoint(S.Dashes[2].second, 23, 0);
}

TEST(LineTypeWalk, SegmentLongerThanHundredPatternsIsSolid) {
    TRecordingSink S;  // scale 0.04: pattern 0.4, less than 1 % of 100
    WalkLineType({{0, 0, 0}, {100, 0, 0}}, TLineTypeOutline::SingleSegment, Pattern({5.0, -5.0}, 10.0, 0.04),
                 S, nullptr);
    ASSERT_EQ(S.Dashes.size(), 1u);
    ExpectWalkPoint(S.Dashes[0].first, 0, 0);
    ExpectWalkPoint(S.Dashes[0].second, 100, 0);
}

TEST(LineTypeWalk, DottedLineGivesOnePointPerRepeatAtTheGapEnds) {
    TRecordingSink S;
    WalkLineType({{0, 0, 0}, {100, 0, 0}}, TLineTypeOutline::SingleSegment, kDotted, S, nullptr);
    EXPECT_TRUE(S.Dashes.empty());
    // The pattern begins with its gap, so the first dot is at 5, not 0, and the twentieth falls
    // exactly on the end point.
    ASSERT_EQ(S.Dots.size(), 20u);
    for (size_t i = 0; i < S.Dots.size(); ++i) ExpectWalkPoint(S.Dots[i], 5.0 * (i + 1), 0);
}

TEST(LineTypeWalk, DashCarriesRoundTheCornersOfAClosedSquare) {
    TRecordingSink S;
    const TPointList Square{{0, 0, 0}, {7, 0, 0}, {7, 7, 0}, {0, 7, 0}, {0, 0, 0}};
    WalkLineType(Square, TLineTypeOutline::Polyline, kDashed, S, nullptr);
    ASSERT_GE(S.Dashes.size(), 3u);
    ExpectWalkPoint(S.Dashes[0].first, 0, 0);  // first side: dash 0..5, gap to its end
    ExpectWalkPoint(S.Dashes[0].second, 5, 0);
    // Entries 1 and 2 are one dash of the pattern, reported in two pieces because it bends at the
    // corner: 4 units up the second side and 1 along the third.
    ExpectWalkPoint(S.Dashes[1].first, 7, 3);  // the gap runs on 3 along the second side
    ExpectWalkPoint(S.Dashes[1].second, 7, 7);
    ExpectWalkPoint(S.Dashes[2].first, 7, 7);  // and the dash 1 further on the third
    ExpectWalkPoint(S.Dashes[2].second, 6, 7);
    // 28 units in all: dashes 0-5, 10-15, 20-25 of the run, the middle one split at the corner.
    double Total = 0.0;
    // Lengths are summed instead of counting dashes, since a corner adds pieces but no length. The
    // run from 20 to 25 passes the corner at 21 as well.
    for (const auto& [A, B] : S.Dashes) Total += std::hypot(B.x - A.x, B.y - A.y);
    EXPECT_NEAR(Total, 15.0, 1e-9);
}

TEST(LineTypeWalk, SingleSegmentsStartThePatternAfresh) {
    // The same square as lines: every side starts with its own dash.
    TRecordingSink S;
    WalkLineType({{0, 0, 0}, {7, 0, 0}}, TLineTypeOutline::SingleSegment, kDashed, S, nullptr);
    WalkLineType({{7, 0, 0}, {7, 7, 0}}, TLineTypeOutline::SingleSegment, kDashed, S, nullptr);
    // One dash per call: the gap from 5 to 10 outlasts a side of 7. Carrying the pattern over
    // would have started the second dash at (7, 3).
    ASSERT_EQ(S.Dashes.size(), 2u);
    ExpectWalkPoint(S.Dashes[1].first, 7, 0);
    ExpectWalkPoint(S.Dashes[1].second, 7, 5);
}

TEST(LineTypeWalk, DegenerateOutlinesGiveNothing) {
    TRecordingSink S;
    // The end points are only 1e-11 apart, which counts as no length at all. The next two calls
    // have too few points to form a segment.
    WalkLineType({{1, 1, 1}, {1, 1, 1 + 1e-11}}, TLineTypeOutline::SingleSegment, kDashed, S, nullptr);
    WalkLineType({{1, 1, 1}}, TLineTypeOutline::Polyline, kDashed, S, nullptr);
    WalkLineType({}, TLineTypeOutline::Curve, kDashed, S, nullptr);
    EXPECT_TRUE(S.Dashes.empty());
    EXPECT_TRUE(S.Dots.empty());
}

// Patterns whose lengths cannot advance along the outline would never reach a segment's end:
// they draw the outline solid.
struct TStuckCase {
    std::string Name;
    TLineTypePattern Pattern;
};
class LineTypeWalkStuck : public testing::TestWithParam<TStuckCase> {};

TEST_P(LineTypeWalkStuck, DrawsTheOutlineSolid) {
    TRecordingSink S;
    const TPointList Outline{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    WalkLineType(Outline, TLineTypeOutline::Polyline, GetParam().Pattern, S, nullptr);
    // One unbroken dash per side, so a polyline drawn solid still reaches the sink segment by
    // segment.
    ASSERT_EQ(S.Dashes.size(), 2u);
    ExpectWalkPoint(S.Dashes[0].first, 0, 0);
    ExpectWalkPoint(S.Dashes[1].second, 10, 10);
    EXPECT_TRUE(S.Dots.empty());
}

// Every ordered comparison with NaN is false, so a check like "length <= 0" alone would let it
// through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The first case has a usable stored length but elements that add up to zero; the last has usable
// elements but a stored length of zero. Either one alone is enough to make the outline solid.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTypeWalkStuck,
    testing::Values(TStuckCase{"only_dots_with_a_stored_length", Pattern({0.0, 0.0}, 10.0)},
                    TStuckCase{"scale_zero", Pattern({5.0, -5.0}, 10.0, 0.0)},
                    TStuckCase{"negative_scale", Pattern({5.0, -5.0}, 10.0, -1.0)},
                    TStuckCase{"nan_scale", Pattern({5.0, -5.0}, 10.0, kNaN)},
                    TStuckCase{"nan_length", Pattern({5.0, kNaN}, 10.0)},
                    TStuckCase{"infinite_length",
                               Pattern({5.0, -std::numeric_limits<double>::infinity()}, 10.0)},
                    TStuckCase{"pattern_length_zero", Pattern({5.0, -5.0}, 0.0)}),
    [](const testing::TestParamInfo<TStuckCase>& I) { return I.param.Name; });

TEST(LineTypeWalk, TinyElementsUnderALargeStoredLengthStillStopAtHundredRepeats) {
    // The stored length claims 10 while the elements add up to 2e-6: walking them would make
    // millions of dashes; the segment is drawn solid instead.
    TRecordingSink S;
    // By the stored length the segment holds just 100 / 10 = 10 repeats, so a limit based on that
    // value alone would not stop this. The elements themselves would need 100 / 2e-6 = 50 million.
    WalkLineType({{0, 0, 0}, {100, 0, 0}}, TLineTypeOutline::SingleSegment, Pattern({1e-6, -1e-6}, 10.0), S,
                 nullptr);
    EXPECT_EQ(S.Dashes.size(), 1u);
}

TEST(LineTypeWalk, ThicknessAddsTheRaisedWalkAndVerticalDashes) {
    TRecordingSink S;
    ExpandLineType({{0, 0, 0}, {20, 0, 0}}, TLineTypeOutline::SingleSegment, kDashed, true, {0, 0, 2}, S);
    // Two dashes below, two raised, and one vertical per recorded dash end.
    ASSERT_EQ(S.Dashes.size(), 8u);
    // Entries 0 and 1 lie on the base line, and 2 and 3 repeat them at z = 2. Entries 4 to 7 stand
    // at x = 0, 5, 10 and 15 and run from the raised end down to the base.
    ExpectWalkPoint(S.Dashes[2].first, 0, 0, 2);
    ExpectWalkPoint(S.Dashes[3].second, 15, 0, 2);
    ExpectWalkPoint(S.Dashes[4].first, 0, 0, 2);
    ExpectWalkPoint(S.Dashes[4].second, 0, 0, 0);
    ExpectWalkPoint(S.Dashes[7].first, 15, 0, 2);
}

TEST(LineTypeWalk, GapTextsNeedRoomOnTheRestOfTheSegment) {
    TLineTypePattern P = kDashed;
    // Runs parallel to Lengths: the dash has no text, the gap has one. The index reported to the
    // sink is the element's place in this list, hence 1 below.
    P.HasText = {false, true};
    TRecordingSink S;
    WalkLineType({{0, 0, 0}, {100, 0, 0}}, TLineTypeOutline::SingleSegment, P, S, nullptr);
    // Gaps end at 10, 20, ... 100; the last leaves no room behind it.
    ASSERT_EQ(S.Texts.size(), 9u);
    EXPECT_EQ(S.Texts[0].first, 1);
    ExpectWalkPoint(S.Texts[8].second, 90, 0);
}

TEST(LineTypeWalk, GapTextOnACurveIsNotPlacedWhereTheGapIsCut) {
    TLineTypePattern P = kDashed;
    P.HasText = {false, true};
    TRecordingSink S;
    // Gap 5..10 of the first segment is cut at 7: no text at the cut, one at its true end.
    WalkLineType({{0, 0, 0}, {7, 0, 0}, {7, 7, 0}}, TLineTypeOutline::Curve, P, S, nullptr);
    ASSERT_EQ(S.Texts.size(), 1u);
    // The gap covers 5 to 10 along the curve. The corner is at 7, so its remaining 3 units end at
    // (7, 3).
    ExpectWalkPoint(S.Texts[0].second, 7, 3);
}

TEST(LineTypeWalk, TextPlaceTurnsTheScaledOffsetWithTheGap) {
    // The offset of 1 along the text direction is scaled by 2. Turned with the upward gap it adds
    // (0, 2) to the gap's end at (0, 10); in the absolute case below it stays (2, 0) and gives (2,
    // 10).
    const TLineTypeTextPlace Rel = LineTypeTextPlace({0, 0, 0}, {0, 10, 0}, false, 0.0, 1.0, 0.0, 2.0);
    EXPECT_NEAR(Rel.RotationDeg, 90.0, 1e-9);
    ExpectWalkPoint(Rel.Position, 0, 12);
    const TLineTypeTextPlace Abs = LineTypeTextPlace({0, 0, 0}, {0, 10, 0}, true, 0.0, 1.0, 0.0, 2.0);
    EXPECT_NEAR(Abs.RotationDeg, 0.0, 1e-9);
    ExpectWalkPoint(Abs.Position, 2, 10);
}

}  // namespace line_type_walk_test
