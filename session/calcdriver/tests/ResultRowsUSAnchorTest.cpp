// The US anchor rows and fatigue rows: which checks show, the pair chosen by the record, the
// seismic decorations and the number format of each US mode.

#include <gtest/gtest.h>

#include "AnchorLoads.h"
#include "CalcDriverTextsTestSupport.h"
#include "CalcTestPosition.h"
#include "ResultRowsUS.h"

namespace result_rows_us_anchor_test {

namespace {

class AnchorRowsUS : public WithBritishTexts<> {
  protected:

    template <typename Check>
    static void Performed(Check& check, double eta) {
        check.SetEta(eta);
        check.SetNachweisGefuehrt(true);
    }

    // Tension steel 1250 / 4000 lbs (31.25 %), pull-out 1250 / 5000 lbs (25 %), anchor steel in
    // shear Y: alternative 1 300 / 1000 lbs (30 %), alternative 2 300 / 600 lbs (50 %); both
    // alternatives usable with exponent 1.5, so the record picks the one with the smaller sum, 1.
    // Connection in tension 1250 / 12500 lbs (10 %). The connection in shear Y: only alternative 2 performed
    // with its load (usable), 1 is loaded but not performed (unusable): the record picks 2.
    TAnchorLoadUS& Anchor() {
        fixture_.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
        TAnchorLoadUS& a = *fixture_.position->Results()
                                .Items(0)
                                ->Laststellungslist()
                                .NewLaststellungUS()
                                ->Ankerlasten()
                                .NewDesignlastUS();
        Performed(a.ZugAnker(), 31.25);
        a.ZugAnker().SetNuaa(1250);
        a.ZugAnker().SetNsa_phi(4000);
        Performed(a.ZugAnkerSchiene(), 10);
        a.ZugAnkerSchiene().SetNuaa(1250);
        a.ZugAnkerSchiene().SetNsc_phi(12500);
        Performed(a.ZugHerausziehen(), 25);
        a.ZugHerausziehen().SetNuaa(1250);
        a.ZugHerausziehen().SetNp_phi(5000);
        Performed(a.QuerYAnker1(), 30);
        a.QuerYAnker1().SetVuaa(300);
        a.QuerYAnker1().SetVsa_phi(1000);
        Performed(a.QuerYAnker2(), 50);
        a.QuerYAnker2().SetVuaa(300);
        a.QuerYAnker2().SetVsa_phi(600);
        a.QuerXAnker1().SetAlpha(1.5);
        a.QuerXAnker2().SetAlpha(1.5);
        a.QuerXAnkerSchiene1().SetAlpha(1.5);
        a.QuerXAnkerSchiene2().SetAlpha(1.5);
        a.QuerYAnkerSchiene1().SetVuaa(300);
        Performed(a.QuerYAnkerSchiene2(), 20);
        a.QuerYAnkerSchiene2().SetVuaa(300);
        a.QuerYAnkerSchiene2().SetVsc_phi(1500);
        Performed(a.QuerBetonkantenbruch1_1(), 40);
        a.QuerBetonkantenbruch1_1().SetVuaa(300);
        a.QuerBetonkantenbruch1_1().SetVcb_phi(750);
        return a;
    }

    static const TResultRow* Find(const TResultRow& row, const std::string& name) {
        for (int i = 0; i < row.ChildCount(); ++i)
            if (row.Child(i)->Data.Bezeichnung == name) return row.Child(i);
        return nullptr;
    }

    static std::vector<std::string> Names(const TResultRow& row) {
        std::vector<std::string> names;
        for (int i = 0; i < row.ChildCount(); ++i) names.push_back(row.Child(i)->Data.Bezeichnung);
        return names;
    }

