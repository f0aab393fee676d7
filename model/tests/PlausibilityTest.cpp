/*
 * Pins down how plausibility messages are collected, ranked and turned into text, without running
 * the checks on a position. The list tests cover one message per code, insertion order and the
 * choice of the most severe message. A table then ties each code to its text id and to the
 * severity per product mode. The text tests follow the path from code to text id to the installed
 * text provider, with the measured-value postfix appended at the end. That provider is shared
 * global state, so the fixture that installs it also has to remove it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "Plausibility.h"
#include "TextProvider.h"

namespace plausibility_test {

namespace {

// ---- the list ---------------------------------------------------------------------------------

TEST(PlausibilityList, SecondMessageWithTheSameCodeIsIgnored) {
    TPlausibilityList list;
    TPlausibility* first = list.NewPlausibility(505, ptLokalError, "A");
    // Stops the test here on null, because first is dereferenced further down.
    ASSERT_NE(first, nullptr);
    // The code alone decides what counts as a duplicate: a higher severity and another postfix do
    // not get the second message in. The caller receives null, so the result of NewPlausibility
    // must be checked before use.
    EXPECT_EQ(list.NewPlausibility(505, ptGlobalError, "B"), nullptr);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), first);
    // The surviving message still has its original severity and postfix, so the rejected call
    // neither upgrades nor overwrites it.
    EXPECT_EQ(first->PlausibilityCode(), 505);
    EXPECT_EQ(first->PlausibilityType(), ptLokalError);
    EXPECT_EQ(first->PlausibilityPostfix(), "A");
}

TEST(PlausibilityList, KeepsInsertionOrderAndAnswersByCode) {
    TPlausibilityList list;
    // The codes go in as 528, 505, 531, which is not numeric order, so a list that sorted by code
    // would fail the index checks below.
    list.NewPlausibility(528, ptLokalError, "");
    list.NewPlausibility(505, ptLokalError, "100 mm < 110 mm");
    list.NewPlausibility(531, ptLokalHinweis, "");

    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->PlausibilityCode(), 528);
    EXPECT_EQ(list.Items(1)->PlausibilityCode(), 505);
    EXPECT_EQ(list.Items(2)->PlausibilityCode(), 531);
    // An index just outside either end gives null instead of failing. The severity tests depend on
    // this for -1, their way of saying that no message is expected.
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(3), nullptr);
    EXPECT_TRUE(list.IsPlausibility(505));
    EXPECT_FALSE(list.IsPlausibility(507));

    // Clearing must also forget which codes were raised. If the duplicate check still remembered
    // 505, the second NewPlausibility below would return null.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.IsPlausibility(505));
    EXPECT_EQ(list.GetHardestPlausibility(), nullptr);
    // After clearing, a code can be raised again with a new postfix.
    ASSERT_NE(list.NewPlausibility(505, ptLokalError, "90 mm < 110 mm"), nullptr);
    EXPECT_EQ(list.Items(0)->PlausibilityPostfix(), "90 mm < 110 mm");
}

struct HardestCase {
    std::string name;
    std::vector<TPlausibilityType> types;  // added in this order with codes 501, 502, ...
    // Index into types, and so into the list, since messages keep their insertion order.
    int expectedIndex;                     // -1: none
};

class PlausibilityHardest : public ::testing::TestWithParam<HardestCase> {};

TEST_P(PlausibilityHardest, FirstMessageOfTheHighestSeverity) {
    const HardestCase& c = GetParam();
    TPlausibilityList list;
    // Every entry gets its own code because a repeated code would be dropped, and the list indexes
    // would then no longer match types. Three entries give 501, 502 and 503.
    for (size_t i = 0; i < c.types.size(); ++i)
        list.NewPlausibility(501 + static_cast<int32_t>(i), c.types[i], "");
    // Compares pointers, so the very same message is required and not just one of equal severity.
    // For the empty list, Items(-1) is null and the result must be null too.
    EXPECT_EQ(list.GetHardestPlausibility(), list.Items(c.expectedIndex));
}

// Ties go to the earliest message. With local hint, global error, local error, global error the
// answer is index 1 (code 502), not index 3, so a search has to replace its candidate only on a
// strictly higher severity.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlausibilityHardest,
    ::testing::Values(
        HardestCase{"empty list", {}, -1}, HardestCase{"single none", {ptNone}, 0},
        HardestCase{"hint, global error, local error, global error",
                    {ptLokalHinweis, ptGlobalError, ptLokalError, ptGlobalError},
                    1},
        HardestCase{"ascending", {ptNone, ptLokalHinweis, ptGlobalHinweis, ptLokalError, ptGlobalError}, 4},
        HardestCase{"descending", {ptGlobalError, ptLokalError, ptGlobalHinweis, ptLokalHinweis, ptNone}, 0},
        HardestCase{"global hint outranks local hint", {ptLokalHinweis, ptGlobalHinweis, ptLokalHinweis}, 1},
        HardestCase{"local error outranks global hint", {ptGlobalHinweis, ptLokalError}, 1},
        HardestCase{"equal errors keep the first", {ptLokalHinweis, ptLokalError, ptLokalError}, 1}),
    CaseNamer());

struct SeverityCase {
    std::string name;
    TPlausibilityType type;
    int rank;  // ascending severity
    bool error;
};

class PlausibilitySeverity : public ::testing::TestWithParam<SeverityCase> {};

TEST_P(PlausibilitySeverity, OrderAndErrorLevel) {
    const SeverityCase& c = GetParam();
    // The numeric enum values are fixed from 0 to 4 in ascending severity. Reordering the
    // enumerators or inserting one in between breaks this check.
    EXPECT_EQ(static_cast<int>(c.type), c.rank);
    // The error level starts at ptLokalError (3); a global hint (2) is still no error although it
    // outranks a local one.
    EXPECT_EQ(IsPlausibilityError(c.type), c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlausibilitySeverity,
                         ::testing::Values(SeverityCase{"none", ptNone, 0, false},
                                           SeverityCase{"local hint", ptLokalHinweis, 1, false},
                                           SeverityCase{"global hint", ptGlobalHinweis, 2, false},
                                           SeverityCase{"local error", ptLokalError, 3, true},
                                           SeverityCase{"global error", ptGlobalError, 4, true}),
                         CaseNamer());

// ---- codes: text id and the severity the checks raise ------------------------------------------

struct CodeCase {
    std::string name;
    int32_t code;
    int32_t textID;  // 0: no text
    // Expected severity in Europe and in the US; the US value applies to the imperial and the
    // metric mode alike.
    TPlausibilityType europe, us;
};

std::vector<CodeCase> CodeCases() {
    const TPlausibilityType N = ptNone, LH = ptLokalHinweis, GH = ptGlobalHinweis, LE = ptLokalError,
                            GE = ptGlobalError;
    struct Row {
        int32_t code, textID;
        TPlausibilityType europe, us;
    };
    // Text and severity are independent: 502 has text 1178 but is expected as ptNone. Code 537 is
    // the only row where the modes differ, a local error in Europe and a global one in the US. The
    // last two rows, 500 and 570, lie just outside the run 501 to 569 and must give no text id and
    // ptNone. A new code needs a row here, and 570 then stops being an outside value.
    const Row rows[] = {
        {501, 0, N, N},          {502, 1178, N, N},       {503, 1177, LE, LE},     {504, 1175, LE, LE},
        {505, 1174, LE, LE},     {506, 1176, LE, LE},     {507, 1179, LE, LE},     {508, 1180, LE, LE},
        {509, 1181, LE, LE},     {510, 1182, LE, LE},     {511, 1183, LE, LE},     {512, 1184, LE, LE},
        {513, 0, N, N},          {514, 0, N, N},          {515, 0, N, N},          {516, 0, N, N},
        {517, 0, N, N},          {518, 1189, LE, LE},     {519, 1238, LE, LE},     {520, 1247, LE, LE},
        {521, 0, N, N},          {522, 0, N, N},          {523, 0, N, N},          {524, 1291, N, N},
        {525, 1292, N, N},       {526, 1293, N, N},       {527, 1294, N, N},       {528, 1369, LE, LE},
        {529, 1402, N, N},       {530, 1420, N, N},       {531, 1421, LH, LH},     {532, 1425, GE, GE},
        {533, 0, N, N},          {534, 0, N, N},          {535, 1438, GE, GE},     {536, 1591, LE, LE},
        {537, 1592, LE, GE},     {538, 1593, GE, GE},     {539, 1594, LE, LE},     {540, 1595, LE, LE},
        {541, 1596, LE, LE},     {542, 1597, LE, LE},     {543, 1598, LE, LE},     {544, 1599, LE, LE},
        {545, 1600, LE, LE},     {546, 1601, LE, LE},     {547, 1602, GE, GE},     {548, 1603, LE, LE},
        {549, 1630, LE, LE},     {550, 1631, LE, LE},     {551, 1632, LE, LE},     {552, 1644, LE, LE},
        {553, 1744, GE, GE},     {554, 1745, GE, GE},     {555, 1746, GE, GE},     {556, 1763, GH, GH},
        {557, 1764, LE, LE},     {558, 20000004, GH, GH}, {559, 20000005, LE, LE}, {560, 20000021, GE, GE},
        {561, 20000022, GE, GE}, {562, 20000024, GE, GE}, {563, 29000100, LE, LE}, {564, 29000101, LE, LE},
        {565, 29000102, GE, GE}, {566, 29000103, LE, LE}, {567, 29000104, LE, LE}, {568, 29001103, GE, GE},
        {569, 29001108, GE, GE}, {500, 0, N, N},          {570, 0, N, N},
    };
    std::vector<CodeCase> cases;
    // The code goes into the case name so that each row has a distinct one.
    for (const Row& r : rows)
        cases.push_back({"code " + std::to_string(r.code), r.code, r.textID, r.europe, r.us});
    return cases;
}

class PlausibilityCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PlausibilityCode, TextIDAndRaisedSeverity) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(PlausibilityTextID(c.code), c.textID);
    EXPECT_EQ(PlausibilityRaisedAs(c.code, pmEurope), c.europe);
    EXPECT_EQ(PlausibilityRaisedAs(c.code, pmUSA_imperial), c.us);
    EXPECT_EQ(PlausibilityRaisedAs(c.code, pmUSA_metric), c.us);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, PlausibilityCode, ::testing::ValuesIn(CodeCases()), CaseNamer());

// ---- texts through the language service ---------------------------------------------------------

class FakeTexts final : public ITextProvider {
  public:
    // An unknown id gives an empty string, which lets the tests cover a code that has a text id
    // but no text behind it.
    std::string GetRes(int id) const override {
        const auto it = texts_.find(id);
        return it == texts_.end() ? std::string() : it->second;
    }

  private:
    // Holds just the texts for codes 505 (1174) and 558 (20000004). Code 507 maps to 1179, which
    // is left out on purpose of the unknown-id case, so adding it here would change that case.
    std::map<int, std::string> texts_ = {
        {1174, "The member thickness is not enough."},
        {20000004,
         "Seismic loads in the longitudinal direction of the channel have to be transferred by other "
         "suitable design measures."},
    };
};

struct TextCase {
    std::string name;
    int32_t code;
    std::string postfix;
    bool includePostString;
    std::string expected;
};

class PlausibilityText : public ::testing::TestWithParam<TextCase> {
  protected:
    // Hands out the address of a fixture member, so the provider is valid only as long as this
    // fixture object.
    void SetUp() override { SetTextProvider(&texts_); }
    // Must run before texts_ is destroyed, or the global pointer would dangle. It also restores
    // the state without a provider that the unbound test below needs.
    void TearDown() override { SetTextProvider(nullptr); }
    FakeTexts texts_;
};

TEST_P(PlausibilityText, AsString) {
    const TextCase& c = GetParam();
    // The severity is the same for all cases, as only code, postfix and the flag vary here.
    const TPlausibility p(c.code, ptLokalError, c.postfix);
    EXPECT_EQ(p.AsString(c.includePostString), c.expected);
}

// The separating blank depends on the postfix alone, not on whether a text was found. Code 501 has
// no text, so its result starts with a blank, while an empty postfix leaves no trailing blank
// after the text of 505.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlausibilityText,
    ::testing::Values(
        TextCase{"text and postfix", 505, "100 mm < 110 mm", true,
                 "The member thickness is not enough. 100 mm < 110 mm"},
        TextCase{"postfix not asked for", 505, "100 mm < 110 mm", false,
                 "The member thickness is not enough."},
        TextCase{"empty postfix adds no blank", 505, "", true, "The member thickness is not enough."},
        TextCase{"eight digit text id", 558, "", true,
                 "Seismic loads in the longitudinal direction of the channel have to be transferred by other "
                 "suitable design measures."},
        TextCase{"code 501 has no text", 501, "", true, ""},
        TextCase{"code 501 with postfix gives blank and postfix", 501, "4.000 in < 4.331 in", true,
                 " 4.000 in < 4.331 in"},
        TextCase{"unused code 513 has no text", 513, "", false, ""},
        TextCase{"text id unknown to the module", 507, "", true, ""}),
    CaseNamer());

// Uses plain TEST and not the fixture, so no provider is installed. Code 505 does have a text id,
// yet the text comes back empty instead of failing, and the blank before the postfix stays.
TEST(PlausibilityTextUnbound, WithoutLanguageServiceOnlyThePostfixRemains) {
    const TPlausibility p(505, ptLokalError, "100 mm < 110 mm");
    EXPECT_EQ(p.AsString(false), "");
    EXPECT_EQ(p.AsString(true), " 100 mm < 110 mm");
}

// ---- postfix texts of measured values -----------------------------------------------------------

struct PostfixCase {
    std::string name;
    double measured;
    TPostfixRelation relation;
    double admissible;
    TProductMode mode;
    // Matters for inches only: the Europe case that passes 2 still prints whole millimetres, "195
    // mm < 200 mm".
    int inchDecimals;
    std::string expected;
};

class PlausibilityPostfixText : public ::testing::TestWithParam<PostfixCase> {};

TEST_P(PlausibilityPostfixText, Formats) {
    const PostfixCase& c = GetParam();
    EXPECT_EQ(PlausibilityPostfix(c.measured, c.relation, c.admissible, c.mode, c.inchDecimals), c.expected);
}

using R = TPostfixRelation;
// The mode selects unit and decimals but converts nothing, so 4.0 in imperial mode prints as
// "4.000 in" and callers must pass values already in the mode's unit. Both numbers are rounded
// separately: 99.7 and 109.2 become "100 mm < 109 mm", and 11.811 with two decimals becomes 11.81.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlausibilityPostfixText,
    ::testing::Values(
        // "%.0f mm < %.0f mm"
        PostfixCase{"Europe member thickness", 100.0, R::Less, 110.0, pmEurope, 3, "100 mm < 110 mm"},
        // "%.3f in < %.3f in"
        PostfixCase{"US imperial member thickness", 4.0, R::Less, 4.331, pmUSA_imperial, 3,
                    "4.000 in < 4.331 in"},
        // US metric prints like Europe
        PostfixCase{"US metric spacing too big", 260.0, R::Greater, 250.0, pmUSA_metric, 3,
                    "260 mm > 250 mm"},
        PostfixCase{"inch spacing too big", 10.25, R::Greater, 10.0, pmUSA_imperial, 3,
                    "10.250 in > 10.000 in"},
        // 100.5 and 101.5 are exact binary halves: to the even neighbour, as "%.0f" does
        PostfixCase{"half rounds down to even", 100.5, R::Less, 101.5, pmEurope, 3, "100 mm < 102 mm"},
        PostfixCase{"fraction rounds to nearest", 99.7, R::Less, 109.2, pmEurope, 3, "100 mm < 109 mm"},
        // minimum channel length: "%.2f in < %.2f in"; Europe's "%d" minimum prints as "%.0f"
        PostfixCase{"imperial minimum length", 11.811, R::Less, 11.82, pmUSA_imperial, 2,
                    "11.81 in < 11.82 in"},
        PostfixCase{"Europe minimum length", 195.0, R::Less, 200.0, pmEurope, 2, "195 mm < 200 mm"}),
    CaseNamer());

}  // namespace

}  // namespace plausibility_test
