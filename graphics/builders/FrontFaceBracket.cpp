/*
 * Turns the measures of a plate with two upright ribs into drawing calls: the extruded body with
 * its pins, a flat result view, load arrows, and dimension chains with labels for the top, side
 * and 3D views. Each builder first gets its measures from Masse, then works in world coordinates
 * where the plate covers y from Ue - d to Ue and z from 0 to tA. Profile and PinStarts hold the
 * geometry of the body; the result view and the chains work out the rib axes again, so a moved rib
 * must be moved there too.
 */
#include <cmath>
#include <cstdlib>

#include "Bracket.h"
#include "BracketAxes.h"
#include "BracketKinds.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "GLConversions.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "VectorMath.h"

using BracketAxes::kEdgeOffset;
using BracketAxes::TextHeight;
using CADUtilities::NormalizeVector;
using grafik::kXMinus;
using grafik::kXPlus;
using grafik::kYMinus;
using grafik::kYPlus;
using grafik::kZMinus;
using grafik::kZPlus;

namespace {

constexpr double kRibFilletBulge = -0.37;  // the fillets at the feet of the ribs
constexpr double kPinRadius = 6.0;

// The middle of the first and the last load point: the middle of the bolts on the channel.
double LoadMiddle(const TGenericDoubleList& Lastlist) {
    // Just the two ends count, so the list is taken as ordered: {100, 150, 400} gives 250, not the
    // average. A single entry gives itself; an empty list gives 0, as front and back must not be
    // called on it.
    return Lastlist.empty() ? 0.0 : (Lastlist.front() + Lastlist.back()) / 2;
}

}  // namespace

// Walks the outline from the lower left corner over both ribs to the lower right one, with the
// base on z = 0. With X0 = 0, b = 200, a = 100 and tA = 10 the rib axes are 50 and 150, and the
// left rib covers x from 45 to 55. The outline is free of crossings while a is at least 2 tA, b at
// least a + 2 tA and h at least 1.5 tA.
TFrontFaceBracket::TRibProfile TFrontFaceBracket::Profile(const TRibDimensions& D, double e) {
    const double xm = D.X0 + D.b / 2, xa = xm - D.a / 2, xb = xm + D.a / 2, t = D.tA;
    // (x, z) and which way the enlargement moves x: -1 left, +1 right.
    struct TCorner {
        double x, z;
        int side;
    };
    // The order is fixed: the fillet indices and the test for the first and last point below count
    // on it. The feet that face each other, at xa + t and xb - t, have opposite sides and so move
    // closer together as the body grows.
    const TCorner corners[16] = {{D.X0, 0, -1},
                                 {D.X0, t, -1},
                                 {xa - t, t, -1},
                                 {xa - t / 2, 1.5 * t, -1},
                                 {xa - t / 2, D.h, -1},
                                 {xa + t / 2, D.h, 1},
                                 {xa + t / 2, 1.5 * t, 1},
                                 {xa + t, t, 1},
                                 {xb - t, t, -1},
                                 {xb - t / 2, 1.5 * t, -1},
                                 {xb - t / 2, D.h, -1},
                                 {xb + t / 2, D.h, 1},
                                 {xb + t / 2, 1.5 * t, 1},
                                 {xb + t, t, 1},
                                 {D.X0 + D.b, t, 1},
                                 {D.X0 + D.b, 0, 1}};
    TRibProfile p;
    for (int i = 0; i < 16; ++i) {
        const TCorner& c = corners[i];
        const bool onFace = i == 0 || i == 15;  // the two points on the concrete face
        // Points above the face rise by e and the two on it sink to -e, so the enlarged outline
        // encloses the body. With e = 0 both cases give the corner itself.
        p.Points.push_back({c.x + c.side * e, 0, onFace ? -e : c.z + e});
    }
    p.Bulges.assign(16, 0.0);
    // A bulge belongs to the segment that starts at its point, so these four entries curve the
    // steps between tA and 1.5 tA; 0 keeps a segment straight.
    for (int i : {2, 6, 8, 12}) p.Bulges[i] = kRibFilletBulge;
    return p;
}

