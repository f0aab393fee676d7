// The European chain with shear through the driver: every shear check of the sample channel
// runs and reaches the stored verification objects, pry-out included, and no stored number of
// the governing load position is infinite.

#include <gtest/gtest.h>

#include <cmath>

#include "AnchorLoads.h"
#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelTestSupport.h"
#include "HandoverStream.h"
#include "LoadPositionWriter.h"
#include "ProfilonExport.h"
#include "Results.h"

namespace shear_chain_eu_test {

namespace {

// Runs the European calculation on one sample channel and compares what is stored in the position
// afterwards. ShearPosition builds the input, TCalcCEN::Calc writes its findings into the same
// position, and Governing and MostLoadedAnchor pick the stored objects to look at. Both helpers
// depend on a finished calculation, so the tests assert the return code before calling them. The
// stirrup test sends the position as a byte stream through CalcHandoverBuffer instead, and the
// writer test skips the calculation and hands AppendLoadPositionEU a record filled by hand.
TCalcSettings ChainSettings() {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.dllDir = "missing/";
    s.workerCount = 2;
    s.utilisationLimit = 100;
    return s;
}

// VC 38/17, 1000 mm, one load of 5 kN tension and 4 kN towards edge c1,1 at 150 mm.
struct ShearPosition : TTestPosition {
    // The base constructor supplies the channel and the 5 kN tension; the body adds the edge and
    // the shear, and has to finish before Calc reads the position.
    ShearPosition() : TTestPosition(1000, 5, {kTestRailGUID}) {
        position->Geometry().SetHasC1_1(true);
        position->Geometry().SetC1_1Schiene(150);
        // The cast is unchecked and relies on the head of the load list being a single load, which
        // is what the base fixture has to provide.
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetVydesign(4);
        // The program writes the result's edge distances when it builds the candidates.
        position->Results().Items(0)->SetC1_1(150);
    }
    // Reads the first load position of the first result without a check that one exists, so call
    // it only after Calc has returned ANK_PROFILON_OK.
    const TLaststellungEU& Governing() const {
        const TResult& r = *position->Results().Items(0);
        return *static_cast<const TLaststellungEU*>(r.Laststellungslist().Items(0));
    }
};

// Compares the signed Vyd, so a large shear away from the edge does not win: of 3 and -5 it picks
// 3. Equal values keep the first anchor, and a position without anchors gives null, which callers
// must rule out.
const TAnchorLoadEU* MostLoadedAnchor(const TLaststellungEU& lp) {
    const TAnchorLoadEU* best = nullptr;
    for (int i = 0; i < lp.Ankerlasten().Count(); ++i) {
        const auto* a = static_cast<const TAnchorLoadEU*>(lp.Ankerlasten().Items(i));
        if (!best || a->Vyd() > best->Vyd()) best = a;
    }
    return best;
}

// Follows one load from the input to the stored checks. The anchor must carry a positive Vyd, or
// the comparisons with edge c1,1 below would say nothing about a load towards that edge.
TEST(ShearChainEU, ShearChecksAreVerifiedAndStored) {
    ShearPosition fixture;
    TCalcCEN calc(ChainSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_OK);
    const TLaststellungEU& lp = fixture.Governing();
    const TAnchorLoadEU* a = MostLoadedAnchor(lp);
    ASSERT_NE(a, nullptr);
    ASSERT_GT(a->Vyd(), 0);
    // Pry-out runs without fire: V_Rk,cp = k5 N_Rk,c.
    EXPECT_TRUE(a->QuerPryOut().NachweisGefuehrt());
    // Needed beside the next comparison, which would also hold for an empty object, as 0 = k5 × 0.
    EXPECT_GT(a->QuerPryOut().Vrkcp(), 0);
    EXPECT_NEAR(a->QuerPryOut().Vrkcp(), a->QuerPryOut().k5() * a->QuerPryOut().Nrkc(), 1e-9);
    EXPECT_TRUE(a->QuerBetonkantenbruch1_1().NachweisGefuehrt());
    EXPECT_DOUBLE_EQ(a->QuerBetonkantenbruch1_1().VEdaRand(), a->Vyd());
    EXPECT_FALSE(a->QuerBetonkantenbruch1_2().NachweisGefuehrt());
    EXPECT_TRUE(a->QuerYAnkerSchiene().NachweisGefuehrt());
    const auto* d = static_cast<const TDesignLoadEU*>(lp.Bemessungslasten().Items(0));
    EXPECT_TRUE(d->QuerySchraube().NachweisGefuehrt());
    EXPECT_TRUE(d->QuerYProfilschenkel().NachweisGefuehrt());
    // The edge governs a load this close to the edge: the result's utilisation is at least it.
    EXPECT_GE(fixture.position->Results().Items(0)->GetMaxAuslastung(bvCEN, true, 100) + 1e-9,
              a->QuerBetonkantenbruch1_1().Eta());
    EXPECT_TRUE(std::isfinite(lp.lb_Quer()));
    EXPECT_TRUE(std::isfinite(lp.lb_Zug()));
}

// A check that does not apply must leave exactly 0 besides its cleared flag, so that it cannot
// raise the largest utilisation of the position.
TEST(ShearChainEU, BearingPressureOfANonBracketPositionIsNotPerformed) {
    ShearPosition fixture;
    TCalcCEN calc(ChainSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_OK);
    EXPECT_FALSE(fixture.Governing().BetonDruckSpannung().NachweisGefuehrt());
    EXPECT_DOUBLE_EQ(fixture.Governing().BetonDruckSpannung().Eta(), 0);
}

}  // namespace

namespace {

// The reinforcement is changed through a reference into the position, before Calc, so the workers
// see it. A positive and finite length shows that the anchorage was really calculated and did not
// stay at 0.
TEST(ShearChainEU, SupplementaryBarsGetTheirAnchorageLengthFromTheWorkersCopy) {
    ShearPosition fixture;
    TReinforcementShear& shear = fixture.position->ReinforcementShear();
    shear.SetHasZulage(true);
    shear.SetTypZulage(rtbZulage);
    shear.SetBemessungsvorschrift(bvCEN);
    shear.SetAnzahlProBolzen(2);
    shear.Setds(10);
    TCalcCEN calc(ChainSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_OK);
    const TLaststellungEU& lp = fixture.Governing();
    const TAnchorLoadEU* a = MostLoadedAnchor(lp);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->QuerZusatzbewehrung().NachweisGefuehrt());
    EXPECT_GT(a->QuerZusatzbewehrung().lb(), 0);
    EXPECT_TRUE(std::isfinite(a->QuerZusatzbewehrung().lb()));
    // At least, not equal: the length of the load position covers its anchors together, and
    // another anchor may need a longer one than the anchor picked here.
    EXPECT_GE(lp.lb_Quer(), a->QuerZusatzbewehrung().lb());
}

}  // namespace

