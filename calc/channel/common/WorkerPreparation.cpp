/*
 * Prepares a result for its load-position sweep: one function binds the anchorage lengths to
 * copied values, the other checks limits, builds the load group and lists its starts. When the
 * sweep is turned down, either code is nonzero or refuse is set, and starts is left untouched.
 */
#include "WorkerPreparation.h"

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "InputLimits.h"
#include "LoadArrangementReader.h"
#include "LoadPositions.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

void BindStirrupAnchorage(TChannelInputs& in, const TDBRail* rail, const TPosition& position) {
    const TStirrupAnchorage tension = TPreCalculation::TensionStirrupAnchorage(rail, position);
    const TStirrupAnchorage shear = TPreCalculation::ShearStirrupAnchorage(rail, position);
    in.requiredAnchorage = [tension](double Aerf) { return tension.Length(Aerf); };
    in.shearData.requiredShearAnchorage = [shear](double Aerf) { return shear.Length(Aerf); };
}

bool TCalcCommon::SweepCurrentResult(const TChannelInputs& in, TLoadGroup& group,
                                     std::vector<double>& starts, int& code, bool& refuse) const {
    refuse = false;
    const TLoadArrangement arrangement = ReadLoadArrangement(*FPosition);
    code = CheckResultLimits(in, arrangement, FPosition->ProductMode());
    if (code != 0) return false;
    // Fewer than two anchors or no anchor zone: no spacing exists and the loads cannot be
    // distributed; the result is refused rather than calculated with an infinite number.
    if (in.anchorCount < 2 || !(in.spacing > 0) || !(in.li > 0) ||
        !BuildLoadGroup(arrangement, in.L, GetSchienenueberstand(), group)) {
        // code is still 0 here, so only refuse tells the caller why there is no sweep.
        refuse = true;
        return false;
    }
    // Checked before the list is built, against an upper bound: 0 to 1 in steps of 0.25 counts 7,
    // though SweepStarts gives 5.
    if (SweepCount(group.start, group.end, GetSchrittweite()) > kMaxLoadPositions) {
        code = ANK_PROFILON_TOO_MANY_LOAD_POSITIONS;
        return false;
    }
    starts = SweepStarts(group.start, group.end, GetSchrittweite());
    return true;
}
