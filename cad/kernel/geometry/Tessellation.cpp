/*
 * Samples curves into point lists and computes the control points of a spline through given
 * points. Arcs, circles and ellipses are built about the origin, and their centred variants shift
 * the finished points. For a bulged polyline each segment is turned into a circle, then into a
 * pair of angles, then into points. NURBS curves are handed to an evaluator, whose result reaches
 * the caller's list only if it succeeded. The spline fit solves one linear system per coordinate
 * on a copy of the control points, and the rough lines draw their jitter from a generator kept per
 * thread.
 */
#include "Tessellation.h"

#include <cmath>
#include <numbers>
#include <random>

#include "DoubleMatrix.h"
#include "Nurbs.h"
#include "VectorMath.h"

namespace CADUtilities {

namespace {

// Nearest integer, halves to even, at least 4, and bounded.
int PointCount(double value) {
    // NaN would pass both limit tests below, and converting it to int is undefined, so it is
    // caught first. Halves go to the even neighbour: 4.5 gives 4, 5.5 gives 6.
    if (!std::isfinite(value)) return 4;
    const double n = std::nearbyint(value);
    if (n < 4.0) return 4;
    if (n > MaxTessellationPoints) return MaxTessellationPoints;
    return static_cast<int>(n);
}

void Translate(TPointList& Points, const TPoint3D& Centre) {
    for (TPoint3D& p : Points) p = AddPoint3D(p, Centre);
}

// Point k of an arc of n points about Centre.
TPoint3D ArcPoint(const TPoint3D& Centre, double r, double start, double sweep, int k, int n) {
    // n points span n - 1 steps, so point n - 1 lies at start + sweep. n must be at least 2.
    const double t = start + k * sweep / (n - 1);
    return {Centre.x + r * std::cos(t), Centre.y + r * std::sin(t), Centre.z};
}

}  // namespace

void ArcPoints(int Segments, double Radius, double StartAngle, double EndAngle, TPointList& Points) {
    // A whole turn is taken off only when both angles exceed one, which leaves the sweep between
    // them unchanged.
    if (EndAngle > TwoPi && StartAngle > TwoPi) {
        EndAngle -= TwoPi;
        StartAngle -= TwoPi;
    }
    // An arc across the zero direction gets its end lifted by a turn: from 270 to 90 degrees
    // becomes 270 to 450, a sweep of 180.
    if (EndAngle < StartAngle) EndAngle += TwoPi;
    const double s = EndAngle - StartAngle;
    // A sweep within 1e-6 of a turn uses Segments itself, so rounding in the quotient cannot
    // change the count. With 32 segments a quarter arc gets 8 points; with 8 segments it would get
    // 2 and is raised to 4.
    const int n = std::fabs(s - TwoPi) < 1e-6 ? PointCount(Segments) : PointCount(s / TwoPi * Segments);
    Points.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) Points[k] = ArcPoint(NullPoint3D, Radius, StartAngle, s, k, n);
}

void ArcPointsAt(const TPoint3D& Centre, int Segments, double Radius, double StartAngle, double EndAngle,
                 TPointList& Points) {
    ArcPoints(Segments, Radius, StartAngle, EndAngle, Points);
    Translate(Points, Centre);
}

void CirclePoints(uint8_t Count, double Radius, TPointList& Points) {
    Points.resize(static_cast<size_t>(Count) + 1);
    // Without this case the loop would compute 0 / 0 for the angle of its only point.
    if (Count == 0) {
        Points[0] = {Radius, 0.0, 0.0};
        return;
    }
    // k is an int on purpose of the range: at Count 255 a uint8_t counter could never exceed the
    // limit and the loop would not end.
    for (int k = 0; k <= Count; ++k) {
        const double t = k * TwoPi / Count;
        Points[k] = {Radius * std::cos(t), Radius * std::sin(t), 0.0};
    }
}

void CirclePointsAt(const TPoint3D& Centre, uint8_t Count, double Radius, TPointList& Points) {
    CirclePoints(Count, Radius, Points);
    Translate(Points, Centre);
}

