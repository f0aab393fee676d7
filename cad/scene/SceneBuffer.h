#pragma once
// The scene (a tree of nodes under one root) and the buffer that draws it: the frame's OpenGL
// defaults, projection and view from the camera, the lights, then every top node in order. The
// buffer keeps the matrices of its last frame; they are zero until the first frame, which is how
// callers tell that nothing has been shown yet. All sizes are device pixels.
//
// The buffer never creates a context: Render and RenderToImage draw into whatever context is
// current (the viewer's, or the test support's off-screen one). Display lists and textures
// belong to that context's share group.

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "LightSource.h"
#include "RenderContext.h"
#include "SceneObject.h"

class TGLScene {
  public:
    TGLScene();
    // The invisible root whose children are the scene's top nodes.
    TGLBaseSceneObject& Objects() { return *FObjects; }
    const TGLBaseSceneObject& Objects() const { return *FObjects; }
    // Every light of the scene, in tree order.
    std::vector<TGLLightSource*> Lights() const;

  private:
    std::unique_ptr<TGLBaseSceneObject> FObjects;
};

class TGLSceneBuffer {
  public:
    // OpenGL offers at least eight lights; lights beyond them are not set up.
    static constexpr int kMaxLights = 8;

    TGLScene* Scene = nullptr;
    TGLCamera* Camera = nullptr;
    // The colour the frame is cleared to (default white).
    TGLColorVector BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The viewport, in device pixels.
    void Resize(int W, int H);
    // Resolution the projection is computed for: 96 on screen.
    int RenderDPI() const { return FRenderDPI; }
    void SetRenderDPI(int DPI) { FRenderDPI = DPI > 0 ? DPI : 96; }

    // Draws one frame into the bound framebuffer of the current context.
    void Render();
    // Draws the same scene into a W x H picture at DPI through a framebuffer object of the
    // current context (depth 24 and stencil 8, no multisampling) and gives the picture back;
    // the on-screen size, resolution and matrices are as before afterwards. A null picture when
    // no context is current, the size is empty or above what OpenGL can render in one piece.
    QImage RenderToImage(int W, int H, int DPI);

    // Matrices of the last frame (row-vector form), zero before the first.
    const Matrix& ProjectionMatrix() const { return FProjectionMatrix; }
    const Matrix& ViewMatrix() const { return FViewMatrix; }
    const Matrix& BaseProjectionMatrix() const { return FBaseProjectionMatrix; }
    // What went wrong in the last frame, empty when nothing did.
    const std::string& LastRenderError() const { return FLastRenderError; }
    bool HasRendered() const { return FFrameCount > 0; }
    int FrameCount() const { return FFrameCount; }

    // Window coordinates of a world point, Y up (OpenGL's window convention) and depth 0..1,
    // from the camera's current projection and view for the buffer's size. (0, 0, 0) without a
    // camera or with an empty viewport.
    TPoint3D WorldToScreen(const TPoint3D& P) const;
    // The world point under window pixel (X, Y) as the mouse gives it (Y down), on the near
    // plane.
    TPoint3D ScreenToWorld(int X, int Y) const;
    // The ray from the camera through window point ScreenPt (Y up) cut with the plane through
    // PlanePoint with PlaneNormal; false when the ray runs parallel to the plane or away from it.
    bool ScreenVectorIntersectWithPlane(const TPoint3D& ScreenPt, const TPoint3D& PlanePoint,
                                        const TPoint3D& PlaneNormal, TPoint3D& Intersect) const;

    // A second view of the scene within a frame (a shadow or a viewport) replaces the view
    // matrix for a while and then restores it.
    void PushViewMatrix(const Matrix& M);
    void PopViewMatrix();

  private:
    Matrix CurrentViewProjection() const;
    // The world point at window point (X, YUp) on the near plane.
    TPoint3D UnProject(double X, double YUp) const;
    void SetDefaultStates(TRenderContextInfo& rci);
    // Sets the frame's alpha to 1 everywhere once the scene is drawn.
    void MakeOpaque();
    void SetupLights();

    int FWidth = 0;
    int FHeight = 0;
    int FRenderDPI = 96;
    int FFrameCount = 0;
    Matrix FProjectionMatrix{};
    Matrix FViewMatrix{};
    Matrix FBaseProjectionMatrix{};
    std::vector<Matrix> FViewMatrixStack;
    std::string FLastRenderError;
};
