/*
 * Implements the state and the stream format shared by the long and short property forms, with the
 * value kinds adding their own part on top. Both forms save an opener byte, then the common frame
 * from WriteFrame, then their own fields; loading runs in the same order but branches on the
 * version, because older records had fewer or narrower fields. Status flags live in one byte, and
 * most setters set its Changed bit through MarkChanged, while the load and assign paths store the
 * byte as it comes. An optional source-value table hangs off each property and is created only
 * when a non-zero value needs it. Deleting, indexing and duplicating go through the matching list
 * of the parent object when there is one.
 */
#include "PropertyObject.h"

#include <cstring>

#include "PropertyLists.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalObject.h"

namespace {

// The legacy frame values of versions 12 to 14 and the trailing int32 of short version-14
// records belong to the source-value table under this key.
constexpr int32_t kLegacySourceKey = 1;

}  // namespace

// ------------------------------------------------------------------------------------------------
// TCustomPropertyObject

TCustomPropertyObject::TCustomPropertyObject(TCustomPropertyObject* sourceProperty,
                                             TUniversalObject* parentObject)
    : FParentObject(parentObject), FSourceProperty(sourceProperty) {
    // Sets bits 3 and 0, so a fresh property starts with a status byte of 8 + 1 = 9. Loading or
    // AssignFrame later overwrites the whole byte.
    SetStatus_New(true);
    SetStatus_Changed(true);
}

TCustomPropertyObject::~TCustomPropertyObject() = default;

int TCustomPropertyObject::GetSaveSize() const {
    // Deliberately above the 22 bytes that WriteFrame puts out; the table adds its own estimate.
    int size = 30;
    if (FInternPSList) size += static_cast<int>(FInternPSList->GetSaveSize());
    return size;
}

// The number of bytes read depends on the version: 6 below version 3, 16 in version 3, 17 from 4
// to 10 and 20 from 11 to 14. From 15 on it is 21 plus the table, which is WriteFrame's 22 bytes
// without the kind byte. The reads must stay in this order, as a skipped or extra one shifts
// everything behind it. If a read throws, the fields already read keep their new values.
void TCustomPropertyObject::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    FID = ReadOrThrow<int32_t>(stream);
    FStatusDef = ReadOrThrow<uint8_t>(stream);
    FPropServerInfo = static_cast<TServerInfo>(ReadOrThrow<uint8_t>(stream));
    if (version < 3) {
        FLastUpdate = kDefaultUpdateDate;
        FUpdateNr = 0;
    } else {
        FLastUpdate = ReadOrThrow<double>(stream);
        FUpdateNr = ReadOrThrow<int16_t>(stream);
    }
    if (version <= 3)
        PropStatus = 0;
    else if (version <= 10)
        PropStatus = ReadOrThrow<uint8_t>(stream);
    else
        PropStatus = ReadOrThrow<int32_t>(stream);
    // Older frames carry no table; a table the property already holds is kept.
    if (version < 15) return;
    // This byte says whether a table record follows. Zero means the stored property had none, so a
    // table held from before is dropped.
    if (ReadOrThrow<uint8_t>(stream) == 0) {
        FInternPSList.reset();
        return;
    }
    if (!FInternPSList) FInternPSList = std::make_unique<TIntegerList2D>(1);
    FInternPSList->Clear();
    ReadOrThrow<uint8_t>(stream);  // the table record's tag, not examined
    // The table reports its own failure; the list reader only has to stop.
    if (!FInternPSList->LoadFrom_MemoryStream(stream))
        throw EUniListReadError("Die Quellwerte einer Eigenschaft konnten nicht gelesen werden.");
}

int TCustomPropertyObject::CompareValue(const TCustomPropertyObject* /*valueToCompare*/) const { return -2; }

bool TCustomPropertyObject::AssignValue(const TCustomPropertyObject* /*source*/) { return false; }

void TCustomPropertyObject::SetID(int32_t id) {
    FID = id;
    MarkChanged();
}

