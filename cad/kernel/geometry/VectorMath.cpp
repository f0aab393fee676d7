/*
 * Small value functions on points, vectors and angles, on which the list and curve code build.
 * Lengths and dot products go through one sum in long double that is rounded to double at the end.
 * Angles come from the cosine rule in degrees between 0 and 180, and callers that need a full turn
 * pick the half by the sign of y. The polar functions come in a radian and a degree form, so the
 * unit must be checked when combining them. Apart from the exchange and min/max functions, which
 * change their arguments, results are returned by value or through separate output points.
 */
#include "VectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace CADUtilities {

TWinPoint WinPoint(int32_t X, int32_t Y) { return {X, Y}; }
TPoint3D Point3D(double x, double y, double z) { return {x, y, z}; }
TPoint2D Point2D(double x, double y) { return {x, y}; }
TPoint4D Point3DToPoint4D(const TPoint3D& P, double w) { return {P.x, P.y, P.z, w}; }
TPoint3D Point4DToPoint3D(const TPoint4D& Q) { return {Q.x, Q.y, Q.z}; }

bool SamePoint3D(const TPoint3D& A, const TPoint3D& B, double Tol) {
    // A tolerance of 0 is replaced by 1e-16. Near coordinates of size 1 that admits only equal
    // doubles, close to zero also tiny differences.
    const long double t = Tol == 0.0 ? 1e-16L : static_cast<long double>(Tol);
    return std::fabs(static_cast<long double>(A.x) - B.x) <= t &&
           std::fabs(static_cast<long double>(A.y) - B.y) <= t &&
           std::fabs(static_cast<long double>(A.z) - B.z) <= t;
}

// Compares exactly, unlike SamePoint3D, so values that differ only by rounding count as different.
bool SamePoint2D(const TPoint2D& A, const TPoint2D& B) { return A.x == B.x && A.y == B.y; }

TPoint3D SubPoint3D(const TPoint3D& A, const TPoint3D& B) { return {A.x - B.x, A.y - B.y, A.z - B.z}; }
TWinPoint SubWinPoint(const TWinPoint& A, const TWinPoint& B) { return {A.X - B.X, A.Y - B.Y}; }
TPoint3D AddPoint3D(const TPoint3D& A, const TPoint3D& B) { return {A.x + B.x, A.y + B.y, A.z + B.z}; }
TPoint3D MidPoint3D(const TPoint3D& A, const TPoint3D& B) {
    return {(A.x + B.x) / 2.0, (A.y + B.y) / 2.0, (A.z + B.z) / 2.0};
}
TPoint3D ScaleVector(const TPoint3D& V, double f) { return {V.x * f, V.y * f, V.z * f}; }
TPoint3D MulVector(const TPoint3D& V, double f) { return ScaleVector(V, f); }
TPoint3D NegateVector(const TPoint3D& V) { return {-V.x, -V.y, -V.z}; }

TPoint3D NormalizeVector(const TPoint3D& V) {
    // V must not have length 0, since the components are divided by it; ProjectPointOnLine tests
    // its two points beforehand.
    const double l = VectorLength(V);
    return {V.x / l, V.y / l, V.z / l};
}

TPoint3D CrossProduct(const TPoint3D& A, const TPoint3D& B) {
    return {A.y * B.z - A.z * B.y, A.z * B.x - A.x * B.z, A.x * B.y - A.y * B.x};
}

long double DotProductExt(const TPoint3D& A, const TPoint3D& B) {
    return static_cast<long double>(A.x) * B.x + static_cast<long double>(A.y) * B.y +
           static_cast<long double>(A.z) * B.z;
}

double DotProduct(const TPoint3D& A, const TPoint3D& B) { return static_cast<double>(DotProductExt(A, B)); }

void ExchangePoint3D(TPoint3D& A, TPoint3D& B) { std::swap(A, B); }
void ExchangeDouble(double& A, double& B) { std::swap(A, B); }
void ExchangeInteger(int32_t& A, int32_t& B) { std::swap(A, B); }

// Works per coordinate, so the result need not be one of the points: (1, 5, 0) and (3, 2, 0) give
// (3, 5, 0).
void MaxPoint3D(TPoint3D& P, const TPoint3D& Q) {
    if (Q.x > P.x) P.x = Q.x;
    if (Q.y > P.y) P.y = Q.y;
    if (Q.z > P.z) P.z = Q.z;
}

void MinPoint3D(TPoint3D& P, const TPoint3D& Q) {
    if (Q.x < P.x) P.x = Q.x;
    if (Q.y < P.y) P.y = Q.y;
    if (Q.z < P.z) P.z = Q.z;
}

void MaxWinPoint(TWinPoint& P, const TWinPoint& Q) {
    if (Q.X > P.X) P.X = Q.X;
    if (Q.Y > P.Y) P.Y = Q.Y;
}

void MinWinPoint(TWinPoint& P, const TWinPoint& Q) {
    if (Q.X < P.X) P.X = Q.X;
    if (Q.Y < P.Y) P.Y = Q.Y;
}

