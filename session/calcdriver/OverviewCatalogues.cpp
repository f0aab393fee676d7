/*
 * Runs the plausibility checks over the borrowed catalogues, either for the current channel's
 * result alone or for all results of a position at once. Both ways write their findings into the
 * results' own message lists, so whatever an earlier check left there is gone afterwards.
 */
#include "OverviewCatalogues.h"

#include "CheckPlausibility.h"
#include "Plausibility.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

bool StepIsImplausible(const TOverviewCatalogues& catalogues, TPosition& position) {
    TResult* result = CurrentChannelResult(position);
    if (result == nullptr) return false;
    TCheckPlausibility checker;
    result->PlausibilityList().Clear();
    // Without a rails catalogue the rail stays null, and the checks still run with it.
    const TDBRail* rail =
        catalogues.rails ? catalogues.rails->GetRailByGUID(position.Channel().Typ()) : nullptr;
    checker.CheckPlausibility(rail, catalogues.railLengths, catalogues.screws, catalogues.connections,
                              position, *result);
    const TPlausibility* hardest = result->PlausibilityList().GetHardestPlausibility();
    return hardest != nullptr && IsPlausibilityError(hardest->PlausibilityType());
}

TOptimisationChecks CatalogueOptimisationChecks(const TOverviewCatalogues& catalogues) {
    TOptimisationChecks checks;
    // Captures a copy of the four pointers, so the caller's struct may go out of scope while the
    // callback is still in use.
    checks.stepIsImplausible = [catalogues](TPosition& position) {
        return StepIsImplausible(catalogues, position);
    };
    checks.checkAll = [catalogues](TPosition& position) {
        // The checks only add messages: the findings of the edges as they are now, nothing older.
        for (int i = 0; i < position.Results().Count(); ++i)
            position.Results().Items(i)->PlausibilityList().Clear();
        TCheckPlausibility checker;
        checker.CheckPlausibilities(catalogues.rails, catalogues.railLengths, catalogues.screws,
                                    catalogues.connections, position);
    };
    return checks;
}
