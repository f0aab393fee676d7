/*
 * Lets the user switch tension reinforcement on and choose stirrup diameter, number, bond
 * condition and shape. The constructor lays out five rows, InitEvents creates the editor object,
 * and InitEditoren binds each control to it under its own tag. A change of the check box comes
 * back through NotifyChange, which updates the rows shown. FreeEditoren releases the editor
 * object, after which InitEditoren does nothing until InitEvents has run again.
 */
#include "EingabeBewehrungZug.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {
// The given parent owns the box under Qt's parent rule, so the returned pointer must not be
// deleted by the caller.
TJvComboBox* MakeCombo(QWidget* parent, const char* name) {
    auto* box = new TJvComboBox(parent);
    box->setObjectName(name);
    return box;
}
}  // namespace

TfrmEingabeBewehrungZug::TfrmEingabeBewehrungZug(QWidget* parent) : TfrmCustomEingabe(parent) {
    setObjectName("frmEingabeBewehrungZug");
    // The first column takes the width left over by the three fixed ones of 30, 30 and 90. A
    // caption spans columns 0 and 1, a symbol uses the second 30 and its box the 90. A box without
    // a symbol spans the last two columns, which gives it 30 + 90 = 120.
    gpBewehrungZug = MakeRowGrid(this, "gpBewehrungZug", 5,
                                 {{TSizeStyle::ssPercent, 100},
                                  {TSizeStyle::ssAbsolute, 30},
                                  {TSizeStyle::ssAbsolute, 30},
                                  {TSizeStyle::ssAbsolute, 90}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gpBewehrungZug);
    layout->addStretch();

    chkBewehrungVorhandenZug = new TCheckBox(gpBewehrungZug);
    chkBewehrungVorhandenZug->setObjectName("chkBewehrungVorhandenZug");
    PlaceInCell(gpBewehrungZug, chkBewehrungVorhandenZug, 0, 0, 4);
    stpBewehrungVorhandenZug = NewScreenTip(this, "stpBewehrungVorhandenZug", true);

    lblDurchmesserBuegelZug = MakeCaptionLabel(gpBewehrungZug, "lblDurchmesserBuegelZug");
    feDurchmesserBuegelZug = MakeFormulaLabel(gpBewehrungZug, "feDurchmesserBuegelZug", "{ø}_{ }");
    cbDurchmesserBuegelZug = MakeCombo(gpBewehrungZug, "cbDurchmesserBuegelZug");
    PlaceInCell(gpBewehrungZug, lblDurchmesserBuegelZug, 1, 0, 2);
    PlaceInCell(gpBewehrungZug, feDurchmesserBuegelZug, 1, 2);
    PlaceInCell(gpBewehrungZug, cbDurchmesserBuegelZug, 1, 3);

    lblAnzahlZug = MakeCaptionLabel(gpBewehrungZug, "lblAnzahlZug");
    feAnzahlZug = MakeFormulaLabel(gpBewehrungZug, "feAnzahlZug", "{n}_{ }");
    cbAnzahlZug = MakeCombo(gpBewehrungZug, "cbAnzahlZug");
    PlaceInCell(gpBewehrungZug, lblAnzahlZug, 2, 0, 2);
    PlaceInCell(gpBewehrungZug, feAnzahlZug, 2, 2);
    PlaceInCell(gpBewehrungZug, cbAnzahlZug, 2, 3);

    lblVerbundbereichZug = MakeCaptionLabel(gpBewehrungZug, "lblVerbundbereichZug");
    cbVerbundbereichZug = MakeCombo(gpBewehrungZug, "cbVerbundbereichZug");
    PlaceInCell(gpBewehrungZug, lblVerbundbereichZug, 3, 0, 2);
    PlaceInCell(gpBewehrungZug, cbVerbundbereichZug, 3, 2, 2);

    lblZugBuegelForm = MakeCaptionLabel(gpBewehrungZug, "lblZugBuegelForm");
    cbZugBuegelForm = MakeCombo(gpBewehrungZug, "cbZugBuegelForm");
    PlaceInCell(gpBewehrungZug, lblZugBuegelForm, 4, 0, 2);
    PlaceInCell(gpBewehrungZug, cbZugBuegelForm, 4, 2, 2);
}

TfrmEingabeBewehrungZug::~TfrmEingabeBewehrungZug() = default;

void TfrmEingabeBewehrungZug::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    // The unique_ptr becomes null here, and that is the state InitEditoren tests for.
    FEditoren.reset();
}

