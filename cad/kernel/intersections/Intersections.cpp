/*
 * Finds the points where lines, circles, arcs and ellipses meet in space. The Prepare functions
 * carry a curve through a block's matrix, and the Intersect functions then work on the result.
 * Circle, arc and ellipse centres are given in the OCS of their normal, while line points and
 * results are in world coordinates. Arcs are solved as full circles whose points are then filtered
 * by angle, and an ellipse is scaled into a circle. Points are appended to the caller's list,
 * which is not cleared first.
 */
#include "Intersections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "MatrixMath.h"
#include "VectorMath.h"

namespace Intersections {

using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::DotProductExt;
using CADUtilities::MulVector;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeAngle;
using CADUtilities::NormalizeVector;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::SamePoint3D;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TwoPi;
using CADUtilities::VectorLength;
using CADUtilities::VectorLengthSqr;
using CADUtilities::WcsToOcsPoint;

namespace {

const TPoint3D ZAxis{0.0, 0.0, 1.0};

// Within 1e-10 of +Z the OCS and the world coincide and points pass unchanged. A normal of (0, 0,
// -1) still needs the conversion.
bool HasOcs(const TPoint3D& N) { return !SamePoint3D(N, ZAxis, 1e-10); }
TPoint3D ToOcs(const TPoint3D& N, const TPoint3D& P) { return HasOcs(N) ? WcsToOcsPoint(N, P) : P; }
TPoint3D ToWcs(const TPoint3D& N, const TPoint3D& P) { return HasOcs(N) ? OcsToWcsPoint(N, P) : P; }

bool Finite(const TPoint3D& P) { return std::isfinite(P.x) && std::isfinite(P.y) && std::isfinite(P.z); }
// A zero radius passes; a negative or NaN one does not.
bool Finite(const TCircleGeom& C) {
    return Finite(C.Centre) && Finite(C.Normal) && std::isfinite(C.Radius) && C.Radius >= 0.0;
}

// The raw sweep of an arc as drawn: counter-clockwise from the start, wrapped into (0, 2*pi];
// equal angles (after normalising) mean the full circle.
void ArcRange(double Start, double End, double& s, double& e) {
    // From 270 to 90 degrees s is 4.712 and e becomes 1.571 + 6.283 = 7.854, so e may exceed one
    // turn.
    s = NormalizeAngle(Start);
    e = NormalizeAngle(End);
    if (e <= s) e += TwoPi;
}

}  // namespace

void PrepareLine(TPoint3D& P1, TPoint3D& P2, const Matrix& BlockMatrix) {
    P1 = TransformPoint(P1, BlockMatrix);
    P2 = TransformPoint(P2, BlockMatrix);
}

namespace {

// Subtracting the image of the origin removes the matrix's translation, which must not act on a
// direction.
TPoint3D MapVector(const TPoint3D& V, const Matrix& M) {
    return SubPoint3D(TransformPoint(V, M), TransformPoint(NullPoint3D, M));
}

// The plane of a curve after the block's matrix: its world axes mapped, and the normal about
// which the mapped curve still runs counter-clockwise (a mirrored block turns it over).
struct TMappedPlane {
    TPoint3D X, Y, Normal;
};

TMappedPlane MapPlane(const TPoint3D& Normal, const Matrix& M) {
    TMappedPlane P;
    P.X = MapVector(ToWcs(Normal, {1.0, 0.0, 0.0}), M);
    P.Y = MapVector(ToWcs(Normal, {0.0, 1.0, 0.0}), M);
    // Mirroring x gives X = (-1, 0, 0) and Y = (0, 1, 0), whose cross product is (0, 0, -1).
    P.Normal = NormalizeVector(CrossProduct(P.X, P.Y));
    return P;
}

// Where a point of the curve's plane, given in the old OCS, lies in the new one.
TPoint3D MapOcsPoint(const TPoint3D& OldNormal, const TPoint3D& P, const Matrix& M, const TPoint3D& NewNormal) {
    return ToOcs(NewNormal, TransformPoint(ToWcs(OldNormal, P), M));
}

// Both points must be in the same OCS. The result may be negative; ArcRange normalises it later.
double AngleInOcs(const TPoint3D& Centre, const TPoint3D& P) { return std::atan2(P.y - Centre.y, P.x - Centre.x); }

}  // namespace

// Axis scales of 2 and 8 multiply the radius by 4, their geometric mean.
void PrepareCircle(TCircleGeom& C, const Matrix& BlockMatrix) {
    const TMappedPlane Plane = MapPlane(C.Normal, BlockMatrix);
    // The centre is still expressed by the old normal, so C.Normal may be replaced only at the
    // end.
    C.Centre = MapOcsPoint(C.Normal, C.Centre, BlockMatrix, Plane.Normal);
    // A block scaled unevenly would make the circle an ellipse; the mean of the two axis scales
    // gives the nearest circle, and the exact radius whenever the block scales evenly.
    C.Radius *= std::sqrt(VectorLength(Plane.X) * VectorLength(Plane.Y));
    C.Normal = Plane.Normal;
}

void PrepareArc(TArcGeom& A, const Matrix& BlockMatrix) {
    // PrepareCircle overwrites centre, normal and radius, so the end points are worked out from
    // the old values before it is called.
    const TPoint3D OldNormal = A.Normal, OldCentre = A.Centre;
    const auto PointAt = [&](double Angle) {
        return AddPoint3D(OldCentre, {A.Radius * std::cos(Angle), A.Radius * std::sin(Angle), 0.0});
    };
    const TPoint3D Start = PointAt(A.StartAngle), End = PointAt(A.EndAngle);
    const bool Whole = std::fabs(NormalizeAngle(A.EndAngle) - NormalizeAngle(A.StartAngle)) < 1e-12;
    PrepareCircle(A, BlockMatrix);
    // A full circle keeps its angles: recomputed from two coinciding points, they could differ by
    // rounding and leave a sliver.
    if (Whole) return;
    // The new normal brings its own X axis, so the angles are measured afresh. Start and end keep
    // their roles in a mirrored block too, because the normal turns over with it.
    A.StartAngle = AngleInOcs(A.Centre, MapOcsPoint(OldNormal, Start, BlockMatrix, A.Normal));
    A.EndAngle = AngleInOcs(A.Centre, MapOcsPoint(OldNormal, End, BlockMatrix, A.Normal));
}

void PrepareEllipse(TEllipseGeom& E, const Matrix& BlockMatrix) {
    const TMappedPlane Plane = MapPlane(E.Normal, BlockMatrix);
    E.Centre = MapOcsPoint(E.Normal, E.Centre, BlockMatrix, Plane.Normal);
    // The major axis is a world vector from the centre, so it needs no OCS step. Ratio and
    // parameters are relative to it and stay untouched.
    E.MajorAxis = MapVector(E.MajorAxis, BlockMatrix);
    E.Normal = Plane.Normal;
}

// Positive when B lies counter-clockwise from A: (1, 0) and (0, 1) give 1.
double CrossZ(const TPoint3D& A, const TPoint3D& B) { return A.x * B.y - B.x * A.y; }

bool LineMeetsElevation(const TPoint3D& P, const TPoint3D& D, double H, TPoint3D& X) {
    const TPoint3D n = NormalizeVector(D);
    // With a unit direction the limit bounds the slope against the plane, whatever D's length. The
    // negated test also rejects the NaN of a null direction.
    if (!(std::fabs(n.z) > 1e-12)) return false;
    const double f = (H - P.z) / n.z;
    X = AddPoint3D(P, MulVector(n, f));
    return true;
}

bool IntersectSegmentsEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                         double Tol, bool Bounded, TPoint3D& X, double& S, double& T) {
    // A segment without length has no direction and would make a or c zero below.
    if (SamePoint3D(P1, P2, 1e-10) || SamePoint3D(Q1, Q2, 1e-10)) return false;
    const TPoint3D u = SubPoint3D(P2, P1), v = SubPoint3D(Q2, Q1), w = SubPoint3D(P1, Q1);
    const long double a = DotProductExt(u, u), b = DotProductExt(u, v), c = DotProductExt(v, v);
    const long double d = DotProductExt(u, w), e = DotProductExt(v, w), f = DotProductExt(w, w);
    // This is |u|^2 |v|^2 sin^2 of the angle between the lines, so it grows with their lengths as
    // well as the angle.
    const long double det = std::fabs(a * c - b * b);
    long double q;
    bool Result;
    if (det < 1e-5L) {
        // Kept in extended precision: collinear lines must come out at a squared distance of
        // (almost exactly) zero.
        const long double Sx = -d / a;
        // Parallel lines: S is the foot of Q1 on the first line, T = 0 stands for Q1 itself, and q
        // is their squared distance. For P from 0 to 10 and Q from 4 to 6 on the x axis, d = -40
        // and a = 100 give S = 0.4 and q = 0.
        S = static_cast<double>(Sx);
        T = 0.0;
        q = d * Sx + f;
        Result = std::fabs(q) <= 1e-16L;
    } else {
        // Parameters of the closest points on the two lines. For (0,0)-(4,0) and (1,-1)-(1,1), det
        // = 64, S = 16/64 = 0.25 and T = 32/64 = 0.5, hence X = (1, 0).
        S = static_cast<double>((b * e - c * d) / det);
        T = static_cast<double>((a * e - b * d) / det);
        const TPoint3D gap = SubPoint3D(AddPoint3D(w, MulVector(u, S)), MulVector(v, T));
        q = DotProductExt(gap, gap);
        Result = true;
    }
    // q is a squared gap, so this limit on its fourth power admits gaps up to about 0.24. X is
    // then taken on the first line.
    if (q * q * q * q > 1e-5L) return false;
    X = AddPoint3D(P1, MulVector(u, S));
    if (!Bounded) return Result;
    // Tol is a fraction of each segment's length, not a distance.
    return Result && S >= -Tol && S <= 1.0 + Tol && T >= -Tol && T <= 1.0 + Tol;
}

