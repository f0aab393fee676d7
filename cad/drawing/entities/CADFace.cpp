/*
 * Implements a flat face of four corners and, built on it, a solid that can be extruded by its
 * thickness. The corners are kept in the entity's own coordinate system; drawing, extents and hit
 * tests take them through OCS_WCS, and window tests add the view's matrix on top. Raised supplies
 * the second ring of corners that the extruded shape needs. Snapping runs from ClosestVertex,
 * which first filters by IsTouchRect3D, to Check_closest_vertex, which gets each candidate both as
 * a window position and as a world point. The two makers at the end let the entity factory create
 * these kinds for loading and copying.
 */
#include "CADFace.h"

#include <GL/gl.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "CADPolygonFill.h"
#include "CADXml.h"
#include "Containment.h"
#include "EntityHelpers.h"
#include "EntityIntersections.h"
#include "MatrixMath.h"
#include "PolyIntersections.h"
#include "VectorMath.h"

using CADEntities::BlockMatrixOf;
using CADEntities::kSame;
using CADEntities::WinPoint3D;
using CADUtilities::AddPoint3D;
using CADUtilities::CombineMatrices;
using CADUtilities::CrossProduct;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MidPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::Point2DInRect;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::PointInPolygon;
using CADUtilities::RotatePointXY;
using CADUtilities::SamePoint3D;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;
using CADUtilities::WcsToOcs;

namespace {

}  // namespace

T3DFace_::T3DFace_(uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
                   const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, int16_t Flag70_,
                   int16_t ColIndex, int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   uint8_t EntityKind_, const std::string& Entityhandle, double Thickness_)
    : TCAD_Entity(LW, LTS, Visi, Extr_, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      FPolyPoints{p1_, p2_, p3_, p4_},
      FFlag70(static_cast<uint8_t>(Flag70_)) {
    // Bits 1 and 2 are the front and back fill that BuildList tests, so a new face is filled on
    // both sides once the document's fill mode is on. The extents are marked dirty because the
    // constructor does not compute them.
    SetQZFlag(QZFlag() | 1 | 2);
    IncludeOption(TEntityOption::eoExtentsDirty);
}

void T3DFace_::SetCorner(int Index, const TPoint3D& P) {
    // A corner that moves by no more than the tolerance kSame counts as unchanged and raises no
    // notification. An index outside 0 to 3 is ignored.
    if (Index < 0 || Index > 3 || SamePoint3D(FPolyPoints[Index], P, kSame)) return;
    FPolyPoints[Index] = P;
    Changed();
}

void T3DFace_::SetFlag70(uint8_t Value) {
    SetAndNotify(FFlag70, Value);
}

// Crosses the two edges leaving corner 0. If a neighbour coincides with corner 0, corner 2 takes
// its place, so a triangle still has a normal: with corners (0,0,0), (1,0,0), (1,1,0), (0,0,0) the
// edges are (1,0,0) and (1,1,0), and the result is (0,0,1).
TPoint3D T3DFace_::FaceNormal() const {
    const TFourPoints& P = FPolyPoints;
    const TPoint3D e1 = SubPoint3D(SamePoint3D(P[1], P[0], kSame) ? P[2] : P[1], P[0]);
    const TPoint3D e2 = SubPoint3D(SamePoint3D(P[3], P[0], kSame) ? P[2] : P[3], P[0]);
    const TPoint3D n = CrossProduct(e1, e2);
    // Coinciding or parallel edges span no plane and give the Z axis instead of a division by
    // zero. Writing the test as not greater than zero also catches a length that is not a number.
    if (SamePoint3D(e1, e2, kSame) || !(VectorLength(n) > 0.0)) return ZAxis3D;
    return NormalizeVector(n);
}

TFourPoints T3DFace_::Raised() const {
    TFourPoints T = FPolyPoints;
    // Thickness runs along z of the entity's own system, so it follows the extrusion direction
    // only after OCS_WCS has been applied. A negative thickness puts these corners below the base.
    for (TPoint3D& p : T) p.z += Thickness();
    return T;
}

void T3DFace_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    // The pushed matrix confines the entity's transformation to this face; each push needs the pop
    // at the end, or what is drawn next would be displaced.
    glPushMatrix();
    if (const Matrix* M = OCS_WCS()) glMultMatrixd(&M->val[0][0]);
    const TPointList Nodes(FPolyPoints.begin(), FPolyPoints.end());
    const TPoint3D N = FaceNormal();
    TCAD_Document* Doc = Document();
    const bool Fill = Doc && Doc->Globals().Fillmode == 1;
    const bool Front = Fill && (QZFlag() & 1) != 0;
    const bool Back = Fill && (QZFlag() & 2) != 0;
    const bool Textured = !PrivateBrush().empty();
    glNormal3d(N.x, N.y, N.z);
    // The outline stands in for the front fill: it is drawn when filling is off, when there is no
    // document, or when bit 1 is cleared. The back is filled separately with the opposite normal,
    // so that it is lit from its own side.
    if (Front) {
        RenderTessellatedPolygon(Nodes, N, false, Textured);
    } else {
        glBegin(GL_LINE_LOOP);
        for (const TPoint3D& p : Nodes) glVertex3d(p.x, p.y, p.z);
        glEnd();
    }
    if (Back) RenderTessellatedPolygon(Nodes, NegateVector(N), false, Textured);
    glPopMatrix();
}

