// Carrying the ids a server gave to saved objects and properties into the other trees and lists
// that refer to them.

#include <algorithm>

#include "NumberLists.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "SaveListWalk.h"
#include "UniSaveList.h"

namespace {

// The saved new objects whose id pair the server changed.
template <typename Visit>
bool ForEachRenumberedObject(const std::vector<RcSavedNewObjectMemory>& saved, Visit visit) {
    // Either half of the id pair may differ for a memory to be visited. The |= does not
    // short-circuit, so visit still runs for later memories after one has reported a replacement.
    bool replaced = false;
    for (const RcSavedNewObjectMemory& m : saved)
        if (m.OldID != m.NewID || m.OldID2 != m.NewID2) replaced |= visit(m);
    return replaced;
}

// Runs a replace-the-first-hit operation until nothing is left to replace.
template <typename ReplaceFirst>
bool ReplaceAll(ReplaceFirst replaceFirst) {
    // The loop ends only when replaceFirst returns false, so a replaced hit must no longer match
    // the search.
    bool replaced = false;
    while (replaceFirst()) replaced = true;
    return replaced;
}

// The lists of a tree: the tree itself and every child list below it.
std::vector<TUniversalList*> ListsOf(TUniversalList& tree) {
    // The root list comes first, then the child lists in the pre-order of their owners. The
    // pointers are a snapshot and hold only while no list of the tree is created or destroyed.
    std::vector<TUniversalList*> lists{&tree};
    for (TUniversalObject* o : PreOrderObjects(tree))
        if (o->ChildList()) lists.push_back(o->ChildList());
    return lists;
}

}  // namespace

bool TUniversalSaveList::Update_SavedTypIDDefinitionForLastPropertyPages(
    TIntegerList2D* LastPropertyPages) const {
    if (!LastPropertyPages) return false;
    bool replaced = false;
    // This tests the type ids instead of using ForEachRenumberedObject, which looks at the
    // object's own id pair: an object can keep its ids while its type is renumbered. The final 0
    // limits the replacement to the TypID column.
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        if (m.OldTypID != m.NewTypID)
            replaced |= LastPropertyPages->SearchAndReplace(m.OldTypID, m.NewTypID, 0);
    return replaced;
}

bool TUniversalSaveList::Update_SavedIDDefinitionForPartedPropertyPages(
    TIntegerDoubleList* PartedPropertyPages) const {
    if (!PartedPropertyPages) return false;
    bool replaced = false;
    // The list stores no ID2, so a memory in which only ID2 changed is passed over.
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        if (m.OldID != m.NewID) replaced |= PartedPropertyPages->SearchAndReplaceIntValue(m.OldID, m.NewID);
    return replaced;
}

bool TUniversalSaveList::Update_SavedConditionPropIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    // The tree is flattened once and reused for each memory, which works because replacing ids
    // inside properties does not move objects.
    const std::vector<TUniversalObject*> objects = PreOrderObjects(*Tree);
    bool replaced = false;
    for (const RcSavedNewPropMemory& m : SavedNewProps) {
        if (m.OldPropID == m.NewPropID) continue;
        // Property ids are matched only within their owner's type, and that type may itself have
        // been renumbered in the same save. OwnerTypIDs therefore yields the type ids to accept,
        // and objects of other types keep their conditions even if the number is the same.
        const std::vector<int32_t> owners = OwnerTypIDs(SavedNewObjects, m.TypID);
        // A condition governs only definitions of its own type.
        for (TUniversalObject* o : objects)
            if (o->Props() && std::count(owners.begin(), owners.end(), o->TypID()) > 0)
                replaced |= o->Props()->FindAndReplace_SourceConditionID(m.OldPropID, m.NewPropID, true);
    }
    return replaced;
}

bool TUniversalSaveList::Update_SavedUnitIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        // ForEachRenumberedObject also passes memories in which only ID2 changed. A unit reference
        // carries just the ID, so the first test skips those before the tree is searched.
        return m.OldID != m.NewID && Tree->FindAndReplace_UnitDefID(m.OldID, m.NewID, true, false);
    });
}

bool TUniversalSaveList::Update_SavedGraphicIDDefinition(TUniversalList* Tree, uint8_t GraphicTyp) const {
    if (!Tree) return false;
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        return m.OldID != m.NewID &&
               Tree->FindAndReplace_GraphicLink_ID(GraphicTyp, m.OldID, m.NewID, true, false);
    });
}

