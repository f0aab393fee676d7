#include "FrontFaceBracket.h"

#include <cmath>
#include <cstdlib>

#include "Bracket.h"
#include "BracketParts.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "VectorMath.h"

using namespace bracket;
using namespace CADUtilities;

namespace {

constexpr double kFilletBulge = -0.37;  // the fillets at the feet of the ribs
constexpr double kEdgeOffset = 0.05;     // the drawn edges stand this far outside the faces
constexpr double kPinRadius = 6.0;

// The position's bracket in millimetres (European stored values), the plate placed by the bolts.
struct TValues {
    const TPositionGrafik& Position;
    const TBracket& Br;
    const TGeometry& G;
    double X0, b, xm, a, xa, xb, Ue, d, tA, h, y1, z1, x1, SL, SR;
    // First and last load point: the plate's bolts on the channel.
    double firstLoad, lastLoad;
    std::vector<TBolt> bolts;
    TPoint3D LP;

    TValues(const TPositionGrafik& P, const TGenericDoubleList& Lastlist)
        : Position(P), Br(P.Position().Bracket()), G(P.Position().Geometry()) {
        X0 = PlateLeftEdge(P, Lastlist);
        b = bEU(Br);
        xm = X0 + b / 2;
        a = aEU(Br);
        xa = xm - a / 2;
        xb = xm + a / 2;
        Ue = UeEU(Br);
        d = dEU(Br);
        tA = AnbauteildickeEU(G);
        h = hEU(Br);
        y1 = y1EU(Br);
        z1 = z1EU(Br);
        x1 = x1EU(Br);
        SL = P.SchieneLinks();
        SR = P.SchieneRechts();
        firstLoad = Lastlist.GetFirstValue();
        lastLoad = Lastlist.empty() ? 0.0 : Lastlist.back();
        bolts = Bolts(Br);
        LP = {xm, Ue - y1, z1};
    }
    TRibDimensions Dimensions() const { return {X0, b, a, tA, h}; }
    bool HasBoltSpacing() const { return bolts.size() >= 2; }
    double BoltSpacingMode() const { return bolts[1].xMode - bolts[0].xMode; }
};

double TextHeight(const TGetMassTextHeight& f) { return f ? f() : 0.0; }

}  // namespace

TRibProfile FrontFaceProfile(const TRibDimensions& D, double e) {
    const double xm = D.X0 + D.b / 2, xa = xm - D.a / 2, xb = xm + D.a / 2, t = D.tA;
    // (x, z) and which way the enlargement moves x: -1 left, +1 right.
    struct TCorner {
        double x, z;
        int side;
    };
    const TCorner corners[16] = {
        {D.X0, 0, -1},         {D.X0, t, -1},           {xa - t, t, -1},         {xa - t / 2, 1.5 * t, -1},
        {xa - t / 2, D.h, -1}, {xa + t / 2, D.h, 1},    {xa + t / 2, 1.5 * t, 1}, {xa + t, t, 1},
        {xb - t, t, -1},       {xb - t / 2, 1.5 * t, -1}, {xb - t / 2, D.h, -1},  {xb + t / 2, D.h, 1},
        {xb + t / 2, 1.5 * t, 1}, {xb + t, t, 1},        {D.X0 + D.b, t, 1},      {D.X0 + D.b, 0, 1}};
    TRibProfile p;
    for (int i = 0; i < 16; ++i) {
        const TCorner& c = corners[i];
        const bool onFace = i == 0 || i == 15;  // the two points on the concrete face
        p.Points.push_back({c.x + c.side * e, 0, onFace ? -e : c.z + e});
    }
    p.Bulges.assign(16, 0.0);
    for (int i : {2, 6, 8, 12}) p.Bulges[i] = kFilletBulge;
    return p;
}

std::vector<double> FrontFacePinStarts(const TRibDimensions& D) {
    const double xm = D.X0 + D.b / 2;
    // Each pin starts one plate thickness before its rib's axis and reaches 2 tA.
    return {xm - D.a / 2 - D.tA, xm + D.a / 2 - D.tA};
}

void TFrontFaceBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail*,
                                       const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                       const TAddCircleFunc& AddCircle) {
    const TValues v(Position, Lastlist);
    const auto extrude = [&](int colour, const TRibProfile& p, double y, double thickness) -> TLWPolyline_* {
        if (!apf) return nullptr;
        TPoint3DList pts;
        for (const TPoint3D& q : p.Points) pts.Add(Ocs(kYPlus, {q.x, y, q.z}));
        return apf(colour, kYPlus, pts, p.Bulges, thickness, 1);
    };
    if (TLWPolyline_* body = extrude(3, FrontFaceProfile(v.Dimensions()), v.Ue - v.d, v.d)) {
        body->SetQZFlag(7);
        body->SetPrivateBrush("Anbauteil");
    }
    const double e = kEdgeOffset;
    extrude(7, FrontFaceProfile(v.Dimensions(), e), v.Ue - v.d - e, v.d + 0.1);
    if (!AddCircle) return;
    for (double xc : FrontFacePinStarts(v.Dimensions()))
        if (TCircle_* pin = AddCircle(kXPlus, 2 * v.tA, 0, Ocs(kXPlus, {xc, v.Ue - v.y1, v.z1}), kPinRadius)) {
            pin->SetColIndex(251);
            pin->SetQZFlag(3);
        }
}

void TFrontFaceBracket::BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                               const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    const TValues v(Position, Lastlist);
    const double X0 = v.X0, Ue = v.Ue, d = v.d, b = v.b, tA = v.tA;
    if (AddPoly) {
        TPoint3DList face;
        face.Add(Ocs(kXPlus, {X0, Ue, 0}));
        face.Add(Ocs(kXPlus, {X0, Ue - d, 0}));
        if (TLWPolyline_* p = AddPoly(9, kXPlus, face, {0, 0}, b, 1)) p->SetQZFlag(7);
        for (double xc : {v.xa, v.xb}) {
            TPoint3DList rib;
            rib.Add(Ocs(kXPlus, {xc - tA / 2, Ue, 4}));
            rib.Add(Ocs(kXPlus, {xc - tA / 2, Ue - d, 4}));
            if (TLWPolyline_* p = AddPoly(7, kXPlus, rib, {0, 0}, tA, 1)) {
                p->SetQZFlag(7);
                p->SetColIndex(252);
                p->EnableLightning(false);
            }
        }
    }
    if (AddLine) {
        AddLine({X0, Ue, 2}, {X0 + b, Ue, 2}, 7, 2);
        AddLine({X0 + b, Ue, 2}, {X0 + b, Ue - d, 2}, 7, 2);
        AddLine({X0 + b, Ue - d, 2}, {X0, Ue - d, 2}, 7, 2);
        AddLine({X0, Ue - d, 2}, {X0, Ue, 2}, 7, 2);
    }
    PressurePoints(v.Br, X0 + b / 2, AddPoly, AddCircle);
    if (AddLine)
        for (double x : {v.xa - tA / 2, v.xa + tA / 2, v.xb - tA / 2, v.xb + tA / 2})
            AddLine({x, Ue, 3}, {x, Ue - d, 3}, 7, 2);
    const double w = ProfileWidth(Rail);
    DashedLine(AddLine, {X0 + b, -w / 2, 3}, {X0, -w / 2, 3}, 0.05);
    DashedLine(AddLine, {X0 + b, w / 2, 3}, {X0, w / 2, 3}, 0.05);
    for (const TBolt& bolt : v.bolts) {
        const double cx = X0 + bolt.x;
        BoltRings(cx, AddCircle);
        if (!AddLine) continue;
        AddLine({cx, w / 2 - 10, 6}, {cx, -w / 2 + 10, 6}, 7, 1);
        AddLine({cx - w / 2 + 10, 0, 6}, {cx + w / 2 - 10, 0, 6}, 7, 1);
    }
}

void TFrontFaceBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                                    const TAddRoundArrowFunc&) {
    const TValues v(Position, Lastlist);
    const TUsableRange r = UsableRange(Position, Rail, Lastlist);
    const TPoint3D LP = v.LP;
    const double zA = AbstandEU(v.G);
    const auto con = [&NewCon](const char* name, int32_t so) {
        if (NewCon) NewCon("", name, so, true);
    };
    // Only the signs of the loads count: every arrow is 100 long.
    const auto arrow = [&apf](const TPoint3D& P, const TPoint3D& D, double F, int colour) {
        if (apf) apf(P, D, GetArrowLength(F, 0), colour);
    };
    const auto tolerance = [&](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir, int colour) {
        if (alt) alt(P1, P2, GetMaszHilfslinie ? GetMaszHilfslinie(Dir) : TPoint3D{}, colour);
    };
    con("LastenZug_ 0", 20000);
    arrow({LP.x, LP.y, LP.z + 30}, kZPlus, v.Br.N(), 20);
    if (!Lastlist.empty()) {
        con("LastenZug_Toleranz", 13);
        const double zt = zA + 60;
        if (r.xmin > r.lo) tolerance({r.xmin, 0, zt}, {r.lo, 0, zt}, kZPlus, 20);
        if (r.xmax < r.hi) tolerance({r.xmax, 0, zt}, {r.hi, 0, zt}, kZPlus, 20);
    }
    con("LastenQuer_ 0", 20000);
    arrow({LP.x, LP.y - 30, LP.z}, kYMinus, v.Br.Vz(), 150);
    con("LastenQuer_ 1", 20001);
    arrow({LP.x + 30, LP.y, LP.z}, kXPlus, v.Br.Vy(), 94);
    if (!Lastlist.empty()) {
        con("LastenQuer_Toleranz", 13);
        const double zq = zA + v.z1;
        if (r.xmin > r.lo) tolerance({r.xmin, 60, zq}, {r.lo, 60, zq}, kYMinus, 150);
        if (r.xmax < r.hi) tolerance({r.xmax, 60, zq}, {r.hi, 60, zq}, kYMinus, 150);
    }
    con("Hilfslinien", 14);
    const double zh = v.z1 + 0.05;
    DashedLine(ali, {LP.x - 100, LP.y, zh}, {LP.x + 100, LP.y, zh}, 0.1);
    DashedLine(ali, {LP.x, LP.y - 100, zh}, {LP.x, LP.y + 100, zh}, 0.1);
    DashedLine(ali, {LP.x, LP.y, zh - 100}, {LP.x, LP.y, zh + 100}, 0.1);
}

