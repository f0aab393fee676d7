/*
 * Manages the paper spaces of a drawing, each with its own entity list and matrix. The table owns
 * the spaces and forwards their change events, with the space as sender, through the handler that
 * Route installs. Add and NewPaperSpace both append, but only Add raises the table's own OnChange.
 * Lookups by name or handle return the first match in table order, and Item turns a failed search
 * into null. Unlike the model-space table, this one may be empty.
 */
#include "CADPaperSpaces.h"

#include "VectorMath.h"

TCAD_PaperSpace::TCAD_PaperSpace(TCAD_Document* ADocument)
    : FMatrix(IdentityMatrix),
      FDocument(ADocument),
      FEntityList(std::make_unique<TCAD_EntityList>(ADocument, TEntityListType::eltStandard)) {
    // Negating y and z is a half turn about the x axis: a point (10, 20, 0) maps to (10, -20, 0).
    // With two signs changed the matrix does not mirror.
    FMatrix.val[1][1] = -1.0;
    FMatrix.val[2][2] = -1.0;
}

TCAD_PaperSpace::~TCAD_PaperSpace() = default;

// The entities go into this space's existing list object, which is not replaced. The matrix is not
// copied. Fields are written directly, so one OnChange covers the whole copy.
void TCAD_PaperSpace::assign(const TCAD_PaperSpace& Source) {
    if (&Source == this) return;
    FName = Source.FName;
    FHandle = Source.FHandle;
    FFlag = Source.FFlag;
    FXRefPath = Source.FXRefPath;
    FBasePoint = Source.FBasePoint;
    FDescription = Source.FDescription;
    FLayoutObjHandle = Source.FLayoutObjHandle;
    FEntityList->assign(Source.FEntityList.get());
    Changed();
}

// Null and the space's own list are ignored; otherwise the content is copied in, the caller keeps
// its list, and no OnChange is raised.
void TCAD_PaperSpace::SetEntityList(const TCAD_EntityList* Value) {
    if (Value && Value != FEntityList.get()) FEntityList->assign(Value);
}

TCAD_Entity* TCAD_PaperSpace::GetEntityByHandle(const std::string& Handle) const {
    return FEntityList->GetEntityByHandle(Handle);
}

// Passes on what the entity list measures without applying the space's matrix; a caller that needs
// it takes it from OCS.
bool TCAD_PaperSpace::max_min_extents(TPoint3D& emax, TPoint3D& emin) {
    return FEntityList->max_min_extents(emax, emin);
}

void TCAD_PaperSpace::SetName(const std::string& v) {
    if (v == FName) return;
    FName = v;
    Changed();
}

void TCAD_PaperSpace::SetPaperSpaceHandle(const std::string& v) {
    if (v == FHandle) return;
    FHandle = v;
    Changed();
}

void TCAD_PaperSpace::SetFlag(uint8_t v) {
    if (v == FFlag) return;
    FFlag = v;
    Changed();
}

void TCAD_PaperSpace::SetBasePoint(const TPoint3D& v) {
    if (CADUtilities::SamePoint3D(v, FBasePoint)) return;
    FBasePoint = v;
    Changed();
}

void TCAD_PaperSpace::SetDescription(const std::string& v) {
    if (CADNames::SameTextNoCase(v, FDescription)) return;
    FDescription = v;
    Changed();
}

void TCAD_PaperSpace::SetLayoutObjHandle(const std::string& v) {
    FLayoutObjHandle = v;
    Changed();
}

TCAD_PaperSpaceList::TCAD_PaperSpaceList(TCAD_Document* ADocument) : FDocument(ADocument) {
    UniObjectID = -6;
}

TCAD_PaperSpace* TCAD_PaperSpaceList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FList[static_cast<size_t>(Index)].get();
}

void TCAD_PaperSpaceList::Clear() {
    FList.clear();
    RaiseEvent(OnChange, this);
}

// The handler captures the table's address, so a space must not raise changes after its table is
// gone.
void TCAD_PaperSpaceList::Route(TCAD_PaperSpace& Space) {
    Space.OnChange = [this](void* Sender) { RaiseEvent(OnChange, Sender); };
}

int TCAD_PaperSpaceList::Add(std::unique_ptr<TCAD_PaperSpace> PaperSpace) {
    if (!PaperSpace) return -1;
    Route(*PaperSpace);
    FList.push_back(std::move(PaperSpace));
    // Raised after the append, so a handler already finds the space in the table.
    RaiseEvent(OnChange, this);
    return Count() - 1;
}

// Appends without looking for an equal name; Create_Or_Find_PaperSpace is the call that avoids
// duplicates. The name is set before routing, so it raises no event on the table.
TCAD_PaperSpace* TCAD_PaperSpaceList::NewPaperSpace(const std::string& PaperSpaceName) {
    auto space = std::make_unique<TCAD_PaperSpace>(FDocument);
    space->SetName(PaperSpaceName);
    Route(*space);
    FList.push_back(std::move(space));
    return FList.back().get();
}

// Letter case does not matter: asking for "LAYOUT1" returns the index of an existing "Layout1",
// whose spelling stays.
int TCAD_PaperSpaceList::Create_Or_Find_PaperSpace(const std::string& PaperSpaceName) {
    int index = IndexOfName(PaperSpaceName);
    if (index >= 0) return index;
    auto space = std::make_unique<TCAD_PaperSpace>(FDocument);
    space->SetName(PaperSpaceName);
    return Add(std::move(space));
}

int TCAD_PaperSpaceList::IndexOfName(const std::string& PaperSpaceName) const {
    for (int i = 0; i < Count(); ++i)
        if (CADNames::SameTextNoCase(FList[static_cast<size_t>(i)]->Name(), PaperSpaceName)) return i;
    return -1;
}

int TCAD_PaperSpaceList::IndexOfHandle(const std::string& PaperSpaceHandle) const {
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<size_t>(i)]->PaperSpaceHandle() == PaperSpaceHandle) return i;
    return -1;
}

TCAD_PaperSpace* TCAD_PaperSpaceList::GetPaperSpace(const std::string& PaperSpaceName) const {
    return Item(IndexOfName(PaperSpaceName));
}

TCAD_PaperSpace* TCAD_PaperSpaceList::GetPaperSpace_ByHandle(const std::string& PaperSpaceHandle) const {
    return Item(IndexOfHandle(PaperSpaceHandle));
}

// Frees the space with its entity list and moves later spaces down by one, so pointers to it and
// stored indices become stale. No OnChange is raised.
bool TCAD_PaperSpaceList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    FList.erase(FList.begin() + Index);
    return true;
}

// The returned index is the one before removal; afterwards it denotes the next space, if there is
// one.
int TCAD_PaperSpaceList::Remove(const std::string& PaperSpaceName) {
    int index = IndexOfName(PaperSpaceName);
    if (index >= 0) Delete(index);
    return index;
}

TCAD_Entity* TCAD_PaperSpaceList::GetEntityByHandle(const std::string& Handle) const {
    for (const auto& space : FList)
        if (TCAD_Entity* e = space->GetEntityByHandle(Handle)) return e;
    return nullptr;
}

void TCAD_PaperSpaceList::Assign(const TCAD_PaperSpaceList& Source) {
    // Clear would empty the source as well if both were the same table.
    if (&Source == this) return;
    Clear();
    // NewPaperSpace keeps the order and equal names of the source. Each assign then raises
    // OnChange through the route, after the one from Clear.
    for (const auto& space : Source.FList) NewPaperSpace(space->Name())->assign(*space);
    FDocument = Source.FDocument;
    static_cast<TCAD_TableAttributes&>(*this) = Source;
}
