#pragma once
// The driver of one calc call: loads the four catalogues and the utilisation limit, walks the
// position's results (one per candidate channel and bolt), runs the bracket library first for a
// bracket position, hands each result to the rule set of the position's design method and
// applies the 3-to-2 anchor rule. The rule sets (TCalcCEN, TCalcUSImperial, TCalcUSMetric)
// differ in where they take the channel's end distance and typical spacing, in the sweep step
// and in their verification chain.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KeptCatalogues.h"
#include "PraxorDB.h"
#include "PraxorTypeDefs.h"
#include "Workers.h"

class TPosition;
class TResult;

// Where the driver finds its files and how many workers it starts; the defaults are those of the
// installed library. Tests point them elsewhere.
struct TCalcSettings {
    std::string dataDir;       // catalogue folder with trailing '/'; empty: GetDataDir()
    std::string dllDir;        // folder of libKonsolix.so with trailing '/'; empty: GetDLLDir()
    int workerCount = 0;       // 0: WorkerCount()
    int utilisationLimit = 0;  // 0: from the user options (100 or 105)
    // Time for the whole call: at its end the workers stop and the call returns
    // ANK_PROFILON_WORKERS_TIMED_OUT. 0: kWorkerTimeout.
    std::chrono::milliseconds timeout{0};
};

// The workers a call with these settings calculates on, the calling thread included.
int WorkerThreadsFor(const TCalcSettings& settings);

// The bracket library's file name in the library folder.
inline constexpr const char* kKonsolixFileName = "libKonsolix.so";

struct TChannelInputs;
struct TLoadGroup;

// One result's load positions, planned from the position, the result and the rows without
// changing any of them: the jobs of the workers' sweep and, once the sweep has run, the writing
// of the governing load position into the result. Planning apart from writing lets the calling
// thread write one result while the workers sweep the next.
class TResultSweep {
  public:
    virtual ~TResultSweep() = default;
    virtual int Count() const = 0;
    virtual const TWorkerPool::TJob& Job() const = 0;
    // After the run: lets go of the workers' own records (their scores stay), so that a sweep
    // waiting to be written holds no more than it needs.
    virtual void ReleaseWorkerRecords() = 0;
    // After the run (on the calling thread): chooses the governing load position, calculates it
    // once more and appends it to result's load positions.
    virtual void Write(TResult& result) = 0;
};

class TCalcCommon {
  public:
    explicit TCalcCommon(const TCalcSettings& settings = {});
    virtual ~TCalcCommon();
    TCalcCommon(const TCalcCommon&) = delete;
    TCalcCommon& operator=(const TCalcCommon&) = delete;

    // Calculates the result at index, or every result for -1 (from the last to the first).
    int Calc(TPosition& aPosition, int index);

    // rundungsfaktor × Ceil(value / rundungsfaktor).
    static int RoundUp(double value, int rundungsfaktor);

    TDBRailsList& DBRails() { return FDBRails; }
    TDBScrewslist& DBScrews() { return FDBScrews; }
    TDBRailsLengthlist& DBRaillength() { return FDBRaillength; }
    TDBScrewConnectionlist& DBScrewConnections() { return FDBScrewConnections; }
    TPosition* CurrentPosition() const { return FPosition; }
    TDBRail* CurrentRail() const { return FCurrentRail; }
    TDBRailsLength* CurrentRailLength() const { return FCurrentRailLength; }
    TDBScrew* CurrentScrew() const { return FCurrentScrew; }
    TDBScrewConnection* CurrentScrewConnection() const { return FCurrentScrewConnection; }
    TResult* CurrentResult() const { return FCurrentResult; }
    bool Is3_2Fall() const { return FIs3_2Fall; }
    int CalcLimit() const { return FCalcLimit; }
    // The threads this call may keep busy (its worker count), also for writing the answer.
    int WorkerThreads() const;
    // Work for the calling thread while the workers sweep a result, in steps: one step beside
    // each sweep as long as the steps answer that more is to do (the caller does the rest itself
    // after Calc). Work that touches nothing of the calculation; a step should take less than a
    // sweep.
    void SetWorkBesideSweeps(std::function<bool()> step) { FBesideSweeps = std::move(step); }
    // The workers to calculate on (with WorkerThreads() workers), taken by the caller before the
    // rule set exists so that their threads start early; without them the first sweep takes a
    // pool. TakeWorkers hands them back after Calc.
    void SetWorkers(std::unique_ptr<TWorkerPool> workers) { FLSThreadList = std::move(workers); }
    std::unique_ptr<TWorkerPool> TakeWorkers() { return std::move(FLSThreadList); }

