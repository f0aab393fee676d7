/*
 * Stores, loads, copies and compares properties that refer to other objects by id: choices, with a
 * list of row ids, and graphic links, with a block of scalar fields and a list of construction
 * ids. The long forms are definitions that carry defaults; the short forms carry one value and
 * fetch their standard value from the long form behind FSourceProperty. A record is the base frame
 * followed by the kind's own part, and saving, loading and GetSaveSize must agree on its layout.
 * Records up to version 10 hold a single id where later ones hold a list. An edit of an id list
 * reaches the owning property through the OnChange callback set in the constructors.
 */
#include "PropertyKindsLinks.h"

#include "CompoundRecords.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniversalList.h"

const char* const kTextChoiceObjectNotFound =
    "Die Verkn\xC3\xBCpfung zu der gew\xC3\xBCnschten Auswahleigenschaft wurde nicht gefunden!";

namespace {

// A list entry added while reading is stored data, not an edit: the flags read with the frame
// stay as they were.
class KeepStatusDef {
  public:
    // Samples the flag at construction, so create the guard after the base frame has been read and
    // before the list is touched. The destructor puts the flag back on an exception as well.
    explicit KeepStatusDef(TCustomPropertyObject& p) : p_(p), changed_(p.Status_Changed()) {}
    ~KeepStatusDef() { p_.SetStatus_Changed(changed_); }

