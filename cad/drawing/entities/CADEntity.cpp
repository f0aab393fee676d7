/*
 * Holds what drawing entities have in common: their properties, a counted colour from the
 * document's palette, the cached coordinate matrix and extents, rendering, and XML. Most setters
 * end in NotifyChange, which drops the line-type pieces, tells the parent list and marks matrix
 * and extents stale; both are worked out again when next asked for. Drawing chooses a colour index
 * first, applies colour or material, and repeats the geometry while the material wants another
 * pass. The factory at the end maps kind numbers to creators, with choosers for kinds that need to
 * see their source.
 */
#include "CADEntity.h"

#include <GL/gl.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "ACADColors.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLayer.h"
#include "CADXml.h"
#include "EntityHelpers.h"
#include "MaterialLibrary.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADEntities::FinitePoint;
using CADUtilities::BoolFromXML;
using CADUtilities::BoolToXML;
using CADUtilities::CrossProduct;
using CADUtilities::DotProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLEntityKind;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeVector;
using CADUtilities::OcsMatrix;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SetXMLEntityKind;
using CADUtilities::SetXMLName;
using CADUtilities::StrFromXML;
using CADUtilities::StrToXML;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLength;
using CADUtilities::WinPointDistanceSqr;

// ---- construction -----------------------------------------------------------------------------

TCAD_Entity::TCAD_Entity(uint8_t LineWidth_, double LineTypeScale_, bool Visibility_, const TPoint3D& Extr_,
                         int16_t ColIndex_, int32_t LayerID_, int32_t LinetypeID_, double Thickness_,
                         TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                         const std::string& Entityhandle_)
    : FEntityKind(EntityKind_),
      FParentEntityList(ParentEntityList_),
      FLayerID(LayerID_),
      FLineTypID(LinetypeID_),
      FLineTypScale(LineTypeScale_ == 0.0 ? 1.0 : LineTypeScale_),
      FVisibility(Visibility_),
      FLineWidth(LineWidth_),
      FEntityHandle(Entityhandle_),
      FExtrusion(Extr_),
      FThickness(Thickness_) {
    SetObjectStyle(TGLObjectStyles{TGLObjectStyle::osDirectDraw});
    // Returns at once when the index equals the one FColIndex already holds, and then takes no
    // palette colour. Assign and LoadFromXML therefore also test FEntityGLColor for null.
    SetColIndex(ColIndex_);
}

// The palette is reached through the parent list, so an entity that holds a colour needs its list
// to be alive here.
TCAD_Entity::~TCAD_Entity() {
    // The palette outlives every entity of its document, so the colour can always go back.
    ReleaseColour();
    FLTypeElist.reset();
    FMaterialInfo = {};
    FOCS_WCS.reset();
}

// Null for an entity outside a list; the callers below then do without palette, layers and
// materials.
TCAD_Document* TCAD_Entity::Document() const {
    return FParentEntityList ? FParentEntityList->Document() : nullptr;
}

// ---- setters ----------------------------------------------------------------------------------

void TCAD_Entity::Changed() {
    // The sender is the entity itself and not its material, so NotifyChange takes the full path
    // and tells the parent list before the data listeners hear of it.
    NotifyChange(this);
    NotifyEntityDataChange(this);
}

// Can be called repeatedly: once the pointer is null there is nothing left to hand back, so one
// BeginUse is not answered by two EndUse calls.
void TCAD_Entity::ReleaseColour() {
    if (!FEntityGLColor) return;
    if (TCAD_Document* doc = Document()) doc->Palette().EndUse(FEntityGLColor);
    FEntityGLColor = nullptr;
}

void TCAD_Entity::RenewColour(int16_t Value) {
    // The new colour is taken before the old one goes back, so that a counted colour shared by
    // both is never freed in between.
    FColIndex = Value;
    TZorvCADColor* old = FEntityGLColor;
    // Without a document the index is still stored but no palette colour is held.
    TCAD_Document* doc = Document();
    FEntityGLColor = doc ? doc->Palette().BeginUse(Value) : nullptr;
    if (old && doc) doc->Palette().EndUse(old);
}

