// The editor binders: tags and handlers, the change cycle of one edit, number formats, units and
// the reading of whole numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "ControlTag.h"
#include "CurrentPosition.h"
#include "CustomEditoren.h"
#include "PraxorParameter.h"

namespace custom_editoren_test {

namespace {

// The smallest panel editor: one numeric edit bound to the project's "Bauvorhaben"-free member
// thickness stand-in, a plain double kept here, written only when it differs, as an edit of its
// tag (without a session, through TDirectEdits: written at once, the project's notice raised).
class ThicknessEditor : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;
    static constexpr int kTag = 2003;
    double model = 200;
    // Counts the runs of the write function, so a test can tell an edit that wrote nothing from
    // one that wrote the same value again.
    int writes = 0;

    bool InitValidateEdit(TJvValidateEdit* edit, int tag) override {
        // The base call comes first because it stores the tag on the control. The check below
        // reads the tag back from the control, not from the parameter, so a call with tag 0 still
        // works for an edit that was tagged earlier.
        const bool bound = TCustomEditoren::InitValidateEdit(edit, tag);
        if (Tag(edit) != kTag) return false;
        // Bounds and unit are in place before the value is set, so the model's 200 appears at once
        // as a whole number with its unit.
        SetIntegerFormat(edit, 100, 6000, QString::fromStdString(GetEinheitLaenge(false)), true, true);
        edit->SetValue(model);
        return bound;
    }
    void ValidateEditExit(QObject* sender) override {
        TCustomEditoren::ValidateEditExit(sender);
        auto* edit = qobject_cast<TJvValidateEdit*>(sender);
        // Leaving an edit is no change in itself: with 200 in the field and 200 in the model the
        // handler stops here, and neither a write nor a notice follows. Edits with another tag are
        // left alone too.
        if (Tag(edit) != kTag || edit->Value() == model) return;
        const double value = edit->Value();
        // The model is written inside the function given to Apply, not beside it, so that write,
        // notice and recorded tag belong to one edit. The value is captured by copy and the
        // position goes unused, because the model lives in this class.
        Apply({kTag, [this, value](TPosition&) {
                   model = value;
                   ++writes;
               }});
    }
};

// Member order matters here. The editor is constructed with the address of project, so project is
// declared before it. Destruction runs in reverse: the window goes first with its edits, then the
// editor, then the edits object and the project it was bound to.
struct EditorFixture : testing::Test {
    TFixedPosition source;
    EditorFixture() : editor(&project) {
        position = project.Positions().NewPosition();
        source.Set(position);
        editor.SetPositionSource(&source);
        edits.Bind(&project, &source);
        editor.SetEdits(&edits);
        auto* layout = new QVBoxLayout(&window);
        // Created in this order, the two edits also follow each other in Qt's default tab order,
        // so moving on from first leads to second.
        first = new TJvValidateEdit(&window);
        second = new TJvValidateEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        editor.SetParentHandle(&window);
        // Connected after the position has been created, so changeEvents counts what the test
        // itself causes.
        project.SetOnDataChanged([this](void*, bool) { ++changeEvents; });
        window.show();
        // Qt gives keyboard focus to controls of the active window; without this the focus changes
        // that drive the exit handler would not take place.
        QApplication::setActiveWindow(&window);
    }
    TProject project;
    TPosition* position;
    TDirectEdits edits;
    ThicknessEditor editor;
    QWidget window;
    TJvValidateEdit* first;
    TJvValidateEdit* second;
    int changeEvents = 0;
};

}  // namespace

TEST_F(EditorFixture, EnterWritesTheTypedValueMovesOnAndRecordsTheTag) {
    editor.InitValidateEdit(first, ThicknessEditor::kTag);
    first->setFocus();
    first->setText("250 mm");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // One key press runs the whole chain: Enter moves the focus to second, first is left,
    // ValidateEditExit finds 250 against the model's 200, and Apply writes it and raises a single
    // notice.
    QApplication::sendEvent(first, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(editor.model, 250);
    EXPECT_EQ(changeEvents, 1);
    EXPECT_EQ(project.LastChangedItem(), ThicknessEditor::kTag);
    EXPECT_EQ(first->text().toStdString(), "250 mm");
}

TEST_F(EditorFixture, LeavingAnUnchangedEditChangesNothingAndFiresNoEvent) {
    editor.InitValidateEdit(first, ThicknessEditor::kTag);
    first->setFocus();
    // Takes the same exit path as a real edit, but the value is still the 200 that
    // InitValidateEdit put there.
    second->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editor.writes, 0);
    EXPECT_EQ(changeEvents, 0);
    EXPECT_EQ(project.LastChangedItem(), 0);  // nothing changed, nothing recorded
}

