/*
 * Binds a view's drawing methods into the bundle of adders the builders draw through, and draws
 * the concrete dimension chains. The three chain operations choose points, directions and offsets
 * for their view and pass them to one helper, which skips an edge the member lacks, opens a
 * construction, adds the chain and writes the figure at the point the chain returns. Points come
 * from the European geometry, figures from the product mode. The static routines below format
 * values, size arrows, widen extents and build edge faces, and the registry supplies the load
 * origin a view has put there before.
 */
#include "GrafikObjects.h"

#include <climits>
#include <cmath>

#include "CADEntity.h"
#include "CADFace.h"
#include "CADUtilities.h"
#include "ConstructionSortOrders.h"
#include "CustomGrafik.h"
#include "GLConversions.h"
#include "Geometry.h"
#include "GrafikBasics.h"
#include "NumberFormat.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "VandrekUnits.h"

using CADUtilities::CrossProduct;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLengthSqr;
using grafik::kXPlus;
using grafik::kYMinus;
using grafik::kYPlus;
using grafik::kZMinus;

// The lambdas keep a plain pointer to the view, so neither the bundle nor a copy of it may be used
// once the view is gone. AddPfeil, AddLastToleranz and GetMaszHilfslinie stay empty here; calling
// an empty std::function throws std::bad_function_call, so they must be filled in or tested before
// use.
TGrafikAdders TGrafikAdders::Of(TCustomGrafik& View) {
    TGrafikAdders a;
    TCustomGrafik* v = &View;
    a.NewCon = [v](const std::string& g, const std::string& c, int32_t so, bool sf) {
        return v->AddConstruction(g, c, so, sf);
    };
    a.AddLine = [v](const TPoint3D& p1, const TPoint3D& p2, int col, int lw) {
        return v->AddLine(p1, p2, col, lw);
    };
    a.AddPoly = [v](int col, const TPoint3D& ex, const TPoint3DList& pts, const TBulgelist& b, double t,
                    int16_t f) { return v->AddPolyline(col, ex, pts, b, t, f); };
    a.AddSolid = [v](int col, const TFourPoints& pts, const TPoint3D& ex) {
        return v->AddSolid(col, pts, ex);
    };
    a.AddCircle = [v](const TPoint3D& ex, double t, double angle, const TPoint3D& p, double r) {
        return v->AddCircle(ex, t, angle, p, r);
    };
    a.AddText = [v](const std::string& s, const TPoint3D& p, const TPoint3D& ex, int f71, double h,
                    double angle) { return v->AddText(s, p, ex, f71, h, angle); };
    a.AddMassKette = [v](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d, TMassTextAnchorMode m,
                         double o1, double o2) { return v->AddMassKette(p1, p2, d, m, o1, o2); };
    a.AddMassText = [v](const TPoint3D& p, const std::string& s, int f71) {
        return v->AddMassText(p, s, f71);
    };
    a.MassTextHeight = [v] { return v->GetMassTextHeight(); };
    a.AddRoundArrow = [v](const TPoint3D& ex, int seg, double a0, double a1, double r, double rs, double rt,
                          double lt,
                          const TPoint3D& p) { return v->AddRoundArrow(ex, seg, a0, a1, r, rs, rt, lt, p); };
    a.PinText = [v](const TMText_* t, const TPoint3D& p1, const TPoint3D& p2) { v->PinText(t, p1, p2); };
    return a;
}

// ---- the operations the channel positions refine ----

void TCustomAnbauteil::BuildDruckflaeche(const TPositionGrafik&, const TGenericDoubleList&,
                                         const TGrafikAdders&) {}
void TCustomAnbauteil::BuildAnbauteil(const TPositionGrafik&, const TDBRail*, const TGenericDoubleList&,
                                      const TGrafikAdders&) {}
void TCustomAnbauteil::BuildAnbauteilErgebnis(const TPositionGrafik&, const TDBRail*,
                                              const TGenericDoubleList&, const TGrafikAdders&) {}
void TCustomAnbauteil::BuildLasten(const TPositionGrafik&, const TDBRail*, const TGenericDoubleList&,
                                   const TGrafikAdders&) {}
void TCustomAnbauteil::DrawLastMass3D(const TLastMass&, const std::string&, const TPositionGrafik&,
                                      const TGenericDoubleList&, const TPoint3D&, TPoint3D&, TPoint3D&,
                                      const TGrafikAdders&) {}
