/*
 * Stores, copies and serialises property values that are objects of their own: pictures, raw
 * bytes, groups of up to six lists and an error report. The classes save and load their base part
 * first and their own fields after it, so both directions must keep one field order. Long and
 * short forms share the helpers and TMultiListValues, which also settle what null means: a copied
 * picture is never null, a copied stream can be. Truncated data ends a load with an exception,
 * while SetValue_ImageAsStream turns it into false. An Assign takes the value only from a source
 * of its own class and then runs the base Assign.
 */
#include "PropertyKindsCompound.h"

#include "CompoundRecords.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniSaveList.h"
#include "UniStreamIO.h"
#include "UniversalList.h"

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes this one visible to others.
const char* const kErrorPropertyName = "Fehler";

namespace {

// The range test relies on the four known formats being numbered 1 to 4 without a gap. gfOther
// (10) lies outside on purpose of the format: it can be written but does not read back as a
// picture.
bool IsKnownGraphicFormat(uint8_t format) { return format >= gfBitmap && format <= gfIcon; }

// Null becomes an empty picture, so after SetValue_Image(nullptr) the value is an object whose
// Empty() is true. It is saved as size -1, like a missing one, and is therefore null after the
// next load.
std::unique_ptr<TUniPicture> CopyOfPicture(const TUniPicture* picture) {
    return picture ? std::make_unique<TUniPicture>(*picture) : std::make_unique<TUniPicture>();
}

// Replaces the value in every case: on a read failure it ends up null and the result is false.
// True means only that the record was readable; one without a graphic or with an unknown format
// also gives true and a null value.
bool PictureFromStream(TMemoryStream& stream, std::unique_ptr<TUniPicture>& value) {
    try {
        ReadUniPicture(stream, value);
        return true;
    } catch (const std::exception&) {
        value.reset();
        return false;
    }
}

// Drops what the target held and rewinds it afterwards, so that the caller can read the record
// from its start or hand the stream straight to SetValue_ImageAsStream.
void PictureToStream(const TUniPicture* picture, TMemoryStream& mStream) {
    mStream.Clear();
    WriteUniPicture(mStream, picture);
    mStream.SetPosition(0);
}

// Null stays null here, unlike with pictures. The copy is made from the whole byte content, so the
// read position of the source does not matter.
std::unique_ptr<TMemoryStream> CopyOfStream(const TMemoryStream* value) {
    if (!value) return nullptr;
    auto copy = std::make_unique<TMemoryStream>(value->Bytes());
    return copy;
}

// Reads an embedded stream into a value that holds none before; a size -1 leaves none, a size 0
// leaves an empty stream (the short form drops it again).
void ReadStreamValue(TMemoryStream& stream, std::unique_ptr<TMemoryStream>& value) {
    value.reset();
    // -2 is the result for a size the stream cannot hold. The old value is already gone by then,
    // so a failed load leaves the property without a stream.
    if (ReadUniStream(stream, value) == -2) ThrowTruncated();
}

// Whether a stream property's bytes may move out of the source instead of being copied.
bool MovesStreams(const TCustomPropertyObject& source) {
    // A property without a parent, or whose parent is in no list, has nobody who could have asked
    // for moving; its bytes are copied.
    const TUniversalObject* parent = source.ParentObject();
    const TUniversalList* list = parent ? parent->ParentList() : nullptr;
    return list && list->ExtendedStreamAssignMode;
}

// The stream value an assignment takes from source: its bytes themselves when the list asked for
// moving (the source gives them up, as its owner expects), else a copy.
std::unique_ptr<TMemoryStream> MovedOrCopiedStream(const TCustomPropertyObject& source,
                                                   std::unique_ptr<TMemoryStream>& sourceValue) {
    // Moving empties the source's pointer, so the source property has no stream afterwards. A null
    // source value falls through to the copy, which gives null too.
    if (sourceValue && MovesStreams(source)) return std::move(sourceValue);
    return CopyOfStream(sourceValue.get());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Picture record

void WriteUniPicture(TMemoryStream& stream, const TUniPicture* picture) {
    // A missing graphic is the size -1 alone, with no format byte after it; ReadUniPicture returns
    // early for such a size and must not look for one.
    if (!picture || picture->Empty()) {
        stream.WriteValue<int32_t>(-1);
        return;
    }
    stream.WriteValue<int32_t>(static_cast<int32_t>(picture->Bytes.size()));
    stream.Write(picture->Bytes.data(), picture->Bytes.size());
    // A format outside 1 to 4 is stored as 10. Example: three bytes with format 7 are written as
    // size 3, the three bytes and 10, which is 8 bytes in all, and they read back as no picture.
    const uint8_t format =
        IsKnownGraphicFormat(picture->GraphicFormat) ? picture->GraphicFormat : uint8_t{gfOther};
    stream.WriteValue<uint8_t>(format);
}

void ReadUniPicture(TMemoryStream& stream, std::unique_ptr<TUniPicture>& picture) {
    picture.reset();
    std::unique_ptr<TMemoryStream> bytes;
    const int32_t size = ReadUniStream(stream, bytes);
    if (size == -2) ThrowTruncated();
    // Covers -1 and also 0: neither is followed by a format byte, so reading one here would
    // swallow the first byte of the next field.
    if (size < 1) return;
    // Taken from the stream before it is judged, so that the position is right for the next field
    // even when the picture is dropped.
    const uint8_t format = ReadOrThrow<uint8_t>(stream);
    // Graphics of another kind cannot be rebuilt from their bytes: the value stays without one.
    if (!IsKnownGraphicFormat(format)) return;
    picture = std::make_unique<TUniPicture>();
    picture->GraphicFormat = format;
    picture->Bytes = ToByteVector(bytes->Bytes());
}

// ------------------------------------------------------------------------------------------------
// TPr_Image

TPr_Image::TPr_Image(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkImage) {}

// The 12 bytes are the fixed part of the record: 4 for the picture size, 4 for FFormatDef and 2
// each for the maximal width and height.
int TPr_Image::GetSaveSize() const { return TPropertyObject::GetSaveSize() + 12; }

void TPr_Image::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    WriteUniPicture(stream, FValue.get());
    stream.WriteValue<int32_t>(FFormatDef);
    stream.WriteValue<uint16_t>(FMaxWidth);
    stream.WriteValue<uint16_t>(FMaxHeight);
}

void TPr_Image::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    ReadUniPicture(stream, FValue);
    FFormatDef = ReadOrThrow<int32_t>(stream);
    // Streams before version 11 end after FFormatDef. Their limits are set to 35 and 45, the same
    // values a new object starts with, so that nothing from an earlier value of this object
    // survives.
    if (version >= 11) {
        FMaxWidth = ReadOrThrow<uint16_t>(stream);
        FMaxHeight = ReadOrThrow<uint16_t>(stream);
    } else {
        FMaxWidth = 35;
        FMaxHeight = 45;
    }
}

