// Creating, wiring, replacing and releasing the input panels, and the fan-out to all of them.
#include "AnkoraMain.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "InputPanels.h"
#include "ZorvXPBar.h"

namespace {

TfrmCustomEingabe* Make(TInputPanelKind kind, const char* name) {
    TfrmCustomEingabe* panel = MakeInputPanel(kind);
    panel->setObjectName(name);
    return panel;
}

}  // namespace

void TAnkoraMainForm::WirePanel(TfrmCustomEingabe* panel, QWidget* host, bool withCatalogues) {
    panel->SetParentHandle(this);
    panel->OnXPBarHeightChanged = [this] { CheckBarSpace(); };
    panel->OnBarRoom = [this, host] { return BarRoom(host); };
    panel->OnSelectPosition = [this](TPosition* position) { FSession->SelectPosition(position); };
    panel->OnRemovePosition = [this](TPosition* position) { return FSession->RemovePosition(position); };
    panel->OnLoadIntroduction = [this](int item) { ChooseLoadIntroduction(item); };
    panel->SetSessionEdits(FSession.get());
    if (withCatalogues) {
        panel->SetDBRailsList(RailsList());
        panel->SetDBRailsLengthList(RailsLengthList());
    }
    panel->Init(Project(), FSession.get(), FGrafik.get(), host);
}

void TAnkoraMainForm::CreateInputPanels() {
    FreeInputPanels();
    FEingabeSchieneSchraube = Make(TInputPanelKind::SchieneSchraube, "frmEingabeSchieneSchraube");
    WirePanel(FEingabeSchieneSchraube, Bar(TMainBar::xpSchieneSchraube), true);
    FEingabeBeton = Make(TInputPanelKind::Beton, "frmEingabeBeton");
    WirePanel(FEingabeBeton, Bar(TMainBar::xpBeton), false);
    FEingabeBewehrungFlaeche = Make(TInputPanelKind::BewehrungFlaeche, "frmEingabeBewehrungFlaeche");
    WirePanel(FEingabeBewehrungFlaeche, Bar(TMainBar::xpBewehrungFlaeche), false);
    FEingabeBewehrungZug = Make(TInputPanelKind::BewehrungZug, "frmEingabeBewehrungZug");
    WirePanel(FEingabeBewehrungZug, Bar(TMainBar::xpBewehrungZug), false);
    FEingabeProjektAnzeige = Make(TInputPanelKind::ProjektAnzeige, "frmEingabeProjektAnzeige");
    WirePanel(FEingabeProjektAnzeige, pnlProjektAnzeige, false);
    FEingabeProjekt = Make(TInputPanelKind::Projekt, "frmEingabeProjekt");
    WirePanel(FEingabeProjekt, Bar(TMainBar::xpProjektverwaltung), false);
    FEingabeSeismic = Make(TInputPanelKind::Seismic, "frmEingabeSeismic");
    WirePanel(FEingabeSeismic, Bar(TMainBar::xpSeismic), false);
}

void TAnkoraMainForm::CreateTransversePanel() {
    ReleasePanel(FEingabeBewehrungQuer);
    FEingabeBewehrungQuer =
        Make(TransversePanelKind(CurrentPosition()->ProductMode()), "frmEingabeBewehrungQuer");
    WirePanel(FEingabeBewehrungQuer, Bar(TMainBar::xpBewehrungQuer), false);
    FitLeftColumn();
}

void TAnkoraMainForm::CreateLoadPanel() {
    ReleasePanel(FEingabeBelastung);
    const TInputPanelKind kind =
        LoadPanelKind(CurrentPosition()->Loads().LoadType(), CurrentPosition()->Geometry().ChannelPosition());
    FEingabeBelastung = Make(kind, "frmEingabeBelastung");
    WirePanel(FEingabeBelastung, Bar(TMainBar::xpBelastung), true);
    Bar(TMainBar::xpBelastung)
        ->SetCaption(QString::fromStdString(GetRes(CurrentPosition()->Geometry().IsKonsole() ? 1625 : 1093)));
    FitLeftColumn();
}

void TAnkoraMainForm::FreeInputPanels() {
    ReleasePanel(FEingabeSchieneSchraube);
    ReleasePanel(FEingabeBeton);
    ReleasePanel(FEingabeBewehrungFlaeche);
    ReleasePanel(FEingabeBewehrungZug);
    ReleasePanel(FEingabeBewehrungQuer);
    ReleasePanel(FEingabeProjektAnzeige);
    ReleasePanel(FEingabeProjekt);
    ReleasePanel(FEingabeSeismic);
    ReleasePanel(FEingabeBelastung);
}

std::array<TfrmCustomEingabe*, 9> TAnkoraMainForm::PanelsInOrder() const {
    return {FEingabeSchieneSchraube, FEingabeBeton,         FEingabeBewehrungFlaeche,
            FEingabeBewehrungZug,    FEingabeBewehrungQuer, FEingabeProjektAnzeige,
            FEingabeProjekt,         FEingabeBelastung,     FEingabeSeismic};
}

TfrmCustomEingabe* TAnkoraMainForm::PanelOfBar(TMainBar bar) const {
    switch (bar) {
        case TMainBar::xpProjektverwaltung:
            return FEingabeProjekt;
        case TMainBar::xpSchieneSchraube:
            return FEingabeSchieneSchraube;
        case TMainBar::xpBeton:
            return FEingabeBeton;
        case TMainBar::xpBewehrungFlaeche:
            return FEingabeBewehrungFlaeche;
        case TMainBar::xpBewehrungZug:
            return FEingabeBewehrungZug;
        case TMainBar::xpBewehrungQuer:
            return FEingabeBewehrungQuer;
        case TMainBar::xpBelastung:
            return FEingabeBelastung;
        case TMainBar::xpSeismic:
            return FEingabeSeismic;
        case TMainBar::xpErgebnis:
            return nullptr;
    }
    return nullptr;
}

void TAnkoraMainForm::NotifyPanels() {
    // A panel may be replaced while the others are told; the list is read afresh for each one.
    for (std::size_t i = 0; i < 9; ++i)
        if (TfrmCustomEingabe* panel = PanelsInOrder()[i]) panel->NotifyChange();
}

void TAnkoraMainForm::UpdatePanelEditors() {
    for (std::size_t i = 0; i < 9; ++i)
        if (TfrmCustomEingabe* panel = PanelsInOrder()[i]) panel->UpdateEditoren();
}

void TAnkoraMainForm::InitPanelValues() {
    for (std::size_t i = 0; i < 9; ++i) {
        TfrmCustomEingabe* panel = PanelsInOrder()[i];
        if (panel && panel != FEingabeProjektAnzeige && panel != FEingabeProjekt) panel->InitValues();
    }
}
