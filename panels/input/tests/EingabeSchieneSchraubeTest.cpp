// The channel and bolt panel over a small catalogue: lists per mode, formats, linked updates and
// visibility.
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>

#include "ChannelConcretePanelTestSupport.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "EingabeSchieneSchraube.h"
#include "PictureResources.h"
#include "ScreenTips.h"

namespace eingabe_schiene_schraube_test {

using namespace channel_concrete_test;

namespace {

// Returns a QImage because Qt compares two QImages by their pixels, while QPixmap offers no such
// comparison. BracketDesignShowsBracketWordingAndPicture relies on this to tell the two tip
// pictures apart.
QImage Bitmap(const char* name) {
    QPixmap picture;
    LoadBitmapResource(name, picture);
    return picture.toImage();
}

// Shared base of the tests here, the parameterised suites included. A test first puts the
// position, the catalogue or the options into the state it needs, then builds the panel with Make,
// acts on the controls, and reads the result back from the channel, the geometry or the controls.
class SchieneSchraubePanel : public PanelFixture {
  protected:
    // The mode is set before the panel is embedded, so lists, suffixes and limits are built for
    // it. Make overwrites the channel's length, so a test that needs another starting length has
    // to call SetMode and Embed itself.
    TfrmEingabeSchieneSchraube* Make(TProductMode mode = pmEurope) {
        SetMode(mode);
        // The length is held in the unit of the mode: 12 inches or 300 mm. Both are standard
        // lengths of the catalogue, so the length list has a matching row to select as soon as the
        // panel opens.
        position_->Channel().SetLaenge(mode == pmUSA_imperial ? 12 : 300);
        return Embed<TfrmEingabeSchieneSchraube>(true);
    }
    // A pick in a drop-down list as the user makes it.
    static void Pick(TJvComboBox* box, const QString& text) {
        // A fatal assertion leaves only this helper, not the calling test, and compiles only
        // because the helper returns void. After a missing text the test therefore runs on without
        // a pick having been made.
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        // setCurrentIndex alone does not emit activated, which Qt reserves for a choice by the
        // user. The signal is emitted by hand so that the panel's handler runs as it does after a
        // real pick.
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static void Pick(TJvComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Gives the height of a grid row in pixels. The panel hides a row by setting its height to 0
    // and shows it with 24, so the tests read visibility from this number.
    int Row(TfrmEingabeSchieneSchraube* p, int row) { return int(p->gpSchieneSchraube->Row(row).Value); }
    TChannel& Channel() { return position_->Channel(); }
};

// The lengths are gathered over all listed channels. VH 40/22 alone contributes 300 and 550 mm,
// and a length that several channels share must still appear just once.
TEST_F(SchieneSchraubePanel, EuropeListsSteelChannelsAndEveryStandardLengthOnceAscending) {
    auto* p = Make();
    EXPECT_EQ(Items(p->cbSchiene),
              (std::vector<std::string>{Res(1168), "VC 28/15-" + Res(1282), "VC 38/17-" + Res(1282),
                                        "VH 40/22-" + Res(1282)}));
    // Row 0 is the entry for all channels, so a new position starts without a single channel
    // chosen.
    EXPECT_EQ(p->cbSchiene->currentIndex(), 0);
    EXPECT_EQ(Items(p->cbLaenge),
              (std::vector<std::string>{"150 mm", "250 mm", "300 mm", "350 mm", "550 mm", "600 mm"}));
    EXPECT_EQ(p->cbLaenge->currentText(), "300 mm");
    EXPECT_FALSE(p->cbLaenge->isEditable());
    EXPECT_EQ(Items(p->cbSchienenPosition),
              (std::vector<std::string>{Res(1101), Res(1102), Res(1103), Res(1104), Res(1105)}));
    EXPECT_EQ(p->cbSchienenPosition->currentText().toStdString(), Res(1102));  // a new position: wall
    EXPECT_EQ(Items(p->cbMaterial), (std::vector<std::string>{Res(1021), Res(1106)}));
    EXPECT_EQ(Items(p->cbLaengenTyp), (std::vector<std::string>{Res(1108), Res(1109)}));
}

// VC 28/15 is in the European list but must be missing here. The lengths are the inch values of
// the catalogue, not millimetres converted for display.
TEST_F(SchieneSchraubePanel, UsImperialLeavesOutEuropeanOnlyChannelsAndListsInches) {
    auto* p = Make(pmUSA_imperial);
    EXPECT_EQ(Items(p->cbSchiene),
              (std::vector<std::string>{Res(1168), "VC 38/17-" + Res(1282), "VH 40/22-" + Res(1282)}));
    // 21.654 in shows and carries as the catalogue holds it: rounded to 22 in it would match no row.
    EXPECT_EQ(Items(p->cbLaenge),
              (std::vector<std::string>{"6 in", "10 in", "12 in", "14 in", "21.654 in", "24 in"}));
    // The row's data holds the number itself, so a pick does not depend on parsing the shown text.
    // Index 4 is the fifth row, 21.654 in.
    EXPECT_DOUBLE_EQ(p->cbLaenge->itemData(4).toDouble(), 21.654);
    EXPECT_EQ(p->cbLaenge->currentText(), "12 in");
}

TEST_F(SchieneSchraubePanel, DynamicLoadingAndSupervisorSwitchChangeTheChannelList) {
    // Switched on before the panel is built, so the first filling of the list already includes the
    // extra channel marked with the trailing R.
    SetSupervisorRails(true);
    auto* p = Make();
    EXPECT_EQ(Items(p->cbSchiene).back(), "VH 40/22-" + Res(1282) + " R");
    // The load is changed behind the panel's back, so the panel has to be told through
    // NotifyChange before its list can be expected to differ. The channels listed until then all
    // drop out, the supervisor's one too, and VH 53/34 takes their place.
    position_->Loads().SetDynamischeBelastung(true);
    p->NotifyChange(ciDynamischeBelastung);
    EXPECT_EQ(Items(p->cbSchiene), (std::vector<std::string>{Res(1168), "VH 53/34-" + Res(1282)}));
}

// Picking one channel has three effects: the channel becomes a single one, the length list shrinks
// from six rows to that channel's two, and the anchor row opens. 300 mm is in both lists, so the
// current length survives the narrowing.
TEST_F(SchieneSchraubePanel, ChoosingOneChannelNarrowsTheLengthsAndShowsTheAnchorRow) {
    auto* p = Make();
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAnkeranzahl), 0);
    Pick(p->cbSchiene, "VH 40/22-" + QString::fromStdString(Res(1282)));
    EXPECT_TRUE(Channel().EinzelSchiene());
    EXPECT_EQ(Channel().Typ(), kVH40Guid);
    EXPECT_EQ(Items(p->cbLaenge), (std::vector<std::string>{"300 mm", "550 mm"}));
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAnkeranzahl), 24);
    EXPECT_FALSE(p->chkAnkeranzahl->isEnabled());  // standard length: the catalogue's count
    // An exact match: the pick must be reported once, with one item, and building the panel must
    // not have reported anything before it.
    EXPECT_EQ(items_, (std::vector<int>{3005}));

