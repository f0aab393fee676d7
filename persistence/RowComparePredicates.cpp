/*
 * Compares two table rows by the cell that each holds under one property id. Each row predicate
 * fetches both cells through CellOf, works out a strict "greater" and returns that answer or, for
 * descending, its negation. A pair that cannot be compared counts as not greater, so it yields
 * false ascending and true descending. Choices are ranked by the caller's procedure, which gets
 * the id of the choice definition and both value ids.
 */
#include "RowComparePredicates.h"

#include "PropertyKinds.h"
#include "PropertyKindsLinks.h"
#include "RowPropertyList.h"
#include "TextCompare.h"

namespace {

// Null for a null row and for a cell that is not a T, so the callers need a single check for both
// cases.
template <typename T>
const T* CellOf(const TRowPropertyList_Short* row, int32_t id) {
    return row ? dynamic_cast<const T*>(row->SearchProperty(id)) : nullptr;
}

bool TextGreater(const TRowPropertyList_Short* a, const TRowPropertyList_Short* b, int32_t id) {
    const auto* x = CellOf<TPr_Text_Short>(a, id);
    const auto* y = CellOf<TPr_Text_Short>(b, id);
    return x && y && CompareText(x->Value_Text(), y->Value_Text()) > 0;
}

bool NumberGreater(const TRowPropertyList_Short* a, const TRowPropertyList_Short* b, int32_t id) {
    const auto* x = CellOf<TPr_CustomNum_Short>(a, id);
    const auto* y = CellOf<TPr_CustomNum_Short>(b, id);
    if (!x || !y) return false;
    // A number counts only if its conversion reports success; if either one fails, the pair is not
    // greater, whatever the doubles hold.
    bool okX = false, okY = false;
    const double vx = x->GetValueAsDouble(okX);
    const double vy = y->GetValueAsDouble(okY);
    return okX && okY && vy < vx;
}

bool FlagGreater(const TRowPropertyList_Short* a, const TRowPropertyList_Short* b, int32_t id) {
    const auto* x = CellOf<TPr_Boolean_Short>(a, id);
    const auto* y = CellOf<TPr_Boolean_Short>(b, id);
    // Only true against false is greater; two equal flags are not.
    return x && y && x->Value_Boolean() && !y->Value_Boolean();
}

// 0 stands for a cell whose source property is null or is not a TPr_Choose.
int32_t ChooseIDOf(const TPr_Choose_Short* cell) {
    const auto* definition = dynamic_cast<const TPr_Choose*>(cell->SourceProperty());
    return definition ? definition->ChooseObjectID() : 0;
}

}  // namespace

bool RowTextByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2, int32_t PropID,
                     bool Aufsteigend) {
    const bool greater = TextGreater(Item1, Item2, PropID);
    return Aufsteigend ? greater : !greater;
}

bool RowNumberByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2,
                       int32_t PropID, bool Aufsteigend) {
    const bool greater = NumberGreater(Item1, Item2, PropID);
    return Aufsteigend ? greater : !greater;
}

bool RowFlagByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2, int32_t PropID,
                     bool Aufsteigend) {
    const bool greater = FlagGreater(Item1, Item2, PropID);
    return Aufsteigend ? greater : !greater;
}

bool RowChoiceByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2,
                       int32_t PropID, bool Aufsteigend, const TChooseCompareProc& ChooseCompareProc) {
    bool greater = false;
    const auto* x = CellOf<TPr_Choose_Short>(Item1, PropID);
    const auto* y = CellOf<TPr_Choose_Short>(Item2, PropID);
    if (ChooseCompareProc && x && y) {
        try {
            greater = ChooseCompareProc(ChooseIDOf(x), x->ValueID(), y->ValueID(), true) > 0;
        } catch (const std::exception&) {
            // A throwing procedure leaves the pair as not greater, like an equal one: false
            // ascending, true descending.
            greater = false;
        }
    }
    return Aufsteigend ? greater : !greater;
}

// Unlike RowChoiceByPropID, this lets the procedure's exceptions through. Descending flips the
// sign, so 0 stays 0 and equal choices stay equal in both directions.
int CompareShortChoices(const TPropertyObject_Short* a, const TPropertyObject_Short* b,
                        const TChooseCompareProc& ChooseCompareProc, bool Aufsteigend) {
    const auto* x = dynamic_cast<const TPr_Choose_Short*>(a);
    const auto* y = dynamic_cast<const TPr_Choose_Short*>(b);
    if (!ChooseCompareProc || !x || !y) return 0;
    const int result = ChooseCompareProc(ChooseIDOf(x), x->ValueID(), y->ValueID(), true);
    return Aufsteigend ? result : -result;
}
