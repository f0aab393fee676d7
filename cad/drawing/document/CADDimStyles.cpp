/*
 * Keeps a drawing's table of dimension styles and moves it in and out of property objects, lists
 * and streams. One macro table names the style variables, so copying, saving and loading run over
 * the same set. The list owns its styles, gives each a free ID and refuses to create a second
 * style of the same name. Saving goes from style to property object to list to stream, and loading
 * takes the same path back. When the list is emptied or loaded from a stream, the document's
 * current style is reset with it, and a failed stream load ends with a single "Standard" style.
 */
#include "CADDimStyles.h"

#include <cmath>

#include "CADDocument.h"
#include "MemoryStream.h"
#include "PropertyKindsCompound.h"
#include "ShortPropAccess.h"
#include "UniStreamIO.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Style names and handles are compared with only a-z folded, as the exchange format does.
bool SameTextAZ(const std::string& a, const std::string& b) {
    // The loop indexes both strings by the length of a, so the lengths must match first. Bytes
    // outside a-z must be identical: "Iso-25" equals "ISO-25", but an accented letter never equals
    // its other case.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The stored forms of the three kinds.
void SaveVar(TUniversalObject& uo, int16_t v, int32_t id) { SetShortProp_SmallInt(&uo, v, id); }
void SaveVar(TUniversalObject& uo, double v, int32_t id) { SetShortProp_Double(&uo, v, id); }
void SaveVar(TUniversalObject& uo, const std::string& v, int32_t id) { SetShortProp_Text(&uo, v, id); }
// The LoadVar overloads empty the variable before reading, so a read that leaves it alone gives 0
// or an empty text instead of the value held before. The result of the read is ignored, so a
// missing property is no error here.
void LoadVar(const TUniversalObject& uo, int16_t& v, int32_t id) {
    v = 0;
    GetShortProp_SmallInt(&uo, id, v);
}
void LoadVar(const TUniversalObject& uo, double& v, int32_t id) {
    v = 0.0;
    GetShortProp_Double(&uo, id, v);
}
void LoadVar(const TUniversalObject& uo, std::string& v, int32_t id) {
    v.clear();
    GetShortProp_Text(&uo, id, v);
}
bool Admissible(int16_t) { return true; }
// Only doubles can be refused, for NaN or infinity. The other two overloads exist so that the load
// macro compiles for every kind.
bool Admissible(double v) { return std::isfinite(v); }
bool Admissible(const std::string&) { return true; }

// These ids share one property object with those in CAD_DIMSTYLE_VARS, so they must differ from
// them. A changed number would no longer find values stored under the old one.
constexpr int32_t kIdName = 71;
constexpr int32_t kIdHandle = 72;
constexpr int32_t kIdID = 73;
constexpr int32_t kIdFlag = 74;

}  // namespace

// ---- TCAD_DimStyle

TCAD_DimStyle::TCAD_DimStyle(const std::string& DimStyleName, TCAD_DimStyleList* DimStylelist_)
    : FDimStyle_Name(DimStyleName) {
    // Passing a list links the style to it but does not add it; CreateInList does that. The ID is
    // merely the lowest one free among listed styles, so two unlisted styles made for the same
    // list can hold the same ID.
    if (DimStylelist_) {
        FDimStyle_ID = DimStylelist_->GetLocalFree_DimStyleID();
        FParentDimStyleList = DimStylelist_;
        FillWithDefault();
        if (TCAD_Document* doc = DimStylelist_->doc()) FDimStyle_Handle = doc->Globals().IncHandseed();
    } else {
        FillWithDefault();
    }
}

void TCAD_DimStyle::MarkChanged() {
    if (FParentDimStyleList) FParentDimStyleList->SetChanged(true);
}

void TCAD_DimStyle::SetDimStyle_Name(const std::string& v) { SetVariable(FDimStyle_Name, v); }
void TCAD_DimStyle::SetDimStyle_Handle(const std::string& v) { SetVariable(FDimStyle_Handle, v); }
void TCAD_DimStyle::SetDimStyle_ID(int32_t v) { SetVariable(FDimStyle_ID, v); }
void TCAD_DimStyle::SetDimStyleflag(int16_t v) { SetVariable(FDimStyleflag, v); }

void TCAD_DimStyle::FillWithDefault() {
#define CAD_DIMSTYLE_DEFAULT(name, kind, def, id) F##name = CAD_DIMSTYLE_TYPE_##kind(def);
// Expands to nothing, so a variable listed without a default keeps the value it already had.
#define CAD_DIMSTYLE_NODEFAULT(name, kind, def, id)
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_DEFAULT, CAD_DIMSTYLE_NODEFAULT)
#undef CAD_DIMSTYLE_DEFAULT
#undef CAD_DIMSTYLE_NODEFAULT
}

