/*
 * Draws and picks a leader: a straight or spline path that starts at an arrow head, follows
 * LeaderPoints and can end in a hook line beside an annotation. Sizes come from the leader's
 * dimension style, with the document's global style as the fallback. A change marks the spline
 * dirty. DrawnPath then rebuilds knots, control points and curve points in that order, and
 * BuildList draws the result before adding a triangle or a block as the head. Extents and picking
 * use the stored LeaderPoints, not the drawn path, so the hook line, the arrow head and the
 * spline's bulge have no part in them.
 */
#include "CADLeader.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <numbers>

#include "CADBlocks.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLayer.h"
#include "Containment.h"
#include "EntityHelpers.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADEntities::kEndpointBit;
using CADEntities::kSame;
using CADEntities::UnitOr;
using CADEntities::Win2D;
using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::Distance3D;
using CADUtilities::FitPointsToControlPoints;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::NurbsToPoint3DList;
using CADUtilities::OcsMatrix;
using CADUtilities::OcsToWcs;
using CADUtilities::Point2DInRect;
using CADUtilities::RotationMatrixZ;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleMatrix;
using CADUtilities::ScaleVector;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorAngleXY;

namespace {

// Arrow-head blocks whose drawing starts back from the tip, so the line must too.
const std::array<const char*, 13> kSetBackArrowBlocks = {
    "_ClosedBlank", "_Open",     "_Closed",     "_Origin",      "_Origin2",  "_Open90",   "_Open30",
    "_Dot",         "_DotBlank", "_DatumBlank", "_DatumFilled", "_BoxBlank", "_BoxFilled"};

}  // namespace

TLeader_::TLeader_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex, int32_t LayerID,
                   int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                   const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0.0, ParentEntityList_, EntityKind_,
                  Entityhandle) {}

// ---- properties ------------------------------------------------------------------------------

void TLeader_::SetLeaderPoints(const TPointList& Value) {
    // No comparison here, unlike the generated setters below: assigning an equal list still
    // reports a change.
    LeaderPoints = Value;
    Changed();
}

// Setting an equal value returns before either notification, so it does not force the spline to be
// rebuilt.
#define LEADER_SETTER(Name, Field, Type)   \
    void TLeader_::Set##Name(Type Value) { \
        if (Field == Value) return;        \
        Field = Value;                     \
        NotifyChange(this);                \
        NotifyEntityDataChange(this);      \
    }
// Compares within kSame and keeps the old value when the points match. Repeated nudges smaller
// than the tolerance therefore don't add up unless the caller accumulates them.
#define LEADER_POINT_SETTER(Name, Field)              \
    void TLeader_::Set##Name(const TPoint3D& Value) { \
        if (SamePoint3D(Field, Value, kSame)) return; \
        Field = Value;                                \
        NotifyChange(this);                           \
        NotifyEntityDataChange(this);                 \
    }
LEADER_SETTER(PathType, FPathType, uint8_t)
LEADER_SETTER(ArrowheadOn, FArrowheadon, uint8_t)
LEADER_SETTER(HooklineOnXDir, FHooklineonxdir, uint8_t)
LEADER_SETTER(HasHookLine, Fhashookline, uint8_t)
LEADER_SETTER(AnnoType, Fannotype, int16_t)
LEADER_SETTER(ColorForByBlock, FColorForByBlock, int16_t)
LEADER_SETTER(AnnoHeight, FAnnoheight, double)
LEADER_SETTER(Annowidth, FAnnowidth, double)
LEADER_SETTER(DimstyleObjHandle, FDimstyleObjHandle, const std::string&)
LEADER_SETTER(AnnotationHandle, FAnnotationhandle, const std::string&)
LEADER_POINT_SETTER(TextOffset, FTextOffset)
LEADER_POINT_SETTER(OffsetToBlockInsp, FOffsetToBlockInsPt)
LEADER_POINT_SETTER(XDir, FXdir)
#undef LEADER_SETTER
#undef LEADER_POINT_SETTER