void TfrmEingabeBewehrungZug::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    FEditoren = std::make_unique<TBewehrungZugEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetParentHandle(ParentHandle());
    // Tips are bound once with the events; their content is filled separately in LoadScreenTips.
    BindScreenTip(stpBewehrungVorhandenZug, stmMain(), chkBewehrungVorhandenZug);
}

void TfrmEingabeBewehrungZug::InitEditoren() {
    // LoadResourceStrings calls this method without a check, possibly before InitEvents, so both
    // conditions must be tested here.
    if (!FEditoren || !CurrentPosition()) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->Init_chkBewehrungVorhandenZug(chkBewehrungVorhandenZug, ciZugVorhanden);
    FEditoren->Init_cbAnzahlZug(cbAnzahlZug, ciZugAnzahl);
    FEditoren->Init_cbDurchmesserBuegelZug(cbDurchmesserBuegelZug, ciZugDurchmesser);
    FEditoren->Init_cbVerbundbereichZug(cbVerbundbereichZug, ciZugVerbundbereich);
    FEditoren->Init_cbZugBuegelForm(cbZugBuegelForm, ciZugBuegelForm);
}

void TfrmEingabeBewehrungZug::LoadScreenTips() {
    TfrmCustomEingabe::LoadScreenTips();
    // The two empty entries keep text 1442 in third place.
    FillScreenTip(stpBewehrungVorhandenZug, Text(1111), {{}, {}, Text(1442)}, BitmapPicture("BewehrungZug"),
                  ScreenTipsShown());
}

void TfrmEingabeBewehrungZug::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    chkBewehrungVorhandenZug->setText(Text(1129));
    lblVerbundbereichZug->setText(Text(kTextBondCondition));
    lblDurchmesserBuegelZug->setText(Text(1116));
    lblAnzahlZug->setText(Text(kTextNumberPerAnchor));
    lblZugBuegelForm->setText(Text(1607));
    // The bond condition and shape lists hold texts too; a language switch rebuilds them.
    InitEditoren();
}

void TfrmEingabeBewehrungZug::NotifyChange(int item) {
    if (!Project() || !CurrentPosition()) return;
    // Only the check box decides which rows exist; the other four tags change values and leave the
    // layout as it is.
    if (item == ciZugVorhanden) UpdateVisibilities();
}

void TfrmEingabeBewehrungZug::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    if (!CurrentPosition()) return;
    // Any type other than rttZulage counts as no reinforcement and leaves just row 0 with the
    // check box.
    const bool present = CurrentPosition()->ReinforcementTension().Typ() == rttZulage;
    // The bond condition has no row in US design. With reinforcement present, European design
    // shows rows 0 to 4, while US design shows 0, 1, 2 and 4.
    const bool bond = present && !IsUSA();
    SetGridPanelVisible(gpBewehrungZug, {1, 2, 4}, present);
    SetGridPanelVisible(gpBewehrungZug, {3}, bond);
    cbDurchmesserBuegelZug->setVisible(present);
    cbAnzahlZug->setVisible(present);
    cbZugBuegelForm->setVisible(present);
    cbVerbundbereichZug->setVisible(bond);
    // Fitting must follow the visibility changes, because the bar takes over the height measured
    // afterwards.
    FitGridPanelHeight(gpBewehrungZug);
    SetXPBarHeight(GetGridPanelHeight(gpBewehrungZug));
}
