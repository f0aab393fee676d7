/*
 * Registers one maker per project panel kind; each call creates a new panel without a parent.
 */
#include "ProjectPanels.h"

#include "InputPanels.h"
#include "ProjectHeaderStrip.h"
#include "ProjectTree.h"

void RegisterProjectPanels() {
    RegisterInputPanel(TInputPanelKind::Projekt, [] { return new TfrmEingabeProjekt(); });
    RegisterInputPanel(TInputPanelKind::ProjektAnzeige, [] { return new TfrmEingabeProjektAnzeige(); });
}
