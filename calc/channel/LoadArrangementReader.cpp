/*
 * Flattens the position's load tree into a plain TLoadArrangement, which the sweep uses for its
 * limit checks and its load group. The load type selects the kind and the spacing or tolerance
 * that goes with it, and the kind then decides how many loads are copied.
 */
#include "LoadArrangementReader.h"

#include <algorithm>

#include "PraxorParameter.h"

namespace {
// The partial factors and the design flag go only into Nd, Vxd and Vyd; the position and the Nue,
// Vuex and Vuey values are taken as they stand.
TLoadArrangement::TLoadValues ValuesOf(const TLoad& load, double gg, double gq, bool design) {
    TLoadArrangement::TLoadValues v;
    v.x = load.x();
    v.Nd = load.Nd(gg, gq, design);
    v.Vxd = load.Vxd(gg, gq, design);
    v.Vyd = load.Vyd(gg, gq, design);
    v.Nue = load.Nue();
    v.Vuex = load.Vuex();
    v.Vuey = load.Vuey();
    return v;
}
}  // namespace

TLoadArrangement ReadLoadArrangement(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    TLoadArrangement a;
    a.DeltaNd = loads.CharaktSchwingbreiteN();
    a.DeltaVd = loads.CharaktSchwingbreiteV();
    const double gg = loads.Gammag(), gq = loads.Gammaq();
    const bool design = loads.Bemessungslasten();
    const TLoadList* list = loads.LoadList();
    // Without a list the arrangement keeps its default kind and no loads, but the two DeltaNd and
    // DeltaVd values are already set.
    if (!list) return a;
    switch (loads.LoadType()) {
        // The static casts in this switch are unchecked: the load type must match the real class
        // of the list.
        case ltPair:
            a.kind = TLoadArrangement::Kind::Pair;
            a.distance = static_cast<const TLoadPair*>(list)->DistanceLoads();
            break;
        case ltRegular:
            a.kind = TLoadArrangement::Kind::Regular;
            a.distance = static_cast<const TLoadRegular*>(list)->DistanceLoads();
            a.numberOfLoads = static_cast<const TLoadRegular*>(list)->NumberOfLoads();
            break;
        case ltnonregular:
            a.kind = TLoadArrangement::Kind::Free;
            a.tolerance = static_cast<const TLoadNonRegular*>(list)->Toleranz();
            break;
        case ltBracket:
            a.kind = TLoadArrangement::Kind::Free;
            a.tolerance = static_cast<const TLoadBracket*>(list)->Toleranz();
            break;
        default:
            a.kind = TLoadArrangement::Kind::Single;
            break;
    }
    // Has to follow the switch, which sets the kind.
    a.shiftRange = a.kind == TLoadArrangement::Kind::Free && loads.Verschiebebereich();
    // Pair, regular and single arrangements give one load as a pattern. Three regular loads yield
    // one entry and numberOfLoads 3, whereas three free loads yield three entries.
    const int count = a.kind == TLoadArrangement::Kind::Free ? list->Count() : std::min(1, list->Count());
    for (int k = 0; k < count; ++k)
        if (const TLoad* load = list->GetLoad(k)) a.loads.push_back(ValuesOf(*load, gg, gq, design));
    return a;
}
