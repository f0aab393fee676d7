/*
 * Holds the object tree of a drawing, in which nodes (floors, groups, constructions) and levels
 * (lists of nodes) alternate. A level owns its nodes, and a node owns its child level and its
 * entity list; the pointers back up own nothing. Searches, drawing and window tests run down from
 * level to node to child level, while the changed mark climbs from a node to the root. Nodes
 * attached to the tree are also entered in an index of IDs, so adding, detaching and renumbering
 * must go through the methods here to keep it in step.
 */
#include "UniCADObject.h"

#include <algorithm>

#include "CADBlocks.h"
#include "CADDocument.h"
#include "CADNodeIds.h"
#include "CADStyleUse.h"

// A floor is known by the named constant or by the number 1, and the two tests below work likewise
// with 2 and 3. Code that compares the constant alone misses nodes with the small numbers.
bool IsFloorTyp(int TypID) { return TypID == kTypFloor || TypID == 1; }
bool IsGroupTyp(int TypID) { return TypID == kTypGroup || TypID == 2; }
bool IsConstructionTyp(int TypID) { return TypID == kTypConstruction || TypID == 3; }

namespace {
// Only a-z is folded, byte by byte: "Wall" equals "WALL", while letters outside ASCII have to
// match exactly.
bool SameNameUpper(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}
}  // namespace

// ---- node

TUniversalCADObject::TUniversalCADObject(int32_t ID_, uint8_t TypID_, int32_t ParentID_,
                                         const std::string& Name_, TUniversalCADList* ParentList_)
    : FName(Name_), FID(ID_), FParentID(ParentID_), FTypID(TypID_), FParentList(ParentList_) {
    // A new node takes over the record attributes of its document. Without a parent list, or with
    // a list that has no document, they stay as declared.
    if (TCAD_Document* doc = ParentList_ ? ParentList_->CADDocument() : nullptr) {
        LastUpdate = doc->LastUpdate;
        UpdateNr = doc->UpdateNr;
        SecurityValue = doc->SecurityValue();
        SortOrder = doc->SortOrder;
    }
}

void TUniversalCADObject::SetName(const std::string& v) {
    FName = v;
    SetStatus_Changed(true);
}

