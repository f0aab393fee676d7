/*
 * Finds the points where polylines and four-cornered faces meet lines, circles, arcs, ellipses and
 * one another. The Prepare functions first bring the geometry through an optional block matrix;
 * the Intersect functions then go through segments and edges and hand each pair to a few shared
 * cores for straight and round pieces. Points travel in world coordinates, while circle centres
 * stay in the object coordinates of their normal. Apart from the polygon function, results are
 * appended to the caller's list without clearing it or removing duplicates, and the return value
 * tells whether that list holds anything, earlier points included.
 */
#include "PolyIntersections.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"
#include "VertexList.h"

using namespace CADUtilities;

// The straight and round pieces below are this file's own: the entity pairs of lines, circles,
// arcs and ellipses live elsewhere, and nothing here is exported but the polyline and face pairs.
namespace {

using Intersections::TArcGeom;
using Intersections::TCircleGeom;

// Serves both as a distance and as a bound on cross products, which grow with the chord length.
constexpr double kSame = 1e-10;
constexpr double kCoplanar = 1e-5;
// Applies to lightweight polylines only; other polylines keep a bulge of any size above zero.
constexpr double kLWBulgeZero = 1e-12;

// With the normal on +Z, object and world coordinates are the same and the transformation is
// skipped. A normal on -Z still goes through it.
bool HasOCS(const TPoint3D& N) { return !SamePoint3D(N, ZAxis3D, kSame); }

TPoint3D ToOCS(const TPoint3D& P, const TPoint3D& N) { return HasOCS(N) ? WcsToOcs(P, N) : P; }
TPoint3D ToWorld(const TPoint3D& P, const TPoint3D& N) { return HasOCS(N) ? OcsToWcs(P, N) : P; }
// Directions go through the rotation part only.
TPoint3D DirToOCS(const TPoint3D& D, const TPoint3D& N) {
    return HasOCS(N) ? SubPoint3D(WcsToOcs(D, N), WcsToOcs(NullPoint3D, N)) : D;
}

double CrossZ(const TPoint3D& A, const TPoint3D& B) { return A.x * B.y - B.x * A.y; }

// The closest approach of the lines P1P2 and Q1Q2; X lies on the first. Lines count as meeting
// while their squared distance to the fourth power stays below 1e-5.
bool IntersectSegmentsEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                         double Tol, bool Bounded, TPoint3D& X, long double& S, long double& T) {
    // A piece without length has no direction and would make a or c zero, and a is a divisor
    // below.
    if (SamePoint3D(P1, P2, kSame) || SamePoint3D(Q1, Q2, kSame)) return false;
    const TPoint3D u = SubPoint3D(P2, P1), v = SubPoint3D(Q2, Q1), w = SubPoint3D(P1, Q1);
    const long double a = DotProductExt(u, u), b = DotProductExt(u, v), c = DotProductExt(v, v);
    const long double d = DotProductExt(u, w), e = DotProductExt(v, w), f = DotProductExt(w, w);
    // This is the squared length of the cross product of u and v, which nears zero as the lines
    // become parallel. For u = (2,0,0) and v = (0,3,0) it is 4 * 9 - 0 = 36.
    const long double den = a * c - b * b;
    long double q;
    bool Result;
    if (std::fabs(den) < 1e-5L) {
        // For parallel lines S is the foot of Q1 on the first line and q the squared distance
        // between them. Only lines lying on one another count, and X then becomes Q1; with Bounded
        // that holds only if Q1 lies between P1 and P2.
        S = -d / a;
        T = 0;
        q = d * S + f;
        Result = std::fabs(q) <= 1e-16L;
    } else {
        S = (b * e - c * d) / std::fabs(den);
        T = (a * e - b * d) / std::fabs(den);
        const long double dx = w.x + S * u.x - T * v.x, dy = w.y + S * u.y - T * v.y,
                          dz = w.z + S * u.z - T * v.z;
        q = dx * dx + dy * dy + dz * dz;
        Result = true;
    }
    // The limit lets q reach about 0.056, a gap of about 0.24. X is written only past this point,
    // so a caller must not read it after a false.
    if (q * q * q * q > 1e-5L) return false;
    X = Point3D(static_cast<double>(P1.x + S * u.x), static_cast<double>(P1.y + S * u.y),
                static_cast<double>(P1.z + S * u.z));
    // Without Bounded neither line is held to its ends, which is why Intersect_Line_Polygon checks
    // T itself. With it, Tol counts as a fraction of each piece's length and not as a distance.
    if (!Bounded) return Result;
    return Result && S >= -Tol && S <= 1 + Tol && T >= -Tol && T <= 1 + Tol;
}

