/*
 * Turns an action and a resistance into a utilisation in percent and records whether the check
 * counts as carried out. DecideCheck is the plain rule; the variant with a required resistance
 * handles a missing resistance first and otherwise falls back on it.
 */
#include "CheckConventions.h"

#include <algorithm>

#include "CommonTypeDefs.h"

double CheckUtilisation(double action, double resistance) {
    // An action of 30 on a resistance of 40 gives 75; a zero resistance gives 0 instead of a
    // division by zero.
    if (ModelIsZero(resistance)) return 0.0;
    return action * 100.0 / resistance;
}

void DecideCheck(TCheckOutcome& check, double action, double resistance) {
    check.Eta = CheckUtilisation(action, resistance);
    check.Gefuehrt = action > 0.0 && check.Eta > 0.0;
    check.Written = true;
}

void DecideCheckWithRequiredResistance(TCheckOutcome& check, double action, double resistance) {
    // Without this branch DecideCheck would get a utilisation of zero or less and mark the check
    // as not carried out, hiding a loaded part that has no resistance.
    if (action > 0.0 && !ModelIsZero(action) && (ModelIsZero(resistance) || resistance < 0.0)) {
        check.Eta = kEtaNoResistance;
        check.Gefuehrt = true;
        check.Written = true;
        return;
    }
    DecideCheck(check, action, resistance);
}

double FatigueCapped(double resistance, bool fatigueRelevant, double cap) {
    return fatigueRelevant ? std::min(resistance, cap) : resistance;
}

double DesignResistance(double characteristic, double partialFactor) {
    return ModelIsZero(partialFactor) ? 0.0 : characteristic / partialFactor;
}
