/*
 * Turns a few angles and radii into the triangles of a bent tube with a conical tip, draws them,
 * and answers window and pick tests for the arrow. UpdateNodes lays the centre line out as points
 * on the arc; BuildMesh sets a ring of vertices at each point and joins neighbouring rings.
 * Triangles keeps that mesh until a value in its key changes. The nodes must follow the fields, so
 * the constructor, NotifyChange, Assign and AfterLoad each call UpdateNodes. Nodes and mesh stay
 * in local coordinates and OCS_WCS is applied when drawing.
 */
#include "RoundArrow.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CADEntityList.h"
#include "CADXml.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "QuadricWindowTests.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::AxesToMatrix;
using CADUtilities::BoxCorners;
using CADUtilities::CombineMatrices;
using CADUtilities::CrossProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::MulVector;
using CADUtilities::NormalizeVector;
using CADUtilities::NormalizeWinRect;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilities::VectorLengthSqr;

namespace {
constexpr double Deg = std::numbers::pi / 180.0;
// Unit direction of counter-clockwise travel, the radius direction turned by 90 degrees: at angle
// 0 it is (0, 1, 0).
TPoint3D Tangent(double AngleDeg) {
    return {std::cos((AngleDeg + 90.0) * Deg), std::sin((AngleDeg + 90.0) * Deg), 0.0};
}
}  // namespace

TRoundArrow_::TRoundArrow_(TCAD_EntityList* List, const TPoint3D& P1_, int32_t ASegments, double AStartAngle,
                           double AEndAngle, double ARadius, double ARadiusSchaft, double ARadiusSpitze,
                           double ALengthSpitze, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_)
    : TQuadricPoint_(List, EntityKind::RoundArrow, P1_, 0.0, 0.0, Extr, ColIndex_, LayerID_),
      FStartAngle(AStartAngle),
      FLengthSpitze(ALengthSpitze),
      FEndAngle(AEndAngle),
      FRadius(ARadius),
      FRadiusSchaft(ARadiusSchaft),
      FRadiusSpitze(ARadiusSpitze),
      FSegments(ASegments) {
    UpdateNodes();
}