bool IntersectSegments(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                       double Tol, bool Bounded, TPoint3D& X) {
    long double S, T;
    return IntersectSegmentsEx(P1, P2, Q1, Q2, Tol, Bounded, X, S, T);
}

std::optional<TPoint3D> LineMeetsElevation(const TPoint3D& P, const TPoint3D& D, double H) {
    // The direction is brought to unit length so that the limit below judges the slope, whatever
    // the length of D. From height 2 to H = 5 with n = (0.8, 0, 0.6) the step is 3 / 0.6 = 5,
    // which moves x by 4.
    const TPoint3D n = NormalizeVector(D);
    if (std::fabs(n.z) <= 1e-12) return std::nullopt;
    return AddPoint3D(P, ScaleVector(n, (H - P.z) / n.z));
}

// The parameter is a fraction of the segment, so the slack grows with it: a segment 100 long
// reaches 0.001 past either end.
bool InSegmentWindow(double t) { return t >= -1e-5 && t <= 1.00001; }

// The line through P with direction D against the circle (centre C in the object coordinates of
// N). A tangent appends its touching point twice. A line crossing the circle's plane is held to
// its segment window as well when Bounded.
bool LineCircleCore(TPoint3D P, TPoint3D D, const TPoint3D& C, bool Bounded, TPointList& List, double R,
                    const TPoint3D& N) {
    // The centre already is in these coordinates, so only the line has to be brought over; the
    // circle's plane is then simply the height C.z.
    P = ToOCS(P, N);
    D = DirToOCS(D, N);
    bool Found = false;
    // D is not of unit length, so D.z is the height gained over the whole of D. Both conditions
    // must hold for the line to lie in the plane.
    if (std::fabs(P.z - C.z) <= kCoplanar && std::fabs(D.z) <= kCoplanar) {
        const TPoint3D PC = SubPoint3D(P, C);
        const double A = DotProduct(D, D), B = DotProduct(D, PC), Q = DotProduct(PC, PC);
        // Solves A*t*t + 2*B*t + Q - R*R = 0. From P = (-5,0) with D = (10,0) and R = 3 about the
        // origin, A = 100, B = -50 and Q = 25, so disc = 2500 - 1600 = 900 and t is 0.8 and 0.2,
        // at x = 3 and x = -3.
        const double disc = B * B - (Q - R * R) * A;
        // A direction of zero length gives disc = 0 and passes the first condition, so A is
        // checked too before it divides.
        if (disc < 0 || A == 0.0) return false;
        const double root = std::sqrt(disc);
        for (double t : {(-B + root) / A, (-B - root) / A}) {
            if (Bounded && !InSegmentWindow(t)) continue;
            List.push_back(ToWorld(AddPoint3D(P, ScaleVector(D, t)), N));
            Found = true;
        }
        return Found;
    }
    const std::optional<TPoint3D> X = LineMeetsElevation(P, D, C.z);
    // A line that crosses the plane has one point in it, which counts only if it lies on the
    // circle itself and not merely inside.
    if (!X || std::fabs(Distance3D(*X, C) - R) > kCoplanar) return false;
    if (Bounded) {
        const double t = DotProduct(SubPoint3D(*X, P), D) / DotProduct(D, D);
        if (!InSegmentWindow(t)) return false;
    }
    List.push_back(ToWorld(*X, N));
    return true;
}

// The round piece of a circle between two chord ends, counter-clockwise from Start to End about
// the normal. A chord parts its circle into two pieces, one on each side, so a point of the
// circle (in the piece's object coordinates) belongs to it when it lies right of Start->End,
// whatever the sweep.
struct TRoundPiece {
    // The order carries the meaning: swapping the ends selects the other piece of the same circle.
    TPoint3D Start, End;  // object coordinates of Normal
    TPoint3D Normal;
    bool Full = false;
    double Tol = kSame;
    bool Holds(const TPoint3D& WorldPoint) const {
        if (Full) return true;
        const TPoint3D X = ToOCS(WorldPoint, Normal);
        // From Start (1,0) to End (-1,0) the point (0,1) gives (-1)*0 - (-2)*1 = 2 and is held,
        // while (0,-1) gives -2 and is not. The point must already lie on the circle, as only the
        // side of the chord is checked.
        return CrossZ(SubPoint3D(X, Start), SubPoint3D(End, Start)) > -Tol;
    }
};

