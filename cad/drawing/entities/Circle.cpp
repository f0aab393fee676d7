/*
 * Draws, measures, picks and snaps circles, discs, rings and, with a thickness, cylinders and
 * cones. The shape lives in local coordinates about the centre, and OCS_WCS carries it into the
 * world. UpdateVirtualPoints keeps a polygon of the base circle and, with a thickness, one of the
 * top; picking, textured walls and patterned line types work from these, so they must be rebuilt
 * whenever a radius, the segment count or the thickness changes, which NotifyChange does. The bits
 * of QZFlag choose between outline, closed body and ring, and for a ring FAngle serves as the
 * inner radius.
 */
#include "Circle.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Arc.h"
#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "CADXml.h"
#include "Ellipse.h"
#include "EntityIntersections.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "TriangleArrays.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CirclePoints;
using CADUtilities::CirclePointsAt;
using CADUtilities::CrossProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::NegateVector;
using CADUtilities::NormalizeVector;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::PointInPolygon;
using CADUtilities::PointInWinRect;
using CADUtilities::SamePoint3D;
using CADUtilities::SegmentTouchesWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TwoPi;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;
using CADUtilities::WcsToOcsPoint;

namespace {

// NaN fails the first comparison, so zero, negative, infinite and undefined radii are all refused.
bool Usable(double R) { return R > 0.0 && std::isfinite(R); }

// Stacks no taller than the circumference; at least one, and bounded so that an extreme ratio
// cannot stall the drawing.
int StackCount(double Thickness, double Radius) {
    // Keeps a zero radius out of the division below.
    if (!Usable(Radius)) return 1;
    // Thickness 20 on radius 1 gives 20 / 6.283 = 3.18, hence 4 stacks. The clamp comes before the
    // cast because converting a double beyond the range of int is undefined.
    const double n = std::ceil(std::fabs(Thickness / (Radius * TwoPi)));
    return static_cast<int>(std::clamp(n, 1.0, 1024.0));
}

TPoint3D WinToPoint(const TWinPoint& W) { return {static_cast<double>(W.X), static_cast<double>(W.Y), 0.0}; }

bool InWinPolygon(const TWinPoint& p, const std::vector<TWinPoint>& Poly) {
    // Fewer than three corners enclose no area, so an empty or degenerate projection is never hit.
    if (Poly.size() < 3) return false;
    TPointList L;
    L.reserve(Poly.size());
    for (const TWinPoint& w : Poly) L.push_back(WinToPoint(w));
    return PointInPolygon(WinToPoint(p), L);
}
}  // namespace

TCircle_::TCircle_(TCAD_EntityList* List, const TPoint3D& Centre, double Radius_, double Thickness_,
                   double InnerRadius, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_, int32_t LinetypeID_,
                   uint8_t Kind)
    : TQuadricPoint_(List, Kind, Centre, InnerRadius, Thickness_, Extr, ColIndex_, LayerID_, LinetypeID_),
      FRadius(Radius_),
      FTopRadius(Radius_) {
    // Virtual dispatch does not reach a derived class from here, so a derived kind with other
    // points has to compute them in its own constructor.
    TCircle_::UpdateVirtualPoints();
}

// Leaves the top radius alone: taking a cylinder of radius 5 to 3 this way gives a wall from 3 at
// the base to 5 at the top. Set both to keep it straight.
void TCircle_::SetRadius(double Value) {
    SetAndNotify(FRadius, Value);
}

void TCircle_::SetTopRadius(double Value) {
    SetAndNotify(FTopRadius, Value);
}

void TCircle_::SetSegments(uint8_t Value) {
    SetAndNotify(FSegments, Value);
}

void TCircle_::SetLoops(int32_t Value) {
    SetAndNotify(FLoops, Value);
}

