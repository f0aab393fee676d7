#pragma once
// References that do not keep their object alive and never dangle. An object that others may
// refer to this way holds a TLifetimeToken; a TWeakRef to it answers nullptr once the object
// (and so its token) is gone, whichever of the two is destroyed first. Single-threaded, like
// everything that draws.

#include <memory>

class TLifetimeToken {
  public:
    TLifetimeToken() : FAlive(std::make_shared<char>(0)) {}
    // A copied object is another object: it gets a token of its own.
    TLifetimeToken(const TLifetimeToken&) : TLifetimeToken() {}
    TLifetimeToken& operator=(const TLifetimeToken&) { return *this; }
    std::weak_ptr<const void> Watch() const { return FAlive; }

  private:
    std::shared_ptr<char> FAlive;
};

template <class T>
class TWeakRef {
  public:
    TWeakRef() = default;
    // T must offer `const TLifetimeToken& LifetimeToken() const`.
    explicit TWeakRef(T* Object) : FObject(Object) {
        if (Object) FAlive = Object->LifetimeToken().Watch();
    }
    T* Get() const { return FObject && !FAlive.expired() ? FObject : nullptr; }
    bool operator==(const TWeakRef& Other) const { return Get() == Other.Get(); }

  private:
    T* FObject = nullptr;
    std::weak_ptr<const void> FAlive;
};
