#pragma once
// The inputs a position starts from when the change protocol restarts it (a design method across
// families) or gives it a new channel position or load introduction, beyond what the model's
// InitPosition sets: the concrete unreinforced, the tension and the shear reinforcement of its
// product mode with the yield strength of the options, and the edges, member and loads of its load
// arrangement: a channel loaded directly (on a member or in a beam) or one of the three brackets.
// Values in the units of the position's product mode.

class TPosition;

void SetInputDefaults(TPosition& position);
