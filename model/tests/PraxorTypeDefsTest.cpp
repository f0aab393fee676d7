/*
 * Pins the model's basic types against the values other code and saved data rely on: enumerator
 * numbers, the reading of stored codes, interaction records, a list of doubles, a set of flags,
 * tolerant comparison and the text provider. The table-driven parts share one shape: a row struct
 * with a name, a fixture taking that row, one TEST_P body that compares, and an instantiation that
 * lists the rows and names them through CaseNamer. The remaining tests build their objects
 * locally. The text provider is state shared by the whole process, so the test that binds one also
 * unbinds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNamer.h"
#include "CommonTypeDefs.h"
#include "PraxorTypeDefs.h"
#include "TextProvider.h"

namespace praxor_type_defs_test {

namespace {

// ---- ordinals: these numbers are stored in files and hand-over streams -----------------------

struct OrdinalCase {
    std::string name;
    // The enumerators convert to int on their way into the row, which lets one table hold values
    // of many unrelated enum types.
    int actual;
    int expected;
};

// GoogleTest prints a parameter through this operator when a row fails; without it the message
// would show the raw bytes of the struct. It has to stay in the namespace of the row type to be
// found.
std::ostream& operator<<(std::ostream& os, const OrdinalCase& c) { return os << c.name; }

class Ordinals : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(Ordinals, MatchTheStoredNumbers) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// A pinned enumerator fails as soon as its number shifts, for instance when another is inserted
// ahead of it in a list numbered by position. The grades show the arithmetic: bgLPsi2500 is 30 and
// twelve steps of 500 lead to bgLPsi8500 at 42; bgPsi2500 follows at 43 and the same twelve steps
// end at 55, which with the zero makes 56 grades. The Count rows for verifications (31 and 32) and
// languages (13 and 14) tie the last pinned number to the total in the same way.
INSTANTIATE_TEST_SUITE_P(TypeDefs, Ordinals,
                         ::testing::ValuesIn(std::vector<OrdinalCase>{
                             {"rmNone is 2", rmNone, 2},
                             {"atT140 is 4", atT140, 4},
                             {"bgCube35 is 14", bgCube35, 14},
                             {"bgLC12_13 is 16", bgLC12_13, 16},
                             {"bgLC80_88 is 28", bgLC80_88, 28},
                             {"bgC30_37_TWK94 is 29", bgC30_37_TWK94, 29},
                             {"bgLPsi2500 is 30", bgLPsi2500, 30},
                             {"bgLPsi8500 is 42 (30 + (8500 - 2500) / 500)", bgLPsi8500, 42},
                             {"bgPsi2500 is 43", bgPsi2500, 43},
                             {"bgPsi8500 is 55", bgPsi8500, 55},
                             {"56 concrete grades", TEnumTraits<TBetonGuete>::Count, 56},
                             {"stXUW is 8", stXUW, 8},
                             {"gr2DErgebnis is 4", gr2DErgebnis, 4},
                             {"lwVxq is 9", lwVxq, 9},
                             {"pmUSA_metric is 2", pmUSA_metric, 2},
                             {"gdtM30 is 9", gdtM30, 9},
                             {"fwdR120 is 4", fwdR120, 4},
                             {"brMehrseitig is 3", brMehrseitig, 3},
                             {"ltBracket is 4", ltBracket, 4},
                             {"rbst6 is 4", rbst6, 4},
                             {"cpGeneralBracket is 7", cpGeneralBracket, 7},
                             {"ptGlobalError is 4", ptGlobalError, 4},
                             {"rs105 is 2", rs105, 2},
                             {"nwQuerBetonlantenbruch2_2 is 12", nwQuerBetonlantenbruch2_2, 12},
                             {"nwQuerTolvar_Veda is 15", nwQuerTolvar_Veda, 15},
                             {"nwInteraktionAnkerBeton is 26", nwInteraktionAnkerBeton, 26},
                             {"nwQuerZulagebewehrungLoad is 31", nwQuerZulagebewehrungLoad, 31},
                             {"32 verifications", TEnumTraits<TNachweistyp>::Count, 32},
                             {"rtLang is 3", rtLang, 3},
                             {"uaZoomBewehrungQuer is 8", uaZoomBewehrungQuer, 8},
                             {"nfFormel46 is 3", nfFormel46, 3},
                             {"tna2 is 2", tna2, 2},
                             {"zbfGeraderBuegel is 1", zbfGeraderBuegel, 1},
                             {"seikCDEF is 2", seikCDEF, 2},
                             {"seiOptionD is 3", seiOptionD, 3},
                             {"lsesp is 11", lsesp, 11},
                             {"lsIT_CH is 13", lsIT_CH, 13},
                             {"14 languages", TEnumTraits<TLanguageselect>::Count, 14},
                         }),
                         CaseNamer());

// ---- stored codes ----------------------------------------------------------------------------

struct CodeCase {
    std::string name;
    // The conversion runs while the table is built, so the test body only compares two integers.
    int actual;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const CodeCase& c) { return os << c.name; }

class StoredCodes : public ::testing::TestWithParam<CodeCase> {};

// The body serves both directions: codes read into enumerators and, in the "stores" rows,
// enumerators written back as codes.
TEST_P(StoredCodes, UnknownCodesReadAsTheDefault) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// A code outside the enum falls back to a default chosen per type, below the range (-1) as well as
// above it (7 for the load type), unless the caller passes a fallback as the second argument. The
// product mode has two codings that must not be mixed: 2 means pmUSA_imperial as a position code
// but pmUSA_metric as an option code. The position coding does not round-trip for every input: 0
// reads as pmEurope, which is stored as 1.
INSTANTIATE_TEST_SUITE_P(
    TypeDefs, StoredCodes,
    ::testing::ValuesIn(std::vector<CodeCase>{
        {"load type 7 reads ltSingle", FromStoredCode<TLoadType>(7), ltSingle},
        {"load type 4 reads ltBracket", FromStoredCode<TLoadType>(4), ltBracket},
        {"load type -1 reads ltSingle", FromStoredCode<TLoadType>(-1), ltSingle},
        {"bond zone 5 reads VBI", FromStoredCode<TVerbundbereich>(5), VBI},
        {"bond zone 1 reads VBII", FromStoredCode<TVerbundbereich>(1), VBII},
        {"stirrup form 2 reads zbfWinkelBuegl", FromStoredCode<TZugBuegelForm>(2), zbfWinkelBuegl},
        {"channel position 8 reads cpDecke", FromStoredCode<TChannelPosition>(8), cpDecke},
        {"fallback given: 9 reads seiOptionB", FromStoredCode<TSeismicType>(9, seiOptionB), seiOptionB},
        {"position mode 0 reads pmEurope", ProductModeFromPositionCode(0), pmEurope},
        {"position mode 1 reads pmEurope", ProductModeFromPositionCode(1), pmEurope},
        {"position mode 2 reads pmUSA_imperial", ProductModeFromPositionCode(2), pmUSA_imperial},
        {"position mode 3 reads pmUSA_metric", ProductModeFromPositionCode(3), pmUSA_metric},
        {"position mode 4 reads pmEurope", ProductModeFromPositionCode(4), pmEurope},
        {"pmUSA_imperial stores 2", PositionCodeFromProductMode(pmUSA_imperial), 2},
        {"pmUSA_metric stores 3", PositionCodeFromProductMode(pmUSA_metric), 3},
        {"pmEurope stores 1", PositionCodeFromProductMode(pmEurope), 1},
        {"option mode 2 reads pmUSA_metric", ProductModeFromOptionCode(2), pmUSA_metric},
        {"option mode 3 reads pmEurope", ProductModeFromOptionCode(3), pmEurope},
    }),
    CaseNamer());

// ---- interaction records ---------------------------------------------------------------------

TEST(InteraktionResult, InitSetsIdsToMinusOneAndEverythingElseToZero) {
    // The fields get values other than the reset ones first, so that a field the init function
    // skips is noticed.
    TInteraktionResultEU eu;
    eu.AnchorID = 4;
    eu.LoadID = 2;
    eu.betaNAnchorStahl = 0.7;
    eu.ValueLoadScrew = 88;
    eu.NachweisFormatRail = nfFormel45;
    InitInteraktionResultEU(eu);
    EXPECT_EQ(eu.AnchorID, -1);
    EXPECT_EQ(eu.LoadID, -1);
    EXPECT_EQ(eu.betaNAnchorStahl, 0.0);
    EXPECT_EQ(eu.ValueLoadScrew, 0.0);
    EXPECT_EQ(eu.NachweisFormatRail, nfOhneInteraktion);
    // The 88 put into ValueLoadScrew above would come back here if the reset had missed it.
    EXPECT_EQ(GetMaxInteraktionEU(eu), 0.0);

    // The US record carries verification fields of its own type besides the formats; they reset to
    // tnanone.
    TInteraktionResultUS us;
    us.LoadID = 9;
    us.alphaAnchorConnectionStahl = 1.5;
    us.NachweisLoadRail = tna2;
    us.NachweisFormatScrew = nfFormel44;
    InitInteraktionResultUS(us);
    EXPECT_EQ(us.AnchorID, -1);
    EXPECT_EQ(us.LoadID, -1);
    EXPECT_EQ(us.alphaAnchorConnectionStahl, 0.0);
    EXPECT_EQ(us.NachweisLoadRail, tnanone);
    EXPECT_EQ(us.NachweisFormatScrew, nfOhneInteraktion);
    EXPECT_EQ(GetMaxInteraktionUS(us), 0.0);
}

TEST(InteraktionResult, MaxTakesTheLargestValueField) {
    // No init call comes first, so the result also relies on a default-constructed record holding
    // no larger Value field.
    TInteraktionResultEU eu;
    eu.ValueAnchorBeton = 30;
    eu.ValueAnchorStahl = 70;
    eu.ValueLoadRail = 50;
    eu.ValueLoadScrew = 10;
    eu.betaNAnchorBeton = 500;  // a beta is not a Value field
    EXPECT_EQ(GetMaxInteraktionEU(eu), 70.0);

    TInteraktionResultUS us;
    us.ValueAnchorBeton = 30;
    us.ValueAnchorStahl = 70;
    us.ValueAnchorConnectionStahl = 95;  // only the US record has this one
    us.ValueLoadRail = 50;
    us.ValueLoadScrew = 10;
    // Looking only at the four Value fields set in both records would give 70; the 95 proves that
    // the additional one takes part.
    EXPECT_EQ(GetMaxInteraktionUS(us), 95.0);
}

// ---- TGenericDoubleList ----------------------------------------------------------------------

struct DoubleListCase {
    std::string name;
    std::vector<double> values;
    // The first value goes by insertion, not by size: the row 1, 5, -2 expects 1 as first although
    // -2 is the minimum.
    double first, max, min;
};

std::ostream& operator<<(std::ostream& os, const DoubleListCase& c) { return os << c.name; }

class GenericDoubleList : public ::testing::TestWithParam<DoubleListCase> {};

TEST_P(GenericDoubleList, Queries) {
    TGenericDoubleList list;
    for (double v : GetParam().values) list.Add(v);
    EXPECT_EQ(list.GetFirstValue(), GetParam().first);
    EXPECT_EQ(list.MaxValue(), GetParam().max);
    EXPECT_EQ(list.MinValue(), GetParam().min);
}

// An empty list answers a maximum below its minimum, so a caller cannot take the two as a range
// without knowing that the list has values. In the row with only -3e9, a running maximum started
// at -2147483647 would never be replaced, since -3e9 is smaller; the expected -3e9 rules that out.
INSTANTIATE_TEST_SUITE_P(TypeDefs, GenericDoubleList,
                         ::testing::ValuesIn(std::vector<DoubleListCase>{
                             {"empty_gives_the_sentinels", {}, 0.0, -2147483647.0, 2147483647.0},
                             {"mixed", {1.0, 5.0, -2.0}, 1.0, 5.0, -2.0},
                             // Deliberately not the sentinels (-2147483647 and 2147483647): a list beyond
                             // them answers its true extremes.
                             {"all_below_the_max_sentinel", {-3e9}, -3e9, -3e9, -3e9},
                             {"all_above_the_min_sentinel", {3e9}, 3e9, 3e9, 3e9},
                         }),
                         CaseNamer());

TEST(ShowMassketten, IncludeExcludeContains) {
    TShowMassketten s{smLasten, smRest};
    EXPECT_TRUE(s.Contains(smLasten));
    EXPECT_FALSE(s.Contains(smSchiene));
    // Two members give two set bits, 0 and 3 (1 + 8 = 9), so this pins the bit layout and not just
    // the membership.
    EXPECT_EQ(s.Bits(), 0b1001);
    s.Exclude(smLasten);
    s.Include(smBeton);
    // smRest has to survive both calls, since neither of them names it.
    EXPECT_EQ(s, (TShowMassketten{smBeton, smRest}));
    EXPECT_TRUE(TShowMassketten{}.Empty());
}

// ---- model tolerance -------------------------------------------------------------------------

struct SameCase {
    std::string name;
    double a, b;
    bool same;
};

std::ostream& operator<<(std::ostream& os, const SameCase& c) { return os << c.name; }

class ModelTolerance : public ::testing::TestWithParam<SameCase> {};

// Equality is asked in both argument orders because the tolerance must not depend on which value
// comes first. ModelGreater has to be its exact opposite here: a value larger by less than the
// tolerance is not greater.
TEST_P(ModelTolerance, SameValueAndGreater) {
    const auto& c = GetParam();
    EXPECT_EQ(ModelSameValue(c.a, c.b), c.same);
    EXPECT_EQ(ModelSameValue(c.b, c.a), c.same);
    EXPECT_EQ(ModelGreater(c.b, c.a), !c.same);  // every row has b > a
}

// The differences keep well clear of the limit, such as 5e-7 and 2e-6 around 1e-6, so that
// rounding in the sums cannot change the outcome: doubles near 1e6 lie about 1.2e-10 apart.
INSTANTIATE_TEST_SUITE_P(
    TypeDefs, ModelTolerance,
    ::testing::ValuesIn(std::vector<SameCase>{
        {"within_the_absolute_floor", 1.0, 1.0 + 5e-13, true},         // eps = max(1e-12, 1e-12)
        {"beyond_the_absolute_floor", 0.0, 2e-12, false},              // eps = 1e-12
        {"relative_for_large_values", 1e6, 1e6 + 5e-7, true},          // eps = 1e6 * 1e-12 = 1e-6
        {"beyond_relative_for_large_values", 1e6, 1e6 + 2e-6, false},  // 2e-6 > 1e-6
    }),
    CaseNamer());

// The limit itself still counts as zero, for either sign.
TEST(ModelTolerance, ZeroIsAtMost1em12) {
    EXPECT_TRUE(ModelIsZero(1e-12));
    EXPECT_TRUE(ModelIsZero(-1e-12));
    EXPECT_FALSE(ModelIsZero(1.1e-12));
}

// ---- text provider ---------------------------------------------------------------------------

class FixedTexts final : public ITextProvider {
  public:
    // Only one id has a text; the others come back empty, just as they do with no provider bound.
    std::string GetRes(int id) const override { return id == 1612 ? "too new" : std::string(); }
    // Differs from the lsdeu of the unbound state, which shows who answered.
    TLanguageselect Languageselect() const override { return lsnld; }
};

TEST(TextProvider, UnboundGivesEmptyTextsAndGermanBoundGivesItsTexts) {
    // Starts from the unbound state explicitly, whatever ran before in the same process.
    SetTextProvider(nullptr);
    EXPECT_EQ(GetRes(1612), "");
    EXPECT_EQ(TextProvider().Languageselect(), lsdeu);

    FixedTexts texts;
    SetTextProvider(&texts);
    EXPECT_EQ(GetRes(1612), "too new");
    EXPECT_EQ(TextProvider().GetRes(1), "");
    EXPECT_EQ(TextProvider().Languageselect(), lsnld);

    // The provider is bound by the address of a local object, so it has to be unbound before that
    // object goes out of scope.
    SetTextProvider(nullptr);
    EXPECT_EQ(GetRes(1612), "");
}

}  // namespace

}  // namespace praxor_type_defs_test
