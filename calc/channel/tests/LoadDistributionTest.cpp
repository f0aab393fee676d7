// Load distribution onto the anchors (CEN/TS 1992-4-3, section 5 "determination of the anchor
// forces": triangular influence line of length
// li = 13 Iy^0.05 s^0.5 ≥ s; longitudinal shear by the lever rule).

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>

#include "ChannelTestSupport.h"
#include "GoverningEU.h"
#include "LoadDistribution.h"
#include "LoadPositions.h"
#include "RecordReuseSupport.h"
#include "VerificationChainEU.h"

namespace load_distribution_test {

namespace {

// Three anchors at 25, 275, 525 (L = 550, s = 250).
TChannelInputs ThreeAnchors(double li) {
    TChannelInputs in = ReferenceInputs();
    in.L = 550;
    in.anchorCount = 3;
    in.li = li;
    return in;
}

TLoadPositionEU Distributed(const TChannelInputs& in, double x, double Nd, double Vxd) {
    TLoadPositionEU lp;
    TDesignLoadRecordEU d;
    d.f.x = x;
    d.f.Nd = Nd;
    d.f.Vyd = Nd / 2;
    d.f.Vxd = Vxd;
    lp.designLoads.push_back(d);
    DistributeLoads(in, lp);
    return lp;
}

TEST(LoadDistribution, OnAnInnerAnchorWithLiEqualSpacingTheAnchorTakesAll) {
    const TLoadPositionEU lp = Distributed(ThreeAnchors(250), 275, 10, 4);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Nd, 0);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Nd, 10);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Vxd, 4);
    EXPECT_DOUBLE_EQ(lp.anchors[2].f.Nd, 0);
}

TEST(LoadDistribution, MidwayEachNeighbourTakesHalf) {
    const TLoadPositionEU lp = Distributed(ThreeAnchors(250), 150, 10, 4);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Nd, 5);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Nd, 5);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Vyd, 2.5);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Vxd, 2);  // lever rule (275 - 150) / 250 × 4
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Vxd, 2);
}

TEST(LoadDistribution, StiffChannelSpreadsLinearlyAndKeepsTheTotal) {
    // li = 500: weights 0.5, 1, 0.5 sum to 2, so 2.5 / 5 / 2.5.
    const TLoadPositionEU lp = Distributed(ThreeAnchors(500), 275, 10, 0);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Nd, 2.5);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Nd, 5);
    EXPECT_DOUBLE_EQ(lp.anchors[2].f.Nd, 2.5);
}

TEST(LoadDistribution, AtTheFirstAnchorItsLongitudinalShearStaysThere) {
    const TLoadPositionEU lp = Distributed(ThreeAnchors(250), 25, 0, 6);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.Vxd, 6);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.Vxd, 0);
}

TEST(LoadDistribution, ALoadARoundingStepPastTheLastAnchorStandsOnIt) {
    // The imperial sweep's last position can land a hair beyond the last anchor.
    const TLoadPositionEU lp = Distributed(ThreeAnchors(250), 525 * (1 + 1e-15), 10, 6);
    EXPECT_DOUBLE_EQ(lp.anchors[2].f.Nd, 10);
    EXPECT_DOUBLE_EQ(lp.anchors[2].f.Vxd, 6);
}

TEST(LoadDistribution, FatigueRangesFollowTheTriangle) {
    TChannelInputs in = ThreeAnchors(250);
    TLoadPositionEU lp;
    TDesignLoadRecordEU d;
    d.f.x = 150;
    d.f.DeltaNd = 3;
    d.f.DeltaVd = 1;
    lp.designLoads.push_back(d);
    DistributeLoads(in, lp);
    EXPECT_DOUBLE_EQ(lp.anchors[0].f.DeltaNd, 1.5);
    EXPECT_DOUBLE_EQ(lp.anchors[1].f.DeltaVd, 0.5);
}

TEST(InfluenceLength, EuropeanAndImperialFormulas) {
    // 13 × (0.435 × 10⁴)^0.05 × 250^0.5 = 312.491 mm
    EXPECT_NEAR(InfluenceLength(pmEurope, 0.435, 250), 312.49121994220167, 1e-9);
    EXPECT_NEAR(InfluenceLength(pmUSA_metric, 0.435, 250), 312.49121994220167, 1e-9);
    // 4.93 × 0.01045^0.05 × 10^0.5 = 12.411 in, no unit factor on Iy
    EXPECT_NEAR(InfluenceLength(pmUSA_imperial, 0.01045, 10), 12.410884496022936, 1e-9);
    // never below the spacing
    EXPECT_DOUBLE_EQ(InfluenceLength(pmEurope, 0.001, 250), 250);
}

