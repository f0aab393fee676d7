/*
 * Ties event slots to a kit and finds the handler again by key. Both AddEvent forms end in
 * Register, which gives the slot a closure leading to the kit's DispatchEvent and stores the
 * handler in FList. ExecuteEvent then searches that list in registration order.
 */
#include "EventDispatcher.h"

#include "PrintModule.h"

namespace drukkor {

void TEventDispatcher::AddEvent(const std::string& aUserName, const std::string& aEventName,
                                TCustomPrintModule* aModule, TMethod aMethod, const TEventSlot& aSlot) {
    if (!aMethod) return;
    Register(aUserName, aEventName, aModule, std::move(aMethod), aSlot);
}

void TEventDispatcher::AddEvent(int32_t& aTag, const std::string& aEventName, TCustomPrintModule* aModule,
                                TMethod aMethod, const TEventSlot& aSlot) {
    if (!aMethod) return;
    ++FCommunicatorCount;
    // The count has already gone up, so the first tag is 31338 and the second 31339.
    aTag = kFirstTagBase + FCommunicatorCount;
    Register(std::to_string(aTag), aEventName, aModule, std::move(aMethod), aSlot);
}

void TEventDispatcher::Register(const std::string& key, const std::string& eventName,
                                TCustomPrintModule* module, TMethod method, const TEventSlot& slot) {
    // A kit without a dispatch entry (none here, but a registration may name no kit) gets nothing.
    if (key.empty() || eventName.empty() || !slot || module == nullptr || !method) return;
    TCustomPrintModule* owner = module;
    const std::string boundKey = key;
    // The closure holds a plain pointer, so the kit must outlive the slot; the key is copied
    // because it may be AddEvent's temporary tag string.
    slot([owner, boundKey](TPrintEvent& sender) {
        sender.Key = boundKey;
        owner->DispatchEvent(sender);
    });
    FList.push_back(TEventItem{key, eventName, module, std::move(method)});
}

void TEventDispatcher::ExecuteEvent(TPrintEvent& aSender) const {
    if (aSender.Key.empty()) return;
    for (const TEventItem& item : FList) {
        // The key alone decides the match; EventName plays no part.
        if (item.UserName != aSender.Key) continue;
        if (item.MethodAddress && item.Module != nullptr) item.MethodAddress(*item.Module, aSender);
        return;
    }
}

bool TEventDispatcher::HasEvent(const std::string& aKey) const {
    for (const TEventItem& item : FList)
        if (item.UserName == aKey) return true;
    return false;
}

}  // namespace drukkor