// A picture has no text form, so a fixed word goes through the value-text hook; the stream and
// multi-list kinds do the same with their own words.
std::string TPr_Image::GetValueAsString() const { return PassThroughHook("Image"); }

void TPr_Image::Assign(const TPropertyObject* source) {
    // The cast is null for a null source or another class; the value then stays as it is and only
    // the base Assign runs. Self-assignment keeps the picture, because the copy is complete before
    // the old one is released.
    if (auto* other = dynamic_cast<const TPr_Image*>(source)) {
        FValue = CopyOfPicture(other->FValue.get());
        FFormatDef = other->FFormatDef;
        FMaxWidth = other->FMaxWidth;
        FMaxHeight = other->FMaxHeight;
    }
    TPropertyObject::Assign(source);
}

void TPr_Image::SetValue_Image(const TUniPicture* picture) {
    FValue = CopyOfPicture(picture);
    MarkChanged();
}

// Reads one picture record from the current position of the argument. Unlike SetValue_Image it
// does not call MarkChanged, so a caller that needs the change mark has to see to it.
bool TPr_Image::SetValue_ImageAsStream(TMemoryStream& NewValueAsStream) {
    return PictureFromStream(NewValueAsStream, FValue);
}

void TPr_Image::GetValue_ImageAsStream(TMemoryStream& mStream) const {
    PictureToStream(FValue.get(), mStream);
}

// Like the two limit setters below, this marks the property changed even when the new value equals
// the old one.
void TPr_Image::SetFormatDef(int32_t value) {
    FFormatDef = value;
    MarkChanged();
}

void TPr_Image::SetMaxWidth(uint16_t value) {
    FMaxWidth = value;
    MarkChanged();
}

