/*
 * Draws, bounds and picks a solid arrow made of a shaft cylinder, its base disk, a cone and the
 * ring under the cone. BuildList emits these four surfaces through one GLU quadric, and PartTests
 * checks the same four against a window rectangle for touching, containment and picking. Both
 * place the shaft at local z 0 and the cone at FLengthSchaft, so a change of layout has to be made
 * in both and in CalcExtents. The setters report a change only when the value differs, while
 * Assign and XML loading write the fields directly.
 */
#include "Arrow.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "CADEntityList.h"
#include "CADXml.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "QuadricWindowTests.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CombineMatrices;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::SamePoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::WcsToOcsPoint;

// ASegments seeds the slices, stacks and loops alike; afterwards each has its own setter.
TArrow_::TArrow_(TCAD_EntityList* List, const TPoint3D& P1_, int32_t ASegments, double ALengthSchaft,
                 double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze, const TPoint3D& Extr,
                 int16_t ColIndex_, int32_t LayerID_)
    : TQuadricPoint_(List, EntityKind::Arrow, P1_, 0.0, 1.0, Extr, ColIndex_, LayerID_),
      FLengthSchaft(ALengthSchaft),
      FLengthSpitze(ALengthSpitze),
      FRadiusSchaft(ARadiusSchaft),
      FRadiusSpitze(ARadiusSpitze),
      FSegments(ASegments),
      FStacks(ASegments),
      FLoops(ASegments) {}

// Shared by the setters. An equal value returns early, so storing the same number again does not
// mark the entity as changed.
template <class T>
void TArrow_::Store(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TArrow_::SetLengthSchaft(double Value) { Store(FLengthSchaft, Value); }
void TArrow_::SetLengthSpitze(double Value) { Store(FLengthSpitze, Value); }
void TArrow_::SetRadiusSchaft(double Value) { Store(FRadiusSchaft, Value); }
void TArrow_::SetRadiusSpitze(double Value) { Store(FRadiusSpitze, Value); }
void TArrow_::SetSegments(int32_t Value) { Store(FSegments, Value); }
void TArrow_::SetStacks(int32_t Value) { Store(FStacks, Value); }
void TArrow_::SetLoops(int32_t Value) { Store(FLoops, Value); }

void TArrow_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    // The limits apply to local copies and leave the fields alone. Slices may drop to 0 so that
    // the next test can reject them, since fewer than three cannot form a round body.
    const int slices = std::clamp(FSegments, 0, 1024), stacks = std::clamp(FStacks, 1, 1024);
    if (slices < 3) return;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    GLUquadric* q = gluNewQuadric();
    // gluNewQuadric returns null when memory runs out; the parts are then skipped, but the outer
    // matrix is still popped.
    if (q) {
        ApplyQuadricStyle(q, !PrivateBrush().empty());
        glPushMatrix();
        // Moves the origin to the end of the shaft, where the cone starts at FRadiusSpitze and
        // narrows to 0.
        glTranslated(0.0, 0.0, FLengthSchaft);
        gluCylinder(q, FRadiusSpitze, 0.0, FLengthSpitze, slices, WallStacks(stacks, false));
        // The ring looks back along the shaft, against the +z direction a GLU disk faces by
        // default, so the orientation is turned round for it.
        ApplyReversedOrientation(q);
        DrawFlatDisk(q, FRadiusSchaft, FRadiusSpitze, slices);
        glPopMatrix();
        glPushMatrix();
        // Orientation is state kept in the quadric, so the reversal made for the ring has to be
        // undone before the shaft wall is drawn.
        ApplyOrientation(q);
        gluCylinder(q, FRadiusSchaft, FRadiusSchaft, FLengthSchaft, slices, WallStacks(stacks, true));
        ApplyReversedOrientation(q);
        DrawFlatDisk(q, 0.0, FRadiusSchaft, slices);
        glPopMatrix();
        gluDeleteQuadric(q);
    }
    glPopMatrix();
}

void TArrow_::CalcExtents() {
    const Matrix& M = *OCS_WCS();
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    // The box is built locally and its eight corners are transformed, so a tilted arrow still gets
    // limits along the world axes. With a shaft of 10, a tip of 3 and a tip radius of 2, the
    // corners lie at x and y of plus or minus 2 and z of 0 and 13.
    const double r = FRadiusSpitze, top = FLengthSchaft + FLengthSpitze;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            for (const double z : {0.0, top}) {
                const TPoint3D W = TransformPoint({sx * r, sy * r, z}, M);
                MaxPoint3D(mx, W);
                MinPoint3D(mn, W);
            }
    SetExtents(mx, mn);
}

