/*
 * Keeps a lightweight polyline as vertices with bulges and derives from them FVirtualPoints, the
 * outline with its arcs broken into short straight pieces. Drawing, extents and picking work on
 * that outline, while end and middle snaps use the real vertices. The outline goes stale with each
 * change to the vertices, the flags or the segment count, and NotifyChange rebuilds it. The
 * elevation FFlag38 is not part of the drawn nodes but sits in the matrix made by UpdateOCS_WCS,
 * so code that converts world points back has to take it off again.
 */
#include "CADLWPolyline.h"

#include <GL/gl.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "CADPolygonFill.h"
#include "CADXml.h"
#include "Containment.h"
#include "EntityHelpers.h"
#include "EntityIntersections.h"
#include "MatrixMath.h"
#include "PolyIntersections.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADEntities::kEndpointBit;
using CADEntities::kIntersectionBit;
using CADEntities::kMidpointBit;
using CADEntities::kSame;
using CADEntities::Win2D;
using CADUtilities::CombineMatrices;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MidPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NormalizeWinRect;
using CADUtilities::OcsMatrix;
using CADUtilities::Point2DInRect;
using CADUtilities::PointInPolygon;
using CADUtilities::SamePoint3D;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilities::VertexListFromXML;
using CADUtilities::VertexListToPoints;
using CADUtilities::VertexListToXML;
using CADUtilities::WcsToOcs;

namespace {

// The shift is along the polyline's own Z and must come before its matrix is applied, so that the
// thickness follows the extrusion direction instead of the world's Z.
TPoint3D Raised(const TPoint3D& P, double T) { return {P.x, P.y, P.z + T}; }

}  // namespace

TLWPolyline_::TLWPolyline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                           const TPointList& Points, const TBulgelist& Bulges, double Flag38_, double Flag43_,
                           int16_t Flag70_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                           TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                           const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FFlag70(Flag70_),
      FFlag38(Flag38_),
      FFlag43(Flag43_) {
    // Bulges may be fewer than points: with 4 points and 2 bulges the last two vertices get 0 and
    // so start straight pieces. Surplus bulges are ignored. The outline is then built directly,
    // without notifying anyone about an entity still under construction.
    for (size_t i = 0; i < Points.size(); ++i)
        FVertexList.AddPoint(Points[i], i < Bulges.size() ? Bulges[i] : 0.0);
    UpdateVirtualPoints();
}

void TLWPolyline_::SetFlag70(int32_t Value) {
    SetAndNotify(FFlag70, Value);
}

void TLWPolyline_::SetFlag38(double Value) {
    SetAndNotify(FFlag38, Value);
}

void TLWPolyline_::SetFlag43(double Value) {
    SetAndNotify(FFlag43, Value);
}

void TLWPolyline_::SetSegments(int32_t Value) {
    SetAndNotify(FSegments, Value);
}

// Neither this nor InsertPoint rebuilds the outline, so a run of vertices can be added cheaply.
// The caller must finish with NotifyChange; until then drawing and picking still see the old
// shape.
void TLWPolyline_::AddPoint(const TPoint3D& P, double B) { FVertexList.AddPoint(P, B); }

void TLWPolyline_::InsertPoint(int Index, const TPoint3D& P, double B) {
    auto V = std::make_unique<TQZVertex>();
    V->FP = P;
    V->FBulge = B;
    V->FExtrusion = ZAxis3D;
    FVertexList.Insert(Index, std::move(V));
}

// An index out of range changes nothing and notifies no one. Otherwise the remaining vertices are
// gathered in a temporary list and assigned back. The first pass only creates the entries, the
// second overwrites them whole.
void TLWPolyline_::DeletePoint(int i) {
    if (i < 0 || i >= FVertexList.Count()) return;
    TVertexList Rest;
    for (int k = 0; k < FVertexList.Count(); ++k)
        if (k != i) Rest.AddPoint(FVertexList.Items(k)->FP, FVertexList.Items(k)->FBulge);
    // Keep every field of the remaining vertices, not only point and bulge.
    int j = 0;
    // The index j advances only for kept vertices: deleting 1 out of 4 copies 0, 2 and 3 to places
    // 0, 1 and 2.
    for (int k = 0; k < FVertexList.Count(); ++k)
        if (k != i) *Rest.Items(j++) = *FVertexList.Items(k);
    FVertexList.Assign(&Rest);
    NotifyChange(nullptr);
    NotifyEntityDataChange(this);
}

