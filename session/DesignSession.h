#pragma once
// The design session: the one owner of the open project. It holds the project, the current
// position, the four product catalogues with their product mode, the plausibility checks and the
// calculation's model steps, and it knows no window. The program's window, the panels, the
// drawing and the reports observe it.
//
// The change protocol through the session:
//   1. An edit writes the model and records its change item (model/ChangeItems.h): every editor,
//      grid and command of the program sends it as one TSessionEdit to Apply (the current
//      position) or one TProjectEdit to ApplyToProject (the project's header, positions and their
//      order); a question the window asks comes before. Apply writes at once, records the item and
//      marks the project changed; steps 2 to 4 run when the program's event has ended (the
//      deferral it binds: the editor that committed the value has closed), or at once without a
//      deferral (tools, tests). A window command, with no editor on the stack, runs them itself
//      when it has done its part (RunPendingChanges); anything that reads or replaces the current
//      position first runs such pending changes. A change marked on the project by anyone else
//      (SetChanged, the project's notice) runs them at once, after the pending ones.
//   2. The session applies the design rules of the item to the model (DesignRules.h: what a
//      change of design method, load introduction, channel position, load arrangement, material,
//      fatigue, channel, length, bracket, shear reinforcement or seismic category implies, the
//      defaults of a restarted position among them), then the
//      observers hear ChangeApplied(item) in the order they subscribed (the drawing's follower
//      puts the result drawing away, the input panels' host tells every panel and rebuilds the
//      panels the item replaces), and last its refresh hook, which the window binds, does the
//      window's own part (bars, language, result labels). Each works with the item it is given,
//      and hands it on (the panels' host to every panel); none reads it from the project. Any of
//      them may refuse the change (RefuseChange), which is an answer to the session and writes
//      nothing into the project; those after it ask ChangeRefused. An edit sent while the change
//      is refreshed (a list that falls back as a panel fills it again) waits for its turn, and
//      the item of the change being refreshed stays the project's.
//   3. Unless the change was refused, the session finishes the change on the model:
//      pressure points cleared, candidate channels rebuilt, plausibility checked, the first
//      plausible channel made current, the chosen bolt dropped. Refused or not, the item goes
//      back to 0. (A
//      position that still holds results of its inputs, opened with it or calculated since, keeps
//      them, its channel and its bolt through the first refresh and a switch to it:
//      HoldsKeptResults; one whose results the confirmed options dropped keeps its channel and
//      bolt through a switch to it: TakeConfirmedOptions. An edit of names, numbers, the quantity
//      or the header's texts (IsProjectTextItem) is no design input: every position keeps all of
//      it.)
//   4. Then, and only then, the observers hear DataChanged(item): the edit and the refresh are
//      complete, no editor of the change is still running. A change the rules implied beyond it
//      (a single channel given up for all channels) follows as a change of its own.
// New and a successful Open end in DocumentReplaced, SelectPosition in PositionSwitched (followed
// by the change protocol of item ciPositionSwitched, without marking the project changed). A
// calculation's answer and the choices made on it in the results overview mark the project changed
// without the protocol (RecordResult).
//
// The road of one edit, from the concrete panel's thickness to the drawing:
//   TBetonEditoren::ValidateEditExit -> Apply(the member field's edit, item ciBetondicke) -> written,
//   the project marked -> (the focus change ends) RunPendingChanges -> ApplyDesignRules ->
//   ChangeApplied(ciBetondicke), heard by the window (print preview off), the drawing's follower
//   (graphics/GrafikFollower.h: result drawing off) and the input panels' host
//   (app/InputPanelHost.h: every panel told, in its fixed order) -> the window's refresh hook
//   (nothing more for this item) -> FinishChange (candidates, plausibility, channel) ->
//   DataChanged(ciBetondicke) -> the window shows the hint and the caption, then the drawing's
//   follower carries out the item's drawing actions.
// Who hears what: the window DocumentReplaced (it builds the panels afresh through their host),
// ChangeApplied, DataChanged and ResultRecorded (caption); the drawing's follower DocumentReplaced,
// ChangeApplied, DataChanged and ResultRecorded (the result drawing); the input panels' host
// ChangeApplied. Each hears a notice in the
// order of subscription: window, drawing, panels.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "BoltAdmissibility.h"
#include "CalcRun.h"
#include "ChangeItems.h"
#include "CheckPlausibility.h"
#include "CurrentPosition.h"
#include "DesignRules.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PrintedValuesDigest.h"
#include "SessionEdit.h"
#include "UniErrors.h"

