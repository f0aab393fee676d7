/*
 * Holds the layouts of a drawing, reports changes to them and writes a single layout to a stream.
 * A setter stores its value and calls Changed, which raises the layout's OnChange; once the layout
 * is in a list, Route passes that on to the list's OnChange. The list owns its layouts and
 * searches them by name without regard to case, but by handle exactly. A layout refers to its
 * document only to ask whether a paper space uses it.
 */
#include "CADLayout.h"

#include "CADDocument.h"
#include "CADPaperSpaces.h"
#include "MemoryStream.h"
#include "UniStreamIO.h"

namespace {
void WritePoint(TMemoryStream& s, const TPoint3D& p) {
    s.WriteValue(p.x);
    s.WriteValue(p.y);
    s.WriteValue(p.z);
}
}  // namespace

TCAD_Layout::TCAD_Layout(TCAD_Document* ADocument) : FDocument(ADocument) {}

// The sender is the layout itself, so a handler on the list learns which one changed.
void TCAD_Layout::Changed() { RaiseEvent(OnChange, this); }

// Writes the fields directly instead of through the setters, so the whole copy raises one change
// event rather than eighteen. The handle is copied as well; the document and the event handlers
// stay the target's own.
void TCAD_Layout::assign(const TCAD_Layout& Source) {
    FElev = Source.FElev;
    FFlag = Source.FFlag;
    FUCSOrthoViewType = Source.FUCSOrthoViewType;
    FTabOrder = Source.FTabOrder;
    FName = Source.FName;
    FLimMin = Source.FLimMin;
    FLimMax = Source.FLimMax;
    FExtMin = Source.FExtMin;
    FInsPt = Source.FInsPt;
    FExtMax = Source.FExtMax;
    FUCSOrg = Source.FUCSOrg;
    FUCSXDir = Source.FUCSXDir;
    FUCSYDir = Source.FUCSYDir;
    FUCSObjHandle = Source.FUCSObjHandle;
    FPaperSpaceBlockHandle = Source.FPaperSpaceBlockHandle;
    FBaseUCSObjHandle = Source.FBaseUCSObjHandle;
    FLastActiveVPort = Source.FLastActiveVPort;
    FHandle = Source.FHandle;
    Changed();
}

// clang-format off
void TCAD_Layout::SetElev(double v) { FElev = v; Changed(); }
// The setters report even when the value is the same as before, so an OnChange handler that sets a
// property of the same layout would call itself without end.
void TCAD_Layout::SetFlag(int16_t v) { FFlag = v; Changed(); }
void TCAD_Layout::SetUCSOrthoViewType(int16_t v) { FUCSOrthoViewType = v; Changed(); }
void TCAD_Layout::SetTabOrder(int16_t v) { FTabOrder = v; Changed(); }
void TCAD_Layout::SetName(const std::string& v) { FName = v; Changed(); }
void TCAD_Layout::SetLimMin(const TPoint2D& v) { FLimMin = v; Changed(); }
void TCAD_Layout::SetLimMax(const TPoint2D& v) { FLimMax = v; Changed(); }
void TCAD_Layout::SetExtMin(const TPoint3D& v) { FExtMin = v; Changed(); }
void TCAD_Layout::SetInsPt(const TPoint3D& v) { FInsPt = v; Changed(); }
void TCAD_Layout::SetExtMax(const TPoint3D& v) { FExtMax = v; Changed(); }
void TCAD_Layout::SetUCSOrg(const TPoint3D& v) { FUCSOrg = v; Changed(); }
void TCAD_Layout::SetUCSXDir(const TPoint3D& v) { FUCSXDir = v; Changed(); }
void TCAD_Layout::SetUCSYDir(const TPoint3D& v) { FUCSYDir = v; Changed(); }
void TCAD_Layout::SetUCSObjHandle(const std::string& v) { FUCSObjHandle = v; Changed(); }
void TCAD_Layout::SetPaperSpaceBlockHandle(const std::string& v) { FPaperSpaceBlockHandle = v; Changed(); }
void TCAD_Layout::SetBaseUCSObjHandle(const std::string& v) { FBaseUCSObjHandle = v; Changed(); }
void TCAD_Layout::SetLastActiveVPort(const std::string& v) { FLastActiveVPort = v; Changed(); }
// Paper spaces point to a layout by this handle, so changing it alone cuts the link that
// IsLayoutUsed looks for.
void TCAD_Layout::SetLayoutHandle(const std::string& v) { FHandle = v; Changed(); }
// clang-format on

bool TCAD_Layout::IsLayoutUsed() const {
    // A layout without a document counts as unused.
    if (!FDocument) return false;
    const TCAD_PaperSpaceList& spaces = FDocument->PaperSpaces();
    for (int i = 0; i < spaces.Count(); ++i)
        if (CADNames::SameTextNoCase(spaces.Item(i)->LayoutObjHandle(), FHandle)) return true;
    return false;
}

int TCAD_Layout::GetSaveSize() const {
    // The constant is the part that does not depend on the texts; the six lengths belong to the
    // six texts SaveTo_MemoryStream writes. A field added there changes the size here too.
    return 190 + CADNames::TextLength(FName) + CADNames::TextLength(FUCSObjHandle) +
           CADNames::TextLength(FPaperSpaceBlockHandle) + CADNames::TextLength(FBaseUCSObjHandle) +
           CADNames::TextLength(FLastActiveVPort) + CADNames::TextLength(FHandle);
}

