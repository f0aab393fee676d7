#pragma once
// A NURBS curve (order, weighted control points, knot vector) turned into a polyline whose
// points lie within a tolerance of the curve: adaptive evaluation of the rational B-spline, or,
// for a cubic fitted through fit points, adaptive subdivision of its Bezier pieces.

#include <cstddef>
#include <vector>

#include "Point3DList.h"
#include "PointTypes.h"

// The control points with their weights (coordinates not premultiplied). Reading outside the
// list throws std::out_of_range.
class TNurbsControlList {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPoint4D& Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    void Add(const TPoint4D& P) { FItems.push_back(P); }
    void Clear() { FItems.clear(); }
    void GetFromPointList(const TPointList4D& PointList) { FItems = PointList; }
    // Weights must have at least as many entries as PointList; missing ones read as 1.
    void GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights);

  private:
    std::vector<TPoint4D> FItems;
};

class TNurbsKnotList {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    double Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
    void Add(double Knot) { FItems.push_back(Knot); }
    void Clear() { FItems.clear(); }
    void GetFromDoubleArray(const TDoubleArray& DA) { FItems = DA; }

  private:
    std::vector<double> FItems;
};

class TNurbs {
  public:
    // Refinement halves a span at most this often, so a tolerance of 0 or a cusp cannot recurse
    // without end: at most 65536 pieces per span.
    static constexpr int MaxRefinementDepth = 16;

    int Ordnung() const { return FOrdnung; }
    void SetOrdnung(int Value) { FOrdnung = Value; }
    TNurbsControlList& ControlPoints() { return FControlPoints; }
    TNurbsKnotList& Knots() { return FKnots; }

    // The curve from its control points, from the first knot to the last; empty without knots.
    TPointList NurbSpline(double tolerance) const;
    // Appends the cubic through the fit points (control points 1 ... L+1 being its B-spline
    // polygon) to tmplist3d; with fewer than two fit points appends NurbSpline(0.001).
    // Throws std::out_of_range when the control points or knots are too few for the fit points.
    void NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const;

    // The curve point at parameter u; the last knot belongs to the last non-empty span.
    TPoint3D Evaluate(double u) const;

  private:
    double Basis(int i, int p, double u, int closedSpan) const;
    void Refine(double a, double b, const TPoint3D& A, const TPoint3D& B, double tolerance, int depth,
                TPointList& out) const;

    int FOrdnung = 4;
    TNurbsControlList FControlPoints;
    TNurbsKnotList FKnots;
};
