#pragma once
// The main window's own panels: the project tree (first bar) and the project header strip (above
// the drawing). They need the shell's commands, so they live here and are registered from here.

class TPosition;
class TfrmCustomEingabe;

// Registers the makers of the kinds Projekt and ProjektAnzeige.
void RegisterProjectPanels();

// Makes a position the current one through the panel's OnSelectPosition (the session's
// SelectPosition: the last changed item becomes ciPositionSwitched and the project is marked
// changed, so that the change protocol refreshes everything). Nothing for the position that is
// current already.
void SelectCurrentPosition(TfrmCustomEingabe* panel, TPosition* position);