bool TCustomPropertyObject::Status_Changed() const { return IsBitSetB(FStatusDef, psbChanged); }
void TCustomPropertyObject::SetStatus_Changed(bool on) { SetBitB(FStatusDef, psbChanged, on); }
bool TCustomPropertyObject::Status_Deleted() const { return IsBitSetB(FStatusDef, psbDeleted); }
// Clearing the flag leaves Changed as it is; only setting it marks the property.
void TCustomPropertyObject::SetStatus_Deleted(bool on) {
    SetBitB(FStatusDef, psbDeleted, on);
    if (on) MarkChanged();
}
bool TCustomPropertyObject::Empty() const { return IsBitSetB(FStatusDef, psbEmpty); }
void TCustomPropertyObject::SetEmpty(bool on) {
    SetBitB(FStatusDef, psbEmpty, on);
    MarkChanged();
}
bool TCustomPropertyObject::Status_New() const { return IsBitSetB(FStatusDef, psbNew); }
void TCustomPropertyObject::SetStatus_New(bool on) { SetBitB(FStatusDef, psbNew, on); }

// The Empty bit and bits 4 to 7 survive the reset. The first parameter is phrased negatively and
// the hook's positively, hence the negation: true here passes withTableValues = false.
void TCustomPropertyObject::ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) {
    SetStatus_Changed(false);
    SetStatus_Deleted(false);
    SetStatus_New(false);
    ResetCompoundStatus(!Reset_Without_TableValues, ResetMultiListPropValues);
}

// The property's own server info is tested first; the compound hook is asked only when that does
// not match.
bool TCustomPropertyObject::HasPropertyServerInfo(TServerInfos serverInfos) const {
    return InServerInfos(serverInfos, FPropServerInfo) || HasCompoundServerInfo(serverInfos);
}

// The table object stays even if its last row goes, so WriteFrame still reports and writes a
// table. The Changed flag is not touched.
void TCustomPropertyObject::DeletePropSourceValues(int32_t dataDef) {
    if (FInternPSList) FInternPSList->RemoveByNumber(dataDef, 0);
}

// Returns 0 alike for a missing table, row or column, which matches SetPropSourceValue not
// creating anything for a zero. A caller cannot tell an absent value from a stored 0.
int32_t TCustomPropertyObject::GetPropSourceValue(int32_t dataDef, int column) const {
    if (!FInternPSList) return 0;
    const int row = FInternPSList->IndexOfNumber(dataDef, 0);
    if (row < 0) return 0;
    const std::vector<int32_t>& values = FInternPSList->GetItem(row)->Values();
    // A loaded table may have fewer columns than this form uses.
    if (column < 0 || column >= static_cast<int>(values.size())) return 0;
    return values[column];
}

// Zero is stored only if the row for dataDef already exists, where it overwrites the old value;
// otherwise the call returns without creating a row or marking a change. Column 0 holds the key,
// so values belong in column 1 and up.
void TCustomPropertyObject::SetPropSourceValue(int32_t dataDef, int column, int32_t value) {
    if (!FInternPSList) {
        if (value == 0) return;
        // The column count comes from the derived form through a virtual call: 5 gives the key and
        // four values, 2 gives the key and one value.
        FInternPSList = std::make_unique<TIntegerList2D>(SourceTableColumns());
        FInternPSList->ReserveCapacity(2);
    }
    const int index = FInternPSList->IndexOfNumber(dataDef, 0);
    TIntegerList* row = nullptr;
    if (index >= 0) {
        row = FInternPSList->GetItem(index);
    } else {
        if (value == 0) return;
        row = FInternPSList->NewItem();
        // The key must be in column 0 before the row can be found again by IndexOfNumber.
        row->SetItem(0, dataDef);
    }
    row->SetItem(column, value);
    MarkChanged();
}

// Order and widths must mirror what LoadFrom_MemoryStream reads for version 15 and later, apart
// from the leading kind byte, which is consumed before that method runs. The offsets are kind 0,
// ID 1, flags 5, server info 6, time stamp 7, update number 15, PropStatus 17 and table flag 21.
void TCustomPropertyObject::WriteFrame(TMemoryStream& stream) const {
    // Every property of a save writes this frame: put together here and written in one piece
    // instead of eight writes to the stream.
    uint8_t frame[22];
    uint8_t* p = frame;
    // Advances by the size of the argument's type, so the casts below fix the stored widths.
    // memcpy is used because most fields fall on unaligned offsets, such as the ID at 1.
    const auto put = [&p](auto value) {
        std::memcpy(p, &value, sizeof(value));
        p += sizeof(value);
    };
    put(static_cast<uint8_t>(FPropertyKind));
    put(static_cast<int32_t>(FID));
    put(static_cast<uint8_t>(FStatusDef));
    put(static_cast<uint8_t>(FPropServerInfo));
    put(static_cast<double>(FLastUpdate));
    put(static_cast<int16_t>(FUpdateNr));
    put(static_cast<int32_t>(PropStatus));
    put(static_cast<uint8_t>(FInternPSList ? 1 : 0));
    // Ties the buffer size to the list of widths. It does not see the put calls, so a new field
    // needs the buffer, this sum and the reader changed together.
    static_assert(sizeof frame == 1 + 4 + 1 + 1 + 8 + 2 + 4 + 1);
    stream.Write(frame, sizeof frame);
    // Must follow the frame directly, since the loader expects the table record right after the
    // flag byte.
    if (FInternPSList) FInternPSList->SaveTo_MemoryStream(stream, false);
}

