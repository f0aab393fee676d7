/*
 * Draws a channel whose loads act on it directly: one plate per load, the force arrows with their
 * range markers, the concrete member, and the dimension chains and load labels. The public methods
 * work out their geometry from the position they are handed and pass it to the callbacks in the
 * adder bundle; an empty callback skips its part of the drawing. A named construction is opened
 * before its entities are added. Sections across or along the channel are first turned into the
 * object coordinates of their extrusion. The broken concrete edges share one random source, so the
 * order of those calls shapes the picture.
 */
#include "SimpleAnbauteil.h"

#include <algorithm>
#include <cmath>

#include "CADLWPolyline.h"
#include "CADMText.h"
#include "ChannelLoads.h"
#include "ConstructionSortOrders.h"
#include "Geometry.h"
#include "GrafikBasics.h"
#include "Point3DList.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ShortPropAccess.h"

using grafik::Finite;
using grafik::kXPlus;
using grafik::kYPlus;
using grafik::kZPlus;

namespace {

// How thick the slab beside or above a rib is drawn; a rib counts as one only beyond this depth.
constexpr double kSlab = 120.0;
// How far the slab of a rib runs past the rib before it breaks off.
constexpr double kSlabReach = 500.0;

// Colours of the arrows and labels by the force they show.
constexpr int kColN = 20;
constexpr int kColV = 150;
// The bracket drawings use the same index for Vy, the shear force that runs along the channel
// there.
constexpr int kColVx = 94;

// Brushes of the graphics window's material library.
const char* const kBrushAnbauteil = "Anbauteil";
const char* const kBrushBeton = "Beton";
const char* const kBrushBetonkante = "Betonkante";

struct TRailData {
    double b = 0.0;   // profile width
    double h = 0.0;   // profile height
    double ue = 0.0;  // length at each end in which no load may stand
};
// Without a channel, or without its EU data, the three values stay 0: plates and slot then have no
// width, and the load range reaches to the channel's ends.
TRailData RailData(const TDBRail* Rail) {
    TRailData d;
    if (!Rail || !Rail->EU()) return d;
    d.b = Finite(Rail->EU()->Profilbreite());
    d.h = Finite(Rail->EU()->ProfilHoehe());
    d.ue = Finite(Rail->EU()->Schienenueberstand());
    return d;
}

// PointToOcs changes its argument, so the point comes in by value and the caller keeps its world
// coordinates. The object z is the depth along the extrusion: the world y for kYPlus, the world x
// for kXPlus.
TPoint3D Ocs(const TPoint3D& Extrusion, TPoint3D P) {
    PointToOcs(Extrusion, P);
    return P;
}

// A closed polyline (points in the extrusion's object coordinates) with its faces and texture.
TLWPolyline_* Poly(const TAddPolyFunc& apf, int Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                   double Thickness, int QZFlag, const char* Brush) {
    if (!apf) return nullptr;
    TLWPolyline_* p = apf(Col, Extrusion, Points, {}, Thickness, 1);
    if (!p) return nullptr;
    // A QZFlag of 0 or a null Brush leaves the polyline as the adder made it.
    if (QZFlag) p->SetQZFlag(QZFlag);
    if (Brush) p->SetPrivateBrush(Brush);
    return p;
}

// What is added afterwards belongs to the construction opened here, so this call has to stand
// before the adders. Shellfang is true for loads and chains, false for the concrete.
void Open(const TNewConstruction& NewCon, const char* Name, int32_t SortOrder, bool Shellfang) {
    if (NewCon) NewCon("", Name, SortOrder, Shellfang);
}

// In the plan these three share the attachments of their chain texts; the side view treats the
// side rib differently from the other two.
bool IsSlabLike(TChannelPosition cp) { return cp == cpDecke || cp == cpRippeUnten || cp == cpRippeSeitlich; }

// The attachment's thickness and stand-off chains; the caller gives the points and attachments
// of its view.
struct TChannelChains {
    // Both members are references, so an instance must not outlive the position and the adders.
    // The chain methods below keep it as a local variable.
    const TPositionGrafik& Position;
    const TGrafikAdders& Adders;

