/*
 * Keeps a process-wide table from panel kind to maker function and builds panels from it, with a
 * placeholder where no maker is registered. The choosing functions turn model state into a kind,
 * and MakeInputPanel turns the kind into a panel. The kind travels on the panel as a dynamic
 * property, so callers can read it back without knowing the concrete class.
 */
#include "InputPanels.h"

#include <QGridLayout>
#include <QLabel>

#include "GridPanel.h"

namespace {

std::map<TInputPanelKind, TInputPanelMaker>& Makers() {
    // A function-local static is built on first use, so makers may be registered from static
    // initialisers in other source files.
    static std::map<TInputPanelKind, TInputPanelMaker> makers;
    return makers;
}

// Holds the place of a panel that is not there yet: one row, so that its bar opens to a sensible
// height, and no binding.
class TfrmEingabeVorhalt : public TfrmCustomEingabe {
  public:
    TfrmEingabeVorhalt() {
        FGrid = new TGridPanel(this);
        FGrid->AddColumn({TSizeStyle::ssPercent, 100});
        FGrid->AddRow({TSizeStyle::ssAbsolute, 24});
        FGrid->Grid()->addWidget(new QLabel(FGrid), 0, 0);
    }
    void NotifyChange(int) override {}
    void UpdateVisibilities() override {
        SetGridPanelVisible(FGrid, {0}, true);
        FitGridPanelHeight(FGrid);
        SetXPBarHeight(GetGridPanelHeight(FGrid));
    }

  private:
    TGridPanel* FGrid;
};

}  // namespace

TInputPanelKind LoadPanelKind(TLoadType loadType, TChannelPosition channelPosition) {
    if (loadType == ltBracket) {
        switch (channelPosition) {
            case cpTopOfSlabBracket:
                return TInputPanelKind::TopOfSlabBracket;
            case cpFrontFaceBracket:
                return TInputPanelKind::FrontFaceBracket;
            case cpGeneralBracket:
                return TInputPanelKind::GeneralBracket;
            default:
                break;
        }
    }
    return TInputPanelKind::SchieneDirekt;
}

TInputPanelKind TransversePanelKind(TProductMode mode) {
    return mode == pmEurope ? TInputPanelKind::BewehrungQuer : TInputPanelKind::BewehrungQuerUS;
}

void RegisterInputPanel(TInputPanelKind kind, TInputPanelMaker maker) {
    if (maker)
        Makers()[kind] = std::move(maker);
    else
        Makers().erase(kind);
}

TfrmCustomEingabe* MakeInputPanel(TInputPanelKind kind) {
    auto it = Makers().find(kind);
    TfrmCustomEingabe* panel = it != Makers().end() ? it->second() : new TfrmEingabeVorhalt();
    panel->setProperty("InputPanelKind", static_cast<int>(kind));
    return panel;
}

// A panel that did not come from MakeInputPanel lacks the property; toInt then gives 0, which is
// SchieneSchraube.
TInputPanelKind PanelKindOf(const TfrmCustomEingabe* panel) {
    return static_cast<TInputPanelKind>(panel->property("InputPanelKind").toInt());
}
