#pragma once
// Curves turned into point sequences for drawing, picking and intersection: arcs, circles,
// elliptic arcs, bulged polylines, NURBS curves, the cubic spline through fit points, and the
// jagged lines drawn as broken concrete edges. Points come out in the plane of the curve.
// Point counts round to the nearest integer with halves to even.

#include "Point3DList.h"
#include "PointTypes.h"
#include "VertexList.h"

namespace CADUtilities {

// Point counts are kept within this bound so that a huge segment count or a non-finite angle
// cannot ask for unbounded memory.
inline constexpr int MaxTessellationPoints = 1 << 20;

// The arc about the origin from StartAngle to EndAngle (radians, counter-clockwise); a full turn
// gives exactly Segments points, the last equal to the first; at least 4 points.
void ArcPoints(int Segments, double Radius, double StartAngle, double EndAngle, TPointList& Points);
void ArcPointsAt(const TPoint3D& Centre, int Segments, double Radius, double StartAngle, double EndAngle,
                 TPointList& Points);
// Count + 1 points of the full circle, the last equal to the first.
void CirclePoints(uint8_t Count, double Radius, TPointList& Points);
void CirclePointsAt(const TPoint3D& Centre, uint8_t Count, double Radius, TPointList& Points);
// MajorAxis: from the centre to the end of the major axis; Ratio = minor/major. The sweep is not
// wrapped: a negative sweep runs clockwise. A full ellipse gives 33 points.
void EllipseArcPoints(const TPoint3D& MajorAxis, double Ratio, double StartParam, double EndParam,
                      TPointList& Points);
void EllipseArcPointsAt(const TPoint3D& Centre, const TPoint3D& MajorAxis, double Ratio, double StartParam,
                        double EndParam, TPointList& Points);

// Centre and radius of the arc from P1 to P2 with the given bulge (tan of a quarter of the
// included angle, positive counter-clockwise). A bulge of 0 sets nothing: callers test first.
void ArcFromBulge(const TPoint3D& P1, const TPoint3D& P2, double Bulge, TPoint3D& Centre, double& Radius);
// Angles of P1 and P2 about the centre in radians; EndAngle >= StartAngle.
void ArcAngles(const TPoint3D& Centre, const TPoint3D& P1, const TPoint3D& P2, double& StartAngle,
               double& EndAngle);
// The polyline with its bulge segments expanded; bit 0 of Flags closes it. The vertex at the
// start of an arc occurs twice in a row (as the vertex and as the arc's first point).
void VertexListToPoints(const TVertexList& Vertices, int Flags, uint8_t SegmentsPerTurn, TPointList& Points);

// The NURBS curve (control points with weights, knots, degree) as points appended to List;
// with two or more fit points the cubic through them. False, with List unchanged, when the
// control points or knots are too few.
bool NurbsToPoint3DList(const TPointList& FitPoints, const TPointList4D& ControlPoints,
                        const TDoubleArray& Knots, int Degree, double Tolerance, TPoint3DList& List);

// The C2 cubic B-spline through the fit points with given end tangents: control points
// d1 ... dL+1 are computed, d0, dL+2 and all weights are the caller's. The end tangent enters as
// d(L+1) = x(L) + (delta/3) * EndTangent, so it must point back into the curve (the leader passes
// such a tangent; a caller with a forward tangent negates it). False, with the control points
// unchanged, when the arrays are too short for the fit points or the system is singular.
bool FitPointsToControlPoints(TPointList4D& ControlPoints, const TPointList& FitPoints,
                              const TDoubleArray& Knots, const TPoint3D& StartTangent,
                              const TPoint3D& EndTangent);

// The shift direction of a rough line: across an axis-parallel direction, else the direction
// itself (so a diagonal line is jittered along itself: only axis-parallel edges are drawn rough,
// and their look depends on exactly this rule).
TPoint3D RoughLineNormal(const TPoint3D& u);
// n + 1 points from P1 to P2, the inner ones jittered by Amplitude * (0 ... 0.9) and given P1's z.
void RoughLinePoints(const TPoint3D& P1, const TPoint3D& P2, int n, double Amplitude, TPointList& Points);

}  // namespace CADUtilities
