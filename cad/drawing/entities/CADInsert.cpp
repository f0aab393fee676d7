/*
 * Draws, measures, picks and moves references to a named block. Drawing and picking look the block
 * up by name, take the reference's own matrix from OCS_WCS and walk the block's entities through
 * it; the attributes in AttribList are handled outside that matrix, since they already hold the
 * coordinates of the surrounding drawing. The block's entity list is shared by the references that
 * name it, so its colour, draw style and parent matrix are only borrowed: they are set right
 * before a walk, and the parent matrix is put back to identity after it.
 */
#include "CADInsert.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADLayer.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::OcsMatrix;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::RotationMatrixZ;
using CADUtilities::ScaleMatrix;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilities::WcsToOcsPoint;
using CADUtilitiesGL::MatrixToGLMatrixD;

namespace {

// Restores the block list's parent matrix however the nested search ends.
struct TParentMatrixGuard {
    // Held by reference, so the list must outlive the guard. The destructor writes identity, not
    // an earlier matrix: identity is the resting state that code outside a search may count on.
    TCAD_EntityList& L;
    ~TParentMatrixGuard() { L.SetParentMatrix(IdentityMatrix); }
};

}  // namespace

TInsert_::TInsert_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   const TPoint3D& p_1, const TPoint3D& ScaleFactor, double Rotation_, double Flag44_,
                   double Flag45_, uint8_t Flag66_, uint8_t flag70_, uint8_t Flag71_,
                   const std::string& BlockName_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TTextPointBase_(LW, LTS, Visi, Extr, Thickness_, Rotation_, p_1, ColIndex, LayerID, LinetypeID,
                      ParentEntityList_, EntityKind_, Entityhandle),
      FBlockName(BlockName_),
      FScale(ScaleFactor),
      FFlag44(Flag44_),
      FFlag45(Flag45_),
      FFlag66(Flag66_),
      FFlag70(flag70_),
      FFlag71(Flag71_) {}

TInsert_::~TInsert_() { AttribList.reset(); }

// The table is searched on every call and nothing is cached, so callers fetch the pointer once
// into a local for the length of one operation. An empty name or a reference without a document
// answers null, and callers have to test for that.
TCAD_Block* TInsert_::Block() const {
    TCAD_Document* doc = Document();
    return doc && !FBlockName.empty() ? doc->Blockliste().GetBlockByName(FBlockName) : nullptr;
}

// An equal value returns before any notification, which keeps repeated assignments from marking
// the drawing changed; doubles are compared exactly. The field is stored before the two calls, so
// whoever is notified already reads the new value.
#define INSERT_SETTER(Name, Field, Type)   \
    void TInsert_::Set##Name(Type Value) { \
        if (Value == Field) return;        \
        Field = Value;                     \
        NotifyChange(this);                \
        NotifyEntityDataChange(this);      \
    }
INSERT_SETTER(BlockName, FBlockName, const std::string&)
INSERT_SETTER(Flag44, FFlag44, double)
INSERT_SETTER(Flag45, FFlag45, double)
INSERT_SETTER(Flag66, FFlag66, uint8_t)
INSERT_SETTER(Flag70, FFlag70, uint8_t)
INSERT_SETTER(Flag71, FFlag71, uint8_t)
#undef INSERT_SETTER

void TInsert_::SetScale(const TPoint3D& Value) {
    // The three axes must all lie within 1e-10 of the old scale for the call to count as no
    // change; a difference on one axis is enough to store the new value.
    if (std::fabs(Value.x - FScale.x) <= 1e-10 && std::fabs(Value.y - FScale.y) <= 1e-10 &&
        std::fabs(Value.z - FScale.z) <= 1e-10)
        return;
    FScale = Value;
    Changed();
}

void TInsert_::SetAngle(double Value) {
    FAngle = Value;
    NotifyChange(this);
}

