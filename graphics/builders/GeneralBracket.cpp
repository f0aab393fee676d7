/*
 * Draws a bracket whose plate is built as a side section extruded along x, with its result view,
 * load and moment arrows, and chains and labels for the top, side and 3D views. Each builder takes
 * its measures from Masse: y = 0 divides the plate depth d into Ue and d - Ue, hp is the underside
 * of the plate and zt its top. The load point lies x1 from the left edge and y1 from the front
 * edge, and the force arrows start from it. Labels use the same arrow lengths as the arrows, so
 * the two have to change together.
 */
#include <cmath>
#include <cstdlib>

#include "Bracket.h"
#include "BracketAxes.h"
#include "BracketKinds.h"
#include "CADLine.h"
#include "Channel.h"
#include "ConstructionSortOrders.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "VectorMath.h"

using BracketAxes::TextHeight;
using CADUtilities::NormalizeVector;
using grafik::kXMinus;
using grafik::kXPlus;
using grafik::kYMinus;
using grafik::kYPlus;
using grafik::kZMinus;
using grafik::kZPlus;

namespace {

// Every arrow of the bracket is 100 long; only the sign of the load counts.
int ArrowLength(double Value) {
    // NaN and infinity count as a load of 0, so GetArrowLength is called with finite values only.
    return TCustomAnbauteil::GetArrowLength(std::isfinite(Value) ? Value : 0.0, 0);
}
// Lengths of 100 and -100 both give 100, the distance that labels and the start of the tension
// arrow have to allow for.
double ArrowReach(double Value) { return std::abs(ArrowLength(Value)); }

}  // namespace

// ---- slot 1: the plate ----

void TGeneralBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                                     const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    constexpr double e = 0.05;
    // The points are (y, z, 0), not world points. The outline starts at the lower corner at y =
    // Ue, AppendFeet continues it along the underside, and the front edge and top close it, so the
    // feet must be added before the last three points.
    std::vector<TPoint3D> section{{m.Ue, 0, 0}}, enlarged{{m.Ue + e, -e, 0}};
    AppendFeet(m, 0, section);
    AppendFeet(m, e, enlarged);
    // With Ue = 80, d = 200, hp = 20 and zt = 40 these are (-120, 20), (-120, 40) and (80, 40).
    // The enlarged outline lists the same corners in the same order, each moved outwards by e:
    // (-120.05, 19.95), (-120.05, 40.05) and (80.05, 40.05).
    section.insert(section.end(), {{m.Ue - m.d, m.hp, 0}, {m.Ue - m.d, m.zt, 0}, {m.Ue, m.zt, 0}});
    enlarged.insert(enlarged.end(),
                    {{m.Ue - m.d - e, m.hp - e, 0}, {m.Ue - m.d - e, m.zt + e, 0}, {m.Ue + e, m.zt + e, 0}});
    AddPlateSection(m.X0, m.b, section, enlarged, {}, Adders.AddPoly);
}

// ---- slot 2: the result view ----

void TGeneralBracket::BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                             const TGenericDoubleList& Lastlist,
                                             const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    AddResultPlateFace(m, Adders.AddPoly);
    AddResultPlateBorder(m, Adders.AddLine);
    AddPressurePoints(Position, m, Adders);
    const double x0 = m.X0, x1 = m.X0 + m.b;
    if (m.Druckleiste) {
        // cp counts from y = -C11 and bp from there on: with C11 = 150, cp = 20 and bp = 40 the
        // edges of the strip are drawn at -130 and -90.
        for (const double y : {-36.0, m.cp - m.C11, m.cp - m.C11 + m.bp})
            AddDashedLine(Adders.AddLine, {x0, y, 3}, {x1, y, 3}, 1, 0.03);
    }
    for (const double y : {-m.w / 2, m.w / 2}) AddDashedLine(Adders.AddLine, {x0, y, 3}, {x1, y, 3}, 1, 0.05);
    AddBoltSymbols(Position, m, Adders);
}

// ---- slot 3: loads ----

void TGeneralBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                  const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) {
    const TBracketMasse m = Masse(Position, Rail, Lastlist);
    const TBracket& br = Position.Position().Bracket();
    const TLoadRange range = LoadRange(Position, Rail, Lastlist);
    // y1 counts from the front edge Ue - d towards positive y: with Ue = 80, d = 200 and y1 = 50
    // the load point lies at y = -70, on top of the plate.
    const TPoint3D LP{m.X0 + m.x1, m.Ue - m.d + m.y1, m.zt};
    // These adders may be unset. The first two helpers then do nothing, and the third returns
    // NullPoint3D, so the tolerance markers still get an offset.
    auto open = [&](const char* name, int32_t so) {
        if (Adders.NewCon) Adders.NewCon("", name, so, true);
    };
    auto arrow = [&](const TPoint3D& P, const TPoint3D& D, double F, int col) {
        if (Adders.AddPfeil) Adders.AddPfeil(P, D, ArrowLength(F), col);
    };
    auto helper = [&](const TPoint3D& dir) {
        return Adders.GetMaszHilfslinie ? Adders.GetMaszHilfslinie(dir) : NullPoint3D;
    };

    // The tension arrow ends 30 above the load point.
    open("LastenZug_ 0", soLasten_Start);
    arrow({LP.x, LP.y, m.zt + 30 + ArrowReach(br.N())}, kZMinus, br.N(), 20);
    open("LastenQuer_ 0", soLasten_Start);
    arrow({LP.x, LP.y - 30, m.zt}, kYMinus, br.Vz(), 150);
    open("LastenQuer_ 1", soLasten_Start + 1);
    arrow({LP.x + 30, LP.y, m.zt}, kXPlus, br.Vy(), 94);
    // The moment arrows belong to the shear construction just opened, before the markers open
    // constructions of their own.
    AddMomentArrow(Adders.AddRoundArrow, br.Mx(), kZPlus, {LP.x, LP.y, m.hp + 120}, 180, 90, 20);
    // Each moment has the colour number of the force along its axis: Mx turns about z, where N
    // acts, My about x like Vy, and Mz about y like Vz. The bracket's x, y and z are thus the
    // drawing's z, x and y.
    AddMomentArrow(Adders.AddRoundArrow, br.My(), kXPlus, {m.X0 + m.b + 20, LP.y, m.zt}, 0, 150, 94);
    AddMomentArrow(Adders.AddRoundArrow, br.Mz(), kYPlus, {LP.x, m.Ue - m.d - 20, m.zt}, 0, 150, 150);

    // Without loads the two tolerance constructions are not even opened, so no empty ones are left
    // behind.
    if (range.HasLoads) {
        open("LastenZug_Toleranz", soLastenToleranz);
        AddToleranzMarkers(range, 0, m.zA + 60, helper(kZPlus), 20, Adders.AddLastToleranz);
        open("LastenQuer_Toleranz", soLastenToleranz);
        AddToleranzMarkers(range, -60, m.zA + m.hp + 60, helper(kYMinus), 150, Adders.AddLastToleranz);
    }

    // The auxiliary lines need a construction of their own, or they would join the last one
    // opened; 0.05 lifts them off the plate's top.
    open("Hilfslinien", soHilfslinien);
    AddAuxiliaryLines(Adders.AddLine, {LP.x, LP.y, m.zt + 0.05});
}

// ---- slots 4 to 6: chains and labels ----

void TGeneralBracket::BuildMassketten2dOben(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TPosition& p = Position.Position();
    const TBracket& br = p.Bracket();
    const TGeometry& g = p.Geometry();
    const double TH = TextHeight(Adders.MassTextHeight);
    const double X0 = m.X0, Ue = m.Ue, d = m.d, zt = m.zt;

    if (In.ShowMassketten.Contains(smBeton)) {
        if (g.HasC2_1())
            Chain(Adders, "Massketten_Beton_C21", soMassC21, {A.links, A.unten, 1}, {m.SL, A.unten, 1},
                  kYMinus, LengthText(Position, g.C2_1Schiene()), 8);
        if (g.HasC2_2())
            Chain(Adders, "Massketten_Beton_C22", soMassC22, {m.SR, A.unten, 1}, {A.rechts, A.unten, 1},
                  kYMinus, LengthText(Position, g.C2_2Schiene()), 8);
    }
    if (In.ShowMassketten.Contains(smLasten)) {
        if (!In.IsResult)
            Chain(Adders, "startx", soMassStartX, {m.SL, 0, zt}, {X0, Ue, zt}, kYPlus,
                  LengthText(Position, br.startX()), 9, Ue + 150, 150);
        Chain(Adders, "b", soMassBreite, {X0, Ue, zt}, {X0 + m.b, Ue, zt}, kYPlus,
              LengthText(Position, br.b()), In.IsResult ? 8 : 7);
        Chain(Adders, "x1", soMassX1, {X0, Ue - d, m.hp}, {X0 + m.x1, Ue - d, m.hp}, kYMinus,
              LengthText(Position, br.x1()), 2);
        Chain(Adders, "y1", soMassY1, {X0 + m.b, Ue - d + m.y1, zt}, {X0 + m.b, Ue - d, zt}, kXPlus,
              LengthText(Position, br.y1()), m.y1 > TH ? 4 : 1);
        // A measure no longer than the text height gets the other text position. At Ue = TH this
        // view picks 9, while the 3D view with its >= picks 6.
        Chain(Adders, "ue", soMassUe, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, LengthText(Position, br.Ue()),
              Ue > TH ? 6 : 9);
        Chain(Adders, "d - ue", soMassDMinusUe, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus,
              LengthText(Position, br.d() - br.Ue()), 6);
        AddBoltNumbers(Position, X0, In.dScrew, zt + 1, Adders);
    }
    // Phase counts from y = -C11: with C11 = 150 and Phase = 10 the chain runs from -140 to -150.
    // A Phase of 0 would put both ends on one point, so it gets no chain.
    if (In.ShowMassketten.Contains(smBeton) && !In.IsResult && m.Phase > 0)
        Chain(Adders, "fase", soFase, {m.SL - m.C21, m.Phase - m.C11, m.hp}, {m.SL - m.C21, -m.C11, m.hp},
              kZPlus, LengthText(Position, br.Phase()), 4);
}

