// The change protocol: every edit of the model ends in UpdateOnDataChanged.
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>

#include "AnkoraMain.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "RegistryHelper.h"
#include "UserDialogs.h"
#include "ZorvXPBar.h"

namespace {

// Parameter ids with a reaction of their own.
// "Do you want to change the load application?"
constexpr int kTextChangeLoadApplication = 1729;

// The drawing actions in the order they are carried out.
constexpr TGrafikUpdateAction kGrafikOrder[] = {
    uaUpdate,     uaUpdateMessage,    uaZoomBeton,         uaZoomSchiene,
    uaZoomLasten, uaZoomBewehrungZug, uaZoomBewehrungQuer, uaRebuild};

bool IsUSMode(TProductMode mode) { return mode == pmUSA_imperial || mode == pmUSA_metric; }

bool IsBracketPosition(TChannelPosition position) {
    return position == cpTopOfSlabBracket || position == cpFrontFaceBracket || position == cpGeneralBracket;
}

// A reset position's load list starts with its load at x = 0, outside the channel; it goes to the
// middle of the channel, as a change of the load type places it. Bracket loads place themselves.
void PlaceFirstLoadMidChannel(TPosition& position) {
    if (position.Loads().LoadType() == ltBracket) return;
    if (TLoadList* list = position.Loads().LoadList())
        if (TLoad* first = list->GetLoad(0)) first->Setx(position.Channel().Laenge() / 2);
}

}  // namespace

void TAnkoraMainForm::UpdateOnDataChanged(void*, bool) {
    if (!FProject || !FCurrentPosition) return;
    FUpdateGrafik.clear();
    if (FGrafik) FGrafik->SetIsErgebnisGrafik(false);
    Action("actPrintPreview")->setEnabled(false);
    SetPanelsPosition();

    int item = FProject->LastChangedItem();
    if (item == ciLoadDirect || item == ciLoadBracket) {
        if (!ConfirmLoadIntroduction(item)) return;
    }

    NotifyPanels();

    item = FProject->LastChangedItem();
    if (item == ciFullRefresh) {
        SetGrafikUpdateAction(uaUpdateMessage);
    } else if (item >= ciDesignMethodEurope && item <= ciDesignMethodUSMetric) {
        CreateTransversePanel();
        const TProductMode mode = FCurrentPosition->ProductMode();
        const bool crossesFamily = IsUSMode(mode) != IsUSMode(FProductModeOld);
        if (IsSupervisorReinitValues() && crossesFamily) {
            ReinitPosition();
            InitPanelValues();
            PlaceFirstLoadMidChannel(*FCurrentPosition);
        } else {
            FCurrentPosition->Reinforcement().SetVorhanden(false);
            FCurrentPosition->Loads().SetSeismicKategorieType(seikAB);
        }
        UpdatePanelEditors();
        ArrangeBars();
        SetGrafikUpdateAction(uaRebuild);
    } else if (item == ciPositionSwitched) {
        if (FEingabeProjekt) {
            FEingabeProjekt->UpdateEditoren();
            FEingabeProjekt->NotifyChange();
        }
        PositionSwitched();
    } else if (item == ciChannelPosition) {
        const bool bracket = IsBracketPosition(FCurrentPosition->Geometry().ChannelPosition());
        FCurrentPosition->Loads().SetLoadType(bracket ? ltBracket : ltSingle);
        CreateLoadPanel();
        InitPanelValues();
        UpdatePanelEditors();
        ResetBars(false);
        SetGrafikUpdateAction(uaRebuild);
    }

    if (FProject->LastChangedItem() < 0) return;

    FCurrentPosition->Bracket().ClearPressurePoints();
    BuildResultList();
    CheckPlausibility();
    SetFirstPlausibleRail();
    // Every edit drops the bolt chosen in the results overview.
    FCurrentPosition->Channel().SetScrew(std::string());
    UpdateCaption();
    FProject->SetLastChangedItem(0);
    ProcessGrafikUpdates();
}

