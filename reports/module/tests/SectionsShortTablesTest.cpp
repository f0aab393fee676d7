// The short report's "Decisive proof" table: group rows of the governing anchor, load point and
// fatigue check, the comparison lines under them and the flags they leave for the summary.

#include <gtest/gtest.h>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_short_tables_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

struct ExpectedLine {
    std::string title;
    M line;
    double value;
};

void ExpectLines(const TPipeArrayKurzNachweis& rows, int master, const std::vector<ExpectedLine>& expected) {
    std::vector<const TPipeRecordKurzNachweis*> lines;
    for (const auto& r : rows) {
        if (r.Master == master) lines.push_back(&r);
    }
    std::string titles;
    for (const auto* l : lines) titles += l->s1 + " | " + l->s2 + "\n";
    ASSERT_EQ(lines.size(), expected.size()) << "group " << master << "\n" << titles;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(ToUtf8(lines[i]->s1), expected[i].title);
        EXPECT_EQ(ToUtf8(lines[i]->s2), ToUtf8(Doc(expected[i].line)));
        EXPECT_DOUBLE_EQ(lines[i]->Value, expected[i].value);
    }
}

// Two anchors and one load point. Anchor 2 governs with its cone failure:
//   steel NEd,a 12.5 / NRd,s,a 40 = 31.25 %, cone 12.5 / 25 = 50 %, shear 3 / 20 = 15 %;
//   steel interaction 0.3125^2 + 0.15^2 = 0.1202 (exponent 2, hand calculation: 12.02 %);
//   concrete: no shear part, so no concrete interaction line.
// Load point 1: bolt NEd 5 / NRd,s 20 = 25 %; a single bolt part has no interaction line.
class ShortTablesEU : public ReportTest<> {
  protected:
    void SetUp() override {
        TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
        TAnchorLoadEU& first = *ls.Ankerlasten().NewDesignlastEU();
        Performed(first.ZugAnker(), 20).SetNEda(8);
        first.ZugAnker().SetNRds_a(40);
        TAnchorLoadEU& second = *ls.Ankerlasten().NewDesignlastEU();
        Performed(second.ZugAnker(), 31.25).SetNEda(12.5);
        second.ZugAnker().SetNRds_a(40);
        Performed(second.ZugBetonausbruch(), 50).SetNEda(12.5);
        second.ZugBetonausbruch().SetNRdc(25);
        Performed(second.QuerYAnkerSchiene(), 15).SetVEda(3);
        second.QuerYAnkerSchiene().SetVRdsc(20);
        second.ZugHerausziehen().SetEta(99);  // computed, not carried out: no line
        TDesignLoadEU& point = *ls.Bemessungslasten().NewDesignlastEU();
        Performed(point.ZugSchraube(), 25).SetNEd(5);
        point.ZugSchraube().SetNRds(20);
        anchor = &second;
    }

    TReportProbe probe{pmEurope, 100};
    TAnchorLoadEU* anchor = nullptr;
};

TEST_F(ShortTablesEU, GroupsOfTheGoverningAnchorAndLoadPoint) {
    probe.Prepare();
    probe.Module().FillNachweiseKurz();

    EXPECT_EQ(ToUtf8(probe.LabelText("pplblMassgebendeNachweise")), "1. Decisive proof");
    const auto& groups = probe.ShortGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(ToUtf8(groups[0].s1), "Anchor 2");
    EXPECT_DOUBLE_EQ(groups[0].Value, 50);
    EXPECT_EQ(groups[0].Detail, 1);
    EXPECT_EQ(ToUtf8(groups[1].s1), "Load 1");
    EXPECT_DOUBLE_EQ(groups[1].Value, 25);
    EXPECT_EQ(groups[1].Detail, 2);

    ExpectLines(
        probe.ShortLines(), 1,
        {{"Tension - Steel failure anchor",
          M("N").supsub("a", "Ed").t(" = 12.50 kN \u2264 N").sub("Rd,s,a").t(" = 40.00 kN"), 31.25},
         {"Tension - Concrete cone failure",
          M("N").supsub("a", "Ed").t(" = 12.50 kN \u2264 N").sub("Rd,c").t(" = 25.00 kN"), 50},
         {"Shear - Connection between anchor and channel Y",
          M("V").supsub("ay", "Ed").t(" = 3.00 kN \u2264 V").supsub("y", "Rd,s,c").t(" = 20.00 kN"), 15},
         {"Interaction anchor steel",
          M("\u03B2").sub("N").sup("2.0").t(" + \u03B2").sup("y").sub("V").sup("2.0").t(" = 12.02 %"),
          12.015625}});
    ExpectLines(probe.ShortLines(), 2,
                {{"Tension - Steel failure bolt",
                  M("N").sub("Ed").t(" = 5.00 kN \u2264 N").sub("Rd,s").t(" = 20.00 kN"), 25}});
    EXPECT_TRUE(probe.AllOK());
    EXPECT_FALSE(probe.UseOberlastN());
    EXPECT_EQ(probe.RecordCount("ppJITPipeNachweisKurz1"), 2);
    EXPECT_EQ(probe.RecordCount("ppJITPipeNachweisKurz2"), 5);
}

