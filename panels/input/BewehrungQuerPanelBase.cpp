/*
 * Builds the three rows both shear reinforcement panels share and keeps them in step with the
 * model. The constructor creates the controls, InitEvents creates the editor object, and only then
 * can InitCommonEditoren bind controls to it. When the kind or the rule changes, NotifyChange
 * reloads the presence switches, lets the derived panel rebuild its own lists through the Rebind
 * hooks and finally updates the visibilities. FreeEditoren ends the binding, after which
 * notifications are ignored.
 */
#include "BewehrungQuerPanelBase.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextProvider.h"

TfrmBewehrungQuerPanelBase::TfrmBewehrungQuerPanelBase(int rowCount, QWidget* parent)
    : TfrmCustomEingabe(parent) {
    stpRandbewehrungQuerzug = NewScreenTip(this, "stpRandbewehrungQuerzug", true);
    // Columns 1 to 3 have fixed widths of 30, 30 and 90, and column 0 takes the rest. Row 0 gets
    // no control here; the shared ones fill rows 1 to 3.
    gpBewehrungQuer = MakeRowGrid(this, "gpBewehrungQuer", rowCount,
                                  {{TSizeStyle::ssPercent, 100},
                                   {TSizeStyle::ssAbsolute, 30},
                                   {TSizeStyle::ssAbsolute, 30},
                                   {TSizeStyle::ssAbsolute, 90}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gpBewehrungQuer);
    // The stretch takes up spare height, so the grid stays at the top of the panel.
    layout->addStretch();

    chkDurchmesserRandstab = new TCheckBox(gpBewehrungQuer);
    chkDurchmesserRandstab->setObjectName("chkDurchmesserRandstab");
    feDurchmesserRandstab = MakeFormulaLabel(gpBewehrungQuer, "feDurchmesserRandstab", "{ø}_{ }");
    cbDurchmesserRandstab = new TJvComboBox(gpBewehrungQuer);
    cbDurchmesserRandstab->setObjectName("cbDurchmesserRandstab");
    // The switch spans columns 0 and 1 to make room for its caption; the symbol goes to column 2
    // and the list to column 3, as in the rows below.
    PlaceInCell(gpBewehrungQuer, chkDurchmesserRandstab, 1, 0, 2);
    PlaceInCell(gpBewehrungQuer, feDurchmesserRandstab, 1, 2);
    PlaceInCell(gpBewehrungQuer, cbDurchmesserRandstab, 1, 3);

    chkDurchmesserZulageQuer = new TCheckBox(gpBewehrungQuer);
    chkDurchmesserZulageQuer->setObjectName("chkDurchmesserZulageQuer");
    feDurchmesserZulageQuer = MakeFormulaLabel(gpBewehrungQuer, "feDurchmesserZulageQuer", "{ø}_{ }");
    cbDurchmesserZulageQuer = new TJvComboBox(gpBewehrungQuer);
    cbDurchmesserZulageQuer->setObjectName("cbDurchmesserZulageQuer");
    PlaceInCell(gpBewehrungQuer, chkDurchmesserZulageQuer, 2, 0, 2);
    PlaceInCell(gpBewehrungQuer, feDurchmesserZulageQuer, 2, 2);
    PlaceInCell(gpBewehrungQuer, cbDurchmesserZulageQuer, 2, 3);

    lblAbstandQuer = MakeCaptionLabel(gpBewehrungQuer, "lblAbstandQuer");
    feAbstandQuer = MakeFormulaLabel(gpBewehrungQuer, "feAbstandQuer", "{s}_{ }");
    edtAbstandQuer = new TJvValidateEdit(gpBewehrungQuer);
    edtAbstandQuer->setObjectName("edtAbstandQuer");
    PlaceInCell(gpBewehrungQuer, lblAbstandQuer, 3, 0, 2);
    PlaceInCell(gpBewehrungQuer, feAbstandQuer, 3, 2);
    PlaceInCell(gpBewehrungQuer, edtAbstandQuer, 3, 3);
}

TfrmBewehrungQuerPanelBase::~TfrmBewehrungQuerPanelBase() = default;

void TfrmBewehrungQuerPanelBase::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    // From here on Bound() is false, so NotifyChange returns before it touches the editor object.
    FEditoren.reset();
}

