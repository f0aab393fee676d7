/*
 * Finds the points where two entities meet and offers them to the object snap. Each entity is
 * reduced to a plain shape, and the pair of shape types selects the routine that appends points to
 * a common list. Block references have no shape of their own: they are unfolded recursively, and
 * the entities of their block are met one by one. Meanwhile the block's list carries the matrix of
 * the reference, and shapes read it from there, so a shape must be taken while that matrix is set.
 */
#include "EntityIntersections.h"

#include <optional>
#include <variant>

#include "Arc.h"
#include "CADBlocks.h"
#include "CADEntityList.h"
#include "CADFace.h"
#include "CADInsert.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMeshes.h"
#include "CADPolyline.h"
#include "CADXLine.h"
#include "Circle.h"
#include "Ellipse.h"
#include "MatrixMath.h"
#include "PolyIntersections.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::MatrixMultiply;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::TransformPoint;
using Intersections::Intersect_3DFace_3DFace;
using Intersections::Intersect_Arc_3DFace;
using Intersections::Intersect_Arc_Arc;
using Intersections::Intersect_Arc_Polyline;
using Intersections::Intersect_Circle_3DFace;
using Intersections::Intersect_Circle_Arc;
using Intersections::Intersect_Circle_Circle;
using Intersections::Intersect_Circle_LWPolyline;
using Intersections::Intersect_Circle_Polyline;
using Intersections::Intersect_Ellipse_3DFace;
using Intersections::Intersect_Ellipse_Polyline;
using Intersections::Intersect_Line_3DFace;
using Intersections::Intersect_Line_Arc;
using Intersections::Intersect_Line_Circle;
using Intersections::Intersect_Line_Ellipse;
using Intersections::Intersect_Line_Line;
using Intersections::Intersect_Line_LWPolyline;
using Intersections::Intersect_Line_Polyline;
using Intersections::Intersect_LWPolyline_3DFace;
using Intersections::Intersect_LWPolyline_LWPolyline;
using Intersections::Intersect_Polyline_3DFace;
using Intersections::Intersect_Polyline_Polyline;
using Intersections::PrepareFace;
using Intersections::PrepareLine;
using Intersections::PrepareLWPolyline;
using Intersections::PreparePolyline;
using Intersections::TArcGeom;
using Intersections::TCircleGeom;
using Intersections::TEllipseGeom;
using Intersections::TFaceGeom;
using Intersections::TLineGeom;
using Intersections::TPolyGeom;