// Expects the corners in strip order, not around the edge: the strip forms the triangles 1-2-3 and
// 2-3-4. For a ring 0, 1, 2, 3 the caller therefore passes 0, 1, 3, 2. Passing the ring order
// would fold the two triangles over each other.
void T3DFace_::RenderTopQuad(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_,
                             const TPoint3D& P4_) {
    const TPoint3D e1 = SubPoint3D(SamePoint3D(P2_, P1_, kSame) ? P4_ : P2_, P1_);
    const TPoint3D e2 = SubPoint3D(SamePoint3D(P3_, P1_, kSame) ? P4_ : P3_, P1_);
    TPoint3D N = CrossProduct(e1, e2);
    N = VectorLength(N) > 0.0 ? NormalizeVector(N) : ZAxis3D;
    // Texture coordinates are prepared only when polygons are really filled; in line or point mode
    // the texture setup is skipped.
    const bool Textured = !PrivateBrush().empty() && GetPolygonMode() == GL_FILL;
    if (Textured) {
        const double Angle = VectorAngleXY({e1.x, e1.y, 0.0});
        const TPoint3D S = NormalizeVector(RotatePointXY(NullPoint3D, OcsToWcsPoint(N, XAxis3D), Angle));
        const TPoint3D T = NormalizeVector(RotatePointXY(NullPoint3D, OcsToWcsPoint(N, YAxis3D), Angle));
        const GLfloat SPlane[4] = {static_cast<GLfloat>(S.x), static_cast<GLfloat>(S.y),
                                   static_cast<GLfloat>(S.z), 0.f};
        const GLfloat TPlane[4] = {static_cast<GLfloat>(T.x), static_cast<GLfloat>(T.y),
                                   static_cast<GLfloat>(T.z), 0.f};
        // Object-linear generation takes each coordinate as the dot product of the plane and the
        // vertex. With an S plane of (1, 0, 0, 0) a vertex at x = 2.5 gets s = 2.5, so the pattern
        // keeps its scale whatever the size of the quad. All of this has to be set before glBegin,
        // as OpenGL does not allow it inside.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, SPlane);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, TPlane);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(N.x, N.y, N.z);
    for (const TPoint3D* p : {&P1_, &P2_, &P3_, &P4_}) glVertex3d(p->x, p->y, p->z);
    glEnd();
    // Generation is global OpenGL state; left on, it would override the texture coordinates of
    // whatever is drawn next.
    if (Textured) {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

void T3DFace_::CalcExtents() {
    // The start values are swapped on purpose: the maximum begins at the smallest point and the
    // minimum at the largest, so the first corner replaces both. Only the base corners count here;
    // TSolid_ overrides this to add the raised ones.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* M = OCS_WCS();
    for (const TPoint3D& p : FPolyPoints) {
        const TPoint3D q = M ? TransformPoint(p, *M) : p;
        MaxPoint3D(Max, q);
        MinPoint3D(Min, q);
    }
    SetExtents(Max, Min);
}

// Own coordinates go through the entity's matrix first and the view's second. The callers turn an
// empty result into a null pointer for map_fn, so no identity matrix is needed.
std::optional<Matrix> T3DFace_::WindowMatrix(const TFangContextInfo& FCI) {
    return CombineMatrices(OCS_WCS(), FCI.OCS);
}

// Tests edges only: the four of the base and, with a thickness, the four raised ones and the four
// uprights, twelve in all. The modulo closes the ring, so after corner 3 comes corner 0.
bool T3DFace_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    auto Touches = [&](const TPoint3D& A, const TPoint3D& B) {
        return SegmentTouchesWinRect(FCI.map_fn(A, pM), FCI.map_fn(B, pM), RectP1, RectP2);
    };
    const TFourPoints& P = FPolyPoints;
    for (int i = 0; i < 4; ++i)
        if (Touches(P[i], P[(i + 1) % 4])) return true;
    if (Thickness() == 0.0) return false;
    const TFourPoints T = Raised();
    for (int i = 0; i < 4; ++i)
        if (Touches(T[i], T[(i + 1) % 4]) || Touches(P[i], T[i])) return true;
    return false;
}

// One corner outside is enough to answer false. The rectangle's corners may come in any order,
// because they are sorted into top left and bottom right before the comparison.
bool T3DFace_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    TWinPoint TL, BR;
    NormalizeWinRect(RectP1, RectP2, TL, BR);
    const TPoint2D Lo{static_cast<double>(TL.X), static_cast<double>(TL.Y)};
    const TPoint2D Hi{static_cast<double>(BR.X), static_cast<double>(BR.Y)};
    auto Inside = [&](const TFourPoints& Q) {
        for (const TPoint3D& p : Q) {
            const TWinPoint w = FCI.map_fn(p, pM);
            if (!Point2DInRect({static_cast<double>(w.X), static_cast<double>(w.Y)}, Lo, Hi)) return false;
        }
        return true;
    };
    return Inside(FPolyPoints) && (Thickness() == 0.0 || Inside(Raised()));
}

// Works on the projected picture: the probe is inside if it falls into the base, the raised ring
// or one of the four side walls as they appear in the window. Depth plays no part.
bool T3DFace_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    const TPoint3D Probe = WinPoint3D(p);
    auto Region = [&](std::initializer_list<TPoint3D> Q) {
        TPointList W;
        for (const TPoint3D& q : Q) W.push_back(WinPoint3D(FCI.map_fn(q, pM)));
        return PointInPolygon(Probe, W);
    };
    const TFourPoints& P = FPolyPoints;
    if (Region({P[0], P[1], P[2], P[3]})) return true;
    if (Thickness() == 0.0) return false;
    const TFourPoints T = Raised();
    if (Region({T[0], T[1], T[2], T[3]})) return true;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // Going along the base from i to j and back along the raised ring from j to i keeps the
        // wall a simple outline; listing T[i] before T[j] would cross it into a bow tie.
        if (Region({P[i], P[j], T[j], T[i]})) return true;
    }
    return false;
}