void TfrmBewehrungQuerPanelBase::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    // Assigning a new object destroys the previous one. The position source has to be set before
    // an Init_ method runs, because those methods read the current position.
    FEditoren = std::make_unique<TBewehrungQuerEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
}

void TfrmBewehrungQuerPanelBase::InitCommonEditoren() {
    // Needs the object made in InitEvents, as FEditoren is dereferenced here.
    FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, ciQuerHasZulage);
    FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, ciQuerHasRandstab);
}

void TfrmBewehrungQuerPanelBase::LoadCommonCaptions() {
    chkDurchmesserRandstab->setText(Text(1124));
    chkDurchmesserZulageQuer->setText(Text(1121));
    lblAbstandQuer->setText(Text(1139));
}

void TfrmBewehrungQuerPanelBase::ShowCommonRows(bool visible) {
    SetGridPanelVisible(gpBewehrungQuer, {1, 2, 3}, visible);
    // The list type is spelled out because the controls have different pointer types, from which a
    // plain braced list could not deduce one.
    for (QWidget* control :
         std::initializer_list<QWidget*>{chkDurchmesserRandstab, chkDurchmesserZulageQuer,
                                         cbDurchmesserRandstab, cbDurchmesserZulageQuer, edtAbstandQuer})
        control->setVisible(visible);
}

void TfrmBewehrungQuerPanelBase::EnableCommonRows() {
    const TReinforcementShear& shear = CurrentPosition()->ReinforcementShear();
    const TReinforcementTypeShearZulage kind = shear.TypZulage();
    const bool approvalRule = shear.Bemessungsvorschrift() == bvETAG;
    // With rtbZulage the switch is enabled under either rule, with rtbRegular only under bvETAG,
    // and with rtbNone not at all.
    chkDurchmesserRandstab->setEnabled(kind == rtbZulage || (kind == rtbRegular && approvalRule));
    // Spacing can be edited only for the regular kind while its supplementary bars are switched
    // on; rtbZulage leaves it disabled even with HasZulage set.
    const bool spacing = kind == rtbRegular && shear.HasZulage();
    lblAbstandQuer->setEnabled(spacing);
    feAbstandQuer->setEnabled(spacing);
    edtAbstandQuer->setEnabled(spacing);
}

void TfrmBewehrungQuerPanelBase::NotifyChange(int item) {
    if (!Bound()) return;
    // The session has coupled kind, rule set, bar type and presence switches (DesignRules.h);
    // the panel shows what they hold now.
    if (item != ciQuerBerechnungsvorschrift && item != ciQuerRandbewehrung) return;
    FEditoren->Init_chkDurchmesserRandstab(chkDurchmesserRandstab, ciQuerHasRandstab);
    FEditoren->Init_chkDurchmesserZulageQuer(chkDurchmesserZulageQuer, ciQuerHasZulage);
    // Both hooks do nothing by default, so a panel that does not override them just gets its
    // switches reloaded.
    if (item == ciQuerBerechnungsvorschrift)
        RebindAfterRuleChange();
    else
        RebindAfterKindChange();
    // Comes last so that it works on the switches and lists as they stand after reloading.
    UpdateVisibilities();
}

void TfrmBewehrungQuerPanelBase::ConstructionClicked(int aSortOrder) {
    // The counterpart of ValidateEditEnter: that one highlights the spacing dimension when the
    // edit is entered, this one focuses the edit when the dimension is clicked.
    if (aSortOrder == TBewehrungQuerEditoren::kSortOrderAbstand) FocusValidateEdit(edtAbstandQuer);
}
