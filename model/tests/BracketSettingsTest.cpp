// The bracket and the settings of a position: child binding, storage in the three modes, the
// bolt-group and pressure helpers, the bracket results and the product mode of a position.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Bracket.h"
#include "CaseNamer.h"
#include "Einstellungen.h"
#include "ModelTestSupport.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"
#include "VandrekUnits.h"

namespace bracket_settings_test {

namespace {

// A position-like parent: the settings give the mode; the bracket hangs under it.
struct PositionLike {
    // Must stay the first member: members are initialised in the order they are declared, and
    // parts is built from tree. Destruction runs the other way, so settings and bracket go before
    // the tree they are bound to.
    TUniversalList tree;
    TUniversalList* parts = tree.NewItem(nullptr, 0, "Position")->PrepareChildList();
    TEinstellungen settings;
    TBracket bracket;

    // The bracket takes its product mode from the settings, which is why they are its parent here
    // and are bound and given their mode first. In the tree both nodes are siblings under the
    // position, told apart by the type ids 11 and 10.
    explicit PositionLike(TProductMode mode = pmEurope) {
        settings.Initialize(parts->NewItem(nullptr, 11, "Einstellungen"));
        settings.SetBemessungsverfahren(mode);
        bracket.SetParent(&settings);
        bracket.Initialize(parts->NewItem(nullptr, 10, "Brackets"));
    }
    // The x values are in the unit of the mode set at the time of the call, so 4 means 4 in under
    // US imperial and reads as 100 mm in Europe.
    void AddBolts(const std::vector<double>& xs) {
        for (double x : xs) bracket.BracketScrewPositions()->NewItem()->Setx(x);
    }
    // Load cases are 0 design, 1 permanent, 2 variable and 3 earthquake; other numbers land in the
    // design list. Contact pressure is entered with a negative sign.
    void AddPressures(int loadCase, const std::vector<double>& sigmas) {
        for (double s : sigmas) bracket.GetPressurePointList(loadCase)->NewItem()->SetSigma(s);
    }
};

// ---- child nodes

TEST(BracketSettings, BindingCreatesTheSixChildrenInOrder) {
    // The order is part of what is checked: the result node has type id 3 but is created last,
    // after the pressure lists 4, 5 and 6.
    PositionLike p;
    const TUniversalList* children = p.bracket.UO()->ChildList();
    ASSERT_NE(children, nullptr);
    const std::pair<int, const char*> expected[] = {{1, "BracketScrewPositions"}, {2, "PressurePoints_d"},
                                                    {4, "PressurePoints_g"},      {5, "PressurePoints_q"},
                                                    {6, "PressurePoints_s"},      {3, "BracketResult"}};
    // Has to stop the test on a wrong count, because the loop and the checks after it index the
    // children up to 5.
    ASSERT_EQ(children->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(children->GetItem(i)->TypID(), expected[i].first) << i;
        EXPECT_EQ(children->GetItem(i)->Name(), expected[i].second) << i;
        // New ids count down, so the creation order shows in the ids as well.
        if (i > 0) {
            EXPECT_LT(children->GetItem(i)->ID(), children->GetItem(i - 1)->ID());
        }
    }
    // The result is bound to the child node itself, while the bolt and pressure lists are bound to
    // the child list beneath their node. Load case 1 is child 2, because the bolts and the design
    // points come first.
    EXPECT_EQ(p.bracket.BracketResult()->UO(), children->GetItem(5));
    EXPECT_EQ(p.bracket.BracketScrewPositions()->UL(), children->GetItem(0)->ChildList());
    EXPECT_EQ(p.bracket.GetPressurePointList(1)->UL(), children->GetItem(2)->ChildList());
}

// Binds a second bracket to a node that already has its children, one of them renamed. A search by
// name would miss the renamed node and could add a seventh child; found by type id, the count
// stays at 6 and the two bolts are seen through the new object.
TEST(BracketSettings, RebindingFindsChildrenByTypeIdOnly) {
    PositionLike p;
    TUniversalList* children = p.bracket.UO()->ChildList();
    children->GetItem(0)->SetName("Bolts, renamed");
    p.AddBolts({10, 20});
    TBracket again;
    again.SetParent(&p.settings);
    again.Initialize(p.bracket.UO());
    EXPECT_EQ(children->Count(), 6);
    EXPECT_EQ(again.BracketScrewPositions()->Count(), 2);
}

struct PressureListCase {
    std::string name;
    int index;
    int expectedTypID;
};

class BracketPressureListTest : public ::testing::TestWithParam<PressureListCase> {};

// Goes from the list back up to the node that holds it and compares the type id, so the test needs
// no pressure points.
TEST_P(BracketPressureListTest, LoadCaseSelectsTheList) {
    PositionLike p;
    TPressurePointList* list = p.bracket.GetPressurePointList(GetParam().index);
    EXPECT_EQ(list->UL()->ParentObject()->TypID(), GetParam().expectedTypID);
}

// The type ids do not follow from the index by one formula: 0 gives 2, but 1 to 3 give 4 to 6,
// since 3 belongs to the result node.
INSTANTIATE_TEST_SUITE_P(BracketSettings, BracketPressureListTest,
                         ::testing::Values(PressureListCase{"0 design", 0, 2},
                                           PressureListCase{"1 permanent", 1, 4},
                                           PressureListCase{"2 variable", 2, 5},
                                           PressureListCase{"3 earthquake", 3, 6},
                                           PressureListCase{"7 falls back to design", 7, 2},
                                           PressureListCase{"minus 1 falls back to design", -1, 2}),
                         CaseNamer{});

TEST(BracketSettings, ClearPressurePointsEmptiesAllFourLists) {
    PositionLike p;
    for (int k = 0; k < 4; ++k) p.AddPressures(k, {-1.0, -2.0});
    p.bracket.ClearPressurePoints();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.bracket.GetPressurePointList(k)->Count(), 0);
        // Checks the tree as well as the list object, so that points dropped from the list cannot
        // stay behind as stored nodes.
        EXPECT_EQ(p.bracket.GetPressurePointList(k)->UL()->Count(), 0);
    }
}