// The ID, the flag word and the parent list are left alone, so the target keeps its place in its
// own list. The handle is replaced by the source's. Fields are written directly, which raises no
// change mark; the list methods that call this do so themselves.
void TCAD_DimStyle::assign(const TCAD_DimStyle& source) {
    if (&source == this) return;
#define CAD_DIMSTYLE_COPY(name, kind, def, id) F##name = source.F##name;
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_COPY, CAD_DIMSTYLE_COPY)
#undef CAD_DIMSTYLE_COPY
    FDimStyle_Handle = source.FDimStyle_Handle;
    FDimStyle_Name = source.FDimStyle_Name;
}

int TCAD_DimStyle::GetSavesize() const {
    // 42 16-bit values, 18 doubles and the 32-bit ID, then the characters of the texts.
    size_t n = FDimStyle_Name.size() + FDimStyle_Handle.size() + FDIMAPOST.size() + FDIMBLK.size() +
               FDIMBLK1.size() + FDIMBLK2.size() + FDIMLDRBLK.size() + FDIMPOST.size() + FDIMTXSTY.size();
    // The fixed part is 42 * 2 + 18 * 8 + 4 = 84 + 144 + 4 = 232 bytes. It must be recounted when
    // a variable joins the table, and a new text must be added to the sum above.
    return 232 + static_cast<int>(n);
}

bool TCAD_DimStyle::IsDimStyleUsed() const {
    // Exactly "Standard": the drawing's own fall-back style, never to be taken away.
    if (FDimStyle_Name == "Standard") return true;
    // The document is asked by handle, not by name or ID. Without a parent list or document the
    // style counts as unused.
    const TCAD_Document* doc = FParentDimStyleList ? FParentDimStyleList->doc() : nullptr;
    return doc && doc->IsDimStyleUsed(FDimStyle_Handle);
}

void TCAD_DimStyle::SaveTo_UniObject(TUniversalObject& Uniobject) const {
// The type of each field picks the SaveVar overload, so the kind column is not needed here.
#define CAD_DIMSTYLE_SAVE(name, kind, def, id) SaveVar(Uniobject, F##name, id);
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_SAVE, CAD_DIMSTYLE_SAVE)
#undef CAD_DIMSTYLE_SAVE
    SetShortProp_Text(&Uniobject, FDimStyle_Name, kIdName);
    SetShortProp_Text(&Uniobject, FDimStyle_Handle, kIdHandle);
    SetShortProp_LongInt(&Uniobject, FDimStyle_ID, kIdID);
    SetShortProp_SmallInt(&Uniobject, FDimStyleflag, kIdFlag);
}

