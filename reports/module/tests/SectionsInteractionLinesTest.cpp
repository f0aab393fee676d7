// The interaction formulas of the long printout, the short interaction lines, the short
// comparison of action and resistance, and the resistances limited by the dynamic-load value.
// Expected texts are written with the test's own markup (Markup.h), read as the formula reads.

#include <gtest/gtest.h>

#include "ReportContext.h"
#include "ReportInteractionRows.h"
#include "ReportShortRows.h"
#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_interaction_lines_test {

using markup::Doc;
using markup::M;

namespace {

// ---- AddInteraktionFormel02 ------------------------------------------------------------------

struct Formel02Case {
    const char* name;
    // In percent; the formula line prints them divided by 100, so 85 becomes 0.85.
    double betaN, betaV;
    int limit;
    M line;      // expected formula line (without the document wrapper)
    bool allOK;  // the overall result afterwards
};

class InteraktionFormel02 : public ReportTest<Formel02Case> {};

// The larger beta is named first and compared with 1, the smaller one with 0.20. Swapping the two
// inputs must therefore swap the symbols too, not only the numbers.
TEST_P(InteraktionFormel02, PrintsTheLargerBetaFirstWithTheTrueSigns) {
    const Formel02Case& c = GetParam();
    TReportProbe probe(pmEurope, c.limit);
    probe.Prepare();
    // The chapter is opened before any row is added, as in the other tests of the long printout;
    // the short lines start with AddKurzHeadline instead.
    probe.StartChapter();
    TInteractionRows(probe.Module().Context())
        .AddInteraktionFormel02("Interaction anchor concrete", "", c.betaN, c.betaV);
    // one title row without an OK mark, then one formula line without a limit comparison
    ASSERT_EQ(probe.Titles().size(), 1u);
    EXPECT_EQ(markup::ToUtf8(probe.Titles()[0].s1), "Interaction anchor concrete");
    EXPECT_TRUE(probe.Titles()[0].s2.empty());
    ASSERT_EQ(probe.Formulas().size(), 1u);
    // The formula row hangs on its title through this pair of keys; if they differed, the formula
    // would not belong to the title above it.
    EXPECT_EQ(probe.Formulas()[0].Master, probe.Titles()[0].Detail);
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s1), markup::ToUtf8(Doc(M("\u03B7"))));
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s2), markup::ToUtf8(Doc(c.line)));
    EXPECT_EQ(probe.AllOK(), c.allOK);
}

// The smaller beta does not decide the verdict: 0.30 > 0.20 is printed, yet the result stays OK.
// The larger one is judged against the probe's limit, so 110 at limit 100 fails and 103 at limit
// 105 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, InteraktionFormel02,
    testing::Values(
        Formel02Case{"betaN85betaV15", 85, 15, 100,
                     M("\u03B2").sub("N").t(" = 0.85 \u2264 1, for \u03B2").sub("V").t(" = 0.15 \u2264 0.20"),
                     true},
        Formel02Case{"betaN15betaV85VFirst", 15, 85, 100,
                     M("\u03B2").sub("V").t(" = 0.85 \u2264 1, for \u03B2").sub("N").t(" = 0.15 \u2264 0.20"),
                     true},
        // the smaller beta at exactly 0.20 is still within the bound
        Formel02Case{"smallerAtBound", 60, 20, 100,
                     M("\u03B2").sub("N").t(" = 0.60 \u2264 1, for \u03B2").sub("V").t(" = 0.20 \u2264 0.20"),
                     true},
        // mended: a smaller beta above 0.20 prints ">" instead of a false "<="
        Formel02Case{"smallerAboveBound", 70, 30, 100,
                     M("\u03B2").sub("N").t(" = 0.70 \u2264 1, for \u03B2").sub("V").t(" = 0.30 > 0.20"),
                     true},
        Formel02Case{"largerOverLimit", 110, 15, 100,
                     M("\u03B2").sub("N").t(" = 1.10 > 1, for \u03B2").sub("V").t(" = 0.15 \u2264 0.20"),
                     false},
        Formel02Case{"largerWithin105", 103, 15, 105,
                     M("\u03B2").sub("N").t(" = 1.03 \u2264 1, for \u03B2").sub("V").t(" = 0.15 \u2264 0.20"),
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the other long formulas -----------------------------------------------------------------

struct LongFormulaCase {
    const char* name;
    // A callable rather than a list of arguments, because the cases call different methods whose
    // parameter lists differ.
    std::function<void(TInteractionRows&)> add;
    M caption;
    M line;
    bool allOK;
};

class LongInteractionFormula : public ReportTest<LongFormulaCase> {};

// Shared by the exponent, the linear and the three-term formula. Each must give exactly one title
// and one formula row, including the cases that are not applicable: these keep their title and
// show "N.a." with an empty line.
TEST_P(LongInteractionFormula, PrintsValuesOverHundredAndTheLimitComparison) {
    const LongFormulaCase& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    probe.Prepare();
    probe.StartChapter();
    // Declared before rows and so destroyed after it: whatever rows may refer to in the context is
    // still there when c.add runs.
    const TReportContext context = probe.Module().Context();
    TInteractionRows rows(context);
    c.add(rows);
    ASSERT_EQ(probe.Titles().size(), 1u);
    ASSERT_EQ(probe.Formulas().size(), 1u);
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s1), markup::ToUtf8(Doc(c.caption)));
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s2), markup::ToUtf8(Doc(c.line)));
    EXPECT_EQ(probe.AllOK(), c.allOK);
}

