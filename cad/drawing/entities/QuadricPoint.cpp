/*
 * Gives the GLU-drawn entity kinds their common ground: quadric settings, snapping of local
 * points, and saving and loading. Derived kinds work in local coordinates, and ProjectLocal and
 * WorldOfLocal carry a point to the window or the world; OfferLocal joins both for a snap. Loading
 * runs each XML child through the virtual LoadOwnXMLValue, then calls AfterLoad once and marks the
 * matrix and extents as out of date.
 */
#include "QuadricPoint.h"

#include <GL/glu.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADXml.h"
#include "EntityHelpers.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADEntities::FinitePoint;
using CADUtilities::CombineMatrices;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::TransformPoint;

// The base takes Thickness_ before Angle_, the reverse of this signature. Both are doubles, so the
// compiler would not notice a swap.
TQuadricPoint_::TQuadricPoint_(TCAD_EntityList* List, uint8_t Kind, const TPoint3D& P1_, double Angle_,
                               double Thickness_, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_,
                               int32_t LinetypeID_, uint8_t LineWidth_, double LineTypeScale_, bool Visibility_,
                               const std::string& Handle)
    : TPoint_(LineWidth_, LineTypeScale_, Visibility_, Extr, Thickness_, Angle_, P1_, ColIndex_, LayerID_,
              LinetypeID_, List, Kind, Handle) {}

