// The US rule sets end to end on a position of the sample catalogue: the same position in US
// imperial and US metric units, and seismic loads towards the negative side.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelInputsUS.h"
#include "ChannelTestSupport.h"
#include "CheckConventions.h"
#include "PraxorDB.h"
#include "Results.h"

namespace calc_us_test {

namespace {

TCalcSettings Settings() {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.dllDir = testing::TempDir();
    s.workerCount = 2;
    s.utilisationLimit = 100;
    return s;
}

TLoad& SingleLoad(TPosition& p) { return *static_cast<TLoadSingle*>(p.Loads().LoadList())->Load(); }

struct TOutcome {
    int code = -1;
    int anchors = 0;
    double max = 0;
    TResultStatus status = rsNotOK;
};

// c1: the result's edge distance c1,1 in mm (the program stores it in the unit of the mode).
TOutcome CalculateIn(TPosition& p, TProductMode mode, double c1 = 0) {
    p.Einstellungen().SetBemessungsverfahren(mode);
    if (c1 > 0) p.Results().Items(0)->SetC1_1(mode == pmUSA_imperial ? c1 / 25.4 : c1);
    TOutcome o;
    o.code = CreateRuleSet(mode, Settings())->Calc(p, -1);
    const TResult& r = *p.Results().Items(0);
    o.anchors = r.Ankeranzahl();
    o.max = r.GetMaxAuslastung(bvCEN, true, 100);
    o.status = r.GetStatus(bvCEN, true, 100);
    return o;
}

// A member without edges, so that shear needs no edge checks. Loads entered in the metric unit.
struct USPosition : TTestPosition {
    USPosition(double Nd, double Vyd) : TTestPosition(1000, Nd, {kTestRailGUID}) {
        TGeometry& g = position->Geometry();
        g.SetHasC1_1(false);
        g.SetHasC1_2(false);
        g.SetHasC2_1(false);
        g.SetHasC2_2(false);
        SingleLoad(*position).SetVydesign(Vyd);
    }
};

struct UnitsCase {
    std::string name;
    double Nd, Vyd;
    double c1 = 0;  // edge c1,1 in mm; 0: none
    std::function<void(TPosition&)> setup = [](TPosition&) {};
};
std::ostream& operator<<(std::ostream& o, const UnitsCase& c) { return o << c.name; }

class ImperialAndMetric : public testing::TestWithParam<UnitsCase> {};

// Lengths along the channel convert at 25 mm per inch and cross-section values at 25.4, so the
// two unit systems see slightly different positions: same verdicts, utilisations within 2 %.
// (1000 mm is 40 in, a span 1.6 % longer in imperial units: the channel bending, which mixes
// the span with a section value, moves by that much, so the loads stay clear of 100 %.)
TEST_P(ImperialAndMetric, GiveTheSameVerdict) {
    const UnitsCase& c = GetParam();
    USPosition fixture(c.Nd, c.Vyd);
    if (c.c1 > 0) {
        fixture.position->Geometry().SetHasC1_1(true);
        fixture.position->Geometry().SetC1_1Schiene(c.c1);
    }
    c.setup(*fixture.position);
    const TOutcome metric = CalculateIn(*fixture.position, pmUSA_metric, c.c1);
    const TOutcome imperial = CalculateIn(*fixture.position, pmUSA_imperial, c.c1);
    ASSERT_EQ(metric.code, ANK_PROFILON_OK);
    ASSERT_EQ(imperial.code, ANK_PROFILON_OK);
    EXPECT_GT(metric.max, 0);
    EXPECT_LT(metric.max, kEtaNoResistance);  // a missing strength would hide the comparison
    EXPECT_EQ(imperial.anchors, metric.anchors);
    EXPECT_EQ(imperial.status, metric.status);
    EXPECT_NEAR(imperial.max, metric.max, 0.02 * metric.max) << "metric " << metric.max;
}

INSTANTIATE_TEST_SUITE_P(US, ImperialAndMetric,
                         testing::Values(UnitsCase{"tension 3 kN", 3, 0}, UnitsCase{"tension 20 kN", 20, 0},
                                         UnitsCase{"tension and shear", 2, 3},
                                         UnitsCase{"shear towards the negative side", 0, -6},
                                         UnitsCase{"shear towards an edge 100 mm away", 0, 2, 100},
                                         UnitsCase{"tension and shear near an edge", 2, 1.5, 150},
                                         UnitsCase{"seismic option D, category A-B", 2, -2, 0,
                                                   [](TPosition& p) {
                                                       p.Loads().SetSeismicType(seiOptionD);
                                                       p.Loads().SetSeismicValue(2);
                                                       p.Loads().SetSeismicKategorieType(seikAB);
                                                       SingleLoad(p).SetNue(1);
                                                       SingleLoad(p).SetVuey(-1);
                                                   }},
                                         UnitsCase{"stand-off mounting", 1, 1, 0, [](TPosition& p) {
                                                       p.Geometry().SetAbstandsmontage(true);
                                                       p.Geometry().SetAbstand(10);
                                                       p.Geometry().SetAnbauteildicke(10);
                                                       p.Geometry().SetAbstandsmontage_Alpham(2);
                                                   }}));

// Seismic option D with a transverse seismic share of 50 % towards the negative side: every
// anchor's shear action is its design value with the seismic part amplified,
// |Vyd - Vuey + 2.5 Vuey| = 1.75 |Vyd|, as for the mirror-image load.
TEST(CalcUS, NegativeSeismicShearIsAmplified) {
    USPosition fixture(0, -4);
    fixture.position->Loads().SetSeismicType(seiOptionD);
    fixture.position->Loads().SetSeismicValue(2.5);
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    SingleLoad(*fixture.position).SetVuey(-2);
    ASSERT_EQ(CalculateIn(*fixture.position, pmUSA_metric).code, ANK_PROFILON_OK);
    const TCustomLaststellung& lp = *fixture.position->Results().Items(0)->Laststellungslist().Items(0);
    int loaded = 0;
    for (int i = 0; i < lp.Ankerlasten().Count(); ++i) {
        const auto& a = *static_cast<const TAnchorLoadUS*>(lp.Ankerlasten().Items(i));
        if (a.Vyd() == 0) continue;
        ++loaded;
        EXPECT_NEAR(a.Vuey(), 0.5 * a.Vyd(), 1e-9);
        EXPECT_NEAR(a.QuerYAnker1().Vuaa(), 1.75 * std::fabs(a.Vyd()), 1e-9);
        EXPECT_NEAR(a.QuerPryOut().Vuaay(), 1.75 * std::fabs(a.Vyd()), 1e-9);
    }
    EXPECT_GE(loaded, 1);
}

// Supplementary tension stirrups: each worker finds the development length on its own copy of
// the position, and the load position keeps the longest one.
TEST(CalcUS, TensionStirrupsGiveTheirDevelopmentLength) {
    USPosition fixture(20, 0);
    TReinforcementTension& t = fixture.position->ReinforcementTension();
    t.SetTyp(rttZulage);
    t.SetAnzahlProBolzen(2);
    t.Setds(12);
    t.Setfyk(500);
    ASSERT_EQ(CalculateIn(*fixture.position, pmUSA_metric).code, ANK_PROFILON_OK);
    const TCustomLaststellung& lp = *fixture.position->Results().Items(0)->Laststellungslist().Items(0);
    double lb = 0;
    for (int i = 0; i < lp.Ankerlasten().Count(); ++i) {
        const auto& z = static_cast<const TAnchorLoadUS*>(lp.Ankerlasten().Items(i))->ZugZusatzbewehrung();
        if (z.NachweisGefuehrt()) lb = std::max(lb, z.lb());
    }
    EXPECT_GT(lb, 0);
    EXPECT_GE(lp.lb_Zug(), lb);
}

// Seismic design category C to F needs the bolt's seismic strengths with this channel; the
// sample catalogue holds none for this pair, so the design cannot pass (a bolt without data
// must not be reported as verified).
TEST(CalcUS, CategoryCFWithoutBoltSeismicDataFails) {
    USPosition fixture(2, 0);
    fixture.position->Loads().SetSeismicKategorieType(seikCDEF);
    const TOutcome o = CalculateIn(*fixture.position, pmUSA_metric);
    ASSERT_EQ(o.code, ANK_PROFILON_OK);
    EXPECT_GE(o.max, kEtaNoResistance);
    EXPECT_EQ(o.status, rsNotOK);
    fixture.position->Loads().SetSeismicKategorieType(seikAB);
    EXPECT_EQ(CalculateIn(*fixture.position, pmUSA_metric).status, rsOK_);
}

// The bracket library reports contact pressures in N/mm² whatever the design method; the US
// imperial bearing check compares them with f'c in psi (1 N/mm² = 145.038 psi).
TEST(CalcUS, BracketPressureInTheModesUnit) {
    USPosition fixture(0, 0);
    TPosition& p = *fixture.position;
    p.Geometry().SetChannelPosition(cpGeneralBracket);
    TPressurePoint* point = p.Bracket().GetPressurePointList(0)->NewItem();
    ASSERT_NE(point, nullptr);
    point->SetSigma(-10);
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(TestDataDir() + "VRails.db"));
    TDBRail& rail = *rails.GetRailByGUID(kTestRailGUID);
    const struct {
        TProductMode mode;
        double pressure;
    } cases[] = {{pmUSA_metric, 10}, {pmUSA_imperial, 1450.3773773}};
    for (const auto& c : cases) {
        p.Einstellungen().SetBemessungsverfahren(c.mode);
        rail.SetProductMode(c.mode);
        const TUSInputs in = ReadUSInputs(p, *p.Results().Items(0), rail, nullptr, nullptr);
        EXPECT_TRUE(in.bracketPressure);
        EXPECT_NEAR(in.maxPressure, c.pressure, 1e-6);
    }
}

// Shear towards an edge with regular hooked stirrups is calculated by the edge-reinforcement
// method, not refused.
TEST(CalcUS, ShearTowardsAnEdgeWithHookedStirrupsIsCalculated) {
    USPosition fixture(0, 4);
    fixture.position->Geometry().SetHasC1_1(true);
    fixture.position->Geometry().SetC1_1Schiene(100);
    TReinforcementShear& shear = fixture.position->ReinforcementShear();
    shear.SetHasZulage(true);
    shear.SetTypZulage(rtbRegular);
    shear.SetTypeStabHaken(rtsHaken);
    // The result's stored distance, as the program stores it before a run.
    const TOutcome o = CalculateIn(*fixture.position, pmUSA_metric, 100);
    EXPECT_NE(o.code, ANK_PROFILON_CHECKS_NOT_AVAILABLE);
    EXPECT_GE(o.anchors, 2);
    EXPECT_GT(o.max, 0.0);
}

}  // namespace

}  // namespace calc_us_test