bool TArrow_::PartTests(const TFangContextInfo& FCI, const TWinPoint& A, const TWinPoint& B, bool Inside) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> Mo = CombineMatrices(OCS_WCS(), FCI.OCS);
    // Without a combined matrix the local coordinates are used as they are.
    const Matrix M = Mo ? *Mo : IdentityMatrix;
    // The shift along the shaft happens in local coordinates before M applies, matching the
    // glTranslated call in BuildList.
    const Matrix Tip = MatrixMultiply(TranslationMatrix({0.0, 0.0, FLengthSchaft}), M);
    const int n = FSegments, m = FStacks, l = FLoops;
    using namespace CADEntities;
    // Containment needs all four parts inside, while touching needs just one, hence && here and ||
    // below. The radii go in the opposite order to the GLU calls: the cone passes 0.0 before
    // FRadiusSpitze, and the disks pass the outer radius before the inner one.
    if (Inside)
        return ConeWallInsideWinRect(n, m, A, B, &M, FCI.map_fn, FLengthSchaft, FRadiusSchaft, FRadiusSchaft) &&
               PartialDiskInsideWinRect(n, l, A, B, &M, FCI.map_fn, 360.0, 0.0, FRadiusSchaft, 0.0) &&
               ConeWallInsideWinRect(n, m, A, B, &Tip, FCI.map_fn, FLengthSpitze, 0.0, FRadiusSpitze) &&
               PartialDiskInsideWinRect(n, l, A, B, &Tip, FCI.map_fn, 360.0, 0.0, FRadiusSpitze, FRadiusSchaft);
    return ConeWallTouchesWinRect(n, m, A, B, &M, FCI.map_fn, FLengthSchaft, FRadiusSchaft, FRadiusSchaft) ||
           PartialDiskTouchesWinRect(n, l, A, B, &M, FCI.map_fn, 360.0, 0.0, FRadiusSchaft, 0.0) ||
           ConeWallTouchesWinRect(n, m, A, B, &Tip, FCI.map_fn, FLengthSpitze, 0.0, FRadiusSpitze) ||
           PartialDiskTouchesWinRect(n, l, A, B, &Tip, FCI.map_fn, 360.0, 0.0, FRadiusSpitze, FRadiusSchaft);
}

bool TArrow_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    return PartTests(FCI, RectP1, RectP2, false);
}

bool TArrow_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    return PartTests(FCI, RectP1, RectP2, true);
}

// Offers no snap points; the arrow only joins the list of picked entities when the square around
// the cursor touches one of its parts.
void TArrow_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TWinPoint A, B;
    PickSquare(P_, FCI, A, B);
    if (IsTouchRect3D(FCI, A, B)) Fangresult.EList.push_back(this);
}

void TArrow_::Move_(const TPoint3D& d) {
    // The offset d is in world coordinates. With the extrusion along z the local axes match the
    // world's and d can be added directly; otherwise P1 goes to world coordinates, is moved there
    // and is converted back.
    if (SamePoint3D(Extrusion(), ZAxis3D, 1e-10)) {
        SetP1(AddPoint3D(Fp1, d));
    } else {
        SetP1(WcsToOcsPoint(Extrusion(), AddPoint3D(OcsToWcsPoint(Extrusion(), Fp1), d)));
    }
    NotifyChange(this);
}

void TArrow_::Assign(const TGLZorvSceneObject& Source) {
    // A source of another type skips these fields, but the base part is still copied.
    if (const auto* s = dynamic_cast<const TArrow_*>(&Source)) {
        FLengthSchaft = s->FLengthSchaft;
        FLengthSpitze = s->FLengthSpitze;
        FRadiusSchaft = s->FRadiusSchaft;
        FRadiusSpitze = s->FRadiusSpitze;
        FSegments = s->FSegments;
        FStacks = s->FStacks;
        FLoops = s->FLoops;
    }
    TQuadricPoint_::Assign(Source);
}

void TArrow_::SaveOwnXMLValues(pugi::xml_node e) {
    TQuadricPoint_::SaveOwnXMLValues(e);
    FloatToXML(e, "FLengthSchaft", FLengthSchaft);
    FloatToXML(e, "FLengthSpitze", FLengthSpitze);
    FloatToXML(e, "FRadiusSchaft", FRadiusSchaft);
    FloatToXML(e, "FRadiusSpitze", FRadiusSpitze);
    IntToXML(FSegments, e, "FSegments");
    IntToXML(FStacks, e, "FStacks");
    IntToXML(FLoops, e, "FLoops");
}

bool TArrow_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    // Picks the target field by name; null means the name is not one of the lengths or radii, and
    // the counts are tried next.
    double* d = Name == "FLengthSchaft"   ? &FLengthSchaft
                : Name == "FLengthSpitze" ? &FLengthSpitze
                : Name == "FRadiusSchaft" ? &FRadiusSchaft
                : Name == "FRadiusSpitze" ? &FRadiusSpitze
                                          : nullptr;
    if (d) {
        const double v = FloatFromXML(Child, NAN);
        // A missing or non-finite number fails the load and keeps the old value.
        if (!std::isfinite(v)) return false;
        *d = v;
        return true;
    }
    int32_t* i = Name == "FSegments" ? &FSegments : Name == "FStacks" ? &FStacks : Name == "FLoops" ? &FLoops : nullptr;
    if (i) {
        const int32_t v = IntFromXML(Child, -1);
        // The default of -1 makes an unreadable count fail this range test. The upper limit equals
        // the one BuildList clamps to; 0 is accepted.
        if (v < 0 || v > 1024) return false;
        *i = v;
        return true;
    }
    return TQuadricPoint_::LoadOwnXMLValue(Name, Child);
}

// The factory's arrow has 32 segments but zero lengths and radii, to be filled in by loading or by
// the setters.
CAD_REGISTER_ENTITY_KIND(Arrow, EntityKind::Arrow,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TArrow_>(&L);
                         })
