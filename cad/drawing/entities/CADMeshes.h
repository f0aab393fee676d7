#pragma once
// The two mesh kinds, built on the polyline's vertex list: the polygon mesh (kind 16), an M x N
// grid of vertices drawn as triangle strips or a wire grid, and the polyface mesh (kind 15), a
// vertex list followed by face records whose vertex numbers index it. Counts that do not fit
// the vertex list draw nothing rather than reading past it.

#include "CADPolyline.h"

class TPolygon_mesh_ : public TPolyline_ {
  public:
    TPolygon_mesh_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P1_,
                   const TVertexList& VertexList_, uint8_t Flag70_, uint8_t Flag71_, uint8_t Flag72_,
                   uint8_t Flag73_, uint8_t Flag74_, uint8_t Flag75_, int16_t ColIndex, int32_t LayerID,
                   int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   uint8_t EntityKind_ = EntityKind::PolygonMesh, const std::string& Entityhandle = "");

    uint8_t Flag71 = 0;  // M, rows
    uint8_t Flag72 = 0;  // N, columns
    uint8_t Flag73 = 0;  // M when Flag75 is set
    uint8_t Flag74 = 0;  // N when Flag75 is set
    uint8_t Flag75 = 0;

    // The grid M x N; false (and no grid) when it is empty or needs more points than there are.
    bool GridSize(int& M, int& N) const;

    // The grid is drawn whatever the line type: an expansion of a grid does not exist.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    // The five counts are stored too, so that a loaded mesh draws again.
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;
};

class TPolyface_mesh_ : public TPolyline_ {
  public:
    TPolyface_mesh_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TVertexList& VertexList_,
                    double StartWidth_, double EndWidth_, uint8_t Flag70_, int32_t PointCount_,
                    int32_t FaceCount_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                    TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::PolyfaceMesh,
                    const std::string& Entityhandle = "");

    int32_t PointCount() const { return FPointCount; }
    int32_t FaceCount() const { return FFaceCount; }
    // The faces whose first three vertex numbers (as |n|, a negative number hides an edge) name
    // existing points; the others are left out.
    const TFaceList& FaceList() const { return FFaceList; }
    void GetVirtualPoints();

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;
    void UpdateVirtualPoints() override { GetVirtualPoints(); }

  private:
    // The three corners of face f (0-based point indices).
    void Corners(const TPolyFace& F, int& a, int& b, int& c) const;

    int32_t FPointCount = 0;
    int32_t FFaceCount = 0;
    TFaceList FFaceList;
};
