/*
 * Turns the stored values of a bracket position into drawing coordinates and draws the plate,
 * bolts, pressure body, load labels and concrete member from them. Masse gathers the values into
 * one struct and fixes X0, the x of the plate's left edge; the parts placed along the channel with
 * the plate are measured from it. Nothing is stored between calls: the methods compute what they
 * need again and hand the shapes to the callbacks in TGrafikAdders. A callback that is not set
 * leaves its part out. The sections are worked out in world points and converted to the coordinate
 * system of their extrusion just before they are added.
 */
#include "BracketAnbauteil.h"

#include <algorithm>
#include <cmath>

#include "Bracket.h"
#include "CADEntity.h"
#include "CADFace.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "CADUtilities.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "GLConversions.h"
#include "Geometry.h"
#include "GrafikBasics.h"
#include "ParameterBracket.h"
#include "Point3DList.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "RoundArrow.h"
#include "ShortPropAccess.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::NormalizeVector;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLengthSqr;
using grafik::Finite;
using grafik::kXPlus;
using grafik::kZPlus;

namespace {

TPoint3D Moved(const TPoint3D& p, double dz) { return {p.x, p.y, p.z + dz}; }

// Works on a copy, so l stays as it is. BuildBeton3D takes both rims of an edge face from one set
// of rough points this way, and they match point for point.
TPoint3DList MovedList(const TPoint3DList& l, double dz) {
    TPoint3DList out;
    for (int i = 0; i < l.Count(); ++i) out.Add(Moved(l.GetItem(i), dz));
    return out;
}

void Append(TPoint3DList& to, const TPoint3DList& from) {
    for (int i = 0; i < from.Count(); ++i) to.Add(from.GetItem(i));
}

// The unit normal of the plane through a, b, c; false when they lie on one line.
bool PlaneNormal(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, TPoint3D& n) {
    const TPoint3D cross = CrossProduct(SubPoint3D(b, a), SubPoint3D(c, a));
    const double len2 = VectorLengthSqr(cross);
    // The negated comparison also turns away NaN, which a plain <= would let through. On false n
    // keeps its old value, so callers must not use it then.
    if (!(len2 > 1e-18) || !std::isfinite(len2)) return false;
    n = NormalizeVector(cross);
    return true;
}

// The adders expect points in the coordinate system that belongs to the extrusion vector. Convert
// with the very vector that is passed to the adder; another one would put the shape somewhere
// else.
TPoint3DList ToOcs(const TPoint3D& Extrusion, const std::vector<TPoint3D>& World) {
    TPoint3DList out;
    for (const TPoint3D& p : World) out.Add(CADUtilitiesGL::WcsPointToOcs(Extrusion, p));
    return out;
}

// The design pressure points with finite values (a damaged file draws what is readable).
struct TDruckPunkt {
    // x counts from the middle of the plate, so callers add X0 + b / 2: with X0 = 475 and b = 200,
    // x = -100 lands on the left edge at 475. y is used as it stands.
    double x, y, Sigma;
};
std::vector<TDruckPunkt> DesignPressurePoints(const TPositionGrafik& Position) {
    std::vector<TDruckPunkt> out;
    const TPressurePointList* list = Position.Position().Bracket().GetPressurePointList(0);
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i) {
        const TPressurePoint* p = list->Items(i);
        // A point left out closes up the list: its two neighbours become consecutive and share a
        // side in BuildDruckflaeche.
        if (!p || !std::isfinite(p->x()) || !std::isfinite(p->y()) || !std::isfinite(p->Sigma())) continue;
        out.push_back({p->x(), p->y(), p->Sigma()});
    }
    return out;
}

bool IsNKind(TLastMassWert t) { return t == lwNg || t == lwNq || t == lwNd; }
bool IsVKind(TLastMassWert t) { return t == lwVg || t == lwVq || t == lwVd; }

// Shift of a bracket label along the channel: tension labels left, shear labels right.
double BracketLabelDx(TLastMassWert t) {
    if (IsNKind(t)) return -22;
    if (IsVKind(t)) return 22;
    return 0;
}

// Kinds not named here, such as lwL, keep the colour the text was created with.
void ColourBracketLabel(TMText_* text, TLastMassWert t) {
    if (!text) return;
    if (IsNKind(t))
        text->SetColIndex(20);
    else if (t == lwVq)
        text->SetColIndex(94);
    else if (t == lwVg || t == lwVd)
        text->SetColIndex(150);
}

}  // namespace

// ---- the values of the bracket ----

bool TBracketAnbauteil::IsChamferedBracket(const TPositionGrafik& Position) {
    // Looks only at the position and the C1,1 edge, not at the size of the chamfer. BuildBeton3D
    // and BuildBetonSeite therefore also test f > 0 before they draw the slope.
    const TGeometry& g = Position.Position().Geometry();
    const TChannelPosition cp = g.ChannelPosition();
    return (cp == cpTopOfSlabBracket || cp == cpGeneralBracket) && g.HasC1_1();
}

