#pragma once
// The camera of a scene: where the eye is (the node's position), where it looks (its
// direction), which way is up, and how the picture is projected. Both projections are fixed by
// the window's size in device pixels and the render resolution, so a picture rendered at 300 dpi
// for a report shows the same part of the drawing as the screen at 96 dpi:
//   MaxDim = max(W, H) pixels, near = FocalLength * 2 * DPI / (25.4 * MaxDim) * NearPlaneBias,
//   far = near + DepthOfView.
//   Perspective: the frustum at the near plane spans +-W / (2 MaxDim SceneScale) across and
//   +-H / (2 MaxDim SceneScale) up (NearPlaneBias 1).
//   Orthographic: the same extents times 100 / FocalLength, so one pixel is
//   100 / (MaxDim * FocalLength * SceneScale) drawing units.

#include <functional>

#include "SceneObject.h"

enum class TGLCameraStyle : uint8_t { csPerspective, csOrthogonal };

class TGLCamera : public TGLBaseSceneObject {
  public:
    TGLCamera();

    double FocalLength = 50.0;
    double DepthOfView = 100.0;
    double SceneScale = 1.0;
    double NearPlaneBias = 1.0;
    TGLCameraStyle CameraStyle = TGLCameraStyle::csPerspective;
    // Draws the X, Y and Z axes (red, green, blue) at the origin.
    bool ShowAxes = false;
    // Carried and copied only: nothing in the library aims the camera at it.
    TGLBaseSceneObject* TargetObject = nullptr;
    std::function<void()> OnCustomPerspective;
    // The part of the frustum that is drawn, as fractions of its half extents (-1 to 1 across and
    // up): the whole of it by default. A picture of a part of the drawing narrows it rather than
    // moving the eye, so that the part looks exactly as in the picture of the whole, only larger.
    double WindowLeft = -1.0, WindowRight = 1.0, WindowBottom = -1.0, WindowTop = 1.0;

    void Assign(const TGLBaseSceneObject& Source) override;

    // The projection matrix (row-vector form, ready for glLoadMatrixd) for a window of W x H
    // device pixels at DPI; the zero matrix for an empty window.
    Matrix ProjectionMatrix(int W, int H, int DPI) const;
    double NearPlane(int W, int H, int DPI) const;
    // Look-at from the absolute position along the direction with the up vector.
    Matrix ViewMatrix() const;
    // The direction in world coordinates.
    TPoint3D AbsoluteDirection() const;

    // The axes, when ShowAxes.
    void BuildList(TRenderContextInfo& rci) override;
};
