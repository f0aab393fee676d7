/*
 * Holds the drawing's single model space, passes its change events on and moves its record to and
 * from a memory stream. NewModelSpace appends only to an empty list and otherwise returns the
 * space already there, so the list never grows beyond one. Clear and the constructor refill it
 * through CreateStandardModelSpace, and Assign relies on that refilled space as its target. A
 * change to the space reaches the list's OnChange through a handler set at creation, with the
 * space as sender; changes to the table itself name the list.
 */
#include "CADModelSpaces.h"

#include "MemoryStream.h"
#include "UniStreamIO.h"
#include "VectorMath.h"

TCAD_ModelSpace::TCAD_ModelSpace(TCAD_Document* ADocument) : FDocument(ADocument) {}

// Copies the fields directly instead of through the setters, so the whole copy raises a single
// OnChange.
void TCAD_ModelSpace::assign(const TCAD_ModelSpace& Source) {
    FName = Source.FName;
    FHandle = Source.FHandle;
    FFlag = Source.FFlag;
    FXRefPath = Source.FXRefPath;
    FDescription = Source.FDescription;
    FLayoutObjHandle = Source.FLayoutObjHandle;
    Changed();
}

void TCAD_ModelSpace::SetName(const std::string& v) {
    if (v == FName) return;
    FName = v;
    Changed();
}

void TCAD_ModelSpace::SetModelSpaceHandle(const std::string& v) {
    if (v == FHandle) return;
    FHandle = v;
    Changed();
}

void TCAD_ModelSpace::SetFlag(uint8_t v) {
    if (v == FFlag) return;
    FFlag = v;
    Changed();
}

void TCAD_ModelSpace::SetBasePoint(const TPoint3D& v) {
    if (CADUtilities::SamePoint3D(v, FBasePoint)) return;
    FBasePoint = v;
    Changed();
}

void TCAD_ModelSpace::SetDescription(const std::string& v) {
    if (CADNames::SameTextNoCase(v, FDescription)) return;
    FDescription = v;
    Changed();
}

// Raises OnChange even for an unchanged handle, unlike the name, handle and flag setters.
void TCAD_ModelSpace::SetLayoutObjHandle(const std::string& v) {
    FLayoutObjHandle = v;
    Changed();
}

int TCAD_ModelSpace::GetSaveSize() const {
    return 1 + CADNames::TextLength(FName) + CADNames::TextLength(FHandle) +
           CADNames::TextLength(FDescription) + CADNames::TextLength(FXRefPath) +
           CADNames::TextLength(FLayoutObjHandle);
}

// The field order is the stream format: LoadFrom_MemoryStream reads the same sequence after the
// kind byte, so both must change together.
void TCAD_ModelSpace::SaveTo_MemoryStream(TMemoryStream& mStream, int SaveToVersion) {
    RaiseEvent(OnBeforeSaveToStream, this);
    mStream.WriteValue(uint8_t{108});
    WriteUniString(mStream, FName, SaveToVersion);
    WriteUniString(mStream, FHandle, SaveToVersion);
    WriteUniString(mStream, FLayoutObjHandle, SaveToVersion);
    mStream.WriteValue(FFlag);
    mStream.WriteValue(FBasePoint.x);
    mStream.WriteValue(FBasePoint.y);
    mStream.WriteValue(FBasePoint.z);
    WriteUniString(mStream, FDescription, SaveToVersion);
    WriteUniString(mStream, FXRefPath, SaveToVersion);
    RaiseEvent(OnAfterSaveToStream, this);
}

bool TCAD_ModelSpace::LoadFrom_MemoryStream(TMemoryStream& mStream, int Stream_Version) {
    RaiseEvent(OnBeforeLoadFromStream, this);
    // Everything is read into locals first, so that a failure leaves the members untouched.
    std::string name, handle, layout, description, xref;
    uint8_t flag = 0;
    TPoint3D base;
    // The chain stops at the first field that fails, and the stream then stays wherever that read
    // left it. An empty text is no failure; only a truncated one ends the load.
    bool ok = ReadUniString(mStream, name, Stream_Version) != kUniStringTruncated &&
              ReadUniString(mStream, handle, Stream_Version) != kUniStringTruncated &&
              ReadUniString(mStream, layout, Stream_Version) != kUniStringTruncated &&
              mStream.ReadValue(flag) && mStream.ReadValue(base.x) && mStream.ReadValue(base.y) &&
              mStream.ReadValue(base.z) &&
              ReadUniString(mStream, description, Stream_Version) != kUniStringTruncated &&
              ReadUniString(mStream, xref, Stream_Version) != kUniStringTruncated;
    if (ok) {
        // A record read halfway would mix two spaces: take all of it or nothing.
        FName = name;
        FHandle = handle;
        FLayoutObjHandle = layout;
        FFlag = flag;
        FBasePoint = base;
        FDescription = description;
        FXRefPath = xref;
    }
    // Raised after a failed load as well, so each before event gets its after event. The fields
    // are stored without raising OnChange.
    RaiseEvent(OnAfterLoadFromStream, this);
    return ok;
}

