#include "DesignSession.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "BoltAdmissibility.h"
#include "BoltChoice.h"
#include "CalcDriver.h"
#include "CalcSequence.h"
#include "DesignRules.h"
#include "FileAttributes.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "GoverningRail.h"
#include "InputDigest.h"
#include "PraxorRegistryOptions.h"
#include "PrintedFieldsText.h"
#include "ProjectEdits.h"
#include "PropertyFormat.h"
#include "RegistryHelper.h"

namespace {

// A missing or damaged file leaves the list empty and is reported. The framework's own messages of
// the failed read are not shown: the caller reports the problem once, in the user's words.
// The installation is only read: a missing file stays missing.
template <typename List>
std::unique_ptr<List> LoadCatalogue(const std::string& path, std::vector<TCatalogueLoadProblem>& problems) {
    auto list = std::make_unique<List>();
    bool loaded;
    {
        const TUniListThreadSink silent(
            [](const std::string&, TMsgDlgType, unsigned, int) { return static_cast<int>(mrOk); });
        loaded = list->LoadExisting(path);
    }
    if (!loaded)
        problems.push_back({list->LoadState() == TCatalogueLoadState::Missing
                                ? TCatalogueLoadProblem::TKind::Missing
                                : TCatalogueLoadProblem::TKind::Damaged,
                            path});
    return list;
}

template <typename List>
std::unique_ptr<List> OrEmpty(std::unique_ptr<List> list) {
    return list ? std::move(list) : std::make_unique<List>();
}

// A failed read is reported by several layers (the packed block, the list body, the file); the
// caller gets the first, innermost reason and shows one message. Plain messages pass on.
class TCollectFileFailures {
  public:
    TCollectFileFailures()
        : outer_(UniListSinkInForce()),
          sink_([this](const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx) {
              if (CurrentUniListFailure().Kind != TUniListFailure::None) return static_cast<int>(mrOk);
              return outer_ && *outer_ ? (*outer_)(msg, type, buttons, helpCtx) : 0;
          }) {
        ClearUniListFailure();
    }
    TCollectFileFailures(const TCollectFileFailures&) = delete;
    TCollectFileFailures& operator=(const TCollectFileFailures&) = delete;

  private:
    TSharedUniListSink outer_;
    TUniListThreadSink sink_;
};

}  // namespace

TDesignSession::TDesignSession()
    : FDBRailsLengthList(std::make_unique<TDBRailsLengthlist>()),
      FDBRailsList(std::make_unique<TDBRailsList>()),
      FDBScrewList(std::make_unique<TDBScrewslist>()),
      FDBScrewConnectionList(std::make_unique<TDBScrewConnectionlist>()) {}

TDesignSession::~TDesignSession() {
    if (FProject) FProject->SetOnDataChanged(nullptr);
    FCurrentPosition = nullptr;
}

// ---- observers ------------------------------------------------------------------------------------

