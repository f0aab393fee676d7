#pragma once
// The nine input panels of the main window (seven in bars, the load panel in its bar, the project
// header strip above the drawing): their creation, wiring, replacement and release, the fan-outs
// to all of them, and their part of the session's change protocol. The host observes the session
// itself: in step 2 (ChangeApplied) it hands every panel the change's item, in the fixed order of
// PanelsInOrder, passes a panel's refusal on to the session, and builds afresh the panels the
// change replaces (the shear panel for a design method, the load panel for a load introduction, a
// channel position or another position).
//
// It knows the window only through the places it is given and the few questions it asks (the
// room beside the other bars, the column's width, the load introduction's question). The window
// creates it after the drawing's follower, so that the drawing has put its result view away
// before any panel hears of a change, and the window's own part of the change (its refresh hook)
// comes after the panels.

#include <array>
#include <functional>

#include "DesignSession.h"
#include "InputPanels.h"
#include "MainBars.h"
#include "PraxorTypeDefs.h"

class QWidget;
class TGrafik;
class TZorvXPBar;

class TInputPanelHost : public ISessionObserver {
  public:
    // Where the panels go and whom they report to.
    struct TPlaces {
        std::array<TZorvXPBar*, kMainBarCount> bars{};
        QWidget* headerStrip = nullptr;
        // The window every panel names as its parent handle.
        QWidget* window = nullptr;
    };
    // What the host asks of the window; unset ones do nothing.
    struct TWindowHooks {
        // A panel's height changed: the bars share the column again.
        std::function<void()> barSpaceChanged;
        // The most client height the bar hosting a panel may take.
        std::function<int(const QWidget* bar)> barRoom;
        // The channel panel's choice of load introduction, which the window asks about first.
        std::function<void(int item)> loadIntroduction;
        // The shear or the load panel was replaced: the column may need to widen.
        std::function<void()> panelReplaced;
        // A new load introduction replaced the load panel (the window's icon and the drawing follow).
        std::function<void()> loadIntroductionSwitched;
        // Another position became current: the window follows it (language, bars, icons) before
        // its load panel is built.
        std::function<void()> positionArrived;
    };

    TInputPanelHost(TDesignSession& session, TGrafik* grafik, TPlaces places, TWindowHooks hooks);
    ~TInputPanelHost() override;
    TInputPanelHost(const TInputPanelHost&) = delete;
    TInputPanelHost& operator=(const TInputPanelHost&) = delete;

    // ---- creation and release -----------------------------------------------------------------
    // Every panel but the shear and the load panel, which follow the current position.
    void CreateInputPanels();
    void CreateTransversePanel();
    void CreateLoadPanel();
    // Before the positions they point into go (New, Open).
    void FreeInputPanels();

    // ---- fan-outs ----------------------------------------------------------------------------
    // Every panel hears the change of item, in the order of PanelsInOrder.
    void NotifyPanels(int item);
    void UpdatePanelEditors();
    void LoadResourceStrings();
    // A click on the drawing: the design panels and the load panel (with the dimensions clicked,
    // for the direct load panel).
    void ConstructionClicked(int code, const TLastMassList& lastMassList);

    // ---- the panels ----------------------------------------------------------------------------
    // The panel a bar hosts (none for the result bar).
    TfrmCustomEingabe* PanelOfBar(TMainBar bar) const;
    TfrmCustomEingabe* ProjektAnzeige() const { return FProjektAnzeige; }
    TfrmCustomEingabe* Belastung() const { return FBelastung; }
    // The nine panels in the fan-out order: channel and bolt, concrete, surface, tension, shear,
    // header strip, project tree, load, seismic (absent ones as null).
    std::array<TfrmCustomEingabe*, 9> PanelsInOrder() const;

    // ---- ISessionObserver ----
    void ChangeApplied(int item) override;

  private:
    // A new panel of kind, named, wired and embedded in host.
    TfrmCustomEingabe* Place(TInputPanelKind kind, const char* name, QWidget* host, bool withCatalogues);
    void LoadIntroductionSwitched();
    TZorvXPBar* Bar(TMainBar bar) const { return FPlaces.bars[static_cast<int>(bar)]; }

    TDesignSession& FSession;
    TGrafik* FGrafik;
    TPlaces FPlaces;
    TWindowHooks FHooks;
    TfrmCustomEingabe* FSchieneSchraube = nullptr;
    TfrmCustomEingabe* FBeton = nullptr;
    TfrmCustomEingabe* FBewehrungFlaeche = nullptr;
    TfrmCustomEingabe* FBewehrungZug = nullptr;
    TfrmCustomEingabe* FBewehrungQuer = nullptr;
    TfrmCustomEingabe* FBelastung = nullptr;
    TfrmCustomEingabe* FProjektAnzeige = nullptr;
    TfrmCustomEingabe* FProjekt = nullptr;
    TfrmCustomEingabe* FSeismic = nullptr;
};
