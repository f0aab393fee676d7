#pragma once
// The main window's own panels: the project tree (first bar) and the project header strip (above
// the drawing). They need the shell's commands, so they live here and are registered from here.

// Registers the makers of the kinds Projekt and ProjektAnzeige.
void RegisterProjectPanels();
