#pragma once
// One object a calculation call hands on to the next one (its catalogues, its idle workers, the
// tree it left), for as long as the library stays loaded. A kept object is taken by one call at a
// time: two calls side by side find it only once, and the other makes its own.

#include <memory>
#include <mutex>
#include <utility>

template <typename T>
class TKeptForNextCall {
  public:
    TKeptForNextCall() = default;
    TKeptForNextCall(const TKeptForNextCall&) = delete;
    TKeptForNextCall& operator=(const TKeptForNextCall&) = delete;
    // Runs only as the process ends (the library stays loaded until then), whose memory goes
    // with it: the kept object is let go of, not taken down. Taking down the idle workers (waking
    // and joining each) and the catalogues cost a one-shot tool's run half a millisecond. Held
    // here to the end, so that it stays reachable.
    ~TKeptForNextCall() { FAtProcessEnd = FObject.release(); }

    // The kept object when serves(object) says it serves this call; otherwise null, and the
    // object stays kept.
    template <typename Serves>
    std::unique_ptr<T> Take(Serves serves) {
        std::lock_guard lock(FMutex);
        if (FObject && serves(*FObject)) return std::move(FObject);
        return nullptr;
    }

    // Keeps object in place of the one kept before, which goes after the lock is given up.
    void Keep(std::unique_ptr<T> object) {
        std::unique_ptr<T> replaced;
        std::lock_guard lock(FMutex);
        replaced = std::exchange(FObject, std::move(object));
    }

  private:
    std::mutex FMutex;
    std::unique_ptr<T> FObject;
    T* FAtProcessEnd = nullptr;
};