// Does not go through Changed, because a colour moves nothing: the matrix and the extents stay
// valid, and OnChange is not called from here.
void TCAD_Entity::SetColIndex(int16_t Value) {
    if (Value == FColIndex) return;
    RenewColour(Value);
    // The pieces of the line-type expansion were made in the old colour.
    DeleteLineTypeEntityList();
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetParentEntityList(TCAD_EntityList* Value) {
    if (Value == FParentEntityList) return;
    // The colour belongs to the palette of the list's document.
    TCAD_Document* oldDoc = Document();
    TCAD_Document* newDoc = Value ? Value->Document() : nullptr;
    // A move between lists of one document keeps the colour, since the palette is the same.
    if (FEntityGLColor && oldDoc != newDoc) {
        // Must run before FParentEntityList changes: Document() goes through that pointer, and the
        // colour has to return to the palette it came from.
        ReleaseColour();
        FParentEntityList = Value;
        if (newDoc) FEntityGLColor = newDoc->Palette().BeginUse(FColIndex);
    }
    FParentEntityList = Value;
    // The callback keeps a bare pointer to the list, so an entity that outlives its list must
    // first be given another one or null.
    if (Value)
        OnChange = [Value](TCAD_Entity* E) { Value->EntityChanged(E); };
    else
        OnChange = nullptr;
    // Comes after the callback is replaced, so the new list hears of the change and the old one
    // does not.
    Changed();
}

void TCAD_Entity::SetLayerID(int32_t Value) {
    // An equal value stops here, which spares the line-type pieces, the matrix and the extents
    // from being rebuilt for nothing.
    if (Value == FLayerID) return;
    FLayerID = Value;
    Changed();
}

void TCAD_Entity::SetLinetypeID(int32_t Value) {
    if (Value == FLineTypID) return;
    FLineTypID = Value;
    Changed();
}

void TCAD_Entity::SetLineTypeScale(double Value) {
    if (Value == FLineTypScale) return;
    FLineTypScale = Value;
    Changed();
}

void TCAD_Entity::SetVisibility(bool Value) {
    if (Value == FVisibility) return;
    FVisibility = Value;
    Changed();
}

void TCAD_Entity::SetLineWidth(uint8_t Value) {
    if (Value == FLineWidth) return;
    FLineWidth = Value;
    // The line-type pieces are dropped so that the next draw makes them anew; matrix and extents
    // do not depend on the width and stay as they are.
    DeleteLineTypeEntityList();
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetEntityhandle(const std::string& Value) {
    if (Value == FEntityHandle) return;
    FEntityHandle = Value;
    Changed();
}

void TCAD_Entity::SetExtrusion(const TPoint3D& Value) {
    // Compares the vector as given, before it is scaled. With (0, 0, 1) stored, (0, 0, 5) passes
    // this test and is then scaled back to (0, 0, 1).
    if (SamePoint3D(Value, FExtrusion, SamePointTolerance)) return;
    // The length test below is written as a negation so that NaN, which fails every comparison, is
    // turned away as well.
    const double len = VectorLength(Value);
    // A null or non-finite vector is no direction: it is refused.
    if (!(len > 0.0) || !std::isfinite(len)) return;
    FExtrusion = ScaleVector(Value, 1.0 / len);
    init_OCS_WCS_matrix(FExtrusion);
    Changed();
}

void TCAD_Entity::SetThickness(double Value) {
    if (Value == FThickness) return;
    FThickness = Value;
    Changed();
}

void TCAD_Entity::SetQZFlag(int32_t Value) {
    if (Value == FQZFlag) return;
    FQZFlag = Value;
    Changed();
}

void TCAD_Entity::SetChoosed(bool Value) {
    // Touches a single bit and leaves the rest of FQZFlag alone. Unlike SetQZFlag it reports a
    // change even when the bit already had that value.
    if (Value)
        FQZFlag |= kChoosedFlag;
    else
        FQZFlag &= ~kChoosedFlag;
    Changed();
}

void TCAD_Entity::SetPrivateBrush(const std::string& Value) {
    FPrivateBrush = Value;
    // A material of the library with this name wins; otherwise the name is tried as a picture.
    // Without a document just the name is kept.
    if (TCAD_Document* doc = Document()) {
        TGLMaterialLibrary& lib = doc->MaterialLibrary();
        // Records which set of materials the pointer belongs to, so that MaterialInfo can tell
        // when it has become stale.
        FMaterialGeneration = doc->MaterialGeneration();
        if (TGLLibMaterial* m = lib.LibMaterialByName(QString::fromStdString(Value)))
            FMaterialInfo = {&lib, m};
        else
            LoadPrivateBrushTexture();
    }
    NotifyEntityDataChange(this);
}

void TCAD_Entity::LoadPrivateBrushTexture() {
    TCAD_Document* doc = Document();
    if (!doc) return;
    TGLMaterialLibrary& lib = doc->MaterialLibrary();
    const QString name = QString::fromStdString(FPrivateBrush);
    // Image files and the program's resource registry only: no library is ever loaded to get at
    // a picture.
    TGLLibMaterial* m = name.isEmpty() ? nullptr : lib.AddTextureMaterial(name, name, doc->Resources);
    // The library is stored even when no material was found. MaterialInfo needs it to be set
    // before it looks the name up again after the materials are replaced.
    FMaterialInfo = {&lib, m};
}

// Renews the cached pointer although it is const. Callers should ask again rather than keep the
// material across a replacement.
const TMaterialInfo& TCAD_Entity::MaterialInfo() const {
    TCAD_Document* doc = Document();
    if (doc && FMaterialInfo.MaterialLibrary && FMaterialGeneration != doc->MaterialGeneration()) {
        // The materials were replaced: the old pointer would dangle. The texture is not loaded
        // again here; the name decides.
        TGLMaterialLibrary& lib = doc->MaterialLibrary();
        FMaterialInfo = {&lib, lib.LibMaterialByName(QString::fromStdString(FPrivateBrush))};
        FMaterialGeneration = doc->MaterialGeneration();
    }
    return FMaterialInfo;
}

// ---- notification -----------------------------------------------------------------------------

void TCAD_Entity::NotifyChange(const void* Sender) {
    const TGLLibMaterial* m = MaterialInfo().LibMaterial;
    // Recognises the material by address. Its changes leave the line-type pieces in place and do
    // not reach the parent list, but the steps after this test run for them too.
    const bool fromMaterial = m && (Sender == &m->Material || Sender == &m->Material.FrontProperties() ||
                                    Sender == &m->Material.BackProperties());
    if (!fromMaterial) {
        DeleteLineTypeEntityList();
        if (OnChange) OnChange(this);
    }
    FEntityOptions.Include(TEntityOption::eoExtentsDirty);
    FEntityOptions.Include(TEntityOption::eoOCSWCSDirty);
    StructureChanged();
    TGLZorvSceneObject::NotifyChange(Sender);
}

void TCAD_Entity::NotifyEntityDataChange(const void* Sender) {
    (void)Sender;
    if (OnDataChange) OnDataChange(this);
}

// ---- geometry ---------------------------------------------------------------------------------

const Matrix* TCAD_Entity::OCS_WCS() {
    // Built on demand. The pointer returned belongs to the entity and dies with the next update,
    // which makes a new matrix.
    if (FEntityOptions.Contains(TEntityOption::eoOCSWCSDirty)) {
        UpdateOCS_WCS();
        FEntityOptions.Exclude(TEntityOption::eoOCSWCSDirty);
        // The extents were worked out with the old matrix, so a new one makes them stale too.
        FEntityOptions.Include(TEntityOption::eoExtentsDirty);
    }
    return FOCS_WCS.get();
}

// Stores a copy, so the caller keeps its own matrix; null removes the stored one. The dirty flag
// is not cleared: if it is set, the next OCS_WCS call builds a matrix from the extrusion in place
// of this one.
void TCAD_Entity::SetOCS_WCS(const Matrix* Value) {
    if (Value)
        FOCS_WCS = std::make_unique<Matrix>(*Value);
    else
        FOCS_WCS.reset();
}

void TCAD_Entity::UpdateOCS_WCS() {
    FOCS_WCS.reset();
    // These kinds get the world Z axis whatever their extrusion says. Since init_OCS_WCS_matrix
    // stores the axis it is given, their FExtrusion becomes Z as well.
    const bool worldZ = FEntityKind == EntityKind::Point || FEntityKind == EntityKind::Spline ||
                        FEntityKind == EntityKind::Leader;
    init_OCS_WCS_matrix(worldZ ? ZAxis3D : FExtrusion);
}

void TCAD_Entity::init_OCS_WCS_matrix(const TPoint3D& OCSaxis) {
    if (!FOCS_WCS) FOCS_WCS = std::make_unique<Matrix>();
    *FOCS_WCS = IdentityMatrix;
    // Lines keep world coordinates whatever their extrusion.
    if (FEntityKind == EntityKind::Line) return;
    // Reached after the early return for lines, so a line keeps its own extrusion beside an
    // identity matrix.
    FExtrusion = OCSaxis;
    // An axis that is no direction (as a constructor may be given) keeps world coordinates.
    const double len = VectorLength(OCSaxis);
    if (len > 0.0 && std::isfinite(len)) *FOCS_WCS = OcsMatrix(OCSaxis);
}

// Takes the maximum first. Clearing the flag is also the sign of success that max_min_extents
// looks for after CalcExtents.
void TCAD_Entity::SetExtents(const TPoint3D& Max, const TPoint3D& Min) {
    FMaxExtent = Max;
    FMinExtent = Min;
    FEntityOptions.Exclude(TEntityOption::eoExtentsDirty);
}

// Widens the box the caller passes in, so one box can gather many entities. On false, for a hidden
// entity or one without extents, the caller's box is left untouched.
bool TCAD_Entity::max_min_extents(TPoint3D& emax, TPoint3D& emin) {
    if (!IsLayerVisible() || !FVisibility) return false;
    // An insert is worked out afresh on each call instead of relying on the flag.
    if (FEntityKind == EntityKind::Insert) FEntityOptions.Include(TEntityOption::eoExtentsDirty);
    if (FEntityOptions.Contains(TEntityOption::eoExtentsDirty)) {
        // Starts from an inverted box, the maximum at the low limit and the minimum at the high
        // one, so that the first point taken in replaces both.
        FMaxExtent = MinPoint3DValue;
        FMinExtent = MaxPoint3DValue;
        CalcExtents();
    }
    // CalcExtents found nothing to measure if the flag is still set; the inverted box must not
    // reach the caller.
    if (FEntityOptions.Contains(TEntityOption::eoExtentsDirty)) return false;
    // Grows by component: a caller's maximum of (5, 5, 0) and an entity maximum of (3, 8, 0) give
    // (5, 8, 0).
    MaxPoint3D(emax, FMaxExtent);
    MinPoint3D(emin, FMinExtent);
    return true;
}

void TCAD_Entity::TestEntityInRect(const TPoint3D& P1, const TPoint3D& P2, bool Only2D, bool& PmaxOK,
                                   bool& PminOK) {
    // The two corners may come in either order, as when a rectangle is dragged from right to left.
    const TPoint3D lo{std::min(P1.x, P2.x), std::min(P1.y, P2.y), std::min(P1.z, P2.z)};
    const TPoint3D hi{std::max(P1.x, P2.x), std::max(P1.y, P2.y), std::max(P1.z, P2.z)};
    // If max_min_extents refuses, these inverted limits stay and both tests fail for a rectangle
    // of ordinary size.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    max_min_extents(emax, emin);
    auto inBox = [&](const TPoint3D& p) {
        // The edges count as inside.
        const bool xy = p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        return Only2D ? xy : xy && p.z >= lo.z && p.z <= hi.z;
    };
    PmaxOK = inBox(emax);
    PminOK = inBox(emin);
}

// Both extreme corners inside means the whole extents box is inside. One that merely overlaps the
// rectangle gives false.
bool TCAD_Entity::IsInsideRect(const TPoint3D& P1, const TPoint3D& P2, bool Only2D) {
    bool pmax = false, pmin = false;
    TestEntityInRect(P1, P2, Only2D, pmax, pmin);
    return pmax && pmin;
}

void TCAD_Entity::Move_(const TPoint3D& Relativ_dPoint) {
    (void)Relativ_dPoint;
    // There are no points to shift at this level; reporting the change marks the extents stale.
    NotifyChange(this);
}

bool TCAD_Entity::IsLayerVisible() const {
    // An entity without a document counts as visible, but one whose layer ID is unknown to its
    // document is hidden.
    TCAD_Document* doc = Document();
    if (!doc) return true;
    const TCAD_Layer* layer = doc->Layers().GetLayer_ByID(FLayerID);
    return layer && layer->Shown();
}

// ---- picking ----------------------------------------------------------------------------------

bool TCAD_Entity::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) {
    (void)p;
    (void)FangContext;
    // No hit is the default answer here and in the two tests that follow, for kinds that bring no
    // test of their own.
    return false;
}

bool TCAD_Entity::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                                 TFangResult& Fangresult) {
    (void)P;
    (void)inx;
    (void)FCI;
    (void)Fangresult;
    return false;
}