// A missing list or bolt gives 0, which is also a possible position, so loops must bound i by the
// bolt count. Masse relies on the 0 when there are loads but no bolts: X0 is then the first load
// value itself.
double TBracketAnbauteil::BoltXEU(const TPositionGrafik& Position, int i) {
    const TBracketScrewPositionList* bolts = Position.Position().Bracket().BracketScrewPositions();
    const TBracketScrewPosition* bolt = bolts ? bolts->Items(i) : nullptr;
    return bolt ? Finite(xEU(*bolt)) : 0.0;
}

// Gives x() without the conversion of xEU. It belongs with the text functions that take a
// ModeValue; added to X0 it would mix two units.
double TBracketAnbauteil::BoltXMode(const TPositionGrafik& Position, int i) {
    const TBracketScrewPositionList* bolts = Position.Position().Bracket().BracketScrewPositions();
    const TBracketScrewPosition* bolt = bolts ? bolts->Items(i) : nullptr;
    return bolt ? Finite(bolt->x()) : 0.0;
}

TBracketAnbauteil::TBracketMasse TBracketAnbauteil::Masse(const TPositionGrafik& Position,
                                                          const TDBRail* Rail,
                                                          const TGenericDoubleList& Lastlist) {
    const TPosition& p = Position.Position();
    const TBracket& br = p.Bracket();
    const TGeometry& g = p.Geometry();
    TBracketMasse m;
    m.b = Finite(bEU(br));
    m.d = Finite(dEU(br));
    m.Ue = Finite(UeEU(br));
    m.h = Finite(hEU(br));
    m.a = Finite(aEU(br));
    m.x1 = Finite(x1EU(br));
    m.y1 = Finite(y1EU(br));
    m.z1 = Finite(z1EU(br));
    m.bp = Finite(bpEU(br));
    m.cp = Finite(cpEU(br));
    m.hp = Finite(hpEU(br));
    m.Phase = Finite(PhaseEU(br));
    m.t = Finite(AnbauteildickeEU(g));
    m.zt = m.t + m.hp;
    m.zA = Finite(AbstandEU(g));
    m.C11 = Position.BetonC11();
    m.C21 = Position.BetonC21();
    m.SL = Position.SchieneLinks();
    m.SR = Position.SchieneRechts();
    // Without a rail Ueberstand and w keep the values TBracketMasse starts with. Callers that pass
    // nullptr, such as BuildDruckflaeche, must not rely on these two.
    if (Rail && Rail->EU()) {
        m.Ueberstand = Finite(Rail->EU()->Schienenueberstand());
        m.w = Finite(Rail->EU()->Profilbreite());
    }
    m.Druckleiste = p.Loads().Druckleiste();
    const TBracketScrewPositionList* bolts = br.BracketScrewPositions();
    // A damaged count must not fill the drawing: no more bolts than the view lists load points.
    m.Bolts = bolts ? std::min(bolts->Count(), kMaxDrawnLoads) : 0;
    const double first = Finite(Lastlist.GetFirstValue());
    // Bolt 0 has to stand on the first load value, so its distance from the plate edge is taken
    // off. With a first load at 500 and bolt 0 at 25, X0 is 475, and a second bolt at 100 is drawn
    // at 575.
    if (m.Bolts > 0 || !Lastlist.empty())
        m.X0 = first - BoltXEU(Position, 0);
    else
        m.X0 = m.SL + Finite(startXEU(br));  // no bolt to stand on: where the input puts the plate
    return m;
}

TBracketAnbauteil::TLoadRange TBracketAnbauteil::LoadRange(const TPositionGrafik& Position,
                                                           const TDBRail* Rail,
                                                           const TGenericDoubleList& Lastlist) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    TLoadRange r;
    r.lo = m.SL + m.Ueberstand;
    r.hi = m.SR - m.Ueberstand;
    r.HasLoads = !Lastlist.empty();
    // An empty list leaves xmin at the right end of the channel and xmax at the left, a reversed
    // span. HasLoads has to be asked before the two are used, as AddToleranzMarkers does.
    r.xmin = r.HasLoads ? Lastlist.MinValue() : m.SR;
    r.xmax = r.HasLoads ? Lastlist.MaxValue() : m.SL;
    const TChannelLoads& loads = Position.Position().Loads();
    // A bracket with a shifting range may move only by the tolerance, and never past the rail
    // limits set above. On a channel from 0 to 2000 with an overhang of 25, loads from 500 to 600
    // and a tolerance of 50, lo becomes max(25, 450) = 450 and hi becomes min(1975, 650) = 650.
    if (loads.LoadType() == ltBracket && loads.Verschiebebereich()) {
        const double tol = ToleranzEU(loads);
        r.lo = std::max(r.lo, r.xmin - tol);
        r.hi = std::min(r.hi, r.xmax + tol);
    }
    return r;
}

