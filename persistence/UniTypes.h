#pragma once
// Small shared types of the persistence framework.

#include <cstdint>

enum TUniListStatus : uint8_t { lsReady, lsSaving, lsLoading, lsUpdating, lsDestroying, lsCreating };

// Stream format versions: written 15, 16 or 17; read 2 to 17.
constexpr int16_t kUniListVersion = 17;
constexpr int16_t kUniListMinReadVersion = 2;
// The newest version that a file of a newer framework can plausibly carry: one step ahead. A
// version further ahead, or not above 0, is damage (a flipped bit, garbage) rather than a format
// this one does not know yet; every one-bit change of 17 lands outside 18.
constexpr int16_t kUniListNewestPlausibleVersion = kUniListVersion + 1;

// Section tags of the list stream.
enum TUniSectionTag : uint8_t {
    tagListStart = 1,
    tagListEnd = 2,
    tagObjectStart = 3,
    tagObjectEnd = 4,
    tagPropertyListStart = 5,
    tagPropertyListEnd = 6,
    tagPropertyStart = 7,
    tagPropertyCommonEnd = 8,
    tagShortPropertyListStart = 9,
    tagShortPropertyListEnd = 10,
    tagShortProperty = 11,
    tagAppointments = 12,  // obsolete, refused
    tagToDo = 15,          // obsolete, refused
    tagReferences = 18,
    tagObsoleteBlock = 20,  // obsolete, skipped
    tagIntegerList = 21,
    tagIntegerList2D = 22,
    tagIntegerDoubleList = 23,
    tagDoubleList = 24,
    tagDoubleList2D = 25,
    tagMultiListEnd = 26,
};

// Dates are doubles counting days since 1899-12-30, the fraction being the time of day.
using TDateTime = double;

// Default time stamp of new objects and properties: 2000-01-01 00:00.
constexpr TDateTime kDefaultUpdateDate = 36526.0;

// Stored as one byte right after a property record's opener; the ordinals are fixed.
enum TPropertyKind : uint8_t {
    pkText = 0,
    pkChar5,
    pkChar10,
    pkChar20,
    pkChar35,
    pkChar50,
    pkChar75,
    pkChar100,
    pkDate,
    pkTime,
    pkByte,
    pkSmallInt,
    pkLongInt,
    pkSingle,
    pkDouble,
    pkMoney,
    pkBoolean,
    pkLink,
    pkImage,
    pkTable,
    pkChoose,
    pkStream,
    pkError,
    pkGraphicLink,
    pkULMOUser,
    pkMultiBit,
    pkTableFormel,
    pkDateTime,
    pkCondition,
    pkCardinal,
    pkMultilist,
    pkWideString,
};
// The value families whose members compare with each other: texts (a link compares by its text),
// whole numbers and reals.
constexpr bool IsTextKind(TPropertyKind k) { return k <= pkChar100 || k == pkLink; }
constexpr bool IsWholeNumberKind(TPropertyKind k) { return k == pkByte || k == pkSmallInt || k == pkLongInt; }
constexpr bool IsRealKind(TPropertyKind k) { return k == pkSingle || k == pkDouble || k == pkMoney; }

enum TServerInfo : uint8_t {
    siNone,
    siOverWriteNewerVersion,
    siPrivateNew,
    siPrivateDeleted,
    siDeletedSuccess,
    siPrivateChanged,
    siNameAlreadyExists,
    siFalseSaveOrder,
    siNewerObjectExists,
    siObjectNotExists,
    siAccessDenied,
    siError,
    siWarning,
    siInfo,
    siLocalReplace,
    siInvalidPassword,
    siIDError,
    siValueNotExist,
    siInhaltError,
    siInvalidIdentity,
    siListLockError,
    siLocalAlreadyExisting,
};
// A set of TServerInfo values, bit n for ordinal n.
using TServerInfos = uint32_t;
constexpr TServerInfos ServerInfoSet(TServerInfo info) { return TServerInfos{1} << info; }
constexpr bool InServerInfos(TServerInfos set, TServerInfo info) { return (set >> info) & 1u; }

enum TSearchTyp : uint8_t {
    stAllChanging,
    stObjectNew,
    stObjectTypNew,
    stObjectChanged,
    stObjectToDelete,
    stObjectAllChanging,
    stPropertyNew,
    stPropertyChanged,
    stPropertyToDelete,
    stPropertyAllChanging,
    stProperty_ShortNew,
    stProperty_ShortChanged,
    stProperty_ShortToDelete,
    stProperty_ShortAllChanging,
    stSecurityNew,
    stSecurityChanged,
    stSecurityToDelete,
    stSecurityAllChanging,
    stRefNew,
    stRefChanged,
    stRefToDelete,
    stRefAllChanging,
    stToDoNew,
    stToDoChanged,
    stToDoToDelete,
    stToDoAllChanging,
    stTimeNew,
    stTimeChanged,
    stTimeToDelete,
    stTimeAllChanging,
    stTableRowNew,
    stTableRowChanged,
    stTableRowToDelete,
    stAll,
};

enum TAccessKind : uint8_t {
    akNavigate,
    akRead,
    akWrite,
    akCreate,
    akPositionChange,
    akDelete,
    akEditAccess,
    akExecute,
    akAll,
};