// Both lists are relative to the centre. The top list stays empty at zero thickness, which is why
// code that pairs base and top points by index compares the sizes first.
void TCircle_::UpdateVirtualPoints() {
    FVirtualPoints.clear();
    FVirtualPointsTop.clear();
    CirclePoints(FSegments, FRadius, FVirtualPoints);
    if (Thickness() != 0.0) CirclePointsAt({0.0, 0.0, Thickness()}, FSegments, FTopRadius, FVirtualPointsTop);
}

void TCircle_::NotifyChange(const void* Sender) {
    // The points are rebuilt before the base class handles the change, so that anything it sets
    // off already finds the new shape.
    UpdateVirtualPoints();
    TQuadricPoint_::NotifyChange(Sender);
}

Intersections::TCircleGeom TCircle_::CircleGeom() const {
    Intersections::TCircleGeom G;
    G.Centre = Fp1;
    // An extrusion of zero length cannot be normalised; the Z axis stands in for it.
    G.Normal = VectorLength(Extrusion()) > 0.0 ? NormalizeVector(Extrusion()) : ZAxis3D;
    G.Radius = FRadius;
    // A circle inside a block is stored in the block's coordinates. The matrix is applied last,
    // since it needs the centre, normal and radius already filled in.
    if (const Matrix* M = BlockMatrix()) Intersections::PrepareCircle(G, *M);
    return G;
}

// The pointer refers to the list's own matrix, so it must not be deleted or kept beyond the list.
// It is null for an entity outside a block.
const Matrix* TCircle_::BlockMatrix() const {
    const TCAD_EntityList* L = ParentEntityList();
    return L && L->ListType == TEntityListType::eltBlock ? &L->parentMatrix() : nullptr;
}

uint32_t TCircle_::GetPolygonMode() const {
    // Without the closed bit the shape is always shown as lines, whatever the base class would
    // choose.
    return (QZFlag() & 1) ? TCAD_Entity::GetPolygonMode() : GL_LINE;
}

// Builds one quad per polygon edge. The texture runs once round the wall, and its height is
// measured in circumferences so that it is not stretched: radius 1 and thickness 3.14 give dv =
// 0.5, and 4 segments give du = 0.25. Lists that do not pair up, or an unusable radius, give no
// quads.
std::vector<TWallQuad> TCircle_::TexturedWallQuads(const TPointList& Base, const TPointList& Top, double Thickness,
                                                   double Radius, int Segments, bool BothFaces) {
    std::vector<TWallQuad> Quads;
    if (Base.size() != Top.size() || Base.size() < 2 || Segments < 1 || !Usable(Radius)) return Quads;
    const double du = 1.0 / Segments;
    const double dv = std::fabs(Thickness) / (Radius * TwoPi);
    for (size_t i = 0; i + 1 < Base.size(); ++i) {
        TPoint3D B0 = Base[i], B1 = Base[i + 1], T0 = Top[i], T1 = Top[i + 1];
        TPoint3D N = CrossProduct(SubPoint3D(B1, B0), SubPoint3D(T0, B0));
        // A quad collapsed to a line has a zero normal, which is left as it is instead of being
        // divided by its length.
        if (VectorLength(N) > 0.0) N = NormalizeVector(N);
        // With a negative thickness the top points lie below the base. Swapping them keeps v = 0
        // on the lower edge, and negating the normal turns it outwards again, as the cross product
        // then points towards the axis.
        if (Thickness < 0.0) {
            std::swap(B0, T0);
            std::swap(B1, T1);
            N = NegateVector(N);
        }
        const double u = static_cast<double>(i) / Segments;
        Quads.push_back({N, {{B0, u, 0.0}, {B1, u + du, 0.0}, {T0, u, dv}, {T1, u + du, dv}}});
        // The back face swaps the corners of each edge, which reverses the winding to match its
        // negated normal, while u still starts at the first corner given.
        if (BothFaces) Quads.push_back({NegateVector(N), {{B1, u, 0.0}, {B0, u + du, 0.0}, {T1, u, dv}, {T0, u + du, dv}}});
    }
    return Quads;
}

