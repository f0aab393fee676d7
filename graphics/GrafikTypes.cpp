/*
 * Reads the European values stored in a position's model objects and turns them into the
 * coordinates, areas and factors that the drawing needs. The free functions fetch one value by its
 * tag and give 0 where nothing usable is stored. The TPositionGrafik methods build on them: they
 * place the channel around x = 0, derive the concrete and reinforcement areas from the edge
 * distances, combine loads into design values and list where loads and anchors sit. Bolt head
 * outlines and screw widths come from fixed tables and need no position.
 */
#include "GrafikTypes.h"

#include <algorithm>
#include <cmath>

#include "AnchorLoads.h"
#include "Bracket.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "Reinforcement.h"
#include "Results.h"
#include "ShortPropAccess.h"
#include "VandrekUnits.h"

namespace {

// A stored floating value; 0 when absent, of another kind, or not a finite number (a damaged
// file must not turn into an endless drawing).
double RealTag(const TCustomParameter& Object, int32_t Tag) {
    double v = 0.0;
    if (!GetShortProp_Double(Object.UO(), Tag, v) || !std::isfinite(v)) return 0.0;
    return v;
}

// A whole-millimetre value. The model stores these as LongInt; a floating value under the same
// tag (written by hand or by an older file) is taken rounded rather than dropped.
int32_t IntTag(const TCustomParameter& Object, int32_t Tag) {
    int32_t i = 0;
    if (GetShortProp_LongInt(Object.UO(), Tag, i)) return i;
    double v = 0.0;
    if (GetShortProp_Double(Object.UO(), Tag, v) && std::isfinite(v)) return RoundToLongInt(v);
    return 0;
}

// Design loads entered directly are used as they are, without the factors. Otherwise the two parts
// are combined: 10 permanent and 4 variable with factors 1.35 and 1.5 give 13.5 + 6 = 19.5.
double DesignValue(double design, double permanent, double variable, double gammag, double gammaq,
                   bool bemessungslasten) {
    return bemessungslasten ? design : permanent * gammag + variable * gammaq;
}

}  // namespace

int32_t LaengeEU(const TChannel& Channel) { return IntTag(Channel, 2); }

double AbstandEU(const TGeometry& Geometry) { return RealTag(Geometry, TGeometry::kTagAbstand); }
double AnbauteildickeEU(const TGeometry& Geometry) {
    return RealTag(Geometry, TGeometry::kTagAnbauteildicke);
}
// Stored as whole millimetres like the thickness and edge distances, but returned as a double.
double BetondeckungEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagBetondeckung); }
int32_t BetondickeEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagBetondicke); }
int32_t C1_1SchieneEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagC1_1Schiene); }
int32_t C1_2SchieneEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagC1_2Schiene); }
int32_t C2_1SchieneEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagC2_1Schiene); }
int32_t C2_2SchieneEU(const TGeometry& Geometry) { return IntTag(Geometry, TGeometry::kTagC2_2Schiene); }

// The tags do not follow the order of the load components: 7 is the position x and lies between
// the design values of Vy (6) and Vx (8), while the parts of Vx follow at 9 and 10. A tag must
// therefore not be derived from its neighbour.
double NgEU(const TLoad& Load) { return RealTag(Load, 1); }
double NqEU(const TLoad& Load) { return RealTag(Load, 2); }
double NdesignEU(const TLoad& Load) { return RealTag(Load, 5); }
double VygEU(const TLoad& Load) { return RealTag(Load, 3); }
double VyqEU(const TLoad& Load) { return RealTag(Load, 4); }
double VydesignEU(const TLoad& Load) { return RealTag(Load, 6); }
double VxgEU(const TLoad& Load) { return RealTag(Load, 9); }
double VxqEU(const TLoad& Load) { return RealTag(Load, 10); }
double VxdesignEU(const TLoad& Load) { return RealTag(Load, 8); }
double xEU(const TLoad& Load) { return RealTag(Load, 7); }
// Belongs to the loads as a whole and not to a single load, as does the distance under tag 100.
int32_t ToleranzEU(const TChannelLoads& Loads) { return IntTag(Loads, 102); }

