/*
 * Calculates one European load position in place: the loads are distributed first, then the checks
 * run on the same record in a fixed order. RunVerificationsEU can also be called alone on a record
 * whose loads are already distributed.
 */
#include "VerificationChainEU.h"

#include "LaterChecksEU.h"
#include "LoadDistribution.h"
#include "TensionChecksEU.h"

void CalculateLoadPositionEU(const TChannelInputs& in, TLoadPositionEU& lp) {
    DistributeLoads(in, lp);
    RunVerificationsEU(in, lp);
}

void RunVerificationsEU(const TChannelInputs& in, TLoadPositionEU& lp) {
    CheckQuerZulageBewehrung(in, lp);
    CheckQuerVerbundversagen(in, lp);
    // The nine CheckZug calls from here on are the only ones in this sequence that can change the
    // record at present.
    CheckZugAnker(in, lp);
    CheckZugAnkerSchiene(in, lp);
    CheckZugProfilschenkel(in, lp);
    CheckZugSchraube(in, lp);
    CheckZugBiegungSchiene(in, lp);
    CheckZugHerausziehen(in, lp);
    CheckZugBetonausbruch(in, lp);
    CheckZugZulageBewehrung(in, lp);
    CheckZugVerbundversagen(in, lp);
    CheckQuerSchraubeX(in, lp);
    CheckQuerSchraubeY(in, lp);
    CheckQuerAnkerSchieneX(in, lp);
    CheckQuerAnkerSchieneY(in, lp);
    CheckQuerAufbiegungSchieneX(in, lp);
    CheckQuerAufbiegungSchieneY(in, lp);
    CheckQuerMitHebelarmX(in, lp);
    CheckQuerMitHebelarmY(in, lp);
    CheckQuerPryOut(in, lp);
    CheckQuerTolvar(in, lp);
    CheckQuerBetonkantenbruch(in, lp);
    CheckBetondruckSpannung(in, lp);
    CheckDynamic(in, lp);
    // Stays last because the lengths are meant to come from the reinforcement checks above.
    StoreAnchorageLengthsEU(in, lp);
}
