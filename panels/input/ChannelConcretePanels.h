#pragma once
// Registers the channel and bolt panel and the concrete panel.
void RegisterChannelAndConcretePanels();
