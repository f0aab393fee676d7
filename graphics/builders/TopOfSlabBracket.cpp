#include "TopOfSlabBracket.h"

#include <cmath>
#include <cstdlib>

#include "Bracket.h"
#include "BracketParts.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "VectorMath.h"

using namespace bracket;
using namespace CADUtilities;

namespace {

// Rear foot over the channel: it always begins this far in front of the channel axis.
constexpr double kRearFootY = -36.0;
// Rises the fillet's start above the base leg's upper face, by this factor of that face's height.
constexpr double kFilletRise = 1.3;
constexpr double kFilletRun = 1.6;  // the fillet's end, in leg thicknesses from the front face
constexpr double kFilletBulge = 0.33;
// The drawn edges stand this far outside the faces so that they are not hidden by them.
constexpr double kEdgeOffset = 0.05;

// The position's bracket in millimetres (European stored values), the plate placed by the bolts.
struct TValues {
    const TPositionGrafik& Position;
    const TBracket& Br;
    const TGeometry& G;
    double X0, b, d, Ue, h, t, hp, zt, x1, z1, bp, cp, Phase, C11, C21, zA, SL, SR;
    std::vector<TBolt> bolts;
    TPoint3D LP;

    TValues(const TPositionGrafik& P, const TGenericDoubleList& Lastlist)
        : Position(P), Br(P.Position().Bracket()), G(P.Position().Geometry()) {
        X0 = PlateLeftEdge(P, Lastlist);
        b = bEU(Br);
        d = dEU(Br);
        Ue = UeEU(Br);
        h = hEU(Br);
        t = AnbauteildickeEU(G);
        hp = hpEU(Br);
        zt = t + hp;
        x1 = x1EU(Br);
        z1 = z1EU(Br);
        bp = bpEU(Br);
        cp = cpEU(Br);
        Phase = PhaseEU(Br);
        C11 = P.BetonC11();
        C21 = P.BetonC21();
        zA = AbstandEU(G);
        SL = P.SchieneLinks();
        SR = P.SchieneRechts();
        bolts = Bolts(Br);
        // In the middle of the upright leg's thickness.
        LP = {X0 + x1, Ue - d + t / 2, z1 + hp};
    }
    TAngleDimensions Dimensions() const { return {Ue, d, h, t, hp, cp, bp, C11}; }
    bool Druckleiste() const { return Position.Position().Loads().Druckleiste(); }
    // The spacing of the first two bolts in the mode's unit; the input keeps at least two.
    bool HasBoltSpacing() const { return bolts.size() >= 2; }
    double BoltSpacingMode() const { return bolts[1].xMode - bolts[0].xMode; }
};

double TextHeight(const TGetMassTextHeight& f) { return f ? f() : 0.0; }

// The angle's cross-section at x = X0, extruded along the channel.
TLWPolyline_* Extruded(const TAddPolyFunc& apf, int Colour, const TAngleOutline& o, double X, double Length) {
    if (!apf) return nullptr;
    TPoint3DList pts;
    for (const TPoint3D& p : o.Points) pts.Add(Ocs(kXPlus, {X, p.y, p.z}));
    return apf(Colour, kXPlus, pts, o.Bulges, Length, 1);
}

}  // namespace

TAngleOutline TopOfSlabOutline(const TAngleDimensions& D, double e) {
    TAngleOutline o;
    const auto add = [&o](double y, double z) { o.Points.push_back({0, y, z}); };
    const double zt = D.t + D.hp;
    add(D.Ue + e, -e);
    if (D.hp > 0) {
        const double front = D.cp - D.C11;  // the pressure strip's front edge
        add(kRearFootY - e, -e);
        add(kRearFootY - e, D.hp - e);
        add(front + D.bp + e, D.hp - e);
        add(front + D.bp + e, -e);
        add(front - e, -e);
        add(front - e, D.hp - e);
    }
    add(D.Ue - D.d - e, D.hp - e);
    add(D.Ue - D.d - e, D.h + D.hp + e);
    add(D.Ue - D.d + D.t + e, D.h + D.hp + e);
    o.FilletIndex = static_cast<int>(o.Points.size());
    add(D.Ue - D.d + D.t + e, kFilletRise * zt + e);
    add(D.Ue - D.d + kFilletRun * D.t + e, zt + e);
    add(D.Ue + e, zt + e);
    o.Bulges.assign(o.Points.size(), 0.0);
    o.Bulges[o.FilletIndex] = kFilletBulge;
    return o;
}

void TTopOfSlabBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail*,
                                       const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                       const TAddCircleFunc&) {
    const TValues v(Position, Lastlist);
    if (TLWPolyline_* body = Extruded(apf, 3, TopOfSlabOutline(v.Dimensions()), v.X0, v.b)) {
        body->SetQZFlag(7);
        body->SetPrivateBrush("Anbauteil");
    }
    const double e = kEdgeOffset;
    Extruded(apf, 7, TopOfSlabOutline(v.Dimensions(), e), v.X0 - e, v.b + 2 * e);
}

void TTopOfSlabBracket::BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                               const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    const TValues v(Position, Lastlist);
    const double X0 = v.X0, Ue = v.Ue, d = v.d, b = v.b;
    if (AddPoly) {
        TPoint3DList face;
        face.Add(Ocs(kXPlus, {X0, Ue, 0}));
        face.Add(Ocs(kXPlus, {X0, Ue - d, 0}));
        if (TLWPolyline_* p = AddPoly(9, kXPlus, face, {0, 0}, b, 1)) p->SetQZFlag(7);
        // The upright leg seen from above.
        TPoint3DList leg;
        leg.Add(Ocs(kXPlus, {X0, Ue - d, 1}));
        leg.Add(Ocs(kXPlus, {X0, Ue - d + v.t, 1}));
        if (TLWPolyline_* p = AddPoly(7, kXPlus, leg, {}, b, 1)) {
            p->SetQZFlag(7);
            p->SetColIndex(252);
            p->EnableLightning(false);
        }
    }
    if (AddLine) {
        AddLine({X0, Ue, 2}, {X0 + b, Ue, 2}, 7, 2);
        AddLine({X0 + b, Ue, 2}, {X0 + b, Ue - d, 2}, 7, 2);
        AddLine({X0 + b, Ue - d, 2}, {X0, Ue - d, 2}, 7, 2);
        AddLine({X0, Ue - d, 2}, {X0, Ue, 2}, 7, 2);
    }
    PressurePoints(v.Br, X0 + b / 2, AddPoly, AddCircle);
    if (AddLine) AddLine({X0, Ue - d + v.t, 3}, {X0 + b, Ue - d + v.t, 3}, 7, 2);
    if (v.Druckleiste())
        for (double y : {kRearFootY, v.cp - v.C11, v.cp - v.C11 + v.bp})
            DashedLine(AddLine, {X0, y, 3}, {X0 + b, y, 3}, 0.03);
    const double w = ProfileWidth(Rail);
    DashedLine(AddLine, {X0, -w / 2, 3}, {X0 + b, -w / 2, 3}, 0.05);
    DashedLine(AddLine, {X0, w / 2, 3}, {X0 + b, w / 2, 3}, 0.05);
    for (const TBolt& bolt : v.bolts) {
        const double cx = X0 + bolt.x;
        BoltRings(cx, AddCircle);
        if (!AddLine) continue;
        AddLine({cx, -w / 2 + 10, 6}, {cx, w / 2 - 10, 6}, 7, 1);
        AddLine({cx + w / 2 - 10, 0, 6}, {cx - w / 2 + 10, 0, 6}, 7, 1);
    }
}

void TTopOfSlabBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                                    const TAddRoundArrowFunc&) {
    const TValues v(Position, Lastlist);
    const TUsableRange r = UsableRange(Position, Rail, Lastlist);
    const TPoint3D LP = v.LP;
    const auto con = [&NewCon](const char* name, int32_t so) {
        if (NewCon) NewCon("", name, so, true);
    };
    const auto arrow = [&apf](const TPoint3D& P, const TPoint3D& D, double F, int colour) {
        if (apf) apf(P, D, GetArrowLength(F, 0), colour);
    };
    // Only the signs of the loads count: every arrow is 100 long.
    con("LastenZug_ 0", 20000);
    arrow({LP.x, LP.y, v.hp - 30}, kZMinus, v.Br.N(), 20);
    con("LastenQuer_ 0", 20000);
    arrow({LP.x, LP.y - 30, LP.z}, kYMinus, v.Br.Vz(), 150);
    con("LastenQuer_ 1", 20001);
    arrow({LP.x + 30, v.Ue - v.d, LP.z}, kXPlus, v.Br.Vy(), 94);
    const auto tolerance = [&](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir, int colour) {
        if (alt) alt(P1, P2, GetMaszHilfslinie ? GetMaszHilfslinie(Dir) : TPoint3D{}, colour);
    };
    if (!Lastlist.empty()) {
        con("LastenZug_Toleranz", 13);
        const double zN = v.zA + v.hp + 60;
        if (r.xmin > r.lo) tolerance({r.lo, 0, zN}, {r.xmin, 0, zN}, kZPlus, 20);
        if (r.xmax < r.hi) tolerance({r.xmax, 0, zN}, {r.hi, 0, zN}, kZPlus, 20);
        con("LastenQuer_Toleranz", 13);
        const double zV = v.zA + v.z1 + v.hp;
        if (r.xmin > r.lo) tolerance({r.xmin, -60, zV}, {r.lo, -60, zV}, kYMinus, 150);
        if (r.xmax < r.hi) tolerance({r.xmax, -60, zV}, {r.hi, -60, zV}, kYMinus, 150);
    }
    con("Hilfslinien", 14);
    // Moved off the leg's middle plane across the channel, so that the line along y is not hidden.
    const TPoint3D Q{LP.x, LP.y - 0.05, LP.z};
    for (const TPoint3D& a : {TPoint3D{100, 0, 0}, TPoint3D{0, 100, 0}, TPoint3D{0, 0, 100}})
        DashedLine(ali, SubPoint3D(Q, a), AddPoint3D(Q, a), 0.1);
}

void TTopOfSlabBracket::BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail*,
                                              TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                              const TAddMassKetteFunc& AddMassKette,
                                              const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                              bool, const TArea& A, const TAddTextFunc& AddText, double dScrew,
                                              bool IsResult, const TGetMassTextHeight& massTextHeight) {
    const TValues v(Position, LastList);
    const TChains c{Position, AddMassKette, AddMassText, NewCon};
    const TBracket& br = v.Br;
    const double X0 = v.X0, Ue = v.Ue, d = v.d, zt = v.zt, TH = TextHeight(massTextHeight);
    if (ShowMassketten.Contains(smBeton)) {
        if (v.G.HasC2_1())
            c.Chain("Massketten_Beton_C21", 108, {A.links, A.unten, 1}, {v.SL, A.unten, 1}, kYMinus,
                    v.G.C2_1Schiene(), 8);
        if (v.G.HasC2_2())
            c.Chain("Massketten_Beton_C22", 109, {v.SR, A.unten, 1}, {A.rechts, A.unten, 1}, kYMinus,
                    v.G.C2_2Schiene(), 8);
    }
    if (ShowMassketten.Contains(smLasten)) {
        c.Chain("Breite", 118, {X0, Ue, zt}, {X0 + v.b, Ue, zt}, kYPlus, br.b(), 8, 300, 300);
        if (v.HasBoltSpacing())
            c.Chain("Breite", 133, {X0 + v.bolts[0].x, Ue, zt}, {X0 + v.bolts[1].x, Ue, zt}, kYPlus,
                    v.BoltSpacingMode(), 8);
        c.Chain("x1", 119, {X0, Ue - d, v.hp}, {X0 + v.x1, Ue - d, v.hp}, kYMinus, br.x1(), 2);
        // The rear overhang's chain carries the name "h"; its sort order opens the overhang input.
        c.Chain("h", 114, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, br.Ue(), Ue >= TH ? 6 : 9);
        c.Chain("d - ue", 115, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus, br.d() - br.Ue(), d - Ue >= TH ? 6 : 3);
        BoltNumbers(v.bolts, X0, dScrew, zt + 1, AddText);
    }
    if (ShowMassketten.Contains(smBeton) && !IsResult && v.Phase > 0)
        c.Chain("fase", 26, {v.SL - v.C21, v.Phase - v.C11, v.hp}, {v.SL - v.C21, -v.C11, v.hp}, kZPlus,
                br.Phase(), 4);
}

