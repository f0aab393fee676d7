// The row routines the section builders share: numbering, the limit test with its comparison signs
// and OK marks, the linked verification rows, the pipelines' field answers, the governing-load
// marks and their footnotes, the seismic markers and the cover note.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ChannelLoads.h"
#include "Layout.h"
#include "MemoryStream.h"
#include "ModelTestSupport.h"
#include "ParameterNachweis.h"
#include "ReportLongChapter.h"
#include "ReportSectionsSummary.h"
#include "ReportTestSupport.h"
#include "VandrekUnits.h"

namespace report_rows_test {

namespace {

// The guard keeps text.size() - n from wrapping around, as both are unsigned. A text shorter than
// n comes back whole, so the comparison fails and shows it instead of throwing.
std::string Ends(const std::string& text, size_t n) {
    return text.size() < n ? text : text.substr(text.size() - n);
}

// ---- the limit test and the comparison of a formula line ------------------------------------------

struct LimitCase {
    const char* name;
    int limit;
    // In percent, like limit; the formula line prints eta / 100, so 103 appears as 1.03.
    double eta;
    const char* lineEnd;  // how the formula line ends
    const char* mark;     // the title row's mark: "text 1650" OK, "text 1334" Not OK
    bool allOK;
};

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

// Runs one performed check through headline, sub-headline, title and formula line, then looks at
// the two places where the limit shows: the mark in the title row (level 3) and the sign at the
// end of the formula line (level 4). The outcome flag and IsWithinLimit must give the same verdict
// as the mark.
TEST_P(LimitTest, FormulaLineAndTitleMark) {
    const LimitCase& c = GetParam();
    TReportFixture f;
    TdataModulReport& m = *f.module;
    m.SetLimit(c.limit);
    // Starts from a passing outcome, so a false flag at the end can only come from the check added
    // below. The outcome is changed on a copy and handed back through SetOutcome.
    TVerificationOutcome passed = m.Outcome();
    passed.allOK = true;
    m.SetOutcome(passed);
    Bound<TNachweis> check;
    Done(check.view, c.eta);
    m.AddNachweisHeadline("Tension");
    m.AddNachweisSubHeadline("Steel");
    m.AddNachweisText("Steel failure", "", false, &check.view);
    // The printed number and the compared one are separate arguments: the format receives the
    // ratio, the last argument is the utilisation in percent that chooses the sign.
    m.AddNachweisFormel("N", "= %.2f", {c.eta / 100}, c.eta);
    ASSERT_EQ(m.VerificationRows(3).size(), 1u);
    ASSERT_EQ(m.VerificationRows(4).size(), 1u);
    EXPECT_EQ(m.VerificationRows(3)[0].s2, c.mark);
    EXPECT_EQ(m.Outcome().allOK, c.allOK);
    const std::string line = PlainOf(m.VerificationRows(4)[0].s2);
    // Only the tail is compared, as long as the case states it. The 105.5 case can so leave out
    // its number, which lies on the border between 1.05 and 1.06.
    EXPECT_EQ(Ends(line, std::string(c.lineEnd).size()), c.lineEnd) << line;
    EXPECT_EQ(m.IsWithinLimit(c.eta), c.allOK);
}

// With limit 105 a utilisation of 40 gets the less-or-equal sign, 103 and 105 get the almost-equal
// sign and still pass, and 105.5 and 106 get the greater sign and fail. With limit 100 there is no
// middle band, and the right side reads 1 instead of 1.00. The 100.01 case prints 1.00 > 1 because
// the sign follows the unrounded value.
INSTANTIATE_TEST_SUITE_P(Report, LimitTest,
                         ::testing::ValuesIn(std::vector<LimitCase>{
                             {"limit105_at103_almost_one_OK", 105, 103, "1.03 \u2248 1.00", "text 1650",
                              true},
                             {"limit105_at106_above_NotOK", 105, 106, "1.06 > 1.00", "text 1334", false},
                             {"limit105_at105_is_still_OK", 105, 105, "1.05 \u2248 1.00", "text 1650", true},
                             {"limit105_at105_5_NotOK", 105, 105.5, "> 1.00", "text 1334", false},
                             {"limit105_at40_below", 105, 40, "0.40 \u2264 1.00", "text 1650", true},
                             {"limit100_at103_above_NotOK", 100, 103, "1.03 > 1", "text 1334", false},
                             {"limit100_at100_OK", 100, 100, "1.00 \u2264 1", "text 1650", true},
                             {"limit100_at100_01_NotOK", 100, 100.01, "1.00 > 1", "text 1334", false},
                             {"limit100_at0_below", 100, 0, "0.00 \u2264 1", "text 1650", true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A utilisation of -1 tells AddNachweisFormel that the line has nothing to compare, under either
// limit. Rows of earlier calls stay in the table, so back() picks the line just added.
TEST(Report, FormulaWithoutComparison) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    for (int limit : {100, 105}) {
        m.SetLimit(limit);
        m.AddNachweisFormel("c", "= %.2f kN", {19.44}, -1);
        EXPECT_EQ(PlainOf(m.VerificationRows(4).back().s2), "= 19.44 kN") << limit;
    }
    // A negative utilisation above -1 with the 100 % limit carries no sign either.
    m.SetLimit(100);
    m.AddNachweisFormel("c", "x", {}, -0.5);
    EXPECT_EQ(PlainOf(m.VerificationRows(4).back().s2), "x");
}

// ---- numbering and the linked rows ------------------------------------------------------------------

TEST(Report, EmptyHeadingUsesUpItsNumber) {
    // The calls share running counters, so their order matters. The empty level 1 heading takes
    // chapter 2 and the empty level 2 heading takes 2.1, which is why the next one is 2.2; a new
    // chapter starts its level 2 count again, as 3.1 shows.
    TReportFixture f;
    TdataModulReport& m = *f.module;
    EXPECT_EQ(m.NumberHeadline(1, "Input"), "1. Input");
    EXPECT_EQ(m.NumberHeadline(2, "Concrete"), "1.1 Concrete");
    EXPECT_EQ(m.NumberHeadline(1, ""), "");
    EXPECT_EQ(m.NumberHeadline(2, ""), "");
    EXPECT_EQ(m.NumberHeadline(2, "Next"), "2.2 Next");
    EXPECT_EQ(m.NumberHeadline(1, "Loads"), "3. Loads");
    EXPECT_EQ(m.NumberHeadline(2, "Seismic"), "3.1 Seismic");
    // A level 3 heading gives an empty text and leaves the chapter count alone: the chapter after
    // it is 4.
    EXPECT_EQ(m.NumberHeadline(3, "Third level"), "");
    EXPECT_EQ(m.NumberHeadline(1, "Summary"), "4. Summary");
}

// The tables are flat; a row carries its own number in Detail and that of its parent, one level
// up, in Master. The grouping rests on these two numbers, so they must stay in step even when a
// title is left out.
TEST(Report, VerificationRowsLinkToTheirParents) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    Bound<TNachweis> doneBound, notDoneBound;
    Done(doneBound.view, 50);
    TNachweis& done = doneBound.view;
    // Never given to Done, so it stands for a check that was not performed.
    TNachweis& notDone = notDoneBound.view;
    m.AddNachweisHeadline("Tension");                   // Fn1 1
    m.AddNachweisSubHeadline("Steel");                  // Fn2 1
    m.AddNachweisText("a", ",fi", false, &done);        // Fn3 1
    m.AddNachweisText("skipped", "", false, &notDone);  // Fn3 2, no row
    m.AddNachweisText("shown", "", true, &notDone);     // Fn3 3, row without mark
    m.AddNachweisText("no check", "", true, nullptr);   // Fn3 4, row, no formula

    ASSERT_EQ(m.VerificationRows(1).size(), 1u);
    EXPECT_EQ(m.VerificationRows(1)[0].s1, "1. Tension");
    EXPECT_EQ(m.VerificationRows(1)[0].Detail, 1);
    ASSERT_EQ(m.VerificationRows(2).size(), 1u);
    EXPECT_EQ(m.VerificationRows(2)[0].Master, 1);
    EXPECT_EQ(m.VerificationRows(2)[0].s1, "1.1 Steel");

    ASSERT_EQ(m.VerificationRows(3).size(), 3u);
    EXPECT_EQ(m.VerificationRows(3)[0].s1, "a,fi");
    EXPECT_EQ(m.VerificationRows(3)[0].Detail, 1);
    // The unperformed check without ShowUnperformed adds no row, but its identifier is used up.
    EXPECT_EQ(m.VerificationRows(3)[1].s1, "shown");
    // 3 and not 2: the numbers are not closed up after the skipped title, so a formula line keeps
    // pointing at the title it was added under.
    EXPECT_EQ(m.VerificationRows(3)[1].Detail, 3);
    EXPECT_EQ(m.VerificationRows(3)[1].s2, "");
    EXPECT_EQ(m.VerificationRows(3)[2].Detail, 4);
    for (const TPipeRecord& r : m.VerificationRows(3)) EXPECT_EQ(r.Master, 1);

    // "Not decisive" under the shown unperformed check, without a comparison.
    ASSERT_EQ(m.VerificationRows(4).size(), 1u);
    EXPECT_EQ(m.VerificationRows(4)[0].Master, 3);
    EXPECT_EQ(PlainOf(m.VerificationRows(4)[0].s1), "text 1335");
    EXPECT_EQ(PlainOf(m.VerificationRows(4)[0].s2), "");
    EXPECT_TRUE(m.Outcome().allOK);
}

// Two chapters fill the same tables, so the printout can keep them apart only through the Master
// and Detail numbers. With broken links the rows of one chapter would show up under the other, or
// twice.
TEST(Report, LinkedRowsPrintUnderTheirParentsOnly) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    Bound<TNachweis> aBound, bBound;
    Done(aBound.view, 20);
    Done(bBound.view, 30);
    TNachweis& a = aBound.view;
    TNachweis& b = bBound.view;
    m.AddNachweisHeadline("Chapter one");
    m.AddNachweisSubHeadline("Part one");
    m.AddNachweisText("Title A", "", false, &a);
    m.AddNachweisFormel("Formula A", "= A", {}, -1);
    m.AddNachweisHeadline("Chapter two");
    m.AddNachweisSubHeadline("Part two");
    m.AddNachweisText("Title B", "", false, &b);
    m.AddNachweisFormel("Formula B", "= B", {}, -1);
    // Comes after the last row is added and before the layout, which prints what was published.
    m.PublishVerificationRows();

    report::Element* tree = m.Component("SubNachweise");
    ASSERT_NE(tree, nullptr);
    report::Report host;
    host.Detail(0).Add(*tree);
    const std::string text = DocumentText(report::LayoutReport(host));
    const std::vector<std::string> order = {"1. Chapter one", "1.1 Part one", "Title A", "Formula", "= A",
                                            "2. Chapter two", "2.1 Part two", "Title B", "Formula", "= B"};
    // Each search starts behind the previous hit, so the pieces must appear in this order and not
    // just somewhere in the text.
    size_t at = 0;
    for (const std::string& piece : order) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in\n" << text;
        at = found + piece.size();
    }
    // Each formula once, under its own title.
    EXPECT_EQ(text.find("= A", text.find("= A") + 1), std::string::npos);
}

// ---- pipelines -------------------------------------------------------------------------------------

// Each of the layout's 21 pipelines is in the module's list once, is found by its name and answers
// through the module's field handlers (an unbound source answers an invalid value).
TEST(Report, PipelineListNamesEachPipelineOnceAndBindsIt) {
    TReportFixture f;
    const TdataModulReport& m = *f.module;
    const std::vector<std::string> names = m.PipelineNames();
    const std::set<std::string> expected{"ppJITPipeStueckliste",
                                         "ppJITPipeEingabedaten",
                                         "ppJITPipeGesamterg",
                                         "ppJITPipeBelastungen",
                                         "ppJITPipeHinweise",
                                         "ppJITPipeBracketEingabe",
                                         "ppJITPipeBracketEingabeSchrauben",
                                         "ppJITPipeBracketEinwirkung",
                                         "ppJITPipelineBracketLasten",
                                         "ppJITPipelineBracketSeismicLasten",
                                         "ppJITPipelineBracketLastenTotal",
                                         "ppJITPipelineSeismicLasten",
                                         "ppJITPipelineLastenTotal",
                                         "ppJITPipeLasten",
                                         "ppJITPipeAnkerlasten",
                                         "ppJITPipeNachweis1",
                                         "ppJITPipeNachweis2",
                                         "ppJITPipeNachweis3",
                                         "ppJITPipeNachweis4",
                                         "ppJITPipeNachweisKurz1",
                                         "ppJITPipeNachweisKurz2"};
    // The count and the set work together: a duplicate name would shrink the set, so 21 names that
    // form the 21 expected ones contain each exactly once.
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected) << "each name once, none missing";
    // Collects the addresses, so that two names answered by one shared object are noticed by the
    // count after the loop.
    std::set<const report::RowSource*> sources;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const report::RowSource* pipe = m.Pipeline(name);
        ASSERT_NE(pipe, nullptr);
        EXPECT_EQ(pipe->Name().toStdString(), name);
        EXPECT_TRUE(pipe->Value(0, "no such field").isValid()) << "bound to the field handlers";
        sources.insert(pipe);
    }
    EXPECT_EQ(sources.size(), 21u);
    // An unknown name is answered with a null pointer; the tests that dereference the result
    // directly rely on the names listed above.
    EXPECT_EQ(m.Pipeline("ppJITPipeNone"), nullptr);
}