void TCAD_Layout::SaveTo_MemoryStream(TMemoryStream& mStream, int SaveToVersion) {
    // Raised before any field is read, so values changed by the handler still reach the stream.
    RaiseEvent(OnBeforeSaveToStream, this);
    // The explicit type keeps this to a single byte; a plain 105 would be passed on as an int.
    mStream.WriteValue(uint8_t{105});
    mStream.WriteValue(FElev);
    mStream.WriteValue(FFlag);
    mStream.WriteValue(FUCSOrthoViewType);
    mStream.WriteValue(FTabOrder);
    mStream.WriteValue(FLimMin.x);
    mStream.WriteValue(FLimMin.y);
    mStream.WriteValue(FLimMax.x);
    mStream.WriteValue(FLimMax.y);
    WritePoint(mStream, FExtMin);
    WritePoint(mStream, FInsPt);
    WritePoint(mStream, FExtMax);
    WritePoint(mStream, FUCSOrg);
    WritePoint(mStream, FUCSXDir);
    WritePoint(mStream, FUCSYDir);
    // The texts follow the numbers, the name last. Only they depend on SaveToVersion; the numeric
    // part is written alike for every version. A reader has to take the fields in this same order.
    WriteUniString(mStream, FUCSObjHandle, SaveToVersion);
    WriteUniString(mStream, FPaperSpaceBlockHandle, SaveToVersion);
    WriteUniString(mStream, FBaseUCSObjHandle, SaveToVersion);
    WriteUniString(mStream, FLastActiveVPort, SaveToVersion);
    WriteUniString(mStream, FHandle, SaveToVersion);
    WriteUniString(mStream, FName, SaveToVersion);
    RaiseEvent(OnAfterSaveToStream, this);
}

TCAD_LayoutList::TCAD_LayoutList(TCAD_Document* ADocument) : FDocument(ADocument) { UniObjectID = -7; }

TCAD_Layout* TCAD_LayoutList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FList[static_cast<size_t>(Index)].get();
}

void TCAD_LayoutList::Clear() {
    FList.clear();
    // Here the sender is the list, not a layout, and the layouts are already freed. A handler gets
    // a bare pointer, so it must tell the two apart before casting.
    RaiseEvent(OnChange, this);
}

void TCAD_LayoutList::Route(TCAD_Layout& Layout) {
    // Replaces any handler the layout had. The lambda holds the list's address, so the layouts
    // must not outlive the list or pass to another one without being routed again. The list's
    // OnChange is read at the time of the event, so it may be set after the layouts are added.
    Layout.OnChange = [this](void* Sender) { RaiseEvent(OnChange, Sender); };
}

int TCAD_LayoutList::Add(std::unique_ptr<TCAD_Layout> Layout) {
    if (!Layout) return -1;
    Route(*Layout);
    FList.push_back(std::move(Layout));
    return Count() - 1;
}

TCAD_Layout* TCAD_LayoutList::NewItem(const std::string& LayoutName) {
    auto layout = std::make_unique<TCAD_Layout>(FDocument);
    layout->SetName(LayoutName);  // not routed yet: creating a layout raises no list event
    // Taken before the move, which leaves the local pointer empty.
    TCAD_Layout* raw = layout.get();
    Add(std::move(layout));
    return raw;
}

// Unlike NewItem, which accepts a name already present, this adds a layout only when the name is
// new, and answers an index instead of a pointer.
int TCAD_LayoutList::Create_Or_Find_Layout(const std::string& LayoutName) {
    int index = IndexOfName(LayoutName);
    if (index >= 0) return index;
    auto layout = std::make_unique<TCAD_Layout>(FDocument);
    layout->SetName(LayoutName);
    return Add(std::move(layout));
}

// The first of several equal names wins.
int TCAD_LayoutList::IndexOfName(const std::string& LayoutName) const {
    for (int i = 0; i < Count(); ++i)
        if (CADNames::SameTextNoCase(FList[static_cast<size_t>(i)]->Name(), LayoutName)) return i;
    return -1;
}

int TCAD_LayoutList::IndexOfHandle(const std::string& LayoutHandle) const {
    // Case counts here: "1f" does not find "1F".
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<size_t>(i)]->LayoutHandle() == LayoutHandle) return i;
    return -1;
}

TCAD_Layout* TCAD_LayoutList::GetLayout(const std::string& LayoutName) const {
    return Item(IndexOfName(LayoutName));
}

TCAD_Layout* TCAD_LayoutList::GetLayout_ByHandle(const std::string& LayoutHandle) const {
    return Item(IndexOfHandle(LayoutHandle));
}

bool TCAD_LayoutList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    // Frees the layout, so pointers to it from Item or NewItem end here, and later layouts move
    // down by one index.
    FList.erase(FList.begin() + Index);
    return true;
}

int TCAD_LayoutList::Remove(const std::string& LayoutName) {
    int index = IndexOfName(LayoutName);
    if (index >= 0) Delete(index);
    return index;
}

void TCAD_LayoutList::Assign(const TCAD_LayoutList& Source) {
    // Clearing would otherwise empty the source before it is read.
    if (&Source == this) return;
    Clear();
    for (const auto& layout : Source.FList) {
        TCAD_Layout* copy = NewItem(layout->Name());
        // The copy is routed by now, so this raises the list's OnChange: with three source layouts
        // that makes four events, counting the one from Clear.
        copy->assign(*layout);
    }
    FDocument = Source.FDocument;
    // Assigns only the base part; the layouts have unique owners and were copied one by one above.
    static_cast<TCAD_TableAttributes&>(*this) = Source;
}

// An empty list still counts 2; each layout adds its own GetSaveSize.
int TCAD_LayoutList::Savesize() const {
    int size = 2;
    for (const auto& layout : FList) size += layout->GetSaveSize();
    return size;
}
