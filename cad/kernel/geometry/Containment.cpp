/*
 * Builds the eight corners of boxes, tests points, segments and outlines against rectangles or
 * polygons, and computes zoom factors. The window tests build on one another: point lists use
 * PointInWinRect, and closed outlines run SegmentTouchesWinRect edge by edge. Both FitScale
 * overloads reduce their box to a width and height for one shared helper, and both FitScreenScale
 * overloads also pass corners, which are projected to pixels first. Whether borders count and
 * whether corners may come unsorted differs between the tests.
 */
#include "Containment.h"

#include <algorithm>
#include <cmath>

#include "MatrixMath.h"

namespace CADUtilities {

TBoxCorners BoxCorners(const TPoint3D& B0, const TPoint3D& B1) {
    TBoxCorners c;
    // The bits of k choose the corner: bit 0 takes x from B1, bit 1 y and bit 2 z. For k = 5 that
    // is (B1.x, B0.y, B1.z).
    for (int k = 0; k < 8; ++k) c[k] = {(k & 1) ? B1.x : B0.x, (k & 2) ? B1.y : B0.y, (k & 4) ? B1.z : B0.z};
    return c;
}

TBoxCorners ViewDimensionsCorners(const TCAD_ViewDimensions& Dims) {
    return BoxCorners({double(Dims.X().Min()), double(Dims.Y().Min()), double(Dims.Z().Min())},
                      {double(Dims.X().Max()), double(Dims.Y().Max()), double(Dims.Z().Max())});
}

TBoxCorners MinMaxCorners(const TPoint3D& A, const TPoint3D& B) {
    TBoxCorners c;
    // A set bit picks A here, so corner 0 is B and corner 7 is A, the reverse of BoxCorners(A, B).
    // Nothing is sorted.
    for (int k = 0; k < 8; ++k) c[k] = {(k & 1) ? A.x : B.x, (k & 2) ? A.y : B.y, (k & 4) ? A.z : B.z};
    return c;
}

TBoxCorners TransformedBoxCorners(const TPoint3D& A, const TPoint3D& B, const Matrix& M) {
    TBoxCorners c = MinMaxCorners(A, B);
    for (TPoint3D& p : c) p = TransformPoint(p, M);
    return c;
}

bool PointInWinRect(const TWinPoint& P, const TWinPoint& A, const TWinPoint& B) {
    return P.X >= std::min(A.X, B.X) && P.X <= std::max(A.X, B.X) && P.Y >= std::min(A.Y, B.Y) &&
           P.Y <= std::max(A.Y, B.Y);
}

namespace {

bool InsideHalfOpen(const TWinPoint& P, const TWinPoint& TopLeft, const TWinPoint& BottomRight) {
    // The right and bottom borders are outside, and the corners must come ordered: with them
    // swapped no point qualifies.
    return P.X >= TopLeft.X && P.X < BottomRight.X && P.Y >= TopLeft.Y && P.Y < BottomRight.Y;
}

bool RangesMeet(double a1, double a2, double lo, double hi) {
    return std::max(a1, a2) >= lo && std::min(a1, a2) <= hi;
}

bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

bool SegmentInsideWinRect(const TWinPoint& P1, const TWinPoint& P2, const TWinPoint& TopLeft,
                          const TWinPoint& BottomRight) {
    return InsideHalfOpen(P1, TopLeft, BottomRight) && InsideHalfOpen(P2, TopLeft, BottomRight);
}

// After the range test it is enough to ask whether the endless line through P1 and P2 meets the
// rectangle. The bottom side needs no check, because a line meeting it also meets the left, top or
// right side. For the rectangle (0, 0)-(10, 10), the segment (-4, 8)-(4, 16) passes the ranges but
// is at y = 12 on the left side and misses.
bool SegmentTouchesWinRect(const TWinPoint& P1, const TWinPoint& P2, const TWinPoint& A, const TWinPoint& B) {
    TWinPoint tl, br;
    tl = {std::min(A.X, B.X), std::min(A.Y, B.Y)};
    br = {std::max(A.X, B.X), std::max(A.Y, B.Y)};
    const double lx = tl.X, ty = tl.Y, rx = br.X, by = br.Y;
    const double x1 = P1.X, y1 = P1.Y;
    if (!RangesMeet(x1, P2.X, lx, rx) || !RangesMeet(y1, P2.Y, ty, by)) return false;
    const double dx = double(P2.X) - x1;
    const double dy = double(P2.Y) - y1;
    if (dx != 0.0 && Within(dy / dx * (lx - x1), ty - y1, by - y1)) return true;
    if (dy != 0.0 && Within(dx / dy * (ty - y1), lx - x1, rx - x1)) return true;
    if (dx != 0.0 && Within(dy / dx * (rx - x1), ty - y1, by - y1)) return true;
    if (dx != 0.0 || dy != 0.0) return false;
    return true;  // a single point that passed the range test lies in the rectangle
}

bool WinPointsInRect(std::span<const TWinPoint> Points, const TWinPoint& A, const TWinPoint& B) {
    // Without this an empty list would pass the loop and count as inside.
    if (Points.empty()) return false;
    for (const TWinPoint& P : Points)
        if (!PointInWinRect(P, A, B)) return false;
    return true;
}

bool ClosedWinOutlineTouchesRect(std::span<const TWinPoint> Points, const TWinPoint& A, const TWinPoint& B) {
    for (size_t i = 0; i < Points.size(); ++i)
        if (SegmentTouchesWinRect(Points[i], Points[(i + 1) % Points.size()], A, B)) return true;
    return false;
}

bool Point2DInRect(const TPoint2D& P, const TPoint2D& RMin, const TPoint2D& RMax) {
    return RMin.x <= P.x && P.x <= RMax.x && RMin.y <= P.y && P.y <= RMax.y;
}

bool PointInPolygon(const TPoint3D& P, const TPointList& Polygon) {
    bool inside = false;
    const size_t n = Polygon.size();
    // Even-odd rule in x and y: each edge to the right of P flips the result. For an empty polygon
    // n - 1 wraps around, but the loop is not entered.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint3D& pi = Polygon[i];
        const TPoint3D& pj = Polygon[j];
        // The upper end is excluded so that a vertex shared by two rising edges counts once;
        // horizontal edges drop out, which keeps dy nonzero below.
        if (!(std::min(pi.y, pj.y) <= P.y && P.y < std::max(pi.y, pj.y))) continue;
        // P is left of the edge at its height; compared without dividing by the edge's dy.
        const double lhs = (P.x - pi.x) * (pj.y - pi.y);
        const double rhs = (P.y - pi.y) * (pj.x - pi.x);
        // Multiplying by a negative dy turns the inequality round, hence the two comparisons.
        const bool left = (pj.y - pi.y) > 0.0 ? lhs < rhs : lhs > rhs;
        if (left) inside = !inside;
    }
    return inside;
}

namespace {

// Scales the extent to fit a window whose longer side counts as 100, so only the window's
// proportions matter. In a 200 x 100 window, 10 x 10 is limited by height and gives 100 / (2 * 10)
// = 5, while 40 x 10 is limited by width and gives 100 / 40 = 2.5.
double FitScaleOfExtent(double dx, double dy, int Width, int Height) {
    if (std::fabs(dx) <= 1e-16 && std::fabs(dy) <= 1e-16) return 1.0;
    const double w = Width, h = Height;
    const double q = w / h;
    if (w >= dx * h / dy) return q <= 1.0 ? 100.0 / dy : 100.0 / (q * dy);
    return q <= 1.0 ? 100.0 / ((h / w) * dx) : 100.0 / dx;
}

double FitScreenScaleOfCorners(double dx, double dy, const TBoxCorners& corners, int Width, int Height,
                               const Matrix* M, const coord_convert& Project) {
    if (std::fabs(dx) <= 1e-16 && std::fabs(dy) <= 1e-16) return 1.0;
    double minX = MaxSearchSentinel, minY = MaxSearchSentinel;
    double maxX = MinSearchSentinel, maxY = MinSearchSentinel;
    for (const TPoint3D& c : corners) {
        const TWinPoint p = Project(c, M);
        minX = std::min(minX, double(p.X));
        maxX = std::max(maxX, double(p.X));
        minY = std::min(minY, double(p.Y));
        maxY = std::max(maxY, double(p.Y));
    }
    const double sy = (maxY - minY) == 0.0 ? double(Height) : Height / (maxY - minY);
    const double sx = (maxX - minX) == 0.0 ? double(Width) : Width / (maxX - minX);
    // The tighter axis decides, less a 5 percent margin: corners spanning 100 x 100 pixels in a
    // 400 x 200 window give 0.95 * 2 = 1.9.
    return 0.95 * std::fabs(std::min(sx, sy));
}

}  // namespace

double FitScale(const TCAD_ViewDimensions& Dims, int Width, int Height) {
    // Subtracted in extended precision and only then narrowed, which keeps small extents far from
    // the origin accurate.
    return FitScaleOfExtent(double(Dims.X().Max() - Dims.X().Min()), double(Dims.Y().Max() - Dims.Y().Min()),
                            Width, Height);
}

double FitScale(const TCubePoints& Cube, int Width, int Height) {
    return FitScaleOfExtent(Cube.MaxX() - Cube.MinX(), Cube.MaxY() - Cube.MinY(), Width, Height);
}

double FitScreenScale(const TCAD_ViewDimensions& Dims, int Width, int Height, const Matrix* M,
                      const coord_convert& Project) {
    return FitScreenScaleOfCorners(double(Dims.X().Max() - Dims.X().Min()),
                                   double(Dims.Y().Max() - Dims.Y().Min()), ViewDimensionsCorners(Dims),
                                   Width, Height, M, Project);
}

double FitScreenScale(const TCubePoints& Cube, int Width, int Height, const Matrix* M,
                      const coord_convert& Project) {
    return FitScreenScaleOfCorners(Cube.MaxX() - Cube.MinX(), Cube.MaxY() - Cube.MinY(), Cube.Points(), Width,
                                   Height, M, Project);
}

int GetWindowsVersionCode() { return -1; }

}  // namespace CADUtilities