bool TCAD_Entity::RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                   TVector4f* intersectPoint, TVector4f* intersectNormal,
                                   const Matrix* WorldMatrix) {
    (void)rayStart;
    (void)rayVector;
    (void)intersectPoint;
    (void)intersectNormal;
    (void)WorldMatrix;
    return false;
}

bool TCAD_Entity::Check_closest_vertex(const TWinPoint& OwnPoint, const TWinPoint& SearchPoint,
                                       TFangResult& Fangresult, int32_t Osmodeflag,
                                       const TPoint3D& ThePoint) {
    // Compares squared distances, which saves the root: a point 3 and 4 pixels away counts as 25.
    // Fangresult.Distance must therefore start as a squared limit. Of equally near points the
    // first one found stays.
    const double d = WinPointDistanceSqr(OwnPoint, SearchPoint);
    if (!(d < Fangresult.Distance)) return false;
    Fangresult.Distance = d;
    Fangresult.OsModeFlag = Osmodeflag;
    Fangresult.closest_vertex = ThePoint;
    return true;
}

// ---- colour -----------------------------------------------------------------------------------

bool TCAD_Entity::ListBlends() const {
    // Needs a parent list, an intensity above 0 and a blend colour; if one is missing the list
    // leaves colours alone.
    return FParentEntityList && FParentEntityList->BlendIntensity > 0 &&
           FParentEntityList->BlendColor != clNone;
}

