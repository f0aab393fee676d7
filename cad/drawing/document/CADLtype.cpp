/*
 * Keeps a drawing's line types in an owning list and builds the five standard ones with their dash
 * patterns. NewLType and CreateStandardLTypes give a line type the lowest free ID, and since
 * entities refer to line types by that ID, lookups by name, handle and ID all end in Item, which
 * turns a failed search (-1) into null. The document holds the current line type, so Clear and
 * Delete consult it before they free anything. The list also works without a document: handles,
 * warnings and the current line type then drop out.
 */
#include "CADLtype.h"

#include <cmath>

#include "CADDocument.h"

TCAD_LType::TCAD_LType(const std::string& LTypeName, TCAD_LTypeList* Parent_)
    : Name(LTypeName), FParentlist(Parent_) {}

void TCAD_LType::assign(const TCAD_LType& source) {
    Name = source.Name;
    ID = source.ID;
    Flag70 = source.Flag70;
    Description = source.Description;
    Flag72 = source.Flag72;
    Handle = source.Handle;
    Linestyle = source.Linestyle;
}

// Standard line types created without a document have no handle and, in a freshly cleared list,
// the IDs 0 to 4; they count as used. With a handle, the answer comes from the document, and it is
// false when there is no table or no document to ask.
bool TCAD_LType::IsLTypeUsed() const {
    if (Handle.empty() && ID < 5) return true;
    TCAD_Document* doc = FParentlist ? FParentlist->Document() : nullptr;
    return doc && doc->IsLTypeUsed(ID);
}

TCAD_LTypeList::TCAD_LTypeList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_LType* TCAD_LTypeList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FLTypes[static_cast<size_t>(Index)].get();
}

void TCAD_LTypeList::Clear(bool CreateStandard) {
    // The document must never point to a freed line type.
    if (FDocument) FDocument->SetCurrentLType(nullptr);
    FLTypes.clear();
    if (CreateStandard) {
        CreateStandardLTypes();
        // The list was emptied above, so item 0 is "Continuous", the first entry of the standard
        // table.
        if (FDocument) FDocument->SetCurrentLType(Item(0));
    }
}

void TCAD_LTypeList::CreateStandardLTypes() {
    struct Std {
        const char* name;
        const char* description;
        std::vector<double> lengths;
    };
    // Stored names: drawings and exchange files refer to them.
    const Std standard[] = {
        {"Continuous", "Solid __________", {}},
        {"Dashed line", "Dashed line - - - - - ", {5.0, -5.0}},
        {"Dotted line", "Dotted line . . . . . . .", {-5.0, 0.0}},
        {"Dash-dotted line", "Dash-dotted line - . - . - . - ", {5.0, -5.0, 0.0, -5.0}},
        {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", {5.0, -5.0, 0.0, -5.0, 0.0, -5.0}},
    };
    for (const Std& s : standard) {
        TCAD_LType* l = NewLType(s.name);
        l->Description = s.description;
        l->Flag70 = 0;
        l->Linestyle.dashlength = s.lengths;
        l->Linestyle.Flag73 = static_cast<uint8_t>(s.lengths.size());
        // One plain element per dash length keeps both vectors the same size, because element i
        // describes pattern element i.
        l->Linestyle.complexelement.assign(s.lengths.size(), TComplexLineType{});
        double total = 0.0;
        // Gaps are negative and must add to the length: 5, -5, 0, -5 gives 15, where a signed sum
        // would give -5.
        for (double d : s.lengths) total += std::fabs(d);
        l->Linestyle.PatternLength = total;
        if (FDocument) l->Handle = FDocument->Globals().IncHandseed();
    }
}

// Takes ownership and keeps the ID the line type already carries; only NewLType assigns a free
// one.
int TCAD_LTypeList::Add(std::unique_ptr<TCAD_LType> LType) {
    if (!LType) return -1;
    FLTypes.push_back(std::move(LType));
    return Count() - 1;
}

TCAD_LType* TCAD_LTypeList::NewLType(const std::string& LType_Name) {
    auto l = std::make_unique<TCAD_LType>(LType_Name, this);
    l->ID = GetLocalFree_LTypeID();
    FLTypes.push_back(std::move(l));
    return FLTypes.back().get();
}

bool TCAD_LTypeList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    // Without a document there is no current line type; -1 then leaves only "Continuous"
    // protected.
    const int current = FDocument ? FDocument->GetCurrentLTypeIndex() : -1;
    if (Index == IndexOfName("Continuous") || (current >= 0 && Index == current)) {
        if (FDocument) FDocument->Warn(kTextCanNotDeleteLType);
        return false;
    }
    // Frees the line type and moves later ones down by one index; their IDs stay, so entities
    // still find them.
    FLTypes.erase(FLTypes.begin() + Index);
    return true;
}

int TCAD_LTypeList::IndexOfName(const std::string& LTypeName) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLTypes[static_cast<size_t>(i)]->Name == LTypeName) return i;
    return -1;
}

int TCAD_LTypeList::IndexOfHandle(const std::string& LTypeHandle) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLTypes[static_cast<size_t>(i)]->Handle == LTypeHandle) return i;
    return -1;
}

int TCAD_LTypeList::IndexOfID(int32_t LTypeID) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLTypes[static_cast<size_t>(i)]->ID == LTypeID) return i;
    return -1;
}

TCAD_LType* TCAD_LTypeList::GetLType_ByName(const std::string& Name) const { return Item(IndexOfName(Name)); }
TCAD_LType* TCAD_LTypeList::GetLType_ByHandle(const std::string& Handle) const {
    return Item(IndexOfHandle(Handle));
}
TCAD_LType* TCAD_LTypeList::GetLType_ByID(int32_t ID) const { return Item(IndexOfID(ID)); }

// Tries 0, 1, 2 and so on until no line type has the ID: with 0, 1 and 3 taken it returns 2. The
// ID of a deleted line type is therefore handed out again.
int32_t TCAD_LTypeList::GetLocalFree_LTypeID() const {
    for (int32_t id = 0;; ++id)
        if (IndexOfID(id) < 0) return id;
}
