#pragma once
// Planes (kind 34): a flat rectangle about the entity's point in the XY plane of its matrix,
// drawn as one quad or as a grid of tiles, optionally with a tiled texture from its material.

#include <array>
#include <vector>

#include "CADPoint.h"

enum class TPlaneStyle : uint32_t { psSingleQuad = 1, psTileTexture = 2 };
using TPlaneStyles = TFlagSet<TPlaneStyle>;

// A window rectangle in pixels, Y up as OpenGL counts it; empty when Right <= Left or Top <= Bottom.
struct TPlaneScreenRect {
    int Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool Empty() const { return Right <= Left || Top <= Bottom; }
};

class TPlane_ : public TPoint_ {
  public:
    TPlane_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
            const TPoint3D& p, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Plane,
            const std::string& Entityhandle = "");

    // Setters store a different value and mark the drawing out of date.
    float XOffset() const { return FXOffset; }
    void SetXOffset(float v);
    float YOffset() const { return FYOffset; }
    void SetYOffset(float v);
    // Texture extent per tile; a value above 1 is stored as 1.
    float XScope() const { return FXScope; }
    void SetXScope(float v);
    float YScope() const { return FYScope; }
    void SetYScope(float v);
    float Width() const { return FWidth; }
    void SetWidth(float v);
    float Height() const { return FHeight; }
    void SetHeight(float v);
    uint32_t XTiles() const { return FXTiles; }
    void SetXTiles(uint32_t v);
    uint32_t YTiles() const { return FYTiles; }
    void SetYTiles(uint32_t v);
    TPlaneStyles Style() const { return FStyle; }
    void SetStyle(TPlaneStyles v);
    // Depth writes are off while the plane is drawn.
    bool NoZWrite() const { return FNoZWrite; }
    void SetNoZWrite(bool v);

    // One vertex as drawn: texture coordinates and the position in the plane.
    struct TPlaneVertex {
        double s, t, x, y;
    };
    // What BuildList draws: one quad of four vertices with psSingleQuad, else one triangle strip
    // per row of tiles with a vertex pair per column boundary.
    std::vector<std::vector<TPlaneVertex>> Strips() const;
    // The corners (+-Width/2, +-Height/2, 0) in the plane's own coordinates.
    std::array<TPoint3D, 4> Corners() const;
    // The window rectangle the plane covers in the frame of rci; empty without a scene buffer.
    TPlaneScreenRect ScreenRect(TRenderContextInfo& rci);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) override;
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;

  private:
    bool ProjectedCorners(const TFangContextInfo& FangContext, std::array<TWinPoint, 4>& W);
    template <class T>
    void Store(T& Field, const T& Value);

    float FXOffset = 0.0f;
    float FYOffset = 0.0f;
    float FXScope = 0.1f;
    float FYScope = 0.1f;
    float FWidth = 1.0f;
    float FHeight = 1.0f;
    uint32_t FXTiles = 1;
    uint32_t FYTiles = 1;
    TPlaneStyles FStyle{TPlaneStyle::psSingleQuad, TPlaneStyle::psTileTexture};
    bool FNoZWrite = false;
};