bool TLWPolyline_::hasBulges() const {
    for (int i = 0; i < FVertexList.Count(); ++i)
        if (FVertexList.Items(i)->FBulge != 0.0) return true;
    return false;
}

bool TLWPolyline_::hasWidths() const {
    for (int i = 0; i < FVertexList.Count(); ++i)
        if (FVertexList.Items(i)->FStartwidth > 0.0 || FVertexList.Items(i)->FEndwidth > 0.0) return true;
    return false;
}

// Clearing comes before the early return, so a polyline that lost its last vertex does not keep
// its old outline. The range test also guards the cast to a byte, where a count of 256 would wrap
// to 0; 0, 256 and negative counts all give 32, while 255 is used as it is.
void TLWPolyline_::UpdateVirtualPoints() {
    FVirtualPoints.clear();
    if (FVertexList.Count() == 0) return;
    // The segment count is a byte in the tessellation; out-of-range counts fall back to 32.
    const uint8_t Segs = FSegments > 0 && FSegments <= 255 ? static_cast<uint8_t>(FSegments) : 32;
    VertexListToPoints(FVertexList, FFlag70, Segs, FVirtualPoints);
}

// The outline is rebuilt before the base class passes the change on, so that whatever reacts to it
// already finds the new points.
void TLWPolyline_::NotifyChange(const void* Sender) {
    UpdateVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TLWPolyline_::UpdateOCS_WCS() {
    TCAD_Entity::UpdateOCS_WCS();
    // The base matrix as the base builds it (reading OCS_WCS here would rebuild it again).
    const double len = VectorLength(Extrusion());
    const Matrix Base = len > 0.0 && std::isfinite(len) ? OcsMatrix(Extrusion()) : IdentityMatrix;
    // The lift stands on the left and acts first, along the polyline's own Z: with a Z extrusion
    // and elevation 5, point (1, 2, 0) ends at (1, 2, 5). With a tilted extrusion the same 5 units
    // run along the tilted axis.
    const Matrix Lifted = MatrixMultiply(TranslationMatrix({0, 0, FFlag38}), Base);
    SetOCS_WCS(&Lifted);
}

// A fill needs at least 3 nodes; with fewer, the call falls back to the line strip. The strip does
// not close itself, so a closed outline has to arrive with its first node repeated at the end, as
// BuildList prepares it.
void TLWPolyline_::DrawOutline(const TPointList& Nodes, const TPoint3D& Normal, bool Fill) {
    glNormal3d(Normal.x, Normal.y, Normal.z);
    if (Fill && Nodes.size() >= 3) {
        RenderTessellatedPolygon(Nodes, Normal, false, !PrivateBrush().empty());
        return;
    }
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& P : Nodes) glVertex3d(P.x, P.y, P.z);
    glEnd();
}

void TLWPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)ParentDrawStates;
    glPushMatrix();
    // Pops the matrix on each way out of the method, including the early returns below; the matrix
    // stack stays balanced without a pop at every return.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } Pop;
    const TCAD_LType* LType = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    // This branch leaves before the polyline's matrix is multiplied in. The outline registered for
    // line types at the end is already in world coordinates and must not be transformed a second
    // time.
    if (LType && LType->Linestyle.Flag73 != 0 && !LType->Handle.empty()) {
        DrawLineTypeEntities(LType, rci, Choosed());
        return;
    }
    if (const Matrix* M = OCS_WCS()) glMultMatrixd(&M->val[0][0]);
    // In line mode all three fill bits are ignored. Otherwise bit 1 fills the top, 2 the bottom
    // and 4 the side faces: a QZFlag of 5 gives sides and a filled top, with only a line around
    // the bottom.
    const bool Line = GetPolygonMode() == GL_LINE;
    const bool Top = !Line && (QZFlag() & 1) != 0;
    const bool Bottom = !Line && (QZFlag() & 2) != 0;
    const bool Faces = !Line && (QZFlag() & 4) != 0;
    const size_t n = FVirtualPoints.size();
    if (n == 0) return;
    TPointList Nodes;
    Nodes.reserve(n + 1);
    // Z is set to 0 because the matrix already carries the elevation. The first node is repeated
    // for a closed polyline unless the outline already ends there, which would add a piece of zero
    // length.
    for (const TPoint3D& P : FVirtualPoints) Nodes.push_back({P.x, P.y, 0.0});
    if (Closed() && !SamePoint3D(Nodes.back(), Nodes.front(), kSame)) Nodes.push_back(Nodes.front());
    // An open polyline whose ends coincide counts as a ring too and can be filled, but two points
    // never enclose an area.
    const bool Ring =
        (Closed() || SamePoint3D(FVirtualPoints.front(), FVirtualPoints.back(), kSame)) && n > 2;
    const double T = Thickness();
    if (T != 0.0) {
        if (Faces) {
            const double Last = n > 1 ? static_cast<double>(n - 1) : 1.0;
            // Each side is drawn once with either value of the last argument. The loop stops at
            // the n outline points and leaves out the repeated node, so a closed polyline gets its
            // closing side separately below.
            for (size_t j = 0; j + 1 < n; ++j) {
                (void)Last;
                DrawExtrudedSegment(Nodes[j], Nodes[j + 1], false);
                DrawExtrudedSegment(Nodes[j], Nodes[j + 1], true);
            }
            if (Closed() && n > 2) {
                DrawExtrudedSegment(FVirtualPoints[n - 1], FVirtualPoints[0], false);
                DrawExtrudedSegment(FVirtualPoints[n - 1], FVirtualPoints[0], true);
            }
            // The texture coordinate is GL state that outlives the faces; it is set back to 0 so
            // that the outlines drawn next do not inherit the last one.
            const GLfloat Zero[2] = {0.f, 0.f};
            glTexCoord2fv(Zero);
        } else {
            // Without faces the body is shown as a wire frame, with one upright line at each node.
            glBegin(GL_LINES);
            for (const TPoint3D& P : Nodes) {
                glVertex3d(P.x, P.y, 0.0);
                glVertex3d(P.x, P.y, T);
            }
            glEnd();
            // Adds outlines between bottom and top: with Stacks 4 and thickness 8 they lie at 2, 4
            // and 6. The two ends are left to the code further down, and a Stacks of 1 or less
            // adds none.
            for (int k = 1; k < Stacks; ++k) {
                glPushMatrix();
                glTranslatef(0.f, 0.f, static_cast<float>(k * T / Stacks));
                DrawOutline(Nodes, ZAxis3D, false);
                glPopMatrix();
            }
        }
        // An open extruded outline has no bottom or top.
        if (!Ring) return;
        // A fill is drawn twice with opposite normals so that it is lit from either side; a plain
        // outline needs one pass. The top repeats this under a matrix shifted by the thickness.
        if (Bottom) {
            DrawOutline(Nodes, NegZAxis3D, true);
            DrawOutline(Nodes, ZAxis3D, true);
        } else {
            DrawOutline(Nodes, ZAxis3D, false);
        }
        // No glFlush between the outlines: it changes nothing drawn, and a software renderer
        // hands its whole queue to the raster threads at each one, dozens of times a frame.
        glPushMatrix();
        glTranslated(0.0, 0.0, T);
        if (Top) {
            DrawOutline(Nodes, NegZAxis3D, true);
            DrawOutline(Nodes, ZAxis3D, true);
        } else {
            DrawOutline(Nodes, ZAxis3D, false);
        }
        glPopMatrix();
        return;
    }
    // Without thickness top and bottom are the same surface, so either bit fills it. An open
    // outline stays a line whatever the bits say.
    if (!Ring) {
        DrawOutline(Nodes, ZAxis3D, false);
    } else if (Top || Bottom) {
        DrawOutline(Nodes, ZAxis3D, true);
        DrawOutline(Nodes, NegZAxis3D, true);
    } else {
        DrawOutline(Nodes, NegZAxis3D, false);
    }
}

