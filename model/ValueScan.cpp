/*
 * Searches a tree of stored objects for floating-point properties that are NaN or not finite,
 * stopping at the first hit. HasBadOwnValue tests the short and long properties of one object, and
 * TreeFails applies it to a whole tree. HasNonFiniteInput runs the same walk over a position but
 * leaves out calculated parts, which it marks beforehand by object address; the tree must
 * therefore stay unchanged during the scan.
 */
#include "ValueScan.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "Bracket.h"
#include "PraxorParameter.h"
#include "PropertyKindsNumeric.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// The NaN test lets infinities pass; the other one catches both NaN and infinities.
bool Fails(double value, TValueTest test) {
    return test == TValueTest::NaN ? std::isnan(value) : !std::isfinite(value);
}

// By the kind, not by a cast per property: the factories create each kind as its one class (the
// property setters rely on that too), and the scan of a large answer visits every property.
bool ShortValueFails(const TPropertyObject_Short* p, TValueTest test) {
    switch (p->PropertyKind()) {
        case pkDouble:
            return Fails(static_cast<const TPr_Double_Short*>(p)->Value_Double(), test);
        case pkSingle:
            return Fails(static_cast<const TPr_Single_Short*>(p)->Value_Single(), test);
        // Kinds not named above count as good, so a further floating-point kind needs a case here
        // and in LongValueFails.
        default:
            return false;
    }
}

bool LongValueFails(const TPropertyObject* p, TValueTest test) {
    switch (p->PropertyKind()) {
        case pkDouble:
            return Fails(static_cast<const TPr_Double*>(p)->Value_Double(), test);
        case pkSingle:
            return Fails(static_cast<const TPr_Single*>(p)->Value_Single(), test);
        default:
            return false;
    }
}

// Walks the tree without recursion (stored trees may nest deep); objects in `pruned` are left
// out with everything below them, objects in `ownOnly` are tested without their children.
bool TreeFails(const TUniversalObject& root, TValueTest test,
               const std::unordered_set<const TUniversalObject*>& pruned,
               const std::unordered_set<const TUniversalObject*>& ownOnly) {
    std::vector<const TUniversalObject*> pending{&root};
    while (!pending.empty()) {
        const TUniversalObject* uo = pending.back();
        pending.pop_back();
        // The order matters: a pruned object is dropped before its own values are read, while an
        // ownOnly object is tested first and only then kept from adding its children. Null entries
        // from a list are skipped here too.
        if (!uo || pruned.contains(uo)) continue;
        if (HasBadOwnValue(*uo, test)) return true;
        if (ownOnly.contains(uo)) continue;
        if (const TUniversalList* children = uo->ChildList())
            for (int i = 0; i < children->Count(); ++i) pending.push_back(children->GetItem(i));
    }
    return false;
}

void AddItems(const TUniversalList* list, std::unordered_set<const TUniversalObject*>& set) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) set.insert(list->GetItem(i));
}

}  // namespace

bool HasBadOwnValue(const TUniversalObject& UO, TValueTest test) {
    if (const TPropertyList_Short* shortProps = UO.ShortProps())
        for (int i = 0; i < shortProps->Count(); ++i)
            if (ShortValueFails(shortProps->GetItem(i), test)) return true;
    if (const TPropertyList* props = UO.Props())
        for (int i = 0; i < props->Count(); ++i)
            if (LongValueFails(props->GetItem(i), test)) return true;
    return false;
}

bool HasBadValueInTree(const TUniversalObject& UO, TValueTest test) {
    return TreeFails(UO, test, {}, {});
}

bool HasNonFiniteInput(const TPosition& position) {
    const TUniversalObject* root = position.UO();
    if (!root) return false;
    std::unordered_set<const TUniversalObject*> pruned, ownOnly;
    const TResultList& results = position.Results();
    // A result's own values, such as its edge distances, are set before the calculation and so
    // count as input. The load positions below it are calculated, so a NaN there must not make the
    // input look bad.
    for (int i = 0; i < results.Count(); ++i)
        if (const TResult* r = results.Items(i)) ownOnly.insert(r->UO());
    const TBracket& bracket = position.Bracket();
    // The sets match by address, so these must be the very items that hang in the position's tree,
    // not copies.
    if (bracket.BracketResult()) pruned.insert(bracket.BracketResult()->UO());
    // The pressure points of the four load cases, 0 to 3, are left out item by item; the object
    // holding each list is still tested.
    for (int loadCase = 0; loadCase < 4; ++loadCase)
        if (const TPressurePointList* points = bracket.GetPressurePointList(loadCase))
            AddItems(points->UL(), pruned);
    return TreeFails(*root, TValueTest::NotFinite, pruned, ownOnly);
}