void TTopOfSlabBracket::BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail* Rail,
                                               TShowMassketten ShowMassketten,
                                               const TGenericDoubleList& LastList,
                                               const TAddMassKetteFunc& AddMassKette,
                                               const TAddMassTextFunc& AddMassText,
                                               const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                                               const TArea& A, const TAddTextFunc& AddText, double dScrew,
                                               bool IsResult, const TGetMassTextHeight& massTextHeight) {
    TBracketAnbauteil::BuildMassketten2dSeite(Position, Rail, ShowMassketten, LastList, AddMassKette,
                                              AddMassText, NewCon, DrawMassLinienUnten, A, AddText, dScrew,
                                              IsResult, massTextHeight);
    if (!ShowMassketten.Contains(smLasten)) return;
    const TValues v(Position, LastList);
    const TChains c{Position, AddMassKette, AddMassText, NewCon};
    const TBracket& br = v.Br;
    const double X0 = v.X0, Ue = v.Ue, d = v.d, hp = v.hp;
    // The side view looks along x: the depth only puts the chains in front of the drawing.
    const double xd = LaengeEU(Position.Position().Channel()) + X0 + A.rechts;
    c.Chain("h", 113, {X0, Ue - d, hp}, {X0, Ue - d, v.h + hp}, kYMinus, br.h(), 6);
    c.Chain("z1", 121, {xd, 0, hp}, {xd, 0, v.z1 + hp}, kYPlus, br.z1(), 4);
    const double LN = std::abs(GetArrowLength(br.N(), 0)), LVz = std::abs(GetArrowLength(br.Vz(), 0));
    c.Label("N", 125, {X0, Ue - d - 30, hp - 30 - LN - 20}, br.N(), 3, 20);
    c.Label("Vy", 127, {X0, Ue - d - 30, v.h + hp + 80}, br.Vy(), 3, 94);
    c.Label("Vz", 126, {X0, Ue - d - LVz - 30, hp - 50}, br.Vz(), 3, 150);
    if (v.Druckleiste()) {
        c.Chain("bp", 131, {0, v.cp - v.C11, hp}, {0, v.cp - v.C11 + v.bp, hp}, kZPlus, br.bp(), 7);
        c.Chain("cp", 132, {0, -v.C11, hp}, {0, v.cp - v.C11, hp}, kZPlus, br.cp(), 9);
    }
}

