// The load panels' editor object: what each tag shows, its format per unit system, and the linked
// writes of the loads and the bracket.
#include <QFocusEvent>
#include <QVBoxLayout>

#include "Bracket.h"
#include "ChangeItems.h"
#include "ConstructionSortOrders.h"
#include "LoadEditors.h"
#include "LoadPanelTestSupport.h"
#include "ParameterBracket.h"

namespace load_editors_test {

namespace {

// Each test calls Build first, then an Init method that ties one of the controls to a tag, and
// then Type or Pick. Build has to come before the binding because the decimals, limits, units and
// shown values are taken from the position's mode and loads.
class LoadEditorsTest : public LoadPanelTest {
  protected:
    void SetUp() override {
        // The base has to run first because it creates position_. Source() copies that pointer
        // into the source handed on below, which would otherwise hold null at this point.
        LoadPanelTest::SetUp();
        editoren_ = std::make_unique<TEingabeBelastungEditoren>(&project_);
        editoren_->SetPositionSource(Source());
        editoren_->SetGrafik(&grafik_);
        directEdits_.Bind(&project_, Source());
        // These edits write at once, without a session, so the model and changeEvents_ can be
        // checked directly after Type or Pick returns.
        editoren_->SetEdits(&directEdits_);
        // The three controls are children of window_, which deletes them; a test must not delete
        // them itself.
        edit_ = new TJvValidateEdit(&window_);
        combo_ = new TJvComboBox(&window_);
        check_ = new TCheckBox(&window_);
    }
    void TearDown() override {
        // The editor object goes before the base takes the text provider away, while the project,
        // the drawing and the controls it works with still exist.
        editoren_.reset();
        LoadPanelTest::TearDown();
    }
    // Types a value into the edit and leaves it, as the user does.
    void Type(const QString& text) {
        // setText only fills the field and CommitText takes the text over as the value. The exit
        // handler is called by hand because window_ is never shown, so no focus change would
        // trigger it.
        edit_->setText(text);
        edit_->CommitText();
        editoren_->ValidateEditExit(edit_);
    }
    void Pick(const QString& item) {
        // The item is looked up by its British text. A text that is not in the list gives -1,
        // which empties the selection instead of failing here, so a misspelt item shows up only in
        // later checks.
        combo_->setCurrentIndex(combo_->findText(item));
        editoren_->ComboBoxChange(combo_);
    }

