#pragma once
// The position choice both project panels (the tree and the header strip) share; apart from their
// registration so that neither panel includes the file that includes it.

class TPosition;
class TfrmCustomEingabe;

// Makes a position the current one through the panel's OnSelectPosition (the session's
// SelectPosition: the last changed item becomes ciPositionSwitched and the project is marked
// changed, so that the change protocol refreshes everything). Nothing for the position that is
// current already.
void SelectCurrentPosition(TfrmCustomEingabe* panel, TPosition* position);