  private:
    TCustomPropertyObject& p_;
    bool changed_;
};

// The id list of a choice record: a TIntegerList record, or up to version 10 a single int32.
void ReadChoiceIDs(TMemoryStream& stream, int version, TCustomPropertyObject& owner, TIntegerList& list) {
    // Version 10 still takes this branch. A stored 7 becomes the list {7}, and a stored 0 becomes
    // {0}, which is one entry and not an empty list.
    if (version <= 10) {
        // Read before the list is cleared, so a read that throws leaves the old ids in place.
        const int32_t id = ReadOrThrow<int32_t>(stream);
        KeepStatusDef keep(owner);
        list.Clear();
        list.NewItem(id);
        return;
    }
    ReadIntegerListRecord(stream, list);
}

// Accepts the long and the short form. The pointer refers to the list inside the source, so it is
// valid only while the source lives, and it is set only when the result is true. A null source
// fails both casts and gives false.
bool IDListOfChoice(const TCustomPropertyObject* source, const TIntegerList*& list) {
    if (auto* l = dynamic_cast<const TPr_Choose*>(source)) return list = &l->DefaultValueIDList(), true;
    if (auto* s = dynamic_cast<const TPr_Choose_Short*>(source)) return list = &s->ValueIDList(), true;
    return false;
}

// Zero stands for an empty list as well as for a first id of 0. Of a list {5, 9} only the 5 is
// seen.
int32_t FirstOrZero(const TIntegerList& list) { return list.Count() > 0 ? list.Values()[0] : 0; }

// Replaces the whole list: {5, 9} set to 7 becomes {7}. The list's OnChange marks the owner, which
// is why the setters built on this do not call MarkChanged themselves.
void SetSingle(TIntegerList& list, int32_t value) {
    list.Clear();
    list.ReserveCapacity(1);
    list.NewItem(value);
}

// Order and widths here are the stored format and must match the branch for version 11 and up in
// ReadGraphicLink. The fields take 4+4+1+1+1+4+1 = 16 bytes. They are written one by one, so
// struct padding does not reach the stream.
void WriteGraphicLink(TMemoryStream& stream, const TGraphicLinkFields& f, const TIntegerList& list) {
    stream.WriteValue<int32_t>(f.ZeichnungsID);
    stream.WriteValue<int32_t>(f.LinkPropertyPageID);
    stream.WriteValue<uint8_t>(f.Priority);
    stream.WriteValue<uint8_t>(f.GraphicTyp);
    stream.WriteValue<uint8_t>(f.ZeichnungsPriority);
    stream.WriteValue<int32_t>(f.PrefValue1);
    stream.WriteValue<uint8_t>(f.GraphicStatus);
    // The list's save method is not const, hence the cast.
    const_cast<TIntegerList&>(list).SaveTo_MemoryStream(stream, false);
}

void ReadGraphicLink(TMemoryStream& stream, int version, TCustomPropertyObject& owner, TGraphicLinkFields& f,
                     TIntegerList& list) {
    // Both branches start from an empty list. NewItem in the older branch appends, so ids from an
    // earlier load would otherwise stay in front of the new one.
    list.Clear();
    if (version >= 11) {
        f.ZeichnungsID = ReadOrThrow<int32_t>(stream);
        f.LinkPropertyPageID = ReadOrThrow<int32_t>(stream);
        f.Priority = ReadOrThrow<uint8_t>(stream);
        f.GraphicTyp = ReadOrThrow<uint8_t>(stream);
        f.ZeichnungsPriority = ReadOrThrow<uint8_t>(stream);
        f.PrefValue1 = ReadOrThrow<int32_t>(stream);
        f.GraphicStatus = ReadOrThrow<uint8_t>(stream);
        ReadIntegerListRecord(stream, list);
        return;
    }
    // Older records begin with the one construction id. It is held here and put into the list
    // after the other fields have been read. The own part is 14 bytes in versions 9 and 10 and 10
    // bytes before that.
    const int32_t constructionID = ReadOrThrow<int32_t>(stream);
    f.ZeichnungsID = ReadOrThrow<int32_t>(stream);
    // Version 8 and below have no page id. Reading one there would take the bytes of the fields
    // that follow.
    f.LinkPropertyPageID = version >= 9 ? ReadOrThrow<int32_t>(stream) : 0;
    f.Priority = ReadOrThrow<uint8_t>(stream);
    f.GraphicTyp = ReadOrThrow<uint8_t>(stream);
    // These three are absent from the older record. They are reset so that an object loaded a
    // second time does not keep earlier values.
    f.ZeichnungsPriority = 0;
    f.PrefValue1 = 0;
    f.GraphicStatus = 0;
    KeepStatusDef keep(owner);
    list.NewItem(constructionID);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// TPr_Choose

TPr_Choose::TPr_Choose(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkChoose) {
    // Callers can edit the list directly through DefaultValueIDList(); this callback makes such
    // edits count as changes of the property. It captures this, so it belongs to this one object.
    FDefaultValueIDList.OnChange = [this](TIntegerList&) { MarkChanged(); };
}

int TPr_Choose::GetSaveSize() const {
    // The extra 4 bytes are FChooseObjectID. The sum has to follow whatever SaveTo_MemoryStream
    // writes.
    return TPropertyObject::GetSaveSize() + IntegerListSaveSize(FDefaultValueIDList) + 4;
}

void TPr_Choose::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<int32_t>(FChooseObjectID);
    const_cast<TIntegerList&>(FDefaultValueIDList).SaveTo_MemoryStream(stream, false);
}

void TPr_Choose::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    // Set directly and not through SetChooseObjectID, because loading is not an edit.
    // FChooseObjectRef is not part of the record; UpdateObjectRef resolves it.
    FChooseObjectID = ReadOrThrow<int32_t>(stream);
    ReadChoiceIDs(stream, version, *this, FDefaultValueIDList);
}

// Takes over the ids alone; FChooseObjectID stays, so the ids are then read against this
// property's own choice object. A source that is null or no choice gives false and changes
// nothing.
bool TPr_Choose::AssignValue(const TCustomPropertyObject* source) {
    const TIntegerList* list = nullptr;
    if (!IDListOfChoice(source, list)) return false;
    CopyIntegerList(FDefaultValueIDList, *list);
    return true;
}

// The text is the same fixed word whatever ids are set; the list plays no part in it.
std::string TPr_Choose::GetValueAsString() const { return PassThroughHook("Auswahleigenschaft"); }

