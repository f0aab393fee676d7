#pragma once
// Where two drawn curves meet: lines (segments, or unbounded lines), circles, arcs and ellipses.
// The routines work on plain geometry so that any entity class can call them after it has
// prepared its operands (block mapping, see PrepareLine/PrepareCircle); no OpenGL, no entities.
//
// Every routine appends what it finds to the caller's list and never clears it; the answer is
// true when it appended at least one point. Tolerances are absolute drawing units, chosen for
// snapping on drawings of a few metres: they are deliberately not scaled.

#include "PointTypes.h"

namespace Intersections {

// A circle in the plane of its object coordinate system: Centre is given in the OCS of Normal
// (for the Z axis, world coordinates), Normal is a unit vector.
struct TCircleGeom {
    TPoint3D Centre{0.0, 0.0, 0.0};
    TPoint3D Normal{0.0, 0.0, 1.0};
    double Radius = 0.0;
};

// The part of a circle from StartAngle counter-clockwise to EndAngle (radians, OCS).
struct TArcGeom : TCircleGeom {
    double StartAngle = 0.0;
    double EndAngle = 0.0;
};

// An elliptic arc: Centre in the OCS of Normal, MajorAxis from the centre to the end of the
// major axis in world orientation, Ratio minor/major. A point of parameter t lies at
// Centre + cos t * A + Ratio * sin t * (Z x A), with A the major axis in the OCS; the arc runs
// counter-clockwise from StartParam to EndParam (equal ones, or a full turn, mean the whole
// ellipse).
struct TEllipseGeom {
    TPoint3D Centre{0.0, 0.0, 0.0};
    TPoint3D Normal{0.0, 0.0, 1.0};
    TPoint3D MajorAxis{1.0, 0.0, 0.0};
    double Ratio = 1.0;
    double StartParam = 0.0;
    double EndParam = 0.0;
};

// ---- preparation of operands that sit in a block (matrix of the block's list) ----
// Line ends mapped through the matrix (row vectors).
void PrepareLine(TPoint3D& P1, TPoint3D& P2, const Matrix& BlockMatrix);
// Centre mapped and expressed in the OCS of the mapped plane's normal (turned over by a mirrored
// block, so the curve still runs counter-clockwise about it); the radius scaled with the block.
void PrepareCircle(TCircleGeom& C, const Matrix& BlockMatrix);
// As PrepareCircle, and the sweep's ends mapped with it (a rotated block turns the arc).
void PrepareArc(TArcGeom& A, const Matrix& BlockMatrix);
// Centre and major axis mapped into the mapped plane; ratio and parameters stay (the block
// scales evenly).
void PrepareEllipse(TEllipseGeom& E, const Matrix& BlockMatrix);

// ---- core routines ----
double CrossZ(const TPoint3D& A, const TPoint3D& B);
// Where the line through P with direction D meets the plane z = H; false when parallel.
bool LineMeetsElevation(const TPoint3D& P, const TPoint3D& D, double H, TPoint3D& X);
// The closest point X on the first line to the second (S, T the parameters on both). False for
// a degenerate segment, parallel lines that do not coincide, lines that pass each other too far
// apart (fourth power of the squared distance above 1e-5), and, when Bounded, parameters outside
// [-Tol, 1 + Tol].
bool IntersectSegmentsEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                         double Tol, bool Bounded, TPoint3D& X, double& S, double& T);
bool IntersectSegments(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                       double Tol, bool Bounded, TPoint3D& X);
// The line through P with direction D (a segment: D = end - start) against a full circle. With
// Bounded, points outside the segment's parameter window [-1e-5, 1.00001] are dropped, both for a
// line in the circle's plane and for one that pierces it. A tangent appends its point twice.
bool LineCircleCore(const TPoint3D& P, const TPoint3D& D, const TCircleGeom& C, bool Bounded, TPointList& List);
// The same, keeping only the points on the arc (SideTol: how far off its ends, in drawing units,
// a point still counts; 1e-10 for the bulge arcs of polylines).
bool LineArcCore(const TPoint3D& P, const TPoint3D& D, const TArcGeom& A, bool Bounded, TPointList& List,
                 double SideTol = 1e-5);
// The line where the planes of two circles meet (point P, direction D); false for parallel planes.
bool PlanePlaneLine(const TPoint3D& CA, const TPoint3D& NA, const TPoint3D& CB, const TPoint3D& NB,
                    TPoint3D& D, TPoint3D& P);
// True when X (world) lies on the arc side of the chord from the arc's start to its end.
bool PointOnArcSide(const TPoint3D& X, const TArcGeom& A, double Tol);

// ---- pairs ----
bool Intersect_Line_Line(const TPoint3D& A1, const TPoint3D& A2, const TPoint3D& B1, const TPoint3D& B2,
                         TPoint3D& X, bool Bounded);
bool Intersect_Line_Circle(const TPoint3D& P1, const TPoint3D& P2, const TCircleGeom& C, TPointList& List,
                           bool Bounded);
bool Intersect_Line_Arc(const TPoint3D& P1, const TPoint3D& P2, const TArcGeom& A, TPointList& List,
                        bool Bounded);
// Only points inside the ellipse's parameter range are kept.
bool Intersect_Line_Ellipse(const TPoint3D& P1, const TPoint3D& P2, const TEllipseGeom& E, TPointList& List,
                            bool Bounded);
bool Intersect_Circle_Circle(const TCircleGeom& A, const TCircleGeom& B, TPointList& List);
bool Intersect_Circle_Arc(const TCircleGeom& C, const TArcGeom& A, TPointList& List);
bool Intersect_Arc_Arc(const TArcGeom& A, const TArcGeom& B, TPointList& List);

// The parameter of a point (world) of the ellipse's plane, in [0, 2*pi).
double EllipseParameter(const TEllipseGeom& E, const TPoint3D& X);
// True when parameter t lies in the ellipse's range (inclusive, 1e-10 slack).
bool EllipseParamInRange(const TEllipseGeom& E, double t);

}  // namespace Intersections
