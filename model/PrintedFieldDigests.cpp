#include "PrintedFieldDigests.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalObject.h"

namespace {

// Reference texts beside those of PrintedValuesDigest.h (project 1, 2 and 4, position 3, 4 and 5)
// and InputDigest.h (position 1 and 2).
constexpr int32_t kHeaderFieldDigestsRef = 3;
constexpr int32_t kPositionFieldDigestsRef = 6;
// The first word of the reference text.
const std::string kFieldDigestsMark = "fields";
// The key of a node's long properties.
const std::string kLongPropertiesKey = "P";
// 64 bits tell a changed value; the reference text stays short.
constexpr size_t kFieldDigestLength = 16;
// The header's file name (TCustomProject::FileName).
constexpr int32_t kHeaderFileNameTag = 6;

using TFieldDigests = std::map<std::string, std::string>;

std::string ShortDigest(const TMemoryStream& bytes) {
    return Sha256Hex(bytes.Memory(), bytes.Size()).substr(0, kFieldDigestLength);
}

TFieldDigests FieldDigestsOf(const TUniversalObject& node) {
    TFieldDigests digests;
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i)
            if (const TPropertyObject_Short* p = props->GetItem(i)) {
                TMemoryStream bytes;
                p->SaveTo_MemoryStream(bytes, kUniListVersion);
                digests.emplace(std::to_string(p->ID()), ShortDigest(bytes));
            }
    if (const TPropertyList* props = node.Props()) {
        TMemoryStream bytes;
        props->SaveTo_MemoryStream(bytes, kUniListVersion);
        digests[kLongPropertiesKey] = ShortDigest(bytes);
    }
    return digests;
}

std::string FieldDigestsText(const TFieldDigests& digests) {
    // The first word tells a node stamped without any value (a position whose name and quantity
    // were never written) from one not stamped.
    std::string text = kFieldDigestsMark;
    for (const auto& [key, digest] : digests) text += " " + key + ":" + digest;
    return text;
}

// False for a text that is not the mark and a list of key:digest pairs (none stamped, or damaged).
bool ReadFieldDigests(const std::string& text, TFieldDigests& digests) {
    digests.clear();
    std::istringstream words(text);
    std::string word;
    if (!(words >> word) || word != kFieldDigestsMark) return false;
    while (words >> word) {
        const auto colon = word.find(':');
        if (colon == 0 || colon == std::string::npos || word.size() - colon - 1 != kFieldDigestLength)
            return false;
        digests[word.substr(0, colon)] = word.substr(colon + 1);
    }
    return true;
}

// The keys whose digest differs, or that are in one of the two only.
std::vector<std::string> KeysNotAsSaved(const TFieldDigests& saved, const TFieldDigests& now) {
    std::vector<std::string> keys;
    for (const auto& [key, digest] : saved) {
        const auto found = now.find(key);
        if (found == now.end() || found->second != digest) keys.push_back(key);
    }
    for (const auto& [key, digest] : now)
        if (!saved.count(key)) keys.push_back(key);
    return keys;
}

TPrintedField HeaderField(const std::string& key) {
    static const std::map<std::string, TPrintedField> kByTag = {
        {"1", TPrintedField::ConstructionProject},
        {"2", TPrintedField::ProjectNumber},
        {"3", TPrintedField::Address},
        {"4", TPrintedField::Responsible},
        {"5", TPrintedField::Date},
        {"6", TPrintedField::FileName},
        {"7", TPrintedField::ConstructionMember},
    };
    const auto found = kByTag.find(key);
    return found != kByTag.end() ? found->second : TPrintedField::Other;
}

TPrintedField PositionField(const std::string& key) {
    if (key == "1") return TPrintedField::PositionName;
    if (key == "2") return TPrintedField::Quantity;
    return TPrintedField::Other;
}

// In the order of the enumeration, each once.
std::vector<TPrintedField> InFieldOrder(std::vector<TPrintedField> fields) {
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

}  // namespace

void StampPrintedFieldDigests(TProject& project) {
    TUniversalObject* root = project.UO();
    if (!root) return;
    SetNodeRefText(root, kHeaderFieldDigestsRef, FieldDigestsText(FieldDigestsOf(*root)));
    for (int i = 0; i < project.Positions().Count(); ++i)
        if (TUniversalObject* node = project.Positions().Position(i)->UO())
            SetNodeRefText(node, kPositionFieldDigestsRef, FieldDigestsText(FieldDigestsOf(*node)));
}

void DropPrintedFieldDigests(TProject& project) {
    RemoveNodeRef(project.UO(), kHeaderFieldDigestsRef);
    for (int i = 0; i < project.Positions().Count(); ++i)
        RemoveNodeRef(project.Positions().Position(i)->UO(), kPositionFieldDigestsRef);
}

std::vector<TPrintedField> HeaderFieldsNotAsSaved(const TProject& project, const std::string& fileNameRead) {
    const TUniversalObject* root = project.UO();
    TFieldDigests saved;
    if (!root || !ReadFieldDigests(NodeRefText(root, kHeaderFieldDigestsRef), saved)) return {};
    // The previous version writes the name it saves under: the name of the file read passes.
    const bool fileNameOfTheFileRead =
        project.FileName() == std::filesystem::path(fileNameRead).filename().string();
    std::vector<TPrintedField> fields;
    for (const std::string& key : KeysNotAsSaved(saved, FieldDigestsOf(*root)))
        if (!(key == std::to_string(kHeaderFileNameTag) && fileNameOfTheFileRead))
            fields.push_back(HeaderField(key));
    return InFieldOrder(std::move(fields));
}

std::vector<TPrintedField> PositionFieldsNotAsSaved(const TProject& project, int index) {
    const TPosition* position = project.Positions().Position(index);
    const TUniversalObject* node = position ? position->UO() : nullptr;
    TFieldDigests saved;
    if (!node || !ReadFieldDigests(NodeRefText(node, kPositionFieldDigestsRef), saved)) return {};
    std::vector<TPrintedField> fields;
    for (const std::string& key : KeysNotAsSaved(saved, FieldDigestsOf(*node)))
        fields.push_back(PositionField(key));
    return InFieldOrder(std::move(fields));
}