// With a rib axis at 50 and tA = 10 the pin starts at 40 and ends at 60, while the rib covers 45
// to 55, so half a plate thickness shows on either side. The height of 2 tA that BuildAnbauteil
// gives the circle must stay in step with this.
std::vector<double> TFrontFaceBracket::PinStarts(const TRibDimensions& D) {
    const double xm = D.X0 + D.b / 2;
    // Each pin starts one plate thickness before its rib's axis and reaches 2 tA.
    return {xm - D.a / 2 - D.tA, xm + D.a / 2 - D.tA};
}

void TFrontFaceBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                                       const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const TRibDimensions D{m.X0, m.b, m.a, m.t, m.h};
    const TRibProfile body = Profile(D);
    const TRibProfile edges = Profile(D, kEdgeOffset);
    std::vector<TPoint3D> world, worldEdges;
    // Profile leaves y at 0. The outline is placed at the lower end Ue - d and extruded by d up to
    // Ue; the edges start kEdgeOffset earlier and run twice that longer, so they stand clear of
    // the body at both ends.
    for (const TPoint3D& q : body.Points) world.push_back({q.x, m.Ue - m.d, q.z});
    for (const TPoint3D& q : edges.Points) worldEdges.push_back({q.x, m.Ue - m.d - kEdgeOffset, q.z});
    if (TLWPolyline_* p = AddWorldPoly(Adders.AddPoly, 3, kYPlus, world, body.Bulges, m.d)) {
        p->SetQZFlag(7);
        p->SetPrivateBrush("Anbauteil");
    }
    AddWorldPoly(Adders.AddPoly, 7, kYPlus, worldEdges, edges.Bulges, m.d + 2 * kEdgeOffset);
    if (!Adders.AddCircle) return;
    for (double xc : PinStarts(D)) {
        // The centre goes in as object coordinates of the circle's normal, so it is converted with
        // the same kXPlus that the circle is drawn with; changing the axis in one place alone
        // would misplace the pin.
        const TPoint3D centre = CADUtilitiesGL::WcsPointToOcs(kXPlus, {xc, m.Ue - m.y1, m.z1});
        if (TCircle_* pin = Adders.AddCircle(kXPlus, 2 * m.t, 0, centre, kPinRadius)) {
            pin->SetColIndex(251);
            pin->SetQZFlag(3);
        }
    }
}

void TFrontFaceBracket::BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                               const TGenericDoubleList& Lastlist,
                                               const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const double X0 = m.X0, Ue = m.Ue, d = m.d, b = m.b, tA = m.t;
    // The same rib axes as in Profile. Each rib strip below is a line at xc - tA / 2 extruded by
    // tA along x, hence centred on its axis, and lies at z = 4, above the edge lines at z = 3.
    const double xm = X0 + b / 2, xa = xm - m.a / 2, xb = xm + m.a / 2;
    AddResultPlateFace(m, Adders.AddPoly);
    // The rib footprints over the plate face.
    for (double xc : {xa, xb})
        if (TLWPolyline_* rib = AddWorldPoly(Adders.AddPoly, 7, kXPlus,
                                             {{xc - tA / 2, Ue, 4}, {xc - tA / 2, Ue - d, 4}}, {}, tA)) {
            rib->SetQZFlag(7);
            rib->SetColIndex(252);
            rib->EnableLightning(false);
        }
    AddResultPlateBorder(m, Adders.AddLine);
    AddPressurePoints(Position, m, Adders);
    if (Adders.AddLine)
        for (double x : {xa - tA / 2, xa + tA / 2, xb - tA / 2, xb + tA / 2})
            Adders.AddLine({x, Ue, 3}, {x, Ue - d, 3}, 7, 2);
    for (double y : {-m.w / 2, m.w / 2}) AddDashedLine(Adders.AddLine, {X0 + b, y, 3}, {X0, y, 3}, 1, 0.05);
    AddBoltSymbols(Position, m, Adders);
}

void TFrontFaceBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                    const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const TBracket& br = Position.Position().Bracket();
    const TLoadRange r = LoadRange(Position, Rail, Lastlist);
    // On the pin axis, in the middle of the plate.
    const TPoint3D LP{m.X0 + m.b / 2, m.Ue - m.y1, m.z1};
    // Con opens a construction and what is added next goes into it, so each Con must come before
    // its arrows or markers. The three arrows start 30 away from the pin axis.
    const TLoadArrowAdders loads{Adders};
    loads.Con("LastenZug_ 0", soLasten_Start);
    loads.Arrow({LP.x, LP.y, LP.z + 30}, kZPlus, br.N(), 20);
    if (r.HasLoads) {
        loads.Con("LastenZug_Toleranz", soLastenToleranz);
        AddToleranzMarkers(r, 0, m.zA + 60, loads.Offset(kZPlus), 20, Adders.AddLastToleranz);
    }
    loads.Con("LastenQuer_ 0", soLasten_Start);
    loads.Arrow({LP.x, LP.y - 30, LP.z}, kYMinus, br.Vz(), 150);
    loads.Con("LastenQuer_ 1", soLasten_Start + 1);
    loads.Arrow({LP.x + 30, LP.y, LP.z}, kXPlus, br.Vy(), 94);
    if (r.HasLoads) {
        loads.Con("LastenQuer_Toleranz", soLastenToleranz);
        AddToleranzMarkers(r, 60, m.zA + m.z1, loads.Offset(kYMinus), 150, Adders.AddLastToleranz);
    }
    // Opened last and separately, or the auxiliary lines would join the construction before it;
    // 0.05 lifts them just above the height of the pin axis.
    loads.Con("Hilfslinien", soHilfslinien);
    AddAuxiliaryLines(Adders.AddLine, {LP.x, LP.y, m.z1 + 0.05});
}

void TFrontFaceBracket::BuildMassketten2dOben(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const TGeometry& g = Position.Position().Geometry();
    // The points of a chain come from Masse, but its text comes from the bracket's or geometry's
    // own value through this helper. Whoever changes the points of a chain has to change its text
    // as well.
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const double X0 = m.X0, Ue = m.Ue, d = m.d, tA = m.t, b = m.b, TH = TextHeight(Adders.MassTextHeight);
    const double xb = X0 + b / 2 + m.a / 2;
    if (In.ShowMassketten.Contains(smBeton)) {
        if (g.HasC2_1())
            Chain(Adders, "Massketten_Beton_C21", soMassC21, {A.links, A.unten, 0}, {m.SL, A.unten, 0},
                  kYMinus, len(g.C2_1Schiene()), 2);
        if (g.HasC2_2())
            Chain(Adders, "Massketten_Beton_C22", soMassC22, {m.SR, A.unten, 0}, {A.rechts, A.unten, 0},
                  kYMinus, len(g.C2_2Schiene()), 2);
    }
    if (!In.ShowMassketten.Contains(smLasten)) return;
    Chain(Adders, "Breite", soMassBreite, {X0, Ue, tA}, {X0 + b, Ue, tA}, kYPlus, len(br.b()), 8, 300, 300);
    // Without a second bolt there is no spacing to show.
    if (m.Bolts >= 2)
        Chain(Adders, "Breite", soMassSchraubenabstand, {X0 + BoltXEU(Position, 0), Ue, tA},
              {X0 + BoltXEU(Position, 1), Ue, tA}, kYPlus,
              len(BoltXMode(Position, 1) - BoltXMode(Position, 0)), 8);
    // The top view moves a text that exactly fits beside its chain away; the 3D view keeps it.
    Chain(Adders, "ue", soMassUe, {X0 + b, 0, tA}, {X0 + b, Ue, tA}, kXPlus, len(br.Ue()), Ue > TH ? 4 : 7);
    // y = 0 divides the plate: with d = 200 and Ue = 80 the chain before this one runs from 0 to
    // 80 and this one from -120 to 0, so together they give d.
    Chain(Adders, "d - ue", soMassDMinusUe, {X0 + b, Ue - d, tA}, {X0 + b, 0, tA}, kXPlus,
          len(br.d() - br.Ue()), d - Ue > TH ? 4 : 1);
    Chain(Adders, "y1", soMassY1, {X0, Ue - m.y1, tA}, {X0, Ue, tA}, kXMinus, len(br.y1()), 6);
    // Both ends lie on the axis of the right rib and differ only in z, so the chain is pulled away
    // diagonally within the x-y plane.
    Chain(Adders, "z1", soMassZ1, {xb, Ue - m.y1, m.z1}, {xb, Ue - m.y1, 0}, NormalizeVector({1, -1, 0}),
          len(br.z1()), 1);
    AddBoltNumbers(Position, X0, In.dScrew, tA + 1, Adders);
}

