#pragma once
// The aligned dimension (kind 27): the true distance between two points, with the dimension line
// parallel to them.

#include "CADDimension.h"

class TDimensionAligned_ : public TDimension_ {
  public:
    TDimensionAligned_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex,
                       int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                       uint8_t EntityKind_ = EntityKind::Dimension, const std::string& Entityhandle = "");

    // A change of more than 1e-10 in a coordinate is stored and marks the dimension dirty.
    const TPoint3D& CloneInsertionPoint() const { return Fcloneinspt; }
    void SetCloneInsertionPoint(const TPoint3D& Value);
    const TPoint3D& P2() const { return Fp2; }
    void SetP2(const TPoint3D& Value);
    const TPoint3D& P3() const { return Fp3; }
    void SetP3(const TPoint3D& Value);

    double GetActualMeasurement() const override;
    TPoint3D GetDimensionDirection() const override;
    TPoint3D E2() const override;
    const TPoint3D& MeasuredP2() const override { return Fp2; }
    const TPoint3D& MeasuredP3() const override { return Fp3; }
    void ShiftMeasuredPoints(const std::function<void(TPoint3D&)>& Shift) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    int16_t TypeBits() const override { return kDimTypeAligned; }
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

    // The text direction: the dimension's, turned to read from left to right.
    TPoint3D GetTextDirection(const TCAD_DimStyle& S) const;
    TDimTextOffsets GetTextOffsets(const TCAD_DimStyle& S, bool& TextInLine, uint16_t Fit,
                                   const TDimArrowSpace& Space, double T) const;

  protected:
    void RebuildBlock() override;

    TPoint3D Fcloneinspt{};
    TPoint3D Fp2{};
    TPoint3D Fp3{};
};
