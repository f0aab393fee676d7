#pragma once
// Lines (kind 2): the segment P1-P2 in world coordinates, raised by the thickness along the
// extrusion into a closed rectangle. Rays (kind 18): a half-line from P1 along the unit direction
// P2, drawn as far as its owner's Length says (0 after construction: a single point).
//
// Snap points: both ends (flag 1), the middle (flag 2) and, with a reference point, the foot of
// the perpendicular (flag 128). A ray is never picked by a window or a touch rectangle.

#include "CADEntity.h"

class TLine_ : public TCAD_Entity {
  public:
    TLine_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
           const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
           TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Line,
           const std::string& Entityhandle = "");

    const TPoint3D& P1() const { return FP1; }
    const TPoint3D& P2() const { return FP2; }
    // A value within 1e-10 per coordinate of the present one is ignored.
    void SetP1(const TPoint3D& Value);
    void SetP2(const TPoint3D& Value);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    // The crossings with the partners found by the snap, placed through the entity matrix and
    // the context's.
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;

  protected:
    void CalcExtents() override;
    // The segment as drawn: P1 to EndPoint(), raised by the thickness.
    virtual TPoint3D EndPoint() const { return FP2; }
    void DrawSegment(const TPoint3D& A, const TPoint3D& B);
    // Entity matrix times the context's (a block reference's) matrix.
    Matrix PickMatrix(const TFangContextInfo& FCI);

    TPoint3D FP1;
    TPoint3D FP2;
};

class TRay_ : public TLine_ {
  public:
    // p_2 is the direction; it is stored at unit length.
    TRay_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
          const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
          TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Ray,
          const std::string& Entityhandle = "");

    // The drawn length; the library never sets it.
    double Length = 0.0;
    // P1 + P2 * Length as of the last drawing.
    const TPoint3D& CalculatedP2() const { return FCalculatedP2; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    // A ray offers no crossings of its own (it is a partner of the others' along its drawn part).
    bool IsIntersection(const TWinPoint&, int, const TFangContextInfo&, TFangResult&) override { return false; }
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void CalcExtents() override;
    TPoint3D EndPoint() const override { return FCalculatedP2; }

    TPoint3D FCalculatedP2{};
};
