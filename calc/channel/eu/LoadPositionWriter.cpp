/*
 * Turns plain records into tree objects from the top down: the load position is created in the
 * list, then gets one child per design load and anchor, and each child receives its forces and
 * check results. The named values are copied too, so the records must come from a calculation with
 * outcomesOnly false; otherwise stale values would be stored.
 */
#include "LoadPositionWriter.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"
#include "ShearWriterEU.h"
#include "UniversalList.h"

namespace {
// Each line pairs a value record with its model check; the pairs must match those declared in
// LoadPositionEU.h.
ANKORADE_CHECK_WRITER(TZugAnkerValues, ZugAnkerEU)
ANKORADE_CHECK_WRITER(TZugAnkerSchieneValues, ZugAnkerSchieneEU)
ANKORADE_CHECK_WRITER(TZugProfilschenkelValues, ZugProfilschenkelEU)
ANKORADE_CHECK_WRITER(TZugSchraubeValues, ZugSchraubeEU)
ANKORADE_CHECK_WRITER(TZugBiegungSchieneValues, ZugBiegungSchieneEU)
ANKORADE_CHECK_WRITER(TZugHerausziehenValues, ZugHerausziehenEU)
ANKORADE_CHECK_WRITER(TZugBetonausbruchValues, ZugBetonausbruchEU)
ANKORADE_CHECK_WRITER(TZugZulageBewehrungValues, ZugZulageBewehrungEU)
ANKORADE_CHECK_WRITER(TZugVerbundversagenValues, ZugVerbundversagenEU)

void WriteDesignLoad(const TDesignLoadRecordEU& d, TDesignLoadEU& t) {
    StoreForces(d.f, t);
    Write(d.ZugProfilschenkel, t.ZugProfilschenkel());
    Write(d.ZugSchraube, t.ZugSchraube());
    Write(d.ZugBiegungSchiene, t.ZugBiegungSchiene());
    WriteShearChecksEU(d, t);
}

void WriteAnchor(const TAnchorRecordEU& a, TAnchorLoadEU& t) {
    StoreForces(a.f, t);
    Write(a.ZugAnker, t.ZugAnker());
    Write(a.ZugAnkerSchiene, t.ZugAnkerSchiene());
    Write(a.ZugHerausziehen, t.ZugHerausziehen());
    Write(a.ZugBetonausbruch, t.ZugBetonausbruch());
    // Field and value names differ here: ZugZusatzbewehrung holds TZugZulageBewehrungValues, and
    // ZugVerbundbewehrung holds TZugVerbundversagenValues.
    Write(a.ZugZusatzbewehrung, t.ZugZusatzbewehrung());
    Write(a.ZugVerbundbewehrung, t.ZugVerbundbewehrung());
    WriteShearChecksEU(a, t);
}

}  // namespace

// Children are added and none removed, so the target should be a new load position.
void WriteLoadPositionEU(const TLoadPositionEU& lp, TLaststellungEU& target) {
    target.SetDeltaX(lp.DeltaX);
    for (const TDesignLoadRecordEU& d : lp.designLoads)
        WriteDesignLoad(d, *target.Bemessungslasten().NewDesignlastEU());
    for (const TAnchorRecordEU& a : lp.anchors) WriteAnchor(a, *target.Ankerlasten().NewDesignlastEU());
    WriteOwnChecksEU(lp, target);
    target.Setlb_Zug(lp.lb_Zug);
    target.Setlb_Quer(lp.lb_Quer);
}

TLaststellungEU* AppendLoadPositionEU(const TLoadPositionEU& lp, TLaststellungList& list) {
    // A thousand design loads with their verification objects are thousands of new objects
    // with automatic ids in the tree of the position.
    const TUniversalList::TAutoIDRun ids;
    // Created while ids is alive, so the load position and all its children fall within the same
    // id run, which ends on return.
    TLaststellungEU* target = list.NewLaststellungEU();
    // If the list yields no object, nothing is written and the caller gets null.
    if (target) WriteLoadPositionEU(lp, *target);
    return target;
}
