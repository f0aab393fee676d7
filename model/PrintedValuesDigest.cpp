#include "PrintedValuesDigest.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Texts of the project node's reference list: the header's digest, and the earlier digests of the
// whole header and of the file name.
constexpr int32_t kPrintedHeaderDigestRef = 4;
constexpr int32_t kEarlierHeaderDigestRef = 1;
constexpr int32_t kEarlierFileNameDigestRef = 2;
// Texts of the position node's reference list: its name's and its quantity's digests, and the
// earlier digest of both. Ids 1 and 2 hold the input digests (InputDigest.h), the first of which
// every position this version saved carries.
constexpr int32_t kNameDigestRef = 4;
constexpr int32_t kQuantityDigestRef = 5;
constexpr int32_t kEarlierPositionDigestRef = 3;
constexpr int32_t kPositionInputDigestRef = 1;

// The header's tags the papers print (TCustomProject) and the one the earlier header digest left out.
constexpr int32_t kBauvorhabenTag = 1;
constexpr int32_t kAnschriftTag = 3;
constexpr int32_t kBearbeiterTag = 4;
constexpr int32_t kBauteilTag = 7;
constexpr int32_t kFileNameTag = 6;
// The position's (TCustomPosition: Number, Anzahl).
constexpr int32_t kNameTag = 1;
constexpr int32_t kQuantityTag = 2;

// The node's properties of the given tags in stored form, in their stored order, under a kind that
// keeps one value's digest from passing for another's.
std::string TagsDigest(const TUniversalObject& node, const char* kind, std::initializer_list<int32_t> tags) {
    TMemoryStream bytes;
    bytes.Write(kind, std::char_traits<char>::length(kind));
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (p && std::find(tags.begin(), tags.end(), p->ID()) != tags.end())
                p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    return Sha256Hex(bytes.Memory(), bytes.Size());
}

std::string PrintedHeaderDigest(const TUniversalObject& root) {
    return TagsDigest(root, "printed header", {kBauvorhabenTag, kAnschriftTag, kBearbeiterTag, kBauteilTag});
}
std::string NameDigest(const TUniversalObject& position) {
    return TagsDigest(position, "position name", {kNameTag});
}
std::string QuantityDigest(const TUniversalObject& position) {
    return TagsDigest(position, "position quantity", {kQuantityTag});
}

// The earlier rule: the node's kind, name and properties in stored form, the file name left out; its
// children stay out (the positions below the project, the parts below a position).
std::string EarlierDigest(const TUniversalObject& node, const char* kind) {
    TMemoryStream bytes;
    bytes.Write(kind, std::char_traits<char>::length(kind));
    bytes.WriteValue<int32_t>(node.TypID());
    bytes.WriteValue<uint32_t>(static_cast<uint32_t>(node.Name().size()));
    bytes.Write(node.Name().data(), node.Name().size());
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (p && p->ID() != kFileNameTag) p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    if (const TPropertyList* props = node.Props()) props->SaveTo_MemoryStream(bytes, kUniListVersion);
    return Sha256Hex(bytes.Memory(), bytes.Size());
}

bool Carries(const TUniversalObject* node, int32_t ref) { return !NodeRefText(node, ref).empty(); }

enum class TDigestRule { None, Earlier, Current };

// Which digests the file carries. Any one of the current digests makes the file one of this rule:
// no lost digest lets a file fall back to the earlier rule, or to none.
TDigestRule RuleOf(const TProject& project) {
    const TPositions& positions = project.Positions();
    const auto anyPosition = [&positions](std::initializer_list<int32_t> refs) {
        for (int i = 0; i < positions.Count(); ++i)
            for (int32_t ref : refs)
                if (Carries(positions.Position(i)->UO(), ref)) return true;
        return false;
    };
    if (Carries(project.UO(), kPrintedHeaderDigestRef) || anyPosition({kNameDigestRef, kQuantityDigestRef}))
        return TDigestRule::Current;
    if (Carries(project.UO(), kEarlierHeaderDigestRef) || Carries(project.UO(), kEarlierFileNameDigestRef) ||
        anyPosition({kEarlierPositionDigestRef}))
        return TDigestRule::Earlier;
    return TDigestRule::None;
}

