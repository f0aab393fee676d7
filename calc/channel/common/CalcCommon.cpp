/*
 * Drives one calculation: Calc checks the index and the limits, fixes one deadline for the call
 * and walks the results from last to first. ResultStep takes a result through the bracket library
 * where needed, then the catalogue lookup, the anchor count, the workers' sweep and the writing.
 * Positions without a bracket go through OverlappedResultStep, which writes one result while the
 * next is swept and falls back to ResultStep when planning declines. The code passes from step to
 * step, and a non-zero one keeps the following results from being calculated. The steps share the
 * current result and catalogue rows as members, so their order matters.
 */
#include "CalcCommon.h"

#include <cmath>

#include "BaseObject.h"
#include "BracketCall.h"
#include "CalcHandover.h"
#include "CommonFolders.h"
#include "CommonTypeDefs.h"
#include "InputLimits.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "PraxorRegistryOptions.h"

namespace {

// Fills in the default folders before FSettings is initialised, so the catalogue lookup in the
// constructor and the later path building both see final values.
TCalcSettings WithFolders(TCalcSettings settings) {
    if (settings.dataDir.empty()) settings.dataDir = GetDataDir();
    if (settings.dllDir.empty()) settings.dllDir = GetDLLDir();
    return settings;
}

}  // namespace

// The four list references point into *FCatalogues, and FCatalogues needs the data folder from
// FSettings. The members must therefore stay declared in this order: settings, catalogue set,
// references.
TCalcCommon::TCalcCommon(const TCalcSettings& settings)
    : FSettings(WithFolders(settings)),
      FCatalogues(TakeCatalogues(FSettings.dataDir)),
      FDBRails(FCatalogues->rails),
      FDBScrews(FCatalogues->screws),
      FDBRaillength(FCatalogues->railLengths),
      FDBScrewConnections(FCatalogues->connections) {
    if (FSettings.utilisationLimit > 0) {
        FCalcLimit = FSettings.utilisationLimit;
    } else {
        TPraxorRegistry options;
        options.Load();
        FCalcLimit = options.UtilisationLimit();
    }
    // A kept set that is already loaded skips the reading, and FError then stays at its initial 0.
    if (!FCatalogues->loaded) LoadCatalogues();
}

TCalcCommon::~TCalcCommon() {
    // Both the pool and the catalogue set are handed on for a later call. The list references
    // belong to the moved set, so nothing here may use them after the second move.
    KeepWorkerPool(std::move(FLSThreadList));
    KeepCatalogues(std::move(FCatalogues), FSettings.dataDir);
}

void TCalcCommon::LoadCatalogues() {
    // Stamped before reading: a file that changes while it is read is read again next time.
    std::vector<TFileStamp> stamps = StampCatalogueFiles(FSettings.dataDir);
    FError = 0;
    bool damaged = false;
    // Sorts a failed load into damaged or missing. A later missing file overwrites the code of an
    // earlier one: with rails and screws both missing, FError ends as the screws code.
    const auto load = [&](TBaseList& list, const char* file, int missingCode) {
        if (LoadCatalogueFile(list, FSettings.dataDir, file)) return;
        if (list.LoadState() == TCatalogueLoadState::Damaged)
            damaged = true;
        else
            FError = missingCode;
    };
    load(FDBRails, kRailsFileName, ANK_PROFILON_RAILS_FILE_MISSING);
    load(FDBScrews, kScrewsFileName, ANK_PROFILON_SCREWS_FILE_MISSING);
    load(FDBRaillength, kRailsLengthFileName, ANK_PROFILON_RAILSLENGTH_FILE_MISSING);
    load(FDBScrewConnections, kScrewConnectFileName, ANK_PROFILON_CONNECT_FILE_MISSING);
    // A catalogue that exists but cannot be read must never be calculated with; a missing one
    // keeps its own code.
    if (damaged && FError == 0) FError = ANK_PROFILON_CATALOGUE_DAMAGED;
    // One failed file leaves the whole set marked as not loaded, so a rule set that takes it again
    // reads all four files anew.
    FCatalogues->loaded = FError == 0;
    FCatalogues->stamps = std::move(stamps);
}

