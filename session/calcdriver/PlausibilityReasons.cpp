/*
 * Gathers the error-level plausibility messages that stand in the way of a calculation, for the
 * hint box and as plain text. HintBoxMessages only reads what earlier checks left in the results,
 * while ChosenChannelErrors settles the chosen channel's result, runs the checks again and then
 * reads. The message pointers are borrowed from the results' lists, so use them before those lists
 * are cleared or checked afresh.
 */
#include "PlausibilityReasons.h"

#include <algorithm>

#include "CheckPlausibility.h"
#include "Plausibility.h"
#include "PraxorParameter.h"

std::vector<const TPlausibility*> ErrorPlausibilities(const TResult& result) {
    std::vector<const TPlausibility*> errors;
    const TPlausibilityList& list = result.PlausibilityList();
    for (int i = 0; i < list.Count(); ++i)
        if (const TPlausibility* p = list.Items(i); p && IsPlausibilityError(p->PlausibilityType()))
            errors.push_back(p);
    // The first is the hardest message, the one the hint box leads with.
    std::stable_sort(errors.begin(), errors.end(), [](const TPlausibility* a, const TPlausibility* b) {
        // The strict comparison treats equal types as ties, which the stable sort leaves in the
        // order they were raised.
        return a->PlausibilityType() > b->PlausibilityType();
    });
    return errors;
}

namespace {

// Answers true for an empty list; BlockingErrors asks only from inside its loop over the results,
// so there is at least one.
bool SharedByEveryResult(const TResultList& results, int32_t code) {
    for (int r = 0; r < results.Count(); ++r) {
        const TPlausibilityList& list = results.Items(r)->PlausibilityList();
        bool found = false;
        for (int i = 0; i < list.Count() && !found; ++i) found = list.Items(i)->PlausibilityCode() == code;
        if (!found) return false;
    }
    return true;
}

// The errors no candidate can be calculated with: those of the whole position, and the channels'
// own ones that every candidate has (as the first candidate words them).
std::vector<const TPlausibility*> BlockingErrors(const TResultList& results) {
    // May hold the same code several times: a global error found in three results is collected
    // three times. HintBoxMessages drops the repeats.
    std::vector<const TPlausibility*> errors;
    for (int r = 0; r < results.Count(); ++r)
        for (const TPlausibility* p : ErrorPlausibilities(*results.Items(r)))
            if (p->PlausibilityType() == ptGlobalError ||
                (r == 0 && SharedByEveryResult(results, p->PlausibilityCode())))
                errors.push_back(p);
    // Each result's errors arrive sorted, but one result after the other. Without this second sort
    // a global error of the second result would stand behind a channel error of the first.
    std::stable_sort(errors.begin(), errors.end(), [](const TPlausibility* a, const TPlausibility* b) {
        return a->PlausibilityType() > b->PlausibilityType();
    });
    return errors;
}

}  // namespace

std::vector<const TPlausibility*> HintBoxMessages(const TPosition& position, const TPlausibility* shown) {
    if (!shown) return {};
    if (!IsPlausibilityError(shown->PlausibilityType())) return {shown};
    const TResultList& results = position.Results();
    std::vector<const TPlausibility*> reasons;
    // With a single channel chosen but no result for it, reasons stays empty and the shown message
    // is returned alone.
    if (position.Channel().EinzelSchiene()) {
        if (const TResult* chosen = results.GetResultByChannelGUID(position.Channel().Typ()))
            reasons = ErrorPlausibilities(*chosen);
    } else {
        reasons = BlockingErrors(results);
    }
    // Starting with the shown message puts it first and lets the comparison by code skip its own
    // entry among the reasons.
    std::vector<const TPlausibility*> messages{shown};
    for (const TPlausibility* p : reasons)
        if (std::none_of(messages.begin(), messages.end(), [p](const TPlausibility* listed) {
                return listed->PlausibilityCode() == p->PlausibilityCode();
            }))
            messages.push_back(p);
    return messages;
}

TResult& ChosenChannelResult(TPosition& position) {
    TResultList& results = position.Results();
    const std::string chosen = position.Channel().Typ(), bolt = position.Channel().Screw();
    TResult* result = results.GetResultByChannelGUID(chosen);
    if (!result) {
        result = results.NewResult();
        result->SetRailGUID(chosen);
    }
    if (result->ScrewGUID() != bolt) {
        result->Clear();
        result->SetScrewGUID(bolt);
    }
    return *result;
}

void CheckCandidatesAfresh(TPosition& position, const TOverviewCatalogues& catalogues) {
    TResultList& results = position.Results();
    // The checks only add messages.
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->PlausibilityList().Clear();
    TCheckPlausibility checks;
    checks.CheckPlausibilities(catalogues.rails, catalogues.railLengths, catalogues.screws,
                               catalogues.connections, position);
}

std::vector<std::string> ChosenChannelErrors(TPosition& position, const TOverviewCatalogues& catalogues) {
    // Must come before the checks, which then see the chosen bolt and also cover a result that was
    // only just added.
    const TResult& chosen = ChosenChannelResult(position);
    CheckCandidatesAfresh(position, catalogues);
    std::vector<std::string> reasons;
    for (const TPlausibility* p : ErrorPlausibilities(chosen)) reasons.push_back(p->AsString(true));
    return reasons;
}

std::string JoinedReasons(const std::vector<std::string>& reasons) {
    std::string line;
    // The separator goes in only once the line has text: a and b give "a; b", and no reasons give
    // an empty string.
    for (const std::string& reason : reasons) line += (line.empty() ? "" : "; ") + reason;
    return line;
}
