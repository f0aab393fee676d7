// The list stream format: header, list and object records, and the save and load entry points.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "FileAttributes.h"
#include "PackedStream.h"
#include "PropertyLists.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalList.h"

namespace {

constexpr uint32_t kUniListMagic = 0x4EF4AD45;
constexpr uint8_t kHeaderByte = 1;

const char* const kBusyText =
    "Diese Aktion ist zur Zeit nicht m\xC3\xB6glich, da die Liste besch\xC3\xA4"
    "ftigt ist!";
const char* const kEmptyFileNameText = "Ein Dateiname mu\xC3\x9F mindestens aus einem Buchstaben bestehen!";
const char* const kListSectionText =
    "Beim Laden des Memory-Streams ist im Unilistenabschnitt ein Fehler aufgetreten.";
const char* const kObjectRecordText =
    "Beim Einlesen des Memory-Streams eines Objektes ist ein Fehler aufgetreten.";
const char* const kNotLoadedText = "Die Daten wurden nicht ordnungsgem\xC3\xA4\xC3\x9F geladen.";

// Raised inside the readers when a nested reader has already reported its failure (message mode):
// the body reader then only adds its closing sentence.
class EAlreadyReported : public EUniListReadError {
  public:
    EAlreadyReported() : EUniListReadError(std::string()) {}
};

// The failure a reader's exception stands for: running out of memory is not damage.
TUniListFailure FailureOf(const std::exception& e) {
    return dynamic_cast<const std::bad_alloc*>(&e) ? TUniListFailure::OutOfMemory : TUniListFailure::Damaged;
}

std::string Format(const char* pattern, const std::string& a) {
    std::string out = pattern;
    const auto at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, a);
    return out;
}

std::string FormatInts(const char* pattern, int a, int b) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

const char* const kTooDeepText =
    "Die Objektlisten des Memory-Streams sind tiefer als %d Ebenen verschachtelt; die Daten sind "
    "besch\xC3\xA4"
    "digt.";

// Counts the list records being read on this thread, so that a reader nested in a reader (a list
// record inside an object record inside a list record) knows its depth.
class TNestingLevel {
  public:
    TNestingLevel() { ++depth_; }
    ~TNestingLevel() { --depth_; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;
    bool TooDeep() const { return depth_ > kMaxListNesting; }

  private:
    static thread_local int depth_;
};

thread_local int TNestingLevel::depth_ = 0;

// Keeps a list at a busy status for the time of one entry point and always returns it to ready.
}  // namespace

class TListBusyGuard {
  public:
    TListBusyGuard(TUniversalList& list, TUniListStatus status) : list_(list) { list_.FListStatus = status; }
    ~TListBusyGuard() { list_.FListStatus = lsReady; }

  private:
    TUniversalList& list_;
};

namespace {

bool IsBusy(TUniListStatus status, bool forLoad) {
    return status == lsSaving || (forLoad && status == lsLoading);
}

}  // namespace

uint32_t PasswordCheckValue(const std::u16string& password) {
    if (password.empty()) return 0;
    // FNV-1a over the UTF-16LE bytes. The header lies inside the enciphered stream, so the value
    // only tells a wrong password apart after deciphering and reveals nothing beforehand.
    uint32_t hash = 2166136261u;
    for (char16_t c : password) {
        for (int shift : {0, 8}) {
            hash ^= static_cast<uint8_t>(c >> shift);
            hash *= 16777619u;
        }
    }
    return hash == 0 ? 1 : hash;
}

bool CheckSaveVersion(int& Version) {
    if (Version == 0) Version = kUniListVersion;
    if (Version >= 15 && Version <= 17) return true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Die angegebene Version %d, unter der die Liste gespeichert werden soll, wird nicht "
                  "unterst\xC3\xBCtzt.",
                  Version);
    ReportUniListError<EUniListWriteError>(text);
    return false;
}

// ---------------------------------------------------------------- object record

