#include "EdgeOptimisation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "PraxorParameter.h"
#include "VandrekUnits.h"

namespace {

// Locale-independent fixed-point text.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string EdgeName(TBauteilrand rand, TProductMode mode) {
    // One name per quantity in either US unit system: the US design method writes c_a for both.
    const std::string prefix = mode == pmEurope ? "c" : "ca";
    switch (rand) {
        case brC11:
            return prefix + "1,1";
        case brC12:
            return prefix + "1,2";
        case brC21:
            return prefix + "2,1";
        case brC22:
            return prefix + "2,2";
    }
    return {};
}

double MinStep(TProductMode mode) { return mode == pmUSA_imperial ? 0.0625 : 1.0; }

double SnapToStep(double x, TProductMode mode) {
    if (mode == pmUSA_imperial) return RoundHalfEven(x * 16.0) / 16.0;
    return RoundHalfEven(x);
}

bool EdgeExists(const TGeometry& geometry, TBauteilrand rand) {
    switch (rand) {
        case brC11:
            return geometry.HasC1_1();
        case brC12:
            return geometry.HasC1_2();
        case brC21:
            return geometry.HasC2_1();
        case brC22:
            return geometry.HasC2_2();
    }
    return false;
}

double EdgeValue(const TGeometry& geometry, TBauteilrand rand) {
    switch (rand) {
        case brC11:
            return geometry.C1_1Schiene();
        case brC12:
            return geometry.C1_2Schiene();
        case brC21:
            return geometry.C2_1Schiene();
        case brC22:
            return geometry.C2_2Schiene();
    }
    return 0;
}

void SetEdgeValue(TGeometry& geometry, TBauteilrand rand, double value) {
    switch (rand) {
        case brC11:
            geometry.SetC1_1Schiene(value);
            break;
        case brC12:
            geometry.SetC1_2Schiene(value);
            break;
        case brC21:
            geometry.SetC2_1Schiene(value);
            break;
        case brC22:
            geometry.SetC2_2Schiene(value);
            break;
    }
}

TBauteilrand PartnerEdge(TBauteilrand rand) {
    switch (rand) {
        case brC11:
            return brC12;
        case brC12:
            return brC11;
        case brC21:
            return brC22;
        case brC22:
            return brC21;
    }
    return brC11;
}

std::string EdgeLabel(const TGeometry& geometry, TBauteilrand rand, TProductMode mode) {
    const std::string name = EdgeName(rand, mode);
    if (!EdgeExists(geometry, rand)) return name;
    const double e = EdgeValue(geometry, rand);
    if (mode == pmUSA_imperial) return name + " = " + Fixed(e, 3) + " in";
    return name + " = " + Fixed(e, 0) + " mm";
}

void KeepOriginEdges(TOriginEdges& origin, const TGeometry& geometry) {
    if (origin.Initialized) return;
    origin.c11 = geometry.C1_1Schiene();
    origin.c12 = geometry.C1_2Schiene();
    origin.c21 = geometry.C2_1Schiene();
    origin.c22 = geometry.C2_2Schiene();
    origin.Initialized = true;
}

void RestoreOriginEdges(const TOriginEdges& origin, TGeometry& geometry) {
    geometry.SetC1_1Schiene(origin.c11);
    geometry.SetC1_2Schiene(origin.c12);
    geometry.SetC2_1Schiene(origin.c21);
    geometry.SetC2_2Schiene(origin.c22);
}

TResult* CurrentChannelResult(const TPosition& position) {
    return position.Results().GetResultByChannelGUID(position.Channel().Typ());
}

double OptimisationUtilisation(const TPosition& position, const TResult& result, int limit) {
    return result.GetMaxAuslastung(position.ReinforcementShear().Bemessungsvorschrift(), false, limit);
}

// ---------------------------------------------------------------------------------------------

TEdgeOptimisation::TEdgeOptimisation(TOptimisationChecks checks) : FChecks(std::move(checks)) {}

TOptimisationOutcome TEdgeOptimisation::Start(TPosition& position, TBauteilrand rand, int limit) {
    TGeometry& geometry = position.Geometry();
    const TResult* result = CurrentChannelResult(position);
    if (!EdgeExists(geometry, rand) || IsRunning() || result == nullptr) return {};

    const TProductMode mode = position.ProductMode();
    const double e = EdgeValue(geometry, rand);
    FOptimierung = TOptimierung{};
    FOptimierung.Running = osOn;
    FOptimierung.Rand = rand;
    FOptimierung.LastAuslastung = OptimisationUtilisation(position, *result, limit);
    if (!ModelGreater(FOptimierung.LastAuslastung, limit)) {
        FOptimierung.Direction = odDown;
        FOptimierung.Delta = SnapToStep(e / 2.0, mode);
    } else {
        FOptimierung.Direction = odUp;
        FOptimierung.Delta = MinStep(mode);
    }
    FOptimierung.StartC = e;
    FHasPartner = EdgeExists(geometry, PartnerEdge(rand));
    FOptimierung.SummeC = FHasPartner ? e + EdgeValue(geometry, PartnerEdge(rand)) : e;
    return Step(position);
}