TRoundPiece ArcPiece(const TArcGeom& Arc, double Tol) {
    TRoundPiece Piece;
    Piece.Start = PolarPoint(Arc.Circle.Centre, Arc.Circle.Radius, Arc.StartAngle);
    Piece.End = PolarPoint(Arc.Circle.Centre, Arc.Circle.Radius, Arc.EndAngle);
    Piece.Normal = Arc.Circle.Normal;
    // Equal angles leave no chord: the arc counts as its whole circle.
    Piece.Full = SamePoint3D(Piece.Start, Piece.End, kSame);
    // The caller picks the slack: the arc functions use 1e-5 against straight pieces and kSame
    // against round ones.
    Piece.Tol = Tol;
    return Piece;
}

// Keeps the points from index First on that the pieces hold.
void KeepHeld(TPointList& List, size_t First, const TRoundPiece* A, const TRoundPiece* B) {
    // Runs backwards so that erasing does not shift points still to be checked. Points before
    // First belong to earlier pairs and stay untouched.
    for (size_t i = List.size(); i-- > First;)
        if ((A && !A->Holds(List[i])) || (B && !B->Holds(List[i]))) List.erase(List.begin() + i);
}

// The line where the planes of two circles meet (each plane: unit normal, height = centre z).
bool PlanePlaneLine(const TPoint3D& CA, const TPoint3D& NA, const TPoint3D& CB, const TPoint3D& NB,
                    TPoint3D& D, TPoint3D& P) {
    if (SamePoint3D(NA, NB, kSame)) return false;
    D = CrossProduct(NA, NB);
    // The cosine of the angle between the planes, so den is its squared sine. Opposite normals
    // pass the check above but give k = -1 and den = 0, and end here; the negated comparison also
    // stops a NaN.
    const double k = DotProduct(NA, NB);
    const double den = 1 - k * k;
    if (!(std::fabs(den) > 0)) return false;
    // Looks for the point P = cA*NA + cB*NB that has the height CA.z along NA and CB.z along NB.
    // With NA = (0,0,1) at height 2 and NB = (1,0,0) at height 5, k is 0 and P becomes (5,0,2).
    const double cA = (CA.z - CB.z * k) / den, cB = (CB.z - CA.z * k) / den;
    P = AddPoint3D(ScaleVector(NA, cA), ScaleVector(NB, cB));
    return std::isfinite(P.x) && std::isfinite(P.y) && std::isfinite(P.z);
}

