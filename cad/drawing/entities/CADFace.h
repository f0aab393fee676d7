#pragma once
// Four-cornered surfaces: the 3D face (kind 13), filled on both sides or drawn as its outline, and
// the solid (kind 14), whose four corners are filled and, with a thickness, extruded into a
// prism. The design graphics builds its flat and extruded parts from solids. Corners are object
// coordinates of the extrusion; a triangle repeats its third corner as the fourth.

#include <optional>

#include "CADEntity.h"

class T3DFace_ : public TCAD_Entity {
  public:
    // Both sides filled (QZFlag bits 1 and 2).
    T3DFace_(uint8_t LW, double LTS, const TPoint3D& Extr_, bool Visi, const TPoint3D& p1_,
             const TPoint3D& p2_, const TPoint3D& p3_, const TPoint3D& p4_, int16_t Flag70_, int16_t ColIndex,
             int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             uint8_t EntityKind_ = EntityKind::Face3D, const std::string& Entityhandle = "",
             double Thickness_ = 0.0);

    const TPoint3D& GetP1() const { return FPolyPoints[0]; }
    const TPoint3D& GetP2() const { return FPolyPoints[1]; }
    const TPoint3D& GetP3() const { return FPolyPoints[2]; }
    const TPoint3D& GetP4() const { return FPolyPoints[3]; }
    const TFourPoints& Corners() const { return FPolyPoints; }
    // Index 0..3; a point within 1e-10 of the old one changes nothing.
    void SetCorner(int Index, const TPoint3D& P);
    uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(uint8_t Value);
    // The face's normal in object coordinates: from P1 to the next distinct corners, (0,0,1) for
    // a face without area.
    TPoint3D FaceNormal() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                        TFangResult& Fangresult) override;
    // The corners and Flag70 are stored too, so that a face comes back where it was.
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;
    // One filled quad as a strip P1, P2, P3, P4 with its own normal.
    void RenderTopQuad(const TPoint3D& P1_, const TPoint3D& P2_, const TPoint3D& P3_, const TPoint3D& P4_);
    // Projection matrix for the window tests.
    std::optional<Matrix> WindowMatrix(const TFangContextInfo& FCI);
    TFourPoints Raised() const;

    TFourPoints FPolyPoints{};
    uint8_t FFlag70 = 0;
};

class TSolid_ : public T3DFace_ {
  public:
    TSolid_(uint8_t LW, double LTS, bool Visi, const TPoint3D& p1_, const TPoint3D& p2_, const TPoint3D& p3_,
            const TPoint3D& p4_, const TPoint3D& Extrusion_, double Thickness_, int16_t ColIndex,
            int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
            uint8_t EntityKind_ = EntityKind::Solid, const std::string& Entityhandle = "");

    // The window tests of the face take the raised corners and walls into account already.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;

  protected:
    void CalcExtents() override;
};