void EllipseArcPoints(const TPoint3D& MajorAxis, double Ratio, double StartParam, double EndParam,
                      TPointList& Points) {
    const double s = EndParam - StartParam;
    // 33 points make 32 steps for a full ellipse; half an ellipse gets 16 points.
    const int n = std::fabs(s - TwoPi) < 1e-5 ? 33 : PointCount(s / TwoPi * 32);
    const double a = VectorLength(MajorAxis);
    const double b = Ratio * a;
    const double alpha = VectorAngleXY(MajorAxis) * std::numbers::pi / 180.0;
    const TPoint3D U{std::cos(alpha), std::sin(alpha), 0.0};
    // V is U turned a quarter counter-clockwise, the direction of the minor axis. For the major
    // axis (0, 2, 0) and ratio 0.5, U is (0, 1) and V is (-1, 0), so the parameter of a quarter
    // turn gives (-1, 0).
    const TPoint3D V{-U.y, U.x, 0.0};
    Points.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double t = StartParam + k * s / (n - 1);
        const double ca = a * std::cos(t), sb = b * std::sin(t);
        Points[k] = {ca * U.x + sb * V.x, ca * U.y + sb * V.y, MajorAxis.z};
    }
}

void EllipseArcPointsAt(const TPoint3D& Centre, const TPoint3D& MajorAxis, double Ratio, double StartParam,
                        double EndParam, TPointList& Points) {
    EllipseArcPoints(MajorAxis, Ratio, StartParam, EndParam, Points);
    Translate(Points, Centre);
}

void ArcFromBulge(const TPoint3D& P1, const TPoint3D& P2, double Bulge, TPoint3D& Centre, double& Radius) {
    if (Bulge == 0.0) return;
    const double c = Distance3D(P1, P2);
    const TPoint3D M = MidPoint3D(P1, P2);
    double phi = AngleAtVertex({P1.x + c, P1.y, P1.z}, P2, P1);
    // AngleAtVertex yields only 0 to 180 degrees, so the y order of the points decides whether the
    // chord runs downwards. A horizontal chord to the right becomes 360, the same direction as 0.
    if (!(P2.y > P1.y)) phi = 360.0 - phi;
    const double nu = phi + 90.0;
    // The signed height of the arc over its chord. Q, the middle of the arc, lies that far to the
    // right of the chord for a positive bulge. From (0, 0) to (2, 0) with bulge 1, s is 1, Q is
    // (1, -1), the radius 1 and the centre (1, 0).
    const double s = Bulge * c / 2.0;
    const TPoint3D Q = PolarPointDeg(M, -s, nu);
    Radius = CircumRadius(P1, P2, Q);
    // Going back from Q by the radius reaches the centre, to the left for a positive bulge and to
    // the right for a negative one. This also holds for arcs above a half circle, where the centre
    // lies on Q's side of the chord.
    Centre = PolarPointDeg(Q, Bulge > 0.0 ? Radius : -Radius, nu);
    Centre.z = M.z;
}

void ArcAngles(const TPoint3D& Centre, const TPoint3D& P1, const TPoint3D& P2, double& StartAngle,
               double& EndAngle) {
    const double L = Distance3D(P1, P2);
    const auto angleOf = [&](const TPoint3D& P) {
        // The reference point only fixes the positive x direction; the chord length serves as its
        // distance, so P1 and P2 must differ for a usable angle.
        double t = AngleAtVertex({Centre.x + L, Centre.y, Centre.z}, P, Centre) * std::numbers::pi / 180.0;
        if (P.y < Centre.y) t = TwoPi - t;
        return t;
    };
    StartAngle = angleOf(P1);
    EndAngle = angleOf(P2);
    if (EndAngle < StartAngle) EndAngle += TwoPi;
}

namespace {

void AppendBulgeSegment(const TPoint3D& from, const TPoint3D& to, double bulge, uint8_t SegmentsPerTurn,
                        TPointList& Points) {
    // So small a bulge is drawn as a straight line; its radius would be enormous, and for exactly
    // 0 ArcFromBulge sets no circle at all.
    if (std::fabs(bulge) <= 1e-12) {
        Points.push_back(to);
        return;
    }
    TPoint3D centre = NullPoint3D;
    double r = 0.0;
    ArcFromBulge(from, to, bulge, centre, r);
    double start = 0.0, end = 0.0;
    // ArcAngles measures counter-clockwise, so a clockwise segment swaps its ends here and the
    // loop below emits the points backwards, keeping the order from start to end.
    if (bulge > 0.0)
        ArcAngles(centre, from, to, start, end);
    else
        ArcAngles(centre, to, from, start, end);
    const double s = end - start;
    const int n = std::fabs(s - TwoPi) < 1e-6 ? 32 : PointCount(s / TwoPi * SegmentsPerTurn);
    for (int k = 0; k < n; ++k)
        Points.push_back(ArcPoint(centre, r, start, s, bulge > 0.0 ? k : n - 1 - k, n));
}

}  // namespace