TEST_F(ShortTablesEU, ReinforcementLinesReplaceTheConeLine) {
    // With the tension reinforcement the concrete tension part is the reinforcement's anchorage
    // failure, 0.30 (exponent 1, no shear part), below the unreinforced 0.50 of the cone: the
    // reinforcement governs, its two lines take the cone line's place, and the concrete
    // interaction shows the single tension beta of 30 %.
    Performed(anchor->ZugZusatzbewehrung(), 40).SetNEdrea(12.5);
    anchor->ZugZusatzbewehrung().SetNRdre(31.25);
    Performed(anchor->ZugVerbundbewehrung(), 30).SetNEdrea(12.5);
    anchor->ZugVerbundbewehrung().SetNrda(41.67);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    ASSERT_TRUE(anchor->BewehrungMassgebendN());
    ExpectLines(
        probe.ShortLines(), 1,
        {{"Tension - Steel failure anchor",
          M("N").supsub("a", "Ed").t(" = 12.50 kN \u2264 N").sub("Rd,s,a").t(" = 40.00 kN"), 31.25},
         {"Tension - Steel failure of supplementary reinforcement",
          M("N").sub("Ed,re").t(" = 12.50 kN \u2264 N").sub("Rd,re").t(" = 31.25 kN"), 40},
         {"Tension - Anchorage failure of supplementary reinforcement",
          M("N").sub("Ed,re").t(" = 12.50 kN \u2264 N").sub("Rd,a").t(" = 41.67 kN"), 30},
         {"Shear - Connection between anchor and channel Y",
          M("V").supsub("ay", "Ed").t(" = 3.00 kN \u2264 V").supsub("y", "Rd,s,c").t(" = 20.00 kN"), 15},
         {"Interaction anchor concrete", M("\u03B2").sub("N").t(" = 30.00 %"), 30},
         {"Interaction anchor steel",
          M("\u03B2").sub("N").sup("2.0").t(" + \u03B2").sup("y").sub("V").sup("2.0").t(" = 12.02 %"),
          12.015625}});
}

TEST_F(ShortTablesEU, OneCheckOverTheLimitClearsAllOK) {
    // 44 / 40 = 110 % at limit 100; the lone tension beta gives no interaction line
    Performed(anchor->ZugAnker(), 110).SetNEda(44);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    EXPECT_FALSE(probe.AllOK());
    EXPECT_EQ(ToUtf8(probe.ShortLines()[0].s2),
              ToUtf8(Doc(M("N").supsub("a", "Ed").t(" = 44.00 kN > N").sub("Rd,s,a").t(" = 40.00 kN"))));
}

TEST_F(ShortTablesEU, ResistanceAtTheDynamicLoadValueSetsTheFlagOnlyWhenCarriedOut) {
    probe.fixture.rail->EU()->SetDynamicLastreduktionN(40);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    EXPECT_TRUE(probe.UseOberlastN());

    // the same resistance on a check that was not carried out at either anchor: no line and no
    // flag (carried out at anchor 1 alone, it would print there)
    anchor->ZugAnker().SetNachweisGefuehrt(false);
    auto& ls = *static_cast<TLaststellungEU*>(probe.fixture.result->Laststellungslist().Items(0));
    static_cast<TAnchorLoadEU*>(ls.Ankerlasten().Items(0))->ZugAnker().SetNachweisGefuehrt(false);
    probe.Module().FillNachweiseKurz();
    EXPECT_FALSE(probe.UseOberlastN());
    EXPECT_EQ(ToUtf8(probe.ShortLines()[0].s1), "Tension - Concrete cone failure");
}

