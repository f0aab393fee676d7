#include "PositionSelection.h"

#include "CustomEingabe.h"
#include "PraxorParameter.h"

void SelectCurrentPosition(TfrmCustomEingabe* panel, TPosition* position) {
    if (!panel || !position || !panel->Project() || position == panel->CurrentPosition()) return;
    // The panel shows its source's position: only the source's owner can switch it.
    if (panel->OnSelectPosition) panel->OnSelectPosition(position);
}
