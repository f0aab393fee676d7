#pragma once
// The owning, ordered list of universal objects: a top list (a whole file or hand-over stream)
// or the child list of one object. Saving and loading live in ListStream.cpp.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ObjectPool.h"
#include "UniTypes.h"
#include "UniversalObject.h"

class TIntegerList;
class TMemoryStream;

// True means Item1 belongs after Item2 (the two change places).
using TUOCustomSortProc =
    std::function<bool(TUniversalObject* Item1, TUniversalObject* Item2, int32_t Param)>;
using TNotifyEvent = std::function<void(void* Sender)>;

// Load result codes of the stream reader.
enum TUniListLoadResult : int32_t {
    ulrLoaded = 0,
    ulrWrongPassword = 249,
    ulrNotAUniList = 250,
    ulrBodyFailed = 251,
    ulrNoListStart = 252,
    ulrVersionTooOld = 253,
    ulrVersionTooNew = 254,
};

// Deepest nesting of child lists a stream may hold, the top list counting as level 1. Readers,
// copies and writers recurse once per level, so a crafted stream nested thousands of levels deep
// would overflow the stack; real files (project, position, its parts) stay below ten.
constexpr int kMaxListNesting = 256;

class TUniversalList {
  public:
    explicit TUniversalList(TUniversalObject* ParentObject_ = nullptr);
    ~TUniversalList();
    TUniversalList(const TUniversalList&) = delete;
    TUniversalList& operator=(const TUniversalList&) = delete;
    ANKORADE_POOLED_ALLOCATION

