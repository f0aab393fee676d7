#pragma once
// The formatted multi-line text (TMText_, kind 17): the labels and dimension values of the
// drawings. Its text, with inline format codes, is parsed into lines of runs; the block of lines
// sits on the insertion point by the attachment code 1 ... 9 (top, middle, bottom rows of left,
// centre, right) and runs along the direction vector. Lines are 5/3 of the first line's ascent
// apart, times the line spacing factor.

#include <memory>

#include "CADText.h"
#include "GLZorvText.h"

// Where the block of lines sits for an attachment code; anything outside 1 ... 9 is left and
// base line.
struct TMTextAlignment {
    TGLTextHorzAdjust Horz = TGLTextHorzAdjust::haLeft;
    TGLTextVertAdjust Vert = TGLTextVertAdjust::vaBaseLine;
};
TMTextAlignment MTextAlignment(uint8_t Attachment);

// The box of the block in its own axes (before rotation), from the block's measures: x from the
// horizontal alignment, y from the vertical one, the first line's glyph tops at y = 0 for top and
// base line.
void MTextLocalBox(const TMTextAlignment& Al, double Width, double Height, TPoint3D& Lo, TPoint3D& Hi);

enum class TMTextOption : uint8_t { mtoTextAttribsDirty = 1 };
using TMTextOptions = TFlagSet<TMTextOption>;

struct TGLTextAttributes {
    TTextMeasure BlackBox;
};

class TMText_ : public TText_ {
  public:
    TMText_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
            const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
            const std::string& TextStyleName_, double TextHeight_, double XScale_, double Flag42_,
            double Flag43_, double Flag44_, double ObliqueAngle_, int Flag71_, int HorAlign_, int Flag73_,
            int16_t ColIndex, int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
            uint8_t EntityKind_, const std::string& Entityhandle);
    ~TMText_() override;

    double flag_42() const { return FFlag_42; }
    void Setflag_42(double Value);
    double flag_43() const { return FFlag_43; }
    void Setflag_43(double Value);
    double flag_44() const { return FFlag_44; }
    void Setflag_44(double Value);
    const TGLTextLines& DecodedText() const { return *FDecodedText; }
    // The block's measures as last computed (width, height, first ascent, last descent).
    const TTextMeasure& BlackBox() const { return FTextAttributes.BlackBox; }
    TMTextOptions Options() const { return FOptions; }

    void SetTextStr(const std::string& Value) override;
    void ForceRebuildExtents();

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void CalcExtents() override;

  private:
    void Reparse();
    void UpdateTextAttributes();

    double FFlag_42 = 0.0;
    double FFlag_43 = 0.0;
    double FFlag_44 = 1.0;
    std::unique_ptr<TGLTextLines> FDecodedText;
    TGLTextAttributes FTextAttributes;
    std::unique_ptr<TGLTextLineSpace> FLineSpace;
    TMTextOptions FOptions;
    // Per line its width and per run its advance, measured with the block size: a frame draws
    // without reading glyph metrics again.
    std::vector<double> FLineWidths;
    std::vector<std::vector<double>> FRunAdvances;
    // The runs as placed in the last frame, drawn as one list while they stay the same.
    std::vector<TGlyphPlacedRun> FPlacedRuns;
    TGlyphRunBatch FRunBatch;
};