namespace {

// Runs shear bars alone first, then shear and tension reinforcement together. Each pass builds its
// own position, so nothing set or calculated in the first reaches the second.
TEST(ShearChainEU, StirrupDesignsGoThroughTheExportWithoutAFrameworkReport) {
    // The workers' private position copies must not report anything: a report fails the call.
    for (bool tension : {false, true}) {
        ShearPosition fixture;
        TReinforcementShear& shear = fixture.position->ReinforcementShear();
        shear.SetHasZulage(true);
        shear.SetTypZulage(rtbZulage);
        shear.SetAnzahlProBolzen(2);
        shear.Setds(10);
        if (tension) fixture.position->ReinforcementTension().SetTyp(rttZulage);
        TMemoryStream stream = fixture.Stream();
        THandoverBinding binding(stream);
        EXPECT_EQ(CalcHandoverBuffer(binding.Buffer(), -1, ChainSettings()), ANK_PROFILON_OK) << tension;
    }
}

}  // namespace

namespace {

// The numbers differ from field to field, so a value copied into the wrong member shows up as a
// mismatch.
TEST(ShearWriterEU, RecordsReachTheirVerificationObjects) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    TLoadPositionEU lp;
    lp.anchors.resize(1);
    lp.designLoads.resize(1);
    TAnchorRecordEU& a = lp.anchors[0];
    a.QuerTolvar_Ved.Written = a.QuerTolvar_Ved.Gefuehrt = true;
    a.QuerTolvar_Ved.Eta = 33;
    a.QuerTolvar_Ved.v.VrdRe = 58.8;
    a.QuerTolvar_Ved.v.lb = 120;
    // Written is set without Gefuehrt here: the value 2.5 must still arrive, since copying depends
    // on the record being written and not on the check being performed.
    a.QuerBetonkantenbruch2_1.Written = true;
    a.QuerBetonkantenbruch2_1.v.Alpha_90v = 2.5;
    lp.designLoads[0].QuerxMitHebelarm.Written = true;
    lp.designLoads[0].QuerxMitHebelarm.v.l = 25;
    lp.Dynamic.Written = lp.Dynamic.Gefuehrt = true;
    lp.Dynamic.v.betaN = 20;
    lp.BetonDruckSpannung.Written = lp.BetonDruckSpannung.Gefuehrt = true;
    lp.BetonDruckSpannung.v.fcd = 11.8;
    TLaststellungEU* t = AppendLoadPositionEU(lp, fixture.position->Results().Items(0)->Laststellungslist());
    ASSERT_NE(t, nullptr);
    const auto* anchor = static_cast<const TAnchorLoadEU*>(t->Ankerlasten().Items(0));
    EXPECT_TRUE(anchor->QuerTolvar_Ved().NachweisGefuehrt());
    EXPECT_DOUBLE_EQ(anchor->QuerTolvar_Ved().Eta(), 33);
    EXPECT_DOUBLE_EQ(anchor->QuerTolvar_Ved().VrdRe(), 58.8);
    EXPECT_DOUBLE_EQ(anchor->QuerTolvar_Ved().lb(), 120);
    EXPECT_DOUBLE_EQ(anchor->QuerBetonkantenbruch2_1().Alpha_90v(), 2.5);
    const auto* load = static_cast<const TDesignLoadEU*>(t->Bemessungslasten().Items(0));
    EXPECT_DOUBLE_EQ(load->QuerxMitHebelarm().l(), 25);
    EXPECT_DOUBLE_EQ(t->DynamicNW().betaN(), 20);
    EXPECT_TRUE(t->BetonDruckSpannung().NachweisGefuehrt());
    EXPECT_DOUBLE_EQ(t->BetonDruckSpannung().fcd(), 11.8);
}

}  // namespace

}  // namespace shear_chain_eu_test