TEST_F(EditorFixture, ATypedValueOutsideTheBoundsIsHeldAtTheBound) {
    editor.InitValidateEdit(first, ThicknessEditor::kTag);
    first->setFocus();
    first->setText("99999");
    second->setFocus();
    QApplication::processEvents();
    // The field is already held at 6000 when the exit handler compares it with the model, so the
    // model receives 6000 and never sees 99999.
    EXPECT_EQ(first->Value(), 6000);
    EXPECT_EQ(editor.model, 6000);
}

TEST_F(EditorFixture, ABindingWithTagZeroKeepsTheTagGivenBefore) {
    SetTag(first, ThicknessEditor::kTag);
    // Tag 0 means "keep the tag on the control", so the edit is still recognised as 2003 and the
    // binding reports success.
    EXPECT_TRUE(editor.InitValidateEdit(first, 0));
    EXPECT_EQ(Tag(first), ThicknessEditor::kTag);
    // False means that this editor has no format for the tag, not that the control was left
    // untouched: the base has already stored 4711.
    EXPECT_FALSE(editor.InitValidateEdit(second, 4711));  // a tag this editor does not know
    EXPECT_EQ(Tag(second), 4711);
}

TEST(EditorLifetime, AFreedEditorLeavesItsControlsWithoutHandlers) {
    TProject project;
    QWidget window;
    auto* edit = new TJvValidateEdit(&window);
    auto* box = new TCheckBox(&window);
    {
        // The inner block ends the editor's life while the window keeps both controls. Handlers
        // left on them would call into a destroyed object, so the destructor has to clear them.
        TCustomEditoren editor(&project);
        editor.InitValidateEdit(edit, 2003);
        editor.InitCheckBox(box, 8001);
    }
    EXPECT_FALSE(edit->OnExit);
    EXPECT_FALSE(edit->OnKeyPress);
    EXPECT_FALSE(box->OnClick);
    box->setChecked(true);  // nothing to call, nothing recorded
    EXPECT_EQ(project.LastChangedItem(), 0);
}

TEST(EditorFormats, EqualBoundsLeaveOnlyTheMinimumInForce) {
    TJvValidateEdit edit;
    // Minimum and maximum are both 5 here, with two decimals. The minimum still raises 1 to 5,
    // while 12.346 passes and is shown rounded as 12.35.
    TCustomEditoren::SetFloatFormat(&edit, 2, 5, 5, " kN", true, true);
    EXPECT_TRUE(edit.HasMinValue());
    EXPECT_FALSE(edit.HasMaxValue());
    edit.SetValue(12.346);
    EXPECT_EQ(edit.text().toStdString(), "12.35 kN");  // the maximum no longer holds it at 5
    edit.SetValue(1);
    EXPECT_EQ(edit.Value(), 5);
}

TEST(EditorFormats, SilentWritesChangeTheStateWithoutRunningTheClickHandler) {
    TProject project;
    TCustomEditoren editor(&project);
    TCheckBox box;
    editor.InitCheckBox(&box, 8001);
    int clicks = 0;
    // Set after InitCheckBox, which binds a handler of its own to OnClick and would otherwise
    // replace the counter.
    box.OnClick = [&](QObject*) { ++clicks; };
    TCustomEditoren::SetCheckedSilent(&box, false);  // already unchecked: nothing
    TCustomEditoren::SetCheckedSilent(&box, true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicks, 0);
    // An ordinary state change must reach the counter again, which shows that the silent write put
    // back the handler it found instead of dropping it.
    box.setChecked(false);  // the handler is back
    EXPECT_EQ(clicks, 1);
    TRadioButton radio;
    int radioClicks = 0;
    radio.OnClick = [&](QObject*) { ++radioClicks; };
    // No editor has bound this radio button; the static function works on a bare control and keeps
    // its handler quiet in the same way.
    TCustomEditoren::SetRadioCheckedSilent(&radio, true);
    EXPECT_TRUE(radio.isChecked());
    EXPECT_EQ(radioClicks, 0);
}

// With bracketed set, the unit has the form used in labels, such as " [mm]"; otherwise it is the
// suffix of an input field, such as " mm". The strings begin with a blank, so they can be appended
// directly to a number or caption. Moments have no bracketed form.
struct UnitCase {
    const char* name;
    TProductMode mode;
    bool bracketed;
    const char* length;
    const char* force;
    const char* moment;
};

class EditorUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(EditorUnits, FollowTheDesignMethod) {
    const UnitCase& c = GetParam();
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->Einstellungen().SetBemessungsverfahren(c.mode);
    TFixedPosition source(position);
    TCustomEditoren editor(&project);
    editor.SetPositionSource(&source);
    EXPECT_EQ(editor.GetEinheitLaenge(c.bracketed), c.length);
    EXPECT_EQ(editor.GetEinheitKraft(c.bracketed), c.force);
    EXPECT_EQ(editor.GetEinheitMoment(), c.moment);
    // US metric counts as metric: the imperial method alone gives false, although both US methods
    // share the same prefix.
    EXPECT_EQ(editor.IsMetric(), c.mode != pmUSA_imperial);
}

// The lambda turns the name field into the test name. GoogleTest accepts letters, digits and
// underscores there and needs the names to be unique, which also holds for the other tables.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditorUnits,
    testing::Values(UnitCase{"europe_input", pmEurope, false, " mm", " kN", " kNm"},
                    UnitCase{"us_imperial_label", pmUSA_imperial, true, " [in]", " [lbs]", " lb-in"},
                    UnitCase{"us_metric_label", pmUSA_metric, true, " [mm]", " [kN]", " kNm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bound once, the editors follow a switch of position without being told: a second position in
// another design method changes the units at once, and a source without position reads nothing.
TEST(EditorPositionSource, TheEditorsReadTheSourcesPositionAtEveryUse) {
    TProject project;
    TPosition* europe = project.Positions().NewPosition();
    europe->Einstellungen().SetBemessungsverfahren(pmEurope);
    TPosition* imperial = project.Positions().NewPosition();
    imperial->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    TFixedPosition source(europe);
    TCustomEditoren editor(&project);
    editor.SetPositionSource(&source);
    EXPECT_EQ(editor.GetEinheitLaenge(true), " [mm]");
    // The source alone is changed; the editor is not bound again. An editor that kept the position
    // or its units from an earlier call would still answer " [mm]" below.
    source.Set(imperial);
    EXPECT_EQ(editor.CurrentPosition(), imperial);
    EXPECT_EQ(editor.GetEinheitLaenge(true), " [in]");
    EXPECT_FALSE(editor.IsMetric());
    source.Set(nullptr);
    EXPECT_EQ(editor.CurrentPosition(), nullptr);
    // Without a position there is no design method to ask, and the answer falls back to metric.
    EXPECT_TRUE(editor.IsMetric());
}

struct WholeNumberCase {
    const char* name;
    const char* text;
    int min, max;
    bool accepted;
    int value;  // expected when accepted, untouched (-1) otherwise
};

class TextToIntegerTable : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(TextToIntegerTable, ReadsOneNumberOrRefuses) {
    const WholeNumberCase& c = GetParam();
    // No accepted row expects -1, so finding -1 afterwards shows that a refusal left the output
    // alone.
    int value = -1;
    EXPECT_EQ(TCustomEditoren::TextToInteger(c.text, value, c.min, c.max), c.accepted);
    EXPECT_EQ(value, c.value);
}

// Blanks between digits are skipped and a trailing unit is ignored, so "2 500 mm" gives 2500. A
// comma counts as a decimal separator: "2,5" is 2.5 and goes to the even 2, while 1.6 goes to 2.
// Finite numbers outside the bounds are held at the nearest one, even with thirty digits. "1e999"
// exceeds the range of a double, becomes infinite and is refused. Digits that resume after a
// letter, as in "12a34", are refused rather than cut to 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToIntegerTable,
    testing::Values(WholeNumberCase{"grouped_digits_with_unit", "2 500 mm", 100, 6000, true, 2500},
                    WholeNumberCase{"above_maximum", "99999", 100, 6000, true, 6000},
                    WholeNumberCase{"below_minimum", "50", 100, 6000, true, 100},
                    WholeNumberCase{"decimal_point_rounds", "1.6", 0, 10, true, 2},
                    WholeNumberCase{"half_goes_to_even", "2,5", 0, 10, true, 2},
                    WholeNumberCase{"sign_is_kept", "-5", -10, 10, true, -5},
                    WholeNumberCase{"too_many_digits_saturate", "123456789012345678901234567890", 0, 6000,
                                    true, 6000},
                    WholeNumberCase{"power_of_ten", "2e3", 0, 6000, true, 2000},
                    WholeNumberCase{"infinite_is_refused", "1e999", 0, 6000, false, -1},
                    WholeNumberCase{"digits_around_a_letter", "12a34", 0, 99999, false, -1},
                    WholeNumberCase{"two_separators", "1.2.3", 0, 99999, false, -1},
                    WholeNumberCase{"no_digit", "abc", 0, 10, false, -1},
                    WholeNumberCase{"empty", "", 0, 10, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorWholeNumbers, ARefusedTextBringsTheLastValueBack) {
    TJvValidateEdit edit;
    TCustomEditoren::SetIntegerFormat(&edit, 0, 100, " mm", true, true);
    edit.SetValue(40);
    edit.setText("4x0");
    int value = 7;
    // A refusal has two effects: the caller's variable keeps its 7, and the field drops "4x0" and
    // shows its last valid value again, with the unit.
    EXPECT_FALSE(TCustomEditoren::ReadIntegerEdit(&edit, value, 0, 100));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(edit.text().toStdString(), "40 mm");
}

// A refusal stays red while the field shows the value it held (the refresh of another edit shows it
// again); once the program shows another value, written elsewhere or another position's, the field
// holds a valid value again and the mark goes.
TEST(EditorWholeNumbers, ARefusalEndsWhenTheFieldShowsAnotherValue) {
    TJvValidateEdit edit;
    TCustomEditoren::SetIntegerFormat(&edit, 0, 100, " mm", true, true);
    edit.SetValue(40);
    // The normal background depends on the platform's palette, so it is remembered before the
    // refusal and compared at the end instead of a fixed colour.
    const QColor plain = edit.palette().color(QPalette::Base);
    edit.setText("4x0");
    edit.CommitText();
    // Asserted rather than expected, because the checks that the mark stays or goes mean nothing
    // unless it was there first.
    ASSERT_EQ(edit.LastVerdict(), TInputVerdict::Refused);
    ASSERT_EQ(edit.palette().color(QPalette::Base), QColor(255, 221, 221));
    edit.SetValue(40);
    EXPECT_EQ(edit.LastVerdict(), TInputVerdict::Refused);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 221, 221));
    edit.SetValue(55);
    EXPECT_EQ(edit.LastVerdict(), TInputVerdict::Accepted);
    EXPECT_EQ(edit.InputHint(), QString());
    EXPECT_EQ(edit.toolTip(), QString());
    EXPECT_EQ(edit.palette().color(QPalette::Base), plain);
    EXPECT_EQ(edit.text().toStdString(), "55 mm");
}

// A half goes towards plus infinity, not away from zero: 2.5 gives 3, but -2.5 gives -2. This
// differs from TextToInteger, where 2.5 becomes 2.
TEST(EditorRounding, RoundFloatRoundsHalvesUp) {
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(2.345, 0), 2.0);
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(TCustomEditoren::RoundFloat(-2.5, 0), -2.0);
    // The input lies slightly above the half because 1.005 has no exact binary form and is stored
    // just below it, which would make the expected result uncertain.
    EXPECT_NEAR(TCustomEditoren::RoundFloat(1.005001, 2), 1.01, 1e-12);
}