namespace {
// Each quad the two triangles of its four-corner strip, all in one array draw.
void DrawWallQuads(const std::vector<TWallQuad>& Quads) {
    // The corners go in as a strip, lower pair then upper pair; listing them round the quad
    // instead would make the two triangles overlap.
    TTriangleArrays T;
    for (const TWallQuad& Q : Quads)
        T.AddStrip4(Q.Normal, {Q.C[0].P, Q.C[1].P, Q.C[2].P, Q.C[3].P}, {Q.C[0].U, Q.C[1].U, Q.C[2].U, Q.C[3].U},
                    {Q.C[0].V, Q.C[1].V, Q.C[2].V, Q.C[3].V});
    T.Draw();
}

// A circle's points turned a quarter turn about Z, where the quadric's seam lies.
TPointList QuarterTurned(TPointList Points) {
    // For example (5,0,0) becomes (0,5,0); the height is kept.
    for (TPoint3D& P : Points) P = {-P.y, P.x, P.z};
    return Points;
}
}  // namespace

// Returns false when the line type has no pattern to draw, and the caller then draws the shape
// itself. The outline it uses is already in world coordinates, so it has to run before the object
// matrix is applied.
bool TCircle_::DrawThroughLineType(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const TCAD_LType* LType = ParentEntityList() ? ParentEntityList()->GetEntityLType(this) : nullptr;
    if (!LType || LType->Linestyle.Flag73 == 0 || LType->Handle.empty()) return false;
    DrawLineTypeEntities(LType, rci, ParentDrawStates.ParentChoosed);
    return true;
}

