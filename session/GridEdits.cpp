/*
 * Reads and writes single grid values by field, with a row index choosing the load or bolt. Load
 * fields go through a table of getter and setter pointers, while a bolt's x has its own branch. A
 * write first checks the value against the field's bounds for the given position. GridCellEdit
 * wraps such a write, so lookup and checks happen when the edit runs.
 */
#include "GridEdits.h"

#include <cmath>

#include "ChannelLoads.h"
#include "ParameterBracket.h"

TLoad* GridLoad(const TPosition* position, int loadIndex) {
    return position ? position->Loads().LoadFor(loadIndex) : nullptr;
}

TBracketScrewPosition* GridBolt(const TPosition* position, int boltIndex) {
    // The bolt list itself can be null, so it is tested before Items is called through it.
    if (!position || !position->Bracket().BracketScrewPositions()) return nullptr;
    return position->Bracket().BracketScrewPositions()->Items(boltIndex);
}

bool IsGridLengthField(TGridField field) { return field == TGridField::LoadX || field == TGridField::BoltX; }

TGridFieldBounds GridFieldBounds(TGridField field, const TPosition& position) {
    const bool imperial = position.ProductMode() == pmUSA_imperial;
    switch (field) {
        case TGridField::None:
            return {};
        case TGridField::LoadX:
            return {imperial ? 3 : 0, 0, 10000};
        case TGridField::BoltX:
            // The limit follows the current channel: with a length of 300, an x of 300 is accepted
            // and 300.5 refused.
            return {imperial ? 3 : 0, 0, position.Channel().Laenge()};
        default:
            return imperial ? TGridFieldBounds{0, -99999, 99999} : TGridFieldBounds{2, -99, 99};
    }
}

namespace {
// The load's accessor pair of a load field.
struct TLoadAccess {
    double (TLoad::*read)() const = nullptr;
    // Both pointers stay null for a field that no load holds, which is how the callers recognise
    // it.
    void (TLoad::*write)(double) = nullptr;
};

TLoadAccess LoadAccess(TGridField field) {
    switch (field) {
        case TGridField::Ndesign:
            return {&TLoad::Ndesign, &TLoad::SetNdesign};
        case TGridField::Vydesign:
            return {&TLoad::Vydesign, &TLoad::SetVydesign};
        case TGridField::Vxdesign:
            return {&TLoad::Vxdesign, &TLoad::SetVxdesign};
        case TGridField::Ng:
            return {&TLoad::Ng, &TLoad::SetNg};
        case TGridField::Nq:
            return {&TLoad::Nq, &TLoad::SetNq};
        case TGridField::Vyg:
            return {&TLoad::Vyg, &TLoad::SetVyg};
        case TGridField::Vyq:
            return {&TLoad::Vyq, &TLoad::SetVyq};
        case TGridField::Vxg:
            return {&TLoad::Vxg, &TLoad::SetVxg};
        case TGridField::Vxq:
            return {&TLoad::Vxq, &TLoad::SetVxq};
        case TGridField::LoadX:
            return {&TLoad::x, &TLoad::Setx};
        case TGridField::Nue:
            return {&TLoad::Nue, &TLoad::SetNue};
        case TGridField::Vuey:
            return {&TLoad::Vuey, &TLoad::SetVuey};
        case TGridField::Vuex:
            return {&TLoad::Vuex, &TLoad::SetVuex};
        // A bolt's x is not stored in a load; ReadGridField and WriteGridField handle it before
        // they ask for this pair.
        case TGridField::BoltX:
        case TGridField::None:
            break;
    }
    return {};
}
}  // namespace

bool ReadGridField(const TPosition& position, int rowData, TGridField field, double& value) {
    if (field == TGridField::BoltX) {
        const TBracketScrewPosition* bolt = GridBolt(&position, rowData);
        if (!bolt) return false;
        value = bolt->x();
        return true;
    }
    const TLoadAccess access = LoadAccess(field);
    const TLoad* load = GridLoad(&position, rowData);
    // On failure value keeps what the caller had in it.
    if (!access.read || !load) return false;
    value = (load->*access.read)();
    return true;
}

bool WriteGridField(TPosition& position, int rowData, TGridField field, double value) {
    const TGridFieldBounds bounds = GridFieldBounds(field, position);
    // NaN needs its own test because its comparisons with min and max are both false. None has the
    // bounds 0 to 0, so a 0 would pass the range test alone. The decimals play no part: 12.345 in
    // a metric force field reaches the setter unrounded.
    if (field == TGridField::None || !std::isfinite(value) || value < bounds.min || value > bounds.max)
        return false;
    if (field == TGridField::BoltX) {
        TBracketScrewPosition* bolt = GridBolt(&position, rowData);
        if (!bolt) return false;
        bolt->Setx(value);
        return true;
    }
    const TLoadAccess access = LoadAccess(field);
    TLoad* load = GridLoad(&position, rowData);
    if (!access.write || !load) return false;
    (load->*access.write)(value);
    return true;
}

TSessionEdit GridCellEdit(int rowData, TGridField field, double value) {
    // The result of the write is dropped, so a refused value leaves the position as it was.
    return {ciGridCellEdited,
            [rowData, field, value](TPosition& position) { WriteGridField(position, rowData, field, value); }};
}