void TFrontFaceBracket::BuildMassketten2dSeite(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const TGeometry& g = Position.Position().Geometry();
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const auto force = [&Position](double v) { return ForceText(Position, v); };
    // The member's own chains: the shared concrete chains are not drawn in this view.
    if (In.ShowMassketten.Contains(smBeton)) {
        // The concrete lies between z = 0 and z = -T. The edge distances are drawn at its far
        // face, C11 from y = 0 towards negative y and C12 towards positive y.
        const double T = BetondickeEU(g);
        const double C11 = C1_1SchieneEU(g), C12 = C1_2SchieneEU(g);
        Chain(Adders, "Massketten_Beton_Dicke", soMassBetondicke, {A.rechts, -C11, 0}, {A.rechts, -C11, -T},
              kYMinus, len(g.Betondicke()), 2);
        if (g.HasC1_1())
            Chain(Adders, "Massketten_Beton_C11", soMassC11, {A.rechts, -C11, -T}, {A.rechts, 0, -T}, kZMinus,
                  len(g.C1_1Schiene()), 4);
        if (g.HasC1_2())
            Chain(Adders, "Massketten_Beton_C12", soMassC12, {A.rechts, 0, -T}, {A.rechts, C12, -T}, kZMinus,
                  len(g.C1_2Schiene()), 4);
    }
    if (!In.ShowMassketten.Contains(smLasten)) return;
    const double X0 = m.X0, Ue = m.Ue, h = m.h, y1 = m.y1, z1 = m.z1, tA = m.t,
                 TH = TextHeight(Adders.MassTextHeight);
    // A sixth of the plate width to the right of the load middle; the 3D view goes as far to the
    // left.
    const double xh = LoadMiddle(In.LastList) + m.b / 6;
    Chain(Adders, "h", soMassHoehe, {xh, Ue, h}, {xh, Ue, 0}, kYPlus, len(br.h()), 8);
    const double LN = std::abs(GetArrowLength(br.N(), 0));
    Label(Adders, "N", soLastN, {X0, Ue - y1 - TH / 2 + 10, h + z1 + tA + LN}, force(br.N()), 9, 20);
    Label(Adders, "Vy", soLastVy, {X0, Ue - y1 - TH - 10, h + z1 + tA}, force(br.Vy()), 3, 94);
    Label(Adders, "Vz", soLastVz, {X0, Ue - m.d - y1 - 50, z1 + tA}, force(br.Vz()), 8, 150);
}