int TUniversalObject::SaveSize() const {
    int size = 55 + static_cast<int>(Utf16Length(FName));
    if (FRefs) size += 1 + FRefs->SaveSize();
    if (FChildList) size += FChildList->SaveSize();
    if (FProps) size += FProps->SaveSize();
    if (FShortProps) size += FShortProps->SaveSize();
    return size;
}

void TUniversalObject::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    WriteRecordHead(stream, version);
    if (FChildList) FChildList->WriteListRecord(stream, version);
    WriteRecordTail(stream, version);
}

void TUniversalObject::WriteRecordHead(TMemoryStream& stream, int version) const {
    WriteUniString(stream, FName, version);
    stream.WriteValue<int32_t>(FID);
    stream.WriteValue<uint8_t>(FID2);
    stream.WriteValue<int32_t>(FTypID);
    stream.WriteValue<int32_t>(FSortOrder);
    stream.WriteValue<int32_t>(FObjectStatus);
    stream.WriteValue<uint16_t>(FImageIndex);
    stream.WriteValue<uint16_t>(FSelectedIndex);
    stream.WriteValue<double>(FLastUpdate);
    stream.WriteValue<int16_t>(FUpdateNr);
    stream.WriteValue<int32_t>(FSecurityValue);
    stream.WriteValue<int32_t>(FZuordnungNr);
    stream.WriteValue<int32_t>(FStatusDef);
    stream.WriteValue<int32_t>(FParentID);
    stream.WriteValue<uint8_t>(FParentID2);
    stream.WriteValue<uint8_t>(FServerInfo);
    if (FRefs) {
        stream.WriteValue<uint8_t>(tagReferences);
        FRefs->SaveTo_MemoryStream(stream, version);
    }
}

void TUniversalObject::WriteRecordTail(TMemoryStream& stream, int version) const {
    if (FProps) FProps->SaveTo_MemoryStream(stream, version);
    if (FShortProps) FShortProps->SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(tagObjectEnd);
}

void TUniversalObject::ReadRecord(TMemoryStream& stream, int version) {
    FName = ReadUniStringOrThrow(stream, version);
    FID = ReadOrThrow<int32_t>(stream);
    FID2 = ReadOrThrow<uint8_t>(stream);
    FTypID = ReadOrThrow<int32_t>(stream);
    FSortOrder = version >= 3 ? ReadOrThrow<int32_t>(stream) : 0;
    FObjectStatus = version >= 9 ? ReadOrThrow<int32_t>(stream) : 0;
    FImageIndex = ReadOrThrow<uint16_t>(stream);
    FSelectedIndex = ReadOrThrow<uint16_t>(stream);
    FLastUpdate = ReadOrThrow<double>(stream);
    FUpdateNr = ReadOrThrow<int16_t>(stream);
    FSecurityValue = ReadOrThrow<int32_t>(stream);
    FZuordnungNr = ReadOrThrow<int32_t>(stream);
    FStatusDef = version >= 15 ? ReadOrThrow<int32_t>(stream) : ReadOrThrow<uint8_t>(stream);
    FParentID = ReadOrThrow<int32_t>(stream);
    FParentID2 = ReadOrThrow<uint8_t>(stream);
    FServerInfo = static_cast<TServerInfo>(ReadOrThrow<uint8_t>(stream));

    uint8_t b = ReadOrThrow<uint8_t>(stream);
    if (b == tagReferences) {
        ReadOrThrow<uint8_t>(stream);  // the reference list's own start tag
        FRefs = std::make_unique<TPropertyList_Short>(this);
        if (!FRefs->LoadFrom_MemoryStream(stream, version)) throw EAlreadyReported();
        b = ReadOrThrow<uint8_t>(stream);
    }
    if (b == tagListStart) {
        if (!PrepareChildList()->ReadListRecord(stream, version)) throw EAlreadyReported();
        b = ReadOrThrow<uint8_t>(stream);
    }
    if (b == tagPropertyListStart) {
        if (!PreparePropertyList()->LoadFrom_MemoryStream(stream, version)) throw EAlreadyReported();
        b = ReadOrThrow<uint8_t>(stream);
    }
    if (b == tagShortPropertyListStart) {
        if (!PreparePropertyListShort()->LoadFrom_MemoryStream(stream, version)) throw EAlreadyReported();
        b = ReadOrThrow<uint8_t>(stream);
    }
    if (b == tagToDo) throw EUniListReadError("ToDoListe wird nicht mehr unterst\xC3\xBCtzt!");
    if (b == tagAppointments) throw EUniListReadError("TerminListe wird nicht mehr unterst\xC3\xBCtzt!");
    if (b == tagObsoleteBlock) {
        const int32_t count = ReadOrThrow<int32_t>(stream);
        const size_t entrySize = version > 7 ? 13 : 9;
        if (count < 0 || stream.Remaining() / entrySize < static_cast<size_t>(count)) ThrowTruncated();
        stream.SetPosition(stream.Position() + entrySize * static_cast<size_t>(count));
        ReadOrThrow<uint8_t>(stream);
    }
    // The closing byte is not checked: writers put 4 there.
}

