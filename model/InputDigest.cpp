#include "InputDigest.h"

#include <memory>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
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
void AddNode(TMemoryStream& bytes, const TUniversalObject& node, TInputDigestVersion version) {
    bytes.WriteValue<int32_t>(node.TypID());
    bytes.WriteValue<uint32_t>(static_cast<uint32_t>(node.Name().size()));
    bytes.Write(node.Name().data(), node.Name().size());
    const bool withChoice = version == TInputDigestVersion::WithChoice;
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (p && (withChoice || !IsChoiceTag(node, p->ID())))
                p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    if (const TPropertyList* props = node.Props()) props->SaveTo_MemoryStream(bytes, kUniListVersion);
    if (const TUniversalList* children = node.ChildList()) {
        bytes.WriteValue<int32_t>(children->Count());
        for (int i = 0; i < children->Count(); ++i)
            if (const TUniversalObject* child = children->GetItem(i)) AddNode(bytes, *child, version);
    }
}

bool IsResultsNode(const TUniversalObject& node) {
    return node.TypID() == PositionPart::Results.TypID && node.Name() == PositionPart::Results.Name;
}

bool IsCalculated(const TResult& result) { return result.Laststellungslist().Count() > 0; }

// The digests of the position's inputs, each made once and only when asked for.
class TDigestsOf {
  public:
    explicit TDigestsOf(const TPosition& position) : position_(position) {}
    const std::string& Of(TInputDigestVersion version) {
        std::string& digest = version == TInputDigestVersion::WithChoice ? withChoice_ : withoutChoice_;
        if (digest.empty()) digest = InputDigest(position_, version);
        return digest;
    }

  private:
    const TPosition& position_;
    std::string withoutChoice_, withChoice_;
};

}  // namespace

std::string InputDigest(const TPosition& position, TInputDigestVersion version) {
    TMemoryStream bytes;
    if (const TUniversalObject* node = position.UO())
        if (const TUniversalList* parts = node->ChildList())
            for (int i = 0; i < parts->Count(); ++i) {
                const TUniversalObject* part = parts->GetItem(i);
                if (part && !IsResultsNode(*part)) AddNode(bytes, *part, version);
            }
    return Sha256Hex(bytes.Memory(), bytes.Size());
}

namespace {

// The position's own digest: a text of id 1 in the reference list of the position's node.
constexpr int32_t kPositionDigestRef = 1;
// The tags of the results' digests (TResult::InputDigest, ::InputDigestWithChoice).
constexpr int32_t kResultDigestTag = 9;
constexpr int32_t kResultDigestWithChoiceTag = 10;

std::string PositionDigest(const TPosition& position) {
    const TUniversalObject* node = position.UO();
    const TPropertyList_Short* refs = node ? node->Refs() : nullptr;
    const auto* text =
        refs ? dynamic_cast<const TPr_Text_Short*>(refs->SearchProperty(kPositionDigestRef)) : nullptr;
    return text ? text->Value_Text() : std::string();
}

void SetPositionDigest(TPosition& position, const std::string& digest) {
    TUniversalObject* node = position.UO();
    if (!node) return;
    if (!node->Refs()) node->SetRefs(std::make_unique<TPropertyList_Short>(node));
    TPropertyList_Short& refs = *node->Refs();
    auto* text = dynamic_cast<TPr_Text_Short*>(refs.SearchProperty(kPositionDigestRef));
    if (!text) {
        refs.Remove_ByID(kPositionDigestRef);  // another kind under that id
        text = dynamic_cast<TPr_Text_Short*>(refs.NewItem(nullptr, pkText));
        if (!text) return;
        text->SetID(kPositionDigestRef);
    }
    if (text->Value_Text() != digest) text->SetValue_Text(digest);
}

// The previous version saved the file last: it stamped its results with the first version alone,
// and kept the position's digest as it found it.
bool SavedByThePreviousVersion(const TResultList& results) {
    for (int i = 0; i < results.Count(); ++i)
        if (!results.Items(i)->InputDigest().empty() && results.Items(i)->InputDigestWithChoice().empty())
            return true;
    return false;
}

}  // namespace

void StampInputDigests(TPosition& position) {
    const TResultList& results = position.Results();
    TDigestsOf digests(position);
    SetPositionDigest(position, digests.Of(TInputDigestVersion::WithChoice));
    for (int i = 0; i < results.Count(); ++i) {
        TResult* result = results.Items(i);
        const bool calculated = IsCalculated(*result);
        const std::string withoutChoice =
            calculated ? digests.Of(TInputDigestVersion::WithoutChoice) : std::string();
        const std::string withChoice =
            calculated ? digests.Of(TInputDigestVersion::WithChoice) : std::string();
        // Written only where it changes: an unchanged position saves the bytes it was read from.
        if (result->InputDigest() != withoutChoice) result->SetInputDigest(withoutChoice);
        if (result->InputDigestWithChoice() != withChoice) result->SetInputDigestWithChoice(withChoice);
    }
}

void DropInputDigests(TPosition& position) {
    if (TUniversalObject* node = position.UO(); node && node->Refs()) {
        node->Refs()->Remove_ByID(kPositionDigestRef);
        if (node->Refs()->Count() == 0) node->FreeAndNilRefList();
    }
    const TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i)
        if (TUniversalObject* node = results.Items(i)->UO(); node && node->ShortProps())
            for (int32_t tag : {kResultDigestTag, kResultDigestWithChoiceTag})
                node->ShortProps()->Remove_ByID(tag);
}

TResultsAgainstInputs CheckResultsAgainstInputs(const TPosition& position) {
    const TResultList& results = position.Results();
    TDigestsOf digests(position);
    TResultsAgainstInputs outcome = TResultsAgainstInputs::NothingToCheck;
    if (const std::string own = PositionDigest(position); !own.empty() && !SavedByThePreviousVersion(results))
        if (own != digests.Of(TInputDigestVersion::WithChoice)) return TResultsAgainstInputs::Differ;
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        const std::string withoutChoice = result->InputDigest(), withChoice = result->InputDigestWithChoice();
        if (withoutChoice.empty() && withChoice.empty()) continue;
        // Only a result with load positions is saved with a digest: one without has lost them.
        if (!IsCalculated(*result)) return TResultsAgainstInputs::Differ;
        if (!withoutChoice.empty() && withoutChoice != digests.Of(TInputDigestVersion::WithoutChoice))
            return TResultsAgainstInputs::Differ;
        if (!withChoice.empty() && withChoice != digests.Of(TInputDigestVersion::WithChoice))
            return TResultsAgainstInputs::Differ;
        outcome = TResultsAgainstInputs::Match;
    }
    return outcome;
}
