/*
 * Gives an elliptic arc its drawn outline, snap points, intersection geometry and XML form. The
 * outline and the snap points both turn the world-oriented major axis into object coordinates
 * first and take their parameter range from DrawnAngles, so snaps land on the curve as drawn.
 * Local points are relative to the centre, while the intersection geometry carries centre and
 * normal and is mapped by the block's matrix when there is one.
 */
#include "Ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CADEntityList.h"
#include "CADXml.h"
#include "EntityIntersections.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADUtilities::EllipseArcPoints;
using CADUtilities::NormalizeVector;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::SamePoint3D;
using CADUtilities::TwoPi;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;
using CADUtilities::WcsToOcsPoint;

// The base constructor runs before FP2 is set and cannot reach this class's override, so the
// outline is built here, once the axis is known.
TEllipse_::TEllipse_(TCAD_EntityList* List, const TPoint3D& Centre, const TPoint3D& MajorAxis, double Ratio,
                     double StartParam, double EndParam, double Thickness_, const TPoint3D& Extr, int16_t ColIndex_,
                     int32_t LayerID_)
    : TArc_(List, Centre, Ratio, StartParam, EndParam, Thickness_, Extr, ColIndex_, LayerID_, 0, EntityKind::Ellipse),
      FP2(MajorAxis) {
    TEllipse_::UpdateVirtualPoints();
}

void TEllipse_::SetP2(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP2, 1e-10)) return;
    FP2 = Value;
    Changed();
}

namespace {
// With the extrusion along Z, object and world axes agree and P2 is used as it stands.
TPoint3D AxisInOcs(const TPoint3D& Extrusion, const TPoint3D& P2) {
    return SamePoint3D(Extrusion, ZAxis3D, 1e-10) ? P2 : WcsToOcsPoint(Extrusion, P2);
}
}  // namespace

TPoint3D TEllipse_::PointAtParameter(double t) const {
    // The same placement as the drawn polygon: a cos t along the major axis, b sin t a quarter
    // turn further counter-clockwise.
    const TPoint3D A = AxisInOcs(Extrusion(), FP2);
    // The inherited radius field is the ratio: axis (2, 0, 0) and ratio 0.5 give a = 2, b = 1, and
    // t = pi/2 gives (0, 1, 0). The parameter is no polar angle: t = pi/4 gives about (1.41,
    // 0.71), seen at 26.6 degrees.
    const double a = VectorLength(A), b = FRadius * a;
    const double alpha = VectorAngleXY(A) * std::numbers::pi / 180.0;
    const double ux = std::cos(alpha), uy = std::sin(alpha);
    const double ca = a * std::cos(t), sb = b * std::sin(t);
    return {ca * ux - sb * uy, ca * uy + sb * ux, A.z};
}

Intersections::TEllipseGeom TEllipse_::EllipseGeom() const {
    Intersections::TEllipseGeom G;
    G.Centre = Fp1;
    G.Normal = VectorLength(Extrusion()) > 0.0 ? NormalizeVector(Extrusion()) : ZAxis3D;
    G.MajorAxis = FP2;
    G.Ratio = FRadius;
    DrawnAngles(G.StartParam, G.EndParam);
    if (const Matrix* M = BlockMatrix()) Intersections::PrepareEllipse(G, *M);
    return G;
}

void TEllipse_::UpdateVirtualPoints() {
    if (EntityKind() != EntityKind::Ellipse) return;
    FVirtualPoints.clear();
    FVirtualPointsTop.clear();
    double s, e;
    DrawnAngles(s, e);
    // The lists are already cleared, so non-finite angles or a sweep beyond 64 turns leave an
    // empty outline, not a stale one.
    if (!std::isfinite(s) || !std::isfinite(e) || std::fabs(e - s) > 64 * TwoPi) return;
    EllipseArcPoints(AxisInOcs(Extrusion(), FP2), FRadius, s, e, FVirtualPoints);
    if (Thickness() != 0.0) {
        FVirtualPointsTop = FVirtualPoints;
        for (TPoint3D& P : FVirtualPointsTop) P.z += Thickness();
    }
}

void TEllipse_::Assign(const TGLZorvSceneObject& Source) {
    // A source that is no ellipse has no major axis to give, so the present one stays.
    if (const auto* s = dynamic_cast<const TEllipse_*>(&Source)) SetP2(s->FP2);
    TArc_::Assign(Source);
    NotifyChange(this);
}

void TEllipse_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!FCI.map_fn || FAngle == FEndAngle) return;
    if (!PickHit(P_, FCI, Fangresult)) return;
    SnapEndsAndCentre(P_, FCI, Fangresult);
    double s, e;
    DrawnAngles(s, e);
    // Parameters as the drawing runs them: straight from start to end.
    OfferWithRaised(P_, FCI, Fangresult, 2, PointAtParameter(s + (e - s) / 2.0));
    const Intersections::TEllipseGeom G = EllipseGeom();
    const double lo = std::min(s, e), hi = std::max(s, e);
    const bool whole = IsClosed() || hi - lo >= TwoPi;
    // First quarter turn at or after the start: from 1 to 4 this yields pi/2, then pi, and stops
    // before 3pi/2. The 1e-12 keeps a start lying on a quarter from being rounded up past it.
    const double from = whole ? 0.0 : std::ceil(lo / (std::numbers::pi / 2.0) - 1e-12) * (std::numbers::pi / 2.0);
    // Ending just short of a full turn keeps parameter 0 from being offered again as 2 pi.
    const double to = whole ? TwoPi - 1e-9 : hi;
    int guard = 0;
    for (double t = from; t <= to + 1e-12 && guard < 16; t += std::numbers::pi / 2.0, ++guard)
        if (whole || Intersections::EllipseParamInRange(G, t)) OfferWithRaised(P_, FCI, Fangresult, 16, PointAtParameter(t));
}

bool TEllipse_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        return OfferIntersection(P, FCI, Fangresult, X);
    });
}

void TEllipse_::SaveOwnXMLValues(pugi::xml_node e) {
    TArc_::SaveOwnXMLValues(e);
    Point3DToXML(FP2, e, "FP2");
}

bool TEllipse_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    if (Name == "FP2") {
        // Starting from NaN exposes any coordinate the reader leaves unset; the value is then
        // refused and the old axis kept.
        TPoint3D P{NAN, NAN, NAN};
        Point3DFromXML(Child, P);
        if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z)) return false;
        FP2 = P;
        return true;
    }
    return TArc_::LoadOwnXMLValue(Name, Child);
}

CAD_REGISTER_ENTITY_KIND(Ellipse, EntityKind::Ellipse,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TEllipse_>(&L);
                         })