void TEdgeOptimisation::PlaceEdge(TGeometry& geometry, double e) {
    SetEdgeValue(geometry, FOptimierung.Rand, e);
    if (FHasPartner) SetEdgeValue(geometry, PartnerEdge(FOptimierung.Rand), FOptimierung.SummeC - e);
    FOptimierung.CurrentC = e;
}

void TEdgeOptimisation::Move(TGeometry& geometry, double d) {
    PlaceEdge(geometry, EdgeValue(geometry, FOptimierung.Rand) + d);
}

double TEdgeOptimisation::HalvedDelta(TProductMode mode) const {
    return std::max(MinStep(mode), SnapToStep(FOptimierung.Delta * 0.5, mode));
}

TOptimisationOutcome TEdgeOptimisation::Step(TPosition& position) {
    TGeometry& geometry = position.Geometry();
    const TProductMode mode = position.ProductMode();
    const double min = MinStep(mode);
    Move(geometry, FOptimierung.Direction == odDown ? -FOptimierung.Delta : FOptimierung.Delta);

    while (FChecks.stepIsImplausible && FChecks.stepIsImplausible(position)) {
        const double e = EdgeValue(geometry, FOptimierung.Rand);
        // Implausible even at the start edge: taking back further cannot help.
        if (ModelSameValue(e, FOptimierung.StartC)) {
            PlaceEdge(geometry, FOptimierung.StartC);
            FOptimierung.Running = osOff;
            return {TOptimisationAction::Stopped};
        }
        const double back = FOptimierung.Direction == odDown
                                ? std::min(e + FOptimierung.Delta, FOptimierung.StartC)
                                : std::max(e - FOptimierung.Delta, FOptimierung.StartC);
        PlaceEdge(geometry, back);
        if (min >= FOptimierung.Delta) {
            FOptimierung.Delta = min;
            FOptimierung.Running = osFinalizing;
        } else {
            FOptimierung.Delta = SnapToStep(FOptimierung.Delta / 2.0, mode);
        }
    }
    return {TOptimisationAction::CalculateChannel,
            position.Results().GetResultIDByChannelGUID(position.Channel().Typ())};
}

TOptimisationOutcome TEdgeOptimisation::CalcFinished(TPosition& position, int32_t code, int limit) {
    if (!IsRunning()) return {};
    // A failed run leaves no result to decide on.
    const TResult* result = code == 0 ? CurrentChannelResult(position) : nullptr;
    if (result == nullptr) return Fail(position);
    if (FOptimierung.Running == osOn) return TrialFinished(position, *result, limit);
    return FinalFinished(position, *result, limit);
}

TOptimisationOutcome TEdgeOptimisation::TrialFinished(TPosition& position, const TResult& result, int limit) {
    TGeometry& geometry = position.Geometry();
    const TProductMode mode = position.ProductMode();
    const double min = MinStep(mode);
    const double u = OptimisationUtilisation(position, result, limit);
    const bool within = !ModelGreater(u, limit);

    if (FOptimierung.Direction == odDown) {
        if (within) {
            FOptimierung.Delta = HalvedDelta(mode);
        } else if (FOptimierung.Delta != min) {
            Move(geometry, FOptimierung.Delta);  // back to the last edge within the limit
            FOptimierung.Delta = HalvedDelta(mode);
        } else {
            // The next step down by min ends one step above this failing trial.
            Move(geometry, 2 * min);
            FOptimierung.Running = osFinalizing;
        }
        return Step(position);
    }

    if (ModelSameValue(u, FOptimierung.LastAuslastung)) {
        Move(geometry, -2 * min);  // enlarging changes nothing: end at the previous trial
        FOptimierung.Running = osFinalizing;
    } else if (within) {
        Move(geometry, -min);  // end at this trial
        FOptimierung.Running = osFinalizing;
    } else {
        FOptimierung.LastAuslastung = u;
    }
    return Step(position);
}

TOptimisationOutcome TEdgeOptimisation::FinalFinished(TPosition& position, const TResult& result, int limit) {
    if (FChecks.checkAll) FChecks.checkAll(position);
    TOptimisationOutcome outcome;
    outcome.overLimit = ModelGreater(OptimisationUtilisation(position, result, limit), limit);
    FOptimierung.Running = osOff;
    outcome.action = position.Channel().EinzelSchiene() ? TOptimisationAction::ShowSingleResult
                                                        : TOptimisationAction::CalculateAll;
    return outcome;
}

TOptimisationOutcome TEdgeOptimisation::Fail(TPosition& position) {
    PlaceEdge(position.Geometry(), FOptimierung.StartC);
    FOptimierung.Running = osOff;
    return {TOptimisationAction::Failed};
}