// Writing an equal value raises no change. The field is set before Changed runs, so whatever
// reacts reads the new value.
template <class T>
void TRoundArrow_::Store(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TRoundArrow_::SetSchaftStartAngle(double Value) { Store(FStartAngle, Value); }
void TRoundArrow_::SetSchaftEndAngle(double Value) { Store(FEndAngle, Value); }
void TRoundArrow_::SetRadius(double Value) { Store(FRadius, Value); }
void TRoundArrow_::SetRadiusSchaft(double Value) { Store(FRadiusSchaft, Value); }
void TRoundArrow_::SetRadiusSpitze(double Value) { Store(FRadiusSpitze, Value); }
void TRoundArrow_::SetLengthSpitze(double Value) { Store(FLengthSpitze, Value); }
void TRoundArrow_::SetSegments(int32_t Value) { Store(FSegments, Value); }

// An end below the start means the arc passes 0 degrees, so a turn is added: 350 to 10 gives 370 -
// 350 = 20.
double TRoundArrow_::SweepDegrees() const {
    double e = FEndAngle;
    if (e < FStartAngle) e += 360.0;
    return e - FStartAngle;
}

void TRoundArrow_::UpdateNodes() {
    FNodes.clear();
    const double sweep = SweepDegrees() * Deg;
    // The list is already empty here, and Triangles and BuildList take that as nothing to draw.
    if (!std::isfinite(sweep) || !std::isfinite(FRadius)) return;
    // Nearest integer, halves to even; never fewer than the two nodes a shaft needs.
    const double k = std::nearbyint(sweep / (2.0 * std::numbers::pi) * FSegments);
    // Clamped while still a double, since casting an out-of-range value to int is undefined. With
    // 32 segments a 90 degree sweep gives 8 nodes; 10 segments over 45 degrees give 1.25, raised
    // to 2.
    const int K = static_cast<int>(std::clamp(std::isfinite(k) ? k : 2.0, 2.0, 4096.0));
    // K nodes have K - 1 gaps, so 8 nodes over 90 degrees lie about 12.86 degrees apart; K >= 2
    // keeps the divisor above zero.
    const double step = sweep / (K - 1);
    const double s = FStartAngle * Deg;
    for (int f = 0; f < K; ++f) FNodes.push_back({FRadius * std::cos(s + f * step), FRadius * std::sin(s + f * step), 0.0});
}

void TRoundArrow_::NotifyChange(const void* Sender) {
    UpdateNodes();
    TQuadricPoint_::NotifyChange(Sender);
}

// Spans the ring with two axes u and v across D. As u, v and D are right-handed, the vertices run
// counter-clockwise seen from ahead of D, and BuildMesh relies on that for its front faces. For a
// tangent in the xy plane u points at the arc's centre, so vertex k of one ring lines up with
// vertex k of the next and the tube does not twist.
void TRoundArrow_::Ring(const TPoint3D& C, const TPoint3D& D, double r, TPointList& V, TPointList& N) const {
    TPoint3D u = CrossProduct(ZAxis3D, D), v;
    if (VectorLengthSqr(u) < 1e-7) u = CrossProduct(XAxis3D, D);
    // A direction without length has no plane across it; fixed axes keep zero vectors out of
    // NormalizeVector.
    if (VectorLengthSqr(D) < 1e-7) {
        u = XAxis3D;
        v = ZAxis3D;
    } else {
        u = NormalizeVector(u);
        v = NormalizeVector(CrossProduct(D, u));
    }
    // The scale goes into the axes, so normals have the length FRadiusSchaft and vertices lie r
    // times that from C. With FRadiusSchaft 2 a shaft ring gets radius 4, and a tip ring with
    // FRadiusSpitze 3 gets 6.
    u = MulVector(u, FRadiusSchaft);
    v = MulVector(v, FRadiusSchaft);
    const int n = std::clamp(FSegments, 1, 1024);
    V.resize(static_cast<size_t>(n) + 1);
    N.resize(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        // The closing vertex reuses angle 0 and so equals the first exactly; a computed full turn
        // could leave a hairline gap.
        const double a = (k == n ? 0 : k) * 2.0 * std::numbers::pi / n;
        const TPoint3D nk = AddPoint3D(MulVector(u, std::cos(a)), MulVector(v, std::sin(a)));
        N[k] = nk;
        V[k] = AddPoint3D(C, MulVector(nk, r));
    }
}

const TTriangleArrays& TRoundArrow_::Triangles() {
    // Node positions follow from the fields, so their number is enough here. A NaN never compares
    // equal and makes each call gather again.
    const std::array<double, 8> key{FStartAngle, FEndAngle,     FRadius,
                                    FRadiusSchaft, FRadiusSpitze, FLengthSpitze,
                                    static_cast<double>(FSegments), static_cast<double>(FNodes.size())};
    if (!FMeshBuilt || key != FMeshKey) {
        FMesh.Clear();
        // Without a shaft (fewer than two nodes) or with fewer than three segments nothing is drawn.
        if (FNodes.size() >= 2 && FSegments >= 3) BuildMesh(FMesh);
        FMeshKey = key;
        FMeshBuilt = true;
    }
    return FMesh;
}

// With 32 segments over 90 degrees there are 8 rings: 7 gaps x 2 sides x 32 quads x 2 triangles
// make 896, the two shaft caps add 64 and the tip 96, 1056 in all.
void TRoundArrow_::BuildMesh(TTriangleArrays& Mesh) const {
    const double End = FStartAngle + SweepDegrees();
    const TPoint3D tS = Tangent(FStartAngle), tE = Tangent(End);
    const size_t K = FNodes.size();
    const int n = std::clamp(FSegments, 3, 1024);
    TPointList A, NA, B, NB;
    // A fan about C through the ring's vertices, as GL_TRIANGLE_FAN would draw it.
    const auto fan = [&Mesh](const TPoint3D& Normal, const TPoint3D& C, const TPointList& V, bool Reverse) {
        const auto at = [&](size_t i) -> const TPoint3D& { return V[Reverse ? V.size() - 1 - i : i]; };
        for (size_t i = 0; i + 1 < V.size(); ++i) Mesh.AddTriangle(Normal, C, at(i), at(i + 1));
    };
    Ring(FNodes[0], tS, FRadiusSchaft, A, NA);
    // Reversed, so that this cap's front face looks back, away from the arc.
    fan(tS, FNodes[0], A, true);
    // Flat quads between two rings, each with its own face normal.
    const auto band = [n, &Mesh](const TPointList& P, const TPointList& Q) {
        for (int k = 0; k < n; ++k) {
            TPoint3D nr = CrossProduct(SubPoint3D(Q[k + 1], Q[k]), SubPoint3D(P[k], Q[k]));
            // A zero radius or coinciding nodes give a zero cross product, which must not be
            // divided by its length.
            if (VectorLength(nr) > 0.0) nr = NormalizeVector(nr);
            Mesh.AddStrip4(nr, Q[k], Q[k + 1], P[k], P[k + 1]);
        }
    };
    const double step = SweepDegrees() / static_cast<double>(K - 1);
    for (size_t i = 1; i < K; ++i) {
        // Inner nodes face along the arc's exact tangent there.
        const TPoint3D d = i + 1 == K ? tE : Tangent(FStartAngle + step * static_cast<double>(i));
        Ring(FNodes[i], d, FRadiusSchaft, B, NB);
        // Both calls cover the same quads with opposite winding and normals: the first makes the
        // faces looking into the tube, the second those looking outwards.
        band(A, B);
        band(B, A);
        // The new ring becomes the previous one; after the loop A is the end ring that the shaft's
        // cap uses.
        std::swap(A, B);
        std::swap(NA, NB);
    }
    const TPoint3D& last = FNodes.back();
    fan(tE, last, A, false);
    TPointList T, NT;
    Ring(last, tE, FRadiusSpitze, T, NT);
    fan(tE, last, T, false);
    fan(tE, last, T, true);
    // The same fan with its centre moved ahead along the tangent becomes the cone's wall.
    fan(tE, AddPoint3D(last, MulVector(tE, FLengthSpitze)), T, false);
}

void TRoundArrow_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    if (FNodes.size() < 2 || FSegments < 3) return;
    glPushMatrix();
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());
    Triangles().Draw();
    glPopMatrix();
}