// ---- the order every long chapter prints in ---------------------------------------------------

struct ChapterCase {
    const char* name;
    bool hasAnchor, hasLoadPoint;
    std::vector<std::string> blocks;  // the block titles printed, in order
};

class ChapterOrderTest : public ::testing::TestWithParam<ChapterCase> {};

// Both part headings must print even when no block does. Within a part the anchor block comes
// before the load point block, and a part finishes before the next one starts.
TEST_P(ChapterOrderTest, HeadingsAlwaysBlocksOfTheLoadsFound) {
    const ChapterCase& c = GetParam();
    TReportFixture f;
    TdataModulReport& m = *f.module;
    // Builds a block that adds one title row showing its own text. It passes no check but asks for
    // the row to be shown, so the level 3 table becomes a record of which blocks ran and in what
    // order.
    const auto block = [&m](const char* title) {
        return [&m, title] { m.AddNachweisText(title, "", true, nullptr); };
    };
    // Each part is a heading, a block for the anchor and a block for the load point. Concrete has
    // no second block; the empty function must be skipped even when a load point exists.
    PrintChapter(m, "Tension", c.hasAnchor, c.hasLoadPoint,
                 {{"Steel", block("steel at anchor"), block("steel at load point")},
                  {"Concrete", block("concrete at anchor"), {}}});
    ASSERT_EQ(m.VerificationRows(1).size(), 1u);
    EXPECT_EQ(m.VerificationRows(1)[0].s1, "1. Tension");
    ASSERT_EQ(m.VerificationRows(2).size(), 2u);
    EXPECT_EQ(m.VerificationRows(2)[0].s1, "1.1 Steel");
    EXPECT_EQ(m.VerificationRows(2)[1].s1, "1.2 Concrete");
    std::vector<std::string> printed;
    for (const TPipeRecord& row : m.VerificationRows(3)) printed.push_back(row.s1);
    EXPECT_EQ(printed, c.blocks);
    // Each block under the part it belongs to.
    for (const TPipeRecord& row : m.VerificationRows(3))
        EXPECT_EQ(row.Master, row.s1.rfind("steel", 0) == 0 ? m.VerificationRows(2)[0].Detail
                                                            : m.VerificationRows(2)[1].Detail)
            << row.s1;
}

