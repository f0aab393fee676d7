#pragma once
// The node of every object tree: identity and bookkeeping fields plus four optional parts that
// appear on first use (child list, long properties, short properties, references). Model classes
// are views that read and write a node's short properties by numeric id.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ObjectPool.h"
#include "UniTypes.h"

class TUniversalList;
class TPropertyList;
class TPropertyList_Short;
class TPropertyObject;
class TPropertyObject_Short;
class TCustomPropertyObject;
class TMemoryStream;
class TIntegerList;
class TPr_Error;
class TPr_GraphicLink;

class TUniversalObject;
using TUOCompareProc = std::function<bool(TUniversalObject* listItem, TUniversalObject* valueItem)>;

// StatusDef bits.
enum TUniObjectStatusBit : int {
    sbChildsExists = 0,
    sbProperties_Loaded = 1,
    sbChildList_Loaded = 2,
    sbStatus_Changed = 3,
    sbStatus_Deleted = 4,
    sbStatus_Moved = 5,
    sbStatus_Archiv = 6,
    sbStatus_X = 7,
    sbParentObjStatusDeleted = 8,
    sbStatus_NameChanged = 9,
};

class TUniversalObject {
  public:
    TUniversalObject(int32_t ID_, uint8_t ID2_, int32_t TypID_, int32_t ParentID_, uint8_t ParentID2_,
                     const std::string& Name_, TUniversalList* ParentList_);
    virtual ~TUniversalObject();  // the save bookkeeping list holds a derived class
    TUniversalObject(const TUniversalObject&) = delete;
    TUniversalObject& operator=(const TUniversalObject&) = delete;
    ANKORADE_POOLED_ALLOCATION

    // Removes the object from its list (without the list freeing it) and destroys it. The object
    // is gone afterwards; the caller must not touch it.
    void Delete();

    // Identity and bookkeeping. Setters of Name, ID, ID2, ParentID, ParentID2, TypID,
    // SecurityValue and ZuordnungNr always mark the object changed; SortOrder only on a change.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int32_t ID() const { return FID; }
    void SetID(int32_t value);
    uint8_t ID2() const { return FID2; }
    void SetID2(uint8_t value);
    int32_t ParentID() const { return FParentID; }
    void SetParentID(int32_t value);
    uint8_t ParentID2() const { return FParentID2; }
    void SetParentID2(uint8_t value);
    int32_t TypID() const { return FTypID; }
    void SetTypID(int32_t value);
    int32_t ZuordnungNr() const { return FZuordnungNr; }
    void SetZuordnungNr(int32_t value);
    int32_t SecurityValue() const { return FSecurityValue; }
    void SetSecurityValue(int32_t value);
    int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(int32_t value);

    TUniversalList* ParentList() const { return FParentList; }
    void SetParentList(TUniversalList* list) { FParentList = list; }
    TServerInfo ServerInfo() const { return FServerInfo; }
    void SetServerInfo(TServerInfo value) { FServerInfo = value; }
    uint16_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(uint16_t value) { FImageIndex = value; }
    uint16_t SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(uint16_t value) { FSelectedIndex = value; }
    TDateTime LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(TDateTime value) { FLastUpdate = value; }
    int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(int16_t value) { FUpdateNr = value; }
    int32_t ObjectStatus_AsInteger() const { return FObjectStatus; }
    void SetObjectStatus_AsInteger(int32_t value) { FObjectStatus = value; }
    bool IsObjectStatusBitSet(int bit) const;
    void SetObjectStatusBit(int bit, bool on);
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    int32_t InternListIndex() const { return FInternListIndex; }
    void SetInternListIndex(int32_t value) { FInternListIndex = value; }

