/*
 * Builds the input panels, connects their callbacks to the session and the window, and keeps them
 * in step with the design. A change enters through ChangeApplied: it replaces a load panel whose
 * kind no longer fits, tells the panels of the item, stops if the change was refused, and
 * otherwise rebuilds what the item affects and refreshes the editors. The panel pointers are the
 * state shared by all of this; a null one means the panel is absent, so the fan-outs test each
 * before use. The shear and load panels need a current position and are created by calls of their
 * own.
 */
#include "InputPanelHost.h"

#include <QString>
#include <utility>

#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "EditControls.h"
#include "GetResources.h"
#include "ZorvXPBar.h"

// The session is held by reference and used again in the destructor, so it has to outlive the
// host.
TInputPanelHost::TInputPanelHost(TDesignSession& session, TGrafik* grafik, TPlaces places, TWindowHooks hooks)
    : FSession(session), FGrafik(grafik), FPlaces(places), FHooks(std::move(hooks)) {
    FSession.AddObserver(this);
}

TInputPanelHost::~TInputPanelHost() {
    // Leaving the session first means that no ChangeApplied can arrive while the panels are being
    // deleted one by one.
    FSession.RemoveObserver(this);
    // No handler of a panel can be running any more: the panels go at once.
    for (TfrmCustomEingabe** panel : {&FSchieneSchraube, &FBeton, &FBewehrungFlaeche, &FBewehrungZug,
                                      &FBewehrungQuer, &FProjektAnzeige, &FProjekt, &FSeismic, &FBelastung}) {
        if (!*panel) continue;
        (*panel)->FreeEditoren();
        delete *panel;
        *panel = nullptr;
    }
}

// ---- creation and release ---------------------------------------------------------------------

TfrmCustomEingabe* TInputPanelHost::Place(TInputPanelKind kind, const char* name, QWidget* host,
                                          bool withCatalogues) {
    // Callbacks, session and catalogues are set before Init, so whatever Init sets off already
    // finds them. The lambdas hold this, so a panel must not outlive the host. The window's hooks
    // are tested when a callback runs, not when it is wired; without barRoom the panel is told 0.
    TfrmCustomEingabe* panel = MakeInputPanel(kind);
    panel->setObjectName(name);
    panel->SetParentHandle(FPlaces.window);
    panel->OnXPBarHeightChanged = [this] {
        if (FHooks.barSpaceChanged) FHooks.barSpaceChanged();
    };
    panel->OnBarRoom = [this, host] { return FHooks.barRoom ? FHooks.barRoom(host) : 0; };
    panel->OnSelectPosition = [this](TPosition* position) { FSession.SelectPosition(position); };
    panel->OnRemovePosition = [this](TPosition* position) { return FSession.RemovePosition(position); };
    panel->OnAddPosition = [this](const TPosition* source, const std::string& name, int languageId) {
        return FSession.AddPosition(source, name, languageId);
    };
    panel->OnLoadIntroduction = [this](int item) {
        if (FHooks.loadIntroduction) FHooks.loadIntroduction(item);
    };
    panel->OnRefuseChange = [this] { FSession.RefuseChange(); };
    panel->SetSessionEdits(&FSession);
    if (withCatalogues) {
        panel->SetDBRailsList(FSession.RailsList());
        panel->SetDBRailsLengthList(FSession.RailsLengthList());
    }
    panel->Init(FSession.Project(), &FSession, FGrafik, host);
    return panel;
}

