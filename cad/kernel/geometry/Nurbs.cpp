/*
 * Samples rational B-spline curves into point lists by adaptive halving. NurbSpline evaluates the
 * curve at both ends of the knot range and lets Refine insert midpoints where the middle strays
 * from the chord. NurbSpline2 instead builds one cubic Bezier piece between neighbouring fit
 * points from the control points and knots, and RefineBezier subdivides it by the same rule. In
 * both, the recursion adds inner points only and the caller adds the ends.
 */
#include "Nurbs.h"

#include <cmath>

#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::Distance3D;
using CADUtilities::DistancePointToLine;
using CADUtilities::MidPoint3D;
using CADUtilities::ScaleVector;

void TNurbsControlList::GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights) {
    FItems.clear();
    for (size_t i = 0; i < PointList.size(); ++i) {
        // Missing weights count as 1 and surplus ones are ignored. Coordinates are stored
        // unweighted, since Evaluate multiplies by w.
        const double w = i < Weights.size() ? Weights[i] : 1.0;
        FItems.push_back({PointList[i].x, PointList[i].y, PointList[i].z, w});
    }
}

// Cox-de Boor with half-open intervals; a quotient with a zero denominator counts as 0.
// closedSpan, when not -1, is the span whose interval also holds its right end (the last knot).
// Evaluated bottom-up over a triangle of lower-degree values rather than by plain recursion,
// whose cost doubles with every degree.
double TNurbs::Basis(int i, int p, double u, int closedSpan) const {
    // N[j] belongs to control point i + j, and after degree k only entries 0 to p - k are
    // meaningful. Knots up to i + p + 1 are read. With knots 0, 0, 1, 1, i = 0, p = 1 and u = 0.25
    // the start values are 0, 1 and the result is 0.75.
    std::vector<double> N(static_cast<size_t>(p) + 1);
    for (int j = 0; j <= p; ++j) {
        const double tj = FKnots.Items(i + j), tj1 = FKnots.Items(i + j + 1);
        N[j] = ((tj <= u && u < tj1) || (i + j == closedSpan && u == tj1)) ? 1.0 : 0.0;
    }
    for (int k = 1; k <= p; ++k)
        for (int j = 0; j + k <= p; ++j) {
            const int idx = i + j;
            double value = 0.0;
            const double d1 = FKnots.Items(idx + k) - FKnots.Items(idx);
            if (d1 != 0.0) value += (u - FKnots.Items(idx)) / d1 * N[j];
            const double d2 = FKnots.Items(idx + k + 1) - FKnots.Items(idx + 1);
            if (d2 != 0.0) value += (FKnots.Items(idx + k + 1) - u) / d2 * N[j + 1];
            N[j] = value;
        }
    return N[0];
}

TPoint3D TNurbs::Evaluate(double u) const {
    const int p = FOrdnung - 1;
    const int m = FKnots.Count() - 1;
    if (p < 0) return NullPoint3D;
    // Without this the basis vanishes at the last knot and the curve would end at the origin.
    int closedSpan = -1;
    // Looks back for the last span that is not empty. Knots 0, 0, 0, 0, 1, 1, 1, 1 with u = 1 give
    // closedSpan 3, the span from 0 to 1.
    if (m >= 1 && u == FKnots.Items(m))
        for (int s = m - 1; s >= 0 && closedSpan < 0; --s)
            if (FKnots.Items(s) < FKnots.Items(s + 1)) closedSpan = s;
    long double sx = 0, sy = 0, sz = 0, sw = 0;
    for (int i = 0; i < FControlPoints.Count() && i + p + 1 <= m; ++i) {
        const TPoint4D& c = FControlPoints.Items(i);
        const double n = Basis(i, p, u, closedSpan) * c.w;
        sx += n * c.x;
        sy += n * c.y;
        sz += n * c.z;
        sw += n;
    }
    // A total weight of zero, as for a u outside the knots, returns the undivided sums instead of
    // dividing by zero.
    if (sw == 0.0L) return {double(sx), double(sy), double(sz)};
    return {double(sx / sw), double(sy / sw), double(sz / sw)};
}

void TNurbs::Refine(double a, double b, const TPoint3D& A, const TPoint3D& B, double tolerance, int depth,
                    TPointList& out) const {
    if (depth >= MaxRefinementDepth) return;
    const double m = (a + b) / 2.0;
    const TPoint3D M = Evaluate(m);
    if (!(DistancePointToLine(M, A, B) > tolerance)) return;
    // Left half, midpoint, right half: this order keeps the output in curve order.
    Refine(a, m, A, M, tolerance, depth + 1, out);
    out.push_back(M);
    Refine(m, b, M, B, tolerance, depth + 1, out);
}

