#include "StandardPanels.h"

#include "ChannelConcretePanels.h"
#include "BracketPanels.h"
#include "EingabeSchieneDirekt.h"
#include "InputPanels.h"
#include "ReinforcementPanels.h"

void RegisterStandardInputPanels() {
    // Each group of panels registers its own kinds; a kind left out keeps its place-holder.
    RegisterChannelAndConcretePanels();
    RegisterReinforcementPanels();
    RegisterSeismicPanel();
    RegisterBracketPanels();
    RegisterSchieneDirektPanel();
}