void T3DFace_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Integer division: a capture width of 10 or of 11 both search 5 pixels to each side of the
    // cursor.
    const int h = FCI.Fangrectwidth / 2;
    // This test also guards the calls below: it answers false when map_fn is empty, so map_fn can
    // be used afterwards without another check.
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    // The face is listed as hit even if no snap point follows, for instance without a document or
    // with both snap bits off.
    Fangresult.EList.push_back(this);
    TCAD_Document* Doc = Document();
    if (!Doc) return;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    Matrix World = OCS_WCS() ? *OCS_WCS() : IdentityMatrix;
    // Inside a block the entity's own matrix places the face in the block, and the block's matrix
    // then places it in the drawing, so the factors must stay in this order.
    if (const Matrix* B = BlockMatrixOf(*this)) World = MatrixMultiply(World, *B);
    const int32_t OSMode = Doc->Globals().OSMode;
    auto Offer = [&](const TPoint3D& Own, int32_t Bit) {
        if (Check_closest_vertex(FCI.map_fn(Own, pM), P_, Fangresult, Bit, TransformPoint(Own, World)))
            Fangresult.Entity = this;
    };
    const TFourPoints& P = FPolyPoints;
    if (OSMode & 1)
        for (const TPoint3D& p : P) Offer(p, 1);
    if (OSMode & 2) {
        for (int i = 0; i < 3; ++i) Offer(MidPoint3D(P[i], P[i + 1]), 2);
        // In a face closed by repeating corner 0 the last edge has no length, and its midpoint
        // would only be that corner again under the wrong snap bit.
        if (!SamePoint3D(P[3], P[0], kSame)) Offer(MidPoint3D(P[3], P[0]), 2);
    }
}