// The children keep the old number as their parent ID; FindAndReplace_ParentID is there to change
// it in them.
void TUniversalCADObject::SetID(int32_t v) {
    if (FIdIndex) {
        // The old number must leave the index before FID is overwritten, since afterwards it is no
        // longer known here. A node outside the tree has no index and just takes the new number.
        FIdIndex->Remove(FID);
        FIdIndex->Add(v);
    }
    FID = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetParentID(int32_t v) {
    FParentID = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetTypID(uint8_t v) {
    FTypID = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetCustomName(const std::string& v) {
    FCustomName = v;
    SetStatus_Changed(true);
}

// Setting the mark climbs to the root, so a look at the top node tells whether something below has
// changed. Clearing touches this node alone and leaves the ancestors marked. Other bits stay: a
// status of 16 becomes 24.
void TUniversalCADObject::SetStatus_Changed(bool v) {
    if (!v) {
        FStatusDef = static_cast<uint8_t>(FStatusDef & ~8);
        return;
    }
    for (TUniversalCADObject* node = this; node; node = node->ParentObject())
        node->FStatusDef = static_cast<uint8_t>(node->FStatusDef | 8);
}

// Marks this node only, neither its children nor the changed bit. Walks that skip a deleted node
// skip its whole branch with it.
void TUniversalCADObject::SetStatus_Deleted(bool v) {
    FStatusDef = static_cast<uint8_t>(v ? (FStatusDef | 16) : (FStatusDef & ~16));
}

void TUniversalCADObject::SetStatus_StandardObject(bool v) {
    FStatusDef = static_cast<uint8_t>(v ? (FStatusDef | 128) : (FStatusDef & ~128));
    SetStatus_Changed(true);
}

// The standard mark, bit 128, survives: 152 (128 + 16 + 8) becomes 128.
void TUniversalCADObject::ResetStatus() { FStatusDef = static_cast<uint8_t>(FStatusDef & ~(8 | 16)); }

// Works on the separate custom status and, unlike SetStatus_Changed, does not climb to the
// parents.
void TUniversalCADObject::SetChanged(bool v) {
    FCustomStatus = v ? (FCustomStatus | 8) : (FCustomStatus & ~8);
}

void TUniversalCADObject::SetVisible(bool v) {
    // Setting the same value again must not mark the branch as changed.
    if (v == FVisible) return;
    FVisible = v;
    SetStatus_Changed(true);
}

TCAD_Document* TUniversalCADObject::GetCADDocument() const {
    return FParentList ? FParentList->CADDocument() : nullptr;
}

bool TUniversalCADObject::HasObjectChilds() const { return FChildList && FChildList->Count() > 0; }

void TUniversalCADObject::PrepareChildList() {
    // The child level takes over the document known at this moment, so a node without a parent
    // list gets a level without a document. An existing level is kept.
    if (!FChildList) FChildList = std::make_unique<TUniversalCADList>(this, GetCADDocument());
}

TUniversalCADObject* TUniversalCADObject::ParentObject() const {
    return FParentList ? FParentList->ParentObject() : nullptr;
}

TUniversalCADObject* TUniversalCADObject::TopObject() {
    TUniversalCADObject* node = this;
    while (TUniversalCADObject* parent = node->ParentObject()) node = parent;
    return node;
}

// The node itself counts as well: one hidden node on the way from here to the root gives false.
bool TUniversalCADObject::Parentsvisible() const {
    for (const TUniversalCADObject* node = this; node; node = node->ParentObject())
        if (!node->FVisible) return false;
    return true;
}

std::string TUniversalCADObject::NameWithParent(const std::string& DelimiterStr) const {
    std::string text = FName;
    // Each ancestor goes in front of the text, so the root ends up first: "C" below "B" below "A"
    // gives "A/B/C" with the delimiter "/".
    for (const TUniversalCADObject* node = ParentObject(); node; node = node->ParentObject())
        text = node->FName + DelimiterStr + text;
    return text;
}

TUniversalCADObject::~TUniversalCADObject() {
    // Descendants go first, while this node is still whole for their destructors.
    if (FChildList) FChildList->Clear();
    FChildList.reset();
    // The entity list loses its way back to this node before it is destroyed, so it cannot reach a
    // node that is half gone.
    if (FEntities) FEntities->SetParentObject(nullptr);
    FEntities.reset();
    // A node that was detached before has no index any more, so its number is not taken out twice.
    if (FIdIndex) FIdIndex->Remove(FID);
    // The document must not keep pointing at a node that is gone.
    if (TCAD_Document* doc = GetCADDocument()) {
        if (doc->CurrentFloor() == this) doc->SetCurrentFloor(nullptr);
        if (doc->CurrentGroup() == this) doc->SetCurrentGroup(nullptr);
        if (doc->CurrentConstruction() == this) doc->SetCurrentConstruction(nullptr);
    }
}

// Moves the node and its whole branch to the given index. The former index is left first, so that
// no number stays behind there; null only takes the branch out.
void TUniversalCADObject::IndexSubtree(TCAD_NodeIds* Index) {
    UnindexSubtree();
    FIdIndex = Index;
    if (!Index) return;
    Index->Add(FID);
    if (FChildList)
        for (int i = 0; i < FChildList->Count(); ++i) FChildList->GetItem(i)->IndexSubtree(Index);
}

void TUniversalCADObject::UnindexSubtree() {
    // A branch enters and leaves the index as a whole, so a node without an index has no indexed
    // children and the walk can end here.
    if (!FIdIndex) return;
    FIdIndex->Remove(FID);
    FIdIndex = nullptr;
    if (FChildList)
        for (int i = 0; i < FChildList->Count(); ++i) FChildList->GetItem(i)->UnindexSubtree();
}

void TUniversalCADObject::Initialize_Standard() {
    // Floors and groups carry a child level, constructions carry entities. Both prepare calls keep
    // what is already there, so this can run twice on one node, as it does for the standard nodes
    // made by NewFloor and NewGroup.
    if (IsFloorTyp(FTypID) || IsGroupTyp(FTypID)) PrepareChildList();
    if (IsConstructionTyp(FTypID)) PrepareEntityList();
}

void TUniversalCADObject::PrepareEntityList() {
    if (FEntities) return;
    FEntities = std::make_unique<TCAD_EntityList>(GetCADDocument(), TEntityListType::eltStandard);
    FEntities->SetParentObject(this);
}

// With onlyOneLevel the node's own list decides alone; otherwise the first filled list found below
// ends the search. An entity list that exists but is empty counts as none.
bool TUniversalCADObject::HasObjectEntities(bool onlyOneLevel) const {
    if (FEntities && FEntities->Count() > 0) return true;
    if (onlyOneLevel || !FChildList) return false;
    for (int i = 0; i < FChildList->Count(); ++i)
        if (FChildList->GetItem(i)->HasObjectEntities(false)) return true;
    return false;
}

// Copies the ID, the parent ID and the status bits too, so source and copy share one number until
// the caller sets another. The parent list is not touched: the node keeps its place in the tree.
void TUniversalCADObject::Assign(const TUniversalCADObject& Source, bool AssignEntities,
                                 bool AssignChildList) {
    if (&Source == this) return;
    FName = Source.FName;
    // Exchanges the numbers in the index while FID still holds the old one.
    if (FIdIndex) {
        FIdIndex->Remove(FID);
        FIdIndex->Add(Source.FID);
    }
    FID = Source.FID;
    FParentID = Source.FParentID;
    FTypID = Source.FTypID;
    CanMove = Source.CanMove;
    FVisible = Source.FVisible;
    FStatusDef = Source.FStatusDef;
    FCustomStatus = Source.FCustomStatus;
    if (AssignEntities) {
        // The list's assign frees what it held first, so the old entities never linger.
        if (Source.FEntities && Source.FEntities->Count() > 0) {
            PrepareEntityList();
            FEntities->assign(Source.FEntities.get());
        } else if (FEntities) {
            // A source without entities empties this list but leaves the list object in place, so
            // pointers to the list stay good.
            FEntities->Clear();
        }
    }
    if (AssignChildList) {
        // The copies are built apart and put in place afterwards: the source may sit inside the
        // very child level that is replaced.
        std::unique_ptr<TUniversalCADList> fresh;
        if (Source.HasObjectChilds()) {
            fresh = std::make_unique<TUniversalCADList>(this, GetCADDocument());
            for (int i = 0; i < Source.FChildList->Count(); ++i) {
                // The temporary level is not this node's child level, so IdIndex returns null for
                // it and the copies stay out of the index for now. Assign then replaces the
                // temporary ID, type and name and brings the deeper levels along.
                TUniversalCADObject* child = fresh->NewItem(kTempCopyID, kTypTempCopy, "Assign_Name");
                child->Assign(*Source.FChildList->GetItem(i), true, true);
            }
        }
        // Source may be freed by this call if it lies below this node, so it must not be read from
        // here on.
        if (FChildList) FChildList->Clear();
        if (fresh) {
            if (!FChildList) FChildList = std::make_unique<TUniversalCADList>(this, GetCADDocument());
            for (auto& child : fresh->ClearListOnly()) {
                // The copy still points to the temporary level, which is gone at the end of this
                // block, so the lasting level has to be set. Add then enters the copy and its
                // branch in the index, if this node has one.
                child->SetParentList(FChildList.get());
                FChildList->Add(std::move(child));
            }
        }
    }
}

// ---- level

TUniversalCADList::TUniversalCADList(TUniversalCADObject* ParentObject_, TCAD_Document* CADDocument_)
    : FCADDocument(CADDocument_), FParentObject(ParentObject_) {}

TUniversalCADList::~TUniversalCADList() = default;

TCAD_NodeIds* TUniversalCADList::IdIndex() const {
    // The top level has an index of its own; lower levels borrow the one of their parent node.
    if (FOwnIdIndex) return FOwnIdIndex;
    // A level is in the tree when it is its parent's own child level and the parent is.
    if (FParentObject && FParentObject->FChildList.get() == this) return FParentObject->FIdIndex;
    return nullptr;
}

// Index must be valid, which Delete checks beforehand. The detached node keeps its parent list
// pointer, and through it the destructor still finds the document to reset the current floor,
// group or construction.
std::unique_ptr<TUniversalCADObject> TUniversalCADList::TakeItem(int Index) {
    std::unique_ptr<TUniversalCADObject> node = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    node->UnindexSubtree();
    return node;
}

// Exchange, Move and Delete use the null for a bad index as their range check.
TUniversalCADObject* TUniversalCADList::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

void TUniversalCADList::Clear() {
    // Freed one by one from the end so that a node's destructor never sees a half-moved vector.
    while (!FItems.empty()) {
        std::unique_ptr<TUniversalCADObject> node = std::move(FItems.back());
        FItems.pop_back();
    }
}

// The caller becomes the owner of the nodes, which have left the index. They still point to this
// level as their parent list, so they need a new one before this level is destroyed.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::ClearListOnly() {
    std::vector<std::unique_ptr<TUniversalCADObject>> nodes;
    nodes.swap(FItems);
    for (const auto& node : nodes) node->UnindexSubtree();
    return nodes;
}

// Sets neither the parent list nor the parent ID: the caller must have done so, or use
// AddWithParent. The return value is the new index, or -1 for null.
int TUniversalCADList::Add(std::unique_ptr<TUniversalCADObject> Item) {
    if (!Item) return -1;
    Item->IndexSubtree(IdIndex());
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

int TUniversalCADList::AddWithParent(std::unique_ptr<TUniversalCADObject> Item) {
    if (!Item) return -1;
    // The parent list comes first, so that the changed mark set by SetParentID climbs the new
    // branch and not the old one.
    Item->SetParentList(this);
    Item->SetParentID(GetParentID());
    return Add(std::move(Item));
}

// The item is taken by reference so that a refusal leaves it with the caller. An index equal to
// Count appends; anything above is refused. As in Add, the parent list and the parent ID are left
// as they are.
bool TUniversalCADList::Insert(int Index, std::unique_ptr<TUniversalCADObject>& Item) {
    if (!Item || Index < 0 || Index > Count()) return false;
    Item->IndexSubtree(IdIndex());
    FItems.insert(FItems.begin() + Index, std::move(Item));
    return true;
}

void TUniversalCADList::Exchange(int Index1, int Index2) {
    if (!GetItem(Index1) || !GetItem(Index2)) return;
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

// NewIndex is the place the node has afterwards: in A, B, C, D a move from 0 to 2 gives B, C, A,
// D, and a move from 3 to 1 gives A, D, B, C. Since the node is taken out before it is put back,
// Count itself is no valid target.
void TUniversalCADList::Move(int CurIndex, int NewIndex) {
    if (!GetItem(CurIndex) || !GetItem(NewIndex) || CurIndex == NewIndex) return;
    std::unique_ptr<TUniversalCADObject> node = std::move(FItems[static_cast<size_t>(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(node));
}

// Null comes back for a bad index as well as for a node that was freed, so with DoFree the result
// does not tell whether something was deleted. Without DoFree the caller owns the node and its
// whole branch.
std::unique_ptr<TUniversalCADObject> TUniversalCADList::Delete(int Index, bool DoFree,
                                                               bool /*onlyonelevel*/) {
    if (!GetItem(Index)) return nullptr;
    std::unique_ptr<TUniversalCADObject> node = TakeItem(Index);
    if (DoFree) return nullptr;
    return node;
}

// Works by ID and not by address: on this level the first node with that number goes, and without
// onlyonelevel the search also continues in the child level of each node that remains. With DoFree
// the result is null even after a hit.
std::unique_ptr<TUniversalCADObject> TUniversalCADList::Remove(const TUniversalCADObject& Item, bool DoFree,
                                                               bool onlyonelevel) {
    // The ID is read before anything goes: Item may be one of the nodes freed below.
    const int32_t id = Item.ID();
    std::unique_ptr<TUniversalCADObject> first;
    int index = IndexOfID(id);
    if (index >= 0) first = Delete(index, DoFree);
    if (!onlyonelevel) {
        for (const auto& node : FItems) {
            if (!node->ChildList()) continue;
            // Stands in for Item, which may be freed by now, and carries nothing but the number.
            // Without a parent list and an index its destructor touches neither the document nor
            // the tree.
            TUniversalCADObject probe(id, 0, 0, "", nullptr);
            std::unique_ptr<TUniversalCADObject> below = node->ChildList()->Remove(probe, DoFree, false);
            // Only the first node found goes back to the caller; a later one is freed at the end
            // of its pass.
            if (!first) first = std::move(below);
        }
    }
    return first;
}

// The returned pointer stays good while the level grows, as the vector moves only the owning
// pointers and not the nodes. The child level and the entity list are left to Initialize_Standard
// or Assign.
TUniversalCADObject* TUniversalCADList::NewItem(int32_t ID_, uint8_t TypID_, const std::string& Name_) {
    auto node = std::make_unique<TUniversalCADObject>(ID_, TypID_, GetParentID(), Name_, this);
    TUniversalCADObject* raw = node.get();
    raw->IndexSubtree(IdIndex());
    FItems.push_back(std::move(node));
    return raw;
}

// Creates a whole branch: the floor, a standard group in it and, through NewGroup, a standard
// construction in that. Afterwards all three are the current ones of the document. Without a
// document they all get the ID 0.
TUniversalCADObject* TUniversalCADList::NewFloor(const std::string& Name_) {
    const int32_t id = FCADDocument ? FCADDocument->FindNextFreeID() : 0;
    TUniversalCADObject* floor = NewItem(id, kTypFloor, Name_);
    floor->Initialize_Standard();
    if (FCADDocument) FCADDocument->SetCurrentFloor(floor);
    // The child level exists because Initialize_Standard has just prepared it for this type.
    TUniversalCADObject* group = floor->ChildList()->NewGroup(kStandardNodeName);
    group->Initialize_Standard();
    group->SetStatus_StandardObject(true);
    return floor;
}

TUniversalCADObject* TUniversalCADList::NewGroup(const std::string& Name_) {
    const int32_t id = FCADDocument ? FCADDocument->FindNextFreeID() : 0;
    TUniversalCADObject* group = NewItem(id, kTypGroup, Name_);
    group->Initialize_Standard();
    // A group that is alone on its level becomes the standard one, whatever its name.
    if (Count() == 1) group->SetStatus_StandardObject(true);
    TUniversalCADObject* construction = group->ChildList()->NewConstruction(kStandardNodeName);
    construction->Initialize_Standard();
    construction->SetStatus_StandardObject(true);
    if (FCADDocument) FCADDocument->SetCurrentGroup(group);
    return group;
}

TUniversalCADObject* TUniversalCADList::NewConstruction(const std::string& Name_) {
    const int32_t id = FCADDocument ? FCADDocument->FindNextFreeID() : 0;
    TUniversalCADObject* construction = NewItem(id, kTypConstruction, Name_);
    construction->Initialize_Standard();
    if (Count() == 1) construction->SetStatus_StandardObject(true);
    if (FCADDocument) FCADDocument->SetCurrentConstruction(construction);
    return construction;
}

// The new node stands at the end of this level and, after Assign, carries the ID and the parent ID
// of the item copied. A caller that needs a number of its own must set it afterwards.
TUniversalCADObject* TUniversalCADList::CopyItem(const TUniversalCADObject& ItemToCopy, bool CopyEntities,
                                                 bool /*CopyBlocks*/, bool CopyChildLists) {
    TUniversalCADObject* copy = NewItem(kTempCopyID, kTypTempCopy, "");
    copy->Assign(ItemToCopy, CopyEntities, CopyChildLists);
    return copy;
}

int TUniversalCADList::IndexOfName(const std::string& Item_Name) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->Name() == Item_Name) return i;
    return -1;
}

int TUniversalCADList::IndexOfID(int32_t ID_) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->ID() == ID_) return i;
    return -1;
}

// Compares numbers, not addresses: another object with the same ID is found as well.
int TUniversalCADList::IndexOfObject(const TUniversalCADObject& UniObject) const {
    return IndexOfID(UniObject.ID());
}

namespace {
// Visits a node before its children and those before the next sibling, and returns the first match
// in that order. Hidden and deleted nodes are searched too.
template <typename Match>
TUniversalCADObject* SearchTree(const TUniversalCADList& level, bool OnlyOneLevel, const Match& match) {
    for (int i = 0; i < level.Count(); ++i) {
        TUniversalCADObject* node = level.GetItem(i);
        if (match(*node)) return node;
        if (!OnlyOneLevel && node->ChildList())
            if (TUniversalCADObject* found = SearchTree(*node->ChildList(), false, match)) return found;
    }
    return nullptr;
}
}  // namespace

TUniversalCADObject* TUniversalCADList::SearchObjectByID(int32_t ID_, bool OnlyOneLevel) const {
    return SearchTree(*this, OnlyOneLevel, [ID_](const TUniversalCADObject& n) { return n.ID() == ID_; });
}

TUniversalCADObject* TUniversalCADList::SearchObjectBySortOrder(int32_t SortOrder_, bool OnlyOneLevel) const {
    return SearchTree(*this, OnlyOneLevel,
                      [SortOrder_](const TUniversalCADObject& n) { return n.SortOrder == SortOrder_; });
}

TUniversalCADObject* TUniversalCADList::SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                                           bool CheckUppercase) const {
    return SearchTree(*this, OnlyOneLevel, [&](const TUniversalCADObject& n) {
        return CheckUppercase ? SameNameUpper(n.Name(), Item_Name) : n.Name() == Item_Name;
    });
}

// Nodes on the top level have no parent object and get 0 as their parent ID.
int32_t TUniversalCADList::GetParentID() const { return FParentObject ? FParentObject->ID() : 0; }

// Nodes marked as deleted are counted until they are really taken out.
int TUniversalCADList::CountOfAllObjects() const {
    int count = Count();
    for (const auto& node : FItems)
        if (node->ChildList()) count += node->ChildList()->CountOfAllObjects();
    return count;
}

// Climbs until a level has no parent object or its parent object is in no list; for a detached
// branch this is the top of that branch, not of the drawing.
TUniversalCADList* TUniversalCADList::TopList() {
    TUniversalCADList* level = this;
    while (level->FParentObject && level->FParentObject->ParentList())
        level = level->FParentObject->ParentList();
    return level;
}

// The top level is 1; below it the type of the parent node gives the depth, so a parent of type
// 100 gives 2 and one of type 101 gives 3.
int TUniversalCADList::Level() const { return FParentObject ? FParentObject->TypID() - 98 : 1; }

// The mark is set here because NewFloor does not set it on the floor, and NewGroup and
// NewConstruction do so only for the first node of a level. Any other type creates nothing.
void TUniversalCADList::Initialize_Standard(int TypID) {
    TUniversalCADObject* node = nullptr;
    if (TypID == kTypFloor)
        node = NewFloor(kStandardNodeName);
    else if (TypID == kTypGroup)
        node = NewGroup(kStandardNodeName);
    else if (TypID == kTypConstruction)
        node = NewConstruction(kStandardNodeName);
    if (node) node->SetStatus_StandardObject(true);
}

bool TUniversalCADList::ReplaceParentID(int32_t OldParentID_, int32_t NewParentID_, bool SetStatus_Changed,
                                        bool StopAfterFirstObject, bool& Stop) {
    bool replaced = false;
    for (const auto& node : FItems) {
        if (node->ParentID() == OldParentID_) {
            // Written directly, since SetParentID would mark the node as changed even when the
            // caller does not want that.
            node->FParentID = NewParentID_;
            if (SetStatus_Changed) node->SetStatus_Changed(true);
            replaced = true;
            if (StopAfterFirstObject) {
                // Stop tells the callers further up to end their loops too; the return value alone
                // cannot, as it is also true when the replacing should go on.
                Stop = true;
                return true;
            }
        }
        if (node->ChildList()) {
            // The call stands left of the || so that the child level is searched even when
            // something was replaced before.
            replaced = node->ChildList()->ReplaceParentID(OldParentID_, NewParentID_, SetStatus_Changed,
                                                          StopAfterFirstObject, Stop) ||
                       replaced;
            if (Stop) return true;
        }
    }
    return replaced;
}

// With 7 and 40, each node below this level that holds 7 as its parent ID gets 40, or just the
// first one with StopAfterFirstObject. The IDs of the nodes themselves stay, and so does their
// place in the tree.
bool TUniversalCADList::FindAndReplace_ParentID(int32_t OldParentID_, int32_t NewParentID_,
                                                bool SetStatus_Changed, bool StopAfterFirstObject) {
    bool stop = false;
    return ReplaceParentID(OldParentID_, NewParentID_, SetStatus_Changed, StopAfterFirstObject, stop);
}

bool TUniversalCADList::NameUsedBelow(const std::string& Name) const {
    return SearchObjectByName(Name, false, false) != nullptr;
}

// Appends the first free number: if "Wall" and "Wall1" are taken, "Wall" gives "Wall2". Letter
// case counts, and only names on this level and below are compared, so a name unique in the whole
// drawing needs the top level. An empty name stays empty.
std::string TUniversalCADList::FindName_AlsEindeutig(const std::string& CurName) const {
    if (CurName.empty()) return {};
    if (!NameUsedBelow(CurName)) return CurName;
    for (int n = 1;; ++n) {
        std::string candidate = CurName + std::to_string(n);
        if (!NameUsedBelow(candidate)) return candidate;
    }
}

// ---- entities of nodes

namespace {
bool LayerVisible(const TCAD_Entity& e) { return e.IsLayerVisible(); }
}  // namespace

void TUniversalCADObject::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) const {
    // Leaving out a node leaves out its whole branch, here as in the level's version.
    if (Status_Deleted()) return;
    if (OnlyVisibleConstructions && !FVisible) return;
    if (FEntities) FEntities->max_min_extents(emax, emin);
    if (FChildList) FChildList->UpdateLimits(emax, emin, OnlyVisibleConstructions);
}

