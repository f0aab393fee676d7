#pragma once
// A curved solid arrow: a tube bent along a circular arc about P1 in the local xy plane, from
// the start to the end angle (degrees, counter-clockwise), with a conical tip at the arc's end.
// Ring sizes are factors of RadiusSchaft: a shaft ring has the radius RadiusSchaft squared, the
// tip's base RadiusSpitze x RadiusSchaft (the design graphics scales its inputs to match).

#include <array>

#include "QuadricPoint.h"
#include "TriangleArrays.h"

class TRoundArrow_ : public TQuadricPoint_ {
  public:
    TRoundArrow_(TCAD_EntityList* List, const TPoint3D& P1_ = NullPoint3D, int32_t ASegments = 32,
                 double AStartAngle = 0.0, double AEndAngle = 0.0, double ARadius = 0.0, double ARadiusSchaft = 0.0,
                 double ARadiusSpitze = 0.0, double ALengthSpitze = 0.0, const TPoint3D& Extr = ZAxis3D,
                 int16_t ColIndex_ = 0, int32_t LayerID_ = 0);

    double SchaftStartAngle() const { return FStartAngle; }
    void SetSchaftStartAngle(double Value);
    double SchaftEndAngle() const { return FEndAngle; }
    void SetSchaftEndAngle(double Value);
    double Radius() const { return FRadius; }
    void SetRadius(double Value);
    double RadiusSchaft() const { return FRadiusSchaft; }
    void SetRadiusSchaft(double Value);
    double RadiusSpitze() const { return FRadiusSpitze; }
    void SetRadiusSpitze(double Value);
    double LengthSpitze() const { return FLengthSpitze; }
    void SetLengthSpitze(double Value);
    int32_t Segments() const { return FSegments; }
    void SetSegments(int32_t Value);
    // The centre line: at least two nodes, so that a short sweep still has a shaft.
    const TPointList& Nodes() const { return FNodes; }
    // The sweep in degrees, counter-clockwise, in (0, 360].
    double SweepDegrees() const;
    // The tube's and the tip's triangles as drawn, in local coordinates; gathered again when a
    // field they depend on differs from the last gathering, so no change path leaves them stale.
    const TTriangleArrays& Triangles();

    void NotifyChange(const void* Sender) override;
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
    void AfterLoad() override { UpdateNodes(); }

  private:
    void UpdateNodes();
    template <class T>
    void Store(T& Field, T Value);
    // Segments + 1 vertices (and normals) of a ring about C facing D, of size r x RadiusSchaft.
    void Ring(const TPoint3D& C, const TPoint3D& D, double r, TPointList& V, TPointList& N) const;
    void BuildMesh(TTriangleArrays& Mesh) const;

    double FStartAngle, FLengthSpitze, FEndAngle, FRadius, FRadiusSchaft, FRadiusSpitze;
    int32_t FSegments;
    TPointList FNodes;
    TTriangleArrays FMesh;
    std::array<double, 8> FMeshKey{};
    bool FMeshBuilt = false;
};
