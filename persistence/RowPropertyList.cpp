/*
 * Keeps a table row's own data beside the cells held by the base list: id, height, sort order,
 * server info, update stamp and a byte of status flags. Saving, loading, assigning and the change
 * queries combine the base's part with the row's part. The setters for id, height and sort order
 * mark the row changed, while loading, Assign and the creation defaults write the fields directly,
 * status included. The field order in the stream is shared by SaveTo_MemoryStream and
 * ReadRowFields and must change in both together.
 */
#include "RowPropertyList.h"

#include "PropertyKindsTable.h"
#include "StreamReading.h"

TRowPropertyList_Short::TRowPropertyList_Short(TUniversalObject* ParentObject_,
                                               TPr_Table_Short* OwnerTable_Short_)
    : TPropertyList_Short(ParentObject_), FOwnerTable_Short(OwnerTable_Short_) {}

void TRowPropertyList_Short::SetCreationDefaults() {
    FRowID = 0;
    FRowHeight = -1;
    FPropSortOrder = 0;
    FPropServerInfo = siNone;
    FStatusDef = kNew | kChanged;
    FLastUpdate = kDefaultUpdateDate;
    FUpdateNr = 0;
}

int TRowPropertyList_Short::GetSaveSize() const { return TPropertyList_Short::GetSaveSize() + 30; }

// The base's record goes first because LoadFrom_MemoryStream reads it first. The row fields follow
// in the layout that ReadRowFields expects from version 5 on.
void TRowPropertyList_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyList_Short::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<int16_t>(FPropSortOrder);
    stream.WriteValue<uint8_t>(FStatusDef);
    stream.WriteValue<uint8_t>(FPropServerInfo);
    stream.WriteValue<double>(FLastUpdate);
    stream.WriteValue<int16_t>(FUpdateNr);
    stream.WriteValue<int32_t>(FRowID);
    stream.WriteValue<int32_t>(FRowHeight);
}

// Older streams hold fewer fields: below version 3 just id and height, at 3 and 4 the sort order
// before them, from 5 on the status block as well. Fields that are not in the stream get their
// creation defaults, so an old row comes in as new and changed. Reading a field that the version
// lacks would shift every later value.
void TRowPropertyList_Short::ReadRowFields(TMemoryStream& stream, int version) {
    FPropSortOrder = version >= 3 ? ReadOrThrow<int16_t>(stream) : int16_t{0};
    if (version >= 5) {
        FStatusDef = ReadOrThrow<uint8_t>(stream);
        FPropServerInfo = static_cast<TServerInfo>(ReadOrThrow<uint8_t>(stream));
        FLastUpdate = ReadOrThrow<double>(stream);
        FUpdateNr = ReadOrThrow<int16_t>(stream);
    } else {
        FStatusDef = kNew | kChanged;
        FPropServerInfo = siNone;
        FLastUpdate = kDefaultUpdateDate;
        FUpdateNr = 0;
    }
    FRowID = ReadOrThrow<int32_t>(stream);
    FRowHeight = ReadOrThrow<int32_t>(stream);
}

bool TRowPropertyList_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    try {
        ReadBody(stream, version);
        ReadRowFields(stream, version);
        return true;
    } catch (const std::exception&) {
        HandleReadFailure();
    }
    return false;
}

void TRowPropertyList_Short::Assign(const TPropertyList_Short* Source, bool DoResetStatus) {
    // Assigning a row to itself does nothing, so DoResetStatus has no effect in that case.
    if (Source == this) return;
    // A null source fails the cast too and gives the defaults. The owner table is not copied: the
    // row stays with its own.
    if (auto* row = dynamic_cast<const TRowPropertyList_Short*>(Source)) {
        FRowID = row->FRowID;
        FRowHeight = row->FRowHeight;
        FPropSortOrder = row->FPropSortOrder;
        FStatusDef = row->FStatusDef;
        FPropServerInfo = row->FPropServerInfo;
        FLastUpdate = row->FLastUpdate;
        FUpdateNr = row->FUpdateNr;
    } else {
        SetCreationDefaults();
    }
    TPropertyList_Short::Assign(Source, DoResetStatus);
}

void TRowPropertyList_Short::ResetStatus() {
    // kEmpty survives the reset: a status of 0x0F becomes 0x04.
    FStatusDef &= static_cast<uint8_t>(~(kChanged | kDeleted | kNew));
    TPropertyList_Short::ResetStatus();
}

bool TRowPropertyList_Short::HasRowChanges(TSearchTyp SearchTyp) const {
    const bool anyChange =
        SearchTyp == stAllChanging || SearchTyp == stObjectAllChanging || SearchTyp == stPropertyAllChanging;
    // The flags are tested one by one, so a fresh row (kNew and kChanged, value 9) matches
    // stTableRowNew as well as stTableRowChanged.
    if (Status_New() && (anyChange || SearchTyp == stTableRowNew)) return true;
    if (Status_Changed() && (anyChange || SearchTyp == stTableRowChanged)) return true;
    if (Status_Deleted() && (anyChange || SearchTyp == stTableRowToDelete)) return true;
    return false;
}

bool TRowPropertyList_Short::HasListChanges(TSearchTyp SearchTyp) const {
    return TPropertyList_Short::HasListChanges(SearchTyp) || HasRowChanges(SearchTyp);
}

bool TRowPropertyList_Short::HasRowServerInfo(TServerInfos ServerInfos_) const {
    return InServerInfos(ServerInfos_, FPropServerInfo);
}

bool TRowPropertyList_Short::HasListServerInfo(TServerInfos ServerInfos_) const {
    return TPropertyList_Short::HasListServerInfo(ServerInfos_) || HasRowServerInfo(ServerInfos_);
}

void TRowPropertyList_Short::SetRowID(int32_t Value) {
    FRowID = Value;
    SetStatus_Changed(true);
}

void TRowPropertyList_Short::SetRowHeight(int32_t Value) {
    FRowHeight = Value;
    SetStatus_Changed(true);
}

void TRowPropertyList_Short::SetPropSortOrder(int16_t Value) {
    // The comparison has to come before the store; afterwards the values would be equal and the
    // table would never be marked.
    if (Value != FPropSortOrder && FOwnerTable_Short) FOwnerTable_Short->SetStatus_Changed(true);
    FPropSortOrder = Value;
    SetStatus_Changed(true);
}

int TRowPropertyList_Short::GetListIndex() const {
    return FOwnerTable_Short ? FOwnerTable_Short->IndexOfRow(this) : -1;
}

void TRowPropertyList_Short::SetFlag(uint8_t flag, bool On) {
    if (On)
        FStatusDef |= flag;
    else
        FStatusDef &= static_cast<uint8_t>(~flag);
}

void TRowPropertyList_Short::SetStatus_Changed(bool On) { SetFlag(kChanged, On); }

// Taking the deletion back clears kDeleted alone; the kChanged that came with it stays set.
void TRowPropertyList_Short::SetStatus_Deleted(bool On) {
    SetFlag(kDeleted, On);
    if (On) SetFlag(kChanged, true);
}

void TRowPropertyList_Short::SetEmpty(bool On) {
    SetFlag(kEmpty, On);
    SetFlag(kChanged, true);
}

void TRowPropertyList_Short::SetStatus_New(bool On) { SetFlag(kNew, On); }
