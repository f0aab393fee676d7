/*
 * Turns a spline's control points, or its fit points when it has no control points, into a cached
 * polyline, and uses that polyline for drawing, extents and picking. Setters and change
 * notifications only mark the cache dirty; the next call to SplinePoints() rebuilds it through
 * RecomputeSplinePoints() and Evaluate(). That read can also rewrite the fit points, control
 * points and knots, so code that needs the control points of a fit-point spline must read the
 * curve first. Picking maps the cached points to the screen through PickMatrix(). Registrations at
 * the end supply the default spline and the outline that patterned line types follow.
 */
#include "CADSpline.h"

#include <GL/gl.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "Containment.h"
#include "EntityHelpers.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADEntities::kEndpointBit;
using CADEntities::kMidpointBit;
using CADEntities::kSame;
using CADEntities::Win2D;
using CADUtilities::AddPoint3D;
using CADUtilities::Distance3D;
using CADUtilities::FitPointsToControlPoints;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::NurbsToPoint3DList;
using CADUtilities::Point2DInRect;
using CADUtilities::PointInPolygon;
using CADUtilities::SamePoint3D;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorLength;

namespace {

// How far the point before each new fit point is set back towards its predecessor.
constexpr double kFitSetBack = 1e-5;

}  // namespace

TSpline_::TSpline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P3_,
                   const TPoint3D& P4_, int32_t Degree_, uint8_t SplineFlag_, int16_t ColIndex,
                   int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   uint8_t EntityKind_, const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0.0, ParentEntityList_, EntityKind_,
                  Entityhandle),
      FP3(P3_),
      FP4(P4_),
      FSplineFlag(SplineFlag_),
      FDegree(Degree_) {}

TSpline_::~TSpline_() = default;

// ---- properties ----------------------------------------------------------------------------

const TPointList& TSpline_::SplinePoints() {
    // A new spline starts with the dirty mark set, so its first read computes the curve. The
    // returned reference is to the cache itself and its contents change at the next rebuild.
    if (FSplineOptions.Contains(TSplineOption::soPointsDirty)) RecomputeSplinePoints();
    return FSplinePoints;
}

void TSpline_::SetControlPoints(const TPointList4D& Value) {
    FControlPoints = Value;
    Changed();
}

void TSpline_::SetFitPoints(const TPointList& Value) {
    FFitPoints = Value;
    Changed();
}

void TSpline_::SetKnotValue(const TDoubleArray& Value) {
    FKnotValue = Value;
    Changed();
}

void TSpline_::SetSplinePoints(const TPointList& Value) {
    FSplinePoints = Value;
    Changed();
}

// The tangents enter the curve only when control points are fitted. Once control points exist, a
// new P3 or P4 marks the cache dirty but the rebuild evaluates the same control points;
// calcDeBoor() is what fits them again.
void TSpline_::SetP3(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP3, kSame)) return;
    FP3 = Value;
    Changed();
}

void TSpline_::SetP4(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP4, kSame)) return;
    FP4 = Value;
    Changed();
}

#define SPLINE_SETTER(Name, Field, Type) \
    void TSpline_::Set##Name(Type Value) { SetAndNotify(Field, Value); }
SPLINE_SETTER(Degree, FDegree, int32_t)
SPLINE_SETTER(SplineFlag, FSplineFlag, uint8_t)
SPLINE_SETTER(KnoteTolerance, FKnoteTolerance, double)
SPLINE_SETTER(ControlPointsTolerance, FControlPointsTolerance, double)
SPLINE_SETTER(FitTolerance, FFitTolerance, double)
#undef SPLINE_SETTER

void TSpline_::NotifyChange(const void* Sender) {
    // Every change dirties the cache, whichever field it came from. Move_() avoids this override
    // because it shifts the cached points itself.
    TCAD_Entity::NotifyChange(Sender);
    FSplineOptions.Include(TSplineOption::soPointsDirty);
}

// ---- the curve ---------------------------------------------------------------------------------

void TSpline_::Evaluate(TPointList& Out) const {
    // When the tessellation fails, Out stays as the caller passed it; RecomputeSplinePoints()
    // passes an empty list, so a failure gives an empty curve.
    TPoint3DList Curve;
    if (NurbsToPoint3DList(FFitPoints, FControlPoints, FKnotValue, FDegree, 0.001, Curve))
        Out = Curve.ToPointList();
}

