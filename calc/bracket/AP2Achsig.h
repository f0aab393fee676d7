#pragma once
// Rigid base plate on concrete, held by anchors, under a normal force N and two moments My, Mz.
//
// The plate is a closed polygon (cm); the anchors are circular steel areas weighted with the
// modular ratio n = EsdurchEb. Uncracked (Zustand1), the whole plate takes stress of either sign;
// cracked (Zustand2), only the compression zone on one side of the neutral axis takes part,
// together with all anchors. The neutral axis (a point and an angle) is found by iteration.
//
// Units: cm, kN, kNm (×100 to kNcm inside the stress formula), kN/cm², degrees; the eccentricity
// Ausmitte in mm. Tension is positive. A zero divisor or a result that is not a finite number
// throws TArithmeticFailure; the caller decides what a failed plate means.

#include <cstdint>
#include <memory>
#include <vector>

#include "Point3DList.h"
#include "PointTypes.h"

enum TZustand : uint8_t { Zustand1, Zustand2 };

// One anchor: position (cm), force (kN), diameter (cm).
class TDuebelrec {
  public:
    TPoint3D Position() const { return FPosition; }
    void SetPosition(const TPoint3D& value) { FPosition = value; }
    double Kraft() const { return FKraft; }
    void SetKraft(double value) { FKraft = value; }
    double Durchmesser() const { return FDurchmesser; }
    void SetDurchmesser(double value) { FDurchmesser = value; }

  private:
    TPoint3D FPosition{};
    double FKraft = 0.0;
    double FDurchmesser = 0.0;
};

class TDuebelreclist {
  public:
    // Clears, then copies position, force and diameter of every record of Source.
    void Assign(const TDuebelreclist& Source);
    void Clear() { FObjects.clear(); }
    int Count() const { return static_cast<int>(FObjects.size()); }
    // Appends a new record (zero point, force 0, diameter 0) and returns it.
    TDuebelrec* NewItem();
    // Null outside 0..Count-1.
    TDuebelrec* Items(int Index) const;

  private:
    std::vector<std::unique_ptr<TDuebelrec>> FObjects;
};

// The section values of one state that the stress formula needs.
struct TStateSection {
    double A = 0.0;
    TPoint3D Centroid{};
    double xi = 0.0, eta = 0.0, Bx = 0.0, By = 0.0;
    double My = 0.0, Mz = 0.0;  // moments about the centroid of the state, kNm
};

class TAP {
  public:
    // Neutral axis: a point and its direction (degrees); the compression zone lies to the left.
    double Winkel() const { return FWinkel; }
    void SetWinkel(double value) { FWinkel = value; }
    TPoint3D P2d() const { return FPoint; }
    void SetP2d(const TPoint3D& value) { FPoint = value; }

    double N() const { return fn; }
    void SetN(double value) { fn = value; }
    double My() const { return fMy; }
    void SetMy(double value) { fMy = value; }
    double Mz() const { return fMz; }
    void SetMz(double value) { fMz = value; }
    double EsdurchEb() const { return FEsEb; }
    void SetEsdurchEb(double value) { FEsEb = value; }
    // Eccentricity of N in mm: y shifts it along x, z along y (see MyI, MzI).
    TPoint3D Ausmitte() const { return FAusmitte; }
    void SetAusmitte(const TPoint3D& value) { FAusmitte = value; }

    // The plate polygon, closed (the last point repeats the first).
    TPoint3DList& Points() { return FPoints; }
    const TPoint3DList& Points() const { return FPoints; }
    TDuebelreclist& DuebelRecList() { return FDuebelreclist; }
    const TDuebelreclist& DuebelRecList() const { return FDuebelreclist; }
    const TPoint3DList& InPointList() const { return FInPoints; }
    const TPoint3DList& OutPointList() const { return FOutPoints; }

    // Axis offsets as last evaluated by an intercept (u or v); (0, 0) until then. The results
    // report these stored values, not a fresh evaluation.
    TPoint2D P0() const { return F0; }
    TPoint2D PII() const { return F0II; }

    // ---- uncracked values: polygon plus all anchors
    double A() const;
    TPoint3D Schwerpunkt() const;
    // About the coordinate origin, not moved to the centroid.
    double Iy() const;
    double Iz() const;
    double Iyz() const;
    double xi() const;
    double eta() const;
    double Bx() const;
    double By() const;
    double MyI() const;
    double MzI() const;

    // ---- cracked values: compression zone plus all anchors
    double InFlaeche() const;
    TPoint3D InSchwerpunkt() const;
    double AII() const;
    TPoint3D SII() const;
    // The cracked sums about the origin, before the shift to SII.
    double InIy() const;
    double InIz() const;
    double InIyz() const;
    double IyII() const;
    double IzII() const;
    double IyzII() const;
    double xiII() const;
    double etaII() const;
    double BxII() const;
    double ByII() const;
    double MyII() const;
    double MzII() const;

    // Section values of a state for the stress formula.
    TStateSection Section(TZustand Zustand) const;
    // σ at p (kN/cm²) in the state.
    double Stress(TZustand Zustand, const TPoint3D& p) const;

    // Axis intercepts with y = 0 (u) and x = 0 (v); each evaluation records P0 or PII.
    double u0();
    double v0();
    double u0II();
    double v0II();
    // Neutral-axis angle of the state, degrees in [-1e-6, 360].
    double w0() const;
    double w0II() const;

    // Splits the polygon along the neutral axis into InPoints (compression zone) and OutPoints.
    void CalcPoints();
    // Every anchor's force from the stress at its position in the state.
    void CalcDuebelkraefte(TZustand Zustand);
    // A point of the neutral axis of the state to start the next round from.
    TPoint3D StartPoint(TZustand Zustand);
    // Iterates the neutral axis: 0, or -1 when it did not settle (the last round's forces and
    // compression zone stay in place).
    int iterate(TZustand Zustand);

    int InPointsCount() const { return FInPoints.Count(); }
    // The zero point outside the list.
    TPoint3D InPoints(int index) const;
    // σ of the cracked state at InPoints[index] (kN/cm²).
    double GetSigmaB(int index) const;
    // The largest |σ| over InPoints in the cracked state; 0 without a compression zone.
    double GetMaxSigmaB() const;
    // Sum of the anchor forces minus N.
    double GetresD() const;

  private:
    struct TCracked;
    TCracked Cracked() const;
    double Intercept(bool alongX, TZustand Zustand);
    TPoint2D Offsets(TZustand Zustand) const;
    static double Angle(const TStateSection& s);
    double LargestForceChange(const TDuebelreclist& previous) const;
    void AxisFromMoments(TZustand Zustand);

    double FWinkel = 0.0;
    TPoint3D FPoint{};
    TPoint3DList FInPoints, FOutPoints, FPoints;
    double fn = 0.0, fMy = 0.0, fMz = 0.0;
    double FEsEb = 7.0;
    TPoint2D F0{}, F0II{};
    TPoint3D FAusmitte{};
    TDuebelreclist FDuebelreclist;
};