void TLeader_::NotifyChange(const void* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    // Only marks the curve; the refit waits for the next DrawnPath. GetSplinePoints alone would
    // resample the old control points and clear this flag, so DrawnPath has to come first after a
    // change.
    FSplineOptions.Include(TSplineOption::soPointsDirty);
}

// ---- sizes -----------------------------------------------------------------------------------

TCAD_DimStyle* TLeader_::DimStyle() const {
    // Null without a document, and callers also allow for a handle that finds no style; each has
    // its own fallback.
    TCAD_Document* Doc = Document();
    return Doc ? Doc->DimStyles().GetDimStyle_ByHandle(FDimstyleObjHandle) : nullptr;
}

// Scaled arrow length: DIMASZ 2.5 with DIMSCALE 2 gives 5. A style whose product is not positive
// counts as unset and yields to the global style, whose own product is returned unchecked and may
// be 0.
double TLeader_::ArrowSize() const {
    const TCAD_DimStyle* S = DimStyle();
    if (S && S->DIMASZ() * S->DIMSCALE() > 0.0) return S->DIMASZ() * S->DIMSCALE();
    TCAD_Document* Doc = Document();
    if (!Doc) return 0.0;
    const TCAD_DimStyle& D = Doc->Globals().Dimstyle();
    return D.DIMASZ() * D.DIMSCALE();
}

// The sign of DIMGAP is dropped: -0.5 at DIMSCALE 2 gives 1. Unlike ArrowSize, a zero gap in the
// leader's own style is kept and does not fall through to the global style.
double TLeader_::Gap() const {
    const TCAD_DimStyle* S = DimStyle();
    if (S) return std::fabs(S->DIMGAP()) * S->DIMSCALE();
    TCAD_Document* Doc = Document();
    if (!Doc) return 0.0;
    const TCAD_DimStyle& D = Doc->Globals().Dimstyle();
    return std::fabs(D.DIMGAP()) * D.DIMSCALE();
}

// The arrow size without DIMSCALE, used by GetLeaderPoint to shift the end points. It equals
// ArrowSize only while the scale is 1.
double TLeader_::PointOffset() const {
    const TCAD_DimStyle* S = DimStyle();
    if (S && S->DIMASZ() > 0.0) return S->DIMASZ();
    TCAD_Document* Doc = Document();
    return Doc ? Doc->Globals().Dimstyle().DIMASZ() : 0.0;
}

// The fallback depends on the path type: a spline leader takes the global style, a straight one
// the first style in the table, or null when the table is empty. Callers treat null as having no
// arrow block.
TCAD_DimStyle* TLeader_::ArrowStyle() const {
    if (TCAD_DimStyle* S = DimStyle()) return S;
    TCAD_Document* Doc = Document();
    if (!Doc) return nullptr;
    if (FPathType == 1) return &Doc->Globals().Dimstyle();
    return Doc->DimStyles().Count() > 0 ? Doc->DimStyles().Item(0) : nullptr;
}

// ---- the path --------------------------------------------------------------------------------

bool TLeader_::LastSegmentNearlyHorizontal() const {
    // Tests whether the last segment lies within 15 degrees of the x axis of the extrusion's
    // plane, in either direction. Angles above 180 are folded first: 350 becomes 170 and passes,
    // 190 becomes 10 and passes, 100 fails. With fewer than two points there is no segment and the
    // answer is true.
    const size_t n = LeaderPoints.size();
    if (n < 2) return true;
    const TPoint3D& E = Extrusion();
    const TPoint3D A = CADUtilitiesGL::WcsPointToOcs(E, LeaderPoints[n - 2]);
    const TPoint3D B = CADUtilitiesGL::WcsPointToOcs(E, LeaderPoints[n - 1]);
    double Angle = std::fabs(VectorAngleXY(SubPoint3D(B, A)));
    if (Angle > 180.0) Angle -= 180.0;
    return Angle <= 15.0 || Angle >= 165.0;
}

