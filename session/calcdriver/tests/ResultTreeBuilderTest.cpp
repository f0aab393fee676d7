// The rows of the overview for a position calculated by the real library on the sample
// catalogue, and for channels that cannot be shown with a subtree.

#include "ResultTreeBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "CalcDriver.h"
#include "CalcDriverTextsTestSupport.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "GetResources.h"
#include "PraxorDB.h"

namespace result_tree_builder_test {

namespace {

class ResultTree : public WithBritishTexts<> {
  protected:

    void SetUp() override {
        rails_.Initialize(GetDataDir() + "VRails.db");
        lengths_.Initialize(GetDataDir() + "VRailsLength.db");
    }

    TResultTreeSource Source(const TPosition& position) const {
        TResultTreeSource source;
        source.position = &position;
        source.rails = &rails_;
        source.railLengths = &lengths_;
        return source;
    }

    TDBRailsList rails_;
    TDBRailsLengthlist lengths_;
};

TEST_F(ResultTree, CalculatedChannelShowsItsGoverningLoadPosition) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*fixture.position, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(ApplyCalcOutcome(*fixture.position, outcome), 0);

    TResultRow root;
    EXPECT_EQ(BuildChannelList(root, Source(*fixture.position), kVC3817GUID), 0);
    ASSERT_EQ(root.ChildCount(), 1);
    const TResultRow& channel = *root.Child(0);
    EXPECT_EQ(channel.Data.Rail, kVC3817GUID);
    EXPECT_NE(channel.Data.Bezeichnung.find("VC 38/17"), std::string::npos) << channel.Data.Bezeichnung;
    EXPECT_TRUE(channel.Data.IsPlausibel);
    const double max = fixture.position->Results().Items(0)->GetMaxAuslastung(bvCEN, true, 100);
    EXPECT_DOUBLE_EQ(channel.Data.Auslastung, max);
    EXPECT_EQ(channel.Data.State, max <= 100 ? TRowState::OK : TRowState::NotOK);

    ASSERT_EQ(channel.ChildCount(), 2);
    const TResultRow& anchors = *channel.Child(0);
    const TResultRow& points = *channel.Child(1);
    EXPECT_EQ(anchors.Data.Bezeichnung, "Anchor");
    EXPECT_EQ(points.Data.Bezeichnung, "Load position");
    // 13 anchors (ceil(2950 / 250) + 1) and the one load point
    ASSERT_EQ(anchors.ChildCount(), 13);
    EXPECT_EQ(anchors.Child(12)->Data.Bezeichnung, "Anchor 13");
    ASSERT_EQ(points.ChildCount(), 1);
    EXPECT_EQ(points.Child(0)->Data.Bezeichnung, "Load point 1");
    // the governing value reaches the channel through one of the two groups
    EXPECT_TRUE(channel.Data.Flag == TResultFlag::rfMassgebend);
    EXPECT_TRUE(anchors.Data.Flag == TResultFlag::rfMassgebend || points.Data.Flag == TResultFlag::rfMassgebend);
    // the most loaded anchor lists its checks, the steel check first, with a formula
    const TResultRow* loaded = anchors.Child(0);
    for (int i = 0; i < anchors.ChildCount(); ++i)
        if (anchors.Child(i)->Data.Auslastung > loaded->Data.Auslastung) loaded = anchors.Child(i);
    ASSERT_GT(loaded->ChildCount(), 0);
    EXPECT_EQ(loaded->Child(0)->Data.Bezeichnung, "Tension - Steel failure anchor");
    EXPECT_EQ(loaded->Child(0)->Data.Bemerkungen.rfind("N^{a}_{Ed} = ", 0), 0u);
}

TEST_F(ResultTree, ImplausibleAndUnknownChannels) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID, "{not-in-the-catalogue}"});
    TResult& implausible = *fixture.position->Results().Items(0);
    implausible.PlausibilityList().NewPlausibility(505, ptLokalHinweis, "");
    implausible.PlausibilityList().NewPlausibility(509, ptLokalError, "");
    TResultRow root;
    EXPECT_EQ(BuildChannelList(root, Source(*fixture.position), "{other}"), -1);
    ASSERT_EQ(root.ChildCount(), 2);

    const TResultRow& first = *root.Child(0);
    EXPECT_FALSE(first.Data.IsPlausibel);
    EXPECT_EQ(first.Data.Auslastung, kNoUtilisation);
    EXPECT_EQ(first.ChildCount(), 0);
    EXPECT_EQ(first.Data.State, TRowState::NotOK);
    // both messages, one a line, each after " - "
    EXPECT_EQ(first.Data.Bemerkungen, " - " + implausible.PlausibilityList().Items(0)->AsString(true) + "\r\n - " +
                                          implausible.PlausibilityList().Items(1)->AsString(true));

    const TResultRow& unknown = *root.Child(1);
    EXPECT_EQ(unknown.Data.Bezeichnung, " ");
    EXPECT_TRUE(unknown.Data.Rail.empty());
    EXPECT_TRUE(unknown.Data.IsPlausibel);
    EXPECT_EQ(unknown.Data.Auslastung, 0);  // not calculated: no load position
    EXPECT_EQ(unknown.ChildCount(), 0);
}

}  // namespace

