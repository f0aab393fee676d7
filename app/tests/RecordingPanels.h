#pragma once
// Input panels that record what the main window calls on them, registered for every kind while a
// test holds a RecordingPanels object.

#include <functional>
#include <string>
#include <vector>

#include "CustomEingabe.h"
#include "InputPanels.h"
#include "PraxorParameter.h"

struct PanelLog {
    std::vector<std::string> calls;  // "<kind>.<operation>"
    int bodyHeight = 24;             // what every panel hands its bar
    int refuseKind = -1;             // this kind refuses the change in NotifyChange
    std::function<void()> onNotify;  // called as each panel hears a change
    std::vector<int> items;          // the items the panels were handed, in call order
};

class RecordingPanel : public TfrmCustomEingabe {
  public:
    RecordingPanel(PanelLog& log, TInputPanelKind kind) : FLog(log), FKind(kind) {}
    void NotifyChange(int item) override {
        Log("NotifyChange");
        FLog.items.push_back(item);
        if (FLog.onNotify) FLog.onNotify();
        if (static_cast<int>(FKind) == FLog.refuseKind && OnRefuseChange) OnRefuseChange();
    }
    void InitEditoren() override { Log("InitEditoren"); }
    void UpdateVisibilities() override { SetXPBarHeight(FLog.bodyHeight); }
    void ConstructionClicked(int code) override { Log("Clicked" + std::to_string(code)); }
    void ConstructionClicked(int code, const TLastMassList&) override {
        Log("ClickedWithLoads" + std::to_string(code));
    }

  private:
    void Log(const std::string& what) {
        FLog.calls.push_back(std::to_string(static_cast<int>(FKind)) + "." + what);
    }
    PanelLog& FLog;
    TInputPanelKind FKind;
};

inline constexpr TInputPanelKind kAllPanelKinds[] = {
    TInputPanelKind::SchieneSchraube,  TInputPanelKind::Beton,
    TInputPanelKind::BewehrungFlaeche, TInputPanelKind::BewehrungZug,
    TInputPanelKind::BewehrungQuer,    TInputPanelKind::BewehrungQuerUS,
    TInputPanelKind::ProjektAnzeige,   TInputPanelKind::Projekt,
    TInputPanelKind::Seismic,          TInputPanelKind::SchieneDirekt,
    TInputPanelKind::TopOfSlabBracket, TInputPanelKind::FrontFaceBracket,
    TInputPanelKind::GeneralBracket};

class RecordingPanels {
  public:
    RecordingPanels() {
        for (TInputPanelKind kind : kAllPanelKinds)
            RegisterInputPanel(kind, [this, kind] { return new RecordingPanel(log, kind); });
    }
    ~RecordingPanels() {
        for (TInputPanelKind kind : kAllPanelKinds) RegisterInputPanel(kind, nullptr);
    }
    // The calls of one operation, as the kinds' numbers in call order.
    std::vector<int> KindsOf(const std::string& operation) const {
        std::vector<int> kinds;
        for (const std::string& c : log.calls) {
            const auto dot = c.find('.');
            if (c.substr(dot + 1) == operation) kinds.push_back(std::stoi(c.substr(0, dot)));
        }
        return kinds;
    }
    PanelLog log;
};