void TPr_Image::SetMaxHeight(uint16_t value) {
    FMaxHeight = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_Image_Short

TPr_Image_Short::TPr_Image_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                 TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

// Only the 4-byte picture size is added: the short form stores neither FFormatDef nor the limits,
// which belong to the long property.
int TPr_Image_Short::GetSaveSize() const { return TPropertyObject_Short::GetSaveSize() + 4; }

void TPr_Image_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    WriteUniPicture(stream, FValue.get());
}

void TPr_Image_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    ReadUniPicture(stream, FValue);
}

std::string TPr_Image_Short::GetValueAsString() const { return PassThroughHook("Image"); }

void TPr_Image_Short::SetStandardValue() {
    // The default is the picture of the long property this one was made from. Without a source, or
    // with one of another kind, the value stays unchanged; otherwise the setter copies it and
    // marks the change.
    if (auto* source = dynamic_cast<const TPr_Image*>(FSourceProperty)) SetValue_Image(source->Value_Image());
}

void TPr_Image_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Image_Short*>(source))
        FValue = CopyOfPicture(other->FValue.get());
    TPropertyObject_Short::Assign(source);
}

void TPr_Image_Short::SetValue_Image(const TUniPicture* picture) {
    FValue = CopyOfPicture(picture);
    MarkChanged();
}

bool TPr_Image_Short::SetValue_ImageAsStream(TMemoryStream& NewValueAsStream) {
    return PictureFromStream(NewValueAsStream, FValue);
}

void TPr_Image_Short::GetValue_ImageAsStream(TMemoryStream& mStream) const {
    PictureToStream(FValue.get(), mStream);
}

// ------------------------------------------------------------------------------------------------
// TPr_Stream

TPr_Stream::TPr_Stream(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkStream) {}

int TPr_Stream::GetSaveSize() const {
    return TPropertyObject::GetSaveSize() + (FValue ? static_cast<int>(FValue->Size()) : 0);
}

void TPr_Stream::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    WriteUniStream(stream, FValue.get());
}

void TPr_Stream::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    ReadStreamValue(stream, FValue);
}

std::string TPr_Stream::GetValueAsString() const { return PassThroughHook("Stream"); }

void TPr_Stream::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Stream*>(source)) {
        FValue.reset();  // first, so that an assignment from itself leaves no stream, as it always did
        // The source is const by signature, but moving has to empty its stream, hence the
        // const_cast. With the list's mode off the source is only read.
        FValue = MovedOrCopiedStream(*other, const_cast<TPr_Stream*>(other)->FValue);
    }
    TPropertyObject::Assign(source);
}

// Moves the stream whatever the mode of the source's list. A null source changes nothing.
void TPr_Stream::AssignEx(TPr_Stream* source) {
    if (!source) return;
    // Held in a local until the base fields are assigned. This also makes a call with the object
    // itself harmless to its stream: the pointer is moved out and then put back.
    std::unique_ptr<TMemoryStream> taken = std::move(source->FValue);
    TPropertyObject::Assign(source);
    FValue = std::move(taken);
}

void TPr_Stream::SetValue_Stream(const TMemoryStream* value) {
    FValue = CopyOfStream(value);
    MarkChanged();
}

// Creates an empty stream on first use and returns the same one later, for filling in place. The
// property keeps ownership, and the pointer ends with the next load, assignment or
// SetValue_Stream. No change is marked here.
TMemoryStream* TPr_Stream::PrepareStream() {
    if (!FValue) FValue = std::make_unique<TMemoryStream>();
    return FValue.get();
}

// ------------------------------------------------------------------------------------------------
// TPr_Stream_Short

TPr_Stream_Short::TPr_Stream_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                   TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

int TPr_Stream_Short::GetSaveSize() const {
    return TPropertyObject_Short::GetSaveSize() + (FValue ? static_cast<int>(FValue->Size()) : 0);
}

void TPr_Stream_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    WriteUniStream(stream, FValue.get());
}

void TPr_Stream_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    ReadStreamValue(stream, FValue);
    // Null and empty are kept apart by the long form but not by this one, so code using
    // Value_Stream after a load has to expect null for a stream that was saved empty.
    if (FValue && FValue->Size() == 0) FValue.reset();
}

std::string TPr_Stream_Short::GetValueAsString() const { return PassThroughHook("Stream"); }

void TPr_Stream_Short::SetStandardValue() {
    // Copies the long property's stream through the setter, so the change is marked and both own
    // separate bytes. A long property without a stream clears this one.
    if (auto* source = dynamic_cast<const TPr_Stream*>(FSourceProperty))
        SetValue_Stream(source->Value_Stream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Stream_Short*>(source)) {
        FValue.reset();  // first, so that an assignment from itself leaves no stream, as it always did
        FValue = MovedOrCopiedStream(*other, const_cast<TPr_Stream_Short*>(other)->FValue);
    }
    TPropertyObject_Short::Assign(source);
}

