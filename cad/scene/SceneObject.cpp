/*
 * Keeps a tree of nodes whose position, direction, up and scale are folded into one local matrix,
 * and draws that tree through OpenGL's matrix stack. The setters and relative rotations change
 * those parts and then call RebuildMatrix, while SetMatrix goes the other way and reads the parts
 * out of a given matrix. Either way TransformationChanged raises the change flags down the
 * subtree. Render multiplies a node's local matrix onto the stack and recurses through DoRender,
 * whereas AbsoluteMatrix multiplies the same matrices up the parent chain on request.
 */
#include "SceneObject.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GLConversions.h"
#include "LightSource.h"
#include "MatrixMath.h"
#include "SceneVectors.h"

namespace {

// v * M for a direction (no translation).
TPoint3D TransformVector(const TPoint3D& v, const Matrix& M) {
    return {v.x * M.val[0][0] + v.y * M.val[1][0] + v.z * M.val[2][0],
            v.x * M.val[0][1] + v.y * M.val[1][1] + v.z * M.val[2][1],
            v.x * M.val[0][2] + v.y * M.val[1][2] + v.z * M.val[2][2]};
}
constexpr double kDegToRad = std::numbers::pi / 180.0;

}  // namespace

namespace scenegl {

// Rodrigues' formula, laid out for row vectors. The axis must not be null: Normalised would hand
// it back unchanged, leaving cos a on the diagonal instead of a rotation.
Matrix RotationAroundAxis(const TPoint3D& AxisIn, double Radians) {
    const TPoint3D a = scenegl::Normalised(AxisIn);
    const double s = std::sin(Radians), c = std::cos(Radians), k = 1.0 - c;
    Matrix m = IdentityMatrix;
    m.val[0][0] = a.x * a.x * k + c;
    m.val[0][1] = a.x * a.y * k - a.z * s;
    m.val[0][2] = a.z * a.x * k + a.y * s;
    m.val[1][0] = a.x * a.y * k + a.z * s;
    m.val[1][1] = a.y * a.y * k + c;
    m.val[1][2] = a.y * a.z * k - a.x * s;
    m.val[2][0] = a.z * a.x * k - a.y * s;
    m.val[2][1] = a.y * a.z * k + a.x * s;
    m.val[2][2] = a.z * a.z * k + c;
    return m;
}

void GLMultMatrix(const Matrix& M) {
    const TGLMatrixD d = CADUtilitiesGL::MatrixToGLMatrixD(M);
    glMultMatrixd(d.data());
}

}  // namespace scenegl

// The owner hears this part as the sender, the event gets the sender passed in. Since
// OwnedObjectChanged calls NotifyChange, a change in a nested part climbs from owner to owner.
void TGLUpdateAbleObject::NotifyChange(const void* Sender) {
    if (FOwner) FOwner->OwnedObjectChanged(this);
    if (OnNotifyChange) OnNotifyChange(Sender);
}

TGLBaseSceneObject::TGLBaseSceneObject() = default;
TGLBaseSceneObject::~TGLBaseSceneObject() = default;

void TGLBaseSceneObject::StructureChanged() { FChanges.Include(TObjectChange::ocStructure); }

void TGLBaseSceneObject::SetPosition(const TPoint3D& P) {
    FPosition = P;
    RebuildMatrix();
}

// A null vector is ignored and the node stays as it was. Up is not adjusted, so the caller keeps
// the two perpendicular; with 60 degrees between them Left would be only 0.87 long.
void TGLBaseSceneObject::SetDirection(const TPoint3D& D) {
    if (scenegl::Length(D) == 0.0) return;
    FDirection = scenegl::Normalised(D);
    RebuildMatrix();
}

void TGLBaseSceneObject::SetUp(const TPoint3D& U) {
    if (scenegl::Length(U) == 0.0) return;
    FUp = scenegl::Normalised(U);
    RebuildMatrix();
}

void TGLBaseSceneObject::SetScale(const TPoint3D& S) {
    FScale = S;
    RebuildMatrix();
}

