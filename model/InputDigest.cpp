#include "InputDigest.h"

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Tags of the channel part that name the chosen channel and bolt (TChannel::Typ, ::Screw).
constexpr int32_t kChannelTypTag = 1;
constexpr int32_t kChannelScrewTag = 4;

// The tag of the settings part that keeps the language the position was made in
// (TEinstellungen::LanguageID).
constexpr int32_t kSettingsLanguageTag = 3;

bool IsPartTag(const TUniversalObject& node, PositionPart::TPartNode part) {
    return node.TypID() == part.TypID && node.Name() == part.Name;
}

bool IsChoiceTag(const TUniversalObject& node, int32_t tag) {
    return IsPartTag(node, PositionPart::Channel) && (tag == kChannelTypTag || tag == kChannelScrewTag);
}

bool IsLanguageTag(const TUniversalObject& node, int32_t tag) {
    return IsPartTag(node, PositionPart::Einstellungen) && tag == kSettingsLanguageTag;
}

// What a digest leaves out of the inputs.
struct TDigestRule {
    bool withChoice = true;
    bool withLanguage = true;
};

// The node's kind, name, properties and children in stored form; node ids stay out, so that a
// copied position has the digest of its source.
void AddNode(TMemoryStream& bytes, const TUniversalObject& node, TDigestRule rule) {
    bytes.WriteValue<int32_t>(node.TypID());
    bytes.WriteValue<uint32_t>(static_cast<uint32_t>(node.Name().size()));
    bytes.Write(node.Name().data(), node.Name().size());
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (!p || (!rule.withChoice && IsChoiceTag(node, p->ID())) ||
                (!rule.withLanguage && IsLanguageTag(node, p->ID())))
                continue;
            p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    if (const TPropertyList* props = node.Props()) props->SaveTo_MemoryStream(bytes, kUniListVersion);
    if (const TUniversalList* children = node.ChildList()) {
        bytes.WriteValue<int32_t>(children->Count());
        for (int i = 0; i < children->Count(); ++i)
            if (const TUniversalObject* child = children->GetItem(i)) AddNode(bytes, *child, rule);
    }
}

std::string DigestOfInputs(const TPosition& position, TDigestRule rule) {
    TMemoryStream bytes;
    if (const TUniversalObject* node = position.UO())
        if (const TUniversalList* parts = node->ChildList())
            for (int i = 0; i < parts->Count(); ++i) {
                const TUniversalObject* part = parts->GetItem(i);
                if (part && !IsPartTag(*part, PositionPart::Results)) AddNode(bytes, *part, rule);
            }
    return Sha256Hex(bytes.Memory(), bytes.Size());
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
    return DigestOfInputs(position, {version == TInputDigestVersion::WithChoice, true});
}

std::string CalculationInputDigest(const TPosition& position) {
    return DigestOfInputs(position, {false, false});
}

namespace {

using NodeRefSlot::kPositionInputDigest;
using NodeRefSlot::kPositionSavedResults;
// The tags of the results' digests (TResult::InputDigest, ::InputDigestWithChoice).
constexpr int32_t kResultDigestTag = 9;
constexpr int32_t kResultDigestWithChoiceTag = 10;

// What a program changes of a position without changing the inputs the first version covers, in
// two digests tied to the position's digest: its result nodes (by their ids and load position
// counts), and the chosen channel and bolt (by their values). An edit in any version builds the
// candidates afresh without load positions, in nodes of new ids where the freed ones are not the
// last of the tree, and a choice writes another catalogue GUID; damage to the inputs leaves the
// saved nodes and values as they were (a flip in the stored frame of a choice changes its digest,
// not its value).
std::string MarkText(const std::string& text) { return Sha256Hex(text.data(), text.size()); }

std::string ResultNodesMark(const std::string& positionDigest, const TResultList& results) {
    std::string text = "results saved with " + positionDigest;
    for (int i = 0; i < results.Count(); ++i)
        if (const TUniversalObject* node = results.Items(i)->UO())
            text += " " + std::to_string(node->ID()) + ":" +
                    std::to_string(results.Items(i)->Laststellungslist().Count());
    return MarkText(text);
}

std::string ChoiceMark(const std::string& positionDigest, const TChannel& channel) {
    return MarkText("choice saved with " + positionDigest + " " + channel.Typ() + " " + channel.Screw());
}

std::string SavedResultsMark(const std::string& positionDigest, const TPosition& position) {
    return ResultNodesMark(positionDigest, position.Results()) + " " +
           ChoiceMark(positionDigest, position.Channel());
}

// A choice a program makes is written as a value (no bolt: an empty one); damage may take the
// value out.
bool ChoiceStoredAsValues(const TPosition& position) {
    const TUniversalObject* node = position.Channel().UO();
    const TPropertyList_Short* props = node ? node->ShortProps() : nullptr;
    return props && props->SearchProperty(kChannelTypTag) && props->SearchProperty(kChannelScrewTag);
}

// Files without the position's digest: each result's digests by their own version's rule.
TResultsAgainstInputs CheckResultsAlone(const TResultList& results, TDigestsOf& digests) {
    TResultsAgainstInputs outcome = TResultsAgainstInputs::NothingToCheck;
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        const std::string withoutChoice = result->InputDigest(), withChoice = result->InputDigestWithChoice();
        if (withoutChoice.empty() && withChoice.empty()) continue;
        if (!withoutChoice.empty() && withoutChoice != digests.Of(TInputDigestVersion::WithoutChoice))
            return TResultsAgainstInputs::Differ;
        if (!withChoice.empty() && withChoice != digests.Of(TInputDigestVersion::WithChoice))
            return TResultsAgainstInputs::Differ;
        outcome = TResultsAgainstInputs::Match;
    }
    return outcome;
}

