/*
 * Keeps a chain of vertices and draws, picks, moves and stores it. UpdateVirtualPoints splits the
 * vertex list into the points of the visible line and those of a spline frame; drawing, extents
 * and the window tests read these derived lists, while moving, snapping to vertices and XML work
 * on the vertex list itself. A change to the vertices or to the flag must therefore be followed by
 * NotifyChange or UpdateVirtualPoints. The chain is kept in object coordinates, and the entity's
 * matrix takes it to the world.
 */
#include "CADPolyline.h"

#include <GL/gl.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADFace.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "CADPolygonFill.h"
#include "CADXml.h"
#include "EntityHelpers.h"
#include "EntityIntersections.h"
#include "PolyIntersections.h"
#include "VectorMath.h"

using CADEntities::BlockMatrixOf;
using CADEntities::kSame;
using CADEntities::WinPoint3D;
using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MidPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::OcsToWcs;
using CADUtilities::Point2DInRect;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::PointInPolygon;
using CADUtilities::SamePoint3D;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VertexListFromXML;
using CADUtilities::VertexListToXML;
using CADUtilities::WcsToOcs;

namespace {

TPoint3D AtZ(const TPoint3D& P, double z) { return {P.x, P.y, z}; }

}  // namespace

TPolyline_::TPolyline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
                       double Thickness_, const TVertexList& VertexList_, double StartWidth_,
                       double EndWidth_, uint8_t Flag70_, int16_t ColIndex, int32_t LayerID,
                       int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                       const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FP1(P1_),
      FFlag70(Flag70_),
      FStartWidth(StartWidth_),
      FEndWidth(EndWidth_) {
    FVertexList.Assign(&VertexList_);
    // During construction this virtual call reaches the version of this class, even when a derived
    // class overrides it, so such a class has to refresh its own points in its constructor.
    UpdateVirtualPoints();
}

void TPolyline_::SetP1(const TPoint3D& Value) {
    if (SamePoint3D(FP1, Value, kSame)) return;
    FP1 = Value;
    Changed();
}
void TPolyline_::SetFlag70(int32_t Value) {
    SetAndNotify(FFlag70, Value);
}
void TPolyline_::SetStartWidth(double Value) {
    SetAndNotify(FStartWidth, Value);
}
void TPolyline_::SetEndWidth(double Value) {
    SetAndNotify(FEndWidth, Value);
}

void TPolyline_::AddPoint(const TPoint3D& P) {
    // A bulge of 0 makes the segment that starts at the new vertex straight.
    FVertexList.AddPoint(P, 0.0);
    NotifyChange(nullptr);
}

void TPolyline_::UpdateVirtualPoints() {
    FVirtualPoints.clear();
    Fsplfrm_pts.clear();
    const int n = FVertexList.Count();
    if (n == 0) return;
    // Vertex flag 16 marks a frame control point and counts just when bit 2 or 4 says the polyline
    // is fitted. Take an open chain with flag 4 and five vertices, the first and last carrying 16:
    // the visible line gets all five points and the frame gets two. If the chain is closed, the
    // visible line gets the three middle points.
    const bool Fitted = (FFlag70 & (2 | 4)) != 0;
    for (int i = 0; i < n; ++i) {
        const TQZVertex& V = *FVertexList.Items(i);
        if (!Fitted || (V.FFlag70 & 16) == 0) {
            FVirtualPoints.push_back(V.FP);
            continue;
        }
        // An open fitted line still starts and ends at the ends of its frame, so these two points
        // go into both lists.
        if ((i == 0 || i == n - 1) && !Closed()) FVirtualPoints.push_back(V.FP);
        Fsplfrm_pts.push_back(V.FP);
    }
}

void TPolyline_::NotifyChange(const void* Sender) {
    // Rebuilt before the base class reacts, so that whatever it triggers finds points that match
    // the vertices.
    UpdateVirtualPoints();
    TCAD_Entity::NotifyChange(Sender);
}

