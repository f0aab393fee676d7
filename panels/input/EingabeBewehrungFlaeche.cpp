/*
 * Offers three radio buttons in a one-column grid and ties each to one TBewehrungsTyp value of the
 * position's reinforcement. The constructor only makes widgets; InitEvents creates the editor
 * object, and InitEditoren then binds the buttons to the current position. InitEditoren returns
 * early while there is no editor object or no position, so it has no effect before InitEvents or
 * after FreeEditoren.
 */
#include "EingabeBewehrungFlaeche.h"

#include <QVBoxLayout>

#include "ChangeItems.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextProvider.h"

namespace {
// Making the grid the parent also makes it the owner under Qt's parent rule, so no destructor here
// has to delete the button.
TRadioButton* MakeRadio(TGridPanel* grid, const char* name, int row) {
    auto* button = new TRadioButton(grid);
    button->setObjectName(name);
    PlaceInCell(grid, button, row, 0);
    return button;
}
}  // namespace

TfrmEingabeBewehrungFlaeche::TfrmEingabeBewehrungFlaeche(QWidget* parent) : TfrmCustomEingabe(parent) {
    setObjectName("frmEingabeBewehrungFlaeche");
    gpBewehrungFlaeche = MakeRowGrid(this, "gpBewehrungFlaeche", 3, {{TSizeStyle::ssPercent, 100}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gpBewehrungFlaeche);
    layout->addStretch();
    rbKonstruktiveBewehrungKeine = MakeRadio(gpBewehrungFlaeche, "rbKonstruktiveBewehrungKeine", 0);
    rbKonstruktiveBewehrungNormal = MakeRadio(gpBewehrungFlaeche, "rbKonstruktiveBewehrungNormal", 1);
    rbKonstruktiveBewehrungDicht = MakeRadio(gpBewehrungFlaeche, "rbKonstruktiveBewehrungDicht", 2);
    stpkonstruktiveBewehrungKeine = NewScreenTip(this, "stpkonstruktiveBewehrungKeine", false);
    stpkonstruktiveBewehrungNormal = NewScreenTip(this, "stpkonstruktiveBewehrungNormal", false);
    stpkonstruktiveBewehrungDicht = NewScreenTip(this, "stpkonstruktiveBewehrungDicht", false);
}

TfrmEingabeBewehrungFlaeche::~TfrmEingabeBewehrungFlaeche() = default;

void TfrmEingabeBewehrungFlaeche::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    FEditoren.reset();
}

void TfrmEingabeBewehrungFlaeche::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    FEditoren = std::make_unique<TBewehrungFlaecheEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetParentHandle(ParentHandle());
    BindScreenTip(stpkonstruktiveBewehrungKeine, stmMain(), rbKonstruktiveBewehrungKeine);
    BindScreenTip(stpkonstruktiveBewehrungNormal, stmMain(), rbKonstruktiveBewehrungNormal);
    BindScreenTip(stpkonstruktiveBewehrungDicht, stmMain(), rbKonstruktiveBewehrungDicht);
}

void TfrmEingabeBewehrungFlaeche::InitEditoren() {
    if (!FEditoren || !CurrentPosition()) return;
    // Set again on each call, so the buttons bind to the source as it is now and not as it was
    // when InitEvents ran.
    FEditoren->SetPositionSource(PositionSource());
    // Read once before the loop, so binding one button cannot alter the value the next ones are
    // compared with.
    const TBewehrungsTyp typ = CurrentPosition()->Reinforcement().GetBewehrungsTypEU();
    const std::pair<TRadioButton*, TBewehrungsTyp> buttons[] = {
        {rbKonstruktiveBewehrungKeine, btKeine},
        {rbKonstruktiveBewehrungNormal, btNormal},
        {rbKonstruktiveBewehrungDicht, btDicht},
    };
    // Tags count up from ciFlaecheKeine in array order: the first button gets that value, the
    // second one more, the third two more. Reordering the array would hand the buttons each
    // other's tags.
    int tag = ciFlaecheKeine;
    for (const auto& [button, buttonTyp] : buttons) {
        FEditoren->InitRadioButton(button, tag++);
        TCustomEditoren::SetRadioCheckedSilent(button, typ == buttonTyp);
    }
}

void TfrmEingabeBewehrungFlaeche::LoadScreenTips() {
    TfrmCustomEingabe::LoadScreenTips();
    const bool shown = ScreenTipsShown();
    // Unreinforced concrete needs no explanation.
    stpkonstruktiveBewehrungKeine->Visible = false;
    SetShowHint(rbKonstruktiveBewehrungKeine, false);
    FillScreenTip(stpkonstruktiveBewehrungNormal, Text(1110), {}, BitmapPicture("BewehrungNormal"), shown);
    // Shares heading 1110 with the normal case; only the dense one adds a text of its own, 1614.
    FillScreenTip(stpkonstruktiveBewehrungDicht, Text(1110), {Text(1614)}, BitmapPicture("BewehrungDicht"),
                  shown);
}

void TfrmEingabeBewehrungFlaeche::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    rbKonstruktiveBewehrungKeine->setText(Text(1409));
    rbKonstruktiveBewehrungNormal->setText(Text(1410));
    rbKonstruktiveBewehrungDicht->setText(Text(1411));
}

// The choice changes nothing else on the panel; the drawing follows it by itself.
void TfrmEingabeBewehrungFlaeche::NotifyChange(int) {}

void TfrmEingabeBewehrungFlaeche::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    // The grid must be fitted first, because the bar height on the next line is read back from it.
    FitGridPanelHeight(gpBewehrungFlaeche);
    SetXPBarHeight(GetGridPanelHeight(gpBewehrungFlaeche));
}