bool TUniversalObject::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    // A damaged record fails the whole load: the failure travels up to the body reader, which
    // reports it once and answers with its load code. Nothing half-read is kept.
    try {
        ReadRecord(stream, version);
        return true;
    } catch (const EAlreadyReported&) {
        throw;
    } catch (const EUniListTruncated&) {
        throw EUniListReadError(kObjectRecordText);
    } catch (const EUniListError& e) {
        throw EUniListReadError(e.what());
    } catch (const std::exception&) {
        throw EUniListReadError(kObjectRecordText);
    }
}

// ---------------------------------------------------------------- list record

int TUniversalList::SaveSize() const {
    int size = 21;
    for (const TUniversalObject* item : FItems) size += item->SaveSize();
    return size;
}

void TUniversalList::WriteListRecord(TMemoryStream& stream, int version) {
    const TUniListStatus before = FListStatus;
    FListStatus = lsSaving;
    WriteListRecordHead(stream, Count());
    for (const TUniversalObject* item : FItems) WriteObjectRecord(stream, *item, version);
    stream.WriteValue<uint8_t>(tagListEnd);
    FListStatus = before == lsSaving ? lsSaving : lsReady;
}

void TUniversalList::WriteListRecordHead(TMemoryStream& stream, int count) const {
    stream.WriteValue<uint8_t>(tagListStart);
    stream.WriteValue<double>(LastUpdate);
    stream.WriteValue<int16_t>(UpdateNr);
    stream.WriteValue<uint8_t>(SuperProtection ? 1 : 0);
    stream.WriteValue<int32_t>(ZuordnungNr);
    stream.WriteValue<int32_t>(count);
}

void TUniversalList::WriteObjectRecord(TMemoryStream& stream, const TUniversalObject& item, int version) {
    stream.WriteValue<uint8_t>(tagObjectStart);
    item.SaveTo_MemoryStream(stream, version);
    TStreamingPack::DrainActive(stream);
}

