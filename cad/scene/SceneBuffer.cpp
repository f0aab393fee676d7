/*
 * Draws the scene from its camera into the bound framebuffer and converts between window and world
 * coordinates. Render sets default states, clears, loads projection and view, places the lights
 * and then draws the top nodes; RenderToImage wraps that same path in a framebuffer object and
 * puts the buffer's own fields back afterwards. The coordinate methods ask the camera afresh
 * instead of using the last frame's matrices, so they also work before the first frame. Points are
 * row vectors throughout, which fixes the order of matrix products.
 */
#include "SceneBuffer.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <cmath>
#include <exception>

#include "GLConversions.h"
#include "GLHandles.h"
#include "MatrixMath.h"

namespace {

// The two queries of the framebuffer extension, named here: the headers of OpenGL 1.x lack them.
constexpr GLenum kGLFramebufferBinding = 0x8CA6;
constexpr GLenum kGLMaxRenderbufferSize = 0x84E8;

void LoadMatrix(const Matrix& M) {
    const TGLMatrixD d = CADUtilitiesGL::MatrixToGLMatrixD(M);
    glLoadMatrixd(d.data());
}

// [x y z w] * M.
std::array<double, 4> Transform4(const std::array<double, 4>& v, const Matrix& M) {
    // Starts at zero because the loops add up: result j is the vector times column j of M, so a
    // translation sits in the last row.
    std::array<double, 4> r{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) r[static_cast<size_t>(j)] += v[static_cast<size_t>(i)] * M.val[i][j];
    return r;
}

}  // namespace

TGLScene::TGLScene() : FObjects(std::make_unique<TGLBaseSceneObject>()) {}

// The pointers belong to the tree and are good only as long as their nodes exist, so the list is
// gathered anew for each frame.
std::vector<TGLLightSource*> TGLScene::Lights() const {
    std::vector<TGLLightSource*> lights;
    FObjects->CollectLights(lights);
    return lights;
}

void TGLSceneBuffer::Resize(int W, int H) {
    FWidth = W > 0 ? W : 0;
    FHeight = H > 0 ? H : 0;
}

void TGLSceneBuffer::SetDefaultStates(TRenderContextInfo& rci) {
    // What every scene object may take for granted at the start of its drawing.
    rci.GLStates.Enable(TGLState::DepthTest);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask. Render calls this method before clearing, since a mask left
    // off by an earlier drawing would keep the old depth values.
    glDepthMask(GL_TRUE);
    rci.GLStates.Enable(TGLState::CullFace);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    rci.GLStates.Enable(TGLState::Lighting);
    glDisable(GL_FOG);
    // Rescales normals to unit length after the model-view matrix, so scaled objects are still lit
    // properly.
    rci.GLStates.Enable(TGLState::Normalize);
    rci.GLStates.Disable(TGLState::Blend);
    rci.GLStates.Disable(TGLState::AlphaTest);
    rci.GLStates.Disable(TGLState::Texture2D);
    glShadeModel(GL_SMOOTH);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
}

void TGLSceneBuffer::SetupLights() {
    std::vector<TGLLightSource*> lights;
    if (Scene) lights = Scene->Lights();
    // Every index is visited so that no light of an earlier frame stays on: with three lights, 0
    // to 2 are set up and 3 to 7 switched off. A light that is not shining still takes up an
    // index.
    for (int i = 0; i < kMaxLights; ++i) {
        if (i < static_cast<int>(lights.size()))
            lights[static_cast<size_t>(i)]->SetupLight(i);
        else
            glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    }
}

