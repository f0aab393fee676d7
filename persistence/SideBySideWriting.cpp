#include "SideBySideWriting.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct TRecordSlot {
    TMemoryStream bytes;
    std::exception_ptr failure;
    bool done = false;
};

// The records of one list: which is taken next, which are done, how far appending has come.
class TSideBySideRun {
  public:
    TSideBySideRun(size_t count, size_t window, const std::function<void(TMemoryStream&, size_t)>& writeRecord)
        : FSlots(count), FWindow(window), FWriteRecord(writeRecord) {}

    // Other threads: take and write records until none is left or the run stops.
    void Help() {
        while (std::optional<size_t> k = Take(true)) Write(*k);
    }

    // This thread: the bytes of record k once it is written, writing records meanwhile while
    // there are any to take.
    TRecordSlot& Await(size_t k) {
        std::unique_lock lock(FMutex);
        while (!FSlots[k].done) {
            lock.unlock();
            const std::optional<size_t> taken = Take(false);
            if (taken) {
                Write(*taken);
                lock.lock();
                continue;
            }
            lock.lock();
            // Nothing to take: every record up to k is being written on another thread.
            FReady.wait(lock, [&] { return FSlots[k].done || CanTake(); });
        }
        return FSlots[k];
    }

    void Appended(size_t k) {
        FSlots[k].bytes = TMemoryStream();
        {
            std::lock_guard lock(FMutex);
            FAppended = k + 1;
        }
        FRoom.notify_all();
    }

    void Stop() {
        {
            std::lock_guard lock(FMutex);
            FStopped = true;
        }
        FRoom.notify_all();
    }

  private:
    bool CanTake() const { return !FStopped && FNext < FSlots.size() && FNext < FAppended + FWindow; }

    // The next record within the window; waits for room when `wait` is set (this thread never
    // waits here: room only comes from its own appending).
    std::optional<size_t> Take(bool wait) {
        std::unique_lock lock(FMutex);
        if (wait) FRoom.wait(lock, [&] { return FStopped || FNext >= FSlots.size() || CanTake(); });
        if (!CanTake()) return std::nullopt;
        return FNext++;
    }

    void Write(size_t k) {
        TRecordSlot& slot = FSlots[k];
        try {
            FWriteRecord(slot.bytes, k);
        } catch (...) {
            slot.failure = std::current_exception();
        }
        {
            std::lock_guard lock(FMutex);
            slot.done = true;
        }
        FReady.notify_all();
    }

    std::vector<TRecordSlot> FSlots;
    const size_t FWindow;
    const std::function<void(TMemoryStream&, size_t)>& FWriteRecord;
    std::mutex FMutex;
    std::condition_variable FReady;  // a record is done
    std::condition_variable FRoom;   // a record was appended, or the run stopped
    size_t FNext = 0;
    size_t FAppended = 0;
    bool FStopped = false;
};

// Stops the run and waits for its threads however this thread leaves.
class THelpers {
  public:
    THelpers(TSideBySideRun& run, int count) : FRun(run) {
        try {
            for (int t = 0; t < count; ++t) FThreads.emplace_back([&run] { run.Help(); });
        } catch (const std::system_error&) {
            // Fewer threads: this one writes what the missing ones would have.
        }
    }
    ~THelpers() {
        FRun.Stop();
        for (std::thread& t : FThreads) t.join();
    }

  private:
    TSideBySideRun& FRun;
    std::vector<std::thread> FThreads;
};

}  // namespace

void WriteRecordsSideBySide(size_t count, int threads, TMemoryStream& stream,
                            const std::function<void(TMemoryStream&, size_t)>& writeRecord,
                            const std::function<void()>& afterRecord) {
    const size_t helpers = threads > 1 ? static_cast<size_t>(threads - 1) : 0;
    TSideBySideRun run(count, 2 * (helpers + 1), writeRecord);
    THelpers started(run, static_cast<int>(std::min(helpers, count)));
    for (size_t k = 0; k < count; ++k) {
        TRecordSlot& slot = run.Await(k);
        if (slot.failure) std::rethrow_exception(slot.failure);
        stream.Write(slot.bytes.Memory(), slot.bytes.Size());
        run.Appended(k);
        afterRecord();
    }
}
