/*
 * Implements lines and rays: drawing, extents, picking, snapping and their part in line-type
 * expansion. A line keeps its two points in its own coordinate system. Drawing and extents bring
 * them to world coordinates with OCS_WCS, while picking and snapping map them to window pixels
 * through PickMatrix and the context's map_fn. A ray reuses the line's code but keeps a direction
 * in FP2, and works out a far point before each drawing. At program start the last block registers
 * how dashes are made and which outline a line or ray offers to be dashed.
 */
#include "CADLine.h"

#include <GL/gl.h>

#include <algorithm>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "EntityIntersections.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::MatrixMultiply;
using CADUtilities::NormalizeVector;
using CADUtilities::Point2DInRect;
using CADUtilities::ProjectPointOnLine;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::TransformPoint;
using CADUtilities::VectorLength;
using CADUtilitiesGL::MatrixToGLMatrixD;

namespace {

// The pick square of side w about P: corners P - w div 2 and P + w div 2.
void PickSquare(const TWinPoint& P, uint8_t w, TWinPoint& A, TWinPoint& B) {
    // The halving drops the remainder, so widths 4 and 5 both reach 2 pixels to each side, and
    // widths 0 and 1 leave the single point P.
    const int h = w / 2;
    A = {P.X - h, P.Y - h};
    B = {P.X + h, P.Y + h};
}

}  // namespace

// ---- TLine_ ----------------------------------------------------------------------------------

TLine_::TLine_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
               const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
               TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_, EntityKind_,
                  Entityhandle),
      FP1(p_1),
      FP2(p_2) {}

// A value within 1e-10 of the present point is dropped without notice, so setting the same point
// again does not mark the line as changed.
void TLine_::SetP1(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP1, 1e-10)) return;
    FP1 = Value;
    Changed();
}

void TLine_::SetP2(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP2, 1e-10)) return;
    FP2 = Value;
    Changed();
}

// With a thickness the strip goes A, B, raised B, raised A and back to A, which outlines the
// upright rectangle over the segment. The raise is the extrusion times the thickness, so a
// negative thickness lowers it.
void TLine_::DrawSegment(const TPoint3D& A, const TPoint3D& B) {
    glBegin(GL_LINE_STRIP);
    glVertex3d(A.x, A.y, A.z);
    glVertex3d(B.x, B.y, B.z);
    if (Thickness() != 0.0) {
        const TPoint3D up = ScaleVector(Extrusion(), Thickness());
        const TPoint3D B1 = AddPoint3D(B, up), A1 = AddPoint3D(A, up);
        glVertex3d(B1.x, B1.y, B1.z);
        glVertex3d(A1.x, A1.y, A1.z);
        glVertex3d(A.x, A.y, A.z);
    }
    glEnd();
}

void TLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // The destructor restores the matrix on both ways out, including the early return for line
    // types.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } pop;
    // A line without a parent list has no line type to look up and is drawn solid.
    const TCAD_LType* lt = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    if (lt && lt->Linestyle.Flag73 != 0 && !lt->Handle.empty()) {
        // This runs before OCS_WCS is multiplied in, because the outline to be dashed is already
        // in world coordinates (see Segment at the end).
        DrawLineTypeEntities(lt, rci, ParentDrawStates.ParentChoosed);
        return;
    }
    const TGLMatrixD m = MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(m.data());
    DrawSegment(FP1, EndPoint());
}

void TLine_::CalcExtents() {
    const Matrix& m = *OCS_WCS();
    // lo starts at the largest value and hi at the smallest, so the first point taken sets both.
    TPoint3D lo = MaxPoint3DValue, hi = MinPoint3DValue;
    auto take = [&](const TPoint3D& p) {
        const TPoint3D t = TransformPoint(p, m);
        lo = {std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z)};
        hi = {std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z)};
    };
    take(FP1);
    take(FP2);
    // Both raised ends are taken along with the base, so the box is right for either sign of the
    // thickness.
    if (Thickness() != 0.0) {
        const TPoint3D up = ScaleVector(Extrusion(), Thickness());
        take(AddPoint3D(FP1, up));
        take(AddPoint3D(FP2, up));
    }
    SetExtents(hi, lo);
}