void TBracketAnbauteil::AddToleranzMarkers(const TLoadRange& Range, double y, double z, const TPoint3D& dP2,
                                           int Color, const TAddLastToleranz& alt) {
    if (!Range.HasLoads || !alt) return;
    // One marker on each side, from the outermost load to the limit, here 500 to 450 and 600 to
    // 650. A load already on its limit or beyond it has no room to move and gets none.
    if (Range.xmin > Range.lo) alt({Range.xmin, y, z}, {Range.lo, y, z}, dP2, Color);
    if (Range.xmax < Range.hi) alt({Range.xmax, y, z}, {Range.hi, y, z}, dP2, Color);
}

// ---- texts ----

std::string TBracketAnbauteil::LengthText(const TPositionGrafik& Position, double ModeValue) {
    return FormatWithUnit(GetLengthFormat(Position), ModeValue);
}
std::string TBracketAnbauteil::ForceText(const TPositionGrafik& Position, double ModeValue) {
    return FormatWithUnit(GetForceFormat(Position), ModeValue);
}
std::string TBracketAnbauteil::MomentText(const TPositionGrafik& Position, double ModeValue) {
    return FormatWithUnit(GetMomentFormat(Position), ModeValue);
}

// ---- chains and labels ----

void TBracketAnbauteil::Chain(const TGrafikAdders& Adders, const std::string& aConstr, int32_t aSortOrder,
                              const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir,
                              const std::string& aText, int aFlag71, double Off1, double Off2,
                              TMassTextAnchorMode Anchor) {
    if (Adders.NewCon) Adders.NewCon("", aConstr, aSortOrder, true);
    // The place of the text comes from the chain: AddMassKette returns it. Without that adder
    // there is no text either, although the construction has been opened by then.
    if (!Adders.AddMassKette) return;
    const TPoint3D at = Adders.AddMassKette(P1, P2, Dir, Anchor, Off1, Off2);
    if (Adders.AddMassText) Adders.AddMassText(at, aText, aFlag71);
}

// Unlike Chain, this puts the text at a point the caller chooses and gives it a colour, which is
// narrowed to 16 bits for SetColIndex.
void TBracketAnbauteil::Label(const TGrafikAdders& Adders, const std::string& aConstr, int32_t aSortOrder,
                              const TPoint3D& P, const std::string& aText, int aFlag71, int aColor) {
    if (Adders.NewCon) Adders.NewCon("", aConstr, aSortOrder, true);
    if (!Adders.AddMassText) return;
    if (TMText_* t = Adders.AddMassText(P, aText, aFlag71)) t->SetColIndex(static_cast<int16_t>(aColor));
}

void TBracketAnbauteil::AddBoltNumber(const TGrafikAdders& Adders, int i, double x, const TPoint3D& At,
                                      double Height) {
    if (!Adders.AddText) return;
    // Bolts count from 0 in the list and from 1 in the drawing. The two points given to PinText
    // lie on the bolt's own axis at y = 0, not at the text, and so tie the number to its bolt.
    TMText_* number = Adders.AddText(std::to_string(i + 1), At, kZPlus, 2, Height, 0);
    if (number && Adders.PinText) Adders.PinText(number, {x, 0, 0}, {x, 0, At.z});
}

void TBracketAnbauteil::AddBoltNumbers(const TPositionGrafik& Position, double X0, double dScrew, double z,
                                       const TGrafikAdders& Adders) {
    const TBracketScrewPositionList* bolts = Position.Position().Bracket().BracketScrewPositions();
    // The same cap as in Masse, so a damaged count yields no more numbers than bolt symbols.
    const int n = bolts ? std::min(bolts->Count(), kMaxDrawnLoads) : 0;
    for (int i = 0; i < n; ++i) {
        const double x = X0 + BoltXEU(Position, i);
        AddBoltNumber(Adders, i, x, {x, -Finite(dScrew) - 10, z}, 40);
    }
}

// ---- bracket bodies ----

void TBracketAnbauteil::AppendFeet(const TBracketMasse& m, double e, std::vector<TPoint3D>& YZ) {
    // The points hold y in x and z in y, the form AddPlateSection expects. They continue an
    // outline the caller has begun, so their order matters: up at the end of the bolt foot at y =
    // -36, along the underside at hp, then down and round the second foot.
    if (!(m.hp > 0)) return;
    // cp is counted from the C1,1 edge, which lies C11 below the channel axis. With C11 = 150, cp
    // = 20 and bp = 40 the second foot reaches from y = -130 to -90. A positive e grows the
    // section outwards on each side.
    const double front = m.cp - m.C11, back = m.cp - m.C11 + m.bp;
    YZ.push_back({-36 - e, -e, 0});
    YZ.push_back({-36 - e, m.hp - e, 0});
    YZ.push_back({back + e, m.hp - e, 0});
    YZ.push_back({back + e, -e, 0});
    YZ.push_back({front - e, -e, 0});
    YZ.push_back({front - e, m.hp - e, 0});
}

TLWPolyline_* TBracketAnbauteil::AddWorldPoly(const TAddPolyFunc& apf, int Col, const TPoint3D& Extrusion,
                                              const std::vector<TPoint3D>& World, const TBulgelist& Bulges,
                                              double Thickness) {
    if (!apf || World.empty()) return nullptr;
    TBulgelist bulges = Bulges;
    // Brings the bulges to one per point: missing ones become 0, a straight side, and surplus ones
    // are cut. Callers can therefore pass {} for a shape without arcs.
    bulges.resize(World.size(), 0.0);
    return apf(Col, Extrusion, ToOcs(Extrusion, World), bulges, Thickness, 1);
}