bool CircleCircle(const TCircleGeom& A, const TCircleGeom& B, TPointList& List) {
    const bool SameFamily =
        SamePoint3D(B.Normal, A.Normal, kSame) || SamePoint3D(B.Normal, NegateVector(A.Normal), kSame);
    if (SameFamily) {
        TPoint3D CB = B.Centre;
        // With opposite normals the two centres are in different object coordinates, so B's goes
        // through the world into those of A before they are compared.
        if (!SamePoint3D(B.Normal, A.Normal, kSame)) CB = ToOCS(ToWorld(CB, B.Normal), A.Normal);
        const TPoint3D dv = SubPoint3D(CB, A.Centre);
        const double d = VectorLength(dv);
        const double RA = A.Radius, RB = B.Radius;
        TPointList Found;
        // The circles touch from outside. With RA = 3, RB = 1 and d = 4 the point lies 3/4 along
        // dv, 3 from A's centre.
        if (std::fabs(d - RA - RB) <= kSame) {
            Found.push_back(AddPoint3D(A.Centre, ScaleVector(dv, RA / (RA + RB))));
        } else if (std::fabs(d - std::fabs(RA - RB)) <= kSame) {
            // Two identical circles have d = 0 and equal radii, which would divide by zero below;
            // they give no points.
            if (SamePoint3D(A.Centre, CB, kSame)) return false;
            // The sign follows the larger circle. RA = 5, RB = 3, d = 2 gives 2.5 * dv, a point 5
            // away beyond B's centre; with the radii exchanged the factor is -1.5 and the point
            // lies 3 away on the other side.
            Found.push_back(AddPoint3D(A.Centre, ScaleVector(dv, RA / (RA - RB))));
        } else if (d > RA + RB || d < std::fabs(RA - RB)) {
            return false;
        } else {
            // l is where the common chord crosses dv and h its half length, both as fractions of
            // d. For RA = RB = 5 and d = 6, l is 0.5 and h is 2/3, so the points lie 3 along and 4
            // to either side. The fmax keeps rounding from putting a negative number under the
            // root.
            const double l = ((RA * RA - RB * RB) / (d * d) + 1) / 2;
            const double h = std::sqrt(std::fmax(0.0, RA * RA / (d * d) - l * l));
            const TPoint3D p = Point3D(dv.y, -dv.x, 0);
            const TPoint3D M = AddPoint3D(A.Centre, ScaleVector(dv, l));
            Found.push_back(AddPoint3D(M, ScaleVector(p, h)));
            Found.push_back(SubPoint3D(M, ScaleVector(p, h)));
        }
        for (const TPoint3D& X : Found) List.push_back(ToWorld(X, A.Normal));
        return true;
    }
    // Circles in planes that cross can share points only on the line where the planes meet, so
    // that line is cut with both circles and the two results are compared.
    TPoint3D D, P;
    if (!PlanePlaneLine(A.Centre, A.Normal, B.Centre, B.Normal, D, P)) return false;
    TPointList OnA, OnB;
    if (!LineCircleCore(P, D, A.Centre, false, OnA, A.Radius, A.Normal)) return false;
    if (!LineCircleCore(P, D, B.Centre, false, OnB, B.Radius, B.Normal)) return false;
    bool Found = false;
    // The break lets a point on A enter once, even where B's tangent point was listed twice.
    for (const TPoint3D& X : OnA)
        for (const TPoint3D& Y : OnB)
            if (SamePoint3D(X, Y, kCoplanar)) {
                List.push_back(X);
                Found = true;
                break;
            }
    return Found;
}

// The bulge arc of segment i of a polyline as a round piece (chord ends in the object
// coordinates of the polyline's normal) with its circle.
struct TBulgeArc {
    TCircleGeom Circle;
    TRoundPiece Piece;
};
TBulgeArc BulgeArc(const Intersections::TPolyGeom& Poly, int Seg) {
    const int n = static_cast<int>(Poly.Points.size());
    // The segment after the last vertex leads back to the first.
    const int i = Seg, j = (Seg + 1) % n;
    const double b = Poly.Bulges[i];
    TBulgeArc Arc;
    Arc.Circle = {Poly.Centres[i], Poly.Normal, Poly.Radii[i]};
    const TPoint3D V = ToOCS(Poly.Points[i], Poly.Normal), VNext = ToOCS(Poly.Points[j], Poly.Normal);
    // A positive bulge runs counter-clockwise from its first vertex. A negative one runs
    // clockwise, so the ends are exchanged to keep Start to End counter-clockwise, as TRoundPiece
    // needs it.
    Arc.Piece.Start = b > 0 ? V : VNext;
    Arc.Piece.End = b > 0 ? VNext : V;
    Arc.Piece.Normal = Poly.Normal;
    Arc.Piece.Tol = kSame;
    return Arc;
}

bool LineBulgeCore(const TPoint3D& P, const TPoint3D& D, bool Bounded, const TBulgeArc& Arc,
                   TPointList& List) {
    // Remembers the list's length, so that the filter and the result concern only points added by
    // this call. The core's own result is ignored because the filter may still drop what it found.
    const size_t First = List.size();
    LineCircleCore(P, D, Arc.Circle.Centre, Bounded, List, Arc.Circle.Radius, Arc.Circle.Normal);
    KeepHeld(List, First, &Arc.Piece, nullptr);
    return List.size() > First;
}

// A null piece stands for the whole circle and filters nothing.
bool CircleWithPieces(const TCircleGeom& A, const TRoundPiece* PA, const TCircleGeom& B,
                      const TRoundPiece* PB, TPointList& List) {
    const size_t First = List.size();
    CircleCircle(A, B, List);
    KeepHeld(List, First, PA, PB);
    return List.size() > First;
}