// The local box is that of the full circle whatever the sweep: FRadius 10 with a larger factor of
// 2 reaches 12 each way in x and y and 2 in z. All eight corners are transformed, since a rotation
// can make any of them outermost.
void TRoundArrow_::CalcExtents() {
    const Matrix& M = *OCS_WCS();
    const double R = std::max(FRadiusSpitze, FRadiusSchaft), a = FRadius + R;
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            for (const double sz : {-1.0, 1.0}) {
                const TPoint3D W = TransformPoint({sx * a, sy * a, sz * R}, M);
                MaxPoint3D(mx, W);
                MinPoint3D(mn, W);
            }
    SetExtents(mx, mn);
}

bool TRoundArrow_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    const std::optional<Matrix> Mo = CombineMatrices(OCS_WCS(), FCI.OCS);
    const Matrix M = Mo ? *Mo : IdentityMatrix;
    const double End = FStartAngle + SweepDegrees();
    if (CADEntities::TorusSectorTouchesWinRect(FSegments, FSegments, RectP1, RectP2, &M, FCI.map_fn, FEndAngle,
                                               FStartAngle, FRadiusSchaft, FRadius))
        return true;
    // The tip: its axis (local z of the cone) along the tangent at the arc's end.
    const TPoint3D Z = Tangent(End), X = ZAxis3D, Y = CrossProduct(Z, X);
    const TPoint3D At{FRadius * std::cos(End * Deg), FRadius * std::sin(End * Deg), 0.0};
    // The cone is turned onto the tangent, then moved to the arc's end, then taken through the
    // arrow's matrix; moving before turning would swing the offset round too.
    const Matrix Frame = MatrixMultiply(MatrixMultiply(AxesToMatrix(X, Y, Z), TranslationMatrix(At)), M);
    return CADEntities::ConeWallTouchesWinRect(FSegments, FSegments, RectP1, RectP2, &Frame, FCI.map_fn,
                                               FLengthSpitze, 0.0, FRadiusSpitze);
}