// Measured on the outline rather than the vertices, because an arc can reach beyond its end
// points. Points are transformed before they are compared, and with a thickness the raised copy
// counts as well, since a tilted extrusion can move the box in any direction.
void TLWPolyline_::CalcExtents() {
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* M = OCS_WCS();
    const Matrix W = M ? *M : IdentityMatrix;
    for (const TPoint3D& P : FVirtualPoints) {
        const TPoint3D Q = TransformPoint(P, W);
        MaxPoint3D(Max, Q);
        MinPoint3D(Min, Q);
        if (Thickness() != 0.0) {
            const TPoint3D R = TransformPoint(Raised(P, Thickness()), W);
            MaxPoint3D(Max, R);
            MinPoint3D(Min, R);
        }
    }
    SetExtents(Max, Min);
}

// This is the polyline's own matrix only; the callers combine it with the context matrix, and
// map_fn does the projection. It is returned by value, so the address taken by a caller stays
// valid even if OCS_WCS rebuilds its matrix meanwhile.
Matrix TLWPolyline_::WindowMatrix() {
    const Matrix* M = OCS_WCS();
    return M ? *M : IdentityMatrix;
}

// Tests edges only, so a rectangle wholly inside a large outline does not touch it;
// Is_Point_Inside_Object3D answers for the area. With a thickness each piece stands for three
// lines: the bottom edge, the top edge and the upright at its first point.
bool TLWPolyline_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                 const TWinPoint& RectP2) {
    // Two points make a straight polyline, which must be pickable as well.
    const size_t n = FVirtualPoints.size();
    if (n < 2 || !FCI.map_fn) return false;
    const Matrix W = WindowMatrix();
    const std::optional<Matrix> M = CombineMatrices(&W, FCI.OCS);
    const Matrix* pM = M ? &*M : nullptr;
    const double T = Thickness();
    auto Touches = [&](const TPoint3D& A, const TPoint3D& B) {
        return SegmentTouchesWinRect(FCI.map_fn(A, pM), FCI.map_fn(B, pM), RectP1, RectP2);
    };
    auto Side = [&](const TPoint3D& A, const TPoint3D& B) {
        if (Touches(A, B)) return true;
        if (T == 0.0) return false;
        return Touches(Raised(A, T), Raised(B, T)) || Touches(A, Raised(A, T));
    };
    for (size_t i = 0; i + 1 < n; ++i)
        if (Side(FVirtualPoints[i], FVirtualPoints[i + 1])) return true;
    // The closing piece runs from the last point to the first and also supplies the upright at the
    // last point, which the loop above does not reach.
    if (Closed()) {
        const TPoint3D& L = FVirtualPoints[n - 1];
        const TPoint3D& F = FVirtualPoints[0];
        if (Touches(L, F)) return true;
        if (T != 0.0 && (Touches(Raised(L, T), Raised(F, T)) || Touches(L, Raised(L, T)))) return true;
    }
    return false;
}

bool TLWPolyline_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                  const TWinPoint& RectP2) {
    if (FVirtualPoints.empty() || !FCI.map_fn) return false;
    const Matrix W = WindowMatrix();
    const std::optional<Matrix> M = CombineMatrices(&W, FCI.OCS);
    const Matrix* pM = M ? &*M : nullptr;
    TWinPoint TopLeft, BottomRight;
    // The corners may come in any order, depending on how the rectangle was dragged, so they are
    // sorted before the comparison. Testing points is enough for the pieces between them: a
    // rectangle is convex, and a straight piece between two inner points stays inside.
    NormalizeWinRect(RectP1, RectP2, TopLeft, BottomRight);
    for (const TPoint3D& P : FVirtualPoints)
        if (!Point2DInRect(Win2D(FCI.map_fn(P, pM)), Win2D(TopLeft), Win2D(BottomRight))) return false;
    return true;
}