void VertexListToPoints(const TVertexList& Vertices, int Flags, uint8_t SegmentsPerTurn, TPointList& Points) {
    Points.clear();
    const int count = Vertices.Count();
    if (count == 0) return;
    Points.push_back(Vertices.Items(0)->FP);
    // A segment takes the bulge of the vertex it starts at, and the closing segment that of the
    // last vertex. A closed triangle without bulges gives 4 points, the last equal to the first.
    for (int i = 0; i + 1 < count; ++i)
        AppendBulgeSegment(Vertices.Items(i)->FP, Vertices.Items(i + 1)->FP, Vertices.Items(i)->FBulge,
                           SegmentsPerTurn, Points);
    if (Flags & 1)
        AppendBulgeSegment(Vertices.Items(count - 1)->FP, Vertices.Items(0)->FP,
                           Vertices.Items(count - 1)->FBulge, SegmentsPerTurn, Points);
}

bool NurbsToPoint3DList(const TPointList& FitPoints, const TPointList4D& ControlPoints,
                        const TDoubleArray& Knots, int Degree, double Tolerance, TPoint3DList& List) {
    TNurbs nurbs;
    nurbs.SetOrdnung(Degree + 1);
    nurbs.ControlPoints().GetFromPointList(ControlPoints);
    nurbs.Knots().GetFromDoubleArray(Knots);
    // Collected separately, because the evaluation may throw after some points were appended.
    TPoint3DList points;
    try {
        nurbs.NurbSpline2(Tolerance, FitPoints, points);
    } catch (const std::out_of_range&) {
        return false;
    }
    List.AddList(points);
    return true;
}