void TGeneralBracket::BuildMassketten2dSeite(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    // The base's side view comes first and is drawn even when smLasten is off; the test below
    // holds back just the bracket's own chains and labels.
    TBracketAnbauteil::BuildMassketten2dSeite(In);
    if (!In.ShowMassketten.Contains(smLasten)) return;
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TPosition& p = Position.Position();
    const TBracket& br = p.Bracket();
    const double TH = TextHeight(Adders.MassTextHeight);
    const double X0 = m.X0, Ue = m.Ue, d = m.d, zt = m.zt, hp = m.hp;
    // The side view looks along x: xd only puts the chains in front of the drawing.
    const double xd = LaengeEU(p.Channel()) + X0 + A.rechts;
    Chain(Adders, "ue", soMassUe, {xd, 0, -hp}, {xd, Ue, -hp}, kZMinus, LengthText(Position, br.Ue()), 1);
    Chain(Adders, "d - ue", soMassDMinusUe, {xd, Ue - d, -hp}, {xd, 0, -hp}, kZMinus,
          LengthText(Position, br.d() - br.Ue()), 3);

    // The labels name the bracket loads in the channel's axes, design values or not.
    const double nTop = zt + 30 + ArrowReach(br.N());
    const double yFront = Ue - d - ArrowReach(br.Vz()) + 30;
    const double xl = X0 + m.x1;
    // nTop is the height at which BuildLasten starts the tension arrow, zt + 130 for a reach of
    // 100. Each moment label stands at least one text height below the label of its force. The
    // texts follow the drawing's axes: Vy acts along x and reads Vxd, Mx turns about z and reads
    // Mzd.
    Label(Adders, "N", soLastN, {xl, Ue - d + m.y1 + 60, nTop}, "Nd", 7, 20);
    Label(Adders, "Mx", soLastMx, {xl, Ue - d + m.y1 + 60, nTop - TH}, "Mzd", 7, 20);
    Label(Adders, "Vy", soLastVy, {xl + ArrowReach(br.Vy()) + 30 + A.rechts, Ue + 80, zt}, "Vxd", 1, 94);
    Label(Adders, "My", soLastMy, {xd, Ue + 80, zt - TH - 10}, "Mxd", 1, 94);
    Label(Adders, "Vz", soLastVz, {xl - 80, yFront, zt}, "Vyd", 3, 150);
    Label(Adders, "Mz", soLastMz, {xl - 80, yFront, zt - TH}, "Myd", 3, 150);
}

