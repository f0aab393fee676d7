/*
 * Draws a bracket made of an angle: a base leg over the channel and an upright leg at its front,
 * extruded over the bracket's width. One function builds the section as an outline in y and z,
 * where y = 0 is the channel's axis and the concrete edge lies at -C11. The drawing methods take
 * their measures from the same Masse call and place bodies, arrows, chains and labels by them,
 * while the printed values come from the position's own bracket and geometry. The plan draws its
 * concrete chains itself; the side and 3D views let the base class draw first.
 */
#include <cmath>
#include <cstdlib>

#include "Bracket.h"
#include "BracketAxes.h"
#include "BracketKinds.h"
#include "CADLWPolyline.h"
#include "Channel.h"
#include "ConstructionSortOrders.h"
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

// The fillet between the legs starts this factor of the base leg's upper face above the
// underside and ends this many leg thicknesses in front of the upright leg's front face.
constexpr double kFilletRise = 1.3;
constexpr double kFilletRun = 1.6;
// A polyline bulge is the tangent of a quarter of the arc's angle, so 0.33 gives an arc of about
// 73 degrees.
constexpr double kAngleFilletBulge = 0.33;

}  // namespace

// Goes round the section from the rear lower corner along the underside, up the front of the
// upright leg and back over the fillet and the base leg; e pushes the sides outwards. With Ue =
// 100, d = 200, t = 10, h = 150, hp = 0 and e = 0 the upright leg lies between y = -100 and -90
// and ends at z = 150, and the fillet runs from (-90, 13) to (-84, 10).
TTopOfSlabBracket::TAngleOutline TTopOfSlabBracket::Outline(const TAngleDimensions& D, double e) {
    TAngleOutline o;
    const auto add = [&o](double y, double z) { o.YZ.push_back({0, y, z}); };
    const double zt = D.t + D.hp;
    add(D.Ue + e, -e);
    TBracketMasse m;
    m.hp = D.hp;
    m.cp = D.cp;
    m.bp = D.bp;
    m.C11 = D.C11;
    std::vector<TPoint3D> feet;  // (y, z) in x and y
    // The number of points added here is not fixed in this function, so the fillet's index is read
    // from the size of the list and not written as a constant.
    AppendFeet(m, e, feet);
    for (const TPoint3D& f : feet) add(f.x, f.y);
    add(D.Ue - D.d - e, D.hp - e);
    add(D.Ue - D.d - e, D.h + D.hp + e);
    add(D.Ue - D.d + D.t + e, D.h + D.hp + e);
    o.FilletIndex = static_cast<int>(o.YZ.size());
    add(D.Ue - D.d + D.t + e, kFilletRise * zt + e);
    add(D.Ue - D.d + kFilletRun * D.t + e, zt + e);
    add(D.Ue + e, zt + e);
    o.Bulges.assign(o.YZ.size(), 0.0);
    // A bulge bends the segment that begins at its vertex, here the one from the start of the
    // fillet to its end. The other segments stay straight.
    o.Bulges[o.FilletIndex] = kAngleFilletBulge;
    return o;
}

void TTopOfSlabBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                                       const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    // The values are assigned by position, so their order must follow the fields of
    // TAngleDimensions.
    const TAngleDimensions D{m.Ue, m.d, m.h, m.t, m.hp, m.cp, m.bp, m.C11};
    const TAngleOutline body = Outline(D), edges = Outline(D, kEdgeOffset);
    std::vector<TPoint3D> yz, yzEdges;  // AddPlateSection takes (y, z) in x and y
    for (const TPoint3D& q : body.YZ) yz.push_back({q.y, q.z, 0});
    for (const TPoint3D& q : edges.YZ) yzEdges.push_back({q.y, q.z, 0});
    // The bulges of the body serve the edge outline too, so both outlines must have the same
    // vertices in the same order.
    AddPlateSection(m.X0, m.b, yz, yzEdges, body.Bulges, Adders.AddPoly);
}