// Works in window coordinates with Z set to 0, so what counts is the outline as seen. The bottom
// area is tried first, then with a thickness the raised area, then each side wall. An open
// polyline is treated as if its ends were joined.
bool TLWPolyline_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    const size_t n = FVirtualPoints.size();
    if (n < 3 || !FCI.map_fn) return false;
    const Matrix W = WindowMatrix();
    const std::optional<Matrix> M = CombineMatrices(&W, FCI.OCS);
    const Matrix* pM = M ? &*M : nullptr;
    auto Window = [&](const TPoint3D& P) {
        const TWinPoint w = FCI.map_fn(P, pM);
        return TPoint3D{static_cast<double>(w.X), static_cast<double>(w.Y), 0.0};
    };
    const TPoint3D Probe{static_cast<double>(p.X), static_cast<double>(p.Y), 0.0};
    TPointList Outline;
    for (const TPoint3D& P : FVirtualPoints) Outline.push_back(Window(P));
    if (PointInPolygon(Probe, Outline)) return true;
    const double T = Thickness();
    if (T == 0.0) return false;
    TPointList Top;
    for (const TPoint3D& P : FVirtualPoints) Top.push_back(Window(Raised(P, T)));
    if (PointInPolygon(Probe, Top)) return true;
    for (size_t a = 0; a < n; ++a) {
        // Wraps round to include the closing wall: with 4 points, a = 3 pairs with b = 0. The
        // corners of the quad go along the bottom and back along the top; in another order its
        // edges would cross.
        const size_t b = (a + 1) % n;
        const TPointList Quad{Outline[a], Outline[b], Top[b], Top[a]};
        if (PointInPolygon(Probe, Quad)) return true;
    }
    return false;
}

void TLWPolyline_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    const int h = FCI.Fangrectwidth / 2;
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    // Entered before the exclusion test, so an excluded entity still serves as a partner for
    // intersections; it only offers no snap points of its own.
    Fangresult.EList.push_back(this);
    const int n = FVertexList.Count();
    if (n < 2 || FCI.ExcludeEntity == this || !Document()) return;
    Matrix World = WindowMatrix();
    // World gives the drawing position handed out as the result, while M below gives the window
    // position used for the distance to the mouse. For an entity of a block, World needs the
    // parent matrix that the reference sets on the block's list during its search.
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        World = MatrixMultiply(World, ParentEntityList()->parentMatrix());
    const Matrix W = WindowMatrix();
    const std::optional<Matrix> M = CombineMatrices(&W, FCI.OCS);
    const Matrix* pM = M ? &*M : nullptr;
    const int32_t OSMode = Document()->Globals().OSMode;
    auto Offer = [&](const TPoint3D& Own, int32_t Bit) {
        if (Check_closest_vertex(FCI.map_fn(Own, pM), P_, Fangresult, Bit, TransformPoint(Own, World)))
            Fangresult.Entity = this;
    };
    if (OSMode & kEndpointBit)
        for (int i = 0; i < n; ++i) Offer(FVertexList.Items(i)->FP, kEndpointBit);
    // Only pieces with bulge 0 offer a middle, since the midpoint of the chord would lie off an
    // arc. The bulge belongs to the vertex where a piece starts, so the closing piece is judged by
    // the last vertex.
    if (OSMode & kMidpointBit) {
        for (int i = 0; i + 1 < n; ++i)
            if (FVertexList.Items(i)->FBulge == 0.0)
                Offer(MidPoint3D(FVertexList.Items(i)->FP, FVertexList.Items(i + 1)->FP), kMidpointBit);
        if (Closed() && FVertexList.Items(n - 1)->FBulge == 0.0)
            Offer(MidPoint3D(FVertexList.Items(n - 1)->FP, FVertexList.Items(0)->FP), kMidpointBit);
    }
}

bool TLWPolyline_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                                  TFangResult& Fangresult) {
    if (!FCI.map_fn) return false;
    const Matrix W = WindowMatrix();
    const std::optional<Matrix> M = CombineMatrices(&W, FCI.OCS);
    const Matrix* pM = M ? &*M : nullptr;
    const bool HasOCS = !SamePoint3D(Extrusion(), ZAxis3D, kSame);
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        // The window matrix lifts by the elevation again: offer the point in the plane's terms.
        TPoint3D Own3 = HasOCS ? WcsToOcs(X, Extrusion()) : X;
        Own3.z -= FFlag38;
        if (!Check_closest_vertex(FCI.map_fn(Own3, pM), P, Fangresult, kIntersectionBit, X)) return false;
        Fangresult.Entity = this;
        return true;
    });
}

