// The project header strip above the drawing.
#include <QLineEdit>
#include <QTest>

#include "MainWindowTestSupport.h"
#include "ProjectHeaderStrip.h"
#include "ProjectTree.h"

namespace project_header_strip_test {

// Checks the strip's two edits and its position combo against the project and position data behind
// them, inside a real main window. The tests get the strip through Strip(), drive it by focus
// changes, signals or direct OnExit calls, and then compare the shown text with the project and
// the current position. Typed text reaches the project only when the input is left, so tests that
// type move the focus and run pending events before they look.
class HeaderStrip : public MainWindowTest {
  protected:
    TfrmEingabeProjektAnzeige& Strip() {
        auto* strip = dynamic_cast<TfrmEingabeProjektAnzeige*>(Form().EingabeProjektAnzeige());
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    // Both marks must hold: italic type in another colour, or light gray upright type, counts as a
    // real value.
    static bool LooksLikePlaceholder(QLineEdit* edit) {
        return edit->font().italic() && edit->palette().color(QPalette::Text) == QColor(Qt::lightGray);
    }
    // A second position named "B", the first named "A" and current.
    void TwoPositions() {
        Form().CurrentPosition()->SetNumber("A");
        Form().Project()->Positions().NewPosition()->SetNumber("B");
        // Comes after both names are set, because the positions are changed here directly and not
        // through the strip.
        Strip().InitEditoren();
    }
};

TEST_F(HeaderStrip, ANewProjectShowsThreePlaceholdersAndEnteringClearsOne) {
    Form().show();
    TfrmEingabeProjektAnzeige& strip = Strip();
    EXPECT_EQ(strip.edtBauvorhaben->text(), "Construction project");
    EXPECT_EQ(strip.edtBauteil->text(), "Construction member");
    EXPECT_EQ(strip.cbPosition->currentText(), "Position");
    EXPECT_TRUE(LooksLikePlaceholder(strip.edtBauvorhaben));
    EXPECT_TRUE(LooksLikePlaceholder(strip.cbPosition->lineEdit()));
    strip.edtBauvorhaben->setFocus();
    // The placeholder is cleared by the focus event, so pending events must run before the text is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(strip.edtBauvorhaben->text(), "");
    EXPECT_FALSE(LooksLikePlaceholder(strip.edtBauvorhaben));
}

TEST_F(HeaderStrip, TypedValuesAreWrittenOnLeavingAndTheTreeFollows) {
    Form().show();
    TfrmEingabeProjektAnzeige& strip = Strip();
    strip.edtBauvorhaben->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(strip.edtBauvorhaben, "Hall 7");
    // Moving on to the next input is what leaves the first one and writes "Hall 7".
    strip.edtBauteil->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Form().Project()->Bauvorhaben(), "Hall 7");
    EXPECT_TRUE(Form().Project()->Changed());
    auto* tree = dynamic_cast<TfrmEingabeProjekt*>(Form().PanelOfBar(TMainBar::xpProjektverwaltung));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Model()->data(tree->Model()->ProjectIndex()).toString(), "Hall 7");
    // Leaving an input untouched writes nothing and shows its placeholder again.
    strip.cbPosition->setFocus();
    QApplication::processEvents();
    // The placeholder is display only: the project keeps an empty value while the input shows
    // "Construction member".
    EXPECT_EQ(Form().Project()->Bauteil(), "");
    EXPECT_EQ(strip.edtBauteil->text(), "Construction member");
}

TEST_F(HeaderStrip, ChoosingAnotherPositionMakesItCurrent) {
    TwoPositions();
    TfrmEingabeProjektAnzeige& strip = Strip();
    ASSERT_EQ(strip.cbPosition->count(), 2);
    strip.cbPosition->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it itself.
    emit strip.cbPosition->activated(1);
    EXPECT_EQ(Form().CurrentPosition()->Number(), "B");
    EXPECT_EQ(Strip().cbPosition->currentText(), "B");
}

TEST_F(HeaderStrip, RenamingThroughTheComboRefusesADesignationAnotherPositionHas) {
    TwoPositions();
    TfrmEingabeProjektAnzeige& strip = Strip();
    strip.cbPosition->setEditText("B");
    // Called directly, so the test needs neither a shown window nor focus. "B" belongs to the
    // second position, so the current one stays "A" and the combo goes back to it.
    strip.cbPosition->OnExit(strip.cbPosition);
    EXPECT_EQ(Form().CurrentPosition()->Number(), "A");
    ASSERT_FALSE(dialogs_.asked.empty());
    EXPECT_EQ(dialogs_.asked.back(), "The name of position already exists.");
    EXPECT_EQ(strip.cbPosition->currentText(), "A");
    strip.cbPosition->setEditText("C");
    strip.cbPosition->OnExit(strip.cbPosition);
    EXPECT_EQ(Form().CurrentPosition()->Number(), "C");
    EXPECT_TRUE(Form().Project()->Changed());
}

TEST_F(HeaderStrip, EachControlTakesAThirdOfTheWidth) {
    TfrmEingabeProjektAnzeige& strip = Strip();
    // Worked numbers: the controls start at 0, 200 and 400 and touch without a gap. The last one
    // is 198 wide and ends at 598, 6 short of the 604 given.
    strip.ArrangeControls(604);
    EXPECT_EQ(strip.edtBauvorhaben->geometry().left(), 0);
    EXPECT_EQ(strip.edtBauvorhaben->width(), 200);
    EXPECT_EQ(strip.edtBauteil->geometry().left(), 200);
    EXPECT_EQ(strip.edtBauteil->width(), 200);
    EXPECT_EQ(strip.cbPosition->geometry().left(), 400);
    EXPECT_EQ(strip.cbPosition->width(), 198);
}

TEST_F(HeaderStrip, TheStripAndTheTreeAreLaidOutInTheShownWindow) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    TfrmEingabeProjektAnzeige& strip = Strip();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.width(), form.ProjektAnzeigePanel()->width());
    EXPECT_GT(strip.edtBauvorhaben->width(), 100);
    EXPECT_TRUE(strip.edtBauvorhaben->isVisible());
    auto* tree = dynamic_cast<TfrmEingabeProjekt*>(form.PanelOfBar(TMainBar::xpProjektverwaltung));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->Tree()->isVisible());
    // Three rows of 22 pixels: the project, its one position and the add row.
    EXPECT_EQ(tree->Tree()->height(), 3 * 22);
    EXPECT_GE(tree->width(), 300);
}

}  // namespace project_header_strip_test