// The last argument is the finished sum in percent and is printed over 100, so 108.33 appears as
// 1.08 and fails at limit 100. The two-term exponent formula needs both betas. The three-term one
// drops a zero shear term but is not applicable with one beta left: 40, 0, 0 gives "N.a." although
// a sum of 16 is passed in.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongInteractionFormula,
    testing::Values(
        // 0.52^1.5 + 0.31^1.5 = 0.375 + 0.173 = 0.55 (the stored eta), within 1
        LongFormulaCase{"exponentBothActing",
                        [](TInteractionRows& m) { m.AddInteraktionFormelExp("I", "", 52, 31, 1.5, 55); },
                        M("\u03B7"),
                        M("= \u03B2")
                            .sub("N")
                            .sup("1.5")
                            .t(" + \u03B2")
                            .sub("V")
                            .sup("1.5")
                            .t(" = 0.52")
                            .sup("1.5")
                            .t(" + 0.31")
                            .sup("1.5")
                            .t(" = 0.55 \u2264 1"),
                        true},
        LongFormulaCase{"exponentOneZeroIsNotApplicable",
                        [](TInteractionRows& m) { m.AddInteraktionFormelExp("I", "", 52, 0, 1.5, 55); },
                        M("N.a."), M(""), true},
        // (0.60 + 0.70) / 1.2 = 1.08 > 1
        LongFormulaCase{
            "linearOverLimit", [](TInteractionRows& m) { m.AddInteraktionFormel12("I", "", 60, 70, 108.33); },
            M("\u03B7"),
            M("= (\u03B2").sub("N").t(" + \u03B2").sub("V").t(") / 1.2 = (0.60 + 0.70) / 1.2 = 1.08 > 1"),
            false},
        // steel: 0.40^2 + 0.30^2 + 0.20^2 = 0.29; every shear term present
        LongFormulaCase{"threeTerms",
                        [](TInteractionRows& m) { m.AddInteraktionFormelExp3("I", "", 40, 30, 20, 2.0, 29); },
                        M("\u03B7"),
                        M("= \u03B2")
                            .sub("N")
                            .sup("2.0")
                            .t(" + \u03B2")
                            .sup("y")
                            .sub("V")
                            .sup("2.0")
                            .t(" + \u03B2")
                            .sup("x")
                            .sub("V")
                            .sup("2.0")
                            .t(" = 0.40")
                            .sup("2.0")
                            .t(" + 0.30")
                            .sup("2.0")
                            .t(" + 0.20")
                            .sup("2.0")
                            .t(" = 0.29 \u2264 1"),
                        true},
        // no shear along the channel: its term is left out on both sides
        LongFormulaCase{"threeTermsWithoutX",
                        [](TInteractionRows& m) { m.AddInteraktionFormelExp3("I", "", 40, 30, 0, 2.0, 25); },
                        M("\u03B7"),
                        M("= \u03B2")
                            .sub("N")
                            .sup("2.0")
                            .t(" + \u03B2")
                            .sup("y")
                            .sub("V")
                            .sup("2.0")
                            .t(" = 0.40")
                            .sup("2.0")
                            .t(" + 0.30")
                            .sup("2.0")
                            .t(" = 0.25 \u2264 1"),
                        true},
        LongFormulaCase{"threeTermsSingleIsNotApplicable",
                        [](TInteractionRows& m) { m.AddInteraktionFormelExp3("I", "", 40, 0, 0, 2.0, 16); },
                        M("N.a."), M(""), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- short interaction lines -----------------------------------------------------------------

struct ShortLineCase {
    const char* name;
    std::function<void(TInteractionRows&)> add;
    // With 0 the test returns before it reads line and value, so those two are mere placeholders
    // in such a case.
    int lines;  // 0 or 1
    M line;
    // The number stored beside the text, in percent: the larger beta, the single acting beta or
    // the sum, depending on the formula.
    double value;
    bool allOK;
};

class ShortInteractionLine : public ReportTest<ShortLineCase> {};

// The short lines print percent directly, 85.00 % where the long formula has 0.85, and carry no
// comparison with a limit. The excess shows in the verdict only.
TEST_P(ShortInteractionLine, ShowsOneLineInPercent) {
    const ShortLineCase& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    probe.Prepare();
    // The headline comes first because the line added next refers to it: its Master is expected to
    // be 1, the first headline of this probe.
    probe.Module().AddKurzHeadline("Anchor 1", 50);
    const TReportContext context = probe.Module().Context();
    TInteractionRows rows(context);
    c.add(rows);
    ASSERT_EQ(static_cast<int>(probe.ShortLines().size()), c.lines);
    // Checked before the early return, so a call that prints nothing must also leave the verdict
    // as expected.
    EXPECT_EQ(probe.AllOK(), c.allOK);
    if (c.lines == 0) return;
    const auto& row = probe.ShortLines()[0];
    EXPECT_EQ(markup::ToUtf8(row.s1), "Interaction anchor concrete");
    EXPECT_EQ(markup::ToUtf8(row.s2), markup::ToUtf8(Doc(c.line)));
    EXPECT_DOUBLE_EQ(row.Value, c.value);
    EXPECT_EQ(row.Master, 1);
}

// The no-interaction line needs both betas, and a beta of 0 suppresses it. The linear one prints
// (60 + 30) / 1.2 = 75, but with shear alone it shows the beta of 30 itself and not the sum of 25
// passed in. A sum of 0 gives no line even when both betas act. For the exponent, 0.6^1.5 +
// 0.3^1.5 = 0.465 + 0.164 gives about 62.9 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortInteractionLine,
    testing::Values(
        ShortLineCase{"noInteractionVFirst",
                      [](TInteractionRows& m) { m.AddKurzInteraktion02(1379, 15, 85); }, 1,
                      M("\u03B2").sub("V").t(" = 85.00 %, for \u03B2").sub("N").t(" = 15.00 %"), 85, true},
        ShortLineCase{"noInteractionNFirst",
                      [](TInteractionRows& m) { m.AddKurzInteraktion02(1379, 85, 15); }, 1,
                      M("\u03B2").sub("N").t(" = 85.00 %, for \u03B2").sub("V").t(" = 15.00 %"), 85, true},
        ShortLineCase{"noInteractionNeedsBoth",
                      [](TInteractionRows& m) { m.AddKurzInteraktion02(1379, 0, 85); }, 0, M(), 0, true},
        ShortLineCase{"noInteractionLargerOverLimit",
                      [](TInteractionRows& m) { m.AddKurzInteraktion02(1379, 110, 15); }, 1,
                      M("\u03B2").sub("N").t(" = 110.00 %, for \u03B2").sub("V").t(" = 15.00 %"), 110, false},
        ShortLineCase{"linear", [](TInteractionRows& m) { m.AddKurzInteraktion12(1379, 60, 30, 75); }, 1,
                      M("(\u03B2").sub("N").t(" + \u03B2").sub("V").t(") / 1.2 = 75.00 %"), 75, true},
        ShortLineCase{"linearOnlyShear", [](TInteractionRows& m) { m.AddKurzInteraktion12(1379, 0, 30, 25); },
                      1, M("\u03B2").sub("V").t(" = 30.00 %"), 30, true},
        ShortLineCase{"linearZeroEtaNothing",
                      [](TInteractionRows& m) { m.AddKurzInteraktion12(1379, 60, 30, 0); }, 0, M(), 0, true},
        ShortLineCase{
            "exponent", [](TInteractionRows& m) { m.AddKurzInteraktionExp(1379, 60, 30, 1.5, 62.9); }, 1,
            M("\u03B2").sub("N").sup("1.5").t(" + \u03B2").sub("V").sup("1.5").t(" = 62.90 %"), 62.9, true},
        ShortLineCase{"exponentOverLimit",
                      [](TInteractionRows& m) { m.AddKurzInteraktionExp(1379, 90, 80, 1.5, 157); }, 1,
                      M("\u03B2").sub("N").sup("1.5").t(" + \u03B2").sub("V").sup("1.5").t(" = 157.00 %"),
                      157, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Exp3Case {
    const char* name;
    // In the order of the call: tension, shear y, shear x, then the finished sum, all in percent.
    // Swapping the two shear values would still compile and only exchange the superscripts in the
    // text.
    double betaN, betaVy, betaVx, eta;
    int lines;
    M line;
    double value;
};

class ShortSteelInteraction : public ReportTest<Exp3Case> {};

// The exponent is fixed at 2.0 for all cases. A single acting beta is printed without it, since
// there is nothing to add up; from two on each term carries the exponent.
TEST_P(ShortSteelInteraction, ShowsTheSingleBetaOrTheSumOfPowers) {
    const Exp3Case& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    probe.Prepare();
    probe.Module().AddKurzHeadline("Anchor 1", 50);
    TInteractionRows(probe.Module().Context())
        .AddKurzInteraktionExp3(1378, c.betaN, c.betaVy, c.betaVx, 2.0, c.eta);
    ASSERT_EQ(static_cast<int>(probe.ShortLines().size()), c.lines);
    if (c.lines == 0) return;
    EXPECT_EQ(markup::ToUtf8(probe.ShortLines()[0].s1), "Interaction anchor steel");
    EXPECT_EQ(markup::ToUtf8(probe.ShortLines()[0].s2), markup::ToUtf8(Doc(c.line)));
    EXPECT_DOUBLE_EQ(probe.ShortLines()[0].Value, c.value);
}

// The first three cases let one direction act at a time, so each symbol is tested alone. In
// \"twoActing\" the x term is zero and must vanish from the sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortSteelInteraction,
    testing::Values(
        Exp3Case{"onlyShearY", 0, 40, 0, 40, 1, M("\u03B2").sup("y").sub("V").t(" = 40.00 %"), 40},
        Exp3Case{"onlyShearX", 0, 0, 35, 35, 1, M("\u03B2").sup("x").sub("V").t(" = 35.00 %"), 35},
        Exp3Case{"onlyTension", 45, 0, 0, 45, 1, M("\u03B2").sub("N").t(" = 45.00 %"), 45},
        // 0.40^2 + 0.30^2 = 0.25
        Exp3Case{"twoActing", 40, 30, 0, 25, 1,
                 M("\u03B2").sub("N").sup("2.0").t(" + \u03B2").sup("y").sub("V").sup("2.0").t(" = 25.00 %"),
                 25},
        Exp3Case{"zeroEtaNothing", 0, 0, 0, 0, 0, M(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- comparison lines ------------------------------------------------------------------------

struct CompareCase {
    const char* name;
    TProductMode mode;
    double action, resistance;
    const char* expected;  // the line, UTF-8, without the document wrapper
};

class ShortComparison : public ReportTest<CompareCase> {};

// The limit of 105 is the same for every case and must not affect the sign, which follows from
// action and resistance alone.
TEST_P(ShortComparison, SignComparesTheNumbersNotTheLimit) {
    const CompareCase& c = GetParam();
    TReportProbe probe(c.mode, 105);
    probe.Prepare();
    probe.Module().AddKurzHeadline("Anchor 1", 50);
    // The utilisation of 42 fits none of the pairs of numbers on purpose of the check: it has to
    // arrive in Value as passed in, not recalculated from action and resistance.
    TShortRows(probe.Module().Context())
        .AddKurzVergleich("Tension", "N", "R", c.mode == pmUSA_imperial ? "lbs" : "kN", c.action,
                          c.resistance, 42);
    ASSERT_EQ(probe.ShortLines().size(), 1u);
    EXPECT_EQ(markup::ToUtf8(probe.ShortLines()[0].s2), markup::ToUtf8(Doc(M(c.expected))));
    EXPECT_DOUBLE_EQ(probe.ShortLines()[0].Value, 42);
}

// The number format follows the mode: two decimals for kN in the European and the metric US mode,
// whole numbers for imperial pounds. Equal values print the less-or-equal sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortComparison,
    testing::Values(
        CompareCase{"equalIsLessOrEqual", pmEurope, 20, 20, "N = 20.00 kN \u2264 R = 20.00 kN"},
        // 20.4 / 20 = 102 %, within a 105 % limit, but the load is greater: ">"
        CompareCase{"greaterWithin105", pmEurope, 20.4, 20, "N = 20.40 kN > R = 20.00 kN"},
        CompareCase{"metricTwoDecimals", pmUSA_metric, 12.3, 20, "N = 12.30 kN \u2264 R = 20.00 kN"},
        CompareCase{"imperialWholePounds", pmUSA_imperial, 1250, 2400, "N = 1250 lbs \u2264 R = 2400 lbs"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row whose action exceeds its resistance beyond the admissible limit fails the verdict,
// whatever utilisation the stored results give it (results that do not belong together).
struct ExcessCase {
    const char* name;
    int limit;
    // eta is the stored utilisation in percent and need not equal action / resistance; the cases
    // that fail depend on this difference.
    double action, resistance, eta;
    bool allOK;
};

class ShortComparisonVerdict : public ReportTest<ExcessCase> {};

// The verdict is set to OK first, so a false at the end can only come from the headline or the
// comparison row. The headline gets the same eta as the row and thus adds no failure of its own in
// the cases where eta lies within the limit.
TEST_P(ShortComparisonVerdict, NeverPassesAnActionBeyondItsResistance) {
    const ExcessCase& c = GetParam();
    TReportProbe probe(pmEurope, c.limit);
    probe.Prepare();
    probe.SetAllOK(true);
    probe.Module().AddKurzHeadline("Anchor 1", c.eta);
    TShortRows(probe.Module().Context())
        .AddKurzVergleich("Tension", "N", "R", "kN", c.action, c.resistance, c.eta);
    EXPECT_EQ(probe.AllOK(), c.allOK);
}

// What counts is the ratio of the numbers against the limit: 10.4 / 10 = 104 % passes at 105,
// while 10.6 / 10 = 106 % fails there although the stored eta is only 83.83.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortComparisonVerdict,
    testing::Values(ExcessCase{"withinStaysOK", 100, 8.38, 10, 83.8, true},
                    ExcessCase{"equalStaysOK", 100, 10, 10, 100, true},
                    // a stored 83.83 % over 12 kN against 10 kN: the numbers fail
                    ExcessCase{"beyondDespiteAStoredPass", 100, 12, 10, 83.83, false},
                    ExcessCase{"within105StaysOK", 105, 10.4, 10, 104, true},
                    ExcessCase{"beyond105", 105, 10.6, 10, 83.83, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- resistances limited by the dynamic-load value -------------------------------------------

TEST(OberlastFormel, ResistanceEqualToTheReductionValuePrintsOnlyThatValueAndSetsTheFlag) {
    TReportProbe probe(pmEurope, 100);
    // Stored in the catalogue rail before Prepare, as in the other tests that use this value.
    probe.fixture.rail->EU()->SetDynamicLastreduktionN(12.5);
    probe.Prepare();
    probe.StartChapter();
    const TReportContext context = probe.Module().Context();
    // 12.6 differs from the stored 12.5, so the full formula is printed. The next call hits 12.5
    // exactly, and the formula gives way to the bare value.
    AddOberlastFormel(context, pmEurope, true, "N", "= N / \u03B3 = %.2f kN", {12.6}, 12.6);
    AddOberlastFormel(context, pmEurope, true, "N", "= N / \u03B3 = %.2f kN", {12.5}, 12.5);
    ASSERT_EQ(probe.Formulas().size(), 2u);
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s2), markup::ToUtf8(Doc(M("= N / \u03B3 = 12.60 kN"))));
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[1].s2), markup::ToUtf8(Doc(M("= 12.50 kN"))));
    EXPECT_TRUE(probe.UseOberlastN());
    // The flags are kept per direction: a limited tension resistance must not mark shear as
    // limited.
    EXPECT_FALSE(probe.UseOberlastV());
}

// The template passed in would print the same text as the shortened line, so here it is the shear
// flag that shows the value was recognised. The expected text also fixes whole pounds without
// decimals.
TEST(OberlastFormel, ImperialReductionValueInWholePounds) {
    TReportProbe probe(pmUSA_imperial, 100);
    probe.fixture.rail->US_imperial()->SetDynamicLastreduktionV(1800);
    probe.Prepare();
    probe.StartChapter();
    AddOberlastFormel(probe.Module().Context(), pmUSA_imperial, false, "V", "= %.0f lbs", {1800.0}, 1800);
    ASSERT_EQ(probe.Formulas().size(), 1u);
    EXPECT_EQ(markup::ToUtf8(probe.Formulas()[0].s2), markup::ToUtf8(Doc(M("= 1800 lbs"))));
    EXPECT_TRUE(probe.UseOberlastV());
}

// ---- the channel's dynamic-load value: one lookup for the long chapters and the short table ----

struct DynamicValueCase {
    const char* name;
    TProductMode mode;
    bool storedForTension;  // the catalogue holds a value for this direction only
    double stored;
    // The direction asked for, which may differ from the one stored; such a case must find
    // nothing.
    bool askTension;
    double resistance;
    double value;  // what the lookup gives
    bool matches;  // whether the resistance is that value
};

class DynamicLoadValue : public ReportTest<DynamicValueCase> {};

// Stores one value for one direction in the part of the rail that belongs to the mode, then asks
// the context twice: for the value itself and for whether a given resistance equals it.
TEST_P(DynamicLoadValue, IsTheCatalogueValueOfTheModeAndDirection) {
    const DynamicValueCase& c = GetParam();
    TReportProbe probe(c.mode, 100);
    TDBRail& rail = *probe.fixture.rail;
    if (c.mode == pmEurope) {
        c.storedForTension ? rail.EU()->SetDynamicLastreduktionN(c.stored)
                           : rail.EU()->SetDynamicLastreduktionV(c.stored);
    } else {
        // Imperial and metric values live in separate parts of the rail, so the value has to be
        // stored in the one the lookup reads for this mode.
        auto* us = c.mode == pmUSA_imperial ? rail.US_imperial() : rail.US_metrisch();
        c.storedForTension ? us->SetDynamicLastreduktionN(c.stored) : us->SetDynamicLastreduktionV(c.stored);
    }
    probe.Prepare();
    const TReportContext context = probe.Module().Context();
    EXPECT_DOUBLE_EQ(context.DynamicLoadValue(c.mode, c.askTension), c.value);
    EXPECT_EQ(context.IsDynamicLoadValue(c.mode, c.askTension, c.resistance), c.matches);
}

// A direction without a stored value yields 0 and never matches, as with 12.5 stored for tension
// and asked for shear. In the last case the resistance 0 equals the stored 0, so a plain
// comparison would report a match; the lookup has to rule out 0 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicLoadValue,
    testing::Values(DynamicValueCase{"europeTensionEqual", pmEurope, true, 12.5, true, 12.5, 12.5, true},
                    DynamicValueCase{"europeTensionOther", pmEurope, true, 12.5, true, 12.6, 12.5, false},
                    // a value for tension says nothing about shear
                    DynamicValueCase{"europeOtherDirection", pmEurope, true, 12.5, false, 12.5, 0, false},
                    DynamicValueCase{"imperialShear", pmUSA_imperial, false, 1800, false, 1800, 1800, true},
                    DynamicValueCase{"metricTension", pmUSA_metric, true, 7.6, true, 7.6, 7.6, true},
                    // 0 is a channel without a value, not a resistance limited to nothing
                    DynamicValueCase{"zeroIsNoValue", pmEurope, true, 0, true, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_interaction_lines_test
