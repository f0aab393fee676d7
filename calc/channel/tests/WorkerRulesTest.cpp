// The shared routines of the checks.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ChannelTestSupport.h"
#include "WorkerRules.h"

namespace worker_rules_test {

namespace {

// An anchor's place and loads, for the neighbour factors.
struct TForcesAt {
    double x, Nd, Vyd = 0, Vxd = 0;
};

std::vector<TAnchorRecordEU> Anchors(std::vector<std::pair<double, double>> xNd) {
    std::vector<TAnchorRecordEU> a;
    for (auto [x, Nd] : xNd) {
        TAnchorRecordEU r;
        r.f.x = x;
        r.f.Nd = Nd;
        a.push_back(r);
    }
    return a;
}

TEST(NeighbourFactorN, HandCalculation) {
    // CEN/TS 1992-4-3 6.2, concrete cone, neighbour factor: ψ_s,N = 1 / (1 + Σ (1 - s_i/s_cr,N)^1.5 N_i/N_0)
    // two neighbours 100 away, s_cr 300, equal loads: 1 / (1 + 2 × (2/3)^1.5) = 0.478775
    const auto a = Anchors({{0, 10}, {100, 10}, {200, 10}});
    EXPECT_NEAR(NeighbourFactorN(a, 300, 10, 100), 0.47877538267962744, 1e-12);
    EXPECT_DOUBLE_EQ(NeighbourFactorN(a, 300, 0, 100), 1);  // N0 = 0: no term counts
    EXPECT_DOUBLE_EQ(NeighbourFactorN(a, 100, 10, 0), 1);   // neighbour exactly at s_cr adds 0
    EXPECT_DOUBLE_EQ(NeighbourFactorN(a, 0, 10, 100), 1);   // no characteristic spacing
}

// The neighbour factor of the concrete cone and of the pry-out, CEN/TS 1992-4-3 6.2.5 and 6.3.4
// (AC232 D5.2 and D6.3 alike): α_s,N = 1 / (1 + Σ (1 - s_i/s_cr,N)^1.5 · N_i/N_0) over the anchors in
// tension, the pry-out taking the anchors' shear forces V_i and V_0 instead. A load share is a force
// on an anchor, never negative: the factor lies within (0, 1] however the loads point.
enum class TConeFactor { Tension, Shear };

struct TNeighbourCase {
    const char* name;
    TConeFactor factor;
    std::vector<TForcesAt> anchors;
    double scr, own, x;  // own: N_0 or V_0 of the anchor at x
    double expected;
};

std::ostream& operator<<(std::ostream& o, const TNeighbourCase& c) { return o << c.name; }

class ConeNeighbourFactor : public testing::TestWithParam<TNeighbourCase> {};

TEST_P(ConeNeighbourFactor, AsByHand) {
    const TNeighbourCase& c = GetParam();
    std::vector<TAnchorRecordEU> anchors;
    for (const TForcesAt& f : c.anchors) {
        TAnchorRecordEU a;
        a.f.x = f.x;
        a.f.Nd = f.Nd;
        a.f.Vyd = f.Vyd;
        a.f.Vxd = f.Vxd;
        anchors.push_back(a);
    }
    const double factor = c.factor == TConeFactor::Tension ? NeighbourFactorN(anchors, c.scr, c.own, c.x)
                                                           : NeighbourFactorV(anchors, c.scr, c.own, c.x);
    EXPECT_NEAR(factor, c.expected, 1e-12);
    EXPECT_GT(factor, 0.0);
    EXPECT_LE(factor, 1.0);
}

// (1 - 100/300)^1.5 = (2/3)^1.5 = 0.5443311 for a neighbour 100 away with s_cr = 300.
const double kTwoThirds15 = std::pow(2.0 / 3, 1.5);

INSTANTIATE_TEST_SUITE_P(
    Rows, ConeNeighbourFactor,
    testing::Values(
        // a neighbour pressed into the concrete has no cone to share: 1 (a signed share gave
        // 1 / (1 - 3 × 0.5443) = -1.58)
        TNeighbourCase{"tension, neighbour pressed into the concrete adds nothing",
                       TConeFactor::Tension,
                       {{0, 10}, {100, -30}},
                       300,
                       10,
                       0,
                       1},
        // the anchor itself pressed: no cone to reduce
        TNeighbourCase{
            "tension, own anchor pressed", TConeFactor::Tension, {{0, -10}, {100, 10}}, 300, -10, 0, 1},
        // of two neighbours 100 away only the one in tension counts: 1 / (1 + 0.5443) = 0.647584
        TNeighbourCase{"tension, only the neighbour in tension counts",
                       TConeFactor::Tension,
                       {{0, 10}, {100, 10}, {200, -10}},
                       300,
                       10,
                       100,
                       1 / (1 + kTwoThirds15)},
        // shear pushed the other way counts with its size: 1 / (1 + 0.5443 × 5/5) = 0.647584
        TNeighbourCase{"shear, neighbour pushed the other way",
                       TConeFactor::Shear,
                       {{0, 0, 5}, {100, 0, -5}},
                       300,
                       5,
                       0,
                       1 / (1 + kTwoThirds15)},
        // a neighbour 20 times as large the other way: 1 / (1 + 0.5443 × 20) = 0.084128 (a
        // signed share gave 1 / (1 - 10.89) = -0.101)
        TNeighbourCase{"shear, large neighbour pushed the other way",
                       TConeFactor::Shear,
                       {{0, 0, 1}, {100, 0, -20}},
                       300,
                       1,
                       0,
                       1 / (1 + 20 * kTwoThirds15)},
        // the anchor itself pushed the negative way, V_0 its resultant 5: as above, 0.647584
        TNeighbourCase{"shear, own anchor pushed the negative way",
                       TConeFactor::Shear,
                       {{0, 0, -5}, {100, 0, 5}},
                       300,
                       5,
                       0,
                       1 / (1 + kTwoThirds15)},
        // a neighbour loaded along and across: its resultant (3² + 4²)^0.5 = 5 against V_0 = 10:
        // 1 / (1 + 0.5443 × 0.5) = 0.786137
        TNeighbourCase{"shear, neighbour's resultant",
                       TConeFactor::Shear,
                       {{0, 0, 5}, {100, 0, 3, -4}},
                       300,
                       10,
                       0,
                       1 / (1 + 0.5 * kTwoThirds15)},
        // an unloaded neighbour adds nothing
        TNeighbourCase{
            "shear, unloaded neighbour", TConeFactor::Shear, {{0, 0, 5}, {100, 0, 0}}, 300, 5, 0, 1},
        // no shear on the anchor itself: no pry-out to reduce
        TNeighbourCase{
            "shear, own anchor without shear", TConeFactor::Shear, {{0, 0, 0}, {100, 0, 5}}, 300, 0, 0, 1}),
    [](const testing::TestParamInfo<TNeighbourCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(NeighbourFactorEdge, AnchorAtScrIsNotCountedAndZeroSumGivesNoFactor) {
    std::vector<TAnchorRecordEU> a = Anchors({{0, 0}, {100, 0}});
    a[0].f.Vyd = 5;
    a[1].f.Vyd = 5;
    // s_cr = 4 × 20 + 2 × 10 = 100: the neighbour at 100 is not counted, own term 1 -> 1
    EXPECT_DOUBLE_EQ(NeighbourFactorEdge(a, 10, 20, 5, 5, 0), 1);
    EXPECT_DOUBLE_EQ(NeighbourFactorEdge(a, 10, 20, 0, 0, 0), 0);
}

TEST(SpansAndAnchors, LookUpsNeverRunOffTheList) {
    const auto a = Anchors({{25, 0}, {275, 0}});
    EXPECT_EQ(SpanIndex(a, 150), 0);
    EXPECT_EQ(SpanIndex(a, 25), -1);
    EXPECT_EQ(SpanIndex(a, 275 + 1e-9), -1);  // beyond the last anchor: no span
    EXPECT_EQ(SpanIndex(a, 10), -1);
    EXPECT_EQ(AnchorAtOrRight(a, 300), 1);
    EXPECT_EQ(AnchorAtOrLeft(a, 10), -1);
    EXPECT_EQ(SpanIndex({}, 10), -1);
}

TEST(LoadedNeighbours, SkipLoadsWithoutTension) {
    TChannelInputs in = ReferenceInputs();
    TLoadPositionEU lp = DistributedLoadPosition(in, {{50, 1}, {100, 0}, {150, 2}});
    EXPECT_EQ(PrevLoadedDesignLoad(lp.designLoads, 2), 0);
    EXPECT_EQ(NextLoadedDesignLoad(lp.designLoads, 0), 2);
    EXPECT_EQ(NextLoadedDesignLoad(lp.designLoads, 2), -1);
}

TEST(ChannelMoment, TwoLoadsInOneSpanSuperpose) {
    // Simply supported span 250: loads 10 at a = 75 and 10 at a = 175 (from the left anchor).
    // M at the first load = 10 × 75 × 175/250 + 10 × 75 × 75/250 = 525 + 225 = 750 kN·mm
    TChannelInputs in = ReferenceInputs();
    TLoadPositionEU lp = DistributedLoadPosition(in, {{100, 10}, {200, 10}});
    EXPECT_NEAR(ChannelMoment(in, lp, 0), 750, 1e-9);
}

// All moments at once are the moments one by one, bit for bit: loads in list order across three
// spans, one on an anchor (moment 0), two in the same span given out of order.
TEST(ChannelMoment, AllAtOnceEqualOneByOne) {
    TChannelInputs in = ReferenceInputs();
    in.L = 800;
    in.anchorCount = 4;
    in.spacing = 250;
    TLoadPositionEU lp =
        DistributedLoadPosition(in, {{600, 4}, {100, 10}, {275, 3}, {200, 10}, {410, 7.5}, {700, 2}});
    std::vector<int> spans(lp.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j) spans[j] = SpanIndex(lp.anchors, lp.designLoads[j].f.x);
    std::vector<double> moments;
    ChannelMoments(in, lp, spans, moments);
    ASSERT_EQ(moments.size(), lp.designLoads.size());
    for (int i = 0; i < static_cast<int>(moments.size()); ++i)
        EXPECT_EQ(moments[static_cast<size_t>(i)], ChannelMoment(in, lp, i, spans)) << i;
    // The first span as in TwoLoadsInOneSpanSuperpose: 750 kN·mm at x = 100; on the anchor 0.
    EXPECT_NEAR(moments[1], 750, 1e-9);
    EXPECT_EQ(moments[2], 0.0);
    // Third span (525..775): 4 at a = 75 and 2 at a = 175: M(600) = 4 × 75 × 175/250 + 2 × 75 × 75/250
    // = 210 + 45 = 255 kN·mm.
    EXPECT_NEAR(moments[0], 255, 1e-9);
}

// Spans with many loads take running sums along the span instead of the pairwise sum: the
// moments agree with ChannelMoment's to 1e-12 relative. Channel 800, anchors at 25, 275, 525
// and 775 (spacing 250).
struct TManyLoadsCase {
    const char* name;
    std::vector<std::pair<double, double>> loads;  // x, Nd
};

std::vector<std::pair<double, double>> LoadRun(int count, double x0, double step, double Nd0, double dNd) {
    std::vector<std::pair<double, double>> loads;
    for (int k = 0; k < count; ++k) loads.emplace_back(x0 + step * k, Nd0 + dNd * (k % 7));
    return loads;
}

std::vector<std::pair<double, double>> Joined(std::vector<std::pair<double, double>> a,
                                              const std::vector<std::pair<double, double>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::pair<double, double>> Reversed(std::vector<std::pair<double, double>> a) {
    return {a.rbegin(), a.rend()};
}

class ChannelMomentsManyLoads : public testing::TestWithParam<TManyLoadsCase> {};

TEST_P(ChannelMomentsManyLoads, AgreeWithThePairwiseSum) {
    TChannelInputs in = ReferenceInputs();
    in.L = 800;
    in.anchorCount = 4;
    in.spacing = 250;
    const TLoadPositionEU lp = DistributedLoadPosition(in, GetParam().loads);
    std::vector<int> spans(lp.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j) spans[j] = SpanIndex(lp.anchors, lp.designLoads[j].f.x);
    std::vector<double> moments;
    ChannelMoments(in, lp, spans, moments);
    ASSERT_EQ(moments.size(), lp.designLoads.size());
    for (int i = 0; i < static_cast<int>(moments.size()); ++i) {
        const double pairwise = ChannelMoment(in, lp, i, spans);
        EXPECT_NEAR(moments[static_cast<size_t>(i)], pairwise, 1e-12 * std::fabs(pairwise)) << "load " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelMomentsManyLoads,
    testing::ValuesIn(std::vector<TManyLoadsCase>{
        {"thousand_within_100mm_of_one_span", LoadRun(1000, 100, 0.1, 0.05, 0.05)},
        {"thousand_in_reverse_order", Reversed(LoadRun(1000, 100, 0.1, 0.05, 0.05))},
        {"two_hundred_spread_over_three_spans", LoadRun(200, 30, 3.7, 1, 0.5)},
        {"seventy_at_one_place", LoadRun(70, 140, 0, 2, 0)},
        {"pairs_at_each_place", Joined(LoadRun(80, 300, 1, 1, 0.25), LoadRun(80, 300, 1, 3, 0))},
        {"tension_and_compression", LoadRun(300, 290, 0.75, -0.3, 0.2)},
        {"some_unloaded", LoadRun(150, 540, 1.5, 0, 1)},
        {"many_in_one_span_few_in_another", Joined(LoadRun(100, 60, 1, 1, 1), LoadRun(5, 600, 20, 4, 0))},
    }),
    [](const testing::TestParamInfo<TManyLoadsCase>& info) { return std::string(info.param.name); });

TEST(ChannelMoment, SeventyLoadsAtOnePlaceHandCalculation) {
    // Span 250, 70 loads of 0.5 kN at a = 75 from the left anchor: M = 70 × 0.5 × 75 × 175/250
    // = 1837.5 kN·mm at each of them (hand calculation, simply supported span).
    TChannelInputs in = ReferenceInputs();
    const TLoadPositionEU lp = DistributedLoadPosition(in, LoadRun(70, 100, 0, 0.5, 0));
    std::vector<int> spans(lp.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j) spans[j] = SpanIndex(lp.anchors, lp.designLoads[j].f.x);
    std::vector<double> moments;
    ChannelMoments(in, lp, spans, moments);
    for (double m : moments) EXPECT_NEAR(m, 1837.5, 1e-9);
}

TEST(ShearHelpers, LongitudinalSumAndShearReinforcement) {
    std::vector<TAnchorRecordEU> a = Anchors({{0, 0}, {100, 0}});
    a[0].f.Vxd = 2;
    a[1].f.Vxd = -0.5;
    EXPECT_DOUBLE_EQ(SumLongitudinalLoad(a), 1.5);
    TChannelInputs in = ReferenceInputs();
    in.shearTyp = rtbRegular;
    EXPECT_FALSE(HasShearZulage(in));  // not present
    in.shearHasZulage = true;
    EXPECT_TRUE(HasShearZulage(in));
    in.shearTyp = rtbNone;
    EXPECT_FALSE(HasShearZulage(in));
}

TEST(EdgeRules, CornerAndReducedEdgeDistance) {
    // c_cr = 2 × 100 + 40 = 240; (120/240)^0.5 × 1
    EXPECT_NEAR(CornerFactor(100, 120, 1000, 40), std::sqrt(0.5), 1e-12);
    // wide and thick member keeps c1
    EXPECT_DOUBLE_EQ(ReducedEdgeDistance(1000, 100, 1000, 1000, 40, 30), 100);
    // thin narrow member: m = max((200 - 60)/2, (150 - 40)/2) = 70 < 100
    EXPECT_DOUBLE_EQ(ReducedEdgeDistance(200, 100, 150, 150, 40, 30), 70);
}

}  // namespace

}  // namespace worker_rules_test