TColor TCAD_Entity::EntityColor() const {
    TCAD_Document* doc = Document();
    // In fill mode 1 the material's emission colour answers for the entity, ahead of the colour
    // index.
    if (MaterialInfo().LibMaterial && doc && doc->Globals().Fillmode == 1)
        return MaterialInfo().LibMaterial->Material.FrontProperties().Emission().AsWinColor();
    // Indexes in the standard range come from the fixed table, so they work without a document;
    // others need the palette, and white is the last resort.
    if (FColIndex >= 0 && FColIndex < TZorvCADColors::kStandardCount)
        return TZorvCADColors::StandardColors()[static_cast<size_t>(FColIndex)];
    if (doc)
        if (TZorvCADColor* c = doc->Palette().Colors(FColIndex)) return c->Color();
    return clWhite;
}

int TCAD_Entity::GetDrawColorIndex(bool& Lighting) {
    TCAD_Document* doc = Document();
    const TCAD_EntityList* list = FParentEntityList;
    // The value -2 means that no index overrides the entity: ApplyMaterial then uses the material
    // or the entity's own colour.
    if (!doc || !list) return -2;
    const TCAD_FangSettings& fang = doc->Fang();
    const bool inBlock = list->ListType == TEntityListType::eltBlock;

    // By layer with a layer that does not exist, and by block outside a block, draw as 7: the
    // colour must never be left to whatever the previous entity set.
    auto layerColour = [&]() -> int {
        const TCAD_Layer* layer = doc->Layers().GetLayer_ByID(FLayerID);
        return layer ? layer->ColIndex : 7;
    };
    // Index 256 asks the layer and 0 asks the block. Other indexes give -2, since the entity
    // already holds that colour.
    auto normalRule = [&]() -> int {
        if (FColIndex == 256) return layerColour();
        if (FColIndex == 0) return inBlock ? list->BlockColInx() : 7;
        return -2;
    };

    int c = -2;
    const TSelectDrawStyle ds = list->DrawStyle();
    switch (fang.FangStyle) {
        case TCADFang_Style::fsFangBold:
            c = normalRule();
            break;
        case TCADFang_Style::fsRedAndGrey:
            // Here sdLayer keeps normal colours; selected and unselected entities get a fixed
            // colour each and are drawn unlit, so that shading cannot alter it.
            if (ds == TSelectDrawStyle::sdLayer) {
                c = normalRule();
            } else if (ds == TSelectDrawStyle::sdSelected) {
                c = fang.SelectionColor;
                Lighting = false;
            } else {
                c = fang.NotSelectionColor;
                Lighting = false;
            }
            break;
        case TCADFang_Style::fsBlinking:
            c = -2;
            break;
        case TCADFang_Style::fsRed_and_Bold:
            if (ds == TSelectDrawStyle::sdSelected)
                c = fang.SelectionColor;
            else if (ds == TSelectDrawStyle::sdNone)
                c = -2;
            else
                c = normalRule();
            break;
        case TCADFang_Style::fsBlendedAndBold:
            if (ds == TSelectDrawStyle::sdSelected) {
                TZorvCADColor* sel = doc->Palette().BeginUse(fang.SelectionColor);
                // Copied by value before EndUse, because the palette colour may be freed once its
                // use has ended.
                const TColor selColour = sel->Color();
                doc->Palette().EndUse(sel);
                c = doc->Palette().AddOrGetColor(
                    TZorvCADColors::BlendColors(EntityColor(), selColour, fang.SelectionColorBlendIntensity),
                    false);
            } else if (ds == TSelectDrawStyle::sdNone) {
                c = -2;
            } else {
                c = normalRule();
            }
            break;
    }

    // Comes last, so the list's blend covers whatever the style chose. It needs a real colour to
    // mix, which is why -2 is first turned into the entity's colour. The result is a palette
    // index, so the material branch for -2 is not taken for such a list.
    if (ListBlends()) {
        TColor base = clWhite;
        if (c == -2) {
            base = EntityColor();
        } else {
            TZorvCADColor* pc = doc->Palette().BeginUse(c);
            base = pc->Color();
            doc->Palette().EndUse(pc);
        }
        c = doc->Palette().AddOrGetColor(
            TZorvCADColors::BlendColors(base, list->BlendColor, list->BlendIntensity), false);
    }
    return c;
}

