/*
 * Owns a set of drawing entities and carries them through creation, change, drawing, copying and
 * XML. AddEntity is the common way in: creating, copying and loading all end there, and it binds
 * the entity's OnChange back to this list, so a later edit returns through EntityChanged to the
 * list's own OnChange. Changes of content also go through DoDataChange, which marks the owning
 * tree node before it calls the listener. The document pointer supplies layers, line types,
 * handles and the current selection, and several methods answer differently without it. Changing
 * methods hold a write bracket, which counts nesting and locks nothing.
 */
#include "CADEntityList.h"

#include <algorithm>
#include <new>

#include "CADDocument.h"
#include "CADLayer.h"
#include "CADXml.h"
#include "EntityHelpers.h"

using CADUtilities::GetXMLEntityKind;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::SetXMLName;

TCAD_EntityList::TCAD_EntityList(TCAD_Document* Document_, TEntityListType ListType_)
    : ListType(ListType_), FDocument(Document_) {}

// Both listeners are cut before the entities go, so nothing that happens while they are destroyed
// can reach a handler whose object may already be half gone.
TCAD_EntityList::~TCAD_EntityList() {
    TWriteBracket w(*this);
    OnChange = nullptr;
    OnDataChange = nullptr;
    // Entities hand their colours back while the list (and its document link) still stands.
    FEntities.clear();
}

// ---- access -----------------------------------------------------------------------------------

TCAD_Entity* TCAD_EntityList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FEntities[static_cast<size_t>(Index)].get();
}

// Linear search by address, not by content. AddEntity refuses null, so asking for nullptr gives
// -1, and TakeEntity relies on that to turn away null and foreign entities alike.
int TCAD_EntityList::IndexOf(const TCAD_Entity* Entity) const {
    for (int i = 0; i < Count(); ++i)
        if (FEntities[static_cast<size_t>(i)].get() == Entity) return i;
    return -1;
}

TCAD_Entity* TCAD_EntityList::GetEntityByHandle(const std::string& ahandle) const {
    for (const auto& e : FEntities)
        if (e->Entityhandle() == ahandle) return e.get();
    return nullptr;
}

// Although const, this can change the document: with no current layer it makes the first one
// current. The defaults set at the top (colour 256, both IDs 0, empty handle) are what a list
// without a document reports.
void TCAD_EntityList::GetCurrentIndexValues(int16_t& ColIndex, int32_t& LayerID, int32_t& LinetypeID,
                                            std::string& Entityhandle) const {
    ColIndex = 256;
    LayerID = 0;
    LinetypeID = 0;
    Entityhandle.clear();
    if (!FDocument) return;
    ColIndex = static_cast<int16_t>(FDocument->CurrentColIndex);
    if (!FDocument->CurrentLayer() && FDocument->Layers().Count() > 0)
        FDocument->SetCurrentLayer(FDocument->Layers().Item(0));
    if (TCAD_Layer* l = FDocument->CurrentLayer()) LayerID = l->ID;
    LinetypeID = FDocument->GetCurrentLTypeID();
}

void TCAD_EntityList::SetDrawStyle(TSelectDrawStyle Value) {
    if (Value == FDrawStyle) return;
    TWriteBracket w(*this);
    FDrawStyle = Value;
}

void TCAD_EntityList::SetBlockColInx(int32_t Value) {
    if (Value == FBlockcolinx) return;
    TWriteBracket w(*this);
    FBlockcolinx = Value;
}

void TCAD_EntityList::SetParentObject(TCAD_EntityListOwner* Value) {
    if (Value == FParentObject) return;
    TWriteBracket w(*this);
    FParentObject = Value;
}

// ---- adding and removing ----------------------------------------------------------------------

void TCAD_EntityList::BindEntity(TCAD_Entity& E) {
    // The callback captures this list's address. It must therefore be cleared whenever an entity
    // leaves the list alive, as TakeEntity and ClearListOnly do; otherwise a later edit would call
    // into a list that no longer holds the entity or no longer exists.
    E.OnChange = [this](TCAD_Entity* Changed) { EntityChanged(Changed); };
}

// Ownership passes to the vector, so the raw pointer is taken first and stays valid for as long as
// the list keeps the entity. Listeners are told last, when the entity is already stored, bound and
// numbered, so a handler may look it up.
TCAD_Entity* TCAD_EntityList::AddEntity(std::unique_ptr<TCAD_Entity> Entity) {
    if (!Entity) return nullptr;
    TWriteBracket w(*this);
    TCAD_Entity* e = Entity.get();
    BindEntity(*e);
    FEntities.push_back(std::move(Entity));
    // Only an empty handle is filled, so an entity that arrives with one keeps it and uses up no
    // number. Without a document the handle stays empty.
    if (e->Entityhandle().empty() && FDocument) e->SetEntityhandle(FDocument->Globals().IncHandseed());
    e->StructureChanged();
    DoChange(this);
    DoDataChange(this);
    return e;
}