bool TUniversalSaveList::Update_SavedLinkZuordnungDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    // The lists are collected once, since the loop changes only their ZuordnungNr and not the
    // structure of the tree.
    const std::vector<TUniversalList*> lists = ListsOf(*Tree);
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        bool replaced = false;
        for (TUniversalList* list : lists)
            if (m.OldID != m.NewID && list->ZuordnungNr == m.OldID) {
                // Each list that matches is changed, not just the first: with a memory of -7 to
                // 1203, two lists with ZuordnungNr -7 both end at 1203.
                list->ZuordnungNr = m.NewID;
                replaced = true;
            }
        return replaced;
    });
}

bool TUniversalSaveList::Update_SavedZuordnungID_Definition(TUniversalList* Tree) const {
    if (!Tree) return false;
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        return ReplaceAll([&] { return Tree->FindAndReplace_ZuordnungNr(m.OldID, m.NewID, true); });
    });
}

bool TUniversalSaveList::Update_SavedPropSourceIDDefinition(TUniversalList* Tree, int32_t DataDef) const {
    if (!Tree) return false;
    const std::vector<TUniversalObject*> objects = PreOrderObjects(*Tree);
    // Both halves of the id pair are handed on, because a source row stores ID and ID2. A change
    // in ID2 alone therefore counts here, and only long properties are searched.
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        bool replaced = false;
        for (TUniversalObject* o : objects)
            if (o->Props())
                replaced |= o->Props()->FindAndReplace_PropSourceID(m.OldID, m.OldID2, m.NewID, m.NewID2,
                                                                    true, DataDef);
        return replaced;
    });
}

bool TUniversalSaveList::Update_SavedTypImageIDDefinition(TUniversalList* TypTree) const {
    // The image link of a type is its ZuordnungNr, renewed the same way as any assignment.
    return Update_SavedZuordnungID_Definition(TypTree);
}

bool TUniversalSaveList::Update_SavedLinkDocumentIDDefinition(TUniversalList* Tree, uint8_t LinkTyp) const {
    if (!Tree) return false;
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        // A document link is identified by the full pair, so there is no test on OldID alone: a
        // memory that changed just ID2 must still reach the links.
        return Tree->FindAndReplace_DocumentID(LinkTyp, m.OldID, m.NewID, m.OldID2, m.NewID2, true, false);
    });
}

bool TUniversalSaveList::Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* Tree) const {
    if (!Tree) return false;
    const std::vector<TUniversalObject*> objects = PreOrderObjects(*Tree);
    return ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        bool replaced = false;
        // The page link holds a single id, so a change of ID2 alone leaves nothing to do. The
        // search covers short values only, as the link value and not its definition names the
        // page.
        if (m.OldID == m.NewID) return false;
        for (TUniversalObject* o : objects)
            if (o->ShortProps())
                replaced |= o->ShortProps()->FindAndReplace_GraphicLinkPropertyPageID(m.OldID, m.NewID, true);
        return replaced;
    });
}

int TUniversalSaveList::TableReferenzUpdate_AfterTypSave(TUniversalList* ObjectTree) const {
    if (!ObjectTree) return 0;
    const std::vector<TUniversalObject*> objects = PreOrderObjects(*ObjectTree);
    int bound = 0;
    for (TUniversalObject* entry : PreOrderObjects(*this)) {
        // The definitions come from the local type behind the entry, not from the entry's copy, so
        // SourceObject must still be alive. Entries without a source or without properties are
        // skipped.
        const auto* saved = dynamic_cast<const TUniversalSaveObject*>(entry);
        const TUniversalObject* type = saved ? saved->SourceObject : nullptr;
        if (!type || !type->Props()) continue;
        bool hasTable = false;
        for (int i = 0; i < type->Props()->Count() && !hasTable; ++i)
            hasTable = type->Props()->GetItem(i)->PropertyKind() == pkTable;
        if (!hasTable) continue;
        // Objects are matched by the type's current TypID, so one that still carries an older type
        // id is not bound. The type itself is left out in case it lies in the same tree.
        for (TUniversalObject* o : objects)
            if (o != type && o->TypID() == type->TypID() && o->ShortProps()) {
                o->ShortProps()->ReferenzUpdate(type->Props());
                // This counts objects handed to ReferenzUpdate, whether or not their values
                // changed.
                ++bound;
            }
    }
    return bound;
}

void TUniversalSaveList::AfterZuordnungIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    // Calling an empty std::function would throw, so a missing callback ends the method here.
    if (!Proc) return;
    ForEachRenumberedObject(SavedNewObjects, [&](const RcSavedNewObjectMemory& m) {
        // The property slots are 0 because this kind concerns objects. A memory in which only the
        // type changed is not reported, since the helper filters on the id pair.
        Proc(4, m.OldID, m.NewID, m.OldID2, m.NewID2, 0, 0, m.OldTypID, m.NewTypID);
        // Nothing is replaced here, and the helper's result is discarded.
        return false;
    });
}