class ISessionObserver {
  public:
    virtual ~ISessionObserver() = default;
    // A new or opened project replaced the previous one; every pointer into it is gone.
    virtual void DocumentReplaced() {}
    // Another position of the project became the current one.
    virtual void PositionSwitched() {}
    // Step 2 of the change protocol: the design rules of item have been applied, the model's own
    // steps have not run yet. Heard in the order of subscription, before the refresh hook; any
    // observer may refuse the change (the session's RefuseChange), so one that hears it after
    // another asks the session (ChangeRefused) before it acts on item.
    virtual void ChangeApplied(int /*item*/) {}
    // A change has been carried out completely (model and refresh); item is what it changed.
    virtual void DataChanged(int /*item*/) {}
    // A calculation through Calculate ended with code (0 success).
    virtual void CalculationEnded(int32_t /*code*/) {}
    // A calculation's answer or a choice made on it was recorded; the project is marked changed.
    virtual void ResultRecorded() {}
};

// An observer made of functions, for the window's wiring and for tests; unset ones do nothing.
class TSessionObserverFunctions : public ISessionObserver {
  public:
    std::function<void()> documentReplaced;
    std::function<void()> positionSwitched;
    std::function<void(int)> changeApplied;
    std::function<void(int)> dataChanged;
    std::function<void(int32_t)> calculationEnded;
    std::function<void()> resultRecorded;

    void DocumentReplaced() override {
        if (documentReplaced) documentReplaced();
    }
    void PositionSwitched() override {
        if (positionSwitched) positionSwitched();
    }
    void ChangeApplied(int item) override {
        if (changeApplied) changeApplied(item);
    }
    void DataChanged(int item) override {
        if (dataChanged) dataChanged(item);
    }
    void CalculationEnded(int32_t code) override {
        if (calculationEnded) calculationEnded(code);
    }
    void ResultRecorded() override {
        if (resultRecorded) resultRecorded();
    }
};

// A catalogue that could not be read at start-up: the file and why.
struct TCatalogueLoadProblem {
    enum class TKind { Damaged, Missing } kind = TKind::Missing;
    std::string path;
};

// Calculate's own code when nothing can be calculated (every candidate channel has an error).
inline constexpr int32_t kSessionNothingToCalculate = -1;
// Calculate's codes when the run goes on elsewhere, and when the runner refused to start one.
inline constexpr int32_t kSessionCalculationRunning = -3;
inline constexpr int32_t kSessionCalculationRefused = -4;

class TDesignSession : public ICurrentPosition, public ISessionEdits {
  public:
    TDesignSession();
    ~TDesignSession() override;
    TDesignSession(const TDesignSession&) = delete;
    TDesignSession& operator=(const TDesignSession&) = delete;

    // ---- state ----------------------------------------------------------------------------------
    TProject* Project() const { return FProject.get(); }
    TPosition* CurrentPosition() const override { return FCurrentPosition; }
    TDBRailsLengthlist* RailsLengthList() const { return FDBRailsLengthList.get(); }
    TDBRailsList* RailsList() const { return FDBRailsList.get(); }
    TDBScrewslist* ScrewList() const { return FDBScrewList.get(); }
    TDBScrewConnectionlist* ScrewConnectionList() const { return FDBScrewConnectionList.get(); }
    // The position's product mode before the last change of design method (after New and Open:
    // its mode then): the change protocol compares the new mode with it.
    TProductMode ProductModeOld() const { return FProductModeOld; }
    // The catalogues follow the current position's product mode, which becomes the old one.
    void FollowProductMode();
    // A new design method for the current position; the catalogues follow it, the previous mode
    // is remembered. The change itself is reported by the caller (items 1001 to 1003).
    void SetDesignMethod(TProductMode mode);

