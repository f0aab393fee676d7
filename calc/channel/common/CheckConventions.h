#pragma once
// The rules every check of the channel calculation shares: the utilisation and performed flag,
// the fatigue cap of steel resistances, and the decision for a real action that meets a zero
// resistance.

#include <cmath>

#include "CheckRecord.h"

// The model's zero (magnitude at most 1e-12), inline for the checks' inner loops.
inline bool IsZeroValue(double a) { return std::fabs(a) <= 1e-12; }

// Eta = action × 100 / resistance; 0 when the resistance counts as zero.
inline double CheckUtilisation(double action, double resistance) {
    return IsZeroValue(resistance) ? 0.0 : action * 100.0 / resistance;
}

// A check that does not apply to the position: written, not performed, Eta 0.
inline void NotPerformed(TCheckOutcome& c) {
    c.Written = true;
    c.Gefuehrt = false;
    c.Eta = 0;
}

// The default rule: Eta by CheckUtilisation, performed = action > 0 and Eta > 0.
inline void DecideCheck(TCheckOutcome& check, double action, double resistance) {
    check.Eta = CheckUtilisation(action, resistance);
    check.Gefuehrt = action > 0.0 && check.Eta > 0.0;
    check.Written = true;
}

// A check whose resistance is missing (a catalogue value of 0, no fire data, no seismic data, a
// fatigue reduction of 0 under fatigue loading): a positive action against a zero resistance
// cannot be verified, so the check is performed and failed with the lever-arm checks' 999.
// With no action, or with a resistance, this is DecideCheck. A check that does not apply at all
// must not call this: it stays "not performed".
inline constexpr double kEtaNoResistance = 999.0;
// Inline: every check of every anchor and load position ends here.
inline void DecideCheckWithRequiredResistance(TCheckOutcome& check, double action, double resistance) {
    if (action > 0.0 && !IsZeroValue(action) && (IsZeroValue(resistance) || resistance < 0.0)) {
        check.Eta = kEtaNoResistance;
        check.Gefuehrt = true;
        check.Written = true;
        return;
    }
    DecideCheck(check, action, resistance);
}

// The resistance capped by a fatigue reduction when the loads are fatigue-relevant.
double FatigueCapped(double resistance, bool fatigueRelevant, double cap);

// characteristic / partialFactor; 0 when the factor counts as zero.
inline double DesignResistance(double characteristic, double partialFactor) {
    return IsZeroValue(partialFactor) ? 0.0 : characteristic / partialFactor;
}