bool TUniversalList::ReadListRecord(TMemoryStream& stream, int version) {
    FListStatus = lsLoading;
    const TNestingLevel level;
    try {
        if (level.TooDeep()) {
            char text[200];
            std::snprintf(text, sizeof text, kTooDeepText, kMaxListNesting);
            throw EUniListReadError(text);
        }
        LastUpdate = ReadOrThrow<double>(stream);
        UpdateNr = ReadOrThrow<int16_t>(stream);
        SuperProtection = ReadOrThrow<uint8_t>(stream) != 0;
        ZuordnungNr = ReadOrThrow<int32_t>(stream);
        const int32_t count = ReadOrThrow<int32_t>(stream);
        // The count only reserves room; a lying count must not reserve more than the rest of the
        // stream could hold (an object record takes more than 40 bytes).
        if (count > 0) ReserveCapacity(static_cast<int>(std::min<size_t>(count, stream.Remaining() / 40)));
        for (;;) {
            const uint8_t b = ReadOrThrow<uint8_t>(stream);
            if (b == tagListEnd) break;
            if (b != tagObjectStart) continue;
            TUniversalObject* item = NewItem(-88, 88, -88, std::string());
            if (!item->LoadFrom_MemoryStream(stream, version)) throw EAlreadyReported();
        }
        FListStatus = lsReady;
        return true;
    } catch (const EAlreadyReported&) {
        Clear();
        FListStatus = lsReady;
        throw;
    } catch (const EUniListError& e) {
        Clear();
        FListStatus = lsReady;
        if (!UniListSwitches().ErrorMessages) throw EUniListReadError(e.what());
        throw;
    } catch (const std::exception&) {
        Clear();
        FListStatus = lsReady;
        throw EUniListReadError(kListSectionText);
    }
}

// ---------------------------------------------------------------- header and body

namespace {

int32_t CheckHeader(TMemoryStream& stream, const std::u16string& passwort) {
    uint8_t headerByte = 0;
    uint32_t magic = 0;
    if (!stream.ReadValue(headerByte) || !stream.ReadValue(magic) || magic != kUniListMagic) {
        ReportUniListError<EUniListReadError>("Diese Datei ist keine g\xC3\xBCltige UniversalListe !",
                                              TUniListFailure::NotAUniList);
        return ulrNotAUniList;
    }
    uint8_t flag = 0;
    uint32_t check = 0;
    const bool readable = stream.ReadValue(flag) && stream.ReadValue(check);
    if (!readable || (flag != 0) != !passwort.empty() || check != PasswordCheckValue(passwort)) {
        // The code and the text are the format's; the reason the user reads is "damaged" where no
        // writer makes such a header: one cut off, a flag other than 0 or 1, or an unprotected
        // header (read without a password) whose check value is not 0. Only a protected header,
        // or a password given, is about a password.
        const bool damaged = !readable || flag > 1 || (flag == 0 && passwort.empty());
        ReportUniListError<EUniListReadError>(
            "Das angegebene Passwort ist falsch!",
            damaged ? TUniListFailure::Damaged : TUniListFailure::WrongPassword);
        return ulrWrongPassword;
    }
    return ulrLoaded;
}

}  // namespace

int32_t TUniversalList::LoadFromUnpackedStream(TMemoryStream& stream, const std::u16string& passwort,
                                               int* streamVersion) {
    const TReadingStream reading;
    const int32_t header = CheckHeader(stream, passwort);
    if (header != ulrLoaded) {
        Clear();
        return header;
    }
    try {
        const int16_t version = ReadOrThrow<int16_t>(stream);
        if (streamVersion) *streamVersion = version;
        if (version <= 0 || version > kUniListNewestPlausibleVersion) {
            ReportUniListError<EUniListReadError>(
                FormatInts("Die zu \xC3\xB6"
                           "ffnende UniList-Datei tr\xC3\xA4gt keine g\xC3\xBCltige Version (%d; bekannt "
                           "bis %d).\r\nDie Datei ist besch\xC3\xA4"
                           "digt und wird nicht eingelesen.",
                           version, kUniListVersion),
                TUniListFailure::Damaged);
            return ulrBodyFailed;
        }
        if (version < kUniListMinReadVersion) {
            ReportUniListError<EUniListReadError>(
                FormatInts("Die zu \xC3\xB6"
                           "ffnende UniList-Datei (Version: %d) hat ein \xC3\xA4lteres Format als "
                           "ben\xC3\xB6tigt wird (Version: %d).\r\nDie Datei wird nicht eingelesen.",
                           version, kUniListVersion),
                TUniListFailure::VersionTooOld);
            return ulrVersionTooOld;
        }
        if (version > kUniListVersion) {
            ReportUniListError<EUniListVersionError>(
                FormatInts("Die zu \xC3\xB6"
                           "ffnende UniList-Datei (Version: %d) hat ein nicht bekanntes Format "
                           "(MaxVersion: %d).\r\nDie Datei wird nicht eingelesen.",
                           version, kUniListVersion),
                TUniListFailure::VersionTooNew);
            return ulrVersionTooNew;
        }
        uint8_t start = 0;
        if (!stream.ReadValue(start) || start != tagListStart) {
            ReportUniListError<EUniListReadError>(
                "Die zu \xC3\xB6"
                "ffnende Datei ist keine g\xC3\xBCltige Uniliste!");
            return ulrNoListStart;
        }
        ReadListRecord(stream, version);
        return ulrLoaded;
    } catch (const EUniListVersionError&) {
        throw;
    } catch (const EAlreadyReported&) {
        Clear();
        if (!UniListSwitches().ErrorMessages) throw EUniListReadError(kNotLoadedText);
        ShowUniListFailure({TUniListFailure::Damaged, {}, false}, kNotLoadedText, TMsgDlgType::mtError, mbOK);
        return ulrBodyFailed;
    } catch (const std::exception& e) {
        Clear();
        if (!UniListSwitches().ErrorMessages) throw;
        ShowUniListFailure({FailureOf(e), {}, false}, std::string(e.what()) + "\r\n" + kNotLoadedText,
                           TMsgDlgType::mtError, mbOK);
        return ulrBodyFailed;
    }
}