void TUniversalCADObject::FindEntities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                                  const TWinPoint& Pmax,
                                                  std::vector<TCAD_Entity*>& Selection) const {
    // A hidden node hides everything below it, even children that are visible themselves.
    if (!FVisible) return;
    if (FEntities)
        for (int i = 0; i < FEntities->Count(); ++i) {
            TCAD_Entity* e = FEntities->Items(i);
            // Hits are appended to what Selection already holds, a node's own entities before
            // those of its children. Entities on a hidden layer are left out.
            if (e->IsInsideRect3D(FangContext, Pmin, Pmax) && LayerVisible(*e)) Selection.push_back(e);
        }
    if (FChildList) FChildList->FindEntities_InsideRect(FangContext, Pmin, Pmax, Selection);
}

void TUniversalCADObject::FindEntities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                                   const TWinPoint& Pmax,
                                                   std::vector<TCAD_Entity*>& Selection) const {
    if (!FVisible) return;
    if (FEntities)
        for (int i = 0; i < FEntities->Count(); ++i) {
            TCAD_Entity* e = FEntities->Items(i);
            if (e->IsTouchRect3D(FangContext, Pmin, Pmax) && LayerVisible(*e)) Selection.push_back(e);
        }
    if (FChildList) FChildList->FindEntities_TouchedRect(FangContext, Pmin, Pmax, Selection);
}

