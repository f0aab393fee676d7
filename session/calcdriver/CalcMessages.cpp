/*
 * Turns the outcome of a finished run into the user's message, choosing the reason by origin as
 * well as code, because driver and library can use the same number for different causes.
 */
#include "CalcMessages.h"

#include "CalcErrorText.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {
constexpr int kTextErrorDuringCalculation = 1191;
constexpr int kTextCalculationLibraryMissing = 1190;
constexpr int kTextCalculationLibraryDamaged = 29001400;

std::string ReasonOf(const TCalcOutcome& outcome) {
    if (outcome.origin == TCalcCodeOrigin::Driver && outcome.code == kCalcCodeLibraryNotLoaded)
        return GetRes(kTextCalculationLibraryMissing);
    if (outcome.origin == TCalcCodeOrigin::Driver && outcome.code == kCalcCodeLibraryDamaged)
        return GetRes(kTextCalculationLibraryDamaged);
    if (outcome.origin == TCalcCodeOrigin::Driver && outcome.code == kCalcCodeLibraryUnchecked)
        return GetRes(kTextChannelLibraryUnchecked);
    // Reached by all library codes and by the driver's remaining ones, such as 16.
    std::string reason;
    GetCalcErrorText(outcome.code, reason);
    return reason;
}
}  // namespace

std::string CalcErrorMessage(const TCalcOutcome& outcome) {
    if (outcome.code == 0) return {};
    // The origin counts here too: a -2 from the library itself is still reported.
    if (outcome.origin == TCalcCodeOrigin::Driver && outcome.code == kCalcCodeCancelled) return {};
    std::string reason = ReasonOf(outcome);
    if (reason.empty()) reason = std::to_string(outcome.code);
    return GetRes(kTextErrorDuringCalculation) + ": " + reason;
}
