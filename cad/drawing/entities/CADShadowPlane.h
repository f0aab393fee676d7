#pragma once
// Shadow planes (kind 35): a plane onto which one light casts the projected shadows of the
// model, or of one node of the object tree. The plane marks itself in the stencil buffer, so
// that the shadows stay on it and each of its pixels takes at most one layer of shadow.
//
// The light and the tree node are referred to, never owned: either may be destroyed before the
// shadow plane, which then simply has no light (draws only itself) or casts the whole tree.

#include <functional>

#include "CADPlane.h"
#include "WeakReference.h"

class TLight_;
class TUniversalCADObject;

enum class TShadowPlaneOption : uint32_t { spoUseStencil = 1, spoScissor = 2, spoTransparent = 4, spoIgnoreZ = 8 };
using TShadowPlaneOptions = TFlagSet<TShadowPlaneOption>;

class TShadowPlane_ : public TPlane_ {
  public:
    TShadowPlane_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
                  const TPoint3D& p, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                  TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::ShadowPlane,
                  const std::string& Entityhandle = "");

    // The node whose contents cast the shadows; nullptr for the whole tree (also once the node
    // is gone).
    TUniversalCADObject* ShadowingObject() const { return FShadowingObject.Get(); }
    void SetShadowingObject(TUniversalCADObject* Value);
    // The light; nullptr for no shadows (also once the light is gone).
    TLight_* ShadowedLight() const { return FShadowedLight.Get(); }
    void SetShadowedLight(TLight_* Value);
    const TGLColorVector& ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const TGLColorVector& Value) { FShadowColor = Value; }
    TShadowPlaneOptions ShadowOptions() const { return FShadowOptions; }
    void SetShadowOptions(TShadowPlaneOptions Value);
    // True while the plane draws (the casters drawing it again draw nothing).
    bool Rendering() const { return FRendering; }

    // Raised with the shadow plane before and after the casters are drawn.
    std::function<void(const void* Sender)> OnBeginRenderingShadows;
    std::function<void(const void* Sender)> OnEndRenderingShadows;

    // The planar projection from the light point L (homogeneous) onto the plane through P with
    // normal N, as a row-vector matrix: (N.L) I - plane x L with plane = (N, -N.P).
    static Matrix ShadowMatrix(const TPoint3D& P, const TPoint3D& N, const std::array<double, 4>& L);
    // The light point of a light: its position, or for a parallel light its direction at
    // infinity (w = 0).
    static std::array<double, 4> LightPoint(const TLight_& Light);

    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;

  private:
    void DrawPlane(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    void DrawCasters(TRenderContextInfo& rci);

    bool FRendering = false;
    TWeakRef<TUniversalCADObject> FShadowingObject;
    TWeakRef<TLight_> FShadowedLight;
    TGLColorVector FShadowColor{0.8f, 0.8f, 0.8f, 0.3f};
    TShadowPlaneOptions FShadowOptions{TShadowPlaneOption::spoUseStencil, TShadowPlaneOption::spoScissor};
};
