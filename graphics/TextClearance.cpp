#include "TextClearance.h"

#include <algorithm>
#include <cmath>

#include "MatrixMath.h"

namespace {

double At(const TPoint3D& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

// Overlaps less than this (drawing units) are touching texts, not covering ones.
constexpr double kSliver = 0.05;
// A text is never moved more often than this: a crowd it cannot leave keeps the last place.
constexpr int kMaxMoves = 64;
// A move that shifts the picture by less than this per unit does not move the text in it.
constexpr double kMinPictureMove = 0.2;

}  // namespace

void TTextProjection::Project(const TPoint3D& P, double& u, double& v) const {
    if (Turns) {
        const TPoint3D q = CADUtilities::TransformPoint(P, *Turns);
        u = q.x, v = q.y;
        return;
    }
    const int a = NormalAxis == 0 ? 1 : 0, b = NormalAxis == 2 ? 1 : 2;
    u = At(P, a), v = At(P, b);
}

TTextClearance::TRect TTextClearance::RectOf(const TClearanceBox& Box, const TTextProjection& Projection) {
    TRect r{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < 8; ++i) {
        const TPoint3D p{(i & 1) ? Box.Max.x : Box.Min.x, (i & 2) ? Box.Max.y : Box.Min.y,
                         (i & 4) ? Box.Max.z : Box.Min.z};
        double u = 0, v = 0;
        Projection.Project(p, u, v);
        r.u0 = std::min(r.u0, u), r.u1 = std::max(r.u1, u);
        r.v0 = std::min(r.v0, v), r.v1 = std::max(r.v1, v);
    }
    return r;
}

void TTextClearance::Add(const TClearanceBox& Box, const TTextProjection& Projection) {
    FRects.push_back(RectOf(Box, Projection));
}

TPoint3D TTextClearance::Clearance(const TClearanceBox& Box, const TTextProjection& Projection,
                                   const TPoint3D& Direction, double Gap) const {
    TPoint3D none{0, 0, 0};
    // The world axis the text moves along, and what a unit move does in the picture.
    int axis = -1;
    double du = 0, dv = 0, best = kMinPictureMove;
    for (int a = 0; a < 3; ++a) {
        const double d = At(Direction, a);
        if (d == 0 || !std::isfinite(d)) continue;
        TPoint3D unit{0, 0, 0};
        (a == 0 ? unit.x : a == 1 ? unit.y : unit.z) = d > 0 ? 1 : -1;
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        Projection.Project({0, 0, 0}, u0, v0);
        Projection.Project(unit, u1, v1);
        const double weight = std::fabs(d) * std::hypot(u1 - u0, v1 - v0);
        if (weight > best) best = weight, axis = a, du = u1 - u0, dv = v1 - v0;
    }
    if (axis < 0) return none;
    const TRect start = RectOf(Box, Projection);
    double s = 0;
    for (int move = 0; move < kMaxMoves; ++move) {
        const TRect r{start.u0 + s * du, start.v0 + s * dv, start.u1 + s * du, start.v1 + s * dv};
        const auto hit = std::find_if(FRects.begin(), FRects.end(), [&](const TRect& o) {
            return std::min(r.u1, o.u1) - std::max(r.u0, o.u0) > kSliver &&
                   std::min(r.v1, o.v1) - std::max(r.v0, o.v0) > kSliver;
        });
        if (hit == FRects.end()) break;
        // The smaller of the moves that clear the text in either picture direction.
        double step = 1e300;
        if (std::fabs(du) >= kMinPictureMove)
            step = std::min(step, (du > 0 ? hit->u1 - r.u0 + Gap : r.u1 - hit->u0 + Gap) / std::fabs(du));
        if (std::fabs(dv) >= kMinPictureMove)
            step = std::min(step, (dv > 0 ? hit->v1 - r.v0 + Gap : r.v1 - hit->v0 + Gap) / std::fabs(dv));
        if (!(step > 0) || step > 1e299) break;
        s += step;
    }
    TPoint3D shift{0, 0, 0};
    const double signedS = At(Direction, axis) > 0 ? s : -s;
    (axis == 0 ? shift.x : axis == 1 ? shift.y : shift.z) = signedS;
    return shift;
}