// Grows the fit one point per pass. The caller guarantees at least one fit point. Knots always
// number four more than control points, as a cubic needs: three fit points end as 4 fit points, 6
// control points and 10 knots.
void TSpline_::BuildFromFitPoints() {
    const TPointList F = FFitPoints;
    const TPoint4D F0{F[0].x, F[0].y, F[0].z, 1.0};
    TPointList Fit{F[0], F[0]};
    TPointList4D Control(4, F0);
    TDoubleArray Knots(8, 0.0);
    // Each new fit point is preceded by a point set back a hair towards the one before, which
    // gives the cubic the end condition the drawing format's fitted splines show.
    for (size_t j = 1; j < F.size(); ++j) {
        const TPoint3D& Fj = F[j];
        const TPoint3D& Before = Fit[Fit.size() - 2];
        // Drops the previous exact fit point, leaving only its set-back twin. For (0,0), (10,0),
        // (10,5) the list after pass one is (0,0), (9.99999,0), (10,0), and after pass two (0,0),
        // (9.99999,0), (10,4.99999), (10,5).
        TPointList NewFit(Fit.begin(), Fit.end() - 1);
        TPoint3D Back = Fj;
        const TPoint3D Towards = SubPoint3D(Before, Fj);
        const double Len = VectorLength(Towards);
        // A fit point that repeats the one before has no direction to step in; skipping it avoids
        // a division by zero and leaves Back equal to the point.
        if (Len > 0.0) {
            Back.x += Towards.x / Len * kFitSetBack;
            Back.y += Towards.y / Len * kFitSetBack;
        }
        NewFit.push_back(Back);
        NewFit.push_back(Fj);
        Control.push_back({Fj.x, Fj.y, Fj.z, 1.0});
        TDoubleArray NewKnots(4, 0.0);
        // Inner knots are running chord lengths, leaving out the last, tiny chord from Back to Fj.
        // In the example above they are about 10 and 15.
        for (size_t i = 0; i + 2 < NewFit.size(); ++i)
            NewKnots.push_back(NewKnots.back() + Distance3D(NewFit[i + 1], NewFit[i]));
        // The end knot lies one past the last inner knot and is repeated four times to clamp the
        // curve's end, about 16 in the example.
        const double End = NewKnots.back() + 1.0;
        for (int k = 0; k < 4; ++k) NewKnots.push_back(End);
        FitPointsToControlPoints(Control, NewFit, NewKnots, NullPoint3D, NullPoint3D);
        Fit = std::move(NewFit);
        Knots = std::move(NewKnots);
    }
    // Closing moves the last fit point and control point onto the first, so the end knot must span
    // the real closing chord rather than 1. In the example that chord runs from (10,4.99999) to
    // (0,0), about 11.18, which makes the four end knots about 26.18.
    if (FSplineFlag == 1) {
        Fit.back() = F[0];
        Control.back() = F0;
        const size_t Inner = Knots.size() - 4;
        Knots[Inner] = Knots[Inner - 1] + Distance3D(Fit[Fit.size() - 1], Fit[Fit.size() - 2]);
        for (size_t k = Inner + 1; k < Knots.size(); ++k) Knots[k] = Knots[Inner];
    }
    // The passes above fit with zero tangents; the stored ones are applied only here, to the
    // finished point list.
    FitPointsToControlPoints(Control, Fit, Knots, FP3, NegateVector(FP4));
    // Storing control points makes later rebuilds take the control-point branch, so the set-back
    // is not applied a second time to the already changed fit points.
    FFitPoints = std::move(Fit);
    FControlPoints = std::move(Control);
    FKnotValue = std::move(Knots);
}

// One or two control points give an empty curve, even if fit points exist. The dirty mark is
// cleared in that case too, so nothing is retried until the next change.
void TSpline_::RecomputeSplinePoints() {
    FSplinePoints.clear();
    TPointList Curve;
    if (FControlPoints.size() > 2) {
        Evaluate(Curve);
    } else if (FControlPoints.empty() && !FFitPoints.empty()) {
        BuildFromFitPoints();
        Evaluate(Curve);
    }
    FSplinePoints = std::move(Curve);
    FSplineOptions.Exclude(TSplineOption::soPointsDirty);
}

void TSpline_::calcDeBoor(int s) {
    (void)s;
    // Fits the present arrays as they are, without the set-back points or new knots of
    // BuildFromFitPoints(), so fit points and knots must already match.
    FitPointsToControlPoints(FControlPoints, FFitPoints, FKnotValue, FP3, NegateVector(FP4));
    FSplineOptions.Include(TSplineOption::soPointsDirty);
    RecomputeSplinePoints();
}

// ---- drawing -------------------------------------------------------------------------------