INSTANTIATE_TEST_SUITE_P(Report, ChapterOrderTest,
                         ::testing::ValuesIn(std::vector<ChapterCase>{
                             {"anchor_and_load_point",
                              true,
                              true,
                              {"steel at anchor", "steel at load point", "concrete at anchor"}},
                             {"anchor_only", true, false, {"steel at anchor", "concrete at anchor"}},
                             {"load_point_only", false, true, {"steel at load point"}},
                             {"neither", false, false, {}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Report, PartsListRowWithoutBoltsShowsAnEmptyCount) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    TPipeArray& parts = m.Table(TReportTable::PartsList).rows;
    m.AddPipeRecord(parts, "VC 38/17", "", "P1", "", "", 4, 0);
    m.AddPipeRecord(parts, "VC 38/17", "M12", "P2", "", "", 2, 4);
    // Reads a cell as text by pipeline, record and field name. Records count from 0, while the
    // printed item number counts from 1.
    const auto v = [&](int record, const char* field) {
        return m.FieldValue(*m.Pipeline("ppJITPipeStueckliste"), record, field).toString().toStdString();
    };
    EXPECT_EQ(v(0, "ppFieldMatpos"), "1");
    EXPECT_EQ(v(0, "ppFieldAnzahl"), "4");
    // A bolt count of 0 prints as nothing, not as the digit.
    EXPECT_EQ(v(0, "ppFieldAnzahl2"), "");
    EXPECT_EQ(v(1, "ppFieldMatpos"), "2");
    EXPECT_EQ(v(1, "ppFieldAnzahl2"), "4");
    EXPECT_EQ(v(1, "ppFieldSchraube"), "M12");
    EXPECT_EQ(v(1, "ppFieldPosition"), "P2");
    // Beyond the end: empty text; verification handlers answer 0.
    EXPECT_EQ(v(2, "ppFieldSchiene"), "");
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweis3"), 5, "ID").toInt(), 0);
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz1"), 0, "ID").toInt(), 0);
}

TEST(Report, ShortTableFieldsFormatTheUtilisation) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    // Headline rows go to the first short table and their lines to the second; both are read back
    // through the field handlers. The ID 1 of the headline is the Master of the line.
    m.AddKurzHeadline("Anchor", 103.456);
    m.AddKurzZeile("Steel", "%.2f kN > %.2f kN", {12.0, 10.0}, 87.125);
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz1"), 0, "Auslastung").toString(), "103.46 %");
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz1"), 0, "ID").toInt(), 1);
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz2"), 0, "Master").toInt(), 1);
    // 87.125 is stored exactly, so it is a true tie at two decimals and goes to the even digit,
    // 87.12; the 103.456 above is an ordinary rounding up to 103.46.
    EXPECT_EQ(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz2"), 0, "Auslastung").toString(), "87.12 %");
    EXPECT_EQ(
        PlainOf(m.FieldValue(*m.Pipeline("ppJITPipeNachweisKurz2"), 0, "RTFFormel").toString().toStdString()),
        "12.00 kN > 10.00 kN");
    // The row is unmarked at 87.125 % although its formula text says 12 > 10: the sign inside the
    // text passed in does not set the mark.
    EXPECT_FALSE(m.ShortCheckRows(2)[0].Marked);
}

// The anchor table applies the over-strength factor only with option D and a seismic share above
// 20 % in the design loads: N = Nd - Nue + Omega Nue.
struct AnchorCase {
    const char* name;
    TSeismicType type;
    // Decides whether the factor applies, measured against the design load; the loads that are
    // then combined are the anchor's own. 3 of 10 is above the limit, 2 of 10 is exactly on it and
    // does not count.
    double designNue;  // seismic share of the design load (Nd 10)
    const char* n;     // printed N of the anchor (Nd 8, Nue 4, Omega 2.5)
};

class AnchorTableTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTableTest, SeismicTension) {
    const AnchorCase& c = GetParam();
    TReportFixture f(pmUSA_metric);
    f.position->Loads().SetSeismicType(c.type);
    f.position->Loads().SetSeismicValue(2.5);
    TCustomLaststellung* ls = f.AddLoadPosition(1, 1);
    ls->Ankerlasten().Items(0)->SetNd(8);
    ls->Ankerlasten().Items(0)->SetNue(4);
    ls->Bemessungslasten().Items(0)->SetNue(c.designNue);
    TdataModulReport& m = *f.module;
    m.SetGoverningLoadPosition(ls);
    // Anchor 0 is made the governing one and the load choice is passed back unchanged, so the
    // marker expected in column F6 belongs to this first row.
    m.SetGoverning(0, m.Outcome().governingLoad);
    EXPECT_EQ(PlainOf(m.FieldValue(*m.Pipeline("ppJITPipeAnkerlasten"), 0, "SubNAnkerlasten_F3")
                          .toString()
                          .toStdString()),
              c.n);
    EXPECT_EQ(PlainOf(m.FieldValue(*m.Pipeline("ppJITPipeAnkerlasten"), 0, "SubNAnkerlasten_F6")
                          .toString()
                          .toStdString()),
              "(\u00B2)");
}

// Options B and C keep N at 8 even with a share of 30 %, so the share alone is not enough.
INSTANTIATE_TEST_SUITE_P(Report, AnchorTableTest,
                         ::testing::ValuesIn(std::vector<AnchorCase>{
                             {"optionD_share_above_20", seiOptionD, 3, "14.00"},  // 8 - 4 + 2.5 * 4
                             {"optionD_share_at_20", seiOptionD, 2, "8.00"},
                             {"optionB", seiOptionB, 3, "8.00"},
                             {"optionC", seiOptionC, 3, "8.00"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- markers -----------------------------------------------------------------------------------------

TEST(Report, SeismicMarkersFollowTheOptionAndTheShares) {
    TReportFixture f(pmUSA_imperial);
    auto* ls = static_cast<TLaststellungUS*>(f.AddLoadPosition());
    TdataModulReport& m = *f.module;
    m.SetGoverningLoadPosition(ls);
    f.position->Loads().SetSeismicType(seiOptionD);
    // Tension, shear x and shear y, in this order. The shares are set by hand, so this test covers
    // only how they turn into markers; the tests of SeismicSharesOf cover where they come from.
    m.SetSeismicShares({true, false, true});
    EXPECT_EQ(m.OmegaN(), "\u03A9");
    EXPECT_EQ(m.OmegaVx(), "");
    EXPECT_EQ(m.OmegaVy(), "\u03A9");
    // The marker for the shear as a whole appears although only the y share is set.
    EXPECT_EQ(m.OmegaV(), "\u03A9");
    EXPECT_EQ(m.SeismicFactorN(), "");
    EXPECT_EQ(m.Context().OmegaVy(), "\u03A9");
    // The marker functions follow this change at once: the same shares now give no omega but the
    // factor 0.75 on tension. That factor needs the tension share; with only shear y set, it is
    // gone again.
    f.position->Loads().SetSeismicType(seiOptionB);
    EXPECT_EQ(m.OmegaN(), "");
    EXPECT_EQ(m.SeismicFactorN(), "0.75 \u00B7 ");
    m.SetSeismicShares({false, false, true});
    EXPECT_EQ(m.SeismicFactorN(), "");
}

// The shares above 20 % come from the governing load position's anchor and design loads
// (|seismic| > 0.2 |design|, per component); a European load position has none.
struct SharesCase {
    const char* name;
    TProductMode mode;
    std::function<void(TCustomLaststellung&)> loads;
    TSeismicShares expected;
};

class SeismicShares : public ::testing::TestWithParam<SharesCase> {};

TEST_P(SeismicShares, ComeFromTheLoadsOfTheGoverningLoadPosition) {
    const SharesCase& c = GetParam();
    TReportFixture f(c.mode);
    TCustomLaststellung* ls = f.AddLoadPosition(2, 1);  // anchors Nd 1 and 2, design Nd 10
    c.loads(*ls);
    EXPECT_EQ(SeismicSharesOf(ls), c.expected);
}

// One load over the limit is enough: the second anchor's 0.5 of 2 is 25 %, while the first anchor
// is given no shear. A negative seismic load counts by its size, here 3 against 0.2 * 10 = 2. The
// European case has a share of 90 % and still gives none.
INSTANTIATE_TEST_SUITE_P(Report, SeismicShares,
                         ::testing::ValuesIn(std::vector<SharesCase>{
                             {"no_seismic_loads", pmUSA_metric, [](TCustomLaststellung&) {}, {}},
                             {"design_tension_3_of_10",
                              pmUSA_metric,
                              [](TCustomLaststellung& ls) { ls.Bemessungslasten().Items(0)->SetNue(3); },
                              {true, false, false}},
                             {"design_tension_2_of_10_is_not_above",
                              pmUSA_metric,
                              [](TCustomLaststellung& ls) { ls.Bemessungslasten().Items(0)->SetNue(2); },
                              {}},
                             {"second_anchor_shear_x_0_5_of_2",
                              pmUSA_imperial,
                              [](TCustomLaststellung& ls) {
                                  ls.Ankerlasten().Items(1)->SetVxd(2);
                                  ls.Ankerlasten().Items(1)->SetVuex(0.5);
                              },
                              {false, true, false}},
                             {"negative_shear_y_counts",
                              pmUSA_metric,
                              [](TCustomLaststellung& ls) {
                                  ls.Bemessungslasten().Items(0)->SetVyd(10);
                                  ls.Bemessungslasten().Items(0)->SetVuey(-3);
                              },
                              {false, false, true}},
                             {"european_load_position",
                              pmEurope,
                              [](TCustomLaststellung& ls) { ls.Bemessungslasten().Items(0)->SetNue(9); },
                              {}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A null load position is valid input and gives three false flags.
TEST(Report, NoGoverningLoadPositionHasNoShares) { EXPECT_EQ(SeismicSharesOf(nullptr), TSeismicShares{}); }

// Printing reads the position and writes nothing into it: the marks the calculation left on its
// governing load position stay, the project is not marked changed, and the printout takes the
// shares from the loads it prints (here the design tension's 3 of 10).
TEST(Report, PrintingLeavesThePositionAsItWas) {
    TReportFixture f(pmUSA_metric);
    f.position->Loads().SetSeismicType(seiOptionD);
    auto* ls = static_cast<TLaststellungUS*>(f.AddLoadPosition(1, 1));
    ls->Bemessungslasten().Items(0)->SetNue(3);
    // Both marks are set against the loads: 3 of 10 is a tension share of 30 %, and no shear was
    // given. A printout that used the marks instead of the loads would show the omega on the wrong
    // component.
    ls->About20PercentSeismicN = false;
    ls->About20PercentSeismicVy = true;
    // Cleared after the setup, so a true flag at the end can only come from printing.
    f.project.SetChanged(false);
    TMemoryStream before;
    ASSERT_TRUE(f.position->SaveToStream(before));
    TdataModulReport& m = *f.module;
    // Both report types run on the same module, so the second run also shows whether the first
    // left something behind.
    for (TReportType type : {rtKurz, rtLang}) {
        m.SetReportType(type);
        m.Run();
        EXPECT_EQ(m.OmegaN(), "\u03A9") << type;
        EXPECT_EQ(m.OmegaVy(), "") << type;
    }
    EXPECT_FALSE(ls->About20PercentSeismicN);
    EXPECT_TRUE(ls->About20PercentSeismicVy);
    EXPECT_FALSE(f.project.Changed());
    TMemoryStream after;
    ASSERT_TRUE(f.position->SaveToStream(after));
    // Compared byte for byte, which also catches a change in a saved field that the checks above
    // do not name.
    EXPECT_EQ(after.Bytes(), before.Bytes());
}

TEST(Report, FireSuffix) {
    // The suffix follows the position at the time of the call; the module needs no new setup after
    // the fire duration changes.
    TReportFixture f;
    EXPECT_EQ(f.module->GetFireSuffix(), "");
    f.position->Loads().SetFeuerwiderstandsdauer(fwdR30);
    EXPECT_EQ(f.module->GetFireSuffix(), ",fi");
}

// The profile height (millimetres) against the cover in the position's unit: an imperial cover is
// converted before it is compared.
struct CoverCase {
    const char* name;
    TProductMode mode;
    double cover;  // in the mode's unit
    bool surfaceReinforcement;
    bool expected;
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, ProfileDeeperThanCover) {
    const CoverCase& c = GetParam();
    TReportFixture f(c.mode);
    TdataModulReport& m = *f.module;
    // Must stop the test here, as the next line dereferences the rail.
    ASSERT_NE(m.Context().rail, nullptr);
    const double profile = m.Context().rail->EU()->ProfilHoehe();
    ASSERT_GT(profile, 10.0);
    // Covers chosen around the sample channel's profile height.
    const double coverMm = c.cover < 0 ? profile + c.cover : c.cover;
    // The cover is stored in the position's unit, so millimetres are converted for imperial only;
    // metric US positions take them as they are.
    f.position->Geometry().SetBetondeckung(c.mode == pmUSA_imperial ? MmToInch(coverMm) : coverMm);
    f.position->Reinforcement().SetVorhanden(c.surfaceReinforcement);
    // Shear reinforcement is switched off, so the surface reinforcement flag alone decides whether
    // the cover matters. Without it the answer is false even 5 mm below the profile height.
    f.position->ReinforcementShear().SetTypZulage(rtbNone);
    EXPECT_EQ(ProfileDeeperThanCover(m.Context()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Report, CoverTest,
                         ::testing::ValuesIn(std::vector<CoverCase>{
                             // cover < 0: that many mm below the profile height
                             {"europe_cover_below_profile", pmEurope, -5, true, true},
                             {"europe_cover_above_profile", pmEurope, 100, true, false},
                             {"europe_without_reinforcement", pmEurope, -5, false, false},
                             {"imperial_cover_below_profile", pmUSA_imperial, -5, true, true},
                             // 100 mm is about 3.9 in: compared in inches it would read as shallower
                             {"imperial_cover_above_profile", pmUSA_imperial, 100, true, false},
                             {"metric_cover_above_profile", pmUSA_metric, 100, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- governing load and footnotes ----------------------------------------------------------------------

TEST(Report, GoverningAnchorAndLoadPoint) {
    TReportFixture f;
    TCustomLaststellung* ls = f.AddLoadPosition(3, 2);
    TdataModulReport& m = *f.module;
    m.SetGoverningLoadPosition(ls);
    // Outside the three anchors and two loads of this position, so values taken over from the
    // record cannot be mistaken for the ones set here.
    m.SetGoverning(7, 7);
    const TInteraktionEU got = m.GetInteraktionEU();
    // The module takes the record's choice over, with the loads it names.
    EXPECT_EQ(m.Outcome().governingAnchor, got.Record.AnchorID);
    EXPECT_EQ(m.Outcome().governingLoad, got.Record.LoadID);
    EXPECT_EQ(got.AnchorLoad, ls->Ankerlasten().Items(got.Record.AnchorID));
    EXPECT_EQ(got.DesignLoad, ls->Bemessungslasten().Items(got.Record.LoadID));
    EXPECT_EQ(got.AnchorCaption, "text 1333");
    // A US record of a European load position does not exist: nothing is set.
    m.SetGoverning(7, m.Outcome().governingLoad);
    // -1 is the mark of an empty record; it is not taken over, so the anchor 7 set just before
    // stays.
    EXPECT_EQ(m.GetInteraktionUS().Record.AnchorID, -1);
    EXPECT_EQ(m.Outcome().governingAnchor, 7);
}

TEST(Report, FootnotesAreWrittenAfterTheFirstPass) {
    // Follows the call order of a two-pass print: after BeforePrint the notes are empty, the first
    // pass is laid out without them, and EndFirstPass writes them from the governing anchor and
    // load known by then. Asking for the notes earlier gives an empty text.
    TReportFixture f;
    f.AddLoadPosition(3, 2);
    TdataModulReport& m = *f.module;
    m.SetReportType(rtKurz);
    m.BeforePrint();
    // Counted from 0: the third anchor and the second load.
    m.SetGoverning(2, 1);
    EXPECT_EQ(m.Text("SubLasten_M1"), "");
    EXPECT_EQ(m.Text("SubNAnkerlasten_M1"), "");
    const report::Document firstPass = report::LayoutPass(m.ppReportMain(), 1, 0);
    EXPECT_EQ(DocumentText(firstPass).find("text 1326"), std::string::npos);
    m.EndFirstPass();
    // A single load has no sliding area: it is moved along the whole channel.
    EXPECT_EQ(m.Text("SubLasten_M1"), "text 1321\ntext 29001924 text 1323\ntext 1326");
    EXPECT_EQ(m.Text("SubNAnkerlasten_M1"), "text 1325");
}

// The note under the load table names the sliding area only when the user gave one; without one
// the load group was moved along the whole channel, and a range the user never entered is not
// printed. The bracket's note gives the stress its bearing-pressure check verified.
struct SlidingCase {
    const char* name;
    TLoadType type;
    bool slidingArea;
    const char* memo;
    std::string expected;
};

class SlidingNote : public testing::TestWithParam<SlidingCase> {};

TEST_P(SlidingNote, NamesTheSlidingAreaOnlyWhenGiven) {
    const SlidingCase& c = GetParam();
    TReportFixture f;
    const bool bracket = c.type == ltBracket;
    if (bracket) f.position->Geometry().SetChannelPosition(cpGeneralBracket);
    f.position->Loads().SetLoadType(c.type);
    f.position->Loads().SetVerschiebebereich(c.slidingArea);
    TCustomLaststellung* ls = f.AddLoadPosition(3, 1);
    // The fixture's default mode is the European one, which makes this cast valid. The bearing
    // check is filled in every case, though it is the bracket notes that use it.
    auto& bearing = static_cast<TLaststellungEU*>(ls)->BetonDruckSpannung();
    bearing.SetSigmaB(6.1);
    bearing.SetNachweisGefuehrt(true);
    TdataModulReport& m = *f.module;
    m.SetReportType(rtKurz);
    m.BeforePrint();
    // -1 means no governing row, so the expected texts end before the sentence on the governing
    // load.
    m.SetGoverning(-1, -1);
    m.EndFirstPass();
    EXPECT_EQ(m.Text(c.memo), c.expected);
}

// Text 1322 stands for the sliding area and 29001924 for the whole channel; for brackets it is
// 1726 and 29001925. Free loads and brackets follow the flag, a load pair does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlidingNote,
    testing::Values(
        SlidingCase{"singleLoad", ltSingle, false, "SubLasten_M1", "text 1321\ntext 29001924 text 1323"},
        SlidingCase{"pairIgnoresTheFlag", ltPair, true, "SubLasten_M1", "text 1321\ntext 29001924 text 1323"},
        SlidingCase{"freeLoadsWithArea", ltnonregular, true, "SubLasten_M1",
                    "text 1321\ntext 1322 text 1323"},
        SlidingCase{"freeLoadsWithoutArea", ltnonregular, false, "SubLasten_M1",
                    "text 1321\ntext 29001924 text 1323"},
        SlidingCase{"bracketWithArea", ltBracket, true, "SubBracketLasten_M1", "text 1726"},
        SlidingCase{"bracketWithoutArea", ltBracket, false, "SubBracketLasten_M1", "text 29001925"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bracket note's stress is the one the bearing-pressure check verified, in the method's unit:
// the bracket library's N/mm² become psi in imperial units (6.1 N/mm² are stored as 885 psi).
TEST(Report, BracketNoteGivesTheVerifiedStress) {
    // The stress is stored in the mode's own unit, so the note must pick the unit text and the
    // decimals but not convert: two decimals in N/mm², none in psi.
    for (const auto& [mode, sigma, text] :
         {std::tuple{pmEurope, 6.1, "6.10 N/mm\u00B2"}, std::tuple{pmUSA_metric, 6.1, "6.10 N/mm\u00B2"},
          std::tuple{pmUSA_imperial, 885.0, "885 psi"}}) {
        TReportFixture f(mode);
        struct : TIdTexts {
            std::string GetRes(int id) const override {
                // Reduces the bracket sentence to its two inserted texts with a bar between them,
                // so the stress can be cut out as the part behind the bar.
                return id == 29001925 ? "%s|%s" : TIdTexts::GetRes(id);
            }
        } texts;
        TBoundTexts bound(texts);
        f.position->Geometry().SetChannelPosition(cpGeneralBracket);
        f.position->Loads().SetLoadType(ltBracket);
        TCustomLaststellung* ls = f.AddLoadPosition(3, 1);
        if (auto* eu = dynamic_cast<TLaststellungEU*>(ls)) {
            eu->BetonDruckSpannung().SetSigmaB(sigma);
            eu->BetonDruckSpannung().SetNachweisGefuehrt(true);
        } else if (auto* us = dynamic_cast<TLaststellungUS*>(ls)) {
            us->BetonDruckSpannung().SetSigmaB(sigma);
            us->BetonDruckSpannung().SetNachweisGefuehrt(true);
        }
        TdataModulReport& m = *f.module;
        m.SetReportType(rtKurz);
        m.BeforePrint();
        // No governing load is set, so no sentence on it follows the stress and the part behind
        // the bar can be compared whole.
        m.SetGoverning(m.Outcome().governingAnchor, -1);
        m.EndFirstPass();
        const std::string note = m.Text("SubBracketLasten_M1");
        // If the bar is missing, find gives npos and npos + 1 wraps to 0; the whole note is then
        // compared and the test fails with its text.
        EXPECT_EQ(note.substr(note.find('|') + 1), text) << note;
    }
}

// The texts of the footnotes as the British module words them.
class TFootnoteTexts : public TIdTexts {
  public:
    // The placeholders matter: %s receives the footnote sign and %d the row number counted from 1.
    // Other ids fall back to the id texts, so sentences that this test does not word stay
    // recognisable.
    std::string GetRes(int id) const override {
        switch (id) {
            case 1325:
                return "%s anchor %d is relevant concerning the calculation.";
            case 1326:
                return "%s load point %d is relevant concerning the calculation.";
            case 1686:
                return "Hard conversion 1\u2033 = 25 mm";
            default:
                return TIdTexts::GetRes(id);
        }
    }
};

TEST(Report, FootnotesNameTheGoverningRowsAndTheHardConversion) {
    for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
        TReportFixture f(mode);
        TFootnoteTexts texts;
        TBoundTexts bound(texts);
        f.AddLoadPosition(3, 2);
        TdataModulReport& m = *f.module;
        m.SetReportType(rtKurz);
        m.BeforePrint();
        // Indexes from 0, which the notes print as anchor 1 and load point 2.
        m.SetGoverning(0, 1);
        m.EndFirstPass();
        const std::string conversion = mode == pmUSA_imperial ? " Hard conversion 1\u2033 = 25 mm" : "";
        EXPECT_EQ(m.Text("SubNAnkerlasten_M1"),
                  "(\u00B2) anchor 1 is relevant concerning the calculation." + conversion);
        const std::string loads = m.Text("SubLasten_M1");
        // The conversion note follows its sentence after a space, never glued to its full stop.
        const std::string last =
            "\n(\u00B9) load point 2 is relevant concerning the calculation." + conversion;
        // Only the end is compared, since the note on the loads begins with the sentences on where
        // the load was moved.
        EXPECT_EQ(Ends(loads, last.size()), last);
        EXPECT_EQ(loads.find("calculation.Hard"), std::string::npos);
    }
}

TEST(Report, NoFootnoteWithoutAGoverningRow) {
    TReportFixture f;
    f.AddLoadPosition(3, 2);
    TdataModulReport& m = *f.module;
    m.SetReportType(rtKurz);
    m.BeforePrint();
    // With -1 for both, the governing sentence is dropped from both notes and the mark from the
    // load table, while the sentences on moving the load stay.
    m.SetGoverning(-1, -1);
    m.EndFirstPass();
    EXPECT_EQ(m.Text("SubNAnkerlasten_M1"), "");
    EXPECT_EQ(m.Text("SubLasten_M1"), "text 1321\ntext 29001924 text 1323");
    EXPECT_EQ(
        PlainOf(m.FieldValue(*m.Pipeline("ppJITPipeLasten"), 0, "SubLastpunkte_F6").toString().toStdString()),
        "");
}

}  // namespace

}  // namespace report_rows_test