bool TCAD_DimStyle::LoadFrom_UniObject(const TUniversalObject& Uniobject) {
    bool ok = true;
// A refused double takes the default from the table, even for variables that FillWithDefault
// skips. Loading then goes on, so the style is completely filled although the result is false.
#define CAD_DIMSTYLE_LOAD(name, kind, def, id) \
    LoadVar(Uniobject, F##name, id);           \
    if (!Admissible(F##name)) {                \
        F##name = CAD_DIMSTYLE_TYPE_##kind(def); \
        ok = false;                            \
    }
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_LOAD, CAD_DIMSTYLE_LOAD)
#undef CAD_DIMSTYLE_LOAD
    LoadVar(Uniobject, FDimStyle_Name, kIdName);
    LoadVar(Uniobject, FDimStyle_Handle, kIdHandle);
    FDimStyle_ID = 0;
    GetShortProp_LongInt(&Uniobject, kIdID, FDimStyle_ID);
    LoadVar(Uniobject, FDimStyleflag, kIdFlag);
    return ok;
}

// ---- TCAD_DimStyleList

TCAD_DimStyleList::TCAD_DimStyleList(TCAD_Document* Document) : FDocument(Document) {
    // Clear also sets the document's current style to null, so building a list on a document drops
    // its current style.
    Clear(false);
    FCustomStatus = 8;
    FSecurityValue = Document ? Document->SecurityValue() : 0;
}

// Clear calls into the document, which must therefore still be alive when the list is destroyed.
TCAD_DimStyleList::~TCAD_DimStyleList() { Clear(false); }

// Raising the mark sets bit 8 in both status words; lowering it clears the bit in FCustomStatus
// only.
void TCAD_DimStyleList::SetChanged(bool v) {
    if (v) {
        FCustomStatus |= 8;
        FStatusDef |= 8;
    } else {
        FCustomStatus &= ~8;
    }
}

void TCAD_DimStyleList::Report(TDimStyleReport code, int32_t id, const std::string& text) const {
    if (FDocument) FDocument->Report(static_cast<int>(code), id, text);
}

TCAD_DimStyle* TCAD_DimStyleList::Item(int Index) {
    if (Index < 0 || Index >= Count()) {
        Report(TDimStyleReport::IndexOutOfRange, Index, "DimStylelist");
        return nullptr;
    }
    return FDimStyles[static_cast<size_t>(Index)].get();
}

void TCAD_DimStyleList::Clear(bool CreateStandardStyle) {
    // The document must never point to a freed style.
    if (FDocument) FDocument->SetCurrentDimStyle(nullptr);
    FDimStyles.clear();
    // The list is empty at this point, so the name cannot clash and the new style gets ID 0.
    TCAD_DimStyle* standard = CreateStandardStyle ? NewDimStyleEx("Standard") : nullptr;
    if (FDocument) FDocument->SetCurrentDimStyle(standard);
    SetChanged(true);
}

// Returns null if the name is taken, ignoring the case of a-z. The list owns the new style, and
// the returned pointer stays valid while the list grows, because the vector moves only the owning
// pointers.
TCAD_DimStyle* TCAD_DimStyleList::CreateInList(const std::string& Name) {
    if (IndexOfName(Name) >= 0) return nullptr;
    // The ID is chosen before the style is counted.
    auto style = std::make_unique<TCAD_DimStyle>(Name, this);
    FDimStyles.push_back(std::move(style));
    SetChanged(true);
    return FDimStyles.back().get();
}

void TCAD_DimStyleList::Assign(const TCAD_DimStyleList& Source) {
    if (&Source == this) return;
    Clear(false);
    // Styles are created afresh, so they are renumbered: source IDs 0 and 2 become 0 and 1.
    // Handles come from the source through assign. If the source holds two equal names, the second
    // is skipped.
    for (const auto& s : Source.FDimStyles)
        if (TCAD_DimStyle* n = CreateInList(s->DimStyle_Name())) n->assign(*s);
    FUniObjectID = Source.FUniObjectID;
    FLastUpdate = Source.FLastUpdate;
    FUpdateNr = Source.FUpdateNr;
    FSecurityValue = Source.FSecurityValue;
    FSortOrder = Source.FSortOrder;
    FStatusDef = Source.FStatusDef;
    FDimStylelistflag = Source.FDimStylelistflag;
    // Must follow the copy of FStatusDef, which could otherwise wipe out the bit just raised.
    SetChanged(true);
}

// Stores a copy, so the caller keeps its own style. New styles go to the end, hence the index
// Count() - 1; a taken name gives -1.
int TCAD_DimStyleList::Add(const TCAD_DimStyle& DimStyle) {
    TCAD_DimStyle* n = CreateInList(DimStyle.DimStyle_Name());
    if (!n) return -1;
    n->assign(DimStyle);
    SetChanged(true);
    return Count() - 1;
}

int TCAD_DimStyleList::NewDimStyle(const std::string& DimStyle_Name) {
    return CreateInList(DimStyle_Name) ? Count() - 1 : -1;
}

TCAD_DimStyle* TCAD_DimStyleList::NewDimStyleEx(const std::string& DimStyle_Name) {
    return CreateInList(DimStyle_Name);
}

int TCAD_DimStyleList::Create_Or_Find_DimStyle(const std::string& DimStyleName) {
    const int i = IndexOfName(DimStyleName);
    return i >= 0 ? i : NewDimStyle(DimStyleName);
}

bool TCAD_DimStyleList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) {
        Report(TDimStyleReport::IndexOutOfRange, Index, "DimStylelist");
        return false;
    }
    const TCAD_DimStyle* current = FDocument ? FDocument->CurrentDimStyle() : nullptr;
    // Three things block deletion: the name "Standard" in any case, being the document's current
    // style, matched by ID, and being in use according to the document.
    if (Index == IndexOfName("Standard") || (current && Index == IndexOfID(current->DimStyle_ID())) ||
        FDimStyles[static_cast<size_t>(Index)]->IsDimStyleUsed()) {
        Report(TDimStyleReport::DeleteRefused, 0, std::string());
        return false;
    }
    // This frees the style and moves later ones down by one index; pointers to the other styles
    // stay valid.
    FDimStyles.erase(FDimStyles.begin() + Index);
    SetChanged(true);
    return true;
}

