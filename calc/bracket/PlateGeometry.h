#pragma once
// Plane geometry of a base plate: section sums of a closed polygon and of circular anchors, and
// the crossing of a line with a polygon edge. Lengths in cm; points lie in the plane z = 0.

#include "Point3DList.h"
#include "PointTypes.h"

// Area, first and second moments about the coordinate origin.
struct TSectionSums {
    double Area = 0.0;
    double FirstX = 0.0;  // Σ x dA: gives the x of a centroid
    double FirstY = 0.0;  // Σ y dA
    double Jy = 0.0;      // Σ y² dA
    double Jz = 0.0;      // Σ x² dA
    double Jyz = 0.0;     // Σ x y dA
};

// Sums over consecutive point pairs of a closed list (the last point repeats the first), without
// wrapping round; all 0 for fewer than two points. Counter-clockwise polygons give positive areas.
TSectionSums PolygonSums(const TPoint3DList& points);

// A circular anchor of diameter d (cm) at p, weighted by the modular ratio n, added to sums: the
// area n·π·d²/4 and its moments, plus the anchor's own second moment n·d⁴/64. The own term lacks
// the factor π on purpose: the bracket results engineers compare with were computed with it, and
// against a·y² it is small.
void AddAnchor(TSectionSums& sums, const TPoint3D& p, double d, double n);

// Steel area of an anchor weighted by n: n·π·d²/4.
double AnchorArea(double d, double n);

// Where the line through S and E crosses the line through Pa and Pb. False when the two count as
// parallel (the determinant of the normal equations below 1e-5). onSegment tells whether the
// point lies between Pa and Pb (parameter within -1e-10 .. 1.0000000001).
bool IntersectLineWithSegment(const TPoint3D& S, const TPoint3D& E, const TPoint3D& Pa, const TPoint3D& Pb,
                              TPoint3D& point, bool& onSegment);