namespace {

TEST_F(ResultTree, DynamicLoadingAddsTheFatigueGroup) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID, "{not-in-the-catalogue}"});
    fixture.position->Loads().SetDynamischeBelastung(true);
    for (int i = 0; i < 2; ++i) {
        TLaststellungEU* lp = fixture.position->Results().Items(i)->Laststellungslist().NewLaststellungEU();
        lp->DynamicNW().SetbetaN(20);
        lp->DynamicNW().SetbetaV(10);
        lp->DynamicNW().SetEta(30);
        lp->DynamicNW().SetNachweisGefuehrt(true);
    }
    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& known = *root.Child(0);
    ASSERT_EQ(known.ChildCount(), 3);
    EXPECT_EQ(known.Child(2)->Data.Bezeichnung, "Dynamic loads");
    EXPECT_EQ(known.Child(2)->ChildCount(), 3);
    EXPECT_DOUBLE_EQ(known.Child(2)->Data.Auslastung, 30);
    // without the catalogue row there is no admissible range to show
    const TResultRow& unknown = *root.Child(1);
    ASSERT_EQ(unknown.ChildCount(), 3);
    EXPECT_EQ(unknown.Child(2)->ChildCount(), 0);
    EXPECT_DOUBLE_EQ(unknown.Child(2)->Data.Auslastung, 0);
}

}  // namespace