void TSpline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // Pops the matrix on the early return for patterned line types as well.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } Pop;
    const TCAD_LType* LType = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    // This path returns before the entity matrix is multiplied in, because the outline registered
    // below already delivers world points.
    if (LType && LType->Linestyle.Flag73 != 0 && !LType->Handle.empty()) {
        DrawLineTypeEntities(LType, rci, ParentDrawStates.ParentChoosed);
        return;
    }
    // Matrices here are in row-vector form, so their row-by-row storage is the column order OpenGL
    // reads and no transpose is needed.
    if (const Matrix* M = OCS_WCS()) glMultMatrixd(&M->val[0][0]);
    // Drawn from the curve as it is now: set control points show without a zoom first.
    const TPointList& Points = SplinePoints();
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& P : Points) glVertex3d(P.x, P.y, P.z);
    glEnd();
}

void TSpline_::CalcExtents() {
    const TPointList& Points = SplinePoints();
    const Matrix* M = OCS_WCS();
    const Matrix W = M ? *M : IdentityMatrix;
    // Starting inverted lets the first point set both corners.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    for (const TPoint3D& P : Points) {
        const TPoint3D Q = TransformPoint(P, W);
        MaxPoint3D(Max, Q);
        MinPoint3D(Min, Q);
    }
    // An empty curve leaves the previous extents alone, since the inverted start values are no
    // box.
    if (!Points.empty()) {
        TCAD_Document* Doc = Document();
        if (Doc && Doc->Globals().SPLFrame == 1)
            for (const TPoint4D& C : FControlPoints) {
                MaxPoint3D(Max, {C.x, C.y, C.z});
                MinPoint3D(Min, {C.x, C.y, C.z});
            }
        SetExtents(Max, Min);
    }
}

// ---- picking -------------------------------------------------------------------------------

Matrix TSpline_::PickMatrix(const TFangContextInfo& FCI) {
    const Matrix* Own = OCS_WCS();
    const Matrix W = Own ? *Own : IdentityMatrix;
    return FCI.OCS ? MatrixMultiply(W, *FCI.OCS) : W;
}

// Tests the curve's segments, not its interior. A closed spline also gets the segment from its
// last point back to its first.
bool TSpline_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    const TPointList& Points = SplinePoints();
    if (Points.size() < 2 || !FCI.map_fn) return false;
    const Matrix M = PickMatrix(FCI);
    TWinPoint Prev = FCI.map_fn(Points[0], &M);
    for (size_t i = 1; i < Points.size(); ++i) {
        const TWinPoint Next = FCI.map_fn(Points[i], &M);
        if (SegmentTouchesWinRect(Prev, Next, RectP1, RectP2)) return true;
        Prev = Next;
    }
    return Closed() && SegmentTouchesWinRect(Prev, FCI.map_fn(Points[0], &M), RectP1, RectP2);
}

bool TSpline_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    const TPointList& Points = SplinePoints();
    if (!FCI.map_fn) return false;
    const Matrix M = PickMatrix(FCI);
    TWinPoint TopLeft, BottomRight;
    // The two corners may come in any order, as when a selection is dragged leftwards.
    NormalizeWinRect(RectP1, RectP2, TopLeft, BottomRight);
    for (const TPoint3D& P : Points)
        if (!Point2DInRect(Win2D(FCI.map_fn(P, &M)), Win2D(TopLeft), Win2D(BottomRight))) return false;
    return true;
}

// Works in screen coordinates with z set to 0; an open spline, or one with fewer than three
// points, contains nothing.
bool TSpline_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!Closed() || !FCI.map_fn) return false;
    const TPointList& Points = SplinePoints();
    if (Points.size() < 3) return false;
    const Matrix M = PickMatrix(FCI);
    TPointList Outline;
    Outline.reserve(Points.size());
    for (const TPoint3D& P : Points) {
        const TWinPoint w = FCI.map_fn(P, &M);
        Outline.push_back({static_cast<double>(w.X), static_cast<double>(w.Y), 0.0});
    }
    return PointInPolygon({static_cast<double>(p.X), static_cast<double>(p.Y), 0.0}, Outline);
}