bool TCAD_Entity::IsBlended() const {
    const TGLLibMaterial* m = MaterialInfo().LibMaterial;
    // Both are needed: a material set to blend but with a diffuse alpha of 1 hides what lies
    // behind it and does not count.
    return m && m->Material.Blended() && m->Material.FrontProperties().Diffuse().Alpha() < 1.0f;
}

// ---- drawing ----------------------------------------------------------------------------------

uint32_t TCAD_Entity::GetPolygonMode() const {
    TCAD_Document* doc = Document();
    // A nonzero Fillmode fills, whereas the material branches in this file ask for exactly 1.
    return doc && doc->Globals().Fillmode != 0 ? GL_FILL : GL_LINE;
}

namespace {

// An unlit colour shows as emission only.
void ApplyColourObject(TRenderContextInfo& rci, TZorvCADColor* C, bool Lighting) {
    if (!C) return;
    if (Lighting) {
        C->FrontProperties().Apply(rci, TCullFaceMode::cmFront);
        C->BackProperties().Apply(rci, TCullFaceMode::cmBack);
        return;
    }
    const TGLZorvFaceProperties& f = C->FrontProperties();
    const TGLZorvFaceProperties& b = C->BackProperties();
    // With ambient, diffuse and specular black, lights add nothing and the emission colour shows
    // unchanged. The front keeps its alphas, as the diffuse alpha is the one fixed-function
    // lighting passes on to blending.
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmFront, f.Emission().Color(),
                                     {0, 0, 0, f.Ambient().Alpha()}, {0, 0, 0, f.Diffuse().Alpha()},
                                     {0, 0, 0, f.Specular().Alpha()}, f.Shininess());
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmBack, b.Emission().Color(), {0, 0, 0, 1}, {0, 0, 0, 1},
                                     {0, 0, 0, 1}, b.Shininess());
}

void SetAlpha(TGLZorvColor& C, float A) { C.SetAlpha(A); }

}  // namespace

void TCAD_Entity::ApplyMaterial(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return;
    bool lighting = !FEntityOptions.Contains(TEntityOption::eoNoLightning);
    const int c = GetDrawColorIndex(lighting);
    TCAD_Document* doc = Document();
    // No index to impose: inside a block the block's material comes first, then the entity's own,
    // then its palette colour. UnApplyMaterial must follow the same order, or it would end a
    // material that was not applied.
    if (c == -2) {
        const TCAD_EntityList* list = FParentEntityList;
        if (list && list->ListType == TEntityListType::eltBlock && list->BlockMaterialInfo.LibMaterial)
            list->BlockMaterialInfo.LibMaterial->Apply(rci);
        else if (MaterialInfo().LibMaterial)
            MaterialInfo().LibMaterial->Apply(rci);
        else
            ApplyColourObject(rci, FEntityGLColor, lighting);
        return;
    }
    if (!doc) return;
    TZorvCADColors& palette = doc->Palette();
    TZorvCADColor* colour = palette.BeginUse(c);
    // Hands the colour back on leaving the function, even when applying a material throws, so that
    // its use count stays balanced.
    struct TGiveBack {
        TZorvCADColors& P;
        TZorvCADColor* C;
        ~TGiveBack() { P.EndUse(C); }
    } giveBack{palette, colour};
    TGLLibMaterial* m = MaterialInfo().LibMaterial;
    if (m && doc->Globals().Fillmode == 1) {
        // Blending is set from the material even though the colour comes from the palette, unless
        // the render context forbids it.
        if (!rci.ignoreBlendingRequests) {
            switch (m->Material.BlendingMode) {
                case TBlendingMode::bmOpaque:
                    rci.GLStates.Disable(TGLState::Blend);
                    rci.GLStates.Disable(TGLState::AlphaTest);
                    break;
                case TBlendingMode::bmTransparency:
                    rci.GLStates.Enable(TGLState::Blend);
                    rci.GLStates.Enable(TGLState::AlphaTest);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case TBlendingMode::bmAdditive:
                    rci.GLStates.Enable(TGLState::Blend);
                    rci.GLStates.Enable(TGLState::AlphaTest);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
            }
        }
        const TGLZorvFaceProperties& mf = m->Material.FrontProperties();
        TGLZorvFaceProperties& cf = colour->FrontProperties();
        // The material's alphas are written into the palette colour before it is applied, so the
        // indexed colour shows with the material's transparency.
        SetAlpha(cf.Ambient(), mf.Ambient().Alpha());
        SetAlpha(cf.Diffuse(), mf.Diffuse().Alpha());
        SetAlpha(cf.Emission(), mf.Emission().Alpha());
        SetAlpha(cf.Specular(), mf.Specular().Alpha());
        // Applied before the colour, which then replaces the material's face colours. The
        // condition has its twin in UnApplyMaterial, and the two must stay alike so that what is
        // applied here is ended there.
        if (ListBlends() || doc->Fang().FangStyle == TCADFang_Style::fsBlendedAndBold) m->Apply(rci);
    }
    ApplyColourObject(rci, colour, lighting);
}

