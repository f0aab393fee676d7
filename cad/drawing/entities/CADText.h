#pragma once
// Single-line texts (TText_, kind 5), the attributes of block references (TAttrib_, kind 6) and
// the attribute definitions inside blocks (TAttdef_, kind 7), drawn from the document's glyph
// fonts with the exchange-file alignment codes 72 (horizontal) and 73 (vertical).
//
// TTextPointBase_ is the point entity under the texts and block references (insertion point P1 in
// the entity's own axis system, a rotation); it keeps the matrix rule of these kinds, which build
// their object-to-world matrix in init_OCS_WCS_matrix (a block reference adds scale and rotation).

#include <QString>
#include <string>

#include "CADEntityList.h"
#include "CADPoint.h"
#include "GlyphFonts.h"

class TTextPointBase_ : public TPoint_ {
  public:
    TTextPointBase_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
                    const TPoint3D& P1_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                    TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle);
    // The matrix that carries the entity's own coordinates (origin at P1) into the world.
    void init_OCS_WCS_matrix(const TPoint3D& OCSaxis) override;

  protected:
    // The matrix comes from init_OCS_WCS_matrix alone (not the point's own rule).
    void UpdateOCS_WCS() override { TCAD_Entity::UpdateOCS_WCS(); }
};

// W: the sum of the advances; A: the highest glyph top (at least 0); D: the lowest glyph bottom
// (at most 0); all in em units. Characters without metrics add nothing.
struct TTextLineMetrics {
    double W = 0.0;
    double A = 0.0;
    double D = 0.0;
};
TTextLineMetrics MeasureTextLine(TGlyphMetricsSource* Metrics, const QString& FontName, TFontStyles Styles,
                                 const QString& Text);

// How a single-line text is placed about its insertion point: the glyphs, in em units, are
// translated by (Dx, Dy) and then scaled by Scale. Draw is false for a text that asks for a
// height while no glyph of it rises above the baseline (there is no height to scale by).
struct TTextPlacement {
    bool Draw = true;
    double Scale = 1.0;
    double Dx = 0.0;
    double Dy = 0.0;
};
TTextPlacement PlaceTextLine(uint8_t HorAlign, uint8_t VertAlign, double TextHeight,
                             const TTextLineMetrics& M);

class TText_ : public TTextPointBase_, public TGlyphFontClient {
  public:
    TText_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
           const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
           const std::string& TextStyleName_, double TextHeight_, double XScale_, double ObliqueAngle_,
           int Flag71_, int HorAlign_, int Flag73_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
           TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle);
    ~TText_() override;

    const std::string& TextStr() const { return FTextStr; }
    virtual void SetTextStr(const std::string& Value);
    const std::string& TextStyleName() const { return FTextStyleName; }
    void SetTextStyleName(const std::string& Value);
    const TPoint3D& Align_pt() const { return FAlign_pt; }
    void SetAlign_pt(const TPoint3D& Value);
    double TextHeight() const { return FTextHeight; }
    virtual void SetTextHeight(double Value);
    double XScale() const { return FXScale; }
    void SetXScale(double Value);
    double ObliqueAngle() const { return FObliqueAngle; }
    void SetObliqueAngle(double Value);
    uint8_t Flag71() const { return FFlag71; }
    void SetFlag71(uint8_t Value);
    uint8_t Hor_Align() const { return FHor_Align; }
    void SetHor_Align(uint8_t Value);
    uint8_t Flag73() const { return FFlag73; }
    void SetFlag73(uint8_t Value);
    const QString& FontName() const { return FFontName; }
    TGlyphFontEntry* TextFontEntry() const { return FTextFontEntry; }

    // The four world corners of the text box: for every kind here the box of the glyph metrics
    // (so that texts take part in zoom-all and window selection); empty before the first measure
    // and for a text with nothing to draw.
    TPointList ExtentPoints;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    void DestroyHandle() override;
    void FontEntryDropped(TGlyphFontEntry* Entry) override;

  protected:
    void CalcExtents() override;
    // Fetches the font entry when there is none (nothing without a document).
    void AcquireFontEntry();
    void ReleaseFontEntry();
    TGlyphMetricsSource* Metrics() const;
    // The corners projected to the window; false without corners.
    bool ProjectedCorners(const TFangContextInfo& FCI, std::array<TWinPoint, 4>& W) const;
    // Stores the four world corners of the local box [Lo, Hi] (own coordinates before width
    // factor and rotation are applied) and widens the extents by them.
    void StoreCorners(const TPoint3D& Lo, const TPoint3D& Hi, double AngleDeg, double XScale);

    std::string FTextStr;
    std::string FTextStyleName;
    TPoint3D FAlign_pt;
    double FTextHeight = 0.0;
    double FXScale = 0.0;
    double FObliqueAngle = 0.0;
    uint8_t FFlag71 = 0;
    uint8_t FHor_Align = 0;
    uint8_t FFlag73 = 0;
    bool FSomeChanged = true;
    QString FFontName = QStringLiteral("Arial");
    double FTextExtrusion = 0.0;
    TGlyphFontEntry* FTextFontEntry = nullptr;
};

class TAttrib_ : public TText_ {
  public:
    // Rotation in radians (kept in degrees); Flag74_ is the vertical alignment.
    TAttrib_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
             const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
             const std::string& TagStr_, const std::string& TextStyle_, double TextHeight_, double XScale_,
             double ObliqueAngle_, int Flag70_, int Flag71_, int HorAlign_, int Flag73_, int Flag74_,
             int16_t ColIndex, int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             uint8_t EntityKind_, const std::string& Entityhandle);
    const std::string& TagStr() const { return FTagStr; }
    void SetTagStr(const std::string& Value);
    uint8_t AttribFlag() const { return FAttribFlag; }
    void SetAttribFlag(uint8_t Value);
    uint8_t Flag74() const { return FFlag74; }
    void SetFlag74(uint8_t Value);
    double InsertRotation() const { return FInsertRotation; }
    void SetInsertRotation(double Value);
    void Assign(const TGLZorvSceneObject& Source) override;

  protected:
    std::string FTagStr;
    uint8_t FAttribFlag = 0;
    uint8_t FFlag74 = 0;
    double FInsertRotation = 0.0;
};

class TAttdef_ : public TAttrib_ {
  public:
    TAttdef_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
             const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
             const std::string& TagStr_, const std::string& Promptstr_, const std::string& TextStyle_,
             double TextHeight_, double XScale_, double ObliqueAngle_, int Flag70_, int Flag71_,
             int HorAlign_, int Flag73_, int Flag74_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
             TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle);
    const std::string& Promptstr() const { return FPromptStr; }
    void SetPromptstr(const std::string& Value);
    void Assign(const TGLZorvSceneObject& Source) override;

  protected:
    std::string FPromptStr;
};
