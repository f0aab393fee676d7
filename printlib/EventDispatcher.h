#pragma once
// Keeps template events working in sub-report copies. A registered event is redirected to the
// kit's DispatchEvent, and the real handler is remembered under a key the copy keeps: a
// component's user name, or for a band a number written into its tag. A copy of a template
// carries the key with it, so every copy reaches the handler registered for its template.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drukkor {

class TCustomPrintModule;

// What an event hands its handler: the key of the object that fired it, and for a band's
// before-print event its place on the paper and the answer whether it is out of space.
struct TPrintEvent {
    std::string Key;
    double TopOnPaper = 0;
    bool OutOfSpace = false;
};

class TEventDispatcher {
  public:
    using TMethod = std::function<void(TCustomPrintModule& module, TPrintEvent& sender)>;
    // The event slot of the registered object: receives the call that leads to DispatchEvent.
    using TEventSlot = std::function<void(std::function<void(TPrintEvent&)> dispatch)>;

    struct TEventItem {
        std::string UserName;  // the key: a user name or a tag number in decimal
        std::string EventName;
        TCustomPrintModule* Module = nullptr;
        TMethod MethodAddress;
    };

    // For a report component: the key is its user name.
    void AddEvent(const std::string& aUserName, const std::string& aEventName, TCustomPrintModule* aModule,
                  TMethod aMethod, const TEventSlot& aSlot);
    // For a band or another object without a stable name: its tag becomes 31337 plus the number of
    // such objects registered so far, even when the registration itself does not take place.
    void AddEvent(int32_t& aTag, const std::string& aEventName, TCustomPrintModule* aModule, TMethod aMethod,
                  const TEventSlot& aSlot);

    // Runs the first handler registered under the sender's key; nothing for an unknown key.
    void ExecuteEvent(TPrintEvent& aSender) const;
    bool HasEvent(const std::string& aKey) const;
    bool HasEvent(int32_t aTag) const { return HasEvent(std::to_string(aTag)); }
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    int32_t CommunicatorCount() const { return FCommunicatorCount; }

    static constexpr int32_t kFirstTagBase = 31337;

  private:
    void Register(const std::string& key, const std::string& eventName, TCustomPrintModule* module,
                  TMethod method, const TEventSlot& slot);

    int32_t FCommunicatorCount = 0;
    std::vector<TEventItem> FList;
};

}  // namespace drukkor