TCAD_Entity* TCAD_EntityList::AddEntityWithParent(std::unique_ptr<TCAD_Entity> Entity) {
    if (!Entity) return nullptr;
    TWriteBracket w(*this);
    Entity->SetParentEntityList(this);
    return AddEntity(std::move(Entity));
}

// When the factory cannot make the kind, AddEntity gets null and adds nothing, yet OnChange is
// still raised once from here. After a success the listener is called both by AddEntity and here,
// so handlers must bear repeated calls for one new entity.
TCAD_Entity* TCAD_EntityList::NewItem(uint8_t EntityKind_) {
    TWriteBracket w(*this);
    TCAD_Entity* e = AddEntity(TCAD_EntityFactory::Create(EntityKind_, *this));
    DoChange(this);
    return e;
}

TCAD_Entity* TCAD_EntityList::NewItem(uint8_t EntityKind_, const TCAD_EntitySource& Source) {
    TWriteBracket w(*this);
    TCAD_Entity* e = AddEntity(TCAD_EntityFactory::CreateFor(EntityKind_, *this, Source));
    DoChange(this);
    return e;
}

std::unique_ptr<TCAD_Entity> TCAD_EntityList::TakeEntity(TCAD_Entity* Entity) {
    const int i = IndexOf(Entity);
    if (i < 0) return nullptr;
    TWriteBracket w(*this);
    // Moving out leaves a null pointer in the slot. The slot must be erased before anyone is
    // notified, because the loops of this class dereference their elements without testing them.
    std::unique_ptr<TCAD_Entity> e = std::move(FEntities[static_cast<size_t>(i)]);
    FEntities.erase(FEntities.begin() + i);
    e->OnChange = nullptr;
    DoChange(this);
    DoDataChange(this);
    return e;
}

bool TCAD_EntityList::RemoveEntity(TCAD_Entity* Entity, bool DoDeleteEntity) {
    std::unique_ptr<TCAD_Entity> e = TakeEntity(Entity);
    if (!e) return false;
    // Releasing drops ownership without destroying. The caller must already hold the raw pointer,
    // since only true or false comes back; TakeEntity is the form that returns the owner itself.
    if (!DoDeleteEntity) (void)e.release();  // the caller keeps the entity alive and owns it
    return true;
}

void TCAD_EntityList::Clear() {
    TWriteBracket w(*this);
    FEntities.clear();
    DoChange(this);
    DoDataChange(this);
}

// Takes entities from the back, where removal moves no other element, and then reverses the
// result, so that A, B, C comes out as C, B, A and is returned as A, B, C. Unlike Clear it raises
// only the data change, not OnChange.
std::vector<std::unique_ptr<TCAD_Entity>> TCAD_EntityList::ClearListOnly() {
    TWriteBracket w(*this);
    std::vector<std::unique_ptr<TCAD_Entity>> out;
    out.reserve(FEntities.size());
    while (!FEntities.empty()) {
        out.push_back(std::move(FEntities.back()));
        FEntities.pop_back();
        out.back()->OnChange = nullptr;
    }
    std::reverse(out.begin(), out.end());
    DoDataChange(this);
    return out;
}

void TCAD_EntityList::ChooseAll(bool aChoosed) {
    for (auto& e : FEntities) e->SetChoosed(aChoosed);
}

