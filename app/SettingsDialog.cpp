/*
 * Lets the user edit the program's options in a modal dialog and, once confirmed, applies the
 * yield strength to the open project. The dialog loads the options into its registry and hands
 * that to the editors, which fill the controls and record each change in the registry they hold.
 * OK takes the values back from the editors, writes the strength into the positions and saves the
 * options file; until then neither project nor file is touched. Yield strength is kept per design
 * method, and the current position's method decides which one is shown and edited. InitEvents has
 * to run before InitEditoren, because it creates the editors.
 */
#include "SettingsDialog.h"

#include <QGridLayout>
#include <QLabel>

#include "ChangeItems.h"
#include "ControlTag.h"
#include "EditControls.h"
#include "GetResources.h"
#include "LinkLabel.h"
#include "PositionDefaults.h"
#include "PraxorParameter.h"
#include "QtText.h"
#include "UniErrors.h"
#include "UserDialogs.h"

namespace {

// The text is for display; the number itself travels as item data, which is what the change
// handler reads back.
QString ItemText(int value, const std::string& unit) {
    return QString::number(value) + " " + QString::fromStdString(unit);
}

}  // namespace

// The US methods offer two fixed grades, with 276 and 414 N/mm² being 40000 and 60000 psi rounded.
// Europe leaves the switch for the final return, the only list that also accepts typed values.
TYieldStrengthChoices YieldStrengthChoices(TProductMode mode) {
    switch (mode) {
        case pmUSA_imperial:
            return {{40000, 60000}, "psi", false};
        case pmUSA_metric:
            return {{276, 414}, "N/mm²", false};
        case pmEurope:
            break;
    }
    return {{420, 430, 440, 450, 500, 520, 550, 600}, "N/mm²", true};
}

// Only the strength of the given design method is reset; those of the other methods keep the
// user's values. The default comes from a freshly constructed registry on which Load was not
// called.
void RestoreOptionDefaults(TPraxorRegistry& options, TProductMode mode) {
    const TPraxorRegistry defaults;
    YieldStrengthOf(options, mode) = YieldStrengthOf(defaults, mode);
    options.Betonsorten = false;
    options.HintsAnzeigen = true;
    options.Auslastung105 = false;
    options.NonLagerware = false;
}

void ApplyYieldStrengthToProject(TProject& project, const TPraxorRegistry& options) {
    TPositions& positions = project.Positions();
    // A value held already is not written again: the write also resets the other design methods'
    // values, and the position would no longer hold the inputs its results were calculated for.
    const auto write = [](TCustomReinforcement& part, double fyk) {
        if (part.fyk() != fyk) part.Setfyk(fyk);
    };
    for (int i = 0; i < positions.Count(); ++i) {
        auto* position = dynamic_cast<TPosition*>(positions.Items(i));
        if (!position) continue;
        // Each position takes the strength stored for its own design method, not for that of the
        // current position, so a project with mixed methods gets different values.
        const double fyk = YieldStrengthOf(options, position->ProductMode());
        write(position->Reinforcement(), fyk);
        write(position->ReinforcementShear(), fyk);
        write(position->ReinforcementTension(), fyk);
    }
}

// ---------------------------------------------------------------------------------------------

TProductMode TOptionenEditoren::Mode() const {
    // Without a current position the European method applies. LoadDefaults uses the same fallback,
    // so it resets the very value the box shows.
    return CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
}

// The item given here is the one CheckBoxClick switches on. The state is set silently so that
// filling the dialog does not count as a click by the user; the other three boxes work the same
// way.
void TOptionenEditoren::Init_chkBetonsorten(TCheckBox* box) {
    InitCheckBox(box, ciOptionBetonsorten);
    SetCheckedSilent(box, FRegistry.Betonsorten);
}

void TOptionenEditoren::Init_chkHintsAnzeigen(TCheckBox* box) {
    InitCheckBox(box, ciOptionHintsAnzeigen);
    SetCheckedSilent(box, FRegistry.HintsAnzeigen);
}

void TOptionenEditoren::Init_chkAuslastung105(TCheckBox* box) {
    InitCheckBox(box, ciOptionAuslastung105);
    SetCheckedSilent(box, FRegistry.Auslastung105);
}