    virtual int CalculateResult();
    virtual double GetSchienenueberstand() const = 0;
    virtual double GetSchrittweite() const = 0;
    virtual double GetStypical() const = 0;
    virtual int UpdateRail();
    int UpdateRailLength();
    virtual int UpdateScrew();
    int UpdateScrewConnection();
    int UpdateDataBaseObjects();
    void UpdateAnkerAnzahl();
    // What UpdateAnkerAnzahl does, without doing it: the anchor count it sets (-1: it keeps the
    // result's) and what it makes of FIs3_2Fall.
    int AnkerAnzahlToSet(bool& is3_2Fall) const;

  protected:
    // CalculateResult's part after the catalogue rows and the anchor count are fixed.
    int CalculateLoadPositions();
    // The rule set's sweep of the current result with the current rows; anchorCount as for
    // ReadChannelInputs. Changes nothing in the position. Null when there is nothing to
    // calculate, with code and refuse as SweepCurrentResult gives them.
    virtual std::unique_ptr<TResultSweep> PlanSweep(int anchorCount, int& code, bool& refuse) = 0;
    // Marks the current result as refused by the calculation (it is then failed, never passed).
    void RefuseCurrentResult();
    // The load group of the current result and the starts of its load positions. False when
    // there is nothing to calculate: with code 0 and refuse set when the channel has no anchor
    // spacing or the arrangement no load to place (the result is then to be refused), with a
    // refusal code of InputLimits.h when the result is beyond what the calculation accepts.
    bool SweepCurrentResult(const TChannelInputs& in, TLoadGroup& group, std::vector<double>& starts,
                            int& code, bool& refuse) const;
    // What is left of the call's time.
    std::chrono::milliseconds RemainingTime() const;

    TCalcSettings FSettings;
    // Kept from an earlier call where its files are unchanged (KeptCatalogues.h).
    std::unique_ptr<TCatalogueSet> FCatalogues;
    TDBRailsList& FDBRails;
    TDBScrewslist& FDBScrews;
    TDBRailsLengthlist& FDBRaillength;
    TDBScrewConnectionlist& FDBScrewConnections;
    TPosition* FPosition = nullptr;
    TDBRail* FCurrentRail = nullptr;
    TDBRailsLength* FCurrentRailLength = nullptr;
    TDBScrew* FCurrentScrew = nullptr;
    TDBScrewConnection* FCurrentScrewConnection = nullptr;
    TResult* FCurrentResult = nullptr;
    bool FIs3_2Fall = false;
    int FError = 0;
    // A result of this call had no stored edge distances (see CalculateResult).
    bool FEdgeDistancesMissing = false;
    int FCalcLimit = 100;
    std::chrono::steady_clock::time_point FDeadline;
    // Taken at the first result that needs it, kept for the next call at the end of this one.
    std::unique_ptr<TWorkerPool> FLSThreadList;
    TWorkerPool& Workers();

  private:
    std::function<bool()> FBesideSweeps;
    // A result swept, its governing load position not written yet.
    struct TPendingWrite {
        TResult* result = nullptr;
        std::unique_ptr<TResultSweep> sweep;
    };
    void LoadCatalogues();
    int ResultStep(int i, int code);
    // ResultStep of result i, with pending written while the workers sweep result i; afterwards
    // result i's writing is pending. The tree sees every change in ResultStep's order.
    int OverlappedResultStep(int i, int code, TPendingWrite& pending);
    // The current result's sweep when it can run beside the writing of the previous result:
    // what CalculateResult would do, read but not done (the anchor count to set, whether a
    // refusal mark is to be cleared). Null when the result takes any other way.
    std::unique_ptr<TResultSweep> PlanCurrentResult(int& anchorCount, bool& clearRefusal);
    static void WritePending(TPendingWrite& pending);
    int SingleResultStep(int i, int code);
    int BracketPreCalculation(int code);
};

// The European rule set.
class TCalcCEN : public TCalcCommon {
  public:
    using TCalcCommon::TCalcCommon;
    double GetSchienenueberstand() const override;
    double GetSchrittweite() const override { return 5.0; }
    double GetStypical() const override;

  protected:
    std::unique_ptr<TResultSweep> PlanSweep(int anchorCount, int& code, bool& refuse) override;
};

// The US rule sets (imperial and metric); their load positions in CalcUS.cpp.
class TCalcUS : public TCalcCommon {
  public:
    TCalcUS(TProductMode mode, const TCalcSettings& settings);
    double GetSchienenueberstand() const override;
    double GetSchrittweite() const override { return FMode == pmUSA_imperial ? 0.2 : 5.0; }
    double GetStypical() const override;
    int UpdateRail() override;
    int UpdateScrew() override;

  protected:
    std::unique_ptr<TResultSweep> PlanSweep(int anchorCount, int& code, bool& refuse) override;

  private:
    TProductMode FMode;
};

// The rule set of the design method.
std::unique_ptr<TCalcCommon> CreateRuleSet(TProductMode designMethod, const TCalcSettings& settings);
