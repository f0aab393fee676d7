#pragma once
// The linear dimension (kind 27 as well): the horizontal or the vertical distance between two
// points, chosen by where the dimension line's point lies. A text holding "\X" is split there into
// two texts, the second one line below the first.

#include "CADDimensionAligned.h"

class TDimensionLinear_ : public TDimensionAligned_ {
  public:
    TDimensionLinear_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex,
                      int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                      uint8_t EntityKind_ = EntityKind::Dimension, const std::string& Entityhandle = "");

    double AngleLines = 0.0;

    // The X axis (horizontal) when the line's point lies more than 1e-8 below or above both
    // points (or both points coincide), else the Y axis.
    TPoint3D GetDimensionDirection() const override;
    bool Horizontal() const;
    double GetActualMeasurement() const override;
    TPoint3D E2() const override;
    void Assign(const TGLZorvSceneObject& Source) override;
    int16_t TypeBits() const override { return kDimTypeLinear; }
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

    TDimTextOffsets GetLinearTextOffsets(const TCAD_DimStyle& S, bool& TextInLine, uint16_t Fit,
                                         const TDimArrowSpace& Space, double T) const;
    // The texts the rebuild put into the block, in order (one, or two for a "\X" text).
    std::vector<TMText_*> Texts() const;

  protected:
    void RebuildBlock() override;

  private:
    std::vector<TMText_*> FTexts;
};
