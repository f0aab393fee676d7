/*
 * Answers whether an entity, or anything in a list, still names a given text or dimension style.
 * The text tests call each other: a block reference hands its attribute list to ListUsesTextStyle,
 * which tests the items one by one until one matches.
 */
#include "CADStyleUse.h"

#include "CADDimension.h"
#include "CADInsert.h"
#include "CADText.h"

bool EntityUsesTextStyle(const TCAD_Entity& Entity, const std::string& StyleName) {
    if (StyleName.empty()) return false;
    if (const auto* text = dynamic_cast<const TText_*>(&Entity)) return text->TextStyleName() == StyleName;
    // Deleting a style that only an attribute of a reference names would leave the attribute
    // without its style, just as for a text.
    if (const auto* ref = dynamic_cast<const TInsert_*>(&Entity))
        return ref->AttribList && ListUsesTextStyle(*ref->AttribList, StyleName);
    return false;
}

bool EntityUsesDimStyle(const TCAD_Entity& Entity, const std::string& StyleHandle) {
    if (StyleHandle.empty()) return false;
    // The cast gives null for an entity of another kind, which then counts as not using the style.
    const auto* dimension = dynamic_cast<const TDimension_*>(&Entity);
    return dimension && dimension->StyleHandle() == StyleHandle;
}

bool ListUsesTextStyle(const TCAD_EntityList& List, const std::string& StyleName) {
    for (int i = 0; i < List.Count(); ++i)
        if (const TCAD_Entity* e = List.Items(i); e && EntityUsesTextStyle(*e, StyleName)) return true;
    return false;
}

bool ListUsesDimStyle(const TCAD_EntityList& List, const std::string& StyleHandle) {
    for (int i = 0; i < List.Count(); ++i)
        if (const TCAD_Entity* e = List.Items(i); e && EntityUsesDimStyle(*e, StyleHandle)) return true;
    return false;
}
