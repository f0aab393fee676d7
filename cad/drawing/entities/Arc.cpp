/*
 * Turns a centre, radius and two angles into a polyline that is drawn, measured and hit-tested as
 * a circular arc, flat or raised by a thickness. UpdateVirtualPoints fills two point lists in
 * local coordinates, with the centre at the origin; BuildList, CalcExtents and the inside test
 * read them, so they have to be rebuilt after the geometry changes. DrawnAngles supplies the
 * angles for the points and for snapping, while ArcGeom and the XML use the stored ones.
 */
#include "Arc.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CADEntityList.h"
#include "CADXml.h"
#include "Ellipse.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADUtilities::ArcPoints;
using CADUtilities::ArcPointsAt;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NormalizeAngle;
using CADUtilities::NormalizeVector;
using CADUtilities::TransformPoint;
using CADUtilities::TwoPi;
using CADUtilities::VectorLength;

TArc_::TArc_(TCAD_EntityList* List, const TPoint3D& Centre, double Radius_, double StartAngle, double EndAngle_,
             double Thickness_, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_, int32_t LinetypeID_,
             uint8_t Kind)
    : TCircle_(List, Centre, Radius_, Thickness_, StartAngle, Extr, ColIndex_, LayerID_, LinetypeID_, Kind),
      FEndAngle(EndAngle_) {
    // FEndAngle is set only after the base constructor has finished, so the points can be computed
    // here at the earliest.
    TArc_::UpdateVirtualPoints();
}

void TArc_::SetEndAngle(double Value) {
    SetAndNotify(FEndAngle, Value);
}

// Mirroring also swaps the two angles, which keeps the sweep counter-clockwise: a stored arc from
// 0 to pi/2 is drawn from 3pi/2 to 2pi.
void TArc_::DrawnAngles(double& Start, double& End) const {
    const TCAD_EntityList* L = ParentEntityList();
    if (L && L->ListType == TEntityListType::eltHatchlist && (QZFlag() & 0x80) == 0) {
        Start = TwoPi - FEndAngle;
        End = TwoPi - FAngle;
    } else {
        Start = FAngle;
        End = FEndAngle;
    }
}

Intersections::TArcGeom TArc_::ArcGeom() const {
    Intersections::TArcGeom G;
    G.Centre = Fp1;
    // A zero extrusion has no direction to normalise, so the z axis stands in.
    G.Normal = VectorLength(Extrusion()) > 0.0 ? NormalizeVector(Extrusion()) : ZAxis3D;
    G.Radius = Radius();
    G.StartAngle = FAngle;
    G.EndAngle = FEndAngle;
    if (const Matrix* M = BlockMatrix()) Intersections::PrepareArc(G, *M);
    return G;
}

void TArc_::UpdateVirtualPoints() {
    // Derived kinds leave here with their point lists untouched.
    if (EntityKind() != EntityKind::Arc) return;
    FVirtualPoints.clear();
    FVirtualPointsTop.clear();
    double s, e;
    DrawnAngles(s, e);
    // Leaves both lists empty, which BuildList and CalcExtents take as nothing to show.
    if (!std::isfinite(s) || !std::isfinite(e)) return;
    ArcPoints(FSegments, FRadius, s, e, FVirtualPoints);
    ArcPointsAt({0.0, 0.0, Thickness()}, FSegments, FRadius, s, e, FVirtualPointsTop);
}

bool TArc_::IsClosed() const { return NormalizeAngle(FAngle) == NormalizeAngle(FEndAngle); }

void TArc_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // Written as a negated comparison so that a NaN radius is rejected as well.
    if (FVirtualPoints.size() < 2 || !(FRadius > 0.0)) return;
    if (DrawThroughLineType(rci, ParentDrawStates)) return;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& P : FVirtualPoints) glVertex3d(P.x, P.y, P.z);
    glEnd();
    if (Thickness() != 0.0) {
        const size_t n = FVirtualPoints.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            DrawExtrudedEdge(FVirtualPoints[i], FVirtualPoints[i + 1], false);
            DrawExtrudedEdge(FVirtualPoints[i + 1], FVirtualPoints[i], false);
        }
    }
    glPopMatrix();
}

