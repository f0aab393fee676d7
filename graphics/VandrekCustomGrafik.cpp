/*
 * Builds and drives the 3D picture of one position: its channel, reinforcement, loads, attachment
 * part, bolts, dimension chains and concrete. Setters store their input and set FRebuildPending,
 * and the drawing changes when a rebuild runs, through UpdateGrafik or on demand before a
 * highlight, an unselect or a zoom. Rebuild empties the scene, loads rail, anchors and loads,
 * checks the load count against the available sort orders, and then draws group by group. Those
 * sort orders carry the rest: clicks are resolved by them, highlighting and zooming find
 * constructions by them, and the click event reports them together with FLastMassList. The zoom
 * methods first choose which chains are shown, then rebuild, and move the view only if their
 * target is not visible enough.
 */
#include "VandrekCustomGrafik.h"

#include <QCursor>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <locale>
#include <sstream>

#include "AnbauteilFactory.h"
#include "Arrow.h"
#include "CADDocument.h"
#include "CADFang.h"
#include "CADLWPolyline.h"
#include "CADUtilities.h"
#include "CADView.h"
#include "CADZoom.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "GLConversions.h"
#include "Geometry.h"
#include "LoadSymbols.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "Reinforcement.h"
#include "Results.h"
#include "ShownChains.h"
#include "TextProvider.h"
#include "UniCADObject.h"
#include "UserDialogs.h"
#include "VandrekUnits.h"

using CADUtilities::AddPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLengthSqr;

namespace {

// Numbers in the drawing's texts use '.' whatever the user's locale.
std::string Fixed(double Value, int Decimals) {
    std::ostringstream s;
    // The classic locale also leaves out thousands separators, so 1234.5 with two decimals gives
    // "1234.50" on every machine.
    s.imbue(std::locale::classic());
    s.setf(std::ios::fixed);
    s.precision(Decimals);
    s << Value;
    return s.str();
}

// What a bracket's picture frames beside the part and its loads: its own dimensions and load
// labels, and the member's thickness and edge distances across the channel. A picture that left
// out its height or the edges beside it would lose what its page is about.
// clang-format off
const std::vector<int32_t> kFramedWithThePart{
    soAnbauteil, soSchrauben, soMassBetondicke, soMassC11, soMassC12, soMassAnbauteildicke, soMassAbstand,
    soMassHoehe, soMassUe, soMassDMinusUe, soMassBreite, soMassX1, soMassY1, soMassZ1, soMassLaschenabstand,
    soMassDruckleisteBreite, soMassDruckleisteAbstand, soMassSchraubenabstand,
    soLastN, soLastVz, soLastVy, soLastMx, soLastMy, soLastMz};
// clang-format on

}  // namespace

// ---- click priorities ----

std::optional<int> TVandrekCustomGrafik::TFangPriorities::PriorityOf(int32_t aSortOrder) const {
    // An order that was never registered yields nullopt rather than a low number, so callers can
    // tell "no priority" from "lowest priority".
    const auto it = FDict.find(aSortOrder);
    if (it == FDict.end()) return std::nullopt;
    return it->second;
}

// Reduces the constructions under a click to those of the highest-priority kind. With a bolt, the
// attachment and concrete under the cursor, the bolt wins because its order was registered later,
// and the other two are removed. Returns false and leaves the list untouched if it is empty,
// nothing is registered, or no node has a priority.
bool TVandrekCustomGrafik::TFangPriorities::ResolvePriorities(
    std::vector<TUniversalCADObject*>& aSelectedConstructions) const {
    if (aSelectedConstructions.empty() || FDict.empty()) return false;
    int best = -1;  // below every registered priority
    const TUniversalCADObject* winner = nullptr;
    for (const TUniversalCADObject* node : aSelectedConstructions) {
        std::optional<int> p = PriorityOf(node->SortOrder);
        // A node without a priority of its own borrows its parent's, so a part inside a registered
        // construction still competes.
        if (!p && node->ParentObject()) p = PriorityOf(node->ParentObject()->SortOrder);
        if (!p) continue;
        // Strictly higher only: the first of equal priorities stays.
        if (*p > best) {
            best = *p;
            winner = node;
        }
    }
    if (!winner) return false;
    // Copied before the erase, because the erase shifts the list's elements while the predicate is
    // still comparing against this order.
    const int32_t so = winner->SortOrder;
    std::erase_if(aSelectedConstructions, [so](const TUniversalCADObject* n) {
        if (n->SortOrder == so) return false;
        // Children whose parent carries the winning order stay too. The comparison uses the
        // winner's own sort order, even where its priority came from its parent.
        return !(n->ParentObject() && n->ParentObject()->SortOrder == so);
    });
    return true;
}

// ---- life cycle ----

TVandrekCustomGrafik::TVandrekCustomGrafik(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib,
                                           bool Antialiasing)
    : TPraxorCustomGrafik(ParentPanel, MathLib, Antialiasing) {
    // From lowest to highest: concrete, reinforcement, channel, attachment, bolts, loads, labels
    // and dimensions.
    // clang-format off
    for (int32_t so : {soBeton, soBetonRippe, soBetonkanteC11, soBetonkanteC12, soBetonkanteC21, soBetonkanteC22,
                       soBewehrungFeld, soBewehrungZug, soBewehrungQuer,
                       soSchiene, soAnbauteil, soSchrauben,
                       soLasten, soLastenReserve11, soLastenReserve12, soLastMassHintergrund,
                       soMassketten, soMassSchieneLaenge, soMassAnbauteildicke, soMassAbstand, soMassBetondicke,
                       soMassBetondeckung, soMassC11, soMassC12, soMassC21, soMassC22, soMassQuerAbstand,
                       soMasskettenLasten})
        FPriorities.AddSortOrder(so);
    // clang-format on
    FDontSelect = {soLasten, soLastenReserve11, soLastenReserve12, soLastMassHintergrund, soMasskettenLasten};
}

