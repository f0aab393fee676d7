#pragma once

// Registers the general, top-of-slab and front-face bracket panels with the panel registry.
void RegisterBracketPanels();
