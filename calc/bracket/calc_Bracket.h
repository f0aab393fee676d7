#pragma once
// The bracket calculation: for every load case it distributes the loads acting on a bracket onto
// the bracket's bolts (shear shared equally, torsion by the polar moment of the bolt group, the
// normal force and the bending moments through a rigid base-plate analysis on the bearing area
// of the bracket's kind), records the bracket results and the contact pressures, and finally
// replaces the channel loads of the position by one load per bolt.
//
// The position must be in the European product mode: lengths in mm, forces in kN, moments in
// kNm. The per-bolt records hold N; the accessors below answer N and Nmm.

#include <cstdint>

#include "CalcHandover.h"
#include "PointTypes.h"

class TPosition;
class TAP;
struct TBearing;

// Load cases: design, permanent (g), variable (q), seismic.
enum TBracketLoadCase : uint8_t { lcDesign = 0, lcPermanent = 1, lcVariable = 2, lcSeismic = 3 };

class TKonsolix {
  public:
    // Codes of Calc and CalcLoadCase, those of the library's export (see the hand-over header).
    static constexpr int kOK = ANK_HANDOVER_OK;
    static constexpr int kLoadCaseFailed = ANK_KONSOLIX_LOAD_CASE_FAILED;
    static constexpr int kNoBolts = ANK_KONSOLIX_NO_BOLTS;
    static constexpr int kNoBracketLoads = ANK_KONSOLIX_NOT_BRACKET_LOADS;
    static constexpr int kNotEuropean = ANK_KONSOLIX_NOT_EUROPEAN;

    // Runs the load cases that apply and rebuilds the channel loads: 0, or 9 when a load case
    // failed (the channel loads are rebuilt from what the bolts hold all the same). A bracket
    // without bolts, a position whose loads are not the bracket list and one outside the
    // European product mode are left untouched, each with its own code.
    int Calc(TPosition* Position);
    // Distributes one load case onto the bolts: 0, or 9 when it failed (what was written before
    // the failure stays) or the plate iteration did not settle (its last forces are kept).
    int CalcLoadCase(uint8_t LoadCase);

    // The loads of a case as the distribution takes them, N and Nmm; all 0 for the permanent
    // and variable cases and, except the two shears, for a position that is no bracket.
    double GetVy(uint8_t LoadCase) const;
    double GetVz(uint8_t LoadCase) const;
    double GetN(uint8_t LoadCase) const;
    double GetMx(uint8_t LoadCase) const;  // about the bolt row: shared as torsion
    double GetMy(uint8_t LoadCase) const;
    double GetMz(uint8_t LoadCase) const;
    // (mean bolt x, d - Ue), mm.
    TPoint2D GetBoltRowCentre() const;
    bool HasBendingAcross(uint8_t LoadCase, double r) const;
    bool HasBendingAlong(uint8_t LoadCase) const;

  private:
    struct TCaseLoads {
        double N = 0, Vy = 0, Vz = 0, Mx = 0, My = 0, Mz = 0;  // kN, kNm
    };
    TCaseLoads Given(uint8_t LoadCase) const;

    void ShareShearAndTorsion(uint8_t LoadCase);
    void PlateAnalysis(uint8_t LoadCase, TAP& ap, const TBearing& bearing, int& result);
    void TensionShare(uint8_t LoadCase);
    void FullCompression(uint8_t LoadCase, const TAP& ap, const TBearing& bearing);
    void ClearPlateResults(uint8_t LoadCase);
    void StoreLoads(uint8_t LoadCase);
    void RebuildChannelLoads();

    TPosition* FPosition = nullptr;
    int FError = 0;
    double FDM = 1.0;  // bolt diameter, cm
};
