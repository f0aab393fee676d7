// The window's own part of the change protocol, and the window commands that edit the position.
#include <QAction>

#include "AnkoraMain.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "GrafikFollower.h"
#include "HintBox.h"
#include "InputPanelHost.h"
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

// The window's part, after the drawing has put its result view away and the panels have heard the
// change (InputPanelHost.h), in the protocol's fixed order; the session finishes the
// change on the model afterwards (pressure points, candidates, plausibility, current channel, bolt)
// unless a panel has refused it, and then calls ChangeCompleted. What the drawing does about
// the item is the drawing's own table (graphics/GrafikChanges.h).
void TAnkoraMainForm::RefreshViews(int item) {
    // A panel's refusal: nothing is refreshed.
    if (FSession->ChangeRefused()) return;
    // Another position's candidates, hint and result labels follow when the change is complete
    // (ChangeCompleted), as for every change.
    if (IsDesignMethodItem(item))
        ArrangeBars();
    else if (item == ciChannelPosition)
        ResetBars(false);
}

void TAnkoraMainForm::ChangeCompleted(int item) {
    FHintBox->ChangeRefreshed();
    ShowPlausibility();
    // The tool-bar button shows the load introduction the position holds, whichever control chose
    // it (the menu, the channel panel's bracket kind).
    UpdateLoadIntroductionIcon();
    // The change rebuilt the candidates: no result of before is shown for the new design. Only
    // the first refresh of an opened project, and a switch to a position, keep the results a
    // position was opened with (HoldsKeptResults); a name or header text keeps everything, and
    // leaves the bars as the engineer has them.
    UpdateResultBar();
    if (!IsProjectTextItem(item)) ShowOpenedResults();
    UpdateCaption();
}

// The load introduction is asked for before anything is written: switching it replaces the load
// type, which drops every stored load, so No must leave the position exactly as it was. No is the
// window's answer to the panel that chose: nothing is sent to the session, the project is neither
// changed nor marked, the results shown stay, and the panel shows the introduction in force again.
// The switch itself is the session's rule of the item (DesignRules.h).
void TAnkoraMainForm::ChooseLoadIntroduction(int item) {
    const bool toBracket = item == ciLoadBracket;
    const bool switches = toBracket != (CurrentPosition()->Loads().LoadType() == ltBracket);
    if (switches && UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                             mbYes | mbNo) != mrYes) {
        if (TfrmCustomEingabe* channel = PanelOfBar(TMainBar::xpSchieneSchraube)) channel->UpdateEditoren();
        return;
    }
    FSession->Apply({item, nullptr});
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

void TAnkoraMainForm::FollowSwitchedPosition() {
    FollowPositionLanguage();
    if (!Bar(TMainBar::xpErgebnis)->Collapsed()) SetBarCollapsedByProgram(TMainBar::xpErgebnis, true);
    xpContainerMain->repaint();
    UpdateActionIcons();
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