void TGLSceneBuffer::Render() {
    if (!QOpenGLContext::currentContext() || FWidth <= 0 || FHeight <= 0) return;
    scenegl::FlushDeferredDeletions();
    TRenderContextInfo rci;
    rci.buffer = this;
    rci.viewPortWidth = FWidth;
    rci.viewPortHeight = FHeight;
    rci.renderDPI = FRenderDPI;

    glViewport(0, 0, FWidth, FHeight);
    SetDefaultStates(rci);
    glClearColor(BackgroundColor[0], BackgroundColor[1], BackgroundColor[2], BackgroundColor[3]);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    FProjectionMatrix = Camera ? Camera->ProjectionMatrix(FWidth, FHeight, FRenderDPI) : IdentityMatrix;
    FBaseProjectionMatrix = FProjectionMatrix;
    FViewMatrix = Camera ? Camera->ViewMatrix() : IdentityMatrix;
    // Drops any view that a previous frame pushed without popping.
    FViewMatrixStack.clear();
    glMatrixMode(GL_PROJECTION);
    LoadMatrix(FProjectionMatrix);
    glMatrixMode(GL_MODELVIEW);
    LoadMatrix(FViewMatrix);
    rci.modelViewMatrix = FViewMatrix;
    if (Camera) rci.cameraPosition = Camera->AbsolutePosition();

    // Must follow the loading of the view matrix, which OpenGL applies to the light positions at
    // the moment they are set.
    SetupLights();
    if (Scene) {
        TGLBaseSceneObject& root = Scene->Objects();
        FLastRenderError.clear();
        // A failing object costs its own drawing only: the frame goes on with the next one, and
        // nothing is thrown into the window system's paint handling.
        for (int i = 0; i < root.Count(); ++i) {
            try {
                root.Child(i)->Render(rci);
            } catch (const std::exception& e) {
                // Only the last failure of a frame is kept; each one overwrites the one before.
                FLastRenderError = e.what();
            } catch (...) {
                FLastRenderError = "unknown error while drawing";
            }
        }
    }
    MakeOpaque();
    ++FFrameCount;
}