    // Going back to all channels also resets the type to the steel default. The VH 40/22 chosen
    // before must not linger in the channel.
    Pick(p->cbSchiene, 0);
    EXPECT_FALSE(Channel().EinzelSchiene());
    EXPECT_EQ(Channel().Typ(), kSteelDefault);
}

// One switch from steel to stainless. The name becomes part of the test's name, and chosen is
// given without the material suffix, which the test appends.
struct MaterialSwitchCase {
    const char* name;
    const char* chosen;  // the single channel before the switch
    bool removeStainlessDefault;
    const char* expectedText;  // empty: all channels
    bool expectedSingle;
};

class MaterialSwitch : public SchieneSchraubePanel, public testing::WithParamInterface<MaterialSwitchCase> {};

// After a change of material the panel looks for the same profile in the new material, then for
// the material's default channel, and otherwise goes back to all channels. The default is removed
// from the catalogue before the panel is built, so the panel works with the reduced catalogue from
// the start.
TEST_P(MaterialSwitch, KeepsTheProfileOrFallsBack) {
    const MaterialSwitchCase& c = GetParam();
    if (c.removeStainlessDefault)
        catalogue_.rails.RemoveObject(catalogue_.rails.GetRailByGUID(kStainlessDefault));
    auto* p = Make();
    Pick(p->cbSchiene, QString(c.chosen) + "-" + QString::fromStdString(Res(1282)));
    Pick(p->cbMaterial, 1);
    EXPECT_EQ(Channel().Material(), rmA4);
    EXPECT_EQ(Channel().EinzelSchiene(), c.expectedSingle);
    // An empty expectation stands for the text of the all-channels entry. That text comes from the
    // resources at run time, so it cannot be written into the static case table.
    const std::string expected = *c.expectedText ? std::string(c.expectedText) : Res(1168);
    EXPECT_EQ(p->cbSchiene->currentText().toStdString(), expected);
    // Even without a single channel the type is set to the stainless default. In the third case
    // that channel is no longer in the catalogue, yet its identifier is still what the channel
    // must hold.
    if (!c.expectedSingle) {
        EXPECT_EQ(Channel().Typ(), kStainlessDefault);
    }
}