// Gives the point where the drawn line really runs. Inner points and a lone point come back
// unchanged, the two ends may be shifted, and an index out of range yields NullPoint3D.
TPoint3D TLeader_::GetLeaderPoint(int i) const {
    const int n = static_cast<int>(LeaderPoints.size());
    if (i < 0 || i >= n) return NullPoint3D;
    if (n < 2 || (i > 0 && i < n - 1)) return LeaderPoints[static_cast<size_t>(i)];
    const double q = PointOffset();
    if (i == n - 1) {
        const TPoint3D& Last = LeaderPoints[static_cast<size_t>(n - 1)];
        // With an annotation and a steep last segment the end moves by q along the x direction,
        // opposite to the way DrawnPath runs the hook line. DrawnPath lengthens that line to make
        // up for it.
        if (!HasAnnotation() || LastSegmentNearlyHorizontal()) return Last;
        return AddPoint3D(Last, ScaleVector(FXdir, FHooklineonxdir != 0 ? q : -q));
    }
    const TPoint3D& P0 = LeaderPoints[0];
    const TPoint3D& P1 = LeaderPoints[1];
    // A first segment shorter than two arrow lengths keeps its tip, or the set-back would use up
    // most of it. With q = 2.5, a length of 4 stays whole and a length of 5 starts 2.5 further in.
    if (FArrowheadon == 0 || Distance3D(P1, P0) < 2.0 * q) return P0;
    const TPoint3D SetBack = AddPoint3D(P0, ScaleVector(UnitOr(SubPoint3D(P1, P0), NullPoint3D), q));
    const TCAD_DimStyle* S = DimStyle();
    TCAD_Document* Doc = Document();
    if (!S && Doc) S = &Doc->Globals().Dimstyle();
    // "00" stands for no block, where ArrowTriangle supplies the head. For a block, only the names
    // in kSetBackArrowBlocks move the start; a handle that finds no block leaves it at the tip.
    if (S && S->DIMLDRBLK() != "00") {
        const TCAD_Block* Block = Doc ? Doc->Blockliste().GetBlockByHandle(S->DIMLDRBLK()) : nullptr;
        if (!Block) return P0;
        for (const char* Name : kSetBackArrowBlocks)
            if (Block->BlockName() == Name) return SetBack;
        return P0;
    }
    // Without a block, a spline starts at the base of the triangle, while a straight line can run
    // on beneath it to the tip.
    return FPathType == 1 ? SetBack : P0;
}

// Builds the clamped knots of a cubic with n + 2 control points, hence n + 6 values: four zeros,
// running chord lengths, then the total four times. Three points with chords 3 and 4 give 0 0 0 0
// 3 7 7 7 7. With fewer than two points all values stay zero.
void TLeader_::calcKnots() {
    const int n = static_cast<int>(LeaderPoints.size());
    FKnotValue.assign(static_cast<size_t>(std::max(n, 0) + 6), 0.0);
    if (n < 2) return;
    for (int i = 4; i <= n + 1; ++i)
        FKnotValue[i] = FKnotValue[i - 1] + Distance3D(GetLeaderPoint(i - 3), GetLeaderPoint(i - 4));
    // The last chord ends at the stored point, not the shifted one from GetLeaderPoint, because
    // the curve is fitted through the stored point.
    FKnotValue[n + 2] = FKnotValue[n + 1] + Distance3D(LeaderPoints[n - 1], LeaderPoints[n - 2]);
    for (int i = n + 3; i <= n + 5; ++i) FKnotValue[i] = FKnotValue[n + 2];
}