    int32_t StatusDef() const { return FStatusDef; }
    void SetStatusDef(int32_t value) { FStatusDef = value; }
    bool StatusBit(TUniObjectStatusBit bit) const;
    void SetStatusBit(TUniObjectStatusBit bit, bool on);
    bool ChildsExists() const { return StatusBit(sbChildsExists); }
    void SetChildsExists(bool on) { SetStatusBit(sbChildsExists, on); }
    bool Properties_Loaded() const { return StatusBit(sbProperties_Loaded); }
    void SetProperties_Loaded(bool on) { SetStatusBit(sbProperties_Loaded, on); }
    bool Status_Changed() const { return StatusBit(sbStatus_Changed); }
    void SetStatus_Changed(bool on) { SetStatusBit(sbStatus_Changed, on); }
    bool Status_Deleted() const { return StatusBit(sbStatus_Deleted); }
    void SetStatus_Deleted(bool on);  // true also marks changed
    bool Status_Moved() const { return StatusBit(sbStatus_Moved); }
    void SetStatus_Moved(bool on) { SetStatusBit(sbStatus_Moved, on); }
    bool ChildList_Loaded() const { return StatusBit(sbChildList_Loaded); }
    void SetChildList_Loaded(bool on) { SetStatusBit(sbChildList_Loaded, on); }
    bool Status_Archiv() const { return StatusBit(sbStatus_Archiv); }
    void SetStatus_Archiv(bool on) { SetStatusBit(sbStatus_Archiv, on); }
    bool Status_X() const { return StatusBit(sbStatus_X); }
    void SetStatus_X(bool on) { SetStatusBit(sbStatus_X, on); }
    bool ParentObjStatusDeleted() const { return StatusBit(sbParentObjStatusDeleted); }
    void SetParentObjStatusDeleted(bool on) { SetStatusBit(sbParentObjStatusDeleted, on); }
    bool Status_NameChanged() const { return StatusBit(sbStatus_NameChanged); }
    void SetStatus_NameChanged(bool on) { SetStatusBit(sbStatus_NameChanged, on); }

    // Optional parts, owned.
    TUniversalList* ChildList() const { return FChildList.get(); }
    TPropertyList* Props() const { return FProps.get(); }
    TPropertyList_Short* ShortProps() const { return FShortProps.get(); }
    TPropertyList_Short* Refs() const { return FRefs.get(); }
    // Replaces the reference list and hands the old one back to the caller.
    std::unique_ptr<TPropertyList_Short> SetRefs(std::unique_ptr<TPropertyList_Short> refs);

    TUniversalList* PrepareChildList();
    TPropertyList* PreparePropertyList();
    TPropertyList_Short* PreparePropertyListShort();
    TPropertyList_Short* PrepareRefList(const TPropertyList_Short* RefVorlage_);
    void FreeAndNilChildList();
    void FreeAndNilRefList();
    void FreeAndNilPropertyList();
    void FreeAndNilShortPropertyList();
    bool HasObjectProps() const;
    bool HasObjectShortProps() const;
    bool HasObjectRefs() const;
    bool HasObjectChilds(TAccessKind MinAccessKind) const;

    TPropertyObject* SearchPropertyByName(const std::string& PropertyName_) const;
    TPropertyObject* SearchPropertyByID(int32_t PropID_) const;
    TPropertyObject_Short* SearchShortPropertyByID(int32_t PropID_) const;
    std::string GetStringValueByPropertyName(const std::string& PropertyName_) const;