void TGLSceneBuffer::MakeOpaque() {
    // Blended faces leave their own alpha in the frame, and their colour above it: whoever puts
    // the frame over something else (a window grab, a premultiplied image) would show them dark
    // or garbled. The picture of the scene is opaque; only its alpha channel is set.
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // A clear is limited by the scissor box and the colour mask, so the box is lifted to reach the
    // whole frame and the mask lets only alpha through. Box, mask and clear colour are put back
    // for the caller.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

QImage TGLSceneBuffer::RenderToImage(int W, int H, int DPI) {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx || W <= 0 || H <= 0) return {};
    GLint maxSize = 0;
    glGetIntegerv(kGLMaxRenderbufferSize, &maxSize);
    if (W > maxSize || H > maxSize) return {};

    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(0);
    QOpenGLFramebufferObject fbo(W, H, format);
    if (!fbo.isValid()) return {};
    GLint previous = 0;
    glGetIntegerv(kGLFramebufferBinding, &previous);

    // Render overwrites these fields, so they are saved here. The frame count is among them
    // because a picture drawn off screen must not make HasRendered true. The early returns above
    // come before any change and need no undoing.
    const int oldW = FWidth, oldH = FHeight, oldDPI = FRenderDPI;
    const Matrix oldProjection = FProjectionMatrix, oldView = FViewMatrix, oldBase = FBaseProjectionMatrix;
    const int oldFrames = FFrameCount;
    fbo.bind();
    FWidth = W;
    FHeight = H;
    SetRenderDPI(DPI);
    Render();
    // Opaque, as the screen shows it: blending leaves alpha below 1 in the framebuffer, and the
    // read-back would take such pixels as premultiplied and brighten them.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFinish();
    QImage image = fbo.toImage().convertToFormat(QImage::Format_RGB32);
    // Binds whatever was bound before, which need not be the context's default framebuffer that
    // release() would choose.
    ctx->functions()->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    FWidth = oldW;
    FHeight = oldH;
    FRenderDPI = oldDPI;
    FProjectionMatrix = oldProjection;
    FViewMatrix = oldView;
    FBaseProjectionMatrix = oldBase;
    FFrameCount = oldFrames;
    if (FWidth > 0 && FHeight > 0) glViewport(0, 0, FWidth, FHeight);

    // QImage stores resolution per metre, and an inch is 0.0254 m: 96 DPI gives 3779.5, rounded to
    // 3780.
    const int dpm = static_cast<int>(std::lround(DPI / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

Matrix TGLSceneBuffer::CurrentViewProjection() const {
    if (!Camera || FWidth <= 0 || FHeight <= 0) return Matrix{};
    // View comes first because row vectors are multiplied from the left: point * view *
    // projection.
    return CADUtilities::MatrixMultiply(Camera->ViewMatrix(),
                                        Camera->ProjectionMatrix(FWidth, FHeight, FRenderDPI));
}

TPoint3D TGLSceneBuffer::WorldToScreen(const TPoint3D& P) const {
    const Matrix vp = CurrentViewProjection();
    const std::array<double, 4> c = Transform4({P.x, P.y, P.z, 1.0}, vp);
    // The zero matrix returned without a camera or viewport ends here, as does a point whose w
    // vanishes under a perspective projection; dividing would give no usable result.
    if (c[3] == 0.0) return {};
    // Maps -1..1 to the window: at width 800, a normalised x of 0.5 becomes 1.5 * 0.5 * 800 = 600.
    return {(c[0] / c[3] + 1.0) * 0.5 * FWidth, (c[1] / c[3] + 1.0) * 0.5 * FHeight,
            (c[2] / c[3] + 1.0) * 0.5};
}

// The mouse counts Y from the top, UnProject from the bottom: at height 600, Y 150 becomes 450.
TPoint3D TGLSceneBuffer::ScreenToWorld(int X, int Y) const { return UnProject(X, FHeight - Y); }

TPoint3D TGLSceneBuffer::UnProject(double X, double YUp) const {
    Matrix inv = CurrentViewProjection();
    // The camera and size tests come first, so the inversion, done in place, runs only on a real
    // matrix. A matrix that cannot be inverted gives (0, 0, 0).
    if (!Camera || FWidth <= 0 || FHeight <= 0 || !CADUtilities::InvertMatrix(inv)) return {};
    const double nx = 2.0 * X / FWidth - 1.0;
    const double ny = 2.0 * YUp / FHeight - 1.0;
    // Reverses WorldToScreen: x 600 of 800 becomes 0.5, and z -1 is the near plane in normalised
    // coordinates. The division by w is needed because the inverse of a perspective matrix does
    // not keep w at 1.
    const std::array<double, 4> w = Transform4({nx, ny, -1.0, 1.0}, inv);
    if (w[3] == 0.0) return {};
    return {w[0] / w[3], w[1] / w[3], w[2] / w[3]};
}

bool TGLSceneBuffer::ScreenVectorIntersectWithPlane(const TPoint3D& ScreenPt, const TPoint3D& PlanePoint,
                                                    const TPoint3D& PlaneNormal, TPoint3D& Intersect) const {
    if (!Camera) return false;
    const TPoint3D onNear = UnProject(ScreenPt.x, ScreenPt.y);
    const TPoint3D eye = Camera->AbsolutePosition();
    const TPoint3D d{onNear.x - eye.x, onNear.y - eye.y, onNear.z - eye.z};
    const double denom = d.x * PlaneNormal.x + d.y * PlaneNormal.y + d.z * PlaneNormal.z;
    // The ray runs (almost) parallel to the plane, and the division below would blow up. Intersect
    // keeps its old value whenever the answer is false.
    if (std::abs(denom) < 1e-12) return false;
    // t is 0 at the eye and 1 on the near plane. With the eye at z 10, the near point at z 9 and
    // the plane z = 0, d is -1 and t = -10 / -1 = 10, so the hit is at 10 - 10 = 0. A negative t
    // lies behind the eye.
    const double t = ((PlanePoint.x - eye.x) * PlaneNormal.x + (PlanePoint.y - eye.y) * PlaneNormal.y +
                      (PlanePoint.z - eye.z) * PlaneNormal.z) /
                     denom;
    if (t < 0.0) return false;
    Intersect = {eye.x + t * d.x, eye.y + t * d.y, eye.z + t * d.z};
    return true;
}

void TGLSceneBuffer::PushViewMatrix(const Matrix& M) {
    FViewMatrixStack.push_back(FViewMatrix);
    // M replaces the view and is not multiplied onto it, and object transforms on the current
    // model-view matrix are overwritten too. The projection stays as it is.
    FViewMatrix = M;
    glMatrixMode(GL_MODELVIEW);
    LoadMatrix(FViewMatrix);
}

void TGLSceneBuffer::PopViewMatrix() {
    // A pop without a matching push does nothing, so the frame's own view cannot be lost.
    if (FViewMatrixStack.empty()) return;
    FViewMatrix = FViewMatrixStack.back();
    FViewMatrixStack.pop_back();
    glMatrixMode(GL_MODELVIEW);
    // Reloads the saved view itself, not the matrix OpenGL held before the push, so an object
    // transform has to be applied again.
    LoadMatrix(FViewMatrix);
}