// The factors and the choice of design loads are kept with the channel's loads and not with the
// single load, so the caller has to pass them in.
double NdEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten) {
    return DesignValue(NdesignEU(Load), NgEU(Load), NqEU(Load), gammag, gammaq, bemessungslasten);
}
double VydEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten) {
    return DesignValue(VydesignEU(Load), VygEU(Load), VyqEU(Load), gammag, gammaq, bemessungslasten);
}
double VxdEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten) {
    return DesignValue(VxdesignEU(Load), VxgEU(Load), VxqEU(Load), gammag, gammaq, bemessungslasten);
}

// The same function name reads different tags depending on the object: aEU takes the whole-number
// tag 6 of the shear reinforcement, but the floating tag 17 of a bracket.
int32_t aEU(const TReinforcementShear& Shear) { return IntTag(Shear, 6); }
double dsEU(const TReinforcementShear& Shear) { return RealTag(Shear, 2); }
double dslEU(const TReinforcementShear& Shear) { return RealTag(Shear, 7); }
double dsEU(const TReinforcementTension& Tension) { return RealTag(Tension, 2); }

double aEU(const TBracket& Bracket) { return RealTag(Bracket, 17); }
double bpEU(const TBracket& Bracket) { return RealTag(Bracket, 29); }
double cpEU(const TBracket& Bracket) { return RealTag(Bracket, 30); }
double hpEU(const TBracket& Bracket) { return RealTag(Bracket, 31); }
// Whole millimetres in the model, returned as double so that halving keeps the fraction: 75 / 2
// gives 37.5.
double bEU(const TBracket& Bracket) { return IntTag(Bracket, 1); }
double dEU(const TBracket& Bracket) { return IntTag(Bracket, 2); }
double hEU(const TBracket& Bracket) { return IntTag(Bracket, 4); }
double UeEU(const TBracket& Bracket) { return IntTag(Bracket, 5); }
double PhaseEU(const TBracket& Bracket) { return IntTag(Bracket, 12); }
double startXEU(const TBracket& Bracket) { return IntTag(Bracket, 13); }
double x1EU(const TBracket& Bracket) { return RealTag(Bracket, 9); }
double y1EU(const TBracket& Bracket) { return RealTag(Bracket, 10); }
double z1EU(const TBracket& Bracket) { return RealTag(Bracket, 11); }

double DistanceLoadsEU(const TChannelLoads& Loads) { return RealTag(Loads, 100); }
// Counted from the left end of the channel, whereas the x of a screw position below counts from
// the start of its bracket. Both must be shifted before they are drawing coordinates.
double xEU(const TCustomDesignLoadRoot& DesignLoad) { return RealTag(DesignLoad, 3); }
double xEU(const TBracketScrewPosition& ScrewPosition) { return RealTag(ScrewPosition, 1); }

// ---- TPositionGrafik ----

double TPositionGrafik::BetonC11() const {
    // Without this edge the concrete is drawn 500 mm wide on this side, whatever the tag holds.
    // The other three distances follow the same rule, and GetAreas uses the same 500.
    const TGeometry& g = FPosition->Geometry();
    return g.HasC1_1() ? C1_1SchieneEU(g) : 500.0;
}
double TPositionGrafik::BetonC12() const {
    const TGeometry& g = FPosition->Geometry();
    return g.HasC1_2() ? C1_2SchieneEU(g) : 500.0;
}
double TPositionGrafik::BetonC21() const {
    const TGeometry& g = FPosition->Geometry();
    return g.HasC2_1() ? C2_1SchieneEU(g) : 500.0;
}
double TPositionGrafik::BetonC22() const {
    const TGeometry& g = FPosition->Geometry();
    return g.HasC2_2() ? C2_2SchieneEU(g) : 500.0;
}

