#pragma once
// Hatches (kind 20): a region of the hatch's plane bounded by boundary paths, each an entity
// list of lines, arcs, ellipses, lightweight polylines and splines. A hatch is either filled
// solid through the GLU tessellator or covered by families of parallel pattern lines with dashes,
// which it computes into its own entity list whenever it changes. The boundary style (Flag75: 0
// normal, 1 outer, 2 ignore) chooses which paths take part.
//
// Each path list carries the drawing format's boundary flags in its ListFlag: value 1 external,
// 16 outermost. Arcs and ellipses of a path run counter-clockwise only with QZFlag 0x80.

#include <memory>
#include <string>
#include <vector>

#include "CADEntityList.h"
#include "CADPoint.h"
#include "DrawTypes.h"
#include "VectorPool.h"

using TCAD_EntityListArray = std::vector<std::unique_ptr<TCAD_EntityList>>;
using THatchPatternDataArray = std::vector<THatchpatterndata>;

// Dashes of one piece of a pattern line stop after this many elements; the rest of the piece is
// drawn solid, so that a pattern far too fine for its region still covers it.
inline constexpr int kMaxDashElements = 1000;
// A family that would need more lines than this across its boundary (a spacing absurdly small
// for the region) is left out rather than filling memory.
inline constexpr long kMaxPatternLines = 100000;

// Fills the contours (one polygon, odd winding) twice: facing Normal, then facing away from it,
// so that both faces show. The caller has a context current. Answers the tessellator's error as
// "<number>: <text>" (the last one it reported), empty when there was none; the error never
// leaves the tessellator's callbacks as an exception.
std::string TessellateContours(const TKonturlistcollection& Contours, const TPoint3D& Normal, bool Textured);

class THatch_ : public TPoint_ {
  public:
    THatch_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_,
            int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_, const std::string& NameStr_,
            double Angle_, const TPoint3D& P1_, uint8_t SolidFill_, uint8_t EntityKind_ = EntityKind::Hatch,
            const std::string& Entityhandle = "");
    ~THatch_() override;

    // ---- boundary paths ----
    const TCAD_EntityListArray& PathListArray() const { return FPathlistarray; }
    // Takes the lists (the hatch owns them), then notifies.
    void SetPathListArray(TCAD_EntityListArray Value);
    // A new empty path list with the given boundary flags, owned by the hatch; no notification,
    // so that a caller can fill it first and then call NotifyChange.
    TCAD_EntityList& AddPath(int32_t ListFlag);
    // One closed point array per path, in path order.
    const std::vector<TPointList>& PointListArray() const { return FPointListarray; }

    // ---- pattern and flags ----
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    double Flag41() const { return FFlag41; }
    void SetFlag41(double Value);
    double Flag47() const { return FFlag47; }
    void SetFlag47(double Value);
    double Flag52() const { return FFlag52; }
    void SetFlag52(double Value);
    bool SolidFill() const { return FSolidFill; }
    void SetSolidFill(bool Value);
    bool Flag71() const { return FFlag71; }
    void SetFlag71(bool Value);
    uint8_t Flag75() const { return FFlag75; }
    void SetFlag75(uint8_t Value);
    uint8_t Flag76() const { return FFlag76; }
    void SetFlag76(uint8_t Value);
    uint8_t Flag77() const { return FFlag77; }
    void SetFlag77(uint8_t Value);
    uint8_t Flag78() const { return FFlag78; }
    void SetFlag78(uint8_t Value);
    const TPointList& SeedPoints() const { return FSeedPoints; }
    void SetSeedPoints(const TPointList& Value);
    const THatchPatternDataArray& PatternLineData() const { return FPatternLineData; }
    void SetPatternLineData(const THatchPatternDataArray& Value);
    // Handles of the source boundary objects; none until given.
    const std::vector<std::string>* SourceBoundaries() const { return FSourceBoundaries.get(); }
    void SetSourceBoundaries(std::unique_ptr<std::vector<std::string>> Value);

    // The generated pattern lines and dots (list type eltHatchlist).
    TCAD_EntityList& HatchEntities() { return *FHatchentities; }
    // The last error the tessellator reported while filling, empty when the last fill had none.
    const std::string& TessellationError() const { return FTessellationError; }

    // Rebuild the derived data; NotifyChange runs both.
    void UpdateBoundaryPoints();
    void UpdatePatternLines();
    // The polygon chained from the paths the boundary style takes part.
    TPointList BuildBoundaryChain() const;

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
    bool IsIntersection(const TWinPoint&, int, const TFangContextInfo&, TFangResult&) override {
        return false;
    }

  protected:
    void CalcExtents() override;

  private:
    struct TFamily;
    void EmitPatternSegments(TPointList& X, const TPointList& Containment, const TFamily& F);
    void EmitDashes(const TPoint3D& Q, const TPoint3D& Q2, const TFamily& F);
    void AddPatternLine(const TPoint3D& A, const TPoint3D& B);
    void AddPatternPoint(const TPoint3D& P);
    void FillSolid();

    TCAD_EntityListArray FPathlistarray;
    std::string FName;
    std::vector<TPointList> FPointListarray;
    double FFlag41 = 0.0;
    double FFlag47 = 0.0;
    double FFlag52 = 0.0;
    bool FSolidFill;
    bool FFlag71 = false;
    uint8_t FFlag75 = 0;
    uint8_t FFlag76 = 0;
    uint8_t FFlag77 = 0;
    uint8_t FFlag78 = 0;
    TPointList FSeedPoints;
    THatchPatternDataArray FPatternLineData;
    std::unique_ptr<std::vector<std::string>> FSourceBoundaries;
    std::unique_ptr<TCAD_EntityList> FHatchentities;
    std::string FTessellationError;
    // Attributes of the generated entities, taken once per rebuild.
    int32_t FPieceLayer = 0;
    int32_t FPieceLType = 0;
};
