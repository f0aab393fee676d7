#pragma once
// What a frame hands to everything it draws: the OpenGL state cache and the facts of the frame
// (who is drawing, from where, for what). Objects read it and change OpenGL state through the
// cache so that the state a frame starts with is the state it ends with.

#include <array>
#include <cstdint>

#include "PointTypes.h"

class TGLSceneBuffer;

using TGLColorVector = std::array<float, 4>;

// The side of a polygon a material applies to.
enum class TCullFaceMode : uint8_t { cmFront, cmBack, cmFrontAndBack };
// How a polygon is drawn.
enum class TPolygonMode : uint8_t { pmFill, pmLines, pmPoints };
// Why the frame is drawn: on screen, off screen into a picture, or for picking.
enum class TDrawState : uint8_t { dsRendering, dsPicking, dsPrinting };

// The OpenGL switches the scene objects turn on and off.
enum class TGLState : uint8_t { DepthTest, Blend, AlphaTest, CullFace, Lighting, Texture2D, Normalize };

// Thin layer over the OpenGL switches and material colours. It always passes calls through
// (skipping calls on a remembered state goes wrong as soon as anyone calls OpenGL directly),
// and it remembers what it set so that tests and nested code can read it back.
class TGLStateCache {
  public:
    void Enable(TGLState S);
    void Disable(TGLState S);
    void SetEnabled(TGLState S, bool On) { On ? Enable(S) : Disable(S); }
    // Asks OpenGL itself, so it is true whoever switched the state.
    static bool IsEnabled(TGLState S);
    void SetGLMaterialColors(TCullFaceMode Face, const TGLColorVector& Emission,
                             const TGLColorVector& Ambient, const TGLColorVector& Diffuse,
                             const TGLColorVector& Specular, float Shininess);
    void SetPolygonMode(TCullFaceMode Face, TPolygonMode Mode);
};

struct TRenderContextInfo {
    TGLStateCache GLStates;
    // The buffer that draws the frame (viewport size, view-matrix stack, projection).
    TGLSceneBuffer* buffer = nullptr;
    TDrawState drawState = TDrawState::dsRendering;
    bool ignoreMaterials = false;
    bool ignoreBlendingRequests = false;
    // True while a shadow or mirror pass draws the scene a second time.
    bool proxySubObject = false;
    // The camera's position in world coordinates and the view matrix of the frame.
    TPoint3D cameraPosition;
    Matrix modelViewMatrix;
    // Size of the frame in device pixels and its resolution.
    int viewPortWidth = 0;
    int viewPortHeight = 0;
    int renderDPI = 96;
};