// The line through P1 and P2 against an ellipse: the ellipse is mapped onto a circle of its
// major radius about the origin, the line with it; points outside the parameter range are left.
bool LineEllipse(const TPoint3D& P1, const TPoint3D& P2, const Intersections::TEllipseGeom& E, bool Bounded,
                 TPointList& List) {
    const TPoint3D C = ToOCS(E.Centre, E.Normal);
    const TPoint3D Major = DirToOCS(E.MajorAxis, E.Normal);
    const double a = std::hypot(Major.x, Major.y);
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // values.
    if (!(a > 0) || !(E.Ratio > 0)) return false;
    const double ca = Major.x / a, sa = Major.y / a;
    // At a ratio of at most 1 only y is stretched: with a = 4 and ratio 0.5 the minor end at y = 2
    // moves to 4, which makes a circle of radius 4.
    const double sx = E.Ratio > 1 ? E.Ratio : 1.0, sy = E.Ratio > 1 ? 1.0 : 1.0 / E.Ratio;
    // Shifts the centre to the origin, turns the major axis onto x and scales. The height is
    // dropped; found points get the height C.z further down.
    auto ToUnit = [&](const TPoint3D& W) {
        const TPoint3D Q = SubPoint3D(ToOCS(W, E.Normal), C);
        const double x = Q.x * ca + Q.y * sa, y = -Q.x * sa + Q.y * ca;
        return Point3D(x * sx, y * sy, 0.0);
    };
    const TPoint3D A = ToUnit(P1), B = ToUnit(P2);
    TPointList Found;
    LineCircleCore(A, SubPoint3D(B, A), NullPoint3D, Bounded, Found, a, ZAxis3D);
    // fmod keeps the sign, so a negative range is lifted by a full turn. From 3/2 pi to 1/2 pi it
    // is -pi and becomes pi; the angle 0 then lies at t = 1/2 pi and is inside.
    double Range = std::fmod(E.EndParam - E.StartParam, 2 * std::numbers::pi);
    if (Range < 0) Range += 2 * std::numbers::pi;
    // A whole ellipse from 0 to 2 pi folds to a range of 0, so a range near 0 has to count as full
    // and not as empty.
    const bool Full = Range < 1e-12 || Range > 2 * std::numbers::pi - 1e-12;
    const size_t First = List.size();
    for (const TPoint3D& X : Found) {
        // In the mapped plane the circle's angle is the ellipse's parameter (ratio at most 1).
        double t = std::fmod(std::atan2(X.y, X.x) - E.StartParam, 2 * std::numbers::pi);
        if (t < 0) t += 2 * std::numbers::pi;
        if (!Full && t > Range + 1e-10) continue;
        // Undoes the mapping in reverse order: first the scale, then the turn, then the shift to
        // the centre.
        const double x = X.x / sx, y = X.y / sy;
        const TPoint3D Q = Point3D(x * ca - y * sa + C.x, x * sa + y * ca + C.y, C.z);
        List.push_back(ToWorld(Q, E.Normal));
    }
    return List.size() > First;
}

struct TSegment {
    TPoint3D A, B;
    bool Round = false;
    int Index = 0;
};
TSegment SegmentOf(const Intersections::TPolyGeom& Poly, int Seg) {
    const int n = static_cast<int>(Poly.Points.size());
    // The exact comparison with zero matches the one in Prepare, so a segment marked round has its
    // centre and radius filled in.
    return {Poly.Points[Seg], Poly.Points[(Seg + 1) % n], Poly.Bulges[Seg] != 0.0, Seg};
}

// The fourth edge closes the face. Where two neighbouring corners coincide the edge has no length;
// IntersectSegments turns it away, and the circle, arc and ellipse callers skip it themselves.
std::array<std::pair<TPoint3D, TPoint3D>, 4> Edges(const Intersections::TFaceGeom& F) {
    return {{{F.P[0], F.P[1]}, {F.P[1], F.P[2]}, {F.P[2], F.P[3]}, {F.P[3], F.P[0]}}};
}

// A polyline segment against a straight piece: the point on the straight piece when both are
// straight, else the points on the bulge arc.
void SegmentWithStraight(const Intersections::TPolyGeom& Poly, const TSegment& S, const TPoint3D& L1,
                         const TPoint3D& L2, bool Bounded, TPointList& List) {
    if (S.Round) {
        LineBulgeCore(L1, SubPoint3D(L2, L1), Bounded, BulgeArc(Poly, S.Index), List);
        return;
    }
    TPoint3D X;
    // The straight piece goes first because X is taken on the first line, and the two may be a
    // small gap apart.
    if (IntersectSegments(L1, L2, S.A, S.B, kSame, Bounded, X)) List.push_back(X);
}

