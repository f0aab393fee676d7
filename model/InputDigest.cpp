#include "InputDigest.h"

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Tags of the channel part that name the chosen channel and bolt (TChannel::Typ, ::Screw).
constexpr int32_t kChannelTypTag = 1;
constexpr int32_t kChannelScrewTag = 4;

bool IsChoiceTag(const TUniversalObject& node, int32_t tag) {
    return node.TypID() == PositionPart::Channel.TypID && node.Name() == PositionPart::Channel.Name &&
           (tag == kChannelTypTag || tag == kChannelScrewTag);
}

// The node's kind, name, properties and children in stored form; node ids stay out, so that a
// copied position has the digest of its source.
void AddNode(TMemoryStream& bytes, const TUniversalObject& node) {
    bytes.WriteValue<int32_t>(node.TypID());
    bytes.WriteValue<uint32_t>(static_cast<uint32_t>(node.Name().size()));
    bytes.Write(node.Name().data(), node.Name().size());
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (p && !IsChoiceTag(node, p->ID())) p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    if (const TPropertyList* props = node.Props()) props->SaveTo_MemoryStream(bytes, kUniListVersion);
    if (const TUniversalList* children = node.ChildList()) {
        bytes.WriteValue<int32_t>(children->Count());
        for (int i = 0; i < children->Count(); ++i)
            if (const TUniversalObject* child = children->GetItem(i)) AddNode(bytes, *child);
    }
}

bool IsResultsNode(const TUniversalObject& node) {
    return node.TypID() == PositionPart::Results.TypID && node.Name() == PositionPart::Results.Name;
}

bool IsCalculated(const TResult& result) { return result.Laststellungslist().Count() > 0; }

}  // namespace

std::string InputDigest(const TPosition& position) {
    TMemoryStream bytes;
    if (const TUniversalObject* node = position.UO())
        if (const TUniversalList* parts = node->ChildList())
            for (int i = 0; i < parts->Count(); ++i) {
                const TUniversalObject* part = parts->GetItem(i);
                if (part && !IsResultsNode(*part)) AddNode(bytes, *part);
            }
    return Sha256Hex(bytes.Memory(), bytes.Size());
}

void StampResultsWithInputs(TPosition& position) {
    const TResultList& results = position.Results();
    std::string digest;
    for (int i = 0; i < results.Count(); ++i) {
        TResult* result = results.Items(i);
        if (!IsCalculated(*result)) {
            if (!result->InputDigest().empty()) result->SetInputDigest(std::string());
            continue;
        }
        if (digest.empty()) digest = InputDigest(position);
        if (result->InputDigest() != digest) result->SetInputDigest(digest);
    }
}

TResultsAgainstInputs CheckResultsAgainstInputs(const TPosition& position) {
    const TResultList& results = position.Results();
    std::string digest;
    TResultsAgainstInputs outcome = TResultsAgainstInputs::NothingToCheck;
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        if (!IsCalculated(*result) || result->InputDigest().empty()) continue;
        if (digest.empty()) digest = InputDigest(position);
        if (result->InputDigest() != digest) return TResultsAgainstInputs::Differ;
        outcome = TResultsAgainstInputs::Match;
    }
    return outcome;
}