void TPolyline_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)ParentDrawStates;
    glPushMatrix();
    // The destructor pops the matrix on each of the return paths below, which keeps the OpenGL
    // matrix stack balanced.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } Pop;
    const TCAD_LType* LType = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    // A patterned line type replaces the whole normal drawing, fills and side faces included. It
    // is drawn before the entity's matrix is multiplied in, so its pieces must come in world
    // coordinates.
    if (LType && LType->Linestyle.Flag73 != 0 && !LType->Handle.empty()) {
        DrawLineTypeEntities(LType, rci, Choosed());
        return;
    }
    if (const Matrix* M = OCS_WCS()) glMultMatrixd(&M->val[0][0]);
    TCAD_Document* Doc = Document();
    // The frame is an extra line beside the curve, shown for flag bit 4 when SPLFrame is 1; bit 2
    // alone does not show it.
    if ((FFlag70 & 4) && Doc && Doc->Globals().SPLFrame == 1 && !Fsplfrm_pts.empty()) {
        glBegin(GL_LINE_STRIP);
        for (const TPoint3D& P : Fsplfrm_pts) glVertex3d(P.x, P.y, P.z);
        if (Closed()) glVertex3d(Fsplfrm_pts[0].x, Fsplfrm_pts[0].y, Fsplfrm_pts[0].z);
        glEnd();
    }
    const size_t n = FVirtualPoints.size();
    if (n == 0) return;
    const TPointList& P = FVirtualPoints;
    const bool Top = (QZFlag() & 1) != 0, Bottom = (QZFlag() & 2) != 0, Faces = (QZFlag() & 4) != 0;
    // A chain counts as a ring by its flag or because its ends coincide. Two points enclose no
    // area, so at least three are required.
    const bool Ring = (Closed() || SamePoint3D(P[0], P[n - 1], kSame)) && n > 2;
    const bool Textured = !PrivateBrush().empty();
    // Flat puts the whole outline at height z; otherwise each point keeps its own z and the first
    // argument is ignored.
    auto Strip = [&](double z, bool Flat, bool Close) {
        glBegin(GL_LINE_STRIP);
        for (const TPoint3D& p : P) glVertex3d(p.x, p.y, Flat ? z : p.z);
        if (Close) glVertex3d(P[0].x, P[0].y, Flat ? z : P[0].z);
        glEnd();
    };
    auto Nodes = [&](double z, bool Flat) {
        TPointList N;
        for (const TPoint3D& p : P) N.push_back(Flat ? AtZ(p, z) : p);
        // The first point is repeated just when the flag closes the chain and the ends differ; a
        // chain whose ends already coincide needs no extra point.
        if (Closed() && !SamePoint3D(P[0], P[n - 1], kSame)) N.push_back(N[0]);
        return N;
    };
    const double T = Thickness();
    if (T == 0.0) {
        if (!Ring) {
            Strip(0, false, false);
        } else if (Top || Bottom) {
            // Without thickness the ring is a single sheet at the points' own heights. Top and
            // Bottom each add a fill with opposite normals, and the plain outline appears when
            // neither is set.
            if (Top) RenderTessellatedPolygon(Nodes(0, false), NegZAxis3D, false, Textured);
            if (Bottom) RenderTessellatedPolygon(Nodes(0, false), ZAxis3D, true, Textured);
        } else {
            Strip(0, false, true);
        }
        return;
    }
    if (Faces) {
        auto Quad = [&](const TPoint3D& A, const TPoint3D& B) {
            // The wall's normal lies to the left of the direction from A to B. From (0, 0) to (10,
            // 0), Z cross (10, 0, 0) gives (0, 10, 0), normalised to (0, 1, 0). The vertex order
            // below is counter-clockwise seen from that side, so normal and front face agree.
            const TPoint3D N = NormalizeVector(CrossProduct(ZAxis3D, SubPoint3D(B, A)));
            glNormal3d(N.x, N.y, N.z);
            glTexCoord2d(0, 0), glVertex3d(A.x, A.y, 0);
            glTexCoord2d(0, 1), glVertex3d(A.x, A.y, T);
            glTexCoord2d(1, 1), glVertex3d(B.x, B.y, T);
            glTexCoord2d(1, 0), glVertex3d(B.x, B.y, 0);
        };
        // When the first and last points coincide, the loop has already built the closing wall,
        // and another one would have no width.
        const bool CloseQuad = Closed() && n > 2 && !SamePoint3D(P[0], P[n - 1], kSame);
        glBegin(GL_QUADS);
        for (size_t i = 0; i + 1 < n; ++i) Quad(P[i], P[i + 1]);
        if (CloseQuad) Quad(P[n - 1], P[0]);
        glEnd();
        glBegin(GL_QUADS);
        // The second pass walks the chain backwards, which flips the normals and the winding, so
        // that the walls have a front face on both sides. For n = 4, i takes 2, 1 and 0; testing
        // before the decrement keeps the unsigned index from wrapping, and n = 1 gives no wall.
        for (size_t i = n - 1; i-- > 0;) Quad(P[i + 1], P[i]);
        if (CloseQuad) Quad(P[0], P[n - 1]);
        glEnd();
    } else {
        // Without side faces, a vertical line at each vertex shows the extrusion.
        for (const TPoint3D& p : P) {
            glBegin(GL_LINE_STRIP);
            glVertex3d(p.x, p.y, p.z);
            glVertex3d(p.x, p.y, T);
            glEnd();
        }
    }
    // An open extruded polyline has no bottom or top outline.
    if (!Ring) return;
    if (Bottom) {
        // The cap is filled twice with opposite normals and point orders, so it is lit from above
        // and from below. The top cap does the same at height T.
        RenderTessellatedPolygon(Nodes(0, true), NegZAxis3D, false, Textured);
        RenderTessellatedPolygon(Nodes(0, true), ZAxis3D, true, Textured);
    } else {
        Strip(0, true, true);
    }
    // No glFlush between the outlines: it changes nothing drawn, and a software renderer
    // hands its whole queue to the raster threads at each one, dozens of times a frame.
    if (Top) {
        RenderTessellatedPolygon(Nodes(T, true), ZAxis3D, false, Textured);
        RenderTessellatedPolygon(Nodes(T, true), NegZAxis3D, true, Textured);
    } else {
        Strip(T, true, true);
    }
}