// ---- bolt group

struct BoltGroupCase {
    std::string name;
    std::vector<double> xs;
    double centre, ip;
};

class BracketBoltGroupTest : public ::testing::TestWithParam<BoltGroupCase> {};

// The centre is the mean of the x values and the polar moment is the sum of the squared distances
// from it. An empty group must give 0 for both, with no division by the bolt count, and a single
// bolt has no distance to its own centre.
TEST_P(BracketBoltGroupTest, CentreAndPolarMoment) {
    PositionLike p;
    p.AddBolts(GetParam().xs);
    EXPECT_DOUBLE_EQ(p.bracket.GetTorsionsschwerpunkt(), GetParam().centre);
    EXPECT_DOUBLE_EQ(p.bracket.GetIP(), GetParam().ip);
}

INSTANTIATE_TEST_SUITE_P(BracketSettings, BracketBoltGroupTest,
                         ::testing::Values(
                             // (0 + 100 + 200) / 3 = 100; 100² + 0 + 100² = 20000
                             BoltGroupCase{"three bolts 0 100 200", {0, 100, 200}, 100, 20000},
                             BoltGroupCase{"no bolts", {}, 0, 0},
                             // 480 / 4 = 120; 90² + 30² + 30² + 90² = 18000
                             BoltGroupCase{"four bolts 30 to 210", {30, 90, 150, 210}, 120, 18000},
                             BoltGroupCase{"one bolt", {75}, 75, 0}),
                         CaseNamer{});

// ---- contact pressure with the earthquake rule

struct MaxPressureCase {
    std::string name;
    std::vector<double> design, seismic;
    TSeismicType type;
    double omega;
    double expected;
};

class BracketMaxPressureTest : public ::testing::TestWithParam<MaxPressureCase> {};

// With D as the largest design pressure and E as the largest earthquake pressure, option D gives D
// - E + omega x E once E is above 0.2 x D. Otherwise the result is D. E is taken out first because
// D already contains it; adding omega x E alone would count it twice.
TEST_P(BracketMaxPressureTest, DesignPressureWithTheOptionDAmplification) {
    const MaxPressureCase& c = GetParam();
    PositionLike p;
    p.AddPressures(0, c.design);
    p.AddPressures(3, c.seismic);
    EXPECT_DOUBLE_EQ(p.bracket.GetMaxPressure(c.type, c.omega), c.expected);
}

INSTANTIATE_TEST_SUITE_P(BracketSettings, BracketMaxPressureTest,
                         ::testing::Values(
                             // 10 - 3 + 3 × 2.5 = 14.5 (3 > 0.2 × 10)
                             MaxPressureCase{"option D, 3 of 10", {-10, -4}, {-3, -1}, seiOptionD, 2.5, 14.5},
                             // 2 is not above 0.2 × 10
                             MaxPressureCase{"option D, 2 of 10", {-10}, {-2}, seiOptionD, 2.5, 10},
                             MaxPressureCase{"option C ignores the share", {-10}, {-3}, seiOptionC, 2.5, 10},
                             MaxPressureCase{"no points", {}, {}, seiOptionD, 2.5, 0}),
                         CaseNamer{});