TVandrekCustomGrafik::~TVandrekCustomGrafik() = default;

// The model is read again through the kept pointer on each rebuild and for the view direction, so
// it must stay alive until another position or null is set. FPosition is built from it here and
// supplies the drawing's geometry. With null, the next rebuild leaves an empty scene.
void TVandrekCustomGrafik::SetPosition(const TPosition* Value) {
    FPositionModel = Value;
    if (Value)
        FPosition.emplace(*Value);
    else
        FPosition.reset();
    FRebuildPending = true;
}

// The catalogues are held by pointer and must outlive their use here. Each may be null: without a
// rail catalogue no rail is found and nothing is drawn, and without a screw catalogue the chains
// fall back to a default diameter.
void TVandrekCustomGrafik::SetCatalogues(const TDBRailsList* Rails, const TDBRailsLengthlist* RailLengths,
                                         const TDBScrewslist* Screws,
                                         const TDBScrewConnectionlist* ScrewConnections) {
    FRailDB = Rails;
    FRailLengthDB = RailLengths;
    FScrewDB = Screws;
    FScrewConnectionDB = ScrewConnections;
    FRebuildPending = true;
}

void TVandrekCustomGrafik::SetShowMassketten(TShowMassketten Value) {
    // The request is first adjusted to the current role, and only then compared. A request that
    // comes to the same set of chains therefore costs no rebuild.
    Value = ShownChains(Value, FIsErgebnisGrafik);
    if (Value == FShowMassketten) return;
    FShowMassketten = Value;
    FRebuildPending = true;
}

void TVandrekCustomGrafik::SetIsErgebnisGrafik(bool Value) {
    if (Value == FIsErgebnisGrafik) return;
    // The role must be set before the chains are chosen, since SetShowMassketten filters them by
    // this flag.
    FIsErgebnisGrafik = Value;
    SetShowMassketten(ChainsOfRole(Value));
    // Set even if the chains stay the same, because the role also decides which loads and which
    // reinforcement are drawn.
    FRebuildPending = true;
}

// Read from the model at every call, so a changed channel position takes effect without calling
// SetPosition again. Without a model it answers cpDecke.
TChannelPosition TVandrekCustomGrafik::ChannelPosition() const {
    return FPositionModel ? FPositionModel->Geometry().ChannelPosition() : cpDecke;
}

// Gives the attachment builders their drawing functions. Load arrows, tolerance marks and
// extension line directions are routed to this object's own methods, so that arrows drawn by a
// builder also update FLastMaxPos. The callbacks capture this object and must not outlive it.
TGrafikAdders TVandrekCustomGrafik::Adders() {
    TGrafikAdders a = TGrafikAdders::Of(*this);
    a.AddPfeil = [this](const TPoint3D& P, const TPoint3D& D, int Length, int Col) {
        AddLastPfeil(P, D, Length, Col);
    };
    a.AddLastToleranz = [this](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, int Col) {
        AddLastToleranz(P1, P2, dP2, Col);
    };
    a.GetMaszHilfslinie = [this](const TPoint3D& Dir) { return GetMaszHilfslinie(Dir); };
    return a;
}

// Creates a new builder at each call for the current channel position. Builders write their named
// points into the shared FPoints, which is how points set while drawing one group reach a later
// one.
std::unique_ptr<TCustomAnbauteil> TVandrekCustomGrafik::Builder(TAnbauteilSlots Slots) const {
    return CreateAnbauteil(ChannelPosition(), Slots, &FPoints);
}

TUniversalCADObject* TVandrekCustomGrafik::NewGroup(const std::string& aName, int32_t aSortOrder) {
    TUniversalCADObject* g = NewBareGroup(aName);
    if (!g) return nullptr;
    g->SortOrder = aSortOrder;
    g->ShellFang = true;
    Document()->SetCurrentGroup(g);
    // Without this, what is drawn next could still be attached to the construction that was
    // current before the group was opened.
    Document()->SetCurrentConstruction(nullptr);
    return g;
}

// ---- rebuilding ----

void TVandrekCustomGrafik::ClearScene() {
    ClearFloor();
    FPoints.Clear();
    // The labels' sort orders refer to the constructions just removed, so the list has to go with
    // them. Otherwise a click could report a load of the previous drawing.
    FLastMassList.clear();
}