// The list has the same type, eltBlock, as the one Assign creates. The reference keeps ownership,
// so the returned reference is valid only until AttribList is replaced or reset.
TCAD_EntityList& TInsert_::EnsureAttribList() {
    if (!AttribList) AttribList = std::make_unique<TCAD_EntityList>(Document(), TEntityListType::eltBlock);
    return *AttribList;
}

// The base class goes first, because the matrix set at the end has to be the one that stays. With
// row vectors the factor multiplied first acts first: for scale 2, angle 0, P1 (10, 0, 0), no base
// offset and a Z extrusion, block point (3, 0, 0) becomes (6, 0, 0) and then (16, 0, 0). Swapping
// scale and translation would scale the insertion point too and give 26.
void TInsert_::init_OCS_WCS_matrix(const TPoint3D& OCSaxis) {
    TCAD_Entity::init_OCS_WCS_matrix(OCSaxis);
    // Row vectors: scale, turn counter-clockwise, move to P1, minus the block's base point, and
    // last into the world from the axis system of the extrusion.
    Matrix m = ScaleMatrix(FScale);
    m = MatrixMultiply(m, RotationMatrixZ(std::cos(FAngle), -std::sin(FAngle)));
    m = MatrixMultiply(m, TranslationMatrix(Fp1));
    if (const TCAD_Block* b = Block()) m = MatrixMultiply(m, b->TranslationMatrix());
    const double len = VectorLength(OCSaxis);
    // An extrusion of zero or non-finite length gives no axis system, so the matrix then stays
    // without that last step instead of filling with invalid numbers.
    if (len > 0.0 && std::isfinite(len)) m = MatrixMultiply(m, OcsMatrix(OCSaxis));
    SetOCS_WCS(&m);
}

// The block's entities are marked as well, since what they show can depend on the reference, such
// as its colour. The cost grows with the size of the block, and it is paid on each notification,
// so a caller changing several properties walks the block several times.
void TInsert_::NotifyChange(const void* Sender) {
    TTextPointBase_::NotifyChange(Sender);
    if (TCAD_Block* b = Block())
        for (int i = 0; i < b->EntityList().Count(); ++i) b->EntityList().Items(i)->StructureChanged();
}

void TInsert_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // The reference draws in DoRender, around its block.
    (void)rci;
    (void)ParentDrawStates;
}

void TInsert_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                        TParentDrawStates ParentDrawStates) {
    TTextPointBase_::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    // A chosen reference hands the chosen state down to its block's entities, also when the parent
    // itself is not chosen.
    const TParentDrawStates states{ParentDrawStates.ParentChoosed || Choosed()};
    TCAD_Document* doc = Document();
    // The matrix of the block of this very frame (a block made late moves its base point in).
    IncludeOption(TEntityOption::eoOCSWCSDirty);
    // Read after the dirty mark above, so the matrix is built anew here. It may be null; the block
    // is then drawn in the coordinates already current.
    const Matrix* own = OCS_WCS();
    glPushMatrix();
    if (own) {
        const auto m = MatrixToGLMatrixD(*own);
        glMultMatrixd(m.data());
    }
    TCAD_Block* block = Block();
    if (block) {
        TCAD_EntityList& bl = block->EntityList();
        bl.BeginWrite();
        // Colour index 256 means the colour of the reference's layer, with 7 when the layer cannot
        // be found; other indices are handed to the block list as they are. This is repeated on
        // each draw because another reference to the same block may have left its own colour in
        // the list.
        if (ColIndex() == 256) {
            const TCAD_Layer* layer = doc ? doc->Layers().GetLayer_ByID(LayerID()) : nullptr;
            bl.SetBlockColInx(layer ? layer->ColIndex : 7);
        } else {
            bl.SetBlockColInx(ColIndex());
            bl.BlockMaterialInfo = MaterialInfo();
        }
        if (ParentEntityList()) bl.SetDrawStyle(ParentEntityList()->DrawStyle());
        bl.EndWrite();
        for (int c = 0; c < FFlag70; ++c)
            for (int r = 0; r < FFlag71; ++r) {
                glPushMatrix();
                // The offset is applied inside the reference's matrix, so the spacing is scaled
                // and turned with the block: with scale 2 and FFlag44 5, column 2 lies 10 block
                // units and 20 drawing units from column 0. A count of 0 columns or rows draws no
                // copy.
                glTranslated(c * FFlag44, r * FFlag45, 0.0);
                block->Render(rci, states);
                glPopMatrix();
            }
    }
    // The reference's matrix is taken off before the attributes are drawn; their positions are not
    // relative to the block, and left inside they would be scaled and moved a second time.
    glPopMatrix();
    if (AttribList && AttribList->Count() > 0) {
        AttribList->BeginWrite();
        AttribList->SetBlockColInx(ColIndex());
        if (ParentEntityList()) AttribList->SetDrawStyle(ParentEntityList()->DrawStyle());
        AttribList->EndWrite();
        for (int i = 0; i < AttribList->Count(); ++i) {
            auto* a = dynamic_cast<TAttrib_*>(AttribList->Items(i));
            if (!a || !a->IsLayerVisible()) continue;
            // Only a real change notifies: a frame must not mark the drawing changed.
            if (a->InsertRotation() != FAngle) a->SetInsertRotation(FAngle);
            a->RenderEntity(rci, ParentDrawStates);
        }
    }
}

