/*
 * Draws a sphere through GLU and treats it as its centre point wherever it is picked or tested
 * against a window. Radius and segment count are the only state added to the base class; the
 * centre is the local origin, placed by OCS_WCS. Setters, Assign and Move_ report a change after
 * the new values are in place, while loading writes the fields directly.
 */
#include "Sphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "CADEntityList.h"
#include "CADXml.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::PointInWinRect;
using CADUtilities::TransformPoint;

TSphere_::TSphere_(TCAD_EntityList* List, const TPoint3D& Centre, double Radius_, int32_t Segments_,
                   const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_)
    : TQuadricPoint_(List, EntityKind::Sphere, Centre, 0.0, 0.0, Extr, ColIndex_, LayerID_),
      FSegments(Segments_),
      FRadius(Radius_) {}

void TSphere_::SetRadius(double Value) {
    // Differences within a relative 1e-12 are ignored: at radius 1000 a step of 5e-10 is below the
    // tolerance of 1e-9. The smaller magnitude sets the scale, so a change from or to 0 still
    // counts. The equality test catches equal infinities, whose difference is NaN.
    const double scale = std::min(std::fabs(Value), std::fabs(FRadius));
    if (std::fabs(Value - FRadius) <= 1e-12 * std::max(scale, 1e-300) || Value == FRadius) return;
    FRadius = Value;
    Changed();
}

void TSphere_::SetSegments(int32_t Value) {
    SetAndNotify(FSegments, Value);
}

void TSphere_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    // A sphere without size or slices has no surface to draw.
    if (!(FRadius > 0.0) || !std::isfinite(FRadius) || FSegments < 2) return;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    GLUquadric* q = gluNewQuadric();
    // gluNewQuadric returns null when memory runs out; the sphere is then skipped, but the matrix
    // pushed above is still popped.
    if (q) {
        ApplyQuadricStyle(q, !PrivateBrush().empty());
        // SetSegments sets no upper limit, so the cap of 1024 that loading enforces is applied
        // here as well.
        const int n = std::min(FSegments, 1024);
        gluSphere(q, FRadius, n, n);
        gluDeleteQuadric(q);
    }
    glPopMatrix();
}

// A sphere looks the same from every direction, so only the centre is transformed and the radius
// is added along the world axes. This holds as long as the matrix keeps lengths.
void TSphere_::CalcExtents() {
    const TPoint3D C = TransformPoint(NullPoint3D, *OCS_WCS());
    const double R = FRadius;
    SetExtents({C.x + R, C.y + R, C.z + R}, {C.x - R, C.y - R, C.z - R});
}

void TSphere_::Assign(const TGLZorvSceneObject& Source) {
    TQuadricPoint_::Assign(Source);
    if (const auto* s = dynamic_cast<const TSphere_*>(&Source)) {
        FSegments = s->FSegments;
        FRadius = s->FRadius;
        // Sent last, so that a listener sees the copied radius and segments.
        NotifyChange(this);
    }
}

// Only the projected centre counts; the radius plays no part. A point is either in the window or
// not, so IsInsideRect3D gives the same answer.
bool TSphere_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    return PointInWinRect(ProjectLocal(FCI, NullPoint3D), RectP1, RectP2);
}

bool TSphere_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    return IsTouchRect3D(FCI, RectP1, RectP2);
}

void TSphere_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TWinPoint A, B;
    PickSquare(P_, FCI, A, B);
    if (!IsTouchRect3D(FCI, A, B)) return;
    Fangresult.EList.push_back(this);
    OfferLocal(P_, FCI, Fangresult, 8, NullPoint3D);
}

void TSphere_::Move_(const TPoint3D& d) {
    SetP1(AddPoint3D(Fp1, d));
    NotifyChange(this);
}

void TSphere_::SaveOwnXMLValues(pugi::xml_node e) {
    TQuadricPoint_::SaveOwnXMLValues(e);
    FloatToXML(e, "FRadius", FRadius);
    IntToXML(FSegments, e, "FSegments");
}

bool TSphere_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    if (Name == "FRadius") {
        const double r = FloatFromXML(Child, NAN);
        // A radius of 0 is accepted and draws nothing; a negative or unreadable one is refused and
        // the old value stays.
        if (!std::isfinite(r) || r < 0.0) return false;
        FRadius = r;
        return true;
    }
    if (Name == "FSegments") {
        const int32_t n = IntFromXML(Child, -1);
        if (n < 0 || n > 1024) return false;
        FSegments = n;
        return true;
    }
    return TQuadricPoint_::LoadOwnXMLValue(Name, Child);
}

CAD_REGISTER_ENTITY_KIND(Sphere, EntityKind::Sphere,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TSphere_>(&L);
                         })
