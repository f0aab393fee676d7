/*
 * Draws, measures, picks and stores a flat rectangle centred on the origin of its own matrix.
 * Corners feeds the extents, the screen rectangle and, through ProjectedCorners, the three hit
 * tests, while Strips builds the textured vertices that BuildList sends to OpenGL. Both halve the
 * same width and height, so a change to one must be made in the other or picking will no longer
 * match the drawing. Saving and loading share element names and the style bit mask, and have to
 * change together as well.
 */
#include "CADPlane.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADXml.h"
#include "Containment.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "SceneBuffer.h"
#include "VectorMath.h"

using CADUtilities::BoolFromXML;
using CADUtilities::BoolToXML;
using CADUtilities::ClosedWinOutlineTouchesRect;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::TransformPoint;
using CADUtilities::WinPointsInRect;

TPlane_::TPlane_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
                 const TPoint3D& p, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, p, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

// An equal value returns early, so repeating a setting does not make the drawing out of date. The
// field is written before StructureChanged, so anything that reacts to the call reads the new
// value.
template <class T>
void TPlane_::Store(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    StructureChanged();
}

void TPlane_::SetXOffset(float v) { Store(FXOffset, v); }
void TPlane_::SetYOffset(float v) { Store(FYOffset, v); }
// Only the upper end is limited: 2.5 is stored as 1, while zero and negative values pass
// unchanged. The limit applies before the comparison in Store, so setting 3 over a stored 1
// changes nothing.
void TPlane_::SetXScope(float v) { Store(FXScope, std::min(v, 1.0f)); }
void TPlane_::SetYScope(float v) { Store(FYScope, std::min(v, 1.0f)); }
// The size moves the corners: the extents go out of date as well.
void TPlane_::SetWidth(float v) {
    // Store does not report whether it changed anything, so the test is repeated here to keep
    // NotifyChange from running for an unchanged width.
    if (FWidth == v) return;
    Store(FWidth, v);
    NotifyChange(this);
}
void TPlane_::SetHeight(float v) {
    if (FHeight == v) return;
    Store(FHeight, v);
    NotifyChange(this);
}
void TPlane_::SetXTiles(uint32_t v) { Store(FXTiles, v); }
void TPlane_::SetYTiles(uint32_t v) { Store(FYTiles, v); }
void TPlane_::SetStyle(TPlaneStyles v) { Store(FStyle, v); }
void TPlane_::SetNoZWrite(bool v) { Store(FNoZWrite, v); }

// The order runs around the outline, as the hit tests take neighbours in the array as edges. Width
// 4 and height 2 give (2,1), (-2,1), (-2,-1), (2,-1).
std::array<TPoint3D, 4> TPlane_::Corners() const {
    const double hw = FWidth / 2.0, hh = FHeight / 2.0;
    return {TPoint3D{hw, hh, 0.0}, TPoint3D{-hw, hh, 0.0}, TPoint3D{-hw, -hh, 0.0}, TPoint3D{hw, -hh, 0.0}};
}

std::vector<std::vector<TPlane_::TPlaneVertex>> TPlane_::Strips() const {
    const double hw = FWidth / 2.0, hh = FHeight / 2.0;
    // Without psTileTexture the whole plane spans 0 to the scope, whatever the tile counts. With
    // it, 3 tiles of scope 0.5 and offset 0.25 span s from 0.25 to 1.75.
    double s0 = 0.0, s1 = FXScope, t0 = 0.0, t1 = FYScope;
    if (FStyle.Contains(TPlaneStyle::psTileTexture)) {
        s0 = FXOffset;
        s1 = double(FXTiles) * FXScope + FXOffset;
        t0 = FYOffset;
        t1 = double(FYTiles) * FYScope + FYOffset;
    }
    std::vector<std::vector<TPlaneVertex>> Out;
    // Handled before the zero-tile test because a single quad is never divided by the tile counts.
    if (FStyle.Contains(TPlaneStyle::psSingleQuad)) {
        Out.push_back({{s1, t1, hw, hh}, {s0, t1, -hw, hh}, {s0, t0, -hw, -hh}, {s1, t0, hw, -hh}});
        return Out;
    }
    // No tiles one way: nothing to divide the plane into.
    if (FXTiles == 0 || FYTiles == 0) return Out;
    // Steps per tile: in the example above ds is 1.5 / 3 = 0.5, one scope per tile.
    const double ds = (s1 - s0) / FXTiles, dt = (t1 - t0) / FYTiles;
    const double dx = double(FWidth) / FXTiles, dy = double(FHeight) / FYTiles;
    for (uint32_t r = 0; r < FYTiles; ++r) {
        std::vector<TPlaneVertex> strip;
        strip.reserve(2 * (FXTiles + 1));
        // The grid's t starts at 0: the Y offset is not added here (kept as drawn so far).
        for (uint32_t c = 0; c <= FXTiles; ++c) {
            // Upper vertex first, then lower, which makes the triangles counter-clockwise for
            // positive sizes, in line with the +Z normal. Positions are multiplied out rather than
            // accumulated, so the top of row r and the bottom of row r + 1 are the same number and
            // leave no crack. Three tiles give 4 pairs, or 6 triangles.
            strip.push_back({c * ds + s0, (r + 1) * dt, c * dx - hw, (r + 1) * dy - hh});
            strip.push_back({c * ds + s0, r * dt, c * dx - hw, r * dy - hh});
        }
        Out.push_back(std::move(strip));
    }
    return Out;
}