    // ---- life cycle
    void Clear();
    // Forgets the objects without destroying them: for lists that only borrowed their objects.
    void ClearListOnly();
    int32_t GetParentID() const;
    uint8_t GetParentID2() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TUniversalObject* GetItem(int Index) const;
    TUniversalObject* operator[](int Index) const { return GetItem(Index); }
    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* parent) { FParentObject = parent; }

    TDateTime LastUpdate = kDefaultUpdateDate;
    int16_t UpdateNr = 0;
    int32_t ZuordnungNr = 0;
    bool SuperProtection = false;
    std::string FileName;
    bool ExtendedStreamAssignMode = false;
    TNotifyEvent BeforeDirectSaveToFile;
    TUniListStatus ListStatus() const { return FListStatus; }

    // ---- creating and adding
    TUniversalObject* NewItem(int32_t ID_, uint8_t ID2_, int32_t TypID_, const std::string& Name_);
    // Takes the next free id pair of ListForStartAutoIDSearch (none: of the whole tree).
    TUniversalObject* NewItem(TUniversalList* ListForStartAutoIDSearch, int32_t TypID_,
                              const std::string& Name_);
    TUniversalObject* Add(TUniversalObject* Item, bool ChangeParentList);
    bool Insert(int Index, TUniversalObject* Item);
    TUniversalObject* CopyItem(const TUniversalObject* ItemToCopy, bool CopyProperties, bool CopyChildLists,
                               int MaxChildLevel);
    void Assign(const TUniversalList* Source, bool OnlyOneLevel, bool CopyProperties, int MaxChildLevel,
                bool OnlyAppendNewItems);
    bool CopyRetureItems(const TUniversalObject* Item, bool CopyProperties,
                         TUniversalList* DestinationList) const;

    // ---- removing and reordering
    bool Delete(int Index, bool DoFree);
    int Remove_Objekt(TUniversalObject* Item, bool DoFree);
    int Remove(int32_t ID_, uint8_t ID2_, int32_t TypID_, bool DoFree);
    bool Exchange(int Index1, int Index2);
    bool Exchange(TUniversalObject* Object1, TUniversalObject* Object2);
    void Move(int CurIndex, int NewIndex);
    bool MoveObjectIntoOtherChildList(TUniversalObject* ObjectToMove, TUniversalList* DestinationChildList);
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity(bool WithProps);

    // ---- access
    int IndexOfObject(const TUniversalObject* UniObject) const;
    int IndexOfName(const std::string& Item_Name) const;
    int IndexOfID(int32_t ID_, uint8_t ID2_) const;
    std::string NameOfTypID(int32_t TypID_, bool OnlyOneLevel) const;
    int32_t TypIDOfName(const std::string& Name_, bool OnlyOneLevel) const;
    TUniversalList* TopList();
    const TUniversalList* TopList() const;
    TUniversalObject* TopItem() const;
    TUniversalObject* LastItem() const;
    int Level() const;
    int MaxLevel() const;
    int CountOfAllObjects() const;
    TDateTime MaxItemDate(bool TestOnlyObjects, bool OnlyOneLevel) const;
    TDateTime MaxItemDateByParent(int32_t ParentID_) const;
    bool GetParentOfParent_ObjectList(TUniversalObject* StartObject_, TUniversalList* ParentOfParentList_,
                                      bool StartAtTopList) const;
    void GetAllTypID(TIntegerList* TypIDList, bool OnlyOneLevel) const;

    // ---- searches: depth-first pre-order unless OnlyOneLevel; first hit wins
    TUniversalObject* SearchObject(int32_t ID_, uint8_t ID2_, int32_t TypID_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByID(int32_t ID_, uint8_t ID2_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByParentID(int32_t ParentID_, uint8_t ParentID2_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByParent(int32_t ParentID_, uint8_t ParentID2_, int32_t TypID_,
                                           bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByTypID(int32_t TypID_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySecurityValue(int32_t SecurityValue_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySortOrder(int32_t SortOrder_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByZuordnungNr(int32_t Zuordnung_Nr, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByImageIndex(uint16_t ImageIndex_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySelectedIndex(uint16_t SelectedIndex_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByData(const void* Data_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                         bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndParentID(const std::string& Item_Name, int32_t Item_ParentID,
                                                    bool OnlyOneLevel, bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndSelectedIndex(const std::string& Item_Name,
                                                         uint16_t Item_SelectedIndex, bool OnlyOneLevel,
                                                         bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByRef(const TPropertyList_Short* Ref_, bool OnlyOneLevel) const;
    TPropertyObject* SearchPropertyByName(const std::string& PropertyName_, bool OnlyOneLevel) const;
    TPropertyObject* SearchPropertyByID(int32_t TypID_, int32_t PropID_, bool OnlyOneLevel) const;
    TPropertyObject_Short* SearchShortPropertyByID(int32_t TypID_, int32_t PropID_, bool OnlyOneLevel,
                                                   bool UseTypID) const;
    // The generic walk behind the searches.
    TUniversalObject* FindFirst(const std::function<bool(const TUniversalObject&)>& matches,
                                bool OnlyOneLevel) const;

    // ---- ids and names
    void FindNextFreeID(int32_t& ID_, uint8_t& ID2_) const;
    int32_t FindNextFreeID_OnlyID1() const;
    int32_t FindNextFreeTypID() const;
    std::string FindName_AlsEindeutig(const std::string& CurName, bool OnlyOneLevel, bool CompareLowerCase,
                                      bool MustNumberExtensionToFirstName) const;
    std::string FindName_AlsEindeutig_WithParentID(const std::string& CurName, int32_t CurParentID,
                                                   bool OnlyOneLevel) const;
    std::string FindName_AlsEindeutig_WithSelectedIndex(const std::string& CurName, uint16_t CurSelectedIndex,
                                                        bool OnlyOneLevel) const;

    // ---- sorting
    void CustomSort(const TUOCustomSortProc& UOCustomSortProc, bool OnlyOneLevel, int32_t Param);
    void CustomSortEx(const TUOCustomSortProc& UOCustomSortProcEx, bool OnlyOneLevel, int32_t Param) {
        CustomSort(UOCustomSortProcEx, OnlyOneLevel, Param);
    }
    void AlphaSort(bool A_to_Z, bool OnlyOneLevel);
    void SortOrderSort(bool OnlyOneLevel, bool SortAscending);
    void RefSort(bool OnlyOneLevel);

    // ---- change and server-state queries over the list (and its subtree)
    bool HasListChanges(TSearchTyp SearchTyp, bool TestAllChildLists) const;
    bool HasListServerInfo(TServerInfos ServerInfos_, bool TestAllChildLists) const;

    // ---- saving and loading (ListStream.cpp)
    int SaveSize() const;
    bool SaveTo_File(const std::string& FileName_, bool UsePacker, const std::u16string& Passwort,
                     bool SaveFileName, int SaveToVersion);
    bool SaveTo_ExternMemoryStream(TMemoryStream& ExternStream, bool UsePacker,
                                   const std::u16string& Passwort, int SaveToVersion);
    bool SaveTo_DefaultFile(bool UsePacker, const std::u16string& Passwort);
    std::vector<uint8_t> SaveTo_OleVariant(bool UsePacker, const std::u16string& Passwort, int SaveToVersion);
    bool SaveTo_OleVariantEx(std::vector<uint8_t>& OleVarList, bool UsePacker, const std::u16string& Passwort,
                             int SaveToVersion);
    bool LoadFrom_File(const std::string& FileName_, const std::u16string& Passwort, bool SaveFileName);
    bool LoadFrom_FileEx(const std::string& FileName_, const std::u16string& Passwort, int& StreamVersion,
                         bool SaveFileName);
    bool LoadFrom_ExternMemoryStream(TMemoryStream& ExternStream, const std::u16string& Passwort,
                                     bool ModifyStreamAllowed);
    int32_t LoadFrom_OleVariant(const std::vector<uint8_t>& OleVarArray, const std::u16string& Passwort);
    std::vector<uint8_t> CopyUniListFile_ToOleVariant(const std::string& FileName_, int& ErrorCode) const;
    // Load code of the last memory-stream, byte-array or file load (0 before the first).
    int32_t LastLoadResult() const { return FLastLoadResult; }

    // List record (after/including its tags); used recursively for child lists.
    void WriteListRecord(TMemoryStream& stream, int version);
    // Reads the record after its opening tag. False when it failed (list cleared, reported).
    // Lists nested deeper than kMaxListNesting fail like any other damage.
    bool ReadListRecord(TMemoryStream& stream, int version);

  private:
    friend class TUniversalObject;
    friend class TListBusyGuard;
    TUniversalObject* AppendSlot(TUniversalObject* item);
    void ShellSort(const TUOCustomSortProc& proc, int32_t param);
    int32_t LoadFromUnpackedStream(TMemoryStream& stream, const std::u16string& passwort, int* streamVersion);
    bool SaveToStream(TMemoryStream& stream, bool usePacker, const std::u16string& passwort, int version);

    std::vector<TUniversalObject*> FItems;
    TUniversalObject* FParentObject = nullptr;
    TUniListStatus FListStatus = lsReady;
    int32_t FLastLoadResult = 0;
};

// Stream version check of the writers: 0 becomes 17; 15, 16 and 17 pass; others are refused with
// the version message (reported as a write error).
bool CheckSaveVersion(int& Version);

// 32-bit value recorded in the header to recognise a wrong password; 0 for no password.
uint32_t PasswordCheckValue(const std::u16string& password);
