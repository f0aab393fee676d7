#include "ReportRecalculation.h"

#include <mutex>

#include "CalcDriver.h"
#include "CalcMessages.h"
#include "CalcSequence.h"
#include "PlausibilityReasons.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "TextProvider.h"

namespace {

// "The calculation refused this channel: ..."
constexpr int kTextChannelRefused = 29000006;

}  // namespace

std::string RecalculateForReport(TPosition& position, const TRecalculationCatalogues& catalogues,
                                 const std::string& libraryPath) {
    std::mutex lock;
    return RecalculateForReport(position, catalogues, libraryPath, lock);
}

std::string RecalculateForReport(TPosition& position, const TRecalculationCatalogues& catalogues,
                                 const std::string& libraryPath, std::mutex& lock) {
    const TOverviewCatalogues checked{catalogues.rails, catalogues.lengths, catalogues.screws,
                                      catalogues.connections};
    // The chosen channel's result takes the channel's bolt, the one the report names, before it is
    // checked: a result calculated with another bolt (or with none) would print its proofs under
    // that name.
    if (const std::vector<std::string> errors = ChosenChannelErrors(position, checked); !errors.empty())
        return JoinedReasons(errors);

    TResult& result = ChosenChannelResult(position);
    result.Clear();
    result.SetErrorValue(0);
    const int index = position.Results().GetResultIDByChannelGUID(position.Channel().Typ());
    TCalcRunHere here(libraryPath, lock);
    const TFixedPosition target(&position);
    int32_t code = 0;
    std::string failed;
    StartCalculationRun(here, position, catalogues.rails, index, target, [&](TCalcOutcome& outcome) {
        code = outcome.code;
        if (code != 0) failed = CalcErrorMessage(outcome);
        return code;
    });
    if (code != 0) return failed;

    // The calculated result comes back as a new object: the checks run again for it.
    CheckCandidatesAfresh(position, checked);
    const TResult* calculated = position.Results().GetResultByChannelGUID(position.Channel().Typ());
    if (!calculated || calculated->ErrorValue() != 0 || calculated->Laststellungslist().Count() == 0)
        return GetRes(kTextChannelRefused);
    return {};
}

bool StoredResultsPrintable(const TPosition& position) {
    const TResult* result = ReportedResult(position);
    return result != nullptr && result->Laststellungslist().Count() > 0 && result->ErrorValue() == 0;
}
