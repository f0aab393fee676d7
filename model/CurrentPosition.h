#pragma once
// Where a view finds the position it shows. Views keep no position of their own: they ask this
// each time they read or write, so a switch of position or a replaced document cannot leave one
// of them on a stale or freed position. The design session answers it for the program.

class TPosition;

class ICurrentPosition {
  public:
    virtual ~ICurrentPosition() = default;
    virtual TPosition* CurrentPosition() const = 0;
};

// One position given by hand, for a dialog on a position of its own, tools and tests.
class TFixedPosition final : public ICurrentPosition {
  public:
    explicit TFixedPosition(TPosition* position = nullptr) : FPosition(position) {}
    TPosition* CurrentPosition() const override { return FPosition; }
    void Set(TPosition* position) { FPosition = position; }

  private:
    TPosition* FPosition;
};
