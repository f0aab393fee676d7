// The window's side of the input panels: it places their host and answers its questions.
#include "AnkoraMain.h"
#include "InputPanelHost.h"

void TAnkoraMainForm::CreatePanelHost() {
    TInputPanelHost::TPlaces places;
    places.bars = FBars;
    places.headerStrip = pnlProjektAnzeige;
    places.window = this;
    TInputPanelHost::TWindowHooks hooks;
    hooks.barSpaceChanged = [this] { CheckBarSpace(); };
    hooks.barRoom = [this](const QWidget* bar) { return BarRoom(bar); };
    hooks.loadIntroduction = [this](int item) { ChooseLoadIntroduction(item); };
    hooks.panelReplaced = [this] { FitLeftColumn(); };
    hooks.loadIntroductionSwitched = [this] {
        UpdateLoadIntroductionIcon();
        // The drawing's table cannot tell this from the item: the same introduction again replaces
        // nothing and draws nothing new.
        SetGrafikUpdateAction(uaRebuild);
    };
    hooks.positionArrived = [this] { FollowSwitchedPosition(); };
    FPanels = std::make_unique<TInputPanelHost>(*FSession, FGrafik.get(), places, std::move(hooks));
}

TfrmCustomEingabe* TAnkoraMainForm::PanelOfBar(TMainBar bar) const {
    return FPanels ? FPanels->PanelOfBar(bar) : nullptr;
}

TfrmCustomEingabe* TAnkoraMainForm::EingabeProjektAnzeige() const {
    return FPanels ? FPanels->ProjektAnzeige() : nullptr;
}

TfrmCustomEingabe* TAnkoraMainForm::EingabeBewehrungQuer() const {
    return PanelOfBar(TMainBar::xpBewehrungQuer);
}

TfrmCustomEingabe* TAnkoraMainForm::EingabeBelastung() const { return PanelOfBar(TMainBar::xpBelastung); }