// The channel is centred on x = 0. Dividing by 2.0 keeps the half millimetre of an odd length: 355
// gives -177.5 and 177.5.
double TPositionGrafik::SchieneLinks() const { return -LaengeEU(FPosition->Channel()) / 2.0; }
double TPositionGrafik::SchieneRechts() const { return LaengeEU(FPosition->Channel()) / 2.0; }

// A distance may still be stored while the stand-off mounting is switched off; it then counts as
// 0.
double TPositionGrafik::AbstandWhenAbstandsmontage() const {
    const TGeometry& g = FPosition->Geometry();
    return g.Abstandsmontage() ? AbstandEU(g) : 0.0;
}

// An index without a load gives 0, which the callers can use like an unloaded point. GetLastVyd
// and GetLastVxd work the same way.
double TPositionGrafik::GetLastNd(int aIndex) const {
    const TChannelLoads& l = FPosition->Loads();
    const TLoad* load = l.LoadFor(aIndex);
    return load ? NdEU(*load, l.Gammag(), l.Gammaq(), l.Bemessungslasten()) : 0.0;
}
double TPositionGrafik::GetLastVyd(int aIndex) const {
    const TChannelLoads& l = FPosition->Loads();
    const TLoad* load = l.LoadFor(aIndex);
    return load ? VydEU(*load, l.Gammag(), l.Gammaq(), l.Bemessungslasten()) : 0.0;
}
double TPositionGrafik::GetLastVxd(int aIndex) const {
    const TChannelLoads& l = FPosition->Loads();
    const TLoad* load = l.LoadFor(aIndex);
    return load ? VxdEU(*load, l.Gammag(), l.Gammaq(), l.Bemessungslasten()) : 0.0;
}

// Despite their names, the arguments return factors that turn a load into an arrow length, so that
// the largest load gets 300. For ltBracket they are inputs too: the caller must have set them to
// the largest loads before the call. With maxima of 20, 5 and 0 each factor becomes 15, and the
// arrows are 300, 75 and 0 long before any minimum length applies.
void TPositionGrafik::InitLastPfeillaengen(double& MaxN, double& MaxV, double& MaxVx) const {
    const TChannelLoads& loads = FPosition->Loads();
    switch (loads.LoadType()) {
        // Index 0 stands for the whole group in these load types, so one load is enough to find
        // the maximum.
        case ltSingle:
        case ltPair:
        case ltRegular:
            MaxN = std::fabs(GetLastNd(0));
            MaxV = std::fabs(GetLastVyd(0));
            MaxVx = std::fabs(GetLastVxd(0));
            break;
        case ltnonregular: {
            MaxN = MaxV = MaxVx = 0.0;
            // Without a list the maxima stay 0, and so do the factors.
            const int n = loads.LoadList() ? loads.LoadList()->Count() : 0;
            for (int i = 0; i < n; ++i) {
                MaxN = std::max(MaxN, std::fabs(GetLastNd(i)));
                MaxV = std::max(MaxV, std::fabs(GetLastVyd(i)));
                MaxVx = std::max(MaxVx, std::fabs(GetLastVxd(i)));
            }
            break;
        }
        case ltBracket:
            break;
    }
    double m = MaxN > MaxV ? MaxN : MaxV;
    // Written as a negation so that an m that is not a number also gives way to MaxVx.
    if (!(m > MaxVx)) m = MaxVx;
    // When no load acts, m is 0 and the factors stay 0; the tests below keep the division from
    // running on it.
    MaxN = MaxV = MaxVx = m;
    // One factor for all three, so that arrows of different kinds compare.
    if (MaxN > 0) MaxN = 300.0 / MaxN;
    if (MaxV > 0) MaxV = 300.0 / MaxV;
    if (MaxVx > 0) MaxVx = 300.0 / MaxVx;
}

