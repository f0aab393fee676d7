/*
 * Builds the controls of the channel and bolt panel and keeps them in step with the current
 * position. Construction only creates and places the controls; InitEvents then creates the editors
 * object and hands it its data sources, and InitEditoren ties the inputs to their change items and
 * loads the values. Later changes come in through NotifyChange, which reloads just the controls
 * that depend on the changed item, while UpdateVisibilities shows, hides and enables rows.
 * InitEvents has to run before InitEditoren and NotifyChange, since both return at once without an
 * editors object.
 */
#include "EingabeSchieneSchraube.h"

#include "ChangeItems.h"
#include "ChannelConcreteLayout.h"
#include "ConstructionSortOrders.h"
#include "InputPanels.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "TextIds.h"
#include "TextProvider.h"

TfrmEingabeSchieneSchraube::TfrmEingabeSchieneSchraube(QWidget* parent) : TfrmCustomEingabe(parent) {
    BuildControls();
}

TfrmEingabeSchieneSchraube::~TfrmEingabeSchieneSchraube() = default;

// Creates the controls without captions or values, which come later from LoadResourceStrings and
// InitEditoren. Captions sit in column 0, formula symbols in column 2 and single inputs in column
// 3, while the wide lists start in column 1.
void TfrmEingabeSchieneSchraube::BuildControls() {
    stpAbstandsmontage = NewScreenTip(this, "stpAbstandsmontage", false);
    gpSchieneSchraube = MakeInputGrid(this, kRowCount);
    gpSchieneSchraube->setObjectName("gpSchieneSchraube");
    TGridPanel* g = gpSchieneSchraube;

    lblLasteinleitung = new QLabel(g);
    PlaceInGrid(g, lblLasteinleitung, rowLasteinleitung, 0);
    rbLasteinleitungSchiene = new TRadioButton(g);
    PlaceInGrid(g, rbLasteinleitungSchiene, rowLasteinleitungSchiene, 0, 4);
    rbLasteinleitungBracket = new TRadioButton(g);
    PlaceInGrid(g, rbLasteinleitungBracket, rowLasteinleitungBracket, 0, 4);

    // Label and box are taken by reference to the pointer, so that the helper fills the panel's
    // own fields.
    auto comboRow = [&](QLabel*& label, TJvComboBox*& box, int row) {
        label = new QLabel(g);
        PlaceInGrid(g, label, row, 0);
        box = new TJvComboBox(g);
        PlaceInGrid(g, box, row, 1, 3);
    };
    comboRow(lblSchienenPosition, cbSchienenPosition, rowSchienenPosition);
    comboRow(lblMaterial, cbMaterial, rowMaterial);
    comboRow(lblSchiene, cbSchiene, rowSchiene);
    comboRow(lblLaengenTyp, cbLaengenTyp, rowLaengenTyp);

    lblLaenge = new QLabel(g);
    PlaceInGrid(g, lblLaenge, rowLaenge, 0);
    feLaenge = MakeFormulaLabel(g, "feLaenge", QStringLiteral("{l}_{ }"));
    PlaceInGrid(g, feLaenge, rowLaenge, 2);
    cbLaenge = new TJvComboBox(g);
    PlaceInGrid(g, cbLaenge, rowLaenge, 3);

    chkAnkeranzahl = new TCheckBox(g);
    PlaceInGrid(g, chkAnkeranzahl, rowAnkeranzahl, 0);
    feAnkeranzahl = MakeFormulaLabel(g, "feAnkeranzahl", QStringLiteral("{n}_{ }"));
    PlaceInGrid(g, feAnkeranzahl, rowAnkeranzahl, 2);
    edtAnkeranzahl = new TJvValidateEdit(g);
    PlaceInGrid(g, edtAnkeranzahl, rowAnkeranzahl, 3);

    lblAnbauteildicke = new QLabel(g);
    PlaceInGrid(g, lblAnbauteildicke, rowAnbauteildicke, 0);
    feAnbauteildicke = MakeFormulaLabel(g, "feAnbauteildicke", QStringLiteral("{t}_{ }"));
    PlaceInGrid(g, feAnbauteildicke, rowAnbauteildicke, 2);
    edtAnbauteildicke = new TJvValidateEdit(g);
    PlaceInGrid(g, edtAnbauteildicke, rowAnbauteildicke, 3);

    chkAbstandsmontage = new TCheckBox(g);
    PlaceInGrid(g, chkAbstandsmontage, rowAbstandsmontage, 0, 4);
    lblAbstand = new QLabel(g);
    PlaceInGrid(g, lblAbstand, rowAbstand, 0);
    edtAbstand = new TJvValidateEdit(g);
    PlaceInGrid(g, edtAbstand, rowAbstand, 3);

    lblEinspanngrad = new QLabel(g);
    PlaceInGrid(g, lblEinspanngrad, rowEinspanngrad, 0);
    feEinspanngrad = MakeFormulaLabel(g, "feEinspanngrad", QStringLiteral("{α}_{M}"));
    // This is the one symbol of the panel with a Greek letter, so only this label gets the switch.
    feEinspanngrad->SetGreekSymbols(true);
    PlaceInGrid(g, feEinspanngrad, rowEinspanngrad, 2);
    edtEinspanngrad = new TJvValidateEdit(g);
    PlaceInGrid(g, edtEinspanngrad, rowEinspanngrad, 3);

    // The tab order follows the rows except for the two radio buttons: they stand at the top of
    // the grid but come last here.
    QWidget* order[] = {cbSchienenPosition,
                        cbMaterial,
                        cbSchiene,
                        cbLaengenTyp,
                        cbLaenge,
                        chkAnkeranzahl,
                        edtAnkeranzahl,
                        edtAnbauteildicke,
                        chkAbstandsmontage,
                        edtAbstand,
                        edtEinspanngrad,
                        rbLasteinleitungSchiene,
                        rbLasteinleitungBracket};
    // Qt links two widgets per call, so the pairs must run from front to back, each call starting
    // with the widget that ended the one before.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Creates a new editors object on each call, which replaces an earlier one together with
// everything handed to it. A source or handler that the panel receives later does not reach the
// editors by itself; only the position source is passed on again, in InitEditoren.
void TfrmEingabeSchieneSchraube::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    FEditoren = std::make_unique<TSchieneSchraubeEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
    FEditoren->SetDBRailsList(DBRailsList());
    FEditoren->SetDBRailsLengthList(DBRailsLengthList());
    FEditoren->OnLoadIntroduction = OnLoadIntroduction;
    BindScreenTip(stpAbstandsmontage, stmMain(), chkAbstandsmontage);
}