bool IntersectSegments(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                       double Tol, bool Bounded, TPoint3D& X) {
    double S = 0.0, T = 0.0;
    return IntersectSegmentsEx(P1, P2, Q1, Q2, Tol, Bounded, X, S, T);
}

bool LineCircleCore(const TPoint3D& P_, const TPoint3D& D_, const TCircleGeom& C, bool Bounded, TPointList& List) {
    if (!Finite(P_) || !Finite(D_) || !Finite(C)) return false;
    const TPoint3D P = ToOcs(C.Normal, P_);
    // The OCS is a rotation about the world origin, so a direction converts like a point and t
    // means the same in both systems.
    const TPoint3D D = ToOcs(C.Normal, D_);
    // The window reaches past each end by 1e-5 of the segment's length.
    const auto inWindow = [Bounded](double t) { return !Bounded || (t >= -1e-5 && t <= 1.00001); };
    const double A = VectorLengthSqr(D);
    if (!(A > 0.0)) return false;
    if (std::fabs(P.z - C.Centre.z) <= 1e-5 && std::fabs(D.z) <= 1e-5) {
        const TPoint3D PC = SubPoint3D(P, C.Centre);
        const double B = DotProduct(D, PC);
        const double Q = VectorLengthSqr(PC);
        // Quarter discriminant of A t^2 + 2 B t + (Q - R^2) = 0. For P = (-5, 0), D = (10, 0), R =
        // 3: A = 100, B = -50, Q = 25, disc = 900, so t is 0.8 and 0.2, at x = 3 and -3.
        const double disc = B * B - (Q - C.Radius * C.Radius) * A;
        if (disc < 0.0) return false;
        const double r = std::sqrt(disc);
        bool Found = false;
        // When disc is 0 the two roots are equal, and the touching point is appended twice.
        for (const double t : {(-B + r) / A, (-B - r) / A}) {
            if (!inWindow(t)) continue;
            List.push_back(ToWcs(C.Normal, AddPoint3D(P, MulVector(D, t))));
            Found = true;
        }
        return Found;
    }
    TPoint3D X;
    // Outside the plane the line can meet the circle only where it pierces that plane.
    if (!LineMeetsElevation(P, D, C.Centre.z, X)) return false;
    if (std::fabs(Distance3D(X, C.Centre) - C.Radius) > 1e-5) return false;
    // A segment that would only reach the circle when prolonged does not meet it.
    if (!inWindow(DotProduct(SubPoint3D(X, P), D) / A)) return false;
    List.push_back(ToWcs(C.Normal, X));
    return true;
}