// Vx still takes part in the common maximum, and only its factor is dropped. A large Vx therefore
// shortens the N and V arrows as well. For ltBracket it counts as 0.
void TPositionGrafik::InitLastPfeillaengen(double& MaxN, double& MaxV) const {
    double maxVx = 0.0;
    InitLastPfeillaengen(MaxN, MaxV, maxVx);
}

namespace {

// The bulge shapes the segment from this vertex to the next one and is the tangent of a quarter of
// the arc's angle; 0 makes the segment straight.
struct TOutlineVertex {
    double x, y, bulge;
};

// Bulges for arcs of 90, 30 and 120 degrees, the tangents of 22.5, 7.5 and 30 degrees. In the XN
// outline b90 joins (-20.8, 2) and (-19.8, 3) by a quarter circle of radius 1.
constexpr double b90 = 0.414214;
constexpr double b30 = 0.131652;
constexpr double b120 = 0.577350;

// Head outlines in mm; the small asymmetries of the XM outline are measured data, kept as they are.
const TOutlineVertex kBoltXM[] = {
    {-19.49, 0, 0},      {-15.99, 0, 0},  {-15.34, 3.6, 0},  {15.3, 3.6, 0},    {16.01, 0, 0}, {19.51, 0, 0},
    {25.25, 3.31, b120}, {29, 1.15, 0},   {29, -1.43, 0},    {28.66, -3.34, 0}, {18, -14, 0},  {-18, -14, 0},
    {-28.66, -3.34, 0},  {-29, -1.42, 0}, {-29, 1.16, b120}, {-25.25, 3.33, 0}, {-19.49, 0, 0}};
// Unlike the XM outline, this one and those below do not repeat their first point at the end.
// Their last side appears only if the polyline is drawn closed.
const TOutlineVertex kBoltXN[] = {{-20.8, -4.41, 0}, {-20.8, 2, b90}, {-19.8, 3, 0}, {-17.96, 3, b30},
                                  {-17.46, 2.87, 0}, {-12.5, 0, 0},   {-10.5, 0, 0}, {-10, 1.5, 0},
                                  {10, 1.5, 0},      {10.5, 0, 0},    {12.5, 0, 0},  {17.46, 2.87, b30},
                                  {17.96, 3, 0},     {19.8, 3, b90},  {20.8, 2, 0},  {20.8, -4.41, 0},
                                  {13.75, -9, 0},    {-13.75, -9, 0}};
const TOutlineVertex kBoltXP[] = {
    {-16.25, -4.85, 0}, {-16.25, 2.75, b90}, {-16, 3, 0},   {-15.71, 3, b30}, {-15.21, 2.87, 0},
    {-10.25, 0, 0},     {-8, 0, 0},          {-8, 2.5, 0},  {8, 2.5, 0},      {8, 0, 0},
    {10.25, 0, 0},      {15.21, 2.87, b30},  {15.71, 3, 0}, {16, 3, b90},     {16.25, 2.75, 0},
    {16.25, -4.85, 0},  {12.5, -8, 0},       {-12.5, -8, 0}};
const TOutlineVertex kBoltXR[] = {{-11.2, -5, 0}, {-11.2, 0, 0}, {-5.5, 0, 0}, {-5.5, 1.7, 0},
                                  {5.5, 1.7, 0},  {5.5, 0, 0},   {11.2, 0, 0}, {11.2, -5, 0}};
const TOutlineVertex kBoltXS[] = {
    {-19.68, -10.07, 0}, {-20.75, -4, 0},    {-20.75, 2, b90}, {-19.75, 3, 0},
    {-19.46, 3, b30},    {-18.96, 2.87, 0},  {-14, 0, 0},      {14, 0, 0},
    {18.96, 2.87, b30},  {19.46, 3, 0},      {19.75, 3, b90},  {20.75, 2, 0},
    {20.75, -4, 0},      {19.68, -10.07, 0}, {13.75, -16, 0},  {-13.75, -16, 0}};
const TOutlineVertex kBoltXT[] = {{-15.25, -7, 0}, {-15.25, 0, 0}, {-8.5, 0, 0},  {-8.5, 2, 0},
                                  {8.5, 2, 0},     {8.5, 0, 0},    {15.25, 0, 0}, {15.25, -7, 0}};

// Appends to both lists without clearing them and adds one bulge per point, so equally long lists
// stay equally long. The array length is deduced, so a table can grow without a change here.
template <size_t N>
void FillOutline(const TOutlineVertex (&Outline)[N], TPoint3DList& PktList, TBulgelist& Bulges) {
    for (const TOutlineVertex& v : Outline) {
        PktList.Add({v.x, v.y, 0.0});
        Bulges.push_back(v.bulge);
    }
}

}  // namespace

