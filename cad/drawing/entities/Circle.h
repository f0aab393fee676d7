#pragma once
// A circle in the plane of its object coordinate system, about its centre P1. With a thickness
// it becomes a cylinder (a truncated cone when the top radius differs); QZFlag bit 0 fills it
// (a disk, or caps on the cylinder), bit 1 makes it a ring or tube with the inner radius held in
// the angle field.

#include "Intersections.h"
#include "QuadricPoint.h"

// One textured quad of a cylinder's wall: its normal and its four corners in strip order (base
// start, base end, top start, top end) with their texture coordinates.
struct TWallQuad {
    struct TCorner {
        TPoint3D P;
        double U = 0.0, V = 0.0;
    };
    TPoint3D Normal;
    TCorner C[4];
};

class TCircle_ : public TQuadricPoint_ {
  public:
    // The quads of a textured wall between consecutive points of Base and Top (equal counts):
    // segment i runs from u = i / Segments over 1 / Segments, and from v = 0 to
    // |Thickness| / (Radius * 2 pi), so that the texture keeps its proportions round the wall. A
    // negative thickness swaps base and top and turns the normal. With BothFaces every quad is
    // followed by its back face (corners swapped in pairs, normal turned).
    static std::vector<TWallQuad> TexturedWallQuads(const TPointList& Base, const TPointList& Top, double Thickness,
                                                    double Radius, int Segments, bool BothFaces);

    TCircle_(TCAD_EntityList* List, const TPoint3D& Centre = NullPoint3D, double Radius_ = 0.0,
             double Thickness_ = 0.0, double InnerRadius = 0.0, const TPoint3D& Extr = ZAxis3D,
             int16_t ColIndex_ = 0, int32_t LayerID_ = 0, int32_t LinetypeID_ = 0,
             uint8_t Kind = EntityKind::Circle);

    double Radius() const { return FRadius; }
    void SetRadius(double Value);
    double TopRadius() const { return FTopRadius; }
    void SetTopRadius(double Value);
    uint8_t Segments() const { return FSegments; }
    void SetSegments(uint8_t Value);
    int32_t Loops() const { return FLoops; }
    void SetLoops(int32_t Value);
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    const TPointList& VirtualPointsTop() const { return FVirtualPointsTop; }

    virtual void UpdateVirtualPoints();
    virtual bool IsClosed() const { return true; }
    // The circle as plain geometry for the intersection routines (mapped in a block list).
    Intersections::TCircleGeom CircleGeom() const;
    // The block's matrix the circle's list draws through, when it sits in a block; else null.
    const Matrix* BlockMatrix() const;

    void NotifyChange(const void* Sender) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) override;
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    void Move_(const TPoint3D& d) override;

  protected:
    uint32_t GetPolygonMode() const override;
    void CalcExtents() override;
    bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child) override;
    void SaveOwnXMLValues(pugi::xml_node Entity) override;
    void AfterLoad() override { UpdateVirtualPoints(); }

    // Draws the outline through the line-type expansion when the line type that applies has a
    // pattern; false when the kind draws itself.
    bool DrawThroughLineType(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    std::vector<TWinPoint> Project(const TFangContextInfo& FCI, const TPointList& Points);
    // Whether the window point lies in one of the side quadrilaterals base i, i+1, top i+1, top i.
    bool InsideSideQuads(const TWinPoint& p, const std::vector<TWinPoint>& Base, const std::vector<TWinPoint>& Top,
                         bool Closing) const;
    // The direction (radians, XY plane) from the centre to the snap's last point (FCI.P), for
    // the perpendicular snap; false without that point, with mode 128 off or at the centre.
    bool PerpendicularAngle(const TFangContextInfo& FCI, double& Angle);
    // The common part of the snap: the hit test; true when the entity was hit.
    bool PickHit(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult);
    // Offers a local point and, with a thickness, the same point raised to it.
    void OfferWithRaised(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult, int32_t Flag,
                         const TPoint3D& Local);
    // Offers one intersection point (world) found with a partner.
    bool OfferIntersection(const TWinPoint& P, const TFangContextInfo& FCI, TFangResult& Fangresult,
                           const TPoint3D& World);

    double FRadius;
    double FTopRadius;
    uint8_t FSegments = 32;
    int32_t FLoops = 32;
    TPointList FVirtualPoints;
    TPointList FVirtualPointsTop;
};