bool TCAD_EntityList::ReserveCapacity(uint16_t ItemCount_ToReserve) {
    if (ItemCount_ToReserve == 0) return false;
    TWriteBracket w(*this);
    try {
        // The request is added to the present capacity, not to the number of entities: with 3
        // entities in room for 8, asking for 10 reserves at least 18. Repeated calls therefore
        // keep raising the capacity even when nothing was added in between.
        FEntities.reserve(FEntities.capacity() + ItemCount_ToReserve);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

void TCAD_EntityList::ResetCapacity() {
    TWriteBracket w(*this);
    FEntities.shrink_to_fit();
}

// ---- drawing and queries ----------------------------------------------------------------------

void TCAD_EntityList::Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle DrawStyle_,
                                        TParentDrawStates ParentDrawStates, TRenderMode aRenderMode) {
    // The style is stored in the list and outlives the pass, where GetEntityLineWidth reads it
    // later. Passing sdNone leaves the former style in place.
    if (DrawStyle_ != TSelectDrawStyle::sdNone) FDrawStyle = DrawStyle_;
    for (size_t i = 0; i < FEntities.size(); ++i) {
        TCAD_Entity* e = FEntities[i].get();
        if (FDocument) {
            const TCAD_Layer* layer = FDocument->Layers().GetLayer_ByID(e->LayerID());
            // With a document, an entity whose layer ID finds no layer is skipped just like one on
            // a hidden layer. Without a document no layer test is made.
            if (!layer || !layer->Shown()) continue;
        }
        if (!e->Visibility()) continue;
        // A list whose construction is selected draws selected from now on.
        const TCAD_EntityList* own = e->ParentEntityList();
        if (FDocument && own && own->ParentObject() &&
            FDocument->Fang().IsSelected(own->ParentObject()->OwnerID()))
            FDrawStyle = TSelectDrawStyle::sdSelected;
        // Two passes, rmSolidOnly and then rmTransparentOnly, draw each visible entity exactly
        // once, as the two tests are opposites. This lets a caller put opaque entities into the
        // depth buffer before blended ones are drawn over them.
        const bool blended = e->IsBlended();
        const bool draw = aRenderMode == TRenderMode::rmAll ||
                          (aRenderMode == TRenderMode::rmSolidOnly ? !blended : blended);
        if (draw) e->RenderEntity(rci, ParentDrawStates);
    }
}

// The entities widen the two points they are given, so the caller must set starting values first.
// An entity that answers false does not stop the loop; the result is false only if none of them
// had extents, as in an empty list.
bool TCAD_EntityList::max_min_extents(TPoint3D& emax, TPoint3D& emin) {
    TWriteBracket w(*this);
    bool any = false;
    for (auto& e : FEntities)
        if (e->max_min_extents(emax, emin)) any = true;
    return any;
}

void TCAD_EntityList::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI,
                                    TFangResult& Fangresult) {
    for (size_t i = 0; i < FEntities.size(); ++i) FEntities[i]->ClosestVertex(P_, FCI, Fangresult);
}

void TCAD_EntityList::Move_AllEntities(const TPoint3D& Relativ_dPoint) {
    TWriteBracket w(*this);
    for (auto& e : FEntities) e->Move_(Relativ_dPoint);
}

// A list without an owner answers true at once, before the entity's own visibility or its layer is
// looked at. With an owner all conditions must hold: a construction needs its group and floor
// visible, a group needs its floor, and a missing parent counts as invisible. Lists other than
// standard ones then always answer false.
bool TCAD_EntityList::GetEntityVisible(const TCAD_Entity* AEntity) const {
    if (!AEntity) return false;
    const TCAD_EntityListOwner* n = FParentObject;
    if (!n) return true;
    bool v = AEntity->Visibility() && n->OwnerVisible();
    const int32_t type = n->OwnerTypeID();
    auto visibleParent = [](const TCAD_EntityListOwner* p) { return p && p->OwnerVisible(); };
    if (type == 102 || type == 3) {
        const TCAD_EntityListOwner* group = n->OwnerParent();
        v = v && visibleParent(group) && visibleParent(group ? group->OwnerParent() : nullptr);
    } else if (type == 101 || type == 2) {
        v = v && visibleParent(n->OwnerParent());
    }
    v = v && ListType == TEntityListType::eltStandard;
    if (FDocument) {
        const TCAD_Layer* layer = FDocument->Layers().GetLayer_ByID(AEntity->LayerID());
        v = v && layer && layer->Shown();
    }
    return v;
}

// Resolves names in two steps, and the order matters: ByLayer is replaced by the layer's line type
// first, and if that one is itself called ByBlock the second step still resolves it. In a block
// list ByBlock means the document's current line type, elsewhere the first in the table. The
// entity's line type is looked up by ID, the layer's by table position.
const TCAD_LType* TCAD_EntityList::GetEntityLType(const TCAD_Entity* Entity) const {
    if (!FDocument || !Entity) return nullptr;
    const TCAD_LTypeList& types = FDocument->LTypes();
    const TCAD_LType* first = types.Item(0);
    const TCAD_LType* t = types.GetLType_ByID(Entity->LinetypeID());
    if (!t) t = first;
    if (t && t->Name == "ByLayer") {
        // A layer that does not exist (or names no line type) leaves the first line type.
        const TCAD_Layer* layer = FDocument->Layers().GetLayer_ByID(Entity->LayerID());
        const TCAD_LType* byLayer = layer ? types.Item(layer->LinetypeIndex) : nullptr;
        t = byLayer ? byLayer : first;
    }
    if (t && t->Name == "ByBlock")
        t = ListType == TEntityListType::eltBlock ? FDocument->CurrentLType() : first;
    return t;
}