// Both lists are emptied first, so they can be reused from one bolt to the next. XUV shares the
// outline of XN and XUW that of XP.
void TPositionGrafik::GetCADPointsBolt(TScrewType ScrewType, TPoint3DList& PktList, TBulgelist& Bulges) {
    PktList.Clear();
    Bulges.clear();
    switch (ScrewType) {
        case stXM_:
            FillOutline(kBoltXM, PktList, Bulges);
            break;
        case stXN:
        case stXUV:
            FillOutline(kBoltXN, PktList, Bulges);
            break;
        case stXP:
        case stXUW:
            FillOutline(kBoltXP, PktList, Bulges);
            break;
        case stXR:
            FillOutline(kBoltXR, PktList, Bulges);
            break;
        case stXS:
            FillOutline(kBoltXS, PktList, Bulges);
            break;
        case stXT:
            FillOutline(kBoltXT, PktList, Bulges);
            break;
        // Both lists stay empty, so a caller has to expect an outline without points.
        case stnone:
            break;
    }
}

// The rounded diameter serves the table lookup alone; where no row fits, the width is d + 1 with d
// unrounded. An XM bolt of 22 gives 23. Halves round to the even number, so 26.5 becomes 26,
// misses the row for 27 and gives 27.5. XR, XS and XT have one width whatever the diameter.
double TPositionGrafik::GetScrewWidth(TScrewType ScrewType, double d) {
    const double n = RoundHalfEven(d);
    switch (ScrewType) {
        case stXM_:
            // n is a whole number after rounding, so comparing it with == is exact.
            if (n == 20 || n == 24) return 25;
            if (n == 27) return 28;
            if (n == 30) return 31;
            return d + 1;
        case stXN:
        case stXUV:
            // Sizes between the rows use the general rule: 18 fits neither line and gives 19.
            if (n >= 10 && n <= 16) return 17;
            if (n == 20) return 20.5;
            return d + 1;
        case stXP:
        case stXUW:
            if (n >= 10 && n <= 12) return 14.8;
            if (n == 20) return 16.8;
            return d + 1;
        case stXR:
            return 11.2;
        case stXS:
            return 24.5;
        case stXT:
            return 16.5;
        case stnone:
            return 0;
    }
    return 0;
}

// Places the anchors symmetrically about the middle of the channel. Count and spacing are both
// asked for in the European mode with the length in millimetres, whatever product mode the
// position has, because the drawing uses those coordinates.
TGenericDoubleList TPositionGrafik::GetAnkerPositionen(const TDBRail* Rail,
                                                       const TDBRailsLengthlist* RailLengths) const {
    TGenericDoubleList result;
    if (!Rail) return result;
    const TChannel& c = FPosition->Channel();
    const double L = LaengeEU(c);
    const int32_t n = TPreCalculation::GetAnkerAnzahl(Rail, RailLengths, c.ChannelLength(), pmEurope, L,
                                                      c.UserAnkeranzahl(), c.Ankeranzahl());
    // Beyond the limit no anchor is drawn at all, rather than a row cut short. The lower bound
    // ensures that the spacing is requested for at least one anchor.
    if (n <= 0 || n > kMaxDrawnAnchors) return result;
    const double a = TPreCalculation::GetAnkerabstand(Rail, RailLengths, c.ChannelLength(), pmEurope, L,
                                                      c.UserAnkeranzahl(), c.Ankeranzahl());
    result.reserve(static_cast<size_t>(n));
    // The first anchor lies half the total span left of 0. Three anchors 200 apart give -200, 0
    // and 200, four anchors 150 apart give -225, -75, 75 and 225, and a single one sits at 0.
    for (int k = 0; k < n; ++k) result.Add((1.0 - n) / 2.0 * a + k * a);
    return result;
}

