/*
 * Copies a finished US load position from plain records into the model's tree, with one tree
 * object for each design load and each anchor. Forces and seismic parts go first, then every check
 * record into the object of the same name, then the values of the position as a whole.
 * AppendLoadPositionUS creates the position in a list and passes it to WriteLoadPositionUS, which
 * can also fill a position the caller already holds. Nothing is calculated here, so the checks
 * must be complete before the call.
 */
#include "LoadPositionWriterUS.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"
#include "UniversalList.h"

namespace {

// The Write calls below depend on the value type of the record, so a new value type in the records
// needs its line here too.
ANKORADE_CHECK_WRITER(TZugAnkerUSValues, ZugAnkerUS)
ANKORADE_CHECK_WRITER(TZugAnkerSchieneUSValues, ZugAnkerSchieneUS)
ANKORADE_CHECK_WRITER(TZugProfilschenkelUSValues, ZugProfilschenkelUS)
ANKORADE_CHECK_WRITER(TZugSchraubeUSValues, ZugSchraubeUS)
ANKORADE_CHECK_WRITER(TZugBiegungSchieneUSValues, ZugBiegungSchieneUS)
ANKORADE_CHECK_WRITER(TZugHerausziehenUSValues, ZugHerausziehenUS)
ANKORADE_CHECK_WRITER(TZugBetonausbruchUSValues, ZugBetonausbruchUS)
ANKORADE_CHECK_WRITER(TZugZulageBewehrungUSValues, ZugZulageBewehrungUS)
ANKORADE_CHECK_WRITER(TZugVerbundversagenUSValues, ZugVerbundversagenUS)
ANKORADE_CHECK_WRITER(TQuerAnkerUSValues, QuerAnkerUS)
ANKORADE_CHECK_WRITER(TQuerAnkerSchieneUSValues, QuerAnkerSchieneUS)
ANKORADE_CHECK_WRITER(TQuerSchraubeUSValues, QuerSchraubeUS)
ANKORADE_CHECK_WRITER(TQuerAufbiegungSchieneUSValues, QuerAufbiegungSchieneUS)
ANKORADE_CHECK_WRITER(TQuerPryOutUSValues, QuerPryOutUS)
ANKORADE_CHECK_WRITER(TQuerBetonkantenbruchUSValues, QuerBetonkantenbruchUS)
ANKORADE_CHECK_WRITER(TQuerTolvarUSValues, QuerTolvarUS)
ANKORADE_CHECK_WRITER(TQuerMitHebelarmUSValues, QuerMitHebelarmUS)
ANKORADE_CHECK_WRITER(TBetondruckSpannungUSValues, BetondruckSpannungUS)
ANKORADE_CHECK_WRITER(TDynamicUSValues, DynamicUS)

template <typename TLoad>
void WriteForces(const TLoadForces& f, const TSeismicForces& e, TLoad& load) {
    // The seismic parts are already contained in the design values and are stored beside them, not
    // added: Nd 10 with Nue 3 stays 10 and 3.
    StoreForces(f, load);
    load.SetNue(e.Nue);
    load.SetVuex(e.Vuex);
    load.SetVuey(e.Vuey);
}

// The pairs are matched by hand: a check added to the record stays out of the tree until it gets a
// line here, and swapping two of the same value type, such as QuerXProfilschenkel1 and
// QuerXProfilschenkel2, still compiles.
void WriteDesignLoad(const TDesignLoadRecordUS& d, TDesignLoadUS& t) {
    WriteForces(d.f, d.e, t);
    Write(d.ZugProfilschenkel, t.ZugProfilschenkel());
    Write(d.ZugSchraube, t.ZugSchraube());
    Write(d.ZugBiegungSchiene, t.ZugBiegungSchiene());
    Write(d.QuerxSchraube, t.QuerxSchraube());
    Write(d.QuerySchraube, t.QuerySchraube());
    Write(d.QuerXProfilschenkel1, t.QuerXProfilschenkel1());
    Write(d.QuerXProfilschenkel2, t.QuerXProfilschenkel2());
    Write(d.QuerYProfilschenkel1, t.QuerYProfilschenkel1());
    Write(d.QuerYProfilschenkel2, t.QuerYProfilschenkel2());
    Write(d.QuerxMitHebelarm, t.QuerxMitHebelarm());
    Write(d.QuerYMitHebelarm, t.QuerYMitHebelarm());
}

void WriteAnchor(const TAnchorRecordUS& a, TAnchorLoadUS& t) {
    WriteForces(a.f, a.e, t);
    Write(a.ZugAnker, t.ZugAnker());
    Write(a.ZugAnkerSchiene, t.ZugAnkerSchiene());
    Write(a.ZugHerausziehen, t.ZugHerausziehen());
    Write(a.ZugBetonausbruch, t.ZugBetonausbruch());
    Write(a.ZugZusatzbewehrung, t.ZugZusatzbewehrung());
    Write(a.ZugVerbundbewehrung, t.ZugVerbundbewehrung());
    Write(a.QuerXAnker1, t.QuerXAnker1());
    Write(a.QuerXAnker2, t.QuerXAnker2());
    Write(a.QuerYAnker1, t.QuerYAnker1());
    Write(a.QuerYAnker2, t.QuerYAnker2());
    Write(a.QuerXAnkerSchiene1, t.QuerXAnkerSchiene1());
    Write(a.QuerXAnkerSchiene2, t.QuerXAnkerSchiene2());
    Write(a.QuerYAnkerSchiene1, t.QuerYAnkerSchiene1());
    Write(a.QuerYAnkerSchiene2, t.QuerYAnkerSchiene2());
    Write(a.QuerPryOut, t.QuerPryOut());
    Write(a.QuerBetonkantenbruch1_1, t.QuerBetonkantenbruch1_1());
    Write(a.QuerBetonkantenbruch1_2, t.QuerBetonkantenbruch1_2());
    Write(a.QuerBetonkantenbruch2_1, t.QuerBetonkantenbruch2_1());
    Write(a.QuerBetonkantenbruch2_2, t.QuerBetonkantenbruch2_2());
    Write(a.QuerTolvar_Veda, t.QuerTolvar_Veda());
    Write(a.QuerTolvar_Ved, t.QuerTolvar_Ved());
}

}  // namespace