// Adds at most two steps to the entity's own width: one for being chosen, one for a bold selection
// style. In block and line type lists the parent's choice counts as well, but parent and entity
// together still add only one. A chosen entity of width 1 in a list drawn selected and bold gets 1
// + 1 + 1 = 3.
uint8_t TCAD_EntityList::GetEntityLineWidth(const TCAD_Entity* Entity, bool ParentChoosed) const {
    if (!Entity) return 0;
    int w = Entity->LineWidth();
    const bool carried = ListType == TEntityListType::eltBlock || ListType == TEntityListType::eltLinetype;
    if (carried && ParentChoosed)
        ++w;
    else if (Entity->Choosed())
        ++w;
    if (FDrawStyle == TSelectDrawStyle::sdSelected && FDocument) {
        const TCADFang_Style s = FDocument->Fang().FangStyle;
        if (s == TCADFang_Style::fsFangBold || s == TCADFang_Style::fsRed_and_Bold ||
            s == TCADFang_Style::fsBlendedAndBold)
            ++w;
    }
    return static_cast<uint8_t>(w);
}

// ---- copying ----------------------------------------------------------------------------------

TCAD_Entity* TCAD_EntityList::CopyItem(const TCAD_Entity* SourceItem) {
    if (!SourceItem) return nullptr;
    TWriteBracket w(*this);
    std::unique_ptr<TCAD_Entity> copy =
        TCAD_EntityFactory::CreateFor(SourceItem->EntityKind(), *this, {SourceItem, {}});
    if (!copy) return nullptr;
    // The content is copied before AddEntity binds OnChange, so the copy ends up reporting to this
    // list and not to the one it was copied from.
    copy->Assign(*SourceItem);
    TCAD_Entity* e = AddEntity(std::move(copy));
    DoChange(this);
    return e;
}

void TCAD_EntityList::CopyEntityList(const TCAD_EntityList* SourceList) {
    // Copying a list into itself must be refused: each copy is appended to the list being read, so
    // Count would grow with the index and the loop would never end.
    if (!SourceList || SourceList == this) return;
    TWriteBracket w(*this);
    // Entities already here hold colours of this list's document: the list keeps it then, and
    // the copies are made in it too.
    if (FEntities.empty()) FDocument = SourceList->FDocument;
    for (int i = 0; i < SourceList->Count(); ++i) CopyItem(SourceList->Items(i));
}

// A null source simply empties the list, and the listeners are still told. ListType and the owner
// are not taken over; they belong to the place where this list hangs.
void TCAD_EntityList::assign(const TCAD_EntityList* Source) {
    if (Source == this) return;
    TWriteBracket w(*this);
    // The old entities are freed, not dropped: a non-empty target must not leak.
    FEntities.clear();
    if (Source) {
        FEntities.reserve(static_cast<size_t>(Source->Count()));
        // The document must be in place before the first CopyItem, because AddEntity draws missing
        // handles from it.
        FDocument = Source->FDocument;
        FDrawStyle = Source->FDrawStyle;
        FBlockcolinx = Source->FBlockcolinx;
        BlockMaterialInfo = Source->BlockMaterialInfo;
        for (int i = 0; i < Source->Count(); ++i) CopyItem(Source->Items(i));
        ListFlag = Source->ListFlag;
    }
    DoDataChange(this);
    DoChange(this);
}

// ---- change handling --------------------------------------------------------------------------

void TCAD_EntityList::EntityChanged(TCAD_Entity* Entity) {
    // The entity refreshes itself before the listener runs, so a handler sees its updated state.
    // The sender passed on is the entity here but the list itself when entities are added or
    // removed, so a handler must not cast it blindly.
    TWriteBracket w(*this);
    if (FDocument && Entity) Entity->StructureChanged();
    DoChange(Entity);
}

void TCAD_EntityList::EntitiesChanged(const TCAD_EntityList& AEntities) {
    TWriteBracket w(*this);
    for (int i = 0; i < AEntities.Count(); ++i) EntityChanged(AEntities.Items(i));
}

void TCAD_EntityList::DoChange(const void* Sender) {
    TWriteBracket w(*this);
    if (OnChange) OnChange(Sender);
}