void TGLBaseSceneObject::RebuildMatrix() {
    // Left is derived, not stored: a fresh node gives (0, 1, 0) x (0, 0, 1) = (1, 0, 0), and scale
    // x = 2 makes the first row (2, 0, 0).
    const TPoint3D left = scenegl::Cross(FUp, FDirection);
    const TPoint3D rows[3] = {scenegl::Times(left, FScale.x), scenegl::Times(FUp, FScale.y),
                              scenegl::Times(FDirection, FScale.z)};
    for (int i = 0; i < 3; ++i) {
        FLocalMatrix.val[i][0] = rows[i].x;
        FLocalMatrix.val[i][1] = rows[i].y;
        FLocalMatrix.val[i][2] = rows[i].z;
        FLocalMatrix.val[i][3] = 0.0;
    }
    FLocalMatrix.val[3][0] = FPosition.x;
    FLocalMatrix.val[3][1] = FPosition.y;
    FLocalMatrix.val[3][2] = FPosition.z;
    FLocalMatrix.val[3][3] = 1.0;
    TransformationChanged();
}

void TGLBaseSceneObject::SetMatrix(const Matrix& M) {
    const TPoint3D left{M.val[0][0], M.val[0][1], M.val[0][2]};
    const TPoint3D up{M.val[1][0], M.val[1][1], M.val[1][2]};
    const TPoint3D dir{M.val[2][0], M.val[2][1], M.val[2][2]};
    // Row lengths become the scale: an up row of (0, 2, 0) yields scale y = 2 and up (0, 1, 0).
    FScale = {scenegl::Length(left), scenegl::Length(up), scenegl::Length(dir)};
    // A zero-length row holds no direction, so the previous axis stays and nothing is divided by
    // zero.
    if (FScale.y > 0.0) FUp = scenegl::Times(up, 1.0 / FScale.y);
    if (FScale.z > 0.0) FDirection = scenegl::Times(dir, 1.0 / FScale.z);
    FPosition = {M.val[3][0], M.val[3][1], M.val[3][2]};
    // M is stored as given, not rebuilt. The next setter derives Left from up and direction again,
    // so a Left row that is not their cross product lasts only until then.
    FLocalMatrix = M;
    TransformationChanged();
}

Matrix TGLBaseSceneObject::AbsoluteMatrix() const {
    Matrix m = FLocalMatrix;
    // With row vectors the nearest parent multiplies first. A node at x = 1 under a parent at x =
    // 10, neither turned nor scaled, ends at x = 11. Nothing is cached: each call walks to the
    // root.
    for (const TGLBaseSceneObject* p = FParent; p; p = p->FParent)
        m = CADUtilities::MatrixMultiply(m, p->FLocalMatrix);
    return m;
}

TPoint3D TGLBaseSceneObject::AbsolutePosition() const {
    const Matrix m = AbsoluteMatrix();
    return {m.val[3][0], m.val[3][1], m.val[3][2]};
}

TPoint3D TGLBaseSceneObject::AbsoluteToLocal(const TPoint3D& P) const {
    // Needs an invertible matrix, hence no zero scale in this node or above it.
    Matrix inv = AbsoluteMatrix();
    CADUtilities::InvertMatrix(inv);
    return CADUtilities::TransformPoint(P, inv);
}

void TGLBaseSceneObject::Pitch(double Degrees) {
    // The axis is computed before either vector changes, and both turn by the same matrix, which
    // keeps them perpendicular. Normalising stops rounding errors from adding up over many calls.
    const Matrix r = scenegl::RotationAroundAxis(scenegl::Cross(FDirection, FUp), -Degrees * kDegToRad);
    FUp = scenegl::Normalised(TransformVector(FUp, r));
    FDirection = scenegl::Normalised(TransformVector(FDirection, r));
    RebuildMatrix();
}

void TGLBaseSceneObject::Turn(double Degrees) {
    // Up is the axis and stays put. Turn(90) on a fresh node swings the direction from +Z to -X.
    const Matrix r = scenegl::RotationAroundAxis(FUp, Degrees * kDegToRad);
    FDirection = scenegl::Normalised(TransformVector(FDirection, r));
    RebuildMatrix();
}

void TGLBaseSceneObject::Roll(double Degrees) {
    // Here the direction is the axis. Roll(90) on a fresh node takes up from +Y to +X.
    const Matrix r = scenegl::RotationAroundAxis(FDirection, Degrees * kDegToRad);
    FUp = scenegl::Normalised(TransformVector(FUp, r));
    RebuildMatrix();
}