TPoint3D MapPoint(const TPoint3D& P, const Matrix* M) { return M ? TransformPoint(P, *M) : P; }
// Subtracting the mapped origin removes the matrix's translation, and normalizing removes its
// scale.
TPoint3D MapNormal(const TPoint3D& N, const Matrix* M) {
    return M ? NormalizeVector(SubPoint3D(TransformPoint(N, *M), TransformPoint(NullPoint3D, *M))) : N;
}

// Fills four lists that run in step, one entry per vertex. Points end in world coordinates, but
// centres in the object coordinates of the mapped normal, as LineCircleCore expects. An Elevation
// marks the lightweight polyline, whose vertices take their height from it.
Intersections::TPolyGeom Prepare(const TVertexList& V, int32_t Flag70, std::optional<double> Elevation,
                                 const TPoint3D& Extrusion, const Matrix* M) {
    Intersections::TPolyGeom G;
    G.Closed = (Flag70 & 1) != 0;
    G.Normal = MapNormal(Extrusion, M);
    for (int i = 0; i < V.Count(); ++i) {
        const TQZVertex& Q = *V.Items(i);
        TPoint3D Stored = Q.FP;
        if (Elevation) Stored.z = *Elevation;
        double Bulge = Q.FBulge;
        if (Elevation && std::fabs(Bulge) <= kLWBulgeZero) Bulge = 0.0;
        G.Points.push_back(MapPoint(ToWorld(Stored, Extrusion), M));
        G.Bulges.push_back(Bulge);
        // Placeholders keep the lists in step; the loop below replaces them for bulged segments
        // only.
        G.Centres.push_back(NullPoint3D);
        G.Radii.push_back(0.0);
    }
    const int n = static_cast<int>(G.Points.size());
    // Goes over segments and not vertices, so the last vertex's bulge in an open polyline is
    // ignored.
    for (int i = 0; i < G.SegmentCount(); ++i) {
        if (G.Bulges[i] == 0.0) continue;
        // The stored vertices are used instead of G.Points, because the arc is worked out in the
        // polyline's own object coordinates, before world and block.
        TPoint3D S1 = V.Items(i)->FP, S2 = V.Items((i + 1) % n)->FP;
        if (Elevation) S1.z = S2.z = *Elevation;
        TPoint3D Centre;
        double Radius = 0.0;
        ArcFromBulge(S1, S2, G.Bulges[i], Centre, Radius);
        if (M) {
            // Into the block's world first, then into the object coordinates of the mapped normal.
            Centre = ToOCS(MapPoint(ToWorld(Centre, Extrusion), M), G.Normal);
            // The scale is measured along the x axis: a matrix that doubles lengths there turns a
            // radius of 5 into 10.
            Radius *= VectorLength(SubPoint3D(MapPoint(XAxis3D, M), MapPoint(NullPoint3D, M)));
        }
        G.Centres[i] = Centre;
        G.Radii[i] = Radius;
    }
    return G;
}

}  // namespace

