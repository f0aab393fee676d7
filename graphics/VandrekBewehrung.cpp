// The reinforcement bars of the design view: the surface reinforcement, the tension stirrups at
// the anchors and the shear reinforcement at the edges, all as solid rods in 3D. A straight piece
// is a circle with a thickness (a cylinder along the bar), a bend a tipless curved arrow swept
// about the bend centre; stirrups are corner-point outlines in the y-z plane that are turned into
// straight pieces and bends and moved along the channel by their x.

#include <algorithm>
#include <cmath>

#include "CADUtilities.h"
#include "Channel.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "Geometry.h"
#include "GrafikBasics.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "Reinforcement.h"
#include "Results.h"
#include "RoundArrow.h"
#include "VandrekCustomGrafik.h"

using CADUtilities::AddPoint3D;
using CADUtilities::AngleAtVertex;
using CADUtilities::CrossProduct;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::NormalizeVector;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;
using grafik::kXPlus;
using grafik::kYPlus;
using grafik::kZPlus;

namespace {

constexpr double kInch = 25.4;
// More bars than this in one layer come only from a damaged model; nothing is drawn then.
constexpr double kMaxBars = 10000;

// The number of spacings s that fit into Width less one bar; nothing (-1) for a spacing or a
// width that would draw no bar or an absurd number of them.
double BarSpacings(double Width, double s) {
    if (!(s > 0.0) || !std::isfinite(Width)) return -1.0;
    const double n = std::floor(Width / s);
    return n >= 0.0 && n <= kMaxBars ? n : -1.0;
}

struct TYZ {
    double y, z;
};

// The fractional part with the sign of its argument.
double Frac(double v) { return v - std::trunc(v); }

void MoveToX(TPoint3DList& Points, double x) {
    for (int i = 0; i < Points.Count(); ++i) {
        TPoint3D p = Points.GetItem(i);
        p.x = x;
        Points.SetItem(i, p);
    }
}

}  // namespace

// ---- bar primitives ----

double TVandrekCustomGrafik::MandrelRadius(double r) { return 2.0 * r >= 20.0 ? 7.0 * r : 4.0 * r; }

void TVandrekCustomGrafik::AddBarSegment(const TPoint3D& P, const TPoint3D& D, double L, double r) {
    if (r <= -1.0) return;
    if (r == 0.0) r = 5.0;
    TPoint3D q = P;
    PointToOcs(D, q);
    if (TCircle_* c = AddCircle(D, L, 0.0, q, r)) {
        c->SetPrivateBrush("Bewehrung");
        c->SetQZFlag(1);
    }
}

void TVandrekCustomGrafik::AddBarBend(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                                      const TPoint3D& M, const TPoint3D& N, double r) {
    TPoint3D a = A, b = B, c = C, m = M;
    PointToOcs(N, a);
    PointToOcs(N, b);
    PointToOcs(N, c);
    PointToOcs(N, m);
    // The tangent points lie a quarter turn behind the first leg and ahead of the second.
    double a1 = VectorAngleXY(SubPoint3D(a, b)) - 90.0;
    if (a1 <= 0.001) a1 += 360.0;
    double a2 = std::fmod(VectorAngleXY(SubPoint3D(c, b)) + 90.0, 360.0);
    if (a2 >= 360.0) a2 = 0.0;
    if (a1 > a2) std::swap(a1, a2);
    // The bend runs counter-clockwise from the second tangent point to the first and sweeps
    // 180 degrees less the corner angle. Where the sorted pair gives the other way round the
    // circle (the tangent angles do not straddle 0), it would draw a loop: go round the other way.
    const double corner = AngleAtVertex(A, C, B);
    const double sweep = 180.0 - corner;
    if (std::fabs((a2 - a1) - sweep) > 0.5) {
        std::swap(a1, a2);
        a2 += 360.0;
    }
    if (TRoundArrow_* e = AddRoundArrow(N, 32, a1, a2, MandrelRadius(r), std::sqrt(r), 0.0, 0.0, m)) {
        e->SetPrivateBrush("Bewehrung");
        e->SetQZFlag(1);
    }
}

