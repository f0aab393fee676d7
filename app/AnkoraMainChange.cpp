// The views' part of the change protocol, and the window commands that edit the position.
#include <QAction>

#include "AnkoraMain.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "GrafikFollower.h"
#include "HintBox.h"
#include "InputPanels.h"
#include "MenuActionTags.h"
#include "RegistryHelper.h"
#include "UserDialogs.h"
#include "ZorvXPBar.h"

namespace {

// Parameter ids with a reaction of their own.
// "Do you want to change the load application?"
constexpr int kTextChangeLoadApplication = 1729;

}  // namespace

void TAnkoraMainForm::UpdateOnDataChanged(void*, bool) { FSession->RunChangeProtocol(); }

// The views' part, in the order the protocol has always had; the session has applied the design
// rules of the item before (DesignRules.h) and finishes the change on the model afterwards
// (pressure points, candidates, plausibility, current channel, bolt) unless the item has been
// cancelled here, and then calls ChangeCompleted. What the drawing does about the item is the
// drawing's own table (graphics/GrafikChanges.h).
void TAnkoraMainForm::RefreshViews(int item) {
    if (FGrafik) FGrafik->SetIsErgebnisGrafik(false);
    Action("actPrintPreview")->setEnabled(false);

    // A refused question: nothing was written, nothing is refreshed.
    if (item == ciCancelled) return;
    // The choice was written before the protocol: the load panel in place shows whether it switched.
    const TPosition& position = *CurrentPosition();
    if ((item == ciLoadDirect || item == ciLoadBracket) &&
        (!FEingabeBelastung ||
         PanelKindOf(FEingabeBelastung) !=
             LoadPanelKind(position.Loads().LoadType(), position.Geometry().ChannelPosition())))
        LoadIntroductionSwitched();

    NotifyPanels();

    item = Project()->LastChangedItem();
    if (IsDesignMethodItem(item)) {
        CreateTransversePanel();
        if (FSession->PositionReinitialised()) InitPanelValues();
        UpdatePanelEditors();
        ArrangeBars();
    } else if (item == ciPositionSwitched) {
        if (FEingabeProjekt) {
            FEingabeProjekt->UpdateEditoren();
            FEingabeProjekt->NotifyChange();
        }
        PositionSwitched();
    } else if (item == ciChannelPosition) {
        CreateLoadPanel();
        InitPanelValues();
        UpdatePanelEditors();
        ResetBars(false);
    }
}

void TAnkoraMainForm::ChangeCompleted() {
    FHintBox->ChangeRefreshed();
    ShowPlausibility();
    // The change rebuilt the candidates: no result of before is shown for the new design.
    UpdateResultBar();
    UpdateCaption();
}

// The load introduction is asked for before anything is written: switching it replaces the load
// type, which drops every stored load, so No must leave the position exactly as it was. The
// refused choice still goes as a cancelled edit: the project counts as changed and the views drop
// the results shown, as after any choice in the panel.
void TAnkoraMainForm::ChooseLoadIntroduction(int item) {
    const bool toBracket = item == ciLoadBracket;
    if (toBracket == (CurrentPosition()->Loads().LoadType() == ltBracket)) {
        FSession->Apply({item, nullptr});  // nothing to switch, nothing to lose
        return;
    }
    if (UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) != mrYes) {
        FSession->Apply({ciCancelled, nullptr});
        // The panel's choice goes back to what the model holds.
        UpdatePanelEditors();
        return;
    }
    FSession->Apply({item, [toBracket](TPosition& p) {
                         p.Loads().SetLoadType(toBracket ? ltBracket : ltSingle);
                         p.Geometry().SetChannelPosition(toBracket ? cpTopOfSlabBracket : cpWand);
                     }});
}

void TAnkoraMainForm::LoadIntroductionSwitched() {
    UpdateLoadIntroductionIcon();
    CreateLoadPanel();
    InitPanelValues();
    UpdatePanelEditors();
    // The drawing's table cannot tell this from the item: the same introduction again replaces
    // nothing and draws nothing new.
    SetGrafikUpdateAction(uaRebuild);
}

void TAnkoraMainForm::SetGrafikUpdateAction(TGrafikUpdateAction Action) {
    if (FGrafikFollower) FGrafikFollower->Request(Action);
}

void TAnkoraMainForm::ProcessGrafikUpdates() {
    if (FGrafikFollower) FGrafikFollower->Process();
}

const std::set<TGrafikUpdateAction>& TAnkoraMainForm::PendingGrafikUpdates() const {
    static const std::set<TGrafikUpdateAction> kNone;
    return FGrafikFollower ? FGrafikFollower->Pending() : kNone;
}

void TAnkoraMainForm::WMGrafikRebuild() {
    if (FGrafikFollower) FGrafikFollower->Rebuild();
}

void TAnkoraMainForm::BuildResultList() { FSession->BuildResultList(); }

void TAnkoraMainForm::CheckPlausibility() {
    FSession->CheckPlausibility();
    ShowPlausibility();
}

void TAnkoraMainForm::ShowPlausibility() {
    bool keep = false;
    const TPlausibility* shown = FSession->ShownPlausibility(&keep);
    if (!keep) SetPlausibilityText(shown);
}

const TPlausibility* TAnkoraMainForm::GetHardestPlausibility() const {
    return FSession->GetHardestPlausibility();
}

const TPlausibility* TAnkoraMainForm::GetCommonPlausibility() const {
    return FSession->GetCommonPlausibility();
}

void TAnkoraMainForm::SetFirstPlausibleRail() { FSession->SetFirstPlausibleRail(); }

void TAnkoraMainForm::ReinitPosition() { FSession->ReinitPosition(); }

void TAnkoraMainForm::PositionSwitched() {
    FollowPositionLanguage();
    if (!Bar(TMainBar::xpErgebnis)->Collapsed()) SetBarCollapsedByProgram(TMainBar::xpErgebnis, true);
    xpContainerMain->repaint();
    UpdateActionIcons();
    CreateLoadPanel();
    UpdatePanelEditors();
    BuildResultList();
    CheckPlausibility();
    UpdateResultBar();
}

void TAnkoraMainForm::ActSetBemessungsverfahrenExecute(QAction* action) { SetDesignMethod(action, true); }

void TAnkoraMainForm::ActSetLasteinleitungExecute(QAction* action) {
    if (UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) != mrYes)
        return;
    static constexpr TChannelPosition kPositions[] = {cpWand, cpTopOfSlabBracket, cpFrontFaceBracket,
                                                      cpGeneralBracket};
    const int index = action->property("Tag").toInt() - atSchieneDirekt;
    if (index < 0 || index > 3) return;
    const TChannelPosition where = kPositions[index];
    FSession->Apply({ciChannelPosition, [where](TPosition& p) { p.Geometry().SetChannelPosition(where); }});
    UpdateLoadIntroductionIcon();
    // A command, not an editor: its refresh runs now that the window has done its part.
    FSession->RunPendingChanges();
}