    // ---- observers and the refresh hook -----------------------------------------------------
    void AddObserver(ISessionObserver* observer);
    void RemoveObserver(ISessionObserver* observer);
    // The window's own part of the change protocol (step 2 above), after the observers have heard
    // ChangeApplied; without one only the observers and the model steps run.
    using TRefreshHook = std::function<void(int item)>;
    void SetRefreshHook(TRefreshHook hook) { FRefresh = std::move(hook); }
    // Where Apply leaves the rest of the change protocol: the program posts it to its event loop,
    // so that it runs once the event that committed the edit (an editor's key or focus change)
    // has ended. Without one the protocol runs at once (tools, tests).
    using TDeferral = std::function<void(std::function<void()> protocol)>;
    void SetDeferral(TDeferral deferral) { FDeferral = std::move(deferral); }
    // Runs the change protocol of every edit applied but not yet refreshed, in the order they
    // were applied. The session calls it itself before a switch of position, a removal, a save
    // and a calculation, so that none of them sees a position whose candidates are stale.
    void RunPendingChanges();
    bool HasPendingChanges() const { return !FPending.empty(); }
    // While detached (a save question on close, a file being replaced) a change notice of the
    // project runs nothing.
    void AttachChangeHandler();
    void DetachChangeHandler();

    // ---- catalogues ----------------------------------------------------------------------------
    // Reads the four catalogues from dataDir. A missing or damaged file leaves its list empty and
    // is reported; the session still works without it. Supervisor channels are dropped unless
    // the options allow them; the channels are held in the order of their names (hot-rolled
    // first), the order of the candidates.
    std::vector<TCatalogueLoadProblem> LoadCatalogues(const std::string& dataDir);
    // Takes catalogues built elsewhere (tests, tools), the channels put in the order of their
    // names; null lists become empty ones.
    void SetCatalogues(std::unique_ptr<TDBRailsList> rails, std::unique_ptr<TDBRailsLengthlist> lengths,
                       std::unique_ptr<TDBScrewslist> screws,
                       std::unique_ptr<TDBScrewConnectionlist> connections);

    // ---- files -----------------------------------------------------------------------------------
    // A fresh project (start-up): file name newName, the address and
    // editor from the options, today's date, one position in the language languageId. Unsaved.
    void CreateProject(const std::string& newName, int languageId);
    // The New command on the open project: its positions are replaced by one new position; the
    // header values other than the project name stay. Unchanged and unsaved.
    void New(const std::string& newName, int languageId);
    // Reads the project file at path completely into a project of its own; the open project is
    // not touched. Null when the file is refused (missing, damaged, a newer format, no position),
    // with failure saying why.
    std::unique_ptr<TProject> ReadProjectFile(const std::string& path, TUniListFailureInfo& failure) const;
    // The project read from path becomes the open one: its first position is current, it is
    // unchanged and counts as saved, and observers hear DocumentReplaced. The first change protocol
    // that no edit caused (the window's first activation) keeps the channel and the bolt the file
    // holds while that channel is a plausible candidate. Every position whose stored results belong
    // to its inputs keeps them, and the channel and bolt chosen on them, through that refresh and
    // through every switch to it until it is edited (HoldsKeptResults).
    void Adopt(std::unique_ptr<TProject> project, const std::string& path);
    // ReadProjectFile, then Adopt. A refused file changes nothing: the open project stays open as
    // it was, with its current position and its unsaved edits, and observers hear nothing.
    bool Open(const std::string& path, TUniListFailureInfo& failure);
    // The positions of the last Open (as PositionInMessage names them) whose stored results or
    // inputs did not belong to the inputs stored with them (InputDigest.h, Differ): a damaged file,
    // or one another program changed. Their results were dropped on opening.
    const std::vector<std::string>& PositionsWithForeignResults() const { return FForeignResults; }
    // What the program says about the file it opened before anything else happens, each in full, in
    // the interface language: results dropped as above, positions without results whose inputs are
    // not those saved, positions the previous version changed (after their calculation, their
    // results dropped; or holding none, which a damaged check value alone looks like), and a header,
    // positions' names or quantities not those saved (PrintedValuesDigest.h), each value named
    // (PrintedFieldsText.h). These last keep the results, which do not depend on them: the window
    // shows them, the engineer checks them, and saving stores them as they are then; the open marks
    // the project changed for them, so that closing asks. Last, the positions whose bolt does not go
    // with their channel (ChosenBoltRefusal): the bolt stays as the file names it, but no such
    // position prints (RefusalOfChosenBolts) until a bolt that fits is chosen or the position is
    // calculated again (Calculate gives it the offered bolt).
    const std::vector<std::string>& OpeningWarnings() const { return FOpeningWarnings; }
    // Why a printout cannot be made with the bolt a position names (ChosenBoltRefusal: not joined to
    // its channel in the connection catalogue, or not admitted for the position's loads), in the
    // interface language: those of the positions `paper` prints the design of (the current one's, or
    // every position's for the parts list and the tender texts, which order them all). Empty when
    // the printout may be made.
    std::string RefusalOfChosenBolts(TPaper paper) const;
    // True while the current position holds results of its inputs: those it was opened with, where
    // they belonged to the inputs stored with them (InputDigest.h), or those of its last
    // calculation, until the position is edited. A switch to another position and back keeps them,
    // with the channel and bolt chosen on them, while the position's inputs are those they were
    // calculated for. The window shows and prints them as a calculation leaves them, instead of
    // starting afresh: a look at another position loses nothing the engineer chose.
    bool HoldsKeptResults() const;
    // Writes the project to path (atomically, by the project's writer). Only a write that
    // succeeded marks it saved and unchanged; with rename the project takes path as its name.
    bool SaveAs(const std::string& path);
    bool Save() { return FProject && SaveAs(FProject->FileName()); }

