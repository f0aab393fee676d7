/*
 * Turns a plate polygon, its anchors, a normal force and two moments into stresses, anchor forces
 * and a neutral axis. Section properties are summed afresh from the point lists on each call,
 * gathered by Section for one state and evaluated by StressAt. For the cracked state they rest on
 * FInPoints, which CalcPoints cuts from the plate along the axis held in FPoint and FWinkel. Since
 * that axis itself follows from the section, iterate repeats angle, point, cut and forces until
 * the forces settle. Cracked values therefore mean something only after CalcPoints or iterate has
 * run.
 */
#include "AP2Achsig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArithmeticFailure.h"
#include "PlateGeometry.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Half length of the segment that stands for the neutral axis; far beyond any plate.
constexpr double kAxisHalfLength = 3000.0;
// A polygon point counts to a side of the axis when it lies less than this beyond it (cm).
constexpr double kSideTolerance = 0.1;
// Finite on purpose: intercepts add and divide these offsets, and a true infinity would end in
// RequireFinite's exception.
constexpr double kNoCrossing = 1e30;
constexpr int kMaxRounds = 50;
constexpr int kRefinementPasses = 4;
constexpr double kMaxRefinementTurn = 2.0;

// Takes the sums by value, so the caller's polygon sums stay without anchors; Cracked needs both
// versions.
TSectionSums WithAnchors(TSectionSums sums, const TDuebelreclist& anchors, double n) {
    for (int i = 0; i < anchors.Count(); ++i)
        AddAnchor(sums, anchors.Items(i)->Position(), anchors.Items(i)->Durchmesser(), n);
    return sums;
}

TPoint3D Direction(double degrees) {
    const double w = degrees / kDegreesPerRadian;
    return TPoint3D{std::cos(w), std::sin(w), 0.0};
}

// The axis through P with the direction W as a long segment from S to E.
void AxisSegment(const TPoint3D& P, double W, TPoint3D& S, TPoint3D& E) {
    const TPoint3D back = Direction(W + 180.0);
    const TPoint3D ahead = Direction(W);
    S = TPoint3D{P.x + kAxisHalfLength * back.x, P.y + kAxisHalfLength * back.y, 0.0};
    E = TPoint3D{P.x + kAxisHalfLength * ahead.x, P.y + kAxisHalfLength * ahead.y, 0.0};
}