// ---------------------------------------------------------------- saving

namespace {

// The size of a large packed save is only needed at its end (for the zero bytes after the
// record), so it is counted on a thread of its own beside the writing; the walk only reads the
// tree, as the writer does.
class TSaveSizeCount {
  public:
    explicit TSaveSizeCount(const TUniversalList& list) : FList(list) {}
    ~TSaveSizeCount() {
        if (FThread.joinable()) FThread.join();
    }
    TSaveSizeCount(const TSaveSizeCount&) = delete;
    TSaveSizeCount& operator=(const TSaveSizeCount&) = delete;

    void StartBeside() {
        try {
            FThread = std::thread([this] { FRoom.store(Count(), std::memory_order_release); });
        } catch (const std::system_error&) {
            // Counted at the end instead.
        }
    }
    // The room once the count beside has ended, 0 before.
    size_t KnownRoom() const { return FRoom.load(std::memory_order_acquire); }
    size_t Room() {
        if (FThread.joinable())
            FThread.join();
        else if (FRoom.load() == 0)
            FRoom.store(Count());
        return FRoom.load();
    }

  private:
    size_t Count() const { return static_cast<size_t>(FList.SaveSize()) + 10; }

    const TUniversalList& FList;
    std::atomic<size_t> FRoom{0};  // never 0 once counted: a room holds ten bytes at least
    std::thread FThread;
};

}  // namespace

bool TUniversalList::SaveToStream(TMemoryStream& stream, bool usePacker, const std::u16string& passwort,
                                  int version, const TPackWork& packWork) {
    stream.Clear();
    TSaveSizeCount count(*this);
    // Packed, the stream is coded while it is written and only holds the part not coded yet.
    std::optional<TStreamingPack> pack;
    if (usePacker && packWork.CodingThreads() > 1) {
        TPackWork work = packWork;
        work.onLargeStream = [&count, outer = packWork.onLargeStream] {
            count.StartBeside();
            if (outer) outer();
        };
        work.knownSize = [&count] { return count.KnownRoom(); };
        pack.emplace(stream, work, TStreamingPack::Window());
        stream.Reserve(TStreamingPack::Window());
    } else {
        const size_t room = count.Room();
        if (usePacker) pack.emplace(stream, packWork, room);
        // Room for the whole record (or the part held at a time), but nothing written ahead: each
        // byte is written once.
        stream.Reserve(pack ? std::min(room, TStreamingPack::Window()) : room);
    }
    WriteListStreamHead(stream, passwort, version);
    WriteListRecord(stream, version);
    EndListStream(stream, count.Room(), pack ? &*pack : nullptr, passwort);
    return true;
}

