// Clearing a save list's entries of values that refer to something not yet on the server
// (still negative ids): the server could not store them. Only the entries lose them; the local
// objects keep their values, still marked, for a later save.

#include <functional>

#include "PropertyKindsLinks.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "SaveListWalk.h"
#include "UniSaveList.h"

namespace {

using TLongPick = std::function<bool(const TPropertyObject&)>;
using TShortPick = std::function<bool(const TPropertyObject_Short&)>;

// Zero does not count as negative: {4, 0, 9} gives false and {4, -2} gives true. An empty list
// gives false.
bool HasNegative(const TIntegerList& ids) {
    for (int32_t id : ids.Values())
        if (id < 0) return true;
    return false;
}

// A table definition goes when one of its columns would.
TLongPick OrAColumn(TLongPick pick) {
    // The lambda holds its own copy of pick because it outlives this call. The definition itself
    // is tested first, then its columns, and the first hit settles the answer. Columns are tested
    // with the bare pick, so a table nested in a column would not be opened.
    return [pick](const TPropertyObject& p) {
        if (pick(p)) return true;
        if (const auto* table = dynamic_cast<const TPr_Table*>(&p))
            for (int c = 0; c < table->ColCount(); ++c)
                if (const TPropertyObject* col = table->GetCol(c); col && pick(*col)) return true;
        return false;
    };
}

// Objects at all levels are visited, and one without a property list is passed over. The index
// runs down from the end so that a deletion does not shift the items still to be tested. A
// property is counted only when Delete reports success.
int RemoveLongWhere(const TUniversalList& entries, const TLongPick& pick) {
    int removed = 0;
    for (TUniversalObject* o : PreOrderObjects(entries)) {
        TPropertyList* props = o->Props();
        if (!props) continue;
        for (int i = props->Count() - 1; i >= 0; --i)
            if (pick(*props->GetItem(i)) && props->Delete(i, true)) ++removed;
    }
    return removed;
}

// The counterpart of RemoveLongWhere for short values. It tests the values an object holds
// directly; cells inside a table value are reached through RemoveRowsWhere.
int RemoveShortWhere(const TUniversalList& entries, const TShortPick& pick) {
    int removed = 0;
    for (TUniversalObject* o : PreOrderObjects(entries)) {
        TPropertyList_Short* values = o->ShortProps();
        if (!values) continue;
        for (int i = values->Count() - 1; i >= 0; --i)
            if (pick(*values->GetItem(i)) && values->Delete(i, true)) ++removed;
    }
    return removed;
}

// Rows of the entries' table values that hold a cell the predicate picks.
int RemoveRowsWhere(const TUniversalList& entries, const TShortPick& pickCell) {
    int removed = 0;
    for (TUniversalObject* o : PreOrderObjects(entries)) {
        TPropertyList_Short* values = o->ShortProps();
        if (!values) continue;
        for (int i = 0; i < values->Count(); ++i) {
            auto* table = dynamic_cast<TPr_Table_Short*>(values->GetItem(i));
            if (!table) continue;
            // Counting down keeps the remaining row indices valid: if rows 1 and 3 of four are
            // picked, row 3 goes first and row 1 is still row 1.
            for (int r = table->RowCount() - 1; r >= 0; --r) {
                const TRowPropertyList_Short* row = table->GetRow(r);
                bool picked = false;
                // The scan stops at the first picked cell, so a row is deleted and counted once
                // however many of its cells match. The table value itself stays, even if it loses
                // its last row.
                for (int c = 0; c < row->Count() && !picked; ++c) picked = pickCell(*row->GetItem(c));
                if (picked && table->DeleteRow(r, true)) ++removed;
            }
        }
    }
    return removed;
}

// Drops the source-value rows whose referenced id (column 1) is negative; the number dropped.
int DropNegativeSourceReferences(TCustomPropertyObject& p) {
    const TIntegerList2D* table = p.PropSourceTable();
    if (!table || table->ColCount() < 2) return 0;
    // The keys are gathered before anything is deleted, so the row loop does not run over a table
    // that is changing. Rows {5, -3, 0} and {8, 12, 0} leave 5 as the one key to delete.
    std::vector<int32_t> keys;
    for (int r = 0; r < table->RowCount(); ++r) {
        const TIntegerList* row = table->GetItem(r);
        // The row's own length is checked besides the table's ColCount, since column 1 is read
        // straight from its values.
        if (row && row->Values().size() > 1 && row->Values()[1] < 0) keys.push_back(row->Values()[0]);
    }
    for (int32_t key : keys) p.DeletePropSourceValues(key);
    return static_cast<int>(keys.size());
}

}  // namespace