void TCircle_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // A circle without a radius has no surface and no outline: nothing is drawn.
    if (!Usable(FRadius) || FSegments < 3) return;
    // Stands before glPushMatrix, so that this early return leaves the matrix stack balanced.
    if (DrawThroughLineType(rci, ParentDrawStates)) return;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    const double th = Thickness();
    const int seg = FSegments;
    const bool ring = (QZFlag() & 2) != 0;
    const bool closed = (QZFlag() & 1) != 0;
    const bool textured = !PrivateBrush().empty();
    // An unusable top radius counts as 0: the wall then tapers to a point and the top cap is left
    // out.
    const double top = Usable(FTopRadius) ? FTopRadius : 0.0;
    // This can return null when memory runs out. Both surface branches test for it, and the shape
    // then falls back to its outline.
    GLUquadric* q = gluNewQuadric();
    if (q && th != 0.0) {
        const int n = StackCount(th, FRadius);
        ApplyQuadricStyle(q, textured);
        // A negative thickness draws from z = thickness upwards with the radii swapped, so that
        // the base radius stays at z = 0.
        const auto wall = [&](double r0, double r1) {
            // Whether the radii are equal is passed on because a straight wall and a tapering one
            // may need different subdivision.
            const int stacks = WallStacks(n, r0 == r1);
            if (th > 0.0) {
                gluCylinder(q, r0, r1, th, seg, stacks);
            } else {
                // gluCylinder does not accept a negative height. With thickness -2, base radius 5
                // and top radius 3, the origin moves to z = -2 and the wall rises from radius 3 to
                // radius 5 at z = 0.
                glTranslated(0.0, 0.0, th);
                gluCylinder(q, r1, r0, -th, seg, stacks);
                // Moves the origin back to the base plane, from which the caps measure their z.
                glTranslated(0.0, 0.0, -th);
            }
        };
        // Draws one end disc at height z. The flag tells whether it faces up: with a positive
        // thickness the base cap faces down and the top cap up, and with a negative one it is the
        // other way round.
        const auto cap = [&](double inner, double outer, double z, bool normal) {
            if (normal)
                ApplyOrientation(q);
            else
                ApplyReversedOrientation(q);
            glTranslated(0.0, 0.0, z);
            DrawFlatDisk(q, inner, outer, seg);
            glTranslated(0.0, 0.0, -z);
        };
        // An unusable inner radius becomes 0, which turns the ring's caps into full discs and
        // leaves out the inner wall.
        const double inner = ring && Usable(FAngle) ? FAngle : 0.0;
        if (textured && FVirtualPointsTop.size() == FVirtualPoints.size()) {
            // Quads of their own, so that the texture runs round the wall in its proportions.
            if (ring)
                DrawWallQuads(TexturedWallQuads(QuarterTurned(FVirtualPoints), QuarterTurned(FVirtualPointsTop), th,
                                                FRadius, seg, false));
            else
                DrawWallQuads(TexturedWallQuads(FVirtualPoints, FVirtualPointsTop, th, FRadius, seg, false));
        } else {
            wall(FRadius, top);
        }
        if (ring) {
            cap(inner, FRadius, 0.0, th <= 0.0);
            if (top > 0.0) cap(inner, top, th, th > 0.0);
            if (inner > 0.0 && textured) {
                // The inner wall faces the axis: its points run the other way round.
                TPointList InBase, InTop;
                // The inner radius is the same at both ends, so the hole stays straight even where
                // the outer wall tapers.
                CirclePoints(FSegments, inner, InBase);
                CirclePointsAt({0.0, 0.0, th}, FSegments, inner, InTop);
                // Reversing both lists keeps base and top points paired while flipping each quad's
                // normal towards the axis.
                std::reverse(InBase.begin(), InBase.end());
                std::reverse(InTop.begin(), InTop.end());
                DrawWallQuads(TexturedWallQuads(InBase, InTop, th, inner, seg, false));
            } else if (inner > 0.0) {
                // The inner wall is seen from within the hole, so its surface has to face the
                // axis.
                ApplyReversedOrientation(q);
                const int stacks = WallStacks(n, true);
                if (th > 0.0) {
                    gluCylinder(q, inner, inner, th, seg, stacks);
                } else {
                    glTranslated(0.0, 0.0, th);
                    gluCylinder(q, inner, inner, -th, seg, stacks);
                    glTranslated(0.0, 0.0, -th);
                }
            }
        } else if (closed || textured) {
            // A textured solid gets both caps, turned back to the quadric's seam so that their
            // texture meets the wall's.
            if (textured) glRotated(-90.0, 0.0, 0.0, 1.0);
            cap(0.0, FRadius, 0.0, th <= 0.0);
            if (top > 0.0) cap(0.0, top, th, th > 0.0);
            // Undoes the turn made before the caps.
            if (textured) glRotated(90.0, 0.0, 0.0, 1.0);
        }
    } else if (q && closed) {
        ApplyQuadricStyle(q, textured);
        const double inner = ring && Usable(FAngle) ? FAngle : 0.0;
        DrawFlatDisk(q, inner, FRadius, seg);
        // The disc is drawn a second time facing the other way, so that it has a proper front from
        // above and from below.
        ApplyReversedOrientation(q);
        DrawFlatDisk(q, inner, FRadius, seg);
    } else {
        // Draws one full circle as a strip. With 4 segments the points lie at 0, 90, 180 and 270
        // degrees, and the strip then ends on exactly (R, 0), so rounding cannot leave a gap.
        const auto outline = [seg](double R) {
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < seg; ++k) {
                const double a = k * TwoPi / seg;
                glVertex3d(R * std::cos(a), R * std::sin(a), 0.0);
            }
            glVertex3d(R, 0.0, 0.0);
            glEnd();
        };
        outline(FRadius);
        // An open ring shows its inner edge as a second circle.
        if (ring && Usable(FAngle)) outline(FAngle);
    }
    if (q) gluDeleteQuadric(q);
    glPopMatrix();
}

