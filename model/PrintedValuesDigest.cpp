#include "PrintedValuesDigest.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// The digests of the values, one reference text per node: the project's (the header) and each
// position's; the earlier digests in the slots they were written to. The position's input digest,
// which every position this version saved carries, tells one the previous version added.
using NodeRefSlot::kPositionEarlierValuesDigest;
using NodeRefSlot::kPositionInputDigest;
using NodeRefSlot::kPositionValueDigests;
using NodeRefSlot::kProjectEarlierFileNameDigest;
using NodeRefSlot::kProjectEarlierHeaderDigest;
using NodeRefSlot::kProjectHeaderValueDigests;

// Each value by the tag it is stored under (TCustomProject, TCustomPosition).
struct TFieldTag {
    TPrintedField field;
    int32_t tag;
};
constexpr TFieldTag kHeaderFields[] = {
    {TPrintedField::ConstructionProject, 1},  // Bauvorhaben
    {TPrintedField::ConstructionMember, 7},   // Bauteil
    {TPrintedField::Address, 3},              // Anschrift
    {TPrintedField::Responsible, 4},          // Bearbeiter
};
constexpr TFieldTag kPositionFields[] = {
    {TPrintedField::PositionName, 1},  // Number
    {TPrintedField::Quantity, 2},      // Anzahl
};
// The header's file name, which the earlier header digest left out.
constexpr int32_t kFileNameTag = 6;

// ---- the stored form: "fields <tag>:<digest> ..." ----------------------------------------------

// The first word tells a node stamped without any value (a position whose name and quantity were
// never written) from one not stamped.
constexpr std::string_view kFieldDigestsMark = "fields";
// 64 bits tell a changed value; the reference text stays short.
constexpr size_t kFieldDigestLength = 16;

// By tag, a few at most; a value the node does not hold has none.
using TFieldDigests = std::vector<std::pair<int32_t, std::string>>;

std::optional<std::string> DigestOf(const TFieldDigests& digests, int32_t tag) {
    for (const auto& [key, digest] : digests)
        if (key == tag) return digest;
    return std::nullopt;
}

// Every property stored under the tag, in stored order: a second one (a flipped tag) changes the
// digest whichever of them the program reads.
std::optional<std::string> FieldDigest(const TUniversalObject& node, int32_t tag) {
    const TPropertyList_Short* props = node.ShortProps();
    if (!props) return std::nullopt;
    TMemoryStream bytes;
    for (int i = 0; i < props->Count(); ++i)
        if (const TPropertyObject_Short* p = props->GetItem(i); p && p->ID() == tag)
            p->SaveTo_MemoryStream(bytes, kUniListVersion);
    if (bytes.Size() == 0) return std::nullopt;
    return Sha256Hex(bytes.Memory(), bytes.Size()).substr(0, kFieldDigestLength);
}

TFieldDigests FieldDigestsOf(const TUniversalObject& node, std::span<const TFieldTag> fields) {
    TFieldDigests digests;
    for (const TFieldTag& field : fields)
        if (std::optional<std::string> digest = FieldDigest(node, field.tag))
            digests.emplace_back(field.tag, std::move(*digest));
    return digests;
}

std::string FieldDigestsText(const TFieldDigests& digests) {
    std::string text(kFieldDigestsMark);
    for (const auto& [tag, digest] : digests) text += " " + std::to_string(tag) + ":" + digest;
    return text;
}

// None for a text that is not the mark and a list of tag:digest pairs (not stamped, or damaged).
std::optional<TFieldDigests> ReadFieldDigests(std::string_view text) {
    if (!text.starts_with(kFieldDigestsMark)) return std::nullopt;
    text.remove_prefix(kFieldDigestsMark.size());
    TFieldDigests digests;
    while (!text.empty()) {
        if (text.front() != ' ') return std::nullopt;
        text.remove_prefix(1);
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        const auto colon = word.find(':');
        if (colon == std::string_view::npos || word.size() - colon - 1 != kFieldDigestLength)
            return std::nullopt;
        int32_t tag = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + colon, tag);
        if (error != std::errc() || end != word.data() + colon) return std::nullopt;
        digests.emplace_back(tag, word.substr(colon + 1));
    }
    return digests;
}

std::vector<TPrintedField> EveryField(std::span<const TFieldTag> fields) {
    std::vector<TPrintedField> all;
    for (const TFieldTag& field : fields) all.push_back(field.field);
    return all;
}