bool TUniversalCADObject::Entities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                              const TWinPoint& Pmax) const {
    if (!FVisible) return false;
    if (FEntities)
        for (int i = 0; i < FEntities->Count(); ++i) {
            TCAD_Entity* e = FEntities->Items(i);
            if (e->IsInsideRect3D(FangContext, Pmin, Pmax) && LayerVisible(*e)) return true;
        }
    return FChildList && FChildList->Entities_InsideRect(FangContext, Pmin, Pmax);
}

bool TUniversalCADObject::Entities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                               const TWinPoint& Pmax) const {
    if (!FVisible) return false;
    if (FEntities)
        for (int i = 0; i < FEntities->Count(); ++i) {
            TCAD_Entity* e = FEntities->Items(i);
            if (e->IsTouchRect3D(FangContext, Pmin, Pmax) && LayerVisible(*e)) return true;
        }
    return FChildList && FChildList->Entities_TouchedRect(FangContext, Pmin, Pmax);
}

void TUniversalCADObject::NotifyEntitiesChanged() {
    // Goes down the whole branch, hidden and deleted nodes included, in turn with
    // NotifyEntityLists of the levels.
    if (FEntities) FEntities->EntitiesChanged(*FEntities);
    if (FChildList) FChildList->NotifyEntityLists();
}

