#pragma once
// One row of a short table: a short-property list whose items are the row's cells, plus the
// row's own identity, order and change flags.

#include <cstdint>

#include "PropertyLists.h"

class TPr_Table_Short;

class TRowPropertyList_Short : public TPropertyList_Short {
  public:
    TRowPropertyList_Short(TUniversalObject* ParentObject_, TPr_Table_Short* OwnerTable_Short_);

    // ---- the list's virtual slots
    int GetSaveSize() const override;
    // Writes the cells' short-list record, then the row's own fields.
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    // Reads after the opening byte 9 (consumed by the table reader); failure as for the base.
    bool LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Takes the row fields from a row source (creation defaults from any other list), then the
    // cells as the base does.
    void Assign(const TPropertyList_Short* Source, bool DoResetStatus) override;
    void ResetStatus() override;
    bool HasListChanges(TSearchTyp SearchTyp) const override;
    bool HasListServerInfo(TServerInfos ServerInfos_) const override;

    int32_t RowID() const { return FRowID; }
    void SetRowID(int32_t Value);  // marks the row changed
    int32_t RowHeight() const { return FRowHeight; }
    void SetRowHeight(int32_t Value);  // marks the row changed
    TPr_Table_Short* OwnerTableShort() const { return FOwnerTable_Short; }
    int16_t PropSortOrder() const { return FPropSortOrder; }
    // Always marks the row changed, and the owner table when the value differs.
    void SetPropSortOrder(int16_t Value);
    // The row's index in its owner table, -1 without one.
    int GetListIndex() const;
    TServerInfo PropServerInfo() const { return FPropServerInfo; }
    void SetPropServerInfo(TServerInfo Value) { FPropServerInfo = Value; }
    TDateTime LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(TDateTime Value) { FLastUpdate = Value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t Value) { FUpdateNr = Value; }

    // Change flags, with the setter rules of the property objects.
    uint8_t StatusDef() const { return FStatusDef; }
    bool Status_Changed() const { return (FStatusDef & kChanged) != 0; }
    void SetStatus_Changed(bool On);
    bool Status_Deleted() const { return (FStatusDef & kDeleted) != 0; }
    void SetStatus_Deleted(bool On);  // true also marks changed
    bool Empty() const { return (FStatusDef & kEmpty) != 0; }
    void SetEmpty(bool On);  // always marks changed
    bool Status_New() const { return (FStatusDef & kNew) != 0; }
    void SetStatus_New(bool On);

    bool HasRowChanges(TSearchTyp SearchTyp) const;
    bool HasRowServerInfo(TServerInfos ServerInfos_) const;

  private:
    friend class TPr_Table_Short;  // numbers new rows without the setters' marks
    static constexpr uint8_t kChanged = 1u << 0;
    static constexpr uint8_t kDeleted = 1u << 1;
    static constexpr uint8_t kEmpty = 1u << 2;
    static constexpr uint8_t kNew = 1u << 3;

    void SetFlag(uint8_t flag, bool On);
    void SetCreationDefaults();
    void ReadRowFields(TMemoryStream& stream, int version);

    int32_t FRowID = 0;
    int32_t FRowHeight = -1;
    TPr_Table_Short* FOwnerTable_Short = nullptr;
    int16_t FPropSortOrder = 0;
    TServerInfo FPropServerInfo = siNone;
    uint8_t FStatusDef = kNew | kChanged;
    TDateTime FLastUpdate = kDefaultUpdateDate;
    int16_t FUpdateNr = 0;
};
