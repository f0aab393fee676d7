#pragma once
// Failure reporting of the persistence framework. Every failure names an exception class and a
// text; with the module's message switches on (the default) the text goes to the message sink
// and the operation returns its failure value, with them off the exception is thrown. Nothing
// here ever talks to a screen: the program installs a sink that shows a box, libraries and tests
// install one that collects or ignores.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

class EUniListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EUniListIndexError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListReadError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListVersionError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListWriteError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgButton : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
// Results a sink returns, matching the buttons.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Why a read or a write failed. The texts handed to the sink are the framework's own and not
// for the user's eyes; the program maps the failure to a text of the interface language.
enum class TUniListFailure : uint8_t {
    None,      // a plain message (already in the user's language, or a question)
    Internal,  // a fault of the framework or its caller: busy list, bad index, bad call
    FileNotFound,
    FileUnreadable,  // there but not readable: permission, a folder, an input/output error
    EmptyFile,
    NotAUniList,  // not a file of this format at all
    WrongPassword,
    VersionTooOld,
    VersionTooNew,
    Damaged,  // the format is right but its content is damaged or cut off
    OutOfMemory,
    NotAProject,  // readable, but another kind of list (the model says so)
    WriteFailed,  // not written, no better reason known
    DiskFull,
    FileTooLarge,
    NameTooLong,
    NoPermission,  // also a write-protected file or a read-only file system
    FolderMissing,
    LinkLoop,  // a loop of symbolic links, or a chain too long to follow
    NotAFile,  // a folder or another non-file stands at the name
};

struct TUniListFailureInfo {
    TUniListFailure Kind = TUniListFailure::None;
    std::string FileName;  // the file concerned, when there is one
    bool Writing = false;  // a failed write (else a read or another operation)
};

// The failure that a write errno stands for (WriteFailed for one without a plain reason).
TUniListFailure WriteFailureFromErrno(int error);
// The same for a read errno (FileUnreadable for one without a plainer reason).
TUniListFailure ReadFailureFromErrno(int error);

// The failure of the message the sink is being handed right now (None for a plain message), so a
// sink can show the program's own text in its place.
const TUniListFailureInfo& CurrentUniListFailure();
// The first failure noted on this thread since the last ClearUniListFailure: the innermost and so
// the most specific reason of a failed read or write, also where the outer layers report again.
const TUniListFailureInfo& FirstUniListFailure();
void ClearUniListFailure();
// Notes a failure without a message (first one wins).
void NoteUniListFailure(const TUniListFailureInfo& failure);
void NoteUniListFailure(TUniListFailure kind, const std::string& fileName = {});

// While a list is read from a stream (in force for the lifetime of the object, on this thread): a
// failure reported there without a reason of its own (an internal fault by its class: an unknown
// property kind, an index out of range) comes from what the stream holds, and is noted as damage,
// so that the user reads "the file is damaged" rather than "an internal error occurred".
class TReadingStream {
  public:
    TReadingStream();
    ~TReadingStream();
    TReadingStream(const TReadingStream&) = delete;
    TReadingStream& operator=(const TReadingStream&) = delete;
};

// Receives a message and answers with the button "pressed".
using TUniListMessageSink =
    std::function<int(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx)>;

// Module-wide state, set once at start-up and only read afterwards.
struct TUniListSwitches {
    bool ErrorMessages = true;
    bool IndexMessages = true;
    bool ValueMessages = true;
    int PackMode = 1;
    int AccessCeiling = 8;  // akAll of TAccessKind
};
TUniListSwitches& UniListSwitches();

// Installs the process-wide sink, the one of every thread without a sink of its own; an empty
// function drops every message (the state of a library or test that installs nothing). Returns
// the previous sink. Safe to call while other threads report: a message already on its way is
// handed to the sink it found.
TUniListMessageSink SetUniListMessageSink(TUniListMessageSink sink);

using TSharedUniListSink = std::shared_ptr<const TUniListMessageSink>;

// A sink for the calling thread alone, in force while the object lives (the outer one comes back
// at its end). A library call that must know whether its own work reported anything uses one:
// swapping the process-wide sink would catch the messages of calls on other threads too, and
// give theirs none. An empty function drops this thread's messages.
class TUniListThreadSink {
  public:
    explicit TUniListThreadSink(TUniListMessageSink sink);
    // Lends a sink another thread installed (see UniListThreadSink) to a thread working for it.
    explicit TUniListThreadSink(TSharedUniListSink lent);
    ~TUniListThreadSink();
    TUniListThreadSink(const TUniListThreadSink&) = delete;
    TUniListThreadSink& operator=(const TUniListThreadSink&) = delete;

  private:
    TSharedUniListSink FOuter;
};

// The calling thread's own sink (null without one), for lending to the threads that work for it.
TSharedUniListSink UniListThreadSink();
// The sink this thread's messages go to right now: its own, else the process-wide one (null when
// neither is set). A sink that passes some messages on keeps the one it replaced.
TSharedUniListSink UniListSinkInForce();

// Hands the message to the sink and returns its answer; 0 when no sink is set or the sink fails.
int ShowUniListMessage(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx = 0);
// The same for a message that reports a failure: notes it and lets the sink see it as current.
int ShowUniListFailure(const TUniListFailureInfo& failure, const std::string& msg, TMsgDlgType type,
                       unsigned buttons);

// What a failure of exception class E is when its reporter names no reason.
template <typename E>
TUniListFailure DefaultUniListFailure() {
    return TUniListFailure::Internal;
}
template <>
inline TUniListFailure DefaultUniListFailure<EUniListReadError>() {
    return TUniListFailure::Damaged;
}
template <>
inline TUniListFailure DefaultUniListFailure<EUniListVersionError>() {
    return TUniListFailure::VersionTooNew;
}
template <>
inline TUniListFailure DefaultUniListFailure<EUniListWriteError>() {
    return TUniListFailure::WriteFailed;
}
template <>
inline TUniListFailure DefaultUniListFailure<EUniListIndexError>() {
    return TUniListFailure::Internal;
}

// Reports a failure by the module rule: message to the sink (error type, OK) when the
// error-message switch is on, else throws E with the text. Either way the failure is noted.
// A write error class marks the failure as a failed write.
template <typename E>
void ReportUniListError(const std::string& text, TUniListFailureInfo failure) {
    if (std::is_base_of_v<EUniListWriteError, E>) failure.Writing = true;
    if (UniListSwitches().ErrorMessages) {
        ShowUniListFailure(failure, text, TMsgDlgType::mtError, mbOK);
        return;
    }
    NoteUniListFailure(failure);
    throw E(text);
}
template <typename E>
void ReportUniListError(const std::string& text, TUniListFailure kind) {
    ReportUniListError<E>(text, TUniListFailureInfo{kind, {}, false});
}
template <typename E>
void ReportUniListError(const std::string& text) {
    ReportUniListError<E>(text, TUniListFailureInfo{DefaultUniListFailure<E>(), {}, false});
}

// Passes when 0 <= index <= max; otherwise reports through the index-message switch.
bool CheckIndex(int index, int max);