namespace {

struct UsModeCase {
    const char* name;
    TProductMode mode;
    const char* unit;  // of the force rows
};

std::ostream& operator<<(std::ostream& os, const UsModeCase& c) { return os << c.name; }

class ResultTreeUS : public ResultTree, public testing::WithParamInterface<UsModeCase> {};

// The real library calculates the position in the US mode; its rows use the US symbols and units.
TEST_P(ResultTreeUS, CalculatedChannelShowsUsRows) {
    const UsModeCase& c = GetParam();
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(c.mode);
    std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*fixture.position, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(ApplyCalcOutcome(*fixture.position, outcome), 0);

    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    ASSERT_EQ(channel.ChildCount(), 2);
    const TResultRow& anchors = *channel.Child(0);
    const TResultRow& points = *channel.Child(1);
    ASSERT_GT(anchors.ChildCount(), 1);
    const TResultRow* loaded = anchors.Child(0);
    for (int i = 0; i < anchors.ChildCount(); ++i)
        if (anchors.Child(i)->Data.Auslastung > loaded->Data.Auslastung) loaded = anchors.Child(i);
    ASSERT_GT(loaded->ChildCount(), 0);
    const std::string& steel = loaded->Child(0)->Data.Bemerkungen;
    EXPECT_EQ(steel.rfind("N^{a}_{ua} = ", 0), 0u) << steel;
    EXPECT_NE(steel.find(std::string(" ") + c.unit + " \u2264 \u03A6N_{sa} = "), std::string::npos) << steel;
    ASSERT_EQ(points.ChildCount(), 1);
    ASSERT_GT(points.Child(0)->ChildCount(), 0);
    EXPECT_EQ(points.Child(0)->Child(0)->Data.Bemerkungen.rfind("N_{ua} = ", 0), 0u);
    // the governing value reaches the channel row through a group
    EXPECT_TRUE(channel.Data.Flag == TResultFlag::rfMassgebend);
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultTreeUS,
                         testing::Values(UsModeCase{"imperial", pmUSA_imperial, "lbs"},
                                         UsModeCase{"metric", pmUSA_metric, "kN"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under option D more than 20 % seismic tension in one anchor puts Ω on every tension row of the
// load position, load points included; the Y shear of a load point with 10 % seismic shear stays
// plain.
TEST_F(ResultTree, SeismicFlagsOfTheLoadPositionDecorateTheUsRows) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    fixture.position->Loads().SetSeismicType(seiOptionD);
    TLaststellungUS& lp = *fixture.position->Results().Items(0)->Laststellungslist().NewLaststellungUS();
    TAnchorLoadUS& anchor = *lp.Ankerlasten().NewDesignlastUS();
    anchor.SetNd(1000);
    anchor.SetNue(300);  // 30 % > 20 %
    anchor.ZugAnker().SetNuaa(1000);
    anchor.ZugAnker().SetNsa_phi(4000);
    anchor.ZugAnker().SetEta(25);
    anchor.ZugAnker().SetNachweisGefuehrt(true);
    TDesignLoadUS& point = *lp.Bemessungslasten().NewDesignlastUS();
    point.SetNd(1000);
    point.SetVyd(100);
    point.SetVuey(10);  // 10 %: no Y flag
    point.ZugSchraube().SetNua(1000);
    point.ZugSchraube().SetNss_phi(5000);
    point.ZugSchraube().SetEta(20);
    point.ZugSchraube().SetNachweisGefuehrt(true);
    point.QuerySchraube().SetVua(100);
    point.QuerySchraube().SetVss_phi(1000);
    point.QuerySchraube().SetEta(10);
    point.QuerySchraube().SetNachweisGefuehrt(true);

    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    ASSERT_EQ(channel.ChildCount(), 2);
    EXPECT_EQ(channel.Child(0)->Child(0)->Child(0)->Data.Bemerkungen,
              "N^{a}_{ua\u03A9} = 1000 lbs \u2264 \u03A6N_{sa} = 4000 lbs");
    const TResultRow& pointRow = *channel.Child(1)->Child(0);
    ASSERT_EQ(pointRow.ChildCount(), 3);  // bolt tension, bolt shear Y, bolt interaction
    EXPECT_EQ(pointRow.Child(0)->Data.Bemerkungen, "N_{ua\u03A9} = 1000 lbs \u2264 \u03A6N_{ss} = 5000 lbs");
    EXPECT_EQ(pointRow.Child(1)->Data.Bemerkungen, "V^{y}_{ua} = 100 lbs \u2264 \u03A6V^{y}_{ss} = 1000 lbs");
    // the group rows carry the largest value of their rows: 25 % and 20 %
    EXPECT_DOUBLE_EQ(channel.Child(0)->Data.Auslastung, 25);
    EXPECT_DOUBLE_EQ(channel.Child(1)->Data.Auslastung, 20);
}

// A channel the library refused says so and shows no value and no subtree.
TEST_F(ResultTree, RefusedChannelSaysWhy) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Results().Items(0)->SetErrorValue(kErrorValueRefused);
    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    EXPECT_EQ(channel.Data.Auslastung, kNoUtilisation);
    EXPECT_FALSE(channel.Data.IsPlausibel);
    EXPECT_EQ(channel.ChildCount(), 0);
    EXPECT_EQ(channel.Data.State, TRowState::NotOK);
    EXPECT_EQ(channel.Data.Bemerkungen, " - " + GetRes(29000006));
}

}  // namespace

namespace {

// A governing load position without anchor loads still lists the anchor group, at 0.00 % in the
// OK colour; a channel with hint-level messages only keeps its subtree and shows the messages.
TEST_F(ResultTree, EmptyAnchorGroupAndHintMessages) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TResult& result = *fixture.position->Results().Items(0);
    result.PlausibilityList().NewPlausibility(505, ptLokalHinweis, "");
    TDesignLoadEU& point = *result.Laststellungslist().NewLaststellungEU()->Bemessungslasten().NewDesignlastEU();
    point.ZugSchraube().SetNEd(5);
    point.ZugSchraube().SetNRds(20);
    point.ZugSchraube().SetEta(25);
    point.ZugSchraube().SetNachweisGefuehrt(true);

    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    EXPECT_TRUE(channel.Data.IsPlausibel);
    EXPECT_EQ(channel.Data.Bemerkungen, " - " + result.PlausibilityList().Items(0)->AsString(true));
    ASSERT_EQ(channel.ChildCount(), 2);
    const TResultRow& anchors = *channel.Child(0);
    EXPECT_EQ(anchors.Data.Bezeichnung, "Anchor");
    EXPECT_EQ(anchors.ChildCount(), 0);
    EXPECT_EQ(UtilisationText(anchors.Data.Auslastung), "0.00 %");
    EXPECT_EQ(anchors.Data.State, TRowState::OK);
    EXPECT_DOUBLE_EQ(channel.Child(1)->Data.Auslastung, 25);  // NEd / NRd,s = 5 / 20
}

}  // namespace