// Takes the corners of the square around each end circle into world space and boxes them. The box
// always holds the circle but can be larger than needed: turned 45 degrees about Z, a radius of 5
// gives a half width of about 7.07.
void TCircle_::CalcExtents() {
    const Matrix& M = *OCS_WCS();
    // The maximum starts at the lowest value and the minimum at the highest, so the first point
    // replaces both.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    const auto add = [&](const TPoint3D& P) {
        const TPoint3D W = TransformPoint(P, M);
        MaxPoint3D(mx, W);
        MinPoint3D(mn, W);
    };
    const double R = FRadius, T = FTopRadius, th = Thickness();
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0}) {
            add({sx * R, sy * R, 0.0});
            if (th != 0.0) add({sx * T, sy * T, th});
        }
    SetExtents(mx, mn);
}

// Another kind of source passes on only what the base class copies. The closing NotifyChange
// follows the base class's part, so that the points are rebuilt from the final values.
void TCircle_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* s = dynamic_cast<const TCircle_*>(&Source)) {
        SetRadius(s->FRadius);
        SetTopRadius(s->FTopRadius);
        SetSegments(s->FSegments);
        SetLoops(s->FLoops);
    }
    TQuadricPoint_::Assign(Source);
    NotifyChange(this);
}

// Keeps count and order, so that projected base and top points still pair up by index.
std::vector<TWinPoint> TCircle_::Project(const TFangContextInfo& FCI, const TPointList& Points) {
    std::vector<TWinPoint> W;
    W.reserve(Points.size());
    for (const TPoint3D& P : Points) W.push_back(ProjectLocal(FCI, P));
    return W;
}

// Tests edges only: the base outline, then the lines joining base to top, then the top outline. A
// rectangle lying wholly inside the circle touches none of them, which is why PickHit also asks
// for the interior.
bool TCircle_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn || FVirtualPoints.empty()) return false;
    const std::vector<TWinPoint> B = Project(FCI, FVirtualPoints);
    const auto touches = [&](const std::vector<TWinPoint>& Poly, bool Close) {
        if (Poly.size() == 1) return PointInWinRect(Poly[0], RectP1, RectP2);
        for (size_t i = 0; i + 1 < Poly.size(); ++i)
            if (SegmentTouchesWinRect(Poly[i], Poly[i + 1], RectP1, RectP2)) return true;
        // The edge from the last point back to the first counts only for a closed shape.
        return Close && Poly.size() > 2 && SegmentTouchesWinRect(Poly.back(), Poly.front(), RectP1, RectP2);
    };
    if (touches(B, IsClosed())) return true;
    // Equal sizes are required because the loop below reads the top points with the base's index.
    if (Thickness() == 0.0 || FVirtualPointsTop.size() != FVirtualPoints.size()) return false;
    const std::vector<TWinPoint> T = Project(FCI, FVirtualPointsTop);
    for (size_t i = 0; i < B.size(); ++i)
        if (SegmentTouchesWinRect(B[i], T[i], RectP1, RectP2)) return true;
    return touches(T, IsClosed());
}

bool TCircle_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn || FVirtualPoints.empty()) return false;
    // Testing the corners is enough: a rectangle is convex, so an edge between two points inside
    // it stays inside.
    for (const TWinPoint& W : Project(FCI, FVirtualPoints))
        if (!PointInWinRect(W, RectP1, RectP2)) return false;
    if (Thickness() != 0.0)
        for (const TWinPoint& W : Project(FCI, FVirtualPointsTop))
            if (!PointInWinRect(W, RectP1, RectP2)) return false;
    return true;
}

bool TCircle_::InsideSideQuads(const TWinPoint& p, const std::vector<TWinPoint>& B, const std::vector<TWinPoint>& T,
                               bool Closing) const {
    if (B.size() != T.size() || B.size() < 2) return false;
    // The corners run round the quad, base edge forwards and top edge backwards, so that the
    // polygon does not cross itself.
    for (size_t i = 0; i + 1 < B.size(); ++i)
        if (InWinPolygon(p, {B[i], B[i + 1], T[i + 1], T[i]})) return true;
    return Closing && InWinPolygon(p, {B.back(), B.front(), T.front(), T.back()});
}