    QWidget window_;
    RecordingGrafik grafik_;
    std::unique_ptr<TEingabeBelastungEditoren> editoren_;
    TJvValidateEdit* edit_;
    TJvComboBox* combo_;
    TCheckBox* check_;
};

// The 7 set on the old first load must be gone after the switch, which shows that the list is new
// and not converted. The new load stands at half the channel length, 300 / 2 = 150.
TEST_F(LoadEditorsTest, PairLoadReplacesTheListAndPutsItsLoadMidChannel) {
    Build(pmEurope, ltSingle, 300);
    Load(0)->SetNdesign(7);
    editoren_->Init_cbLasttyp(combo_, 6011);
    EXPECT_EQ(combo_->count(), 4);
    EXPECT_EQ(combo_->currentText().toStdString(), "Single load");
    Pick("Pair load");
    EXPECT_EQ(Loads().LoadType(), ltPair);
    EXPECT_EQ(Load(0)->Ndesign(), 0);
    EXPECT_EQ(Load(0)->x(), 150);
    // One pick counts as one change, although the type, the list and the load position all change
    // with it. The direct SetNdesign above raised no event.
    EXPECT_EQ(changeEvents_, 1);
    // The number given to Init_cbLasttyp comes back as the changed item, so the change handler can
    // tell which field was edited.
    EXPECT_EQ(project_.LastChangedItem(), 6011);
    Pick("Pair load");  // the type in force: nothing happens
    EXPECT_EQ(changeEvents_, 1);
}

TEST_F(LoadEditorsTest, BracketLoadTypeShowsTheFirstItem) {
    Build(pmEurope, ltBracket);
    editoren_->Init_cbLasttyp(combo_, 6011);
    EXPECT_EQ(combo_->currentIndex(), 0);
}

struct FixedDistanceCase {
    const char* name;
    TProductMode mode;
    TLoadType type;
    // The number expected in the edit in the units of the mode: 100 in the two metric modes, 4 in
    // pmUSA_imperial.
    double shown;
};

class FixedDistance : public LoadEditorsTest, public testing::WithParamInterface<FixedDistanceCase> {};

// Single and user-defined loads have no distance of their own; the edit shows a placeholder and
// leaving it with another value stores nothing.
TEST_P(FixedDistance, ShowsThePlaceholderAndStoresNothing) {
    const FixedDistanceCase& c = GetParam();
    Build(c.mode, c.type);
    editoren_->InitValidateEdit(edit_, ciLastabstand);
    EXPECT_EQ(edit_->Value(), c.shown);
    // 250 differs from both placeholders, so an edit that did write would be counted.
    Type("250");
    EXPECT_EQ(changeEvents_, 0);
}

// The lambda makes the case name part of the test name. GoogleTest wants these names unique and
// without blanks or hyphens, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, FixedDistance,
    testing::Values(FixedDistanceCase{"single_europe", pmEurope, ltSingle, 100},
                    FixedDistanceCase{"single_us_imperial", pmUSA_imperial, ltSingle, 4},
                    FixedDistanceCase{"single_us_metric", pmUSA_metric, ltSingle, 100},
                    FixedDistanceCase{"user_defined_europe", pmEurope, ltnonregular, 100},
                    FixedDistanceCase{"user_defined_us_imperial", pmUSA_imperial, ltnonregular, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadEditorsTest, PairDistanceIsWrittenWhenItDiffers) {
    Build(pmEurope, ltPair);
    editoren_->InitValidateEdit(edit_, ciLastabstand);
    // The unit may be typed along with the number: "250 mm" is read as 250. Typing the bare 250
    // afterwards is the same value and sends no second edit.
    Type("250 mm");
    EXPECT_EQ(dynamic_cast<TLoadPair*>(Loads().LoadList())->DistanceLoads(), 250);
    EXPECT_EQ(changeEvents_, 1);
    Type("250");
    EXPECT_EQ(changeEvents_, 1);
}

TEST_F(LoadEditorsTest, FireBoxStoresR90AndNoneAndTheComboOffersTwoDurations) {
    Build(pmEurope, ltSingle);
    editoren_->InitBrandbelastung(check_, 6022);
    EXPECT_FALSE(check_->isChecked());
    // No handler is called by hand here: InitBrandbelastung has connected the box, so setChecked
    // alone reaches the model. Without a duration chosen, R90 is stored.
    check_->setChecked(true);
    EXPECT_EQ(Loads().Feuerwiderstandsdauer(), fwdR90);
    editoren_->InitFeuerwiderstandsdauer(combo_, 6023);
    // The list has no entry for "none"; that state is reached by clearing the check box.
    EXPECT_EQ(combo_->count(), 2);
    EXPECT_EQ(combo_->itemText(0).toStdString(), "R90");
    EXPECT_EQ(combo_->itemText(1).toStdString(), "R120");
    EXPECT_EQ(combo_->currentText().toStdString(), "R90");
    check_->setChecked(false);
    EXPECT_EQ(Loads().Feuerwiderstandsdauer(), fwdNone);
    // One event for switching on and one for switching off; filling the list of durations in
    // between adds none.
    EXPECT_EQ(changeEvents_, 2);
}

// The model holds true, so binding has to tick the box. If that tick ran the click handler, merely
// opening a panel would be recorded as an edit.
TEST_F(LoadEditorsTest, BindingACheckBoxFiresNoClick) {
    Build(pmEurope, ltSingle);
    Loads().SetDynamischeBelastung(true);
    editoren_->Init_chkDynamischeBelastung(check_, 6001);
    EXPECT_TRUE(check_->isChecked());
    EXPECT_EQ(changeEvents_, 0);
    EXPECT_EQ(project_.LastChangedItem(), 0);
}

struct FormatCase {
    const char* name;
    TProductMode mode;
    int tag;
    int decimals;
    double min, max;
    const char* suffix;
};

class Formats : public LoadEditorsTest, public testing::WithParamInterface<FormatCase> {};

// Limits are the same numbers in every unit system; only decimals and units follow the mode.
TEST_P(Formats, FollowTheUnitSystem) {
    const FormatCase& c = GetParam();
    Build(c.mode, ltSingle);
    // The result is true for a tag that has a format of its own; ciBracketNg, tested further down,
    // gives false.
    EXPECT_TRUE(editoren_->InitValidateEdit(edit_, c.tag));
    EXPECT_EQ(edit_->DecimalPlaces(), c.decimals);
    EXPECT_EQ(edit_->MinValue(), c.min);
    EXPECT_EQ(edit_->MaxValue(), c.max);
    // A minimum of 0, as tag 6015 has, could be mistaken for no limit by its number alone, so the
    // flags are checked too.
    EXPECT_TRUE(edit_->HasMinValue());
    EXPECT_TRUE(edit_->HasMaxValue());
    // The suffix includes its leading blank and is empty for plain numbers such as the partial
    // factor and the bolt count.
    EXPECT_EQ(edit_->DisplaySuffix().toStdString(), c.suffix);
}

// For forces and moments the limits go with the unit: tag 7019 runs from -1000 to 1000 with two
// decimals in kN, and from -100000 to 100000 without decimals in lbs.
INSTANTIATE_TEST_SUITE_P(
    Tags, Formats,
    testing::Values(FormatCase{"bracket_N_europe", pmEurope, 7019, 2, -1000, 1000, " kN"},
                    FormatCase{"bracket_N_us_metric", pmUSA_metric, 7019, 2, -1000, 1000, " kN"},
                    FormatCase{"bracket_N_us_imperial", pmUSA_imperial, 7019, 0, -100000, 100000, " lbs"},
                    FormatCase{"bracket_Mx_us_imperial", pmUSA_imperial, 7029, 0, -100000, 100000, " lb-in"},
                    FormatCase{"bracket_Mx_europe", pmEurope, 7029, 2, -1000, 1000, " kNm"},
                    FormatCase{"stress_range_europe", pmEurope, 6015, 2, 0, 100, " kN"},
                    FormatCase{"stress_range_us_imperial", pmUSA_imperial, 6015, 0, 0, 10000, " lbs"},
                    FormatCase{"partial_factor", pmEurope, 6012, 2, 0, 5, ""},
                    FormatCase{"tolerance_us_imperial", pmUSA_imperial, 6018, 3, 0, 10000, " in"},
                    FormatCase{"bracket_a_us_imperial", pmUSA_imperial, 7014, 4, 0, 500, " in"},
                    FormatCase{"bracket_height_europe", pmEurope, 7006, 0, 20, 500, " mm"},
                    FormatCase{"bolt_count", pmEurope, 7018, 0, 2, 10, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadBeyondRangeCase {
    const char* name;
    TProductMode mode;
    int tag;
    const char* typed;
    const char* reason;  // empty: taken
    double stored;       // the model's value afterwards; it held 2 before
};

class LoadsBeyondTheirRange : public LoadEditorsTest,
                              public testing::WithParamInterface<LoadBeyondRangeCase> {
  protected:
    // Reads the model value behind a tag. The default branch serves 6015, the one remaining tag in
    // the cases; a case with a new tag needs its own branch here.
    double Stored(int tag) {
        switch (tag) {
            case 7019:
                return position_->Bracket().N();
            case 7029:
                return position_->Bracket().Mx();
            default:
                return Loads().CharaktSchwingbreiteN();
        }
    }
};

// A force or moment held at the end of its range would be understated: it is refused with the
// limit named and the model keeps its value; a length is still held at its limit.
TEST_P(LoadsBeyondTheirRange, AreRefusedWithTheLimitNamed) {
    const LoadBeyondRangeCase& c = GetParam();
    Build(c.mode, ltSingle);
    // All three values start at 2, so one expectation fits whichever tag the case uses. They are
    // set before the binding, so that the edit starts from them.
    position_->Bracket().SetN(2);
    position_->Bracket().SetMx(2);
    Loads().SetCharaktSchwingbreiteN(2);
    ASSERT_TRUE(editoren_->InitValidateEdit(edit_, c.tag));
    Type(c.typed);
    EXPECT_EQ(edit_->InputHint().toStdString(), c.reason);
    // The first character of an empty reason is the terminating zero, so a case without a reason
    // expects Accepted.
    EXPECT_EQ(edit_->LastVerdict(), *c.reason ? TInputVerdict::Refused : TInputVerdict::Accepted);
    EXPECT_DOUBLE_EQ(Stored(c.tag), c.stored);
    // The number of events is derived from the stored value: still 2 means refused and no event,
    // another value means one write. A case that is accepted with the value 2 would therefore not
    // fit this table.
    EXPECT_EQ(changeEvents_, c.stored == 2 ? 0 : 1);
}

// The limits themselves are allowed: 1000 is taken, while -1000.5 is refused although it is only
// half a unit outside.
INSTANTIATE_TEST_SUITE_P(
    Tags, LoadsBeyondTheirRange,
    testing::Values(LoadBeyondRangeCase{"bracket_N_far_above", pmEurope, 7019, "150000",
                                        "The largest design load is 1000 kN", 2},
                    LoadBeyondRangeCase{"bracket_N_below", pmEurope, 7019, "-1000.5",
                                        "The smallest design load is -1000 kN", 2},
                    LoadBeyondRangeCase{"bracket_N_at_the_limit", pmEurope, 7019, "1000", "", 1000},
                    LoadBeyondRangeCase{"bracket_N_us_imperial", pmUSA_imperial, 7019, "100001",
                                        "The largest design load is 100000 lbs", 2},
                    LoadBeyondRangeCase{"bracket_N_us_metric", pmUSA_metric, 7019, "1001",
                                        "The largest design load is 1000 kN", 2},
                    LoadBeyondRangeCase{"bracket_Mx", pmEurope, 7029, "1500",
                                        "The largest design load is 1000 kNm", 2},
                    LoadBeyondRangeCase{"bracket_Mx_us_imperial", pmUSA_imperial, 7029, "-100001",
                                        "The smallest design load is -100000 lb-in", 2},
                    LoadBeyondRangeCase{"fatigue_range_above", pmEurope, 6015, "101",
                                        "The largest design load is 100 kN", 2},
                    LoadBeyondRangeCase{"fatigue_range_negative", pmEurope, 6015, "-1",
                                        "The smallest design load is 0 kN", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadEditorsTest, ABracketLengthBeyondItsRangeIsStillHeldAtTheLimit) {
    Build(pmEurope, ltSingle);
    ASSERT_TRUE(editoren_->InitValidateEdit(edit_, ciBracketB));
    Type("900");
    // Limited means that the value was changed and then taken: 900 becomes 500 and reaches the
    // model, unlike a refused load.
    EXPECT_EQ(edit_->LastVerdict(), TInputVerdict::Limited);
    EXPECT_DOUBLE_EQ(position_->Bracket().b(), 500);
}

// Without a field to write, leaving the edit sends no edit: nothing is recorded or marked.
TEST_F(LoadEditorsTest, UnknownTagKeepsOnlyTheBaseBindingAndRecordsNothing) {
    Build(pmEurope, ltSingle);
    EXPECT_FALSE(editoren_->InitValidateEdit(edit_, ciBracketNg));
    Type("12");
    EXPECT_EQ(project_.LastChangedItem(), 0);
    EXPECT_EQ(changeEvents_, 0);
}

class BracketEditorsTest : public LoadEditorsTest {
  protected:
    void SetUp() override {
        LoadEditorsTest::SetUp();
        Build(pmEurope, ltBracket, 1000);
        // Build puts the channel position back to cpWand, so this line has to follow it.
        position_->Geometry().SetChannelPosition(cpGeneralBracket);
    }
    TBracket& Bracket() { return position_->Bracket(); }
};

struct LinkedCase {
    const char* name;
    int tag;
    // The bracket's size and the load point before the edit, and the new size typed.
    double size, point, typed;
    double sizeAfter, pointAfter;
};

class LinkedDimensions : public BracketEditorsTest, public testing::WithParamInterface<LinkedCase> {};

// The load point follows the bracket's width (centre) and height (10 below the top) only while it
// stands at that place.
TEST_P(LinkedDimensions, MoveTheLoadPointOnlyWhenItSitsAtItsDefault) {
    const LinkedCase& c = GetParam();
    // Tag 7009 works on the width b with the point x1; the other tag in the cases, 7006, works on
    // the height h with z1.
    const bool width = c.tag == 7009;
    width ? Bracket().Setb(c.size) : Bracket().Seth(c.size);
    width ? Bracket().Setx1(c.point) : Bracket().Setz1(c.point);
    // Whether the point is at its default has to be judged against the old size: 100 is the centre
    // of 200 but no longer of the 240 typed next.
    editoren_->InitValidateEdit(edit_, c.tag);
    Type(QString::number(c.typed));
    EXPECT_EQ(width ? Bracket().b() : Bracket().h(), c.sizeAfter);
    EXPECT_EQ(width ? Bracket().x1() : Bracket().z1(), c.pointAfter);
}

// A point at 100 is the centre of 200 and moves to 240 / 2 = 120; one at 90 stays. At height 300 a
// point at 290 is 10 below the top and moves to 320 - 10 = 310; one at 250 stays.
INSTANTIATE_TEST_SUITE_P(Bracket, LinkedDimensions,
                         testing::Values(LinkedCase{"width_centred_point", 7009, 200, 100, 240, 240, 120},
                                         LinkedCase{"width_point_elsewhere", 7009, 200, 90, 240, 240, 90},
                                         LinkedCase{"height_point_at_top", 7006, 300, 290, 320, 320, 310},
                                         LinkedCase{"height_point_elsewhere", 7006, 300, 250, 320, 320, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BracketEditorsTest, OverhangIsShownAsDepthMinusProjectionAndWrittenBack) {
    Bracket().SetUe(50);
    Bracket().Setd(200);
    editoren_->InitValidateEdit(edit_, ciBracketD);
    // Shown is d - ue = 200 - 50 = 150. Typing 170 adds the projection again, so d becomes 170 +
    // 50 = 220.
    EXPECT_EQ(edit_->Value(), 150);
    Type("170");
    EXPECT_EQ(Bracket().d(), 220);
}

TEST_F(BracketEditorsTest, BoltCountRebuildsTheListWithTheSpacingInForce) {
    Bracket().Setb(300);
    TBracketScrewPositionList* bolts = Bracket().BracketScrewPositions();
    ASSERT_NE(bolts, nullptr);
    bolts->Clear();
    bolts->NewItem();
    bolts->NewItem();
    // Two bolts 100 apart are centred on a width of 300, so the first stands at (300 - 100) / 2 =
    // 100.
    bolts->Arrange(100, 300);  // 100 and 200
    editoren_->InitValidateEdit(edit_, ciBoltCount);
    EXPECT_EQ(edit_->Value(), 2);
    Type("3");
    // The same list object is refilled, so the pointer fetched above still serves. With the
    // spacing of 100 kept, three bolts span 200 and start at (300 - 200) / 2 = 50. The assertion
    // stops the test before it reads bolts that are not there.
    ASSERT_EQ(bolts->Count(), 3);
    EXPECT_EQ(bolts->Items(0)->x(), 50);
    EXPECT_EQ(bolts->Items(1)->x(), 150);
    EXPECT_EQ(bolts->Items(2)->x(), 250);
    Type("11");  // above the limit: 10 bolts
    EXPECT_EQ(bolts->Count(), 10);
}

TEST_F(BracketEditorsTest, EnteringAnEditHighlightsItsConstruction) {
    editoren_->InitValidateEdit(edit_, ciBracketB);
    editoren_->ValidateEditEnter(edit_);
    // The same edit is bound to a second tag. The bolt count has no construction to highlight, so
    // entering it takes the earlier highlight away.
    editoren_->InitValidateEdit(edit_, ciBoltCount);
    editoren_->ValidateEditEnter(edit_);
    // The whole list is compared, so a binding that called the drawing by itself would fail the
    // test.
    EXPECT_EQ(grafik_.calls, (std::vector<std::string>{HighlightCall(soMassBreite), "UnHighlight"}));
}

}  // namespace

}  // namespace load_editors_test