void TCAD_EntityList::DoDataChange(const void* Sender) {
    if (FParentObject) FParentObject->MarkChanged();
    if (OnDataChange) OnDataChange(Sender);
}

bool TCAD_EntityList::UsesLayer(int32_t LayerID) const {
    for (const auto& e : FEntities)
        if (e->LayerID() == LayerID) return true;
    return false;
}

bool TCAD_EntityList::UsesLType(int32_t LTypeID) const {
    for (const auto& e : FEntities)
        if (e->LinetypeID() == LTypeID) return true;
    return false;
}

void TCAD_EntityList::ClearAllLtypeELists() {
    TWriteBracket w(*this);
    for (auto& e : FEntities) e->DeleteLineTypeEntityList();
}

// ---- XML --------------------------------------------------------------------------------------

bool TCAD_EntityList::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!aParentNode) return false;
    pugi::xml_node l = aParentNode.append_child("entitylist");
    SetXMLName(l, aName);
    IntToXML(FAccessflag, l, "accessflag");
    IntToXML(FBlockcolinx, l, "FBlockcolinx");
    IntToXML(ListFlag, l, "FListFlag");
    IntToXML(static_cast<int32_t>(FDrawStyle), l, "FDrawStyle");
    IntToXML(static_cast<int32_t>(ListType), l, "FListType");
    bool ok = true;
    // The call stands to the left of the && so that the remaining entities are still written after
    // one has failed; the other way round, the first failure would skip them.
    for (auto& e : FEntities) ok = e->SaveToXML(l, "") && ok;
    return ok;
}

bool TCAD_EntityList::LoadFromXML(pugi::xml_node aEntityListNode) {
    // The list is emptied before the node is checked, so even a missing or wrong node leaves it
    // empty.
    Clear();
    if (!aEntityListNode || std::string(aEntityListNode.name()) != "entitylist") return false;
    bool ok = true;
    int32_t accessflag = FAccessflag;
    for (pugi::xml_node child : aEntityListNode.children()) {
        std::string name;
        // Settings are told from entities by whether GetXMLName finds a name. A named child is
        // used up here even when the name is unknown, and never reaches the entity branch.
        if (GetXMLName(child, name)) {
            if (name == "accessflag")
                accessflag = IntFromXML(child, 0);
            else if (name == "FBlockcolinx")
                FBlockcolinx = IntFromXML(child, 0);
            else if (name == "FListFlag")
                ListFlag = IntFromXML(child, 0);
            else if (name == "FDrawStyle") {
                // Ordinals outside the enumeration fall back to the default.
                const int32_t v = IntFromXML(child, 3);
                FDrawStyle = v >= 0 && v <= 3 ? static_cast<TSelectDrawStyle>(v) : TSelectDrawStyle::sdNone;
            } else if (name == "FListType") {
                const int32_t v = IntFromXML(child, 0);
                ListType = v >= 0 && v <= 5 ? static_cast<TEntityListType>(v) : TEntityListType::eltStandard;
            }
            continue;
        }
        int kind = 0;
        if (std::string(child.name()) != "entity" || !GetXMLEntityKind(child, kind)) continue;
        // The range test has to come before the cast: a kind of 300 would otherwise wrap to 300 -
        // 256 = 44 and create an entity of an unrelated kind.
        TCAD_Entity* e =
            (kind >= 0 && kind <= 255) ? NewItem(static_cast<uint8_t>(kind), {nullptr, child}) : nullptr;
        if (!e) {
            // A kind nobody can make is not silently dropped: the load says it was incomplete.
            ok = false;
            continue;
        }
        ok = e->LoadFromXML(child) && ok;
        // The matrix is rebuilt from the loaded values before the extents, because extents such as
        // those of T3DFace_ are computed through OCS_WCS.
        e->UpdateOCS_WCS();
        e->FEntityOptions.Exclude(TEntityOption::eoOCSWCSDirty);
        e->CalcExtents();
    }
    // The stored counter is read back like the other fields, but the bracket in which the load
    // runs keeps its balance.
    FAccessflag = accessflag;
    return ok;
}

// The matrix belongs to the list, so the pointer is valid only while that list lives. Null means
// that no block transformation applies, either because the entity has no list or because its list
// is not a block.
const Matrix* CADEntities::BlockMatrixOf(const TCAD_Entity& E) {
    const TCAD_EntityList* L = E.ParentEntityList();
    return L && L->ListType == TEntityListType::eltBlock ? &L->parentMatrix() : nullptr;
}
