#include "ToolProject.h"

#include <cstdlib>

#include "BoltAdmissibility.h"
#include "CommonFolders.h"
#include "InputDigest.h"
#include "UniErrors.h"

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
                    "cannot read project " + path + (reason.empty() ? "" : ": " + reason));
    }
    const int count = FProject.Positions().Count();
    FPosition = number <= count ? FProject.Positions().Position(static_cast<int>(number - 1)) : nullptr;
    FPositionIndex = static_cast<int>(number - 1);
    FPrintedValues = CheckPrintedValues(FProject, path);
    if (!FPosition)
        return Fail(kToolExitNoSuchPosition, "no position " + std::to_string(number) +
                                                 " (the project holds " + std::to_string(count) + ")");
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

bool TToolProject::StoredResultsBelongToInputs() const {
    return CheckResultsAgainstInputs(*FPosition) != TResultsAgainstInputs::Differ;
}

bool TToolProject::ChangedByEarlierVersion() const {
    return CheckResultsAgainstInputs(*FPosition) == TResultsAgainstInputs::ChangedElsewhere;
}

std::string TToolProject::PositionInTexts() const {
    return PositionInMessage(FPosition->Number(), FPositionIndex,
                             !FPrintedValues.PositionDiffers(FPositionIndex));
}

bool ChoiceNamesCatalogueEntries(const TPosition& position, const TDBRailsList& rails,
                                 const TDBScrewslist& screws) {
    // A program chooses from the catalogue, GUIDs as the catalogue spells them; damage to a GUID
    // names none, or by a changed letter case one that only looks the same.
    const TChannel& channel = position.Channel();
    if (!rails.GetRailByGUID(channel.Typ())) return false;
    return channel.Screw().empty() || screws.Objects().empty() || screws.GetScrewByGUID(channel.Screw());
}

bool TToolProject::ChoiceNamesCatalogueEntries() const {
    return ::ChoiceNamesCatalogueEntries(*FPosition, FRails, FScrews);
}

std::string TToolProject::RefusalOfStoredData(TStoredDataUse use) const {
    // Every reason at once: the engineer mends them in one visit to the program.
    std::string why;
    const auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : " ") + OneLineMessage(reason); };
    if (FPrintedValues.headerDiffers) add(HeaderNotAsSavedMessage(use));
    // The parts list and the tender texts list every position of the project, a drawing its own.
    std::vector<std::string> differing;
    for (int index : FPrintedValues.positionsDiffering)
        if (use == TStoredDataUse::Report || index == FPositionIndex)
            differing.push_back(PositionInMessage(std::string(), index, false));
    if (!differing.empty()) add(PositionValuesNotAsSavedMessage(differing, use));
    // Changed as the previous version changes a choice, or damaged as it would look: only a choice
    // of catalogue entries passes for that version's.
    const bool foreign =
        !StoredResultsBelongToInputs() || (ChangedByEarlierVersion() && !ChoiceNamesCatalogueEntries());
    if (foreign) {
        const std::vector<std::string> named{PositionInTexts()};
        if (!HoldsStoredResults(*FPosition))
            add(ForeignInputsMessage(named, use));
        else if (use == TStoredDataUse::Drawing)
            add(ForeignResultsNoDrawingMessage(named.front()));
        else
            add(ForeignResultsMessage(named, true));
    }
    return why;
}

std::string TToolProject::RefusalOfChosenBolts(TStoredDataUse use, bool everyPosition) const {
    const TBoltCatalogues catalogues{&FRails, &FScrews, FHaveConnections ? &FConnections : nullptr};
    const std::vector<std::string> refusals =
        ChosenBoltRefusals(FProject, everyPosition ? -1 : FPositionIndex, catalogues, FPrintedValues);
    return OneLineMessage(InadmissibleBoltsMessage(refusals, use));
}

void TToolProject::FollowProductMode() {
    const TProductMode mode = FPosition->ProductMode();
    FRails.SetProductMode(mode);
    FScrews.SetProductMode(mode);
    FConnections.SetProductMode(mode);
}