// Tests the angle only; X is expected to lie on the arc's circle already.
bool PointOnArcSide(const TPoint3D& X, const TArcGeom& A, double Tol) {
    double s, e;
    ArcRange(A.StartAngle, A.EndAngle, s, e);
    if (std::fabs(e - s - TwoPi) <= 1e-12) return true;
    const TPoint3D L = SubPoint3D(ToOcs(A.Normal, X), A.Centre);
    double t = std::atan2(L.y, L.x);
    if (t < 0.0) t += TwoPi;
    // Angular slack equivalent to Tol at the arc's radius.
    const double slack = A.Radius > 0.0 ? Tol / A.Radius : Tol;
    // e may pass 2*pi, so t is also tried a turn higher: on the arc from 270 to 90 degrees, 45
    // degrees (0.785) fits as 7.069. A turn lower catches the slack just below a start of 0.
    for (const double c : {t, t + TwoPi, t - TwoPi})
        if (c >= s - slack && c <= e + slack) return true;
    return false;
}

bool LineArcCore(const TPoint3D& P, const TPoint3D& D, const TArcGeom& A, bool Bounded, TPointList& List,
                 double SideTol) {
    // Candidates go into a list of their own, so that rejected ones never reach the caller's.
    TPointList Found;
    LineCircleCore(P, D, A, Bounded, Found);
    bool Any = false;
    for (const TPoint3D& X : Found)
        if (PointOnArcSide(X, A, SideTol)) {
            List.push_back(X);
            Any = true;
        }
    return Any;
}

