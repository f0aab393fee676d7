/*
 * Turns failures into a kind, remembers them per thread and passes their messages to a replaceable
 * sink. ShowUniListFailure notes the failure, makes it the current one while the sink runs and
 * then restores the outer one. A sink set for the thread goes before the one set for the process.
 * The failure records, the reading depth and the thread sink are thread-local and need no lock;
 * only the process sink is shared and locked.
 */
#include "UniErrors.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Created on first use, so it is ready even when another file's static initialisation sets a sink.
std::mutex& ProcessSinkLock() {
    static std::mutex lock;
    return lock;
}

// Guarded by ProcessSinkLock. Held by a shared pointer so that a sink being called on one thread
// lives on when another thread replaces it.
TSharedUniListSink& ProcessSink() {
    static TSharedUniListSink sink;
    return sink;
}

// A null pointer means that this thread has no sink of its own and the process sink applies.
thread_local TSharedUniListSink tThreadSink;

// Per thread: a calculation library reads on its worker while the program may save.
thread_local TUniListFailureInfo tCurrent;
thread_local TUniListFailureInfo tFirst;
// A count and not a flag, so that an inner TReadingStream ending does not end the outer one.
thread_local int tReadingDepth = 0;

// While this thread is reading a stream, an internal failure is put down to the data and becomes
// Damaged; other kinds stay as they are.
TUniListFailureInfo AsNoted(TUniListFailureInfo failure) {
    if (tReadingDepth > 0 && failure.Kind == TUniListFailure::Internal)
        failure.Kind = TUniListFailure::Damaged;
    return failure;
}

}  // namespace

// Pass errno as saved right after the failed call, since later calls may overwrite it. ENOENT
// means a missing folder here but a missing file in ReadFailureFromErrno.
TUniListFailure WriteFailureFromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return TUniListFailure::DiskFull;
        case EFBIG:
            return TUniListFailure::FileTooLarge;
        case ENAMETOOLONG:
            return TUniListFailure::NameTooLong;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return TUniListFailure::NoPermission;
        case ENOENT:
        case ENOTDIR:
            return TUniListFailure::FolderMissing;
        case ELOOP:
            return TUniListFailure::LinkLoop;
        case EISDIR:
            return TUniListFailure::NotAFile;
        case ENOMEM:
            return TUniListFailure::OutOfMemory;
        default:
            return TUniListFailure::WriteFailed;
    }
}

TUniListFailure ReadFailureFromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return TUniListFailure::FileNotFound;
        case ENAMETOOLONG:
            return TUniListFailure::NameTooLong;
        case ELOOP:
            return TUniListFailure::LinkLoop;
        case EISDIR:
            return TUniListFailure::NotAFile;
        case ENOMEM:
            return TUniListFailure::OutOfMemory;
        case EACCES:
        case EPERM:
            return TUniListFailure::NoPermission;
        default:
            return TUniListFailure::FileUnreadable;
    }
}

// The reference is to the calling thread's record, which changes when a failure is shown, so copy
// it to keep it.
const TUniListFailureInfo& CurrentUniListFailure() { return tCurrent; }
const TUniListFailureInfo& FirstUniListFailure() { return tFirst; }
// Call this before an operation whose first failure matters; otherwise an earlier one stays and
// hides it.
void ClearUniListFailure() { tFirst = {}; }

TReadingStream::TReadingStream() { ++tReadingDepth; }
TReadingStream::~TReadingStream() { --tReadingDepth; }

void NoteUniListFailure(const TUniListFailureInfo& failure) {
    // The first failure wins: later ones are often only its consequences.
    if (failure.Kind == TUniListFailure::None || tFirst.Kind != TUniListFailure::None) return;
    tFirst = AsNoted(failure);
}

void NoteUniListFailure(TUniListFailure kind, const std::string& fileName) {
    NoteUniListFailure(TUniListFailureInfo{kind, fileName, false});
}

int ShowUniListFailure(const TUniListFailureInfo& failure, const std::string& msg, TMsgDlgType type,
                       unsigned buttons) {
    // Noted before the sink runs, so that the sink already finds it in FirstUniListFailure, and
    // noted even when there is no sink.
    NoteUniListFailure(failure);
    // Saved because a sink may itself cause another failure to be shown. A throwing sink still
    // reaches the restore, as ShowUniListMessage catches its exceptions.
    const TUniListFailureInfo outer = tCurrent;
    tCurrent = AsNoted(failure);
    const int answer = ShowUniListMessage(msg, type, buttons);
    tCurrent = outer;
    return answer;
}

TUniListSwitches& UniListSwitches() {
    static TUniListSwitches switches;
    return switches;
}

TUniListMessageSink SetUniListMessageSink(TUniListMessageSink sink) {
    auto next = std::make_shared<const TUniListMessageSink>(std::move(sink));
    // Declared outside the locked block so that the old sink, if this was its last owner, is
    // destroyed after the lock is released.
    TSharedUniListSink previous;
    {
        std::lock_guard hold(ProcessSinkLock());
        previous = std::exchange(ProcessSink(), std::move(next));
    }
    return previous ? *previous : TUniListMessageSink{};
}

// An empty function still gives a non-null pointer, so it silences the thread instead of falling
// back to the process sink.
TUniListThreadSink::TUniListThreadSink(TUniListMessageSink sink)
    : TUniListThreadSink(std::make_shared<const TUniListMessageSink>(std::move(sink))) {}

// A null pointer lent here brings the process sink back into force. Guards must end in reverse
// order on the thread that made them, because each restores what it found.
TUniListThreadSink::TUniListThreadSink(TSharedUniListSink lent) : FOuter(std::move(tThreadSink)) {
    tThreadSink = std::move(lent);
}

TUniListThreadSink::~TUniListThreadSink() { tThreadSink = std::move(FOuter); }

TSharedUniListSink UniListThreadSink() { return tThreadSink; }

TSharedUniListSink UniListSinkInForce() {
    if (tThreadSink) return tThreadSink;
    // The lock covers only copying the pointer; the sink is called without it and may therefore
    // replace the process sink itself.
    std::lock_guard hold(ProcessSinkLock());
    return ProcessSink();
}

int ShowUniListMessage(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx) {
    const TSharedUniListSink sink = UniListSinkInForce();
    if (!sink || !*sink) return 0;
    try {
        return (*sink)(msg, type, buttons, helpCtx);
    } catch (...) {
        return 0;
    }
}

// Both ends are valid, so max is the last index and not the count: with max 2, index 2 passes and
// 3 fails. With max -1 every index fails.
bool CheckIndex(int index, int max) {
    if (index >= 0 && index <= max) return true;
    char text[160];
    // The literal is split after \x9F because the following "e" would otherwise be read as another
    // hex digit. Two numbers of eleven characters still fit the buffer.
    std::snprintf(text, sizeof text,
                  "Der angegebene Index liegt au\xC3\x9F"
                  "erhalb der Grenzwerte.  -  Index: %d, "
                  "Maximal m\xC3\xB6glicher Wert: %d",
                  index, max);
    if (UniListSwitches().IndexMessages) {
        ShowUniListFailure({TUniListFailure::Internal, {}, false}, text, TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Without messages the failure is still noted before the throw, so FirstUniListFailure can
    // report it after the exception is caught.
    NoteUniListFailure(TUniListFailure::Internal);
    throw EUniListIndexError(text);
}
