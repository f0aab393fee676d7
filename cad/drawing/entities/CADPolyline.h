#pragma once
// The general polyline (entity kind 21): a 2D or 3D chain whose vertices carry the full vertex
// record, possibly the frame of a spline fit; and the base of the two mesh kinds. Vertex points
// are object coordinates of the extrusion.

#include <optional>

#include "CADEntity.h"
#include "MatrixMath.h"
#include "VertexList.h"

class TPolyline_ : public TCAD_Entity {
  public:
    // Copies the vertex list (the caller keeps its own).
    TPolyline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
               double Thickness_, const TVertexList& VertexList_, double StartWidth_, double EndWidth_,
               uint8_t Flag70_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
               TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Polyline,
               const std::string& Entityhandle = "");

    const TPoint3D& P1() const { return FP1; }
    void SetP1(const TPoint3D& Value);
    int32_t Flag70() const { return FFlag70; }
    void SetFlag70(int32_t Value);
    double StartWidth() const { return FStartWidth; }
    void SetStartWidth(double Value);
    double EndWidth() const { return FEndWidth; }
    void SetEndWidth(double Value);
    bool Closed() const { return (FFlag70 & 1) != 0; }
    const TVertexList& VertexList() const { return FVertexList; }
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    const TPointList& FramePoints() const { return Fsplfrm_pts; }
    TPointList GetPolyPoints() const { return FVertexList.ToPointList(); }
    // Appends a vertex and notifies.
    void AddPoint(const TPoint3D& P);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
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
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;
    virtual void UpdateVirtualPoints();
    // Projection matrix of the window tests (nullptr when there is none).
    std::optional<Matrix> WindowMatrix(const TFangContextInfo& FCI) {
        return CADUtilities::CombineMatrices(OCS_WCS(), FCI.OCS);
    }

    TPoint3D FP1{};
    int32_t FFlag70 = 0;
    double FStartWidth = 0.0;
    double FEndWidth = 0.0;
    TVertexList FVertexList;
    TPointList FVirtualPoints;
    TPointList Fsplfrm_pts;
};
