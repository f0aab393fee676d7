/*
 * Draws, measures, picks and stores two kinds of mesh built on the polyline. The polygon mesh
 * reads FVirtualPoints as a grid of M rows by N columns, and drawing and touch picking first ask
 * GridSize whether the points fill it. The polyface mesh splits its vertex list into points and
 * face records in GetVirtualPoints, which has to run again whenever the vertices or the two counts
 * change; its drawing and face picking then rely on the checked indices in FFaceList. Picking maps
 * the points to the window through the context's map_fn and finds nothing without it.
 */
#include "CADMeshes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CADXml.h"
#include "EntityHelpers.h"
#include "VectorMath.h"

using CADEntities::WinPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::Point2DInRect;
using CADUtilities::PointInPolygon;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorLength;

namespace {

// Edges that are parallel or of no length have a zero cross product, which cannot be normalised;
// the Z axis stands in, so a collapsed cell still gets a usable normal.
TPoint3D UnitNormal(const TPoint3D& A, const TPoint3D& B) {
    const TPoint3D N = CrossProduct(A, B);
    return VectorLength(N) > 0.0 ? NormalizeVector(N) : ZAxis3D;
}

void SetNormal(const TPoint3D& N) { glNormal3d(N.x, N.y, N.z); }
void Vertex(const TPoint3D& P) { glVertex3d(P.x, P.y, P.z); }

}  // namespace

// ---- polygon mesh ----

TPolygon_mesh_::TPolygon_mesh_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
                               const TVertexList& VertexList_, uint8_t Flag70_, uint8_t Flag71_,
                               uint8_t Flag72_, uint8_t Flag73_, uint8_t Flag74_, uint8_t Flag75_,
                               int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                               TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                               const std::string& Entityhandle)
    : TPolyline_(LW, LTS, Visi, Extr, P1_, 0.0, VertexList_, 0.0, 0.0, Flag70_, ColIndex, LayerID, LinetypeID,
                 ParentEntityList_, EntityKind_, Entityhandle),
      Flag71(Flag71_),
      Flag72(Flag72_),
      Flag73(Flag73_),
      Flag74(Flag74_),
      Flag75(Flag75_) {}

// Flag75 other than 0 selects Flag73 by Flag74 as the grid, otherwise Flag71 by Flag72 applies.
// The result is false for an empty side or for more grid places than points: 4 by 3 needs 12.
// Callers index up to M * N - 1 unchecked, so they must stop on false. M and N are written in
// either case.
bool TPolygon_mesh_::GridSize(int& M, int& N) const {
    M = Flag75 != 0 ? Flag73 : Flag71;
    N = Flag75 != 0 ? Flag74 : Flag72;
    return M > 0 && N > 0 && static_cast<size_t>(M) * static_cast<size_t>(N) <= FVirtualPoints.size();
}

void TPolygon_mesh_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    int M = 0, N = 0;
    if (!GridSize(M, N)) return;
    glPushMatrix();
    if (const Matrix* W = OCS_WCS()) glMultMatrixd(&W->val[0][0]);
    const TPointList& P = FVirtualPoints;
    // Bit 1 of FFlag70 joins the last row to the first, bit 32 the last column to the first.
    const bool CloseM = (FFlag70 & 1) != 0, CloseN = (FFlag70 & 32) != 0;
    // Filled strips need both a polygon mode other than lines and bit 1 of QZFlag; otherwise the
    // grid is drawn as lines.
    if (GetPolygonMode() != GL_LINE && (QZFlag() & 1) != 0) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        for (int r = 0; r + 1 < M; ++r) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int c = 0; c < N; ++c) {
                // The points lie row by row, so i + 1 is the next column and i + N the same column
                // one row on. With N = 3, row 2 and column 1 give i = 7, with 8 beside it and 10
                // below.
                const int i = r * N + c;
                // The last column has no right neighbour. It sets no normal and keeps that of the
                // column before, since the current normal stays in force until it is changed.
                if (c < N - 1) SetNormal(UnitNormal(SubPoint3D(P[i + N], P[i]), SubPoint3D(P[i + 1], P[i])));
                Vertex(P[i]);
                Vertex(P[i + N]);
            }
            // Repeating column 0 adds the closing cell, so a closed strip has 2N + 2 vertices
            // instead of 2N.
            if (CloseN) {
                Vertex(P[r * N]);
                Vertex(P[r * N + N]);
            }
            glEnd();
        }
        // The closing band runs from the last row back to row 0. As i starts at a multiple of N, i
        // % N is the column: with M = 4 and N = 3, i = 9, 10, 11 meets points 0, 1, 2.
        if (CloseM) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int i = (M - 1) * N; i < M * N; ++i) {
                if (i < M * N - 1)
                    SetNormal(UnitNormal(SubPoint3D(P[i % N], P[i]), SubPoint3D(P[i + 1], P[i])));
                Vertex(P[i]);
                Vertex(P[i % N]);
            }
            if (CloseN) {
                Vertex(P[(M - 1) * N]);
                Vertex(P[0]);
            }
            glEnd();
        }
        // Switched off again, as enabled state would carry over to whatever is drawn next.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    } else {
        // One strip per row, then one per column: a grid of 4 by 3 makes 4 + 3 = 7 strips. A
        // closing flag adds the first point once more at the end.
        for (int r = 0; r < M; ++r) {
            glBegin(GL_LINE_STRIP);
            for (int c = 0; c < N; ++c) Vertex(P[r * N + c]);
            if (CloseN) Vertex(P[r * N]);
            glEnd();
        }
        for (int c = 0; c < N; ++c) {
            glBegin(GL_LINE_STRIP);
            for (int r = 0; r < M; ++r) Vertex(P[r * N + c]);
            if (CloseM) Vertex(P[c]);
            glEnd();
        }
    }
    glPopMatrix();
}