// ---- areas and load positions ----

bool TPositionGrafik::IsRippeUnten() const {
    // The limit itself does not count: a thickness of exactly 120 gives false and 121 gives true.
    const TGeometry& g = FPosition->Geometry();
    return g.ChannelPosition() == cpRippeUnten && BetondickeEU(g) > 120;
}

bool TPositionGrafik::IsRippeSeitlich() const {
    // HasC1_2 has to be tested as well, because BetonC12 returns 500 for a missing edge and would
    // pass the comparison with 120.
    const TGeometry& g = FPosition->Geometry();
    return g.ChannelPosition() == cpRippeSeitlich && g.HasC1_2() && BetonC12() > 120;
}

// Compares the larger extent of the side view with that of the plan. Concrete 3000 long, 1000
// across and 200 thick gives 1000 / 3000, about 0.33; 4000 by 500 by 200 gives 0.125, which is
// raised to 0.25. A side view larger than the plan stays at 1.
double SideViewTextScale(const TArea& concrete, double thickness) {
    const double length = concrete.rechts - concrete.links, across = concrete.oben - concrete.unten;
    const double plan = std::max(length, across), side = std::max(across, thickness);
    // The negated tests also catch values that are not numbers; the text then keeps its full size.
    if (!(plan > 0) || !(side > 0)) return 1.0;
    return std::clamp(side / plan, 0.25, 1.0);
}

// Builds the concrete outline first, then the reinforcement inside it. The cover is deducted only
// at real edges; on an open side the reinforcement runs to the drawn limit of the concrete.
TDrawingAreas TPositionGrafik::GetAreas() const {
    const TGeometry& g = FPosition->Geometry();
    const double c = BetondeckungEU(g);
    const double SL = SchieneLinks(), SR = SchieneRechts();
    TDrawingAreas a;
    // Collects the edge distance that governs the edge reinforcement; 0 means that there is none
    // to account for.
    double c1 = 0.0;
    if (g.HasC1_1()) {
        a.Beton.unten = -BetonC11();
        a.BewehrungFeld.unten = a.Beton.unten + c;
        c1 = BetonC11();
    } else {
        // Measured from the channel's axis at y = 0, whereas the open sides in x add their 500 to
        // the channel end.
        a.Beton.unten = a.BewehrungFeld.unten = -500;
    }
    if (g.HasC1_2()) {
        a.Beton.oben = BetonC12();
        a.BewehrungFeld.oben = a.Beton.oben - c;
        // When IsRippeUnten or IsRippeSeitlich holds, C1,2 is left out and C1,1 alone sets c1.
        // Otherwise the larger of the two counts.
        if (!IsRippeUnten() && !IsRippeSeitlich()) c1 = std::max(c1, BetonC12());
    } else {
        a.Beton.oben = a.BewehrungFeld.oben = 500;
    }
    if (g.HasC2_1()) {
        a.Beton.links = SL - BetonC21();
        a.BewehrungFeld.links = a.Beton.links + c;
    } else {
        a.Beton.links = a.BewehrungFeld.links = SL - 500;
    }
    if (g.HasC2_2()) {
        a.Beton.rechts = SR + BetonC22();
        a.BewehrungFeld.rechts = a.Beton.rechts - c;
    } else {
        a.Beton.rechts = a.BewehrungFeld.rechts = SR + 500;
    }
    // Copied after all four sides are set. The step below narrows it in x alone, so its y range
    // stays that of the field reinforcement.
    a.BewehrungQuer = a.BewehrungFeld;
    if (c1 != 0.0) {
        // The edge reinforcement reaches half its spacing plus 2.8 c1 beyond the channel ends.
        const double e = aEU(FPosition->ReinforcementShear()) / 2.0 + 2.8 * c1;
        // The field reinforcement is the outer limit. With a spacing of 150 and c1 = 100, e is 75
        // + 280 = 355; from SL = -500 that reaches -855, but a field that starts at -700 holds it
        // at -700.
        a.BewehrungQuer.links = std::max(SL - e, a.BewehrungFeld.links);
        a.BewehrungQuer.rechts = std::min(SR + e, a.BewehrungFeld.rechts);
    }
    return a;
}