// ---- entities of levels

void TUniversalCADList::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) const {
    for (const auto& node : FItems) {
        // A deleted node is gone for the drawing: it must not widen zoom-all either.
        if (node->Status_Deleted()) continue;
        if (OnlyVisibleConstructions && !node->Visible()) continue;
        if (node->Entities()) node->Entities()->max_min_extents(emax, emin);
        if (node->ChildList()) node->ChildList()->UpdateLimits(emax, emin, OnlyVisibleConstructions);
    }
}

void TUniversalCADList::Render(TRenderContextInfo& rci, const TDrawOptions& DrawOptions,
                               TParentDrawStates ParentDrawStates, TRenderMode aRenderMode) {
    const bool shellFang = DrawOptions.DrawItems.Contains(TDrawItem::diShellFang);
    const bool linked = DrawOptions.DrawItems.Contains(TDrawItem::diLinked);
    for (const auto& node : FItems) {
        bool drawn = node->Visible() && !node->Status_Deleted();
        // A pass for diShellFang draws just the nodes with ShellFang, and one for diLinked alone
        // draws them without looking at the selection. In other passes sdNotSelected leaves out
        // the nodes that are selected. A node left out takes its child levels with it.
        if (shellFang || linked) {
            if (shellFang) drawn = drawn && node->ShellFang;
        } else if (DrawOptions.SelectDrawStyle == TSelectDrawStyle::sdNotSelected && FCADDocument) {
            drawn = drawn && !FCADDocument->Fang().IsSelected(node->ID());
        }
        if (!drawn) continue;
        if (node->Entities())
            node->Entities()->Render_Primitives(rci, DrawOptions.SelectDrawStyle, ParentDrawStates,
                                                aRenderMode);
        if (node->ChildList()) node->ChildList()->Render(rci, DrawOptions, ParentDrawStates, aRenderMode);
    }
}

