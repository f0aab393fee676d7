#pragma once
// The point entity (kind 1) and the base of every entity placed by one insertion point and one
// angle. Its object-to-world matrix already carries the move to P1, so descendants draw and test
// about the local origin.
//
// A point draws a symbol chosen by the drawing's point display mode (centre figure mode mod 32:
// dot, nothing, plus, cross, tick; frame mode div 32: circle, square, both) at the point display
// size: 0 keeps it at 5 % of the visible extent, a positive size is in drawing units, a negative
// one a percentage of the visible extent.

#include "CADEntity.h"

class TPoint_ : public TCAD_Entity {
  public:
    TPoint_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
            const TPoint3D& p, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Point,
            const std::string& Entityhandle = "");

    const TPoint3D& P1() const { return Fp1; }
    // A value within 1e-10 per coordinate of the present one is ignored.
    void SetP1(const TPoint3D& Value);
    double Angle() const { return FAngle; }
    virtual void SetAngle(double Value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

    // The display mode and size that apply to this point (line-type pieces: a plain dot).
    void DisplaySettings(int& Mode, double& Size) const;
    // The symbol's scale for a view of W x H pixels in which 100 drawing units span Dx and Dy
    // pixels; 1 when the view shows the drawing edge-on (Dx or Dy zero).
    static double SymbolScale(double Size, int W, int H, double Dx, double Dy);

  protected:
    void CalcExtents() override;
    void UpdateOCS_WCS() override;
    Matrix PickMatrix(const TFangContextInfo& FCI);

    TPoint3D Fp1;
    double FAngle;
};