TPoint3D TVandrekCustomGrafik::AddBarCorner(const TPoint3D& S, const TPoint3D& A, const TPoint3D& B,
                                            const TPoint3D& C, bool Last, double r) {
    const TPoint3D u = SubPoint3D(A, B), v = SubPoint3D(C, B);
    const double lu = VectorLength(u), lv = VectorLength(v);
    const TPoint3D n = CrossProduct(u, v);
    // A leg of no length, or legs on one line, has no bend: the bar runs straight through B.
    if (lu < 1e-9 || lv < 1e-9 || VectorLength(n) < 1e-9 * lu * lv) {
        if (Distance3D(S, B) > 0.0) AddBarSegment(S, NormalizeVector(SubPoint3D(B, S)), Distance3D(S, B), r);
        if (Last && lv > 0.0) AddBarSegment(B, ScaleVector(v, 1.0 / lv), lv, r);
        return B;
    }
    const TPoint3D eu = ScaleVector(u, 1.0 / lu), ev = ScaleVector(v, 1.0 / lv);
    const double alpha = std::acos(std::clamp(DotProduct(eu, ev), -1.0, 1.0));
    const double R = MandrelRadius(r);
    const TPoint3D T1 = AddPoint3D(B, ScaleVector(eu, R / std::tan(alpha / 2.0)));
    const TPoint3D T2 = AddPoint3D(B, ScaleVector(ev, R / std::tan(alpha / 2.0)));
    const TPoint3D M =
        AddPoint3D(B, ScaleVector(NormalizeVector(AddPoint3D(eu, ev)), R / std::sin(alpha / 2.0)));
    const TPoint3D N = NormalizeVector(n);
    // A tight hook whose bends need more room than its short leg gives: the bends meet and no
    // straight piece lies between them (it would stick out backwards past the previous bend).
    if (DotProduct(SubPoint3D(S, B), eu) > DotProduct(SubPoint3D(T1, B), eu) + 1e-9)
        AddBarSegment(T1, eu, Distance3D(S, T1), r);
    AddBarBend(A, B, C, M, N, r);
    if (Last) AddBarSegment(T2, ev, Distance3D(C, T2), r);
    return T2;
}

void TVandrekCustomGrafik::AddBarPolyline(const TPoint3DList& Points, double r) {
    const int n = Points.Count();
    if (n < 2) return;
    if (n == 2) {
        const TPoint3D p0 = Points.GetItem(0), p1 = Points.GetItem(1);
        const double l = Distance3D(p0, p1);
        if (l > 0.0) AddBarSegment(p0, ScaleVector(SubPoint3D(p1, p0), 1.0 / l), l, r);
        return;
    }
    if (n == 3) {
        AddBarCorner(Points.GetItem(0), Points.GetItem(0), Points.GetItem(1), Points.GetItem(2), true, r);
        return;
    }
    TPoint3D S = Points.GetItem(0);
    for (int i = 0; i <= n - 3; ++i)
        S = AddBarCorner(S, Points.GetItem(i), Points.GetItem(i + 1), Points.GetItem(i + 2), i == n - 3, r);
}

// ---- outlines ----

void TVandrekCustomGrafik::GetStirrupPoints(TPoint3DList& Points, double Ca, double Cb, double E,
                                            double R) const {
    Points.Clear();
    const TPosition& p = *FPositionModel;
    const TGeometry& g = p.Geometry();
    const double t = BetondickeEU(g);
    const double Bo = FAreaBeton.oben, Bu = FAreaBeton.unten;
    const double Qo = FAreaBewehrungQuer.oben, Qu = FAreaBewehrungQuer.unten;
    const auto add = [&Points](double y, double z) { Points.Add({0.0, y, z}); };
    if (p.ReinforcementShear().TypeStabHaken() == rtsStab) {
        add(Qo, E);
        add(Qu, E);
    } else if (IsRippeUnten()) {
        // Closed round the bottom of the rib, a hook at each end.
        add(Bo - Cb - 8 * R, -t + Ca + 3 * R);
        add(Bo - Cb - 3 * R, -t + Ca - 4 * R);
        add(Bo - Cb + 2 * R, -t + Ca - R);
        add(Bo - Cb + 2 * R, -E + 2 * R);
        add(Bu + Cb - 2 * R, -E + 2 * R);
        add(Bu + Cb - 2 * R, -t + Ca - R);
        add(Bu + Cb + 3 * R, -t + Ca - 4 * R);
        add(Bu + Cb + 8 * R, -t + Ca + 3 * R);
    } else if (IsRippeSeitlich()) {
        // Both hooks on the side of the edge C1,2.
        add(Bo - Ca - 3 * R, -E - 8 * R);
        add(Bo - Ca + 4 * R, -E - 3 * R);
        add(Bo - Ca + R, -E + 2 * R);
        add(Bu + Ca - 3 * R, -E + 2 * R);
        add(Bu + Ca - 3 * R, -t + Cb - 2 * R);
        add(Bo - Ca + R, -t + Cb - 2 * R);
        add(Bo - Ca + 4 * R, -t + Cb + 3 * R);
        add(Bo - Ca - 3 * R, -t + Cb + 8 * R);
    } else if (g.HasC1_1() && g.HasC1_2()) {
        // A closed loop that starts and ends on the channel axis.
        add(0, Cb);
        add(Qu + R, Cb);
        add(Qu + R, E);
        add(Qo - R, E);
        add(Qo - R, Cb);
        add(0, Cb);
    } else if (g.HasC1_1()) {
        add(Qo, Cb);
        add(Qu + R, Cb);
        add(Qu + R, E);
        add(Qo, E);
    } else {
        add(Qu, E);
        add(Qo - R, E);
        add(Qo - R, Cb);
        add(Qu, Cb);
    }
}