void TPr_Stream_Short::SetValue_Stream(const TMemoryStream* value) {
    FValue = CopyOfStream(value);
    MarkChanged();
}

TMemoryStream* TPr_Stream_Short::PrepareStream() {
    if (!FValue) FValue = std::make_unique<TMemoryStream>();
    return FValue.get();
}

// ------------------------------------------------------------------------------------------------
// Multi-list values

TMultiListValues::TMultiListValues() = default;
// Defined here because the header only declares TUniversalList, and unique_ptr needs the complete
// type to delete its object.
TMultiListValues::~TMultiListValues() = default;

int TMultiListValues::SaveSize() const {
    // Added up in 64 bits and capped at the end, so that several large lists cannot overflow the
    // int result: a sum of 3000000000 is returned as 2147483647.
    int64_t size = 0;
    if (UniList) size += UniList->SaveSize();
    if (IntegerList) size += IntegerList->GetSaveSize();
    if (IntegerList2D) size += IntegerList2D->GetSaveSize();
    if (DoubleList) size += DoubleList->GetSaveSize();
    if (DoubleList2D) size += DoubleList2D->GetSaveSize();
    if (IntegerDoubleList) size += IntegerDoubleList->GetSaveSize();
    return static_cast<int>(std::min<int64_t>(size, INT32_MAX));
}

// A null list writes nothing; the reader notices its absence by the next tag. The list records
// bring their own leading tags, so only the end byte is written here. The order must stay that of
// Read, with the integer-double list (23) after 24 and 25.
void TMultiListValues::Write(TMemoryStream& stream, int version) const {
    if (UniList) UniList->WriteListRecord(stream, version);
    if (IntegerList) IntegerList->SaveTo_MemoryStream(stream, false);
    if (IntegerList2D) IntegerList2D->SaveTo_MemoryStream(stream, false);
    if (DoubleList) DoubleList->SaveTo_MemoryStream(stream, false);
    if (DoubleList2D) DoubleList2D->SaveTo_MemoryStream(stream, false);
    if (IntegerDoubleList) IntegerDoubleList->SaveTo_MemoryStream(stream, false);
    stream.WriteValue<uint8_t>(tagMultiListEnd);
}

namespace {

// The arguments count only when the list has to be created. An existing list is returned as it is:
// asking for 5 columns when a 3-column list is already held gives the 3-column list.
template <typename TList, typename... Args>
TList& Prepared(std::unique_ptr<TList>& list, Args... args) {
    if (!list) list = std::make_unique<TList>(args...);
    return *list;
}

// The number list of the record whose tag b is, if it is; b then moves on to the next tag.
template <typename TList, typename... Args>
void ReadTaggedNumberList(TMemoryStream& stream, uint8_t& b, uint8_t tag, std::unique_ptr<TList>& list,
                          Args... args) {
    // Another tag leaves both b and the list untouched, so the same byte is offered to the next
    // call in Read.
    if (b != tag) return;
    TList& read = Prepared(list, args...);
    // A list prepared earlier may hold entries; they are cleared so that the record replaces them.
    read.Clear();
    if (!read.LoadFrom_MemoryStream(stream)) ThrowNestedReadFailure();
    b = ReadOrThrow<uint8_t>(stream);
}

}  // namespace

// Walks the record with one tag of lookahead: b is compared with each kind in turn, and a match
// reads that list and fetches the next tag. The kinds are tried once, in fixed order. If 23 came
// before 24, the 23 would match last and the 24 would be taken for the end byte, leaving the rest
// to be misread as later fields. A list without a record is neither created nor cleared.
void TMultiListValues::Read(TMemoryStream& stream, int version) {
    // Must live until the end of the method, so that it spans the object list below, whose objects
    // can carry compound values themselves and lead back here.
    TCompoundNestingGuard guard;
    uint8_t b = ReadOrThrow<uint8_t>(stream);
    if (b == tagListStart) {
        TUniversalList& list = Prepared(UniList);
        list.Clear();
        if (!list.ReadListRecord(stream, version)) ThrowNestedReadFailure();
        b = ReadOrThrow<uint8_t>(stream);
    }
    ReadTaggedNumberList(stream, b, tagIntegerList, IntegerList);
    // The 1 is the column count for a list that does not exist yet; an already prepared list is
    // reused without it.
    ReadTaggedNumberList(stream, b, tagIntegerList2D, IntegerList2D, 1);
    ReadTaggedNumberList(stream, b, tagDoubleList, DoubleList);
    ReadTaggedNumberList(stream, b, tagDoubleList2D, DoubleList2D, 1);
    ReadTaggedNumberList(stream, b, tagIntegerDoubleList, IntegerDoubleList);
    // b is the end byte 26; like the other closing bytes of the format it is not tested.
}