void TBracketAnbauteil::AddPlateSection(double X0, double b, const std::vector<TPoint3D>& YZ,
                                        const std::vector<TPoint3D>& YZEnlarged, const TBulgelist& Bulges,
                                        const TAddPolyFunc& apf) {
    // The edge outline starts e before the body and ends e behind it, so the two end faces do not
    // coincide. With X0 = 475 and b = 200 the body runs from 475 to 675 and the outline from
    // 474.95 to 675.05. The enlargement in y and z must already be in YZEnlarged.
    constexpr double e = 0.05;
    std::vector<TPoint3D> body, edges;
    for (const TPoint3D& q : YZ) body.push_back({X0, q.x, q.y});
    for (const TPoint3D& q : YZEnlarged) edges.push_back({X0 - e, q.x, q.y});
    if (TLWPolyline_* p = AddWorldPoly(apf, 3, kXPlus, body, Bulges, b)) {
        p->SetQZFlag(7);
        p->SetPrivateBrush("Anbauteil");
    }
    AddWorldPoly(apf, 7, kXPlus, edges, Bulges, b + 2 * e);
}

void TBracketAnbauteil::AddMomentArrow(const TAddRoundArrowFunc& AddRoundArrow, double Moment,
                                       const TPoint3D& Axis, const TPoint3D& Centre, double StartAngle,
                                       double EndAngle, int Color) {
    if (!AddRoundArrow) return;
    // A negative moment turns the arrow over about its own centre.
    const TPoint3D extr = Moment < 0 ? ScaleVector(Axis, -1.0) : Axis;
    // Converted with the vector actually used. A reversed extrusion has other axes, so coordinates
    // worked out for Axis would move a negative moment's arrow away from Centre.
    const TPoint3D c = CADUtilitiesGL::WcsPointToOcs(extr, Centre);
    if (TRoundArrow_* a = AddRoundArrow(extr, 32, StartAngle, EndAngle, 30, 1.5, 15, 20, c)) {
        a->SetColIndex(static_cast<int16_t>(Color));
        a->EnableLightning(false);
    }
}

TLine_* TBracketAnbauteil::AddDashedLine(const TAddLineFunc& ali, const TPoint3D& P1, const TPoint3D& P2,
                                         int Width, double Scale) {
    if (!ali) return nullptr;
    TLine_* l = ali(P1, P2, 7, Width);
    if (l) {
        l->SetLinetypeID(1);
        l->SetLineTypeScale(Scale);
    }
    return l;
}

void TBracketAnbauteil::AddAuxiliaryLines(const TAddLineFunc& ali, const TPoint3D& Q) {
    // Each line runs 100 to both sides of Q along one axis, so the three cross in Q.
    for (const TPoint3D& v : {TPoint3D{100, 0, 0}, TPoint3D{0, 100, 0}, TPoint3D{0, 0, 100}})
        AddDashedLine(ali, SubPoint3D(Q, v), AddPoint3D(Q, v), 1, 0.1);
}

// ---- result view ----

void TBracketAnbauteil::AddResultPlateFace(const TBracketMasse& m, const TAddPolyFunc& AddPoly) {
    // Two points are enough: the line from Ue to Ue - d, extruded by b along x, is the area of the
    // plate. With X0 = 475, b = 200, Ue = 60 and d = 260 it covers x from 475 to 675 and y from
    // -200 to 60.
    if (TLWPolyline_* p = AddWorldPoly(AddPoly, 9, kXPlus, {{m.X0, m.Ue, 0}, {m.X0, m.Ue - m.d, 0}}, {}, m.b))
        p->SetQZFlag(7);
}

void TBracketAnbauteil::AddResultPlateBorder(const TBracketMasse& m, const TAddLineFunc& AddLine) {
    if (!AddLine) return;
    // The result view is stacked by z: plate face at 0, border and pressure points at 2, bolt
    // symbols from 4 to 6, numbers at 7. A new part needs a height that keeps this order, or it
    // covers what should lie on top.
    const double x0 = m.X0, x1 = m.X0 + m.b, yr = m.Ue, yf = m.Ue - m.d;
    AddLine({x0, yr, 2}, {x1, yr, 2}, 7, 2);
    AddLine({x1, yr, 2}, {x1, yf, 2}, 7, 2);
    AddLine({x1, yf, 2}, {x0, yf, 2}, 7, 2);
    AddLine({x0, yf, 2}, {x0, yr, 2}, 7, 2);
}

