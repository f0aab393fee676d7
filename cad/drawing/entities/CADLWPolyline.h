#pragma once
// The lightweight polyline (entity kind 12): a planar chain of vertices with bulge arcs, lifted
// to its elevation and optionally extruded by its thickness into walls with a top and a bottom.
// The design graphics draws its outlines with it. Vertex points live in the polyline's plane in
// object coordinates; the elevation (Flag38) is applied before the object-to-world turn.

#include "CADEntity.h"
#include "VertexList.h"

class TLWPolyline_ : public TCAD_Entity {
  public:
    // One vertex per point with the bulge of the same index (none when Bulges is empty);
    // Segments starts at 32.
    TLWPolyline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 const TPointList& Points, const TBulgelist& Bulges, double Flag38_, double Flag43_,
                 int16_t Flag70_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::LWPolyline,
                 const std::string& Entityhandle = "");

    int32_t Flag70() const { return FFlag70; }
    void SetFlag70(int32_t Value);
    double Flag38() const { return FFlag38; }
    // Lifts the outline to its height (what the design graphics calls).
    void SetFlag38(double Value);
    double Flag43() const { return FFlag43; }
    void SetFlag43(double Value);
    int32_t Segments() const { return FSegments; }
    void SetSegments(int32_t Value);
    bool Closed() const { return (FFlag70 & 1) != 0; }
    const TVertexList& VertexList() const { return FVertexList; }
    const TPointList& VirtualPoints() const { return FVirtualPoints; }

    // Neither notifies.
    void AddPoint(const TPoint3D& P, double B);
    void InsertPoint(int Index, const TPoint3D& P, double B);
    void DeletePoint(int i);
    bool hasBulges() const;
    bool hasWidths() const;
    // After editing the vertices directly.
    void UpdateVirtualPoints();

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
    void UpdateOCS_WCS() override;

  private:
    // The window matrix: object to world, then the block reference's matrix when there is one.
    Matrix WindowMatrix();
    void DrawOutline(const TPointList& Nodes, const TPoint3D& Normal, bool Fill);

    int32_t FFlag70 = 0;
    double FFlag38 = 0.0;
    double FFlag43 = 0.0;
    int32_t FSegments = 32;
    TPointList FVirtualPoints;
    TVertexList FVertexList;
};