void TensionStirrupOutline(TPoint3DList& Points, double cHalf, double d, double h, double ds,
                           TProductMode Mode, TZugBuegelForm Form) {
    Points.Clear();
    const double r = ds / 2.0;
    const double m = (Mode == pmEurope ? 7.0 : 14.0) * ds + cHalf;
    const double zEnd = r - h - d;
    if (Form == zbfWinkelBuegl) Points.Add({0, -m, zEnd});
    Points.Add({0, -cHalf, zEnd});
    Points.Add({0, -cHalf, -h - r});
    Points.Add({0, cHalf, -h - r});
    Points.Add({0, cHalf, zEnd});
    if (Form == zbfWinkelBuegl) Points.Add({0, m, zEnd});
}

bool TVandrekCustomGrafik::HasQuerZulage() const {
    const TReinforcementShear& s = FPositionModel->ReinforcementShear();
    return s.HasZulage() && s.TypZulage() != rtbNone;
}

// ---- surface reinforcement ----

void TVandrekCustomGrafik::BuildBewehrungFeld() {
    const TPosition& p = *FPositionModel;
    const TGeometry& g = p.Geometry();
    const double unit = p.ProductMode() == pmUSA_imperial ? kInch : 1.0;
    const double s = p.Reinforcement().s() * unit;
    const double r = p.Reinforcement().ds() * unit / 2.0;
    const double c = BetondeckungEU(g);
    const double t = BetondickeEU(g);
    const double d0 = std::max(c, FRail && FRail->EU() ? FRail->EU()->ProfilHoehe() : 0.0);
    const double Fo = FAreaBewehrungFeld.oben, Fu = FAreaBewehrungFeld.unten;
    const double Fr = FAreaBewehrungFeld.rechts, Fl = FAreaBewehrungFeld.links;
    const double Bo = FAreaBeton.oben, Bu = FAreaBeton.unten;
    if (!std::isfinite(r) || r < 0.0) return;
    const double n = BarSpacings(std::fabs(Fr - Fl) - 2 * r, s);
    if (n < 0.0) return;
    const auto xi = [&](double i) { return s * (i - n / 2.0) + (Fr + Fl) / 2.0; };
    const auto rod = [this, r](const TPoint3D& D, const TPoint3D& P, double L) {
        TPoint3D q = P;
        PointToOcs(D, q);
        if (TCircle_* e = AddCircle(D, L, 0.0, q, r)) {
            e->SetPrivateBrush("Bewehrung");
            e->SetQZFlag(7);
        }
    };
    TVeryImportantPoints& vip = FPoints;

    if (!IsRippeUnten() && !IsRippeSeitlich()) {
        // Across the channel on top, along it below; the channel axis falls between two bars.
        const double z1 = -d0 - r;
        for (int i = 0; i <= n; ++i) rod(kYPlus, {xi(i), Fu, z1}, std::fabs(Fo - Fu));
        double m = BarSpacings(std::fabs(Fo - Fu) - 2 * r, s);
        if (m < 0.0) return;
        const double gAxis = Frac((m - (Fo + Fu) / s) / 2.0);
        if (std::fabs(0.5 - gAxis) > 0.2) m -= 1.0;
        const double z2 = z1 - 2 * r;
        const bool unten = MassLinienUnten();
        for (int j = 0; j <= m; ++j) {
            const TPoint3D P{Fl, s * (j - m / 2.0) + (Fo + Fu) / 2.0, z2};
            rod(kXPlus, P, std::fabs(Fl - Fr));
            if (unten ? j == 0 : j == m - 1) vip.AddVIP(1, P);
            if (unten ? j == 1 : j == m) vip.AddVIP(2, P);
        }
        return;
    }

    const double k = 3 * r + c;
    const double e = 3 * r + d0;
    // A straight stirrup lies at the depth e below the surface like the bars it holds (the
    // outline routine takes the level as given).
    const bool straight = p.ReinforcementShear().TypeStabHaken() == rtsStab;
    TPoint3DList stirrup;
    GetStirrupPoints(stirrup, k, k, straight ? -e : e, r);
    for (int i = 0; i <= n; ++i) {
        MoveToX(stirrup, xi(i));
        AddBarPolyline(stirrup, r);
    }
    if (IsRippeUnten()) {
        for (int i = 0; i <= n - 1; ++i) {
            const TPoint3D P{s * (i - (n - 1) / 2.0) + (Fr + Fl) / 2.0, Bu - 500, -t + r + c};
            const double L = Bo - Bu + 1000;
            rod(kYPlus, P, L);
            if (i == 0) vip.AddVIP(1, AddPoint3D(P, ScaleVector(kYPlus, L)));
            if (i == 1) vip.AddVIP(2, AddPoint3D(P, ScaleVector(kYPlus, L)));
        }
        const TYZ along[] = {{Bo - k, -e}, {Bo - k, -t + k}, {Bu + k, -e}, {Bu + k, -t + k}};
        for (const TYZ& a : along) rod(kXPlus, {Fl, a.y, a.z}, std::fabs(Fl - Fr));
    } else {
        for (int i = 0; i <= n - 2; ++i) {
            const TPoint3D P{s * (i - (n - 2) / 2.0) + (Fr + Fl) / 2.0, Bo - r - c, 500};
            if (i == 0) vip.AddVIP(1, P);
            if (i == 1) vip.AddVIP(2, P);
            rod(kZPlus, P, -(t + 1000));
        }
        const TYZ along[] = {{Bu + k, -e}, {Bu + k, -t + k}, {Bo - k, -e}, {Bo - k, -t + k}};
        for (const TYZ& a : along) rod(kXPlus, {Fl, a.y, a.z}, std::fabs(Fl - Fr));
    }
}