// The values whose digest is not the stamped one, or that only one of the two holds; every value
// where the text cannot be read.
std::vector<TPrintedField> FieldsNotAsSaved(const TUniversalObject& node, const std::string& stamped,
                                            std::span<const TFieldTag> fields) {
    const std::optional<TFieldDigests> saved = ReadFieldDigests(stamped);
    if (!saved) return EveryField(fields);
    const TFieldDigests now = FieldDigestsOf(node, fields);
    std::vector<TPrintedField> differing;
    for (const TFieldTag& field : fields)
        if (DigestOf(*saved, field.tag) != DigestOf(now, field.tag)) differing.push_back(field.field);
    return differing;
}

// ---- the earlier digests -------------------------------------------------------------------------

// The node's kind, name and properties in stored form, the file name left out; its children stay
// out (the positions below the project, the parts below a position).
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

// ---- the check -----------------------------------------------------------------------------------

bool Carries(const TUniversalObject* node, int32_t ref) { return !NodeRefText(node, ref).empty(); }

enum class TDigestRule { None, Earlier, Current };

// Which digests the file carries. Any one of the current digests makes the file one of this rule:
// no lost digest lets a file fall back to the earlier rule, or to none.
TDigestRule RuleOf(const TProject& project) {
    const TPositions& positions = project.Positions();
    const auto anyPosition = [&positions](int32_t ref) {
        for (int i = 0; i < positions.Count(); ++i)
            if (Carries(positions.Position(i)->UO(), ref)) return true;
        return false;
    };
    if (Carries(project.UO(), kProjectHeaderValueDigests) || anyPosition(kPositionValueDigests))
        return TDigestRule::Current;
    if (Carries(project.UO(), kProjectEarlierHeaderDigest) ||
        Carries(project.UO(), kProjectEarlierFileNameDigest) || anyPosition(kPositionEarlierValuesDigest))
        return TDigestRule::Earlier;
    return TDigestRule::None;
}

// A position the previous version added carries no digest of its inputs either and cannot be
// checked; on any other a missing digest is damage.
bool AddedByThePreviousVersion(const TUniversalObject& position, int32_t ref) {
    return !Carries(&position, ref) && !Carries(&position, kPositionInputDigest);
}

void CountPosition(TPrintedValuesCheck& check, int index, const std::vector<TPrintedField>& fields) {
    for (TPrintedField field : fields)
        (field == TPrintedField::PositionName ? check.namesDiffering : check.quantitiesDiffering)
            .push_back(index);
}

void CheckByCurrentRule(const TProject& project, TPrintedValuesCheck& check) {
    const TUniversalObject& root = *project.UO();
    check.headerFields =
        FieldsNotAsSaved(root, NodeRefText(&root, kProjectHeaderValueDigests), kHeaderFields);
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TUniversalObject* node = project.Positions().Position(i)->UO();
        if (!node)
            CountPosition(check, i, EveryField(kPositionFields));
        else if (!AddedByThePreviousVersion(*node, kPositionValueDigests))
            CountPosition(check, i,
                          FieldsNotAsSaved(*node, NodeRefText(node, kPositionValueDigests), kPositionFields));
    }
}

void CheckByEarlierRule(const TProject& project, TPrintedValuesCheck& check) {
    const TUniversalObject& root = *project.UO();
    check.earlierDigests = true;
    if (NodeRefText(&root, kProjectEarlierHeaderDigest) != EarlierDigest(root, "header"))
        check.headerFields = EveryField(kHeaderFields);
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TUniversalObject* node = project.Positions().Position(i)->UO();
        if (node && (AddedByThePreviousVersion(*node, kPositionEarlierValuesDigest) ||
                     NodeRefText(node, kPositionEarlierValuesDigest) == EarlierDigest(*node, "position")))
            continue;
        CountPosition(check, i, EveryField(kPositionFields));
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
    SetNodeRefText(root, kProjectHeaderValueDigests, FieldDigestsText(FieldDigestsOf(*root, kHeaderFields)));
    for (int i = 0; i < project.Positions().Count(); ++i)
        if (TUniversalObject* node = project.Positions().Position(i)->UO())
            SetNodeRefText(node, kPositionValueDigests,
                           FieldDigestsText(FieldDigestsOf(*node, kPositionFields)));
}

void DropPrintedValuesDigests(TProject& project) {
    for (int32_t ref :
         {kProjectEarlierHeaderDigest, kProjectEarlierFileNameDigest, kProjectHeaderValueDigests})
        RemoveNodeRef(project.UO(), ref);
    for (int i = 0; i < project.Positions().Count(); ++i)
        for (int32_t ref : {kPositionEarlierValuesDigest, kPositionValueDigests})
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

TPaper PaperOf(TReportType type) {
    switch (type) {
        case rtStueckliste:
            return TPaper::PartsList;
        case rtAuschreibungstexte:
            return TPaper::TenderTexts;
        case rtKurz:
        case rtLang:
            break;
    }
    return TPaper::PositionReport;
}