    // Draws the chain from P1 to P2 and puts the text at the point AddMassKette returns. The text
    // shows ModeValue and is not measured from the points, so the caller must pass the value that
    // belongs to them. Without a chain adder there is no place for the text, and it is left out
    // too.
    void Chain(const char* Name, int32_t SortOrder, const TPoint3D& P1, const TPoint3D& P2,
               const TPoint3D& Dir, double ModeValue, int Flag71) const {
        Open(Adders.NewCon, Name, SortOrder, true);
        if (!Adders.AddMassKette) return;
        const TPoint3D at = Adders.AddMassKette(P1, P2, Dir, amMiddle, 150, 150);
        const std::string text =
            TCustomAnbauteil::FormatWithUnit(TCustomAnbauteil::GetLengthFormat(Position), Finite(ModeValue));
        if (Adders.AddMassText) Adders.AddMassText(at, text, Flag71);
    }
    void Dicke(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir, int Flag71) const {
        Chain("Massketten_Schiene_Anbauteildicke", soMassAnbauteildicke, P1, P2, Dir,
              Position.Position().Geometry().Anbauteildicke(), Flag71);
    }
    // Without stand-off mounting there is no gap to measure, so not even the construction is
    // opened.
    void Abstand(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir, int Flag71) const {
        if (!Position.Position().Geometry().Abstandsmontage()) return;
        Chain("Massketten_Schiene_Abstand", soMassAbstand, P1, P2, Dir,
              Position.Position().Geometry().Abstand(), Flag71);
    }
};

// The test for at least one load is needed by the callers: the 3D view reads the first load and
// the plan the last one right after it.
bool ChannelChainsShown(TShowMassketten Show, const TGenericDoubleList& LastList) {
    return Show.Contains(smSchiene) && LastList.Count() > 0;
}

// Label offsets by the kind of value: along the channel (dx) and away from the load (d).
double LabelDx(TLastMassWert t) {
    // The forces of one load stand side by side. With the load at x = 200, N goes to 175, the
    // cross shear to 208 and the longitudinal shear to 242. The position label also takes the
    // default of 8, which causes no clash because LabelD gives it a row of its own.
    switch (t) {
        case lwNg:
        case lwNq:
        case lwNd:
            return -25;
        case lwVxd:
        case lwVxg:
        case lwVxq:
            return 42;
        default:
            return 8;
    }
}

// Rows lie 260 apart: q and d values in the first, g values in the second. The position label goes
// behind the rows in use, at 260 with design loads, where there are no g values, and at 520
// otherwise.
double LabelD(TLastMassWert t, const TPositionGrafik& Position) {
    switch (t) {
        case lwNg:
        case lwVg:
        case lwVxg:
            return 260;
        case lwL:
            return (Position.Position().Loads().Bemessungslasten() ? 1 : 2) * 260;
        default:
            return 0;
    }
}

// The label's colour by its force; the position label keeps the colour it was made with.
void ColourLabel(TMText_* Text, TLastMassWert t) {
    switch (t) {
        case lwNg:
        case lwNq:
        case lwNd:
            Text->SetColIndex(kColN);
            break;
        case lwVg:
        case lwVq:
        case lwVd:
            Text->SetColIndex(kColV);
            break;
        case lwVxd:
        case lwVxg:
        case lwVxq:
            Text->SetColIndex(kColVx);
            break;
        case lwL:
            break;
    }
}

// Guards the Lastlist access of both label methods: an index of -1, or one equal to the count,
// draws nothing instead of reading outside the list.
bool LabelOfListedLoad(const TLastMass& m, const TGenericDoubleList& Lastlist) {
    return m.LastIndex >= 0 && m.LastIndex < Lastlist.Count();
}

// The extents go back to the caller through GetEntityExtents. If the adder returned no text, they
// stay as they were.
void FinishLabel(TMText_* Text, TLastMassWert t, TPoint3D& LastMassMax, TPoint3D& LastMassMin) {
    if (!Text) return;
    ColourLabel(Text, t);
    TCustomAnbauteil::GetEntityExtents(Text, LastMassMax, LastMassMin);
}

}  // namespace

// Each broken edge draws on Random(), so adding, dropping or reordering calls changes the edges
// that follow. As Q is left out, consecutive edges join without double corners, but an edge
// followed by a plain point needs its end added by hand.
void TSimpleAnbauteil::Rough(const TPoint3D& P, const TPoint3D& Q, bool Straight, double Amp,
                             TPoint3DList& List) const {
    AddRoughLinePoints(P, Q, Straight, Amp, List, 0, Random());
}

// ---- the attachment ----

