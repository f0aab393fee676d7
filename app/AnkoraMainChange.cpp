// The change protocol: every edit of the model ends in UpdateOnDataChanged.
#include <QAction>

#include "AnkoraMain.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "GrafikFollower.h"
#include "HintBox.h"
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

    if (item == ciLoadDirect || item == ciLoadBracket) {
        if (!ConfirmLoadIntroduction(item)) return;
    }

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
// type, which drops every stored load, so No must leave the position exactly as it was.
bool TAnkoraMainForm::ConfirmLoadIntroduction(int item) {
    TChannelLoads& loads = CurrentPosition()->Loads();
    const bool toBracket = item == ciLoadBracket;
    const bool isBracket = loads.LoadType() == ltBracket;
    if (toBracket == isBracket) return true;  // nothing to switch, nothing to lose
    if (UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) != mrYes) {
        Project()->SetLastChangedItem(ciCancelled);
        // The panel's choice goes back to what the model holds.
        UpdatePanelEditors();
        return false;
    }
    loads.SetLoadType(toBracket ? ltBracket : ltSingle);
    CurrentPosition()->Geometry().SetChannelPosition(toBracket ? cpTopOfSlabBracket : cpWand);
    UpdateLoadIntroductionIcon();
    CreateLoadPanel();
    InitPanelValues();
    UpdatePanelEditors();
    // The drawing's table cannot tell this from the item: the same introduction again replaces
    // nothing and draws nothing new.
    SetGrafikUpdateAction(uaRebuild);
    return true;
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
    CurrentPosition()->Geometry().SetChannelPosition(kPositions[index]);
    UpdateLoadIntroductionIcon();
    Project()->SetLastChangedItem(ciChannelPosition);
    Project()->SetChanged(true);
}
