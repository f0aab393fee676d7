#include "TextClearance.h"

#include <algorithm>
#include <cmath>

#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::MidPoint3D;

namespace {

double At(const TPoint3D& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

// Overlaps less than this (drawing units) are touching texts, not covering ones.
constexpr double kSliver = 0.05;
// A text is never moved more often than this: a crowd it cannot leave keeps the last place.
constexpr int kMaxMoves = 64;
// A move that shifts the picture by less than this per unit does not move the text in it.
constexpr double kMinPictureMove = 0.2;

using TPicturePoint = std::pair<double, double>;

double Cross(const TPicturePoint& o, const TPicturePoint& a, const TPicturePoint& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// The convex hull, counter-clockwise (Andrew's monotone chain); collinear points are dropped.
std::vector<TPicturePoint> Hull(std::vector<TPicturePoint> p) {
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<TPicturePoint> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// The moves s (along w) at which the origin lies inside the convex polygon D grown by Grow (a
// negative Grow shrinks it): the interval [from, to], or none. D is the Minkowski difference of an
// obstacle and the moving text, so these are the moves at which the two overlap.
struct TInterval {
    double from = -1e300, to = 1e300;
};
std::optional<TInterval> MovesInside(const std::vector<TPicturePoint>& D, double wu, double wv, double Grow) {
    TInterval r;
    if (D.size() == 1) return std::nullopt;
    if (D.size() == 2) {
        // A segment has no inside; grown, it is a slab about its line.
        const double du = D[1].first - D[0].first, dv = D[1].second - D[0].second;
        const double len = std::hypot(du, dv);
        if (len == 0 || Grow <= 0) return std::nullopt;
        const double nu = dv / len, nv = -du / len;
        const double c = nu * D[0].first + nv * D[0].second;
        const double tu = du / len, tv = dv / len;
        const double t0 = tu * D[0].first + tv * D[0].second, t1 = tu * D[1].first + tv * D[1].second;
        const std::pair<double, double> rows[4] = {{nu * wu + nv * wv, c + Grow},
                                                   {-(nu * wu + nv * wv), -c + Grow},
                                                   {tu * wu + tv * wv, t1 + Grow},
                                                   {-(tu * wu + tv * wv), -t0 + Grow}};
        for (const auto& [a, b] : rows) {
            if (std::fabs(a) < 1e-12) {
                if (b < 0) return std::nullopt;
                continue;
            }
            if (a > 0)
                r.to = std::min(r.to, b / a);
            else
                r.from = std::max(r.from, b / a);
        }
        return r.from <= r.to ? std::optional<TInterval>(r) : std::nullopt;
    }
    for (size_t i = 0; i < D.size(); ++i) {
        const TPicturePoint& p = D[i];
        const TPicturePoint& q = D[(i + 1) % D.size()];
        const double du = q.first - p.first, dv = q.second - p.second;
        const double len = std::hypot(du, dv);
        if (len == 0) continue;
        // Outward normal of a counter-clockwise edge.
        const double nu = dv / len, nv = -du / len;
        const double a = nu * wu + nv * wv;
        const double b = nu * p.first + nv * p.second + Grow;  // n . (s w) <= n . p + Grow
        if (std::fabs(a) < 1e-12) {
            if (b < 0) return std::nullopt;
            continue;
        }
        if (a > 0)
            r.to = std::min(r.to, b / a);
        else
            r.from = std::max(r.from, b / a);
    }
    return r.from <= r.to ? std::optional<TInterval>(r) : std::nullopt;
}

}  // namespace

void TTextProjection::Project(const TPoint3D& P, double& u, double& v) const {
    if (Turns) {
        const TPoint3D q = CADUtilities::TransformPoint(P, *Turns);
        u = q.x, v = q.y;
        if (Eye) {
            // Nearer the eye, larger: the plane at the eye itself would be infinitely so.
            const double depth = std::max(Eye->EyeZ - q.z, 1e-3 * std::fabs(Eye->EyeZ - Eye->Cz) + 1e-9);
            const double f = (Eye->EyeZ - Eye->Cz) / depth;
            u = Eye->Cx + (q.x - Eye->Cx) * f;
            v = Eye->Cy + (q.y - Eye->Cy) * f;
        }
        return;
    }
    const int a = NormalAxis == 0 ? 1 : 0, b = NormalAxis == 2 ? 1 : 2;
    u = At(P, a), v = At(P, b);
}

TTextClearance::TShape TTextClearance::ShapeOf(const TKept& Kept) const {
    const TTextProjection& projection = *FProjection;
    std::vector<TPicturePoint> points;
    if (Kept.IsEdge) {
        double au = 0, av = 0, bu = 0, bv = 0;
        projection.Project(Kept.A, au, av);
        projection.Project(Kept.B, bu, bv);
        if (!std::isfinite(au) || !std::isfinite(av) || !std::isfinite(bu) || !std::isfinite(bv)) return {};
        return Shaped({{au, av}, {bu, bv}}, Kept.Owner);
    }
    // A text lies flat: the axis of least span is its normal, its rectangle lies in the middle
    // plane; any other box shows all eight corners.
    const TPoint3D& lo = Kept.A;
    const TPoint3D& hi = Kept.B;
    const double span[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    const int thin = span[0] <= span[1] && span[0] <= span[2] ? 0 : span[1] <= span[2] ? 1 : 2;
    const bool flat = span[thin] <= 0.5 * std::min(span[(thin + 1) % 3], span[(thin + 2) % 3]);
    for (int i = 0; i < 8; ++i) {
        TPoint3D p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        if (flat) (thin == 0 ? p.x : thin == 1 ? p.y : p.z) = (At(lo, thin) + At(hi, thin)) / 2;
        double u = 0, v = 0;
        projection.Project(p, u, v);
        if (!std::isfinite(u) || !std::isfinite(v)) return {};
        points.emplace_back(u, v);
    }
    return Shaped(Hull(points), 0);
}

TTextClearance::TShape TTextClearance::Shaped(std::vector<TPicturePoint> Points, int Owner) {
    TShape s;
    s.Owner = Owner;
    s.Points = std::move(Points);
    s.u0 = s.v0 = 1e300;
    s.u1 = s.v1 = -1e300;
    for (const auto& [u, v] : s.Points) {
        s.u0 = std::min(s.u0, u), s.u1 = std::max(s.u1, u);
        s.v0 = std::min(s.v0, v), s.v1 = std::max(s.v1, v);
    }
    return s;
}

void TTextClearance::SetProjection(const TTextProjection& Projection) {
    FProjection = Projection;
    FShapes.clear();
    for (const TKept& k : FKept) FShapes.push_back(ShapeOf(k));
}

void TTextClearance::Add(const TClearanceBox& Box, bool Text) {
    FKept.push_back({false, Box.Min, Box.Max, 0, Text});
    ++FAreas;
    if (FProjection) FShapes.push_back(ShapeOf(FKept.back()));
}

void TTextClearance::AddEdge(const TPoint3D& A, const TPoint3D& B, int Owner) {
    if (!std::isfinite(A.x) || !std::isfinite(A.y) || !std::isfinite(A.z) || !std::isfinite(B.x) ||
        !std::isfinite(B.y) || !std::isfinite(B.z))
        return;
    FKept.push_back({true, A, B, Owner});
    if (FProjection) FShapes.push_back(ShapeOf(FKept.back()));
}

std::optional<TTextClearance::TMove> TTextClearance::MoveAlong(const TClearanceBox& Box, const TPoint3D& way,
                                                               double Gap, int Owner) const {
    if (!FProjection || !std::isfinite(way.x) || !std::isfinite(way.y) || !std::isfinite(way.z))
        return std::nullopt;
    const TTextProjection& projection = *FProjection;
    auto moved = [&](double s) {
        const TPoint3D d{way.x * s, way.y * s, way.z * s};
        return TKept{false, AddPoint3D(Box.Min, d), AddPoint3D(Box.Max, d), 0};
    };
    auto centre = [&](double s, double& u, double& v) {
        const TKept k = moved(s);
        projection.Project(MidPoint3D(k.A, k.B), u, v);
    };
    double s = 0;
    bool free = false;
    std::vector<TPicturePoint> difference;
    for (int move = 0; move < kMaxMoves; ++move) {
        // How the picture moves per unit here (a perspective picture moves unevenly).
        double cu = 0, cv = 0, nu = 0, nv = 0;
        centre(s, cu, cv);
        centre(s + 1, nu, nv);
        const double du = nu - cu, dv = nv - cv;
        if (!(std::hypot(du, dv) > kMinPictureMove)) {
            if (move == 0) return std::nullopt;
            break;
        }
        const TShape mover = ShapeOf(moved(s));
        // The first obstacle the text overlaps at this place, and the move past it with the gap.
        double next = -1;
        bool hit = false;
        for (const TShape& o : FShapes) {
            if (o.Points.empty() || (o.Owner != 0 && o.Owner != Owner)) continue;
            const auto D = DifferenceHull(o, mover, Gap, difference);
            if (!D) continue;
            // Overlapping here: the origin lies deeper than a sliver inside the difference.
            const std::optional<TInterval> now = MovesInside(*D, du, dv, -kSliver);
            if (!now || 0 < now->from || 0 > now->to) continue;
            const std::optional<TInterval> past = MovesInside(*D, du, dv, Gap);
            if (past && past->to < 1e299) next = s + past->to;
            hit = true;
            break;
        }
        if (!hit) {
            free = true;
            break;
        }
        if (!(next > s) || !std::isfinite(next)) break;
        s = next;
    }
    TMove m;
    m.Shift = {way.x * s, way.y * s, way.z * s};
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    centre(0, u0, v0);
    centre(s, u1, v1);
    m.PictureLength = std::hypot(u1 - u0, v1 - v0);
    m.Free = free;
    return m;
}

TPoint3D TTextClearance::Clearance(const TClearanceBox& Box, const TPoint3D& Direction, double Gap,
                                   int Owner) const {
    if (!FProjection) return {0, 0, 0};
    // The world axis the text moves along: the one that moves it most in the picture.
    int axis = -1;
    double best = kMinPictureMove;
    double cu = 0, cv = 0;
    const TPoint3D c = MidPoint3D(Box.Min, Box.Max);
    FProjection->Project(c, cu, cv);
    for (int a = 0; a < 3; ++a) {
        const double d = At(Direction, a);
        if (d == 0 || !std::isfinite(d)) continue;
        TPoint3D unit{0, 0, 0};
        (a == 0 ? unit.x : a == 1 ? unit.y : unit.z) = d > 0 ? 1 : -1;
        double u1 = 0, v1 = 0;
        FProjection->Project(AddPoint3D(c, unit), u1, v1);
        const double weight = std::fabs(d) * std::hypot(u1 - cu, v1 - cv);
        if (weight > best) best = weight, axis = a;
    }
    if (axis < 0) return {0, 0, 0};
    TPoint3D unit{0, 0, 0};
    (axis == 0 ? unit.x : axis == 1 ? unit.y : unit.z) = At(Direction, axis) > 0 ? 1 : -1;
    const std::optional<TMove> m = MoveAlong(Box, unit, Gap, Owner);
    return m ? m->Shift : TPoint3D{0, 0, 0};
}

TPoint3D TTextClearance::NearestClearance(const TClearanceBox& Box, const std::vector<TPoint3D>& Ways,
                                          double Gap, int Owner) const {
    std::optional<TMove> best;
    for (const TPoint3D& way : Ways) {
        const std::optional<TMove> m = MoveAlong(Box, way, Gap, Owner);
        // A way that ends in a free place beats one that gave up in a crowd.
        if (m && (!best || (m->Free && !best->Free) ||
                  (m->Free == best->Free && m->PictureLength < best->PictureLength)))
            best = m;
    }
    return best ? best->Shift : TPoint3D{0, 0, 0};
}

std::vector<TPoint3D> TTextClearance::FreePlaces(const TClearanceBox& Box, const std::vector<TPoint3D>& Ways,
                                                 double Gap) const {
    std::vector<TMove> free;
    for (const TPoint3D& way : Ways)
        if (const std::optional<TMove> m = MoveAlong(Box, way, Gap, 0); m && m->Free) free.push_back(*m);
    std::stable_sort(free.begin(), free.end(),
                     [](const TMove& a, const TMove& b) { return a.PictureLength < b.PictureLength; });
    std::vector<TPoint3D> out;
    for (const TMove& m : free) out.push_back(m.Shift);
    return out;
}

std::optional<std::vector<TPicturePoint>> TTextClearance::DifferenceHull(const TShape& O, const TShape& S, double Gap,
                                                                        std::vector<TPicturePoint>& Scratch) {
    if (O.u1 < S.u0 - Gap || O.u0 > S.u1 + Gap || O.v1 < S.v0 - Gap || O.v0 > S.v1 + Gap) return std::nullopt;
    Scratch.clear();
    for (const auto& [ou, ov] : O.Points)
        for (const auto& [su, sv] : S.Points) Scratch.emplace_back(ou - su, ov - sv);
    return Hull(Scratch);
}

bool TTextClearance::MeetsText(const TPoint3D& A, const TPoint3D& B, double Gap) const {
    if (!FProjection) return false;
    const TShape segment = ShapeOf({true, A, B, 0});
    if (segment.Points.size() != 2) return false;
    std::vector<TPicturePoint> difference;
    for (size_t i = 0; i < FKept.size() && i < FShapes.size(); ++i) {
        const TShape& o = FShapes[i];
        if (!FKept[i].IsText || o.Points.empty()) continue;
        const auto D = DifferenceHull(o, segment, Gap, difference);
        if (!D) continue;
        // They meet when the origin lies inside the difference grown by the gap.
        const std::optional<TInterval> at = MovesInside(*D, 1, 0, Gap);
        if (at && at->from <= 0 && 0 <= at->to) return true;
    }
    return false;
}
