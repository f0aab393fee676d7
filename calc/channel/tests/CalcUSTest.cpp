// The US rule sets end to end on a position of the sample catalogue: the same position in US
// imperial and US metric units, and seismic loads towards the negative side.

#include <gtest/gtest.h>

#include <cmath>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelTestSupport.h"
#include "Results.h"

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

TOutcome CalculateIn(TPosition& p, TProductMode mode) {
    p.Einstellungen().SetBemessungsverfahren(mode);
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
    const TOutcome metric = CalculateIn(*fixture.position, pmUSA_metric);
    const TOutcome imperial = CalculateIn(*fixture.position, pmUSA_imperial);
    ASSERT_EQ(metric.code, ANK_PROFILON_OK);
    ASSERT_EQ(imperial.code, ANK_PROFILON_OK);
    EXPECT_GT(metric.max, 0);
    EXPECT_EQ(imperial.anchors, metric.anchors);
    EXPECT_EQ(imperial.status, metric.status);
    EXPECT_NEAR(imperial.max, metric.max, 0.02 * metric.max) << "metric " << metric.max;
}

INSTANTIATE_TEST_SUITE_P(US, ImperialAndMetric,
                         testing::Values(UnitsCase{"tension 3 kN", 3, 0}, UnitsCase{"tension 20 kN", 20, 0},
                                         UnitsCase{"tension and shear", 2, 3},
                                         UnitsCase{"shear towards the negative side", 0, -6}));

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

// Checks the US chain does not run yet are refused, not passed.
TEST(CalcUS, ShearTowardsAnEdgeIsRefused) {
    USPosition fixture(0, 4);
    fixture.position->Geometry().SetHasC1_1(true);
    fixture.position->Geometry().SetC1_1Schiene(100);
    EXPECT_EQ(CalculateIn(*fixture.position, pmUSA_metric).code, ANK_PROFILON_CHECKS_NOT_AVAILABLE);
}

}  // namespace