// True asks DoRender to draw the geometry once more for a further pass. The colour index is worked
// out again instead of being remembered, so nothing that decides it may change between the two
// calls.
bool TCAD_Entity::UnApplyMaterial(TRenderContextInfo& rci) {
    if (rci.ignoreMaterials) return false;
    bool lighting = true;
    const int c = GetDrawColorIndex(lighting);
    if (c == -2) {
        const TCAD_EntityList* list = FParentEntityList;
        if (list && list->ListType == TEntityListType::eltBlock && list->BlockMaterialInfo.LibMaterial)
            return list->BlockMaterialInfo.LibMaterial->UnApply(rci);
        if (MaterialInfo().LibMaterial) return MaterialInfo().LibMaterial->UnApply(rci);
        return false;
    }
    TCAD_Document* doc = Document();
    if (MaterialInfo().LibMaterial && doc && doc->Globals().Fillmode == 1 &&
        (ListBlends() || doc->Fang().FangStyle == TCADFang_Style::fsBlendedAndBold))
        return MaterialInfo().LibMaterial->UnApply(rci);
    return false;
}

void TCAD_Entity::ApplyLineWidth(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    // The parent list decides the width and is told whether the parent is chosen; an entity
    // without a list uses its own.
    const uint8_t w = FParentEntityList
                          ? FParentEntityList->GetEntityLineWidth(this, ParentDrawStates.ParentChoosed)
                          : FLineWidth;
    glLineWidth(static_cast<GLfloat>(w));
}

void TCAD_Entity::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates ParentDrawStates) {
    glPolygonMode(GL_FRONT_AND_BACK, GetPolygonMode());
    ApplyMaterial(rci);
    // Saved before ApplyLineWidth, so that the width set for this entity does not carry over to
    // the next one.
    glPushAttrib(GL_LINE_BIT);
    // Blending, the alpha test and the line attributes come back even when a kind fails.
    struct TRestore {
        TRenderContextInfo& rci;
        ~TRestore() {
            glPopAttrib();
            rci.GLStates.Disable(TGLState::Blend);
            rci.GLStates.Disable(TGLState::AlphaTest);
        }
    } restore{rci};
    ApplyLineWidth(rci, ParentDrawStates);
    // A multi-pass material draws the geometry once per pass; the cap guards against a
    // material that never says it is done.
    for (int pass = 0; pass < 16; ++pass) {
        // Without a material that has further passes, UnApplyMaterial returns false and the
        // geometry is drawn once.
        TGLZorvSceneObject::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
        if (!UnApplyMaterial(rci)) break;
    }
}

void TCAD_Entity::RenderEntity(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    Render(rci, ParentDrawStates);
}

void TCAD_Entity::EnableLightning(bool Value) {
    // The option is stored negated: an entity without eoNoLightning is lit.
    if (Value)
        FEntityOptions.Exclude(TEntityOption::eoNoLightning);
    else
        FEntityOptions.Include(TEntityOption::eoNoLightning);
    NotifyChange(this);
}

// One expander serves all entities. It is returned by reference so that it can be installed from
// elsewhere, and while it is empty no line-type pieces are made.
TCAD_Entity::TLineTypeExpander& TCAD_Entity::LineTypeExpander() {
    static TLineTypeExpander expander;
    return expander;
}

void TCAD_Entity::DrawLineTypeEntities(const TCAD_LType* LType, TRenderContextInfo& rci, bool ParentChoosed) {
    // The pieces are made at the first draw and reused until DeleteLineTypeEntityList drops them.
    // LType is read just at that moment, so a change of line type shows after the list has been
    // dropped.
    if (!FLTypeElist) {
        FLTypeElist = std::make_unique<TCAD_EntityList>(Document(), TEntityListType::eltStandard);
        FLTypeElist->BeginWrite();
        // Without a line type or an expander the list stays empty, and it is still kept, so the
        // attempt is not repeated at each draw.
        if (LType && LineTypeExpander()) LineTypeExpander()(*this, *LType, *FLTypeElist);
        const bool lit = !FEntityOptions.Contains(TEntityOption::eoNoLightning);
        // The pieces are entities of their own and lit by default, so they have to be told when
        // this one is drawn unlit.
        for (int i = 0; i < FLTypeElist->Count(); ++i) FLTypeElist->Items(i)->EnableLightning(lit);
        FLTypeElist->EndWrite();
    }
    const TSelectDrawStyle ds = FParentEntityList ? FParentEntityList->DrawStyle() : TSelectDrawStyle::sdNone;
    // The pieces count as chosen when either the parent or this entity is chosen.
    FLTypeElist->Render_Primitives(rci, ds, TParentDrawStates{ParentChoosed || Choosed()},
                                   TRenderMode::rmAll);
}

void TCAD_Entity::DeleteLineTypeEntityList() { FLTypeElist.reset(); }

// Brings an angle in radians into the range from 0 up to but not including a full turn: -pi/2
// becomes 3pi/2, and 2pi becomes 0. It steps one turn at a time, so it expects a finite angle of
// modest size.
double TCAD_Entity::NormalizeAngle(double x) {
    constexpr double twoPi = 2.0 * std::numbers::pi;
    while (x < 0.0) x += twoPi;
    while (x >= twoPi) x -= twoPi;
    return x;
}

TPoint3D TCAD_Entity::SegmentNormal(const TPoint3D& A, const TPoint3D& B) const {
    // Perpendicular in the XY plane, to the right of the way from A to B: (0, 0) to (10, 0) gives
    // (0, -1, 0). Two points with the same x and y give a null vector instead of a division by
    // zero.
    TPoint3D n{B.y - A.y, A.x - B.x, 0.0};
    const double len = VectorLength(n);
    if (len > 0.0) n = ScaleVector(n, 1.0 / len);
    return FThickness < 0.0 ? NegateVector(n) : n;
}