void TCustomAnbauteil::DrawLastMass2D(const TLastMass&, const std::string&, const TPositionGrafik&,
                                      const TGenericDoubleList&, const TPoint3D&, TPoint3D&, TPoint3D&,
                                      const TGrafikAdders&) {}
void TCustomAnbauteil::BuildBetonOben(const TPositionGrafik&, const TArea&, bool, bool,
                                      const TGrafikAdders&) {}
void TCustomAnbauteil::BuildBetonSeite(const TPositionGrafik&, const TArea&, bool, bool,
                                       const TGrafikAdders&) {}
void TCustomAnbauteil::BuildBeton3D(const TPositionGrafik&, const TDBRail*, const TArea&, bool, bool,
                                    const TGrafikAdders&) {}

// ---- concrete dimension chains ----

namespace {

// The measured quantity of a chain: its construction, sort order and the product-mode value.
enum class TBetonMass { Dicke, C11, C12, C21, C22 };

// Name points to a string literal, so the struct can be copied and returned without owning
// anything.
struct TChainName {
    const char* Name;
    int32_t SortOrder;
};
TChainName ChainName(TBetonMass m) {
    switch (m) {
        case TBetonMass::Dicke:
            return {"Massketten_Beton_Dicke", soMassBetondicke};
        case TBetonMass::C11:
            return {"Massketten_Beton_C11", soMassC11};
        case TBetonMass::C12:
            return {"Massketten_Beton_C12", soMassC12};
        case TBetonMass::C21:
            return {"Massketten_Beton_C21", soMassC21};
        case TBetonMass::C22:
            return {"Massketten_Beton_C22", soMassC22};
    }
    // Reached only for a value that is none of the enumerators, since every case above returns.
    return {"", soNone};
}

// The thickness chain is always drawn, an edge chain only when the member has that edge.
bool HasEdge(const TGeometry& g, TBetonMass m) {
    switch (m) {
        case TBetonMass::Dicke:
            return true;
        case TBetonMass::C11:
            return g.HasC1_1();
        case TBetonMass::C12:
            return g.HasC1_2();
        case TBetonMass::C21:
            return g.HasC2_1();
        case TBetonMass::C22:
            return g.HasC2_2();
    }
    return false;
}

// The figure printed on a chain, in the unit of the product mode. It is read from the geometry and
// not measured between the drawn points, which are European millimetres, so changing a point does
// not change the text.
double ModeValue(const TGeometry& g, TBetonMass m) {
    switch (m) {
        case TBetonMass::Dicke:
            return g.Betondicke();
        case TBetonMass::C11:
            return g.C1_1Schiene();
        case TBetonMass::C12:
            return g.C1_2Schiene();
        case TBetonMass::C21:
            return g.C2_1Schiene();
        case TBetonMass::C22:
            return g.C2_2Schiene();
    }
    return 0.0;
}

// Holds references to the chain input's members, so it must remain a local of the operation that
// received that input.
struct TChainDrawing {
    const TPositionGrafik& Position;
    const TGrafikAdders& Adders;

    // Off1 belongs to P1 and Off2 to P2. Where the two points lie at different distances from the
    // dimension line, the caller makes up the difference in Off1 so that both ends reach the same
    // line.
    void Chain(TBetonMass m, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir,
               TMassTextAnchorMode Anchor, double Off1, double Off2, int Flag71) const {
        const TGeometry& g = Position.Position().Geometry();
        // Tested before NewCon, so that a missing edge leaves no empty construction behind.
        if (!HasEdge(g, m)) return;
        const TChainName n = ChainName(m);
        if (Adders.NewCon) Adders.NewCon("", n.Name, n.SortOrder, true);
        // The text needs the point that the chain returns, so without this adder the text is left
        // out as well.
        if (!Adders.AddMassKette) return;
        const TPoint3D at = Adders.AddMassKette(P1, P2, Dir, Anchor, Off1, Off2);
        const std::string text =
            TCustomAnbauteil::FormatWithUnit(TCustomAnbauteil::GetLengthFormat(Position), ModeValue(g, m));
        if (Adders.AddMassText) Adders.AddMassText(at, text, Flag71);
    }
};

}  // namespace