// Fits the control points, so calcKnots must have run for the same number of points; the size test
// below rejects a knot list that is too short. When there is nothing to fit or the fit fails,
// FControlPoints ends up empty and so does the sampled curve.
void TLeader_::calcDeBoor(int s) {
    (void)s;
    const int n = static_cast<int>(LeaderPoints.size());
    FControlPoints.clear();
    if (n >= 2 && static_cast<int>(FKnotValue.size()) >= n + 6) {
        const int m = n - 1;
        // The points the curve passes through: the set-back tip, the inner points, the last point.
        TPointList Fit;
        for (int i = 0; i < m; ++i) Fit.push_back(GetLeaderPoint(i));
        Fit.push_back(LeaderPoints[m]);
        // Weight 1: the evaluation is rational, and weight 0 would put every curve point at the origin.
        FControlPoints.assign(static_cast<size_t>(n + 2), TPoint4D{0, 0, 0, 1});
        // The first and last control points are fixed to the ends of the curve. The other n are
        // left to the fitting, which has n - 2 inner points and two end tangents to meet.
        const TPoint3D& G0 = Fit[0];
        FControlPoints[0] = {G0.x, G0.y, G0.z, 1.0};
        const TPoint3D& Pm = LeaderPoints[m];
        FControlPoints[m + 2] = {Pm.x, Pm.y, Pm.z, 1.0};
        // With an annotation the end tangent is the reverse of the hook direction h in DrawnPath,
        // so the curve runs into the hook line without a kink.
        const TPoint3D Start = UnitOr(SubPoint3D(LeaderPoints[1], G0), NullPoint3D);
        // The fitting takes the end tangent pointing back into the curve.
        const TPoint3D End = HasAnnotation() ? (FHooklineonxdir != 0 ? FXdir : NegateVector(FXdir))
                                             : UnitOr(SubPoint3D(LeaderPoints[m - 1], Pm), NullPoint3D);
        if (!FitPointsToControlPoints(FControlPoints, Fit, FKnotValue, Start, End)) FControlPoints.clear();
    }
    // Forces a resample from the new control points. GetSplinePoints then clears the flag, which
    // keeps DrawnPath from refitting on every draw.
    FSplineOptions.Include(TSplineOption::soPointsDirty);
    (void)GetSplinePoints();
}

const TPointList& TLeader_::GetSplinePoints() {
    if (!FSplineOptions.Contains(TSplineOption::soPointsDirty)) return FSplinePoints;
    FSplinePoints.clear();
    const int n = static_cast<int>(LeaderPoints.size());
    if (FControlPoints.size() > 2 && n >= 2) {
        TPointList Fit;
        for (int i = 0; i < n - 1; ++i) Fit.push_back(GetLeaderPoint(i));
        Fit.push_back(LeaderPoints[static_cast<size_t>(n - 1)]);
        TPoint3DList Curve;
        if (NurbsToPoint3DList(Fit, FControlPoints, FKnotValue, 3, 0.001, Curve))
            FSplinePoints = Curve.ToPointList();
    }
    // Cleared even when sampling produced nothing, so an empty result is also kept until the next
    // change.
    FSplineOptions.Exclude(TSplineOption::soPointsDirty);
    return FSplinePoints;
}

TPointList TLeader_::DrawnPath() {
    TPointList Path;
    const int n = static_cast<int>(LeaderPoints.size());
    if (n == 0) return Path;
    const double g = Gap(), s = ArrowSize();
    // The hook line runs along h: against FXdir when the flag is set, along it otherwise.
    const TPoint3D h = FHooklineonxdir != 0 ? NegateVector(FXdir) : FXdir;
    if (FPathType == 1) {
        // Knots come first because the fitting reads them. All three spline caches are renewed
        // here, behind this one flag.
        if (FSplineOptions.Contains(TSplineOption::soPointsDirty)) {
            calcKnots();
            calcDeBoor(0);
        }
        Path = FSplinePoints;
        if (HasAnnotation())
            Path.push_back(
                AddPoint3D(LeaderPoints[static_cast<size_t>(n - 1)], ScaleVector(h, FAnnowidth + g)));
        return Path;
    }
    Path.push_back(GetLeaderPoint(0));
    for (int i = 1; i + 1 < n; ++i) Path.push_back(LeaderPoints[static_cast<size_t>(i)]);
    if (n < 2) return Path;
    if (HasAnnotation()) {
        const TPoint3D G = GetLeaderPoint(n - 1);
        Path.push_back(G);
        // The extra s cancels the shift made by GetLeaderPoint. At DIMSCALE 1 with arrow size 2.5,
        // width 10 and gap 1, the end point moves back 2.5 and the run is 13.5, so the line still
        // ends 11 past the stored point, as in the nearly horizontal case.
        const double Run = LastSegmentNearlyHorizontal() ? FAnnowidth + g : FAnnowidth + g + s;
        Path.push_back(AddPoint3D(G, ScaleVector(h, Run)));
    } else {
        Path.push_back(LeaderPoints[static_cast<size_t>(n - 1)]);
    }
    return Path;
}