void TQuadricPoint_::SetNormals(TNormalSmoothing Value) {
    if (Value == FNormals) return;
    FNormals = Value;
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TQuadricPoint_::SetNormalDirection(TNormalDirection Value) {
    if (Value == FNormalDirection) return;
    FNormalDirection = Value;
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TQuadricPoint_::ApplyQuadricStyle(GLUquadric* Quadric, bool Textured) const {
    gluQuadricDrawStyle(Quadric, GLU_FILL);
    // Indexed by the value of TNormalSmoothing, so the entries must stay in the order nsFlat,
    // nsSmooth, nsNone.
    static const GLenum normals[] = {GLU_FLAT, GLU_SMOOTH, GLU_NONE};
    gluQuadricNormals(Quadric, normals[static_cast<int>(FNormals)]);
    ApplyOrientation(Quadric);
    gluQuadricTexture(Quadric, Textured ? GL_TRUE : GL_FALSE);
}

void TQuadricPoint_::ApplyOrientation(GLUquadric* Quadric) const {
    gluQuadricOrientation(Quadric, FNormalDirection == TNormalDirection::ndInside ? GLU_INSIDE : GLU_OUTSIDE);
}

// The quadric keeps this setting for whatever is drawn next, so a caller that reverses it has to
// call ApplyOrientation before drawing shapes that face the usual way.
void TQuadricPoint_::ApplyReversedOrientation(GLUquadric* Quadric) const {
    gluQuadricOrientation(Quadric, FNormalDirection == TNormalDirection::ndInside ? GLU_OUTSIDE : GLU_INSIDE);
}

void TQuadricPoint_::DrawFlatDisk(GLUquadric* Quadric, double Inner, double Outer, int Slices) {
    gluDisk(Quadric, Inner, Outer, Slices, 1);
}

// Each test that finds a reason to keep the stacks returns them; only an entity passing all of
// them gets 1. Unlit, without material and with a brush, a cone asked for 16 stacks keeps 16,
// while a straight cylinder gets 1.
int TQuadricPoint_::WallStacks(int Stacks, bool Straight) const {
    if (!EntitiyOptions().Contains(TEntityOption::eoNoLightning) || MaterialInfo().LibMaterial) return Stacks;
    const TCAD_EntityList* L = ParentEntityList();
    // Inside a block the list's material counts as well, so an entity without one of its own may
    // still be drawn with a material.
    if (L && L->ListType == TEntityListType::eltBlock && L->BlockMaterialInfo.LibMaterial) return Stacks;
    if (!PrivateBrush().empty() && !Straight) return Stacks;
    return 1;
}

// Calls map_fn untested, so the caller must have checked it, as OfferLocal does. When no combined
// matrix results, map_fn receives null.
TWinPoint TQuadricPoint_::ProjectLocal(const TFangContextInfo& FCI, const TPoint3D& Local) {
    const std::optional<Matrix> M = CombineMatrices(OCS_WCS(), FCI.OCS);
    return FCI.map_fn(Local, M ? &*M : nullptr);
}

TPoint3D TQuadricPoint_::WorldOfLocal(const TPoint3D& Local) {
    // The order matters: the entity's matrix first, then the block's. With P1 at (5,0,0) and a
    // block matrix that shifts by 100 in x, the local origin becomes (5,0,0) and then (105,0,0).
    TPoint3D W = TransformPoint(Local, *OCS_WCS());
    const TCAD_EntityList* L = ParentEntityList();
    if (L && L->ListType == TEntityListType::eltBlock) W = TransformPoint(W, L->parentMatrix());
    return W;
}

bool TQuadricPoint_::SnapModeOn(int32_t Flag) const {
    TCAD_Document* doc = Document();
    // One common bit is enough, so a Flag of several bits is on when any of them is. Without a
    // document no mode is on.
    return doc && (doc->Globals().OSMode & Flag) != 0;
}

bool TQuadricPoint_::OfferLocal(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                                int32_t Flag, const TPoint3D& Local) {
    if (!SnapModeOn(Flag) || !FCI.map_fn) return false;
    if (!Check_closest_vertex(ProjectLocal(FCI, Local), P_, Fangresult, Flag, WorldOfLocal(Local))) return false;
    // Set only once the candidate was taken; a refused point must not replace the entity of an
    // earlier, better hit.
    Fangresult.Entity = this;
    return true;
}

void TQuadricPoint_::PickSquare(const TWinPoint& P_, const TFangContextInfo& FCI, TWinPoint& A, TWinPoint& B) {
    // Integer division: widths 10 and 11 both give 5, a square from 5 below to 5 above P_ on each
    // axis.
    const int32_t h = FCI.Fangrectwidth / 2;
    A = {P_.X - h, P_.Y - h};
    B = {P_.X + h, P_.Y + h};
}

void TQuadricPoint_::Assign(const TGLZorvSceneObject& Source) {
    TPoint_::Assign(Source);
    if (const auto* s = dynamic_cast<const TQuadricPoint_*>(&Source)) {
        FNormals = s->FNormals;
        FNormalDirection = s->FNormalDirection;
        // The fields were copied past their setters, so the change is announced here once.
        NotifyChange(this);
    }
}

// The names must match those LoadOwnXMLValue compares with, capitals included: the field Fp1 is
// stored as "FP1". Both enums are stored as numbers, so their order is part of the file format.
void TQuadricPoint_::SaveOwnXMLValues(pugi::xml_node e) {
    Point3DToXML(Fp1, e, "FP1");
    FloatToXML(e, "FAngle", FAngle);
    IntToXML(static_cast<int32_t>(FNormals), e, "FNormals");
    IntToXML(static_cast<int32_t>(FNormalDirection), e, "FNormalDirection");
}

bool TQuadricPoint_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // Goes to TCAD_Entity directly instead of through TPoint_, so P1 and the angle reach the node
    // through SaveOwnXMLValues.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    SaveOwnXMLValues(EntityXMLNode());
    return true;
}

// Each value is checked before its field is touched, so false means the field is unchanged. An
// unknown name returns true, because LoadFromXML sends every named child here, the base entity's
// too. An override that does not pass other names on to this method loses these four values.
bool TQuadricPoint_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    if (Name == "FP1") {
        TPoint3D P{NAN, NAN, NAN};
        Point3DFromXML(Child, P);
        if (!FinitePoint(P)) return false;
        Fp1 = P;
    } else if (Name == "FAngle") {
        const double a = FloatFromXML(Child, NAN);
        if (!std::isfinite(a)) return false;
        FAngle = a;
    } else if (Name == "FNormals") {
        const int32_t v = IntFromXML(Child, -1);
        if (v < 0 || v > 2) return false;
        FNormals = static_cast<TNormalSmoothing>(v);
    } else if (Name == "FNormalDirection") {
        const int32_t v = IntFromXML(Child, -1);
        if (v < 0 || v > 1) return false;
        FNormalDirection = static_cast<TNormalDirection>(v);
    }
    return true;
}

bool TQuadricPoint_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    bool ok = true;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        if (!LoadOwnXMLValue(name, child)) ok = false;
    }
    // Runs after the whole loop, since the children may come in any order, and also when a value
    // was refused.
    AfterLoad();
    // P1 and the angle were written straight to their fields, so the matrix and extents computed
    // earlier no longer fit.
    IncludeOption(TEntityOption::eoOCSWCSDirty);
    IncludeOption(TEntityOption::eoExtentsDirty);
    return ok;
}