// A worker keeps its anchor and design-load records from one load position to the next and the
// distribution sets back only the forces; a worker also leaves the checks' named values unwritten
// (outcomesOnly). Whatever an earlier load position left behind, every check must come out as on
// fresh records: same forces, same utilisation, same performed and written flags, same score. The loads move along a 13-anchor channel so that
// anchors pass from loaded to unloaded and checks from performed to not performed and back.
struct ReuseCase {
    const char* name;
    bool edges;      // edges c1 and c2 on both sides near the channel
    bool shear;      // transverse shear of both signs and longitudinal shear
    TFeuerwiderstandsdauer fire;
    // The reused records are a worker's: outcomes only, the named values left unwritten.
    bool outcomesOnly = false;
};

class AnchorRecordReuse : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(AnchorRecordReuse, ChecksOnReusedRecordsEqualChecksOnFreshOnes) {
    const ReuseCase& c = GetParam();
    TChannelInputs in = ReferenceInputs();
    SpreadAnchors(in, 3000, 13);
    in.li = 1.2 * in.spacing;
    in.fire = c.fire;
    if (c.edges) {
        in.hasC1_1 = in.hasC1_2 = in.hasC2_1 = in.hasC2_2 = true;
        in.C1_1 = 80;
        in.C1_2 = 300;
        in.C2_1 = 60;
        in.C2_2 = 120;
    }
    // The loads are placed as the sweep places them, into the records given.
    const auto place = [&](TLoadPositionEU& lp, double x, int step) {
        TLoadGroup group;
        for (int k = 0; k < 3; ++k) {
            TGroupLoad g;
            g.offset = 150 * k;
            // Alternating loads: some steps leave a load without tension.
            g.Nd = (step + k) % 3 == 0 ? 0 : 4 + k;
            if (c.shear) {
                g.Vyd = (step % 2 == 0 ? 3 : -2) * (k + 1);
                g.Vxd = step % 4 == 1 ? 0 : 1.5 - k;
            }
            group.loads.push_back(g);
        }
        PlaceGroup(group, x, lp.designLoads);
    };
    TLoadPositionEU reused;
    reused.outcomesOnly = c.outcomesOnly;
    int step = 0;
    for (double x = 0; x <= 2700; x += 37, ++step) {
        TLoadPositionEU fresh;
        place(fresh, x, step);
        place(reused, x, step);
        CalculateLoadPositionEU(in, fresh);
        CalculateLoadPositionEU(in, reused);
        ASSERT_NO_FATAL_FAILURE(ExpectReusedRecordsAsFresh(fresh, reused, x));
        for (TBemessungsvorschrift bv : {bvCEN, bvETAG}) {
            const TLoadPositionScore sf = ScoreLoadPositionEU(fresh, bv, true, 100);
            const TLoadPositionScore sr = ScoreLoadPositionEU(reused, bv, true, 100);
            ASSERT_EQ(sf.max, sr.max) << "x " << x;
            ASSERT_EQ(sf.anchors, sr.anchors) << "x " << x;
        }
    }
    EXPECT_GT(step, 60);
}

INSTANTIATE_TEST_SUITE_P(
    LoadPositions, AnchorRecordReuse,
    ::testing::Values(ReuseCase{"TensionOnly", false, false, fwdNone},
                      ReuseCase{"ShearNearEdges", true, true, fwdNone},
                      ReuseCase{"ShearNearEdgesInFire", true, true, fwdR120},
                      ReuseCase{"ShearWithoutEdges", false, true, fwdR60},
                      ReuseCase{"TensionOnlyOutcomesOnly", false, false, fwdNone, true},
                      ReuseCase{"ShearNearEdgesOutcomesOnly", true, true, fwdNone, true},
                      ReuseCase{"ShearNearEdgesInFireOutcomesOnly", true, true, fwdR120, true},
                      ReuseCase{"ShearWithoutEdgesOutcomesOnly", false, true, fwdR60, true}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace load_distribution_test