void TSimpleAnbauteil::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                                      const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    // With b = 40 and a load at x = 100 the plate covers x from 80 to 120 and y from -20 to 20.
    const double b = RailData(Rail).b;
    const double zA = Position.AbstandWhenAbstandsmontage();
    const double tA = AnbauteildickeEU(Position.Position().Geometry());
    for (const double x : Lastlist) {
        TPoint3DList plate;
        plate.Add({x - b / 2, -b / 2, zA});
        plate.Add({x + b / 2, -b / 2, zA});
        plate.Add({x + b / 2, b / 2, zA});
        plate.Add({x - b / 2, b / 2, zA});
        // Plate and outline must not share a plane, or their faces would compete for the same
        // pixels. With zA = 0 and tA = 10 the plate runs from 0 to 9.95 and the outline from -0.05
        // to 10.05.
        Poly(Adders.AddPoly, 3, kZPlus, plate, tA - 0.05, 7, kBrushAnbauteil);
        // The outline a hair outside the plate, so that its edges show over the faces.
        const double e = b / 2 + 0.05, z = zA - 0.05;
        TPoint3DList outline;
        outline.Add({x - e, -e, z});
        outline.Add({x + e, -e, z});
        outline.Add({x + e, e, z});
        outline.Add({x - e, e, z});
        Poly(Adders.AddPoly, 7, kZPlus, outline, tA + 0.1, 0, nullptr);
    }
}

// ---- the loads ----

void TSimpleAnbauteil::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                   const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TPosition& p = Position.Position();
    const TChannelLoads& loads = p.Loads();
    if (loads.LoadType() == ltBracket) return;
    double MaxN = 0, MaxV = 0, MaxVx = 0;
    // The arrow lengths below need these maxima, so they are fetched before the first loop. Each
    // kind of force has its own, so lengths compare within one kind and not between N, Vy and Vx.
    Position.InitLastPfeillaengen(MaxN, MaxV, MaxVx);
    const double zT = Position.AbstandWhenAbstandsmontage() + AnbauteildickeEU(p.Geometry());
    const int n = Lastlist.Count();
    // A load of 0 acts in no direction: it gets no arrow (its construction stays, for its labels).
    auto arrow = [&](const TPoint3D& P, const TPoint3D& D, int Length, int Col) {
        if (Adders.AddPfeil && Length != 0) Adders.AddPfeil(P, D, Length, Col);
    };
    for (int i = 0; i < n; ++i) {
        Open(Adders.NewCon, ("LastenZug_" + std::to_string(i)).c_str(), soLasten_Start + i, true);
        arrow({Lastlist[i], 0, zT + 30}, kZPlus, LoadArrowLength(Position.GetLastNd(i), MaxN), kColN);
    }

    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    // An empty list has no smallest or greatest value, so the channel's ends stand in. Nothing is
    // drawn from them, because both marker calls need n > 0.
    const double xmin = n > 0 ? Lastlist.MinValue() : SR;
    const double xmax = n > 0 ? Lastlist.MaxValue() : SL;
    const double ue = RailData(Rail).ue;
    // The loads may stand anywhere on the channel except within ue of its ends. A given shift
    // range narrows this to the tolerance around the outermost loads, but never beyond the
    // channel's limits. With a channel from 0 to 1000, ue = 50 and loads at 200 and 700, a
    // tolerance of 100 gives 100 to 800, and one of 200 gives 50 to 900.
    double lo = SL + ue, hi = SR - ue;
    if (loads.LoadType() == ltnonregular && loads.Verschiebebereich()) {
        const double tol = ToleranzEU(loads);
        lo = std::max(xmin - tol, lo);
        hi = std::min(xmax + tol, hi);
    }
    // Draws the free way from the outermost loads to the limits. A load at or beyond its limit
    // gets no marker on that side. Without GetMaszHilfslinie the offset direction is Aux itself.
    auto markers = [&](double y, double z, const TPoint3D& Aux, int Col) {
        if (!Adders.AddLastToleranz) return;
        const TPoint3D d = Adders.GetMaszHilfslinie ? Adders.GetMaszHilfslinie(Aux) : Aux;
        if (xmin > lo) Adders.AddLastToleranz({xmin, y, z}, {lo, y, z}, d, Col);
        if (xmax < hi) Adders.AddLastToleranz({xmax, y, z}, {hi, y, z}, d, Col);
    };
    if (n > 0) {
        Open(Adders.NewCon, "LastenZug_Toleranz", soLastenToleranz, true);
        markers(0, zT + 80, kZPlus, kColN);
    }

    // The shear arrows lie at the height of the plate's upper face, but at least 30 above the
    // concrete: a face at 12 gives 30, one at 45 gives 45.
    const double zQ = zT > 30 ? zT : 30;
    // The sort order soLasten_Start + i repeats in all three arrow loops. It stands for the load,
    // not the force; the name of the construction tells the forces apart.
    for (int i = 0; i < n; ++i) {
        Open(Adders.NewCon, ("LastenQuer_" + std::to_string(i)).c_str(), soLasten_Start + i, true);
        arrow({Lastlist[i], -30, zQ}, {0, -1, 0}, LoadArrowLength(Position.GetLastVyd(i), MaxV), kColV);
    }
    for (int i = 0; i < n; ++i) {
        Open(Adders.NewCon, ("LastenQuerX_" + std::to_string(i)).c_str(), soLasten_Start + i, true);
        arrow({Lastlist[i] + 30, 0, zQ}, kXPlus, LoadArrowLength(Position.GetLastVxd(i), MaxVx), kColVx);
    }
    if (n > 0) {
        Open(Adders.NewCon, "LastenQuer_Toleranz", soLastenToleranz, true);
        // This pair of markers has the colour of the cross shear; the longitudinal arrows get no
        // markers of their own.
        markers(-80, zQ, kYPlus, kColV);
    }
}