// The tensile 1.5 is ignored and the sign is turned, giving 3.2. The -50 in the permanent list
// must have no effect.
TEST(BracketSettings, PlainMaxPressureReadsTheDesignPoints) {
    PositionLike p;
    p.AddPressures(0, {-3.2, 1.5});
    p.AddPressures(1, {-50});
    EXPECT_DOUBLE_EQ(p.bracket.GetMaxPressure(), 3.2);
}

// ---- values in the three modes

struct BracketValueCase {
    std::string name;
    std::function<void(TBracket&, double)> set;
    std::function<double(const TBracket&)> get;
    int tag;  // Europe tag n; 100 + n, 200 + n
    TProductMode mode;
    double value;
    // In the order Europe, US imperial, US metric, the same as the tags n, 100 + n and 200 + n.
    double expected[3];
    // True where the Europe value is stored as a whole number; the values of the two US modes are
    // not rounded.
    bool europeLongInt;
};

class BracketModeValueTest : public ::testing::TestWithParam<BracketValueCase> {};

// One write in the row's mode must fill all three tags. Reading afterwards in each mode then needs
// no conversion, and only the settings change between the reads.
TEST_P(BracketModeValueTest, WritesAllModesAndReadsEachFromTheOthers) {
    const BracketValueCase& c = GetParam();
    PositionLike p(c.mode);
    c.set(p.bracket, c.value);
    const int tags[3] = {c.tag, 100 + c.tag, 200 + c.tag};
    for (int m = 0; m < 3; ++m) EXPECT_NEAR(Stored(p.bracket.UO(), tags[m]), c.expected[m], 1e-9) << tags[m];
    EXPECT_EQ(StoredAsLongInt(p.bracket.UO(), c.tag), c.europeLongInt);
    for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        p.settings.SetBemessungsverfahren(m);
        // The mode itself is the index into expected, so this relies on the enumerators having the
        // values 0, 1 and 2 in the order of that array.
        EXPECT_NEAR(c.get(p.bracket), c.expected[m], 1e-9) << "read in mode " << int(m);
    }
}