// ---- tension reinforcement ----

void TVandrekCustomGrafik::BuildBewehrungZug() {
    if (FAnkerList.empty()) return;
    const TPosition& p = *FPositionModel;
    const TReinforcementTension& z = p.ReinforcementTension();
    const double b = TPreCalculation::GetBuegelBreiteBewehrungZug(FRail, p);
    double cHalf = b / 2.0;
    double d = 0.0;
    if (FIsErgebnisGrafik)
        d = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(FRail, p) +
            (FMaxLaststellung ? FMaxLaststellung->lb_Zug() : 0.0);
    else
        d = TPreCalculation::GetBuegelLaengeBewehrungZug_l(FRail, 0, p);
    if (p.ProductMode() == pmUSA_imperial) {
        d *= kInch;
        cHalf *= kInch;
    }
    // A length the rules could not give (no bond strength in the catalogue) is not drawn.
    if (!std::isfinite(d) || !std::isfinite(cHalf)) return;
    const double c = BetondeckungEU(p.Geometry());
    const double h = std::max(c, FRail && FRail->EU() ? FRail->EU()->ProfilHoehe() : 0.0);
    const double ds = dsEU(z);
    const double r = ds / 2.0;
    TPoint3DList outline;
    TensionStirrupOutline(outline, cHalf, d, h, ds, p.ProductMode(), z.BuegelForm());
    for (size_t i = 0; i < FAnkerList.size(); ++i) {
        // The stirrups of the first anchor stay in the construction opened before.
        if (i == 1) AddConstruction("", "BewehrungZug", soBewehrungZug, true);
        const double x = FAnkerList[i];
        MoveToX(outline, x - 15);
        AddBarPolyline(outline, r);
        if (z.AnzahlProBolzen() > 1) {
            MoveToX(outline, x + 15);
            AddBarPolyline(outline, r);
        }
    }
}