// Copies the stored state, but not the kind, parent, source property or string hook, which stay
// the target's own.
void TCustomPropertyObject::AssignFrame(const TCustomPropertyObject& source) {
    FID = source.FID;
    FPropServerInfo = source.FPropServerInfo;
    FUpdateNr = source.FUpdateNr;
    FLastUpdate = source.FLastUpdate;
    PropStatus = source.PropStatus;
    // Written directly instead of through the setters, so the target takes over all eight bits,
    // including those without a named flag.
    FStatusDef = source.FStatusDef;
    if (source.FInternPSList) {
        // The table is copied deeply, and the copy is finished before the old table is released.
        // Assigning a property to itself therefore still reads a live source table.
        auto copy = std::make_unique<TIntegerList2D>(source.FInternPSList->ColCount());
        copy->Assign(source.FInternPSList.get());
        FInternPSList = std::move(copy);
    } else {
        FInternPSList.reset();
    }
}

std::string TCustomPropertyObject::PassThroughHook(std::string text) const {
    // The hook takes a mutable sender, as its handlers may look at (not change) the property.
    if (OnGetValueAsString) OnGetValueAsString(const_cast<TCustomPropertyObject*>(this), text);
    return text;
}

// ------------------------------------------------------------------------------------------------
// TPropertyObject

TPropertyObject::TPropertyObject(int32_t id, const std::string& name, TUniversalObject* parentObject,
                                 TPropertyKind kind)
    : TCustomPropertyObject(nullptr, parentObject), FName(name) {
    SetID(id);
    FPropertyKind = kind;
}

int TPropertyObject::GetSaveSize() const {
    return TCustomPropertyObject::GetSaveSize() + 23 + static_cast<int>(Utf16Length(FName));
}

// The version reaches only the name's encoding here; the other fields have one fixed layout. A
// kind's value part comes after the closing byte.
void TPropertyObject::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    stream.WriteValue<uint8_t>(tagPropertyStart);
    WriteFrame(stream);
    stream.WriteValue<int16_t>(FPropSortOrder);
    WriteUniString(stream, FName, version);
    stream.WriteValue<int32_t>(FExternFormatID);
    stream.WriteValue<int32_t>(FPropSecurityValue);
    stream.WriteValue<int32_t>(FSourceConditionPropID);
    stream.WriteValue<int32_t>(FPropertyStatus);
    stream.WriteValue<uint8_t>(tagPropertyCommonEnd);
}

// Reads the base frame first, then the long part in file order. Fields that a version did not
// store are reset to 0, so loading into a used object leaves no old values in them.
void TPropertyObject::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TCustomPropertyObject::LoadFrom_MemoryStream(stream, version);
    FPropSortOrder = version >= 3 ? ReadOrThrow<int16_t>(stream) : int16_t{0};
    FName = ReadUniStringOrThrow(stream, version);
    FExternFormatID = ReadOrThrow<int32_t>(stream);
    FPropSecurityValue = ReadOrThrow<int32_t>(stream);
    if (version >= 11) {
        FSourceConditionPropID = ReadOrThrow<int32_t>(stream);
        FPropertyStatus = ReadOrThrow<int32_t>(stream);
    } else {
        FSourceConditionPropID = 0;
        FPropertyStatus = 0;
    }
    // These versions kept the source values as plain fields, which now go into columns 1 to 4 of
    // one row. Version 12 fills columns 1 and 2, version 13 adds 3 and version 14 adds 4. Each
    // read is an argument of the call, so its bytes are consumed even when the value is 0 and
    // nothing is stored.
    if (version >= 12 && version <= 14) {
        SetPropSourceValue(kLegacySourceKey, 1, ReadOrThrow<int32_t>(stream));
        SetPropSourceValue(kLegacySourceKey, 2, ReadOrThrow<uint8_t>(stream));
        if (version >= 13) SetPropSourceValue(kLegacySourceKey, 3, ReadOrThrow<uint8_t>(stream));
        if (version == 14) SetPropSourceValue(kLegacySourceKey, 4, ReadOrThrow<int32_t>(stream));
    }
    uint8_t closing = ReadOrThrow<uint8_t>(stream);
    // An old block may stand before the closing byte. It is skipped unread, then the real closing
    // byte is fetched.
    if (closing == tagObsoleteBlock) {
        const int32_t count = ReadOrThrow<int32_t>(stream);
        // The entry size changed after version 7: three entries take 39 bytes in version 8 but 27
        // in version 7.
        const size_t entrySize = version > 7 ? 13 : 9;
        // The count comes from the file: refuse one the stream cannot hold before skipping.
        if (count > 0) {
            // Multiplied in 64 bits because a large count times 13 would overflow 32 bits and
            // could pass the test. A zero or negative count skips nothing.
            if (static_cast<uint64_t>(count) * entrySize > stream.Remaining()) ThrowTruncated();
            stream.SetPosition(stream.Position() + static_cast<size_t>(count) * entrySize);
        }
        closing = ReadOrThrow<uint8_t>(stream);
    }
    (void)closing;  // written as 8; older writers were not consistent, so it is not tested
}