    // Drawing links and error reports (UniversalObjectCompound.cpp). The construction searches
    // look in the long list first, then in the short list.
    TCustomPropertyObject* SearchConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_) const;
    TCustomPropertyObject* SearchConstructionByList(const TIntegerList* ConstructionList_,
                                                    int32_t ZeichnungsID_) const;
    TPr_GraphicLink* SearchFirstCADConstruction() const;
    // The error of that place and index, else the first error whatever OnFailGiveFirstError says.
    TPr_Error* GetError(uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_, bool OnFailGiveFirstError) const;
    // The nearest owning object whose short properties hold a graphic link; none at the top.
    TUniversalObject* GetPrevObject_WithGraphicLink() const;

    // A missing source deletes this object (see Delete).
    void Assign(const TUniversalObject* Source, bool AssignProps, bool AssignChildList, int MaxChildLevel);
    // A free-standing copy owned by the caller.
    std::unique_ptr<TUniversalObject> DuplicateObject(bool SetParentList, bool WithProps_And_ShortProps,
                                                      bool WithChildLists) const;
    void Assign_OnlyNewerData(const TUniversalObject* Source, bool AssignProps,
                              bool UseLastUpdateTimeProperties, bool UseLastUpdateTimeTables,
                              bool ResetStatusAssignedData, bool AssignData, bool AssignImageIndex,
                              bool& ListObjectChanged, bool TestOnlyLastUpdate, bool& OnlySecurityChanged);
    void ResetStatus(bool WithProps);
    bool IsObjectOneChild(const TUniversalObject* TreeStartObject) const;
    bool HasObjectChanges(TSearchTyp SearchTyp, bool TestOwnChildList, bool TestAllChildLists) const;
    bool HasObjectServerInfo(TServerInfos ServerInfos_, bool TestOwnChildList, bool TestAllChildLists) const;

    // Navigation; none where the described object does not exist.
    TUniversalObject* GetFirstChild() const;
    TUniversalObject* GetLastChild() const;
    TUniversalObject* GetFirstSibling() const;
    TUniversalObject* GetLastSibling() const;
    TUniversalObject* GetNextSibling() const;
    TUniversalObject* GetPrevSibling() const;
    TUniversalObject* GetNextSiblingEx() const;
    TUniversalObject* GetNext() const;
    TUniversalObject* GetPrev() const;
    TUniversalObject* GetNext(TSearchTyp SearchTyp) const;
    TUniversalObject* GetPrev(TSearchTyp SearchTyp) const;
    TUniversalObject* GetNextSibling(TSearchTyp SearchTyp) const;
    TUniversalObject* GetPrevSibling(TSearchTyp SearchTyp) const;
    TUniversalObject* GetNext(const TUOCompareProc& CompareProc, TUniversalObject* ValueItem) const;
    TUniversalObject* GetPrev(const TUOCompareProc& CompareProc, TUniversalObject* ValueItem) const;
    TUniversalObject* GetNextSibling(const TUOCompareProc& CompareProc, TUniversalObject* ValueItem) const;
    TUniversalObject* GetPrevSibling(const TUOCompareProc& CompareProc, TUniversalObject* ValueItem) const;
    int GetListIndex() const;

    int SaveSize() const;
    // Record of this object without its opening tag (written by the list writer).
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const;
    // The record is its head, its child list's record and its tail: a writer that streams a long
    // child list one object at a time (StreamedListSave.h) writes its own list between the two.
    void WriteRecordHead(TMemoryStream& stream, int version) const;
    void WriteRecordTail(TMemoryStream& stream, int version) const;
    // Reads the record after its opening tag. A damaged record throws EUniListReadError with the
    // text to report; the list reader then discards the whole list.
    bool LoadFrom_MemoryStream(TMemoryStream& stream, int version);

  protected:
    // For objects whose child list is of a derived class: installs it when there is none yet.
    void AdoptChildList(std::unique_ptr<TUniversalList> list);

  private:
    std::string FName;
    int32_t FID = 0;
    uint8_t FID2 = 0;
    int32_t FParentID = 0;
    uint8_t FParentID2 = 0;
    int32_t FTypID = 0;
    int32_t FZuordnungNr = 0;
    TUniversalList* FParentList = nullptr;
    int32_t FStatusDef = 0;
    TServerInfo FServerInfo = siNone;
    uint16_t FImageIndex = 0;
    uint16_t FSelectedIndex = 0;
    TDateTime FLastUpdate = kDefaultUpdateDate;
    int16_t FUpdateNr = 0;
    void* FData = nullptr;
    std::unique_ptr<TUniversalList> FChildList;
    std::unique_ptr<TPropertyList> FProps;
    std::unique_ptr<TPropertyList_Short> FShortProps;
    std::unique_ptr<TPropertyList_Short> FRefs;
    int32_t FSecurityValue = 0;
    int32_t FSortOrder = 0;
    int32_t FObjectStatus = 0;
    int32_t FInternListIndex = 0;

    void ReadRecord(TMemoryStream& stream, int version);
};