// The head needs room on the first segment: more than two arrow lengths on a spline, more than one
// on a straight path. At size 2.5, a segment of 4 gets a head only when straight.
bool TLeader_::ArrowheadDrawn() {
    if (FArrowheadon != 1 || LeaderPoints.size() < 2) return false;
    const double s = ArrowSize();
    const TPoint3D& P0 = LeaderPoints[0];
    if (FPathType == 1) return Distance3D(LeaderPoints[1], P0) > 2.0 * s;
    return Distance3D(GetLeaderPoint(1), P0) > s;
}

// Works out the filled head used when no arrow block is set. The three outputs are written only
// when it returns true. On a spline it reads the sampled curve, so DrawnPath must have refreshed
// it.
bool TLeader_::ArrowTriangle(TPoint3D& Tip, TPoint3D& Left, TPoint3D& Right) {
    if (!ArrowheadDrawn()) return false;
    const TCAD_DimStyle* S = ArrowStyle();
    if (S && S->DIMLDRBLK() != "00") return false;
    const double s = ArrowSize();
    const TPoint3D& P0 = LeaderPoints[0];
    const TPoint3D d = UnitOr(SubPoint3D(P0, LeaderPoints[1]), NullPoint3D);
    // Half the base width, in the plane across the extrusion. The base is a third of the length: a
    // head 3 long is 1 wide.
    const TPoint3D w = ScaleVector(UnitOr(CrossProduct(d, Extrusion()), NullPoint3D), s / 6.0);
    TPoint3D b = SubPoint3D(P0, ScaleVector(d, s));
    if (FPathType == 1) {
        const TPointList& Curve = GetSplinePoints();
        if (Curve.empty()) return false;
        // The base is centred on the start of the curve, so head and line meet even though the
        // curve bends away from the straight segment.
        b = Curve.front();
    }
    Tip = P0;
    Left = SubPoint3D(b, w);
    Right = AddPoint3D(b, w);
    return true;
}

// ---- drawing ---------------------------------------------------------------------------------

void TLeader_::DrawBlockArrow(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates,
                              const std::string& Handle) {
    TCAD_Document* Doc = Document();
    TCAD_Block* Block = Doc ? Doc->Blockliste().GetBlockByHandle(Handle) : nullptr;
    if (!Block) return;
    const TPoint3D& E = Extrusion();
    const TPoint3D& P0 = LeaderPoints[0];
    const TPoint3D A = CADUtilitiesGL::WcsPointToOcs(E, P0);
    const TPoint3D B1 = CADUtilitiesGL::WcsPointToOcs(E, GetLeaderPoint(1));
    // The direction runs from the second point to the tip, so the block's x axis points outwards.
    // With the tip at (0,0) and the next point at (10,0) the angle is 180 degrees.
    const double a = VectorAngleXY(SubPoint3D(A, B1)) * std::numbers::pi / 180.0;
    // Counter-clockwise by a: the rotation routine turns by minus its angle.
    const Matrix Rz = RotationMatrixZ(std::cos(a), -std::sin(a));
    const Matrix Axes = SamePoint3D(E, ZAxis3D, kSame) ? IdentityMatrix : OcsMatrix(E);
    const double s = ArrowSize();
    // The left factor applies first: turn, tilt to the extrusion, scale, then move. The
    // translation comes last so that the block's origin lands on the tip unscaled.
    const Matrix M = MatrixMultiply(MatrixMultiply(MatrixMultiply(Rz, Axes), ScaleMatrix({s, s, s})),
                                    TranslationMatrix(P0));
    const TGLMatrixD GL = CADUtilitiesGL::MatrixToGLMatrixD(M);
    // Changes the current matrix without restoring it; the push and pop in BuildList undo it.
    glMultMatrixd(GL.data());
    TCAD_EntityList& List = Block->EntityList();
    int32_t Col = ColIndex();
    // 256 means the colour comes from the layer; 7 is used when the layer is not found.
    if (Col == 256) {
        const TCAD_Layer* Layer = Doc->Layers().GetLayer_ByID(LayerID());
        Col = Layer ? Layer->ColIndex : 7;
    }
    // Colour and draw style are stored on the block's own list, which other users of the block
    // share, so they have to be set before each render.
    List.BeginWrite();
    List.SetBlockColInx(Col);
    if (ParentEntityList()) List.SetDrawStyle(ParentEntityList()->DrawStyle());
    List.EndWrite();
    // A selected parent passes its state on; otherwise the leader's own selection decides how the
    // block is drawn.
    Block->Render(rci, ParentDrawStates.ParentChoosed ? ParentDrawStates : TParentDrawStates{Choosed()});
}

