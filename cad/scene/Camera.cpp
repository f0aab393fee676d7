/*
 * Turns the camera's fields into OpenGL matrices and draws its axes. ProjectionMatrix takes the
 * near distance from NearPlane, adds DepthOfView for the far one, trims the half extents by the
 * window fractions and hands the result to Frustum or Ortho. ViewMatrix takes its line of sight
 * from AbsoluteDirection, which carries the node's direction through the parent's matrix. Points
 * are multiplied as rows, so translation sits in row 3 of each matrix.
 */
#include "Camera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "SceneVectors.h"

namespace {

// glFrustum and glOrtho as row-vector matrices (the transpose of their column-vector form).
Matrix Frustum(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m.val[0][0] = 2.0 * n / (r - l);
    m.val[1][1] = 2.0 * n / (t - b);
    m.val[2][0] = (r + l) / (r - l);
    m.val[2][1] = (t + b) / (t - b);
    m.val[2][2] = -(f + n) / (f - n);
    // Puts -z into w, so the division by w makes distant things smaller. This needs val[3][3] to
    // stay 0, as m{} left it.
    m.val[2][3] = -1.0;
    m.val[3][2] = -2.0 * f * n / (f - n);
    return m;
}

Matrix Ortho(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m.val[0][0] = 2.0 / (r - l);
    m.val[1][1] = 2.0 / (t - b);
    m.val[2][2] = -2.0 / (f - n);
    m.val[3][0] = -(r + l) / (r - l);
    m.val[3][1] = -(t + b) / (t - b);
    m.val[3][2] = -(f + n) / (f - n);
    m.val[3][3] = 1.0;
    return m;
}

}  // namespace

TGLCamera::TGLCamera() { SetDirection({0.0, 0.0, -1.0}); }

void TGLCamera::Assign(const TGLBaseSceneObject& Source) {
    TGLBaseSceneObject::Assign(Source);
    // A source that is not a camera gives only the base class's part; the camera fields here then
    // keep their values.
    if (const auto* c = dynamic_cast<const TGLCamera*>(&Source)) {
        FocalLength = c->FocalLength;
        DepthOfView = c->DepthOfView;
        SceneScale = c->SceneScale;
        NearPlaneBias = c->NearPlaneBias;
        CameraStyle = c->CameraStyle;
        ShowAxes = c->ShowAxes;
        TargetObject = c->TargetObject;
        OnCustomPerspective = c->OnCustomPerspective;
        WindowLeft = c->WindowLeft;
        WindowRight = c->WindowRight;
        WindowBottom = c->WindowBottom;
        WindowTop = c->WindowTop;
    }
}

double TGLCamera::NearPlane(int W, int H, int DPI) const {
    const double maxDim = std::max(W, H);
    if (maxDim <= 0) return 0.0;
    // With FocalLength 50, 96 dpi, bias 1 and a 1000 x 800 window: 50 * 2 * 96 / 25400 = about
    // 0.378.
    return FocalLength * 2.0 * DPI / (25.4 * maxDim) * NearPlaneBias;
}

Matrix TGLCamera::ProjectionMatrix(int W, int H, int DPI) const {
    if (W <= 0 || H <= 0 || SceneScale == 0.0) return Matrix{};
    const double maxDim = std::max(W, H);
    // The longer side gets the full half extent: 1000 x 500 pixels at scale 1 and bias 1 give
    // right 0.5 and top 0.25. The bias scales the near distance too, so in perspective it leaves
    // the viewing angle unchanged.
    double right = NearPlaneBias / SceneScale * W / (2.0 * maxDim);
    double top = NearPlaneBias / SceneScale * H / (2.0 * maxDim);
    const double n = NearPlane(W, H, DPI);
    const double f = n + DepthOfView;
    if (CameraStyle == TGLCameraStyle::csOrthogonal) {
        if (FocalLength == 0.0) return Matrix{};
        right *= 100.0 / FocalLength;
        top *= 100.0 / FocalLength;
    }
    // Fractions 0 to 1 across give l = 0 and r = right, the right half of the picture.
    const double l = right * WindowLeft, r = right * WindowRight, b = top * WindowBottom, t = top * WindowTop;
    if (CameraStyle == TGLCameraStyle::csOrthogonal) return Ortho(l, r, b, t, n, f);
    return Frustum(l, r, b, t, n, f);
}

TPoint3D TGLCamera::AbsoluteDirection() const {
    const TPoint3D d = Direction();
    if (!Parent()) return d;
    const Matrix m = Parent()->AbsoluteMatrix();
    // Row 3 is left out because a direction has no position. Scaling in the parent would change
    // the length, hence the normalising.
    return scenegl::Normalised({d.x * m.val[0][0] + d.y * m.val[1][0] + d.z * m.val[2][0],
                                d.x * m.val[0][1] + d.y * m.val[1][1] + d.z * m.val[2][1],
                                d.x * m.val[0][2] + d.y * m.val[1][2] + d.z * m.val[2][2]});
}

Matrix TGLCamera::ViewMatrix() const {
    const TPoint3D eye = AbsolutePosition();
    const TPoint3D f = scenegl::Normalised(AbsoluteDirection());
    const TPoint3D s = scenegl::Normalised(scenegl::Cross(f, Up()));
    // Recomputed rather than taken from Up(), which need not be perpendicular to the line of
    // sight.
    const TPoint3D u = scenegl::Cross(s, f);
    Matrix m = IdentityMatrix;
    m.val[0][0] = s.x;
    m.val[1][0] = s.y;
    m.val[2][0] = s.z;
    m.val[0][1] = u.x;
    m.val[1][1] = u.y;
    m.val[2][1] = u.z;
    m.val[0][2] = -f.x;
    m.val[1][2] = -f.y;
    m.val[2][2] = -f.z;
    // These move the eye to the origin. The third is positive because its axis is -f: an eye at
    // (0, 0, 5) looking along -z puts the world origin at z = -5, in front.
    m.val[3][0] = -scenegl::Dot(s, eye);
    m.val[3][1] = -scenegl::Dot(u, eye);
    m.val[3][2] = scenegl::Dot(f, eye);
    return m;
}

void TGLCamera::BuildList(TRenderContextInfo& rci) {
    if (!ShowAxes) return;
    // The camera is drawn in world space: undo its own placement first.
    glPushMatrix();
    glLoadIdentity();
    scenegl::GLMultMatrix(rci.modelViewMatrix);
    // Lighting would override the glColor3f colours; it is switched on again only if it was on
    // before.
    const bool lit = TGLStateCache::IsEnabled(TGLState::Lighting);
    rci.GLStates.Disable(TGLState::Lighting);
    const float len = static_cast<float>(DepthOfView);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(len, 0.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, len, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, len);
    glEnd();
    if (lit) rci.GLStates.Enable(TGLState::Lighting);
    glPopMatrix();
}