// ---- the channel chains ----

void TSimpleAnbauteil::BuildMassketten3d(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TGrafikAdders& Adders = In.Adders;
    // Stands before the test below, so that the concrete chains are drawn even without loads or
    // with smSchiene switched off.
    TCustomAnbauteil::BuildMassketten3d(In);
    if (!ChannelChainsShown(In.ShowMassketten, In.LastList)) return;
    const TChannelChains c{Position, Adders};
    const TGeometry& g = Position.Position().Geometry();
    const double zA = Position.AbstandWhenAbstandsmontage(), zT = zA + AnbauteildickeEU(g);
    const double x0 = In.LastList.GetFirstValue();
    // The thickness chain goes out towards -y and the gap chain towards +y, which keeps them on
    // opposite sides of the first load's plate.
    c.Dicke({x0, 0, zA}, {x0, 0, zT}, {0, -1, 0}, 5);
    c.Abstand({x0, 0, 0}, {x0, 0, AbstandEU(g)}, kYPlus, 5);
}

void TSimpleAnbauteil::BuildMassketten2dOben(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    TCustomAnbauteil::BuildMassketten2dOben(In);
    if (!ChannelChainsShown(In.ShowMassketten, In.LastList)) return;
    const TGeometry& g = Position.Position().Geometry();
    const TChannelPosition cp = g.ChannelPosition();
    // The plan of a wall looks onto its face: neither thickness shows.
    if (cp == cpWand) return;
    const TChannelChains c{Position, Adders};
    const double zA = Position.AbstandWhenAbstandsmontage(), zT = zA + AnbauteildickeEU(g);
    // This view looks along y, so y is just the depth, 500 outside the concrete. In x the chains
    // stand at the last load of the list.
    const double xL = In.LastList.back(), y = A.unten - 500;
    const bool slab = IsSlabLike(cp), floor = cp == cpBoden;
    c.Dicke({xL, y, zA}, {xL, y, zT}, {-1, 0, 0}, slab ? 1 : floor ? 9 : 5);
    c.Abstand({xL, y, 0}, {xL, y, AbstandEU(g)}, kXPlus, slab ? 3 : floor ? 7 : 5);
}

void TSimpleAnbauteil::BuildMassketten2dSeite(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    TCustomAnbauteil::BuildMassketten2dSeite(In);
    if (!ChannelChainsShown(In.ShowMassketten, In.LastList)) return;
    const TGeometry& g = Position.Position().Geometry();
    const TChannelPosition cp = g.ChannelPosition();
    const TChannelChains c{Position, Adders};
    const double zA = Position.AbstandWhenAbstandsmontage(), zT = zA + AnbauteildickeEU(g);
    // This view looks along the channel, so x is just the depth, 500 past the concrete's right
    // end.
    const double x = A.rechts + 500;
    // These values hold for the wall, which falls under the default. It is not skipped as in the
    // plan, because its thicknesses do show from the side.
    int dicke = 5, abstand = 5;
    switch (cp) {
        case cpDecke:
        case cpRippeUnten:
            dicke = 1;
            abstand = 3;
            break;
        case cpBoden:
            dicke = 9;
            abstand = 7;
            break;
        case cpRippeSeitlich:
            abstand = 9;
            break;
        default:
            break;
    }
    c.Dicke({x, 0, zA}, {x, 0, zT}, {0, -1, 0}, dicke);
    c.Abstand({x, 0, 0}, {x, 0, AbstandEU(g)}, kYPlus, abstand);
}