// The fatigue lines compare the governing ranges, the larger of the entered one and the anchors'
// largest, which the β values were formed with: ΔN = max(10, 12) = 12 kN, 12 / 20 = 60 %;
// ΔV = max(5, 3) = 5 kN, 5 / 20 = 25 % (hand calculation).
TEST_F(ShortTablesEU, FatigueGroupComparesTheGoverningRanges) {
    auto& ls = *static_cast<TLaststellungEU*>(probe.fixture.result->Laststellungslist().Items(0));
    Performed(ls.DynamicNW(), 85);
    ls.DynamicNW().SetbetaN(60);
    ls.DynamicNW().SetbetaV(25);
    ls.Ankerlasten().Items(0)->SetDeltaNd(12);
    ls.Ankerlasten().Items(0)->SetDeltaVd(3);
    probe.fixture.position->Loads().SetCharaktSchwingbreiteN(10);
    probe.fixture.position->Loads().SetCharaktSchwingbreiteV(5);
    probe.fixture.rail->EU()->SetSchwingbreiteDN(20);
    probe.fixture.rail->EU()->SetSchwingbreiteDV(20);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    const auto& groups = probe.ShortGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ToUtf8(groups[2].s1), "Dynamic loads");
    EXPECT_DOUBLE_EQ(groups[2].Value, 85);
    ExpectLines(probe.ShortLines(), 3,
                {{"\u03B2N", M("\u2206N = 12.00 kN \u2264 allow \u2206N = 20.00 kN"), 60},
                 {"\u03B2V", M("\u2206V = 5.00 kN \u2264 allow \u2206V = 20.00 kN"), 25},
                 {"\u03B7", M("\u03B2").sub("N").t(" + \u03B2").sub("V").t(" = 85.00 %"), 85}});
}

// A bracket's bearing pressure is a group of its own with its comparison line, at its utilisation:
// σEd = 6.10 N/mm² against fcd = 0.85 · 37 / 1.8 = 17.47 N/mm² gives 34.92 % (hand calculation).
TEST_F(ShortTablesEU, BearingPressureUnderABracket) {
    probe.fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    auto& ls = *static_cast<TLaststellungEU*>(probe.fixture.result->Laststellungslist().Items(0));
    Performed(ls.BetonDruckSpannung(), 34.92).SetSigmaB(6.1);
    ls.BetonDruckSpannung().Setfcd(17.47);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    const auto& groups = probe.ShortGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ToUtf8(groups[2].s1), "Bearing pressure under the bracket");
    EXPECT_DOUBLE_EQ(groups[2].Value, 34.92);
    ExpectLines(
        probe.ShortLines(), 3,
        {{"Compression - Bearing pressure of the concrete",
          M("\u03C3").sub("Ed").t(" = 6.10 N/mm\u00B2 \u2264 f").sub("cd").t(" = 17.47 N/mm\u00B2"), 34.92}});
    // the same check on a channel without a bracket is not printed
    probe.fixture.position->Geometry().SetChannelPosition(cpDecke);
    probe.Module().FillNachweiseKurz();
    EXPECT_EQ(probe.ShortGroups().size(), 2u);
}