    // ---- edits -----------------------------------------------------------------------------------
    // Makes position current; nothing for the current one, a null, or while a run pins the
    // current position. The change protocol runs with item ciPositionSwitched: the candidates start
    // afresh, unless the position still holds results of its inputs (HoldsKeptResults). A switch
    // does not mark the project changed.
    bool SelectPosition(TPosition* position);
    // Appends a position named name to the project, as the project tree adds one: a copy of source
    // (its inputs, results, channel and bolt, kept as source keeps its own: HoldsKeptResults), or
    // without a source a new one in the language languageId. Recorded as ciPositionEdited; the
    // current position stays current.
    TPosition* AddPosition(const TPosition* source, const std::string& name, int languageId);
    // Removes a position of the project (never its last one, nothing while a run pins the current
    // position). The first remaining position
    // becomes current before the removed one is freed, so the session never holds a freed
    // position: a switch runs the change protocol with ciPositionSwitched, otherwise the project
    // is marked changed with ciPositionEdited.
    bool RemovePosition(TPosition* position);
    // Writes the edit into the current position, records its item, marks the project changed and
    // runs the change protocol, at once or (with a deferral bound) once the caller's event ended.
    void Apply(const TSessionEdit& edit) override;
    // The same for an edit of the project (header values, a position's designation or piece
    // count, the order of the positions): the protocol that follows is the current position's.
    void ApplyToProject(const TProjectEdit& edit) override;
    // A new design method for the current position (SetDesignMethod), with its item (1001 to 1003).
    TSessionEdit DesignMethodEdit(TProductMode mode);

    // ---- the calculation's answer and the choices made on it ----------------------------------
    // A run's answer and what the results overview chooses on it (the channel, the bolt, the edge
    // distances the optimisation moved) are input as much as an edit is: each marks the project
    // changed, so that the caption shows it, closing asks and saving keeps it. The change
    // protocol does not run for them, since it would rebuild the candidates and drop the very
    // results and bolt just chosen; observers hear ResultRecorded instead.
    void RecordResult();
    // The overview's channel becomes current (ChooseChannel of DesignRules.h) with the bolt its
    // result was calculated with, and is recorded; the current channel again changes nothing and
    // records nothing.
    void ChooseChannel(const std::string& guid);
    // The bolt chosen in the overview (empty: none) for the current channel, recorded when it
    // differs from the one held.
    void ChooseBolt(const std::string& guid);
    // The current channel's calculated result names the bolt it was calculated with again, and
    // the channel takes it: the bolt choice of another channel blanks the bolt of every other
    // result (its run is that channel's alone), although their answers are still those of the
    // run with it. The caller knows that no run since has answered for the result. Nothing for a
    // result that names a bolt or holds no answer.
    void NameCalculatedBolt(const std::string& bolt);
    // A run of the overview's own calculated every candidate afresh (after the edge optimisation):
    // the results belong to the inputs as they stand and are kept as a Calculate's are
    // (HoldsKeptResults); recorded.
    void KeepCalculatedResults();

