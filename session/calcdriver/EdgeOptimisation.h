#pragma once
// The edge-distance optimisation of the results overview, without any window: it moves one edge
// of the member (and its partner across the channel) and decides, after each calculation of the
// current channel, where the next trial goes. The window starts the calculations it asks for and
// reports their codes back; one calculation runs at a time.
//
// Down (the channel is within the limit at the start): the step starts at half the edge and halves
// until the smallest edge within the limit is found. Up (over the limit at the start): the edge
// grows by the minimum step until the channel is within the limit or stops improving. A trial
// position that fails the plausibility checks is never calculated: the move is taken back first.

#include <cstdint>
#include <functional>
#include <string>

#include "CommonTypeDefs.h"
#include "PraxorTypeDefs.h"

class TGeometry;
class TPosition;
class TResult;

// TBauteilrand (model): c1,1 and c1,2 across the channel, c2,1 and c2,2 beyond its ends.
enum ToptimierungState { osOff, osOn, osFinalizing };
enum TOptimierungDirection { odUp, odDown };

struct TOptimierung {
    ToptimierungState Running = osOff;
    TOptimierungDirection Direction = odDown;
    double StartC = 0;          // the edge when the optimisation started
    double CurrentC = 0;        // the edge after the last move
    double LastAuslastung = 0;  // utilisation of the previous trial (going up)
    TBauteilrand Rand = brC11;
    double SummeC = 0;  // edge plus partner at the start (the edge alone without partner)
    double Delta = 0;   // current step length
};

// The edges as the dialog found them, kept for "call off the optimisation".
struct TOriginEdges {
    double c11 = 0, c12 = 0, c21 = 0, c22 = 0;
    bool Initialized = false;
};

// Lengths are in the units of the product mode: mm, or in for US imperial (1/16 in grid).
double MinStep(TProductMode mode);
// x on the step grid, exact halves to the even neighbour.
double SnapToStep(double x, TProductMode mode);

// The edge's name as the concrete panel writes it: "c1,1" .. "c2,2" in the European method,
// "ca1,1" .. "ca2,2" in both US unit systems.
std::string EdgeName(TBauteilrand rand, TProductMode mode);
bool EdgeExists(const TGeometry& geometry, TBauteilrand rand);
double EdgeValue(const TGeometry& geometry, TBauteilrand rand);
void SetEdgeValue(TGeometry& geometry, TBauteilrand rand, double value);
TBauteilrand PartnerEdge(TBauteilrand rand);
// "c1,1 = 100 mm" (whole mm) or "ca1,1 = 3.938 in"; the bare name when the edge does not exist.
std::string EdgeLabel(const TGeometry& geometry, TBauteilrand rand, TProductMode mode);

// Copies the four edges the first time only.
void KeepOriginEdges(TOriginEdges& origin, const TGeometry& geometry);
// All four, whether the edges exist or not.
void RestoreOriginEdges(const TOriginEdges& origin, TGeometry& geometry);

// The current channel's result (by the channel's GUID); null when it has none.
TResult* CurrentChannelResult(const TPosition& position);
// The utilisation the optimisation works with: bolt verifications do not count.
double OptimisationUtilisation(const TPosition& position, const TResult& result, int limit);

// What the window does next.
enum class TOptimisationAction {
    None,              // nothing (a click that does not start anything)
    CalculateChannel,  // calculate the current channel alone (a trial, or the final run)
    CalculateAll,      // the final run ended: calculate every channel again
    ShowSingleResult,  // the final run ended on a fixed channel: show its result alone
    Failed,            // a calculation failed: the start edges are back, show the error
    Stopped,           // no plausible trial even at the start edge: back at the start, recalculate all
};

struct TOptimisationOutcome {
    TOptimisationAction action = TOptimisationAction::None;
    int32_t index = -1;      // the result to calculate for CalculateChannel
    bool overLimit = false;  // the final utilisation is above the limit (warning)
};

// The checks the optimisation needs from the catalogues; the window binds the real ones.
struct TOptimisationChecks {
    // Fresh plausibility of the current channel's result; true when it has an error.
    std::function<bool(TPosition&)> stepIsImplausible;
    // The plausibility messages of every result, after the final run.
    std::function<void(TPosition&)> checkAll;
};

class TEdgeOptimisation {
  public:
    explicit TEdgeOptimisation(TOptimisationChecks checks);

    const TOptimierung& State() const { return FOptimierung; }
    bool IsRunning() const { return FOptimierung.Running != osOff; }

    // A click on an edge's button. Does nothing unless the edge exists, no optimisation runs and
    // the current channel has a result.
    TOptimisationOutcome Start(TPosition& position, TBauteilrand rand, int limit);
    // A single-channel calculation the optimisation asked for has ended with `code`.
    TOptimisationOutcome CalcFinished(TPosition& position, int32_t code, int limit);

  private:
    TOptimisationOutcome Step(TPosition& position);
    TOptimisationOutcome TrialFinished(TPosition& position, const TResult& result, int limit);
    TOptimisationOutcome FinalFinished(TPosition& position, const TResult& result, int limit);
    TOptimisationOutcome Fail(TPosition& position);
    void Move(TGeometry& geometry, double d);
    void PlaceEdge(TGeometry& geometry, double e);
    double HalvedDelta(TProductMode mode) const;

    TOptimisationChecks FChecks;
    TOptimierung FOptimierung;
    bool FHasPartner = false;
};