// ---- the load labels ----

void TSimpleAnbauteil::DrawLastMass3D(const TLastMass& aLastMass, const std::string& aText,
                                      const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                      const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                                      TPoint3D& LastMassMin, const TGrafikAdders& Adders) {
    if (!LabelOfListedLoad(aLastMass, Lastlist) || !Adders.AddText) return;
    const TLastMassWert t = aLastMass.Typ;
    const double x = Lastlist[aLastMass.LastIndex];
    // With LastMaxPos.y = -150 a q or d value stands at y = -180 and a g value at -440, one row
    // further out.
    const TPoint3D P{x + LabelDx(t), LastMaxPos.y - 30 - LabelD(t, Position), LoadOrigin().z};
    FinishLabel(Adders.AddText(aText, P, kZPlus, 6, 35, 90), t, LastMassMax, LastMassMin);
}

void TSimpleAnbauteil::DrawLastMass2D(const TLastMass& aLastMass, const std::string& aText,
                                      const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                      const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                                      TPoint3D& LastMassMin, const TGrafikAdders& Adders) {
    const TChannelPosition cp = Position.Position().Geometry().ChannelPosition();
    // The plan of a wall looks onto the same face as the 3D view.
    if (cp == cpWand) {
        DrawLastMass3D(aLastMass, aText, Position, Lastlist, LastMaxPos, LastMassMax, LastMassMin, Adders);
        return;
    }
    if (!LabelOfListedLoad(aLastMass, Lastlist) || !Adders.AddText) return;
    const TLastMassWert t = aLastMass.Typ;
    const double x = Lastlist[aLastMass.LastIndex];
    const bool floor = cp == cpBoden;
    // For a channel in the floor the offset along the channel changes its sign, together with the
    // text's attachment and rotation below; the three have to change together. N then stands at x
    // + 25 instead of x - 25.
    const double dx = floor ? -LabelDx(t) : LabelDx(t);
    // The text faces -y, so the rows climb in z here instead of going down in y.
    const TPoint3D P{x + dx, 0, LastMaxPos.z + 30 + LabelD(t, Position)};
    FinishLabel(Adders.AddText(aText, P, {0, -1, 0}, floor ? 4 : 6, 35, floor ? 90 : -90), t, LastMassMax,
                LastMassMin);
}

// ---- the concrete member ----