void TLeader_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // Has to precede the arrow code, since this call refreshes the spline that ArrowTriangle
    // reads.
    const TPointList Path = DrawnPath();
    glPushMatrix();
    // Pops the matrix on every way out, including the early returns below.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } Pop;
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& P : Path) glVertex3d(P.x, P.y, P.z);
    glEnd();
    if (!ArrowheadDrawn()) return;
    const TCAD_DimStyle* S = ArrowStyle();
    if (S && S->DIMLDRBLK() != "00") {
        // The block is placed in world terms: back to the matrix the leader was called with.
        glPopMatrix();
        // Replaces the entry just popped, so that Pop's destructor still finds one to remove.
        glPushMatrix();
        DrawBlockArrow(rci, ParentDrawStates, S->DIMLDRBLK());
        return;
    }
    TPoint3D Tip, Left, Right;
    if (!ArrowTriangle(Tip, Left, Right)) return;
    // The order of the corners may face away from the viewer, so culling is off for the triangle
    // and the saved state is restored afterwards.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glDisable(GL_CULL_FACE);
    glBegin(GL_POLYGON);
    glVertex3d(Tip.x, Tip.y, Tip.z);
    glVertex3d(Left.x, Left.y, Left.z);
    glVertex3d(Right.x, Right.y, Right.z);
    glEnd();
    glPopAttrib();
}

// ---- extents and picking ---------------------------------------------------------------------

void TLeader_::CalcExtents() {
    if (!LeaderPoints.empty()) {
        const Matrix* M = OCS_WCS();
        const Matrix W = M ? *M : IdentityMatrix;
        // Starts inverted so that the first point sets both corners.
        TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
        for (const TPoint3D& P : LeaderPoints) {
            const TPoint3D Q = TransformPoint(P, W);
            MaxPoint3D(Max, Q);
            MinPoint3D(Min, Q);
        }
        SetExtents(Max, Min);
    }
    // Cleared for an empty leader too, whose previous extents stay as they were.
    ExcludeOption(TEntityOption::eoExtentsDirty);
}

// Object to world first, then the context's matrix when it has one. All the picking tests map
// points through this.
Matrix TLeader_::PickMatrix(const TFangContextInfo& FCI) {
    const Matrix* Own = OCS_WCS();
    const Matrix W = Own ? *Own : IdentityMatrix;
    return FCI.OCS ? MatrixMultiply(W, *FCI.OCS) : W;
}

// Tests the straight segments between the stored points, also for a spline leader. It needs two
// points and a mapping function.
bool TLeader_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (LeaderPoints.size() < 2 || !FCI.map_fn) return false;
    const Matrix M = PickMatrix(FCI);
    for (size_t i = 0; i + 1 < LeaderPoints.size(); ++i)
        if (SegmentTouchesWinRect(FCI.map_fn(LeaderPoints[i], &M), FCI.map_fn(LeaderPoints[i + 1], &M),
                                  RectP1, RectP2))
            return true;
    return false;
}

