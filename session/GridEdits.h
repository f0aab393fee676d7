#pragma once
// The values the load, seismic and bolt grids edit. Each stored value a grid cell shows is one
// field; its bounds, how it is read and how it is written are here once, and a grid model maps
// its columns onto fields. An edited cell reaches the session as GridCellEdit.

#include "SessionEdit.h"

class TLoad;
class TBracketScrewPosition;

enum class TGridField {
    None,
    // Load grid: design values, characteristic parts, the position of a user-defined load.
    Ndesign,
    Vydesign,
    Vxdesign,
    Ng,
    Nq,
    Vyg,
    Vyq,
    Vxg,
    Vxq,
    LoadX,
    // Seismic grid: the earthquake parts of the design values.
    Nue,
    Vuey,
    Vuex,
    // Bolt grid of the general bracket: a bolt's x along the bracket.
    BoltX,
};

// The load a grid row shows (TChannelLoads::LoadFor); none without a position.
TLoad* GridLoad(const TPosition* position, int loadIndex);
// The bolt of a bolt-grid row, or null.
TBracketScrewPosition* GridBolt(const TPosition* position, int boltIndex);

// What an entry of the field may be: decimals shown and the closed range [min, max].
struct TGridFieldBounds {
    int decimals = 0;
    double min = 0;
    double max = 0;
};
// Forces: two decimals in kN and -99 to 99, whole pounds and -99999 to 99999 in US imperial.
// Lengths: whole millimetres or three decimals of an inch; a load's x up to 10000, a bolt's x up
// to the channel length.
TGridFieldBounds GridFieldBounds(TGridField field, const TPosition& position);
bool IsGridLengthField(TGridField field);

// The field's value in the row's load or bolt; false when the row has none.
bool ReadGridField(const TPosition& position, int rowData, TGridField field, double& value);
// Writes the value; false (nothing written) for a missing load or bolt, a value that is not
// finite or one outside the field's bounds.
bool WriteGridField(TPosition& position, int rowData, TGridField field, double value);

// The edit of one grid cell (item ciGridCellEdited).
TSessionEdit GridCellEdit(int rowData, TGridField field, double value);