bool PlanePlaneLine(const TPoint3D& CA, const TPoint3D& NA, const TPoint3D& CB, const TPoint3D& NB,
                    TPoint3D& D, TPoint3D& P) {
    if (SamePoint3D(NA, NB, 1e-10)) return false;
    const double k = DotProduct(NA, NB);
    const double den = 1.0 - k * k;
    if (!(std::fabs(den) > 0.0) || !std::isfinite(den)) return false;
    // A centre's z in its own OCS is its plane's distance from the world origin along the normal.
    const double hA = CA.z, hB = CB.z;
    // Solves for P = cA NA + cB NB lying in both planes; the normals must have unit length. NA =
    // (0,0,1) at height 2 and NB = (1,0,0) at height 5 give k = 0, P = (5, 0, 2) and D = (0, 1,
    // 0).
    const double cA = (hA - hB * k) / den, cB = (hB - hA * k) / den;
    if (!std::isfinite(cA) || !std::isfinite(cB)) return false;
    D = CrossProduct(NA, NB);
    P = AddPoint3D(MulVector(NA, cA), MulVector(NB, cB));
    return true;
}

bool Intersect_Circle_Circle(const TCircleGeom& A, const TCircleGeom& B, TPointList& List) {
    if (!Finite(A) || !Finite(B)) return false;
    const bool SameNormal = SamePoint3D(B.Normal, A.Normal, 1e-10);
    if (SameNormal || SamePoint3D(B.Normal, NegateVector(A.Normal), 1e-10)) {
        // Opposite normals give OCS axes that differ, so B's centre goes through world coordinates
        // into A's system.
        const TPoint3D CB = SameNormal ? B.Centre : ToOcs(A.Normal, ToWcs(B.Normal, B.Centre));
        const TPoint3D dv = SubPoint3D(CB, A.Centre);
        const double d = VectorLength(dv);
        const double RA = A.Radius, RB = B.Radius;
        const auto put = [&](const TPoint3D& X) { List.push_back(ToWcs(A.Normal, X)); };
        // Touching from outside: radii 2 and 3 at distance 5 put the point at 2/5 of the way from
        // A to B.
        if (std::fabs(d - RA - RB) <= 1e-10) {
            if (RA + RB <= 0.0) return false;
            put(AddPoint3D(A.Centre, MulVector(dv, RA / (RA + RB))));
            return true;
        }
        if (std::fabs(d - std::fabs(RA - RB)) <= 1e-10) {
            // Equal circles on one centre share no single point, and RA - RB would be a zero
            // divisor.
            if (SamePoint3D(A.Centre, CB, 1e-10)) return false;
            // Radii 5 and 2 at distance 3 give the factor 5/3, beyond B's centre. If A is the
            // smaller circle the factor is negative and the point lies on the side away from B.
            put(AddPoint3D(A.Centre, MulVector(dv, RA / (RA - RB))));
            return true;
        }
        if (d > RA + RB || d < std::fabs(RA - RB)) return false;
        // l and h are fractions of d, because dv is not normalised. Two radii of 5 at distance 6
        // give l = 0.5 and h = 2/3: 3 along the centre line and 4 to either side.
        const double l = ((RA * RA - RB * RB) / (d * d) + 1.0) / 2.0;
        const double hh = RA * RA / (d * d) - l * l;
        if (!(hh >= 0.0)) return false;
        const double h = std::sqrt(hh);
        const TPoint3D p{dv.y, -dv.x, 0.0};
        const TPoint3D M = AddPoint3D(A.Centre, MulVector(dv, l));
        put(AddPoint3D(M, MulVector(p, h)));
        put(SubPoint3D(M, MulVector(p, h)));
        return true;
    }
    TPoint3D D, P;
    if (!PlanePlaneLine(A.Centre, A.Normal, B.Centre, B.Normal, D, P)) return false;
    TPointList LA, LB;
    // In crossing planes a common point must lie on the planes' common line. D's length is no
    // segment, hence unbounded; points of the two circles agreeing within 1e-5 per coordinate
    // count as one.
    if (!LineCircleCore(P, D, A, false, LA) || !LineCircleCore(P, D, B, false, LB)) return false;
    bool Any = false;
    for (const TPoint3D& X : LA)
        if (std::any_of(LB.begin(), LB.end(), [&](const TPoint3D& Y) { return SamePoint3D(X, Y, 1e-5); })) {
            List.push_back(X);
            Any = true;
        }
    return Any;
}