void TUniversalCADList::NotifyEntityLists() {
    for (const auto& node : FItems) node->NotifyEntitiesChanged();
}

// Each node tests its own entities before its child level, and all of them write to the same
// Fangresult. With StopAfterFirstSuccess an Entity already set on entry counts as a success, so
// the caller has to pass a result without one.
void TUniversalCADList::PunktFang(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                                  bool StopAfterFirstSuccess) {
    for (const auto& node : FItems) {
        if (!node->Visible() || node->Status_Deleted()) continue;
        if (node->Entities()) node->Entities()->ClosestVertex(P_, FCI, Fangresult);
        if (StopAfterFirstSuccess && Fangresult.Entity) return;
        if (node->ChildList()) {
            node->ChildList()->PunktFang(P_, FCI, Fangresult, StopAfterFirstSuccess);
            if (StopAfterFirstSuccess && Fangresult.Entity) return;
        }
    }
}

void TUniversalCADList::SearchConstruction_FromCAD3D(const TWinPoint& P, const TFangContextInfo& FangContext,
                                                     const TWinPoint& Pmin, const TWinPoint& Pmax,
                                                     std::vector<int32_t>& SelectionList) const {
    for (const auto& node : FItems) {
        // A node without ShellFang closes its whole branch to this search, not just its own
        // entities.
        if (!node->Visible() || !node->ShellFang || node->Status_Deleted()) continue;
        if (node->Entities() && IsConstructionTyp(node->TypID())) {
            const TCAD_EntityList& list = *node->Entities();
            for (int i = 0; i < list.Count(); ++i) {
                TCAD_Entity* e = list.Items(i);
                if (!LayerVisible(*e)) continue;
                if (e->IsTouchRect3D(FangContext, Pmin, Pmax) ||
                    e->Is_Point_Inside_Object3D(P, FangContext)) {
                    SelectionList.push_back(node->ID());
                    // One hit is enough; going on would enter the same ID several times.
                    break;
                }
            }
        }
        if (node->ChildList())
            node->ChildList()->SearchConstruction_FromCAD3D(P, FangContext, Pmin, Pmax, SelectionList);
    }
}