void TBracketAnbauteil::AddPressurePoints(const TPositionGrafik& Position, const TBracketMasse& m,
                                          const TGrafikAdders& Adders) {
    const std::vector<TDruckPunkt> points = DesignPressurePoints(Position);
    std::vector<TPoint3D> zone;
    for (const TDruckPunkt& p : points) {
        const TPoint3D c{m.X0 + m.b / 2 + p.x, p.y, 2};
        // Collected before the circle adder is asked for, so the zone keeps its corners even when
        // no dots can be drawn.
        zone.push_back(c);
        if (!Adders.AddCircle) continue;
        if (TCircle_* dot = Adders.AddCircle(kZPlus, 1, 0, c, 0.8)) {
            dot->SetColIndex(7);
            dot->SetQZFlag(7);
            dot->EnableLightning(false);
        }
    }
    TPoint3D n;
    // Points on one line enclose no zone.
    if (zone.size() <= 2 || !PlaneNormal(zone[0], zone[1], zone[2], n)) return;
    if (TLWPolyline_* z = AddWorldPoly(Adders.AddPoly, 253, n, zone, {}, 0)) {
        z->SetQZFlag(7);
        z->EnableLightning(false);
    }
}

void TBracketAnbauteil::AddBoltSymbols(const TPositionGrafik& Position, const TBracketMasse& m,
                                       const TGrafikAdders& Adders) {
    const double w2 = m.w / 2;
    for (int i = 0; i < m.Bolts; ++i) {
        const double cx = m.X0 + BoltXEU(Position, i);
        if (Adders.AddCircle) {
            if (TCircle_* outer = Adders.AddCircle(kZPlus, 0, 4, {cx, 0, 4}, 12)) {
                outer->SetColIndex(7);
                outer->SetQZFlag(7);
                outer->SetSegments(128);
                outer->EnableLightning(false);
            }
            // Smaller by 0.4 and set higher than the outer disc, so that a thin ring of the outer
            // one remains visible around it.
            if (TCircle_* inner = Adders.AddCircle(kZPlus, 0, 4.4, {cx, 0, 5}, 11.6)) {
                inner->SetColIndex(252);
                inner->SetQZFlag(7);
                inner->SetSegments(128);
                inner->EnableLightning(false);
            }
        }
        if (Adders.AddLine) {
            // The arms end 10 inside the rail profile: w = 50 gives 15 to each side of the bolt, a
            // little beyond the disc of radius 12.
            Adders.AddLine({cx, -w2 + 10, 6}, {cx, w2 - 10, 6}, 7, 1);
            Adders.AddLine({cx + w2 - 10, 0, 6}, {cx - w2 + 10, 0, 6}, 7, 1);
        }
    }
}

void TBracketAnbauteil::AddResultBoltNumbers(const TPositionGrafik& Position, const TDBRail* Rail,
                                             const TGenericDoubleList& Lastlist, double TextHeight,
                                             const TGrafikAdders& Adders) {
    // The rail is needed here, as the numbers stand 5 outside the profile: w = 50 puts them at y =
    // -30, clear of the cross.
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    for (int i = 0; i < m.Bolts; ++i) {
        const double x = m.X0 + BoltXEU(Position, i);
        AddBoltNumber(Adders, i, x, {x, -m.w / 2 - 5, 7}, TextHeight);
    }
}

// ---- slot 0: the pressure body ----

void TBracketAnbauteil::BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                          const TGrafikAdders& Adders) {
    const std::vector<TDruckPunkt> points = DesignPressurePoints(Position);
    if (points.empty()) return;
    // No rail is passed because X0 and b, the two values used here, do not depend on it.
    const TBracketMasse m = Masse(Position, nullptr, Lastlist);
    std::vector<TPoint3D> B, T;
    for (const TDruckPunkt& p : points) {
        B.push_back({m.X0 + m.b / 2 + p.x, p.y, 0});
        // The height of the body is the pressure times 100: Sigma = 0.5 stands 50 high above its
        // point in B. B and T keep the same index for the same point, which the sides below rely
        // on.
        T.push_back({B.back().x, B.back().y, 100 * p.Sigma});
    }
    TPoint3D n;
    if (T.size() > 2 && PlaneNormal(T[0], T[1], T[2], n)) {
        if (TLWPolyline_* top = AddWorldPoly(Adders.AddPoly, 7, n, T, {}, 0)) {
            top->SetPrivateBrush("Druck");
            top->SetQZFlag(7);
        }
    }
    // Consecutive points only: the body stays open between the last point and the first.
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        if (!Adders.AddSolid) break;
        if (!PlaneNormal(T[j + 1], B[j], B[j + 1], n)) continue;  // a side without height
        TFourPoints c{T[j + 1], B[j + 1], B[j], T[j]};
        // Each side has its own normal, so its corners are converted one side at a time with the n
        // just found.
        for (TPoint3D& p : c) p = CADUtilitiesGL::WcsPointToOcs(n, p);
        if (TSolid_* s = Adders.AddSolid(7, c, n)) {
            s->SetPrivateBrush("Druck");
            s->EnableLightning(false);
        }
    }
    for (size_t j = 0; j + 1 < points.size() && Adders.AddLine; ++j) Adders.AddLine(B[j], T[j], 7, 2);
}

// ---- slots 7 and 8: load labels by the bracket ----