void TCAD_Entity::DrawExtrudedEdge(const TPoint3D& A0, const TPoint3D& B0, bool BothFaces) {
    TPoint3D A = A0, B = B0;
    TPoint3D A1{A.x, A.y, A.z + FThickness}, B1{B.x, B.y, B.z + FThickness};
    // From (0, 0, 0) to (10, 0, 0) with thickness 5 the product is (0, -50, 0), so the normal is
    // (0, -1, 0).
    TPoint3D N = CrossProduct(SubPoint3D(B, A), SubPoint3D(A1, A));
    if (VectorLength(N) > 0.0) N = NormalizeVector(N);
    // A negative thickness puts A1 and B1 below. Swapping the two edges and turning the normal
    // keeps both winding and normal as for a positive one: thickness -5 also ends with (0, -1, 0).
    if (FThickness < 0.0) {
        std::swap(A, A1);
        std::swap(B, B1);
        N = NegateVector(N);
    }
    const bool textured = !FPrivateBrush.empty() && GetPolygonMode() == GL_FILL;
    if (textured) {
        // Two axes derived from the normal span the face, so the texture lies flat on it whatever
        // way it is turned.
        const TPoint3D ax = OcsToWcsPoint(N, XAxis3D);
        const TPoint3D ay = OcsToWcsPoint(N, YAxis3D);
        scenegl::SetEyeLinearTexGen({ax.x, ax.y, ax.z, 0.0}, {ay.x, ay.y, ay.z, 0.0});
    }
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(N.x, N.y, N.z);
    glVertex3d(A.x, A.y, A.z);
    glVertex3d(B.x, B.y, B.z);
    glVertex3d(A1.x, A1.y, A1.z);
    glVertex3d(B1.x, B1.y, B1.z);
    glEnd();
    if (BothFaces) {
        // The same face with A and B exchanged and the normal turned, so that it winds the other
        // way and is lit correctly from behind.
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(-N.x, -N.y, -N.z);
        glVertex3d(B.x, B.y, B.z);
        glVertex3d(A.x, A.y, A.z);
        glVertex3d(B1.x, B1.y, B1.z);
        glVertex3d(A1.x, A1.y, A1.z);
        glEnd();
    }
    // Switched off again, or whatever is drawn next would get generated texture coordinates too.
    if (textured) scenegl::DisableTexGen();
}

void TCAD_Entity::DrawExtrudedSegment(TPoint3D A, TPoint3D B, bool Reverse) {
    // At least one stack, because the height is divided by this number.
    const int stacks = std::max(1, Stacks);
    const double h = FThickness / stacks;
    // Swapped before the normal is worked out, so that normal and winding turn together.
    if (Reverse) std::swap(A, B);
    const TPoint3D N = SegmentNormal(A, B);
    TPoint3D D = SubPoint3D(B, A);
    if (VectorLength(D) > 0.0) D = NormalizeVector(D);
    auto vertex = [&](const TPoint3D& P, double z) {
        const TPoint3D q{P.x, P.y, z};
        // The texture runs by true length along the segment and by z upwards, so it is not
        // stretched on long walls and lines up between stacks.
        glTexCoord2d(DotProduct(q, D), q.z);
        glVertex3d(q.x, q.y, q.z);
    };
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(N.x, N.y, N.z);
    vertex(A, A.z);
    // Climbs in a zigzag. Two stacks over thickness 10 give A0, B0, A5, B5, A10 and, after the
    // loop, B10: six vertices for four triangles.
    for (int i = 1; i <= stacks; ++i) {
        vertex(B, B.z + (i - 1) * h);
        vertex(A, A.z + i * h);
    }
    vertex(B, B.z + stacks * h);
    glEnd();
}

// ---- copying and XML --------------------------------------------------------------------------

void TCAD_Entity::Assign(const TGLZorvSceneObject& Source) {
    // A source that is not an entity has nothing to offer but the scene object's part.
    const auto* src = dynamic_cast<const TCAD_Entity*>(&Source);
    if (!src) {
        TGLZorvSceneObject::Assign(Source);
        return;
    }
    // The fields are written directly instead of through the setters, so there is a single
    // notification at the end. Kind, handle and parent list stay those of the target.
    FLineTypScale = src->FLineTypScale;
    FVisibility = src->FVisibility;
    // Through the palette, so that the copy draws its own colour and hands back what it took.
    if (src->FColIndex != FColIndex || !FEntityGLColor) RenewColour(src->FColIndex);
    FLayerID = src->FLayerID;
    FLineTypID = src->FLineTypID;
    FExtrusion = src->FExtrusion;
    FPrivateBrush = src->FPrivateBrush;
    FThickness = src->FThickness;
    TGLZorvSceneObject::Assign(Source);
    // Marks the matrix stale as well, so that it is built again from the copied extrusion.
    NotifyChange(this);
}

bool TCAD_Entity::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!aParentNode) return false;
    pugi::xml_node e = aParentNode.append_child("entity");
    // Kept so that derived classes can add their fields to the same element after calling this, as
    // TDimensionLinear_ does. The field names written below must match those LoadFromXML compares
    // with.
    FEntityXMLNode = e;
    SetXMLName(e, aName);
    SetXMLEntityKind(e, FEntityKind);
    IntToXML(FColIndex, e, "FColIndex");
    IntToXML(FLayerID, e, "FLayerID");
    IntToXML(FLineTypID, e, "FLineTypID");
    FloatToXML(e, "FLineTypScale", FLineTypScale);
    BoolToXML(FVisibility, e, "FVisibility");
    IntToXML(FLineWidth, e, "FLineWidth");
    StrToXML(FEntityHandle, e, "FEntityHandle");
    IntToXML(FQZFlag, e, "FQZFlag");
    IntToXML(Tag, e, "FTag");
    FloatToXML(e, "FThickness", FThickness);
    StrToXML(FPrivateBrush, e, "FPrivateBrush");
    Point3DToXML(FExtrusion, e, "FExtrusion");
    Point3DToXML(FMaxExtent, e, "FMaxExtent");
    Point3DToXML(FMinExtent, e, "FMinExtent");
    return true;
}

