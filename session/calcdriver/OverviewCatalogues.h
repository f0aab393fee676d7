#pragma once
// The four product catalogues the results overview borrows from the main window.

#include "EdgeOptimisation.h"

class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;

struct TOverviewCatalogues {
    const TDBRailsList* rails = nullptr;
    const TDBRailsLengthlist* railLengths = nullptr;
    const TDBScrewslist* screws = nullptr;
    const TDBScrewConnectionlist* connections = nullptr;
};

// Fresh plausibility of the current channel's result alone: its messages are replaced by those of
// the checks; true when one of them is an error. False when the channel has no result.
bool StepIsImplausible(const TOverviewCatalogues& catalogues, TPosition& position);

// The optimisation's checks over these catalogues (the catalogues must outlive the checks).
TOptimisationChecks CatalogueOptimisationChecks(const TOverviewCatalogues& catalogues);