void TTopOfSlabBracket::BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                               const TGenericDoubleList& Lastlist,
                                               const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const double X0 = m.X0, b = m.b, yInner = m.Ue - m.d + m.t;
    AddResultPlateFace(m, Adders.AddPoly);
    // The upright leg seen from above, over the plate face.
    if (TLWPolyline_* leg =
            AddWorldPoly(Adders.AddPoly, 7, kXPlus, {{X0, m.Ue - m.d, 1}, {X0, yInner, 1}}, {}, b)) {
        // Two points extruded by b along x give the strip the leg covers, at z = 1. The colour set
        // below replaces the 7 it was created with.
        leg->SetQZFlag(7);
        leg->SetColIndex(252);
        leg->EnableLightning(false);
    }
    AddResultPlateBorder(m, Adders.AddLine);
    AddPressurePoints(Position, m, Adders);
    if (Adders.AddLine) Adders.AddLine({X0, yInner, 3}, {X0 + b, yInner, 3}, 7, 2);
    // The distance cp counts from the concrete edge at y = -C11. With C11 = 150, cp = 20 and bp =
    // 40 the strip's borders lie at y = -130 and -90.
    if (m.Druckleiste)
        for (double y : {-36.0, m.cp - m.C11, m.cp - m.C11 + m.bp})
            AddDashedLine(Adders.AddLine, {X0, y, 3}, {X0 + b, y, 3}, 1, 0.03);
    // The flanks of the channel, half its width to each side of the axis. Like the other lines
    // they lie at z = 3, above the leg's strip.
    for (double y : {-m.w / 2, m.w / 2}) AddDashedLine(Adders.AddLine, {X0, y, 3}, {X0 + b, y, 3}, 1, 0.05);
    AddBoltSymbols(Position, m, Adders);
}

void TTopOfSlabBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                    const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const TBracket& br = Position.Position().Bracket();
    const TLoadRange r = LoadRange(Position, Rail, Lastlist);
    // In the middle of the upright leg's thickness, z1 above the angle's underside.
    const TPoint3D LP{m.X0 + m.x1, m.Ue - m.d + m.t / 2, m.z1 + m.hp};
    const TLoadArrowAdders loads{Adders};
    // The tension arrow hangs below the angle's underside, between 30 and 130 under it.
    loads.Con("LastenZug_ 0", soLasten_Start);
    loads.Arrow({LP.x, LP.y, m.hp - 30}, kZMinus, br.N(), 20);
    loads.Con("LastenQuer_ 0", soLasten_Start);
    loads.Arrow({LP.x, LP.y - 30, LP.z}, kYMinus, br.Vz(), 150);
    // On the front face of the upright leg.
    loads.Con("LastenQuer_ 1", soLasten_Start + 1);
    loads.Arrow({LP.x + 30, m.Ue - m.d, LP.z}, kXPlus, br.Vy(), 94);
    // Just the markers depend on the list of loads; the arrows take their forces from the bracket
    // and are drawn without it.
    if (r.HasLoads) {
        loads.Con("LastenZug_Toleranz", soLastenToleranz);
        AddToleranzMarkers(r, 0, m.zA + m.hp + 60, loads.Offset(kZPlus), 20, Adders.AddLastToleranz);
        loads.Con("LastenQuer_Toleranz", soLastenToleranz);
        AddToleranzMarkers(r, -60, m.zA + m.z1 + m.hp, loads.Offset(kYMinus), 150, Adders.AddLastToleranz);
    }
    loads.Con("Hilfslinien", soHilfslinien);
    // Moved by 0.05 across the channel, off the middle plane of the upright leg.
    AddAuxiliaryLines(Adders.AddLine, {LP.x, LP.y - 0.05, LP.z});
}