void TBracketAnbauteil::DrawLastMass3D(const TLastMass& aLastMass, const std::string& aText,
                                       const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                       const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                                       TPoint3D& LastMassMin, const TGrafikAdders& Adders) {
    if (!Adders.AddText) return;
    const TBracketMasse m = Masse(Position, nullptr, Lastlist);
    // k counts the rows of load labels: one for design loads, two for separate g and q loads. In
    // steps of 320, Nd and Vd stand at 0 and L at -320; otherwise Nq and Vq stand at 0, Ng and Vg
    // at -320 and L at -640.
    const int k = Position.Position().Loads().Bemessungslasten() ? 1 : 2;
    const TLastMassWert t = aLastMass.Typ;
    double dy = 0;
    if (t == lwNg || t == lwVg)
        dy = -320;
    else if (t == lwL)
        dy = -k * 320.0;
    // x1 is measured from the plate edge. With X0 = 475 and x1 = 100, tension labels stand at 573,
    // shear labels at 617 and L at 595. In y the labels start 30 before the front edge of the
    // plate or before LastMaxPos, whichever lies further out: -200 and -150 give -230.
    const TPoint3D P{m.x1 + m.X0 + BracketLabelDx(t) + 20, std::min(LastMaxPos.y, m.Ue - m.d) - 30 + dy,
                     m.z1 + m.hp};
    TMText_* text = Adders.AddText(aText, P, kZPlus, 9, 40, 90);
    ColourBracketLabel(text, t);
    // The extents of the new label go back to the caller through the two reference parameters.
    // Without a text adder the method has already returned and both keep their old values.
    GetEntityExtents(text, LastMassMax, LastMassMin);
}

void TBracketAnbauteil::DrawLastMass2D(const TLastMass& aLastMass, const std::string& aText,
                                       const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                       const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                                       TPoint3D& LastMassMin, const TGrafikAdders& Adders) {
    if (!Adders.AddText) return;
    const int k = Position.Position().Loads().Bemessungslasten() ? 1 : 2;
    const TLastMassWert t = aLastMass.Typ;
    double dy = 0;
    // dy is taken off y below, and the rows run the other way round than in DrawLastMass3D: L
    // stays at 0, then come Ng and Vg at 320 and Nq and Vq at 640 when k is 2. With k = 1, Nd and
    // Vd follow L at 320.
    if (t == lwNg || t == lwVg)
        dy = (k - 1) * 320.0;
    else if (t == lwNq || t == lwNd || t == lwVq || t == lwVd)
        dy = k * 320.0;
    double xm;
    if (!Lastlist.empty()) {
        // Halfway between the first and the last entry of the list: 500 and 600 give 550.
        xm = (Finite(Lastlist.front()) + Finite(Lastlist.back())) / 2;
    } else {
        // No load points: the labels stand over the middle of the plate.
        const TBracketMasse m = Masse(Position, nullptr, Lastlist);
        xm = m.X0 + m.b / 2;
    }
    const TPoint3D P{xm + BracketLabelDx(t), LastMaxPos.y + 30 - dy, 0};
    TMText_* text = Adders.AddText(aText, P, kZPlus, 4, 40, 90);
    ColourBracketLabel(text, t);
    GetEntityExtents(text, LastMassMax, LastMassMin);
}

// ---- slots 9 to 11: the member ----