namespace Intersections {

// Three vertices make two segments when open and three when closed. Two closed vertices give two
// segments, there and back, which with bulges can enclose an area.
int TPolyGeom::SegmentCount() const {
    const int n = static_cast<int>(Points.size());
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

TLineGeom PrepareLine(const TPoint3D& P1, const TPoint3D& P2, const Matrix* BlockMatrix) {
    return {MapPoint(P1, BlockMatrix), MapPoint(P2, BlockMatrix)};
}

TCircleGeom PrepareCircle(const TPoint3D& Centre, const TPoint3D& Normal, double Radius,
                          const Matrix* BlockMatrix) {
    if (!BlockMatrix) return {Centre, Normal, Radius};
    const TPoint3D N = MapNormal(Normal, BlockMatrix);
    return {ToOCS(MapPoint(Centre, BlockMatrix), N), N, Radius};
}

TPolyGeom PreparePolyline(const TVertexList& Vertices, int32_t Flag70, const TPoint3D& Extrusion,
                          const Matrix* BlockMatrix) {
    return Prepare(Vertices, Flag70, std::nullopt, Extrusion, BlockMatrix);
}

TPolyGeom PrepareLWPolyline(const TVertexList& Vertices, int32_t Flag70, double Elevation,
                            const TPoint3D& Extrusion, const Matrix* BlockMatrix) {
    return Prepare(Vertices, Flag70, Elevation, Extrusion, BlockMatrix);
}

// WithOCS tells whether the corners are in the object coordinates of Extrusion or already in world
// coordinates; the block matrix comes after that step.
TFaceGeom PrepareFace(const TFourPoints& Corners, const TPoint3D& Extrusion, const Matrix* BlockMatrix,
                      bool WithOCS) {
    TFaceGeom F;
    for (size_t i = 0; i < 4; ++i)
        F.P[i] = MapPoint(WithOCS ? ToWorld(Corners[i], Extrusion) : Corners[i], BlockMatrix);
    return F;
}

bool Intersect_Line_Polyline(const TLineGeom& Line, const TPolyGeom& Polyline, TPointList& List,
                             bool Bounded) {
    // A line through a shared vertex meets both neighbouring segments, so that point can be listed
    // twice.
    for (int s = 0; s < Polyline.SegmentCount(); ++s)
        SegmentWithStraight(Polyline, SegmentOf(Polyline, s), Line.P1, Line.P2, Bounded, List);
    return !List.empty();
}

bool Intersect_Line_LWPolyline(const TLineGeom& Line, const TPolyGeom& LWPolyline, TPointList& List,
                               bool Bounded) {
    return Intersect_Line_Polyline(Line, LWPolyline, List, Bounded);
}

bool Intersect_Circle_Polyline(const TCircleGeom& Circle, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        if (S.Round) {
            const TBulgeArc Arc = BulgeArc(Polyline, s);
            CircleWithPieces(Circle, nullptr, Arc.Circle, &Arc.Piece, List);
        } else {
            // The segment takes the part of the bounded line and the circle stays whole.
            LineCircleCore(S.A, SubPoint3D(S.B, S.A), Circle.Centre, true, List, Circle.Radius,
                           Circle.Normal);
        }
    }
    return !List.empty();
}

bool Intersect_Circle_LWPolyline(const TCircleGeom& Circle, const TPolyGeom& LWPolyline, TPointList& List) {
    return Intersect_Circle_Polyline(Circle, LWPolyline, List);
}

// The arc's piece is built once, with the wider slack for straight segments; round segments work
// on a copy with the narrow one.
bool Intersect_Arc_Polyline(const TArcGeom& Arc, const TPolyGeom& Polyline, TPointList& List) {
    const TRoundPiece ArcP = ArcPiece(Arc, 1e-5);
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        const size_t First = List.size();
        if (S.Round) {
            const TBulgeArc B = BulgeArc(Polyline, s);
            TRoundPiece ArcSide = ArcP;
            ArcSide.Tol = kSame;
            CircleWithPieces(Arc.Circle, &ArcSide, B.Circle, &B.Piece, List);
        } else {
            LineCircleCore(S.A, SubPoint3D(S.B, S.A), Arc.Circle.Centre, true, List, Arc.Circle.Radius,
                           Arc.Circle.Normal);
            // Without First the filter would also judge points that were in the list before this
            // segment.
            KeepHeld(List, First, &ArcP, nullptr);
        }
    }
    return !List.empty();
}

bool Intersect_Ellipse_Polyline(const TEllipseGeom& Ellipse, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        LineEllipse(S.A, S.B, Ellipse, true, List);
    }
    return !List.empty();
}

bool Intersect_Polyline_Polyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List) {
    for (int i = 0; i < A.SegmentCount(); ++i) {
        const TSegment SA = SegmentOf(A, i);
        for (int j = 0; j < B.SegmentCount(); ++j) {
            const TSegment SB = SegmentOf(B, j);
            // With two straight segments X lies on A's. In the mixed cases the straight segment is
            // the line and the other polyline supplies the arc, whichever of the two it comes
            // from.
            if (!SA.Round && !SB.Round) {
                TPoint3D X;
                if (IntersectSegments(SA.A, SA.B, SB.A, SB.B, kSame, true, X)) List.push_back(X);
            } else if (!SA.Round) {
                LineBulgeCore(SA.A, SubPoint3D(SA.B, SA.A), true, BulgeArc(B, j), List);
            } else if (!SB.Round) {
                LineBulgeCore(SB.A, SubPoint3D(SB.B, SB.A), true, BulgeArc(A, i), List);
            } else {
                const TBulgeArc BA = BulgeArc(A, i), BB = BulgeArc(B, j);
                CircleWithPieces(BA.Circle, &BA.Piece, BB.Circle, &BB.Piece, List);
            }
        }
    }
    return !List.empty();
}