// Loads already in the target are not cleared here. The distribution in lp.plain and the three
// seismic flags are not stored.
void WriteLoadPositionUS(const TLoadPositionUS& lp, TLaststellungUS& target) {
    target.SetDeltaX(lp.DeltaX);
    for (const TDesignLoadRecordUS& d : lp.designLoads)
        WriteDesignLoad(d, *target.Bemessungslasten().NewDesignlastUS());
    // The factory of the anchor list is also called NewDesignlastUS, but its object is filled as a
    // TAnchorLoadUS.
    for (const TAnchorRecordUS& a : lp.anchors) WriteAnchor(a, *target.Ankerlasten().NewDesignlastUS());
    Write(lp.Dynamic, target.DynamicNW());
    Write(lp.BetonDruckSpannung, target.BetonDruckSpannung());
    target.Setlb_Zug(lp.lb_Zug);
    target.Setlb_Quer(lp.lb_Quer);
}

TLaststellungUS* AppendLoadPositionUS(const TLoadPositionUS& lp, TLaststellungList& list) {
    // A thousand design loads with their verification objects are thousands of new objects
    // with automatic ids in the tree of the position.
    const TUniversalList::TAutoIDRun ids;
    // The id run above must be open before this call; it lasts until the return and so covers the
    // position and the objects created while it is filled.
    TLaststellungUS* target = list.NewLaststellungUS();
    if (target) WriteLoadPositionUS(lp, *target);
    return target;
}