void TOptionenEditoren::Init_chkLagerware(TCheckBox* box) {
    InitCheckBox(box, ciOptionLagerware);
    // The tick goes into NonLagerware without being inverted, here and in CheckBoxClick, although
    // the box's name suggests the opposite.
    SetCheckedSilent(box, FRegistry.NonLagerware);
}

// A stored value missing from the list is appended instead of being lost. In the European list 500
// is found at index 4, while 470 is added as a ninth entry at index 8. Signals are not blocked
// here; both callers do that.
void TOptionenEditoren::SelectValue(TJvComboBox* box, int value, const std::string& unit) {
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(ItemText(value, unit), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void TOptionenEditoren::Init_cbStreckgrenzeZug(TJvComboBox* box) {
    const TYieldStrengthChoices choices = YieldStrengthChoices(Mode());
    // Clearing and refilling moves the current index. Without the blocker, ComboBoxChange could
    // store the first list entry over the user's value before SelectValue reads it.
    const QSignalBlocker quiet(box);
    box->clear();
    box->setEditable(choices.editable);
    for (int value : choices.values) box->addItem(ItemText(value, choices.unit), value);
    InitComboBox(box, ciOptionStreckgrenze);
    // Typed values take effect when the box is left, not on every keystroke.
    if (choices.editable) box->OnChange = nullptr;
    SelectValue(box, YieldStrengthOf(FRegistry, Mode()), choices.unit);
}

void TOptionenEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box) return;
    const bool checked = box->isChecked();
    switch (Tag(Sender)) {
        case ciOptionBetonsorten:
            FRegistry.Betonsorten = checked;
            break;
        case ciOptionHintsAnzeigen:
            FRegistry.HintsAnzeigen = checked;
            break;
        case ciOptionAuslastung105:
            FRegistry.Auslastung105 = checked;
            break;
        case ciOptionLagerware:
            FRegistry.NonLagerware = checked;
            break;
        default:
            break;
    }
}

void TOptionenEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // An index below 0 means that no entry is selected, so there is no item data to store.
    if (!box || Tag(Sender) != ciOptionStreckgrenze || box->currentIndex() < 0) return;
    YieldStrengthOf(FRegistry, Mode()) = box->currentData().toInt();
}

void TOptionenEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // Fixed lists have no typed text to read; their choice is stored by ComboBoxChange.
    if (!box || Tag(Sender) != ciOptionStreckgrenze || !box->isEditable()) return;
    const std::string unit = YieldStrengthChoices(Mode()).unit;
    int value = 0;
    // This is a reference into the registry: it supplies the fallback for a rejected text and
    // receives the accepted value.
    int& stored = YieldStrengthOf(FRegistry, Mode());
    // A text that is not a number keeps the stored value, and the box shows it again.
    if (!TextToInteger(box->currentText().toStdString(), value, 1, 100000)) value = stored;
    stored = value;
    const QSignalBlocker quiet(box);
    // Selecting the value again also tidies the display: a typed 470 becomes an entry that shows
    // its unit.
    SelectValue(box, value, unit);
}

// ---------------------------------------------------------------------------------------------

TfrmEingabeEinstellungen::TfrmEingabeEinstellungen(QWidget* parent) : TfrmCustomEingabeFenster(parent) {
    setObjectName("frmEingabeEinstellungen");
    resize(494, 254);
    // The widgets are children of the client panel, so Qt deletes them. Their texts are set in
    // LoadResourceStrings.
    auto* grid = new QGridLayout(ClientPanel());
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 40);
    grid->setColumnMinimumWidth(2, 75);
    // Eight rows are given a height but row 6 stays empty, which sets the link for the defaults
    // apart from the check boxes.
    for (int row = 0; row < 8; ++row) grid->setRowMinimumHeight(row, 25);
    lblStandardwerte = new QLabel(ClientPanel());
    QFont bold = lblStandardwerte->font();
    bold.setBold(true);
    lblStandardwerte->setFont(bold);
    lblStreckgrenze = new QLabel(ClientPanel());
    cbStreckgrenze = new TJvComboBox(ClientPanel());
    cbStreckgrenze->setObjectName("cbStreckgrenze");
    chkBetonsorten = new TCheckBox(ClientPanel());
    chkHintsAnzeigen = new TCheckBox(ClientPanel());
    chkAuslastung105 = new TCheckBox(ClientPanel());
    chkLagerware = new TCheckBox(ClientPanel());
    lblLoadDefaults = new TZorvLinkLabel(ClientPanel());
    lblLoadDefaults->SetHoverColor(QColor(51, 153, 255));
    grid->addWidget(lblStandardwerte, 0, 0, 1, 3);
    grid->addWidget(lblStreckgrenze, 1, 0);
    grid->addWidget(cbStreckgrenze, 1, 1, 1, 2);
    grid->addWidget(chkBetonsorten, 2, 0, 1, 3);
    grid->addWidget(chkHintsAnzeigen, 3, 0, 1, 3);
    grid->addWidget(chkAuslastung105, 4, 0, 1, 3);
    grid->addWidget(chkLagerware, 5, 0, 1, 3);
    grid->addWidget(lblLoadDefaults, 7, 0, 1, 3);
}