    TCalcTestPosition fixture_{3000, 10, {kVC3817GUID}};
};

TEST_F(AnchorRowsUS, ChecksInOrderWithTheChosenAlternatives) {
    TResultRow group;
    const double value = AddAnchorLoadUS(group, 2, 50, Anchor(), TRowContextUS{});
    const TResultRow& row = *group.Child(0);
    EXPECT_EQ(row.Data.Bezeichnung, "Anchor 3");
    EXPECT_DOUBLE_EQ(value, row.Data.Auslastung);
    EXPECT_EQ(Names(row),
              (std::vector<std::string>{
                  "Tension - Steel failure anchor", "Tension - Connection between anchor and channel",
                  "Tension - Pullout failure", "Shear - Steel failure anchor Y",
                  "Shear - Connection between anchor and channel Y",
                  "Shear - Concrete edge failure ca1,1", "Interaction anchor steel",
                  "Interaction Anchor- channel steel", "Interaction anchor concrete"}));
    // imperial: whole pounds; the anchor row "N^a_ua = 1250 lbs ≤ ΦN_sa = 4000 lbs"
    EXPECT_EQ(row.Child(0)->Data.Bemerkungen, "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs");
    EXPECT_EQ(row.Child(0)->Data.Nachweistyp, nwZugAnker);
    EXPECT_EQ(row.Child(1)->Data.Bemerkungen, "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{s,c} = 12500 lbs");
    EXPECT_EQ(row.Child(2)->Data.Bemerkungen, "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{p} = 5000 lbs");
    // alternative 1 of the anchor steel, alternative 2 of the connection
    EXPECT_EQ(row.Child(3)->Data.Bemerkungen, "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs");
    EXPECT_DOUBLE_EQ(row.Child(3)->Data.Auslastung, 30);
    EXPECT_EQ(row.Child(4)->Data.Bemerkungen, "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{s,c} = 1500 lbs");
    EXPECT_EQ(row.Child(4)->Data.Nachweistyp, nwQuerAnker);
    EXPECT_EQ(row.Child(5)->Data.Bemerkungen, "V^{a}_{ua} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs");
    // steel interaction, exponent 1.5: 0.3125^1.5 + 0.30^1.5 = 0.17469 + 0.16432 = 33.90 %
    EXPECT_EQ(row.Child(6)->Data.Bemerkungen, "\u03B2_{N}^{1.5} + \u03B2^{y}_{V}^{1.5} = 33.90 %");
    EXPECT_NEAR(row.Child(6)->Data.Auslastung, 33.901, 1e-3);
    // connection: 0.10^1.5 + 0.20^1.5 = 0.03162 + 0.08944 = 12.11 %
    EXPECT_EQ(row.Child(7)->Data.Bemerkungen, "\u03B2_{N}^{1.5} + \u03B2^{y}_{V}^{1.5} = 12.11 %");
    EXPECT_EQ(row.Child(7)->Data.Nachweistyp, nwInteraktionAnkerConnectionStahl);
    EXPECT_EQ(row.Child(8)->Data.Nachweistyp, nwInteraktionAnkerBeton);
    // the anchor carries the largest of its values: the edge row's 40 %
    EXPECT_DOUBLE_EQ(row.Data.Auslastung, 40);
}

struct SeismicCase {
    const char* name;
    TSeismicType seismic;
    bool n, vx, vy;
    const char* tension;  // formula of the steel row
    const char* pullOut;  // formula of the pull-out row
    const char* shearY;   // formula of the anchor steel shear Y row
    const char* edge;     // formula of the edge row
};

std::ostream& operator<<(std::ostream& os, const SeismicCase& c) { return os << c.name; }

class AnchorRowsUSSeismic : public AnchorRowsUS, public testing::WithParamInterface<SeismicCase> {};

TEST_P(AnchorRowsUSSeismic, DecoratesBySeismicOptionAndFlags) {
    const SeismicCase& c = GetParam();
    TRowContextUS context;
    context.seismic = c.seismic;
    context.seismicN = c.n;
    context.seismicVx = c.vx;
    context.seismicVy = c.vy;
    TResultRow group;
    AddAnchorLoadUS(group, 0, 50, Anchor(), context);
    const TResultRow& row = *group.Child(0);
    EXPECT_EQ(Find(row, "Tension - Steel failure anchor")->Data.Bemerkungen, c.tension);
    EXPECT_EQ(Find(row, "Tension - Pullout failure")->Data.Bemerkungen, c.pullOut);
    EXPECT_EQ(Find(row, "Shear - Steel failure anchor Y")->Data.Bemerkungen, c.shearY);
    EXPECT_EQ(Find(row, "Shear - Concrete edge failure ca1,1")->Data.Bemerkungen, c.edge);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorRowsUSSeismic,
    testing::Values(
        // option D: Ω on the acting symbols of the flagged direction only; no 0.75
        SeismicCase{"optionD_tension_flag", seiOptionD, true, false, false,
                    "N^{a}_{ua\u03A9} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs",
                    "N^{a}_{ua\u03A9} = 1250 lbs \u2264 \u03A6N_{p} = 5000 lbs",
                    "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs",
                    "V^{a}_{ua} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs"},
        // the edge row's resultant takes the Ω of either shear flag
        SeismicCase{"optionD_y_flag", seiOptionD, false, false, true,
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs",
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{p} = 5000 lbs",
                    "V^{ay}_{ua\u03A9} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs",
                    "V^{a}_{ua\u03A9} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs"},
        // the X flag decorates no Y row, but the edge's resultant, which either flag marks
        SeismicCase{"optionD_x_flag_only", seiOptionD, false, true, false,
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs",
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{p} = 5000 lbs",
                    "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs",
                    "V^{a}_{ua\u03A9} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs"},
        // options B and C: 0.75, a blank, U+00B7 and a blank before the pull-out resistance
        SeismicCase{"optionB_tension_flag", seiOptionB, true, true, true,
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs",
                    "N^{a}_{ua} = 1250 lbs \u2264 0.75 \u00B7 \u03A6N_{p} = 5000 lbs",
                    "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs",
                    "V^{a}_{ua} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs"},
        SeismicCase{"optionC_without_flag", seiOptionC, false, true, true,
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{sa} = 4000 lbs",
                    "N^{a}_{ua} = 1250 lbs \u2264 \u03A6N_{p} = 5000 lbs",
                    "V^{ay}_{ua} = 300 lbs \u2264 \u03A6V_{sa} = 1000 lbs",
                    "V^{a}_{ua} = 300 lbs \u2264 \u03A6V_{cb} = 750 lbs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnchorRowsUS, MetricInKilonewtonsWithTwoDecimals) {
    TRowContextUS context;
    context.imperial = false;
    TResultRow group;
    AddAnchorLoadUS(group, 0, 50, Anchor(), context);
    EXPECT_EQ(group.Child(0)->Child(0)->Data.Bemerkungen,
              "N^{a}_{ua} = 1250.00 kN \u2264 \u03A6N_{sa} = 4000.00 kN");
    // The edges are named as the concrete panel names them in either US unit system.
    EXPECT_NE(Find(*group.Child(0), "Shear - Concrete edge failure ca1,1"), nullptr);
}

// Acting above the resistance prints ">".
TEST_F(AnchorRowsUS, OverloadedCheckPrintsGreaterThan) {
    TAnchorLoadUS& a = Anchor();
    a.ZugAnker().SetNuaa(4500);
    a.ZugAnker().SetEta(112.5);
    TResultRow group;
    AddAnchorLoadUS(group, 0, 112.5, a, TRowContextUS{});
    EXPECT_EQ(group.Child(0)->Child(0)->Data.Bemerkungen, "N^{a}_{ua} = 4500 lbs > \u03A6N_{sa} = 4000 lbs");
    EXPECT_EQ(group.Child(0)->Child(0)->Data.State, TRowState::NotOK);
}

// The admissible range is named in the language of the texts.
class FatigueRowsUS : public WithBritishTexts<> {};

TEST_F(FatigueRowsUS, ImperialAndMetricAgainstTheAllowedRanges) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    TDynamicUS& check =
        fixture.position->Results().Items(0)->Laststellungslist().NewLaststellungUS()->DynamicNW();
    check.SetbetaN(-5);  // a negative tension part counts as 0 for the group
    check.SetbetaV(30);
    check.SetEta(25);
    TFatigueRanges ranges{1200, 600, 2000, 1500};
    TRowContextUS imperial;
    TResultRow group;
    EXPECT_DOUBLE_EQ(AddDynamicUS(group, 30, check, ranges, imperial), 30);
    ASSERT_EQ(group.ChildCount(), 3);
    EXPECT_EQ(group.Child(0)->Data.Bemerkungen, "\u2206N = 1200 lbs \u2264 allow \u2206N = 2000 lbs");
    EXPECT_EQ(group.Child(1)->Data.Bemerkungen, "\u2206V = 600 lbs \u2264 allow \u2206V = 1500 lbs");
    EXPECT_EQ(group.Child(2)->Data.Bezeichnung, "\u03B7");
    EXPECT_EQ(group.Child(2)->Data.Bemerkungen, "\u03B2_{N} + \u03B2_{V} = 25.00 %");
    EXPECT_EQ(group.Child(2)->Data.Nachweistyp, nwDynamicInteraktion);

    TRowContextUS metric;
    metric.imperial = false;
    TResultRow metricGroup;
    AddDynamicUS(metricGroup, 30, check, TFatigueRanges{5.3, 2.7, 8.9, 6.65}, metric);
    EXPECT_EQ(metricGroup.Child(0)->Data.Bemerkungen, "\u2206N = 5.30 kN \u2264 allow \u2206N = 8.90 kN");
}

}  // namespace

namespace {

// The record keeps the connection's format for both steel parts. With a connection of one part
// (no interaction) the anchor steel row must still show its own formula and value:
// 0.3125^1.5 + 0.30^1.5 = 33.90 %, the value the anchor's utilisation is formed with.
TEST_F(AnchorRowsUS, AnchorSteelShowsItsOwnFormulaBesideASinglePartConnection) {
    TAnchorLoadUS& a = Anchor();
    a.ZugAnkerSchiene().SetNachweisGefuehrt(false);
    a.ZugAnkerSchiene().SetEta(0);
    a.QuerBetonkantenbruch1_1().SetEta(10);  // so the steel interaction governs the anchor
    TResultRow group;
    AddAnchorLoadUS(group, 0, 50, a, TRowContextUS{});
    const TResultRow& row = *group.Child(0);
    const TResultRow* steel = Find(row, "Interaction anchor steel");
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->Data.Bemerkungen, "\u03B2_{N}^{1.5} + \u03B2^{y}_{V}^{1.5} = 33.90 %");
    EXPECT_NEAR(steel->Data.Auslastung, 33.901, 1e-3);
    EXPECT_NEAR(row.Data.Auslastung, 33.901, 1e-3);
    // the connection has one part only: no row
    EXPECT_EQ(Find(row, "Interaction Anchor- channel steel"), nullptr);
}

}  // namespace

}  // namespace result_rows_us_anchor_test
