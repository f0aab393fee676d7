/*
 * Tests whether the wire outline of a cone wall, disk or torus sector lies inside a window
 * rectangle or touches it. Generators produce the outline's edges in local coordinates and hand
 * each to a visitor; AllInside and AnyTouches supply that visitor, project the ends with map_fn
 * and stop the walk once the answer is settled. The public functions only pair a generator with
 * one of the two tests.
 */
#include "QuadricWindowTests.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "VectorMath.h"

using CADUtilities::coord_convert;
using CADUtilities::NormalizeWinRect;
using CADUtilities::PointInWinRect;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::TwoPi;

namespace CADEntities {

namespace {

// Counts are bounded so that an absurd slice count cannot stall a click.
int Bounded(int n) { return std::clamp(n, 1, 4096); }

// Calls Edge for every edge until it answers true; answers whether one did.
using TEdgeVisitor = std::function<bool(const TPoint3D&, const TPoint3D&)>;

void ConeEdges(int n, int m, double H, double Rt, double Rb, const TEdgeVisitor& Edge) {
    n = Bounded(n);
    m = Bounded(m);
    // Corner i of ring u, with u = 0 the base of radius Rb at z = 0 and u = m the top of radius Rt
    // at z = H. For H 10, Rb 4, Rt 2 and m 2, ring 1 has radius 3 at z = 5. The i % n makes corner
    // n exactly corner 0, so rings close without a rounding gap.
    const auto at = [&](int i, int u) {
        const double t = TwoPi * (i % n) / n;
        const double r = Rb - (static_cast<double>(u) / m) * (Rb - Rt);
        return TPoint3D{r * std::sin(t), r * std::cos(t), u * H / m};
    };
    // Only the rings between the two ends, so none when m is 1. The corners of the end rings still
    // arrive as ends of the slice lines below.
    for (int u = 1; u <= m - 1; ++u)
        for (int i = 1; i <= n; ++i)
            if (Edge(at(i - 1, u), at(i, u))) return;
    for (int i = 0; i < n; ++i)
        for (int j = 1; j <= m; ++j)
            if (Edge(at(i, j - 1), at(i, j))) return;
}

void DiskEdges(int n, int m, double Sweep, double Start, double Ro, double Ri, const TEdgeVisitor& Edge) {
    n = Bounded(n);
    m = Bounded(m);
    // Written as a negated range so that NaN also becomes a full circle.
    if (!(Sweep >= -360.0 && Sweep <= 360.0)) Sweep = 360.0;
    // A negative sweep is turned into the same sector counted upwards: Start 30 with Sweep -90
    // becomes Start -60 with Sweep 90.
    if (Sweep < 0.0) {
        Sweep = -Sweep;
        Start -= Sweep;
    }
    const bool full = Sweep == 360.0;
    const auto angle = [&](int i) {
        // Reuses angle 0 for the last corner, so a full circle ends exactly where it began.
        if (full && i == n) i = 0;
        return (Start + Sweep * i / n) * std::numbers::pi / 180.0;
    };
    const auto at = [&](int i, double rho) {
        const double t = angle(i);
        // Angles run from +y towards +x, as in gluPartialDisk: 0 degrees is (0, rho) and 90
        // degrees is (rho, 0).
        return TPoint3D{rho * std::sin(t), rho * std::cos(t), 0.0};
    };
    // With equal radii all loops coincide and the radial lines have no length, so a single arc of
    // n edges is enough.
    if (Ro == Ri) {
        for (int i = 1; i <= n; ++i)
            if (Edge(at(i - 1, Ri), at(i, Ri))) return;
        return;
    }
    // Loop 0 is the outer edge and loop m the inner one: Ro 10, Ri 4 and m 3 give 10, 8, 6, 4.
    const auto rho = [&](int p) { return Ro - (static_cast<double>(p) / m) * (Ro - Ri); };
    for (int p = 0; p <= m; ++p)
        for (int i = 1; i <= n; ++i)
            if (Edge(at(i - 1, rho(p)), at(i, rho(p)))) return;
    // On a full disk the last radial line would repeat the first. A 90 degree sector of 3 slices
    // needs 4 lines, at 0, 30, 60 and 90 degrees from Start.
    const int lines = full ? n : n + 1;
    for (int i = 0; i < lines; ++i)
        for (int j = 1; j <= m; ++j)
            if (Edge(at(i, rho(j - 1)), at(i, rho(j)))) return;
}

// Testing the end points is enough, because a rectangle is convex and holds a segment whose ends
// it holds. The result starts as true, which relies on the walk giving at least one edge; Bounded
// ensures that by keeping the counts at 1 or more.
bool AllInside(const TWinPoint& A, const TWinPoint& B, const Matrix* M, const coord_convert& map_fn,
               const std::function<void(const TEdgeVisitor&)>& Walk) {
    if (!map_fn) return false;
    TWinPoint TL, BR;
    NormalizeWinRect(A, B, TL, BR);
    bool inside = true;
    Walk([&](const TPoint3D& P, const TPoint3D& Q) {
        if (!PointInWinRect(map_fn(P, M), TL, BR) || !PointInWinRect(map_fn(Q, M), TL, BR)) inside = false;
        return !inside;
    });
    return inside;
}

bool AnyTouches(const TWinPoint& A, const TWinPoint& B, const Matrix* M, const coord_convert& map_fn,
                const std::function<void(const TEdgeVisitor&)>& Walk) {
    if (!map_fn) return false;
    bool touches = false;
    Walk([&](const TPoint3D& P, const TPoint3D& Q) {
        const TWinPoint a = map_fn(P, M);
        const TWinPoint b = map_fn(Q, M);
        // Overwritten for each edge, so the result is right only because the walk stops at the
        // first true; a generator must return as soon as the visitor says so.
        touches = SegmentTouchesWinRect(a, b, A, B);
        return touches;
    });
    return touches;
}

}  // namespace

bool ConeWallInsideWinRect(int Slices, int Stacks, const TWinPoint& RectP1, const TWinPoint& RectP2,
                           const Matrix* M, const coord_convert& map_fn, double H, double Rt, double Rb) {
    return AllInside(RectP1, RectP2, M, map_fn,
                     [&](const TEdgeVisitor& E) { ConeEdges(Slices, Stacks, H, Rt, Rb, E); });
}

bool ConeWallTouchesWinRect(int Slices, int Stacks, const TWinPoint& RectP1, const TWinPoint& RectP2,
                            const Matrix* M, const coord_convert& map_fn, double H, double Rt, double Rb) {
    return AnyTouches(RectP1, RectP2, M, map_fn,
                      [&](const TEdgeVisitor& E) { ConeEdges(Slices, Stacks, H, Rt, Rb, E); });
}

// Sweep comes before Start and Ro before Ri, the reverse of gluPartialDisk. All four are doubles,
// so a mix-up would compile.
bool PartialDiskInsideWinRect(int Slices, int Loops, const TWinPoint& RectP1, const TWinPoint& RectP2,
                              const Matrix* M, const coord_convert& map_fn, double Sweep, double Start, double Ro,
                              double Ri) {
    return AllInside(RectP1, RectP2, M, map_fn,
                     [&](const TEdgeVisitor& E) { DiskEdges(Slices, Loops, Sweep, Start, Ro, Ri, E); });
}

bool PartialDiskTouchesWinRect(int Slices, int Loops, const TWinPoint& RectP1, const TWinPoint& RectP2,
                               const Matrix* M, const coord_convert& map_fn, double Sweep, double Start, double Ro,
                               double Ri) {
    return AnyTouches(RectP1, RectP2, M, map_fn,
                      [&](const TEdgeVisitor& E) { DiskEdges(Slices, Loops, Sweep, Start, Ro, Ri, E); });
}

bool TorusSectorTouchesWinRect(int Segments, int Sides, const TWinPoint& RectP1, const TWinPoint& RectP2,
                               const Matrix* M, const coord_convert& map_fn, double End, double Start, double r,
                               double R) {
    const int n = Bounded(Segments), k = Bounded(Sides);
    double s = Start * std::numbers::pi / 180.0, e = End * std::numbers::pi / 180.0;
    // A sector that crosses 0 degrees gets a full turn added: Start 350 and End 10 become 350 to
    // 370, a sweep of 20 degrees. Equal angles give no sweep, not a whole torus.
    if (s > e) e += TwoPi;
    // Here r is the tube's radius and R the distance from the axis to the tube's centre: with R 10
    // and r 2 the outermost point lies at 12 and the innermost at 8. Unlike the disks, theta
    // starts at +x and turns towards +y.
    const auto at = [&](int step, int j) {
        const float theta = static_cast<float>(s + (e - s) * step / n);
        const double phi = j * TwoPi / k;
        const double t = R + r * std::cos(phi);
        return TPoint3D{t * std::cos(theta), t * std::sin(theta), r * std::sin(phi)};
    };
    return AnyTouches(RectP1, RectP2, M, map_fn, [&](const TEdgeVisitor& E) {
        for (int step = 0; step < n; ++step)
            for (int j = 1; j <= k + 1; ++j)
                if (E(at(step, j), at(step + 1, j))) return;
    });
}

}  // namespace CADEntities