void TTopOfSlabBracket::BuildMassketten3d(const TPositionGrafik& Position, const TDBRail* Rail,
                                          TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                          const TAddMassKetteFunc& AddMassKette,
                                          const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                          bool DrawMassLinienUnten, const TArea& A, const TAddTextFunc& AddText,
                                          double dScrew, bool IsResult,
                                          const TGetMassTextHeight& massTextHeight) {
    TBracketAnbauteil::BuildMassketten3d(Position, Rail, ShowMassketten, LastList, AddMassKette, AddMassText,
                                         NewCon, DrawMassLinienUnten, A, AddText, dScrew, IsResult,
                                         massTextHeight);
    const TValues v(Position, LastList);
    const TChains c{Position, AddMassKette, AddMassText, NewCon};
    const TBracket& br = v.Br;
    const double X0 = v.X0, Ue = v.Ue, d = v.d, hp = v.hp, zt = v.zt, h = v.h, b = v.b;
    const double TH = TextHeight(massTextHeight);
    if (ShowMassketten.Contains(smLasten)) {
        c.Chain("b", 118, {X0, Ue, zt}, {X0 + b, Ue, zt}, kYPlus, br.b(), 8, 300, 300);
        if (v.HasBoltSpacing())
            c.Chain("bs", 133, {X0 + v.bolts[0].x, Ue, zt}, {X0 + v.bolts[1].x, Ue, zt}, kYPlus,
                    v.BoltSpacingMode(), 8);
        c.Chain("x1", 119, {X0, Ue - d, h + hp}, {X0 + v.x1, Ue - d, h + hp}, kZPlus, br.x1(), 2);
        c.Chain("h", 113, {X0, Ue - d, hp}, {X0, Ue - d, h + hp}, kYMinus, br.h(), 6);
        c.Chain("h", 114, {X0, 0, zt}, {X0, Ue, zt}, kXMinus, br.Ue(), Ue >= TH ? 6 : 9);
        c.Chain("d - ue", 115, {X0, 0, zt}, {X0, Ue - d, zt}, kXMinus, br.d() - br.Ue(), d - Ue >= TH ? 6 : 3);
        const TPoint3D z1Dir = v.Druckleiste() ? NormalizeVector({1, -1, 0}) : kXPlus;
        c.Chain("z1", 121, {X0 + b, Ue - d, hp}, {X0 + b, Ue - d, v.z1 + hp}, z1Dir, br.z1(), 4);
        const double LN = std::abs(GetArrowLength(br.N(), 0));
        const double LVz = std::abs(GetArrowLength(br.Vz(), 0));
        const double LVy = std::abs(GetArrowLength(br.Vy(), 0));
        c.Label("N", 125, {X0 + v.x1 + 20, Ue - d - 20, zt - 30 - LN - 20}, br.N(), 1, 20);
        c.Label("Vz", 126, {X0 + v.x1 + 20, Ue - d - LVz - 50, v.z1 + hp}, br.Vz(), 1, 150);
        c.Label("Vy", 127, {X0 + v.x1 + LVy + 30, Ue - d - TH, v.z1}, br.Vy(), 7, 94);
        if (v.Druckleiste()) {
            c.Chain("bp", 131, {X0 + b, v.cp - v.C11, zt}, {X0 + b, v.cp - v.C11 + v.bp, zt}, kXPlus, br.bp(),
                    4);
            c.Chain("cp", 132, {X0 + b, -v.C11, zt}, {X0 + b, v.cp - v.C11, zt}, kXPlus, br.cp(),
                    v.cp >= TH ? 4 : 1);
        }
        BoltNumbers(v.bolts, X0, dScrew, zt + 1, AddText);
    }
    if (ShowMassketten.Contains(smBeton) && v.Phase > 0)
        c.Chain("fase", 26, {v.SL - v.C21, v.Phase - v.C11, 0}, {v.SL - v.C21, -v.C11, 0}, kZPlus, br.Phase(),
                4);
    if (ShowMassketten.Contains(smSchiene) && ShowMassketten.Contains(smBeton))
        c.Chain("Massketten_Schiene_Anbauteildicke", 102, {X0 + b / 2, Ue, hp}, {X0 + b / 2, Ue, zt}, kYPlus,
                v.G.Anbauteildicke(), 5);
}