namespace {

// Outside data: a value that is not finite, or does not fit its field, reads as unreadable.
double FiniteFromXML(pugi::xml_node node) {
    const double v = FloatFromXML(node, 0.0);
    return std::isfinite(v) ? v : 0.0;
}

// Reads a wide integer and checks it against the target type before narrowing: 300 for a uint8_t
// gives 0, where a plain cast would give 44.
template <typename T>
T FittingIntFromXML(pugi::xml_node node) {
    const int32_t v = IntFromXML(node, 0);
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max() ? static_cast<T>(v)
                                                                                    : T{0};
}

}  // namespace

bool TCAD_Entity::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!aEntityNode || std::string(aEntityNode.name()) != "entity") return false;
    int kind = 0;
    // A missing kind, or one outside a byte, leaves the kind the object was made with.
    if (GetXMLEntityKind(aEntityNode, kind) && kind >= 0 && kind <= 255)
        FEntityKind = static_cast<uint8_t>(kind);
    // Read into a local first, because FColIndex must still hold the old index when the end of the
    // function decides whether to renew the palette colour.
    int16_t colIndex = FColIndex;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        // Fields without a name are skipped, unknown names are ignored, and fields that are absent
        // keep their present values. Derived classes can therefore read their own fields from the
        // same element.
        if (!GetXMLName(child, name)) continue;
        if (name == "FColIndex")
            colIndex = FittingIntFromXML<int16_t>(child);
        else if (name == "FLayerID")
            FLayerID = IntFromXML(child, 0);
        else if (name == "FLineTypID")
            FLineTypID = IntFromXML(child, 0);
        else if (name == "FLineTypScale")
            FLineTypScale = FiniteFromXML(child);
        else if (name == "FVisibility")
            FVisibility = BoolFromXML(child, false);
        else if (name == "FLineWidth")
            FLineWidth = FittingIntFromXML<uint8_t>(child);
        else if (name == "FEntityHandle")
            StrFromXML(child, "", FEntityHandle);
        else if (name == "FQZFlag")
            FQZFlag = IntFromXML(child, 0);
        else if (name == "FTag")
            Tag = IntFromXML(child, 0);
        else if (name == "FThickness")
            FThickness = FiniteFromXML(child);
        else if (name == "FPrivateBrush")
            StrFromXML(child, "", FPrivateBrush);
        else if (name == "FExtrusion")
            Point3DFromXML(child, FExtrusion);
        else if (name == "FMaxExtent")
            Point3DFromXML(child, FMaxExtent);
        else if (name == "FMinExtent")
            Point3DFromXML(child, FMinExtent);
    }
    // The invariants of a constructed entity hold for a loaded one too: a line-type scale is
    // never 0, an extrusion is a direction, the extents are numbers.
    if (FLineTypScale == 0.0) FLineTypScale = 1.0;
    // The finite test comes first, since a length worked out from NaN would not equal 0 and would
    // slip through the second one.
    if (!FinitePoint(FExtrusion) || VectorLength(FExtrusion) == 0.0) FExtrusion = ZAxis3D;
    // One bad corner resets both, as half a box would be meaningless. The inverted pair is the
    // empty box that max_min_extents also starts from.
    if (!FinitePoint(FMaxExtent) || !FinitePoint(FMinExtent)) {
        FMaxExtent = MinPoint3DValue;
        FMinExtent = MaxPoint3DValue;
    }
    // The palette colour follows the index read, without a change notification.
    if (colIndex != FColIndex || !FEntityGLColor) RenewColour(colIndex);
    return true;
}

// ---- registry ---------------------------------------------------------------------------------

namespace {
// A local static is built at first use, so registrations made by static initialisers of other
// source files find the map ready whatever their order.
std::map<uint8_t, TCAD_EntityCreator>& Registry() {
    static std::map<uint8_t, TCAD_EntityCreator> r;
    return r;
}
}  // namespace

bool TCAD_EntityFactory::Register(uint8_t Kind, TCAD_EntityCreator Creator) {
    if (!Creator) return false;
    // The first registration of a kind wins; a second one changes nothing and returns false.
    return Registry().emplace(Kind, std::move(Creator)).second;
}

bool TCAD_EntityFactory::IsRegistered(uint8_t Kind) { return Registry().count(Kind) != 0; }

std::unique_ptr<TCAD_Entity> TCAD_EntityFactory::Create(uint8_t Kind, TCAD_EntityList& List) {
    auto it = Registry().find(Kind);
    // An unknown kind gives null, which callers have to expect.
    if (it == Registry().end()) return nullptr;
    return it->second(List);
}

namespace {
std::map<uint8_t, TCAD_EntityChooser>& Choosers() {
    static std::map<uint8_t, TCAD_EntityChooser> r;
    return r;
}
}  // namespace

bool TCAD_EntityFactory::RegisterChooser(uint8_t Kind, TCAD_EntityChooser Chooser) {
    if (!Chooser) return false;
    return Choosers().emplace(Kind, std::move(Chooser)).second;
}

std::unique_ptr<TCAD_Entity> TCAD_EntityFactory::CreateFor(uint8_t Kind, TCAD_EntityList& List,
                                                           const TCAD_EntitySource& Source) {
    auto it = Choosers().find(Kind);
    // Kinds without a chooser fall back to the plain creator. When there is one its answer is
    // final: a null from it is passed on and Create is not tried.
    if (it == Choosers().end()) return Create(Kind, List);
    return it->second(List, Source);
}

std::vector<uint8_t> TCAD_EntityFactory::RegisteredKinds() {
    std::vector<uint8_t> kinds;
    // The map is ordered, so the kinds come out ascending. A kind that has a chooser but no
    // creator is not listed.
    for (const auto& [k, c] : Registry()) kinds.push_back(k);
    return kinds;
}