// Both boxes start inverted, the maximum at the smallest value and the minimum at the largest, so
// the first point replaces both. The flag any records whether something was really measured;
// without it a reference with no content would pass the inverted box on as its extents.
void TInsert_::CalcExtents() {
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    bool any = false;
    if (AttribList && AttribList->max_min_extents(mx, mn)) any = true;
    TCAD_Block* block = Block();
    TPoint3D bmx = MinPoint3DValue, bmn = MaxPoint3DValue;
    if (block && block->EntityList().Count() > 0 && block->EntityList().max_min_extents(bmx, bmn)) {
        // The copies stand side by side in block units, as they are drawn.
        const double sx = FFlag70 > 1 ? (FFlag70 - 1) * FFlag44 : 0.0;
        const double sy = FFlag71 > 1 ? (FFlag71 - 1) * FFlag45 : 0.0;
        // Spacing may be negative, so the grid widens the box on the side it grows towards: 4
        // columns at -5 give sx = -15, which lowers the minimum by 15 and leaves the maximum
        // alone.
        bmn.x += std::min(sx, 0.0);
        bmx.x += std::max(sx, 0.0);
        bmn.y += std::min(sy, 0.0);
        bmx.y += std::max(sy, 0.0);
        if (FFlag70 > 0 && FFlag71 > 0) {
            const Matrix* own = OCS_WCS();
            // All corners are transformed rather than just the two extreme ones, because under a
            // rotation other corners can become the outermost.
            for (const TPoint3D& c :
                 CADUtilities::TransformedBoxCorners(bmn, bmx, own ? *own : IdentityMatrix)) {
                MaxPoint3D(mx, c);
                MinPoint3D(mn, c);
            }
            any = true;
        }
    }
    if (any) SetExtents(mx, mn);
}

void TInsert_::Assign(const TGLZorvSceneObject& Source) {
    TTextPointBase_::Assign(Source);
    if (const auto* s = dynamic_cast<const TInsert_*>(&Source)) {
        // Position and angle are stored directly, without a notification of their own; the
        // NotifyChange at the end covers them, also when the setters below find nothing different.
        Fp1 = s->Fp1;
        FAngle = s->FAngle;
        SetBlockName(s->FBlockName);
        SetScale(s->FScale);
        SetFlag44(s->FFlag44);
        SetFlag45(s->FFlag45);
        SetFlag70(s->FFlag70);
        SetFlag71(s->FFlag71);
        SetFlag66(s->FFlag66);
        if (s->AttribList && s->AttribList->Count() > 0) {
            AttribList = std::make_unique<TCAD_EntityList>(Document(), TEntityListType::eltBlock);
            AttribList->CopyEntityList(s->AttribList.get());
        }
    }
    NotifyChange(this);
}

