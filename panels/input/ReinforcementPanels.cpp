/*
 * Links the reinforcement and seismic panel kinds to factories for their forms. Registering builds
 * no widget: a lambda creates its form only when it is called, and gives a new one on each call.
 */
#include "ReinforcementPanels.h"

#include "EingabeBewehrungFlaeche.h"
#include "EingabeBewehrungQuer.h"
#include "EingabeBewehrungQuerUS.h"
#include "EingabeBewehrungZug.h"
#include "EingabeSeismic.h"
#include "InputPanels.h"

void RegisterReinforcementPanels() {
    RegisterInputPanel(TInputPanelKind::BewehrungFlaeche, [] { return new TfrmEingabeBewehrungFlaeche(); });
    RegisterInputPanel(TInputPanelKind::BewehrungZug, [] { return new TfrmEingabeBewehrungZug(); });
    RegisterInputPanel(TInputPanelKind::BewehrungQuer, [] { return new TfrmEingabeBewehrungQuer(); });
    RegisterInputPanel(TInputPanelKind::BewehrungQuerUS, [] { return new TfrmEingabeBewehrungQuerUS(); });
}

void RegisterSeismicPanel() {
    RegisterInputPanel(TInputPanelKind::Seismic, [] { return new TfrmEingabeSeismic(); });
}
