#include "ProjectPanels.h"

#include "ChangeItems.h"
#include "InputPanels.h"
#include "PraxorParameter.h"
#include "ProjectHeaderStrip.h"
#include "ProjectTree.h"

void RegisterProjectPanels() {
    RegisterInputPanel(TInputPanelKind::Projekt, [] { return new TfrmEingabeProjekt(); });
    RegisterInputPanel(TInputPanelKind::ProjektAnzeige, [] { return new TfrmEingabeProjektAnzeige(); });
}

void SelectCurrentPosition(TfrmCustomEingabe* panel, TPosition* position) {
    if (!panel || !position || !panel->Project() || position == panel->CurrentPosition()) return;
    // The panel shows its source's position: only the source's owner can switch it.
    if (panel->OnSelectPosition) panel->OnSelectPosition(position);
}