void TFrontFaceBracket::BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail*,
                                              TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                              const TAddMassKetteFunc& AddMassKette,
                                              const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                              bool, const TArea& A, const TAddTextFunc& AddText, double dScrew,
                                              bool, const TGetMassTextHeight& massTextHeight) {
    const TValues v(Position, LastList);
    const TChains c{Position, AddMassKette, AddMassText, NewCon};
    const TBracket& br = v.Br;
    const double X0 = v.X0, Ue = v.Ue, d = v.d, tA = v.tA, b = v.b, TH = TextHeight(massTextHeight);
    if (ShowMassketten.Contains(smBeton)) {
        if (v.G.HasC2_1())
            c.Chain("Massketten_Beton_C21", 108, {A.links, A.unten, 0}, {v.SL, A.unten, 0}, kYMinus,
                    v.G.C2_1Schiene(), 2);
        if (v.G.HasC2_2())
            c.Chain("Massketten_Beton_C22", 109, {v.SR, A.unten, 0}, {A.rechts, A.unten, 0}, kYMinus,
                    v.G.C2_2Schiene(), 2);
    }
    if (!ShowMassketten.Contains(smLasten)) return;
    c.Chain("Breite", 118, {X0, Ue, tA}, {X0 + b, Ue, tA}, kYPlus, br.b(), 8, 300, 300);
    if (v.HasBoltSpacing())
        c.Chain("Breite", 133, {X0 + v.bolts[0].x, Ue, tA}, {X0 + v.bolts[1].x, Ue, tA}, kYPlus,
                v.BoltSpacingMode(), 8);
    // The top view puts a text that only just fits beside its chain: strictly greater here.
    c.Chain("ue", 114, {X0 + b, 0, tA}, {X0 + b, Ue, tA}, kXPlus, br.Ue(), Ue > TH ? 4 : 7);
    c.Chain("d - ue", 115, {X0 + b, Ue - d, tA}, {X0 + b, 0, tA}, kXPlus, br.d() - br.Ue(), d - Ue > TH ? 4 : 1);
    c.Chain("y1", 120, {X0, Ue - v.y1, tA}, {X0, Ue, tA}, kXMinus, br.y1(), 6);
    c.Chain("z1", 121, {v.xb, Ue - v.y1, v.z1}, {v.xb, Ue - v.y1, 0}, NormalizeVector({1, -1, 0}), br.z1(), 1);
    BoltNumbers(v.bolts, X0, dScrew, tA + 1, AddText);
}