void TInputPanelHost::CreateInputPanels() {
    // A second call starts from nothing. This also gives up the shear and load panels, which are
    // not rebuilt below, so CreateTransversePanel and CreateLoadPanel have to follow.
    FreeInputPanels();
    FSchieneSchraube = Place(TInputPanelKind::SchieneSchraube, "frmEingabeSchieneSchraube",
                             Bar(TMainBar::xpSchieneSchraube), true);
    FBeton = Place(TInputPanelKind::Beton, "frmEingabeBeton", Bar(TMainBar::xpBeton), false);
    FBewehrungFlaeche = Place(TInputPanelKind::BewehrungFlaeche, "frmEingabeBewehrungFlaeche",
                              Bar(TMainBar::xpBewehrungFlaeche), false);
    FBewehrungZug =
        Place(TInputPanelKind::BewehrungZug, "frmEingabeBewehrungZug", Bar(TMainBar::xpBewehrungZug), false);
    FProjektAnzeige =
        Place(TInputPanelKind::ProjektAnzeige, "frmEingabeProjektAnzeige", FPlaces.headerStrip, false);
    FProjekt =
        Place(TInputPanelKind::Projekt, "frmEingabeProjekt", Bar(TMainBar::xpProjektverwaltung), false);
    FSeismic = Place(TInputPanelKind::Seismic, "frmEingabeSeismic", Bar(TMainBar::xpSeismic), false);
}

void TInputPanelHost::CreateTransversePanel() {
    // The old panel is released before the assignment below overwrites the host's pointer to it.
    // The new kind comes from the current position's ProductMode, so there must be a current
    // position.
    ReleasePanel(FBewehrungQuer);
    FBewehrungQuer = Place(TransversePanelKind(FSession.CurrentPosition()->ProductMode()),
                           "frmEingabeBewehrungQuer", Bar(TMainBar::xpBewehrungQuer), false);
    if (FHooks.panelReplaced) FHooks.panelReplaced();
}

void TInputPanelHost::CreateLoadPanel() {
    ReleasePanel(FBelastung);
    const TPosition& position = *FSession.CurrentPosition();
    // Load type and channel position together decide the kind. ChangeApplied makes the same call
    // to see whether the panel in place still fits, so both places must use the same arguments.
    const TInputPanelKind kind =
        LoadPanelKind(position.Loads().LoadType(), position.Geometry().ChannelPosition());
    FBelastung = Place(kind, "frmEingabeBelastung", Bar(TMainBar::xpBelastung), true);
    // One bar hosts every kind of load panel, so its caption is set anew with each build.
    Bar(TMainBar::xpBelastung)
        ->SetCaption(QString::fromStdString(GetRes(position.Geometry().IsKonsole() ? 1625 : 1093)));
    if (FHooks.panelReplaced) FHooks.panelReplaced();
}

void TInputPanelHost::FreeInputPanels() {
    ReleasePanel(FSchieneSchraube);
    ReleasePanel(FBeton);
    ReleasePanel(FBewehrungFlaeche);
    ReleasePanel(FBewehrungZug);
    ReleasePanel(FBewehrungQuer);
    ReleasePanel(FProjektAnzeige);
    ReleasePanel(FProjekt);
    ReleasePanel(FSeismic);
    ReleasePanel(FBelastung);
}

// ---- fan-outs -------------------------------------------------------------------------------------

void TInputPanelHost::NotifyPanels(int item) {
    // A panel may be replaced while the others are told; the list is read afresh for each one.
    for (std::size_t i = 0; i < 9; ++i)
        if (TfrmCustomEingabe* panel = PanelsInOrder()[i]) panel->NotifyChange(item);
}

void TInputPanelHost::UpdatePanelEditors() {
    // Read afresh for each index, as in NotifyPanels: if updating the panel at index 0 led to a
    // new load panel at index 7, the new one would be updated and the old pointer not touched.
    for (std::size_t i = 0; i < 9; ++i)
        if (TfrmCustomEingabe* panel = PanelsInOrder()[i]) panel->UpdateEditoren();
}

void TInputPanelHost::LoadResourceStrings() {
    // One copy of the list is walked here, so a panel's LoadResourceStrings must not cause another
    // panel to be replaced.
    for (TfrmCustomEingabe* panel : PanelsInOrder())
        if (panel) panel->LoadResourceStrings();
}