// Going through the setters means that points which are already equal report no change. A source
// that is not a line passes on its base part alone.
void TLine_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    if (const auto* l = dynamic_cast<const TLine_*>(&Source)) {
        SetP1(l->FP1);
        SetP2(l->FP2);
    }
}

// Both points move before the one notification, so no listener sees a line with just one end
// moved. The setters would notify once for each point.
void TLine_::Move_(const TPoint3D& d) {
    FP1 = AddPoint3D(FP1, d);
    FP2 = AddPoint3D(FP2, d);
    NotifyChange(this);
}

// Adds the context's matrix to the line's own when one is given. Picking, snapping and
// intersections share it, so they agree on where the line lies in the window.
Matrix TLine_::PickMatrix(const TFangContextInfo& FCI) {
    const Matrix& own = *OCS_WCS();
    return FCI.OCS ? MatrixMultiply(own, *FCI.OCS) : own;
}

// Without map_fn nothing can be mapped and the answer is false. ClosestVertex relies on this, as
// it calls map_fn later without a test of its own. The base segment is tried first, then the
// raised edge; the uprights between them are not tested.
bool TLine_::IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = PickMatrix(FangContext);
    const TWinPoint a = FangContext.map_fn(FP1, &m), b = FangContext.map_fn(FP2, &m);
    if (SegmentTouchesWinRect(a, b, RectP1, RectP2)) return true;
    // A line lowered by a negative thickness is picked at its base only.
    if (Thickness() > 0.0) {
        const TPoint3D up = ScaleVector(Extrusion(), Thickness());
        return SegmentTouchesWinRect(FangContext.map_fn(AddPoint3D(FP1, up), &m),
                                     FangContext.map_fn(AddPoint3D(FP2, up), &m), RectP1, RectP2);
    }
    return false;
}

bool TLine_::IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = PickMatrix(FangContext);
    const TWinPoint a = FangContext.map_fn(FP1, &m), b = FangContext.map_fn(FP2, &m);
    // The rectangle's corners may come in any order: (50, 10) and (20, 40) give lo (20, 10) and hi
    // (50, 40). Testing the two ends is enough, since a rectangle that holds both holds the
    // segment between them.
    const TPoint2D lo{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y))};
    const TPoint2D hi{double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    return Point2DInRect({double(a.X), double(a.Y)}, lo, hi) && Point2DInRect({double(b.X), double(b.Y)}, lo, hi);
}

void TLine_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TWinPoint A, B;
    PickSquare(P_, FCI.Fangrectwidth, A, B);
    if (!IsTouchRect3D(FCI, A, B)) return;
    // The line is listed as hit before the exclusion test, so an excluded entity still appears in
    // EList but offers no snap points.
    Fangresult.EList.push_back(this);
    if (FCI.ExcludeEntity == this) return;
    // Without a document no snap mode is set, and nothing is offered.
    const int32_t mode = Document() ? Document()->Globals().OSMode : 0;
    const Matrix m = PickMatrix(FCI);
    // Offers a point if its mode bit is set. Check_closest_vertex decides whether it is taken, and
    // the line is entered as the hit entity only then.
    auto offer = [&](const TPoint3D& p, int32_t flag) {
        if ((mode & flag) == 0) return;
        if (Check_closest_vertex(FCI.map_fn(p, &m), P_, Fangresult, flag, p)) Fangresult.Entity = this;
    };
    offer(FP1, 1);
    offer(FP2, 1);
    offer(ScaleVector(AddPoint3D(FP1, FP2), 0.5), 2);
    if (FCI.P && (mode & 128) != 0) {
        Matrix world = *OCS_WCS();
        if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
            world = MatrixMultiply(world, ParentEntityList()->parentMatrix());
        const TPoint3D a = TransformPoint(FP1, world), b = TransformPoint(FP2, world);
        const TPoint3D f = ProjectPointOnLine(*FCI.P, a, b);
        if (VectorLength(TPoint3D{f.x - a.x, f.y - a.y, f.z - a.z}) <= VectorLength(TPoint3D{b.x - a.x, b.y - a.y, b.z - a.z})) offer(f, 128);
    }
}

