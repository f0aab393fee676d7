#pragma once
// Registers the surface, tension and shear reinforcement panels (European and US).
void RegisterReinforcementPanels();
// Registers the seismic panel.
void RegisterSeismicPanel();