// For cpWand the chains lie in the x-y plane and show the four edge distances without the
// thickness. For the other positions they lie in the x-z plane and show the thickness and the two
// distances along the channel, C2,1 and C2,2.
void TCustomAnbauteil::BuildMassketten2dOben(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    if (!In.ShowMassketten.Contains(smBeton)) return;
    const TChainDrawing d{Position, Adders};
    const TChannelPosition cp = Position.Position().Geometry().ChannelPosition();
    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    const double T = BetondickeEU(Position.Position().Geometry());
    if (cp == cpWand) {
        // P1 sits at the channel end and P2 at the concrete edge, so P1 needs the longer offset.
        // With SR = 150 and A.rechts = 650 the offsets are 650 and 150, and both ends meet at x =
        // 800.
        d.Chain(TBetonMass::C11, {SR, 0, 0}, {A.rechts, A.unten, 0}, kXPlus, amMiddle, A.rechts - SR + 150,
                150, 4);
        d.Chain(TBetonMass::C12, {SR, 0, 0}, {A.rechts, A.oben, 0}, kXPlus, amMiddle, A.rechts - SR + 150,
                150, 4);
        // Both points lie on the lower concrete edge here, so equal offsets are enough.
        d.Chain(TBetonMass::C21, {A.links, A.unten, 1}, {SL, A.unten, 1}, kYMinus, amMiddle, 150, 150, 2);
        d.Chain(TBetonMass::C22, {SR, A.unten, 1}, {A.rechts, A.unten, 1}, kYMinus, amMiddle, 150, 150, 2);
        return;
    }
    // Moves the chains 500 mm in y beyond the lower concrete edge, clear of the member; x and z
    // carry the measured lengths.
    const double yD = A.unten - 500;
    // cpWand has returned above, so the value 4 is left for the positions not named below.
    int dickeFlag = 4;
    if (cp == cpDecke || cp == cpRippeUnten || cp == cpRippeSeitlich)
        dickeFlag = 6;
    else if (cp == cpFrontFaceBracket)
        dickeFlag = 5;
    const int edgeFlag = cp == cpFrontFaceBracket ? 4 : 5;
    d.Chain(TBetonMass::Dicke, {A.rechts, yD, -T}, {A.rechts, yD, 0}, kXPlus, amMiddle, 150, 150, dickeFlag);
    // Points down from z = 0 at the channel and from z = -T at the concrete edge. With T = 200 the
    // offsets are 350 and 150, and both ends meet at z = -350, below the concrete.
    d.Chain(TBetonMass::C21, {SL, yD, 0}, {A.links, yD, -T}, kZMinus, amMiddle, T + 150, 150, edgeFlag);
    d.Chain(TBetonMass::C22, {SR, yD, 0}, {A.rechts, yD, -T}, kZMinus, amMiddle, T + 150, 150, edgeFlag);
}

// The chains lie in the y-z plane, 500 mm in x beyond the right concrete edge. C2,1 and C2,2 run
// along x and have no chain here.
void TCustomAnbauteil::BuildMassketten2dSeite(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    if (!In.ShowMassketten.Contains(smBeton)) return;
    const TChainDrawing d{Position, Adders};
    const TChannelPosition cp = Position.Position().Geometry().ChannelPosition();
    const double T = BetondickeEU(Position.Position().Geometry());
    const double xD = A.rechts + 500;
    int dickeFlag = 4;
    if (cp == cpDecke || cp == cpRippeUnten)
        dickeFlag = 6;
    else if (cp == cpWand || cp == cpRippeSeitlich || cp == cpFrontFaceBracket)
        dickeFlag = 5;
    // For these two positions the C1 texts are anchored at the middle of the chain, otherwise at
    // P2, which is the end at the concrete edge. The front-face bracket is the one case that
    // combines the P2 anchor with flag 4, so anchor and flag cannot be merged into one choice.
    const bool side = cp == cpWand || cp == cpRippeSeitlich;
    const TMassTextAnchorMode c1Anchor = side ? amMiddle : amP2;
    const int c1Flag = side || cp == cpFrontFaceBracket ? 4 : 5;
    d.Chain(TBetonMass::Dicke, {xD, A.oben, -T}, {xD, A.oben, 0}, kYPlus, amMiddle, 150, 150, dickeFlag);
    // C1,1 and C1,2 both start at y = 0, the channel's axis, and run to opposite edges along the
    // underside z = -T.
    d.Chain(TBetonMass::C11, {xD, 0, -T}, {xD, A.unten, -T}, kZMinus, c1Anchor, 150, 150, c1Flag);
    d.Chain(TBetonMass::C12, {xD, 0, -T}, {xD, A.oben, -T}, kZMinus, c1Anchor, 150, 150, c1Flag);
}