bool TLeader_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const Matrix M = PickMatrix(FCI);
    TWinPoint TopLeft, BottomRight;
    // The corners may arrive in any order, so they are sorted before the test.
    NormalizeWinRect(RectP1, RectP2, TopLeft, BottomRight);
    // One point outside is enough to fail; an empty list passes.
    for (const TPoint3D& P : LeaderPoints)
        if (!Point2DInRect(Win2D(FCI.map_fn(P, &M)), Win2D(TopLeft), Win2D(BottomRight))) return false;
    return true;
}

void TLeader_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (LeaderPoints.size() < 2) return;
    // Half the pick box on each side: a width of 10 reaches 5 pixels each way.
    const int h = FCI.Fangrectwidth / 2;
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    // The leader is reported as touched even when end point snapping is off or it is the excluded
    // entity; those only skip the vertex search.
    Fangresult.EList.push_back(this);
    TCAD_Document* Doc = Document();
    if (!Doc || !(Doc->Globals().OSMode & kEndpointBit) || FCI.ExcludeEntity == this) return;
    const Matrix M = PickMatrix(FCI);
    // The world position reported for a snap leaves out the caller's context matrix but adds the
    // block's placement when the leader belongs to a block.
    Matrix World = PickMatrix(TFangContextInfo{});
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        World = MatrixMultiply(World, ParentEntityList()->parentMatrix());
    for (const TPoint3D& P : LeaderPoints)
        if (Check_closest_vertex(FCI.map_fn(P, &M), P_, Fangresult, kEndpointBit, TransformPoint(P, World)))
            Fangresult.Entity = this;
}

// The offset is in world axes. With a tilted extrusion each point is turned to world, moved and
// turned back; along the z axis the two systems agree and a plain addition does.
void TLeader_::Move_(const TPoint3D& d) {
    const TPoint3D& E = Extrusion();
    const bool ZAxis = SamePoint3D(E, ZAxis3D, kSame);
    for (TPoint3D& P : LeaderPoints) {
        if (ZAxis) {
            P = AddPoint3D(P, d);
        } else {
            const TPoint3D World = OcsToWcs(P, E);
            P = CADUtilitiesGL::WcsPointToOcs(E, AddPoint3D(World, d));
        }
    }
    NotifyChange(this);
}

void TLeader_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    const auto* S = dynamic_cast<const TLeader_*>(&Source);
    // A source of another kind hands over only what the base class copies.
    if (!S) return;
    FPathType = S->FPathType;
    FArrowheadon = S->FArrowheadon;
    FHooklineonxdir = S->FHooklineonxdir;
    Fhashookline = S->Fhashookline;
    Fannotype = S->Fannotype;
    FColorForByBlock = S->FColorForByBlock;
    FTextOffset = S->FTextOffset;
    FXdir = S->FXdir;
    FOffsetToBlockInsPt = S->FOffsetToBlockInsPt;
    FDimstyleObjHandle = S->FDimstyleObjHandle;
    LeaderPoints = S->LeaderPoints;
    FAnnowidth = S->FAnnowidth;
    FAnnoheight = S->FAnnoheight;
    FAnnotationhandle = S->FAnnotationhandle;
    // Fields are copied directly rather than through the setters, so there is one notification at
    // the end. The spline caches are not copied; this call marks them for rebuilding from the new
    // points.
    NotifyChange(this);
}

// The factory makes a leader without points, extruded along z, with colour, layer and linetype 0
// and the given list as its parent; the caller receives ownership.
CAD_REGISTER_ENTITY_KIND(Leader, EntityKind::Leader, [](TCAD_EntityList& L) {
    return std::make_unique<TLeader_>(1, 1.0, true, ZAxis3D, 0, 0, 0, &L);
})
