/*
 * Copies finished check records into the model, each into the object that the accessor of the
 * target returns. One overload of WriteShearChecksEU serves a design load, the other an anchor,
 * and WriteOwnChecksEU stores the checks that belong to the load position as a whole. Nothing is
 * calculated here, so the checks must have run before.
 */
#include "ShearWriterEU.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"

namespace {
// The pairs match the ANKORADE_CHECK_VALUES list in ShearValuesEU.h, so a new check needs an entry
// in both lists.
ANKORADE_CHECK_WRITER(TQuerSchraubeValues, QuerSchraubeEU)
ANKORADE_CHECK_WRITER(TQuerAnkerSchieneValues, QuerAnkerSchieneEU)
ANKORADE_CHECK_WRITER(TQuerAufbiegungSchieneValues, QuerAufbiegungSchieneEU)
ANKORADE_CHECK_WRITER(TQuerMitHebelarmValues, QuerMitHebelarmEU)
ANKORADE_CHECK_WRITER(TQuerPryOutValues, QuerPryOutEU)
ANKORADE_CHECK_WRITER(TQuerBetonkantenbruchValues, QuerBetonkantenbruchEU)
ANKORADE_CHECK_WRITER(TQuerZulageBewehrungValues, QuerZulageBewehrungEU)
ANKORADE_CHECK_WRITER(TQuerVerbundversagenValues, QuerVerbundversagenEU)
ANKORADE_CHECK_WRITER(TQuerTolvarValues, QuerTolvarEU)
ANKORADE_CHECK_WRITER(TBetondruckSpannungValues, BetondruckSpannungEU)
ANKORADE_CHECK_WRITER(TDynamicValues, DynamicEU)

}  // namespace

void WriteShearChecksEU(const TDesignLoadRecordEU& d, TDesignLoadEU& t) {
    Write(d.QuerySchraube, t.QuerySchraube());
    Write(d.QuerYProfilschenkel, t.QuerYProfilschenkel());
    Write(d.QuerYMitHebelarm, t.QuerYMitHebelarm());
    Write(d.QuerxSchraube, t.QuerxSchraube());
    Write(d.QuerXProfilschenkel, t.QuerXProfilschenkel());
    Write(d.QuerxMitHebelarm, t.QuerxMitHebelarm());
}

void WriteShearChecksEU(const TAnchorRecordEU& a, TAnchorLoadEU& t) {
    // The anchor steel records go through StoreOutcome, unlike the other records of the anchor,
    // which go through Write.
    StoreOutcome(a.QuerXAnker, t.QuerXAnker());
    StoreOutcome(a.QuerYAnker, t.QuerYAnker());
    Write(a.QuerXAnkerSchiene, t.QuerXAnkerSchiene());
    Write(a.QuerYAnkerSchiene, t.QuerYAnkerSchiene());
    Write(a.QuerPryOut, t.QuerPryOut());
    Write(a.QuerBetonkantenbruch1_1, t.QuerBetonkantenbruch1_1());
    Write(a.QuerBetonkantenbruch1_2, t.QuerBetonkantenbruch1_2());
    Write(a.QuerBetonkantenbruch2_1, t.QuerBetonkantenbruch2_1());
    Write(a.QuerBetonkantenbruch2_2, t.QuerBetonkantenbruch2_2());
    Write(a.QuerZusatzbewehrung, t.QuerZusatzbewehrung());
    Write(a.QuerVerbundversagen, t.QuerVerbundversagen());
    Write(a.QuerTolvar_Veda, t.QuerTolvar_Veda());
    Write(a.QuerTolvar_Ved, t.QuerTolvar_Ved());
}

// These two records exist once per load position, so this is called for the position and not per
// load or anchor.
void WriteOwnChecksEU(const TLoadPositionEU& lp, TLaststellungEU& t) {
    Write(lp.Dynamic, t.DynamicNW());
    Write(lp.BetonDruckSpannung, t.BetonDruckSpannung());
}
