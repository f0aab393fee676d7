#include "GoverningRail.h"

#include "PraxorParameter.h"

namespace {

bool HasErrorMessage(const TResult& result) {
    const TPlausibility* hardest = result.PlausibilityList().GetHardestPlausibility();
    return hardest != nullptr && IsPlausibilityError(hardest->PlausibilityType());
}

// The utilisation of one result in percent, bolts included: the largest of all its verifications,
// as the results overview shows it. The interaction values alone leave out every check that takes
// part in no interaction (a single beta, fatigue, fire), and a channel chosen by them could fail.
double GoverningValue(const TPosition& position, const TResult& result, int limit) {
    return result.GetMaxAuslastung(position.ReinforcementShear().Bemessungsvorschrift(), true, limit);
}

}  // namespace

bool CanCalc(TPosition& position) {
    TResultList& results = position.Results();
    int withLocalError = 0;
    for (int i = 0; i < results.Count(); ++i) {
        TResult& result = *results.Items(i);
        const TPlausibility* hardest = result.PlausibilityList().GetHardestPlausibility();
        if (hardest == nullptr) continue;
        if (hardest->PlausibilityType() == ptGlobalError) return false;
        if (hardest->PlausibilityType() == ptLokalError) {
            result.SetErrorValue(kErrorValueLocalPlausibility);
            ++withLocalError;
        }
    }
    return withLocalError < results.Count();
}

std::string GoverningRailGUID(const TPosition& position, const std::string& currentGUID, int limit) {
    // Never above 100, whatever the admissible limit: the choice must leave the margin.
    constexpr double kChoiceCeiling = 100.0;
    double best = 0.0;
    std::string chosen = currentGUID;
    const TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) {
        const TResult& result = *results.Items(i);
        if (HasErrorMessage(result)) continue;
        const double value = GoverningValue(position, result, limit);
        if (value > best && value <= kChoiceCeiling) {
            best = value;
            chosen = result.RailGUID();
        }
    }
    return chosen;
}

bool CurrentChoicePasses(const TPosition& position, int limit) {
    const TResult* result = position.Results().GetResultByChannelGUID(position.Channel().Typ());
    if (result == nullptr || result->Laststellungslist().Count() == 0 || result->ErrorValue() != 0)
        return false;
    if (HasErrorMessage(*result)) return false;
    return result->GetStatus(position.ReinforcementShear().Bemessungsvorschrift(), true, limit) != rsNotOK;
}