void TPr_Choose::Assign(const TPropertyObject* source) {
    TPropertyObject::Assign(source);
    // The base part above is assigned from whatever source is given, this part only from another
    // long choice. The reference is copied as a plain pointer, so both properties then point to
    // the same object.
    if (auto* other = dynamic_cast<const TPr_Choose*>(source)) {
        FChooseObjectID = other->FChooseObjectID;
        FChooseObjectRef = other->FChooseObjectRef;
        CopyIntegerList(FDefaultValueIDList, other->FDefaultValueIDList);
    }
}

// ChooseObjectRef() keeps its earlier result until UpdateObjectRef is called with a list.
void TPr_Choose::SetChooseObjectID(int32_t value) {
    FChooseObjectID = value;
    MarkChanged();
}

int32_t TPr_Choose::DefaultValueID() const { return FirstOrZero(FDefaultValueIDList); }

void TPr_Choose::SetDefaultValueID(int32_t value) { SetSingle(FDefaultValueIDList, value); }

TUniversalObject* TPr_Choose::UpdateObjectRef(const TUniversalList* ChooseObjectUniList) {
    // A null list resets the reference to null and does not leave the earlier one standing.
    FChooseObjectRef =
        ChooseObjectUniList ? ChooseObjectUniList->SearchObjectByID(FChooseObjectID, 0, false) : nullptr;
    return FChooseObjectRef;
}

int TPr_Choose::UpdateComboItems(TComboItems* Items, const TUniversalList* ChooseObjectUniList,
                                 int32_t ChoosedID_,
                                 const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString) {
    // Without both arguments Items is left untouched; past this line the old entries are gone even
    // when -1 is returned.
    if (!Items || !ChooseObjectUniList) return -1;
    Items->clear();
    // Id 0 means that no choice object is set, so this ends without the warning given for an id
    // that cannot be found.
    if (FChooseObjectID == 0) return -1;
    TUniversalObject* found = UpdateObjectRef(ChooseObjectUniList);
    if (!found) {
        // The switch decides only whether the user sees the message; the result is -1 either way.
        if (UniListSwitches().ValueMessages)
            ShowUniListFailure({TUniListFailure::Internal, {}, false}, kTextChoiceObjectNotFound,
                               TMsgDlgType::mtWarning, mbOK);
        Items->clear();
        return -1;
    }
    // The table is expected as the first short property of the found object. An object with no
    // properties, or with another kind in first place, gives -1 and an empty box.
    TPropertyList_Short* cells = found->ShortProps();
    auto* table = cells && cells->Count() > 0 ? dynamic_cast<TPr_Table_Short*>(cells->GetItem(0)) : nullptr;
    if (!table) return -1;
    return table->UpdateColComboItems(Items, ChoosedID_, ShortPropValueToString);
}

std::string TPr_Choose::GetChoosedText(const TUniversalList* /*ChooseObjectUniList*/) const { return {}; }

// ------------------------------------------------------------------------------------------------
// TPr_Choose_Short

TPr_Choose_Short::TPr_Choose_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                   TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {
    FValueIDList.OnChange = [this](TIntegerList&) { MarkChanged(); };
}

int TPr_Choose_Short::GetSaveSize() const {
    // The short record holds just the ids; the id of the choice object stays with the long
    // definition.
    return TPropertyObject_Short::GetSaveSize() + IntegerListSaveSize(FValueIDList);
}

void TPr_Choose_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    const_cast<TIntegerList&>(FValueIDList).SaveTo_MemoryStream(stream, false);
}

void TPr_Choose_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    ReadChoiceIDs(stream, version, *this, FValueIDList);
}

int TPr_Choose_Short::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    auto* other = dynamic_cast<const TPr_Choose_Short*>(valueToCompare);
    // -2 means not comparable, which includes null, while -1 means different. Neither gives an
    // order, so the result cannot be used for sorting.
    if (!other) return -2;
    return FValueIDList.CompareList(&other->FValueIDList) ? 0 : -1;
}

