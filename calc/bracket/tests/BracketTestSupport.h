#pragma once
// A bracket position built in a few lines: European mode, bracket load list, design loads, the
// bolts at the given x (mm, ascending), a 12 mm bolt.

#include <cmath>
#include <limits>
#include <vector>

#include "PraxorParameter.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

struct BracketPosition {
    TUniversalList tree;
    TPosition position;

    BracketPosition(TChannelPosition kind, const std::vector<double>& boltXs) {
        position.Initialize(tree.NewItem(0, 0, 0, "Position"));
        position.Einstellungen().SetBemessungsverfahren(pmEurope);
        position.Geometry().SetChannelPosition(kind);
        position.Loads().SetLoadType(ltBracket);
        position.Loads().SetBemessungslasten(true);
        for (double x : boltXs) bracket().BracketScrewPositions()->NewItem()->Setx(x);
        bracket().SetSchraubendurchmesser(12);
    }

    TBracket& bracket() const { return position.Bracket(); }
    TBracketScrewPosition& bolt(int i) const { return *bracket().BracketScrewPositions()->Items(i); }
    TLoadList& loads() const { return *position.Loads().LoadList(); }
};

// The stored Double under a tag of a node; NaN when absent. Reads the US companions of values
// that the European mode does not show.
inline double StoredDouble(const TCustomParameter& view, int32_t tag) {
    double d = 0;
    if (GetShortProp_Double(view.UO(), tag, d)) return d;
    return std::numeric_limits<double>::quiet_NaN();
}