// The displacement is in world coordinates while Fp1 is stored in the axis system of the
// extrusion. With a Z extrusion both agree and it is simply added; otherwise the point goes to the
// world, is moved there and comes back. The matrix contains Fp1, so it must be marked dirty, and
// the attributes move by the same world displacement.
void TInsert_::Move_(const TPoint3D& d) {
    const TPoint3D& n = Extrusion();
    if (std::fabs(n.x) <= 1e-10 && std::fabs(n.y) <= 1e-10 && std::fabs(n.z - 1.0) <= 1e-10) {
        Fp1 = {Fp1.x + d.x, Fp1.y + d.y, Fp1.z + d.z};
    } else {
        const TPoint3D w = OcsToWcsPoint(n, Fp1);
        Fp1 = WcsToOcsPoint(n, {w.x + d.x, w.y + d.y, w.z + d.z});
    }
    IncludeOption(TEntityOption::eoOCSWCSDirty);
    if (AttribList) {
        AttribList->BeginWrite();
        AttribList->Move_AllEntities(d);
        AttribList->EndWrite();
    }
    NotifyChange(this);
}

// The reference's own matrix acts first and the caller's context second, which lets references
// nest. If there is nothing to combine, identity is used, so callers can take the address of the
// result.
Matrix TInsert_::PickMatrix(const TFangContextInfo& FCI) {
    const std::optional<Matrix> m = CADUtilities::CombineMatrices(OCS_WCS(), FCI.OCS);
    return m ? *m : IdentityMatrix;
}

bool TInsert_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    TCAD_Block* block = Block();
    if (!block) return false;
    const Matrix M = PickMatrix(FCI);
    TFangContextInfo nested = FCI;
    TCAD_EntityList& bl = block->EntityList();
    for (int c = 0; c < FFlag70; ++c)
        for (int r = 0; r < FFlag71; ++r) {
            // The copies are offset in block units, as drawn.
            const Matrix cm = MatrixMultiply(TranslationMatrix({c * FFlag44, r * FFlag45, 0.0}), M);
            // Points to a matrix that lives for this one copy, so nested must not be used after
            // the loop body ends. Multiplying the offset on the left makes it act before the
            // reference's matrix, matching the order used in DoRender.
            nested.OCS = &cm;
            for (int i = 0; i < bl.Count(); ++i)
                if (bl.Items(i)->IsTouchRect3D(nested, RectP1, RectP2)) return true;
        }
    if (AttribList)
        for (int i = 0; i < AttribList->Count(); ++i) {
            auto* a = dynamic_cast<TAttrib_*>(AttribList->Items(i));
            // Attributes with bit 1 of AttribFlag set cannot be picked. The others are tested with
            // the caller's FCI, not the nested one, because they do not live in block coordinates.
            if (a && (a->AttribFlag() & 1) == 0 && a->IsTouchRect3D(FCI, RectP1, RectP2)) return true;
        }
    return false;
}

bool TInsert_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!FBlockName.empty())
        if (TCAD_Block* block = Block()) {
            const Matrix M = PickMatrix(FCI);
            TFangContextInfo nested = FCI;
            nested.OCS = &M;
            TCAD_EntityList& bl = block->EntityList();
            for (int i = 0; i < bl.Count(); ++i)
                if (bl.Items(i)->Is_Point_Inside_Object3D(p, nested)) return true;
        }
    if (AttribList)
        for (int i = 0; i < AttribList->Count(); ++i) {
            auto* a = dynamic_cast<TAttrib_*>(AttribList->Items(i));
            if (a && (a->AttribFlag() & 1) == 0 && a->Is_Point_Inside_Object3D(p, FCI)) return true;
        }
    return false;
}