void TPolygon_mesh_::CalcExtents() {
    // The limits start crossed over, so the first point replaces both. The points are transformed
    // one by one before comparing, because the corners of a box in the entity's axes would not
    // bound it tightly in the world.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* W = OCS_WCS();
    for (const TPoint3D& p : FVirtualPoints) {
        const TPoint3D q = W ? TransformPoint(p, *W) : p;
        MaxPoint3D(Max, q);
        MinPoint3D(Min, q);
    }
    SetExtents(Max, Min);
}

bool TPolygon_mesh_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                   const TWinPoint& RectP2) {
    int M = 0, N = 0;
    if (FVirtualPoints.size() < 3 || !FCI.map_fn || !GridSize(M, N)) return false;
    const std::optional<Matrix> W = WindowMatrix(FCI);
    // map_fn gets a null matrix when WindowMatrix has none to offer. The pointer refers to the
    // local W, so it must not outlive this call.
    const Matrix* pM = W ? &*W : nullptr;
    const TPointList& P = FVirtualPoints;
    auto Touches = [&](int a, int b) {
        return SegmentTouchesWinRect(FCI.map_fn(P[a], pM), FCI.map_fn(P[b], pM), RectP1, RectP2);
    };
    // Neighbours along the rows come first, then neighbours along the columns; the first edge that
    // meets the rectangle ends the search. A grid of 4 by 3 has 8 of the former and 9 of the
    // latter.
    for (int r = 0; r < M; ++r)
        for (int c = 0; c + 1 < N; ++c)
            if (Touches(r * N + c, r * N + c + 1)) return true;
    for (int c = 0; c < N; ++c)
        for (int r = 0; r + 1 < M; ++r)
            if (Touches(r * N + c, (r + 1) * N + c)) return true;
    return false;
}

void TPolygon_mesh_::Assign(const TGLZorvSceneObject& Source) {
    TPolyline_::Assign(Source);
    // A source of another kind passes only what the base class takes from it, and the grid sizes
    // here stay.
    if (const auto* S = dynamic_cast<const TPolygon_mesh_*>(&Source)) {
        Flag71 = S->Flag71;
        Flag72 = S->Flag72;
        Flag73 = S->Flag73;
        Flag74 = S->Flag74;
        Flag75 = S->Flag75;
    }
}

bool TPolygon_mesh_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // EntityXMLNode is asked for only after the base class has saved successfully, so the flags
    // land in the same node as the polyline's data.
    if (!TPolyline_::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    IntToXML(Flag71, e, "Flag71");
    IntToXML(Flag72, e, "Flag72");
    IntToXML(Flag73, e, "Flag73");
    IntToXML(Flag74, e, "Flag74");
    IntToXML(Flag75, e, "Flag75");
    return true;
}

bool TPolygon_mesh_::LoadFromXML(pugi::xml_node aEntityNode) {
    const bool Result = TPolyline_::LoadFromXML(aEntityNode);
    if (!Result) return Result;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        uint8_t* Field = name == "Flag71"   ? &Flag71
                         : name == "Flag72" ? &Flag72
                         : name == "Flag73" ? &Flag73
                         : name == "Flag74" ? &Flag74
                         : name == "Flag75" ? &Flag75
                                            : nullptr;
        // Clamped before narrowing: 300 becomes 255, where a bare cast would wrap to 44, and -1
        // becomes 0. Flags absent from the file keep their present values.
        if (Field) *Field = static_cast<uint8_t>(std::clamp(IntFromXML(child, 0), 0, 255));
    }
    return Result;
}

// ---- polyface mesh ----