// Draws the thickness and all four edge distances. DrawMassLinienUnten moves the thickness and C2
// chains between the lower and the upper edge; the C1 chains stay to the right of the member in
// both cases.
void TCustomAnbauteil::BuildMassketten3d(const TChainInput& In) {
    const TPositionGrafik& Position = In.Position;
    const TArea& A = In.AreaBeton;
    const TGrafikAdders& Adders = In.Adders;
    if (!In.ShowMassketten.Contains(smBeton)) return;
    const TChainDrawing d{Position, Adders};
    const TChannelPosition cp = Position.Position().Geometry().ChannelPosition();
    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    const double T = BetondickeEU(Position.Position().Geometry());
    // Extra distance for the thickness and C2 chains; the C1 chains do not get it.
    const double e = cp == cpRippeSeitlich ? 300 : 0;
    // Both the catalogue row and its European part may be null; the width is then 0 and the C2
    // chains start on the channel's axis.
    double b = In.Rail && In.Rail->EU() ? In.Rail->EU()->Profilbreite() : 0.0;
    // A width that is not finite would otherwise spread into yChannel and from there into the
    // offsets.
    if (!std::isfinite(b)) b = 0.0;
    const bool low = In.DrawMassLinienUnten;
    const double ySide = low ? A.unten : A.oben;
    const TPoint3D dir = low ? kYMinus : kYPlus;
    const double yChannel = low ? -b / 2 : b / 2;
    d.Chain(TBetonMass::Dicke, {A.links, ySide, -T}, {A.links, ySide, 0}, dir, amMiddle, e + 150, e + 150, 9);
    d.Chain(TBetonMass::C11, {SR, 0, 0}, {A.rechts, A.unten, 0}, kXPlus, amMiddle, A.rechts - SR + 150, 150,
            4);
    d.Chain(TBetonMass::C12, {SR, 0, 0}, {A.rechts, A.oben, 0}, kXPlus, amMiddle, A.rechts - SR + 150, 150,
            4);
    // P1 lies at the side of the channel and P2 at the concrete edge, so P1's offset also covers
    // the y distance between them. With b = 50, A.unten = -500, e = 0 and the lower edge chosen,
    // yChannel is -25 and off is 475 + 150 = 625; both ends meet at y = -650.
    const double off = std::fabs(yChannel - ySide) + e + 150;
    d.Chain(TBetonMass::C21, {SL, yChannel, 0}, {A.links, ySide, 0}, dir, amMiddle, off, e + 150, 5);
    d.Chain(TBetonMass::C22, {SR, yChannel, 0}, {A.rechts, ySide, 0}, dir, amMiddle, off, e + 150, 5);
}

// ---- shared routines ----

std::string TCustomAnbauteil::GetForceFormat(const TPositionGrafik& Position) {
    const TProductMode m = Position.Position().ProductMode();
    return std::string(m == pmUSA_imperial ? "0 " : "0.## ") + ForceUnitText(m);
}

// The first blank is where FormatWithUnit cuts, so the mask in front of it must not contain one.
// The same holds for the force and moment formats.
std::string TCustomAnbauteil::GetLengthFormat(const TPositionGrafik& Position) {
    const TProductMode m = Position.Position().ProductMode();
    return std::string(m == pmUSA_imperial ? "0.### " : "0.## ") + LengthUnitText(m);
}

std::string TCustomAnbauteil::GetMomentFormat(const TPositionGrafik& Position) {
    const TProductMode m = Position.Position().ProductMode();
    return std::string(m == pmUSA_imperial ? "0 " : "0.## ") + MomentUnitText(m);
}

// Hands FormatFloat the part before the blank, so that the letters of the unit are not read as
// mask characters: "0.## mm" is cut into "0.##" and " mm". A format without a blank is taken as a
// mask alone, and no unit is added.
std::string TCustomAnbauteil::FormatWithUnit(const std::string& Format, double Value) {
    const size_t blank = Format.find(' ');
    if (blank == std::string::npos) return FormatFloat(Format, Value);
    return FormatFloat(Format.substr(0, blank), Value) + Format.substr(blank);
}