void NormalizeWinRect(const TWinPoint& A, const TWinPoint& B, TWinPoint& TopLeft, TWinPoint& BottomRight) {
    // The smaller Y is the top because window coordinates grow downwards.
    TopLeft = {std::min(A.X, B.X), std::min(A.Y, B.Y)};
    BottomRight = {std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

double VectorLengthSqr(const TPoint3D& V) { return static_cast<double>(DotProductExt(V, V)); }
double VectorLength(const TPoint3D& V) { return std::sqrt(static_cast<double>(DotProductExt(V, V))); }
double VectorNorm(const TPoint3D& V) { return VectorLength(V); }
double Hypot3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }
double Distance3D(const TPoint3D& A, const TPoint3D& B) { return VectorLength(SubPoint3D(A, B)); }

double DistanceXY(const TPoint3D& A, const TPoint3D& B) {
    const double dx = B.x - A.x;
    const double dy = B.y - A.y;
    return std::sqrt(dx * dx + dy * dy);
}

double WinPointDistanceSqr(const TWinPoint& A, const TWinPoint& B) {
    // Converted before subtracting, as the difference of two int32 values can overflow.
    const double dx = static_cast<double>(B.X) - A.X;
    const double dy = static_cast<double>(B.Y) - A.Y;
    return dx * dx + dy * dy;
}

double DistancePointToLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B) {
    // Coinciding points define no line, and the result is then 0 wherever P lies.
    if (SamePoint3D(A, B, SamePointTolerance)) return 0.0;
    return Distance3D(P, ProjectPointOnLine(P, A, B));
}

double NormalizeAngle(double a) {
    if (!std::isfinite(a)) return a;  // the loops below would never end
    // Whole turns are removed first so that a huge angle does not loop for ever; what is left
    // follows the subtract/add loops exactly.
    if (std::fabs(a) > 1e3 * TwoPi) a = std::fmod(a, TwoPi);
    while (a > TwoPi) a -= TwoPi;
    while (a < 0.0) a += TwoPi;
    // The result lies in 0 to TwoPi with both ends possible, since exactly one turn is not
    // reduced. Minus a quarter turn becomes three quarters.
    return a;
}

TPoint3D PolarPoint(const TPoint3D& C, double Distance, double Angle) {
    return {C.x + Distance * std::cos(Angle), C.y + Distance * std::sin(Angle), C.z};
}

TPoint3D PolarPointDeg(const TPoint3D& C, double Distance, double AngleDeg) {
    return PolarPoint(C, Distance, AngleDeg / 180.0 * std::numbers::pi);
}

// V is the vertex. The cosine rule on the three side lengths gives an unsigned angle: legs 3 and 4
// with an opposite side of 5 give 90 degrees. If a leg has no length the answer is 0.
double AngleAtVertex(const TPoint3D& A, const TPoint3D& B, const TPoint3D& V) {
    const double a = Distance3D(A, V);
    const double b = Distance3D(B, V);
    const double c = Distance3D(A, B);
    if (std::fabs(a) <= 1e-16 || std::fabs(b) <= 1e-16) return 0.0;
    // Rounding can push the quotient for collinear points just past 1 or -1, where acos would
    // return NaN.
    const double d = std::clamp((a * a + b * b - c * c) / (2.0 * a * b), -1.0, 1.0);
    return std::acos(d) * 180.0 / std::numbers::pi;
}

double VectorAngleXY(const TPoint3D& V) {
    if (std::fabs(V.x) < 1e-8 && std::fabs(V.y) < 1e-8 && std::fabs(V.z) < 1e-8) return 0.0;
    double r = std::sqrt(V.x * V.x + V.y * V.y);
    // A vertical vector has no direction in the plane; the reference point is then set at distance
    // 1, and (0, 0, 5) yields 90.
    if (r < 1e-5) r = 1.0;
    const double angle = AngleAtVertex({r, 0.0, 0.0}, V, NullPoint3D);
    // The lower half plane is mirrored: (0, -1, 0) measures 90 and becomes 270.
    return V.y < 0.0 ? 360.0 - angle : angle;
}

TPoint3D RotatePointXY(const TPoint3D& C, const TPoint3D& P, double AngleDeg) {
    if (SamePoint3D(C, P, SamePointTolerance)) return C;
    TPoint3D direction = SubPoint3D(P, C);
    // VectorAngleXY measures in space, so a remaining z would distort the angle in the plane.
    direction.z = 0.0;
    return PolarPointDeg(C, DistanceXY(C, P), AngleDeg + VectorAngleXY(direction));
}

double CircumRadius(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    const double gamma = AngleAtVertex(A, B, C) * std::numbers::pi / 180.0;
    if (std::fabs(gamma) <= 1e-16) return 0.0;
    // The sine rule: side AB divided by twice the sine of the angle opposite to it. A side of 2
    // seen under 90 degrees gives radius 1.
    return std::fabs(Distance3D(A, B) / (2.0 * std::sin(gamma)));
}

TPoint3D ProjectPointOnLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B) {
    if (SamePoint3D(A, B, SamePointTolerance)) return P;
    const TPoint3D u = NormalizeVector(SubPoint3D(B, A));
    // The dot product with the unit direction is the signed distance from A, not limited to the
    // segment: for A (0, 0, 0), B (2, 0, 0) and P (5, 3, 0) the foot is (5, 0, 0).
    return AddPoint3D(A, ScaleVector(u, DotProduct(u, SubPoint3D(P, A))));
}

}  // namespace CADUtilities