// Expands to two lambdas with a comma between them, which fill the set and get fields of a row.
// The setter name is pasted together, so BRACKET_VALUE(Ue) calls SetUe and Ue.
#define BRACKET_VALUE(prop) \
    [](TBracket& b, double v) { b.Set##prop(v); }, [](const TBracket& b) { return b.prop(); }

// The factors are per newton and per newton metre, hence the 1000: 1 kN = 224.808943871 lb and 1
// kNm = 8850.74576738 lb-in.
const double kLbPerKN = 1000 * 0.224808943871;
const double kLbInPerKNm = 1000 * 8.85074576738;

// Lengths differ by property in two ways: the inch factor is 25 or 25.4, and the Europe value is a
// whole number or a Double. Swapping either one changes stored values, as with d, where 6 in is
// 152 and not 150.
INSTANTIATE_TEST_SUITE_P(
    BracketSettings, BracketModeValueTest,
    ::testing::Values(
        // round factor, whole mm: 4 in × 25 = 100
        BracketValueCase{"b 4 in", BRACKET_VALUE(b), 1, pmUSA_imperial, 4, {100, 4, 100}, true},
        // exact factor, whole mm: 6 in × 25.4 = 152.4, Europe 152
        BracketValueCase{"d 6 in", BRACKET_VALUE(d), 2, pmUSA_imperial, 6, {152, 6, 152.4}, true},
        // 152.4 mm rounds in Europe only; 152.4 / 25.4 = 6
        BracketValueCase{"Ue 152.4 mm", BRACKET_VALUE(Ue), 5, pmUSA_metric, 152.4, {152, 6, 152.4}, true},
        // 2.5 in × 25 = 62.5, rounded half to even: 62
        BracketValueCase{
            "startX 2.5 in", BRACKET_VALUE(startX), 13, pmUSA_imperial, 2.5, {62, 2.5, 62.5}, true},
        // round factor, Double: 3 in × 25 = 75
        BracketValueCase{"x1 3 in", BRACKET_VALUE(x1), 9, pmUSA_imperial, 3, {75, 3, 75}, false},
        // exact factor, Double: 3 in × 25.4 = 76.2
        BracketValueCase{"z1 3 in", BRACKET_VALUE(z1), 11, pmUSA_imperial, 3, {76.2, 3, 76.2}, false},
        // 5 mm / 25.4 = 0.19685...
        BracketValueCase{"hp 5 mm", BRACKET_VALUE(hp), 31, pmEurope, 5, {5, 5 / 25.4, 5}, false},
        BracketValueCase{"Schraubendurchmesser 0.5 in",
                         BRACKET_VALUE(Schraubendurchmesser),
                         44,
                         pmUSA_imperial,
                         0.5,
                         {13, 0.5, 12.7},
                         true},  // 12.7 → 13
        // 2.5 kN × 224.808943871 = 562.0223596775 lb
        BracketValueCase{"N 2.5 kN", BRACKET_VALUE(N), 6, pmEurope, 2.5, {2.5, 2.5 * kLbPerKN, 2.5}, false},
        BracketValueCase{"VzuE 1 kN", BRACKET_VALUE(VzuE), 47, pmUSA_metric, 1, {1, kLbPerKN, 1}, false},
        // 1 kNm × 8850.74576738 lb-in
        BracketValueCase{"Mx 1 kNm", BRACKET_VALUE(Mx), 14, pmEurope, 1, {1, kLbInPerKNm, 1}, false},
        BracketValueCase{"MxuE 1 kNm", BRACKET_VALUE(MxuE), 48, pmEurope, 1, {1, kLbInPerKNm, 1}, false},
        // 8850.74576738 lb-in back to 1 kNm
        BracketValueCase{"MzuE from lb-in",
                         BRACKET_VALUE(MzuE),
                         50,
                         pmUSA_imperial,
                         kLbInPerKNm,
                         {1, kLbInPerKNm, 1},
                         false}),
    CaseNamer{});

// The argument matters as much as the load: with false the answer stays false even after Vy has
// been set to 2.
TEST(BracketSettings, HasLaengslastOnlyWithDesignInput) {
    PositionLike p;
    EXPECT_FALSE(p.bracket.HasLaengslast(true));
    p.bracket.SetVy(2);
    EXPECT_TRUE(p.bracket.HasLaengslast(true));
    EXPECT_FALSE(p.bracket.HasLaengslast(false));
}

// ---- bracket results

struct ResultCase {
    std::string name;
    TBracketResultValue value;
    int loadCase;
    double input;  // in pmEurope
    int europeTag;
    double imperial;  // stored under 100 + tag
};

class BracketResultTagTest : public ::testing::TestWithParam<ResultCase> {};

// The value goes in under Europe, so its tag and the metric tag hold the input unchanged and just
// the imperial one is converted. The last check changes the mode and must read that stored
// imperial value back.
TEST_P(BracketResultTagTest, StoresTheTableTagsForEveryMode) {
    const ResultCase& c = GetParam();
    PositionLike p;
    TBracketResult& r = *p.bracket.BracketResult();
    r.SetValue(c.value, c.loadCase, c.input);
    EXPECT_EQ(TBracketResult::Tag(c.value, c.loadCase), c.europeTag);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), c.europeTag), c.input);
    EXPECT_NEAR(Stored(r.UO(), 100 + c.europeTag), c.imperial, 1e-9);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), 200 + c.europeTag), c.input);
    p.settings.SetBemessungsverfahren(pmUSA_imperial);
    EXPECT_NEAR(r.GetValue(c.value, c.loadCase), c.imperial, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BracketSettings, BracketResultTagTest,
                         ::testing::Values(
                             // 2.5 × 224.808943871 = 562.0223596775
                             ResultCase{"N 2.5 kN case 0", rvN, 0, 2.5, 11, 562.0223596775},
                             // 1 × 8850.74576738
                             ResultCase{"Mz 1 kNm case 3", rvMz, 3, 1, 62, 8850.74576738},
                             ResultCase{"Vx 1 kN case 1", rvVx, 1, 1, 18, 224.808943871},
                             ResultCase{"My 2 kNm case 2", rvMy, 2, 2, 28, 2 * 8850.74576738},
                             // centroid x with the round factor: 5 / 25 = 0.2
                             ResultCase{"Schwerpunkt x 5 case 1", rvSchwerpunktX, 1, 5, 29, 0.2},
                             // centroid y with the exact factor: 2 / 25.4
                             ResultCase{"Schwerpunkt y 2 case 1", rvSchwerpunktY, 1, 2, 30, 2 / 25.4},
                             // angles are not converted
                             ResultCase{"w0 225 case 0", rvw0, 0, 225, 9, 225},
                             ResultCase{"w0II 10 case 3", rvw0II, 3, 10, 66, 10}),
                         CaseNamer{});