TPointList TNurbs::NurbSpline(double tolerance) const {
    TPointList out;
    if (FKnots.Count() == 0 || FOrdnung < 1) return out;
    const double a = FKnots.Items(0);
    const double b = FKnots.Items(FKnots.Count() - 1);
    const TPoint3D A = Evaluate(a);
    const TPoint3D B = Evaluate(b);
    out.push_back(A);
    Refine(a, b, A, B, tolerance, 0, out);
    out.push_back(B);
    return out;
}

namespace {

struct TBezier {
    TPoint3D P[4];
};

TPoint3D Lerp(const TPoint3D& a, const TPoint3D& b) { return MidPoint3D(a, b); }

// De Casteljau at t = 1/2: the two halves and the midpoint on the curve.
void Split(const TBezier& c, TBezier& left, TBezier& right) {
    const TPoint3D p01 = Lerp(c.P[0], c.P[1]), p12 = Lerp(c.P[1], c.P[2]), p23 = Lerp(c.P[2], c.P[3]);
    const TPoint3D p012 = Lerp(p01, p12), p123 = Lerp(p12, p23);
    const TPoint3D mid = Lerp(p012, p123);
    left = {{c.P[0], p01, p012, mid}};
    right = {{mid, p123, p23, c.P[3]}};
}

void RefineBezier(const TBezier& c, double tolerance, int depth, TPoint3DList& out) {
    if (depth >= TNurbs::MaxRefinementDepth) return;
    TBezier left, right;
    Split(c, left, right);
    const TPoint3D& mid = left.P[3];
    if (!(DistancePointToLine(mid, c.P[0], c.P[3]) > tolerance)) return;
    RefineBezier(left, tolerance, depth + 1, out);
    out.Add(mid);
    RefineBezier(right, tolerance, depth + 1, out);
}

}  // namespace

void TNurbs::NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const {
    const int L = static_cast<int>(fitpoints.size()) - 1;
    if (L <= 0) {
        // With fewer than two fit points the fixed 0.001 applies and the tolerance argument is not
        // used.
        tmplist3d.AddList(NurbSpline(0.001));
        return;
    }
    std::vector<TPoint3D> D(static_cast<size_t>(L + 1));
    for (int i = 0; i <= L; ++i) {
        // Control point 0 is skipped, so at least L + 2 control points are needed. Weights play no
        // part here.
        const TPoint4D& c = FControlPoints.Items(i + 1);
        D[i] = {c.x, c.y, c.z};
    }
    // delta[i + 1] holds the parameter step of span i; the steps before the first and after the
    // last span are 0.
    std::vector<double> delta(static_cast<size_t>(L + 2), 0.0);
    for (int i = 0; i < L; ++i) delta[i + 1] = FKnots.Items(i + FOrdnung) - FKnots.Items(i + FOrdnung - 1);

    for (int j = 0; j < L; ++j) {
        const double dPrev = delta[j], d = delta[j + 1], dNext = delta[j + 2];
        const double S = dPrev + d + dNext;
        TBezier c;
        c.P[0] = fitpoints[j];
        c.P[3] = fitpoints[j + 1];
        // The formulas below would divide by about zero, so both inner points fall on a single D;
        // the last span takes D[L].
        if (std::fabs(S) <= 1e-8) {
            c.P[1] = c.P[2] = D[j];
            if (j == 0) c.P[1] = c.P[2] = D[0];
            if (j == L - 1) c.P[1] = c.P[2] = D[L];
        } else {
            // With equal steps, P[1] is (2 * D[j] + D[j + 1]) / 3 and P[2] is (D[j] + 2 * D[j +
            // 1]) / 3. In the first span dPrev is 0, so P[1] is D[0]; in the last dNext is 0, so
            // P[2] is D[L].
            c.P[1] =
                ScaleVector(AddPoint3D(ScaleVector(D[j], d + dNext), ScaleVector(D[j + 1], dPrev)), 1.0 / S);
            c.P[2] =
                ScaleVector(AddPoint3D(ScaleVector(D[j], dNext), ScaleVector(D[j + 1], dPrev + d)), 1.0 / S);
        }
        // A span adds only its start, because its end is the start of the next; the final fit
        // point follows after the loop.
        tmplist3d.Add(c.P[0]);
        const double polygon =
            Distance3D(c.P[0], c.P[1]) + Distance3D(c.P[1], c.P[2]) + Distance3D(c.P[2], c.P[3]);
        if (!(std::fabs(polygon) <= 1e-10)) RefineBezier(c, tolerance, 0, tmplist3d);
    }
    tmplist3d.Add(fitpoints[L]);
}
