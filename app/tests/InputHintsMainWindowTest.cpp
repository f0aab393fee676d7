// Entries the program cannot take as typed, in the real main window: text that is no number,
// numbers too large to hold and design loads beyond their cell's range are refused, other numbers
// past a field's limit are held at the limit (where holding is safe, as for a thickness), and each
// is shown at the field that was typed into and in the hint box under the drawing, never turned
// into another number silently.
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

#include "ChannelConcretePanels.h"
#include "ChannelLoads.h"
#include "EingabeBeton.h"
#include "EingabeSchieneDirekt.h"
#include "GridEditors.h"
#include "InputPanels.h"
#include "LoadGrid.h"
#include "MainWindowTestSupport.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace input_hints_main_window_test {

namespace {

class InputHintsInMainWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterSchieneDirektPanel();
        RegisterChannelAndConcretePanels();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RegisterInputPanel(TInputPanelKind::SchieneDirekt, nullptr);
        RegisterInputPanel(TInputPanelKind::SchieneSchraube, nullptr);
        RegisterInputPanel(TInputPanelKind::Beton, nullptr);
    }
    void ShowWindow() {
        Form().show();
        QApplication::setActiveWindow(&Form());
        Settle();
    }
    TfrmEingabeSchieneDirekt* LoadPanel() {
        return dynamic_cast<TfrmEingabeSchieneDirekt*>(Form().EingabeBelastung());
    }
    TfrmEingabeBeton* ConcretePanel() {
        return dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    }
    TLoad* FirstLoad() { return Form().CurrentPosition()->Loads().LoadList()->GetLoad(0); }
    // Opens the N cell of the first row with the given value in the model.
    TJvValidateEdit* OpenNCell(double value) {
        FirstLoad()->SetNdesign(value);
        TInPlaceGrid* grid = LoadPanel()->vstBelastung;
        grid->setFocus();
        grid->FocusCell(0, lgcN);
        Settle();
        return qobject_cast<TJvValidateEdit*>(grid->ActiveEditor());
    }
    static QString Text(int id) { return QString::fromStdString(GetRes(id)); }
    static QString Limited(int id, const char* value) { return Text(id).replace("%s", value); }
};

struct GridEntry {
    const char* name;
    const char* typed;
    bool refused;    // the cell stays open on Enter and the model keeps 2.5
    double written;  // the value in the model otherwise
    int hintId;      // 0: no hint
    const char* hintValue;
};

const std::string kManyNines(400, '9');

class LoadGridEntries : public InputHintsInMainWindow, public testing::WithParamInterface<GridEntry> {};

TEST_P(LoadGridEntries, AreTakenLimitedOrRefusedAtTheCell) {
    const GridEntry& c = GetParam();
    ShowWindow();
    ASSERT_NE(LoadPanel(), nullptr);
    TInPlaceGrid* grid = LoadPanel()->vstBelastung;
    TJvValidateEdit* editor = OpenNCell(2.5);
    ASSERT_NE(editor, nullptr);
    editor->setText(c.typed);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    const QString hint = c.hintId ? Limited(c.hintId, c.hintValue) : QString();
    if (c.refused) {
        EXPECT_EQ(FirstLoad()->Ndesign(), 2.5);
        // Still editing the same cell, the last value back, the reason at the cell.
        EXPECT_EQ(grid->ActiveEditor(), editor);
        EXPECT_EQ(grid->FocusedColumn(), lgcN);
        EXPECT_EQ(editor->text(), "2.50");
        EXPECT_EQ(editor->InputHint(), hint);
        EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(255, 221, 221));
    } else {
        EXPECT_DOUBLE_EQ(FirstLoad()->Ndesign(), c.written);
        EXPECT_EQ(grid->FocusedColumn(), lgcVy);
    }
    EXPECT_EQ(grid->CellHint(0, lgcN), hint);
    // The reason is in the hint box too, not only in a tip that shows on hover.
    EXPECT_EQ(Form().InputNoticeText(), hint);
    if (!hint.isEmpty()) EXPECT_TRUE(Form().HintBox()->toPlainText().startsWith(hint));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoadGridEntries,
    testing::Values(GridEntry{"a_number", "4.25", false, 4.25, 0, ""},
                    GridEntry{"a_number_with_unit", "-3,5 kN", false, -3.5, 0, ""},
                    GridEntry{"letters_are_refused_not_zero", "abc", true, 0, 29000301, ""},
                    GridEntry{"empty_is_refused", "", true, 0, 29000301, ""},
                    // A design load held at the end of its range would be understated: refused.
                    GridEntry{"above_the_cell_limit", "150", true, 0, kTextLargestDesignLoad, "99 kN"},
                    GridEntry{"far_above_the_cell_limit", "63100", true, 0, kTextLargestDesignLoad, "99 kN"},
                    GridEntry{"below_the_cell_limit", "-500", true, 0, kTextSmallestDesignLoad, "-99 kN"},
                    GridEntry{"huge_but_finite", "1e308", true, 0, kTextLargestDesignLoad, "99 kN"},
                    GridEntry{"at_the_cell_limit", "99", false, 99, 0, ""},
                    GridEntry{"infinite_is_refused", "1e999", true, 0, 29001102, ""},
                    GridEntry{"too_many_digits_to_hold", kManyNines.c_str(), true, 0, 29001102, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputHintsInMainWindow, LettersLeftByAClickElsewhereKeepTheValueAndMarkTheCell) {
    ShowWindow();
    ASSERT_NE(LoadPanel(), nullptr);
    TInPlaceGrid* grid = LoadPanel()->vstBelastung;
    TJvValidateEdit* editor = OpenNCell(2.5);
    ASSERT_NE(editor, nullptr);
    editor->setText("abc");
    grid->FocusCell(0, lgcVy);
    Settle();
    EXPECT_EQ(FirstLoad()->Ndesign(), 2.5);
    EXPECT_EQ(grid->CellHint(0, lgcN), Text(29000301));
    // The next entry taken as typed clears the mark.
    auto* vy = qobject_cast<TJvValidateEdit*>(grid->ActiveEditor());
    ASSERT_NE(vy, nullptr);
    vy->setText("1.5");
    QTest::keyClick(vy, Qt::Key_Return);
    Settle();
    EXPECT_EQ(FirstLoad()->Vydesign(), 1.5);
    EXPECT_EQ(grid->CellHint(0, lgcN), QString());
}

TEST_F(InputHintsInMainWindow, ARefusedLoadIsPutRightInItsCellAndTheHintGoes) {
    ShowWindow();
    ASSERT_NE(LoadPanel(), nullptr);
    Form().Bar(TMainBar::xpBelastung)->SetCollapsed(false);
    Settle();
    TInPlaceGrid* grid = LoadPanel()->vstBelastung;
    TJvValidateEdit* editor = OpenNCell(2.5);
    ASSERT_NE(editor, nullptr);
    editor->setText("150");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    const QString refused = Limited(kTextLargestDesignLoad, "99 kN");
    EXPECT_EQ(Form().InputNoticeText(), refused);
    Form().grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-load-grid-150-refused.png"));
    EXPECT_EQ(FirstLoad()->Ndesign(), 2.5);
    editor->setText("75");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(FirstLoad()->Ndesign(), 75);
    EXPECT_EQ(Form().InputNoticeText(), QString());
    EXPECT_EQ(grid->CellHint(0, lgcN), QString());
}

// A cell's editor brings its load into sight when it opens; the edit redraws the drawing but
// leaves the view where the engineer put it (no zoom to all loads).
TEST_F(InputHintsInMainWindow, AGridEditRedrawsAndKeepsTheView) {
    ShowWindow();
    ASSERT_NE(LoadPanel(), nullptr);
    calls_.clear();
    TJvValidateEdit* editor = OpenNCell(2.5);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "ZoomAndHighlightLast"), calls_.end());
    calls_.clear();
    editor->setText("4");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(FirstLoad()->Ndesign(), 4);
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "UpdateGrafik"), calls_.end());
    EXPECT_EQ(std::find(calls_.begin(), calls_.end(), "ZoomLasten"), calls_.end());
}