TPolyface_mesh_::TPolyface_mesh_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                 const TVertexList& VertexList_, double StartWidth_, double EndWidth_,
                                 uint8_t Flag70_, int32_t PointCount_, int32_t FaceCount_, int16_t ColIndex,
                                 int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                                 uint8_t EntityKind_, const std::string& Entityhandle)
    : TPolyline_(LW, LTS, Visi, Extr, NullPoint3D, 0.0, VertexList_, StartWidth_, EndWidth_, Flag70_,
                 ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_, Entityhandle),
      FPointCount(PointCount_),
      FFaceCount(FaceCount_) {
    // The base constructor runs before FPointCount and FFaceCount are set, so the split into
    // points and faces can only be made here.
    GetVirtualPoints();
}

// The first FPointCount vertices are positions, the next FFaceCount are face records carrying
// indices. Rebuilds all the derived lists from scratch, so it may be called repeatedly.
void TPolyface_mesh_::GetVirtualPoints() {
    FVirtualPoints.clear();
    Fsplfrm_pts.clear();
    FFaceList.clear();
    const int Count = FVertexList.Count();
    // Counts may come unchecked from a caller or a file. With 10 vertices, a point count of 8 and
    // a face count of 5, only 2 faces are read; a negative count gives none.
    const int Points = std::clamp(FPointCount, 0, Count);
    for (int i = 0; i < Points; ++i) FVirtualPoints.push_back(FVertexList.Items(i)->FP);
    const int Faces = std::clamp(FFaceCount, 0, Count - Points);
    for (int j = 0; j < Faces; ++j) {
        const TQZVertex& V = *FVertexList.Items(Points + j);
        TPolyFace F;
        F.nf = {V.FFlag71, V.FFlag72, V.FFlag73, V.FFlag74};
        bool Valid = true;
        for (int k = 0; k < 3; ++k) {
            // Indices count from 1, and a negative sign does not alter which point is meant. With
            // 8 points, -3 is accepted while 0 and 9 drop the whole face, so the lookups elsewhere
            // need no check of their own.
            const int n = std::abs(F.nf[k]);
            Valid = Valid && n >= 1 && n <= Points;
        }
        if (Valid) FFaceList.push_back(F);
    }
}

// Turns the signed indices counting from 1 into places in FVirtualPoints: -3 becomes 2. Valid only
// for faces that passed the check in GetVirtualPoints.
void TPolyface_mesh_::Corners(const TPolyFace& F, int& a, int& b, int& c) const {
    a = std::abs(F.nf[0]) - 1;
    b = std::abs(F.nf[1]) - 1;
    c = std::abs(F.nf[2]) - 1;
}

void TPolyface_mesh_::NotifyChange(const void* Sender) { TPolyline_::NotifyChange(Sender); }

void TPolyface_mesh_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    glPushMatrix();
    if (const Matrix* W = OCS_WCS()) glMultMatrixd(&W->val[0][0]);
    // Texture coordinates are generated only for filled faces with a brush of their own.
    const bool Textured = !PrivateBrush().empty() && GetPolygonMode() == GL_FILL;
    if (Textured) {
        // Object linear means that coordinates come from the vertices before the modelview matrix,
        // so the pattern stays fixed to the mesh when the view moves.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    for (const TPolyFace& F : FFaceList) {
        int a, b, c;
        Corners(F, a, b, c);
        const TPoint3D &V1 = FVirtualPoints[a], &V2 = FVirtualPoints[b], &V3 = FVirtualPoints[c];
        // One normal for the whole face, turned by the order of its corners: swapping two of them
        // flips it.
        const TPoint3D N = UnitNormal(SubPoint3D(V2, V1), SubPoint3D(V3, V1));
        if (Textured) {
            // S and T are the axes of the face's own plane, so the pattern lies flat on a tilted
            // face instead of being stretched by a projection. For a normal along Z they are the X
            // and Y axes, giving s = x and t = y. The fourth component 0 means no offset.
            const TPoint3D S = OcsToWcsPoint(N, XAxis3D), T = OcsToWcsPoint(N, YAxis3D);
            const GLfloat SP[4] = {static_cast<GLfloat>(S.x), static_cast<GLfloat>(S.y),
                                   static_cast<GLfloat>(S.z), 0.f};
            const GLfloat TP[4] = {static_cast<GLfloat>(T.x), static_cast<GLfloat>(T.y),
                                   static_cast<GLfloat>(T.z), 0.f};
            glTexGenfv(GL_S, GL_OBJECT_PLANE, SP);
            glTexGenfv(GL_T, GL_OBJECT_PLANE, TP);
        }
        SetNormal(N);
        // Each face has its own begin and end because OpenGL does not accept glTexGen between the
        // two.
        glBegin(GL_TRIANGLES);
        Vertex(V1);
        Vertex(V2);
        Vertex(V3);
        glEnd();
    }
    if (Textured) {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    glPopMatrix();
}

