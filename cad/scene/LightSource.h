#pragma once
// A light of the scene: a node whose position (and, for spots and parallel lights, direction)
// the buffer hands to one of OpenGL's lights GL_LIGHT0 ... GL_LIGHT7 on every frame. Lights are
// placed under the view matrix times their parent's absolute matrix, so lights that are children
// of the drawing's root object turn with the drawing.

#include "RenderContext.h"
#include "SceneObject.h"

enum class TLightStyle : uint8_t { lsSpot, lsOmni, lsParallel };

class TGLLightSource : public TGLBaseSceneObject {
  public:
    TGLColorVector Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    TGLColorVector Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    TGLColorVector Specular{0.0f, 0.0f, 0.0f, 1.0f};
    float ConstAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
    float QuadraticAttenuation = 0.0f;
    // For spots: the cone's axis. For parallel lights: the direction the light shines along.
    TPoint3D SpotDirection{0.0, 0.0, -1.0};
    // Degrees, 0..90, or 180 for no cone.
    float SpotCutOff = 180.0f;
    float SpotExponent = 0.0f;
    TLightStyle LightStyle = TLightStyle::lsOmni;
    // Switched on.
    bool Shining = true;

    void Assign(const TGLBaseSceneObject& Source) override;
    // Sets up GL_LIGHT0 + Index; the model-view matrix must be the frame's view matrix.
    void SetupLight(int Index) const;
    // The four values handed to GL_POSITION: the position with w 1, or for a parallel light the
    // negated spot direction with w 0 (OpenGL's direction towards the light).
    TGLColorVector GLPosition() const;
};
