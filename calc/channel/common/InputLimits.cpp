/*
 * Turns input beyond the accepted range into a refusal code, with 0 for accepted.
 * CheckPositionLimits judges the position's tree before any result is calculated,
 * CheckResultLimits the plain inputs and the load arrangement of one result. Both stop at the
 * first violation, so the order of the checks decides which code is reported when several apply.
 */
#include "InputLimits.h"

#include <cmath>

#include "CalcHandover.h"
#include "ChannelInputs.h"
#include "DesignLoadLimit.h"
#include "PraxorParameter.h"
#include "ValueScan.h"

namespace {

// A length the calculation can take: finite, not negative, not beyond max.
bool LengthWithin(double value, double max) {
    return std::isfinite(value) && value >= 0.0 && value <= max;
}

// An edge the member lacks passes whatever its distance, even a non-finite one.
bool EdgeWithin(bool exists, double distance, double max) {
    return !exists || LengthWithin(distance, max);
}

}  // namespace

double MaxLength(TProductMode mode) {
    // Imperial lengths are in inches: a limit of 2540 mm would become 100.
    return mode == pmUSA_imperial ? kMaxLengthMM / 25.4 : kMaxLengthMM;
}

int CheckPositionLimits(const TPosition& position) {
    // Comes first so that a non-finite number is reported as such and not as a length out of range
    // by the checks below.
    if (HasNonFiniteInput(position)) return ANK_PROFILON_VALUE_NOT_FINITE;
    if (HasDesignLoadBeyondLimit(position)) return ANK_PROFILON_LOAD_OUT_OF_RANGE;
    const double max = MaxLength(position.ProductMode());
    const TChannel& channel = position.Channel();
    if (!LengthWithin(channel.Laenge(), max)) return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    // Only a count the user set is judged here; the count of a result follows in
    // CheckResultLimits.
    if (channel.UserAnkeranzahl() && channel.Ankeranzahl() > kMaxAnchors) return ANK_PROFILON_TOO_MANY_ANCHORS;
    const TResultList& results = position.Results();
    if (results.Count() > kMaxResults) return ANK_PROFILON_TOO_MANY_RESULTS;
    const TGeometry& g = position.Geometry();
    if (!EdgeWithin(g.HasC1_1(), g.C1_1Schiene(), max) || !EdgeWithin(g.HasC1_2(), g.C1_2Schiene(), max) ||
        !EdgeWithin(g.HasC2_1(), g.C2_1Schiene(), max) || !EdgeWithin(g.HasC2_2(), g.C2_2Schiene(), max))
        return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    // The calculation reads a result's own edge distances where the member has that edge; a
    // result the program marked is not calculated.
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* r = results.Items(i);
        // Empty places and results with an error value are skipped, except those marked
        // kErrorValueRefused, whose edges are checked again.
        if (!r || (r->ErrorValue() != 0 && r->ErrorValue() != kErrorValueRefused)) continue;
        if (!EdgeWithin(g.HasC1_1(), r->C1_1(), max) || !EdgeWithin(g.HasC1_2(), r->C1_2(), max) ||
            !EdgeWithin(g.HasC2_1(), r->C2_1(), max) || !EdgeWithin(g.HasC2_2(), r->C2_2(), max))
            return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    }
    return 0;
}

int CheckResultLimits(const TChannelInputs& in, const TLoadArrangement& arrangement, TProductMode mode) {
    const double max = MaxLength(mode);
    if (!LengthWithin(in.L, max)) return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    if (in.anchorCount > kMaxAnchors) return ANK_PROFILON_TOO_MANY_ANCHORS;
    if (arrangement.loads.size() > static_cast<size_t>(kMaxLoads)) return ANK_PROFILON_TOO_MANY_LOADS;
    using Kind = TLoadArrangement::Kind;
    if ((arrangement.kind == Kind::Pair || arrangement.kind == Kind::Regular) &&
        !LengthWithin(arrangement.distance, max))
        return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    if (arrangement.kind == Kind::Free) {
        // The tolerance is judged only when the loads may shift; without that flag it passes
        // unchecked.
        if (arrangement.shiftRange && !LengthWithin(arrangement.tolerance, max))
            return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
        // A place may lie on either side of zero, so its magnitude counts: -300 is judged as 300.
        // A non-finite place of a free load is refused here already, with the length code.
        for (const TLoadArrangement::TLoadValues& v : arrangement.loads)
            if (!LengthWithin(std::fabs(v.x), max)) return ANK_PROFILON_LENGTH_OUT_OF_RANGE;
    }
    // The bracket calculation writes the loads of a bracket position during the call.
    for (const TLoadArrangement::TLoadValues& v : arrangement.loads)
        for (double value : {v.x, v.Nd, v.Vxd, v.Vyd, v.Nue, v.Vuex, v.Vuey})
            if (!std::isfinite(value)) return ANK_PROFILON_VALUE_NOT_FINITE;
    if (!std::isfinite(arrangement.DeltaNd) || !std::isfinite(arrangement.DeltaVd))
        return ANK_PROFILON_VALUE_NOT_FINITE;
    // A bracket's loads reach the channel only now, as one load per bolt.
    for (const TLoadArrangement::TLoadValues& v : arrangement.loads)
        for (double force : {v.Nd, v.Vxd, v.Vyd, v.Nue, v.Vuex, v.Vuey})
            if (IsForceBeyondLimit(force, mode)) return ANK_PROFILON_LOAD_OUT_OF_RANGE;
    if (IsForceBeyondLimit(arrangement.DeltaNd, mode) || IsForceBeyondLimit(arrangement.DeltaVd, mode))
        return ANK_PROFILON_LOAD_OUT_OF_RANGE;
    return 0;
}