// How far the axis turned from one direction to the other, degrees in 0 .. 180: 359.99° and
// 0.01° are two hundredths of a degree apart, not 359.98°.
double Turn(double from, double to) {
    const double d = std::fmod(std::fabs(to - from), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Repeats the first point at the end; an empty list stays empty.
void Close(TPoint3DList& list) {
    if (list.Count() > 0) list.Add(list.First());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TDuebelreclist

void TDuebelreclist::Assign(const TDuebelreclist& Source) {
    // Copies values into new records, so the copy keeps its forces when the original's change, as
    // iterate needs for its comparison. Source must be another list, because the clearing comes
    // first.
    Clear();
    for (int i = 0; i < Source.Count(); ++i) *NewItem() = *Source.Items(i);
}

// The list owns the record. Each one is allocated separately, so the pointer survives further
// appends and ends with Clear or Assign.
TDuebelrec* TDuebelreclist::NewItem() {
    FObjects.push_back(std::make_unique<TDuebelrec>());
    return FObjects.back().get();
}

TDuebelrec* TDuebelreclist::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FObjects[Index].get();
}

// ---------------------------------------------------------------------------------------------
// Uncracked values

namespace {
TSectionSums UncrackedSums(const TPoint3DList& points, const TDuebelreclist& anchors, double n) {
    return WithAnchors(PolygonSums(points), anchors, n);
}
}  // namespace

double TAP::A() const { return UncrackedSums(FPoints, FDuebelreclist, FEsEb).Area; }

TPoint3D TAP::Schwerpunkt() const {
    const TSectionSums s = UncrackedSums(FPoints, FDuebelreclist, FEsEb);
    // Written as a negation so that a NaN area, too, yields the zero point instead of a division.
    if (!(s.Area > 0)) return NullPoint3D;
    return TPoint3D{s.FirstX / s.Area, s.FirstY / s.Area, 0.0};
}

double TAP::Iy() const { return UncrackedSums(FPoints, FDuebelreclist, FEsEb).Jy; }
double TAP::Iz() const { return UncrackedSums(FPoints, FDuebelreclist, FEsEb).Jz; }
double TAP::Iyz() const { return UncrackedSums(FPoints, FDuebelreclist, FEsEb).Jyz; }

// Without a usable Iy the ratio is 0, and By then falls back to plain Iz.
double TAP::eta() const {
    const double iy = Iy();
    return IsZero(iy, 1e-12) ? 0.0 : Iyz() / iy;
}

double TAP::xi() const {
    const double iz = Iz();
    return IsZero(iz, 1e-12) ? 0.0 : Iyz() / iz;
}

// Bending stiffness reduced by the coupling of both axes. With Iy = 400, Iz = 100 and Iyz = 50, xi
// is 0.5 and Bx = 400 - 25 = 375.
double TAP::Bx() const { return Iy() - Iyz() * xi(); }
double TAP::By() const { return Iz() - Iyz() * eta(); }
// The factor 0.001 turns kN times mm into kNm: 10 kN at 50 mm adds 0.5 kNm. The two moments take
// the eccentricity with opposite signs.
double TAP::MyI() const { return 0.001 * FAusmitte.z * fn + fMy; }
double TAP::MzI() const { return -0.001 * FAusmitte.y * fn + fMz; }

// ---------------------------------------------------------------------------------------------
// Cracked values

struct TAP::TCracked {
    // Compression zone alone, without anchors.
    double InFlaeche = 0.0;
    TPoint3D InSchwerpunkt{};
    TSectionSums Sums;  // compression zone plus anchors, about the origin
    TPoint3D SII{};
    // About SII, unlike Sums.
    double IyII = 0.0, IzII = 0.0, IyzII = 0.0;
    double xiII = 0.0, etaII = 0.0, BxII = 0.0, ByII = 0.0;
    double MyII = 0.0, MzII = 0.0;
};

// Calculates the whole cracked section from the current FInPoints. With an empty zone only the
// anchors carry, and without anchors as well the area is zero.
TAP::TCracked TAP::Cracked() const {
    TCracked c;
    const TSectionSums zone = PolygonSums(FInPoints);
    c.InFlaeche = zone.Area;
    if (c.InFlaeche > 0)
        c.InSchwerpunkt = TPoint3D{zone.FirstX / c.InFlaeche, zone.FirstY / c.InFlaeche, 0.0};
    c.Sums = WithAnchors(zone, FDuebelreclist, FEsEb);
    const double aii = c.Sums.Area;
    const TPoint3D s = Schwerpunkt();
    if (IsZero(aii, 1e-12)) {
        // No area at all: the uncracked centroid stands in, which also makes the moment shift
        // below zero.
        c.SII = s;
    } else {
        // Taking the plain zone from the combined sums leaves the anchors' share of the first
        // moments.
        const double anchorsX = c.Sums.FirstX - zone.FirstX;
        const double anchorsY = c.Sums.FirstY - zone.FirstY;
        c.SII = TPoint3D{(anchorsX + c.InFlaeche * c.InSchwerpunkt.x) / aii,
                         (anchorsY + c.InFlaeche * c.InSchwerpunkt.y) / aii, 0.0};
    }
    // Parallel axis theorem: moves the sums from the origin to SII. An area of 200 at y = 3 takes
    // 1800 off Jy.
    c.IyII = c.Sums.Jy - aii * c.SII.y * c.SII.y;
    c.IzII = c.Sums.Jz - aii * c.SII.x * c.SII.x;
    c.IyzII = c.Sums.Jyz - aii * c.SII.x * c.SII.y;
    c.etaII = IsZero(c.IyII, 1e-12) ? 0.0 : c.IyzII / c.IyII;
    c.xiII = IsZero(c.IzII, 1e-12) ? 0.0 : c.IyzII / c.IzII;
    c.BxII = c.IyII - c.IyzII * c.xiII;
    c.ByII = c.IzII - c.IyzII * c.etaII;
    // The moments refer to the uncracked centroid and move to SII here, with 0.01 turning cm into
    // m. For N = -100 kN and SII 5 cm higher in y, My grows by 5 kNm.
    c.MyII = MyI() - (c.SII.y - s.y) * 0.01 * fn;
    c.MzII = MzI() + (c.SII.x - s.x) * 0.01 * fn;
    return c;
}

double TAP::InFlaeche() const { return PolygonSums(FInPoints).Area; }
TPoint3D TAP::InSchwerpunkt() const { return Cracked().InSchwerpunkt; }
double TAP::AII() const { return Cracked().Sums.Area; }
TPoint3D TAP::SII() const { return Cracked().SII; }
double TAP::InIy() const { return Cracked().Sums.Jy; }
double TAP::InIz() const { return Cracked().Sums.Jz; }
double TAP::InIyz() const { return Cracked().Sums.Jyz; }
double TAP::IyII() const { return Cracked().IyII; }
double TAP::IzII() const { return Cracked().IzII; }
double TAP::IyzII() const { return Cracked().IyzII; }
double TAP::xiII() const { return Cracked().xiII; }
double TAP::etaII() const { return Cracked().etaII; }
double TAP::BxII() const { return Cracked().BxII; }
double TAP::ByII() const { return Cracked().ByII; }
double TAP::MyII() const { return Cracked().MyII; }
double TAP::MzII() const { return Cracked().MzII; }

// ---------------------------------------------------------------------------------------------
// Stresses

TStateSection TAP::Section(TZustand Zustand) const {
    TStateSection s;
    if (Zustand == Zustand1) {
        s.A = A();
        s.Centroid = Schwerpunkt();
        s.xi = xi();
        s.eta = eta();
        s.Bx = Bx();
        s.By = By();
        s.My = MyI();
        s.Mz = MzI();
    } else {
        // One evaluation serves all values; each single getter would calculate the whole section
        // again.
        const TCracked c = Cracked();
        s.A = c.Sums.Area;
        s.Centroid = c.SII;
        s.xi = c.xiII;
        s.eta = c.etaII;
        s.Bx = c.BxII;
        s.By = c.ByII;
        s.My = c.MyII;
        s.Mz = c.MzII;
    }
    return s;
}

namespace {
double StressAt(const TStateSection& s, double N, const TPoint3D& p) {
    const double dx = p.x - s.Centroid.x;
    const double dy = p.y - s.Centroid.y;
    double sigma = CheckedDivide(N, s.A, "plate stress: no area");
    // A term whose lever is zero drops out, whatever its divisor.
    const double leverY = s.xi * dx - dy;
    if (!IsZero(leverY, 1e-16)) sigma -= CheckedDivide(100 * s.My * leverY, s.Bx, "plate stress: Bx = 0");
    const double leverZ = s.eta * dy - dx;
    if (!IsZero(leverZ, 1e-16)) sigma += CheckedDivide(100 * s.Mz * leverZ, s.By, "plate stress: By = 0");
    return RequireFinite(sigma, "plate stress");
}
}  // namespace

double TAP::Stress(TZustand Zustand, const TPoint3D& p) const { return StressAt(Section(Zustand), fn, p); }

// The section does not depend on the anchor forces, so it is taken once before the loop. Anchors
// on the compressed side get negative forces.
void TAP::CalcDuebelkraefte(TZustand Zustand) {
    const TStateSection s = Section(Zustand);
    for (int i = 0; i < FDuebelreclist.Count(); ++i) {
        TDuebelrec* anchor = FDuebelreclist.Items(i);
        const double sigma = StressAt(s, fn, anchor->Position());
        anchor->SetKraft(RequireFinite(sigma * AnchorArea(anchor->Durchmesser(), FEsEb), "anchor force"));
    }
}

TPoint3D TAP::InPoints(int index) const {
    if (index < 0 || index >= FInPoints.Count()) return NullPoint3D;
    return FInPoints.GetItem(index);
}

// An index outside the list gives the stress at the origin, as InPoints returns the zero point
// there.
double TAP::GetSigmaB(int index) const { return Stress(Zustand2, InPoints(index)); }

double TAP::GetMaxSigmaB() const {
    const TStateSection s = Section(Zustand2);
    double largest = 0.0;
    for (int i = 0; i < FInPoints.Count(); ++i)
        largest = std::max(largest, std::fabs(StressAt(s, fn, FInPoints.GetItem(i))));
    return largest;
}

// By equilibrium this is the resultant the concrete has to press with: anchors pulling 30 kN under
// N = -20 kN leave 50 kN. It uses the forces last stored in the anchors.
double TAP::GetresD() const {
    double sum = 0.0;
    for (int i = 0; i < FDuebelreclist.Count(); ++i) sum += FDuebelreclist.Items(i)->Kraft();
    return sum - fn;
}

// ---------------------------------------------------------------------------------------------
// Neutral axis

// The axis crosses the line through the centroid parallel to x at centroid.x + P.x and the one
// parallel to y at centroid.y + P.y. Without a moment across that line the axis lies at
// infinity, ±1e30, on the side the stress field puts it: beyond the plate's tension side under
// compression (the whole plate compressed) and beyond its compression side under tension (no
// compression zone). A zero denominator counts as negative, as the axis angle takes it.
TPoint2D TAP::Offsets(TZustand Zustand) const {
    const TStateSection s = Section(Zustand);
    // The denominators come from setting the stress to zero on each line through the centroid.
    // With N = -100, A = 400, By = 10000, Mz = 10 and eta = 0 the offset is 0.01 * -0.25 * 10000 /
    // 10 = -2.5 cm.
    const double denX = s.Mz + s.eta * s.My;
    const double denY = -s.My - s.xi * s.Mz;
    const double zeroBelow = Zustand == Zustand1 ? 0.0 : 1e-8;
    const auto offset = [&](double bending, double den) {
        if (s.A != 0 && std::fabs(den) > zeroBelow)
            return RequireFinite(0.01 * fn / s.A * bending / den, "axis offset");
        // For N = -100 and a zero denominator both factors are -1, giving +1e30; for N = 100 the
        // result is -1e30.
        const double sign = (fn * bending < 0 ? -1.0 : 1.0) * (den > 0 ? 1.0 : -1.0);
        return fn == 0 ? kNoCrossing : sign * kNoCrossing;
    };
    return TPoint2D{offset(s.By, denX), offset(s.Bx, denY)};
}

// alongX: where the axis crosses y = 0 (u), else x = 0 (v).
double TAP::Intercept(bool alongX, TZustand Zustand) {
    // The offsets are stored on every call. StartPoint returns before getting here when N is zero,
    // so such an iteration leaves the stored ones as they were.
    const TPoint2D P = Offsets(Zustand);
    (Zustand == Zustand1 ? F0 : F0II) = P;
    const TPoint3D c = Zustand == Zustand1 ? Schwerpunkt() : SII();
    const double across = alongX ? P.y : P.x;
    if (IsZero(across, 1e-12)) {
        // The axis passes through the centroid: cross it, taken with the current direction, with
        // the coordinate axis itself. Parallel to it, no crossing exists and the centroid's own
        // coordinate stands in.
        TPoint3D S, E, point;
        // Uses FWinkel, so the angle must be up to date before an intercept is asked for.
        AxisSegment(TPoint3D{c.x + P.x, c.y + P.y, 0.0}, FWinkel, S, E);
        // Only gives the coordinate axis its direction; whether the crossing lies within these 100
        // cm is not asked.
        const TPoint3D far = alongX ? TPoint3D{100.0, 0.0, 0.0} : TPoint3D{0.0, 100.0, 0.0};
        bool onSegment = false;
        if (!IntersectLineWithSegment(S, E, NullPoint3D, far, point, onSegment)) return alongX ? c.x : c.y;
        return alongX ? point.x : point.y;
    }
    // Intercept form of the line, moved from the centroid to the origin. P = (4, 2) and c = (1, 3)
    // give 4 + 1 + 3 * 4 / 2 = 11.
    if (alongX) return RequireFinite(P.x + c.x + c.y * P.x / P.y, "axis intercept u");
    return RequireFinite(P.y + c.y + P.y * c.x / P.x, "axis intercept v");
}

double TAP::u0() { return Intercept(true, Zustand1); }
double TAP::v0() { return Intercept(false, Zustand1); }
double TAP::u0II() { return Intercept(true, Zustand2); }
double TAP::v0II() { return Intercept(false, Zustand2); }

// The arctangent leaves the direction open by half a turn; the signs of Bm and Am choose the one
// with compression on the left. My = Mz = 1 with Bx = By and no coupling gives t = -1, a0 = -45
// and w = 225, the same as in AxisFromMoments.
double TAP::Angle(const TStateSection& s) {
    const double Am = s.Mz + s.eta * s.My;
    const double Bm = s.My + s.xi * s.Mz;
    const double C = -s.My - s.xi * s.Mz;
    double w;
    if (IsZero(C, 1e-16)) {
        // Vertical axis; without any moment Am is 0 and the angle is 90.
        w = Am > 0 ? 270.0 : 90.0;
    } else {
        const double t = CheckedDivide(s.Bx, s.By, "axis angle: By = 0") * Am / C;
        const double a0 = IsZero(t, 1e-8) ? 0.0 : std::atan(t) * kDegreesPerRadian;
        if (Bm >= 0)
            w = 180.0 - a0;
        else if (Am >= 0)
            w = 360.0 - a0;
        else
            w = -a0;
    }
    // Must precede the loop, which would never end on NaN or infinity.
    RequireFinite(w, "axis angle");
    do {
        // Turns 360 into 0.
        if (w >= 360.0) w -= 360.0;
        if (w < 0.0) w += 360.0;
    } while (!(w >= -1e-6 && w <= 360.0));
    return w;
}

double TAP::w0() const { return Angle(Section(Zustand1)); }
double TAP::w0II() const { return Angle(Section(Zustand2)); }

TPoint3D TAP::StartPoint(TZustand Zustand) {
    if (IsZero(fn, 1e-12)) return Zustand == Zustand1 ? Schwerpunkt() : SII();
    const double u = Intercept(true, Zustand);
    const double v = Intercept(false, Zustand);
    const TStateSection s = Section(Zustand);
    // Without My the axis does not cross x = 0 at a usable distance, so u alone counts. If Mz is
    // zero too, u is about ±1e30 and the whole plate falls on one side.
    if (IsZero(s.My, 1e-12)) return TPoint3D{u, 0.0, 0.0};
    if (IsZero(s.Mz, 1e-12)) return TPoint3D{0.0, v, 0.0};
    // The midpoint between both intercepts lies on the axis: u = 10 and v = -6 give (5, -3).
    return TPoint3D{u / 2, v / 2, 0.0};
}

void TAP::CalcPoints() {
    FInPoints.Clear();
    FOutPoints.Clear();
    TPoint3DList work;
    work.Assign(FPoints);

    TPoint3D S, E, point;
    AxisSegment(FPoint, FWinkel, S, E);
    bool onSegment = false;
    if (work.Count() > 2 && IntersectLineWithSegment(S, E, work.Last(), work.First(), point, onSegment) &&
        onSegment)
        work.Add(point);
    // Runs backwards, so an inserted point shifts only edges that are already done.
    for (int k = work.Count() - 2; k >= 0; --k) {
        if (IntersectLineWithSegment(S, E, work.GetItem(k), work.GetItem(k + 1), point, onSegment) &&
            onSegment)
            work.Insert(k + 1, point);
    }

    const TPoint3D dir = Direction(FWinkel);
    for (int i = 0; i < work.Count(); ++i) {
        const TPoint3D p = work.GetItem(i);
        // Distance to the left of the axis direction.
        const double side = -(p.x - FPoint.x) * dir.y + (p.y - FPoint.y) * dir.x;
        // Points within the tolerance go to both lists, so the cut points bound both parts. For an
        // axis along y = 0 at 0°, a corner at y = 5 goes to FInPoints alone, one at y = -5 to
        // FOutPoints alone.
        if (side > -kSideTolerance) FInPoints.Add(p);
        if (side < kSideTolerance) FOutPoints.Add(p);
    }
    // A part that does not contain the polygon's first point starts at a cut point and would
    // otherwise stay open.
    Close(FInPoints);
    Close(FOutPoints);
}

// ---------------------------------------------------------------------------------------------
// Iteration

// The first guess puts the axis one centimetre off the centroid, on the tension side of each
// moment, turned so that the compression zone lies on the compressed side.
void TAP::AxisFromMoments(TZustand Zustand) {
    const TStateSection s = Section(Zustand);
    const double my = s.My, mz = s.Mz;
    const TPoint3D c = s.Centroid;
    const bool myZero = IsZero(my, 1e-12), mzZero = IsZero(mz, 1e-12);
    struct TRow {
        bool matches;
        double dx, dy, winkel;
    };
    // The first match wins, so a moment within 1e-12 counts as zero before its sign matters. For
    // My > 0 alone the angle 180 puts the lower side, which this moment compresses, to the left.
    const TRow rows[] = {
        {myZero && mzZero, 0, 0, 0},     {my > 0 && mzZero, 0, -1, 180}, {my < 0 && mzZero, 0, 1, 0},
        {myZero && mz < 0, -1, 0, 90},   {myZero && mz > 0, 1, 0, 270},  {my > 0 && mz > 0, 1, -1, 225},
        {my > 0 && mz < 0, -1, -1, 135}, {my < 0 && mz > 0, 1, 1, 315},  {my < 0 && mz < 0, -1, 1, 45},
    };
    for (const TRow& row : rows) {
        if (!row.matches) continue;
        FPoint = TPoint3D{c.x + row.dx, c.y + row.dy, 0.0};
        FWinkel = row.winkel;
        return;
    }
}

double TAP::LargestForceChange(const TDuebelreclist& previous) const {
    double largest = 0.0;
    for (int i = 0; i < FDuebelreclist.Count() && i < previous.Count(); ++i)
        largest = std::max(largest, std::fabs(FDuebelreclist.Items(i)->Kraft() - previous.Items(i)->Kraft()));
    return largest;
}

int TAP::iterate(TZustand Zustand) {
    double tolerance = 0.001;
    // Without anchors this value never changes, and the loop ends once the tolerance exceeds 1: in
    // round 21 without normal force, in round 26 with it.
    double change = 1.0;
    int counter = 0;
    // Emptied so that the cracked first guess rests on the anchors alone and not on the zone of an
    // earlier run.
    FInPoints.Clear();

    AxisFromMoments(Zustand);
    CalcPoints();

    const auto angle = [&] { return Zustand == Zustand1 ? w0() : w0II(); };
    const bool noNormalForce = IsZero(fn, 1e-12);
    TDuebelreclist previous;
    while (true) {
        previous.Assign(FDuebelreclist);
        // The order matters: the angle comes from the zone of the previous round, the point needs
        // the angle, the cut needs both, and the forces need the new zone.
        FWinkel = angle();
        if (noNormalForce)
            FPoint = Zustand == Zustand1 ? Schwerpunkt() : SII();
        else
            FPoint = StartPoint(Zustand);
        CalcPoints();
        CalcDuebelkraefte(Zustand);
        if (FDuebelreclist.Count() > 0) change = LargestForceChange(previous);
        ++counter;
        if (counter > kMaxRounds) break;
        // The tolerance widens the longer the axis keeps moving; the last rule that applies wins.
        if (noNormalForce) {
            if (counter > 10) tolerance = 0.1;
            if (counter > 15) tolerance = 1;
            if (counter > 20) tolerance = 10;
            if (counter > 25) tolerance = 100;
            if (change < tolerance) break;
        } else {
            // The tolerance is in kN: a change that stays at 0.05 ends the loop in round 16.
            if (counter > 10) tolerance = 0.01;
            if (counter > 15) tolerance = 0.1;
            if (counter > 20) tolerance = 1;
            if (counter > 25) tolerance = 10;
            if (counter > 30) tolerance = 100;
            if (counter > 35) tolerance = 1000;
            // The first round compares with whatever forces the anchors held before, so at least
            // three rounds are run.
            if (counter >= 3 && change < tolerance) break;
        }
    }
    int result = counter > kMaxRounds ? -1 : 0;

    // The cracked zone is settled once more on the final forces; an axis that still turns by
    // more than two degrees means the iteration has not found it.
    if (Zustand == Zustand2) {
        // Only axis and zone move here; the anchors keep the forces of the last round.
        for (int pass = 0; pass < kRefinementPasses; ++pass) {
            const double kept = FWinkel;
            FWinkel = w0II();
            FPoint = StartPoint(Zustand2);
            CalcPoints();
            CalcPoints();
            if (Turn(kept, FWinkel) > kMaxRefinementTurn) {
                // Also overrides a loop that had settled; the zone of the turned axis stays in
                // place.
                result = -1;
                break;
            }
        }
    }
    return result;
}