void TDesignSession::AddObserver(ISessionObserver* observer) {
    if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TDesignSession::RemoveObserver(ISessionObserver* observer) {
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

template <typename F>
void TDesignSession::Notify(F f) {
    ++FNotifying;
    // An observer may remove itself (or another) while being told: the list is copied.
    const std::vector<ISessionObserver*> observers = FObservers;
    for (ISessionObserver* observer : observers)
        if (std::find(FObservers.begin(), FObservers.end(), observer) != FObservers.end()) f(*observer);
    --FNotifying;
}

void TDesignSession::AttachChangeHandler() {
    // The notice runs the protocol for a change marked by anyone but the session (a tool or a test
    // that writes a position itself); the session's own edits run theirs from RecordEdit.
    if (FProject)
        FProject->SetOnDataChanged([this](void*, bool) {
            if (FMarking) return;
            // A change marked by someone else edits what the file held.
            FKeepOpenedChoice = false;
            RunChangeProtocol();
        });
}

void TDesignSession::DetachChangeHandler() {
    if (FProject) FProject->SetOnDataChanged(nullptr);
}

// ---- catalogues -------------------------------------------------------------------------------------

std::vector<TCatalogueLoadProblem> TDesignSession::LoadCatalogues(const std::string& dataDir) {
    std::vector<TCatalogueLoadProblem> problems;
    FDBRailsLengthList = LoadCatalogue<TDBRailsLengthlist>(dataDir + kRailsLengthFileName, problems);
    FDBRailsList = LoadCatalogue<TDBRailsList>(dataDir + kRailsFileName, problems);
    if (!IsSupervisorRails()) {
        for (int i = static_cast<int>(FDBRailsList->Objects().size()) - 1; i >= 0; --i) {
            TDBRail* rail = FDBRailsList->Items(i);
            if (rail && rail->IsSupervisor()) FDBRailsList->RemoveObject(rail);
        }
    }
    // The candidate channels, and with them the first plausible one, follow the order of the
    // channels' names, as the channel list shows them.
    FDBRailsList->Sort();
    FDBScrewList = LoadCatalogue<TDBScrewslist>(dataDir + kScrewsFileName, problems);
    FDBScrewConnectionList = LoadCatalogue<TDBScrewConnectionlist>(dataDir + kScrewConnectFileName, problems);
    if (FCurrentPosition) {
        const TProductMode mode = FCurrentPosition->ProductMode();
        FDBRailsList->SetProductMode(mode);
        FDBScrewList->SetProductMode(mode);
        FDBScrewConnectionList->SetProductMode(mode);
    }
    return problems;
}

void TDesignSession::SetCatalogues(std::unique_ptr<TDBRailsList> rails,
                                   std::unique_ptr<TDBRailsLengthlist> lengths,
                                   std::unique_ptr<TDBScrewslist> screws,
                                   std::unique_ptr<TDBScrewConnectionlist> connections) {
    FDBRailsList = OrEmpty(std::move(rails));
    FDBRailsList->Sort();
    FDBRailsLengthList = OrEmpty(std::move(lengths));
    FDBScrewList = OrEmpty(std::move(screws));
    FDBScrewConnectionList = OrEmpty(std::move(connections));
    if (FCurrentPosition) FollowProductMode();
}

void TDesignSession::FollowProductMode() {
    if (!FCurrentPosition) return;
    const TProductMode mode = FCurrentPosition->ProductMode();
    FProductModeOld = mode;
    FDBRailsList->SetProductMode(mode);
    FDBScrewList->SetProductMode(mode);
    FDBScrewConnectionList->SetProductMode(mode);
}

void TDesignSession::SetDesignMethod(TProductMode mode) {
    if (!FCurrentPosition) return;
    FProductModeOld = FCurrentPosition->ProductMode();
    FCurrentPosition->Einstellungen().SetBemessungsverfahren(mode);
    FDBRailsList->SetProductMode(mode);
    FDBScrewList->SetProductMode(mode);
    FDBScrewConnectionList->SetProductMode(mode);
}

// ---- files ------------------------------------------------------------------------------------------

void TDesignSession::NewPositionInLanguage(int languageId) {
    FCurrentPosition = FProject->Positions().NewPosition();
    FCurrentPosition->SetNumber(std::string());
    FCurrentPosition->SetAnzahl(1);
    FCurrentPosition->Einstellungen().SetLanguageID(languageId);
}

void TDesignSession::CreateProject(const std::string& newName, int languageId) {
    // Edits still waiting for their refresh belong to the project being replaced.
    FPending.clear();
    FKeepOpenedChoice = false;
    FKeptResultInputs.clear();
    FChoiceWithoutResults.clear();
    DetachChangeHandler();
    FCurrentPosition = nullptr;
    FProject = std::make_unique<TProject>();
    FProject->SetFileName(newName);
    FProject->SetBauvorhaben(std::string());
    TPraxorRegistry options;
    options.Load();
    FProject->SetAnschrift(options.Anschrift);
    FProject->SetBearbeiter(options.Bearbeiter);
    FProject->SetSaved(false);
    FProject->SetDatum(NowAsDateTime());
    AttachChangeHandler();
    NewPositionInLanguage(languageId);
}

void TDesignSession::New(const std::string& newName, int languageId) {
    if (!FProject) {
        CreateProject(newName, languageId);
    } else {
        FPending.clear();
        FKeepOpenedChoice = false;
        FKeptResultInputs.clear();
        FChoiceWithoutResults.clear();
        DetachChangeHandler();
        FProject->SetFileName(newName);
        FProject->SetBauvorhaben(std::string());
        FCurrentPosition = nullptr;
        FProject->Positions().Clear();
        NewPositionInLanguage(languageId);
    }
    FProject->SetChanged(false);
    FProject->SetSaved(false);
    FProject->SetLastChangedItem(ciFullRefresh);
    AttachChangeHandler();
    FollowProductMode();
    Notify([](ISessionObserver& o) { o.DocumentReplaced(); });
}

std::unique_ptr<TProject> TDesignSession::ReadProjectFile(const std::string& path,
                                                          TUniListFailureInfo& failure) const {
    failure = TUniListFailureInfo{};
    auto project = std::make_unique<TProject>();
    bool loaded = false;
    {
        TCollectFileFailures collect;
        loaded = IsExistingFile(path) && project->LoadFromFile(path);
        failure = FirstUniListFailure();
    }
    if (loaded) return project;
    if (failure.Kind == TUniListFailure::None) failure.Kind = TUniListFailure::Damaged;
    failure.Writing = false;
    return nullptr;
}

void TDesignSession::Adopt(std::unique_ptr<TProject> project, const std::string& path) {
    if (!project) return;
    // Edits still waiting for their refresh belong to the project being replaced.
    FPending.clear();
    DetachChangeHandler();
    FCurrentPosition = nullptr;
    // The project before stays alive until the observers have let go of it.
    const std::unique_ptr<TProject> previous = std::move(FProject);
    FProject = std::move(project);
    FForeignResults.clear();
    FOpeningWarnings.clear();
    const TPrintedValuesCheck printed = CheckPrintedValues(*FProject);
    DropForeignResults(printed);
    if (const std::vector<std::string> bolts = ::ChosenBoltRefusals(*FProject, -1, BoltCatalogues(), printed);
        !bolts.empty())
        FOpeningWarnings.push_back(InadmissibleBoltsMessage(bolts, TStoredDataUse::Opening));
    DropPrintedValuesDigests(*FProject);
    FProject->SetFileName(path);
    if (FProject->Positions().Count() == 0) FProject->Positions().NewPosition();
    FCurrentPosition = FProject->Positions().First();
    AttachChangeHandler();
    FKeepOpenedChoice = true;
    RecordOpenedResults();
    // After the record: a position the rules correct holds inputs its stored results were not
    // calculated for, and its first refresh starts its candidates afresh.
    StandingDesignRules(*FCurrentPosition);
    // The digests were read to be checked (DropForeignResults, RecordOpenedResults); the project
    // keeps none, so that its own later changes never read as another program's.
    for (int i = 0; i < FProject->Positions().Count(); ++i)
        if (TPosition* position = FProject->Positions().Position(i)) DropInputDigests(*position);
    FProject->SetChanged(false);
    FProject->SetLastChangedItem(ciFullRefresh);
    FProject->SetSaved(true);
    // Values shown that are not those of the file (as the warning names them) are what a save
    // stores: the project counts as changed, so that closing asks and the file can be mended.
    if (!printed.AllAsSaved()) MarkChanged();
    FollowProductMode();
    Notify([](ISessionObserver& o) { o.DocumentReplaced(); });
}

bool TDesignSession::Open(const std::string& path, TUniListFailureInfo& failure) {
    std::unique_ptr<TProject> read = ReadProjectFile(path, failure);
    if (!read) return false;
    Adopt(std::move(read), path);
    return true;
}

void TDesignSession::DropForeignResults(const TPrintedValuesCheck& printed) {
    std::vector<std::string> foreignResults, foreignInputs, changedAfterCalculation, changedUncalculated;
    for (int i = 0; i < FProject->Positions().Count(); ++i) {
        TPosition* position = FProject->Positions().Position(i);
        if (!position) continue;
        const std::string named = PositionNamed(printed, *position, i);
        const TResultsAgainstInputs check = CheckResultsAgainstInputs(*position);
        if (check == TResultsAgainstInputs::Differ) {
            FForeignResults.push_back(named);
            // Told as what it holds: results that do not belong, or only inputs.
            (HoldsStoredResults(*position) ? foreignResults : foreignInputs).push_back(named);
        } else if (check == TResultsAgainstInputs::ChangedElsewhere) {
            (HoldsStoredResults(*position) ? changedAfterCalculation : changedUncalculated).push_back(named);
        } else {
            continue;
        }
        TResultList& results = position->Results();
        for (int r = 0; r < results.Count(); ++r) results.Items(r)->Clear();
    }
    if (!foreignResults.empty()) FOpeningWarnings.push_back(ForeignResultsMessage(foreignResults, false));
    if (!foreignInputs.empty())
        FOpeningWarnings.push_back(ForeignInputsMessage(foreignInputs, TStoredDataUse::Opening));
    if (!changedAfterCalculation.empty())
        FOpeningWarnings.push_back(ChangedByEarlierVersionMessage(changedAfterCalculation, false, true));
    if (!changedUncalculated.empty())
        FOpeningWarnings.push_back(ChangedByEarlierVersionMessage(changedUncalculated, false, false));
    for (std::string& warning : PrintedValuesWarnings(*FProject, printed))
        FOpeningWarnings.push_back(std::move(warning));
}

TBoltCatalogues TDesignSession::BoltCatalogues() const {
    return {FDBRailsList.get(), FDBScrewList.get(), FDBScrewConnectionList.get()};
}

std::string TDesignSession::RefusalOfChosenBolts(TPaper paper) const {
    if (!FProject) return {};
    const bool everyPosition = PrintedBy(paper).everyPosition;
    int current = -1;
    for (int i = 0; i < FProject->Positions().Count(); ++i)
        if (FProject->Positions().Position(i) == FCurrentPosition) current = i;
    if (!everyPosition && current == -1) return {};
    // The names are the engineer's own by now: the digests of the file went when it was opened.
    const std::vector<std::string> refusals =
        ::ChosenBoltRefusals(*FProject, everyPosition ? -1 : current, BoltCatalogues(), {});
    return InadmissibleBoltsMessage(refusals, TStoredDataUse::Opening);
}

void TDesignSession::RecordOpenedResults() {
    FKeptResultInputs.clear();
    FChoiceWithoutResults.clear();
    for (int i = 0; i < FProject->Positions().Count(); ++i) {
        const TPosition* position = FProject->Positions().Position(i);
        if (position && CheckResultsAgainstInputs(*position) == TResultsAgainstInputs::Match)
            FKeptResultInputs[position] = CalculationInputDigest(*position);
    }
}

bool TDesignSession::HoldsKeptResults() const {
    // Compared with the inputs as they stand: an edit whose refresh is still to come has changed
    // them already.
    return FCurrentPosition && KeepsResults(*FCurrentPosition);
}

bool TDesignSession::KeepsResults(const TPosition& position) const {
    const auto opened = FKeptResultInputs.find(&position);
    return opened != FKeptResultInputs.end() && opened->second == CalculationInputDigest(position);
}

bool TDesignSession::SaveAs(const std::string& path) {
    RunPendingChanges();
    // A failed write keeps the project changed and unsaved, so that nothing unsaved passes for saved.
    if (!FProject || path.empty() || !FProject->SaveToFile(path)) return false;
    FProject->SetFileName(path);
    FProject->SetChanged(false);
    FProject->SetSaved(true);
    return true;
}

// ---- options -----------------------------------------------------------------------------------------

TDesignSession::TInputsOfPositions TDesignSession::InputsOfPositions() const {
    TInputsOfPositions inputs;
    if (!FProject) return inputs;
    for (int i = 0; i < FProject->Positions().Count(); ++i)
        if (const TPosition* position = FProject->Positions().Position(i))
            inputs[position] = CalculationInputDigest(*position);
    return inputs;
}

TDesignSession::TOptionsOutcome TDesignSession::TakeConfirmedOptions(const TInputsOfPositions& before,
                                                                     bool limitChanged) {
    TOptionsOutcome outcome;
    if (!FProject) return outcome;
    RunPendingChanges();
    for (int i = 0; i < FProject->Positions().Count(); ++i) {
        TPosition* position = FProject->Positions().Position(i);
        if (!position) continue;
        const auto was = before.find(position);
        const bool written = was != before.end() && was->second != CalculationInputDigest(*position);
        outcome.inputsChanged = outcome.inputsChanged || written;
        if (!written && !limitChanged) continue;
        if (DropResultsKeepingTheChoice(*position))
            outcome.resultsDropped.push_back(PositionInMessage(position->Number(), i, true));
        if (position == FCurrentPosition) outcome.currentStartsAfresh = true;
    }
    // The file holds what the project no longer does: closing asks, and a save stores it.
    if (outcome.inputsChanged || !outcome.resultsDropped.empty()) MarkChanged();
    return outcome;
}

bool TDesignSession::DropResultsKeepingTheChoice(TPosition& position) {
    const TResultList& results = position.Results();
    bool held = false;
    for (int r = 0; r < results.Count(); ++r)
        held = held || results.Items(r)->Laststellungslist().Count() > 0;
    FKeptResultInputs.erase(&position);
    FChoiceWithoutResults.insert(&position);
    if (&position != FCurrentPosition) {
        // Its candidates are built afresh at the switch to it.
        position.Results().Clear();
        return held;
    }
    position.Bracket().ClearPressurePoints();
    BuildResultList();
    CheckPlausibility();
    if (!IsPlausibleCandidate(position.Channel().Typ())) {
        SetFirstPlausibleRail();
        position.Channel().SetScrew(std::string());
    }
    return held;
}

// ---- edits and the change protocol --------------------------------------------------------------

bool TDesignSession::SelectPosition(TPosition* position) {
    if (!FProject || !position || position == FCurrentPosition || FRunPinned) return false;
    RunPendingChanges();
    FCurrentPosition = position;
    Notify([](ISessionObserver& o) { o.PositionSwitched(); });
    // A look at another position changes nothing of the project: its protocol runs without the
    // mark, so that the caption and the question on closing stay as they were.
    FProject->SetLastChangedItem(ciPositionSwitched);
    RunChangeProtocol();
    return true;
}

TPosition* TDesignSession::AddPosition(const TPosition* source, const std::string& name, int languageId) {
    if (!FProject) return nullptr;
    RunPendingChanges();
    TPosition* added = ::AddPosition(*FProject, source, name, languageId);
    if (!added) return nullptr;
    // A copy is the same design: its results belong to its inputs exactly as the source's do.
    if (source) {
        const auto kept = FKeptResultInputs.find(source);
        if (kept != FKeptResultInputs.end() && KeepsResults(*source)) FKeptResultInputs[added] = kept->second;
        if (FChoiceWithoutResults.count(source)) FChoiceWithoutResults.insert(added);
    }
    RecordEdit(ciPositionEdited);
    return added;
}

bool TDesignSession::RemovePosition(TPosition* position) {
    if (!FProject || !position || FRunPinned) return false;
    RunPendingChanges();
    TPositions& positions = FProject->Positions();
    bool held = false;
    TPosition* next = nullptr;
    for (int i = 0; i < positions.Count(); ++i) {
        if (positions.Position(i) == position)
            held = true;
        else if (!next)
            next = positions.Position(i);
    }
    if (!held || !next) return false;
    const bool switching = next != FCurrentPosition;
    // The next position is current before the removed one is freed: nothing the observers or the
    // refresh read can reach the freed one.
    if (switching) FCurrentPosition = next;
    // A position made later at the same address holds nothing that was opened.
    FKeptResultInputs.erase(position);
    FChoiceWithoutResults.erase(position);
    positions.RemovePosition(position);
    if (switching) {
        Notify([](ISessionObserver& o) { o.PositionSwitched(); });
        FProject->SetLastChangedItem(ciPositionSwitched);
    } else {
        // The current position stays, but the project lost one: closing must ask to save it.
        FProject->SetLastChangedItem(ciPositionEdited);
    }
    FProject->SetChanged(true);
    return true;
}

void TDesignSession::Apply(const TSessionEdit& edit) {
    if (!FProject || !FCurrentPosition) return;
    if (edit.write) edit.write(*FCurrentPosition);
    RecordEdit(edit.item);
}

void TDesignSession::ApplyToProject(const TProjectEdit& edit) {
    // The protocol that follows refreshes the current position: without one there is no session
    // to edit.
    if (!FProject || !FCurrentPosition) return;
    if (edit.write) edit.write(*FProject);
    RecordEdit(edit.item);
}

TSessionEdit TDesignSession::DesignMethodEdit(TProductMode mode) {
    const int item = mode == pmUSA_imperial ? ciDesignMethodUSImperial
                     : mode == pmUSA_metric ? ciDesignMethodUSMetric
                                            : ciDesignMethodEurope;
    return {item, [this, mode](TPosition&) { SetDesignMethod(mode); }};
}

void TDesignSession::RecordEdit(int item) {
    // The session runs the protocol of its edits itself, once for however many arrive before it
    // runs.
    FKeepOpenedChoice = false;
    MarkChanged();
    FPending.push_back(item);
    // An edit made while a change is refreshed (a list that falls back as a panel fills it again)
    // waits for its turn when that refresh has ended; the item being refreshed stays the project's.
    if (FRefreshing) return;
    FProject->SetLastChangedItem(item);
    if (FPending.size() > 1) return;
    if (FDeferral)
        FDeferral([this] { RunPendingChanges(); });
    else
        RunPendingChanges();
}

void TDesignSession::MarkChanged() {
    const bool outer = std::exchange(FMarking, true);
    FProject->SetChanged(true);
    FMarking = outer;
}

void TDesignSession::RecordResult() {
    if (!FProject) return;
    MarkChanged();
    Notify([](ISessionObserver& o) { o.ResultRecorded(); });
}

void TDesignSession::ChooseChannel(const std::string& guid) {
    if (!FCurrentPosition) return;
    const TChannel& channel = FCurrentPosition->Channel();
    const std::string typ = channel.Typ();
    const std::string bolt = channel.Screw();
    const int32_t anchors = channel.Ankeranzahl();
    ::ChooseChannel(*FCurrentPosition, guid, FDBRailsList.get(), FDBRailsLengthList.get());
    TakeCalculatedBolt();
    if (channel.Typ() != typ || channel.Ankeranzahl() != anchors || channel.Screw() != bolt) RecordResult();
}

void TDesignSession::TakeCalculatedBolt() {
    TChannel& channel = FCurrentPosition->Channel();
    const TResult* result = FCurrentPosition->Results().GetResultByChannelGUID(channel.Typ());
    // The utilisation shown for the channel is that of this bolt: the result bar and the papers
    // name the same one. A channel without a calculated result keeps the bolt it has.
    if (result && result->Laststellungslist().Count() > 0 && result->ErrorValue() == 0)
        channel.SetScrew(result->ScrewGUID());
}

void TDesignSession::KeepCalculatedResults() {
    if (!FCurrentPosition) return;
    FKeptResultInputs[FCurrentPosition] = CalculationInputDigest(*FCurrentPosition);
    FChoiceWithoutResults.erase(FCurrentPosition);
    RecordResult();
}

void TDesignSession::ChooseBolt(const std::string& guid) {
    if (!FCurrentPosition || FCurrentPosition->Channel().Screw() == guid) return;
    FCurrentPosition->Channel().SetScrew(guid);
    RecordResult();
}

void TDesignSession::NameCalculatedBolt(const std::string& bolt) {
    if (!FCurrentPosition || bolt.empty()) return;
    TResult* result = FCurrentPosition->Results().GetResultByChannelGUID(FCurrentPosition->Channel().Typ());
    if (!result || result->Laststellungslist().Count() == 0 || result->ErrorValue() != 0 ||
        !result->ScrewGUID().empty())
        return;
    result->SetScrewGUID(bolt);
    if (FCurrentPosition->Channel().Screw() == bolt) return;
    FCurrentPosition->Channel().SetScrew(bolt);
    RecordResult();
}

void TDesignSession::RunPendingChanges() {
    // A refresh in progress runs what arrived meanwhile itself, when it has ended.
    if (FRefreshing) return;
    while (!FPending.empty()) {
        if (!FProject || !FCurrentPosition) {
            FPending.clear();
            return;
        }
        const int item = FPending.front();
        FPending.erase(FPending.begin());
        RefreshChange(item);
    }
}

void TDesignSession::RunChangeProtocol() {
    if (!FProject || !FCurrentPosition) return;
    const int item = FProject->LastChangedItem();
    if (FRefreshing) {
        // Marked by someone else while a change is refreshed: it waits for its turn, and the
        // item being refreshed stays the project's.
        FPending.push_back(item);
        FProject->SetLastChangedItem(FRefreshingItem);
        return;
    }
    // Edits applied before this one are refreshed first, in their order.
    RunPendingChanges();
    RefreshChange(item);
    RunPendingChanges();
}

void TDesignSession::RefreshChange(int item) {
    FProject->SetLastChangedItem(item);
    TDesignRuleOutcome implied;
    {
        const bool outer = std::exchange(FRefreshing, true);
        const int outerItem = std::exchange(FRefreshingItem, item);
        const bool outerRefused = std::exchange(FRefused, false);
        implied = ApplyDesignRules(*FCurrentPosition, item, RuleContext());
        Notify([item](ISessionObserver& o) { o.ChangeApplied(item); });
        if (FRefresh) {
            ++FNotifying;
            FRefresh(item);
            --FNotifying;
        }
        const bool refused = FRefused;
        if (refused)
            FProject->SetLastChangedItem(ciFullRefresh);
        else
            FinishChange(item);
        FRefused = outerRefused;
        FRefreshingItem = outerItem;
        FRefreshing = outer;
        if (refused) return;
    }
    // What the rules implied beyond this change is heard as a change of its own.
    if (implied.followingChange != 0) RecordEdit(implied.followingChange);
}

TDesignRuleContext TDesignSession::RuleContext() const {
    return {FProductModeOld, IsSupervisorReinitValues(), FDBRailsList.get(), FDBRailsLengthList.get()};
}

void TDesignSession::FinishChange(int item) {
    TPosition& position = *FCurrentPosition;
    if (IsProjectTextItem(item)) {
        // Names, numbers, the quantity and the header's texts are no input of the design: the
        // candidates, their results, the channel and the bolt chosen on them all stay.
        FProject->SetLastChangedItem(ciFullRefresh);
        Notify([item](ISessionObserver& o) { o.DataChanged(item); });
        return;
    }
    // Nothing was edited since the open (the window's first activation): what the file holds
    // stays chosen, the choices saved with it are the engineer's input.
    // (The open may have marked the project changed itself, for values not as saved: no edit.)
    const bool firstRefresh = std::exchange(FKeepOpenedChoice, false) && item == ciFullRefresh;
    // So do the results a position was opened with, where they belong to its inputs, with the
    // channel and bolt chosen on them: at that refresh and whenever the engineer switches to it,
    // since a switch edits nothing. Any other change starts the candidates afresh.
    const bool switched = item == ciPositionSwitched;
    const bool keepResults = (firstRefresh || switched) && KeepsResults(position);
    // A position whose results the options dropped keeps its channel and bolt through switches,
    // until it is edited.
    const bool choiceWithoutResults = switched && FChoiceWithoutResults.count(&position) > 0;
    if (!switched) FChoiceWithoutResults.erase(&position);
    if (!keepResults) {
        FKeptResultInputs.erase(&position);
        position.Bracket().ClearPressurePoints();
        BuildResultList();
    }
    CheckPlausibility();
    if (!(firstRefresh || keepResults || choiceWithoutResults) ||
        !IsPlausibleCandidate(position.Channel().Typ())) {
        SetFirstPlausibleRail();
        // Every edit drops the bolt chosen in the results overview.
        position.Channel().SetScrew(std::string());
    }
    FProject->SetLastChangedItem(ciFullRefresh);
    Notify([item](ISessionObserver& o) { o.DataChanged(item); });
}

void TDesignSession::BuildResultList() {
    if (!FCurrentPosition) return;
    TResultList& results = FCurrentPosition->Results();
    results.Clear();
    const TChannel& channel = FCurrentPosition->Channel();
    if (channel.EinzelSchiene()) {
        results.NewResult()->SetRailGUID(channel.Typ());
        return;
    }
    const bool us = IsUSMode(FCurrentPosition->ProductMode());
    const bool dynamic = FCurrentPosition->Loads().DynamischeBelastung();
    const bool supervisor = IsSupervisorRails();
    for (const auto& rail : FDBRailsList->Objects()) {
        if (rail->Material() != channel.Material()) continue;
        if (rail->IsDynamic() != dynamic) continue;
        if (us && !rail->ShowInUSVersion()) continue;
        if (rail->IsSupervisor() && !supervisor) continue;
        results.NewResult()->SetRailGUID(rail->GUID());
    }
}

void TDesignSession::CheckPlausibility() {
    if (!FCurrentPosition) return;
    FPlausibility.CheckPlausibilities(FDBRailsList.get(), FDBRailsLengthList.get(), FDBScrewList.get(),
                                      FDBScrewConnectionList.get(), *FCurrentPosition);
}

const TPlausibility* TDesignSession::ShownPlausibility(bool* keep) const {
    if (keep) *keep = false;
    if (!FCurrentPosition) return nullptr;
    if (FCurrentPosition->Channel().EinzelSchiene()) {
        const TResult* result =
            FCurrentPosition->Results().GetResultByChannelGUID(FCurrentPosition->Channel().Typ());
        if (!result) {
            if (keep) *keep = true;
            return nullptr;
        }
        const TPlausibilityList& list = result->PlausibilityList();
        return list.Count() == 0   ? nullptr
               : list.Count() == 1 ? list.Items(0)
                                   : list.GetHardestPlausibility();
    }
    const TPlausibility* shown = GetHardestPlausibility();
    return shown ? shown : GetCommonPlausibility();
}

const TPlausibility* TDesignSession::GetHardestPlausibility() const {
    if (!FCurrentPosition) return nullptr;
    const TResultList& results = FCurrentPosition->Results();
    const TPlausibility* hardest = nullptr;
    for (int i = 0; i < results.Count(); ++i) {
        const TPlausibility* p = results.Items(i)->PlausibilityList().GetHardestPlausibility();
        if (p && (!hardest || p->PlausibilityType() > hardest->PlausibilityType())) hardest = p;
    }
    if (hardest &&
        (hardest->PlausibilityType() == ptGlobalHinweis || hardest->PlausibilityType() == ptGlobalError))
        return hardest;
    return nullptr;
}

const TPlausibility* TDesignSession::GetCommonPlausibility() const {
    if (!FCurrentPosition) return nullptr;
    const TResultList& results = FCurrentPosition->Results();
    if (results.Count() == 0) return nullptr;
    const TPlausibilityList& first = results.Items(0)->PlausibilityList();
    for (int m = 0; m < first.Count(); ++m) {
        const TPlausibility* candidate = first.Items(m);
        int count = 1;
        for (int r = 1; r < results.Count(); ++r) {
            const TPlausibilityList& other = results.Items(r)->PlausibilityList();
            for (int k = 0; k < other.Count(); ++k)
                if (other.Items(k)->PlausibilityCode() == candidate->PlausibilityCode()) ++count;
        }
        if (count == results.Count()) return candidate;
    }
    return nullptr;
}

namespace {
// Without a message or with hints only.
bool IsPlausible(const TResult& result) {
    const TPlausibility* hardest = result.PlausibilityList().GetHardestPlausibility();
    return !hardest || hardest->PlausibilityType() == ptLokalHinweis ||
           hardest->PlausibilityType() == ptGlobalHinweis;
}
}  // namespace

void TDesignSession::SetFirstPlausibleRail() {
    if (!FCurrentPosition) return;
    const TResultList& results = FCurrentPosition->Results();
    for (int i = 0; i < results.Count(); ++i) {
        const TResult* result = results.Items(i);
        if (IsPlausible(*result)) {
            FCurrentPosition->Channel().SetTyp(result->RailGUID());
            return;
        }
    }
}

bool TDesignSession::IsPlausibleCandidate(const std::string& guid) const {
    const TResult* result =
        FCurrentPosition ? FCurrentPosition->Results().GetResultByChannelGUID(guid) : nullptr;
    return result && IsPlausible(*result);
}

// ---- calculation ------------------------------------------------------------------------------------

bool TDesignSession::PrepareCalculation() {
    RunPendingChanges();
    if (!FCurrentPosition) return false;
    // A list built afresh (after a failed run emptied it) has neither edge distances nor
    // plausibility messages yet: without the checks CanCalc would pass channels with errors.
    if (FCurrentPosition->Results().Count() == 0) {
        BuildResultList();
        CheckPlausibility();
    }
    return CanCalc(*FCurrentPosition);
}

void TDesignSession::FinishCalculation(bool keepChannel, int utilisationLimit) {
    if (!FCurrentPosition) return;
    CheckPlausibility();
    if (!keepChannel || !CurrentChoicePasses(*FCurrentPosition, utilisationLimit))
        FCurrentPosition->Channel().SetTyp(
            GoverningRailGUID(*FCurrentPosition, FCurrentPosition->Channel().Typ(), utilisationLimit));
    TakeCalculatedBolt();
    // The results belong to the inputs as they stand: a switch to another position and back keeps
    // them and the choices made on them.
    FKeptResultInputs[FCurrentPosition] = CalculationInputDigest(*FCurrentPosition);
    FChoiceWithoutResults.erase(FCurrentPosition);
    RecordResult();
}

int32_t TDesignSession::Calculate(ICalcRun& run, int utilisationLimit, bool keepChannel) {
    if (FRunPinned) return kSessionCalculationRefused;
    if (!PrepareCalculation()) return kSessionNothingToCalculate;
    TPosition& position = *FCurrentPosition;
    // Every channel is calculated with the bolt the bolt choice offers for it, so that the
    // utilisation shown and the governing channel include the bolt's verifications. The result
    // bar's run calculates the current channel with the chosen bolt, so that both can stay
    // (FinishCalculation).
    TPraxorRegistry options;
    options.Load();
    OfferBolts(
        position,
        {FDBRailsList.get(), FDBRailsLengthList.get(), FDBScrewList.get(), FDBScrewConnectionList.get()},
        options.NonLagerware, keepChannel);
    // The answer replaces the results kept so far; a run that succeeds keeps its own
    // (FinishCalculation).
    FKeptResultInputs.erase(&position);
    PinForRun(true);
    const uint64_t started = ++FRunsStarted;
    // The pin keeps the run's position current: the session, as the target, names it when the
    // answer comes.
    const bool running = StartCalculationRun(run, position, FDBRailsList.get(), kCalcAllResults, *this,
                                             [this, keepChannel, utilisationLimit](TCalcOutcome& o) {
                                                 return EndCalculation(o, keepChannel, utilisationLimit);
                                             });
    if (!running) {
        --FRunsStarted;
        PinForRun(false);
        return kSessionCalculationRefused;
    }
    return FRunsEnded == started ? FLastRunCode : kSessionCalculationRunning;
}

int32_t TDesignSession::Calculate(const std::string& libraryPath, std::mutex& lock, int utilisationLimit,
                                  bool keepChannel) {
    TCalcRunHere here(libraryPath, lock);
    return Calculate(here, utilisationLimit, keepChannel);
}

int32_t TDesignSession::EndCalculation(TCalcOutcome& outcome, bool keepChannel, int utilisationLimit) {
    PinForRun(false);
    // The run has taken the answer into the position (or emptied its results).
    const int32_t code = outcome.code;
    if (code == 0) FinishCalculation(keepChannel, utilisationLimit);
    FRunsEnded = FRunsStarted;
    FLastRunCode = code;
    Notify([code](ISessionObserver& o) { o.CalculationEnded(code); });
    return code;
}