namespace {

// Delta(i) for i = -1 ... L, zero outside 0 ... L-1.
struct Steps {
    std::vector<double> d;
    // The zeros outside let the first and last row of the system use the same formulas as the
    // inner rows.
    double operator()(int i) const { return (i < 0 || i + 1 >= int(d.size())) ? 0.0 : d[i]; }
};

// Returns a reference so that the axis loops can write one coordinate; the weight is out of its
// reach.
double& Coordinate(TPoint4D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }
double Coordinate(const TPoint3D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

}  // namespace

bool FitPointsToControlPoints(TPointList4D& ControlPoints, const TPointList& FitPoints,
                              const TDoubleArray& Knots, const TPoint3D& StartTangent,
                              const TPoint3D& EndTangent) {
    const int L = static_cast<int>(FitPoints.size()) - 1;
    // Five fit points (L = 4) need at least 7 control points and 8 knots, as the highest knot read
    // is L + 3.
    if (L < 1 || int(ControlPoints.size()) < L + 3 || int(Knots.size()) < L + 4) return false;
    Steps delta;
    delta.d.resize(static_cast<size_t>(L) + 1, 0.0);
    // Knots 3 to L + 3 are taken as the parameters of the fit points, so delta i is the step from
    // fit point i to the next.
    for (int i = 0; i < L; ++i) delta.d[i] = Knots[i + 4] - Knots[i + 3];

    // The copy carries over the outer control points and the weights, and leaves the caller's
    // array untouched if a solve fails.
    TPointList4D d = ControlPoints;
    for (int axis = 0; axis < 3; ++axis) {
        Coordinate(d[1], axis) =
            Coordinate(FitPoints[0], axis) + delta(0) / 3.0 * Coordinate(StartTangent, axis);
        Coordinate(d[L + 1], axis) =
            Coordinate(FitPoints[L], axis) + delta(L - 1) / 3.0 * Coordinate(EndTangent, axis);
    }
    // With three fit points only d2 is unknown, and the general equation shrinks to one division.
    // For two steps of 1 it reads d2 = 2 * x1 - d1 / 2 - d3 / 2. With two fit points nothing
    // remains to be solved.
    if (L == 2) {
        const double s = delta(0) + delta(1);
        for (int axis = 0; axis < 3; ++axis) {
            double& d2 = Coordinate(d[2], axis);
            if (std::fabs(s) <= 1e-10) {
                d2 = Coordinate(FitPoints[1], axis);
                continue;
            }
            d2 = (s * Coordinate(FitPoints[1], axis) - delta(1) * delta(1) / s * Coordinate(d[1], axis) -
                  delta(0) * delta(0) / s * Coordinate(d[3], axis)) /
                 (2.0 * delta(0) * delta(1) / s);
        }
    } else if (L > 2) {
        const int rows = L - 1;
        TMatrix system(rows, rows);
        // Row i demands that the curve meets fit point i; column j stands for control point j + 1.
        // SetItem takes the column first. For equal steps of 1 an inner row is 1/3, 4/3, 1/3 with
        // twice the fit point on the right.
        for (int i = 1; i <= rows; ++i) {
            const double before = delta(i - 2) + delta(i - 1) + delta(i);
            const double after = delta(i - 1) + delta(i) + delta(i + 1);
            if (i > 1) system.SetItem(i - 1, i, delta(i) * delta(i) / before);
            system.SetItem(i, i,
                           delta(i) * (delta(i - 2) + delta(i - 1)) / before +
                               delta(i - 1) * (delta(i) + delta(i + 1)) / after);
            if (i < rows) system.SetItem(i + 1, i, delta(i - 1) * delta(i - 1) / after);
        }
        // d1 and d(L + 1) are already fixed by the tangents, so their terms move to the right side
        // of the first and last row.
        const double alpha1 = delta(1) * delta(1) / (delta(-1) + delta(0) + delta(1));
        const double gammaLast = delta(L - 2) * delta(L - 2) / (delta(L - 2) + delta(L - 1) + delta(L));
        for (int axis = 0; axis < 3; ++axis) {
            TMatrix rhs(1, rows);
            for (int i = 1; i <= rows; ++i)
                rhs.SetItem(1, i, (delta(i - 1) + delta(i)) * Coordinate(FitPoints[i], axis));
            rhs.SetItem(1, 1, rhs.GetItem(1, 1) - alpha1 * Coordinate(d[1], axis));
            rhs.SetItem(1, rows, rhs.GetItem(1, rows) - gammaLast * Coordinate(d[L + 1], axis));
            TMatrix work;
            work.CopyFromMatrix(system);  // the solve leaves its factors behind
            TMatrix solution;
            try {
                work.DreieckSolve_WithPivot(rhs, solution);
            } catch (const EMatrixMathError&) {
                return false;
            }
            for (int i = 1; i <= rows; ++i) Coordinate(d[i + 1], axis) = solution.GetItem(1, i);
        }
    }
    ControlPoints = std::move(d);
    return true;
}

TPoint3D RoughLineNormal(const TPoint3D& u) {
    // The tests are exact, and the zero vector ends here and stays zero. The result for an axis
    // direction lies in the xy plane: (0, 0, 1) gives (0, 1, 0).
    if (u.x == 0.0 && u.y == 0.0) return {0.0, u.z, 0.0};
    if (u.x == 0.0 && u.z == 0.0) return {u.y, 0.0, 0.0};
    if (u.y == 0.0 && u.z == 0.0) return {0.0, u.x, 0.0};
    return u;
}

void RoughLinePoints(const TPoint3D& P1, const TPoint3D& P2, int n, double Amplitude, TPointList& Points) {
    if (n < 1) n = 1;
    if (n > MaxTessellationPoints) n = MaxTessellationPoints;
    // The seed is fixed but the state lives on between calls, so repeating a call in one thread
    // gives a different jitter.
    static thread_local std::minstd_rand random{4711u};
    std::uniform_int_distribution<int> digit(0, 9);
    const double len = Distance3D(P1, P2);
    const TPoint3D u = len > 0.0 ? ScaleVector(SubPoint3D(P2, P1), 1.0 / len) : NullPoint3D;
    const TPoint3D w = RoughLineNormal(u);
    Points.resize(static_cast<size_t>(n) + 1);
    Points[0] = P1;
    for (int k = 1; k < n; ++k) {
        const int r1 = digit(random), r2 = digit(random);
        // For a horizontal line of length 10 with n = 5, amplitude 2 and r2 = 4, point 1 lies 2
        // along the line and 0.8 beside it.
        Points[k] = {P1.x + (len / n) * k * u.x + Amplitude * r1 * w.x * 0.1,
                     P1.y + (len / n) * k * u.y + Amplitude * r2 * w.y * 0.1, P1.z};
    }
    Points[n] = P2;
}

}  // namespace CADUtilities