void TVandrekCustomGrafik::Rebuild() {
    // Cleared first: clearing unselects, and an unselect rebuilds a pending drawing.
    FRebuildPending = false;
    ClearScene();
    // Both values are gathered anew while drawing. FLastMaxPos only ever grows within a build, so
    // an old value would keep the reach of arrows that no longer exist.
    FLastMaxPos = {0, 0, 0};
    FDrawnExtent = 0;
    // Has to run before the checks below, which rely on the rail and the load list it fills.
    InitData();
    if (FRail && FPosition) {
        // A position with more load points than the sort orders can number is refused before
        // anything is drawn: a half-built drawing would mix up the clicks of loads and labels.
        const int64_t loads = FLastList.Count();
        // The labels are counted only if they will be drawn, so a position whose loads fit is not
        // refused for labels that are switched off.
        const bool labels = FShowMassketten.Contains(smLasten) && DrawsLastMassketten();
        if (loads > soLasten_End - soLasten_Start + 1 ||
            (labels && LastMassCount() > soLastMassketten_End - soLastMassketten_Start + 1)) {
            // The scene has already been cleared, so a refused position shows an empty drawing.
            RefuseTooManyLoads();
            return;
        }
        // No load count is -1, so after a successful build the next refusal is reported again,
        // even for a count that was refused before.
        FRefusedLoadCount = -1;
        // Sets the concrete and reinforcement areas and FDrawnExtent, so it has to come before the
        // groups that take their sizes from them.
        InitAreas();
        BuildLight();
        BuildSchiene();
        BuildBewehrung();
        // No text may cover the load arrows or the edges of the attachment part and the bolts.
        SetKeptClear(TKeptClear::Loads);
        BuildLasten();
        SetKeptClear(TKeptClear::Part);
        BuildAnbauteil();
        // A bolt number stands beside its bolt, not on it.
        BuildSchrauben();
        SetKeptClear(TKeptClear::Nothing);
        BuildMassketten();
        if (labels) BuildLastMassketten();
        BuildBeton();
        // Comes last, when the arrows, edges and chains the texts have to avoid are all in the
        // scene.
        PlaceTexts();
    }
}

void TVandrekCustomGrafik::RefuseTooManyLoads() {
    const int64_t count = FLastList.Count();
    // Rebuilds happen often, for instance on each zoom request with other chains. The message
    // therefore appears once per refused count: repeated rebuilds with the same count stay silent,
    // while one load more or less reports again.
    if (count == FRefusedLoadCount) return;
    FRefusedLoadCount = count;
    if (!FDialogs) return;
    FDialogs->MessageDlg(GetRes(kTextZuvieleLasten), TMsgDlgType::mtError, mbOK);
}

// Rebuilds at once, whether or not a rebuild is pending, and then requests a repaint.
void TVandrekCustomGrafik::UpdateGrafik() {
    Rebuild();
    if (TCAD_View* v = View()) v->Invalidate();
}

// The order matters: a zoom in progress is cancelled first, the matrix is reset before the
// standard turns because these add to it, and ZoomAll fits the picture only after it has been
// turned.
void TVandrekCustomGrafik::ResetView() {
    if (TCAD_Zoom* z = ZoomTool()) z->Zoom_Cancel();
    if (TCAD_View* v = View()) v->Reset_Matrix();
    InitViewDirection();
    ZoomAll();
    if (TCAD_View* v = View()) v->Invalidate();
}

void TVandrekCustomGrafik::Turn(TArtRotation Axis, double Degrees) {
    // Recorded even without a view, so that FStandardRotations describes the whole standard
    // orientation.
    FStandardRotations.emplace_back(Axis, Degrees);
    if (FRecordTurnsOnly) return;
    if (TCAD_View* v = View()) v->RotateAxis(Axis, Degrees);
}

// Finds the standard turns by running InitViewDirection in a mode that records without turning the
// view. The recorded list is saved before and restored after, so the call leaves the drawing's
// state as it was. For cpWand, or without a model, the result is empty.
std::vector<std::pair<TArtRotation, double>> TVandrekCustomGrafik::StandardTurns() {
    const std::vector<std::pair<TArtRotation, double>> kept = FStandardRotations;
    FRecordTurnsOnly = true;
    InitViewDirection();
    FRecordTurnsOnly = false;
    std::vector<std::pair<TArtRotation, double>> turns = FStandardRotations;
    FStandardRotations = kept;
    return turns;
}

void TVandrekCustomGrafik::InitViewDirection() {
    // Cleared before the early return, so turns of a previous position do not remain when there is
    // no model.
    FStandardRotations.clear();
    if (!FPositionModel) return;
    switch (ChannelPosition()) {
        case cpWand:
            break;
        case cpBoden:
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
        case cpGeneralBracket:
            Turn(TArtRotation::rotX, 90);
            break;
        case cpDecke:
        case cpRippeUnten:
        case cpRippeSeitlich:
            Turn(TArtRotation::rotX, -90);
            break;
    }
}

// The rail comes first because the anchor positions depend on it. The lists are emptied even
// without a position, so no anchors or loads of the previous one survive.
void TVandrekCustomGrafik::InitData() {
    InitRail();
    FAnkerList.clear();
    FLastList.clear();
    FMaxLaststellung = nullptr;
    if (!FPosition) return;
    FAnkerList = FPosition->GetAnkerPositionen(FRail, FRailLengthDB);
    InitLastList();
}

void TVandrekCustomGrafik::InitRail() {
    FRail = nullptr;
    if (!FRailDB || !FPositionModel) return;
    FRail = FRailDB->GetRailByGUID(FPositionModel->Channel().Typ());
    // If the catalogue does not know the model's channel, its first rail stands in so that there
    // is something to draw. Only an empty or absent catalogue leaves FRail null.
    if (!FRail && FRailDB->Count() > 0) FRail = FRailDB->Items(0);
}

