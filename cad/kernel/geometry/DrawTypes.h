#pragma once
// Small records that the entity lists and hatches share with the geometry: how a list is drawn,
// and one line family of a hatch pattern.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "PointTypes.h"

enum class TDrawItem : uint8_t { diAll, diShellFang, diLinked };

// A set of TDrawItem.
class TDrawItems {
  public:
    TDrawItems() = default;
    TDrawItems(std::initializer_list<TDrawItem> items) {
        for (TDrawItem i : items) Include(i);
    }
    bool Contains(TDrawItem i) const { return (FBits & Bit(i)) != 0; }
    void Include(TDrawItem i) { FBits = static_cast<uint8_t>(FBits | Bit(i)); }
    void Exclude(TDrawItem i) { FBits = static_cast<uint8_t>(FBits & ~Bit(i)); }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TDrawItems&) const = default;

  private:
    static uint8_t Bit(TDrawItem i) { return static_cast<uint8_t>(1u << static_cast<unsigned>(i)); }
    uint8_t FBits = 0;
};

struct TDrawOptions {
    TSelectDrawStyle SelectDrawStyle = TSelectDrawStyle::sdLayer;
    TDrawItems DrawItems;
};

struct THatchpatterndata {
    double PatternLineAngle = 0.0;
    TPoint2D PatternLineBasePoint;
    TPoint2D PatternLineOffset;
    int16_t NumberOfDashLengthItems = 0;
    std::vector<double> DashLength;
};