void TUniversalCADList::FindEntities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                                 const TWinPoint& Pmax,
                                                 std::vector<TCAD_Entity*>& Selection) const {
    for (const auto& node : FItems) node->FindEntities_TouchedRect(FangContext, Pmin, Pmax, Selection);
}

void TUniversalCADList::FindEntities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                                const TWinPoint& Pmax,
                                                std::vector<TCAD_Entity*>& Selection) const {
    for (const auto& node : FItems) node->FindEntities_InsideRect(FangContext, Pmin, Pmax, Selection);
}

namespace {
// Bit of QZFlag that keeps an entity out of the level's window tests.
constexpr int32_t kNoWindowTestFlag = 64;

// Ends at the first entity that passes. An entity with a QZFlag of 65 is left out, since 65 & 64
// is not 0; one with a flag of 1 is tested.
template <typename Test>
bool AnyEntityInWindow(const TUniversalCADList& level, const Test& test) {
    for (int n = 0; n < level.Count(); ++n) {
        const TUniversalCADObject* node = level.GetItem(n);
        if (!node->Visible()) continue;
        if (const TCAD_EntityList* list = node->Entities())
            for (int i = 0; i < list->Count(); ++i) {
                TCAD_Entity* e = list->Items(i);
                if ((e->QZFlag() & kNoWindowTestFlag) == 0 && LayerVisible(*e) && test(*e)) return true;
            }
        if (node->ChildList() && AnyEntityInWindow(*node->ChildList(), test)) return true;
    }
    return false;
}

// Looks at hidden and deleted nodes and at hidden layers too, because their entities still refer
// to the layer or style asked for. Skipping them would report something as unused that the tree
// still names.
template <typename Test>
bool AnyEntity(const TUniversalCADList& level, const Test& test) {
    for (int n = 0; n < level.Count(); ++n) {
        const TUniversalCADObject* node = level.GetItem(n);
        if (const TCAD_EntityList* list = node->Entities())
            for (int i = 0; i < list->Count(); ++i)
                if (test(*list->Items(i))) return true;
        if (node->ChildList() && AnyEntity(*node->ChildList(), test)) return true;
    }
    return false;
}
}  // namespace

bool TUniversalCADList::Entities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                             const TWinPoint& Pmax) const {
    return AnyEntityInWindow(*this, [&](TCAD_Entity& e) { return e.IsTouchRect3D(FangContext, Pmin, Pmax); });
}

