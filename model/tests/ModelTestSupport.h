#pragma once
// Fixtures the model tests share: a stand-in for the position that answers the product mode, part
// views and load lists bound to free-standing items, readers of what a view stored, and a text
// provider that shows which text id a routine asked for.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "AnchorLoads.h"
#include "ParameterNachweis.h"
#include "PraxorCustomParameter.h"
#include "PropertyObject.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"

// Stands in for the position: answers the product mode for everything below it.
class TModeParent : public TCustomParameter {
  public:
    TProductMode Mode = pmEurope;
    TProductMode ProductMode() const override { return Mode; }
};

// One part node with its view under a mode parent; In(mode) switches the mode first.
template <typename View>
struct Bound {
    TUniversalObject node{1, 0, 0, 0, 0, "Part", nullptr};
    TModeParent parent;
    View view;
    Bound() {
        view.SetParent(&parent);
        view.Initialize(&node);
    }
    View& In(TProductMode mode) {
        parent.Mode = mode;
        return view;
    }
};

// The anchor and design load lists, each bound to the child list of an item in a free-standing tree.
struct LoadTree {
    TUniversalList top;
    TModeParent parent;
    TUniversalObject* listItem = nullptr;  // the anchor loads' item
    TAnchorLoadList anchors{&parent};
    TDesignLoadList designs{&parent};

    explicit LoadTree(TProductMode mode = pmEurope) {
        parent.Mode = mode;
        listItem = top.NewItem(nullptr, 0, "AnkerLastList");
        anchors.Initialize(listItem->PrepareChildList());
        TUniversalObject* designItem = top.NewItem(nullptr, 21, "BemessungsLastList");
        designs.Initialize(designItem->PrepareChildList());
    }
};

// A carried-out check with the utilisation eta.
inline void Done(TNachweis& n, double eta) {
    n.SetEta(eta);
    n.SetNachweisGefuehrt(true);
}

// The kind stored under a tag; nullopt when the tag is absent.
inline std::optional<TPropertyKind> KindOf(const TUniversalObject& node, int32_t tag) {
    const TPropertyObject_Short* p = FindShortProperty(&node, tag);
    if (!p) return std::nullopt;
    return p->PropertyKind();
}

// The stored number under a tag: a Double, or a LongInt as a double; NaN when absent.
inline double Stored(const TUniversalObject* node, int tag) {
    double d = 0;
    if (GetShortProp_Double(node, tag, d)) return d;
    int32_t i = 0;
    if (GetShortProp_LongInt(node, tag, i)) return i;
    return std::numeric_limits<double>::quiet_NaN();
}

inline bool StoredAsLongInt(const TUniversalObject* node, int tag) {
    int32_t i = 0;
    return GetShortProp_LongInt(node, tag, i) != nullptr;
}

// Answers every id with "text <id>", so a test sees which id a routine asked for.
class IdTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override { return "text " + std::to_string(id); }
};
