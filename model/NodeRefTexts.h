#pragma once
// Texts a node carries in its reference list, by id: the digests the project's writer stamps there
// live ahead of the node's properties and parts in the file, and older readers keep them as they
// found them.

#include <cstdint>
#include <memory>
#include <string>

#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalObject.h"

// The slots of the reference lists this program writes (stored format, keep). A position node's:
// the digest of its inputs, which every position this version saved carries (InputDigest.h), the
// mark of the result nodes it was saved with, and the digests of the values the papers print beside
// them, one per value (PrintedValuesDigest.h). The project node's: the digests of the header's
// printed values, one per value. The earlier digests of those values (one of a position's name and
// quantity together, one of the whole header and one of the file name) are no longer written, but
// files that carry them are read, checked by them and cleared of them: their slots stay taken.
namespace NodeRefSlot {
inline constexpr int32_t kPositionInputDigest = 1;
inline constexpr int32_t kPositionSavedResults = 2;
inline constexpr int32_t kPositionEarlierValuesDigest = 3;
inline constexpr int32_t kPositionValueDigests = 4;
inline constexpr int32_t kProjectEarlierHeaderDigest = 1;
inline constexpr int32_t kProjectEarlierFileNameDigest = 2;
inline constexpr int32_t kProjectHeaderValueDigests = 3;
}  // namespace NodeRefSlot

// Empty when the node has none under id (or another kind there).
inline std::string NodeRefText(const TUniversalObject* node, int32_t id) {
    const TPropertyList_Short* refs = node ? node->Refs() : nullptr;
    const auto* text = refs ? dynamic_cast<const TPr_Text_Short*>(refs->SearchProperty(id)) : nullptr;
    return text ? text->Value_Text() : std::string();
}

// Written only where it changes: an unchanged project saves the bytes it was read from.
inline void SetNodeRefText(TUniversalObject* node, int32_t id, const std::string& value) {
    if (!node) return;
    if (!node->Refs()) node->SetRefs(std::make_unique<TPropertyList_Short>(node));
    TPropertyList_Short& refs = *node->Refs();
    auto* text = dynamic_cast<TPr_Text_Short*>(refs.SearchProperty(id));
    if (!text) {
        refs.Remove_ByID(id);  // another kind under that id
        text = dynamic_cast<TPr_Text_Short*>(refs.NewItem(nullptr, pkText));
        if (!text) return;
        text->SetID(id);
    }
    if (text->Value_Text() != value) text->SetValue_Text(value);
}

// The list goes with its last entry, so that a node that carried only digests is stored as before.
inline void RemoveNodeRef(TUniversalObject* node, int32_t id) {
    if (!node || !node->Refs()) return;
    node->Refs()->Remove_ByID(id);
    if (node->Refs()->Count() == 0) node->FreeAndNilRefList();
}
