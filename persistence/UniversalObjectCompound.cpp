// The object and list operations that look for drawing links and error reports.

#include "PropertyKindsCompound.h"
#include "PropertyKindsLinks.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

// A hit in the long list hides any match in the short one. The result is null when neither list
// exists or matches, and a missing list is not created.
TCustomPropertyObject* TUniversalObject::SearchConstruction(int32_t ConstructionID_,
                                                            int32_t ZeichnungsID_) const {
    if (FProps)
        if (TCustomPropertyObject* found = FProps->SearchConstruction(ConstructionID_, ZeichnungsID_))
            return found;
    return FShortProps ? FShortProps->SearchConstruction(ConstructionID_, ZeichnungsID_) : nullptr;
}

// The list pointer goes on unchecked to both property lists.
TCustomPropertyObject* TUniversalObject::SearchConstructionByList(const TIntegerList* ConstructionList_,
                                                                  int32_t ZeichnungsID_) const {
    if (FProps)
        if (TCustomPropertyObject* found = FProps->SearchConstructionByList(ConstructionList_, ZeichnungsID_))
            return found;
    return FShortProps ? FShortProps->SearchConstructionByList(ConstructionList_, ZeichnungsID_) : nullptr;
}

// Unlike the two searches above, this one ignores the short properties, so null does not mean the
// object has no link there.
TPr_GraphicLink* TUniversalObject::SearchFirstCADConstruction() const {
    return FProps ? FProps->FindFirstCADConstruction() : nullptr;
}

TPr_Error* TUniversalObject::GetError(uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_,
                                      bool /*OnFailGiveFirstError*/) const {
    if (!FProps) return nullptr;
    if (TPr_Error* error = FProps->GetError(FehlerObjektOrt_, FehlerObjektIndex_)) return error;
    // A non-null result need not belong to the requested place and index, so a caller that needs
    // the exact error must compare them.
    return FProps->GetFirstError();
}

TUniversalObject* TUniversalObject::GetPrevObject_WithGraphicLink() const {
    // The walk starts at the owner, so this object's own links never count. For C in B's child
    // list and B in A's, it tests B, then A, and ends at a missing list or owner.
    for (TUniversalObject* o = FParentList ? FParentList->ParentObject() : nullptr; o;
         o = o->ParentList() ? o->ParentList()->ParentObject() : nullptr)
        if (o->ShortProps() && o->ShortProps()->CADConstructionCount(0) > 0) return o;
    return nullptr;
}

TUniversalObject* TUniversalList::SearchObjectByConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_,
                                                             bool OnlyOneLevel) const {
    return FindFirst(
        [&](const TUniversalObject& o) {
            // An object matches through either of its property lists, and the caller gets the
            // object, not the property found.
            return o.SearchConstruction(ConstructionID_, ZeichnungsID_) != nullptr;
        },
        OnlyOneLevel);
}