// The input view shows the loads as entered. The result view shows the governing load arrangement
// found in the results of the chosen channel. If there is no such result or arrangement, the list
// stays empty as InitData left it, and the picture appears without loads.
void TVandrekCustomGrafik::InitLastList() {
    if (!FIsErgebnisGrafik) {
        FLastList = FPosition->GetLastPositionen();
        return;
    }
    const TResult* r = FPositionModel->Results().GetResultByChannelGUID(FPositionModel->Channel().Typ());
    if (!r) return;
    FMaxLaststellung = r->Laststellungslist().GetMaxLaststellung(
        FPositionModel->ReinforcementShear().Bemessungsvorschrift(), true, FAuslastungLimit);
    if (FMaxLaststellung) FLastList = FPosition->GetLastPositionen(*FMaxLaststellung);
}

void TVandrekCustomGrafik::InitAreas() {
    const TDrawingAreas a = FPosition->GetAreas();
    FAreaBeton = a.Beton;
    FAreaBewehrungFeld = a.BewehrungFeld;
    FAreaBewehrungQuer = a.BewehrungQuer;
    // The largest of width, height and thickness of the concrete: 600 by 400 with a thickness of
    // 200 gives 600. ReadableHeight scales its lower limit from it.
    FDrawnExtent = std::max({FAreaBeton.rechts - FAreaBeton.links, FAreaBeton.oben - FAreaBeton.unten,
                             static_cast<double>(BetondickeEU(FPositionModel->Geometry()))});
    // An unusable extent becomes zero, which switches off the lower limit in ReadableHeight
    // instead of passing infinite or NaN text heights on.
    if (!std::isfinite(FDrawnExtent) || FDrawnExtent < 0) FDrawnExtent = 0;
}

// Keeps texts legible in large drawings by raising a height to a fixed share of the drawn extent.
// Heights above that share, and all positive heights when the extent is zero, pass unchanged.
double TVandrekCustomGrafik::ReadableHeight(double Height) const {
    return std::max(Height, kReadableShare * FDrawnExtent);
}

// ---- the groups ----

void TVandrekCustomGrafik::BuildLight() {
    AddConstruction("Light", "Light1", soNone, true);
    AddLight({0, 0, 800}, {0, 0, -1}, 0.007f, 0.0f, 60.0f, 0.0f, 1.0f, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
             TLightStyle::lsOmni);
    AddLight({-300, 400, 800}, NormalizeVector({0, -1, -2}), 0.0f, 0.0f, 60.0f, 0.0f, 0.0f, 0xFFFFFF,
             0xFFFFFF, 0xFFFFFF, TLightStyle::lsParallel);
}

void TVandrekCustomGrafik::BuildSchiene() {
    if (!FRail) return;
    AddConstruction("Schiene", "Schiene1", soSchiene, true);
    const TPoint3D ex{1, 0, 0};
    const double SL = FPosition->SchieneLinks(), SR = FPosition->SchieneRechts();
    // A profile of zero length at each end gives the channel its outline. It is exempt from
    // lighting, so its colour does not change with the view.
    for (double x : {SL, SR}) {
        if (TLWPolyline_* outline = AddChannelProfile(*this, *FRail, {x, 0, 0}, ex, 0.0, M_PI)) {
            outline->SetColIndex(7);
            outline->EnableLightning(false);
        }
    }
    // The body starts 0.05 after the left end and is 0.1 shorter than the channel, so a channel
    // from 0 to 300 gets a body from 0.05 to 299.95. That keeps its end faces from coinciding with
    // the outlines.
    if (TLWPolyline_* body = AddChannelProfile(*this, *FRail, {SL + 0.05, 0, 0}, ex,
                                               LaengeEU(FPositionModel->Channel()) - 0.1, M_PI)) {
        body->SetQZFlag(7);
        body->SetPrivateBrush("Steel");
    }
    // Each anchor is drawn twice, as an unlit outline and as a steel body made with 0.98 instead
    // of 1.0, so that the two do not lie exactly on each other.
    for (double x : FAnkerList) {
        if (TCAD_Entity* outline = AddChannelAnchor(*this, *FRail, {x, 0, 0}, {0, 0, -1}, 1.0, 0.2)) {
            outline->SetQZFlag(0);
            outline->SetColIndex(7);
            outline->EnableLightning(false);
        }
        if (TCAD_Entity* body = AddChannelAnchor(*this, *FRail, {x, 0, 0}, {0, 0, -1}, 0.98, 0.0))
            body->SetPrivateBrush("Steel");
    }
}