void TFrontFaceBracket::BuildMassketten3d(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TGrafikAdders& Adders = In.Adders;
    TBracketAnbauteil::BuildMassketten3d(In);
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const auto force = [&Position](double v) { return ForceText(Position, v); };
    const double X0 = m.X0, Ue = m.Ue, d = m.d, tA = m.t, b = m.b, h = m.h, y1 = m.y1, z1 = m.z1;
    const double xm = X0 + b / 2, xa = xm - m.a / 2, xb = xm + m.a / 2;
    const double TH = TextHeight(Adders.MassTextHeight);
    if (In.ShowMassketten.Contains(smLasten)) {
        const double xh = LoadMiddle(In.LastList) - b / 6;
        Chain(Adders, "Breite", soMassBreite, {X0, Ue, tA}, {X0 + b, Ue, tA}, kYPlus, len(br.b()), 8, 300,
              300);
        if (m.Bolts >= 2)
            Chain(Adders, "bs", soMassSchraubenabstand, {X0 + BoltXEU(Position, 0), Ue, tA},
                  {X0 + BoltXEU(Position, 1), Ue, tA}, kYPlus,
                  len(BoltXMode(Position, 1) - BoltXMode(Position, 0)), 8);
        Chain(Adders, "ue", soMassUe, {X0 + b, 0, tA}, {X0 + b, Ue, tA}, kXPlus, len(br.Ue()),
              Ue >= TH ? 4 : 7);
        Chain(Adders, "d - ue", soMassDMinusUe, {X0 + b, 0, tA}, {X0 + b, Ue - d, tA}, kXPlus,
              len(br.d() - br.Ue()), d - Ue >= TH ? 4 : 1);
        Chain(Adders, "y1", soMassY1, {xh, Ue - y1, h}, {xh, Ue, h}, kXMinus, len(br.y1()), 6);
        Chain(Adders, "z1", soMassZ1, {xb, Ue - y1, z1}, {xb, Ue - y1, 0}, NormalizeVector({1, -1, 0}),
              len(br.z1()), 1);
        Chain(Adders, "h", soMassHoehe, {xh, Ue - d, h}, {xh, Ue - d, 0}, kXMinus, len(br.h()), 6);
        Chain(Adders, "a", soMassLaschenabstand, {xa, Ue - d, h}, {xb, Ue - d, h}, kZPlus, len(br.a()), 3,
              150, 150, amP1);
        // Before the labels: a number stands at its bolt, a label that meets it moves on.
        AddBoltNumbers(Position, X0, In.dScrew, tA + 1, Adders);
        // With the sign dropped, the labels move outwards whichever way a load acts. The Vz arrow
        // starts 30 below the pin axis, so a length of 100 takes it to Ue - y1 - 130 and the label
        // stands at Ue - y1 - 150. The numbers 20, 150 and 94 are those BuildLasten gives the
        // arrows, which ties each label to its load.
        const double LN = std::abs(GetArrowLength(br.N(), 0));
        const double LVz = std::abs(GetArrowLength(br.Vz(), 0));
        const double LVy = std::abs(GetArrowLength(br.Vy(), 0));
        Label(Adders, "N", soLastN, {X0 + m.x1 + 20, Ue - y1 + TH, z1 + tA + 30 + LN}, force(br.N()), 1, 20);
        Label(Adders, "Vz", soLastVz, {X0 + m.x1 + 20, Ue - y1 - LVz - 50, z1}, force(br.Vz()), 1, 150);
        Label(Adders, "Vy", soLastVy, {X0 + m.x1 + LVy + 30, Ue - y1 - TH, z1}, force(br.Vy()), 7, 94);
    }
    // Does not depend on smLasten: the plate thickness is shown when both other groups are
    // switched on, from the concrete face at z = 0 up to tA.
    if (In.ShowMassketten.Contains(smSchiene) && In.ShowMassketten.Contains(smBeton))
        Chain(Adders, "Massketten_Schiene_Anbauteildicke", soMassAnbauteildicke, {xm, Ue, 0}, {xm, Ue, tA},
              kYPlus, len(Position.Position().Geometry().Anbauteildicke()), 5);
}
