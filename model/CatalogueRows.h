#pragma once
// The catalogue lists' rows (PraxorDBRails.cpp, PraxorDBScrews.cpp): each row is a view owning
// nothing but bound to a stored item, which its list's node owns.

#include <cstddef>
#include <memory>
#include <vector>

#include "UniversalList.h"
#include "UniversalObject.h"

// Removes the view at index and then frees its item; the view must not be used afterwards.
template <typename Row>
void RemoveRowAndItem(std::vector<std::unique_ptr<Row>>& rows, std::size_t index) {
    TUniversalObject* item = rows[index]->Uniobject();
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    if (item && item->ParentList()) item->ParentList()->Remove_Objekt(item, true);
}

// Removes the view value (if the list holds it) and then frees its item.
template <typename Row>
void RemoveRow(std::vector<std::unique_ptr<Row>>& rows, Row* value) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == value) return RemoveRowAndItem(rows, i);
}