void TVandrekCustomGrafik::BuildBewehrung() {
    NewGroup("Bewehrung", soNone);
    // Without the event only the result view shows reinforcement.
    const auto shown = [this](TXPBarType bar) {
        if (FIsErgebnisGrafik) return true;
        // In the input view, reinforcement follows the side bar: a collapsed section hides its
        // bars, an open one shows them.
        return OnXPBarCollapsed && !OnXPBarCollapsed(bar);
    };
    const TPosition& p = *FPositionModel;
    if (p.Reinforcement().Vorhanden() && shown(xpBewehrung)) {
        AddConstruction("", "BewehrungFeld", soBewehrungFeld, true);
        BuildBewehrungFeld();
    }
    if (p.ReinforcementTension().Typ() == rttZulage && shown(xpZug)) {
        AddConstruction("", "BewehrungZugFirst", soBewehrungZug, true);
        BuildBewehrungZug();
    }
    const TReinforcementShear& s = p.ReinforcementShear();
    const TGeometry& g = p.Geometry();
    // These bars need an edge bar or additional reinforcement, a type other than rtbNone, and at
    // least one of the two c1 edges. If any of the three is missing, the construction is not even
    // created.
    const bool hasQuer =
        (s.HasRandstab() || s.HasZulage()) && s.TypZulage() != rtbNone && (g.HasC1_1() || g.HasC1_2());
    if (hasQuer && shown(xpQuer)) {
        AddConstruction("", "BewehrungQuer", soBewehrungQuer, true);
        BuildBewehrungQuer();
    }
}

void TVandrekCustomGrafik::BuildLasten() {
    NewGroup("Lasten", soLasten);
    Builder(TAnbauteilSlots::Anbauteil)->BuildLasten(*FPosition, FRail, FLastList, Adders());
    const TGeometry& g = FPositionModel->Geometry();
    const double t = AnbauteildickeEU(g) + FPosition->AbstandWhenAbstandsmontage();
    // The loads' origin lies at the outer face of the attachment including its stand-off, but at
    // least 30 above the channel: a sum of 12 gives 30, a sum of 45 gives 45.
    FPoints.AddVIP(kVIPLastUrsprung, {0, 0, t > 30 ? t : 30});
}

void TVandrekCustomGrafik::BuildAnbauteil() {
    AddConstruction("Anbauteile", "Anbauteil1", soAnbauteil, true);
    Builder(TAnbauteilSlots::Anbauteil)->BuildAnbauteil(*FPosition, FRail, FLastList, Adders());
}

void TVandrekCustomGrafik::BuildMassketten() { NewGroup("Massketten", soMassketten); }

void TVandrekCustomGrafik::BuildBeton() { NewGroup("Beton", soNone); }

// Takes the diameter from the screw's EU data in every product mode. A missing catalogue, model,
// screw or EU record gives 10, and so does a diameter that is not finite or not positive, so
// callers always get a usable positive value.
double TVandrekCustomGrafik::ChainScrewDiameter(TProductMode) const {
    if (!FScrewDB || !FPositionModel) return 10.0;
    const TDBScrew* screw = FScrewDB->GetScrewByGUID(FPositionModel->Channel().Screw());
    if (!screw || !screw->EU()) return 10.0;
    const double d = screw->EU()->DurchmesserAsValue(screw->Durchmesser());
    return std::isfinite(d) && d > 0 ? d : 10.0;
}

// ---- load arrows ----

void TVandrekCustomGrafik::UpdateLastMaxPos(const TPoint3D& Q) {
    // Each axis keeps the coordinate farthest from zero, with its sign: -80 replaces 50, and 60
    // then changes nothing. As the axes are independent, the result may combine several arrows and
    // need not be the end of any one of them.
    if (std::fabs(Q.x) > std::fabs(FLastMaxPos.x)) FLastMaxPos.x = Q.x;
    if (std::fabs(Q.y) > std::fabs(FLastMaxPos.y)) FLastMaxPos.y = Q.y;
    if (std::fabs(Q.z) > std::fabs(FLastMaxPos.z)) FLastMaxPos.z = Q.z;
}

// Draws one load arrow; the sign of Length decides whether it leaves the given point or arrives at
// it. Whichever it is, the end away from that point is recorded in FLastMaxPos.
void TVandrekCustomGrafik::AddLastPfeil(const TPoint3D& P_, const TPoint3D& D_, int Length, int ColInx) {
    TPoint3D P = P_, D = D_;
    const bool negative = Length < 0;
    if (negative) {
        // The arrow starts at the far end and points back at the given point.
        D = ScaleVector(D, -1.0);
        Length = std::abs(Length);
        // With point (0,0,50), direction (0,0,1) and length -100, the direction becomes (0,0,-1)
        // and the start (0,0,150), so the tip lands on the given point.
        P = SubPoint3D(P, ScaleVector(D, Length));
        UpdateLastMaxPos(P);
    }
    // Loads too small to give an arrow of at least one unit draw nothing.
    if (Length < 1) return;
    if (!negative && VectorLengthSqr(D) > 0.0)
        UpdateLastMaxPos(AddPoint3D(P, ScaleVector(NormalizeVector(D), Length)));
    // The start point is converted to the coordinate system belonging to the arrow's direction, so
    // it must come after the limits above, which are recorded in world coordinates.
    PointToOcs(D, P);
    if (TArrow_* arrow = AddArrow(P, D, 7, 2, 7, 20, Length - 20)) {
        arrow->SetColIndex(static_cast<int16_t>(ColInx));
        arrow->SetSegments(32);
        arrow->EnableLightning(false);
    }
}

void TVandrekCustomGrafik::AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2,
                                           int Color) {
    // A zero offset means there is no tolerance to show, and the end strokes would shrink to
    // points.
    if (dP2.x == 0.0 && dP2.y == 0.0 && dP2.z == 0.0) return;
    AddLine(P1, P2, Color, 1);
    // The end strokes reach the offset to both sides: at (100,0,0) with an offset of (0,5,0), the
    // stroke runs from y = -5 to y = 5.
    AddLine(SubPoint3D(P1, dP2), AddPoint3D(P1, dP2), Color, 1);
    AddLine(SubPoint3D(P2, dP2), AddPoint3D(P2, dP2), Color, 1);
}