bool Intersect_LWPolyline_LWPolyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List) {
    return Intersect_Polyline_Polyline(A, B, List);
}

// The face counts as its four edges; a line that passes through its inside without meeting an edge
// gives no point.
bool Intersect_Line_3DFace(const TLineGeom& Line, const TFaceGeom& Face, TPointList& List, bool Bounded) {
    for (const auto& [E1, E2] : Edges(Face)) {
        TPoint3D X;
        if (IntersectSegments(Line.P1, Line.P2, E1, E2, kSame, Bounded, X)) List.push_back(X);
    }
    return !List.empty();
}

bool Intersect_Circle_3DFace(const TCircleGeom& Circle, const TFaceGeom& Face, TPointList& List) {
    // Edges without length are left out so that no zero direction reaches the circle core, which
    // normalizes it when the point lies off the circle's plane.
    for (const auto& [E1, E2] : Edges(Face))
        if (!SamePoint3D(E1, E2, kSame))
            LineCircleCore(E1, SubPoint3D(E2, E1), Circle.Centre, true, List, Circle.Radius, Circle.Normal);
    return !List.empty();
}

bool Intersect_Arc_3DFace(const TArcGeom& Arc, const TFaceGeom& Face, TPointList& List) {
    const TRoundPiece ArcP = ArcPiece(Arc, 1e-5);
    for (const auto& [E1, E2] : Edges(Face)) {
        if (SamePoint3D(E1, E2, kSame)) continue;
        const size_t First = List.size();
        LineCircleCore(E1, SubPoint3D(E2, E1), Arc.Circle.Centre, true, List, Arc.Circle.Radius,
                       Arc.Circle.Normal);
        KeepHeld(List, First, &ArcP, nullptr);
    }
    return !List.empty();
}

bool Intersect_Ellipse_3DFace(const TEllipseGeom& Ellipse, const TFaceGeom& Face, TPointList& List) {
    for (const auto& [E1, E2] : Edges(Face))
        if (!SamePoint3D(E1, E2, kSame)) LineEllipse(E1, E2, Ellipse, true, List);
    return !List.empty();
}

// Compares 4 * 4 edge pairs. Two faces that share only a corner can list it up to four times, as
// two edges of each end there.
bool Intersect_3DFace_3DFace(const TFaceGeom& A, const TFaceGeom& B, TPointList& List) {
    for (const auto& [A1, A2] : Edges(A))
        for (const auto& [B1, B2] : Edges(B)) {
            TPoint3D X;
            if (IntersectSegments(A1, A2, B1, B2, kSame, true, X)) List.push_back(X);
        }
    return !List.empty();
}

bool Intersect_Polyline_3DFace(const TFaceGeom& Face, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        // The face's edge is the straight piece, so a point found with a straight segment lies on
        // the edge.
        for (const auto& [E1, E2] : Edges(Face)) SegmentWithStraight(Polyline, S, E1, E2, true, List);
    }
    return !List.empty();
}

bool Intersect_LWPolyline_3DFace(const TFaceGeom& Face, const TPolyGeom& LWPolyline, TPointList& List) {
    return Intersect_Polyline_3DFace(Face, LWPolyline, List);
}

bool Intersect_Line_Polygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& Points, bool Bounded,
                            TPointList& List) {
    // Points must not be the same list as List, as it would be emptied before it is read.
    List.clear();
    const size_t n = Points.size();
    for (size_t k = 0; k < n; ++k) {
        const TPoint3D& E1 = Points[k];
        const TPoint3D& E2 = Points[(k + 1) % n];
        TPoint3D X;
        long double S, T;
        if (!IntersectSegmentsEx(P1, P2, E1, E2, kSame, Bounded, X, S, T)) continue;
        // Keeps the point on the polygon's edge even when the line itself is unbounded. T runs
        // along the edge because the edge is the second line of the call.
        if (T < -1e-8L || T > 1.00000001L) continue;
        bool Known = false;
        // A line through a corner meets two edges there, and the point is kept once.
        for (const TPoint3D& Y : List) Known = Known || SamePoint3D(X, Y, kSame);
        if (!Known) List.push_back(X);
    }
    return !List.empty();
}

}  // namespace Intersections