// A point counts as inside when it falls on the projected base, the projected top or a side quad
// between them. Only the outer outlines are consulted, so the hole of a ring counts as well.
bool TCircle_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!FCI.map_fn) return false;
    const std::vector<TWinPoint> B = Project(FCI, FVirtualPoints);
    if (InWinPolygon(p, B)) return true;
    if (Thickness() == 0.0) return false;
    const std::vector<TWinPoint> T = Project(FCI, FVirtualPointsTop);
    if (InWinPolygon(p, T)) return true;
    return InsideSideQuads(p, B, T, true);
}

// A hit is either an edge passing through the small square about the cursor or the cursor lying
// over the shape. The entity enters EList only on a hit.
bool TCircle_::PickHit(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TWinPoint A, B;
    PickSquare(P_, FCI, A, B);
    if (!IsTouchRect3D(FCI, A, B) && !Is_Point_Inside_Object3D(P_, FCI)) return false;
    Fangresult.EList.push_back(this);
    return true;
}

void TCircle_::OfferWithRaised(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                               int32_t Flag, const TPoint3D& Local) {
    OfferLocal(P_, FCI, Fangresult, Flag, Local);
    // Without a thickness the raised point would coincide with the first, so it is not offered
    // twice.
    if (std::fabs(Thickness()) > 1e-8) OfferLocal(P_, FCI, Fangresult, Flag, {Local.x, Local.y, Thickness()});
}

void TCircle_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FCI.ExcludeEntity == this || !FCI.map_fn) return;
    // Snap points are offered only for a shape under the cursor; a centre or quarter point
    // elsewhere is not considered.
    if (!PickHit(P_, FCI, Fangresult)) return;
    OfferWithRaised(P_, FCI, Fangresult, 4, NullPoint3D);
    for (int k = 0; k < 4; ++k) {
        // For radius 5 the quarter points are (5,0), (0,5), (-5,0) and (0,-5); those of the top
        // use its own radius.
        const double a = k * std::numbers::pi / 2.0;
        const double c = std::cos(a), s = std::sin(a);
        OfferLocal(P_, FCI, Fangresult, 16, {FRadius * c, FRadius * s, 0.0});
        if (std::fabs(Thickness()) > 1e-8)
            OfferLocal(P_, FCI, Fangresult, 16, {FTopRadius * c, FTopRadius * s, Thickness()});
    }
    double a;
    if (PerpendicularAngle(FCI, a)) OfferLocal(P_, FCI, Fangresult, 128, {FRadius * std::cos(a), FRadius * std::sin(a), 0.0});
}

bool TCircle_::PerpendicularAngle(const TFangContextInfo& FCI, double& Angle) {
    // The snap's last point, seen from the centre: the foot of the perpendicular lies on the
    // circle in that direction.
    if (!FCI.P || !SnapModeOn(128)) return false;
    const TPoint3D D = SubPoint3D(*FCI.P, WorldOfLocal(NullPoint3D));
    // A last point on the centre gives no direction. Written as a negation, the test also refuses
    // NaN.
    if (!(std::hypot(D.x, D.y) > 1e-10)) return false;
    // The angle comes in degrees and is turned into radians: a last point 3 right of and 3 above
    // the centre gives 45, hence 0.785.
    Angle = VectorAngleXY(D) * std::numbers::pi / 180.0;
    return std::isfinite(Angle);
}

bool TCircle_::OfferIntersection(const TWinPoint& P, const TFangContextInfo& FCI, TFangResult& Fangresult,
                                 const TPoint3D& World) {
    if (!SnapModeOn(32) || !FCI.map_fn) return false;
    const bool hasOcs = !SamePoint3D(Extrusion(), ZAxis3D, 1e-10);
    // Projection expects local coordinates, so the world point first goes back through the
    // extrusion and then loses the centre. The snap result itself keeps the world point.
    const TPoint3D O = hasOcs ? WcsToOcsPoint(Extrusion(), World) : World;
    const TPoint3D Local = SubPoint3D(O, Fp1);
    if (!Check_closest_vertex(ProjectLocal(FCI, Local), P, Fangresult, 32, World)) return false;
    // Set only once the point has won as the closest, so that a rejected one leaves the earlier
    // entity in place.
    Fangresult.Entity = this;
    return true;
}

