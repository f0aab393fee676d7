#pragma once
// The containers of property objects: TPropertyList (long properties of an object, column
// definitions of a table) and TPropertyList_Short (short values, references, the cells of a table
// row). Each list owns its items; ParentObject is handed to every property the factories create.
//
// The operations that exist only for the compound kinds (errors, drawing links, choices, tables,
// the image/stream conversion) live in PropertyListsCompound.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ObjectPool.h"
#include "MemoryStream.h"
#include "PropertyObject.h"
#include "UniTypes.h"

class TUniversalObject;
class TUniversalList;
class TPropertyList;
class TPropertyList_Short;
class TIntegerList;
class TPr_Error;
class TPr_GraphicLink;
class TPr_GraphicLink_Short;
class TPr_Choose;
class TPr_Table;

// Kinds of enumeration events; the ordinals are fixed.
enum TUniDataDef : uint8_t {
    udd_UniList_Start,
    udd_UniList_End,
    udd_UniObject_Start,
    udd_UniObject_End,
    udd_RefList_Start,
    udd_RefList_End,
    udd_PropertyList_Start,
    udd_PropertyList_End,
    udd_ShortPropertyList_Start,
    udd_ShortPropertyList_End,
    udd_RowShortPropertyList_Start,
    udd_RowShortPropertyList_End,
    udd_PropertyObject_Start,
    udd_PropertyObject_End,
    udd_ShortPropertyObject_Start,
    udd_ShortPropertyObject_End,
};

using TUniEnumProc =
    std::function<void(TUniDataDef UniDataDef, TUniversalList* UOL, TUniversalObject* UO, TPropertyList* PL,
                       TPropertyList_Short* PLS, TCustomPropertyObject* CPo, std::string& UniTxt)>;

// True means Item1 belongs after Item2 (the two change places).
using TPropCustomSortProc = std::function<bool(TPropertyObject* Item1, TPropertyObject* Item2)>;
using TShortPropCustomSortProcEx =
    std::function<bool(TPropertyObject_Short* Item1, TPropertyObject_Short* Item2, void* Param)>;

// Texts of the factories and readers (the messages the user sees).
extern const char* const kTextUnicodeNotEnabled;
extern const char* const kTextKindNotSupported;
extern const char* const kTextOutOfMemory;
extern const char* const kTextLoadFailedLong;
extern const char* const kTextLoadFailedShort;

// Smallest record sizes, used to cap the reservation a stored count asks for.
constexpr size_t kMinLongPropertyRecord = 44;
constexpr size_t kMinShortPropertyRecord = 23;

// ---------------------------------------------------------------------------------------------

class TPropertyList {
  public:
    explicit TPropertyList(TUniversalObject* ParentObject_);
    ~TPropertyList();
    TPropertyList(const TPropertyList&) = delete;
    TPropertyList& operator=(const TPropertyList&) = delete;
    ANKORADE_POOLED_ALLOCATION