namespace {

// US fatigue rows take the channel's admissible ranges of the mode's catalogue row and its units.
TEST_F(ResultTree, UsFatigueRowsUseTheModesCatalogueRow) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    fixture.position->Loads().SetDynamischeBelastung(true);
    fixture.position->Loads().SetCharaktSchwingbreiteN(300);
    TLaststellungUS& lp = *fixture.position->Results().Items(0)->Laststellungslist().NewLaststellungUS();
    lp.DynamicNW().SetbetaN(40);
    lp.DynamicNW().SetbetaV(0);
    lp.DynamicNW().SetEta(40);
    lp.DynamicNW().SetNachweisGefuehrt(true);
    const TDBRailData_US* data = rails_.GetRailByGUID(kVC3817GUID)->US_imperial();
    ASSERT_NE(data, nullptr);

    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    ASSERT_EQ(channel.ChildCount(), 3);
    const TResultRow& fatigue = *channel.Child(2);
    EXPECT_EQ(fatigue.Data.Bezeichnung, "Dynamic loads");
    ASSERT_EQ(fatigue.ChildCount(), 3);
    char expected[128];
    std::snprintf(expected, sizeof expected, "\u2206N = 300 lbs %s allow \u2206N = %.0f lbs",
                  300 <= data->SchwingbreiteDN() ? "\u2264" : ">", data->SchwingbreiteDN());
    EXPECT_EQ(fatigue.Child(0)->Data.Bemerkungen, expected);
    EXPECT_DOUBLE_EQ(fatigue.Data.Auslastung, 40);
}

}  // namespace

