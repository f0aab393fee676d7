/*
 * Turns the position's channel loads into a TLoadArrangement of plain numbers. The stored load
 * type picks the kind, and the kind then decides how many loads are copied and whether a shift
 * range applies, so it must be set before both. The values of each copied load come from ValuesOf.
 */
#include "LoadArrangementReader.h"

#include <algorithm>

#include "PraxorParameter.h"

namespace {
TLoadArrangement::TLoadValues ValuesOf(const TLoad& load, double gg, double gq, bool design) {
    TLoadArrangement::TLoadValues v;
    v.x = load.x();
    // The partial factors and the design flag enter only these three forces; the values below are
    // read without them.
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
    // Without a list only DeltaNd and DeltaVd have been filled.
    if (!list) return a;
    // The list's class follows the stored arrangement; a list of another class (a tree edited
    // behind the model's back) contributes no arrangement values rather than being misread.
    switch (loads.LoadType()) {
        case ltPair:
            a.kind = TLoadArrangement::Kind::Pair;
            if (const auto* pair = dynamic_cast<const TLoadPair*>(list)) a.distance = pair->DistanceLoads();
            break;
        case ltRegular:
            a.kind = TLoadArrangement::Kind::Regular;
            if (const auto* regular = dynamic_cast<const TLoadRegular*>(list)) {
                a.distance = regular->DistanceLoads();
                a.numberOfLoads = regular->NumberOfLoads();
            }
            break;
        case ltnonregular:
            a.kind = TLoadArrangement::Kind::Free;
            if (const auto* free = dynamic_cast<const TLoadNonRegular*>(list)) a.tolerance = free->Toleranz();
            break;
        case ltBracket:
            a.kind = TLoadArrangement::Kind::Free;
            if (const auto* bracket = dynamic_cast<const TLoadBracket*>(list))
                a.tolerance = bracket->Toleranz();
            break;
        default:
            a.kind = TLoadArrangement::Kind::Single;
            break;
    }
    a.shiftRange = a.kind == TLoadArrangement::Kind::Free && loads.Verschiebebereich();
    // A free arrangement carries its whole list, the other kinds just the first load. A regular
    // list of 5 loads therefore gives one entry, with distance and number beside it, and an empty
    // list gives none.
    const int count = a.kind == TLoadArrangement::Kind::Free ? list->Count() : std::min(1, list->Count());
    // Null loads are skipped, so a.loads can end up shorter than count.
    for (int k = 0; k < count; ++k)
        if (const TLoad* load = list->GetLoad(k)) a.loads.push_back(ValuesOf(*load, gg, gq, design));
    return a;
}
