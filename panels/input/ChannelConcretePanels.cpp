/*
 * Registers both panels through their own functions, the channel panel first.
 */
#include "ChannelConcretePanels.h"

#include "EingabeBeton.h"
#include "EingabeSchieneSchraube.h"

void RegisterChannelAndConcretePanels() {
    RegisterSchieneSchraubePanel();
    RegisterBetonPanel();
}