// ---- load labels ----

int64_t TVandrekCustomGrafik::LastMassCount() const {
    if (!FPositionModel) return 0;
    const TChannelLoads& loads = FPositionModel->Loads();
    // Design loads need one label per direction, characteristic loads two, one permanent and one
    // variable.
    const int64_t perLoad = loads.Bemessungslasten() ? 3 : 6;
    switch (loads.LoadType()) {
        case ltSingle:
            return perLoad;
        case ltPair:
            return 2 * perLoad;
        case ltRegular:
        case ltnonregular:
            // The extra label per load is its position or spacing. Four loads make 4 * (3 + 1) =
            // 16 labels as design loads and 4 * (6 + 1) = 28 otherwise.
            return FLastList.Count() * (perLoad + 1);
        case ltBracket:
            return 0;
    }
    return 0;
}

double TVandrekCustomGrafik::LabelledLoadPosition(int i, double entered) const {
    // In the result view the label shows where the governing arrangement puts the load. The
    // entered position serves in the input view and whenever that arrangement has no load with
    // this index.
    if (!FIsErgebnisGrafik || !FMaxLaststellung) return entered;
    const TDesignLoadList& loads = FMaxLaststellung->Bemessungslasten();
    if (i < 0 || i >= loads.Count()) return entered;
    const TCustomDesignLoadRoot* load = loads.Items(i);
    return load ? load->x() : entered;
}

namespace {

// A label names its value as the load grid and the papers do: the US factored tension is Nua.
const char* LastMassSymbol(TLastMassWert Kind, bool US) {
    using C = TLoadComponent;
    using P = TLoadPart;
    // lwL is a length and has no load symbol; LastMassText handles it before calling here. Here it
    // would end up in the default branch as a tension.
    switch (Kind) {
        case lwNg:
            return LoadSymbol(C::N, P::Permanent, US);
        case lwNq:
            return LoadSymbol(C::N, P::Variable, US);
        case lwVg:
            return LoadSymbol(C::Vy, P::Permanent, US);
        case lwVq:
            return LoadSymbol(C::Vy, P::Variable, US);
        case lwVd:
            return LoadSymbol(C::Vy, P::Design, US);
        case lwVxd:
            return LoadSymbol(C::Vx, P::Design, US);
        case lwVxg:
            return LoadSymbol(C::Vx, P::Permanent, US);
        case lwVxq:
            return LoadSymbol(C::Vx, P::Variable, US);
        case lwNd:
        default:
            return LoadSymbol(C::N, P::Design, US);
    }
}

}  // namespace

std::string LastMassText(TLastMassWert Kind, TProductMode Mode, TLoadType LoadType, double Value) {
    std::string name =
        Kind == lwL ? (LoadType == ltnonregular ? "x" : "a") : LastMassSymbol(Kind, Mode != pmEurope);
    const bool imperial = Mode == pmUSA_imperial;
    const int decimals = Kind == lwL ? (imperial ? 3 : 0) : (imperial ? 0 : 2);
    const std::string unit = Kind == lwL ? LengthUnitText(Mode) : ForceUnitText(Mode);
    return name + " = " + Fixed(Value, decimals) + " " + unit;
}

// ---- mouse ----

void TVandrekCustomGrafik::EnablePanMode(bool aValue) {
    TPraxorCustomGrafik::EnablePanMode(aValue);
    // Set in both directions, because MouseMoving leaves the cursor alone as long as a pan or
    // rotate mode is on.
    FRotatePanStatus = aValue ? rpsPan : rpsNone;
}

void TVandrekCustomGrafik::EnableRotateMode(bool aValue) {
    TPraxorCustomGrafik::EnableRotateMode(aValue);
    FRotatePanStatus = aValue ? rpsRotate : rpsNone;
}