namespace {
// Hears the spin edit's change handler with the control's tag.
struct SpinEditor : TCustomEditoren {
    using TCustomEditoren::TCustomEditoren;
    // Must be set before the first step or exit, since the handler uses it unchecked. It points to
    // a vector of the test, so what was heard can still be read once the editor is gone.
    std::vector<int>* heard = nullptr;
    void SpinEditChange(QObject* sender) override { heard->push_back(Tag(sender)); }
};
}  // namespace

TEST(EditorSpinEdits, StepsAndLeavingReachTheChangeHandlerEnterMovesOnAndFreeingUnbinds) {
    TProject project;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* spin = new TJvSpinEdit(&window);
    auto* next = new TJvValidateEdit(&window);
    layout->addWidget(spin);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);
    std::vector<int> heard;
    {
        SpinEditor editor(&project);
        editor.heard = &heard;
        editor.SetParentHandle(&window);
        editor.InitSpinEdit(spin, 3005);
        EXPECT_EQ(Tag(spin), 3005);

        // The tag is expected right after the call, with no events processed in between: a step
        // reaches the handler directly. A step down reports just like a step up.
        spin->stepBy(1);
        EXPECT_EQ(heard, std::vector<int>{3005});
        spin->stepBy(-1);
        EXPECT_EQ(heard, (std::vector<int>{3005, 3005}));

        // Emptied so that the single entry expected below can come from leaving the control alone
        // and not from the two steps.
        heard.clear();
        spin->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(spin, &enter);
        QApplication::processEvents();
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(heard, std::vector<int>{3005});  // leaving it counts as a change
    }
    // The editor was destroyed at the end of the block while spin lives on in the window, so its
    // handlers must be empty before the next step.
    EXPECT_FALSE(spin->OnTopClick);
    EXPECT_FALSE(spin->OnExit);
    heard.clear();
    spin->stepBy(1);  // nothing bound any more
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(project.LastChangedItem(), 0);  // the base editor records nothing itself
}

}  // namespace custom_editoren_test
