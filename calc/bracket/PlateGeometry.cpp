/*
 * Builds section values by adding one contribution per polygon edge and per anchor into shared
 * sums, all about the origin, so a centroid is a first moment divided by Area. The line crossing
 * is independent of these sums.
 */
#include "PlateGeometry.h"

#include <cmath>
#include <numbers>

TSectionSums PolygonSums(const TPoint3DList& points) {
    TSectionSums s;
    for (int i = 0; i + 1 < points.Count(); ++i) {
        const TPoint3D p = points.GetItem(i);
        const TPoint3D q = points.GetItem(i + 1);
        // Twice the signed area of the triangle origin, p, q; the parts outside a closed polygon
        // cancel, and clockwise order flips the sign of the sums.
        const double D = p.x * q.y - q.x * p.y;
        s.Area += D / 2;
        s.FirstX += D * (p.x + q.x) / 6;
        s.FirstY += D * (p.y + q.y) / 6;
        s.Jy += D * (p.y * p.y + p.y * q.y + q.y * q.y) / 12;
        s.Jz += D * (p.x * p.x + p.x * q.x + q.x * q.x) / 12;
        s.Jyz += D * (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) / 24;
    }
    return s;
}

double AnchorArea(double d, double n) { return n * std::numbers::pi * d * d / 4; }

void AddAnchor(TSectionSums& sums, const TPoint3D& p, double d, double n) {
    const double a = AnchorArea(d, n);
    // Left out of Jyz because a circle has no product moment about its own centre; d = 2, n = 7
    // gives 1.75.
    const double own = n * d * d * d * d / 64;
    sums.Area += a;
    sums.FirstX += a * p.x;
    sums.FirstY += a * p.y;
    sums.Jy += a * p.y * p.y + own;
    sums.Jz += a * p.x * p.x + own;
    sums.Jyz += a * p.x * p.y;
}

bool IntersectLineWithSegment(const TPoint3D& S, const TPoint3D& E, const TPoint3D& Pa, const TPoint3D& Pb,
                              TPoint3D& point, bool& onSegment) {
    const double ux = E.x - S.x, uy = E.y - S.y;
    const double vx = Pb.x - Pa.x, vy = Pb.y - Pa.y;
    const double wx = S.x - Pa.x, wy = S.y - Pa.y;
    const double a = ux * ux + uy * uy;
    const double b = -(ux * vx + uy * vy);
    const double c = vx * vx + vy * vy;
    const double d = wx * ux + wy * uy;
    const double m = -(wx * vx + wy * vy);
    // Equals the squared cross product of the two directions, so short lengths shrink it as well
    // as small angles; a zero-length edge gives 0 and leaves point unchanged.
    const double det = a * c - b * b;
    onSegment = false;
    if (std::fabs(det) < 1e-5) return false;
    const double g = (b * m - c * d) / det;
    const double h = (b * d - a * m) / det;
    point = TPoint3D{S.x + g * ux, S.y + g * uy, 0.0};
    onSegment = h >= -1e-10 && h <= 1.0000000001;
    return true;
}