void T3DFace_::Move_(const TPoint3D& Relativ_dPoint) {
    // The corners are stored in the extruded system, so a world displacement must be converted
    // first. Subtracting the converted origin leaves a pure direction and cancels any shift the
    // conversion might add.
    const TPoint3D d =
        SamePoint3D(Extrusion(), ZAxis3D, kSame)
            ? Relativ_dPoint
            : SubPoint3D(WcsToOcs(Relativ_dPoint, Extrusion()), WcsToOcs(NullPoint3D, Extrusion()));
    for (TPoint3D& p : FPolyPoints) p = AddPoint3D(p, d);
    NotifyChange(this);
}

// A source of another class leaves the corners and the flag as they are and passes only what the
// base class copies.
void T3DFace_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* S = dynamic_cast<const T3DFace_*>(&Source)) {
        FPolyPoints = S->FPolyPoints;
        FFlag70 = S->FFlag70;
    }
    TCAD_Entity::Assign(Source);
}

bool T3DFace_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                              TFangResult& Fangresult) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> M = WindowMatrix(FCI);
    const Matrix* pM = M ? &*M : nullptr;
    const bool HasOCS = !SamePoint3D(Extrusion(), ZAxis3D, kSame);
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        // The partners deliver the crossing in world coordinates, while pM expects the entity's
        // own. The point is converted back before it is mapped to the window, but the world point
        // X is what gets offered under snap bit 32.
        const TPoint3D Own3 = HasOCS ? WcsToOcs(X, Extrusion()) : X;
        if (!Check_closest_vertex(FCI.map_fn(Own3, pM), P, Fangresult, 32, X)) return false;
        Fangresult.Entity = this;
        return true;
    });
}

bool T3DFace_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // The base class must save first, because it creates the node that EntityXMLNode returns and
    // the corners are written into.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    Point3DToXML(FPolyPoints[0], e, "FP1");
    Point3DToXML(FPolyPoints[1], e, "FP2");
    Point3DToXML(FPolyPoints[2], e, "FP3");
    Point3DToXML(FPolyPoints[3], e, "FP4");
    IntToXML(FFlag70, e, "FFlag70");
    return true;
}

bool T3DFace_::LoadFromXML(pugi::xml_node aEntityNode) {
    const bool Result = TCAD_Entity::LoadFromXML(aEntityNode);
    if (!Result) return Result;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        TPoint3D P = NullPoint3D;
        // The names count from 1 and the array from 0. A corner absent from the node keeps the
        // value it had before loading.
        const int Corner = name == "FP1" ? 0 : name == "FP2" ? 1 : name == "FP3" ? 2 : name == "FP4" ? 3 : -1;
        if (Corner >= 0) {
            Point3DFromXML(child, P);
            // A corner that is not a number would reach the window and the tessellation.
            if (std::isfinite(P.x) && std::isfinite(P.y) && std::isfinite(P.z)) FPolyPoints[Corner] = P;
        } else if (name == "FFlag70") {
            // Only the low byte is kept, so a stored 257 is read as 1.
            FFlag70 = static_cast<uint8_t>(IntFromXML(child, 0) & 0xFF);
        }
    }
    return Result;
}