void TPolyline_::CalcExtents() {
    // The names look swapped on purpose: Max starts at the lowest value and Min at the highest, so
    // the first point replaces both. With no points these start values are passed on unchanged.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* M = OCS_WCS();
    for (const TPoint3D& p : FVirtualPoints) {
        const TPoint3D q = M ? TransformPoint(p, *M) : p;
        MaxPoint3D(Max, q);
        MinPoint3D(Min, q);
        if (std::fabs(Thickness()) > 1e-12) {
            // The thickness is added before the transform, so it runs along the object's Z axis. A
            // point at z = 2 with thickness 5 contributes heights 2 and 7. Both limits are
            // updated, which also covers a negative thickness.
            const TPoint3D r = M ? TransformPoint(AtZ(p, p.z + Thickness()), *M) : AtZ(p, p.z + Thickness());
            MaxPoint3D(Max, r);
            MinPoint3D(Min, r);
        }
    }
    SetExtents(Max, Min);
}

bool TPolyline_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                               const TWinPoint& RectP2) {
    // Two points make a straight polyline, which must be pickable as well.
    const size_t n = FVirtualPoints.size();
    if (n < 2 || !FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    // Both ends are projected to the window first and the segment is tested there, so a line that
    // crosses the rectangle counts even if neither end lies in it.
    auto Touches = [&](const TPoint3D& A, const TPoint3D& B) {
        return SegmentTouchesWinRect(FCI.map_fn(A, pM), FCI.map_fn(B, pM), RectP1, RectP2);
    };
    const double T = Thickness();
    for (size_t i = 0; i + 1 < n; ++i) {
        const TPoint3D& A = FVirtualPoints[i];
        if (Touches(A, FVirtualPoints[i + 1])) return true;
        if (T != 0.0 && Touches(A, AtZ(A, A.z + T))) return true;
    }
    // The loop ends at the last point, so the segment back to the first is tested here, and just
    // for a closed chain.
    return Closed() && Touches(FVirtualPoints[n - 1], FVirtualPoints[0]);
}

bool TPolyline_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                const TWinPoint& RectP2) {
    if (FVirtualPoints.empty() || !FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    TWinPoint TL, BR;
    // The rectangle may be dragged in any direction, so its corners are put in order before the
    // comparison.
    NormalizeWinRect(RectP1, RectP2, TL, BR);
    // All points must lie inside. A rectangle is convex, so the straight segments between them are
    // then inside as well.
    for (const TPoint3D& p : FVirtualPoints) {
        const TWinPoint w = FCI.map_fn(p, pM);
        if (!Point2DInRect({static_cast<double>(w.X), static_cast<double>(w.Y)},
                           {static_cast<double>(TL.X), static_cast<double>(TL.Y)},
                           {static_cast<double>(BR.X), static_cast<double>(BR.Y)}))
            return false;
    }
    return true;
}

bool TPolyline_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (FVirtualPoints.size() < 2 || !FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    TPointList W;
    // The test is made in window coordinates, on the outline as it appears on screen. Closed is
    // not consulted, so an open chain has an inside too.
    for (const TPoint3D& q : FVirtualPoints) W.push_back(WinPoint3D(FCI.map_fn(q, pM)));
    return PointInPolygon(WinPoint3D(p), W);
}

void TPolyline_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    const int h = FCI.Fangrectwidth / 2;
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    const int n = FVertexList.Count();
    TCAD_Document* Doc = Document();
    if (n < 2 || !Doc) return;
    // From here on the polyline is listed as hit, whether or not one of its snap points is
    // accepted below.
    Fangresult.EList.push_back(this);
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    // Own points are projected with pM for the distance on screen, but the result takes world
    // positions, so the block's matrix is added for an entity inside a block.
    Matrix World = OCS_WCS() ? *OCS_WCS() : IdentityMatrix;
    if (const Matrix* B = BlockMatrixOf(*this)) World = MatrixMultiply(World, *B);
    auto Offer = [&](const TPoint3D& Own, int32_t Bit) {
        if (Check_closest_vertex(FCI.map_fn(Own, pM), P_, Fangresult, Bit, TransformPoint(Own, World)))
            Fangresult.Entity = this;
    };
    const int32_t OSMode = Doc->Globals().OSMode;
    // Snapping reads the full vertex list, so frame control points are offered too, even when they
    // are not part of the visible line.
    if (OSMode & 1)
        for (int i = 0; i < n; ++i) Offer(FVertexList.Items(i)->FP, 1);
    if (OSMode & 2) {
        for (int i = 0; i + 1 < n; ++i)
            if (FVertexList.Items(i)->FBulge == 0.0)
                Offer(MidPoint3D(FVertexList.Items(i)->FP, FVertexList.Items(i + 1)->FP), 2);
        // The closing segment takes its bulge from the last vertex, since a bulge belongs to the
        // segment that starts at its vertex.
        if (Closed() && FVertexList.Items(n - 1)->FBulge == 0.0)
            Offer(MidPoint3D(FVertexList.Items(n - 1)->FP, FVertexList.Items(0)->FP), 2);
    }
}