// Tests the projected corners of the extents box, not the triangles, so a short arc counts as
// inside only when the full circle's box fits.
bool TRoundArrow_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FCI.map_fn) return false;
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    if (!max_min_extents(mx, mn)) return false;
    TWinPoint TL, BR;
    NormalizeWinRect(RectP1, RectP2, TL, BR);
    for (const TPoint3D& C : BoxCorners(mn, mx)) {
        const TWinPoint W = FCI.map_fn(C, FCI.OCS);
        // Negated so that a NaN coordinate counts as outside, as does a corner on the window's
        // edge.
        if (!(W.X > TL.X && W.X < BR.X && W.Y > TL.Y && W.Y < BR.Y)) return false;
    }
    return true;
}

void TRoundArrow_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TWinPoint A, B;
    PickSquare(P_, FCI, A, B);
    if (IsTouchRect3D(FCI, A, B)) Fangresult.EList.push_back(this);
}

// Nodes and mesh do not depend on P1, so the mesh key stays equal and the triangles are reused.
void TRoundArrow_::Move_(const TPoint3D& d) {
    SetP1(AddPoint3D(Fp1, d));
    NotifyChange(this);
}

// A source of another kind leaves the arrow's own fields alone. The copy bypasses Store, hence the
// UpdateNodes at the end.
void TRoundArrow_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* s = dynamic_cast<const TRoundArrow_*>(&Source)) {
        FStartAngle = s->FStartAngle;
        FEndAngle = s->FEndAngle;
        FLengthSpitze = s->FLengthSpitze;
        FRadius = s->FRadius;
        FRadiusSchaft = s->FRadiusSchaft;
        FRadiusSpitze = s->FRadiusSpitze;
        FSegments = s->FSegments;
    }
    TQuadricPoint_::Assign(Source);
    UpdateNodes();
}

void TRoundArrow_::SaveOwnXMLValues(pugi::xml_node e) {
    TQuadricPoint_::SaveOwnXMLValues(e);
    FloatToXML(e, "FStartAngle", FStartAngle);
    FloatToXML(e, "FEndAngle", FEndAngle);
    FloatToXML(e, "FLengthSpitze", FLengthSpitze);
    FloatToXML(e, "FRadius", FRadius);
    FloatToXML(e, "FRadiusSchaft", FRadiusSchaft);
    FloatToXML(e, "FRadiusSpitze", FRadiusSpitze);
    IntToXML(FSegments, e, "FSegments");
}

// The fallbacks NAN and -1 fail the range checks, so a rejected value returns false and leaves its
// field untouched. Nothing is notified here; AfterLoad builds the nodes.
bool TRoundArrow_::LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) {
    double* d = Name == "FStartAngle"     ? &FStartAngle
                : Name == "FEndAngle"     ? &FEndAngle
                : Name == "FLengthSpitze" ? &FLengthSpitze
                : Name == "FRadius"       ? &FRadius
                : Name == "FRadiusSchaft" ? &FRadiusSchaft
                : Name == "FRadiusSpitze" ? &FRadiusSpitze
                                          : nullptr;
    if (d) {
        const double v = FloatFromXML(Child, NAN);
        if (!std::isfinite(v)) return false;
        *d = v;
        return true;
    }
    if (Name == "FSegments") {
        const int32_t v = IntFromXML(Child, -1);
        if (v < 0 || v > 1024) return false;
        FSegments = v;
        return true;
    }
    return TQuadricPoint_::LoadOwnXMLValue(Name, Child);
}

CAD_REGISTER_ENTITY_KIND(RoundArrow, EntityKind::RoundArrow,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TRoundArrow_>(&L);
                         })