TEST_F(InputHintsInMainWindow, TabMovesToTheNextCellAsEnterDoes) {
    ShowWindow();
    ASSERT_NE(LoadPanel(), nullptr);
    TInPlaceGrid* grid = LoadPanel()->vstBelastung;
    TJvValidateEdit* editor = OpenNCell(0);
    ASSERT_NE(editor, nullptr);
    editor->setText("7");
    QTest::keyClick(editor, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(FirstLoad()->Ndesign(), 7);
    EXPECT_EQ(grid->FocusedColumn(), lgcVy);
    EXPECT_NE(grid->ActiveEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid->ActiveEditor());
}

struct ThicknessEntry {
    const char* name;
    const char* typed;
    double kept;  // the member thickness afterwards [mm]; below 0: unchanged
    int hintId;
    const char* hintValue;
};

class MemberThicknessEntries : public InputHintsInMainWindow,
                               public testing::WithParamInterface<ThicknessEntry> {};

TEST_P(MemberThicknessEntries, ShowTheirHintAtTheEdit) {
    const ThicknessEntry& c = GetParam();
    ShowWindow();
    TfrmEingabeBeton* panel = ConcretePanel();
    ASSERT_NE(panel, nullptr);
    Form().Bar(TMainBar::xpBeton)->SetCollapsed(false);
    Settle();
    TJvValidateEdit* edit = ConcretePanel()->edtBetonDicke;
    const double before = Form().CurrentPosition()->Geometry().Betondicke();
    edit->setFocus();
    edit->setText(c.typed);
    QTest::keyClick(edit, Qt::Key_Return);  // Enter moves on to the next field
    Settle();
    EXPECT_DOUBLE_EQ(Form().CurrentPosition()->Geometry().Betondicke(), c.kept < 0 ? before : c.kept);
    edit = ConcretePanel()->edtBetonDicke;
    const QString hint = c.hintId ? Limited(c.hintId, c.hintValue) : QString();
    EXPECT_EQ(edit->InputHint(), hint);
    EXPECT_EQ(edit->toolTip(), hint);
    EXPECT_EQ(edit->palette().color(QPalette::Base) == QColor(255, 221, 221), c.hintId != 0);
    // Held or refused, the hint box says so as well, after the change the entry made is refreshed.
    EXPECT_EQ(Form().InputNoticeText(), hint);
    Form().grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-member-thickness-%1.png").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Texts, MemberThicknessEntries,
                         testing::Values(ThicknessEntry{"a_number", "300", 300, 0, ""},
                                         ThicknessEntry{"above_the_limit", "99999999", 1000, 29001101,
                                                        "1000 mm"},
                                         ThicknessEntry{"below_the_limit", "-40", 0, 29001100, "0 mm"},
                                         ThicknessEntry{"letters", "abc", -1, 29000301, ""},
                                         ThicknessEntry{"infinite", "1e400", -1, 29001102, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace input_hints_main_window_test