// Load cases run from 0 to 3. A write to case 4 must not spill into a neighbouring tag, so the
// cases 0 to 3 are read again afterwards.
TEST(BracketSettings, ResultsOutsideTheTableReadZeroAndWriteNothing) {
    PositionLike p;
    TBracketResult& r = *p.bracket.BracketResult();
    r.SetN(0, 2.5);
    EXPECT_DOUBLE_EQ(r.GetN(0), 2.5);
    EXPECT_EQ(r.GetN(5), 0.0);
    EXPECT_EQ(r.GetMz(-1), 0.0);
    r.SetN(4, 7);  // case 4 does not exist: nothing is written
    EXPECT_DOUBLE_EQ(r.GetN(0), 2.5);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(r.GetN(k), 0.0) << k;
}

// Tags 29 and 30 are x and y for load case 1, so 230 is y in US metric. The II pair for load case
// 0 uses tags 3 and 4.
TEST(BracketSettings, SchwerpunktWritesBothColumns) {
    PositionLike p;
    TBracketResult& r = *p.bracket.BracketResult();
    r.SetSchwerpunkt(1, 5, 2);
    r.SetSchwerpunktII(0, 3, 4);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), 29), 5);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), 230), 2);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), 3), 3);
    EXPECT_DOUBLE_EQ(Stored(r.UO(), 4), 4);
}

// ---- settings

struct ModeCodeCase {
    std::string name;
    // False leaves the tag unwritten, so the stored value of that row is not used.
    bool present;
    int32_t stored;
    TProductMode expected;
};

class SettingsModeCodeTest : public ::testing::TestWithParam<ModeCodeCase> {};

TEST_P(SettingsModeCodeTest, StoredCodeGivesTheProductMode) {
    TUniversalList tree;
    TEinstellungen settings;  // no parent needed: the settings answer the mode themselves
    settings.Initialize(tree.NewItem(nullptr, 11, "Einstellungen"));
    // The value comes before the tag here: the code is written under tag 1.
    if (GetParam().present) SetShortProp_LongInt(settings.UO(), GetParam().stored, 1);
    EXPECT_EQ(settings.Bemessungsverfahren(), GetParam().expected);
    EXPECT_EQ(settings.ProductMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    BracketSettings, SettingsModeCodeTest,
    ::testing::Values(ModeCodeCase{"absent", false, 0, pmEurope}, ModeCodeCase{"code 0", true, 0, pmEurope},
                      ModeCodeCase{"code 1", true, 1, pmEurope}, ModeCodeCase{"code 2", true, 2, pmUSA_imperial},
                      ModeCodeCase{"code 3", true, 3, pmUSA_metric}, ModeCodeCase{"code 4", true, 4, pmEurope}),
    CaseNamer{});

// The stored codes start at 1, and a mode outside the three is stored as 1, the code for Europe.
// The two further settings read 7.0 and 0 as long as nothing has been written.
TEST(BracketSettings, SettingsStoreOneTwoThree) {
    TUniversalList tree;
    TEinstellungen settings;
    settings.Initialize(tree.NewItem(nullptr, 11, "Einstellungen"));
    const std::pair<TProductMode, int> codes[] = {{pmEurope, 1}, {pmUSA_imperial, 2}, {pmUSA_metric, 3}};
    for (const auto& [mode, code] : codes) {
        settings.SetBemessungsverfahren(mode);
        EXPECT_EQ(Stored(settings.UO(), 1), code);
    }
    settings.SetBemessungsverfahren(static_cast<TProductMode>(9));
    EXPECT_EQ(Stored(settings.UO(), 1), 1);

    EXPECT_DOUBLE_EQ(settings.EStahlDurchEBeton(), 7.0);
    EXPECT_EQ(settings.LanguageID(), 0);
    settings.SetEStahlDurchEBeton(6.5);
    settings.SetLanguageID(1031);
    EXPECT_DOUBLE_EQ(settings.EStahlDurchEBeton(), 6.5);
    EXPECT_EQ(settings.LanguageID(), 1031);
}

TEST(BracketSettings, SwitchingTheModeChangesNoStoredValue) {
    PositionLike p(pmUSA_imperial);
    p.bracket.Setd(6);
    p.AddBolts({4});
    p.settings.SetBemessungsverfahren(pmEurope);
    p.settings.SetBemessungsverfahren(pmUSA_imperial);
    EXPECT_DOUBLE_EQ(p.bracket.d(), 6);
    EXPECT_DOUBLE_EQ(p.bracket.BracketScrewPositions()->Items(0)->x(), 4);
    p.settings.SetBemessungsverfahren(pmEurope);
    EXPECT_DOUBLE_EQ(p.bracket.BracketScrewPositions()->Items(0)->x(), 100);  // 4 × 25
}

}  // namespace

#undef BRACKET_VALUE

}  // namespace bracket_settings_test
