#include "CallTrees.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "KeptForNextCall.h"
#include "ObjectPool.h"
#include "Results.h"

namespace {

// A tree whose packed answer is larger than this is not held beside the next call's: that of
// 1000 loads on a long channel (about 10 MB packed) holds over 100 MB, one of every candidate of
// a long channel with one load (about 0.7 MB packed) under 10 MB.
constexpr size_t kLargeTree = 4 << 20;

class TTreeKeeper;
std::atomic<TTreeKeeper*> gKeeper{nullptr};

class TTreeKeeper {
  public:
    // Runs only as the process ends (the library stays loaded until then). A tree left for a
    // next call that never comes is let go of with the process (TKeptForNextCall), not freed
    // block by block: the ending thread has handed its pool cache on by then, so each block went
    // back through the pool's store under its lock, 5 ms of a one-shot tool's run on the 6 m
    // channel with one load (its whole run took 54).
    ~TTreeKeeper() {
        gKeeper.store(nullptr);
        std::lock_guard lock(FMutex);
        if (FThread.joinable()) FThread.join();
    }

    std::unique_ptr<TCallTree> TakeLeft() {
        std::lock_guard lock(FMutex);
        if (FPendingLarge && FThread.joinable()) FThread.join();
        return FLeft.Take([](const TCallTree&) { return true; });
    }

    void Release(std::unique_ptr<TCallTree> tree, size_t answerBytes, TTreeDisposal disposal) {
        if (answerBytes > kLargeTree) return FreeOnThread(std::move(tree));
        if (disposal == TTreeDisposal::Now) return;  // tree goes with the argument
        // A tree nobody took (calls side by side) goes now.
        FLeft.Keep(std::move(tree));
    }

  private:
    void FreeOnThread(std::unique_ptr<TCallTree> tree) {
        std::lock_guard lock(FMutex);
        if (FThread.joinable()) FThread.join();
        FPendingLarge = true;
        try {
            FThread = std::thread([t = std::move(tree)]() mutable {
                PoolAdoptFreeingThread();
                t.reset();
            });
        } catch (const std::system_error&) {
            // No thread: the tree goes here and now, with the lambda that holds it.
            FPendingLarge = false;
        }
    }

    std::mutex FMutex;
    std::thread FThread;
    bool FPendingLarge = false;
    TKeptForNextCall<TCallTree> FLeft;
};

// Made at the end of the first call, after everything a tree uses: the end of the program then
// takes the keeper down (waiting for its thread, freeing the tree left) before any of that.
TTreeKeeper& Keeper() {
    static TTreeKeeper keeper;
    gKeeper.store(&keeper);
    return keeper;
}

}  // namespace

std::unique_ptr<TCallTree> TakeLeftTree() {
    TTreeKeeper* keeper = gKeeper.load();
    return keeper ? keeper->TakeLeft() : nullptr;
}

void ReleaseCallTree(std::unique_ptr<TCallTree> tree, size_t answerBytes, TTreeDisposal disposal) {
    if (!tree) return;
    Keeper().Release(std::move(tree), answerBytes, disposal);
}

bool FreeOneResult(std::unique_ptr<TCallTree>& tree) {
    if (!tree) return false;
    TResultList& results = tree->position.Results();
    if (results.Count() == 0) {
        tree.reset();
        return false;
    }
    results.DeleteResult(results.Count() - 1);
    return true;
}