bool TPolyline_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                                TFangResult& Fangresult) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    const bool HasOCS = !SamePoint3D(Extrusion(), ZAxis3D, kSame);
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        // X arrives in world coordinates, while pM already contains the entity's own matrix. It is
        // taken back to object coordinates for the projection, or the extrusion would be applied
        // twice; the result still receives X itself.
        const TPoint3D Own3 = HasOCS ? WcsToOcs(X, Extrusion()) : X;
        if (!Check_closest_vertex(FCI.map_fn(Own3, pM), P, Fangresult, 32, X)) return false;
        Fangresult.Entity = this;
        return true;
    });
}

void TPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D N = Extrusion();
    const bool HasOCS = !SamePoint3D(N, ZAxis3D, kSame);
    for (int i = 0; i < FVertexList.Count(); ++i) {
        TQZVertex* V = FVertexList.Items(i);
        // The offset is a world vector, so the vertex goes to the world, is shifted and comes
        // back. With extrusion (0, 0, -1) the object's X axis points along world -X, so a move by
        // (5, 0, 0) lowers the stored x by 5.
        const TPoint3D W = AddPoint3D(HasOCS ? OcsToWcs(V->FP, N) : V->FP, Relativ_dPoint);
        V->FP = HasOCS ? WcsToOcs(W, N) : W;
    }
    NotifyChange(this);
}