// The base class goes first, while the editors still exist. Afterwards the panel ignores
// InitEditoren and NotifyChange until InitEvents has run again.
void TfrmEingabeSchieneSchraube::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    FEditoren.reset();
}

void TfrmEingabeSchieneSchraube::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    if (!FEditoren || !CurrentPosition()) return;
    // Passed again on every load, and before the bindings below, because each of them reads its
    // value from the current position.
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->Init_rbLasteinleitungSchiene(rbLasteinleitungSchiene, ciLoadDirect);
    FEditoren->Init_rbLasteinleitungBracket(rbLasteinleitungBracket, ciLoadBracket);
    FEditoren->Init_chkAnkeranzahl(chkAnkeranzahl, ciUserAnkeranzahl);
    FEditoren->Init_chkAbstandsmontage(chkAbstandsmontage, ciAbstandsmontage);
    FEditoren->Init_cbSchienenPosition(cbSchienenPosition, ciChannelPosition);
    FEditoren->Init_cbMaterial(cbMaterial, ciMaterial);
    // The channel list comes before the length list: when the stored channel is not among the
    // choices, loading this list changes the position, and the lengths have to be those of the
    // channel that results.
    FEditoren->Init_cbSchiene(cbSchiene, ciSchiene);
    FEditoren->Init_cbLaengenTyp(cbLaengenTyp, ciLaengenTyp);
    FEditoren->Init_cbLaenge(cbLaenge, ciLaenge);
    FEditoren->InitValidateEdit(edtAnkeranzahl, ciAnkeranzahl);
    FEditoren->InitValidateEdit(edtAnbauteildicke, ciAnbauteildicke);
    FEditoren->InitValidateEdit(edtAbstand, ciAbstand);
    FEditoren->InitValidateEdit(edtEinspanngrad, ciEinspanngrad);
    // A switch to a position of the other kind (member or bracket) reaches the panel here.
    LoadDesignTexts();
    LoadScreenTips();
}

void TfrmEingabeSchieneSchraube::LoadScreenTips() {
    TfrmCustomEingabe::LoadScreenTips();
    if (!CurrentPosition()) return;
    // The options are read anew on each call, so a changed setting for showing hints takes effect
    // the next time the tips are loaded.
    TPraxorRegistry options;
    options.Load();
    const bool bracket = CurrentPosition()->Geometry().IsKonsole();
    FillScreenTip(
        stpAbstandsmontage, Text(bracket ? 1620 : 1136), {},
        BitmapPicture(bracket ? QStringLiteral("LanglochKonsole") : QStringLiteral("Abstandsmontage")),
        options.HintsAnzeigen);
}

void TfrmEingabeSchieneSchraube::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    lblMaterial->setText(Text(1019));
    lblSchiene->setText(Text(kTextAnchorChannel));
    lblLaengenTyp->setText(Text(kTextType));
    lblLaenge->setText(Text(1024));
    lblEinspanngrad->setText(Text(1140));
    lblLasteinleitung->setText(Text(kTextLoadPositioning));
    chkAnkeranzahl->setText(Text(1072));
    rbLasteinleitungSchiene->setText(Text(1476));
    rbLasteinleitungBracket->setText(Text(1477));
    LoadDesignTexts();
}