// VC 38/17 has a stainless twin and keeps its profile. VH 40/22 has none and lands on VC 38/17-A4,
// still as a single channel. With that default removed as well, only the all-channels entry is
// left.
INSTANTIATE_TEST_SUITE_P(
    SchieneSchraubePanel, MaterialSwitch,
    testing::Values(MaterialSwitchCase{"same profile in stainless", "VC 38/17", false, "VC 38/17-A4", true},
                    MaterialSwitchCase{"no such profile: the material default", "VH 40/22", false,
                                       "VC 38/17-A4", true},
                    MaterialSwitchCase{"neither: all channels", "VH 40/22", true, "", false}),
    [](const auto& info) {
        // GoogleTest does not accept spaces or punctuation in a parameter name, so each such
        // character becomes an underscore: "neither: all channels" turns into
        // "neither__all_channels". Two cases whose names differ only in such characters would
        // collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The three entries build on each other. 1234 is taken, 99999 is cut to 6000, and the unreadable
// text then has to leave that 6000 in place, so the order of the blocks matters.
TEST_F(SchieneSchraubePanel, TypedFreeLengthIsReadClampedOrRestored) {
    // The free length kind is set before the panel is built, which makes the length box editable
    // from the start.
    Channel().SetChannelLength(clUser);
    auto* p = Make();
    ASSERT_TRUE(p->cbLaenge->isEditable());
    EXPECT_EQ(Items(p->cbLaenge).size(), 6u);  // 300 is a standard length already

    // The leading digits are read and the trailing letter is dropped. Setting the text stores
    // nothing by itself; the value is taken when the box is left, which the direct call of OnExit
    // stands for.
    p->cbLaenge->setEditText("1234x");
    p->cbLaenge->OnExit(p->cbLaenge);
    EXPECT_EQ(Channel().Laenge(), 1234);
    EXPECT_EQ(p->cbLaenge->currentText(), "1234 mm");
    EXPECT_EQ(p->cbLaenge->property("InputHint").toString(), QString());

    p->cbLaenge->setEditText("99999");
    p->cbLaenge->OnExit(p->cbLaenge);
    EXPECT_EQ(Channel().Laenge(), 6000);  // the catalogue's largest length, and the list says so
    // The message holds a %s placeholder for the limit. QString::replace changes the string in
    // place, so it needs a variable of its own.
    QString limited = QString::fromStdString(Res(29001101));
    EXPECT_EQ(p->cbLaenge->property("InputHint").toString(), limited.replace("%s", "6000 mm"));

    // Without any number in the text the last valid length stays, and the hint changes from the
    // limit message to the one for unreadable input.
    p->cbLaenge->setEditText("abc");
    p->cbLaenge->OnExit(p->cbLaenge);
    EXPECT_EQ(Channel().Laenge(), 6000);
    EXPECT_EQ(p->cbLaenge->property("InputHint").toString().toStdString(), Res(29000301));
}

// A typed free length as the list reads it: inches keep their fraction (to the thousandth),
// millimetres are whole; both held within the catalogue's lengths (6 in .. 236.22 in; the small
// catalogue's 150 mm .. 6000 mm).
struct TypedLengthCase {
    const char* name;
    TProductMode mode;
    const char* typed;
    double stored;
    const char* shown;
};

class TypedFreeLength : public SchieneSchraubePanel, public testing::WithParamInterface<TypedLengthCase> {};

// Both the stored value and the text are checked, because rounding only for display would pass one
// and fail the other: 17.12345 must be stored as 17.123, not merely shown that way.
TEST_P(TypedFreeLength, IsStoredAndShownAsTyped) {
    const TypedLengthCase& c = GetParam();
    Channel().SetChannelLength(clUser);
    auto* p = Make(c.mode);
    p->cbLaenge->setEditText(c.typed);
    p->cbLaenge->OnExit(p->cbLaenge);
    EXPECT_DOUBLE_EQ(Channel().Laenge(), c.stored);
    EXPECT_EQ(p->cbLaenge->currentText().toStdString(), c.shown);
}

// The unit may be typed or left out, and a comma counts as a decimal point: "30,25" gives 30.25.
// The shown text carries the unit and no trailing zeros, so 40 becomes "40 in".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedFreeLength,
    testing::Values(TypedLengthCase{"inches with a fraction", pmUSA_imperial, "21.5 in", 21.5, "21.5 in"},
                    TypedLengthCase{"inches with a comma", pmUSA_imperial, "30,25", 30.25, "30.25 in"},
                    TypedLengthCase{"inches to the thousandth", pmUSA_imperial, "17.12345", 17.123,
                                    "17.123 in"},
                    TypedLengthCase{"whole inches", pmUSA_imperial, "40", 40, "40 in"},
                    TypedLengthCase{"millimetres stay whole", pmEurope, "777 mm", 777, "777 mm"},
                    TypedLengthCase{"US millimetres stay whole", pmUSA_metric, "1234", 1234, "1234 mm"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Built without Make, because Make would put the length back to 300 mm. The list then has seven
// rows: the six standard lengths and the channel's own 1234 mm, which is also the selected one.
TEST_F(SchieneSchraubePanel, FreeLengthAddsTheCurrentLengthToTheList) {
    Channel().SetChannelLength(clUser);
    SetMode(pmEurope);
    Channel().SetLaenge(1234);
    auto* p = Embed<TfrmEingabeSchieneSchraube>(true);
    EXPECT_EQ(Items(p->cbLaenge), (std::vector<std::string>{"150 mm", "250 mm", "300 mm", "350 mm", "550 mm",
                                                            "600 mm", "1234 mm"}));
    EXPECT_EQ(p->cbLaenge->currentText(), "1234 mm");
}

// Walks through the states of the anchor row with all channels selected: hidden for a standard
// length, shown with a locked edit for a free length, and editable once the own count is ticked.
// With a single channel the row shows even for a standard length, but its check box is locked.
TEST_F(SchieneSchraubePanel, AnchorCountRowFollowsLengthKindAndOwnCount) {
    auto* p = Make();
    Pick(p->cbLaengenTyp, 1);
    EXPECT_EQ(Channel().ChannelLength(), clUser);
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAnkeranzahl), 24);
    EXPECT_TRUE(p->chkAnkeranzahl->isEnabled());
    EXPECT_FALSE(p->edtAnkeranzahl->isEnabled());

    // click() is used because setChecked would change the box without emitting clicked.
    p->chkAnkeranzahl->click();
    EXPECT_TRUE(Channel().UserAnkeranzahl());
    EXPECT_TRUE(p->edtAnkeranzahl->isEnabled());

    // Back to a standard length drops the own count.
    Pick(p->cbLaengenTyp, 0);
    EXPECT_FALSE(Channel().UserAnkeranzahl());
    EXPECT_FALSE(p->chkAnkeranzahl->isChecked());
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAnkeranzahl), 0);
}

