#pragma once
// The threads a packed save codes its blocks on, beside the thread that writes.
//
// A large save codes its blocks a drain at a time, side by side; starting threads for every
// drain cost more than coding a drain's blocks (a thread start is 0.1-0.3 ms on a busy machine,
// a drain on four threads about 1 ms). The threads wait between drains instead: threads of the
// save's own (TPackThreads), or threads a caller lends it for the save (a calculation its idle
// workers: starting seven threads for a save took 2 to 3.5 ms in a virtual machine, as long as
// packing its answer).

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class IPackHelpers {
  public:
    virtual ~IPackHelpers() = default;

    // Runs part(i) for i = 0 .. parts-1, side by side on this thread and the helpers; returns
    // when every part is done. Parts must not throw.
    virtual void Run(size_t parts, const std::function<void(size_t)>& part) = 0;

    // Hands part(i), i = 0 .. parts-1, to the helpers and returns at once, so that this thread
    // may go on writing while they code; Finish waits for them (and may run a part none has
    // taken yet on this thread). `parts` must not exceed Helpers() and must be at least one; one
    // round at a time. Finish without a started round does nothing.
    virtual void Start(size_t parts, std::function<void(size_t)> part) = 0;
    virtual void Finish() = 0;
    virtual size_t Helpers() const = 0;
};

class TPackThreads final : public IPackHelpers {
  public:
    // Starts up to `helpers` threads (fewer when the system refuses more).
    explicit TPackThreads(int helpers);
    ~TPackThreads() override;
    TPackThreads(const TPackThreads&) = delete;
    TPackThreads& operator=(const TPackThreads&) = delete;

    // Part 0 on this thread and the others on the helpers (those no helper is there for on this
    // thread too).
    void Run(size_t parts, const std::function<void(size_t)>& part) override;
    void Start(size_t parts, std::function<void(size_t)> part) override;
    void Finish() override;
    size_t Helpers() const override { return FThreads.size(); }

  private:
    // Hands part to `helpers` helpers, helper h taking part h + firstHelperPart.
    void BeginRound(const std::function<void(size_t)>& part, size_t firstHelperPart, size_t parts,
                    size_t helpers);
    void Serve(size_t helper);

    std::mutex FMutex;
    std::condition_variable FStart;
    std::condition_variable FDone;
    const std::function<void(size_t)>* FPart = nullptr;
    std::function<void(size_t)> FStartedPart;  // the part of a round handed over by Start
    size_t FFirstHelperPart = 1;               // part 0 is this thread's in Run, a helper's in Start
    size_t FParts = 0;
    size_t FRound = 0;
    size_t FBusy = 0;
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};