// The load introduction is asked for before anything is written: switching it replaces the load
// type, which drops every stored load, so No must leave the position exactly as it was.
bool TAnkoraMainForm::ConfirmLoadIntroduction(int item) {
    TChannelLoads& loads = FCurrentPosition->Loads();
    const bool toBracket = item == ciLoadBracket;
    const bool isBracket = loads.LoadType() == ltBracket;
    if (toBracket == isBracket) return true;  // nothing to switch, nothing to lose
    if (UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) != mrYes) {
        FProject->SetLastChangedItem(-1);
        // The panel's choice goes back to what the model holds.
        UpdatePanelEditors();
        return false;
    }
    loads.SetLoadType(toBracket ? ltBracket : ltSingle);
    FCurrentPosition->Geometry().SetChannelPosition(toBracket ? cpTopOfSlabBracket : cpWand);
    UpdateLoadIntroductionIcon();
    CreateLoadPanel();
    InitPanelValues();
    UpdatePanelEditors();
    SetGrafikUpdateAction(uaRebuild);
    return true;
}

void TAnkoraMainForm::SetGrafikUpdateAction(TGrafikUpdateAction Action) { FUpdateGrafik.insert(Action); }

void TAnkoraMainForm::ProcessGrafikUpdates() {
    if (FUpdateGrafik.empty()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!FGrafik) {
        FUpdateGrafik.clear();
        return;
    }
    FGrafik->SetProject(FProject.get());
    FGrafik->SetPosition(FCurrentPosition);
    while (!FUpdateGrafik.empty()) {
        bool carried = false;
        for (TGrafikUpdateAction action : kGrafikOrder) {
            if (!FUpdateGrafik.count(action)) continue;
            FUpdateGrafik.erase(action);
            carried = true;
            switch (action) {
                case uaUpdate:
                    FGrafik->UpdateGrafik();
                    break;
                case uaUpdateMessage:
                    QMetaObject::invokeMethod(
                        this, [this] { WMGrafikRebuild(); }, Qt::QueuedConnection);
                    break;
                case uaZoomBeton:
                    FGrafik->ZoomBeton();
                    break;
                case uaZoomSchiene:
                    FGrafik->ZoomSchiene();
                    break;
                case uaZoomLasten:
                    FGrafik->ZoomLasten();
                    break;
                case uaZoomBewehrungZug:
                    FGrafik->ZoomBewehrungZug();
                    break;
                case uaZoomBewehrungQuer:
                    FGrafik->ZoomBewehrungQuer();
                    break;
                case uaRebuild:
                    FGrafik->UpdateGrafikAndResetZoom();
                    break;
                default:
                    break;
            }
            break;  // one per pass, so that actions added meanwhile are seen
        }
        if (!carried) FUpdateGrafik.clear();  // only uaNone was left
    }
}

void TAnkoraMainForm::WMGrafikRebuild() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!FGrafik || !FCurrentPosition) return;
    FGrafik->SetProject(FProject.get());
    FGrafik->SetPosition(FCurrentPosition);
    FGrafik->UpdateGrafikAndResetZoom();
}

void TAnkoraMainForm::BuildResultList() {
    TResultList& results = FCurrentPosition->Results();
    results.Clear();
    const TChannel& channel = FCurrentPosition->Channel();
    if (channel.EinzelSchiene()) {
        results.NewResult()->SetRailGUID(channel.Typ());
        return;
    }
    const bool us = IsUSMode(FCurrentPosition->ProductMode());
    const bool dynamic = FCurrentPosition->Loads().DynamischeBelastung();
    const bool supervisor = IsSupervisorRails();
    for (const auto& rail : FDBRailsList->Objects()) {
        if (rail->Material() != channel.Material()) continue;
        if (rail->IsDynamic() != dynamic) continue;
        if (us && !rail->ShowInUSVersion()) continue;
        if (rail->IsSupervisor() && !supervisor) continue;
        results.NewResult()->SetRailGUID(rail->GUID());
    }
}

void TAnkoraMainForm::CheckPlausibility() {
    FPlausibility->CheckPlausibilities(FDBRailsList.get(), FDBRailsLengthList.get(), FDBScrewList.get(),
                                       FDBScrewConnectionList.get(), *FCurrentPosition);
    if (FCurrentPosition->Channel().EinzelSchiene()) {
        const TResult* result =
            FCurrentPosition->Results().GetResultByChannelGUID(FCurrentPosition->Channel().Typ());
        if (!result) return;  // the hint box keeps its text
        const TPlausibilityList& list = result->PlausibilityList();
        SetPlausibilityText(list.Count() == 0   ? nullptr
                            : list.Count() == 1 ? list.Items(0)
                                                : list.GetHardestPlausibility());
        return;
    }
    const TPlausibility* shown = GetHardestPlausibility();
    if (!shown) shown = GetCommonPlausibility();
    SetPlausibilityText(shown);
}