bool TPr_Choose_Short::AssignValue(const TCustomPropertyObject* source) {
    const TIntegerList* list = nullptr;
    if (!IDListOfChoice(source, list)) return false;
    CopyIntegerList(FValueIDList, *list);
    return true;
}

std::string TPr_Choose_Short::GetValueAsString() const { return PassThroughHook("Auswahleigenschaft"); }

void TPr_Choose_Short::SetStandardValue() {
    // Without a long choice as source the present ids stay.
    if (auto* source = dynamic_cast<const TPr_Choose*>(FSourceProperty))
        CopyIntegerList(FValueIDList, source->DefaultValueIDList());
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short* source) {
    TPropertyObject_Short::Assign(source);
    if (auto* other = dynamic_cast<const TPr_Choose_Short*>(source))
        CopyIntegerList(FValueIDList, other->FValueIDList);
}

int32_t TPr_Choose_Short::ValueID() const { return FirstOrZero(FValueIDList); }

void TPr_Choose_Short::SetValueID(int32_t value) { SetSingle(FValueIDList, value); }

// ------------------------------------------------------------------------------------------------
// Graphic links

TPr_GraphicLink::TPr_GraphicLink(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TGraphicLinkOf<TPropertyObject>(id, name, parentObject, pkGraphicLink) {
    // The scalar setters mark the property themselves; changes to the construction list arrive
    // through this callback.
    FList.OnChange = [this](TIntegerList&) { MarkChanged(); };
}

int TPr_GraphicLink::GetSaveSize() const {
    // The 16 bytes are the scalar fields WriteGraphicLink puts before the list: three int32 and
    // four single bytes.
    return TPropertyObject::GetSaveSize() + IntegerListSaveSize(FList) + 16;
}

void TPr_GraphicLink::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    WriteGraphicLink(stream, F, FList);
}

void TPr_GraphicLink::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    ReadGraphicLink(stream, version, *this, F, FList);
}

std::string TPr_GraphicLink::GetValueAsString() const { return PassThroughHook("Grafikverkn\xC3\xBCpfung"); }

void TPr_GraphicLink::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_GraphicLink*>(source)) {
        CopyIntegerList(FList, other->FList);
        // Copies the scalar fields in one go, GraphicStatus included, past the setters. The base
        // part follows for a source of another kind too.
        F = other->F;
    }
    TPropertyObject::Assign(source);
}

TPr_GraphicLink_Short::TPr_GraphicLink_Short(TCustomPropertyObject* sourceProperty,
                                             TUniversalObject* parentObject, TPropertyKind kind)
    : TGraphicLinkOf<TPropertyObject_Short>(sourceProperty, parentObject, kind) {
    FList.OnChange = [this](TIntegerList&) { MarkChanged(); };
}

int TPr_GraphicLink_Short::GetSaveSize() const {
    return TPropertyObject_Short::GetSaveSize() + IntegerListSaveSize(FList) + 16;
}

void TPr_GraphicLink_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    WriteGraphicLink(stream, F, FList);
}

void TPr_GraphicLink_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    ReadGraphicLink(stream, version, *this, F, FList);
}

std::string TPr_GraphicLink_Short::GetValueAsString() const {
    return PassThroughHook("Grafikverkn\xC3\xBCpfung");
}

void TPr_GraphicLink_Short::SetStandardValue() {
    // With no graphic link definition behind this property, both the fields and the list stay as
    // they are.
    if (auto* source = dynamic_cast<const TPr_GraphicLink*>(FSourceProperty)) {
        F = source->Fields();
        CopyIntegerList(FList, source->ConstructionIDList());
    }
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_GraphicLink_Short*>(source)) {
        FList.Clear();
        CopyIntegerList(FList, other->FList);
        F = other->F;
    }
    TPropertyObject_Short::Assign(source);
}
