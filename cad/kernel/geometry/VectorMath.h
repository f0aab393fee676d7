#pragma once
// Construction, comparison and arithmetic of points and vectors, lengths, distances and angles.
// Stateless; angles in radians unless the name says degrees.

#include <numbers>

#include "PointTypes.h"

namespace CADUtilities {

// A full turn in radians.
inline constexpr double TwoPi = 2.0 * std::numbers::pi;

TWinPoint WinPoint(int32_t X, int32_t Y);
TPoint3D Point3D(double x, double y, double z);
TPoint2D Point2D(double x, double y);
TPoint4D Point3DToPoint4D(const TPoint3D& P, double w);
// Drops w without dividing by it.
TPoint3D Point4DToPoint3D(const TPoint4D& Q);

// Each coordinate differs by at most Tol (inclusive); Tol 0 means 1e-16.
bool SamePoint3D(const TPoint3D& A, const TPoint3D& B, double Tol = SamePointTolerance);
bool SamePoint2D(const TPoint2D& A, const TPoint2D& B);

TPoint3D SubPoint3D(const TPoint3D& A, const TPoint3D& B);
TWinPoint SubWinPoint(const TWinPoint& A, const TWinPoint& B);
TPoint3D AddPoint3D(const TPoint3D& A, const TPoint3D& B);
TPoint3D MidPoint3D(const TPoint3D& A, const TPoint3D& B);
TPoint3D ScaleVector(const TPoint3D& V, double f);
TPoint3D MulVector(const TPoint3D& V, double f);
TPoint3D NegateVector(const TPoint3D& V);
// Divides by the length without testing it; callers test for the null vector first.
TPoint3D NormalizeVector(const TPoint3D& V);
TPoint3D CrossProduct(const TPoint3D& A, const TPoint3D& B);
// Summed in extended precision and rounded to double.
double DotProduct(const TPoint3D& A, const TPoint3D& B);
long double DotProductExt(const TPoint3D& A, const TPoint3D& B);

void ExchangePoint3D(TPoint3D& A, TPoint3D& B);
void ExchangeDouble(double& A, double& B);
void ExchangeInteger(int32_t& A, int32_t& B);
// Each coordinate of P is replaced by Q's where Q's is strictly greater (smaller).
void MaxPoint3D(TPoint3D& P, const TPoint3D& Q);
void MinPoint3D(TPoint3D& P, const TPoint3D& Q);
void MaxWinPoint(TWinPoint& P, const TWinPoint& Q);
void MinWinPoint(TWinPoint& P, const TWinPoint& Q);
void NormalizeWinRect(const TWinPoint& A, const TWinPoint& B, TWinPoint& TopLeft, TWinPoint& BottomRight);

double VectorLengthSqr(const TPoint3D& V);
double VectorLength(const TPoint3D& V);
double VectorNorm(const TPoint3D& V);
double Hypot3(double a, double b, double c);
double Distance3D(const TPoint3D& A, const TPoint3D& B);
// z is ignored.
double DistanceXY(const TPoint3D& A, const TPoint3D& B);
double WinPointDistanceSqr(const TWinPoint& A, const TWinPoint& B);
// 0 when A and B coincide.
double DistancePointToLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B);

// Into [0, 2*pi]; 2*pi itself stays 2*pi.
double NormalizeAngle(double a);
TPoint3D PolarPoint(const TPoint3D& C, double Distance, double Angle);
TPoint3D PolarPointDeg(const TPoint3D& C, double Distance, double AngleDeg);
// The spatial angle A-V-B at V in degrees, 0 to 180.
double AngleAtVertex(const TPoint3D& A, const TPoint3D& B, const TPoint3D& V);
// The direction of V from +X in degrees, counter-clockwise, in [0, 360).
double VectorAngleXY(const TPoint3D& V);
// P turned about C in the XY plane by AngleDeg; z becomes C's.
TPoint3D RotatePointXY(const TPoint3D& C, const TPoint3D& P, double AngleDeg);
double CircumRadius(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
// Foot of the perpendicular from P on the line AB; P itself when A and B coincide.
TPoint3D ProjectPointOnLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B);

}  // namespace CADUtilities