const TPlausibility* TAnkoraMainForm::GetHardestPlausibility() const {
    const TResultList& results = FCurrentPosition->Results();
    const TPlausibility* hardest = nullptr;
    for (int i = 0; i < results.Count(); ++i) {
        const TPlausibility* p = results.Items(i)->PlausibilityList().GetHardestPlausibility();
        if (p && (!hardest || p->PlausibilityType() > hardest->PlausibilityType())) hardest = p;
    }
    if (hardest &&
        (hardest->PlausibilityType() == ptGlobalHinweis || hardest->PlausibilityType() == ptGlobalError))
        return hardest;
    return nullptr;
}

const TPlausibility* TAnkoraMainForm::GetCommonPlausibility() const {
    const TResultList& results = FCurrentPosition->Results();
    if (results.Count() == 0) return nullptr;
    const TPlausibilityList& first = results.Items(0)->PlausibilityList();
    for (int m = 0; m < first.Count(); ++m) {
        const TPlausibility* candidate = first.Items(m);
        int count = 1;
        for (int r = 1; r < results.Count(); ++r) {
            const TPlausibilityList& other = results.Items(r)->PlausibilityList();
            for (int k = 0; k < other.Count(); ++k)
                if (other.Items(k)->PlausibilityCode() == candidate->PlausibilityCode()) ++count;
        }
        if (count == results.Count()) return candidate;
    }
    return nullptr;
}

void TAnkoraMainForm::SetFirstPlausibleRail() {
    const TResultList& results = FCurrentPosition->Results();
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        const TPlausibility* hardest = result->PlausibilityList().GetHardestPlausibility();
        if (!hardest || hardest->PlausibilityType() == ptLokalHinweis ||
            hardest->PlausibilityType() == ptGlobalHinweis) {
            FCurrentPosition->Channel().SetTyp(result->RailGUID());
            return;
        }
    }
}

void TAnkoraMainForm::ReinitPosition() {
    TPosition& position = *FCurrentPosition;
    const TProductMode method = position.Einstellungen().Bemessungsverfahren();
    const TLoadType loadType = position.Loads().LoadType();
    const TChannelPosition channelPosition = position.Geometry().ChannelPosition();
    position.InitPosition();
    position.Einstellungen().SetBemessungsverfahren(method);
    position.Loads().SetLoadType(loadType);
    position.Geometry().SetChannelPosition(channelPosition);
}

void TAnkoraMainForm::PositionSwitched() {
    FollowPositionLanguage();
    if (!Bar(TMainBar::xpErgebnis)->Collapsed()) SetBarCollapsedByProgram(TMainBar::xpErgebnis, true);
    xpContainerMain->repaint();
    UpdateActionIcons();
    CreateLoadPanel();
    UpdatePanelEditors();
    BuildResultList();
    CheckPlausibility();
    QMetaObject::invokeMethod(
        this, [this] { WMGrafikRebuild(); }, Qt::QueuedConnection);
}

void TAnkoraMainForm::ActSetBemessungsverfahrenExecute(QAction* action) { SetDesignMethod(action, true); }

void TAnkoraMainForm::ActSetLasteinleitungExecute(QAction* action) {
    if (UserDialogs().MessageDlg(GetRes(kTextChangeLoadApplication), TMsgDlgType::mtConfirmation,
                                 mbYes | mbNo) != mrYes)
        return;
    static constexpr TChannelPosition kPositions[] = {cpWand, cpTopOfSlabBracket, cpFrontFaceBracket,
                                                      cpGeneralBracket};
    const int index = action->property("Tag").toInt() - 1023;
    if (index < 0 || index > 3) return;
    FCurrentPosition->Geometry().SetChannelPosition(kPositions[index]);
    UpdateLoadIntroductionIcon();
    FProject->SetLastChangedItem(ciChannelPosition);
    FProject->SetChanged(true);
}