void WriteListStreamHead(TMemoryStream& stream, const std::u16string& password, int version) {
    stream.WriteValue<uint8_t>(kHeaderByte);
    stream.WriteValue<uint32_t>(kUniListMagic);
    stream.WriteValue<uint8_t>(password.empty() ? 0 : 1);
    stream.WriteValue<uint32_t>(PasswordCheckValue(password));
    stream.WriteValue<uint16_t>(static_cast<uint16_t>(version));
}

void EndListStream(TMemoryStream& stream, size_t room, TStreamingPack* pack, const std::u16string& password) {
    // The stored stream ends in up to five zero bytes after the record (the room's rest, as
    // far as the record left any).
    const size_t dropped = pack ? pack->Dropped() : 0;
    const size_t written = dropped + stream.Position();
    stream.SetSize(std::min(std::max(room, dropped + stream.Size()), written + 5) - dropped);
    stream.SetPosition(stream.Size());
    if (pack)
        pack->Finish(password);
    else
        PackStream(stream, false, password);
}

bool TUniversalList::SaveTo_File(const std::string& FileName_, bool UsePacker, const std::u16string& Passwort,
                                 bool SaveFileName, int SaveToVersion) {
    if (IsBusy(FListStatus, false)) {
        ReportUniListError<EUniListWriteError>(kBusyText);
        return false;
    }
    if (FileName_.empty()) {
        ReportUniListError<EUniListWriteError>(kEmptyFileNameText);
        return false;
    }
    if (!CheckSaveVersion(SaveToVersion)) return false;
    const std::filesystem::path path(FileName_);
    std::error_code ec;
    if (IsReadOnlyFile(path)) {
        ReportUniListError<EUniListWriteError>(
            Format("Die Datei >%s< ist schreibgesch\xC3\xBCtzt vorhanden und kann nicht \xC3\xBC"
                   "berschrieben werden.",
                   FileName_),
            TUniListFailureInfo{TUniListFailure::NoPermission, FileName_, false});
        return false;
    }
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (SaveFileName) FileName = FileName_;

    const std::string failureText = Format(
        "Die Daten der Universalliste wurden nicht ordnungsgem\xC3\xA4\xC3\x9F in die Datei %s gespeichert.",
        FileName_);
    TUniListFailure why = TUniListFailure::WriteFailed;
    try {
        TListBusyGuard busy(*this, lsSaving);
        TMemoryStream stream;
        SaveToStream(stream, UsePacker, Passwort, SaveToVersion);
        if (BeforeDirectSaveToFile) BeforeDirectSaveToFile(this);
        int error = 0;
        if (!stream.SaveToFile(path, &error)) {
            why = WriteFailureFromErrno(error);
            throw EUniListWriteError(std::string("Die Datei konnte nicht geschrieben werden: ") +
                                     std::strerror(error));
        }
        return true;
    } catch (const std::bad_alloc&) {
        ReportUniListError<EUniListWriteError>(
            failureText, TUniListFailureInfo{TUniListFailure::OutOfMemory, FileName_, false});
        return false;
    } catch (const std::exception& e) {
        ReportUniListError<EUniListWriteError>(failureText + "\r\n" + e.what(),
                                               TUniListFailureInfo{why, FileName_, false});
        return false;
    }
}

bool TUniversalList::SaveTo_ExternMemoryStream(TMemoryStream& ExternStream, bool UsePacker,
                                               const std::u16string& Passwort, int SaveToVersion,
                                               const TPackWork& PackWork) {
    if (IsBusy(FListStatus, false)) {
        ReportUniListError<EUniListWriteError>(kBusyText);
        return false;
    }
    if (!CheckSaveVersion(SaveToVersion)) return false;
    const char* const failureText =
        "Die Daten der Universalliste wurden nicht ordnungsgem\xC3\xA4\xC3\x9F in den externen MemoryStream "
        "gespeichert.";
    try {
        TListBusyGuard busy(*this, lsSaving);
        SaveToStream(ExternStream, UsePacker, Passwort, SaveToVersion, PackWork);
        return true;
    } catch (const std::exception& e) {
        if (UniListSwitches().ErrorMessages)
            ShowUniListMessage(failureText, TMsgDlgType::mtError, mbOK);
        else
            throw EUniListWriteError(std::string(failureText) + "\r\n" + e.what());
        return false;
    }
}