// US imperial, seismic option D with a tension share above 20 %: the anchor's tension symbols
// carry Omega in their subscript; the resistances are named as the long printout and the results
// overview name them (Omega marks the load, not the resistance).
TEST(ShortTablesUS, OmegaMarkersAndWholePounds) {
    TReportProbe probe(pmUSA_imperial, 100);
    probe.fixture.position->Loads().SetSeismicType(seiOptionD);
    probe.fixture.position->Loads().SetSeismicValue(2.5);
    TLaststellungUS& ls = probe.fixture.NewLoadPositionUS();
    TAnchorLoadUS& a = *ls.Ankerlasten().NewDesignlastUS();
    Performed(a.ZugAnker(), 52.08).SetNuaa(1250);
    a.ZugAnker().SetNsa_phi(2400);
    Performed(a.ZugHerausziehen(), 62.5).SetNuaa(1250);
    a.ZugHerausziehen().SetNp_phi(2000);
    TDesignLoadUS& d = *ls.Bemessungslasten().NewDesignlastUS();
    d.SetNd(1250);
    d.SetNue(800);  // 64 % of the design tension
    probe.Prepare();
    probe.SetSeismicFlags(true, false, false);
    probe.Module().FillNachweiseKurz();
    ExpectLines(
        probe.ShortLines(), 1,
        {{"Tension - Steel failure anchor",
          M("N").supsub("a", "ua\u03A9").t(" = 1250 lbs \u2264 \u03A6N").sub("sa").t(" = 2400 lbs"), 52.08},
         {"Tension - Pullout failure",
          M("N").supsub("a", "ua\u03A9").t(" = 1250 lbs \u2264 \u03A6N").sub("p").t(" = 2000 lbs"), 62.5},
         // a lone tension beta prints by itself (the anchor steel value is the larger beta)
         {"Interaction anchor steel", M("\u03B2").sub("N").t(" = 52.08 %"), 52.08}});
}

// A US load point whose lips have two catalogue alternatives, each a strength with its own
// exponent: lip tension Nua = 133.1 lbs against 2662 lbs, 5 %; lip shear Vua = 800 lbs against
// 7780 lbs (alpha 1), 10.28 %, or 6766 lbs (alpha 2), 11.82 %. Verified with alpha 1 the part is
// at 0.05 + 0.1028 = 15.28 %, with alpha 2 at max(11.82, 0.05^2 + 0.1182^2 = 1.65) = 11.82 %
// (hand calculation): the second counts. The group, the lip row and the interaction show it alike;
// the group printed 10.28 % above a row of 11.82 %.
TEST(ShortTablesUS, LipsPrintTheAlternativeThatCounts) {
    TReportProbe probe(pmUSA_imperial, 100);
    TLaststellungUS& ls = probe.fixture.NewLoadPositionUS();
    TDesignLoadUS& d = *ls.Bemessungslasten().NewDesignlastUS();
    Performed(d.ZugProfilschenkel(), 5).SetNua(133.1);
    d.ZugProfilschenkel().SetNsl_phi(2662);
    const double eta1 = 800 * 100.0 / 7780, eta2 = 800 * 100.0 / 6766;
    Performed(d.QuerYProfilschenkel1(), eta1).SetVua(800);
    d.QuerYProfilschenkel1().SetVsl_phi(7780);
    d.QuerYProfilschenkel1().SetAlpha(1);
    Performed(d.QuerYProfilschenkel2(), eta2).SetVua(800);
    d.QuerYProfilschenkel2().SetVsl_phi(6766);
    d.QuerYProfilschenkel2().SetAlpha(2);
    probe.Prepare();
    probe.Module().FillNachweiseKurz();
    const auto& groups = probe.ShortGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(ToUtf8(groups[0].s1), "Load 1");
    EXPECT_DOUBLE_EQ(groups[0].Value, eta2);
    const double interaction = (0.05 * 0.05 + eta2 / 100 * eta2 / 100) * 100;  // 1.65 %
    ExpectLines(
        probe.ShortLines(), 1,
        {{"Tension - Local flexure of channel lip",
          M("N").sub("ua").t(" = 133 lbs \u2264 \u03A6N").sub("sl").t(" = 2662 lbs"), 5},
         {"Shear - Local flexure of channel lip Y",
          M("V").supsub("y", "ua").t(" = 800 lbs \u2264 \u03A6V").supsub("y", "sl").t(" = 6766 lbs"), eta2},
         {"Interaction at the load point",
          M("\u03B2").sub("N").sup("2.0").t(" + \u03B2").sup("y").sub("V").sup("2.0").t(" = 1.65 %"),
          interaction}});
}

}  // namespace

}  // namespace sections_short_tables_test