// A displacement has no position, so it is converted as the difference of two converted points.
// Its x and y go to the vertices and its z to the elevation: with a Z extrusion, a move by (3, 4,
// 5) adds 3 and 4 to each vertex and 5 to FFlag38.
void TLWPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D d =
        SamePoint3D(Extrusion(), ZAxis3D, kSame)
            ? Relativ_dPoint
            : SubPoint3D(WcsToOcs(Relativ_dPoint, Extrusion()), WcsToOcs(NullPoint3D, Extrusion()));
    for (int i = 0; i < FVertexList.Count(); ++i) {
        TQZVertex* V = FVertexList.Items(i);
        V->FP.x += d.x;
        V->FP.y += d.y;
    }
    SetFlag38(FFlag38 + d.z);
    // Needed for a move within the plane, where the elevation keeps its value although the
    // vertices have changed.
    NotifyChange(nullptr);
    TCAD_Entity::Move_(Relativ_dPoint);
}

// The vertices are copied before the setters run, so a rebuild they set off already uses the new
// ones. The rebuild at the end does not depend on whether a setter found a difference. A source of
// another kind hands over only what the base class copies.
void TLWPolyline_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* S = dynamic_cast<const TLWPolyline_*>(&Source)) {
        FVertexList.Assign(&S->FVertexList);
        SetFlag70(S->FFlag70);
        SetFlag38(S->FFlag38);
        SetFlag43(S->FFlag43);
        SetSegments(S->FSegments);
    }
    TCAD_Entity::Assign(Source);
    UpdateVirtualPoints();
}

// The base class has to succeed first, because the fields are written into the node it provides.
// The outline is not saved, as loading derives it again. The names given here are the ones
// LoadFromXML looks for.
bool TLWPolyline_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    IntToXML(FFlag70, e, "FFlag70");
    FloatToXML(e, "FFlag38", FFlag38);
    FloatToXML(e, "FFlag43", FFlag43);
    IntToXML(FSegments, e, "FSegments");
    VertexListToXML(FVertexList, e, "VertexList");
    return true;
}

// Fields are written directly instead of through the setters, so the children may come in any
// order and the outline is built once, after the last of them. A child that is absent leaves its
// field as it was. The result is that of the base class, also when the node is not an entity.
bool TLWPolyline_::LoadFromXML(pugi::xml_node aEntityNode) {
    const bool Result = TCAD_Entity::LoadFromXML(aEntityNode);
    if (!aEntityNode || std::string(aEntityNode.name()) != "entity") return Result;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        if (name == "FFlag70")
            FFlag70 = IntFromXML(child, 0);
        else if (name == "FFlag38")
            FFlag38 = FloatFromXML(child, 0.0);
        else if (name == "FFlag43")
            FFlag43 = FloatFromXML(child, 0.0);
        else if (name == "FSegments")
            FSegments = IntFromXML(child, 0);
        else if (name == "VertexList")
            VertexListFromXML(FVertexList, child);
    }
    // Absurd numbers from a file are refused: they would reach the tessellation and the window.
    if (!std::isfinite(FFlag38)) FFlag38 = 0.0;
    if (!std::isfinite(FFlag43)) FFlag43 = 0.0;
    UpdateVirtualPoints();
    return Result;
}

namespace {
// The blank polyline has no vertices, which UpdateVirtualPoints accepts by leaving the outline
// empty; drawing then returns before it touches a node.
std::unique_ptr<TCAD_Entity> NewLWPolyline(TCAD_EntityList& List) {
    return std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0.0, TPointList{}, TBulgelist{}, 0.0, 0.0, 0,
                                          0, 0, 0, &List);
}
}  // namespace

CAD_REGISTER_ENTITY_KIND(LWPolyline, EntityKind::LWPolyline, NewLWPolyline)

namespace {
// The drawn outline (bulges expanded) in world coordinates, elevation included.
const bool LWPolylineOutline = [] {
    // Runs as a side effect of initialising the constant, so no one has to call it. The points are
    // appended to World without clearing it, and an outline of fewer than 2 points is refused with
    // false before anything is written.
    RegisterLineTypeOutline(EntityKind::LWPolyline,
                            [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
                                auto* P = dynamic_cast<TLWPolyline_*>(&E);
                                if (!P || P->VirtualPoints().size() < 2) return false;
                                const Matrix* M = P->OCS_WCS();
                                for (const TPoint3D& V : P->VirtualPoints())
                                    World.push_back(M ? TransformPoint(V, *M) : V);
                                Kind = TLineTypeOutline::Polyline;
                                return true;
                            });
    return true;
}();
}  // namespace
