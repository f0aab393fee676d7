#pragma once
// Common part of every property object: the abstract base, the long form (a named,
// self-describing property that also serves as a definition) and the short form (id, kind and
// value only, the bulk of every stored file).
//
// Record readers start after the opener and the kind byte, which the list readers consume to
// pick the class. They do not validate: a stream that ends early throws EUniListReadError, which
// the list reader catches and reports.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ObjectPool.h"
#include "MemoryStream.h"
#include "NumberLists.h"
#include "UniTypes.h"

class TUniversalObject;
class TCustomPropertyObject;
class TPropertyList;
class TPropertyList_Short;

using TGetValueAsStringEvent = std::function<void(TCustomPropertyObject* sender, std::string& value)>;

// The OnGetValueAsString slot of a property. Almost no property has a handler, and a loaded tree
// holds a hundred thousand properties: the slot takes one pointer, not a whole std::function.
class TGetValueAsStringSlot {
  public:
    TGetValueAsStringSlot() = default;
    TGetValueAsStringSlot(const TGetValueAsStringSlot& other) { *this = other; }
    TGetValueAsStringSlot& operator=(const TGetValueAsStringSlot& other) {
        if (this != &other) handler_ = other.handler_ ? std::make_unique<TGetValueAsStringEvent>(*other.handler_) : nullptr;
        return *this;
    }
    TGetValueAsStringSlot& operator=(TGetValueAsStringEvent handler) {
        handler_ = handler ? std::make_unique<TGetValueAsStringEvent>(std::move(handler)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return handler_ != nullptr; }
    void operator()(TCustomPropertyObject* sender, std::string& value) const { (*handler_)(sender, value); }

  private:
    std::unique_ptr<TGetValueAsStringEvent> handler_;
};

// Bits of StatusDef. Bits 4 to 7 carry no flag but are stored and copied as they are.
enum TPropertyStatusBit : int {
    psbChanged = 0,
    psbDeleted = 1,
    psbEmpty = 2,
    psbNew = 3,
};

class TCustomPropertyObject {
  public:
    // New properties are Status_New and Status_Changed.
    TCustomPropertyObject(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject);
    virtual ~TCustomPropertyObject();
    TCustomPropertyObject(const TCustomPropertyObject&) = delete;
    TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;
    // Properties are the bulk of every loaded tree (see ObjectPool.h).
    ANKORADE_POOLED_ALLOCATION

    // Estimate used only to pre-size streams before writing.
    virtual int GetSaveSize() const;
    virtual void SaveTo_MemoryStream(TMemoryStream& stream, int version) const = 0;
    // Reads the common frame, starting at the ID. Truncated input throws EUniListReadError.
    virtual void LoadFrom_MemoryStream(TMemoryStream& stream, int version);
    // -2: not comparable; the short kinds answer -1, 0, 1.
    virtual int CompareValue(const TCustomPropertyObject* valueToCompare) const;
    // Copies the value only; the base copies nothing and answers false.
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

    TGetValueAsStringSlot OnGetValueAsString;
    int32_t PropStatus = 0;  // free status bits, written directly

    // Clears Changed, Deleted and New; compound kinds also reset their values' status.
    void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues);
    bool HasPropertyServerInfo(TServerInfos serverInfos) const;

    // Source-value table: rows keyed by DataDef in column 0. Absent until a non-zero value is
    // written (5 columns in the long form, 2 in the short form).
    void DeletePropSourceValues(int32_t dataDef);
    int32_t GetPropSourceValue(int32_t dataDef, int column) const;
    // A non-zero value creates table and row when needed and marks the property changed.
    void SetPropSourceValue(int32_t dataDef, int column, int32_t value);
    const TIntegerList2D* PropSourceTable() const { return FInternPSList.get(); }

  protected:
    // Column count of the source-value table this form creates.
    virtual int SourceTableColumns() const = 0;