// Returns x coordinates with the channel's middle at 0. Positions stored from the left end of the
// channel are shifted by SchieneLinks: on a channel 1000 long a stored 200 becomes -300.
TGenericDoubleList TPositionGrafik::GetLastPositionen() const {
    TGenericDoubleList x;
    const TChannelLoads& loads = FPosition->Loads();
    const TLoadList* list = loads.LoadList();
    switch (loads.LoadType()) {
        case ltSingle:
            x.Add(0.0);
            break;
        case ltPair: {
            const double d = DistanceLoadsEU(loads);
            x.Add(-d / 2);
            x.Add(d / 2);
            break;
        }
        case ltRegular: {
            // The cast gives null when there is no list or the list is of another kind; the count
            // is then 0 and the result empty.
            const auto* regular = dynamic_cast<const TLoadRegular*>(list);
            const int n = regular ? regular->NumberOfLoads() : 0;
            const double d = DistanceLoadsEU(loads);
            // Centres the row for odd and even counts alike: three loads 250 apart give -250, 0
            // and 250, four give -375, -125, 125 and 375.
            for (int k = 0; k < n; ++k) x.Add(d * (k - (n - 1) / 2.0));
            break;
        }
        case ltnonregular: {
            const int n = list ? list->Count() : 0;
            // A list beyond the limit gives no positions at all, so the drawing does not show a
            // part of the loads as if it were the whole.
            if (n > kMaxDrawnLoads) break;
            for (int i = 0; i < n; ++i)
                if (const TLoad* l = list->GetLoad(i)) x.Add(SchieneLinks() + xEU(*l));
            break;
        }
        case ltBracket: {
            // Two offsets add up here, the bracket's start on the channel and the screw's place on
            // the bracket. On a channel 1000 long, a start of 100 and a screw at 50 give -500 +
            // 100 + 50 = -350.
            const TBracket& b = FPosition->Bracket();
            const TBracketScrewPositionList* screws = b.BracketScrewPositions();
            const int n = screws ? screws->Count() : 0;
            if (n > kMaxDrawnLoads) break;
            for (int i = 0; i < n; ++i)
                if (const TBracketScrewPosition* s = screws->Items(i))
                    x.Add(SchieneLinks() + startXEU(b) + xEU(*s));
            break;
        }
    }
    return x;
}

// Takes the positions from the given load arrangement instead of the entered loads, so the load
// type plays no part. The stored x counts from the left end of the channel, and the shift to the
// middle is the same as above.
TGenericDoubleList TPositionGrafik::GetLastPositionen(const TCustomLaststellung& Laststellung) const {
    TGenericDoubleList x;
    const TDesignLoadList& loads = Laststellung.Bemessungslasten();
    // Same limit as for the entered loads, and the result is likewise empty beyond it.
    if (loads.Count() > kMaxDrawnLoads) return x;
    for (int i = 0; i < loads.Count(); ++i)
        if (const TCustomDesignLoadRoot* d = loads.Items(i)) x.Add(SchieneLinks() + xEU(*d));
    return x;
}