std::string TPropertyObject::GetValueAsString() const { return PassThroughHook(std::string()); }

void TPropertyObject::Assign(const TPropertyObject* source) {
    if (source) AssignLongFrame(*source);
}

// Sets the fields directly, since the setters would mark the target changed and so spoil the flags
// AssignFrame has just copied.
void TPropertyObject::AssignLongFrame(const TPropertyObject& source) {
    AssignFrame(source);
    FName = source.FName;
    FExternFormatID = source.FExternFormatID;
    FPropSecurityValue = source.FPropSecurityValue;
    FPropSortOrder = source.FPropSortOrder;
    FSourceConditionPropID = source.FSourceConditionPropID;
    FPropertyStatus = source.FPropertyStatus;
}

// Marks the property changed even if the name stays the same, unlike SetPropSortOrder.
void TPropertyObject::SetName(const std::string& name) {
    FName = name;
    MarkChanged();
}

void TPropertyObject::SetExternFormatID(int32_t value) {
    FExternFormatID = value;
    MarkChanged();
}

void TPropertyObject::SetPropSecurityValue(int32_t value) {
    FPropSecurityValue = value;
    MarkChanged();
}

void TPropertyObject::SetPropSortOrder(int16_t value) {
    if (value == FPropSortOrder) return;
    FPropSortOrder = value;
    MarkChanged();
}

void TPropertyObject::SetSourceConditionPropID(int32_t value) {
    FSourceConditionPropID = value;
    MarkChanged();
}

void TPropertyObject::Delete() {
    TPropertyList* list = FParentObject ? FParentObject->Props() : nullptr;
    if (!list) {
        // Runs the virtual destructor, so the kind's own members are released too; nothing may use
        // this object after that line.
        delete this;
        return;
    }
    // A column definition of a table has the table's parent but lives in the table: not ours to
    // remove.
    list->Remove_ByProperty(this, true);
}

// Gives -1 when there is no parent or the parent has no long list.
int TPropertyObject::GetListIndex() const {
    const TPropertyList* list = FParentObject ? FParentObject->Props() : nullptr;
    return list ? list->IndexOfProperty(this) : -1;
}

TPropertyObject* TPropertyObject::DuplicateProperty(TPropertyList* destination, bool setParentObject) const {
    TPropertyObject* copy = nullptr;
    if (destination) {
        copy = destination->CopyItem(this);
    } else {
        // CopyItem is a list operation, so a temporary list stands in when no destination is
        // given.
        TPropertyList scratch(FParentObject);
        copy = scratch.CopyItem(this);
        scratch.ClearListOnly();  // the caller owns the copy
    }
    // The parent is the source's parent or null, even if the destination list belongs to another
    // object.
    if (copy) copy->SetParentObject(setParentObject ? FParentObject : nullptr);
    return copy;
}

void TPropertyObject::SetSourcePropertyNil() { FSourceProperty = nullptr; }

// stAll matches without looking at the flags. Otherwise a set flag answers only a general search
// or the search for that flag. A new property is also marked changed, so both stPropertyNew and
// stPropertyChanged find it.
bool TPropertyObject::HasPropertyChanges(TSearchTyp searchTyp) const {
    if (searchTyp == stAll) return true;
    const bool common =
        searchTyp == stAllChanging || searchTyp == stObjectAllChanging || searchTyp == stPropertyAllChanging;
    if (Status_New() && (common || searchTyp == stPropertyNew)) return true;
    if (Status_Changed() && (common || searchTyp == stPropertyChanged)) return true;
    if (Status_Deleted() && (common || searchTyp == stPropertyToDelete)) return true;
    return HasCompoundChanges(searchTyp);
}