void TBracketAnbauteil::BuildBeton3D(const TPositionGrafik& Position, const TDBRail* Rail, const TArea& A,
                                     bool, bool, const TGrafikAdders& Adders) {
    const TGeometry& g = Position.Position().Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double T = BetondickeEU(g);
    const double f = Finite(PhaseEU(Position.Position().Bracket()));
    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    // Without a rail both stay 0: the slot shrinks to a line on the channel axis and has no depth.
    double w = 0, hRail = 0;
    if (Rail && Rail->EU()) {
        w = Finite(Rail->EU()->Profilbreite());
        hRail = Finite(Rail->EU()->ProfilHoehe());
    }
    const TPoint3D K1{A.links, A.unten, 0}, K2{A.rechts, A.unten, 0}, K3{A.rechts, A.oben, 0},
        K4{A.links, A.oben, 0};
    TPoint3DList E11, E22, E12, E21, L;
    // The four runs go round the member from corner to corner. An edge the geometry has is
    // straight, a missing one is broken. Each run begins with its first corner and leaves out its
    // last, which the steps below depend on.
    AddRoughLinePoints(K1, K2, g.HasC1_1(), -M, E11, 0, Random());
    AddRoughLinePoints(K2, K3, g.HasC2_2(), M, E22, 0, Random());
    AddRoughLinePoints(K3, K4, g.HasC1_2(), -M, E12, 0, Random());
    AddRoughLinePoints(K4, K1, g.HasC2_1(), M, E21, 0, Random());
    const bool chamfered = IsChamferedBracket(Position);
    const double yc = A.unten + f;  // where the chamfer meets the surface
    if (!chamfered) {
        Append(L, E21);
        Append(L, E11);
        Append(L, E22);
        Append(L, E12);
        // The end corners come only after the runs have gone into L. There the next run supplies
        // the corner, so adding them earlier would double it; the edge faces, however, need both
        // ends.
        E21.Add(K1), E11.Add(K2), E22.Add(K3), E12.Add(K4);
        BuildBetonkante(MovedList(E11, -T), E11, "BetonkanteC11", soBetonkanteC11, Adders);
        BuildBetonkante(MovedList(E22, -T), E22, "BetonkanteC22", soBetonkanteC22, Adders);
        BuildBetonkante(MovedList(E12, -T), E12, "BetonkanteC12", soBetonkanteC12, Adders);
        BuildBetonkante(MovedList(E21, -T), E21, "BetonkanteC21", soBetonkanteC21, Adders);
    } else {
        // Gives the surface a corner at yc on the left, as the insertion into E22 does on the
        // right. Both must be in before the runs go into L, because the strip below yc is cut from
        // L later and these points become the ends of the new edge.
        E21.Add({A.links, yc, 0});
        Append(L, E21);
        Append(L, E11);
        E22.Insert(1, {A.rechts, yc, 0});
        Append(L, E22);
        Append(L, E12);
        E21.Add(K1), E11.Add(K2), E22.Add(K3), E12.Add(K4);
        // The C1,1 face stops where the chamfer begins.
        BuildBetonkante(MovedList(E11, -T), MovedList(E11, -f), "BetonkanteC11", soBetonkanteC11, Adders);
        {
            TPoint3DList top = E22, bottom = MovedList(E22, -T);
            // The first point of this run is the corner K2, which drops to the foot of the chamfer
            // at z = -f; the next point leads back up to the surface. The lower rim gets a point
            // at the same index, so both rims keep equal counts and stay paired.
            top.SetItem(0, {A.rechts, A.unten, -f});
            top.Insert(1, {A.rechts, A.unten + f, 0});
            bottom.Insert(1, {A.rechts, A.unten + f, -T});
            BuildBetonkante(bottom, top, "BetonkanteC22", soBetonkanteC22, Adders);
        }
        BuildBetonkante(MovedList(E12, -T), E12, "BetonkanteC12", soBetonkanteC12, Adders);
        {
            TPoint3DList top = E21, bottom = MovedList(E21, -T);
            // The mirror image of the C2,2 side: this run ends at the chamfer, so the last point
            // is lowered and the new one goes in just before it, in both rims.
            const int last = top.Count() - 1;
            top.SetItem(last, {A.links, A.unten, -f});
            top.Insert(last, {A.links, A.unten + f, 0});
            bottom.Insert(bottom.Count() - 1, {A.links, A.unten + f, -T});
            BuildBetonkante(bottom, top, "BetonkanteC21", soBetonkanteC21, Adders);
        }
        // With f = 0 the four corners would fall onto one line. Otherwise the slope goes f down
        // and f inwards: f = 20 leads from z = -20 at the edge to z = 0 at 20 inside it.
        if (f > 0) {
            const TPoint3D c0{A.links, A.unten, -f}, c1{A.rechts, A.unten, -f}, c2{A.rechts, A.unten + f, 0},
                c3{A.links, A.unten + f, 0};
            if (Adders.AddLine) {
                Adders.AddLine(c0, c1, 7, 1);
                Adders.AddLine(c2, c3, 7, 1);
            }
            TPoint3D n;
            if (Adders.AddSolid && PlaneNormal(c0, c1, c3, n)) {
                TFourPoints c{c0, c1, c2, c3};
                for (TPoint3D& p : c) p = CADUtilitiesGL::WcsPointToOcs(n, p);
                if (TSolid_* s = Adders.AddSolid(7, c, n)) s->SetPrivateBrush("Beton");
            }
        }
    }

    // Opened after the edge faces, which go under names of their own, so that the surface and the
    // slot belong to Beton1.
    if (Adders.NewCon) Adders.NewCon("", "Beton1", soBeton, false);
    if (!Adders.AddPoly) return;
    // Cuts the rail slot out of the surface with a single polyline: from K4 a seam leads to the
    // slot, round it against the direction of the outer outline, and back to K4. Leaving out
    // either K4 would open the seam.
    L.Add(K4);
    for (const TPoint3D& p : {TPoint3D{SL, w / 2, 0}, TPoint3D{SR, w / 2, 0}, TPoint3D{SR, -w / 2, 0},
                              TPoint3D{SL, -w / 2, 0}, TPoint3D{SL, w / 2, 0}})
        L.Add(p);
    L.Add(K4);
    // Runs from the end because Delete moves the later points down. The test is strict, so the
    // points put in at yc stay: with A.unten = -150 and f = 20, what lies below -130 goes.
    if (chamfered && f > 0) {
        // The strip the chamfer takes is no longer part of the surface.
        for (int i = L.Count() - 1; i >= 0; --i)
            if (L.GetItem(i).y < yc) L.Delete(i);
    }
    if (TLWPolyline_* front = Adders.AddPoly(3, kZPlus, L, {}, 0, 1)) {
        front->SetQZFlag(2);
        front->SetPrivateBrush("Beton");
    }
    TPoint3DList slot;
    for (const TPoint3D& p : {TPoint3D{SL, -w / 2, 0}, TPoint3D{SR, -w / 2, 0}, TPoint3D{SR, w / 2, 0},
                              TPoint3D{SL, w / 2, 0}, TPoint3D{SL, -w / 2, 0}})
        slot.Add(p);
    // The negative thickness takes the outline of the slot down from the surface by the height of
    // the rail profile and so fills the opening left in the surface.
    if (TLWPolyline_* recess = Adders.AddPoly(3, kZPlus, slot, {}, -hRail, 1)) {
        recess->SetQZFlag(5);
        recess->SetPrivateBrush("Beton");
    }
}