bool Intersect_Circle_Arc(const TCircleGeom& C, const TArcGeom& A, TPointList& List) {
    TPointList Found;
    Intersect_Circle_Circle(C, A, Found);
    bool Any = false;
    for (const TPoint3D& X : Found)
        if (PointOnArcSide(X, A, 1e-10)) {
            List.push_back(X);
            Any = true;
        }
    return Any;
}

bool Intersect_Arc_Arc(const TArcGeom& A, const TArcGeom& B, TPointList& List) {
    TPointList Found;
    Intersect_Circle_Circle(A, B, Found);
    bool Any = false;
    for (const TPoint3D& X : Found)
        if (PointOnArcSide(X, A, 1e-10) && PointOnArcSide(X, B, 1e-10)) {
            List.push_back(X);
            Any = true;
        }
    return Any;
}

bool Intersect_Line_Line(const TPoint3D& A1, const TPoint3D& A2, const TPoint3D& B1, const TPoint3D& B2,
                         TPoint3D& X, bool Bounded) {
    return IntersectSegments(A1, A2, B1, B2, 1e-10, Bounded, X);
}

bool Intersect_Line_Circle(const TPoint3D& P1, const TPoint3D& P2, const TCircleGeom& C, TPointList& List,
                           bool Bounded) {
    // With P2 - P1 as direction, t runs from 0 at P1 to 1 at P2, which is what the bounded window
    // expects.
    return LineCircleCore(P1, SubPoint3D(P2, P1), C, Bounded, List);
}

bool Intersect_Line_Arc(const TPoint3D& P1, const TPoint3D& P2, const TArcGeom& A, TPointList& List,
                        bool Bounded) {
    return LineArcCore(P1, SubPoint3D(P2, P1), A, Bounded, List);
}