// Existing lists are emptied, not deleted, so pointers handed out by the Prepare methods stay
// valid, and a list the source lacks ends up empty instead of null. The source must be another
// object, since the clearing comes before the copying.
void TMultiListValues::Assign(const TMultiListValues& source) {
    if (UniList) UniList->Clear();
    if (IntegerList) IntegerList->Clear();
    if (IntegerList2D) IntegerList2D->Clear();
    if (DoubleList) DoubleList->Clear();
    if (DoubleList2D) DoubleList2D->Clear();
    if (IntegerDoubleList) IntegerDoubleList->Clear();
    if (source.UniList) Prepared(UniList).Assign(source.UniList.get(), false, true, 0, false);
    if (source.IntegerList) Prepared(IntegerList).Assign(source.IntegerList.get());
    // A newly created 2D list gets the source's column count at construction; one that already
    // exists is used with the count it was made with.
    if (source.IntegerList2D)
        Prepared(IntegerList2D, source.IntegerList2D->ColCount()).Assign(source.IntegerList2D.get());
    if (source.DoubleList) Prepared(DoubleList).Assign(source.DoubleList.get());
    if (source.DoubleList2D)
        Prepared(DoubleList2D, source.DoubleList2D->ColCount()).Assign(source.DoubleList2D.get());
    if (source.IntegerDoubleList) Prepared(IntegerDoubleList).Assign(source.IntegerDoubleList.get());
}

// Only the object list is walked, along its chain of next pointers; the number lists have no
// per-entry status to reset.
void TMultiListValues::ResetObjectStatus() {
    if (!UniList) return;
    for (TUniversalObject* o = UniList->TopItem(); o; o = o->GetNext()) o->ResetStatus(true);
}

// ------------------------------------------------------------------------------------------------
// TPr_MultiList and TPr_MultiList_Short

#define ANKORADE_MULTILIST_PREPARE(Class)                                               \
    TUniversalList* Class::PrepareUniList() { return &Prepared(FLists.UniList); }       \
    TIntegerList* Class::PrepareIntegerList() { return &Prepared(FLists.IntegerList); } \
    TIntegerList2D* Class::PrepareIntegerList2D(int CountOfCol) {                       \
        return &Prepared(FLists.IntegerList2D, CountOfCol);                             \
    }                                                                                   \
    TDoubleList* Class::PrepareDoubleList() { return &Prepared(FLists.DoubleList); }    \
    TDoubleList2D* Class::PrepareDoubleList2D(int CountOfCol) {                         \
        return &Prepared(FLists.DoubleList2D, CountOfCol);                              \
    }                                                                                   \
    TIntegerDoubleList* Class::PrepareIntegerDoubleList() { return &Prepared(FLists.IntegerDoubleList); }

// Each use defines the six Prepare methods for one class, so both forms hand out their lists in
// the same way. The lists stay owned by FLists and are created on first request.
ANKORADE_MULTILIST_PREPARE(TPr_MultiList)
ANKORADE_MULTILIST_PREPARE(TPr_MultiList_Short)
#undef ANKORADE_MULTILIST_PREPARE

TPr_MultiList::TPr_MultiList(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkMultilist) {}

int TPr_MultiList::GetSaveSize() const { return TPropertyObject::GetSaveSize() + FLists.SaveSize(); }

void TPr_MultiList::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    FLists.Write(stream, version);
}

void TPr_MultiList::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    FLists.Read(stream, version);
}

std::string TPr_MultiList::GetValueAsString() const { return PassThroughHook("Multiliste"); }

// The lists are copied into the existing FLists, so both properties own separate lists afterwards.
void TPr_MultiList::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_MultiList*>(source)) FLists.Assign(other->FLists);
    TPropertyObject::Assign(source);
}