int WorkerThreadsFor(const TCalcSettings& settings) {
    return settings.workerCount > 0 ? settings.workerCount : WorkerCount();
}

int TCalcCommon::WorkerThreads() const { return WorkerThreadsFor(FSettings); }

TWorkerPool& TCalcCommon::Workers() {
    // The pool is taken at the first use, unless SetWorkers has already supplied one.
    if (!FLSThreadList) FLSThreadList = TakeWorkerPool(WorkerThreads());
    return *FLSThreadList;
}

std::chrono::milliseconds TCalcCommon::RemainingTime() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(FDeadline -
                                                                            std::chrono::steady_clock::now());
    // Clamped at zero, so a call past its deadline hands the pool a zero wait and not a negative
    // one.
    return std::max(left, std::chrono::milliseconds{0});
}

// Rounds up to a multiple of the factor, which must not be 0. For 12.3 and 5: 12.3 / 5 = 2.46, the
// ceiling is 3, the result 15; an exact 15 stays 15.
int TCalcCommon::RoundUp(double value, int rundungsfaktor) {
    return rundungsfaktor * static_cast<int>(std::ceil(value / rundungsfaktor));
}

int TCalcCommon::Calc(TPosition& aPosition, int index) {
    FPosition = &aPosition;
    const TProductMode mode = aPosition.ProductMode();
    // The catalogue rows may come from an earlier call with another product mode, so the mode is
    // set on them anew for this position.
    for (const auto& s : FDBScrews.Objects()) s->SetProductMode(mode);
    for (const auto& c : FDBScrewConnections.Objects()) c->SetProductMode(mode);
    for (const auto& r : FDBRails.Objects()) r->SetProductMode(mode);

    const int count = aPosition.Results().Count();
    // -1 stands for all results. With 3 results, -1 to 2 are accepted; -2 and 3 are refused.
    if (index < -1 || index >= count) return ANK_PROFILON_INDEX_OUT_OF_RANGE;
    FEdgeDistancesMissing = false;
    if (const int refused = CheckPositionLimits(aPosition); refused != 0) return refused;
    // One deadline covers all results of the call: what the first sweeps use up is missing for the
    // later ones.
    FDeadline = std::chrono::steady_clock::now() +
                (FSettings.timeout.count() > 0 ? FSettings.timeout : kWorkerTimeout);
    int code = 0;
    if (index == -1 && !aPosition.Geometry().IsKonsole()) {
        // The bracket step reloads the whole position before each result, so only other
        // positions write one result while the workers sweep the next.
        TPendingWrite pending;
        // Walking downwards keeps the remaining indexes valid, because ResultStep may append a
        // result at the end and delete either that one or result i. Results below i do not move.
        for (int i = count - 1; i >= 0; --i) code = OverlappedResultStep(i, code, pending);
        // The last sweep of the loop has no successor that would write it, so it is written here.
        WritePending(pending);
    } else if (index == -1) {
        for (int i = count - 1; i >= 0; --i) code = ResultStep(i, code);
    } else {
        code = ResultStep(index, code);
    }
    // Sticks whatever the later results answered: one channel calculated with zero edge
    // distances would show zero resistances as a result.
    return FEdgeDistancesMissing ? ANK_PROFILON_EDGE_DISTANCES_MISSING : code;
}

