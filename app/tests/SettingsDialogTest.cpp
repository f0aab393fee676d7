// The options dialog: the yield strength list per design method, typed values, restoring the
// defaults, and what OK writes into the options and the project.

#include <QApplication>
#include <QPushButton>
#include <QSignalBlocker>

#include "AppTestSupport.h"
#include "EditControls.h"
#include "GetResources.h"
#include "LinkLabel.h"
#include "OptionsStore.h"
#include "PraxorParameter.h"
#include "SettingsDialog.h"
#include "TextProvider.h"

namespace settings_dialog_test {

namespace {

// Holds the project and the current position that each dialog gets by address in Init. As fixture
// members they outlive the dialogs, which are locals of the test bodies.
class SettingsDialog : public AppTest {
  protected:
    TPosition* AddPosition(TProductMode mode) {
        TPosition* p = project_.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        return p;
    }
    // current_ is set before Init, because the design method of the position it names decides
    // which yield strengths the box offers. The tests share one current_ among their dialogs and
    // each call points it elsewhere, so finish the checks on one dialog before opening the next.
    std::unique_ptr<TfrmEingabeEinstellungen> Open(TPosition* current) {
        auto dialog = std::make_unique<TfrmEingabeEinstellungen>();
        current_.Set(current);
        dialog->Init(&project_, &current_);
        return dialog;
    }
    TFixedPosition current_;
    static QStringList Items(TJvComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    // Calls the handler for leaving the box directly after setting the text, so the entry is
    // evaluated without showing a window or moving the focus.
    static void Type(TfrmEingabeEinstellungen& d, const QString& text) {
        d.StreckgrenzeBox()->setEditText(text);
        d.Editoren()->ComboBoxExit(d.StreckgrenzeBox());
    }
    // Installed by the tests that compare English wording. It dies with the fixture, so those
    // tests put another provider in place before they end.
    TGetResources british_{lseng};
    TProject project_;
};

TEST_F(SettingsDialog, ListsFollowTheCurrentDesignMethod) {
    auto eu = Open(AddPosition(pmEurope));
    // Joining the items checks their number, order and units in one comparison.
    EXPECT_EQ(Items(eu->StreckgrenzeBox()).join("|"),
              "420 N/mm²|430 N/mm²|440 N/mm²|450 N/mm²|500 N/mm²|520 N/mm²|550 N/mm²|600 N/mm²");
    EXPECT_EQ(eu->StreckgrenzeBox()->currentText(), "500 N/mm²");
    EXPECT_TRUE(eu->StreckgrenzeBox()->isEditable());
    auto usm = Open(AddPosition(pmUSA_metric));
    EXPECT_EQ(Items(usm->StreckgrenzeBox()).join("|"), "276 N/mm²|414 N/mm²");
    EXPECT_FALSE(usm->StreckgrenzeBox()->isEditable());
}

TEST_F(SettingsDialog, StoredValueWithoutItemIsAppended) {
    // In the raw string the doubled backslash reaches the JSON as an escape, so the key read is
    // Software\Vandrek\Options.
    WriteUserOptions(R"({"Software\\Vandrek\\Options": {"fy_imperial": 50000}})");
    auto d = Open(AddPosition(pmUSA_imperial));
    // 50000 comes after 60000: a stored value that is not a standard one goes to the end of the
    // list, not into numeric order.
    EXPECT_EQ(Items(d->StreckgrenzeBox()).join("|"), "40000 psi|60000 psi|50000 psi");
    EXPECT_EQ(d->StreckgrenzeBox()->currentText(), "50000 psi");
}

// One entry typed into the European box and the N/mm² value expected from it. The name becomes
// part of the test's name, so it must be unique and hold no spaces.
struct TypedCase {
    const char* name;
    const char* text;
    int stored;
};

class SettingsTyped : public SettingsDialog, public testing::WithParamInterface<TypedCase> {};

TEST_P(SettingsTyped, TakesOneNumberWhenTheBoxIsLeft) {
    auto d = Open(AddPosition(pmEurope));
    Type(*d, GetParam().text);
    // The dialog's working copy and the data of the selected item are checked separately, since a
    // value could reach one and not the other.
    EXPECT_EQ(d->Editoren()->Registry().StreckgrenzeEU, GetParam().stored);
    EXPECT_EQ(d->StreckgrenzeBox()->currentData().toInt(), GetParam().stored);
}

// The entries start from the default of 500, so a refused text leaves 500. Numbers are limited to
// 1 to 100000: "0" becomes 1, and 99999999999, too large for a 32-bit int, becomes 100000.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, SettingsTyped,
    testing::Values(TypedCase{"NewValueAppended", "480", 480}, TypedCase{"WithUnit", "480 N/mm²", 480},
                    // scattered digits are not one number (the join of every digit run is not used here)
                    TypedCase{"ScatteredDigitsKeepStored", "4 8 0", 500},
                    TypedCase{"NoDigitKeepsStored", "abc", 500}, TypedCase{"ZeroClampedToOne", "0", 1},
                    TypedCase{"HugeClamped", "99999999999", 100000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialog, TypedValueAppearsAfterTheStandardItemsAndSurvivesOk) {
    TPosition* p = AddPosition(pmEurope);
    auto d = Open(p);
    Type(*d, "480");
    // Eight standard items and the typed 480.
    EXPECT_EQ(Items(d->StreckgrenzeBox()).size(), 9);
    // OK asks a question before it stores anything; mrYes is the answer given to it.
    dialogs_.answers = {mrYes};
    d->ButtonOK()->click();
    auto again = Open(p);
    EXPECT_EQ(Items(again->StreckgrenzeBox()).back(), "480 N/mm²");
    EXPECT_EQ(again->StreckgrenzeBox()->currentText(), "480 N/mm²");
}

// The value shown is in the current position's unit; every position gets its own method's.
TEST_F(SettingsDialog, OkWritesEachPositionItsOwnMethodsYieldStrength) {
    TPosition* eu = AddPosition(pmEurope);
    TPosition* usi = AddPosition(pmUSA_imperial);
    TPosition* usm = AddPosition(pmUSA_metric);
    // Written before Open, so the dialog starts with 40000 psi and 276 N/mm² for the two methods
    // that are not shown.
    WriteUserOptions(R"({"Software\\Vandrek\\Options": {"fy_imperial": 40000, "fy_metric": 276}})");
    auto d = Open(eu);
    Type(*d, "550");
    dialogs_.answers = {mrYes};
    d->ButtonOK()->click();
    // Typing 550 changes the European value only. Were the shown number written to every position,
    // the imperial one would get 550 instead of 40000.
    for (auto [position, fyk] : {std::pair{eu, 550.0}, std::pair{usi, 40000.0}, std::pair{usm, 276.0}}) {
        EXPECT_EQ(position->Reinforcement().fyk(), fyk);
        EXPECT_EQ(position->ReinforcementShear().fyk(), fyk);
        EXPECT_EQ(position->ReinforcementTension().fyk(), fyk);
    }
    // A fresh registry loads from the store, so this checks what OK saved and not the dialog's own
    // copy.
    TPraxorRegistry stored;
    stored.Load();
    EXPECT_EQ(stored.StreckgrenzeEU, 550);
}

// A damaged options file refuses every write: the dialog says so once, and the session keeps the
// settings instead of losing them at the next read.
TEST_F(SettingsDialog, ADamagedOptionsFileIsReportedOnceAndTheSessionKeepsTheSettings) {
    // The JSON breaks off after the 4, with both closing braces absent.
    const std::string damaged = R"({"Software\\Vandrek\\Options": {"Streckgrenze": 4)";
    WriteUserOptions(damaged);
    const ITextProvider* previousTexts = &TextProvider();
    SetTextProvider(&british_);
    TPosition* p = AddPosition(pmEurope);
    // The second round uses the opposite tick and another strength (450, then 520), so values left
    // over from the first round cannot pass for the new ones.
    for (int round = 0; round < 2; ++round) {
        auto d = Open(p);
        d->Auslastung105Box()->setChecked(round == 0);
        Type(*d, round == 0 ? "450" : "520");
        // The first answer is for the question, the second for the notice that follows it in the
        // first round.
        dialogs_.answers = {mrYes, mrOk};
        d->ButtonOK()->click();
        TPraxorRegistry session;
        session.Load();
        EXPECT_EQ(session.Auslastung105, round == 0);
        EXPECT_EQ(session.StreckgrenzeEU, round == 0 ? 450 : 520);
    }
    // The question twice, the notice once.
    ASSERT_EQ(dialogs_.asked.size(), 3u);
    EXPECT_EQ(dialogs_.asked[1], "The options file " + (dir_ / "user.json").string() +
                                     " is damaged and cannot be written. Settings you change now apply until "
                                     "the program ends but are not saved. Repair or remove the file to save "
                                     "settings again.");
    EXPECT_EQ(FileBytes(dir_ / "user.json"), damaged);
    // The session values are kept outside the fixture; without this call they would still be there
    // for the next test in the same process.
    TOptionsStore::ForgetSessionValues();
    SetTextProvider(previousTexts);
}

// An options file far larger than any (a log written under its name) is refused like a damaged
// one, and the notice says what is wrong with it.
TEST_F(SettingsDialog, AnOptionsFileTooLargeToReadIsReportedAsSuch) {
    const std::string content = R"({"Software\\Vandrek\\Options": {"Streckgrenze": 450}})";
    // The padding brings the file to exactly one byte over the limit. Trailing spaces leave the
    // JSON valid, so its size is the only reason to refuse it.
    const std::string tooLarge = content + std::string(kMaxOptionsFileBytes + 1 - content.size(), ' ');
    WriteUserOptions(tooLarge);
    const ITextProvider* previousTexts = &TextProvider();
    SetTextProvider(&british_);
    auto d = Open(AddPosition(pmEurope));
    EXPECT_EQ(d->StreckgrenzeBox()->currentText(), "500 N/mm²") << "the default, not the file's 450";
    Type(*d, "520");
    dialogs_.answers = {mrYes, mrOk};
    d->ButtonOK()->click();
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(dialogs_.asked[1], "The options file " + (dir_ / "user.json").string() +
                                     " is larger than 1 MB and cannot be written. Settings you change now apply "
                                     "until the program ends but are not saved. Make the file smaller or remove "
                                     "it to save settings again.");
    EXPECT_EQ(FileBytes(dir_ / "user.json"), tooLarge);
    TOptionsStore::ForgetSessionValues();
    SetTextProvider(previousTexts);
}

TEST_F(SettingsDialog, NoAndCancelStoreNothing) {
    TPosition* p = AddPosition(pmEurope);
    const double before = p->Reinforcement().fyk();
    // First round: OK, with the question answered No. Second round: Cancel. The click ticks the
    // box in both only because the first round stored nothing.
    for (bool cancel : {false, true}) {
        auto d = Open(p);
        d->Auslastung105Box()->click();
        Type(*d, "440");
        dialogs_.answers = {mrNo};
        (cancel ? d->ButtonCancel() : d->ButtonOK())->click();
        TPraxorRegistry stored;
        stored.Load();
        EXPECT_FALSE(stored.Auslastung105);
        EXPECT_EQ(stored.StreckgrenzeEU, 500);
        EXPECT_EQ(p->Reinforcement().fyk(), before);
    }
}

TEST_F(SettingsDialog, RestoreDefaultsTouchesOnlyTheCurrentMethod) {
    // The stored values differ from the defaults, so each one restored or left alone can be told
    // apart: the metric strength goes from 276 to 414, while the European 450 stays.
    WriteUserOptions(R"({"Software\\Vandrek\\Options": {"Streckgrenze": 450, "fy_imperial": 40000,)"
                     R"( "fy_metric": 276, "Auslastung": 1, "NonLagerware": 1, "Screentips": 0}})");
    auto d = Open(AddPosition(pmUSA_metric));
    EXPECT_TRUE(d->Auslastung105Box()->isChecked());
    emit d->LoadDefaultsLink()->Clicked();
    // A reference to the dialog's working copy, which the link changes at once.
    const TPraxorRegistry& copy = d->Editoren()->Registry();
    EXPECT_EQ(copy.StreckgrenzeUSm, 414);
    EXPECT_EQ(copy.StreckgrenzeEU, 450);
    EXPECT_EQ(copy.StreckgrenzeUSi, 40000);
    EXPECT_FALSE(d->Auslastung105Box()->isChecked());
    EXPECT_FALSE(d->LagerwareBox()->isChecked());
    EXPECT_TRUE(d->HintsBox()->isChecked());
    EXPECT_EQ(d->StreckgrenzeBox()->currentText(), "414 N/mm²");
    TPraxorRegistry stored;
    stored.Load();
    EXPECT_EQ(stored.StreckgrenzeUSm, 276);  // nothing written before OK
}

}  // namespace

namespace {

// The hint option says what a tick does: hints shown while it is ticked (the default).
TEST_F(SettingsDialog, TheHintOptionIsTickedWhileHintsShow) {
    SetTextProvider(&british_);
    auto d = Open(AddPosition(pmEurope));
    d->show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_EQ(d->HintsBox()->text(), "Show the indication texts");
    EXPECT_TRUE(d->HintsBox()->isChecked());
    d->grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-options-dialog.png"));
    // Destroys the dialog while its text provider is still installed.
    d.reset();
    SetTextProvider(nullptr);
}

}  // namespace

}  // namespace settings_dialog_test