// Returns the index the name had, or -1 if it was not found. The index is returned even when
// Delete refuses, so it means found, not removed.
int TCAD_DimStyleList::Remove(const std::string& DimStyle_Name) {
    const int i = IndexOfName(DimStyle_Name);
    if (i >= 0) Delete(i);
    SetChanged(true);
    return i;
}

// Callers must check first that the name is free, since lookups by name stop at the first match.
void TCAD_DimStyleList::Rename(TCAD_DimStyle& DimStyle, const std::string& New_Name) {
    DimStyle.SetDimStyle_Name(New_Name);
    SetChanged(true);
}

int TCAD_DimStyleList::IndexOfName(const std::string& DimStyleName) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAZ(FDimStyles[static_cast<size_t>(i)]->DimStyle_Name(), DimStyleName)) return i;
    return -1;
}

// Case is folded as for names, so "2f" finds "2F". An empty text matches the first style whose
// handle is empty.
int TCAD_DimStyleList::IndexOfHandle(const std::string& DimStyle_Handle) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAZ(FDimStyles[static_cast<size_t>(i)]->DimStyle_Handle(), DimStyle_Handle)) return i;
    return -1;
}

int TCAD_DimStyleList::IndexOfID(int32_t DimStyleID) const {
    for (int i = 0; i < Count(); ++i)
        if (FDimStyles[static_cast<size_t>(i)]->DimStyle_ID() == DimStyleID) return i;
    return -1;
}