void TArc_::CalcExtents() {
    if (FVirtualPoints.empty()) return;  // stays dirty
    const Matrix& M = *OCS_WCS();
    // The limits start inverted, so the first point replaces both.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    const auto add = [&](const TPointList& L) {
        for (const TPoint3D& P : L) {
            const TPoint3D W = TransformPoint(P, M);
            MaxPoint3D(mx, W);
            MinPoint3D(mn, W);
        }
    };
    add(FVirtualPoints);
    if (Thickness() != 0.0) add(FVirtualPointsTop);
    SetExtents(mx, mn);
}

void TArc_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* s = dynamic_cast<const TArc_*>(&Source)) SetEndAngle(s->FEndAngle);
    TCircle_::Assign(Source);
    NotifyChange(this);
}

bool TArc_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    // A closed arc encloses an area like a circle. An open one can only be hit on its raised wall,
    // so without thickness the answer is false.
    if (IsClosed()) return TCircle_::Is_Point_Inside_Object3D(p, FCI);
    if (Thickness() == 0.0 || !FCI.map_fn) return false;
    const double sweep = std::fabs(FEndAngle - FAngle);
    return InsideSideQuads(p, Project(FCI, FVirtualPoints), Project(FCI, FVirtualPointsTop),
                           sweep == 0.0 || sweep == TwoPi);
}

bool TArc_::SnapEndsAndCentre(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FAngle == FEndAngle || FVirtualPoints.empty()) return false;
    // The number is the snap kind: 1 for an end and 4 for the centre here, then 2 for the
    // midpoint, 16 for a quarter point and 128 for a perpendicular foot in ClosestVertex.
    OfferWithRaised(P_, FCI, Fangresult, 1, FVirtualPoints.front());
    OfferWithRaised(P_, FCI, Fangresult, 1, FVirtualPoints.back());
    OfferWithRaised(P_, FCI, Fangresult, 4, NullPoint3D);
    return true;
}

void TArc_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FCI.ExcludeEntity == this || !FCI.map_fn) return;
    if (FAngle == FEndAngle) return;
    if (!PickHit(P_, FCI, Fangresult)) return;
    SnapEndsAndCentre(P_, FCI, Fangresult);
    double s, e;
    DrawnAngles(s, e);
    s = NormalizeAngle(s);
    e = NormalizeAngle(e);
    // Keeps the end above the start when the arc crosses angle 0: 3pi/2 to pi/2 becomes 3pi/2 to
    // 5pi/2, with its midpoint at 2pi.
    if (e <= s) e += TwoPi;
    // The midpoint of the arc as drawn: half its sweep from the start, also across angle 0.
    const double mid = s + (e - s) / 2.0;
    OfferWithRaised(P_, FCI, Fangresult, 2, {FRadius * std::cos(mid), FRadius * std::sin(mid), 0.0});
    // Eight quarter turns are tried, not four, because the end may lie beyond 2pi. A range from
    // 1.25pi to 2.75pi picks 1.5pi, 2pi and 2.5pi.
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 2.0;
        if (a >= s && a < e) OfferWithRaised(P_, FCI, Fangresult, 16, {FRadius * std::cos(a), FRadius * std::sin(a), 0.0});
    }
    double p;
    if (EntityKind() == EntityKind::Arc && PerpendicularAngle(FCI, p)) {
        p = NormalizeAngle(p);
        // The foot is tried one turn later too, for the part of the range beyond 2pi.
        for (const double a : {p, p + TwoPi})
            if (a >= s && a < e)
                OfferWithRaised(P_, FCI, Fangresult, 128, {FRadius * std::cos(a), FRadius * std::sin(a), 0.0});
    }
}

void TArc_::SaveOwnXMLValues(pugi::xml_node e) {
    TCircle_::SaveOwnXMLValues(e);
    FloatToXML(e, "FEndAngle", FEndAngle);
}

bool TArc_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    if (Name == "FEndAngle") {
        // The NAN default sends an unreadable number down the same path as a non-finite one: the
        // load fails and the old angle stays.
        const double a = FloatFromXML(Child, NAN);
        if (!std::isfinite(a)) return false;
        FEndAngle = a;
        return true;
    }
    return TCircle_::LoadOwnXMLValue(Name, Child);
}

// The factory's arc has radius 0, so BuildList draws nothing until a radius is loaded or set.
CAD_REGISTER_ENTITY_KIND(Arc, EntityKind::Arc,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TArc_>(&L);
                         })