void TTopOfSlabBracket::BuildMassketten2dOben(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const TGeometry& g = Position.Position().Geometry();
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const double X0 = m.X0, Ue = m.Ue, d = m.d, zt = m.zt, TH = TextHeight(Adders.MassTextHeight);
    // The base method is not called in this view. Of the concrete, it shows the lengths beyond the
    // channel's two ends, each if its edge distance is given.
    if (In.ShowMassketten.Contains(smBeton)) {
        if (g.HasC2_1())
            Chain(Adders, "Massketten_Beton_C21", soMassC21, {A.links, A.unten, 1}, {m.SL, A.unten, 1},
                  kYMinus, len(g.C2_1Schiene()), 8);
        if (g.HasC2_2())
            Chain(Adders, "Massketten_Beton_C22", soMassC22, {m.SR, A.unten, 1}, {A.rechts, A.unten, 1},
                  kYMinus, len(g.C2_2Schiene()), 8);
    }
    if (In.ShowMassketten.Contains(smLasten)) {
        Chain(Adders, "Breite", soMassBreite, {X0, Ue, zt}, {X0 + m.b, Ue, zt}, kYPlus, len(br.b()), 8, 300,
              300);
        // The input keeps at least two bolts; a damaged file with one gets no spacing.
        if (m.Bolts >= 2)
            Chain(Adders, "Breite", soMassSchraubenabstand, {X0 + BoltXEU(Position, 0), Ue, zt},
                  {X0 + BoltXEU(Position, 1), Ue, zt}, kYPlus,
                  len(BoltXMode(Position, 1) - BoltXMode(Position, 0)), 8);
        Chain(Adders, "x1", soMassX1, {X0, Ue - d, m.hp}, {X0 + m.x1, Ue - d, m.hp}, kYMinus, len(br.x1()),
              2);
        // The rear overhang's chain carries the name "h"; its sort order opens the overhang input.
        Chain(Adders, "h", soMassUe, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, len(br.Ue()), Ue >= TH ? 6 : 9);
        // From the channel's axis to the front edge: 120 with d = 200 and Ue = 80. If the stretch
        // is shorter than the text height, the text gets another attachment, as it would not fit
        // between the ends.
        Chain(Adders, "d - ue", soMassDMinusUe, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus, len(br.d() - br.Ue()),
              d - Ue >= TH ? 6 : 3);
        AddBoltNumbers(Position, X0, In.dScrew, zt + 1, Adders);
    }
    if (In.ShowMassketten.Contains(smBeton) && !In.IsResult && m.Phase > 0)
        Chain(Adders, "fase", soFase, {m.SL - m.C21, m.Phase - m.C11, m.hp}, {m.SL - m.C21, -m.C11, m.hp},
              kZPlus, len(br.Phase()), 4);
}

void TTopOfSlabBracket::BuildMassketten2dSeite(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    // Comes before the test of smLasten, so the base's chains do not depend on it.
    TBracketAnbauteil::BuildMassketten2dSeite(In);
    if (!In.ShowMassketten.Contains(smLasten)) return;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const auto force = [&Position](double v) { return ForceText(Position, v); };
    const double X0 = m.X0, Ue = m.Ue, d = m.d, hp = m.hp;
    // The side view looks along x: the depth only puts the chain in front of the drawing.
    const double xd = LaengeEU(Position.Position().Channel()) + X0 + A.rechts;
    Chain(Adders, "h", soMassHoehe, {X0, Ue - d, hp}, {X0, Ue - d, m.h + hp}, kYMinus, len(br.h()), 6);
    Chain(Adders, "z1", soMassZ1, {xd, 0, hp}, {xd, 0, m.z1 + hp}, kYPlus, len(br.z1()), 4);
    // The length can carry the sign of the force; the labels need the plain length to stand beyond
    // the arrow's end.
    const double LN = std::abs(GetArrowLength(br.N(), 0)), LVz = std::abs(GetArrowLength(br.Vz(), 0));
    // The arrow begins 30 below the underside, and 20 stay free after it: with a length of 100 the
    // label stands at hp - 150.
    Label(Adders, "N", soLastN, {X0, Ue - d - 30, hp - 30 - LN - 20}, force(br.N()), 3, 20);
    // Vy acts along the line of sight here, so its label cannot follow the arrow's end and stands
    // 80 above the upright leg.
    Label(Adders, "Vy", soLastVy, {X0, Ue - d - 30, m.h + hp + 80}, force(br.Vy()), 3, 94);
    Label(Adders, "Vz", soLastVz, {X0, Ue - d - LVz - 30, hp - 50}, force(br.Vz()), 3, 150);
    if (m.Druckleiste) {
        Chain(Adders, "bp", soMassDruckleisteBreite, {0, m.cp - m.C11, hp}, {0, m.cp - m.C11 + m.bp, hp},
              kZPlus, len(br.bp()), 7);
        Chain(Adders, "cp", soMassDruckleisteAbstand, {0, -m.C11, hp}, {0, m.cp - m.C11, hp}, kZPlus,
              len(br.cp()), 9);
    }
}