// Reacts only to the flag for multi-list values; the table flag has no meaning for this kind and
// is ignored.
void TPr_MultiList::ResetCompoundStatus(bool /*withTableValues*/, bool withMultiListValues) {
    if (withMultiListValues) FLists.ResetObjectStatus();
}

TPr_MultiList_Short::TPr_MultiList_Short(TCustomPropertyObject* sourceProperty,
                                         TUniversalObject* parentObject, TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

int TPr_MultiList_Short::GetSaveSize() const {
    return TPropertyObject_Short::GetSaveSize() + FLists.SaveSize();
}

void TPr_MultiList_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    FLists.Write(stream, version);
}

void TPr_MultiList_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    FLists.Read(stream, version);
}

std::string TPr_MultiList_Short::GetValueAsString() const { return PassThroughHook("Multiliste"); }

void TPr_MultiList_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_MultiList_Short*>(source)) FLists.Assign(other->FLists);
    TPropertyObject_Short::Assign(source);
}

void TPr_MultiList_Short::ResetCompoundStatus(bool /*withTableValues*/, bool withMultiListValues) {
    if (withMultiListValues) FLists.ResetObjectStatus();
}

// ------------------------------------------------------------------------------------------------
// TPr_Error

TPr_Error::TPr_Error(TUniversalObject* parentObject)
    : TPropertyObject(kErrorPropertyID, kErrorPropertyName, parentObject, pkError) {}

int TPr_Error::GetSaveSize() const {
    // The fixed 22 bytes are 10 for the number (4), severity (1), place (1) and index (4), plus 4
    // for each of the three texts. With the sender "Test" and two empty messages the report adds
    // 22 + 4 = 26 to the base size.
    return TPropertyObject::GetSaveSize() + 22 + static_cast<int>(Utf16Length(Sender)) +
           static_cast<int>(Utf16Length(FehlermeldungEinfach)) +
           static_cast<int>(Utf16Length(FehlermeldungErweitert));
}

// The sender stands between the severity and the place, not with the other two texts; the load
// method expects exactly this order. The version goes along to the text writer and must be the one
// later used for reading.
void TPr_Error::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<int32_t>(FehlerNummer);
    stream.WriteValue<uint8_t>(Schweregrad);
    WriteUniString(stream, Sender, version);
    stream.WriteValue<uint8_t>(FehlerObjektOrt);
    stream.WriteValue<int32_t>(FehlerObjektIndex);
    WriteUniString(stream, FehlermeldungEinfach, version);
    WriteUniString(stream, FehlermeldungErweitert, version);
}

// The fields are filled one by one, so an exception on truncated data leaves the earlier ones new
// and the later ones at their old values.
void TPr_Error::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    FehlerNummer = ReadOrThrow<int32_t>(stream);
    Schweregrad = ReadOrThrow<uint8_t>(stream);
    Sender = ReadUniStringOrThrow(stream, version);
    FehlerObjektOrt = ReadOrThrow<uint8_t>(stream);
    FehlerObjektIndex = ReadOrThrow<int32_t>(stream);
    FehlermeldungEinfach = ReadUniStringOrThrow(stream, version);
    FehlermeldungErweitert = ReadUniStringOrThrow(stream, version);
}

std::string TPr_Error::GetValueAsString() const { return PassThroughHook(FehlermeldungEinfach); }

void TPr_Error::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Error*>(source)) {
        FehlerNummer = other->FehlerNummer;
        Schweregrad = other->Schweregrad;
        Sender = other->Sender;
        FehlerObjektOrt = other->FehlerObjektOrt;
        FehlerObjektIndex = other->FehlerObjektIndex;
        FehlermeldungEinfach = other->FehlermeldungEinfach;
        FehlermeldungErweitert = other->FehlermeldungErweitert;
    }
    TPropertyObject::Assign(source);
}

TUniversalSaveList* TPr_MultiList_Short::PrepareUniSaveList() {
    // A save list already in place is returned with its contents. The cast is null both for no
    // list and for a plain one, and both cases go on to create a new list.
    if (auto* saveList = dynamic_cast<TUniversalSaveList*>(FLists.UniList.get())) return saveList;
    auto saveList = std::make_unique<TUniversalSaveList>();
    // The raw pointer is fetched first, because the local unique_ptr is null after the move.
    TUniversalSaveList* result = saveList.get();
    // This deletes a plain list together with what it owns, so pointers from PrepareUniList or
    // Value_UniList must not be used after this call.
    FLists.UniList = std::move(saveList);
    return result;
}