void TFrontFaceBracket::BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail*,
                                               TShowMassketten ShowMassketten,
                                               const TGenericDoubleList& LastList,
                                               const TAddMassKetteFunc& AddMassKette,
                                               const TAddMassTextFunc& AddMassText,
                                               const TNewConstruction& NewCon, bool, const TArea& A,
                                               const TAddTextFunc&, double, bool,
                                               const TGetMassTextHeight& massTextHeight) {
    const TValues v(Position, LastList);
    const TChains c{Position, AddMassKette, AddMassText, NewCon};
    const TBracket& br = v.Br;
    const TGeometry& g = v.G;
    if (ShowMassketten.Contains(smBeton)) {
        const double T = BetondickeEU(g);
        const double C11 = C1_1SchieneEU(g);
        c.Chain("Massketten_Beton_Dicke", 104, {A.rechts, -C11, 0}, {A.rechts, -C11, -T}, kYMinus,
                g.Betondicke(), 2);
        if (g.HasC1_1())
            c.Chain("Massketten_Beton_C11", 106, {A.rechts, -C11, -T}, {A.rechts, 0, -T}, kZMinus,
                    g.C1_1Schiene(), 4);
        if (g.HasC1_2())
            c.Chain("Massketten_Beton_C12", 107, {A.rechts, 0, -T}, {A.rechts, static_cast<double>(C1_2SchieneEU(g)), -T}, kZMinus,
                    g.C1_2Schiene(), 4);
    }
    if (!ShowMassketten.Contains(smLasten)) return;
    const double Ue = v.Ue, h = v.h, y1 = v.y1, z1 = v.z1, tA = v.tA, TH = TextHeight(massTextHeight);
    const double xh = (v.firstLoad + v.lastLoad) / 2 + v.b / 6;
    c.Chain("h", 113, {xh, Ue, h}, {xh, Ue, 0}, kYPlus, br.h(), 8);
    const double LN = std::abs(GetArrowLength(br.N(), 0));
    c.Label("N", 125, {v.X0, Ue - y1 - TH / 2 + 10, h + z1 + tA + LN}, br.N(), 9, 20);
    c.Label("Vy", 127, {v.X0, Ue - y1 - TH - 10, h + z1 + tA}, br.Vy(), 3, 94);
    c.Label("Vz", 126, {v.X0, Ue - v.d - y1 - 50, z1 + tA}, br.Vz(), 8, 150);
}

void TFrontFaceBracket::BuildMassketten3d(const TPositionGrafik& Position, const TDBRail* Rail,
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
    const double X0 = v.X0, Ue = v.Ue, d = v.d, tA = v.tA, b = v.b, h = v.h, y1 = v.y1, z1 = v.z1;
    const double TH = TextHeight(massTextHeight);
    if (ShowMassketten.Contains(smLasten)) {
        const double xh = (v.firstLoad + v.lastLoad) / 2 - b / 6;
        c.Chain("Breite", 118, {X0, Ue, tA}, {X0 + b, Ue, tA}, kYPlus, br.b(), 8, 300, 300);
        if (v.HasBoltSpacing())
            c.Chain("bs", 133, {X0 + v.bolts[0].x, Ue, tA}, {X0 + v.bolts[1].x, Ue, tA}, kYPlus,
                    v.BoltSpacingMode(), 8);
        // The 3D view already sets a text that exactly fits beside its chain.
        c.Chain("ue", 114, {X0 + b, 0, tA}, {X0 + b, Ue, tA}, kXPlus, br.Ue(), Ue >= TH ? 4 : 7);
        c.Chain("d - ue", 115, {X0 + b, 0, tA}, {X0 + b, Ue - d, tA}, kXPlus, br.d() - br.Ue(),
                d - Ue >= TH ? 4 : 1);
        c.Chain("y1", 120, {xh, Ue - y1, h}, {xh, Ue, h}, kXMinus, br.y1(), 6);
        c.Chain("z1", 121, {v.xb, Ue - y1, z1}, {v.xb, Ue - y1, 0}, NormalizeVector({1, -1, 0}), br.z1(), 1);
        c.Chain("h", 113, {xh, Ue - d, h}, {xh, Ue - d, 0}, kXMinus, br.h(), 6);
        c.Chain("a", 124, {v.xa, Ue - d, h}, {v.xb, Ue - d, h}, kZPlus, br.a(), 3, 150, 150, amP1);
        const double LN = std::abs(GetArrowLength(br.N(), 0));
        const double LVz = std::abs(GetArrowLength(br.Vz(), 0));
        const double LVy = std::abs(GetArrowLength(br.Vy(), 0));
        c.Label("N", 125, {X0 + v.x1 + 20, Ue - y1 + TH, z1 + tA + 30 + LN}, br.N(), 1, 20);
        c.Label("Vz", 126, {X0 + v.x1 + 20, Ue - y1 - LVz - 50, z1}, br.Vz(), 1, 150);
        c.Label("Vy", 127, {X0 + v.x1 + LVy + 30, Ue - y1 - TH, z1}, br.Vy(), 7, 94);
        BoltNumbers(v.bolts, X0, dScrew, tA + 1, AddText);
    }
    if (ShowMassketten.Contains(smSchiene) && ShowMassketten.Contains(smBeton))
        c.Chain("Massketten_Schiene_Anbauteildicke", 102, {v.xm, Ue, 0}, {v.xm, Ue, tA}, kYPlus,
                v.G.Anbauteildicke(), 5);
}