// 1000 mm less the two 25 mm ends leaves 950 mm. Divided by 250 that is 3.8, rounded up to 4 gaps,
// and one more anchor than gaps gives 5. The count must reach both the channel and the edit.
TEST_F(SchieneSchraubePanel, FreeLengthRecomputesTheAnchorCountOfTheChannel) {
    Channel().SetChannelLength(clUser);
    auto* p = Make();
    p->cbLaenge->setEditText("1000");
    p->cbLaenge->OnExit(p->cbLaenge);
    // ceil((1000 - 2 x 25) / 250) + 1
    EXPECT_EQ(Channel().Ankeranzahl(), 5);
    EXPECT_EQ(p->edtAnkeranzahl->AsInteger(), 5);
}

TEST_F(SchieneSchraubePanel, StandOffShowsItsTwoRowsAndGrowsTheBar) {
    auto* p = Make();
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAbstand), 0);
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowEinspanngrad), 0);
    const int before = bar_->ClientHeight();
    // Cleared so that the comparison at the end sees only the updates caused by the click.
    actions_.clear();
    p->chkAbstandsmontage->click();
    EXPECT_TRUE(position_->Geometry().Abstandsmontage());
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowAbstand), 24);
    EXPECT_EQ(Row(p, TfrmEingabeSchieneSchraube::rowEinspanngrad), 24);
    // The bar has to grow by exactly the two rows that opened, 2 x 24 = 48 pixels.
    EXPECT_EQ(bar_->ClientHeight(), before + 48);
    // isHidden is used because it reads the control's own flag. isVisible would also be false as
    // long as the window has not been shown.
    EXPECT_FALSE(p->edtAbstand->isHidden());
    EXPECT_EQ(actions_, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene}));
}