void TGLBaseSceneObject::RotateAbsolute(const TPoint3D& Axis, double Degrees) {
    // The axis in the node's own frame: a direction, so the parent's rotation alone matters.
    TPoint3D local = Axis;
    if (FParent) {
        Matrix inv = FParent->AbsoluteMatrix();
        CADUtilities::InvertMatrix(inv);
        local = TransformVector(Axis, inv);
    }
    const Matrix r = scenegl::RotationAroundAxis(local, Degrees * kDegToRad);
    SetMatrix(CADUtilities::MatrixMultiply(r, FLocalMatrix));
    // Keep the position: only the axes turn.
    FLocalMatrix.val[3][0] = FPosition.x;
    FLocalMatrix.val[3][1] = FPosition.y;
    FLocalMatrix.val[3][2] = FPosition.z;
}

void TGLBaseSceneObject::ResetRotations() {
    FDirection = {0.0, 0.0, 1.0};
    FUp = {0.0, 1.0, 0.0};
    RebuildMatrix();
}

void TGLBaseSceneObject::Translate(const TPoint3D& D) {
    SetPosition({FPosition.x + D.x, FPosition.y + D.y, FPosition.z + D.z});
}

// The direction has unit length, so the node's own scale does not stretch Distance; a negative
// value moves backwards.
void TGLBaseSceneObject::Move(double Distance) { Translate(scenegl::Times(FDirection, Distance)); }

TGLBaseSceneObject* TGLBaseSceneObject::AddChild(std::unique_ptr<TGLBaseSceneObject> Child) {
    if (!Child) return nullptr;
    Child->FParent = this;
    FChildren.push_back(std::move(Child));
    // The subtree's absolute matrices now depend on a new parent chain. The returned pointer
    // survives later additions, because a growing vector moves only the owning pointers.
    FChildren.back()->TransformationChanged();
    return FChildren.back().get();
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::TakeChild(TGLBaseSceneObject* Child) {
    auto it =
        std::find_if(FChildren.begin(), FChildren.end(), [&](const auto& c) { return c.get() == Child; });
    if (it == FChildren.end()) return nullptr;
    // Ownership must leave the vector before erase, which would otherwise free the child.
    std::unique_ptr<TGLBaseSceneObject> taken = std::move(*it);
    FChildren.erase(it);
    taken->FParent = nullptr;
    return taken;
}

void TGLBaseSceneObject::RemoveChild(TGLBaseSceneObject* Child) { TakeChild(Child).reset(); }

// Appends without clearing, and tests the children but not this node itself. The pointers do not
// own the lights.
void TGLBaseSceneObject::CollectLights(std::vector<TGLLightSource*>& Lights) {
    for (auto& c : FChildren) {
        if (auto* l = dynamic_cast<TGLLightSource*>(c.get())) Lights.push_back(l);
        c->CollectLights(Lights);
    }
}

void TGLBaseSceneObject::Assign(const TGLBaseSceneObject& Source) {
    FPosition = Source.FPosition;
    FDirection = Source.FDirection;
    FUp = Source.FUp;
    FScale = Source.FScale;
    FLocalMatrix = Source.FLocalMatrix;
    FObjectStyle = Source.FObjectStyle;
    FVisible = Source.FVisible;
    TransformationChanged();
}

void TGLBaseSceneObject::Render(TRenderContextInfo& rci) {
    if (!FVisible) return;
    glPushMatrix();
    // Matrix and depth test come back even when drawing fails half-way.
    struct TRestore {
        TRenderContextInfo& rci;
        bool depth;
        ~TRestore() {
            if (depth) rci.GLStates.Enable(TGLState::DepthTest);
            glPopMatrix();
        }
    } restore{rci, FObjectStyle.Contains(TGLObjectStyle::osIgnoreDepthBuffer)};
    // Comes after the guard is set up, so that an exception from here on still meets the matching
    // pop.
    scenegl::GLMultMatrix(FLocalMatrix);
    // Stays off for the children too, as DoRender draws them before the guard ends.
    if (restore.depth) rci.GLStates.Disable(TGLState::DepthTest);
    DoRender(rci, true, true);
}

void TGLBaseSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (renderSelf) BuildList(rci);
    if (renderChildren) RenderChildren(rci);
}

void TGLBaseSceneObject::RenderChildren(TRenderContextInfo& rci) {
    for (auto& c : FChildren) c->Render(rci);
}

void TGLBaseSceneObject::TransformationChanged() {
    FChanges.Include(TObjectChange::ocTransformation);
    FChanges.Include(TObjectChange::ocAbsoluteMatrix);
    FChanges.Include(TObjectChange::ocInvAbsoluteMatrix);
    for (auto& c : FChildren) c->TransformationChanged();
}
