#include "CheckConventions.h"

#include <algorithm>
#include <cmath>

#include "CommonTypeDefs.h"

void DecideCheckWithRequiredResistance(TCheckOutcome& check, double action, double resistance) {
    if (action > 0.0 && !IsZeroValue(action) && (IsZeroValue(resistance) || resistance < 0.0)) {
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
