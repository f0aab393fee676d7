#pragma once
// What the writers of load-position records into the model's verification objects share: a
// check that did not run leaves its object untouched, the forces of a load go field by field, and
// each check's values are copied as its class's value list says.

#include "CheckRecord.h"
#include "LoadPositionEU.h"
#include "ParameterNachweis.h"
#include "PropertyLists.h"
#include "UniversalObject.h"

// A write into a fresh object adds a known number of short properties: room for all of them at
// once, instead of growing the list four or eight at a time (room only: ids, order and saved
// bytes stay as the setters make them).
inline void ReserveShortProperties(TCustomParameter& p, int count) {
    if (TUniversalObject* uo = p.UO()) uo->PreparePropertyListShort()->ReserveCapacity(count);
}

// A check that ran stores its utilisation and its performed flag; false when it did not run.
inline bool StoreOutcome(const TCheckOutcome& c, TNachweis& n) {
    if (!c.Written) return false;
    n.SetEta(c.Eta);
    n.SetNachweisGefuehrt(c.Gefuehrt);
    return true;
}

template <typename TLoad>
void StoreForces(const TLoadForces& f, TLoad& load) {
    ReserveShortProperties(load, 6 * 3);  // each force in its European, imperial and metric value
    load.Setx(f.x);
    load.SetNd(f.Nd);
    load.SetVyd(f.Vyd);
    load.SetVxd(f.Vxd);
    load.SetDeltaNd(f.DeltaNd);
    load.SetDeltaVd(f.DeltaVd);
}

// The copy of a check into its verification object: outcome, then each value of the class's list
// in the list's order, which is the order of the properties in the file.
#define ANKORADE_WRITE_VALUE(Name, Id) n.Set##Name(c.v.Name);
#define ANKORADE_WRITE_VALUE_DEFAULT(Name, Id, Default) n.Set##Name(c.v.Name);
#define ANKORADE_COUNT_VALUE(Name, Id) +1
#define ANKORADE_COUNT_VALUE_DEFAULT(Name, Id, Default) +1
#define ANKORADE_CHECK_WRITER(Record, Class)                                                                \
    inline void Write(const TCheck<Record>& c, T##Class& n) {                                               \
        if (!c.Written) return;                                                                             \
        /* utilisation, performed flag and the values */                                                    \
        ReserveShortProperties(                                                                             \
            n, 2 ANKORADE_##Class##_VALUES(ANKORADE_COUNT_VALUE, ANKORADE_COUNT_VALUE_DEFAULT,              \
                                           ANKORADE_RECORD_SKIP));                                          \
        StoreOutcome(c, n);                                                                                 \
        ANKORADE_##Class##_VALUES(ANKORADE_WRITE_VALUE, ANKORADE_WRITE_VALUE_DEFAULT, ANKORADE_RECORD_SKIP) \
    }