void TVandrekCustomGrafik::MouseMoving(int X, int Y) {
    TCAD_Zoom* z = ZoomTool();
    TCAD_Fang* f = Fang();
    if (FRotatePanStatus != rpsNone || !z || !f || z->ZoomStatus() != TCADZoom_Status::zsNothing) return;
    const bool hand = f->IsConstructionAtPoint(X, Y, nullptr);
    // The cursor is set only when the hit state changes, not on every mouse move.
    if (hand == FHandCursor) return;
    FHandCursor = hand;
    if (TCAD_View* v = View()) v->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Searches the scene tree depth first, testing a node before its children, and returns null for an
// unknown ID. Results are valid only until the next rebuild, which replaces the nodes.
TUniversalCADObject* TVandrekCustomGrafik::FindNodeByID(int32_t ID) const {
    // A std::function, because the lambda has to call itself for the child lists.
    std::function<TUniversalCADObject*(const TUniversalCADList*)> walk =
        [&](const TUniversalCADList* l) -> TUniversalCADObject* {
        if (!l) return nullptr;
        for (int i = 0; i < l->Count(); ++i) {
            TUniversalCADObject* n = l->GetItem(i);
            if (n->ID() == ID) return n;
            if (n->HasObjectChilds())
                if (TUniversalCADObject* found = walk(n->ChildList())) return found;
        }
        return nullptr;
    };
    return walk(FloorNodes());
}

// The parent counts as well, so an arrow or text inside a load or label group is excluded even
// though its own sort order is not listed.
bool TVandrekCustomGrafik::IsNeverSelected(const TUniversalCADObject* Node) const {
    const auto in = [this](int32_t so) {
        return std::find(FDontSelect.begin(), FDontSelect.end(), so) != FDontSelect.end();
    };
    return in(Node->SortOrder) || (Node->ParentObject() && in(Node->ParentObject()->SortOrder));
}

// Turns the picked IDs into nodes and passes them on. IDs with no node in the current scene are
// dropped. The picked selection is emptied, since HandleClickedConstructions fills it again with
// just what may be selected.
void TVandrekCustomGrafik::ConstructionsSelected(TCAD_Fang* Sender) {
    if (!OnConstructionClicked || !Sender) return;
    std::vector<TUniversalCADObject*> nodes;
    for (int32_t id : Sender->SelectedConstr())
        if (TUniversalCADObject* n = FindNodeByID(id)) nodes.push_back(n);
    Sender->SelectedConstr().clear();
    HandleClickedConstructions(std::move(nodes));
}

void TVandrekCustomGrafik::HandleClickedConstructions(std::vector<TUniversalCADObject*> Nodes) {
    if (!OnConstructionClicked) return;
    TCAD_Fang* f = Fang();
    if (f) f->SelectedConstr().clear();
    TUniversalCADObject* clicked = nullptr;
    std::vector<TUniversalCADObject*> handled;
    // A single hit needs no ranking, so a construction without a registered priority can still be
    // clicked if nothing else lies under the cursor.
    if (Nodes.size() == 1) {
        handled = Nodes;
    } else if (FPriorities.ResolvePriorities(Nodes)) {
        handled = Nodes;
    } else {
        if (TCAD_View* v = View()) v->Invalidate();
        // The click could not be decided: the selection stays empty and the event is not raised.
        return;
    }
    std::vector<TUniversalCADObject*> remaining;
    for (TUniversalCADObject* n : handled) {
        // Taken before the check below so that loads and labels are reported too. With several
        // nodes, the last one handled is the one reported.
        clicked = n;
        // Loads, labels and their backgrounds are reported, never selected.
        if (IsNeverSelected(n)) continue;
        remaining.push_back(n);
        if (f) f->SelectedConstr().push_back(n->ID());
    }
    if (remaining.size() == 1 && remaining.front()->SortOrder == soBewehrungZug)
        HighlightConstruction(soBewehrungZug);
    if (TCAD_View* v = View()) v->Invalidate();
    // Raised last, when selection and repaint are settled, because the handler may change the
    // drawing and so invalidate the nodes.
    if (clicked) OnConstructionClicked(clicked->SortOrder, FLastMassList);
}

// ---- highlight and zoom ----

void TVandrekCustomGrafik::UnSelect(bool aInvalidate) {
    TPraxorCustomGrafik::UnSelect(aInvalidate);
    RebuildIfPending();
}

void TVandrekCustomGrafik::HighlightConstruction(int32_t so) {
    // A pending rebuild would replace the constructions, so it has to happen before they are
    // searched for and highlighted.
    RebuildIfPending();
    // The loads are never selected by a click, but asked for as a whole they light up as their
    // group: the check against the never-selected orders comes after them, or it would hide them.
    if (so == soLasten) {
        HighlightGroup(soLasten, cfAll);
        return;
    }
    if (std::find(FDontSelect.begin(), FDontSelect.end(), so) != FDontSelect.end()) return;
    HighlightSortOrder(so, cfAll);
}

bool TVandrekCustomGrafik::ZoomBeton() {
    SetShowMassketten({smBeton, smRest});
    // The nodes are collected only after this, since a rebuild discards the old ones. The same
    // order holds in the other zoom methods.
    RebuildIfPending();
    UnSelect(false);
    TConstructionList drawing;
    if (const TUniversalCADList* nodes = FloorNodes())
        for (int i = 0; i < nodes->Count(); ++i) drawing.push_back({nodes->GetItem(i), 0.0});
    if (!OutOfSight(drawing)) return false;
    ZoomAll();
    return true;
}

bool TVandrekCustomGrafik::ZoomBewehrungQuer() {
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    TConstructionList list;
    FindConstructions(soBewehrungQuer, FloorNodes(), true, cfFirst, &list);
    return BringIntoSight(list);
}

bool TVandrekCustomGrafik::ZoomBewehrungZug() {
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    TConstructionList list;
    FindConstructions(soBewehrungZug, FloorNodes(), true, cfFirst, &list);
    return BringIntoSight(list);
}

void TVandrekCustomGrafik::FindSortOrders(const std::vector<int32_t>& SortOrders, TConstructionList& List) {
    for (int32_t so : SortOrders) FindConstructions(so, FloorNodes(), true, cfAll, &List);
}

// Zooms only if the constructions lie wholly outside the window, and returns whether the view was
// moved. An empty list never moves it.
bool TVandrekCustomGrafik::BringIntoSight(const TConstructionList& List) {
    if (List.empty() || !OutOfSight(List)) return false;
    ZoomToConstructions(List);
    return true;
}

bool TVandrekCustomGrafik::ZoomSchiene() {
    SetShowMassketten({smSchiene, smBeton, smRest});
    RebuildIfPending();
    TConstructionList list;
    FindSortOrders(
        {soSchiene, soSchrauben, soAnbauteil, soMassSchieneLaenge, soMassAnbauteildicke, soMassAbstand},
        list);
    return BringIntoSight(list);
}

bool TVandrekCustomGrafik::ZoomLasten() {
    SetShowMassketten({smLasten});
    RebuildIfPending();
    TConstructionList group, list;
    FindGroupConstructions(soLasten, cfAll, &group);
    // Tolerance marks and auxiliary lines are left out, because they can reach far beyond the
    // loads and would widen the box that decides on the zoom.
    for (const TConstructionRecord& r : group)
        if (r.Construction->SortOrder != soLastenToleranz && r.Construction->SortOrder != soHilfslinien)
            list.push_back(r);
    // soMassY1 twice, as the list has always been: the zoom takes the union, so it costs nothing.
    FindSortOrders(
        {soLastMassHintergrund, soMassBreite, soMassHoehe, soMassY1, soMassUe, soMassDMinusUe, soMassX1,
         soMassReserve116, soMassY1, soMassReserve122, soMassZ1, soMassStartX, soMassDruckleisteAbstand,
         soMassDruckleisteBreite, soLastN, soLastVz, soLastVy, soSchrauben},
        list);
    return BringIntoSight(list);
}

// Collects the loads, their labels and the part's own dimensions for framing the part. Sort orders
// absent from the current drawing contribute nothing. The IDs belong to the current scene and must
// be fetched again after a rebuild.
TCustomGrafik::TIntegerList TVandrekCustomGrafik::AnbauteilConstructionIDs() {
    RebuildIfPending();
    TConstructionList list;
    FindGroupConstructions(soLasten, cfAll, &list);
    FindGroupConstructions(soMasskettenLasten, cfAll, &list);
    FindSortOrders(kFramedWithThePart, list);
    TIntegerList ids;
    for (const TConstructionRecord& r : list)
        if (r.Construction) ids.push_back(r.Construction->ID());
    return ids;
}

bool TVandrekCustomGrafik::ZoomAndHighlightLast(int32_t aLastIndex) {
    SetShowMassketten({smLasten});
    RebuildIfPending();
    // Loads are numbered from soLasten_Start in list order, so index 0 is the first of that range.
    std::vector<int32_t> sortOrders{aLastIndex + soLasten_Start};
    // The map goes from a label's sort order to its load, so all entries are checked: one load can
    // have several labels.
    for (const auto& [so, mass] : FLastMassList)
        if (mass.LastIndex == aLastIndex) sortOrders.push_back(so);
    TConstructionList list;
    for (int32_t so : sortOrders) FindConstructions(so, FloorNodes(), true, cfAll, &list);
    // The engineer's view stays while the load can be seen in it.
    if (InSight(list)) return false;
    ZoomToConstructions(list);
    return true;
}

// Gives the screen rectangle around the constructions' common 3D box, or nullopt if the view
// cannot project yet or the list has no extent.
std::optional<QRect> TVandrekCustomGrafik::ScreenBox(const TConstructionList& List) {
    TCAD_View* v = View();
    if (!v || !v->CanProject()) return std::nullopt;
    // The limits start reversed, so the first construction sets both. If none contributes, the
    // minimum stays above the maximum and the check below detects it.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    for (const TConstructionRecord& r : List)
        if (r.Construction) r.Construction->UpdateLimits(emax, emin, true);
    if (emin.x > emax.x || emin.y > emax.y || emin.z > emax.z) return std::nullopt;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    // All eight corners are projected, because in a turned view any of them can be the outermost.
    // The bits of the counter choose the side per axis: corner 5, binary 101, takes the maximum x,
    // minimum y and maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const TPoint3D c{corner & 1 ? emax.x : emin.x, corner & 2 ? emax.y : emin.y,
                         corner & 4 ? emax.z : emin.z};
        const TWinPoint s = v->CAD_to_Screen(c);
        left = std::min(left, s.X);
        right = std::max(right, s.X);
        top = std::min(top, s.Y);
        bottom = std::max(bottom, s.Y);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// True only if nothing of the box overlaps the window. In a window 800 wide and 600 high, a box
// from x = 790 to 900 at mid-height still counts as visible. A view that cannot project counts as
// out of sight, so the caller zooms.
bool TVandrekCustomGrafik::OutOfSight(const TConstructionList& List) {
    TCAD_View* v = View();
    if (!v || !v->CanProject()) return true;
    const std::optional<QRect> box = ScreenBox(List);
    if (!box) return false;  // nothing drawn to bring into sight
    return !box->intersects(QRect(0, 0, v->ViewerWidth(), v->ViewerHeight()));
}

// Stricter than the negation of OutOfSight: the whole box has to lie in the window, so the box
// from x = 790 to 900 fails here. A view that cannot project answers false, which again leads to a
// zoom.
bool TVandrekCustomGrafik::InSight(const TConstructionList& List) {
    TCAD_View* v = View();
    if (!v || !v->CanProject()) return false;
    const std::optional<QRect> box = ScreenBox(List);
    if (!box) return true;  // nothing drawn to show
    return box->left() >= 0 && box->top() >= 0 && box->right() <= v->ViewerWidth() &&
           box->bottom() <= v->ViewerHeight();
}