void TGeneralBracket::BuildMassketten3d(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TGrafikAdders& Adders = In.Adders;
    TBracketAnbauteil::BuildMassketten3d(In);
    const TBracketMasse m = Masse(Position, In.Rail, In.LastList);
    const TPosition& p = Position.Position();
    const TBracket& br = p.Bracket();
    const double TH = TextHeight(Adders.MassTextHeight);
    const double X0 = m.X0, Ue = m.Ue, d = m.d, zt = m.zt, hp = m.hp;

    if (In.ShowMassketten.Contains(smLasten)) {
        if (!In.IsResult)
            Chain(Adders, "startx", soMassStartX, {m.SL, 0, zt}, {X0, Ue, zt}, kYPlus,
                  LengthText(Position, br.startX()), 9, Ue + 150, 150);
        Chain(Adders, "b", soMassBreite, {X0, Ue, zt}, {X0 + m.b, Ue, zt}, kYPlus,
              LengthText(Position, br.b()), In.IsResult ? 8 : 7);
        Chain(Adders, "ue", soMassUe, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, LengthText(Position, br.Ue()),
              Ue >= TH ? 6 : 9);
        Chain(Adders, "d - ue", soMassDMinusUe, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus,
              LengthText(Position, br.d() - br.Ue()), d - Ue >= TH ? 6 : 3);
        Chain(Adders, "x1", soMassX1, {X0, Ue - d, hp}, {X0 + m.x1, Ue - d, hp}, kZMinus,
              LengthText(Position, br.x1()), 2);
        // With a pressure strip the chain leans up, clear of the strip's chains.
        const TPoint3D y1Dir = m.Druckleiste ? NormalizeVector({1, 0, 1}) : kXPlus;
        Chain(Adders, "y1", soMassY1, {X0 + m.b, Ue - d + m.y1, zt}, {X0 + m.b, Ue - d, zt}, y1Dir,
              LengthText(Position, br.y1()), m.Druckleiste ? 5 : 4);

        // Before the labels: a number stands at its bolt, a label that meets it moves on.
        AddBoltNumbers(Position, X0, In.dScrew, zt + 1, Adders);
        const double xl = X0 + m.x1, yl = Ue - d + m.y1;
        const double nTop = zt + 30 + ArrowReach(br.N());
        // The Vy arrow starts 30 to the right of the load point, so with a reach of 100 it extends
        // to xl + 130, just where its label and that of My are placed. In y the two labels are TH
        // apart.
        const double xv = xl + ArrowReach(br.Vy()) + 30;
        const double yz = Ue - d - ArrowReach(br.Vz()) + 50;
        Label(Adders, "N", soLastN, {xl + 20, yl - 20, nTop}, ForceText(Position, br.N()), 1, 20);
        Label(Adders, "Mx", soLastMx, {xl + 20, yl - 20 - TH, nTop}, MomentText(Position, br.Mx()), 1, 20);
        Label(Adders, "Vy", soLastVy, {xv, yl + TH + 20, zt + 2}, ForceText(Position, br.Vy()), 7, 94);
        Label(Adders, "My", soLastMy, {xv, yl + 20, zt + 2}, MomentText(Position, br.My()), 7, 94);
        Label(Adders, "Vz", soLastVz, {xl - 20, yz, zt + 2}, ForceText(Position, br.Vz()), 3, 150);
        Label(Adders, "Mz", soLastMz, {xl - 20, yz - TH, zt + 2}, MomentText(Position, br.Mz()), 3, 150);

        if (m.Druckleiste) {
            // This chain and the next one join at the strip's edge y = cp - C11: cp leads up to it
            // from -C11, and bp goes on across the strip.
            Chain(Adders, "bp", soMassDruckleisteBreite, {X0 + m.b, m.cp - m.C11, zt},
                  {X0 + m.b, m.cp - m.C11 + m.bp, zt}, kXPlus, LengthText(Position, br.bp()),
                  m.bp >= TH ? 4 : 7);
            Chain(Adders, "cp", soMassDruckleisteAbstand, {X0 + m.b, -m.C11, zt},
                  {X0 + m.b, m.cp - m.C11, zt}, kXPlus, LengthText(Position, br.cp()), m.cp >= TH ? 4 : 1);
        }
    }
    // Drawn at z = 0 and in the result view too, whereas the top view uses the height hp and
    // leaves the chain out of results.
    if (In.ShowMassketten.Contains(smBeton) && m.Phase > 0)
        Chain(Adders, "fase", soFase, {m.SL - m.C21, m.Phase - m.C11, 0}, {m.SL - m.C21, -m.C11, 0}, kZPlus,
              LengthText(Position, br.Phase()), 4);
    // The thickness is measured from the underside hp to the top zt, not from z = 0, because the
    // plate proper begins above the feet.
    if (In.ShowMassketten.Contains(smSchiene) && In.ShowMassketten.Contains(smBeton))
        Chain(Adders, "Massketten_Schiene_Anbauteildicke", soMassAnbauteildicke, {X0 + m.b / 2, Ue, hp},
              {X0 + m.b / 2, Ue, zt}, kYPlus, LengthText(Position, p.Geometry().Anbauteildicke()), 5);
}
