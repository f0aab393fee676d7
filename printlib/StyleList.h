#pragma once
// Pairs of an object and an action, applied in one go at a kit's set-up. The list keeps each
// action alive while its item exists.

#include <functional>
#include <vector>

namespace drukkor {

template <typename Object>
class TStyleList {
  public:
    using TStyleAction = std::function<void(Object&)>;

    // Stores the pair only when both the object and the action are there.
    void Add(Object* aObject, TStyleAction aAction) {
        if (aObject != nullptr && aAction) FList.push_back({aObject, std::move(aAction)});
    }
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    // Each action with its object, in order of addition.
    void StyleAll() const {
        for (const TStyleItem& item : FList) item.Action(*item.Obj);
    }

  private:
    struct TStyleItem {
        Object* Obj;
        TStyleAction Action;
    };
    std::vector<TStyleItem> FList;
};

}  // namespace drukkor
