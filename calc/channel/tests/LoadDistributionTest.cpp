// Load distribution onto the anchors (CEN/TS 1992-4-3, section 5 "determination of the anchor
// forces": triangular influence line of length
// li = 13 Iy^0.05 s^0.5 ≥ s; longitudinal shear by the lever rule).

#include <gtest/gtest.h>

#include <numeric>

#include "ChannelTestSupport.h"
#include "LoadDistribution.h"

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

}  // namespace