    int Count() const { return static_cast<int>(FItems.size()); }
    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* ParentObject_) { FParentObject = ParentObject_; }

    // nullptr after the index check failed.
    TPropertyObject* GetItem(int Index) const;
    // Stores Item at Index and hands the previous item back (nullptr after a failed index check,
    // Item then stays with the caller).
    std::unique_ptr<TPropertyObject> SetItem(int Index, std::unique_ptr<TPropertyObject>& Item);

    // ---- creating and adding
    TPropertyObject* NewItem(int32_t ID_, const std::string& Name_, TPropertyKind PropertyKind_);
    // Takes ownership on success; on failure (nullptr) Item_ stays with the caller.
    TPropertyObject* Add(std::unique_ptr<TPropertyObject>&& Item_);
    TPropertyObject* CopyItem(const TPropertyObject* ItemToCopy);
    TPropertyObject* AddOrUpdate(const TPropertyObject* Item);
    void UpdateWithOtherList(const TPropertyList* ListWithNews);
    static void Assign(TPropertyObject* Destination, const TPropertyObject* Source);
    void Assign(const TPropertyList* Source);

    // ---- removing and reordering
    // Without DoFree the item is released to whoever holds its pointer.
    bool Delete(int Index, bool DoFree);
    int Remove_ByProperty(const TPropertyObject* Item, bool DoFree);
    int Remove_ByName(const std::string& Item_Name);
    int Remove_ByID(int32_t ID_);
    void Move(int CurIndex, int NewIndex);
    void CustomSort(const TPropCustomSortProc& PropCustomSortProc);
    void SortOrderSort();
    void AlphaSort_ByPropertyNames(bool A_to_Z);
    void ConditionSort();
    // Forgets the items without freeing them: for lists that only borrow their items.
    void ClearListOnly();
    void Clear();
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetCapacity();

    // ---- lookups
    int IndexOfProperty(const TPropertyObject* Item) const;
    int IndexOfID(int32_t ID_) const;
    TPropertyObject* SearchProperty(int32_t ID_) const;
    int IndexOfName(const std::string& Item_Name) const;
    int CountOfNames(const std::string& Item_Name) const;
    TPropertyObject* SearchPropertyByName(const std::string& PropName) const;
    std::string GetStringValueByPropertyName(const std::string& PropertyName_) const;
    int32_t GetIntegerValueByPropertyName(const std::string& PropertyName_) const;
    double GetDoubleValueByPropertyName(const std::string& PropertyName_) const;
    int16_t MaxPropSortOrder() const;
    TDateTime MaxItemDate() const;
    int32_t FindNextFreeID(int32_t StartID) const;
    std::string FindName_AlsEindeutig(const std::string& CurName) const;
    int CountOfPropViewObjects() const;

    // ---- status and synchronisation
    bool HasListChanges(TSearchTyp SearchTyp) const;
    bool HasListServerInfo(TServerInfos ServerInfos_) const;
    void GetListWithChanges(TPropertyList* Destination, TSearchTyp SearchTyp) const;
    void SetAllProps_Status_Changed();

    // ---- search and replace (True when anything was replaced)
    bool FindAndReplace_UnitDefID(int32_t OldUnitDefID_, int32_t NewUnitDefID_, bool SetStatus_Changed,
                                  bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_DocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_, int32_t NewDocumentID_,
                                   int32_t OldDocumentID2_, int32_t NewDocumentID2_, bool SetStatus_Changed,
                                   bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_LinkName(uint8_t _LinkTyp, int32_t _DocumentID, int32_t _DocumentID2,
                                 const std::string& _NewLinkCaption,
                                 bool ReplaceNameOnlyInNotServerSavedProps, bool SetStatus_Changed);
    bool FindAndReplace_SourceConditionID(int32_t OldValue, int32_t NewValue, bool DoSetStatus_Changed);
    bool FindAndReplace_PropSourceID(int32_t OldID, int32_t OldID2, int32_t NewID, int32_t NewID2,
                                     bool SetStatus_Changed, int32_t DataDef);

    // ---- condition rule, enumeration, stream record
    bool IsPropertyToView_ByCondition(int PropIndex, bool IsTypProperty) const;
    void EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt);
    int GetSaveSize() const;
    int SaveSize() const { return GetSaveSize(); }
    // Writes byte 5, the count, the records and byte 6.
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const;
    // Reads after the opening byte 5. On failure the list is empty, the failure has been reported
    // by the framework rule (or thrown with the message switch off) and the result is false.
    bool LoadFrom_MemoryStream(TMemoryStream& stream, int version);


    // ---- compound kinds (PropertyListsCompound.cpp)
    TPropertyObject* SearchPropertyByChooseID(int32_t ChooseID_) const;
    // The last table whose column definitions hold such a choice, with that column.
    TPr_Table* SearchPropertyTableByChooseID(int32_t ChooseID_, TPropertyObject*& ColProp) const;
    TPr_Error* NewError(int32_t FehlerNummer_, uint8_t Schweregrad_, const std::string& Sender_,
                        uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_,
                        const std::string& FehlermeldungEinfach_, const std::string& FehlermeldungErweitert_);
    TPr_Error* GetError(uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_) const;
    TPr_Error* GetFirstError() const;
    int CountOfAllErrorProps() const;
    int Delete_AllErrors();
    // Moves the errors, last first, to the end of ErrorList (which takes ownership).
    void Move_AllErrors_ToErrorList(TPropertyList* ErrorList);
    int CountOfAllCADConstructions() const;
    TPr_GraphicLink* NewCADConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_);
    TPr_GraphicLink* FindFirstCADConstruction() const;
    TPr_GraphicLink* FindFirstUnAssignedCADConstruction(const TPropertyList_Short* ObjectPropertyList_Short) const;
    TPr_GraphicLink* SearchConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_) const;
    TPr_GraphicLink* SearchConstructionByList(const TIntegerList* ConstructionIDList_, int32_t ZeichnungsID_) const;
    bool ConvertPropertyKind_ImagesToStreams();
    bool ConvertPropertyKind_StreamsToImages();
    bool FindAndReplace_ChooseID(int32_t OldChooseObjectID_, int32_t NewChooseObjectID_, bool SetStatus_Changed);
    bool FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_, int32_t NewRowID_,
                                          bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLink_ID(uint8_t _GraphicTyp, int32_t _OldID, int32_t _NewID, bool SetStatus_Changed,
                                       bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ConstructionIDs(int32_t ZeichnungsID_, int32_t _OldConstrID, int32_t _NewConstrID,
                                        bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    // Copies of the parent objects of matching properties go to ResultList (see the universal
    // list's extended searches); TableProp is the table whose columns are being searched.
    bool SearchPropNameEx(const TUniversalObject* SearchObject, TUniversalList* ResultList, int& ResultCount,
                          uint16_t ObjectArtAsSelectedIndex, const TPr_Table* TableProp, bool SearchInTableCols) const;

  private:
    bool MakeRoomForOne();
    void ReadBody(TMemoryStream& stream, int version);

    std::vector<std::unique_ptr<TPropertyObject>> FItems;
    TUniversalObject* FParentObject = nullptr;
};

// ---------------------------------------------------------------------------------------------

class TPropertyList_Short {
  public:
    explicit TPropertyList_Short(TUniversalObject* ParentObject_);
    virtual ~TPropertyList_Short();
    TPropertyList_Short(const TPropertyList_Short&) = delete;
    TPropertyList_Short& operator=(const TPropertyList_Short&) = delete;
    ANKORADE_POOLED_ALLOCATION

    int Count() const { return static_cast<int>(FItems.size()); }
    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* ParentObject_) { FParentObject = ParentObject_; }
    // Stored and returned only.
    TPropertyList* SourcePropertyList() const { return FSourcePropertyList; }
    void SetSourcePropertyList(TPropertyList* List) { FSourcePropertyList = List; }

    TPropertyObject_Short* GetItem(int Index) const;

    // ---- virtual slots, in their order
    virtual int GetSaveSize() const;
    // Writes byte 9, the count, the records and byte 10.
    virtual void SaveTo_MemoryStream(TMemoryStream& stream, int version) const;
    // Reads after the opening byte 9; failure as for the long list.
    virtual bool LoadFrom_MemoryStream(TMemoryStream& stream, int version);
    virtual void Assign(const TPropertyList_Short* Source, bool DoResetStatus);
    virtual void ResetStatus();
    virtual bool HasListChanges(TSearchTyp SearchTyp) const;
    virtual bool HasListServerInfo(TServerInfos ServerInfos_) const;

    int SaveSize() const { return GetSaveSize(); }

    // ---- creating and adding
    TPropertyObject_Short* NewItem(TCustomPropertyObject* SourceProperty_, TPropertyKind PK_);
    // Takes ownership on success; on failure (nullptr / false) Item_ stays with the caller.
    TPropertyObject_Short* Add(std::unique_ptr<TPropertyObject_Short>&& Item_);
    bool Insert(std::unique_ptr<TPropertyObject_Short>&& Item_, int Index);
    TPropertyObject_Short* CopyItem(const TPropertyObject_Short* ItemToCopy);
    static void Assign(TPropertyObject_Short* Destination, const TPropertyObject_Short* Source,
                       bool DoResetStatus);

    // ---- removing and reordering
    bool Delete(int Index, bool DoFree);
    int Remove_ByProperty(const TPropertyObject_Short* Item, bool DoFree);
    int Remove_ByID(int32_t ID_);
    void Move(int CurIndex, int NewIndex);
    bool Exchange(int Index1, int Index2);
    void CustomSort(const TShortPropCustomSortProcEx& ShortPropCustomSortProcEx, void* Param);
    void ClearListOnly();
    void Clear();
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetCapacity();

    // ---- lookups
    int IndexOfProperty(const TPropertyObject_Short* Item) const;
    int IndexOfID(int32_t ID_) const;
    TPropertyObject_Short* SearchProperty(int32_t ID_) const;
    TDateTime MaxItemDate() const;
    int CountOfExistingValues(const TPropertyObject_Short* SearchedValue) const;
    bool CalcMaxValue(int32_t PropertyID, double& ValueToCalc) const;
    bool CalcMinValue(int32_t PropertyID, double& ValueToCalc) const;
    bool CompareListValues(const TPropertyList_Short* Source) const;

    // ---- status and synchronisation
    void GetListWithChanges(TPropertyList_Short* Destination, TSearchTyp SearchTyp) const;
    void SetNumberValueTest_BySourceProperty(bool NewValue);

    // ---- search and replace (True when anything was replaced)
    bool FindAndReplace_LinkDocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_, int32_t NewDocumentID_,
                                       int32_t OldDocumentID2_, int32_t NewDocumentID2_,
                                       bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_LinkName(uint8_t _LinkTyp, int32_t _DocumentID, int32_t _DocumentID2,
                                 const std::string& _NewLinkCaption,
                                 bool ReplaceNameOnlyInNotServerSavedProps, bool SetStatus_Changed);
    bool FindAndReplacePropertyID(int32_t OldID, int32_t NewID, bool SetStatus_Changed);

    // ---- condition rule, type binding, enumeration
    bool IsShortPropertyToView_ByCondition(int32_t PropID, const TPropertyList* SourcePropertyList) const;
    // Binds the values to the definitions of the object's type; values that fit no definition are
    // offered for deletion (value-message switch on; only a Yes answer deletes).
    void ReferenzUpdate(TPropertyList* ObjectTyp_PropertyList);
    void EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt);


    // ---- compound kinds (PropertyListsCompound.cpp)
    TPropertyObject_Short* SearchConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_) const;
    TPropertyObject_Short* SearchConstructionByList(const TIntegerList* ConstructionIDList_,
                                                    int32_t ZeichnungsID_) const;
    // Graphic links of that type (all for 0).
    int CADConstructionCount(uint8_t GraphicTyp_) const;
    TPr_GraphicLink_Short* GetFirstGraphicLink(int32_t ZeichnungsID_) const;
    // Destination receives this list's graphic links (borrowed: release them with ClearListOnly)
    // ordered by Priority; the count, or -1.
    int GetSortedCADConstructionList(TPropertyList_Short* Destination) const;
    bool FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_, int32_t NewRowID_,
                                          bool SetStatus_Changed, TUniversalList* TypList,
                                          bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLink_ID(uint8_t _GraphicTyp, int32_t _OldID, int32_t _NewID, bool SetStatus_Changed,
                                       bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ConstructionIDs(int32_t ZeichnungsID_, int32_t _OldConstrID, int32_t _NewConstrID,
                                        bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLinkPropertyPageID(int32_t OldPageID, int32_t NewPageID, bool SetStatus_Changed);

  protected:
    // The body of LoadFrom_MemoryStream (count, records, closing byte); throws on any failure.
    void ReadBody(TMemoryStream& stream, int version);
    // Clears the list and reports a failed read by the framework rule (rethrows with the message
    // switch off). Call from inside a catch block only.
    void HandleReadFailure();

    std::vector<std::unique_ptr<TPropertyObject_Short>> FItems;
    TUniversalObject* FParentObject = nullptr;
    TPropertyList* FSourcePropertyList = nullptr;

  private:
    bool MakeRoomForOne();
};