void TSimpleAnbauteil::BuildBetonOben(const TPositionGrafik& Position, const TArea& A,
                                      bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                                      const TGrafikAdders& Adders) {
    const TGeometry& g = Position.Position().Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double T = BetondickeEU(g);
    Open(Adders.NewCon, "Beton1", soBeton, false);
    if (g.ChannelPosition() == cpWand) {
        const TPoint3D K1{A.links, A.unten, 0}, K2{A.rechts, A.unten, 0}, K3{A.rechts, A.oben, 0},
            K4{A.links, A.oben, 0};
        TPoint3DList L;
        // A side with a given edge distance is straight, the others break off. As each call leaves
        // out its end point, the four of them give the closed outline with each corner once.
        Rough(K1, K2, g.HasC1_1(), M, L);
        Rough(K2, K3, g.HasC2_2(), M, L);
        Rough(K3, K4, g.HasC1_2(), M, L);
        Rough(K4, K1, g.HasC2_1(), M, L);
        Poly(Adders.AddPoly, 7, kZPlus, L, 0, 7, kBrushBeton);
        return;
    }

    // The section across the channel, extruded over the member's width.
    const double zb = DrawDeckeWhenRippeUnten ? kSlab - T : -T;
    // A slab above the rib takes up the last kSlab of the depth T, so the rib's own section ends
    // at zb. With T = 400 the rib runs from 0 to -280 and the slab from there to -400.
    TPoint3D P1 = Ocs(kYPlus, {A.links, A.unten, 0}), P2 = Ocs(kYPlus, {A.rechts, A.unten, 0}),
             P3 = Ocs(kYPlus, {A.rechts, A.unten, zb}), P4 = Ocs(kYPlus, {A.links, A.unten, zb});
    {
        TPoint3DList L;
        L.Add(P1);
        Rough(P2, P3, g.HasC2_2(), M, L);
        L.Add(P3);
        Rough(P4, P1, g.HasC2_1(), M, L);
        L.Add(P1);
        Poly(Adders.AddPoly, 3, kYPlus, L, Position.BetonC11() + Position.BetonC12(), 7, kBrushBetonkante);
    }
    if (!DrawDeckeWhenRippeUnten && !DrawDeckeWhenRippeSeite) return;
    Open(Adders.NewCon, "BetonRippe", soBetonRippe, false);
    if (DrawDeckeWhenRippeSeite) {
        // The slab beside the rib runs past it at the front and at the back: with T = 400 from z =
        // 500 down to -900.
        const TPoint3D m = Ocs(kYPlus, {A.links, A.oben, kSlabReach}),
                       o = Ocs(kYPlus, {A.rechts, A.oben, kSlabReach}),
                       t = Ocs(kYPlus, {A.rechts, A.oben, -T - kSlabReach}),
                       s = Ocs(kYPlus, {A.links, A.oben, -T - kSlabReach});
        // Into the slab's plane (the object z of these points is the world y).
        for (TPoint3D* q : {&P1, &P2, &P3, &P4}) q->z = A.oben;
        TPoint3DList L;
        Rough(m, o, false, -M, L);
        Rough(o, P2, g.HasC2_2(), M, L);
        L.Add(P2);
        // From P2 to P3 the outline is straight, because the rib joins the slab there; the break
        // line goes on behind it. P4 to P1 does the same on the left.
        Rough(P3, t, g.HasC2_2(), M, L);
        Rough(t, s, false, -M, L);
        Rough(s, P4, g.HasC2_1(), M, L);
        L.Add(P4);
        Rough(P1, m, g.HasC2_1(), M, L);
        L.Add(m);
        // The negative thickness extrudes back towards A.unten, so the slab fills y from A.oben -
        // 120 to A.oben and does not stick out of the member.
        Poly(Adders.AddPoly, 3, kYPlus, L, -kSlab, 5, kBrushBeton);
    }
    if (DrawDeckeWhenRippeUnten) {
        const double Y = DrawDeckeWhenRippeSeite ? A.oben : A.unten;
        const TPoint3D m = Ocs(kYPlus, {A.links, Y, kSlab - T}), o = Ocs(kYPlus, {A.rechts, Y, kSlab - T}),
                       t = Ocs(kYPlus, {A.rechts, Y, -T}), s = Ocs(kYPlus, {A.links, Y, -T});
        TPoint3DList L;
        L.Add(m);
        L.Add(o);
        Rough(o, t, g.HasC2_2(), M, L);
        L.Add(t);
        Rough(s, m, g.HasC2_1(), M, L);
        L.Add(m);
        Poly(Adders.AddPoly, 3, kYPlus, L, Position.BetonC11() + Position.BetonC12() + 2 * kSlabReach, 7,
             kBrushBetonkante);
    }
}