// The edits a panel sends, kept instead of written.
struct TSentEdits : ISessionEdits {
    std::vector<TSessionEdit> edits;
    void Apply(const TSessionEdit& edit) override { edits.push_back(edit); }
    // Project edits are dropped without a record, so an empty list of edits says nothing about
    // them.
    void ApplyToProject(const TProjectEdit&) override {}
};

// A click on the other radio button must send the item with write off and leave the position as it
// was. A click on the button already in force must send nothing at all.
TEST_F(SchieneSchraubePanel, LoadIntroductionIsOnlyReportedNeverSwitchedHere) {
    auto* p = Make();
    TSentEdits sent;
    p->SetSessionEdits(&sent);
    ASSERT_TRUE(p->rbLasteinleitungSchiene->isChecked());
    p->rbLasteinleitungSchiene->click();  // already in force
    EXPECT_TRUE(sent.edits.empty());

    p->rbLasteinleitungBracket->click();
    // The item alone: the main window asks, and the session's rule of the item switches.
    ASSERT_EQ(sent.edits.size(), 1u);
    EXPECT_EQ(sent.edits[0].item, 1022);
    EXPECT_FALSE(sent.edits[0].write);
    EXPECT_EQ(position_->Geometry().ChannelPosition(), cpWand);
    // The recorder is a local variable to which the panel holds a pointer, so the panel has to let
    // go of it before the variable goes out of scope.
    p->SetSessionEdits(nullptr);
}