void TPlane_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    glNormal3f(0.0f, 0.0f, 1.0f);
    if (FNoZWrite) glDepthMask(GL_FALSE);
    // The primitive type has to follow the same flag that Strips tests, since four quad corners
    // read as a strip would give a different shape.
    const bool quad = FStyle.Contains(TPlaneStyle::psSingleQuad);
    for (const auto& strip : Strips()) {
        glBegin(quad ? GL_QUADS : GL_TRIANGLE_STRIP);
        for (const TPlaneVertex& v : strip) {
            glTexCoord2f(static_cast<float>(v.s), static_cast<float>(v.t));
            glVertex2d(v.x, v.y);
        }
        glEnd();
    }
    // The depth mask is not part of the matrix stack, so glPopMatrix would not bring it back and
    // later objects would write no depth.
    if (FNoZWrite) glDepthMask(GL_TRUE);
    glPopMatrix();
}

// The corners are transformed before they are compared, so a turned plane gets a box that fits it:
// a 2 x 2 plane turned 45 degrees in its plane reaches about 1.414 each way. SetExtents takes the
// upper corner first.
void TPlane_::CalcExtents() {
    const Matrix& m = *OCS_WCS();
    TPoint3D lo = MaxPoint3DValue, hi = MinPoint3DValue;
    for (const TPoint3D& c : Corners()) {
        const TPoint3D p = TransformPoint(c, m);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    SetExtents(hi, lo);
}

// A source of another type still passes through TPoint_::Assign but leaves the plane's own fields
// alone. The fields are copied directly instead of through the setters, so one NotifyChange covers
// them all.
void TPlane_::Assign(const TGLZorvSceneObject& Source) {
    TPoint_::Assign(Source);
    const auto* p = dynamic_cast<const TPlane_*>(&Source);
    if (!p) return;
    FXOffset = p->FXOffset;
    FYOffset = p->FYOffset;
    FXScope = p->FXScope;
    FYScope = p->FYScope;
    FWidth = p->FWidth;
    FHeight = p->FHeight;
    FXTiles = p->FXTiles;
    FYTiles = p->FYTiles;
    FStyle = p->FStyle;
    FNoZWrite = p->FNoZWrite;
    NotifyChange(this);
}

TPlaneScreenRect TPlane_::ScreenRect(TRenderContextInfo& rci) {
    TPlaneScreenRect R;
    if (!rci.buffer) return R;
    const Matrix* own = OCS_WCS();
    if (!own) return R;
    TCAD_Document* doc = Document();
    const Matrix V = doc && doc->CurrentOCS ? doc->CurrentOCS() : IdentityMatrix;
    const Matrix m = MatrixMultiply(*own, V);
    // The inverted start values also serve as the no-result case: NaN loses every comparison, so
    // if all coordinates are NaN they stay, clamp to Left 1e9 and Right -1e9, and the rectangle is
    // empty.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const TPoint3D& c : Corners()) {
        const TPoint3D w = rci.buffer->WorldToScreen(TransformPoint(c, m));
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return R;
    // The clamp keeps the rounded value within a 32-bit int, as converting a larger double would
    // be undefined.
    const auto px = [](double v) { return static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9)); };
    R.Left = px(x0);
    R.Bottom = px(y0);
    R.Right = px(x1);
    R.Top = px(y1);
    return R;
}

// On false W is left unfilled, so callers must return without reading it. The points keep the
// order of Corners.
bool TPlane_::ProjectedCorners(const TFangContextInfo& FangContext, std::array<TWinPoint, 4>& W) {
    if (!FangContext.map_fn) return false;
    const Matrix m = PickMatrix(FangContext);
    const auto c = Corners();
    for (size_t i = 0; i < 4; ++i) W[i] = FangContext.map_fn(c[i], &m);
    return true;
}

bool TPlane_::IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                             const TWinPoint& RectP2) {
    std::array<TWinPoint, 4> W;
    if (!ProjectedCorners(FangContext, W)) return false;
    return WinPointsInRect(W, RectP1, RectP2);
}

bool TPlane_::IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                            const TWinPoint& RectP2) {
    std::array<TWinPoint, 4> W;
    if (!ProjectedCorners(FangContext, W)) return false;
    return ClosedWinOutlineTouchesRect(W, RectP1, RectP2);
}