bool TUniversalList::SaveTo_DefaultFile(bool UsePacker, const std::u16string& Passwort) {
    try {
        if (FParentObject && FParentObject->ParentList())
            return FParentObject->ParentList()->SaveTo_DefaultFile(UsePacker, Passwort);
        if (FileName.empty()) return false;
        return SaveTo_File(FileName, UsePacker, Passwort, false, 0);
    } catch (...) {
        return false;
    }
}

bool TUniversalList::SaveTo_OleVariantEx(std::vector<uint8_t>& OleVarList, bool UsePacker,
                                         const std::u16string& Passwort, int SaveToVersion) {
    if (IsBusy(FListStatus, false)) {
        ReportUniListError<EUniListWriteError>(kBusyText);
        return false;
    }
    if (!CheckSaveVersion(SaveToVersion)) return false;
    TListBusyGuard busy(*this, lsSaving);
    TMemoryStream stream;
    SaveToStream(stream, UsePacker, Passwort, SaveToVersion);  // failures pass to the caller
    OleVarList = ToByteVector(stream.Bytes());
    return true;
}

std::vector<uint8_t> TUniversalList::SaveTo_OleVariant(bool UsePacker, const std::u16string& Passwort,
                                                       int SaveToVersion) {
    std::vector<uint8_t> bytes;
    SaveTo_OleVariantEx(bytes, UsePacker, Passwort, SaveToVersion);
    return bytes;
}

// ---------------------------------------------------------------- loading

bool TUniversalList::LoadFrom_File(const std::string& FileName_, const std::u16string& Passwort,
                                   bool SaveFileName) {
    int version = 0;
    return LoadFrom_FileEx(FileName_, Passwort, version, SaveFileName);
}

bool TUniversalList::LoadFrom_FileEx(const std::string& FileName_, const std::u16string& Passwort,
                                     int& StreamVersion, bool SaveFileName) {
    return LoadFileChecked(FileName_, Passwort, &StreamVersion, SaveFileName, nullptr);
}

bool TUniversalList::LoadFrom_CheckedFile(const std::string& FileName_, const std::u16string& Passwort,
                                          const std::function<bool(const TMemoryStream&)>& Accept) {
    return LoadFileChecked(FileName_, Passwort, nullptr, false, &Accept);
}