void TSimpleAnbauteil::BuildBetonSeite(const TPositionGrafik& Position, const TArea& A,
                                       bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                                       const TGrafikAdders& Adders) {
    const TGeometry& g = Position.Position().Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double T = BetondickeEU(g);
    const double length = Position.SchieneRechts() - Position.SchieneLinks();
    // The whole length of the member: the channel and the concrete beyond both its ends. The
    // sections start at A.links and are extruded over it.
    const double thickness = Position.BetonC21() + Position.BetonC22() + length;
    Open(Adders.NewCon, "Beton1", soBeton, false);
    const double zb = DrawDeckeWhenRippeUnten ? kSlab - T : -T;
    // A slab beside the rib takes up the last kSlab before A.oben, so the rib's section ends where
    // it begins.
    const double oben = DrawDeckeWhenRippeSeite ? A.oben - kSlab : A.oben;
    const TPoint3D Q0 = Ocs(kXPlus, {A.links, A.unten, zb}), Q1 = Ocs(kXPlus, {A.links, A.unten, 0}),
                   Q2 = Ocs(kXPlus, {A.links, oben, 0}), Q3 = Ocs(kXPlus, {A.links, oben, zb});
    {
        TPoint3DList L;
        Rough(Q0, Q1, g.HasC1_1(), -M, L);
        L.Add(Q1);
        Rough(Q2, Q3, g.HasC1_2(), -M, L);
        L.Add(Q3);
        L.Add(Q0);
        Poly(Adders.AddPoly, 3, kXPlus, L, thickness, 7, kBrushBetonkante);
    }
    if (!DrawDeckeWhenRippeUnten && !DrawDeckeWhenRippeSeite) return;
    Open(Adders.NewCon, "BetonRippe", soBetonRippe, false);
    // (y, z) in the plane x = A.links.
    auto at = [&](double y, double z) { return Ocs(kXPlus, {A.links, y, z}); };
    TPoint3D R0, R1, R2, R3;
    // One slab is drawn; if both flags are set, the one above the rib wins. With T = 400 it lies
    // between z = -280 and -400 and runs 500 past the rib on both sides. The side slab is 120 wide
    // in y and reaches from z = 500 to -900.
    if (DrawDeckeWhenRippeUnten) {
        R0 = at(A.unten - kSlabReach, kSlab - T);
        R1 = at(A.oben + kSlabReach, kSlab - T);
        R2 = at(A.oben + kSlabReach, -T);
        R3 = at(A.unten - kSlabReach, -T);
    } else {
        R0 = at(A.oben - kSlab, -T - kSlabReach);
        R1 = at(A.oben - kSlab, kSlabReach);
        R2 = at(A.oben, kSlabReach);
        R3 = at(A.oben, -T - kSlabReach);
    }
    TPoint3DList L;
    L.Add(R0);
    // The ends R1 to R2 and R3 to R0 break off whatever edge distances are given, since the slab
    // goes on beyond the drawing.
    Rough(R1, R2, false, M, L);
    L.Add(R2);
    Rough(R3, R0, false, M, L);
    L.Add(R0);
    Poly(Adders.AddPoly, 3, kXPlus, L, thickness, 7, kBrushBetonkante);
}

