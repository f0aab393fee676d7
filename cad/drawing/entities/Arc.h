#pragma once
// A circular arc from the start angle (the angle field) counter-clockwise to the end angle,
// optionally extruded into a curved wall.

#include "Circle.h"

class TArc_ : public TCircle_ {
  public:
    TArc_(TCAD_EntityList* List, const TPoint3D& Centre = NullPoint3D, double Radius_ = 0.0,
          double StartAngle = 0.0, double EndAngle_ = 0.0, double Thickness_ = 0.0, const TPoint3D& Extr = ZAxis3D,
          int16_t ColIndex_ = 0, int32_t LayerID_ = 0, int32_t LinetypeID_ = 0, uint8_t Kind = EntityKind::Arc);

    double EndAngle() const { return FEndAngle; }
    void SetEndAngle(double Value);
    // Start and end as drawn: a clockwise boundary arc of a hatch (bit 7 clear) is mirrored.
    void DrawnAngles(double& Start, double& End) const;
    Intersections::TArcGeom ArcGeom() const;

    void UpdateVirtualPoints() override;
    bool IsClosed() const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) override;

  protected:
    uint32_t GetPolygonMode() const override { return TCAD_Entity::GetPolygonMode(); }
    void CalcExtents() override;
    bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) override;
    void SaveOwnXMLValues(pugi::xml_node Entity) override;
    // Endpoints and centre, shared with the ellipse; false for a zero sweep (nothing offered).
    bool SnapEndsAndCentre(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult);

    double FEndAngle;
};