// Whether the stamped digest is the value's own. A position the previous version added carries no
// digest of its inputs either and cannot be checked; on any other a missing digest is damage.
bool PositionValueAsSaved(const TUniversalObject& position, int32_t ref, const std::string& digest) {
    const std::string stamped = NodeRefText(&position, ref);
    if (stamped.empty()) return !Carries(&position, kPositionInputDigestRef);
    return stamped == digest;
}

void CheckByCurrentRule(const TProject& project, TPrintedValuesCheck& check) {
    const TUniversalObject& root = *project.UO();
    check.headerDiffers = NodeRefText(&root, kPrintedHeaderDigestRef) != PrintedHeaderDigest(root);
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TUniversalObject* node = project.Positions().Position(i)->UO();
        if (!node || !PositionValueAsSaved(*node, kNameDigestRef, NameDigest(*node)))
            check.namesDiffering.push_back(i);
        if (!node || !PositionValueAsSaved(*node, kQuantityDigestRef, QuantityDigest(*node)))
            check.quantitiesDiffering.push_back(i);
    }
}

void CheckByEarlierRule(const TProject& project, TPrintedValuesCheck& check) {
    const TUniversalObject& root = *project.UO();
    check.nameAndQuantityTogether = true;
    check.headerDiffers = NodeRefText(&root, kEarlierHeaderDigestRef) != EarlierDigest(root, "header");
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TUniversalObject* node = project.Positions().Position(i)->UO();
        if (node && PositionValueAsSaved(*node, kEarlierPositionDigestRef, EarlierDigest(*node, "position")))
            continue;
        check.namesDiffering.push_back(i);
        check.quantitiesDiffering.push_back(i);
    }
}

bool Holds(const std::vector<int>& indices, int index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace

bool TPrintedValuesCheck::NameDiffers(int index) const { return Holds(namesDiffering, index); }

bool TPrintedValuesCheck::QuantityDiffers(int index) const { return Holds(quantitiesDiffering, index); }

void StampPrintedValuesDigests(TProject& project) {
    TUniversalObject* root = project.UO();
    if (!root) return;
    SetNodeRefText(root, kPrintedHeaderDigestRef, PrintedHeaderDigest(*root));
    for (int i = 0; i < project.Positions().Count(); ++i)
        if (TUniversalObject* node = project.Positions().Position(i)->UO()) {
            SetNodeRefText(node, kNameDigestRef, NameDigest(*node));
            SetNodeRefText(node, kQuantityDigestRef, QuantityDigest(*node));
        }
}

void DropPrintedValuesDigests(TProject& project) {
    for (int32_t ref : {kEarlierHeaderDigestRef, kEarlierFileNameDigestRef, kPrintedHeaderDigestRef})
        RemoveNodeRef(project.UO(), ref);
    for (int i = 0; i < project.Positions().Count(); ++i)
        for (int32_t ref : {kEarlierPositionDigestRef, kNameDigestRef, kQuantityDigestRef})
            RemoveNodeRef(project.Positions().Position(i)->UO(), ref);
}

TPrintedValuesCheck CheckPrintedValues(const TProject& project) {
    TPrintedValuesCheck check;
    if (!project.UO()) return check;
    switch (RuleOf(project)) {
        case TDigestRule::Current:
            CheckByCurrentRule(project, check);
            break;
        case TDigestRule::Earlier:
            CheckByEarlierRule(project, check);
            break;
        case TDigestRule::None:
            break;
    }
    return check;
}

TPrintedByPaper PrintedBy(TPaper paper) {
    // Every report's page header names the project (construction project, member, address,
    // responsible) and the position it is made for; the listings list every position, the parts
    // list by name and quantity, the tender texts by quantity.
    switch (paper) {
        case TPaper::PositionReport:
            return {.header = true, .ownName = true};
        case TPaper::PartsList:
            return {.header = true,
                    .ownName = true,
                    .everyName = true,
                    .everyQuantity = true,
                    .everyPosition = true};
        case TPaper::TenderTexts:
            return {.header = true, .ownName = true, .everyQuantity = true, .everyPosition = true};
        case TPaper::Drawing:
            break;
    }
    return {};
}
