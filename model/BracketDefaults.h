#pragma once
// The inputs a bracket position starts from when the main window resets it: edges, member, the
// bracket's dimensions, its two bolts and cleared loads, by bracket shape and product mode.

class TPosition;

enum class TBracketShape { General, TopOfSlab, FrontFace };

// Writes the starting values of the shape into the position, in the units of its product mode; on a
// channel too short for the table's place the bracket stands in the middle of it.
void InitBracketValues(TPosition& position, TBracketShape shape);

// Height of the pressure strip while it is switched on: 5 mm in the metric modes, 0.25 in in US
// imperial; 0 while it is off.
void UpdatePressureStripHeight(TPosition& position);
