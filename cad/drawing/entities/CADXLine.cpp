/*
 * Computes and draws a line that runs equally far to both sides of its base point.
 * UpdateCalculatedPoints derives both ends from FP1, FP2 and Length; BuildList and the line type
 * outline each refresh them first, so neither depends on the other having run. A plain line is
 * drawn from local points under the object matrix, a patterned one from world points.
 */
#include "CADXLine.h"

#include <GL/gl.h>

#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;

TXLine_::TXLine_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 const TPoint3D& p_1, const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID,
                 int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                 const std::string& Entityhandle)
    : TRay_(LW, LTS, Visi, Extr, Thickness_, p_1, p_2, ColIndex, LayerID, LinetypeID, ParentEntityList_,
            EntityKind_, Entityhandle) {}

void TXLine_::UpdateCalculatedPoints() {
    // FP2 has unit length, so Length alone sets the reach: base (1,0,0), direction (1,0,0) and
    // Length 10 give the ends (-4,0,0) and (6,0,0).
    const TPoint3D Half = ScaleVector(FP2, Length / 2.0);
    FCalculatedP1 = SubPoint3D(FP1, Half);
    FCalculatedP2 = AddPoint3D(FP1, Half);
}

void TXLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    UpdateCalculatedPoints();
    glPushMatrix();
    // Pops the matrix on both ways out, including the early return for a patterned line type.
    struct TPop {
        ~TPop() { glPopMatrix(); }
    } Pop;
    const TCAD_LType* LType = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    if (LType && LType->Linestyle.Flag73 != 0 && !LType->Handle.empty()) {
        DrawLineTypeEntities(LType, rci, ParentDrawStates.ParentChoosed);
        return;
    }
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    DrawSegment(FCalculatedP1, FCalculatedP2);
}

// Clears the dirty flag without computing a box, because an unbounded line has none.
void TXLine_::CalcExtents() { ExcludeOption(TEntityOption::eoExtentsDirty); }

CAD_REGISTER_ENTITY_KIND(XLine, EntityKind::XLine, [](TCAD_EntityList& L) {
    return std::make_unique<TXLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{}, TPoint3D{1, 0, 0}, 0, 0, 0, &L);
})

namespace {
// A patterned line type walks the drawn segment.
const bool XLineOutline = [] {
    RegisterLineTypeOutline(EntityKind::XLine, [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
        auto* X = dynamic_cast<TXLine_*>(&E);
        if (!X) return false;
        X->UpdateCalculatedPoints();
        const Matrix* M = X->OCS_WCS();
        // The outline is handed over in world coordinates; without a matrix the local points stand
        // for them.
        World.push_back(M ? TransformPoint(X->CalculatedP1(), *M) : X->CalculatedP1());
        World.push_back(M ? TransformPoint(X->CalculatedP2(), *M) : X->CalculatedP2());
        Kind = TLineTypeOutline::SingleSegment;
        return true;
    });
    return true;
}();
}  // namespace