bool TPlane_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) {
    std::array<TWinPoint, 4> W;
    if (!ProjectedCorners(FangContext, W)) return false;
    // Alternate (even-odd) fill of the projected quadrilateral, sampled at the pixel's centre.
    const double x = p.X + 0.5, y = p.Y + 0.5;
    bool inside = false;
    // j trails i by one and starts at 3, so the closing edge from the last corner to the first is
    // tested too.
    for (size_t i = 0, j = 3; i < 4; j = i++) {
        const double xi = W[i].X, yi = W[i].Y, xj = W[j].X, yj = W[j].Y;
        // An edge counts only when its ends lie on different sides of y, which also rules out a
        // zero divisor for horizontal edges. For a square from 0 to 10 and pixel (4,4), only the
        // edge at x = 10 lies to the right of 4.5, so one flip gives inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool TPlane_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // The base call comes first because the elements below are added to the node that
    // EntityXMLNode returns.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    Point3DToXML(Fp1, e, "FP1");
    FloatToXML(e, "FAngle", FAngle);
    FloatToXML(e, "FXOffset", FXOffset);
    FloatToXML(e, "FYOffset", FYOffset);
    FloatToXML(e, "FXScope", FXScope);
    FloatToXML(e, "FYScope", FYScope);
    FloatToXML(e, "FWidth", FWidth);
    FloatToXML(e, "FHeight", FHeight);
    IntToXML(static_cast<int32_t>(FXTiles), e, "FXTiles");
    IntToXML(static_cast<int32_t>(FYTiles), e, "FYTiles");
    // Bit 1 is the single quad and bit 2 the tiled texture, so the default style is written as 3.
    IntToXML((FStyle.Contains(TPlaneStyle::psSingleQuad) ? 1 : 0) | (FStyle.Contains(TPlaneStyle::psTileTexture) ? 2 : 0),
             e, "FStyle");
    BoolToXML(FNoZWrite, e, "FNoZWrite");
    return true;
}

// A refused value leaves its field as it was and loading goes on with the remaining elements; the
// result is then false although the good values have been taken.
bool TPlane_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    bool ok = true;
    const auto single = [&](pugi::xml_node n, float& f, float Max) {
        const double v = FloatFromXML(n, NAN);
        // The 1e30 bound keeps the conversion within float range. Max repeats the setters' limit
        // of 1 for the scopes, so a stored 4 loads as 1.
        if (std::isfinite(v) && std::fabs(v) < 1e30) f = static_cast<float>(std::min(v, double(Max)));
        else ok = false;
    };
    const auto tiles = [&](pugi::xml_node n, uint32_t& T) {
        const int32_t v = IntFromXML(n, -1);
        // A tile count beyond what a drawing could show is refused rather than drawn.
        if (v >= 0 && v <= 100000) T = static_cast<uint32_t>(v);
        else ok = false;
    };
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        if (name == "FP1") {
            TPoint3D Q{NAN, NAN, NAN};
            Point3DFromXML(child, Q);
            if (std::isfinite(Q.x) && std::isfinite(Q.y) && std::isfinite(Q.z)) Fp1 = Q;
            else ok = false;
        } else if (name == "FAngle") {
            const double v = FloatFromXML(child, NAN);
            if (std::isfinite(v)) FAngle = v;
            else ok = false;
        } else if (name == "FXOffset") single(child, FXOffset, 1e30f);
        else if (name == "FYOffset") single(child, FYOffset, 1e30f);
        else if (name == "FXScope") single(child, FXScope, 1.0f);
        else if (name == "FYScope") single(child, FYScope, 1.0f);
        else if (name == "FWidth") single(child, FWidth, 1e30f);
        else if (name == "FHeight") single(child, FHeight, 1e30f);
        else if (name == "FXTiles") tiles(child, FXTiles);
        else if (name == "FYTiles") tiles(child, FYTiles);
        else if (name == "FStyle") {
            const int32_t v = IntFromXML(child, -1);
            if (v >= 0 && v <= 3) {
                // Cleared first because the default style has both flags; otherwise a stored 1
                // would keep the tiled texture. A stored 0 is valid and means neither.
                FStyle = {};
                if (v & 1) FStyle.Include(TPlaneStyle::psSingleQuad);
                if (v & 2) FStyle.Include(TPlaneStyle::psTileTexture);
            } else {
                ok = false;
            }
        } else if (name == "FNoZWrite") FNoZWrite = BoolFromXML(child, false);
    }
    return ok;
}

// Lets a plane be created from its kind number alone, with starting values that LoadFromXML can
// then replace.
CAD_REGISTER_ENTITY_KIND(Plane, EntityKind::Plane, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TPlane_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{}, 0, 0, 0, &L);
})
