#pragma once
// The base of the dimensions (kind 27). A dimension does not draw its lines itself: it owns a
// private block of the document's block table and, whenever it is dirty, refills that block from
// its definition points and its dimension style (extension lines, dimension line, arrows, the
// measured text, an optional frame). Drawing, picking and extents then go through the block.
//
// The block carries a handle of the drawing's handle seed and is found again by that handle; it
// lives as long as the dimension. Changing a point, the text or the style handle marks the
// dimension dirty, and so does any change of the style's variables (the values the block was
// built with are kept and compared before each frame).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "CADDimStyles.h"
#include "CADEntity.h"

class TCAD_Block;
class TMText_;

enum class TDimensionOption : uint8_t { doDimensionDirty = 1 };
using TDimensionOptions = TFlagSet<TDimensionOption>;

// How much room the arrows take along the dimension line, and which ends show a symbol without
// direction (a tick, a dot: the line is not pulled back there). NoDir1 is the end at E2 (the first
// measured point), NoDir2 the end at E1.
struct TDimArrowSpace {
    double Len = 0.0;
    bool NoDir1 = false;
    bool NoDir2 = false;
};

// Where the text centre sits: Along from E1 towards E2, Across along the extension direction.
struct TDimTextOffsets {
    double Along = 0.0;
    double Across = 0.0;
};

// The fit decision: low byte arrows outside, high byte text outside.
inline constexpr uint16_t kFitArrowsOutside = 0x0001;
inline constexpr uint16_t kFitTextOutside = 0x0100;