// ---- shear reinforcement ----

void TVandrekCustomGrafik::BuildBewehrungQuer() {
    const TPosition& p = *FPositionModel;
    const TGeometry& g = p.Geometry();
    const TReinforcementShear& q = p.ReinforcementShear();
    const double c = BetondeckungEU(g);
    const double t = BetondickeEU(g);
    const double d0 = std::max(c, FRail && FRail->EU() ? FRail->EU()->ProfilHoehe() : 0.0);
    const double rl = dslEU(q) / 2.0, rs = dsEU(q) / 2.0;
    const double Bo = FAreaBeton.oben, Bu = FAreaBeton.unten;
    const double Qo = FAreaBewehrungQuer.oben, Qu = FAreaBewehrungQuer.unten;
    const double Qr = FAreaBewehrungQuer.rechts, Ql = FAreaBewehrungQuer.links;
    const bool haken = q.TypeStabHaken() == rtsHaken;
    const bool rib = IsRippeUnten() || IsRippeSeitlich();
    const auto rodX = [this, Ql, Qr](double y, double zz, double radius) {
        TPoint3D P{Ql, y, zz};
        PointToOcs(kXPlus, P);
        if (TCircle_* e = AddCircle(kXPlus, std::fabs(Ql - Qr), 0.0, P, radius)) {
            e->SetPrivateBrush("Bewehrung");
            e->SetQZFlag(7);
        }
    };

    if (q.HasRandstab()) {
        double o = rl, zE = -d0 - rl;
        if (HasQuerZulage()) {
            if (haken) {
                o = 2.9 * rs + 0.7 * rl;
                zE = -d0 - o;
            } else {
                zE = -d0 - rl - 2 * rs;
            }
        }
        const double zF = -t + c + o;
        if (IsRippeSeitlich()) {
            rodX(Qu + o, zE, rl);
            rodX(Qu + o, zF, rl);
        } else if (IsRippeUnten()) {
            rodX(Bu + c + o, zE, rl);
            rodX(Bo - c - o, zE, rl);
        } else {
            if (g.HasC1_1()) {
                rodX(Qu + o, zE, rl);
                rodX(Qu + o, zF, rl);
            }
            if (g.HasC1_2()) {
                rodX(Qo - o, zE, rl);
                rodX(Qo - o, zF, rl);
            }
        }
    }

    if (!q.HasZulage()) return;
    double Ca = 0.0, Cb = -t + c + rs, E = -d0 - rs;
    if (rib && haken) {
        Ca = Cb = c + 3 * rs;
        E = 3 * rs + d0;
        if (IsRippeSeitlich()) {
            rodX(Bo - Ca, -E, rs);
            rodX(Bo - Ca, -t + Cb, rs);
        } else {
            rodX(Bu + Cb, -t + Ca, rs);
            rodX(Bo - Cb, -t + Ca, rs);
        }
    }
    TPoint3DList stirrup;
    GetStirrupPoints(stirrup, Ca, Cb, E, rl);
    const auto place = [&](double x, int vipKey) {
        MoveToX(stirrup, x);
        if (vipKey > 0 && stirrup.Count() > 0) FPoints.AddVIP(vipKey, stirrup.Last());
        AddBarPolyline(stirrup, rs);
    };
    switch (q.TypZulage()) {
        case rtbZulage: {
            double f = 15.0;
            if (p.ReinforcementTension().Typ() == rttZulage)
                f += (dsEU(p.ReinforcementTension()) + dsEU(q)) / 2.0;
            const bool two = q.AnzahlProBolzen() > 1;
            for (size_t i = 0; i < FAnkerList.size(); ++i) {
                const double x = FAnkerList[i];
                place(x - f, two && i == 0 ? 3 : 0);
                if (two) place(x + f, i == 0 ? 4 : 0);
            }
            break;
        }
        case rtbRegular: {
            const double a = aEU(q);
            const double n = BarSpacings(std::fabs(Qr - Ql) - 2 * rs, a);
            for (int i = 0; i <= n; ++i)
                place(a * (i - n / 2.0) + (Qr + Ql) / 2.0, i == 0 ? 3 : i == 1 ? 4 : 0);
            break;
        }
        case rtbNone:
            break;
    }
}