void TInputPanelHost::ConstructionClicked(int code, const TLastMassList& lastMassList) {
    for (TfrmCustomEingabe* panel :
         {FSchieneSchraube, FBeton, FBewehrungFlaeche, FBewehrungZug, FBewehrungQuer})
        if (panel) panel->ConstructionClicked(code);
    // FBelastung is read only after the loop, so a load panel replaced during the other panels'
    // handling gets the click in its new form. Only the SchieneDirekt kind takes the clicked
    // dimensions.
    if (!FBelastung) return;
    if (PanelKindOf(FBelastung) == TInputPanelKind::SchieneDirekt)
        FBelastung->ConstructionClicked(code, lastMassList);
    else
        FBelastung->ConstructionClicked(code);
}

// ---- the panels ----------------------------------------------------------------------------------

std::array<TfrmCustomEingabe*, 9> TInputPanelHost::PanelsInOrder() const {
    return {FSchieneSchraube, FBeton,   FBewehrungFlaeche, FBewehrungZug, FBewehrungQuer,
            FProjektAnzeige,  FProjekt, FBelastung,        FSeismic};
}

// The header strip's panel sits in no bar and so is never returned. Callers must expect null, for
// the result bar as well as for a panel not yet created.
TfrmCustomEingabe* TInputPanelHost::PanelOfBar(TMainBar bar) const {
    switch (bar) {
        case TMainBar::xpProjektverwaltung:
            return FProjekt;
        case TMainBar::xpSchieneSchraube:
            return FSchieneSchraube;
        case TMainBar::xpBeton:
            return FBeton;
        case TMainBar::xpBewehrungFlaeche:
            return FBewehrungFlaeche;
        case TMainBar::xpBewehrungZug:
            return FBewehrungZug;
        case TMainBar::xpBewehrungQuer:
            return FBewehrungQuer;
        case TMainBar::xpBelastung:
            return FBelastung;
        case TMainBar::xpSeismic:
            return FSeismic;
        case TMainBar::xpErgebnis:
            return nullptr;
    }
    return nullptr;
}

// ---- the change protocol's step 2 -----------------------------------------------------------------

// The panels' part, in the protocol's fixed order: the session has applied the design
// rules of the item, which every panel is handed; the window's own part (bars, language, result
// labels) follows in its refresh hook, and the session finishes the change on the model unless a
// panel refused it.
void TInputPanelHost::ChangeApplied(int item) {
    // The rules switched the load introduction, or left the one in force: the load panel in place
    // shows which.
    const TPosition& position = *FSession.CurrentPosition();
    // This comes before NotifyPanels so that a new load panel hears the item too. If the kind
    // already matches, the panel stays and keeps its editors.
    if ((item == ciLoadDirect || item == ciLoadBracket) &&
        (!FBelastung || PanelKindOf(FBelastung) != LoadPanelKind(position.Loads().LoadType(),
                                                                 position.Geometry().ChannelPosition())))
        LoadIntroductionSwitched();

    NotifyPanels(item);

    // A panel refuses through OnRefuseChange while NotifyPanels runs, so the answer is known only
    // here. After a refusal nothing further is rebuilt or refreshed.
    if (FSession.ChangeRefused()) return;
    if (IsDesignMethodItem(item)) {
        CreateTransversePanel();
        UpdatePanelEditors();
    } else if (item == ciPositionSwitched) {
        // A refusal spoke of the entry for the position before: none of it is shown for this one.
        for (TfrmCustomEingabe* panel : PanelsInOrder())
            if (panel)
                for (TJvValidateEdit* edit : panel->findChildren<TJvValidateEdit*>()) edit->ClearVerdict();
        // The project panel hears the item a second time, now with refreshed editors and before
        // the window follows the new position.
        if (FProjekt) {
            FProjekt->UpdateEditoren();
            FProjekt->NotifyChange(item);
        }
        if (FHooks.positionArrived) FHooks.positionArrived();
        CreateLoadPanel();
        UpdatePanelEditors();
    } else if (item == ciChannelPosition) {
        CreateLoadPanel();
        UpdatePanelEditors();
    }
}

void TInputPanelHost::LoadIntroductionSwitched() {
    // The hook runs last, when the new load panel is in place and its editors are filled.
    CreateLoadPanel();
    UpdatePanelEditors();
    if (FHooks.loadIntroductionSwitched) FHooks.loadIntroductionSwitched();
}