void TTopOfSlabBracket::BuildMassketten3d(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TGrafikAdders& Adders = In.Adders;
    TBracketAnbauteil::BuildMassketten3d(In);
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TBracket& br = Position.Position().Bracket();
    const auto len = [&Position](double v) { return LengthText(Position, v); };
    const auto force = [&Position](double v) { return ForceText(Position, v); };
    const double X0 = m.X0, Ue = m.Ue, d = m.d, hp = m.hp, zt = m.zt, h = m.h, b = m.b;
    const double TH = TextHeight(Adders.MassTextHeight);
    if (In.ShowMassketten.Contains(smLasten)) {
        Chain(Adders, "b", soMassBreite, {X0, Ue, zt}, {X0 + b, Ue, zt}, kYPlus, len(br.b()), 8, 300, 300);
        if (m.Bolts >= 2)
            Chain(Adders, "bs", soMassSchraubenabstand, {X0 + BoltXEU(Position, 0), Ue, zt},
                  {X0 + BoltXEU(Position, 1), Ue, zt}, kYPlus,
                  len(BoltXMode(Position, 1) - BoltXMode(Position, 0)), 8);
        // Measured along the top of the upright leg and led upwards; the plan shows the same
        // distance at the leg's foot.
        Chain(Adders, "x1", soMassX1, {X0, Ue - d, h + hp}, {X0 + m.x1, Ue - d, h + hp}, kZPlus, len(br.x1()),
              2);
        Chain(Adders, "h", soMassHoehe, {X0, Ue - d, hp}, {X0, Ue - d, h + hp}, kYMinus, len(br.h()), 6);
        Chain(Adders, "h", soMassUe, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, len(br.Ue()), Ue >= TH ? 6 : 9);
        Chain(Adders, "d - ue", soMassDMinusUe, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus, len(br.d() - br.Ue()),
              d - Ue >= TH ? 6 : 3);
        // With a pressure strip the bp and cp chains leave the same end of the bracket towards +x,
        // so the z1 chain turns aside by 45 degrees to keep clear of them.
        const TPoint3D z1Dir = m.Druckleiste ? NormalizeVector({1, -1, 0}) : kXPlus;
        Chain(Adders, "z1", soMassZ1, {X0 + b, Ue - d, hp}, {X0 + b, Ue - d, m.z1 + hp}, z1Dir, len(br.z1()),
              4);
        // Before the labels: a number stands at its bolt, a label that meets it moves on.
        AddBoltNumbers(Position, X0, In.dScrew, zt + 1, Adders);
        const double LN = std::abs(GetArrowLength(br.N(), 0));
        const double LVz = std::abs(GetArrowLength(br.Vz(), 0));
        const double LVy = std::abs(GetArrowLength(br.Vy(), 0));
        Label(Adders, "N", soLastN, {X0 + m.x1 + 20, Ue - d - 20, zt - 30 - LN - 20}, force(br.N()), 1, 20);
        Label(Adders, "Vz", soLastVz, {X0 + m.x1 + 20, Ue - d - LVz - 50, m.z1 + hp}, force(br.Vz()), 1, 150);
        Label(Adders, "Vy", soLastVy, {X0 + m.x1 + LVy + 30, Ue - d - TH, m.z1}, force(br.Vy()), 7, 94);
        if (m.Druckleiste) {
            Chain(Adders, "bp", soMassDruckleisteBreite, {X0 + b, m.cp - m.C11, zt},
                  {X0 + b, m.cp - m.C11 + m.bp, zt}, kXPlus, len(br.bp()), 4);
            Chain(Adders, "cp", soMassDruckleisteAbstand, {X0 + b, -m.C11, zt}, {X0 + b, m.cp - m.C11, zt},
                  kXPlus, len(br.cp()), m.cp >= TH ? 4 : 1);
        }
    }
    if (In.ShowMassketten.Contains(smBeton) && m.Phase > 0)
        Chain(Adders, "fase", soFase, {m.SL - m.C21, m.Phase - m.C11, 0}, {m.SL - m.C21, -m.C11, 0}, kZPlus,
              len(br.Phase()), 4);
    // Spans the base leg at its rear edge, from hp to zt, in the middle of the width. The text is
    // the thickness kept in the geometry, so it is not measured from these points.
    if (In.ShowMassketten.Contains(smSchiene) && In.ShowMassketten.Contains(smBeton))
        Chain(Adders, "Massketten_Schiene_Anbauteildicke", soMassAnbauteildicke, {X0 + b / 2, Ue, hp},
              {X0 + b / 2, Ue, zt}, kYPlus, len(Position.Position().Geometry().Anbauteildicke()), 5);
}