bool TUniversalCADList::Entities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                            const TWinPoint& Pmax) const {
    return AnyEntityInWindow(*this,
                             [&](TCAD_Entity& e) { return e.IsInsideRect3D(FangContext, Pmin, Pmax); });
}

// The four queries use different keys: layers and linetypes are found by ID, text styles by name
// and dimension styles by handle.
bool TUniversalCADList::IsLayerUsed(int32_t LayerID_) const {
    return AnyEntity(*this, [LayerID_](const TCAD_Entity& e) { return e.LayerID() == LayerID_; });
}

bool TUniversalCADList::IsLTypeUsed(int32_t LTypeID_) const {
    return AnyEntity(*this, [LTypeID_](const TCAD_Entity& e) { return e.LinetypeID() == LTypeID_; });
}

bool TUniversalCADList::IsStyleUsed(const std::string& Stylename_) const {
    return AnyEntity(*this,
                     [&Stylename_](const TCAD_Entity& e) { return EntityUsesTextStyle(e, Stylename_); });
}

bool TUniversalCADList::IsDimStyleUsed(const std::string& DimStyleHandle_) const {
    return AnyEntity(
        *this, [&DimStyleHandle_](const TCAD_Entity& e) { return EntityUsesDimStyle(e, DimStyleHandle_); });
}

// The list names the entities to keep, so an empty list removes the entities of all nodes on this
// level and below.
void TUniversalCADList::DeleteNotUsedEntities(const std::vector<std::string>& Entityhandlelist) {
    for (const auto& node : FItems) {
        if (TCAD_EntityList* list = node->Entities()) {
            bool removed = false;
            // Runs from the end, because a removal moves up the entities behind it.
            for (int i = list->Count() - 1; i >= 0; --i) {
                TCAD_Entity* e = list->Items(i);
                // RemoveEntity stands left of the || so that it is called for each entity not in
                // the list, even after one has been removed.
                if (std::find(Entityhandlelist.begin(), Entityhandlelist.end(), e->Entityhandle()) ==
                    Entityhandlelist.end())
                    removed = list->RemoveEntity(e, true) || removed;
            }
            if (removed) node->SetStatus_Changed(true);
        }
        if (node->ChildList()) node->ChildList()->DeleteNotUsedEntities(Entityhandlelist);
    }
}

void TUniversalCADList::DeleteEmptyObjects() {
    // Runs from the end, as Delete shortens the level. Child levels are cleared before the node
    // itself is looked at.
    for (int i = Count() - 1; i >= 0; --i) {
        TUniversalCADObject* node = FItems[static_cast<size_t>(i)].get();
        if (node->ChildList()) node->ChildList()->DeleteEmptyObjects();
        // Only constructions are removed. Floors and groups stay even when nothing is left in
        // them, and so does a construction with the standard name.
        if (!IsConstructionTyp(node->TypID()) || node->HasObjectEntities(false) ||
            node->Name() == kStandardNodeName)
            continue;
        // The sign of the ID decides: an empty construction with the ID -5 is freed at once, one
        // with the ID 12 stays in the level and is only marked as deleted.
        if (node->ID() < 0)
            Delete(i, true);
        else
            node->SetStatus_Deleted(true);
    }
}

// Hidden and deleted nodes are searched as well. When a handle occurs twice, the node's own list
// goes before its child level and that before the next sibling.
TCAD_Entity* TUniversalCADList::GetEntityByHandle(const std::string& ahandle, bool onlyonelevel) const {
    for (const auto& node : FItems) {
        if (node->Entities())
            if (TCAD_Entity* e = node->Entities()->GetEntityByHandle(ahandle)) return e;
        if (!onlyonelevel && node->ChildList())
            if (TCAD_Entity* e = node->ChildList()->GetEntityByHandle(ahandle, false)) return e;
    }
    return nullptr;
}

TUniversalCADObject* TUniversalCADList::SearchObjectByEntityList(const TCAD_EntityList* EntityList,
                                                                 bool OnlyOneLevel) const {
    return SearchTree(*this, OnlyOneLevel, [EntityList](const TUniversalCADObject& n) {
        // Without the check for null, a null argument would match the first node that has no
        // entity list.
        return EntityList && n.Entities() == EntityList;
    });
}

namespace UniCADObject {

namespace {
// Covers the nodes of this level and of all levels below, whether visible or not.
void ClearLevel(TUniversalCADList& level) {
    for (int i = 0; i < level.Count(); ++i) {
        TUniversalCADObject* node = level.GetItem(i);
        if (node->Entities()) node->Entities()->ClearAllLtypeELists();
        if (node->ChildList()) ClearLevel(*node->ChildList());
    }
}
}  // namespace

// Block entities belong to no node of the floor tree, so the lists of the blocks are cleared in a
// loop of their own.
void ClearLinetypeEntityLists(TCAD_Document& Document) {
    ClearLevel(Document.Floors());
    TCAD_BlockList& blocks = Document.Blockliste();
    for (int i = 0; i < blocks.Count(); ++i) blocks.Item(i)->EntityList().ClearAllLtypeELists();
}

}  // namespace UniCADObject
