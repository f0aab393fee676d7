// The channel and bolt the engineer chose and saved survive every path that is no new design: a
// look at the result bar, a name, a header text, a piece count, a copy. The main window with the
// real calculation library, driven as the engineer drives it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <string>

#include "InputDigest.h"
#include "ProjectDialogs.h"
#include "ProjectHeaderStrip.h"
#include "ProjectTree.h"
#include "ResultChoicesTestSupport.h"
#include "UniversalList.h"

namespace kept_design_main_window_test {

namespace {

// The channel and bolt of the position at index of the project file.
struct TStored {
    std::string channel, bolt;
    int calculated = 0;  // results with load positions
};

TStored StoredIn(const std::string& file, int index = 0) {
    TProject project;
    TStored stored;
    if (!project.LoadFromFile(file) || index >= project.Positions().Count()) return stored;
    const TPosition& position = *project.Positions().Position(index);
    stored.channel = position.Channel().Typ();
    stored.bolt = position.Channel().Screw();
    for (int i = 0; i < position.Results().Count(); ++i)
        if (position.Results().Items(i)->Laststellungslist().Count() > 0) ++stored.calculated;
    return stored;
}

// A saved, calculated project with a channel and bolt chosen on its results, opened again in the
// shown window as the engineer opens it.
class KeptDesign : public ReopenedChoices {
  public:
    TfrmEingabeProjekt& Tree() {
        auto* panel = dynamic_cast<TfrmEingabeProjekt*>(Form().PanelOfBar(TMainBar::xpProjektverwaltung));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

  protected:
    // The printout with the position's designation left out: a copy prints under its own.
    static std::string WithoutName(std::string printout, const std::string& name) {
        if (name.empty()) return printout;
        for (size_t at = printout.find(name); at != std::string::npos; at = printout.find(name, at))
            printout.erase(at, name.size());
        return printout;
    }
};

// Closing the result bar and opening it again is a look: no calculation, no overview, nothing
// marked; the bar shows the channel and bolt, the printout is the one of before and the saved file
// keeps them.
TEST_F(KeptDesign, ALookAtTheResultBarCalculatesNothingAndKeepsTheChoice) {
    OpenSavedProject("look.wqx");
    int overviews = 0;
    inOverview = [&](TfrmResultOverview&) { ++overviews; };
    const std::string title = Title();
    ClickResultBarHeader();
    ASSERT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    ClickResultBarHeader();
    EXPECT_FALSE(Form().IsCalculating());
    WaitForTheRun();
    EXPECT_EQ(overviews, 0);
    ExpectTheChoiceShown("after a look at the result bar");
    EXPECT_EQ(Title(), title);
    EXPECT_FALSE(Marked(Title())) << Title();
    EXPECT_EQ(ShortPrintout(), printout_);

    ASSERT_TRUE(Form().SaveProject());
    const TStored stored = StoredIn(file_);
    EXPECT_EQ(stored.channel, chosen_);
    EXPECT_EQ(stored.bolt, bolt_);
    EXPECT_GT(stored.calculated, 0);
}

struct ResultBarRunCase {
    const char* name;
    bool continueTwice;  // the overview left with its continue button (on to the bolts, then out)
};

class ResultBarRun : public KeptDesign, public testing::WithParamInterface<ResultBarRunCase> {};

// A file whose results carry no digest of their inputs (an older version's) cannot be shown
// without a calculation: the result bar's click calculates, the overview preselects the channel
// and bolt the file holds while they pass, and another channel focused there is taken only when
// the overview is left with its continue button; Escape leaves the channel and bolt as they were.
TEST_P(ResultBarRun, PreselectsTheCurrentChoiceAndEscapeLeavesIt) {
    const ResultBarRunCase& c = GetParam();
    CalculateChooseAndSave("older.wqx");
    ASSERT_TRUE(Form().SaveProject());
    {
        TProject older;
        ASSERT_TRUE(older.LoadFromFile(file_));
        for (int i = 0; i < older.Positions().Count(); ++i) DropInputDigests(*older.Positions().Position(i));
        ASSERT_TRUE(older.UL()->SaveTo_File(file_, true, u"", false, 0));
    }
    Form().show();
    ASSERT_TRUE(Form().OpenProjectFile(file_));
    Settle();
    ASSERT_FALSE(Form().Session().HoldsKeptResults());
    ASSERT_EQ(Form().CurrentPosition()->Channel().Typ(), chosen_);
    ASSERT_EQ(Form().CurrentPosition()->Channel().Screw(), bolt_);

    std::string preselected, focused;
    inOverview = [&](TfrmResultOverview& overview) {
        preselected = overview.Model().SelectableChannelAt(overview.Tree().currentIndex());
        for (int row = 0; row < overview.Model().rowCount() && focused.empty(); ++row) {
            const std::string guid = overview.Model().SelectableChannelAt(overview.Model().ChannelIndex(row));
            if (guid.empty() || guid == chosen_) continue;
            overview.Tree().setCurrentIndex(overview.Model().ChannelIndex(row));
            focused = guid;
        }
        EXPECT_EQ(overview.CurrentPosition()->Channel().Typ(), focused) << "the window takes a focused row";
        if (!c.continueTwice) {
            QTest::keyClick(&overview, Qt::Key_Escape);
            return;
        }
        ASSERT_TRUE(ContinueToTheBolts(overview));
        overview.ContinueButton().click();
    };
    ClickResultBarHeader();
    WaitForTheRun();
    EXPECT_EQ(preselected, chosen_);
    ASSERT_FALSE(focused.empty()) << "the overview offers another plausible channel";
    const TPosition& position = *Form().CurrentPosition();
    if (c.continueTwice) {
        EXPECT_EQ(position.Channel().Typ(), focused);
        EXPECT_FALSE(position.Channel().Screw().empty());
        return;
    }
    ExpectTheChoiceShown("escaped");
    EXPECT_EQ(ShortPrintout(), printout_);
}

INSTANTIATE_TEST_SUITE_P(Overview, ResultBarRun,
                         testing::Values(ResultBarRunCase{"escape", false},
                                         ResultBarRunCase{"continue_to_the_bolts_and_out", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What an edit changes on a paper: the text it prints now where it printed `before`.
struct TPrinted {
    std::string now, before;
};

struct TextEditCase {
    const char* name;
    const char* report;  // the print command of the paper that shows the edit
    // Edits as the engineer does in the window.
    std::function<TPrinted(KeptDesign&, TAnkoraMainForm&)> edit;
};

class NameEdit : public KeptDesign, public testing::WithParamInterface<TextEditCase> {
  protected:
    std::string Printout(const char* command) {
        const size_t before = reports_.printed.size();
        Form().Action(command)->trigger();
        return reports_.printed.size() > before ? reports_.printed.back() : std::string();
    }
    // The paper with every `now` put back to `before`.
    static std::string Before(std::string printout, const TPrinted& printed) {
        for (size_t at = printout.find(printed.now); at != std::string::npos;
             at = printout.find(printed.now, at + printed.before.size()))
            printout.replace(at, printed.now.size(), printed.before);
        return printout;
    }
};

// A name, a header text or a piece count edited in the window keeps the results, the channel, the
// bolt and the print preview: the paper carries the new text and otherwise what it printed, and the
// saved file keeps the choice.
TEST_P(NameEdit, KeepsTheResultsTheChannelTheBoltAndThePapers) {
    const TextEditCase& c = GetParam();
    OpenSavedProject("names.wqx");
    const std::string paperBefore = Printout(c.report);
    ASSERT_FALSE(paperBefore.empty());
    const TPrinted printed = c.edit(*this, Form());
    Settle();
    ExpectTheChoiceShown(c.name);
    const std::string paper = Printout(c.report);
    EXPECT_NE(paper.find(printed.now), std::string::npos) << printed.now << "\n" << paper;
    EXPECT_EQ(Before(paper, printed), paperBefore) << paper;
    EXPECT_TRUE(Form().Project()->Changed());
    EXPECT_TRUE(Marked(Title())) << Title();

    ASSERT_TRUE(Form().SaveProject());
    const TStored stored = StoredIn(file_);
    EXPECT_EQ(stored.channel, chosen_);
    EXPECT_EQ(stored.bolt, bolt_);
    EXPECT_GT(stored.calculated, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NameEdit,
    testing::Values(
        TextEditCase{"construction_project_typed_into_the_header", "actKurzausdruck",
                     [](KeptDesign&, TAnkoraMainForm& form) {
                         auto* edit = form.findChild<TTextEdit*>("edtBauvorhaben");
                         EXPECT_NE(edit, nullptr);
                         if (edit) {
                             QApplication::setActiveWindow(&form);
                             edit->setFocus();
                             QTest::keyClicks(edit, "Hall 7");
                             QTest::keyClick(edit, Qt::Key_Tab);  // on to the next field: taken
                         }
                         return TPrinted{"Construction project: Hall 7", "Construction project: "};
                     }},
        TextEditCase{"position_renamed_in_the_project_tree", "actKurzausdruck",
                     [](KeptDesign& test, TAnkoraMainForm& form) {
                         TProjectTreeModel& model = *test.Tree().Model();
                         EXPECT_TRUE(
                             model.setData(model.PositionIndex(form.CurrentPosition(), 0), "Pos. 17"));
                         return TPrinted{"Position: Pos. 17", "Position: "};
                     }},
        // the parts list: four channels, and with one load one bolt each
        TextEditCase{"piece_count_in_the_project_tree", "actStueckliste",
                     [](KeptDesign& test, TAnkoraMainForm& form) {
                         TProjectTreeModel& model = *test.Tree().Model();
                         EXPECT_TRUE(model.setData(model.PositionIndex(form.CurrentPosition(), 1), 4));
                         return TPrinted{"\n4\n", "\n1\n"};
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A duplicate is a copy: it shows and prints the original's channel, bolt and utilisation, so
// does a duplicate of it, and the saved file holds the choice for each.
TEST_F(KeptDesign, ADuplicateShowsAndPrintsWhatTheOriginalPrints) {
    OpenSavedProject("copies.wqx");
    dialogs_.onModal = [](QDialog& d) {
        auto& add = dynamic_cast<TFormAddPosition&>(d);
        add.btnOKClick();
        return add.result();
    };
    const std::string original = Form().CurrentPosition()->Number();
    std::vector<std::string> names{original};
    for (int copy = 1; copy <= 2; ++copy) {
        Tree().ActionByName("actDuplicatePosition")->trigger();
        Settle();
        ASSERT_EQ(Form().Project()->Positions().Count(), copy + 1);
        const std::string name = Form().CurrentPosition()->Number();
        ASSERT_NE(name, names.back()) << "the copy is current";
        names.push_back(name);
        ExpectTheChoiceShown(name);
        EXPECT_EQ(WithoutName(ShortPrintout(), name), WithoutName(printout_, original)) << name;
    }
    ASSERT_TRUE(Form().SaveProject());
    for (int i = 0; i < 3; ++i) {
        const TStored stored = StoredIn(file_, i);
        EXPECT_EQ(stored.channel, chosen_) << names[i];
        EXPECT_EQ(stored.bolt, bolt_) << names[i];
        EXPECT_GT(stored.calculated, 0) << names[i];
    }
}

}  // namespace

}  // namespace kept_design_main_window_test