// One switch decides the captions, the list of positions, and the header and picture of the screen
// tip. The test opens the panel with a bracket and then goes back to a ceiling position, so texts
// set only while the panel is built would be caught.
TEST_F(SchieneSchraubePanel, BracketDesignShowsBracketWordingAndPicture) {
    position_->Geometry().SetChannelPosition(cpTopOfSlabBracket);
    auto* p = Make();
    EXPECT_EQ(p->lblSchienenPosition->text().toStdString(), Res(1624));
    EXPECT_EQ(p->lblAnbauteildicke->text().toStdString(), Res(1619));
    EXPECT_EQ(p->lblAbstand->text().toStdString(), Res(1622));
    EXPECT_EQ(p->chkAbstandsmontage->text().toStdString(), Res(1620));
    EXPECT_EQ(Items(p->cbSchienenPosition), (std::vector<std::string>{Res(1472), Res(1473), Res(1474)}));
    EXPECT_TRUE(p->rbLasteinleitungBracket->isChecked());
    EXPECT_EQ(p->stpAbstandsmontage->Header.toStdString(), Res(1620));
    EXPECT_EQ(p->stpAbstandsmontage->Picture.toImage(), Bitmap("LanglochKonsole"));
    EXPECT_EQ(p->stpAbstandsmontage->Associate(), p->chkAbstandsmontage);
    EXPECT_EQ(p->stpAbstandsmontage->Manager(), p->stmMain());
    EXPECT_FALSE(p->stpAbstandsmontage->ShowFooter);
    EXPECT_FALSE(p->stpAbstandsmontage->Visible);
    EXPECT_TRUE(ShowHint(p->chkAbstandsmontage));

    // The position is changed directly in the geometry, so the panel is brought up to date by
    // hand, first its edits and then, through the notification, whatever depends on the load
    // introduction.
    position_->Geometry().SetChannelPosition(cpDecke);
    p->UpdateEditoren();
    p->NotifyChange(ciLoadDirect);
    EXPECT_EQ(p->lblSchienenPosition->text().toStdString(), Res(1657));
    EXPECT_EQ(p->chkAbstandsmontage->text().toStdString(), Res(1136));
    EXPECT_EQ(p->stpAbstandsmontage->Header.toStdString(), Res(1136));
    EXPECT_EQ(p->stpAbstandsmontage->Picture.toImage(), Bitmap("Abstandsmontage"));
}

TEST_F(SchieneSchraubePanel, RestingOverTheStandOffSwitchShowsItsTip) {
    auto* p = Make();
    // A tooltip event is what Qt sends when the mouse rests. sendEvent delivers it at once, so the
    // tip can be checked on the next line without waiting.
    QHelpEvent rest(QEvent::ToolTip, QPoint(3, 3), p->chkAbstandsmontage->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(p->chkAbstandsmontage, &rest);
    ASSERT_NE(p->stmMain()->ShownTip(), nullptr);
    EXPECT_EQ(p->stmMain()->ShownPopup(), p->stpAbstandsmontage);
    EXPECT_EQ(p->stmMain()->ShownTip()->findChild<QLabel*>("header")->text().toStdString(), Res(1136));
    // The first tip is taken away before the option is switched off; otherwise a tip still showing
    // could be mistaken for a new one.
    p->stmMain()->HideTip();

    SetOption("Screentips", false);
    // Reloading the texts makes the open panel follow the changed option, after which the same
    // event must bring up nothing.
    p->LoadResourceStrings();
    QApplication::sendEvent(p->chkAbstandsmontage, &rest);
    EXPECT_EQ(p->stmMain()->ShownTip(), nullptr);
}

// With the option off the control gives no hint, but the tip's header is still filled, so the
// texts do not depend on the option.
TEST_F(SchieneSchraubePanel, ScreenTipsOffLeaveNoTip) {
    SetOption("Screentips", false);
    auto* p = Make();
    EXPECT_FALSE(ShowHint(p->chkAbstandsmontage));
    EXPECT_EQ(p->stpAbstandsmontage->Header.toStdString(), Res(1136));
}

// The start is half the channel length less half the bracket width, rounded to whole units. For a
// width of 100 that would be 275 - 50 = 225, which puts the middle of the bracket at the middle of
// the channel.
TEST_F(SchieneSchraubePanel, LengthOfAFrontFaceBracketCentresTheBracket) {
    position_->Geometry().SetChannelPosition(cpFrontFaceBracket);
    auto* p = Make();
    const double b = position_->Bracket().b();
    Pick(p->cbLaenge, "550 mm");
    EXPECT_EQ(Channel().Laenge(), 550);
    EXPECT_DOUBLE_EQ(position_->Bracket().startX(), std::round(550.0 / 2 - b / 2));
}

TEST_F(SchieneSchraubePanel, LeavingAnEditUnchangedWritesNothing) {
    for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
        auto* p = Make(mode);
        // 0.4724 in has one decimal more than the three the imperial edit shows. Leaving the edit
        // must not write the displayed 0.472 back, which would change the position though nobody
        // typed anything.
        position_->Geometry().SetAnbauteildicke(mode == pmEurope ? 12 : 0.4724);
        Channel().SetAnkeranzahl(3);
        p->UpdateEditoren();
        // Preparing the values may itself mark the project as changed or report items, so both
        // records are reset right before the edits are left.
        project_.SetChanged(false);
        items_.clear();
        for (TJvValidateEdit* e :
             {p->edtAnbauteildicke, p->edtAbstand, p->edtEinspanngrad, p->edtAnkeranzahl})
            e->OnExit(e);
        EXPECT_FALSE(project_.Changed()) << mode;
        // The streamed message is evaluated only when the check fails, that is when the list has
        // an element, so front() is not called on an empty vector.
        EXPECT_TRUE(items_.empty()) << items_.front();
    }
}