void TSimpleAnbauteil::BuildBeton3D(const TPositionGrafik& Position, const TDBRail* Rail, const TArea& A,
                                    bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                                    const TGrafikAdders& Adders) {
    const TGeometry& g = Position.Position().Geometry();
    const double M = TPositionGrafik::MaxAmp();
    const double T = BetondickeEU(g);
    // These corners are not const: a side slab pulls K3 and K4 back, and that must happen before
    // the edges are built from them.
    TPoint3D K1{A.links, A.unten, 0}, K2{A.rechts, A.unten, 0}, K3{A.rechts, A.oben, 0},
        K4{A.links, A.oben, 0};

    if (DrawDeckeWhenRippeUnten || DrawDeckeWhenRippeSeite)
        Open(Adders.NewCon, "BetonRippe", soBetonRippe, false);
    if (DrawDeckeWhenRippeSeite) {
        const TPoint3D e = Ocs(kYPlus, {A.links, A.oben, kSlabReach}),
                       f = Ocs(kYPlus, {A.rechts, A.oben, kSlabReach}),
                       gg = Ocs(kYPlus, {A.rechts, A.oben, -T - kSlabReach}),
                       h = Ocs(kYPlus, {A.links, A.oben, -T - kSlabReach});
        TPoint3DList L;
        Rough(e, f, false, -M, L);
        Rough(f, gg, g.HasC2_2(), M, L);
        Rough(gg, h, false, M, L);
        Rough(h, e, g.HasC2_1(), M, L);
        L.Add(e);
        // The outline goes in twice, since a polyline carries one flag and one brush.
        Poly(Adders.AddPoly, 3, kYPlus, L, -kSlab, 4, kBrushBetonkante);
        Poly(Adders.AddPoly, 3, kYPlus, L, -kSlab, 2, kBrushBeton);
        // The rib's face ends where the slab begins.
        K3.y = K4.y = A.oben - kSlab;
    }

    // Each list holds its first corner but not its last. The slab above the rib and the joined
    // outline rely on this, so the end corners are added after both are finished.
    TPoint3DList C11, C22, C12, C21;
    Rough(K1, K2, g.HasC1_1(), -M, C11);
    Rough(K2, K3, g.HasC2_2(), M, C22);
    // On a side rib this edge meets the slab, so it is straight even without an edge distance.
    Rough(K3, K4, g.HasC1_2() || g.ChannelPosition() == cpRippeSeitlich, -M, C12);
    Rough(K4, K1, g.HasC2_1(), M, C21);

    if (DrawDeckeWhenRippeUnten) {
        const double z1 = kSlab - T;
        const TPoint3D e{A.links, A.unten - kSlabReach, z1}, f{A.rechts, A.unten - kSlabReach, z1},
            gg{A.rechts, A.oben + kSlabReach, z1}, h{A.links, A.oben + kSlabReach, z1};
        auto lifted = [z1](TPoint3D p) {
            p.z = z1;
            return p;
        };
        TPoint3DList L;
        Rough(e, f, false, -M, L);
        Rough(f, lifted(K2), g.HasC2_2(), M, L);
        // Takes over the rib's own break points at the height z1, so that rib and slab meet in the
        // same line. Another call of Rough would give a different random edge and leave gaps.
        for (int i = 0; i < C22.Count(); ++i) L.Add(lifted(C22.GetItem(i)));
        Rough(lifted(K3), gg, g.HasC2_2(), M, L);
        Rough(gg, h, false, -M, L);
        Rough(h, lifted(K4), g.HasC2_1(), M, L);
        for (int i = 0; i < C21.Count(); ++i) L.Add(lifted(C21.GetItem(i)));
        Rough(lifted(K1), e, g.HasC2_1(), M, L);
        L.Add(e);
        Poly(Adders.AddPoly, 3, kZPlus, L, -kSlab, 4, kBrushBetonkante);
        Poly(Adders.AddPoly, 3, kZPlus, L, 0, 3, kBrushBeton);
    }

    // The outline starts with C21, and so at K4, and runs on through K1, K2 and K3. The front face
    // depends on this start for its way to the slot.
    TPoint3DList L;
    L.AddList(C21);
    L.AddList(C11);
    L.AddList(C22);
    L.AddList(C12);
    // Now each edge gets its end corner, so that its side face reaches the next one. Done before
    // the lists were joined, this would put the corners into L twice.
    C21.Add(K1);
    C11.Add(K2);
    C22.Add(K3);
    C12.Add(K4);

    const double zb = DrawDeckeWhenRippeUnten ? kSlab - T : -T;
    // The back line is a copy of the front edge moved by zb, so a side face has the same break at
    // both depths. Under a slab it ends where the slab begins.
    auto face = [&](const TPoint3DList& Edge, const char* Name, int32_t SortOrder) {
        TPoint3DList back;
        back.Assign(Edge);
        back.Move({0, 0, zb});
        BuildBetonkante(back, Edge, Name, SortOrder, Adders);
    };
    face(C11, "BetonkanteC11", soBetonkanteC11);
    face(C22, "BetonkanteC22", soBetonkanteC22);
    face(C12, "BetonkanteC12", soBetonkanteC12);
    face(C21, "BetonkanteC21", soBetonkanteC21);

    Open(Adders.NewCon, "Beton1", soBeton, false);
    // A rib below a slab has no back face of its own, because the slab stands there.
    if (!DrawDeckeWhenRippeUnten) {
        // The back face: the outline lowered to -T (the adder takes the elevation from the first
        // point's z).
        TPoint3DList back;
        back.Assign(L);
        back.Move({0, 0, -T});
        Poly(Adders.AddPoly, 7, kZPlus, back, 0, 1, kBrushBeton);
    }
    const TRailData r = RailData(Rail);
    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    // The front face runs round the channel's slot, entering and leaving it at K4.
    L.Add(K4);
    // The slot is run clockwise, against the direction of the outline, so that it stays open
    // within the one polyline. The way between K4 and the slot's corner is run there and back.
    L.Add({SL, r.b / 2, 0});
    L.Add({SR, r.b / 2, 0});
    L.Add({SR, -r.b / 2, 0});
    L.Add({SL, -r.b / 2, 0});
    L.Add({SL, r.b / 2, 0});
    L.Add(K4);
    Poly(Adders.AddPoly, 3, kZPlus, L, 0, 2, kBrushBeton);

    // The walls of the slot: the channel's rectangle, extruded by the profile height into the
    // concrete.
    TPoint3DList slot;
    slot.Add({SL, -r.b / 2, 0});
    slot.Add({SR, -r.b / 2, 0});
    slot.Add({SR, r.b / 2, 0});
    slot.Add({SL, r.b / 2, 0});
    Poly(Adders.AddPoly, 3, kZPlus, slot, -r.h, 5, kBrushBeton);
}