namespace {

// The bearing pressure under a bracket counts for the channel's maximum, so it has a group of its
// own with its row: σ against f_cd at the stored utilisation. 6.1 / 17.47 = 34.92 % (hand
// calculation), in N/mm² for the European method and in psi for the US imperial one.
struct BearingCase {
    const char* name;
    TProductMode mode;
    double sigma, fcd, eta;
    const char* formula;
};

class ResultTreeBearing : public WithBritishTexts<testing::TestWithParam<BearingCase>> {};

TEST_P(ResultTreeBearing, BracketBearingPressureHasItsGroup) {
    const BearingCase& c = GetParam();
    TDBRailsList rails;
    rails.Initialize(GetDataDir() + "VRails.db");
    TDBRailsLengthlist lengths;
    lengths.Initialize(GetDataDir() + "VRailsLength.db");
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(c.mode);
    fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    TLaststellungList& list = fixture.position->Results().Items(0)->Laststellungslist();
    TNachweis* check = nullptr;
    if (c.mode == pmEurope) {
        TBetondruckSpannungEU& b = list.NewLaststellungEU()->BetonDruckSpannung();
        b.SetSigmaB(c.sigma);
        b.Setfcd(c.fcd);
        check = &b;
    } else {
        TBetondruckSpannungUS& b = list.NewLaststellungUS()->BetonDruckSpannung();
        b.SetSigmaB(c.sigma);
        b.Setfcd(c.fcd);
        check = &b;
    }
    check->SetEta(c.eta);
    check->SetNachweisGefuehrt(true);

    TResultTreeSource source;
    source.position = fixture.position;
    source.rails = &rails;
    source.railLengths = &lengths;
    TResultRow root;
    BuildChannelList(root, source, kVC3817GUID);
    const TResultRow& channel = *root.Child(0);
    ASSERT_EQ(channel.ChildCount(), 3);
    const TResultRow& group = *channel.Child(2);
    EXPECT_EQ(group.Data.Bezeichnung, "Bearing pressure under the bracket");
    EXPECT_DOUBLE_EQ(group.Data.Auslastung, c.eta);
    ASSERT_EQ(group.ChildCount(), 1);
    EXPECT_EQ(group.Child(0)->Data.Bezeichnung, "Compression - Bearing pressure of the concrete");
    EXPECT_EQ(group.Child(0)->Data.Bemerkungen, c.formula);
    EXPECT_DOUBLE_EQ(channel.Data.Auslastung, c.eta);  // the only check: the channel's maximum

    // a channel in a wall has no such check and no group
    check->SetNachweisGefuehrt(false);
    BuildChannelList(root, source, kVC3817GUID);
    EXPECT_EQ(root.Child(0)->ChildCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ResultTreeBearing,
    testing::Values(BearingCase{"europe", pmEurope, 6.1, 17.47, 34.92,
                                "\u03C3Ed = 6.10 N/mm\u00B2 \u2264 fcd = 17.47 N/mm\u00B2"},
                    // 885 psi against 0.65 · 2500 = 1625 psi: 54.46 %
                    BearingCase{"usImperial", pmUSA_imperial, 885, 1625, 54.46,
                                "\u03C3ua = 885 psi \u2264 fcd = 1625 psi"}),
    [](const auto& info) { return std::string(info.param.name); });

// A lip check along the channel against a zero resistance fails whatever the load; its row says
// that the catalogue gives no resistance along the channel for this channel and bolt.
TEST_F(ResultTree, ZeroResistanceAlongTheChannelGivesTheReason) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TDesignLoadEU& point = *fixture.position->Results()
                                .Items(0)
                                ->Laststellungslist()
                                .NewLaststellungEU()
                                ->Bemessungslasten()
                                .NewDesignlastEU();
    TQuerAufbiegungSchieneEU& lip = point.QuerXProfilschenkel();
    lip.SetVEd(1);
    lip.SetVRds(0);
    lip.SetEta(999);
    lip.SetNachweisGefuehrt(true);
    TQuerAufbiegungSchieneEU& across = point.QuerYProfilschenkel();
    across.SetVEd(1);
    across.SetVRds(0);
    across.SetEta(999);
    across.SetNachweisGefuehrt(true);

    TResultRow root;
    BuildChannelList(root, Source(*fixture.position), kVC3817GUID);
    const TResultRow& point1 = *root.Child(0)->Child(1)->Child(0);
    const auto find = [&](const std::string& name) -> const TResultRow* {
        for (int i = 0; i < point1.ChildCount(); ++i)
            if (point1.Child(i)->Data.Bezeichnung == name) return point1.Child(i);
        return nullptr;
    };
    const TResultRow* along = find("Shear - Local flexure of channel lip X");
    const TResultRow* acrossRow = find("Shear - Local flexure of channel lip Y");
    ASSERT_TRUE(along && acrossRow);
    EXPECT_EQ(along->Data.Bemerkungen,
              "V^{x}_{Ed} = 1.00 kN > V^{x}_{Rd,s,l} = 0.00 kN; The product catalogue gives this channel "
              "with this bolt no "
              "resistance along the channel, so the check along the channel fails.");
    // across the channel the resistance is the channel's own: no such reason
    EXPECT_EQ(acrossRow->Data.Bemerkungen, "V^{y}_{Ed} = 1.00 kN > V^{y}_{Rd,s,l} = 0.00 kN");
}

}  // namespace

}  // namespace result_tree_builder_test