TEST_F(SchieneSchraubePanel, EditedFixtureIsWrittenAndRedrawn) {
    auto* p = Make();
    // Typing, committing the text and leaving the edit are separate steps here, in the order in
    // which a user causes them. The updates are not cleared beforehand, so building the panel must
    // not have requested any.
    p->edtAnbauteildicke->setText("15");
    p->edtAnbauteildicke->CommitText();
    p->edtAnbauteildicke->OnExit(p->edtAnbauteildicke);
    EXPECT_EQ(position_->Geometry().Anbauteildicke(), 15);
    EXPECT_EQ(actions_, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene}));
}

// The thickness and the stand-off each have a dimension in the drawing to highlight. The degree of
// restraint has none, so entering it takes the previous highlight away.
TEST_F(SchieneSchraubePanel, EnteringTheFixtureHighlightsItInTheDrawing) {
    auto* p = Make();
    p->edtAnbauteildicke->OnEnter(p->edtAnbauteildicke);
    p->edtAbstand->OnEnter(p->edtAbstand);
    p->edtEinspanngrad->OnEnter(p->edtEinspanngrad);
    EXPECT_EQ(grafik_.calls, (std::vector<std::string>{HighlightCall(soMassAnbauteildicke),
                                                       HighlightCall(soMassAbstand), "UnHighlight"}));
}

TEST_F(SchieneSchraubePanel, ClickInTheDrawingOpensTheBarAndFocusesTheInput) {
    auto* p = Make();
    // Qt gives the keyboard focus only within an active window, so the window is shown and
    // activated, and the pending events are processed before the focus is checked.
    window_->show();
    window_->activateWindow();
    bar_->SetCollapsed(true);
    QApplication::processEvents();
    p->ConstructionClicked(soMassSchieneLaenge);
    QApplication::processEvents();
    EXPECT_FALSE(bar_->Collapsed());
    EXPECT_EQ(QApplication::focusWidget(), p->cbLaenge);
    // The second click finds the bar already open and only has to move the focus.
    p->ConstructionClicked(soMassAnbauteildicke);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p->edtAnbauteildicke);
}

// The expected format of one edit, which is picked by its tag. decimals counts only when integer
// is false, and min and max are in the unit of the mode.
struct FormatCase {
    const char* name;
    TProductMode mode;
    int tag;
    bool bracket;
    bool integer;
    int decimals;
    double min, max;
    const char* suffix;
};

class SchieneSchraubeFormat : public SchieneSchraubePanel, public testing::WithParamInterface<FormatCase> {};

