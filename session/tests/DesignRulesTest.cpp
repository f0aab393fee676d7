// The design rules an edit implies, applied by the session's change protocol without any window:
// each row is one edit and the position's state it must leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ChannelLoads.h"
#include "DesignRules.h"
#include "DesignSession.h"
#include "RegistryHelper.h"
#include "ScopedTempFolder.h"

namespace design_rules_test {

namespace {

struct TRuleCase {
    const char* name;
    // Whether a design method across families starts the position again (supervisor option).
    bool reinitOnFamilyChange;
    std::function<void(TPosition&)> prepare;
    // The edit as the views send it; a design method goes through the session first.
    TProductMode designMethod;
    TSessionEdit edit;
    std::function<void(const TPosition&)> expect;
};

constexpr double kCustomThickness = 987;

void Fatigue(TPosition& p, TLoadType type) {
    p.Geometry().SetChannelPosition(cpWand);
    p.Loads().SetLoadType(type);
    p.Loads().SetDynamischeBelastung(true);
}

TSessionEdit LoadTypeEdit(TLoadType type) {
    return {ciLasttyp, [type](TPosition& p) { p.Loads().SetLoadType(type); }};
}

TSessionEdit ChannelPositionEdit(TChannelPosition where) {
    return {ciChannelPosition, [where](TPosition& p) { p.Geometry().SetChannelPosition(where); }};
}

const TRuleCase kRules[] = {
    {"EuropeToUSImperialStartsAgainWithTheFirstLoadMidChannel",
     true,
     [](TPosition& p) {
         p.Geometry().SetChannelPosition(cpBoden);
         p.Geometry().SetBetondicke(kCustomThickness);
     },
     pmUSA_imperial,
     {ciDesignMethodUSImperial, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.ProductMode(), pmUSA_imperial);
         EXPECT_EQ(p.Geometry().ChannelPosition(), cpBoden);  // kept
         EXPECT_NE(p.Geometry().Betondicke(), kCustomThickness);
         ASSERT_EQ(p.Loads().LoadType(), ltSingle);
         // Hand calculation: the first load sits at half the channel length, not at 0.
         EXPECT_GT(p.Loads().LoadList()->GetLoad(0)->x(), 0);
         EXPECT_DOUBLE_EQ(p.Loads().LoadList()->GetLoad(0)->x(), p.Channel().Laenge() / 2);
     }},
    {"EuropeToUSImperialWithoutRestartOnlyClearsReinforcementAndSeismicCategory",
     false,
     [](TPosition& p) {
         p.Geometry().SetBetondicke(kCustomThickness);
         p.Reinforcement().SetVorhanden(true);
         p.Loads().SetSeismicKategorieType(seikCDEF);
     },
     pmUSA_imperial,
     {ciDesignMethodUSImperial, nullptr},
     [](const TPosition& p) {
         EXPECT_FALSE(p.Reinforcement().Vorhanden());
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikAB);
         EXPECT_NEAR(p.Geometry().Betondicke(), kCustomThickness / 25.4, 1e-9);  // converted only
     }},
    {"EuropeToEuropeKeepsTheInputsAndClearsReinforcementAndSeismicCategory",
     true,
     [](TPosition& p) {
         p.Geometry().SetBetondicke(kCustomThickness);
         p.Reinforcement().SetVorhanden(true);
         p.Loads().SetSeismicKategorieType(seikCDEF);
     },
     pmEurope,
     {ciDesignMethodEurope, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.Geometry().Betondicke(), kCustomThickness);
         EXPECT_FALSE(p.Reinforcement().Vorhanden());
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikAB);
     }},
    {"ABracketPositionTakesBracketLoads", true, [](TPosition& p) { p.Loads().SetLoadType(ltPair); }, pmEurope,
     ChannelPositionEdit(cpFrontFaceBracket),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().LoadType(), ltBracket); }},
    {"AMemberPositionAfterABracketTakesASingleLoad", true,
     [](TPosition& p) {
         p.Geometry().SetChannelPosition(cpGeneralBracket);
         p.Loads().SetLoadType(ltBracket);
     },
     pmEurope, ChannelPositionEdit(cpDecke),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().LoadType(), ltSingle); }},
    {"IrregularLoadsCarryNoFatigue", true, [](TPosition& p) { Fatigue(p, ltSingle); }, pmEurope,
     LoadTypeEdit(ltnonregular), [](const TPosition& p) { EXPECT_FALSE(p.Loads().DynamischeBelastung()); }},
    {"RegularLoadsKeepFatigue", true, [](TPosition& p) { Fatigue(p, ltSingle); }, pmEurope,
     LoadTypeEdit(ltRegular), [](const TPosition& p) { EXPECT_TRUE(p.Loads().DynamischeBelastung()); }},
    {"TheDesignLoadSwitchOfIrregularLoadsClearsFatigue",
     true,
     [](TPosition& p) { Fatigue(p, ltnonregular); },
     pmEurope,
     {ciBemessungslasten, [](TPosition& p) { p.Loads().SetBemessungslasten(false); }},
     [](const TPosition& p) { EXPECT_FALSE(p.Loads().DynamischeBelastung()); }},
    {"AnotherEditOfIrregularLoadsLeavesFatigue",
     true,
     [](TPosition& p) { Fatigue(p, ltnonregular); },
     pmEurope,
     {ciGammag, [](TPosition& p) { p.Loads().SetGammag(1.4); }},
     [](const TPosition& p) { EXPECT_TRUE(p.Loads().DynamischeBelastung()); }},
};

class DesignRulesTest : public ::testing::TestWithParam<TRuleCase> {
  protected:
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
    }

    const TScopedTempFolder folder_{"ankorade-design-rules-test"};
    TDesignSession session_;
};

TEST_P(DesignRulesTest, AnEditLeavesThePositionItImplies) {
    const TRuleCase& c = GetParam();
    TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", c.reinitOnFamilyChange,
                               "ReinitValues");
    TPosition& position = *session_.CurrentPosition();
    c.prepare(position);
    std::vector<int> refreshed;
    session_.SetRefreshHook([&](int item) { refreshed.push_back(item); });
    if (IsDesignMethodItem(c.edit.item)) session_.SetDesignMethod(c.designMethod);
    session_.Apply(c.edit);
    EXPECT_EQ(refreshed, std::vector<int>{c.edit.item});
    c.expect(position);
}

INSTANTIATE_TEST_SUITE_P(Edits, DesignRulesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The views refresh from the position the rules leave: the hook already reads the new load type.
TEST(DesignRulesOrder, TheRulesAreWrittenBeforeTheViewsRefresh) {
    const TScopedTempFolder folder{"ankorade-design-rules-order"};
    ::setenv("ANKORADE_USER_OPTIONS", (folder.Path() / "user.json").c_str(), 1);
    ::setenv("ANKORADE_MACHINE_OPTIONS", (folder.Path() / "machine.json").c_str(), 1);
    TDesignSession session;
    session.CreateProject("New project", 1033);
    TLoadType seen = ltSingle;
    session.SetRefreshHook([&](int) { seen = session.CurrentPosition()->Loads().LoadType(); });
    session.Apply(ChannelPositionEdit(cpTopOfSlabBracket));
    EXPECT_EQ(seen, ltBracket);
}

}  // namespace

}  // namespace design_rules_test