// ---- the solid ----

TSolid_::TSolid_(uint8_t LW, double LTS, bool Visi, const TPoint3D& p1_, const TPoint3D& p2_,
                 const TPoint3D& p3_, const TPoint3D& p4_, const TPoint3D& Extrusion_, double Thickness_,
                 int16_t ColIndex, int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                 uint8_t EntityKind_, const std::string& Entityhandle)
    : T3DFace_(LW, LTS, Extrusion_, Visi, p1_, p2_, p3_, p4_, 0, ColIndex, LayerID, LinetypeID,
               ParentEntityList_, EntityKind_, Entityhandle, Thickness_) {}

void TSolid_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const double T = Thickness();
    // Without thickness the solid is drawn as a plain face and follows the fill mode. With
    // thickness the fill mode is not consulted: walls and both caps are drawn here.
    if (T == 0.0) {
        T3DFace_::BuildList(rci, ParentDrawStates);
        return;
    }
    glPushMatrix();
    if (const Matrix* M = OCS_WCS()) glMultMatrixd(&M->val[0][0]);
    TFourPoints P = FPolyPoints;
    TFourPoints R = Raised();
    // The walls are drawn before the swap below, so they start from the true base corners whatever
    // the sign of the thickness.
    for (int i = 0; i < 4; ++i) DrawExtrudedEdge(P[i], P[(i + 1) % 4], false);
    // Below the base the raised corners are the lower ones: bottom and top change places.
    if (T < 0.0) std::swap(P, R);
    // The bottom is passed as 1, 0, 2, 3 and the top as 0, 1, 3, 2. For a ring that runs
    // counterclockwise seen from above, the first order gives a normal pointing down and the
    // second one pointing up, so both caps face outwards.
    RenderTopQuad(P[1], P[0], P[2], P[3]);
    RenderTopQuad(R[0], R[1], R[3], R[2]);
    glPopMatrix();
}

void TSolid_::CalcExtents() {
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* M = OCS_WCS();
    auto Add = [&](const TFourPoints& Q) {
        for (const TPoint3D& p : Q) {
            const TPoint3D q = M ? TransformPoint(p, *M) : p;
            MaxPoint3D(Max, q);
            MinPoint3D(Min, q);
        }
    };
    Add(FPolyPoints);
    // The raised ring is added for either sign of the thickness, so a solid of thickness -2 on z =
    // 0 reaches from -2 to 0 in its own system.
    if (Thickness() != 0.0) Add(Raised());
    SetExtents(Max, Min);
}

// The corners and common properties come through the face's version; the thickness is then set
// explicitly when the source is a solid too.
void TSolid_::Assign(const TGLZorvSceneObject& Source) {
    T3DFace_::Assign(Source);
    if (const auto* S = dynamic_cast<const TSolid_*>(&Source)) SetThickness(S->Thickness());
}

namespace {
// All four corners start at the origin, a state in which FaceNormal falls back to the Z axis.
// LoadFromXML or Assign is expected to supply the real corners.
std::unique_ptr<TCAD_Entity> NewFace(TCAD_EntityList& List) {
    return std::make_unique<T3DFace_>(1, 1.0, ZAxis3D, true, NullPoint3D, NullPoint3D, NullPoint3D,
                                      NullPoint3D, 0, 0, 0, 0, &List);
}
std::unique_ptr<TCAD_Entity> NewSolid(TCAD_EntityList& List) {
    return std::make_unique<TSolid_>(1, 1.0, true, NullPoint3D, NullPoint3D, NullPoint3D, NullPoint3D,
                                     ZAxis3D, 0.0, 0, 0, 0, &List);
}
}  // namespace

// Ties each kind code to its maker. TCAD_EntityList::NewItem and CopyItem depend on this, as they
// can add only kinds the factory knows.
CAD_REGISTER_ENTITY_KIND(Face3D, EntityKind::Face3D, NewFace)
CAD_REGISTER_ENTITY_KIND(Solid, EntityKind::Solid, NewSolid)
