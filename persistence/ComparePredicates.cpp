/*
 * Compares property values for sorting and for searches on references. CompareShortValues chooses
 * the comparison by the first value's class, and the list and descending forms build on it.
 * Matching a search entry goes by its property kind instead and asks only for equality. Numeric
 * kinds are compared as doubles with no tolerance.
 */
#include "ComparePredicates.h"

#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "TextCompare.h"

namespace {

int Sign(double a, double b) { return a == b ? 0 : (a > b ? 1 : -1); }

bool AsDouble(const TPropertyObject_Short* p, double& value) {
    bool ok = false;
    value = p->GetValueAsDouble(ok);
    return ok;
}

}  // namespace

int CompareShortValues(const TPropertyObject_Short* a, const TPropertyObject_Short* b, bool& comparable) {
    // Cleared first, so that each early return reports a pair without a comparison. The 0 returned
    // with it then does not mean equal, and callers have to look at comparable.
    comparable = false;
    if (!a || !b) return 0;
    if (const auto* ta = dynamic_cast<const TPr_Text_Short*>(a)) {
        const auto* tb = dynamic_cast<const TPr_Text_Short*>(b);
        if (!tb) return 0;
        comparable = true;
        return CompareText(ta->Value_Text(), tb->Value_Text());
    }
    if (const auto* fa = dynamic_cast<const TPr_Boolean_Short*>(a)) {
        const auto* fb = dynamic_cast<const TPr_Boolean_Short*>(b);
        if (!fb) return 0;
        comparable = true;
        if (fa->Value_Boolean() == fb->Value_Boolean()) return 0;
        return fa->Value_Boolean() ? 1 : -1;
    }
    // Only the first value's class is tested here. The second merely has to deliver a double, so
    // two different numeric kinds can be ordered against each other.
    if (dynamic_cast<const TPr_CustomNum_Short*>(a)) {
        double x = 0, y = 0;
        if (!AsDouble(a, x) || !AsDouble(b, y)) return 0;
        comparable = true;
        return Sign(x, y);
    }
    return 0;
}

int CompareReferenceLists(const TPropertyList_Short* a, const TPropertyList_Short* b) {
    if (!a && !b) return 0;
    if (!b) return 1;
    if (!a) return -1;
    for (int i = 0; i < a->Count(); ++i) {
        // With three entries against two, equal so far, the third round ends here with 1.
        if (i >= b->Count()) return 1;
        bool comparable = false;
        const int result = CompareShortValues(a->GetItem(i), b->GetItem(i), comparable);
        // A first entry of a known family that meets another family does not stop the loop: its
        // result is 0 and the next pair decides.
        if (!comparable && !dynamic_cast<const TPr_Text_Short*>(a->GetItem(i)) &&
            !dynamic_cast<const TPr_Boolean_Short*>(a->GetItem(i)) &&
            !dynamic_cast<const TPr_CustomNum_Short*>(a->GetItem(i)))
            return 0;  // no comparison for this class: the lists count as equal
        if (result != 0) return result;
    }
    return 0;
}

bool ReferenceEntryMatches(const TPropertyObject_Short* wanted, const TPropertyObject_Short* actual) {
    if (!wanted || !actual) return false;
    const TPropertyKind kind = wanted->PropertyKind();
    // Relies on the enum's order: every kind up to pkChar100 is treated as text, so where a new
    // kind is inserted matters.
    if (kind <= pkChar100) {
        const auto* w = dynamic_cast<const TPr_Text_Short*>(wanted);
        const auto* a = dynamic_cast<const TPr_Text_Short*>(actual);
        return w && a && w->Value_Text() == a->Value_Text();
    }
    switch (kind) {
        case pkByte:
        case pkSmallInt:
        case pkLongInt:
        case pkSingle:
        case pkDouble:
        case pkDate:
        case pkTime:
        case pkMoney: {
            double w = 0, a = 0;
            // The kinds must agree as well as the numbers, so a pkLongInt 5 does not match a
            // pkDouble 5.
            return actual->PropertyKind() == kind && AsDouble(wanted, w) && AsDouble(actual, a) && w == a;
        }
        case pkBoolean: {
            const auto* w = dynamic_cast<const TPr_Boolean_Short*>(wanted);
            const auto* a = dynamic_cast<const TPr_Boolean_Short*>(actual);
            return w && a && w->Value_Boolean() == a->Value_Boolean();
        }
        default:
            return true;
    }
}

int CompareShortValuesDescending(const TPropertyObject_Short* a, const TPropertyObject_Short* b,
                                 bool& comparable) {
    return -CompareShortValues(a, b, comparable);
}

// The caller has to seed running before the first call. An equal value returns false and so keeps
// the earlier holder, and a NaN value never replaces anything because its comparison is false.
bool KeepMinimum(double value, double& running) {
    if (!(value < running)) return false;
    running = value;
    return true;
}

bool KeepMaximum(double value, double& running) {
    if (!(value > running)) return false;
    running = value;
    return true;
}
