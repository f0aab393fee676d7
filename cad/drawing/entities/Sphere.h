/*
 * Declares a sphere entity that adds a radius and a segment count to its quadric base. Position
 * and orientation come from the base, so moving the sphere changes neither field. Drawing, extents
 * and saving read both or one of them directly, and nothing derived from them is cached here.
 */
#pragma once
// A solid sphere about its centre P1, drawn as a GLU sphere with as many stacks as slices.

#include "QuadricPoint.h"

class TSphere_ : public TQuadricPoint_ {
  public:
    TSphere_(TCAD_EntityList* List, const TPoint3D& Centre = NullPoint3D, double Radius_ = 0.0,
             int32_t Segments_ = 32, const TPoint3D& Extr = ZAxis3D, int16_t ColIndex_ = 0, int32_t LayerID_ = 0);

    double Radius() const { return FRadius; }
    void SetRadius(double Value);
    int32_t Segments() const { return FSegments; }
    void SetSegments(int32_t Value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& d) override;

  protected:
    void CalcExtents() override;
    bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) override;
    void SaveOwnXMLValues(pugi::xml_node Entity) override;

  private:
    // Used for slices and stacks alike; below 2 nothing is drawn, and drawing caps it at 1024.
    int32_t FSegments;
    double FRadius;
};
