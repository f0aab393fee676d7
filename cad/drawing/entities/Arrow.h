#pragma once
// A straight solid arrow along local +z from P1: a cylindrical shaft and a conical tip, drawn
// with GLU quadrics.

#include "QuadricPoint.h"

class TArrow_ : public TQuadricPoint_ {
  public:
    TArrow_(TCAD_EntityList* List, const TPoint3D& P1_ = NullPoint3D, int32_t ASegments = 32,
            double ALengthSchaft = 0.0, double ARadiusSchaft = 0.0, double ARadiusSpitze = 0.0,
            double ALengthSpitze = 0.0, const TPoint3D& Extr = ZAxis3D, int16_t ColIndex_ = 0,
            int32_t LayerID_ = 0);

    double LengthSchaft() const { return FLengthSchaft; }
    void SetLengthSchaft(double Value);
    double LengthSpitze() const { return FLengthSpitze; }
    void SetLengthSpitze(double Value);
    double RadiusSchaft() const { return FRadiusSchaft; }
    void SetRadiusSchaft(double Value);
    double RadiusSpitze() const { return FRadiusSpitze; }
    void SetRadiusSpitze(double Value);
    // Slices only: stacks and loops keep their values.
    int32_t Segments() const { return FSegments; }
    void SetSegments(int32_t Value);
    int32_t ArrowStacks() const { return FStacks; }
    void SetStacks(int32_t Value);
    int32_t Loops() const { return FLoops; }
    void SetLoops(int32_t Value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint&, const TFangContextInfo&) override { return false; }
    void Move_(const TPoint3D& d) override;

  protected:
    void CalcExtents() override;
    bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) override;
    void SaveOwnXMLValues(pugi::xml_node Entity) override;

  private:
    template <class T>
    void Store(T& Field, T Value);
    // Runs the four part tests (shaft wall, end disk, tip wall, ring under the tip).
    bool PartTests(const TFangContextInfo& FCI, const TWinPoint& A, const TWinPoint& B, bool Inside);

    double FLengthSchaft, FLengthSpitze, FRadiusSchaft, FRadiusSpitze;
    int32_t FSegments, FStacks, FLoops;
};