// The inputs are not those this version saved. The previous version leaves exactly this behind
// when it changes the file: its calculated results stamped with the first version for the inputs
// as they are (the choice changed, or calculated again after an edit), or, after an edit, its
// candidates built afresh without the results that were saved; either way the mark no longer
// matches. Anything else is damage: a stale first-version digest, or changed inputs beside the
// result nodes and choice as they were saved. A position saved without results and edited by the
// previous version leaves only the changed inputs, as damage does: it is refused with damage, which
// the engineer mends by saving it in this version.
TResultsAgainstInputs CheckChangedInputs(const TPosition& position, const std::string& own,
                                         const std::string& mark, TDigestsOf& digests) {
    const TResultList& results = position.Results();
    bool calculated = false;
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        if (!IsCalculated(*result)) continue;
        calculated = true;
        if (result->InputDigest() != digests.Of(TInputDigestVersion::WithoutChoice))
            return TResultsAgainstInputs::Differ;
        // A second version that matches where the position's does not: the position's was damaged.
        if (result->InputDigestWithChoice() == digests.Of(TInputDigestVersion::WithChoice))
            return TResultsAgainstInputs::Differ;
    }
    // Without the mark (a file written before it was) an edit is told from damage by the results'
    // first-version digests alone.
    if (mark.empty())
        return calculated && ChoiceStoredAsValues(position) ? TResultsAgainstInputs::ChangedElsewhere
                                                            : TResultsAgainstInputs::Differ;
    const std::string::size_type space = mark.find(' ');
    if (space == std::string::npos) return TResultsAgainstInputs::Differ;
    const bool resultsChanged = mark.substr(0, space) != ResultNodesMark(own, results);
    const bool choiceChanged = mark.substr(space + 1) != ChoiceMark(own, position.Channel());
    if (choiceChanged && !ChoiceStoredAsValues(position)) return TResultsAgainstInputs::Differ;
    // Calculated results vouch by their first version for every input but the choice; without them
    // only candidates built afresh tell an edit. A choice alone that names no bolt any more cannot
    // be told from a bolt's GUID emptied by damage: a report without the bolt's proofs would pass.
    const bool choiceAlone = choiceChanged && !position.Channel().Screw().empty();
    const bool changedByAProgram =
        calculated ? resultsChanged || choiceAlone : resultsChanged && results.Count() > 0;
    return changedByAProgram ? TResultsAgainstInputs::ChangedElsewhere : TResultsAgainstInputs::Differ;
}

}  // namespace

void StampInputDigests(TPosition& position) {
    const TResultList& results = position.Results();
    TDigestsOf digests(position);
    const std::string own = digests.Of(TInputDigestVersion::WithChoice);
    SetNodeRefText(position.UO(), kPositionInputDigest, own);
    SetNodeRefText(position.UO(), kPositionSavedResults, SavedResultsMark(own, position));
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
    for (int32_t ref : {kPositionInputDigest, kPositionSavedResults}) RemoveNodeRef(position.UO(), ref);
    const TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i)
        if (TUniversalObject* node = results.Items(i)->UO(); node && node->ShortProps())
            for (int32_t tag : {kResultDigestTag, kResultDigestWithChoiceTag})
                node->ShortProps()->Remove_ByID(tag);
}

TResultsAgainstInputs CheckResultsAgainstInputs(const TPosition& position) {
    const TResultList& results = position.Results();
    // Only a result with load positions is saved with a digest, by either version: one without
    // has lost them.
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        if (!IsCalculated(*result) &&
            !(result->InputDigest().empty() && result->InputDigestWithChoice().empty()))
            return TResultsAgainstInputs::Differ;
    }
    TDigestsOf digests(position);
    const std::string own = NodeRefText(position.UO(), kPositionInputDigest);
    const std::string mark = NodeRefText(position.UO(), kPositionSavedResults);
    if (own.empty())
        return mark.empty() ? CheckResultsAlone(results, digests) : TResultsAgainstInputs::Differ;
    if (own != digests.Of(TInputDigestVersion::WithChoice))
        return CheckChangedInputs(position, own, mark, digests);
    return CheckResultsAlone(results, digests);
}

bool HoldsStoredResults(const TPosition& position) {
    const TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        if (IsCalculated(*result) || !result->InputDigest().empty() ||
            !result->InputDigestWithChoice().empty())
            return true;
    }
    return false;
}