bool TUniversalList::LoadFileChecked(const std::string& FileName_, const std::u16string& Passwort,
                                     int* StreamVersion, bool SaveFileName,
                                     const std::function<bool(const TMemoryStream&)>* accept) {
    std::error_code ec;
    if (FileName_.empty() || !std::filesystem::is_regular_file(FileName_, ec)) {
        const bool there = !FileName_.empty() && std::filesystem::exists(FileName_, ec);
        ReportUniListError<EUniListReadError>(
            Format("Die Datei >%s< wurde nicht gefunden!", FileName_),
            TUniListFailureInfo{there ? TUniListFailure::NotAFile : TUniListFailure::FileNotFound, FileName_,
                                false});
        FLastLoadResult = ulrBodyFailed;
        return false;
    }
    if (IsBusy(FListStatus, true)) {
        ReportUniListError<EUniListReadError>(kBusyText);
        return false;
    }
    if (SaveFileName) FileName = FileName_;
    TListBusyGuard busy(*this, lsLoading);
    Clear();
    TUniListFailure why = TUniListFailure::Damaged;
    try {
        TMemoryStream stream;
        errno = 0;
        if (!stream.LoadFromFile(FileName_)) {
            why = ReadFailureFromErrno(errno);
            throw EUniListReadError("Die Datei konnte nicht gelesen werden.");
        }
        if (stream.Size() == 0) {
            why = TUniListFailure::EmptyFile;
            throw EUniListReadError("Die Datei ist leer.");
        }
        if (accept && !(*accept)(stream)) throw EUniListReadError(kNotLoadedText);
        UnpackStream(stream, Passwort);
        stream.SetPosition(0);
        FLastLoadResult = LoadFromUnpackedStream(stream, Passwort, StreamVersion);
        return FLastLoadResult == ulrLoaded;
    } catch (const std::exception& e) {
        Clear();
        FLastLoadResult = ulrBodyFailed;
        if (dynamic_cast<const std::bad_alloc*>(&e)) why = TUniListFailure::OutOfMemory;
        ReportUniListError<EUniListReadError>(
            Format("Die Daten der Datei >%s< wurden nicht ordnungsgem\xC3\xA4\xC3\x9F geladen.", FileName_) +
                "\r\n" + e.what(),
            TUniListFailureInfo{why, FileName_, false});
        return false;
    }
}

bool TUniversalList::LoadFrom_ExternMemoryStream(TMemoryStream& ExternStream, const std::u16string& Passwort,
                                                 bool ModifyStreamAllowed) {
    if (IsBusy(FListStatus, true)) {
        ReportUniListError<EUniListReadError>(kBusyText);
        return false;
    }
    TListBusyGuard busy(*this, lsLoading);
    Clear();
    ExternStream.SetPosition(0);
    TMemoryStream privateCopy;
    TMemoryStream& stream = ModifyStreamAllowed ? ExternStream : privateCopy;
    if (!ModifyStreamAllowed) {
        privateCopy.Assign(ExternStream.Bytes());
        ExternStream.SetPosition(ExternStream.Size());
    }
    try {
        UnpackStream(stream, Passwort);
        stream.SetPosition(0);
        FLastLoadResult = LoadFromUnpackedStream(stream, Passwort, nullptr);
    } catch (const std::exception& e) {
        // A damaged container must not escape as an exception where messages are switched on:
        // the hand-over and project readers rely on the Boolean result.
        Clear();
        FLastLoadResult = ulrBodyFailed;
        if (!UniListSwitches().ErrorMessages) throw;
        ShowUniListFailure({FailureOf(e), {}, false}, std::string(e.what()) + "\r\n" + kNotLoadedText,
                           TMsgDlgType::mtError, mbOK);
    }
    return FLastLoadResult == ulrLoaded;
}

int32_t TUniversalList::LoadFrom_OleVariant(const std::vector<uint8_t>& OleVarArray,
                                            const std::u16string& Passwort) {
    TMemoryStream stream(OleVarArray);
    LoadFrom_ExternMemoryStream(stream, Passwort, true);
    return FLastLoadResult;
}

std::vector<uint8_t> TUniversalList::CopyUniListFile_ToOleVariant(const std::string& FileName_,
                                                                  int& ErrorCode) const {
    std::error_code ec;
    if (IsBusy(FListStatus, true)) {
        ReportUniListError<EUniListReadError>(kBusyText);
        ErrorCode = -1;
        return {};
    }
    if (!std::filesystem::is_regular_file(FileName_, ec)) {
        ReportUniListError<EUniListReadError>(Format("Die Datei >%s< wurde nicht gefunden!", FileName_));
        ErrorCode = -1;
        return {};
    }
    TMemoryStream stream;
    if (!stream.LoadFromFile(FileName_)) {
        ReportUniListError<EUniListReadError>(
            Format("Die Daten der Datei >%s< wurden nicht ordnungsgem\xC3\xA4\xC3\x9F geladen.", FileName_));
        ErrorCode = -2;
        return {};
    }
    ErrorCode = 0;
    return ToByteVector(stream.Bytes());
}