    // ---- options ---------------------------------------------------------------------------------
    // The options dialog writes its yield strength into every position, outside the change
    // protocol, and the admissible utilisation (which a run weighs the load positions by) lives in
    // the options alone. Before it opens, the inputs of every position are taken as a calculation
    // reads them; once it is confirmed, TakeConfirmedOptions compares.
    using TInputsOfPositions = std::map<const TPosition*, std::string>;
    TInputsOfPositions InputsOfPositions() const;
    struct TOptionsOutcome {
        bool inputsChanged = false;        // a position's inputs were written
        bool currentStartsAfresh = false;  // the current position's results were dropped
        std::vector<std::string>
            resultsDropped;  // positions (PositionInMessage) whose calculated results went
    };
    // Every position whose inputs are no longer those of `before`, and with limitChanged every
    // position, loses its results: they were calculated under the options before, and a report
    // would print them for inputs or a limit they were not calculated with. Each keeps its channel
    // and bolt while the channel is a plausible candidate, also at a switch to it, so that a look
    // at the results calculates with them: no edit chose anew. Changed inputs and dropped
    // calculated results mark the project changed, without the change protocol.
    TOptionsOutcome TakeConfirmedOptions(const TInputsOfPositions& before, bool limitChanged);

    // ---- model steps of the change protocol --------------------------------------------------
    // The candidate channels: the single chosen channel, or every catalogue channel of the
    // position's material and fatigue kind (US modes: those shown there; supervisor channels only
    // for supervisors).
    void BuildResultList();
    // Runs the plausibility checks of every candidate channel.
    void CheckPlausibility();
    // The message the hint box shows after CheckPlausibility: for a single channel its only or
    // hardest one, otherwise the hardest global one or else one every candidate shares. Null
    // shows nothing; *keep (when given) is set where the box keeps its text (a single channel
    // without result).
    const TPlausibility* ShownPlausibility(bool* keep = nullptr) const;
    const TPlausibility* GetHardestPlausibility() const;
    const TPlausibility* GetCommonPlausibility() const;
    // The first candidate without an error becomes the current channel.
    void SetFirstPlausibleRail();

    // ---- calculation ----------------------------------------------------------------------------
    // Before a run: the edits still pending are refreshed, a candidate list built afresh gets its
    // plausibility checks. False when nothing can be calculated. (The run itself sorts the loads
    // and stores the edge distances: CalcSequence.h.)
    bool PrepareCalculation();
    // After a run that succeeded: the checks again, then the governing channel at the admissible
    // utilisation becomes current, unless keepChannel and the current channel with its bolt pass
    // (CurrentChoicePasses); the channel takes the bolt its result was calculated with; the answer
    // is recorded.
    void FinishCalculation(bool keepChannel, int utilisationLimit);
    // A run on the program's worker writes its answer back into the position that was current
    // when it started: while it runs (true) the session pins that position, and a switch to
    // another position or a removal is refused until the run has ended (false).
    void PinForRun(bool running) { FRunPinned = running; }
    bool RunPinned() const { return FRunPinned; }
    // The Calculate command, of the program and of the tools: prepare (false: nothing can be
    // calculated), every candidate with the bolt offered for it (OfferBolts: a run that keeps the
    // channel keeps its chosen bolt too and calculates the channel with it), the current position
    // pinned and run through the
    // one sequence of a run (CalcSequence.h: loads sorted, edge distances stored, the answer
    // taken); when the answer has been taken the pin goes, a run that succeeded is finished
    // (FinishCalculation) and observers hear CalculationEnded.
    // Returns the run's code when run answered before returning (TCalcRunHere),
    // kSessionCalculationRunning when the answer comes later (the program's worker), and
    // kSessionNothingToCalculate or kSessionCalculationRefused when nothing started.
    // keepChannel is the result bar's run: the current channel's result is calculated with the
    // chosen bolt (every other with its offered one, as the Calculate command calculates them),
    // and the channel and bolt stay while they pass; otherwise the governing channel becomes
    // current.
    int32_t Calculate(ICalcRun& run, int utilisationLimit, bool keepChannel = false);
    // The whole run on this thread, through the library at libraryPath under lock.
    int32_t Calculate(const std::string& libraryPath, std::mutex& lock, int utilisationLimit,
                      bool keepChannel = false);