// Calculates result i and applies the 3-to-2 rule: if three anchors exceed the limit, a copy with
// two anchors is calculated and one of the pair is deleted. With a limit of 100, three anchors at
// 108 and two at 96 keep the copy; two at 104 keep the original.
int TCalcCommon::ResultStep(int i, int code) {
    // Must be cleared for each result. CalculateResult sets it again through UpdateAnkerAnzahl,
    // and while it is true the anchor count is left alone.
    FIs3_2Fall = false;
    code = SingleResultStep(i, code);
    TResultList& results = FPosition->Results();
    TResult* result = results.Items(i);
    if (!FIs3_2Fall || !result || result->Ankeranzahl() != 3) return code;
    const TBemessungsvorschrift bv = FPosition->ReinforcementShear().Bemessungsvorschrift();
    if (!ModelGreater(result->GetMaxAuslastung(bv, true, FCalcLimit), FCalcLimit)) return code;

    const int j = results.Count();
    TResult* two = results.NewResult();
    two->SetAnkeranzahl(2);
    // Copied before the next SingleResultStep, since a bracket position is reloaded there and the
    // pointers to its results no longer hold.
    two->SetC1_1(result->C1_1());
    two->SetC1_2(result->C1_2());
    two->SetC2_1(result->C2_1());
    two->SetC2_2(result->C2_2());
    two->SetRailGUID(result->RailGUID());
    two->SetScrewGUID(result->ScrewGUID());
    // FIs3_2Fall is still true here, so AnkerAnzahlToSet answers -1 and the two anchors set above
    // survive the calculation.
    code = SingleResultStep(j, code);
    TResult* twoAfter = FPosition->Results().Items(j);
    if (twoAfter && !ModelGreater(twoAfter->GetMaxAuslastung(bv, true, FCalcLimit), FCalcLimit))
        FPosition->Results().DeleteResult(i);
    else
        FPosition->Results().DeleteResult(j);
    return code;
}

int TCalcCommon::OverlappedResultStep(int i, int code, TPendingWrite& pending) {
    if (code != 0) {
        // ResultStep leaves the result as it is.
        WritePending(pending);
        return ResultStep(i, code);
    }
    // Planning reads this flag, so it has to start from the same state as in ResultStep.
    FIs3_2Fall = false;
    FCurrentResult = FPosition->Results().Items(i);
    int anchorCount = -1;
    bool clearRefusal = false;
    std::unique_ptr<TResultSweep> sweep = FCurrentResult ? PlanCurrentResult(anchorCount, clearRefusal) : nullptr;
    TWorkerPool& pool = Workers();
    // Nothing in the position has been changed for result i up to here, so ResultStep can still
    // take it from the beginning. The previous result is written first to keep the order of
    // changes.
    if (!sweep || pool.Start(sweep->Count(), sweep->Job()) != ANK_PROFILON_OK) {
        WritePending(pending);
        return ResultStep(i, code);
    }
    {
        // The jobs read sweep: they end before it goes, also when the writing below throws.
        struct TStop {
            TWorkerPool& pool;
            ~TStop() { pool.Abandon(); }
        } stop{pool};
        // Object ids are taken from the lowest id of the whole tree, so the previous result is
        // written before this one is cleared, as ResultStep does it; the workers only read the
        // plain inputs of the sweep meanwhile.
        WritePending(pending);
        TResult& result = *FCurrentResult;
        if (clearRefusal) result.SetErrorValue(0);
        result.Clear();
        if (anchorCount >= 0) result.SetAnkeranzahl(anchorCount);
        // A step that answers false has no more to do and is dropped, so later sweeps do not call
        // it again.
        if (FBesideSweeps && !FBesideSweeps()) FBesideSweeps = nullptr;
        // The remaining time is worked out after the writing and the side step, so both count
        // against the call's deadline.
        code = pool.Wait(RemainingTime());
    }
    sweep->ReleaseWorkerRecords();
    // Also reached when the wait returned a failure: the sweep is still written, by the next step
    // or at the end of Calc.
    pending.result = FCurrentResult;
    pending.sweep = std::move(sweep);
    return code;
}