bool TPropertyObject::IsPropertyToView() const {
    return FPropertyKind != pkStream && FPropertyKind != pkError && FPropertyKind != pkGraphicLink;
}

// Callers have to look at success, because 0.0 is also a possible real value. The minimum and
// maximum variants below work the same way.
double TPropertyObject::GetValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}

double TPropertyObject::GetMinValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}

double TPropertyObject::GetMaxValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}

// ------------------------------------------------------------------------------------------------
// TPropertyObject_Short

TPropertyObject_Short::TPropertyObject_Short(TCustomPropertyObject* sourceProperty,
                                             TUniversalObject* parentObject, TPropertyKind kind)
    : TCustomPropertyObject(sourceProperty, parentObject) {
    // Set directly because the base constructor has already marked the property changed. The
    // source pointer is kept but not owned.
    FID = sourceProperty ? sourceProperty->ID() : 0;
    FPropertyKind = kind;
}

// The extra byte is the opener written before the frame.
int TPropertyObject_Short::GetSaveSize() const { return TCustomPropertyObject::GetSaveSize() + 1; }

void TPropertyObject_Short::SaveTo_MemoryStream(TMemoryStream& stream, int /*version*/) const {
    stream.WriteValue<uint8_t>(tagShortProperty);
    WriteFrame(stream);
}

void TPropertyObject_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TCustomPropertyObject::LoadFrom_MemoryStream(stream, version);
    // Two versions kept a further int32 after the frame.
    if (version == 3) PropStatus = ReadOrThrow<int32_t>(stream);
    // Goes to column 1, the only value column of the two-column short table.
    if (version == 14) SetPropSourceValue(kLegacySourceKey, 1, ReadOrThrow<int32_t>(stream));
}

std::string TPropertyObject_Short::GetValueAsString() const { return PassThroughHook(std::string()); }

// A null source leaves the target unchanged.
void TPropertyObject_Short::Assign(const TPropertyObject_Short* source) {
    if (source) AssignFrame(*source);
}

// Works as the long form does, but on the parent's short list; without one the object frees
// itself.
void TPropertyObject_Short::Delete() {
    TPropertyList_Short* list = FParentObject ? FParentObject->ShortProps() : nullptr;
    if (!list) {
        delete this;
        return;
    }
    // A cell of a short table row lives in the row, not in the object's list.
    list->Remove_ByProperty(this, true);
}

int TPropertyObject_Short::GetListIndex() const {
    const TPropertyList_Short* list = FParentObject ? FParentObject->ShortProps() : nullptr;
    return list ? list->IndexOfProperty(this) : -1;
}

TPropertyObject_Short* TPropertyObject_Short::DuplicateProperty(TPropertyList_Short* destination,
                                                                bool setParentObject) const {
    TPropertyObject_Short* copy = nullptr;
    if (destination) {
        copy = destination->CopyItem(this);
    } else {
        TPropertyList_Short scratch(FParentObject);
        copy = scratch.CopyItem(this);
        scratch.ClearListOnly();  // the caller owns the copy
    }
    if (copy) copy->SetParentObject(setParentObject ? FParentObject : nullptr);
    return copy;
}

void TPropertyObject_Short::SetSourcePropertyNil() { FSourceProperty = nullptr; }

// Short properties answer both the short-property searches and the reference searches.
// stPropertyAllChanging is not among the general searches here, so for it the flags are passed
// over and only the compound hook decides.
bool TPropertyObject_Short::HasPropertyChanges(TSearchTyp searchTyp) const {
    if (searchTyp == stAll) return true;
    const bool common = searchTyp == stAllChanging || searchTyp == stObjectAllChanging ||
                        searchTyp == stProperty_ShortAllChanging || searchTyp == stRefAllChanging;
    if (Status_New() && (common || searchTyp == stProperty_ShortNew || searchTyp == stRefNew)) return true;
    if (Status_Changed() && (common || searchTyp == stProperty_ShortChanged || searchTyp == stRefChanged))
        return true;
    if (Status_Deleted() && (common || searchTyp == stProperty_ShortToDelete || searchTyp == stRefToDelete))
        return true;
    return HasCompoundChanges(searchTyp);
}

double TPropertyObject_Short::GetValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}