void TfrmEingabeSchieneSchraube::LoadDesignTexts() {
    // Without a position the wording for a member is used, so the captions can be set before a
    // position is there.
    const bool bracket = CurrentPosition() && CurrentPosition()->Geometry().IsKonsole();
    lblSchienenPosition->setText(Text(bracket ? 1624 : 1657));
    lblAnbauteildicke->setText(Text(bracket ? 1619 : 1138));
    lblAbstand->setText(Text(bracket ? 1622 : 1139));
    chkAbstandsmontage->setText(Text(bracket ? 1620 : 1136));
}

// Reloads controls from the position after a change. Items without a case of their own leave the
// panel as it is.
void TfrmEingabeSchieneSchraube::NotifyChange(int item) {
    if (!FEditoren || !Project() || !CurrentPosition()) return;
    switch (item) {
        case ciLoadDirect:
        case ciLoadBracket:
        case ciChannelPosition:
            // The main window has asked about a new load introduction already; here only the
            // member or bracket wording follows.
            LoadResourceStrings();
            break;
        case ciAbstandsmontage:
            UpdateVisibilities();
            break;
        case ciMaterial:
        case ciDynamischeBelastung:
            // The channel list offers the channels of the new material or fatigue kind; the
            // session has chosen the channel among them.
            FEditoren->Init_cbSchiene(cbSchiene, ciSchiene);
            break;
        // The anchor count depends on the length, so the count is read again from the position.
        case ciLaenge:
            FEditoren->InitValidateEdit(edtAnkeranzahl, ciAnkeranzahl);
            break;
        case ciUserAnkeranzahl:
            FEditoren->InitValidateEdit(edtAnkeranzahl, ciAnkeranzahl);
            UpdateVisibilities();
            break;
        // Both items decide which lengths are offered and whether the list can be typed into, so
        // the length list is rebuilt first. The count and its check box are reloaded as well,
        // because a standard length ends the own anchor count.
        case ciSchiene:
        case ciLaengenTyp:
            FEditoren->Init_cbLaenge(cbLaenge, ciLaenge);
            FEditoren->InitValidateEdit(edtAnkeranzahl, ciAnkeranzahl);
            FEditoren->Init_chkAnkeranzahl(chkAnkeranzahl, ciUserAnkeranzahl);
            UpdateVisibilities();
            break;
        default:
            break;
    }
}

void TfrmEingabeSchieneSchraube::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    if (CurrentPosition()) {
        const TChannel& channel = CurrentPosition()->Channel();
        const bool freeLength = channel.ChannelLength() == clUser;
        // The anchor row shows for a single channel or a free length. With a single channel of
        // standard length the count is visible but locked; a free length unlocks the check box,
        // and ticking that unlocks the count.
        const bool anchorRow = channel.EinzelSchiene() || freeLength;
        SetGridPanelVisible(gpSchieneSchraube, {rowAnkeranzahl}, anchorRow);
        chkAnkeranzahl->setVisible(anchorRow);
        chkAnkeranzahl->setEnabled(freeLength);
        const bool ownCount = freeLength && channel.UserAnkeranzahl();
        edtAnkeranzahl->setEnabled(ownCount);
        feAnkeranzahl->setEnabled(ownCount);

        const bool standOff = CurrentPosition()->Geometry().Abstandsmontage();
        SetGridPanelVisible(gpSchieneSchraube, {rowAbstand, rowEinspanngrad}, standOff);
        // The stand-off inputs are switched along with their rows, so they follow the check box in
        // both directions.
        edtAbstand->setVisible(standOff);
        edtEinspanngrad->setVisible(standOff);
    }
    // Has to stay last, since the height depends on which rows were shown or hidden above.
    SetXPBarHeight(GetGridPanelHeight(gpSchieneSchraube));
}

// Takes the user from a clicked dimension in the drawing to the input that sets it, the
// counterpart to the highlighting in the editors' ValidateEditEnter. Other dimensions leave the
// focus where it is.
void TfrmEingabeSchieneSchraube::ConstructionClicked(int aSortOrder) {
    TfrmCustomEingabe::ConstructionClicked(aSortOrder);
    switch (aSortOrder) {
        case soMassSchieneLaenge:
            FocusComboBox(cbLaenge);
            break;
        case soMassAnbauteildicke:
            FocusValidateEdit(edtAnbauteildicke);
            break;
        case soMassAbstand:
            FocusValidateEdit(edtAbstand);
            break;
        default:
            break;
    }
}

void RegisterSchieneSchraubePanel() {
    // The registry gets a factory, so the panel is built only when the factory is called. It is
    // created without a parent, which leaves its ownership to the caller.
    RegisterInputPanel(TInputPanelKind::SchieneSchraube, [] { return new TfrmEingabeSchieneSchraube(); });
}