std::unique_ptr<TResultSweep> TCalcCommon::PlanCurrentResult(int& anchorCount, bool& clearRefusal) {
    // CalculateResult's way, step by step, as far as it ends in a sweep.
    if (FError != 0) return nullptr;
    const int error = FCurrentResult->ErrorValue();
    if (error != 0 && error != kErrorValueRefused) return nullptr;
    clearRefusal = error == kErrorValueRefused;
    // Declines without setting FEdgeDistancesMissing; the fallback through ResultStep reaches the
    // same check in CalculateResult, which records it.
    if (!FCurrentResult->EdgeDistancesStored(FPosition->Geometry())) return nullptr;
    if (UpdateDataBaseObjects() != 0) return nullptr;
    bool is3_2Fall = false;
    anchorCount = AnkerAnzahlToSet(is3_2Fall);
    // The 3-to-2 rule reads the written result at once.
    if (is3_2Fall) return nullptr;
    int code = 0;
    bool refuse = false;
    // The anchor count is passed along because the result does not carry it yet. Both code and
    // refuse are dropped: after a null plan, ResultStep plans again and reports them.
    return PlanSweep(anchorCount, code, refuse);
}

void TCalcCommon::WritePending(TPendingWrite& pending) {
    if (!pending.sweep) return;
    // Emptied before writing, so a second call finds nothing pending, even if Write throws.
    std::unique_ptr<TResultSweep> sweep = std::move(pending.sweep);
    sweep->Write(*pending.result);
}

int TCalcCommon::SingleResultStep(int i, int code) {
    // Set before the bracket step, which reads the bolt and rail GUIDs of the current result.
    FCurrentResult = FPosition->Results().Items(i);
    code = BracketPreCalculation(code);
    // The bracket step reloads the position: every result object is new.
    FCurrentResult = FPosition->Results().Items(i);
    if (code != 0 || !FCurrentResult) return code;
    return CalculateResult();
}

// Prepares a bracket position for the bracket library and calls it; other positions just pass
// their code through. The library also runs when an earlier result has already failed.
int TCalcCommon::BracketPreCalculation(int code) {
    if (!FPosition->Geometry().IsKonsole()) return code;
    const TProductMode pm = FPosition->ProductMode();
    const double eBeton = FPosition->Material().getEBeton();
    // Ratio of the two moduli, for example 210000 / 30000 = 7. Without a positive concrete modulus
    // the stored ratio stays, which avoids a division by zero.
    if (eBeton > 0)
        FPosition->Einstellungen().SetEStahlDurchEBeton(FPosition->Material().GetEStahl() / eBeton);
    // The library is called with the European design method; pm holds the position's own mode,
    // which is put back after the call.
    FPosition->Einstellungen().SetBemessungsverfahren(pmEurope);
    if (FCurrentResult) {
        const std::string screwGUID = FCurrentResult->ScrewGUID();
        if (!screwGUID.empty()) {
            if (TDBScrew* screw = FDBScrews.GetScrewByGUID(screwGUID)) {
                // The diameter is read in the European mode. The row is shared with the rest of
                // the calculation, so its mode is restored straight afterwards.
                screw->SetProductMode(pmEurope);
                FPosition->Bracket().SetSchraubendurchmesser(
                    screw->GetDurchmesserAsValue(screw->Durchmesser()));
                screw->SetProductMode(pm);
            }
        } else if (const TDBRail* rail = FDBRails.GetRailByGUID(FCurrentResult->RailGUID())) {
            FPosition->Bracket().SetSchraubendurchmesser(rail->GetDefaultSchraubendurchmesser());
        } else {
            // Neither a bolt GUID nor a known rail: a diameter of 10 is used.
            FPosition->Bracket().SetSchraubendurchmesser(10);
        }
    }
    int bracketCode = ANK_PROFILON_CALCULATION_ERROR;
    try {
        // The folder and file name are simply joined, so dllDir needs its trailing slash.
        bracketCode = CallBracketLibrary(FSettings.dllDir + kKonsolixFileName, *FPosition);
    } catch (...) {
        // Turning an exception into a code lets the design method below be restored on this path
        // too.
        bracketCode = ANK_PROFILON_CALCULATION_ERROR;
    }
    FPosition->Einstellungen().SetBemessungsverfahren(pm);
    // A failure always writes its code, also over one already set.
    return bracketCode != 0 ? bracketCode : code;
}

void TCalcCommon::RefuseCurrentResult() {
    FCurrentResult->Clear();
    FCurrentResult->SetErrorValue(kErrorValueRefused);
}

