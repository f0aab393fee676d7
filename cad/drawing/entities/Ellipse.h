#pragma once
// An elliptic arc about its centre P1: P2 is the end of the major axis relative to the centre
// (world orientation), the radius field holds the ratio minor/major, and the angle fields hold
// the start and end parameters.

#include "Arc.h"

class TEllipse_ : public TArc_ {
  public:
    TEllipse_(TCAD_EntityList* List, const TPoint3D& Centre = NullPoint3D, const TPoint3D& MajorAxis = {1, 0, 0},
              double Ratio = 1.0, double StartParam = 0.0, double EndParam = 0.0, double Thickness_ = 0.0,
              const TPoint3D& Extr = ZAxis3D, int16_t ColIndex_ = 0, int32_t LayerID_ = 0);

    const TPoint3D& P2() const { return FP2; }
    void SetP2(const TPoint3D& Value);
    // The local point of parameter t, as the drawing places it.
    TPoint3D PointAtParameter(double t) const;
    Intersections::TEllipseGeom EllipseGeom() const;

    void UpdateVirtualPoints() override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;

  protected:
    bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) override;
    void SaveOwnXMLValues(pugi::xml_node Entity) override;

  private:
    TPoint3D FP2;
};