    // Hooks for the compound kinds (table, multi-list), which hold values that carry their own
    // status. The plain kinds have nothing to add.
    virtual void ResetCompoundStatus(bool /*withTableValues*/, bool /*withMultiListValues*/) {}
    virtual bool HasCompoundServerInfo(TServerInfos /*serverInfos*/) const { return false; }
    // Asked only when none of the property's own flags answers the search (a long table answers
    // only stAllChanging and the property searches 6 to 9, a short table every search).
    virtual bool HasCompoundChanges(TSearchTyp /*searchTyp*/) const { return false; }

    // Kind byte, ID, flags, server info, time stamp, update number, PropStatus, source table.
    void WriteFrame(TMemoryStream& stream) const;
    void AssignFrame(const TCustomPropertyObject& source);
    std::string PassThroughHook(std::string text) const;
    void MarkChanged() { SetStatus_Changed(true); }

    // In this order so that the fields pack without gaps and the kinds' values can follow in
    // the tail: every byte here is paid a hundred thousand times in a large tree.
    int32_t FID = 0;
    TUniversalObject* FParentObject = nullptr;
    TCustomPropertyObject* FSourceProperty = nullptr;
    std::unique_ptr<TIntegerList2D> FInternPSList;
    TDateTime FLastUpdate = kDefaultUpdateDate;
    int16_t FUpdateNr = 0;
    TPropertyKind FPropertyKind = pkText;
    TServerInfo FPropServerInfo = siNone;
    uint8_t FStatusDef = 0;
};

class TPropertyObject : public TCustomPropertyObject {
  public:
    TPropertyObject(int32_t id, const std::string& name, TUniversalObject* parentObject, TPropertyKind kind);

    int GetSaveSize() const override;
    // Opener 7, frame, the long part and the closing byte 8; the kinds append their value part.
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // Same class expected; the kinds copy their value, then call this for the frame and the
    // long-form fields, so the target ends with the source's flags.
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

    // Removes the property from its parent object's long list and frees it; without parent or
    // long list it frees itself, so it must not be held by a smart pointer then. A property that
    // is not in that list (a table's column definition) is left alone. When it was freed the
    // object is gone afterwards; callers must not touch it.
    void Delete();
    int GetListIndex() const;
    // Without a destination the caller owns the copy (and must free it).
    TPropertyObject* DuplicateProperty(TPropertyList* destination, bool setParentObject) const;
    virtual void SetSourcePropertyNil();
    bool HasPropertyChanges(TSearchTyp searchTyp) const;
    virtual bool HasProperty_NegativeUnitID() const { return false; }
    // False for the stream, error and graphic-link kinds.
    bool IsPropertyToView() const;
    // The whole-number, real, date and time kinds answer; every other kind gives 0.0 and false.
    virtual double GetValueAsDouble(bool& success) const;
    virtual double GetMinValueAsDouble(bool& success) const;
    virtual double GetMaxValueAsDouble(bool& success) const;

  protected:
    int SourceTableColumns() const override { return 5; }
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
    // The ID is the source property's, 0 without one.
    TPropertyObject_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind);

    int GetSaveSize() const override;
    // Opener 11 and the frame; the kinds append their value part. No closing byte.
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // Takes the default value from the source property; nothing without one.
    virtual void SetStandardValue() {}
    // Same class expected; see TPropertyObject::Assign.
    virtual void Assign(const TPropertyObject_Short* source);

    // As the long form, with the parent object's short list.
    void Delete();
    int GetListIndex() const;
    TPropertyObject_Short* DuplicateProperty(TPropertyList_Short* destination, bool setParentObject) const;
    virtual void SetSourcePropertyNil();
    bool HasPropertyChanges(TSearchTyp searchTyp) const;
    // As the long form, and the cardinal kind gives its unsigned value.
    virtual double GetValueAsDouble(bool& success) const;

  protected:
    int SourceTableColumns() const override { return 2; }
};
