#pragma once
// The driver of one calc call: loads the four catalogues and the utilisation limit, walks the
// position's results (one per candidate channel and bolt), runs the bracket library first for a
// bracket position, hands each result to the rule set of the position's design method and
// applies the 3-to-2 anchor rule. The rule sets (TCalcCEN, TCalcUSImperial, TCalcUSMetric)
// differ in where they take the channel's end distance and typical spacing, in the sweep step
// and in their verification chain.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// The bracket library's file name in the library folder.
inline constexpr const char* kKonsolixFileName = "libKonsolix.so";

struct TChannelInputs;
struct TLoadGroup;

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

  protected:
    // The rule set's own part of CalculateResult, after the catalogue rows and the anchor count
    // are fixed.
    virtual int CalculateLoadPositions() = 0;
    // Marks the current result as refused by the calculation (it is then failed, never passed).
    void RefuseCurrentResult();
    // The load group of the current result and the starts of its load positions. False when
    // there is nothing to calculate: with code 0 and the result refused when the channel has no
    // anchor spacing or the arrangement no load to place, with a refusal code of InputLimits.h
    // when the result is beyond what the calculation accepts.
    bool SweepCurrentResult(const TChannelInputs& in, TLoadGroup& group, std::vector<double>& starts, int& code);
    // What is left of the call's time.
    std::chrono::milliseconds RemainingTime() const;

    TCalcSettings FSettings;
    TDBRailsList FDBRails;
    TDBScrewslist FDBScrews;
    TDBRailsLengthlist FDBRaillength;
    TDBScrewConnectionlist FDBScrewConnections;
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
    // Started at the first result that needs it, ended with the call.
    std::unique_ptr<TWorkerPool> FLSThreadList;
    TWorkerPool& Workers();

  private:
    void LoadCatalogues();
    int ResultStep(int i, int code);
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
    int CalculateLoadPositions() override;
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
    int CalculateLoadPositions() override;

  private:
    TProductMode FMode;
};

// The rule set of the design method.
std::unique_ptr<TCalcCommon> CreateRuleSet(TProductMode designMethod, const TCalcSettings& settings);
