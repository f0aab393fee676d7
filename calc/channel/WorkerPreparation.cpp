/*
 * Prepares a result for its workers: SweepCurrentResult checks the limits, builds the load group
 * and lists the start positions, and BindAnchorageToOwnCopy gives one set of inputs its own
 * position to read.
 */
#include "WorkerPreparation.h"

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "InputLimits.h"
#include "LoadArrangementReader.h"
#include "LoadPositions.h"
#include "PraxorPreCalculation.h"

std::unique_ptr<TPositionCopy> BindAnchorageToOwnCopy(TChannelInputs& in, const TDBRail* rail,
                                                      const TPosition& position) {
    auto copy = std::make_unique<TPositionCopy>(position);
    // The copy lives on the heap, so this pointer stays valid when the unique_ptr is moved to the
    // caller. The rail is not copied and must outlive the routines too.
    const TPosition* own = &copy->position;
    in.requiredAnchorage = [rail, own](double Aerf) {
        return TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(rail, Aerf, *own);
    };
    in.shearData.requiredShearAnchorage = [rail, own](double Aerf) {
        return TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(rail, Aerf, *own);
    };
    return copy;
}

bool TCalcCommon::SweepCurrentResult(const TChannelInputs& in, TLoadGroup& group,
                                     std::vector<double>& starts, int& code) {
    const TLoadArrangement arrangement = ReadLoadArrangement(*FPosition);
    code = CheckResultLimits(in, arrangement, FPosition->ProductMode());
    if (code != 0) return false;
    // Fewer than two anchors or no anchor zone: no spacing exists and the loads cannot be
    // distributed; the result is refused rather than calculated with an infinite number.
    if (in.anchorCount < 2 || !(in.spacing > 0) || !(in.li > 0) ||
        !BuildLoadGroup(arrangement, in.L, GetSchienenueberstand(), group)) {
        // The code is still 0 here, so the caller sees false without an error code. The negated
        // comparisons above also catch NaN.
        RefuseCurrentResult();
        return false;
    }
    // Counting before building the list keeps a tiny step width from allocating a huge vector.
    if (SweepCount(group.start, group.end, GetSchrittweite()) > kMaxLoadPositions) {
        code = ANK_PROFILON_TOO_MANY_LOAD_POSITIONS;
        return false;
    }
    starts = SweepStarts(group.start, group.end, GetSchrittweite());
    return true;
}
