#pragma once
// Common part of every property object: the abstract base, the long form (a named,
// self-describing property that also serves as a definition) and the short form (id, kind and
// value only, the bulk of every stored file).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MemoryStream.h"
#include "NumberLists.h"
#include "UniTypes.h"

class TUniversalObject;
class TCustomPropertyObject;
class TPropertyList;
class TPropertyList_Short;

using TGetValueAsStringEvent = std::function<void(TCustomPropertyObject* sender, std::string& value)>;

class TCustomPropertyObject {
public:
    TCustomPropertyObject(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject);
    virtual ~TCustomPropertyObject();
    TCustomPropertyObject(const TCustomPropertyObject&) = delete;
    TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;

    // Virtual slots, in their order.
    virtual int GetSaveSize() const;
    virtual void SaveTo_MemoryStream(TMemoryStream& stream, int version) const = 0;
    // Truncated input throws EUniListReadError (caught by the list reader).
    virtual void LoadFrom_MemoryStream(TMemoryStream& stream, int version);
    // -2: not comparable; the short kinds answer -1, 0, 1.
    virtual int CompareValue(const TCustomPropertyObject* valueToCompare) const;
    virtual bool AssignValue(const TCustomPropertyObject* source);
    virtual std::string GetValueAsString() const = 0;

    int SaveSize() const { return GetSaveSize(); }

    int32_t ID() const { return FID; }
    void SetID(int32_t id);  // marks changed
    TPropertyKind PropertyKind() const { return FPropertyKind; }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* parent) { FParentObject = parent; }
    TCustomPropertyObject* SourceProperty() const { return FSourceProperty; }
    void SetSourceProperty(TCustomPropertyObject* source) { FSourceProperty = source; }
    TServerInfo PropServerInfo() const { return FPropServerInfo; }
    void SetPropServerInfo(TServerInfo info) { FPropServerInfo = info; }
    TDateTime LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(TDateTime value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }

    uint8_t StatusDef() const { return FStatusDef; }
    bool Status_Changed() const;
    void SetStatus_Changed(bool on);
    bool Status_Deleted() const;
    void SetStatus_Deleted(bool on);  // true also marks changed
    bool Empty() const;
    void SetEmpty(bool on);  // always marks changed
    bool Status_New() const;
    void SetStatus_New(bool on);

    int32_t PropStatus = 0;  // free status bits, written directly
    TGetValueAsStringEvent OnGetValueAsString;

    void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues);
    bool HasPropertyServerInfo(TServerInfos serverInfos) const;

    // Source-value table: rows keyed by DataDef in column 0.
    void DeletePropSourceValues(int32_t dataDef);
    int32_t GetPropSourceValue(int32_t dataDef, int column) const;
    void SetPropSourceValue(int32_t dataDef, int column, int32_t value);
    const TIntegerList2D* PropSourceTable() const { return FInternPSList.get(); }

protected:
    // Column count of the source-value table this form creates (5 long, 2 short).
    virtual int SourceTableColumns() const = 0;
    void WriteFrame(TMemoryStream& stream) const;
    void AssignFrame(const TCustomPropertyObject& source);
    std::string PassThroughHook(std::string text) const;
    void MarkChanged() { SetStatus_Changed(true); }

    TUniversalObject* FParentObject = nullptr;
    TCustomPropertyObject* FSourceProperty = nullptr;
    int32_t FID = 0;
    TPropertyKind FPropertyKind = pkText;
    TServerInfo FPropServerInfo = siNone;
    uint8_t FStatusDef = 0;
    TDateTime FLastUpdate = kDefaultUpdateDate;
    int16_t FUpdateNr = 0;
    std::unique_ptr<TIntegerList2D> FInternPSList;
};

class TPropertyObject : public TCustomPropertyObject {
public:
    TPropertyObject(int32_t id, const std::string& name, TUniversalObject* parentObject, TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // Same class expected; copies value (in the kinds) then the frame and long-form fields.
    virtual void Assign(const TPropertyObject* source);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    int32_t ExternFormatID() const { return FExternFormatID; }
    void SetExternFormatID(int32_t value);
    int32_t PropSecurityValue() const { return FPropSecurityValue; }
    void SetPropSecurityValue(int32_t value);
    int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(int16_t value);  // marks changed only on a change
    int32_t SourceConditionPropID() const { return FSourceConditionPropID; }
    void SetSourceConditionPropID(int32_t value);
    int32_t PropertyStatus_AsInteger() const { return FPropertyStatus; }
    void SetPropertyStatus_AsInteger(int32_t value) { FPropertyStatus = value; }

    // Removes the property from its parent object's long list and frees it. The object is gone
    // afterwards; callers must not touch it.
    void Delete();
    int GetListIndex() const;
    TPropertyObject* DuplicateProperty(TPropertyList* destination, bool setParentObject) const;
    virtual void SetSourcePropertyNil();
    bool HasPropertyChanges(TSearchTyp searchTyp) const;
    virtual bool HasProperty_NegativeUnitID() const { return false; }
    bool IsPropertyToView() const;
    virtual double GetValueAsDouble(bool& success) const;
    virtual double GetMinValueAsDouble(bool& success) const;
    virtual double GetMaxValueAsDouble(bool& success) const;

protected:
    int SourceTableColumns() const override { return 5; }
    // Writes the long frame up to and including the closing byte 8.
    void WriteLongFrame(TMemoryStream& stream, int version) const;
    void AssignLongFrame(const TPropertyObject& source);

    std::string FName;
    int32_t FExternFormatID = 0;
    int32_t FPropSecurityValue = 0;
    int16_t FPropSortOrder = 0;
    int32_t FSourceConditionPropID = 0;
    int32_t FPropertyStatus = 0;
};

class TPropertyObject_Short : public TCustomPropertyObject {
public:
    TPropertyObject_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    virtual void SetStandardValue() {}
    virtual void Assign(const TPropertyObject_Short* source);

    void Delete();
    int GetListIndex() const;
    TPropertyObject_Short* DuplicateProperty(TPropertyList_Short* destination, bool setParentObject) const;
    virtual void SetSourcePropertyNil();
    bool HasPropertyChanges(TSearchTyp searchTyp) const;
    virtual double GetValueAsDouble(bool& success) const;

protected:
    int SourceTableColumns() const override { return 2; }
    void WriteShortFrame(TMemoryStream& stream) const;
};