namespace {

// Block references inside blocks inside blocks: deeper nesting (or a block that refers to
// itself) is not followed.
constexpr int kMaxBlockDepth = 8;

// Null for an entity without a list or outside a block. The matrix is the one the list holds at
// the moment of the call, which TBlockMatrixScope exchanges.
const Matrix* BlockMatrix(const TCAD_Entity& E) {
    const TCAD_EntityList* L = E.ParentEntityList();
    return L && L->ListType == TEntityListType::eltBlock ? &L->parentMatrix() : nullptr;
}

// Both polyline kinds carry the same geometry; the two wrapper types keep them apart in the
// variant and let overloads choose different routines.
struct TLWPoly {
    TPolyGeom G;
};
struct TPoly {
    TPolyGeom G;
};
using TShape =
    std::variant<std::monostate, TLineGeom, TCircleGeom, TArcGeom, TEllipseGeom, TLWPoly, TPoly, TFaceGeom>;

// The geometry of an entity as the routines take it; monostate for kinds without an outline.
TShape ShapeOf(TCAD_Entity& E) {
    // Construction lines are aids to drawing: they take no part in intersections.
    if (dynamic_cast<TXLine_*>(&E)) return {};
    if (auto* L = dynamic_cast<TLine_*>(&E)) {
        TPoint3D A = L->P1(), B = L->P2();
        // A ray is also a TLine_, but its P2 is a direction. From (1, 0, 0) with direction (0, 1,
        // 0) and Length 5 the end is (1, 5, 0), before the ray's own matrix is applied; the
        // block's matrix follows in PrepareLine.
        if (auto* R = dynamic_cast<TRay_*>(L)) {
            // A ray has a direction, not an end: it meets others along the part it draws.
            const Matrix& M = *R->OCS_WCS();
            A = TransformPoint(R->P1(), M);
            B = TransformPoint(AddPoint3D(R->P1(), ScaleVector(R->P2(), R->Length)), M);
        }
        // Coinciding ends give no direction to intersect along, so such a line counts as having no
        // shape.
        if (SamePoint3D(A, B, 1e-10)) return {};
        return PrepareLine(A, B, BlockMatrix(E));
    }
    // The most derived kind has to be asked first: an ellipse is also a TArc_, and taken as an arc
    // its ratio would pass for a radius.
    if (auto* El = dynamic_cast<TEllipse_*>(&E)) return El->EllipseGeom();
    if (auto* A = dynamic_cast<TArc_*>(&E)) return A->ArcGeom();
    if (auto* C = dynamic_cast<TCircle_*>(&E)) return C->CircleGeom();
    if (auto* P = dynamic_cast<TLWPolyline_*>(&E))
        return TLWPoly{
            PrepareLWPolyline(P->VertexList(), P->Flag70(), P->Flag38(), P->Extrusion(), BlockMatrix(E))};
    // A mesh's vertex list is a grid or a list of face records, not an outline.
    if (dynamic_cast<TPolygon_mesh_*>(&E) || dynamic_cast<TPolyface_mesh_*>(&E)) return {};
    if (auto* P = dynamic_cast<TPolyline_*>(&E))
        return TPoly{PreparePolyline(P->VertexList(), P->Flag70(), P->Extrusion(), BlockMatrix(E))};
    if (auto* F = dynamic_cast<T3DFace_*>(&E))
        return PrepareFace(F->Corners(), F->Extrusion(), BlockMatrix(E));
    return {};
}

// One overload per pair with a routine, its first operand first; each answers true. The
// template takes every other order and pair and answers false.
using O = TPointList;
bool Pair(O& Out, const TLineGeom& A, const TLineGeom& B) {
    TPoint3D X;
    if (Intersect_Line_Line(A.P1, A.P2, B.P1, B.P2, X, true)) Out.push_back(X);
    return true;
}
// The comma drops the routine's own result. True means that a routine exists for this pair, not
// that points were found; a false here would make the caller try the operands the other way round.
bool Pair(O& Out, const TLineGeom& L, const TCircleGeom& C) {
    return Intersect_Line_Circle(L.P1, L.P2, C, Out, true), true;
}
bool Pair(O& Out, const TLineGeom& L, const TArcGeom& A) {
    return Intersect_Line_Arc(L.P1, L.P2, A, Out, true), true;
}
bool Pair(O& Out, const TLineGeom& L, const TEllipseGeom& E) {
    return Intersect_Line_Ellipse(L.P1, L.P2, E, Out, true), true;
}
bool Pair(O& Out, const TLineGeom& L, const TLWPoly& P) {
    return Intersect_Line_LWPolyline(L, P.G, Out, true), true;
}
bool Pair(O& Out, const TLineGeom& L, const TPoly& P) {
    return Intersect_Line_Polyline(L, P.G, Out, true), true;
}
bool Pair(O& Out, const TLineGeom& L, const TFaceGeom& F) {
    return Intersect_Line_3DFace(L, F, Out, true), true;
}

bool Pair(O& Out, const TCircleGeom& A, const TCircleGeom& B) {
    return Intersect_Circle_Circle(A, B, Out), true;
}
bool Pair(O& Out, const TCircleGeom& C, const TArcGeom& A) { return Intersect_Circle_Arc(C, A, Out), true; }
bool Pair(O& Out, const TArcGeom& A, const TArcGeom& B) { return Intersect_Arc_Arc(A, B, Out), true; }
bool Pair(O& Out, const TCircleGeom& C, const TLWPoly& P) {
    return Intersect_Circle_LWPolyline(C, P.G, Out), true;
}
bool Pair(O& Out, const TCircleGeom& C, const TPoly& P) {
    return Intersect_Circle_Polyline(C, P.G, Out), true;
}
bool Pair(O& Out, const TCircleGeom& C, const TFaceGeom& F) {
    return Intersect_Circle_3DFace(C, F, Out), true;
}
// An arc meets polylines and faces on its own part only, whichever of the two asks.
bool Pair(O& Out, const TArcGeom& A, const TLWPoly& P) { return Intersect_Arc_Polyline(A, P.G, Out), true; }
bool Pair(O& Out, const TArcGeom& A, const TPoly& P) { return Intersect_Arc_Polyline(A, P.G, Out), true; }
bool Pair(O& Out, const TArcGeom& A, const TFaceGeom& F) { return Intersect_Arc_3DFace(A, F, Out), true; }

// Ellipses meet straight pieces only (a bulge counts as its chord).
bool Pair(O& Out, const TEllipseGeom& E, const TLWPoly& P) {
    return Intersect_Ellipse_Polyline(E, P.G, Out), true;
}
bool Pair(O& Out, const TEllipseGeom& E, const TPoly& P) {
    return Intersect_Ellipse_Polyline(E, P.G, Out), true;
}
bool Pair(O& Out, const TEllipseGeom& E, const TFaceGeom& F) {
    return Intersect_Ellipse_3DFace(E, F, Out), true;
}

bool Pair(O& Out, const TLWPoly& A, const TLWPoly& B) {
    return Intersect_LWPolyline_LWPolyline(A.G, B.G, Out), true;
}
bool Pair(O& Out, const TPoly& A, const TPoly& B) { return Intersect_Polyline_Polyline(A.G, B.G, Out), true; }
// Mixed polyline kinds go through the general polyline routine; only two lightweight ones have
// their own.
bool Pair(O& Out, const TLWPoly& A, const TPoly& B) {
    return Intersect_Polyline_Polyline(A.G, B.G, Out), true;
}
// The routine wants the face first, although the overload takes the polyline first.
bool Pair(O& Out, const TLWPoly& P, const TFaceGeom& F) {
    return Intersect_LWPolyline_3DFace(F, P.G, Out), true;
}
bool Pair(O& Out, const TPoly& P, const TFaceGeom& F) { return Intersect_Polyline_3DFace(F, P.G, Out), true; }
bool Pair(O& Out, const TFaceGeom& A, const TFaceGeom& B) { return Intersect_3DFace_3DFace(A, B, Out), true; }

// Overload resolution prefers the exact non-template functions, so this is reached only for pairs
// without one. It also lets every combination of the variant compile. Circle with ellipse, arc
// with ellipse and two ellipses end here in either order and yield no points.
template <class X, class Y>
bool Pair(O&, const X&, const Y&) {
    return false;
}

// Sets a block's list to the matrix of a reference for as long as the entities are met, and puts
// the previous matrix back.
struct TBlockMatrixScope {
    TCAD_EntityList& List;
    Matrix Previous;
    // The previous matrix is copied before the new one is set. The destructor restores it on every
    // way out, exceptions included, and nested scopes unwind in reverse order.
    TBlockMatrixScope(TCAD_EntityList& L, const Matrix& M) : List(L), Previous(L.parentMatrix()) {
        List.SetParentMatrix(M);
    }
    ~TBlockMatrixScope() { List.SetParentMatrix(Previous); }
};

// Declared ahead because this function and IntersectBlock call each other.
void Intersect(TCAD_Entity& A, TCAD_Entity& B, TPointList& Out, int Depth);

// The entities of a reference's block against Other.
void IntersectBlock(TInsert_& Ref, TCAD_Entity& Other, bool RefFirst, TPointList& Out, int Depth) {
    TCAD_Block* Block = Ref.Block();
    // Depth counts the references unfolded on both sides together, starting at 0, so at most eight
    // are opened along one path. This also ends the recursion for a block that contains itself.
    if (!Block || Depth >= kMaxBlockDepth) return;
    TCAD_EntityList& List = Block->EntityList();
    Matrix M = *Ref.OCS_WCS();
    // A reference lying in a block is placed by its own matrix and then by the matrix its
    // surrounding list holds now, which an outer scope may have set. M is complete before the
    // scope below changes any list.
    if (const Matrix* Outer = BlockMatrix(Ref)) M = MatrixMultiply(M, *Outer);
    TBlockMatrixScope Scope(List, M);
    for (int i = 0; i < List.Count(); ++i) {
        TCAD_Entity* E = List.Items(i);
        if (!E || E == &Other) continue;
        // Keeps the operands in the caller's order, so entities from the first operand's block
        // stay first.
        if (RefFirst)
            Intersect(*E, Other, Out, Depth + 1);
        else
            Intersect(Other, *E, Out, Depth + 1);
    }
}

void Intersect(TCAD_Entity& A, TCAD_Entity& B, TPointList& Out, int Depth) {
    if (&A == &B) return;
    // A is unfolded before B. Each entity of A's block comes back here as A, and only then is B
    // opened: references to blocks of 3 and 2 lines lead to 6 line pairs. Shapes are taken once
    // neither side is a reference.
    if (auto* R = dynamic_cast<TInsert_*>(&A)) return IntersectBlock(*R, B, true, Out, Depth);
    if (auto* R = dynamic_cast<TInsert_*>(&B)) return IntersectBlock(*R, A, false, Out, Depth);
    const TShape SA = ShapeOf(A);
    if (std::holds_alternative<std::monostate>(SA)) return;
    const TShape SB = ShapeOf(B);
    if (std::holds_alternative<std::monostate>(SB)) return;
    std::visit(
        [&Out](const auto& X, const auto& Y) {
            // Routines exist for one order of each mixed pair. A face against a line gets false
            // from the template, and the swapped call then finds the line and face overload.
            if (!Pair(Out, X, Y)) Pair(Out, Y, X);
        },
        SA, SB);
}

}  // namespace

// Points are appended pair by pair and not merged, so a place where several pieces meet can occur
// more than once.
TPointList IntersectEntities(TCAD_Entity& A, TCAD_Entity& B) {
    TPointList Out;
    Intersect(A, B, Out, 0);
    return Out;
}

bool OfferIntersectionsWithPartners(TCAD_Entity& Self, int inx, const TFangContextInfo& FCI,
                                    TFangResult& Fangresult,
                                    const std::function<bool(const TPoint3D& World)>& Offer) {
    bool Accepted = false;
    // Partners are taken from index inx onward, a negative one counting as 0. The size is read
    // again on each pass, since Offer may work on the same Fangresult.
    for (size_t i = static_cast<size_t>(std::max(inx, 0)); i < Fangresult.EList.size(); ++i) {
        TCAD_Entity* Partner = Fangresult.EList[i];
        if (!Partner || Partner == &Self || Partner == FCI.ExcludeEntity) continue;
        // Every point is offered, even after one was accepted, so that a later one can still
        // replace it; the result tells whether at least one was taken.
        for (const TPoint3D& X : IntersectEntities(Self, *Partner))
            if (Offer(X)) Accepted = true;
    }
    return Accepted;
}