void TBracketAnbauteil::BuildBetonOben(const TPositionGrafik& Position, const TArea& A, bool, bool,
                                       const TGrafikAdders& Adders) {
    const TGeometry& g = Position.Position().Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double f = Finite(PhaseEU(Position.Position().Bracket()));
    if (Adders.NewCon) Adders.NewCon("", "Beton1", soBeton, false);
    // Where the C1,2 edge is missing, the broken line is laid M beyond the area, M being the
    // amplitude given to AddRoughLinePoints.
    const double yTop = g.HasC1_2() ? A.oben : A.oben + M;
    const TPoint3D P1{A.links, A.unten, 0}, P2{A.rechts, A.unten, 0}, P3{A.rechts, yTop, 0},
        P4{A.links, yTop, 0};
    TPoint3DList outline;
    // One list takes the four runs in turn; as each leaves out its last corner, no corner appears
    // twice.
    AddRoughLinePoints(P1, P2, g.HasC1_1(), M, outline, 0, Random());
    AddRoughLinePoints(P2, P3, g.HasC2_2(), M, outline, 0, Random());
    AddRoughLinePoints(P3, P4, g.HasC1_2(), M, outline, 0, Random());
    AddRoughLinePoints(P4, P1, g.HasC2_1(), M, outline, 0, Random());
    if (Adders.AddPoly) {
        if (TLWPolyline_* face = Adders.AddPoly(7, kZPlus, outline, {}, 0, 1)) {
            face->SetQZFlag(7);
            face->SetPrivateBrush("Beton");
        }
    }
    // From above the chamfer is the strip between two lines: A.unten = -150 and f = 20 give lines
    // at y = -150 and -130.
    if (f > 0 && Adders.AddLine) {
        Adders.AddLine(P1, P2, 7, 1);
        Adders.AddLine({A.links, A.unten + f, 0}, {A.rechts, A.unten + f, 0}, 7, 1);
    }
}

void TBracketAnbauteil::BuildBetonSeite(const TPositionGrafik& Position, const TArea& A, bool, bool,
                                        const TGrafikAdders& Adders) {
    const TPosition& p = Position.Position();
    const TGeometry& g = p.Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double T = BetondickeEU(g);
    const double f = Finite(PhaseEU(p.Bracket()));
    if (Adders.NewCon) Adders.NewCon("", "Beton1", soBeton, false);
    auto ocs = [](const TPoint3D& w) { return CADUtilitiesGL::WcsPointToOcs(kXPlus, w); };
    // The section lies in the plane x = A.links and runs from the underside at the C1,1 edge up to
    // the surface, across it and down at the C1,2 edge.
    const TPoint3D Q0 = ocs({A.links, A.unten, -T}), Q1 = ocs({A.links, A.unten, 0}),
                   Q2 = ocs({A.links, A.oben, 0}), Q3 = ocs({A.links, A.oben, -T});
    TPoint3DList outline;
    if (IsChamferedBracket(Position) && f > 0) {
        // The chamfer replaces the corner Q1 by two points, f below it and f inside it. The fixed
        // true equals HasC1_1 here, since IsChamferedBracket has already required that edge.
        AddRoughLinePoints(Q0, Q1, true, -M, outline, 0, Random());
        outline.Add(ocs({A.links, A.unten, -f}));
        outline.Add(ocs({A.links, A.unten + f, 0}));
    } else {
        AddRoughLinePoints(Q0, Q1, g.HasC1_1(), -M, outline, 0, Random());
        outline.Add(Q1);
    }
    // This run begins with Q2 itself, so the surface from the last point to Q2 needs no step of
    // its own. Q3 and Q0 then close the section along the underside.
    AddRoughLinePoints(Q2, Q3, g.HasC1_2(), -M, outline, 0, Random());
    outline.Add(Q3);
    outline.Add(Q0);
    if (!Adders.AddPoly) return;
    // The length is the channel's in millimetres whatever the mode.
    const double length = Position.BetonC21() + Position.BetonC22() + LaengeEU(p.Channel());
    // Extruded along x from A.links over both edge distances and the channel: 200 + 2000 + 300
    // gives 2500.
    if (TLWPolyline_* body = Adders.AddPoly(3, kXPlus, outline, {}, length, 1)) {
        body->SetQZFlag(7);
        body->SetPrivateBrush("Betonkante");
    }
}
