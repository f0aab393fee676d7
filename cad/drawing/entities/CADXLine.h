#pragma once
// Construction lines (kind 37): a line through a base point in a direction, unbounded both ways,
// drawn Length/2 to either side of the base point. Only drawn: a construction line offers no
// snap points, is never selected by a window, takes no part in intersections and does not move.

#include "CADLine.h"

class TXLine_ : public TRay_ {
  public:
    // p_2 is the direction; it is stored at unit length.
    TXLine_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
            const TPoint3D& p_2, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::XLine,
            const std::string& Entityhandle = "");

    // P1 - P2 * Length/2 as of the last drawing (the other end is CalculatedP2).
    const TPoint3D& CalculatedP1() const { return FCalculatedP1; }
    // Both drawn ends from the base point, the direction and Length.
    void UpdateCalculatedPoints();

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override {
        return false;
    }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    void Move_(const TPoint3D&) override {}
    bool IsIntersection(const TWinPoint&, int, const TFangContextInfo&, TFangResult&) override {
        return false;
    }

  protected:
    // The extents stay as they are.
    void CalcExtents() override;

  private:
    TPoint3D FCalculatedP1{};
};
