/*
 * Gives the registry a factory for each bracket kind. The lambdas return new panels without a
 * parent, so the caller has to take ownership.
 */
#include "BracketPanels.h"

#include "EingabeFrontFaceBracket.h"
#include "EingabeGeneralBracket.h"
#include "EingabeTopOfSlabBracket.h"
#include "InputPanels.h"

void RegisterBracketPanels() {
    RegisterInputPanel(TInputPanelKind::GeneralBracket, [] { return new TfrmEingabeGeneralBracket; });
    RegisterInputPanel(TInputPanelKind::TopOfSlabBracket, [] { return new TfrmEingabeTopOfSlabBracket; });
    RegisterInputPanel(TInputPanelKind::FrontFaceBracket, [] { return new TfrmEingabeFrontFaceBracket; });
}
