#include "ToolProject.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "BoltAdmissibility.h"
#include "CommonFolders.h"
#include "InputDigest.h"
#include "NumberFormat.h"
#include "PrintedFieldsText.h"
#include "TextProvider.h"
#include "UniErrors.h"

namespace {

constexpr int kTextProjectUnreadable = 29004101;
constexpr int kTextProjectUnreadableBecause = 29004102;
constexpr int kTextNoSuchPosition = 29004103;

// In the interface language, or in plain English where no language module answers (dxf-export
// loads none).
std::string ToolText(int id, const std::vector<FormatArg>& args) {
    static const char* const kPlain[] = {"Cannot read the project %s.", "Cannot read the project %s: %s",
                                         "The project has no position %s: it holds %s."};
    std::string format = GetRes(id);
    if (format.empty()) format = kPlain[id - kTextProjectUnreadable];
    return FormatText(format, args);
}

}  // namespace

std::string OneLineMessage(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

bool ParseToolPositionNumber(const std::string& value, long& number) {
    char* end = nullptr;
    number = std::strtol(value.c_str(), &end, 10);
    return !value.empty() && *end == '\0' && number >= 1;
}

// The framework's own messages are not for the user: the failure's kind is, in the user's words.
TToolProject::TSilentFramework::TSilentFramework()
    : FOuter(SetUniListMessageSink(
          [](const std::string&, TMsgDlgType, unsigned, int) { return static_cast<int>(mrOk); })) {}

TToolProject::TSilentFramework::~TSilentFramework() { SetUniListMessageSink(std::move(FOuter)); }

TToolProject::TToolProject() = default;

TToolProject::~TToolProject() = default;

bool TToolProject::Fail(int code, std::string why) {
    FFailure = {code, std::move(why)};
    return false;
}

bool TToolProject::Open(const std::string& path, long number) {
    ClearUniListFailure();
    if (!FProject.LoadFromFile(path)) {
        TUniListFailureInfo failure = FirstUniListFailure();
        if (failure.Kind == TUniListFailure::None) failure.Kind = TUniListFailure::Damaged;
        const std::string reason = OneLineMessage(FileFailureReason(failure));
        return Fail(kToolExitProjectUnreadable,
                    reason.empty() ? ToolText(kTextProjectUnreadable, {path})
                                   : ToolText(kTextProjectUnreadableBecause, {path, reason}));
    }
    const int count = FProject.Positions().Count();
    FPosition = number <= count ? FProject.Positions().Position(static_cast<int>(number - 1)) : nullptr;
    FPositionIndex = static_cast<int>(number - 1);
    FPrintedValues = CheckPrintedValues(FProject);
    if (!FPosition)
        return Fail(kToolExitNoSuchPosition,
                    ToolText(kTextNoSuchPosition, {std::to_string(number), std::to_string(count)}));
    FResultsAgainstInputs = CheckResultsAgainstInputs(*FPosition);
    return true;
}

bool TToolProject::LoadCatalogues(bool withBolts) {
    // The lengths fix the anchor count of a standard length, the connections the bolts a channel
    // takes: without them a drawing or a report would be wrong, not merely shorter.
    if (!LoadCatalogue(FRails, kRailsFileName, "channel catalogue") ||
        !LoadCatalogue(FLengths, kRailsLengthFileName, "channel length catalogue"))
        return false;
    FHaveLengths = true;
    return !withBolts || LoadBoltCatalogues();
}

bool TToolProject::LoadCatalogue(TBaseList& list, const char* file, const char* what) {
    // The installation is only read: a missing catalogue is named, never replaced by an empty one.
    const std::string data = GetDataDir();
    ClearUniListFailure();
    if (LoadCatalogueFile(list, data, file)) return true;
    TUniListFailureInfo failure = FirstUniListFailure();
    if (list.LoadState() == TCatalogueLoadState::Missing)
        failure.Kind = TUniListFailure::FileNotFound;
    else if (failure.Kind == TUniListFailure::None)
        failure.Kind = TUniListFailure::Damaged;
    return Fail(kToolExitCatalogueMissing, "cannot read the " + std::string(what) + " " + data + file + ": " +
                                               OneLineMessage(FileFailureReason(failure)));
}

bool TToolProject::LoadBoltCatalogues() {
    if (!LoadCatalogue(FScrews, kScrewsFileName, "bolt catalogue")) return false;
    FHaveConnections = LoadCatalogue(FConnections, kScrewConnectFileName, "bolt connection catalogue");
    return FHaveConnections;
}

bool TToolProject::ChangedByEarlierVersion() const {
    return FResultsAgainstInputs == TResultsAgainstInputs::ChangedElsewhere;
}

std::string TToolProject::PositionInTexts() const {
    return PositionNamed(FPrintedValues, *FPosition, FPositionIndex);
}

namespace {

// Whether the position's chosen channel, and its bolt where it names one and the bolts were read
// (screws not empty), are entries of the catalogues as they spell them.
bool ChoiceNamesCatalogueEntries(const TPosition& position, const TDBRailsList& rails,
                                 const TDBScrewslist& screws) {
    // A program chooses from the catalogue, GUIDs as the catalogue spells them; damage to a GUID
    // names none, or by a changed letter case one that only looks the same.
    const TChannel& channel = position.Channel();
    if (!rails.GetRailByGUID(channel.Typ())) return false;
    return channel.Screw().empty() || screws.Objects().empty() || screws.GetScrewByGUID(channel.Screw());
}

// Why the position's stored results or inputs cannot be trusted (check: its results against its
// inputs); none where they can. Changed as the previous version changes a choice, or damaged as it
// would look: only a choice of catalogue entries passes for that version's.
std::optional<std::string> ForeignDataReason(const TPosition& position, TResultsAgainstInputs check,
                                             const std::string& named, TStoredDataUse use,
                                             const TDBRailsList& rails, const TDBScrewslist& screws) {
    const bool foreign =
        check == TResultsAgainstInputs::Differ || (check == TResultsAgainstInputs::ChangedElsewhere &&
                                                   !ChoiceNamesCatalogueEntries(position, rails, screws));
    if (!foreign) return std::nullopt;
    if (!HoldsStoredResults(position)) return ForeignInputsMessage({named}, use);
    if (use == TStoredDataUse::Drawing) return ForeignResultsNoDrawingMessage(named);
    return ForeignResultsMessage({named}, true);
}

TStoredDataUse UseOf(TPaper paper) {
    return paper == TPaper::Drawing ? TStoredDataUse::Drawing : TStoredDataUse::Report;
}

// A reason is never lost for want of its text: without a language module (dxf-export needs none)
// the texts are empty, and an empty refusal would print what it refuses.
std::string ReasonOrPlainWords(std::string reason, const std::string& plain) {
    return reason.empty() ? plain : OneLineMessage(std::move(reason));
}

}  // namespace

std::string TToolProject::RefusalOfStoredData(TPaper paper) const {
    // Every reason at once: the engineer mends them in one visit to the program.
    std::vector<std::string> reasons;
    if (PrintedBy(paper).header && FPrintedValues.HeaderDiffers())
        reasons.push_back(
            ReasonOrPlainWords(HeaderNotAsSavedRefusal(), "The project header is not as saved."));
    bool boltRefused = false;
    const TPositions& positions = FProject.Positions();
    for (int i = 0; i < positions.Count(); ++i) {
        if (i != FPositionIndex && !PrintedBy(paper).everyPosition) continue;
        TPositionReasons position = StoredDataReasons(i, paper);
        for (std::string& reason : position.storedData) reasons.push_back(std::move(reason));
        if (position.bolt.empty()) continue;
        reasons.push_back(std::move(position.bolt));
        boltRefused = true;
    }
    // What mends a refused bolt is the same for every position: said once, after them all.
    if (boltRefused)
        if (std::string consequence = InadmissibleBoltConsequence(UseOf(paper)); !consequence.empty())
            reasons.push_back(OneLineMessage(std::move(consequence)));
    std::string why;
    for (const std::string& reason : reasons) why += (why.empty() ? "" : " ") + reason;
    return why;
}

TToolProject::TPositionReasons TToolProject::StoredDataReasons(int index, TPaper paper) const {
    const TPosition& position = *FProject.Positions().Position(index);
    const TPrintedByPaper printed = PrintedBy(paper);
    const std::string named = PositionNamed(FPrintedValues, position, index);
    const std::string place = "Position " + std::to_string(index + 1);
    TPositionReasons reasons;
    const auto add = [&reasons, &place](std::string reason) {
        reasons.storedData.push_back(ReasonOrPlainWords(std::move(reason), place + " is not as saved."));
    };
    const TResultsAgainstInputs check =
        index == FPositionIndex ? FResultsAgainstInputs : CheckResultsAgainstInputs(position);
    if (std::optional<std::string> reason =
            ForeignDataReason(position, check, named, UseOf(paper), FRails, FScrews))
        add(std::move(*reason));
    const bool nameCounts = (index == FPositionIndex && printed.ownName) || printed.everyName;
    for (std::string& message : PositionValuesNotAsSavedRefusals(
             named, nameCounts && FPrintedValues.NameDiffers(index),
             printed.everyQuantity && FPrintedValues.QuantityDiffers(index), FPrintedValues.earlierDigests))
        add(std::move(message));
    if (TChosenBoltVerdict bolt = ChosenBoltVerdict(position, named, BoltCatalogues());
        bolt.admissibility != TBoltAdmissibility::Admissible)
        reasons.bolt =
            ReasonOrPlainWords(std::move(bolt.refusal), place + ": its bolt does not go with its channel.");
    return reasons;
}

TBoltCatalogues TToolProject::BoltCatalogues() const {
    return {&FRails, &FScrews, FHaveConnections ? &FConnections : nullptr};
}

void TToolProject::FollowProductMode() {
    const TProductMode mode = FPosition->ProductMode();
    FRails.SetProductMode(mode);
    FScrews.SetProductMode(mode);
    FConnections.SetProductMode(mode);
}