int TCalcCommon::CalculateResult() {
    if (FError != 0) return FError;
    // A refusal is this library's own verdict on the position as it was; the position may have
    // changed since, so it is decided again. The program's marks stay.
    if (FCurrentResult->ErrorValue() == kErrorValueRefused) FCurrentResult->SetErrorValue(0);
    // Answers 0 and not the mark, so a marked result is left untouched and the walk goes on with
    // the next one.
    if (FCurrentResult->ErrorValue() != 0) return 0;
    if (!FCurrentResult->EdgeDistancesStored(FPosition->Geometry())) {
        FEdgeDistancesMissing = true;
        return ANK_PROFILON_EDGE_DISTANCES_MISSING;
    }
    // Cleared only after the checks above, so a result they turn away keeps its content.
    FCurrentResult->Clear();
    if (const int code = UpdateDataBaseObjects(); code != 0) return code;
    UpdateAnkerAnzahl();
    return CalculateLoadPositions();
}

int TCalcCommon::CalculateLoadPositions() {
    int code = 0;
    bool refuse = false;
    // -1 because UpdateAnkerAnzahl has already put the anchor count into the result.
    std::unique_ptr<TResultSweep> sweep = PlanSweep(-1, code, refuse);
    if (!sweep) {
        if (refuse) RefuseCurrentResult();
        return code;
    }
    code = Workers().Run(sweep->Count(), sweep->Job(), RemainingTime());
    sweep->Write(*FCurrentResult);
    return code;
}

int TCalcCommon::UpdateDataBaseObjects() {
    // The order is fixed: the length lookup needs the rail's ID, the connection lookup both rail
    // and bolt. The first failure ends the loop, and calls through these pointers still reach the
    // overrides in TCalcUS.
    for (int (TCalcCommon::*step)() : {&TCalcCommon::UpdateRail, &TCalcCommon::UpdateRailLength,
                                       &TCalcCommon::UpdateScrew, &TCalcCommon::UpdateScrewConnection})
        if (const int code = (this->*step)(); code != 0) return code;
    return 0;
}

int TCalcCommon::UpdateRail() {
    FCurrentRail = FDBRails.GetRailByGUID(FCurrentResult->RailGUID());
    return FCurrentRail ? 0 : ANK_PROFILON_RAIL_NOT_FOUND;
}

int TCalcCommon::UpdateRailLength() {
    const TChannel& channel = FPosition->Channel();
    // A user-defined length has no catalogue row. FCurrentRailLength is not updated then, so check
    // ChannelLength() before reading it.
    if (channel.ChannelLength() == clUser) return 0;
    FCurrentRailLength =
        FDBRaillength.GetRaillength(FCurrentRail->ID(), channel.Laenge(), FPosition->ProductMode());
    return FCurrentRailLength ? 0 : ANK_PROFILON_LENGTH_NOT_FOUND;
}

int TCalcCommon::UpdateScrew() {
    const std::string guid = FCurrentResult->ScrewGUID();
    // No bolt chosen is a valid state, unlike a GUID the catalogue does not know.
    if (guid.empty()) {
        FCurrentScrew = nullptr;
        return 0;
    }
    FCurrentScrew = FDBScrews.GetScrewByGUID(guid);
    return FCurrentScrew ? 0 : ANK_PROFILON_SCREW_NOT_FOUND;
}

int TCalcCommon::UpdateScrewConnection() {
    // Reset first, so no connection of an earlier result remains. A pair without a connection row
    // is no error; the pointer is then null.
    FCurrentScrewConnection = nullptr;
    if (FCurrentScrew && FCurrentScrew->ID() != 0 && FCurrentRail->ID() != 0)
        FCurrentScrewConnection = FDBScrewConnections.GetConnection(FCurrentRail->ID(), FCurrentScrew->ID());
    return 0;
}

