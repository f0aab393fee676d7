#include "ToolProject.h"

#include <cstdlib>

#include "CommonFolders.h"
#include "FileFailureText.h"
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
    if (!withBolts) return true;
    if (!LoadCatalogue(FScrews, kScrewsFileName, "bolt catalogue") ||
        !LoadCatalogue(FConnections, kScrewConnectFileName, "bolt connection catalogue"))
        return false;
    FHaveConnections = true;
    return true;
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
    // Only read, as every catalogue of the installation: a missing one stays missing.
    const std::string data = GetDataDir();
    if (!LoadCatalogueFile(FScrews, data, kScrewsFileName)) return false;
    FHaveConnections = LoadCatalogueFile(FConnections, data, kScrewConnectFileName);
    return true;
}

bool TToolProject::StoredResultsBelongToInputs() const {
    return CheckResultsAgainstInputs(*FPosition) != TResultsAgainstInputs::Differ;
}

void TToolProject::FollowProductMode() {
    const TProductMode mode = FPosition->ProductMode();
    FRails.SetProductMode(mode);
    FScrews.SetProductMode(mode);
    FConnections.SetProductMode(mode);
}
