// What the window shows speaks of the design as it stands: every reason a position cannot be
// calculated, why F2 and F3 print nothing, no message of the project before, no red mark on a
// field that holds a valid value, and no change mark for a mere look at another position.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QTextEdit>
#include <QTreeView>
#include <string>

#include "ChannelConcretePanels.h"
#include "EingabeBeton.h"
#include "GetResources.h"
#include "InputPanels.h"
#include "ProjectTree.h"
#include "ResultChoicesTestSupport.h"

namespace stale_marks_main_window_test {

namespace {

constexpr const char* kFatigueNeedsReinforcement = "Dynamic/Fatigue loads require reinforced concrete!";
constexpr const char* kEdgeTooSmall = "The edge distance c11 is too small!";
// "There are no results to print: ..." and "The results cannot be printed: ... because of:".
constexpr int kTextCalculateBeforePrinting = 29003000;
constexpr int kTextNotCalculableToPrint = 29003001;

class StaleMarks : public ResultChoices {
  protected:
    // The real concrete panel, whose member thickness refuses text.
    void SetUp() override {
        ResultChoices::SetUp();
        RegisterChannelAndConcretePanels();
    }
    void TearDown() override {
        ResultChoices::TearDown();
        RegisterInputPanel(TInputPanelKind::SchieneSchraube, nullptr);
        RegisterInputPanel(TInputPanelKind::Beton, nullptr);
    }
    // VC 38/17 of 3 m under 10 kN: with fatigue loads on a member without reinforcement and an edge
    // of 20 mm beside the channel, two errors stop the calculation.
    std::string WriteProject(const std::string& name, bool twoErrors) {
        const std::string file = (dir_ / name).string();
        TProject project;
        TPosition& position = MakeEuropeanTensionPosition(*project.Positions().NewPosition(), kVC3817GUID);
        position.SetNumber("P 1");
        if (twoErrors) {
            position.Loads().SetDynamischeBelastung(true);
            position.Geometry().SetHasC1_1(true);
            position.Geometry().SetC1_1Schiene(20);
        }
        TPosition& second = MakeEuropeanTensionPosition(*project.Positions().NewPosition(), kVC3817GUID);
        second.SetNumber("P 2");
        second.Geometry().SetBetondicke(250);
        EXPECT_TRUE(project.SaveToFile(file));
        return file;
    }
    void Open(const std::string& file) {
        Form().show();
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(Form().OpenProjectFile(file));
        Settle();
    }
    std::string Hint() { return Form().HintBox()->toPlainText().toStdString(); }
    TfrmEingabeProjekt& Tree() {
        return *dynamic_cast<TfrmEingabeProjekt*>(Form().PanelOfBar(TMainBar::xpProjektverwaltung));
    }
    void ClickPosition(int index) {
        QTreeView* tree = Tree().Tree();
        const QModelIndex row =
            Tree().Model()->PositionIndex(Form().Project()->Positions().Position(index), 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
        Settle();
    }
    TJvValidateEdit& Thickness() {
        return *dynamic_cast<TfrmEingabeBeton&>(*Form().PanelOfBar(TMainBar::xpBeton)).edtBetonDicke;
    }
    // Types text into the member thickness and moves on: refused, the field turns red.
    void RefuseThickness() {
        Form().Bar(TMainBar::xpBeton)->SetCollapsed(false);
        Settle();
        TJvValidateEdit& edit = Thickness();
        edit.setFocus();
        edit.setText("abc");
        QTest::keyClick(&edit, Qt::Key_Return);
        Settle();
        ASSERT_EQ(edit.LastVerdict(), TInputVerdict::Refused);
        ASSERT_EQ(edit.palette().color(QPalette::Base), QColor(255, 221, 221));
        ASSERT_FALSE(Form().InputNoticeText().isEmpty());
    }
};

// Both errors are named, in the hint box as in the overview the Calculate command opens, and F2
// says why nothing is printed, naming them too.
TEST_F(StaleMarks, EveryErrorIsNamedInTheHintBoxTheOverviewAndWhyF2PrintsNothing) {
    Open(WriteProject("two errors.wqx", true));
    EXPECT_EQ(Hint(), std::string(kFatigueNeedsReinforcement) + "\n" + kEdgeTooSmall);
    std::string remarks;
    inOverview = [&](TfrmResultOverview& overview) {
        for (int row = 0; row < overview.Model().rowCount(); ++row)
            remarks += overview.Model().RowAt(overview.Model().ChannelIndex(row))->Data.Bemerkungen + "\n";
    };
    Calculate();
    EXPECT_NE(remarks.find(kFatigueNeedsReinforcement), std::string::npos) << remarks;
    EXPECT_NE(remarks.find(kEdgeTooSmall), std::string::npos) << remarks;

    ASSERT_FALSE(Form().Action("actPrintPreview")->isEnabled());
    dialogs_.asked.clear();
    QTest::keyClick(&Form(), Qt::Key_F2);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked.front(),
              GetRes(kTextNotCalculableToPrint) + "\n" + kFatigueNeedsReinforcement + "\n" + kEdgeTooSmall);
}

// A position that can be calculated but has not been since its last change: F3 says so, and sends
// the engineer to the result bar, whose look keeps the channel and bolt (Ctrl+F9 chooses anew).
TEST_F(StaleMarks, F3WithoutResultsSaysToCalculateFirst) {
    Open(WriteProject("plain.wqx", false));
    ASSERT_FALSE(Form().Action("actPrintPreview")->isEnabled());
    QTest::keyClick(&Form(), Qt::Key_F3);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked.front(), GetRes(kTextCalculateBeforePrinting));
    EXPECT_NE(dialogs_.asked.front().find("Click the Result bar"), std::string::npos);
    EXPECT_EQ(dialogs_.asked.front().find("F9"), std::string::npos);
}

// The hint box of another project opened shows nothing of the one before: neither its message nor
// the notice of an entry refused in it. The box, designed for two lines, shows all three of the
// notice and the two errors, and is back to its height after.
TEST_F(StaleMarks, AnotherProjectOpenedShowsNoMessageOfTheOneBefore) {
    Open(WriteProject("two errors.wqx", true));
    QTextEdit& box = *Form().HintBox();
    const int designed = box.height();
    RefuseThickness();
    ASSERT_NE(Hint().find(kFatigueNeedsReinforcement), std::string::npos);
    EXPECT_EQ(box.toPlainText().count('\n'), 2);
    EXPECT_EQ(box.height(), designed + QFontMetrics(box.font()).lineSpacing());
    Open(WriteProject("plain.wqx", false));
    EXPECT_EQ(Form().InputNoticeText(), QString());
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(box.height(), designed);
}

// A field refused in red holds a valid value again once another position is shown: the red, its
// reason and its notice go.
TEST_F(StaleMarks, ARefusedFieldIsNoLongerRedWhenItHoldsAnotherPositionsValue) {
    Open(WriteProject("plain.wqx", false));
    const QColor plain = Thickness().palette().color(QPalette::Base);
    RefuseThickness();
    ClickPosition(1);
    ASSERT_EQ(Form().CurrentPosition()->Number(), "P 2");
    EXPECT_EQ(Thickness().text().toStdString(), "250 mm");
    EXPECT_EQ(Thickness().palette().color(QPalette::Base), plain);
    EXPECT_EQ(Thickness().InputHint(), QString());
    EXPECT_EQ(Form().InputNoticeText(), QString());
}

// A look at another position and back marks nothing: the caption stays unmarked and closing asks
// no question. A new project keeps the mark of a project never saved (the caption's rule), yet
// closing it untouched asks nothing either.
TEST_F(StaleMarks, SwitchingPositionsMarksNothingAndANewProjectIsOnlyUnsaved) {
    Open(WriteProject("plain.wqx", false));
    ASSERT_FALSE(Marked(Title())) << Title();
    ClickPosition(1);
    ASSERT_EQ(Form().CurrentPosition()->Number(), "P 2");
    ClickPosition(0);
    ASSERT_EQ(Form().CurrentPosition()->Number(), "P 1");
    EXPECT_FALSE(Marked(Title())) << Title();
    EXPECT_FALSE(Form().Project()->Changed());

    Form().Action("actNew")->trigger();
    Settle();
    EXPECT_TRUE(Marked(Title())) << Title();
    EXPECT_FALSE(Form().Project()->Changed());
    EXPECT_TRUE(Form().close());
    EXPECT_TRUE(dialogs_.asked.empty());
}

}  // namespace

}  // namespace stale_marks_main_window_test
