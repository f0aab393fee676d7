/*
 * Keeps the text styles of a drawing in a table that owns them and hands out raw pointers, which
 * stay good while the table grows and end with Clear or a successful Delete. Lookups turn a name,
 * a handle or an ID into an index, and Item turns the index into a style. Delete consults the
 * document about the current style and about texts that still name the style.
 */
#include "CADStyles.h"

#include "CADDocument.h"

TCAD_Style::TCAD_Style(const std::string& StyleName, TCAD_StyleList* Stylelist_)
    : Name(StyleName), FParentStyleList(Stylelist_) {
    // The style is not in the table yet, so its own starting ID of 0 does not block the number it
    // looks for.
    if (Stylelist_) ID = Stylelist_->GetLocalFree_StyleID();
}

bool TCAD_Style::IsStyleUsed() const {
    const TCAD_Document* doc = FParentStyleList ? FParentStyleList->Document() : nullptr;
    return doc && doc->IsStyleUsed(Name);
}

void TCAD_Style::assign(const TCAD_Style& source) {
    Name = source.Name;
    Handle = source.Handle;
    ID = source.ID;
    Styleflag = source.Styleflag;
    Height = source.Height;
    WidthFactor = source.WidthFactor;
    ObliqueAngle = source.ObliqueAngle;
    TextGenerationFlag = source.TextGenerationFlag;
    LastHeight = source.LastHeight;
    PrimaryFontFileName = source.PrimaryFontFileName;
    BigFontFileName = source.BigFontFileName;
}

TCAD_StyleList::TCAD_StyleList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_Style* TCAD_StyleList::Item(int Index) const {
    return Index >= 0 && Index < Count() ? FStyles[static_cast<size_t>(Index)].get() : nullptr;
}

TCAD_Style* TCAD_StyleList::NewStyle(const std::string& Style_Name) {
    FStyles.push_back(std::make_unique<TCAD_Style>(Style_Name, this));
    return FStyles.back().get();
}

// The style comes in as it is: neither its ID nor its parent table is adjusted here.
int TCAD_StyleList::Add(std::unique_ptr<TCAD_Style> Style) {
    if (!Style) return -1;
    FStyles.push_back(std::move(Style));
    return Count() - 1;
}

void TCAD_StyleList::Clear(bool CreateStandardStyle) {
    // The document must never point to a freed style.
    if (FDocument) FDocument->SetCurrentStyle(nullptr);
    FStyles.clear();
    if (CreateStandardStyle) {
        TCAD_Style* standard = NewStyle("Standard");
        if (FDocument) FDocument->SetCurrentStyle(standard);
    }
}

bool TCAD_StyleList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    const TCAD_Style* current = FDocument ? FDocument->CurrentStyle() : nullptr;
    // The current style is recognised by its ID, not by its pointer. The first hit ends the test,
    // so the drawing is searched only when the two cheaper checks have passed.
    if (Index == IndexOfName("Standard") || (current && Index == IndexOfID(current->ID)) ||
        Item(Index)->IsStyleUsed()) {
        if (FDocument) FDocument->Warn(kTextCanNotDeleteStyle);
        return false;
    }
    FStyles.erase(FStyles.begin() + Index);
    return true;
}

int TCAD_StyleList::Remove(const std::string& Style_Name) {
    const int i = IndexOfName(Style_Name);
    if (i >= 0) Delete(i);
    return i;
}

int TCAD_StyleList::IndexOfName(const std::string& Name) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FStyles[static_cast<size_t>(i)]->Name == Name) return i;
    return -1;
}

int TCAD_StyleList::IndexOfHandle(const std::string& Handle) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FStyles[static_cast<size_t>(i)]->Handle == Handle) return i;
    return -1;
}

int TCAD_StyleList::IndexOfID(int32_t ID) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FStyles[static_cast<size_t>(i)]->ID == ID) return i;
    return -1;
}

// A miss gives -1, for which Item returns null.
TCAD_Style* TCAD_StyleList::GetStyle_ByName(const std::string& Name) const { return Item(IndexOfName(Name)); }
TCAD_Style* TCAD_StyleList::GetStyle_ByHandle(const std::string& Handle) const {
    return Item(IndexOfHandle(Handle));
}

int32_t TCAD_StyleList::GetLocalFree_StyleID() const {
    // The smallest number not in use: IDs 0, 1 and 3 give 2, an empty table gives 0.
    for (int32_t id = 0;; ++id)
        if (IndexOfID(id) < 0) return id;
}