// Takes in all the points, including those no face uses. Without any points the limits stay
// crossed over, maximum below minimum.
void TPolyface_mesh_::CalcExtents() {
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    const Matrix* W = OCS_WCS();
    for (const TPoint3D& p : FVirtualPoints) {
        const TPoint3D q = W ? TransformPoint(p, *W) : p;
        MaxPoint3D(Max, q);
        MinPoint3D(Min, q);
    }
    SetExtents(Max, Min);
}

bool TPolyface_mesh_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                    const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> W = WindowMatrix(FCI);
    const Matrix* pM = W ? &*W : nullptr;
    auto Touches = [&](int a, int b) {
        return SegmentTouchesWinRect(FCI.map_fn(FVirtualPoints[a], pM), FCI.map_fn(FVirtualPoints[b], pM),
                                     RectP1, RectP2);
    };
    for (const TPolyFace& F : FFaceList) {
        int a, b, c;
        Corners(F, a, b, c);
        // Tests the outline of each triangle, and one edge meeting the rectangle is enough.
        if (Touches(a, b) || Touches(b, c) || Touches(a, c)) return true;
    }
    return false;
}

bool TPolyface_mesh_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                     const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> W = WindowMatrix(FCI);
    const Matrix* pM = W ? &*W : nullptr;
    TWinPoint TL, BR;
    // The two corners may come in any order, as when a window is drawn from right to left; the
    // test below needs them as top left and bottom right.
    NormalizeWinRect(RectP1, RectP2, TL, BR);
    for (const TPoint3D& p : FVirtualPoints) {
        const TWinPoint w = FCI.map_fn(p, pM);
        // Returns at the first mapped point found in the rectangle; a mesh without points gives
        // false.
        if (Point2DInRect({static_cast<double>(w.X), static_cast<double>(w.Y)},
                          {static_cast<double>(TL.X), static_cast<double>(TL.Y)},
                          {static_cast<double>(BR.X), static_cast<double>(BR.Y)}))
            return true;
    }
    return false;
}

// Maps each triangle to the window and tests the point against it there. Depth and facing play no
// part, so a face at the back is hit like one in front.
bool TPolyface_mesh_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> W = WindowMatrix(FCI);
    const Matrix* pM = W ? &*W : nullptr;
    for (const TPolyFace& F : FFaceList) {
        int a, b, c;
        Corners(F, a, b, c);
        const TPointList Tri{WinPoint3D(FCI.map_fn(FVirtualPoints[a], pM)),
                             WinPoint3D(FCI.map_fn(FVirtualPoints[b], pM)),
                             WinPoint3D(FCI.map_fn(FVirtualPoints[c], pM))};
        if (PointInPolygon(WinPoint3D(p), Tri)) return true;
    }
    return false;
}

void TPolyface_mesh_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* S = dynamic_cast<const TPolyface_mesh_*>(&Source)) {
        // The counts go in ahead of the base call, so a split of the vertices made during or after
        // it uses the source's counts.
        FPointCount = S->FPointCount;
        FFaceCount = S->FFaceCount;
    }
    TPolyline_::Assign(Source);
}

bool TPolyface_mesh_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!TPolyline_::SaveToXML(aParentNode, aName)) return false;
    IntToXML(FPointCount, EntityXMLNode(), "FPointCount");
    IntToXML(FFaceCount, EntityXMLNode(), "FFaceCount");
    return true;
}

bool TPolyface_mesh_::LoadFromXML(pugi::xml_node aEntityNode) {
    const bool Result = TPolyline_::LoadFromXML(aEntityNode);
    if (!Result) return Result;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        // Taken over without a range check; GetVirtualPoints limits both counts to the vertices
        // present.
        if (name == "FPointCount") FPointCount = IntFromXML(child, 0);
        if (name == "FFaceCount") FFaceCount = IntFromXML(child, 0);
    }
    // The counts are read after the base class has loaded the vertices, so the split has to be
    // made again with the new values.
    GetVirtualPoints();
    return Result;
}

namespace {
// A blank mesh has grid sizes of 0, so GridSize refuses it and it draws nothing until it is
// filled.
std::unique_ptr<TCAD_Entity> NewPolygonMesh(TCAD_EntityList& List) {
    return std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, NullPoint3D, TVertexList{}, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, &List);
}
// Both counts are 0, so the blank mesh has neither points nor faces until it is assigned or
// loaded.
std::unique_ptr<TCAD_Entity> NewPolyfaceMesh(TCAD_EntityList& List) {
    return std::make_unique<TPolyface_mesh_>(1, 1.0, true, ZAxis3D, TVertexList{}, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                             &List);
}
}  // namespace

CAD_REGISTER_ENTITY_KIND(PolygonMesh, EntityKind::PolygonMesh, NewPolygonMesh)
CAD_REGISTER_ENTITY_KIND(PolyfaceMesh, EntityKind::PolyfaceMesh, NewPolyfaceMesh)