class TDimension_ : public TCAD_Entity {
  public:
    // Creates the dimension's block in the document's block table (none without a document).
    TDimension_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex, int32_t LayerID,
                int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                uint8_t EntityKind_ = EntityKind::Dimension, const std::string& Entityhandle = "");
    // Takes the dimension's block out of the table.
    ~TDimension_() override;

    // ---- fields ----
    // The block, found by handle when not known yet; null when the table has none of it.
    TCAD_Block* Block();
    const std::string& BlockHandle() const { return FBlockhandle; }
    const std::string& StyleHandle() const { return FStylehandle; }
    void SetStyleHandle(const std::string& Value);
    // The type word as the exchange format has it. Its low three bits say which dimension it is
    // (kDimTypeLinear, kDimTypeAligned) and follow the class: the setter, a copy and a load keep
    // them; the other bits (128: the text stands where the user put it) are stored as given.
    int16_t DimensionType() const { return FDimensionType; }
    void SetDimensionType(int16_t Value);
    static constexpr int16_t kDimTypeMask = 7;
    static constexpr int16_t kDimTypeLinear = 0;
    static constexpr int16_t kDimTypeAligned = 1;
    virtual int16_t TypeBits() const = 0;
    const TPoint3D& LineDefPoint() const { return Flinedefpt; }
    void SetLineDefPoint(const TPoint3D& Value);
    // World coordinates; every rebuild writes it.
    const TPoint3D& TextMidPoint() const { return Ftextmidpt; }
    void SetTextMidPoint(const TPoint3D& Value);
    double TextAngle() const { return FTextAngle; }
    void SetTextAngle(double Value);
    // Empty: the measured value alone; "<>" inside stands for the measured value.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    // The four corners of the text frame (OCS) after a rebuild.
    const TPointList& TextFramePoints() const { return FTextFramePoints; }
    TDimensionOptions DimOptions{TDimensionOption::doDimensionDirty};
    bool Dirty() const { return DimOptions.Contains(TDimensionOption::doDimensionDirty); }
    void MarkDirty() { DimOptions.Include(TDimensionOption::doDimensionDirty); }
    // Dirty, or the style's values differ from those the block was built with.
    bool NeedsRebuild() const { return Dirty() || StyleChangedSinceBuild(); }

    double ActualMeasurement() const { return GetActualMeasurement(); }

    // ---- the style and the text ----
    // The style of StyleHandle, else the drawing's default style; null without a document.
    const TCAD_DimStyle* Style() const;
    // The dimension text for a value: rounded half away from zero to DIMDEC places, written with
    // '.' whatever the locale (DIMDSEP is kept, not applied), then DIMPOST, the alternate value
    // and the dimension's own Text applied.
    virtual void FormatMeasurement(const TCAD_DimStyle& S, std::string& aText, double Value) const;
    // The number as the dimension texts write it: at most 15 significant digits, no trailing
    // zeros, '.' as separator; empty for a value that is not finite.
    static std::string FormatNumber(double Value);
    // False for the symbols without direction (ticks, dots, none); true for the built-in arrow
    // "00" and for a handle that names no block.
    static bool ArrowHasDirection(TCAD_Document* Doc, const std::string& BlockHandle);

    // Refills the block now (what drawing does when the dimension is dirty) and clears dirty.
    void Rebuild();

    // ---- the entity protocol ----
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void EnableLightning(bool Value) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    // The entity element with the dimension's own fields after the base's. Reading keeps the
    // dimension's own block (its content is rebuilt from the definition anyway) and refuses, with
    // false, values that are not numbers and a type word naming another kind of dimension.
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

    // ---- construction steps (public for the tests of the decision tables) ----
    virtual double GetActualMeasurement() const = 0;
    virtual TPoint3D GetDimensionDirection() const = 0;
    virtual TPoint3D GetExtensionDirection() const;
    // E1: where the dimension line meets the extension line of P3; E2: the one of P2.
    TPoint3D E1() const;
    virtual TPoint3D E2() const = 0;
    virtual const TPoint3D& MeasuredP2() const = 0;
    virtual const TPoint3D& MeasuredP3() const = 0;
    // Moves P2 and P3 (and what else a kind keeps) by the given shift.
    virtual void ShiftMeasuredPoints(const std::function<void(TPoint3D&)>& Shift) = 0;
    void GetArrowSpace(const TCAD_DimStyle& S, TDimArrowSpace& Space) const;
    virtual uint16_t GetFit(const TCAD_DimStyle& S, bool& TextInLine, double TextLength,
                            const TDimArrowSpace& Space) const;
    // The text length (first line width x 1.25) and ascent of a text of the block.
    static double TextLength(TMText_& T);
    static double TextAscent(TMText_& T);

  protected:
    virtual void RebuildBlock() = 0;
    void CalcExtents() override;
    // Adds a text to the block with the style's height and colour.
    TMText_* AddText(const TCAD_DimStyle& S, const std::string& aText, const TPoint3D& At,
                     const TPoint3D& Dir);
    // The shared drawing steps, in the block's list; Dd points from E2 towards E1.
    void AddDefinitionPoints(const TCAD_DimStyle& S);
    void AddExtensionLines(const TCAD_DimStyle& S);
    void AddArrowHeads(const TCAD_DimStyle& S, bool ArrowsOutside, const TPoint3D& Dd,
                       const TDimArrowSpace& Space);
    void AddDimensionLines(const TCAD_DimStyle& S, const TDimTextOffsets& Off, double T, bool TextInLine,
                           const TDimArrowSpace& Space, uint16_t Fit, const TPoint3D& Dd);
    void AddTextFrame(const TCAD_DimStyle& S);
    void BuildTextFrame(const TCAD_DimStyle& S, double T, const TPoint3D& TextDir, const TPoint3D& At);
    void AddLine(const TPoint3D& A, const TPoint3D& B, int16_t Col);
    void StoreTextMidPoint(const TPoint3D& OcsPoint);
    void SetPointField(TPoint3D& Field, const TPoint3D& Value);
    // The type word with the class's bits in place of the given ones.
    int16_t WithTypeBits(int16_t Value) const;
    // Reads a stored point: false, with the field unchanged, when a coordinate is not a number.
    static bool FinitePointFromXML(pugi::xml_node Node, TPoint3D& Field);

    TCAD_Block* FBlockPtr = nullptr;
    TPoint3D Flinedefpt{};
    TPoint3D Ftextmidpt{};
    double FTextAngle = 0.0;
    std::string FText;
    std::string FBlockhandle;
    std::string FStylehandle;
    int16_t FDimensionType = 0;
    TPointList FTextFramePoints;
    // Where the rebuild put the text centre (OCS).
    TPoint3D FTextPos{};

  private:
    // The style values the block was last built with.
    std::unique_ptr<TCAD_DimStyle> FBuiltStyle;
    bool StyleChangedSinceBuild() const;
};

// The dimension variables of two styles compared one by one (name and handle aside).
bool SameDimStyleValues(const TCAD_DimStyle& A, const TCAD_DimStyle& B);
