#include "VerificationChainEU.h"

#include "LaterChecksEU.h"
#include "LoadDistribution.h"
#include "TensionAndSteelShearChain.h"
#include "TensionChecksEU.h"

void CalculateLoadPositionEU(const TChannelInputs& in, TLoadPositionEU& lp) {
    DistributeLoads(in, lp);
    RunVerificationsEU(in, lp);
}

void RunVerificationsEU(const TChannelInputs& in, TLoadPositionEU& lp) {
    CheckQuerZulageBewehrung(in, lp);
    CheckQuerVerbundversagen(in, lp);
    RunTensionAndSteelShearChecks(in, lp);
    CheckQuerTolvar(in, lp);
    CheckQuerBetonkantenbruch(in, lp);
    CheckBetondruckSpannung(in, lp);
    CheckDynamic(in, lp);
    // The anchorage lengths are values of the load position, not part of its outcome.
    if (!lp.outcomesOnly) StoreAnchorageLengthsEU(in, lp);
}
