// Which plausibility message the hint box shows, which channel becomes current, and the colours of
// the hint box and the result labels.
#include <QLabel>
#include <QTextEdit>

#include "MainWindowTestSupport.h"

namespace plausibility_display_test {

namespace {

// One candidate result per entry, each holding the given messages (code, severity).
using Messages = std::vector<std::pair<int, TPlausibilityType>>;

// Replaces the position's candidates with one result per entry, in the same order. The running
// number makes the channel GUIDs predictable: the first entry becomes {RAIL-0}, the second
// {RAIL-1}, and the cases name their expected channel by these. An empty entry still yields a
// result, just one without messages.
void FillResults(TPosition& position, const std::vector<Messages>& results) {
    position.Results().Clear();
    int n = 0;
    for (const Messages& messages : results) {
        TResult* r = position.Results().NewResult();
        r->SetRailGUID("{RAIL-" + std::to_string(n++) + "}");
        for (auto [code, type] : messages) r->PlausibilityList().NewPlausibility(code, type, "");
    }
}

}  // namespace

// One row of the selection table: the messages each candidate carries and what the window has to
// make of them. The codes in results must not be 0, since 0 stands for a null pointer in the two
// expected codes.
struct SelectionCase {
    const char* name;
    std::vector<Messages> results;
    int hardestCode;      // 0: none
    int commonCode;       // 0: none
    const char* current;  // the channel made current; "" when it stays unchanged
};

class PlausibilitySelection : public MainWindowTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(PlausibilitySelection, ChoosesTheShownMessageAndTheCurrentChannel) {
    const SelectionCase& c = GetParam();
    TPosition& position = *Form().CurrentPosition();
    // A marker that FillResults never produces, so a channel left alone can be told from one that
    // was chosen.
    position.Channel().SetTyp("{UNCHANGED}");
    FillResults(position, c.results);
    const TPlausibility* hardest = Form().GetHardestPlausibility();
    const TPlausibility* common = Form().GetCommonPlausibility();
    // Both getters may return null when no message qualifies; that is mapped to 0 to compare with
    // the table.
    EXPECT_EQ(hardest ? hardest->PlausibilityCode() : 0, c.hardestCode);
    EXPECT_EQ(common ? common->PlausibilityCode() : 0, c.commonCode);
    Form().SetFirstPlausibleRail();
    // An empty string in the table has '\0' as its first character, so the marker is expected to
    // be still in place.
    EXPECT_EQ(position.Channel().Typ(), *c.current ? c.current : "{UNCHANGED}");
}

// Local messages alone give no hardest message, whereas a global one does, even when it sits in a
// later result behind a local error, as 537 does. A common code has to occur in every result: 510
// is in two of three candidates there, so the common code stays 0. The current channel is the
// first whose messages do not rule it out: hints leave a channel eligible, while errors and the
// ptNone message make the choice move on, so {RAIL-1} is taken in the first case and in the ptNone
// case.
INSTANTIATE_TEST_SUITE_P(
    Results, PlausibilitySelection,
    testing::Values(SelectionCase{"local_error_then_local_hint",
                                  {{{510, ptLokalError}}, {{520, ptLokalHinweis}}},
                                  0,
                                  0,
                                  "{RAIL-1}"},
                    SelectionCase{"same_code_in_all_three",
                                  {{{530, ptLokalError}}, {{530, ptLokalError}}, {{530, ptLokalError}}},
                                  0,
                                  530,
                                  ""},
                    SelectionCase{"one_lacks_the_code",
                                  {{{530, ptLokalError}}, {{530, ptLokalError}}, {{531, ptLokalError}}},
                                  0,
                                  0,
                                  ""},
                    SelectionCase{"global_error_beats_local_errors",
                                  {{{510, ptLokalError}},
                                   {{537, ptGlobalError}, {510, ptLokalError}},
                                   {{511, ptLokalError}}},
                                  537,
                                  0,
                                  ""},
                    SelectionCase{"global_hint_first_of_equals",
                                  {{{540, ptGlobalHinweis}}, {{541, ptGlobalHinweis}}},
                                  540,
                                  0,
                                  "{RAIL-0}"},
                    SelectionCase{"severity_none_is_passed_over", {{{550, ptNone}}, {}}, 0, 0, "{RAIL-1}"},
                    SelectionCase{"no_results", {}, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct HintCase {
    const char* name;
    TPlausibilityType type;
    QColor colour;
};

class HintBox : public MainWindowTest, public testing::WithParamInterface<HintCase> {};

TEST_P(HintBox, ShowsTheMessageInTheColourOfItsSeverity) {
    const HintCase& c = GetParam();
    TPlausibility message(518, c.type, "");
    // The message lives on the test's stack and belongs to no result, so the display is checked
    // apart from the selection.
    Form().SetPlausibilityText(&message);
    EXPECT_FALSE(Form().HintBox()->toPlainText().isEmpty());
    // The colour is read from the box's dynamic property, not from the text cursor's colour as
    // after clearing below.
    EXPECT_EQ(Form().HintBox()->property("HintColour").value<QColor>(), c.colour);
    // Null means there is nothing to show: the text goes, and the text colour must return to black
    // so that no severity colour lingers.
    Form().SetPlausibilityText(nullptr);
    EXPECT_TRUE(Form().HintBox()->toPlainText().isEmpty());
    EXPECT_EQ(Form().HintBox()->textColor(), QColor(Qt::black));
}

// Only error or hint decides the colour; local and global look alike. The green is 0, 128, 0,
// which differs from Qt::green with its 0, 255, 0.
INSTANTIATE_TEST_SUITE_P(Severities, HintBox,
                         testing::Values(HintCase{"local_error_red", ptLokalError, QColor(Qt::red)},
                                         HintCase{"global_error_red", ptGlobalError, QColor(Qt::red)},
                                         HintCase{"global_hint_green", ptGlobalHinweis, QColor(0, 128, 0)},
                                         HintCase{"local_hint_green", ptLokalHinweis, QColor(0, 128, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result bar never shows a channel in a verdict colour that no result of the current design
// stands behind (a previous project's, or one from before the last edit): without a calculated
// result both labels are empty and white. A calculated channel shows its short name in green, or
// in red once it has an error; the bolt only when the channel was calculated with it.
TEST_F(MainWindowTest, TheResultLabelsAreEmptyWithoutAResultGreenWithOneAndRedWithAnError) {
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    // Real entries of the catalogue lists are used, because the labels show names looked up by
    // GUID.
    const std::string guid = form.RailsList()->Items(0)->GUID();
    const std::string bolt = form.ScrewList()->Items(0)->GUID();
    position.Channel().SetTyp(guid);
    position.Channel().SetScrew(bolt);
    position.Results().Clear();
    // Leftover texts are planted so that the empty labels below prove that UpdateResultBar cleared
    // them, and not merely that they were never filled.
    form.RailLabel()->setText("VC 38/17 of the previous project");
    form.ScrewLabel()->setText("its bolt");
    form.UpdateResultBar();
    EXPECT_TRUE(form.RailLabel()->text().isEmpty());
    EXPECT_TRUE(form.ScrewLabel()->text().isEmpty());
    EXPECT_EQ(form.RailLabel()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.ScrewLabel()->palette().color(QPalette::Window), QColor(Qt::white));

    // This result matches the current channel by its GUID but holds no load position yet, so the
    // match alone must not fill the label.
    TResult* result = position.Results().NewResult();
    result->SetRailGUID(guid);
    form.UpdateResultBar();
    EXPECT_TRUE(form.RailLabel()->text().isEmpty()) << "a candidate not yet calculated";

    // a run's answer: one load position at 40 %, calculated without a bolt
    TZugAnkerEU& check =
        result->Laststellungslist().NewLaststellungEU()->Ankerlasten().NewDesignlastEU()->ZugAnker();
    // check refers into the result itself, so these two setters change what the next
    // UpdateResultBar reads.
    check.SetEta(40);
    check.SetNachweisGefuehrt(true);
    form.UpdateResultBar();
    EXPECT_FALSE(form.RailLabel()->text().isEmpty());
    EXPECT_EQ(form.RailLabel()->palette().color(QPalette::Window), QColor(170, 255, 170));
    EXPECT_TRUE(form.ScrewLabel()->text().isEmpty()) << "no run with the bolt yet";

    // The result now names the same bolt as the position, which brings the bolt label back. The
    // local error added with it turns both labels red although the utilisation is still 40 %.
    result->SetScrewGUID(bolt);
    result->PlausibilityList().NewPlausibility(518, ptLokalError, "");
    form.UpdateResultBar();
    EXPECT_FALSE(form.ScrewLabel()->text().isEmpty());
    EXPECT_EQ(form.RailLabel()->palette().color(QPalette::Window), QColor(255, 170, 170));
    EXPECT_EQ(form.ScrewLabel()->palette().color(QPalette::Window), QColor(255, 170, 170));
}

}  // namespace plausibility_display_test