bool TCircle_::IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FCI.ExcludeEntity == this) return false;
    return OfferIntersectionsWithPartners(*this, inx, FCI, Fangresult, [&](const TPoint3D& X) {
        return OfferIntersection(P, FCI, Fangresult, X);
    });
}

void TCircle_::Move_(const TPoint3D& d) {
    const bool hasOcs = !SamePoint3D(Extrusion(), ZAxis3D, 1e-10);
    // The displacement is in world axes while the centre is stored in the extrusion's own, so the
    // centre goes to world, moves, and goes back. Adding d directly would move a tilted circle the
    // wrong way.
    const TPoint3D W = AddPoint3D(hasOcs ? OcsToWcsPoint(Extrusion(), Fp1) : Fp1, d);
    Fp1 = hasOcs ? WcsToOcsPoint(Extrusion(), W) : W;
    NotifyChange(this);
}

// The names written here have to match those read by LoadOwnXMLValue.
void TCircle_::SaveOwnXMLValues(pugi::xml_node e) {
    TQuadricPoint_::SaveOwnXMLValues(e);
    FloatToXML(e, "FRadius", FRadius);
    FloatToXML(e, "FTopRadius", FTopRadius);
    IntToXML(FSegments, e, "FSegments");
    IntToXML(FLoops, e, "FLoops");
}

// Writes the fields directly without rebuilding the points, so an update has to follow loading. A
// refused value returns false and leaves its field unchanged.
bool TCircle_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    if (Name == "FRadius" || Name == "FTopRadius") {
        // The NaN default makes unreadable text fail the test below; a radius of 0 is accepted and
        // simply draws nothing.
        const double r = FloatFromXML(Child, NAN);
        if (!std::isfinite(r) || r < 0.0) return false;
        (Name == "FRadius" ? FRadius : FTopRadius) = r;
        return true;
    }
    if (Name == "FSegments") {
        const int32_t n = IntFromXML(Child, -1);
        // The count is stored in eight bits, so 256 would otherwise wrap round to 0.
        if (n < 0 || n > 255) return false;
        FSegments = static_cast<uint8_t>(n);
        return true;
    }
    if (Name == "FLoops") {
        const int32_t n = IntFromXML(Child, -1);
        if (n < 0 || n > 1024) return false;
        FLoops = n;
        return true;
    }
    return TQuadricPoint_::LoadOwnXMLValue(Name, Child);
}

CAD_REGISTER_ENTITY_KIND(Circle, EntityKind::Circle,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TCircle_>(&L);
                         })

namespace {
// The drawn polygon of a circle, arc or ellipse in world coordinates; the pattern runs on round
// its vertices.
const bool CurveOutlines = [] {
    const auto Curve = [](TCAD_Entity& E, TPointList& World, TLineTypeOutline& Kind) {
        // Arcs and ellipses pass through the same cast; a kind that does not derive from TCircle_,
        // or has no points, reports no outline.
        auto* C = dynamic_cast<TCircle_*>(&E);
        if (!C || C->VirtualPoints().empty()) return false;
        const Matrix& M = *C->OCS_WCS();
        World.reserve(C->VirtualPoints().size());
        for (const TPoint3D& P : C->VirtualPoints()) World.push_back(TransformPoint(P, M));
        Kind = TLineTypeOutline::Curve;
        return true;
    };
    RegisterLineTypeOutline(EntityKind::Circle, Curve);
    RegisterLineTypeOutline(EntityKind::Arc, Curve);
    RegisterLineTypeOutline(EntityKind::Ellipse, Curve);
    return true;
}();
}  // namespace