TEST_P(SchieneSchraubeFormat, EditHasTheModesFormat) {
    const FormatCase& c = GetParam();
    // A bracket case needs both the position and the load type, set before the panel is built
    // because the limits depend on them.
    if (c.bracket) {
        position_->Geometry().SetChannelPosition(cpTopOfSlabBracket);
        position_->Loads().SetLoadType(ltBracket);
    }
    auto* p = Make(c.mode);
    TJvValidateEdit* edit = nullptr;
    // The edit is found by its tag. If none matches, the pointer stays null and the assertion
    // stops the test before it is used.
    for (TJvValidateEdit* e : {p->edtAnbauteildicke, p->edtAbstand, p->edtEinspanngrad, p->edtAnkeranzahl})
        if (Tag(e) == c.tag) edit = e;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->DisplayFormat() == TJvValidateEditDisplayFormat::dfInteger, c.integer);
    if (!c.integer) {
        EXPECT_EQ(edit->DecimalPlaces(), c.decimals);
    }
    EXPECT_TRUE(edit->HasMinValue());
    EXPECT_TRUE(edit->HasMaxValue());
    EXPECT_DOUBLE_EQ(edit->MinValue(), c.min);
    EXPECT_DOUBLE_EQ(edit->MaxValue(), c.max);
    EXPECT_EQ(edit->DisplaySuffix().toStdString(), c.suffix);
}

// The fixture's upper limit falls from 500 to 20 with a bracket. The limits are the same numbers
// in millimetres and inches; the mode changes only the decimals and the suffix.
INSTANTIATE_TEST_SUITE_P(
    SchieneSchraubePanel, SchieneSchraubeFormat,
    testing::Values(FormatCase{"anchors Europe", pmEurope, 3003, false, true, 0, 2, 100, ""},
                    FormatCase{"anchors US imperial", pmUSA_imperial, 3003, false, true, 0, 2, 100, ""},
                    FormatCase{"fixture Europe", pmEurope, 2013, false, true, 0, 0, 500, " mm"},
                    FormatCase{"fixture US metric bracket", pmUSA_metric, 2013, true, true, 0, 0, 20, " mm"},
                    FormatCase{"fixture US imperial", pmUSA_imperial, 2013, false, false, 3, 0, 500, " in"},
                    FormatCase{"fixture US imperial bracket", pmUSA_imperial, 2013, true, false, 3, 0, 20,
                               " in"},
                    FormatCase{"stand-off US metric", pmUSA_metric, 2014, false, true, 0, 0, 250, " mm"},
                    FormatCase{"stand-off US imperial", pmUSA_imperial, 2014, false, false, 3, 0, 250, " in"},
                    FormatCase{"restraint Europe", pmEurope, 2016, false, false, 1, 1, 2, ""},
                    FormatCase{"restraint US imperial", pmUSA_imperial, 2016, false, false, 1, 1, 2, ""}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace

namespace {

// Unlike the tests that call OnExit themselves, this one goes through real focus changes: Enter
// moves the focus on, and losing it is what makes the box take the typed length.
TEST_F(SchieneSchraubePanel, TypedLengthIsTakenWhenTheFocusMovesOnWithEnter) {
    Channel().SetChannelLength(clUser);
    auto* p = Make();
    window_->show();
    window_->activateWindow();
    QApplication::processEvents();
    p->cbLaenge->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(p->cbLaenge->hasFocus());
    p->cbLaenge->setEditText("777 mm");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to whichever widget holds the focus, as a real key press would be, rather than to the
    // box by name.
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    QApplication::processEvents();
    EXPECT_FALSE(p->cbLaenge->hasFocus());
    EXPECT_EQ(Channel().Laenge(), 777);
}

}  // namespace

namespace {

TEST_F(SchieneSchraubePanel, UsMetricListsMillimetresOfTheUsChannels) {
    auto* p = Make(pmUSA_metric);
    EXPECT_EQ(Items(p->cbSchiene).size(), 3u);  // all channels and the two US steel channels
    // Lengths of every row, whatever the channel: the European-only channel's 150 mm included.
    EXPECT_EQ(Items(p->cbLaenge),
              (std::vector<std::string>{"150 mm", "250 mm", "300 mm", "350 mm", "550 mm", "600 mm"}));
    EXPECT_EQ(p->edtAnbauteildicke->DisplaySuffix(), " mm");
}

}  // namespace

}  // namespace eingabe_schiene_schraube_test
