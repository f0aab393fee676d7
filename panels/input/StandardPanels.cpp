#include "StandardPanels.h"

#include "BracketPanels.h"
#include "EingabeSchieneDirekt.h"
#include "InputPanels.h"

void RegisterStandardInputPanels() {
    // Each group of panels registers its own kinds; a kind left out keeps its place-holder.
    RegisterBracketPanels();
    RegisterSchieneDirektPanel();
}