// The partner search hands each crossing point to the callback, which maps it like the line's own
// points and answers true if it was accepted. map_fn is tested once here because the callback uses
// it unchecked.
bool TLine_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!FCI.map_fn) return false;
    const Matrix M = PickMatrix(FCI);
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        if (!Check_closest_vertex(FCI.map_fn(X, &M), P, Fangresult, 32, X)) return false;
        Fangresult.Entity = this;
        return true;
    });
}

// A new line has both ends at the origin, so it has no length until its points are set.
CAD_REGISTER_ENTITY_KIND(Line, EntityKind::Line, [](TCAD_EntityList& L) {
    return std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{}, TPoint3D{}, 0, 0, 0, &L);
})

// ---- TRay_ -----------------------------------------------------------------------------------

TRay_::TRay_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
             const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
             TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TLine_(LW, LTS, Visi, Extr, Thickness_, p_1, NormalizeVector(p_2), ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle) {}

void TRay_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // FP2 is a direction, so the far point is the start plus Length times FP2. It has to be set
    // before the base method runs, because a dashed ray's outline is read from it.
    FCalculatedP2 = AddPoint3D(FP1, ScaleVector(FP2, Length));
    TLine_::BuildList(rci, ParentDrawStates);
}

// The box is just the start point, so the ray's drawn length does not stretch the extents.
void TRay_::CalcExtents() { SetExtents(FP1, FP1); }

// A ray has no ends to snap to but its start, which the construction lines built on it do not
// want either: it offers nothing.
void TRay_::ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) {}

// Only the start moves; adding d to FP2 would turn the ray instead of shifting it.
void TRay_::Move_(const TPoint3D& d) { SetP1(AddPoint3D(FP1, d)); }

// The default direction is the x axis, since a zero vector has no direction to normalize.
CAD_REGISTER_ENTITY_KIND(Ray, EntityKind::Ray, [](TCAD_EntityList& L) {
    return std::make_unique<TRay_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{}, TPoint3D{1, 0, 0}, 0, 0, 0, &L);
})

// ---- line-type expansion ---------------------------------------------------------------------

namespace {
// The dashes of every expansion are plain lines; a line's outline is its segment, a ray's the
// part drawn last. Coinciding ends give no outline.
const bool LineTypeBindings = [] {
    // The dashes have extrusion along z and no thickness, so A and B serve as given. The list
    // takes over ownership of each dash.
    LineTypePieceMakers().AddLine = [](TCAD_EntityList& List, const TPoint3D& A, const TPoint3D& B,
                                       const TLineTypePieceAttributes& At) {
        List.AddEntity(std::make_unique<TLine_>(At.LineWidth, 1.0, At.Visible, ZAxis3D, 0.0, A, B, At.ColIndex,
                                                At.LayerID, At.LinetypeID, &List));
    };
    const auto Segment = [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
        auto* L = dynamic_cast<TLine_*>(&E);
        if (!L) return false;
        const TPoint3D A = L->P1();
        // For a ray P2 holds the direction, so the end comes from the far point that BuildList has
        // just computed.
        const TPoint3D B = E.EntityKind() == EntityKind::Ray ? static_cast<TRay_*>(L)->CalculatedP2() : L->P2();
        if (SamePoint3D(A, B, 1e-10)) return false;
        const Matrix& M = *L->OCS_WCS();
        // The ends are handed over in world coordinates, which is why BuildList draws the dashes
        // without the line's own matrix.
        World = {TransformPoint(A, M), TransformPoint(B, M)};
        Kind = TLineTypeOutline::SingleSegment;
        return true;
    };
    // One function serves both kinds and tells them apart by EntityKind.
    RegisterLineTypeOutline(EntityKind::Line, Segment);
    RegisterLineTypeOutline(EntityKind::Ray, Segment);
    return true;
}();
}  // namespace