void TPolyline_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* S = dynamic_cast<const TPolyline_*>(&Source)) {
        FP1 = S->FP1;
        FFlag70 = S->FFlag70;
        FStartWidth = S->FStartWidth;
        FEndWidth = S->FEndWidth;
        FVertexList.Assign(&S->FVertexList);
    }
    TCAD_Entity::Assign(Source);
    // The derived point lists are not copied but rebuilt by this call, which therefore has to
    // follow the copy of the flag and the vertices.
    NotifyChange(nullptr);
}

bool TPolyline_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    // The node is fetched after the base class has saved successfully. The derived points are not
    // written, because LoadFromXML rebuilds them.
    pugi::xml_node e = EntityXMLNode();
    IntToXML(FFlag70, e, "FFlag70");
    FloatToXML(e, "FStartWidth", FStartWidth);
    FloatToXML(e, "FEndWidth", FEndWidth);
    Point3DToXML(FP1, e, "FP1");
    VertexListToXML(FVertexList, e, "VertexList");
    return true;
}

bool TPolyline_::LoadFromXML(pugi::xml_node aEntityNode) {
    const bool Result = TCAD_Entity::LoadFromXML(aEntityNode);
    if (!Result) return Result;
    // Children are matched by name, so their order is free and unknown ones are skipped. A field
    // without a child keeps the value it had before loading.
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        if (name == "FFlag70")
            FFlag70 = IntFromXML(child, 0);
        else if (name == "FStartWidth")
            FStartWidth = FloatFromXML(child, 0.0);
        else if (name == "FEndWidth")
            FEndWidth = FloatFromXML(child, 0.0);
        else if (name == "FP1")
            Point3DFromXML(child, FP1);
        else if (name == "VertexList")
            VertexListFromXML(FVertexList, child);
    }
    // Done after the loop because the split depends on the flag and the vertices together, and
    // either may be read first.
    UpdateVirtualPoints();
    return Result;
}

namespace {
std::unique_ptr<TCAD_Entity> NewPolyline(TCAD_EntityList& List) {
    // Starts without vertices, in which state BuildList draws no line and both window tests fail;
    // loading or AddPoint fills the list.
    return std::make_unique<TPolyline_>(1, 1.0, true, ZAxis3D, NullPoint3D, 0.0, TVertexList{}, 0.0, 0.0, 0,
                                        0, 0, 0, &List);
}
}  // namespace

CAD_REGISTER_ENTITY_KIND(Polyline, EntityKind::Polyline, NewPolyline)

namespace {
// The vertex points, closed back to the first, in world coordinates.
const bool PolylineOutline = [] {
    RegisterLineTypeOutline(EntityKind::Polyline,
                            [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
                                auto* P = dynamic_cast<TPolyline_*>(&E);
                                if (!P) return false;
                                // Takes the full vertex list rather than the virtual points. A
                                // closed chain of four vertices gives five outline points, and an
                                // empty one is refused before front() is called.
                                TPointList Points = P->GetPolyPoints();
                                if (Points.empty()) return false;
                                if (P->Closed()) Points.push_back(Points.front());
                                const Matrix* M = P->OCS_WCS();
                                for (const TPoint3D& V : Points)
                                    World.push_back(M ? TransformPoint(V, *M) : V);
                                Kind = TLineTypeOutline::Polyline;
                                return true;
                            });
    return true;
}();
}  // namespace