// The list keeps ownership of the style returned here and by the two lookups below; the pointer
// dies with Delete or Clear.
TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByName(const std::string& Name) const {
    const int i = IndexOfName(Name);
    return i >= 0 ? FDimStyles[static_cast<size_t>(i)].get() : nullptr;
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByHandle(const std::string& Handle) const {
    const int i = IndexOfHandle(Handle);
    return i >= 0 ? FDimStyles[static_cast<size_t>(i)].get() : nullptr;
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle_ByID(int32_t ID) const {
    const int i = IndexOfID(ID);
    return i >= 0 ? FDimStyles[static_cast<size_t>(i)].get() : nullptr;
}

// An empty result can mean an unknown ID or a style with an empty name.
std::string TCAD_DimStyleList::GetDimStyleNameByID(int32_t ID) const {
    const TCAD_DimStyle* s = GetDimStyle_ByID(ID);
    return s ? s->DimStyle_Name() : std::string();
}

std::string TCAD_DimStyleList::GetDimStyleNameByHandle(const std::string& Handle) const {
    const TCAD_DimStyle* s = GetDimStyle_ByHandle(Handle);
    return s ? s->DimStyle_Name() : std::string();
}

std::string TCAD_DimStyleList::GetDimStyleHandleByName(const std::string& Name) const {
    const TCAD_DimStyle* s = GetDimStyle_ByName(Name);
    return s ? s->DimStyle_Handle() : std::string();
}

// The loop always ends, because n styles can occupy at most n of the IDs 0 to n. With 0, 1 and 3
// taken it returns 2, so the IDs of deleted styles are used again.
int32_t TCAD_DimStyleList::GetLocalFree_DimStyleID() const {
    for (int32_t id = 0;; ++id)
        if (IndexOfID(id) < 0) return id;
}

int TCAD_DimStyleList::GetSavesize() const {
    int n = 2;
    for (const auto& s : FDimStyles) n += s->GetSavesize();
    return n;
}

void TCAD_DimStyleList::SaveTo_UniList(TUniversalList& UniList) const {
    // The order of the items matters: after a stream load, the first style becomes the current
    // one.
    for (const auto& s : FDimStyles)
        if (TUniversalObject* uo = UniList.NewItem(0, 0, 0, std::string())) s->SaveTo_UniObject(*uo);
}

bool TCAD_DimStyleList::LoadFrom_UniList(const TUniversalList& UniList) {
    Clear(false);
    for (int i = 0; i < UniList.Count(); ++i) {
        const TUniversalObject* uo = UniList.GetItem(i);
        if (!uo) return false;
        // The scratch style draws an ID and a handle like every new style; the stored ID and
        // flag word are not kept.
        TCAD_DimStyle scratch(std::string(), this);
        // One refused number stops the whole load and leaves the styles read so far in the list;
        // LoadFrom_MemoryStream then clears them.
        if (!scratch.LoadFrom_UniObject(*uo)) return false;
        // The scratch style is not listed, so it takes up no ID. Add makes a second style and
        // copies the stored handle over its new one. A repeated name is dropped silently, as the
        // -1 is ignored.
        Add(scratch);
    }
    return true;
}

bool TCAD_DimStyleList::SaveTo_MemoryStream(TMemoryStream& mStream) const {
    TUniversalList list;
    SaveTo_UniList(list);
    TMemoryStream scratch;
    // Serialising into a scratch stream first means that a failure here leaves mStream untouched.
    if (!list.SaveTo_ExternMemoryStream(scratch, false, u"", 0)) return false;
    scratch.SetPosition(0);
    WriteUniStream(mStream, &scratch);
    return true;
}

bool TCAD_DimStyleList::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    std::unique_ptr<TMemoryStream> embedded;
    // Both the return code and the pointer are tested, as the next step dereferences the stream.
    // Once ok is false, the later steps are skipped.
    bool ok = ReadUniStream(mStream, embedded) >= 0 && embedded;
    TUniversalList list;
    if (ok) {
        embedded->SetPosition(0);
        ok = list.LoadFrom_ExternMemoryStream(*embedded, u"", false);
    }
    if (ok) ok = LoadFrom_UniList(list);
    if (!ok) {
        // A half-read table is worse than none: the drawing goes on with the standard style.
        Report(TDimStyleReport::LoadFailed, 0, "dimstylelist");
        Clear(true);
        return false;
    }
    if (Count() > 0) {
        // LoadFrom_UniList began with Clear(false), which left the document without a current
        // style, so one is chosen here. An empty table gets a new "Standard" style instead.
        if (FDocument) FDocument->SetCurrentDimStyle(FDimStyles.front().get());
    } else {
        Clear(true);
    }
    return true;
}

// The changed and deleted bits are not taken over here; the two callers treat them differently.
void TCAD_DimStyleList::CopyIdentity(const TUniversalObject& aObject) {
    FUniObjectID = aObject.ID();
    FLastUpdate = aObject.LastUpdate();
    FUpdateNr = aObject.UpdateNr();
    FServerinfo = static_cast<uint8_t>(aObject.ServerInfo());
    FSecurityValue = aObject.SecurityValue();
    FSortOrder = aObject.SortOrder();
}

bool TCAD_DimStyleList::ReadNodeProperties(const TUniversalObject& aObject, TDimStyleReport missing) {
    uint8_t priority = 0;
    // The priority is optional and keeps its old value when absent.
    if (GetShortProp_Byte(&aObject, 1, priority)) FPriority = priority;
    // The cast also gives null when property 16 is of another type. In that case the styles
    // already in the list stay as they are.
    const auto* prop = dynamic_cast<const TPr_Stream_Short*>(FindShortProperty(&aObject, 16));
    if (!prop || !prop->Value_Stream()) {
        Report(missing, 0, std::string());
        return false;
    }
    // Read a copy: the node keeps its stream and its position.
    TMemoryStream copy = *prop->Value_Stream();
    copy.SetPosition(0);
    return LoadFrom_MemoryStream(copy);
}

bool TCAD_DimStyleList::NewFromUniList(const TUniversalObject& aObject) {
    // Gives a node without properties a usable table holding just "Standard".
    Clear(true);
    CopyIdentity(aObject);
    // Clear has just raised bit 8, so both bits are masked out before the node's are put in. For
    // example, 9 with a node that is only deleted becomes 1, then 1 | 16 = 17.
    FStatusDef = static_cast<uint8_t>((FStatusDef & ~(8 | 16)) | (aObject.Status_Changed() ? 8 : 0) |
                                      (aObject.Status_Deleted() ? 16 : 0));
    bool ok = true;
    if (aObject.HasObjectShortProps()) ok = ReadNodeProperties(aObject, TDimStyleReport::NodeWithoutStream);
    // Must come last, because clearing and loading both raise the mark.
    SetChanged(false);
    return ok;
}

bool TCAD_DimStyleList::UpdateWithUniList(const TUniversalObject& aObject) {
    CopyIdentity(aObject);
    FStatusDef = static_cast<uint8_t>(FStatusDef & ~(8 | 16));
    bool ok = true;
    // There is no Clear beforehand, so the present styles survive unless the server info is 0 and
    // the node brings a stream to read.
    if (aObject.ServerInfo() == static_cast<TServerInfo>(0) && aObject.HasObjectShortProps())
        ok = ReadNodeProperties(aObject, TDimStyleReport::UpdateWithoutStream);
    SetChanged(false);
    return ok;
}