namespace {
// The ellipse's own frame: OCS, centre at the origin, major axis along +X.
struct TEllipseFrame {
    // c and s are the cosine and sine of the major axis's angle in the OCS, a its length.
    double a = 0.0, c = 1.0, s = 0.0;
};
bool Frame(const TEllipseGeom& E, TEllipseFrame& F) {
    if (!Finite(E.Centre) || !Finite(E.Normal) || !Finite(E.MajorAxis) || !std::isfinite(E.Ratio) ||
        !(E.Ratio > 0.0))
        return false;
    const TPoint3D Axis = ToOcs(E.Normal, E.MajorAxis);
    F.a = std::hypot(Axis.x, Axis.y);
    if (!(F.a > 0.0)) return false;
    F.c = Axis.x / F.a;
    F.s = Axis.y / F.a;
    return true;
}
TPoint3D IntoFrame(const TEllipseGeom& E, const TEllipseFrame& F, const TPoint3D& World) {
    const TPoint3D L = SubPoint3D(ToOcs(E.Normal, World), E.Centre);
    // Turns back by the major axis's angle. With z set to 0, a point off the plane is projected
    // onto it along the normal.
    return {L.x * F.c + L.y * F.s, -L.x * F.s + L.y * F.c, 0.0};
}
}  // namespace

double EllipseParameter(const TEllipseGeom& E, const TPoint3D& X) {
    TEllipseFrame F;
    if (!Frame(E, F)) return 0.0;
    const TPoint3D L = IntoFrame(E, F, X);
    // The ellipse parameter, not the polar angle: with Ratio 0.5 the frame point (2, 1) gives
    // atan2(2, 2), or 45 degrees, though it is seen at 26.6.
    double t = std::atan2(L.y / E.Ratio, L.x);
    if (t < 0.0) t += TwoPi;
    return t;
}

bool EllipseParamInRange(const TEllipseGeom& E, double t) {
    const double sweep = E.EndParam - E.StartParam;
    if (std::fabs(NormalizeAngle(E.StartParam) - NormalizeAngle(E.EndParam)) <= 1e-10 ||
        std::fabs(sweep) >= TwoPi - 1e-10)
        return true;
    // The curve is drawn from the start to the end parameter as they stand (a negative sweep
    // runs the other way), so the range is the raw interval between them.
    const double lo = std::min(E.StartParam, E.EndParam), hi = std::max(E.StartParam, E.EndParam);
    // Starts at the last value of t, in whole turns, not above lo, and climbs to hi. For lo = 5,
    // hi = 7, t = 0.5 it tries 0.5, then 6.783, which fits.
    const double k = std::floor((lo - t) / TwoPi);
    for (double c = t + k * TwoPi; c <= hi + 1e-10; c += TwoPi)
        if (c >= lo - 1e-10) return true;
    return false;
}

bool Intersect_Line_Ellipse(const TPoint3D& P1, const TPoint3D& P2, const TEllipseGeom& E, TPointList& List,
                            bool Bounded) {
    TEllipseFrame F;
    if (!Frame(E, F) || !Finite(P1) || !Finite(P2)) return false;
    // Scaling the minor axis up to the major one turns the ellipse into a circle of radius a;
    // the line's parameters are unchanged by that affine map.
    const auto toCircle = [&](const TPoint3D& W) {
        TPoint3D L = IntoFrame(E, F, W);
        L.y /= E.Ratio;
        return L;
    };
    const TPoint3D Q1 = toCircle(P1), Q2 = toCircle(P2);
    TCircleGeom C;
    // Only the radius is set; the default circle must be centred at the origin with normal +Z to
    // match the frame of Q1 and Q2.
    C.Radius = F.a;
    TPointList Found;
    Intersect_Line_Circle(Q1, Q2, C, Found, Bounded);
    bool Any = false;
    for (const TPoint3D& Q : Found) {
        // On the scaled circle the angle of Q is the ellipse parameter itself.
        double t = std::atan2(Q.y, Q.x);
        if (t < 0.0) t += TwoPi;
        if (!EllipseParamInRange(E, t)) continue;
        // The way back: shrink y, turn to the major axis, shift to the centre, then from OCS to
        // world.
        const double x = Q.x, y = Q.y * E.Ratio;
        const TPoint3D L{E.Centre.x + x * F.c - y * F.s, E.Centre.y + x * F.s + y * F.c, E.Centre.z};
        List.push_back(ToWcs(E.Normal, L));
        Any = true;
    }
    return Any;
}

}  // namespace Intersections
