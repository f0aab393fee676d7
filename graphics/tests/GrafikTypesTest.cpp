// The position as the drawing reads it: metric readers in every product mode, edges with their
// drawing defaults, the common load-arrow scale, bolt outlines and widths, anchor positions.

#include <gtest/gtest.h>

#include "AnchorLoads.h"
#include "Bracket.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "CommonFolders.h"
#include "Geometry.h"
#include "GrafikTypes.h"
#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "Reinforcement.h"
#include "Results.h"
#include "ShortPropAccess.h"
#include "VandrekUnits.h"

namespace grafik_types_test {

namespace {

struct TPositionFixture {
    TProject project;
    TPosition* p = nullptr;
    explicit TPositionFixture(TProductMode mode = pmEurope) {
        p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
    }
    TLoad& SingleLoad() { return *p->Loads().LoadList()->GetLoad(0); }
    TLoadNonRegular& NonRegular() {
        p->Loads().SetLoadType(ltnonregular);
        return *dynamic_cast<TLoadNonRegular*>(p->Loads().LoadList());
    }
};

TEST(MetricReadersTest, ImperialInputIsReadInMillimetres) {
    TPositionFixture f(pmUSA_imperial);
    TGeometry& g = f.p->Geometry();
    g.SetC1_1Schiene(7.874);                   // in: 199.9996 mm, stored as the whole 200
    g.SetBetondicke(8);                        // 203.2 mm -> 203
    g.SetBetondeckung(1);                      // 25.4 -> 25
    g.SetAnbauteildicke(0.4);                  // rounded to the 10 mm plate it stands for
    f.p->Channel().SetLaenge(40);              // in, 25 mm per inch: 1000
    f.SingleLoad().Setx(12);                   // 25 mm per inch: 300
    f.SingleLoad().SetNdesign(2248.08943871);  // lbs: 10 kN
    EXPECT_EQ(C1_1SchieneEU(g), 200);
    EXPECT_EQ(BetondickeEU(g), 203);
    EXPECT_DOUBLE_EQ(BetondeckungEU(g), 25);
    EXPECT_DOUBLE_EQ(AnbauteildickeEU(g), 10);
    EXPECT_EQ(LaengeEU(f.p->Channel()), 1000);
    EXPECT_DOUBLE_EQ(xEU(f.SingleLoad()), 300);
    EXPECT_NEAR(NdesignEU(f.SingleLoad()), 10.0, 1e-9);
    // The mode's own getters still read inches: the drawing never uses them for geometry.
    EXPECT_NEAR(g.C1_1Schiene(), 7.874, 1e-12);
}

TEST(MetricReadersTest, MissingOrBrokenValuesReadZero) {
    TPositionFixture f;
    EXPECT_DOUBLE_EQ(AbstandEU(f.p->Geometry()), 0);
    EXPECT_DOUBLE_EQ(NgEU(f.SingleLoad()), 0);
    SetShortProp_Double(f.SingleLoad().UO(), std::numeric_limits<double>::infinity(), 5);
    EXPECT_DOUBLE_EQ(NdesignEU(f.SingleLoad()), 0);
}

TEST(MetricReadersTest, DesignValuesFromPartialFactors) {
    TPositionFixture f;
    TLoad& l = f.SingleLoad();
    l.SetNg(10);
    l.SetNq(4);
    l.SetNdesign(99);
    // Hand calculation: 10 x 1.35 + 4 x 1.5 = 19.5; with design loads given, the design value.
    EXPECT_DOUBLE_EQ(NdEU(l, 1.35, 1.5, false), 19.5);
    EXPECT_DOUBLE_EQ(NdEU(l, 1.35, 1.5, true), 99);
}

TEST(PositionGrafikTest, EdgesNotGivenAreDrawn500Away) {
    TPositionFixture f;
    TGeometry& g = f.p->Geometry();
    g.SetC1_1Schiene(120);
    g.SetC1_2Schiene(150);
    g.SetHasC1_2(true);
    const TPositionGrafik pg(*f.p);
    EXPECT_DOUBLE_EQ(pg.BetonC11(), 500);  // stored 120, but the edge is not given
    EXPECT_DOUBLE_EQ(pg.BetonC12(), 150);
    EXPECT_DOUBLE_EQ(pg.BetonC21(), 500);
    EXPECT_DOUBLE_EQ(pg.BetonC22(), 500);
    f.p->Channel().SetLaenge(1000);
    EXPECT_DOUBLE_EQ(pg.SchieneLinks(), -500);
    EXPECT_DOUBLE_EQ(pg.SchieneRechts(), 500);
    g.SetAbstand(12);
    EXPECT_DOUBLE_EQ(pg.AbstandWhenAbstandsmontage(), 0);
    g.SetAbstandsmontage(true);
    EXPECT_DOUBLE_EQ(pg.AbstandWhenAbstandsmontage(), 12);
}

struct ArrowScaleCase {
    const char* name;
    TLoadType type;
    std::vector<std::array<double, 3>> loads;  // Nd, Vyd, Vxd (kN, design loads)
    double factor;                             // 300 / largest magnitude, 0 when all are 0
};

class ArrowScaleTest : public ::testing::TestWithParam<ArrowScaleCase> {};

TEST_P(ArrowScaleTest, OneCommonFactorGivesTheLargestLoad300mm) {
    const ArrowScaleCase& c = GetParam();
    TPositionFixture f;
    f.p->Loads().SetBemessungslasten(true);
    if (c.type == ltnonregular) {
        TLoadNonRegular& list = f.NonRegular();
        for (size_t i = 0; i < c.loads.size(); ++i) {
            TLoad* l = i == 0 ? list.GetLoad(0) : list.NewLoad();
            l->SetNdesign(c.loads[i][0]);
            l->SetVydesign(c.loads[i][1]);
            l->SetVxdesign(c.loads[i][2]);
        }
    } else {
        f.p->Loads().SetLoadType(c.type);
        TLoad* l = f.p->Loads().LoadList()->GetLoad(0);
        l->SetNdesign(c.loads[0][0]);
        l->SetVydesign(c.loads[0][1]);
        l->SetVxdesign(c.loads[0][2]);
    }
    double n = -1, v = -1, vx = -1;
    TPositionGrafik(*f.p).InitLastPfeillaengen(n, v, vx);
    EXPECT_DOUBLE_EQ(n, c.factor);
    EXPECT_DOUBLE_EQ(v, c.factor);
    EXPECT_DOUBLE_EQ(vx, c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowScaleTest,
    ::testing::Values(ArrowScaleCase{"single_Nd10_Vyd_minus20_Vxd5", ltSingle, {{10, -20, 5}}, 15},
                      ArrowScaleCase{"pair_longitudinal_largest", ltPair, {{1, 2, -60}}, 5},
                      ArrowScaleCase{"all_zero", ltSingle, {{0, 0, 0}}, 0},
                      ArrowScaleCase{"nonregular_largest_over_all_loads",
                                     ltnonregular,
                                     {{10, 0, 0}, {0, -30, 0}, {20, 0, 5}},
                                     10}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PositionGrafikTest, BracketLeavesTheCallersValues) {
    TPositionFixture f;
    f.p->Loads().SetLoadType(ltBracket);
    double n = 30, v = 60;
    TPositionGrafik(*f.p).InitLastPfeillaengen(n, v);
    // The largest (60) is taken for both, then turned into the factor 300 / 60.
    EXPECT_DOUBLE_EQ(n, 5);
    EXPECT_DOUBLE_EQ(v, 5);
    EXPECT_DOUBLE_EQ(TPositionGrafik(*f.p).GetLastNd(0), 0);
}

TEST(PositionGrafikTest, ImperialArrowsCompareInMetricValues) {
    TPositionFixture f(pmUSA_imperial);
    f.p->Loads().SetBemessungslasten(true);
    TLoadNonRegular& list = f.NonRegular();
    list.GetLoad(0)->SetNdesign(KNToLb(10));
    list.NewLoad()->SetNdesign(KNToLb(20));
    const TPositionGrafik pg(*f.p);
    double n = 0, v = 0, vx = 0;
    pg.InitLastPfeillaengen(n, v, vx);
    EXPECT_NEAR(n, 15, 1e-9);
    // 10 kN beside 20 kN: half the arrow.
    EXPECT_NEAR(pg.GetLastNd(0) * n, 150, 1e-6);
    EXPECT_NEAR(pg.GetLastNd(1) * n, 300, 1e-6);
    EXPECT_DOUBLE_EQ(pg.GetLastNd(5), 0);  // no such load
}

struct ScrewWidthCase {
    TScrewType type;
    double d, width;
};
class ScrewWidthTest : public ::testing::TestWithParam<ScrewWidthCase> {};
TEST_P(ScrewWidthTest, DrawnShankWidth) {
    EXPECT_DOUBLE_EQ(TPositionGrafik::GetScrewWidth(GetParam().type, GetParam().d), GetParam().width);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrewWidthTest,
    ::testing::Values(
        ScrewWidthCase{stXN, 12, 17}, ScrewWidthCase{stXN, 24, 25}, ScrewWidthCase{stXUV, 10, 17},
        ScrewWidthCase{stXN, 20, 20.5}, ScrewWidthCase{stXP, 20, 16.8}, ScrewWidthCase{stXUW, 12, 14.8},
        ScrewWidthCase{stXP, 16, 17}, ScrewWidthCase{stXM_, 24, 25}, ScrewWidthCase{stXM_, 27, 28},
        ScrewWidthCase{stXM_, 30, 31}, ScrewWidthCase{stXM_, 16, 17},
        // Halves round to even: 20.5 is n = 20, 9.5 is n = 10 (d + 1 only outside).
        ScrewWidthCase{stXM_, 20.5, 25}, ScrewWidthCase{stXN, 9.5, 17}, ScrewWidthCase{stXR, 12, 11.2},
        ScrewWidthCase{stXS, 12, 24.5}, ScrewWidthCase{stXT, 12, 16.5}, ScrewWidthCase{stnone, 12, 0}));

TEST(BoltOutlineTest, OutlinesByBoltType) {
    TPoint3DList pts;
    TBulgelist bulges{1, 2};
    TPositionGrafik::GetCADPointsBolt(stXR, pts, bulges);
    ASSERT_EQ(pts.Count(), 8);
    EXPECT_EQ(bulges, TBulgelist(8, 0.0));
    TPositionGrafik::GetCADPointsBolt(stnone, pts, bulges);
    EXPECT_EQ(pts.Count(), 0);
    EXPECT_TRUE(bulges.empty());

    TPositionGrafik::GetCADPointsBolt(stXM_, pts, bulges);
    ASSERT_EQ(pts.Count(), 17);
    // The closing point repeats the first; the measured asymmetry stays.
    EXPECT_DOUBLE_EQ(pts.GetItem(16).x, pts.GetItem(0).x);
    EXPECT_DOUBLE_EQ(pts.GetItem(3).x, 15.3);
    EXPECT_DOUBLE_EQ(pts.GetItem(2).x, -15.34);
    for (int i = 0; i < 17; ++i) EXPECT_DOUBLE_EQ(bulges[i], (i == 6 || i == 14) ? 0.577350 : 0.0) << i;

    TPositionGrafik::GetCADPointsBolt(stXUW, pts, bulges);
    ASSERT_EQ(pts.Count(), 18);
    EXPECT_DOUBLE_EQ(bulges[1], 0.414214);
    EXPECT_DOUBLE_EQ(bulges[3], 0.131652);
    EXPECT_DOUBLE_EQ(bulges[11], 0.131652);
    EXPECT_DOUBLE_EQ(bulges[13], 0.414214);
    TPositionGrafik::GetCADPointsBolt(stXS, pts, bulges);
    ASSERT_EQ(pts.Count(), 16);
    EXPECT_DOUBLE_EQ(bulges[2], 0.414214);
    EXPECT_DOUBLE_EQ(bulges[4], 0.131652);
}

// Anchors stand where the CAD export puts them: ue + k (L - 2 ue)/(n - 1) from the left end.
TEST(AnchorPositionsTest, CentredAtThePreCalculationSpacing) {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    ASSERT_TRUE(rails.Initialize(GetDataDir() + kRailsFileName));
    ASSERT_TRUE(lengths.Initialize(GetDataDir() + kRailsLengthFileName));
    const TDBRail* rail = rails.Items(0);
    ASSERT_NE(rail, nullptr);
    const double ue = rail->EU()->Schienenueberstand();
    TPositionFixture f;
    f.p->Channel().SetTyp(rail->GUID());
    f.p->Channel().SetChannelLength(clUser);
    f.p->Channel().SetLaenge(1000);
    f.p->Channel().SetUserAnkeranzahl(true);
    f.p->Channel().SetAnkeranzahl(4);
    const TGenericDoubleList x = TPositionGrafik(*f.p).GetAnkerPositionen(rail, &lengths);
    ASSERT_EQ(x.Count(), 4);
    const double a = (1000 - 2 * ue) / 3;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(x[k], -500 + ue + k * a, 1e-9) << k;
    EXPECT_NEAR(x[0] + x[3], 0, 1e-9);
    EXPECT_TRUE(TPositionGrafik(*f.p).GetAnkerPositionen(nullptr, &lengths).empty());
    f.p->Channel().SetAnkeranzahl(kMaxDrawnAnchors + 1);
    EXPECT_TRUE(TPositionGrafik(*f.p).GetAnkerPositionen(rail, &lengths).empty());
}

}  // namespace

namespace {

struct AreaCase {
    const char* name;
    TChannelPosition cp;
    int thickness;
    std::array<bool, 4> has;   // C1,1 C1,2 C2,1 C2,2
    std::array<int, 4> edges;  // mm
    int cover, spacing;        // concrete cover, spacing of the shear bars
    TArea beton, feld, quer;   // oben, unten, rechts, links
};

class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, ConcreteAndReinforcementAreas) {
    const AreaCase& c = GetParam();
    TPositionFixture f;
    TGeometry& g = f.p->Geometry();
    g.SetChannelPosition(c.cp);
    g.SetBetondicke(c.thickness);
    g.SetBetondeckung(c.cover);
    g.SetHasC1_1(c.has[0]);
    g.SetHasC1_2(c.has[1]);
    g.SetHasC2_1(c.has[2]);
    g.SetHasC2_2(c.has[3]);
    g.SetC1_1Schiene(c.edges[0]);
    g.SetC1_2Schiene(c.edges[1]);
    g.SetC2_1Schiene(c.edges[2]);
    g.SetC2_2Schiene(c.edges[3]);
    f.p->ReinforcementShear().Seta(c.spacing);
    f.p->Channel().SetLaenge(1000);
    const TDrawingAreas a = TPositionGrafik(*f.p).GetAreas();
    auto expectArea = [](const TArea& actual, const TArea& e, const char* what) {
        EXPECT_DOUBLE_EQ(actual.oben, e.oben) << what;
        EXPECT_DOUBLE_EQ(actual.unten, e.unten) << what;
        EXPECT_DOUBLE_EQ(actual.rechts, e.rechts) << what;
        EXPECT_DOUBLE_EQ(actual.links, e.links) << what;
    };
    expectArea(a.Beton, c.beton, "concrete");
    expectArea(a.BewehrungFeld, c.feld, "surface reinforcement");
    expectArea(a.BewehrungQuer, c.quer, "shear reinforcement");
}

// Channel 1000 mm: SL = -500, SR = 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaTest,
    ::testing::Values(
        // Only C1,1 = 200: the other sides 500 away; the shear bars reach 150/2 + 2.8 x 200 = 635
        // beyond the channel ends, more than the concrete, so they stop at its edge.
        AreaCase{"c11_200_only",
                 cpDecke,
                 200,
                 {true, false, false, false},
                 {200, 0, 0, 0},
                 30,
                 150,
                 {500, -200, 1000, -1000},
                 {500, -170, 1000, -1000},
                 {500, -170, 1000, -1000}},
        // All edges; the larger of C1,1 and C1,2 sets the reach: 100/2 + 2.8 x 150 = 470.
        AreaCase{"all_edges",
                 cpDecke,
                 200,
                 {true, true, true, true},
                 {100, 150, 800, 800},
                 25,
                 100,
                 {150, -100, 1300, -1300},
                 {125, -75, 1275, -1275},
                 {125, -75, 970, -970}},
        // A deep downstand rib: C1,2 does not count for the reach (only C1,1 = 100: 50 + 280).
        AreaCase{"downstand_rib",
                 cpRippeUnten,
                 300,
                 {true, true, true, true},
                 {100, 150, 800, 800},
                 25,
                 100,
                 {150, -100, 1300, -1300},
                 {125, -75, 1275, -1275},
                 {125, -75, 830, -830}},
        // No edge across the channel: the shear area stays the surface area.
        AreaCase{"no_c1",
                 cpWand,
                 200,
                 {false, false, true, true},
                 {0, 0, 100, 200},
                 30,
                 100,
                 {500, -500, 700, -600},
                 {500, -500, 670, -570},
                 {500, -500, 670, -570}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(LoadPositionsTest, ByLoadArrangement) {
    TPositionFixture f;
    f.p->Channel().SetLaenge(1000);
    TPositionGrafik pg(*f.p);
    EXPECT_EQ(pg.GetLastPositionen(), TGenericDoubleList({0}));

    f.p->Loads().SetLoadType(ltPair);
    dynamic_cast<TLoadPair*>(f.p->Loads().LoadList())->SetDistanceLoads(300);
    EXPECT_EQ(pg.GetLastPositionen(), TGenericDoubleList({-150, 150}));

    f.p->Loads().SetLoadType(ltRegular);
    auto* regular = dynamic_cast<TLoadRegular*>(f.p->Loads().LoadList());
    regular->SetDistanceLoads(100);
    regular->SetNumberOfLoads(4);
    EXPECT_EQ(pg.GetLastPositionen(), TGenericDoubleList({-150, -50, 50, 150}));

    TLoadNonRegular& list = f.NonRegular();
    list.GetLoad(0)->Setx(100);
    list.NewLoad()->Setx(650);
    EXPECT_EQ(pg.GetLastPositionen(), TGenericDoubleList({-400, 150}));

    f.p->Loads().SetLoadType(ltBracket);
    f.p->Bracket().SetstartX(50);
    TBracketScrewPositionList* screws = f.p->Bracket().BracketScrewPositions();
    screws->NewItem()->Setx(25);
    screws->NewItem()->Setx(175);
    EXPECT_EQ(pg.GetLastPositionen(), TGenericDoubleList({-425, -275}));
}

TEST(LoadPositionsTest, ResultViewTakesTheDesignLoadsOfTheLoadPosition) {
    TPositionFixture f;
    f.p->Channel().SetLaenge(1000);
    TResult* r = f.p->Results().NewResult();
    TLaststellungEU* ls = r->Laststellungslist().NewLaststellungEU();
    ls->Bemessungslasten().NewDesignlastEU()->Setx(320);
    ls->Bemessungslasten().NewDesignlastEU()->Setx(680);
    EXPECT_EQ(TPositionGrafik(*f.p).GetLastPositionen(*ls), TGenericDoubleList({-180, 180}));
}

// The side view's dimension texts take the share of the plan view's height that its extent takes
// of the plan's, so that both print alike when each picture fills its frame.
TEST(SideViewTextScaleTest, SideExtentOverPlanExtent) {
    const TArea plan{500, -500, 1500, -500};                 // 2000 mm along, 1000 mm across
    EXPECT_DOUBLE_EQ(SideViewTextScale(plan, 300), 0.5);     // across governs the cross-section
    EXPECT_DOUBLE_EQ(SideViewTextScale(plan, 1500), 0.75);   // a deep member
    EXPECT_DOUBLE_EQ(SideViewTextScale(plan, 2500), 1.0);    // never larger than the plan's
    const TArea narrow{100, -100, 5500, -500};               // 6000 mm along, 200 mm across
    EXPECT_DOUBLE_EQ(SideViewTextScale(narrow, 200), 0.25);  // never below a quarter
    EXPECT_DOUBLE_EQ(SideViewTextScale(TArea{}, 0), 1.0);    // nothing to compare
}

}  // namespace

}  // namespace grafik_types_test