    // The change protocol for the project's last changed item, as a change notice runs it (the
    // window's first activation runs it for item 0, the full refresh). Marked while another change
    // is refreshed, it runs when that one has ended.
    void RunChangeProtocol();
    // An observer (or the refresh hook) that hears ChangeApplied refuses the change: those told
    // after it leave it alone, and the session does not finish it. The project holds no trace of
    // the refusal. Outside a refresh it does nothing.
    void RefuseChange() {
        if (FRefreshing) FRefused = true;
    }
    // Whether the change being refreshed was refused.
    bool ChangeRefused() const { return FRefused; }
    // True while observers hear of the session (a change, a document, a position, a run): an
    // observer then leaves pending events alone, since one of them could start another change in
    // the middle of this one.
    bool Notifying() const { return FNotifying > 0; }

  private:
    // Steps 2 to 4 of the change protocol for item.
    void RefreshChange(int item);
    void FinishChange(int item);
    // What the design rules read besides the position: the mode before, the options, the catalogue.
    TDesignRuleContext RuleContext() const;
    int32_t EndCalculation(TCalcOutcome& outcome, bool keepChannel, int utilisationLimit);
    // Records the item of an edit written, marks the project changed and runs or posts the protocol.
    void RecordEdit(int item);
    // The session's own mark of the project: its notice (AttachChangeHandler) is not for it.
    void MarkChanged();
    bool IsPlausibleCandidate(const std::string& guid) const;
    // The current channel takes the bolt its calculated result names.
    void TakeCalculatedBolt();
    void DropForeignResults(const TPrintedValuesCheck& printed);
    // The bolt and connection catalogues with the channels, for the checks of a position's bolt.
    TBoltCatalogues BoltCatalogues() const;
    // Records every position whose stored results belong to its inputs, before the digests go.
    void RecordOpenedResults();
    // Whether position still holds results of its inputs: recorded on opening or at the end of a
    // calculation, and its inputs those of then.
    bool KeepsResults(const TPosition& position) const;
    // The position's results go (TakeConfirmedOptions) and its channel and bolt stay; true when it
    // held calculated ones.
    bool DropResultsKeepingTheChoice(TPosition& position);
    void NewPositionInLanguage(int languageId);
    template <typename F>
    void Notify(F f);

    std::unique_ptr<TProject> FProject;
    TPosition* FCurrentPosition = nullptr;
    std::unique_ptr<TDBRailsLengthlist> FDBRailsLengthList;
    std::unique_ptr<TDBRailsList> FDBRailsList;
    std::unique_ptr<TDBScrewslist> FDBScrewList;
    std::unique_ptr<TDBScrewConnectionlist> FDBScrewConnectionList;
    TCheckPlausibility FPlausibility;
    TProductMode FProductModeOld = pmEurope;
    std::vector<ISessionObserver*> FObservers;
    TRefreshHook FRefresh;
    TDeferral FDeferral;
    // Items of edits applied whose protocol has not run yet, oldest first.
    std::vector<int> FPending;
    bool FRunPinned = false;
    // While the session marks the project changed itself.
    bool FMarking = false;
    // While a change is refreshed (steps 2 to 4), and its item; whether it was refused.
    bool FRefreshing = false;
    int FRefreshingItem = ciFullRefresh;
    bool FRefused = false;
    // The depth of notices being told (Notify and the refresh hook).
    int FNotifying = 0;
    // The code of the last run that ended (Calculate tells a run that answered at once by it).
    uint64_t FRunsStarted = 0;
    uint64_t FRunsEnded = 0;
    int32_t FLastRunCode = 0;
    // Set by a successful Open until the next change protocol: see Adopt.
    bool FKeepOpenedChoice = false;
    // The positions holding results that belong to their inputs (HoldsKeptResults), each with the
    // digest of its inputs when they were opened or calculated: the file's own digests are dropped
    // once checked. The digest (CalculationInputDigest) leaves out the channel and bolt, since
    // choosing on the results is no edit, and the position's language, which a switch of the
    // interface language writes and no calculation reads; it tells the inputs the results overview
    // writes (the edge optimisation) from those the results were calculated for. A position leaves
    // at its first edit and when it is removed, and comes back with the results of its next
    // calculation.
    std::map<const TPosition*, std::string> FKeptResultInputs;
    // Positions whose results the options dropped without an edit: their channel and bolt stay at a
    // switch to them, until they are edited or calculated.
    std::set<const TPosition*> FChoiceWithoutResults;
    std::vector<std::string> FForeignResults;
    std::vector<std::string> FOpeningWarnings;
};
