#pragma once
// What the property lists' replacement operations share (PropertyLists.cpp for the plain kinds,
// PropertyListsCompound.cpp for the compound ones): the change mark kept across a setter, and the
// two restrictions a replacement may be asked for.

#include "PropertyObject.h"

// Keeps Status_Changed as it was across a setter that marks the property changed, unless the
// caller asks for the mark.
class TChangeMarkGuard {
  public:
    TChangeMarkGuard(TCustomPropertyObject* property, bool mark)
        : FProperty(property), FWas(property->Status_Changed()), FMark(mark) {}
    ~TChangeMarkGuard() { FProperty->SetStatus_Changed(FMark || FWas); }
    TChangeMarkGuard(const TChangeMarkGuard&) = delete;
    TChangeMarkGuard& operator=(const TChangeMarkGuard&) = delete;

  private:
    TCustomPropertyObject* FProperty;
    bool FWas;
    bool FMark;
};

// The "ID" restriction: properties with an id above 0 are stored on a server.
inline bool SkipServerSaved(const TCustomPropertyObject* p, bool restrict) { return restrict && p->ID() > 0; }
// The "new" restriction: only properties not yet known to a server.
inline bool SkipNotNew(const TCustomPropertyObject* p, bool restrict) { return restrict && !p->Status_New(); }