// The sign comes from Value, so Factor is expected not to be negative. With a factor of 10, a
// value of 2 gives 20 and is raised to 100, -3 gives -30 and becomes -100, and -15 gives -150.
int TCustomAnbauteil::GetArrowLength(double Value, double Factor) {
    const double p = Value * Factor;
    // A value that is no finite number gets the shortest arrow rather than an endless one.
    if (!std::isfinite(p)) return Value < 0 ? -100 : 100;
    // The clamp comes before the conversion because a double outside the range of int must not be
    // cast; 1e9 still fits.
    const double r = RoundHalfEven(std::clamp(p, -1e9, 1e9));
    if (Value >= 0) return r < 100 ? 100 : static_cast<int>(r);
    return r > -100 ? -100 : static_cast<int>(r);
}

// The comparison is exact, so a tiny load other than 0 still gets an arrow of length 100.
int TCustomAnbauteil::LoadArrowLength(double Value, double Factor) {
    return Value == 0.0 ? 0 : GetArrowLength(Value, Factor);
}

void TCustomAnbauteil::GetEntityExtents(TCAD_Entity* Entity, TPoint3D& MaxPoint, TPoint3D& MinPoint) {
    if (!Entity) return;
    // The box starts inverted, the maximum at the smallest value and the minimum at the largest,
    // so that the first real point replaces both.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    // The entity fills local values first, so a failed query leaves the caller's extents as they
    // were.
    if (!Entity->max_min_extents(emax, emin)) return;
    MaxPoint3D(MaxPoint, emax);
    MinPoint3D(MinPoint, emin);
}

// Joins neighbouring points of both lists into four-cornered faces. The construction is opened
// even when the lists are too short to give a face.
void TCustomAnbauteil::BuildBetonkante(const TPoint3DList& ListA, const TPoint3DList& ListB,
                                       const std::string& aConstr, int32_t aSortOrder,
                                       const TGrafikAdders& Adders) {
    if (Adders.NewCon) Adders.NewCon("", aConstr, aSortOrder, true);
    if (!Adders.AddSolid) return;
    // The shorter list decides: 5 and 4 points give 3 faces, and fewer than 2 points in either
    // give none.
    const int n = std::min(ListA.Count(), ListB.Count());
    for (int i = 0; i + 1 < n; ++i) {
        const TPoint3D a0 = ListA.GetItem(i), a1 = ListA.GetItem(i + 1);
        const TPoint3D b0 = ListB.GetItem(i), b1 = ListB.GetItem(i + 1);
        // The plane is taken from a0, a1 and b0 alone; b1 is assumed to lie in it, which holds for
        // parallel lists.
        const TPoint3D cross = CrossProduct(SubPoint3D(a1, a0), SubPoint3D(b0, a0));
        // A face without area has no plane to lie in.
        if (VectorLengthSqr(cross) <= 0.0) continue;
        const TPoint3D nrm = NormalizeVector(cross);
        // The corners run once round the face, along A and back along B.
        TFourPoints c{a0, a1, b1, b0};
        // A solid's corners are given in the coordinate system of its extrusion, so the world
        // points are converted with the same normal that AddSolid receives.
        for (TPoint3D& p : c) p = CADUtilitiesGL::WcsPointToOcs(nrm, p);
        if (TSolid_* s = Adders.AddSolid(7, c, nrm)) s->SetPrivateBrush("Betonkante");
    }
}

// ---- the important-point registry ----

bool TVeryImportantPoints::GetVIP(int aKey, TPoint3D& aValue) const {
    // Searched with find, so that asking for an unknown id adds no entry to the map.
    const auto it = FPoints.find(aKey);
    if (it == FPoints.end()) return false;
    aValue = it->second;
    return true;
}

// GetVIP leaves its argument alone when the id is missing, so the preset zero point is the result
// both without a registry and without a registered origin.
TPoint3D TCustomAnbauteil::LoadOrigin() const {
    TPoint3D origin{0, 0, 0};
    if (FPoints) FPoints->GetVIP(kVIPLastUrsprung, origin);
    return origin;
}