void TSpline_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    const int h = FCI.Fangrectwidth / 2;
    // Besides filtering by distance, this call rebuilds a dirty curve, so the control points read
    // below exist for a fit-point spline too, and it returns false without a map_fn, so Offer can
    // call it freely. With a Fangrectwidth of 11, h is 5 on each side.
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    Fangresult.EList.push_back(this);
    // An excluded spline is still listed as touched but offers no snap points.
    if (FCI.ExcludeEntity == this || !Document()) return;
    const Matrix M = PickMatrix(FCI);
    Matrix World = PickMatrix(TFangContextInfo{});
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        World = MatrixMultiply(World, ParentEntityList()->parentMatrix());
    const int32_t OSMode = Document()->Globals().OSMode;
    // Own is in the spline's coordinates: M takes it to the screen for the distance check, World
    // gives the point reported to the caller.
    auto Offer = [&](const TPoint3D& Own, int32_t Bit) {
        if (Check_closest_vertex(FCI.map_fn(Own, &M), P_, Fangresult, Bit, TransformPoint(Own, World)))
            Fangresult.Entity = this;
    };
    const size_t n = FControlPoints.size();
    if ((OSMode & kEndpointBit) && n >= 2) {
        // Offers the two control points at either end, so 0, 1, 4 and 5 of six. With three, index
        // 1 is merely offered twice; the n >= 2 check keeps n - 2 from wrapping around.
        for (size_t i : {size_t{0}, size_t{1}, n - 2, n - 1}) {
            const TPoint4D& C = FControlPoints[i];
            Offer({C.x, C.y, C.z}, kEndpointBit);
        }
    }
    if (OSMode & kMidpointBit) {
        const TPointList& Points = SplinePoints();
        // The middle is taken by point count, not by arc length: index 50 of 101 points.
        if (!Points.empty()) Offer(Points[Points.size() / 2], kMidpointBit);
    }
}

bool TSpline_::IsIntersection(const TWinPoint&, int, const TFangContextInfo&, TFangResult&) { return false; }

// P3 and P4 are directions, so a translation leaves them unchanged, as it does the weights and
// knots.
void TSpline_::Move_(const TPoint3D& d) {
    for (TPoint3D& P : FSplinePoints) P = AddPoint3D(P, d);
    for (TPoint4D& C : FControlPoints) {
        C.x += d.x;
        C.y += d.y;
        C.z += d.z;
    }
    for (TPoint3D& P : FFitPoints) P = AddPoint3D(P, d);
    // The moved cache is the moved curve: the base's notification keeps it.
    const bool WasDirty = FSplineOptions.Contains(TSplineOption::soPointsDirty);
    TCAD_Entity::NotifyChange(this);
    // A cache that was stale before the move stays marked, because shifting stale points does not
    // make them current.
    if (!WasDirty) FSplineOptions.Exclude(TSplineOption::soPointsDirty);
}

void TSpline_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    auto* S = dynamic_cast<const TSpline_*>(&Source);
    if (!S) return;
    // The source's curve as its getter gives it.
    FSplinePoints = const_cast<TSpline_*>(S)->SplinePoints();
    // Copied after the source's getter has run, since that read may have just built these arrays
    // from the source's fit points.
    FControlPoints = S->FControlPoints;
    FFitPoints = S->FFitPoints;
    FP3 = S->FP3;
    FP4 = S->FP4;
    FSplineFlag = S->FSplineFlag;
    FDegree = S->FDegree;
    FKnotValue = S->FKnotValue;
    FKnoteTolerance = S->FKnoteTolerance;
    FControlPointsTolerance = S->FControlPointsTolerance;
    FFitTolerance = S->FFitTolerance;
    NotifyChange(this);
}

namespace {
std::unique_ptr<TCAD_Entity> NewSpline(TCAD_EntityList& List) {
    return std::make_unique<TSpline_>(1, 1.0, true, ZAxis3D, NullPoint3D, NullPoint3D, 3, 0, 0, 0, 0, &List);
}
}  // namespace

CAD_REGISTER_ENTITY_KIND(Spline, EntityKind::Spline, NewSpline)

namespace {
// A patterned line type walks the cached curve like a polyline.
const bool SplineOutline = [] {
    // The constant exists only so that this registration runs during static initialisation.
    // Returning false refuses an outline for another entity type or a curve with fewer than two
    // points.
    RegisterLineTypeOutline(EntityKind::Spline,
                            [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
                                auto* S = dynamic_cast<TSpline_*>(&E);
                                if (!S) return false;
                                const TPointList& Points = S->SplinePoints();
                                if (Points.size() < 2) return false;
                                const Matrix* M = S->OCS_WCS();
                                for (const TPoint3D& P : Points)
                                    World.push_back(M ? TransformPoint(P, *M) : P);
                                Kind = TLineTypeOutline::Polyline;
                                return true;
                            });
    return true;
}();
}  // namespace