int TUniversalSaveList::RemoveProperties_WithNegativeUnitID() {
    return RemoveLongWhere(*this, [](const TPropertyObject& p) { return p.HasProperty_NegativeUnitID(); });
}

int TUniversalSaveList::RemoveProperties_WithNegativeChooseObjectID() {
    return RemoveLongWhere(*this, OrAColumn([](const TPropertyObject& p) {
        // The cast gives null for any other kind of property, which is then kept. A ChooseObjectID
        // of 0 is kept too.
        const auto* choice = dynamic_cast<const TPr_Choose*>(&p);
        return choice && choice->ChooseObjectID() < 0;
    }));
}

int TUniversalSaveList::RemoveProperties_WithNegativeChooseRows() {
    const TShortPick negativeSelection = [](const TPropertyObject_Short& p) {
        const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&p);
        return choice && HasNegative(choice->ValueIDList());
    };
    // The result adds three different things: definitions, direct short values and table rows. The
    // short predicate serves the last two steps, because a selection can sit in a value of its own
    // or in a table cell.
    int removed = RemoveLongWhere(*this, OrAColumn([](const TPropertyObject& p) {
        const auto* choice = dynamic_cast<const TPr_Choose*>(&p);
        return choice && HasNegative(choice->DefaultValueIDList());
    }));
    removed += RemoveShortWhere(*this, negativeSelection);
    return removed + RemoveRowsWhere(*this, negativeSelection);
}

int TUniversalSaveList::RemoveGraphicLinks_WithNegativeLinkID() {
    int removed = RemoveLongWhere(*this, [](const TPropertyObject& p) {
        const auto* link = dynamic_cast<const TPr_GraphicLink*>(&p);
        return link && link->ZeichnungsID() < 0;
    });
    return removed + RemoveShortWhere(*this, [](const TPropertyObject_Short& p) {
               const auto* link = dynamic_cast<const TPr_GraphicLink_Short*>(&p);
               return link && link->ZeichnungsID() < 0;
           });
}

int TUniversalSaveList::RemoveGraphicLinks_WithNegativeConstructionID() {
    int removed = RemoveLongWhere(*this, [](const TPropertyObject& p) {
        const auto* link = dynamic_cast<const TPr_GraphicLink*>(&p);
        return link && HasNegative(link->ConstructionIDList());
    });
    return removed + RemoveShortWhere(*this, [](const TPropertyObject_Short& p) {
               const auto* link = dynamic_cast<const TPr_GraphicLink_Short*>(&p);
               return link && HasNegative(link->ConstructionIDList());
           });
}

int TUniversalSaveList::RemoveServerSavedPropsWithNegativeCourceConditionID() {
    // The ID test spares definitions that are new themselves: with a condition of -3, the
    // definition with ID 40 goes and the one with ID -5 stays.
    return RemoveLongWhere(
        *this, [](const TPropertyObject& p) { return p.ID() > 0 && p.SourceConditionPropID() < 0; });
}

// The properties themselves stay in their lists and lose only source rows, so the loops can count
// upwards. An object may have either list, both or neither.
int TUniversalSaveList::PreparePropSourceIDs() {
    int dropped = 0;
    for (TUniversalObject* o : PreOrderObjects(*this)) {
        if (TPropertyList* props = o->Props())
            for (int i = 0; i < props->Count(); ++i)
                dropped += DropNegativeSourceReferences(*props->GetItem(i));
        if (TPropertyList_Short* values = o->ShortProps())
            for (int i = 0; i < values->Count(); ++i)
                dropped += DropNegativeSourceReferences(*values->GetItem(i));
    }
    return dropped;
}