TCAD_ModelSpaceList::TCAD_ModelSpaceList(TCAD_Document* ADocument) : FDocument(ADocument) {
    UniObjectID = -8;
    CreateStandardModelSpace();
}

TCAD_ModelSpace* TCAD_ModelSpaceList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FList[static_cast<size_t>(Index)].get();
}

// The constructor and Clear call this on an empty list, so NewModelSpace really creates the space.
// The handle is stored silently; the list's own event follows once name and handle are both set.
void TCAD_ModelSpaceList::CreateStandardModelSpace() {
    TCAD_ModelSpace* space = NewModelSpace(kStandardModelSpaceName);
    space->StoreModelSpaceHandle(kStandardModelSpaceName);
    RaiseEvent(OnChange, this);
}

TCAD_ModelSpace* TCAD_ModelSpaceList::NewModelSpace(const std::string& Value) {
    TCAD_ModelSpace* space;
    if (!FList.empty()) {
        // Value is ignored here: a caller that wants another name must set it on the returned
        // space.
        space = FList.back().get();
    } else {
        auto created = std::make_unique<TCAD_ModelSpace>(FDocument);
        created->SetName(Value);
        // The name is set before this handler exists, so naming raises nothing. The handler
        // captures the list's address, which is sound because the list can be neither copied nor
        // moved.
        created->OnChange = [this](void* Sender) { RaiseEvent(OnChange, Sender); };
        space = created.get();
        FList.push_back(std::move(created));
    }
    RaiseEvent(OnChange, this);
    return space;
}

// Frees the old space, so pointers to it become invalid. OnChange is raised three times: by
// NewModelSpace, by CreateStandardModelSpace and here.
void TCAD_ModelSpaceList::Clear() {
    FList.clear();
    CreateStandardModelSpace();
    RaiseEvent(OnChange, this);
}

void TCAD_ModelSpaceList::Assign(const TCAD_ModelSpaceList& Source) {
    // Clear would otherwise destroy the very space that is to be copied.
    if (&Source == this) return;
    Clear();
    // Clear has left the standard space, so NewModelSpace returns that one and assign overwrites
    // its name along with the rest.
    for (const auto& space : Source.FList) NewModelSpace(space->Name())->assign(*space);
    FDocument = Source.FDocument;
    // Assigns only the table-attributes base, so this list keeps its own OnChange handler.
    static_cast<TCAD_TableAttributes&>(*this) = Source;
}

int TCAD_ModelSpaceList::IndexOfName(const std::string& ModelSpaceName) const {
    for (int i = 0; i < Count(); ++i)
        if (CADNames::SameTextNoCase(FList[static_cast<size_t>(i)]->Name(), ModelSpaceName)) return i;
    return -1;
}

int TCAD_ModelSpaceList::IndexOfHandle(const std::string& ModelSpaceHandle) const {
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<size_t>(i)]->ModelSpaceHandle() == ModelSpaceHandle) return i;
    return -1;
}

// A name that is not found gives index -1, for which Item returns null.
TCAD_ModelSpace* TCAD_ModelSpaceList::GetModelSpace(const std::string& ModelSpaceName) const {
    return Item(IndexOfName(ModelSpaceName));
}

TCAD_ModelSpace* TCAD_ModelSpaceList::GetModelSpace_ByHandle(const std::string& ModelSpaceHandle) const {
    return Item(IndexOfHandle(ModelSpaceHandle));
}

int TCAD_ModelSpaceList::Savesize() const {
    int size = 2;
    for (const auto& space : FList) size += space->GetSaveSize();
    return size;
}