// The editors go while the controls they were attached to still exist; those are deleted later, in
// the base class destructors.
TfrmEingabeEinstellungen::~TfrmEingabeEinstellungen() { FreeEditoren(); }

// Meant to run once per dialog: every call adds another connection to the link, and one click
// would then load the defaults several times.
void TfrmEingabeEinstellungen::InitEvents() {
    FRegistry.Load();
    FEditoren = std::make_unique<TOptionenEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetParentHandle(this);
    FEditoren->SetRegistry(FRegistry);
    connect(lblLoadDefaults, &TZorvLinkLabel::Clicked, this, [this] { LoadDefaults(); });
}

// Also serves as a refresh: it hands over the dialog's registry anew, so changes held only by the
// editors are replaced. Without editors it does nothing.
void TfrmEingabeEinstellungen::InitEditoren() {
    if (!FEditoren) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetRegistry(FRegistry);
    FEditoren->Init_chkBetonsorten(chkBetonsorten);
    FEditoren->Init_chkHintsAnzeigen(chkHintsAnzeigen);
    FEditoren->Init_chkAuslastung105(chkAuslastung105);
    FEditoren->Init_chkLagerware(chkLagerware);
    FEditoren->Init_cbStreckgrenzeZug(cbStreckgrenze);
}

void TfrmEingabeEinstellungen::FreeEditoren() { FEditoren.reset(); }

void TfrmEingabeEinstellungen::LoadResourceStrings() {
    TfrmCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(Res(1206));
    lblStandardwerte->setText(Res(1207));
    lblStreckgrenze->setText(Res(1033));
    chkBetonsorten->setText(Res(1428));
    chkHintsAnzeigen->setText(Res(1610));
    chkAuslastung105->setText(Res(1611));
    chkLagerware->setText(Res(1629));
    lblLoadDefaults->setText(Res(1208));
}

// Resets the dialog's registry and shows it again. The options file and the project change only if
// the user then confirms with OK.
void TfrmEingabeEinstellungen::LoadDefaults() {
    const TProductMode mode = CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
    RestoreOptionDefaults(FRegistry, mode);
    InitEditoren();
}

void TfrmEingabeEinstellungen::ButtonOKClick() {
    // A value typed into the box counts even when OK is clicked without leaving it first.
    if (FEditoren && cbStreckgrenze->isEditable()) FEditoren->ComboBoxExit(cbStreckgrenze);
    TfrmCustomEingabeFenster::ButtonOKClick();
    if (!FEditoren) return;
    // Any answer other than Yes ends here, before the project or the options file is written.
    if (UserDialogs().MessageDlg(GetRes(1370), TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes) return;
    // With no project open, the options are still saved below.
    if (Project()) ApplyYieldStrengthToProject(*Project(), FEditoren->Registry());
    FRegistry = FEditoren->Registry();
    // A damaged options file refuses the write; the session keeps the values all the same.
    FRegistry.SaveOptions();
    ReportDamagedOptionsFile();
}

// The dialog lives only for this call. Init has to come before ShowModal, as it supplies the
// project and the source of the current position.
bool ShowSettingsDialog(TProject* project, const ICurrentPosition* position, QWidget* parent) {
    TfrmEingabeEinstellungen dialog(parent);
    dialog.Init(project, position);
    return dialog.ShowModal() == mrOk;
}