void TCalcCommon::UpdateAnkerAnzahl() {
    bool is3_2Fall = false;
    const int count = AnkerAnzahlToSet(is3_2Fall);
    if (count >= 0) FCurrentResult->SetAnkeranzahl(count);
    // Assigned last, because AnkerAnzahlToSet reads the old value to tell the second, two-anchor
    // run from the first.
    FIs3_2Fall = is3_2Fall;
}

// Answers the anchor count to set, or -1 during the two-anchor run of the 3-to-2 rule. For
// catalogue lengths both the count and the rule come from the length row, so UpdateRailLength must
// have run before.
int TCalcCommon::AnkerAnzahlToSet(bool& is3_2Fall) const {
    const TChannel& channel = FPosition->Channel();
    const TProductMode mode = FPosition->ProductMode();
    if (channel.ChannelLength() != clUser) {
        is3_2Fall = FCurrentRailLength->Berechnung3_2();
        return FIs3_2Fall ? -1 : FCurrentRailLength->AnzahlAnker();
    }
    is3_2Fall = FIs3_2Fall;
    if (FIs3_2Fall) return -1;
    // A user count below 2 is no count (the pre-calculation's rule, which the plausibility
    // checks also apply): the count then follows from the typical spacing.
    const int count = TPreCalculation::GetAnkerAnzahl(FCurrentRail, &FDBRaillength, clUser, mode, channel.Laenge(),
                                                      channel.UserAnkeranzahl(), channel.Ankeranzahl());
    // With a user count of at least 2, a catalogue row for the same rail and length can still
    // bring in the 3-to-2 rule.
    if (channel.UserAnkeranzahl() && channel.Ankeranzahl() >= 2) {
        const TDBRailsLength* row = FDBRaillength.GetRaillength(FCurrentRail->ID(), channel.Laenge(), mode);
        if (row && row->Berechnung3_2()) is3_2Fall = true;
    }
    return count;
}

// ---------------------------------------------------------------------------------------------

double TCalcCEN::GetSchienenueberstand() const {
    // Without a rail or its European data the answer is 0.0.
    return FCurrentRail && FCurrentRail->EU() ? FCurrentRail->EU()->Schienenueberstand() : 0.0;
}
double TCalcCEN::GetStypical() const {
    return FCurrentRail && FCurrentRail->EU() ? FCurrentRail->EU()->stypical() : 0.0;
}

TCalcUS::TCalcUS(TProductMode mode, const TCalcSettings& settings) : TCalcCommon(settings), FMode(mode) {}

double TCalcUS::GetSchienenueberstand() const {
    // The imperial and metric rows are separate records; the rule set's mode picks one, and a
    // missing one gives 0.0.
    const TDBRailData_US* d =
        FCurrentRail ? (FMode == pmUSA_imperial ? FCurrentRail->US_imperial() : FCurrentRail->US_metrisch())
                     : nullptr;
    return d ? d->Schienenueberstand() : 0.0;
}
double TCalcUS::GetStypical() const {
    const TDBRailData_US* d =
        FCurrentRail ? (FMode == pmUSA_imperial ? FCurrentRail->US_imperial() : FCurrentRail->US_metrisch())
                     : nullptr;
    return d ? d->stypical() : 0.0;
}
int TCalcUS::UpdateRail() {
    const int code = TCalcCommon::UpdateRail();
    // Calc set the rows to the position's mode; the row in use is switched to the mode this rule
    // set was created for.
    if (code == 0) FCurrentRail->SetProductMode(FMode);
    return code;
}
int TCalcUS::UpdateScrew() {
    const int code = TCalcCommon::UpdateScrew();
    // A code of 0 can come with no bolt at all, hence the extra null check.
    if (code == 0 && FCurrentScrew) FCurrentScrew->SetProductMode(FMode);
    return code;
}
std::unique_ptr<TCalcCommon> CreateRuleSet(TProductMode designMethod, const TCalcSettings& settings) {
    switch (designMethod) {
        case pmUSA_imperial:
        case pmUSA_metric:
            return std::make_unique<TCalcUS>(designMethod, settings);
        // Any mode other than the two US ones gets the European rule set.
        default:
            return std::make_unique<TCalcCEN>(settings);
    }
}