bool TInsert_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (FBlockName.empty()) return true;
    TCAD_Block* block = Block();
    // A reference to no block has nothing that could lie inside.
    if (!block) return false;
    const Matrix M = PickMatrix(FCI);
    TFangContextInfo nested = FCI;
    nested.OCS = &M;
    TCAD_EntityList& bl = block->EntityList();
    for (int i = 0; i < bl.Count(); ++i) {
        TCAD_Entity* e = bl.Items(i);
        // Attribute definitions are passed over, so one that lies outside the rectangle does not
        // keep the reference from being selected.
        if (e->EntityKind() == EntityKind::Attdef) continue;
        if (!e->IsInsideRect3D(nested, RectP1, RectP2)) return false;
    }
    return true;
}

void TInsert_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    const int32_t h = FCI.Fangrectwidth / 2;
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    // Entered as soon as the pick square touches, even if no snap point is found later:
    // IsIntersection takes its candidates from this list.
    Fangresult.EList.push_back(this);
    const Matrix M = PickMatrix(FCI);
    const Matrix* own = OCS_WCS();
    const Matrix ref = own ? *own : IdentityMatrix;
    TCAD_Document* doc = Document();
    // Bit 64 of OSMode offers the spot where the block's origin lands. Two positions are needed:
    // the window point through M for the distance to the mouse, and the drawing point through
    // world as the result. Inside another block, world also includes the parent matrix that the
    // outer reference has set on the list.
    if (doc && FCI.map_fn && (doc->Globals().OSMode & 64) != 0) {
        Matrix world = ref;
        if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
            world = MatrixMultiply(ref, ParentEntityList()->parentMatrix());
        if (Check_closest_vertex(FCI.map_fn(NullPoint3D, &M), P_, Fangresult, 64,
                                 TransformPoint(NullPoint3D, world)))
            Fangresult.Entity = this;
    }
    TCAD_Block* block = Block();
    if (!block) return;
    TCAD_EntityList& bl = block->EntityList();
    bl.SetParentMatrix(ref);
    TParentMatrixGuard guard{bl};
    TFangContextInfo nested = FCI;
    nested.OCS = &M;
    for (int i = 0; i < bl.Count(); ++i) bl.Items(i)->ClosestVertex(P_, nested, Fangresult);
}

// Each candidate from inx on is asked to cross itself with the block's entities, which replace the
// candidate list in a copy of the result. Only the hit fields are taken back, so the caller's
// EList stays intact for the next round. Findings travel in Fangresult alone; the return value is
// false in every case.
bool TInsert_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                              TFangResult& Fangresult) {
    TCAD_Block* block = Block();
    if (!block) return false;
    const Matrix* own = OCS_WCS();
    TCAD_EntityList& bl = block->EntityList();
    bl.SetParentMatrix(own ? *own : IdentityMatrix);
    TParentMatrixGuard guard{bl};
    const size_t n = Fangresult.EList.size();
    for (size_t i = static_cast<size_t>(std::max(inx, 0)); i < n; ++i) {
        TCAD_Entity* cand = Fangresult.EList[i];
        // Asked about itself, the reference would reset its block's matrix on the way out, and
        // the candidates after it would meet the block where it was defined.
        if (cand == this) continue;
        TFangResult copy = Fangresult;
        copy.EList.clear();
        for (int k = 0; k < bl.Count(); ++k) copy.EList.push_back(bl.Items(k));
        // The block's entities reach drawing coordinates through the block list's matrix; the
        // candidate is an entity of the drawing and projects its crossings as the view does.
        // Projected through the reference's matrix as well, they landed away from the mouse.
        cand->IsIntersection(P, 0, FCI, copy);
        Fangresult.closest_vertex = copy.closest_vertex;
        Fangresult.OsModeFlag = copy.OsModeFlag;
        Fangresult.Distance = copy.Distance;
        Fangresult.Entity = copy.Entity;
    }
    return false;
}

// The registered maker yields a blank reference. Its empty block name makes Block answer null, so
// it draws no block until its fields are filled.
CAD_REGISTER_ENTITY_KIND(Insert, EntityKind::Insert, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, NullPoint3D, NullPoint3D, 0.0, 0.0, 0.0, 0,
                                      0, 0, "", 0, 0, 0, &L, EntityKind::Insert, "");
})
