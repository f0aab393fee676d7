/*
 * Reads a bracket position into plain millimetre values and draws the pieces that the bracket
 * views share. Bolts feeds PlateLeftEdge, while ChannelOverhang and ToleranzEU feed UsableRange,
 * so the place of the plate and the range of its loads come from the same stored data. The drawing
 * functions keep no state of their own: they pass everything to the adder callbacks given to them
 * and skip a step whose callback is empty. Chain and Label open their own construction first; the
 * others add to whatever construction the caller has open.
 */
#include "BracketParts.h"

#include <algorithm>
#include <cmath>

#include "Bracket.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "GLConversions.h"
#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ShortPropAccess.h"
#include "VectorMath.h"

namespace bracket {
using namespace CADUtilities;

namespace {

// A NaN or an infinity would spread into every coordinate computed from it, so it becomes 0 here.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

TPoint3D Ocs(const TPoint3D& Axis, const TPoint3D& P) { return CADUtilitiesGL::WcsPointToOcs(Axis, P); }

std::vector<TBolt> Bolts(const TBracket& Bracket) {
    std::vector<TBolt> out;
    const TBracketScrewPositionList* list = Bracket.BracketScrewPositions();
    if (!list) return out;
    // More bolts than the channel has room for come only from a damaged file.
    const int n = std::min(list->Count(), kMaxDrawnLoads);
    // Missing entries are dropped, so an index into the result counts only the bolts present and
    // may be lower than the index in the stored list.
    for (int i = 0; i < n; ++i)
        if (const TBracketScrewPosition* s = list->Items(i)) out.push_back({xEU(*s), Finite(s->x())});
    return out;
}

double PlateLeftEdge(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist) {
    const TBracket& b = Position.Position().Bracket();
    const std::vector<TBolt> bolts = Bolts(b);
    if (bolts.empty()) return Position.SchieneLinks() + startXEU(b);
    // With the first load point at 400 and the first bolt 50 from the plate edge, the plate starts
    // at 350.
    return Lastlist.GetFirstValue() - bolts.front().x;
}

double ToleranzEU(const TChannelLoads& Loads) {
    // Stored on the loads node (whole millimetres); an older file may hold a floating value.
    constexpr int32_t kTagToleranz = 102;
    int32_t i = 0;
    if (GetShortProp_LongInt(Loads.UO(), kTagToleranz, i)) return i;
    double v = 0.0;
    if (GetShortProp_Double(Loads.UO(), kTagToleranz, v) && std::isfinite(v)) return v;
    return 0.0;
}

double ProfileWidth(const TDBRail* Rail) {
    return Rail && Rail->EU() ? Finite(Rail->EU()->Profilbreite()) : 0.0;
}

// Without channel data the result is 0, and UsableRange then starts from the full length SL to SR.
double ChannelOverhang(const TDBRail* Rail) {
    return Rail && Rail->EU() ? Finite(Rail->EU()->Schienenueberstand()) : 0.0;
}

TUsableRange UsableRange(const TPositionGrafik& Position, const TDBRail* Rail,
                         const TGenericDoubleList& Lastlist) {
    const double SL = Position.SchieneLinks(), SR = Position.SchieneRechts();
    const double ue = ChannelOverhang(Rail);
    TUsableRange r;
    r.lo = SL + ue;
    r.hi = SR - ue;
    r.xmin = Lastlist.empty() ? SR : Lastlist.MinValue();
    r.xmax = Lastlist.empty() ? SL : Lastlist.MaxValue();
    const TChannelLoads& loads = Position.Position().Loads();
    if (loads.LoadType() == ltBracket && loads.Verschiebebereich()) {
        const double tol = ToleranzEU(loads);
        // The tolerance can only narrow the range, never push it into the overhang. With SL 0, SR
        // 1000, overhang 25 and load points at 300 and 700, a tolerance of 50 gives 250 to 750,
        // while 400 leaves 25 to 975.
        r.lo = std::max(r.lo, r.xmin - tol);
        r.hi = std::min(r.hi, r.xmax + tol);
    }
    return r;
}

void TChains::Chain(const std::string& Name, int32_t SortOrder, const TPoint3D& P1, const TPoint3D& P2,
                    const TPoint3D& Direction, double Value, int Flag71, double Offset1, double Offset2,
                    TMassTextAnchorMode Anchor) const {
    if (NewCon) NewCon("", Name, SortOrder, true);
    // The text stands at the point the chain returns, so without a chain there is no text either.
    if (!AddMassKette) return;
    const TPoint3D at = AddMassKette(P1, P2, Direction, Anchor, Offset1, Offset2);
    if (AddMassText)
        AddMassText(at,
                    TCustomAnbauteil::FormatWithUnit(TCustomAnbauteil::GetLengthFormat(Position), Value),
                    Flag71);
}

void TChains::Label(const std::string& Name, int32_t SortOrder, const TPoint3D& P, double Force, int Flag71,
                    int Colour) const {
    if (NewCon) NewCon("", Name, SortOrder, true);
    if (!AddMassText) return;
    const std::string text =
        TCustomAnbauteil::FormatWithUnit(TCustomAnbauteil::GetForceFormat(Position), Force);
    if (TMText_* t = AddMassText(P, text, Flag71)) t->SetColIndex(static_cast<int16_t>(Colour));
}

void BoltNumbers(const std::vector<TBolt>& Bolts, double X0, double dScrew, double z,
                 const TAddTextFunc& AddText) {
    if (!AddText) return;
    for (size_t i = 0; i < Bolts.size(); ++i)
        AddText(std::to_string(i + 1), {X0 + Bolts[i].x, -dScrew - 10, z}, kZPlus, 2, 40, 0);
}

void PressurePoints(const TBracket& Bracket, double xMiddle, const TAddPolyFunc& AddPoly,
                    const TAddCircleFunc& AddCircle) {
    const TPressurePointList* list = Bracket.GetPressurePointList(0);
    if (!list) return;
    std::vector<TPoint3D> pts;
    const int n = std::min(list->Count(), kMaxDrawnLoads);
    for (int j = 0; j < n; ++j)
        if (const TPressurePoint* p = list->Items(j)) pts.push_back({xMiddle + Finite(p->x()), Finite(p->y()), 2});
    if (AddCircle)
        for (const TPoint3D& p : pts)
            if (TCircle_* c = AddCircle(kZPlus, 1, 0, Ocs(kZPlus, p), 0.8)) {
                c->SetColIndex(7);
                c->SetQZFlag(7);
                c->EnableLightning(false);
            }
    if (pts.size() <= 2 || !AddPoly) return;
    const TPoint3D cross = CrossProduct(SubPoint3D(pts[1], pts[0]), SubPoint3D(pts[2], pts[0]));
    // Three points on one line span no plane: the zone has nowhere to lie.
    if (VectorLengthSqr(cross) <= 1e-12) return;
    // All points lie at z = 2, so the normal is +Z or -Z depending on the winding of the first
    // three: (0,0), (10,0), (10,10) gives +Z, the reverse order -Z.
    const TPoint3D nrm = NormalizeVector(cross);
    TPoint3DList ocs;
    // The points must be converted with the same normal that AddPoly receives; for -Z the object x
    // axis runs along world -x, and a mismatch would mirror the zone.
    for (const TPoint3D& p : pts) ocs.Add(Ocs(nrm, p));
    if (TLWPolyline_* zone = AddPoly(253, nrm, ocs, {}, 0, 1)) {
        zone->SetQZFlag(7);
        zone->EnableLightning(false);
    }
}

void BoltRings(double cx, const TAddCircleFunc& AddCircle) {
    if (!AddCircle) return;
    if (TCircle_* outer = AddCircle(kZPlus, 0, 4, Ocs(kZPlus, {cx, 0, 4}), 12)) {
        outer->SetColIndex(7);
        outer->SetQZFlag(7);
        outer->SetSegments(128);
        outer->EnableLightning(false);
    }
    // This circle lies 1 higher and is 0.4 smaller in radius, so a narrow margin of the outer one
    // shows around it.
    if (TCircle_* inner = AddCircle(kZPlus, 0, 4.4, Ocs(kZPlus, {cx, 0, 5}), 11.6)) {
        inner->SetColIndex(252);
        inner->SetQZFlag(7);
        inner->SetSegments(128);
        inner->EnableLightning(false);
    }
}

void DashedLine(const TAddLineFunc& AddLine, const TPoint3D& P1, const TPoint3D& P2, double Scale) {
    if (!AddLine) return;
    // Line type and scale are set on the returned line, and only if one was created.
    if (TLine_* l = AddLine(P1, P2, 7, 1)) {
        l->SetLinetypeID(1);
        l->SetLineTypeScale(Scale);
    }
}

}  // namespace bracket
