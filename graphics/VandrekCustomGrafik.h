#pragma once
// The design view of one position: it turns the position into the CAD document of its base view,
// group by group in a fixed order, keeps where the anchors and the load points stand along the
// channel, decides which construction a click means and reports it, and offers the highlight and
// zoom operations that the graphics window forwards from the input panels. The 3D, plan, side
// and result views derive from it (VandrekGrafiken.h).
//
// Every drawn element belongs to a construction with a sort order, and the sort orders are the
// vocabulary the input panels understand: load group 10, load labels 10000 + label number, load
// constructions 20000 + load number, channel 30, reinforcement 41 to 43, attachment 50, bolts 60,
// dimension chains 100 and above, load-label group 200, label backgrounds 201.
//
// The attachment part, the loads, the concrete and most dimension chains are drawn by the
// attachment-part builders (GrafikObjects.h), which this class creates per operation, hands its
// adders and frees at once.

#include <QRect>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AnbauteilFactory.h"
#include "ConstructionSortOrders.h"
#include "Grafik.h"
#include "GrafikObjects.h"
#include "GrafikTypes.h"
#include "PraxorCustomGrafik.h"
#include "PraxorTypeDefs.h"

class IUserDialogs;
class TPosition;
class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;
class TCustomLaststellung;

// Shown once when a position has more load points than the sort-order ranges can number.
inline constexpr int kTextZuvieleLasten = 29002200;

// A picture fits the whole drawing into its box: on a long channel a text of the usual height
// would print less than a millimetre high. No text is lower than this share of the member's
// largest extent (as the view shows it: the 3D view sees its texts aslant), so that a report's
// picture 168 mm wide prints it some 2 to 2.5 mm high and a window of the usual size shows it
// some 15 pixels high.
inline constexpr double kReadableShare = 1.0 / 60.0;

// One part of the stack between the concrete and the attachment of a stand-off installation: a
// nut or a washer standing at z with its height (mm).
struct TAbstandsmontagePart {
    bool Nut = false;
    double z = 0.0;
    double Height = 0.0;
};
// The stack that fills a gap g from the concrete surface up with nuts of height hn and washers of
// thickness hw: two nuts on two washers where they fit, else one nut, else washers only, the last
// washer taking up what is left.
std::vector<TAbstandsmontagePart> AbstandsmontageStack(double g, double hn, double hw);

// The outline (y, z) of a tension stirrup below the channel back at depth h: a U of half width
// cHalf whose legs reach the depth d below it, with the ends of an angled stirrup bent outwards
// over 7 ds (14 ds in the US modes, whose bending rules ask more) beyond the legs.
void TensionStirrupOutline(TPoint3DList& Points, double cHalf, double d, double h, double ds,
                           TProductMode Mode, TZugBuegelForm Form);

// The text of one load label: "Ng = 12.50 kN" in Europe, "ND = 5000 lbs" and "a = 11.811 in" in
// the US imperial mode; the position is named x for irregular loads and a otherwise.
std::string LastMassText(TLastMassWert Kind, TProductMode Mode, TLoadType LoadType, double Value);

class TVandrekCustomGrafik : public TPraxorCustomGrafik {
  public:
    enum TRotatePanStatus : uint8_t { rpsNone, rpsRotate, rpsPan };

    // Which construction wins a click that hit several: each sort order has a priority, the
    // later registered the higher.
    class TFangPriorities {
      public:
        void AddSortOrder(int32_t aSortOrder) { FDict[aSortOrder] = FCurrentPriority++; }
        void Clear() {
            FDict.clear();
            FCurrentPriority = 0;
        }
        int Count() const { return static_cast<int>(FDict.size()); }
        // The priority of a sort order; nothing when it is not registered.
        std::optional<int> PriorityOf(int32_t aSortOrder) const;
        // Keeps the winner and the nodes that belong to it (same sort order, or a parent with
        // the winner's sort order); false, list unchanged, when no node has a priority.
        bool ResolvePriorities(std::vector<TUniversalCADObject*>& aSelectedConstructions) const;

      private:
        std::map<int32_t, int> FDict;
        int FCurrentPriority = 0;
    };

    TVandrekCustomGrafik(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib, bool Antialiasing = true);
    ~TVandrekCustomGrafik() override;

    // ---- model ----
    // The position drawn (not owned; null draws nothing); the drawing is out of date afterwards.
    virtual void SetPosition(const TPosition* Value);
    const TPosition* Position() const { return FPositionModel; }
    // The catalogue tables (not owned).
    void SetCatalogues(const TDBRailsList* Rails, const TDBRailsLengthlist* RailLengths,
                       const TDBScrewslist* Screws, const TDBScrewConnectionlist* ScrewConnections);
    TShowMassketten ShowMassketten() const { return FShowMassketten; }
    void SetShowMassketten(TShowMassketten Value);
    bool IsErgebnisGrafik() const { return FIsErgebnisGrafik; }
    void SetIsErgebnisGrafik(bool Value);
    // The admissible utilisation (100, or 105 with the option) for the governing load position
    // of the result view.
    void SetAuslastungLimit(int Value) { FAuslastungLimit = Value; }
    bool RebuildPending() const { return FRebuildPending; }

    // ---- events and services ----
    TConstructionClicked OnConstructionClicked;
    TOnXPBarCollapsed OnXPBarCollapsed;
    // Where the refusal of a drawing goes (not owned; without one it is not shown).
    void SetDialogs(IUserDialogs* Dialogs) { FDialogs = Dialogs; }

    // The design view's part of the standard direction; the views add their own turns.
    void InitViewDirection() override;
    // The turns the last standard direction applied, in order (degrees).
    const std::vector<std::pair<TArtRotation, double>>& StandardRotations() const {
        return FStandardRotations;
    }

    // ---- rebuilding ----
    void Rebuild();
    void RebuildIfPending() {
        if (FRebuildPending) Rebuild();
    }
    // After an edit: the drawing again, the zoom kept.
    void UpdateGrafik();
    // Cancels zoom, pan and rotation, turns the view to its standard direction, zooms to all.
    void ResetView();

    // ---- mouse ----
    void EnablePanMode(bool aValue) override;
    void EnableRotateMode(bool aValue) override;
    TRotatePanStatus RotatePanStatus() const { return FRotatePanStatus; }
    // The cursor over the drawing: a hand over a construction while no tool is active.
    void MouseMoving(int X, int Y);
    void ConstructionsSelected(TCAD_Fang* Sender) override;
    // The click handling after the snap tool's ids are turned into nodes (reached by
    // ConstructionsSelected; tests call it with nodes of their choice).
    void HandleClickedConstructions(std::vector<TUniversalCADObject*> Nodes);

    // ---- highlight and zoom (all make the drawing current first) ----
    void UnSelect(bool aInvalidate) override;
    void HighlightConstruction(int32_t so);
    // A subject's zoom shows the subject's dimension chains and brings the subject into sight: a
    // view in which some of it can be seen stays as the engineer left it (opening an input bar or
    // an edit must not throw a chosen zoom away), any other is zoomed to the subject, the concrete
    // to the whole drawing. True when the view was zoomed.
    bool ZoomBeton();
    bool ZoomBewehrungQuer();
    bool ZoomBewehrungZug();
    bool ZoomSchiene();
    bool ZoomLasten();
    // The constructions of the attachment part or bracket with its bolts, loads, load labels and
    // its own dimensions, and the member's thickness and edges across the channel: what a
    // bracket's 3D picture in the reports frames (the member is cut off where it reaches further).
    TIntegerList AnbauteilConstructionIDs();
    // Brings the load aLastIndex with its labels into sight: the view is kept while they can all
    // be seen in it, else zoomed to them. True when it zoomed.
    bool ZoomAndHighlightLast(int32_t aLastIndex);
    // Whether the constructions lie wholly inside the view (false before the view can project).
    bool InSight(const TConstructionList& List);
    // Whether the constructions have something drawn and none of it lies inside the view (true
    // before the view can project, where nothing can be seen yet).
    bool OutOfSight(const TConstructionList& List);

    // ---- adders bound as callbacks of the builders ----
    void AddLastPfeil(const TPoint3D& P, const TPoint3D& D, int Length, int ColInx);
    void AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, int Color);

    // ---- what the last rebuild left ----
    const TLastMassList& LastMassList() const { return FLastMassList; }
    const TGenericDoubleList& AnkerList() const { return FAnkerList; }
    const TGenericDoubleList& LastList() const { return FLastList; }
    const TArea& AreaBeton() const { return FAreaBeton; }
    const TArea& AreaBewehrungFeld() const { return FAreaBewehrungFeld; }
    const TArea& AreaBewehrungQuer() const { return FAreaBewehrungQuer; }
    const TPoint3D& LastMaxPos() const { return FLastMaxPos; }
    const TDBRail* Rail() const { return FRail; }
    const TFangPriorities& Priorities() const { return FPriorities; }
    const std::vector<int32_t>& DontSelect() const { return FDontSelect; }
    const TCustomLaststellung* MaxLaststellung() const { return FMaxLaststellung; }
    // The named points this view's drawing registered in its last rebuild (its own: no other view
    // reads or clears them).
    const TVeryImportantPoints& ImportantPoints() const { return FPoints; }

    // ---- the operations a view refines ----
    virtual void BuildLight();
    virtual void BuildBeton();
    virtual void BuildMassketten();
    virtual void BuildLastMassketten();
    virtual void BuildBewehrung();
    virtual void BuildSchiene();
    virtual void BuildLasten();
    virtual void BuildAnbauteil();
    virtual void BuildSchrauben();
    // A text of that height, or higher where the drawing is so large that a picture fitting all
    // of it would print it too small to read: kReadableShare of the member's extent, which is
    // known once the drawing's areas are.
    double ReadableHeight(double Height) const;
    // The offset of the extension lines that the load builders draw, for a direction.
    virtual TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) = 0;
    // The concrete chains of the 3D view go to the lower side.
    virtual bool MassLinienUnten() { return false; }
    // Whether this view draws the clickable load labels, and whether it is a 2D view.
    virtual bool DrawsLastMassketten() const { return false; }
    virtual bool Is2DView() const { return false; }

  protected:
    // Turns the view about one axis and records the turn.
    void Turn(TArtRotation Axis, double Degrees);
    // The turns of the standard view direction as InitViewDirection gives them, found without
    // turning the view.
    std::vector<std::pair<TArtRotation, double>> StandardTurns();
    // A new top-level group with a sort order, made current (its constructions follow).
    TUniversalCADObject* NewGroup(const std::string& aName, int32_t aSortOrder);
    // The position as the drawing reads it; null without a position.
    const TPositionGrafik* PositionGrafik() const { return FPosition ? &*FPosition : nullptr; }
    TChannelPosition ChannelPosition() const;
    TGrafikAdders Adders();
    // The builder of the channel position for those operations, with this view's build context.
    std::unique_ptr<TCustomAnbauteil> Builder(TAnbauteilSlots Slots) const;
    // The diameter the dimension chains draw the bolt with.
    double ChainScrewDiameter(TProductMode Mode) const;
    const TDBScrewslist* ScrewDB() const { return FScrewDB; }
    const TDBScrewConnectionlist* ScrewConnectionDB() const { return FScrewConnectionDB; }
    bool IsRippeUnten() const { return FPosition && FPosition->IsRippeUnten(); }
    bool IsRippeSeitlich() const { return FPosition && FPosition->IsRippeSeitlich(); }

    // ---- reinforcement bars (VandrekBewehrung.cpp) ----
    // Bars are cylinders (circles with a thickness), bends are tipless curved arrows about the
    // bend centre; every piece goes into the current construction with the texture "Bewehrung".
    // The bend radius of a bar of radius r.
    static double MandrelRadius(double r);
    // A straight piece along the unit vector D from P.
    void AddBarSegment(const TPoint3D& P, const TPoint3D& D, double L, double r);
    // The bend at corner B between the legs BA and BC, about the centre M in the plane normal N.
    void AddBarBend(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C, const TPoint3D& M,
                    const TPoint3D& N, double r);
    // The straight piece from S up to the corner B and the bend there (with Last also the piece on
    // to C); answers where the next straight piece starts.
    TPoint3D AddBarCorner(const TPoint3D& S, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                          bool Last, double r);
    // A whole bent bar through its corner points.
    void AddBarPolyline(const TPoint3DList& Points, double r);
    // A stirrup outline in the y-z plane (x = 0).
    void GetStirrupPoints(TPoint3DList& Points, double Ca, double Cb, double E, double R) const;
    // The shear reinforcement has supplementary stirrups.
    bool HasQuerZulage() const;
    void BuildBewehrungFeld();
    void BuildBewehrungZug();
    void BuildBewehrungQuer();

    // ---- bolt assemblies (VandrekSchrauben.cpp) ----
    // What every bolt of the position shares, found once per drawing.
    struct TBoltData {
        TScrewType Type = stnone;
        double D = 10.0;  // shank diameter
        double Ls = 0.0;  // shank length from the head's seat
        double w = 0.0;   // head width along the channel
        TPoint3DList HeadOutline;
        TBulgelist HeadBulges;
        double px = 0.0, py = 0.0, pz = 0.0;  // the box head without an outline
        double hn = 0.0, rn = 0.0;            // nut height and corner radius
    };
    // A closed outline moved to Position (in the plane of Extrusion) and extruded over Thickness,
    // both ends pulled in by Offset; null for fewer than two points.
    TLWPolyline_* AddExtrudedOutline(const TPoint3DList& Points, const TBulgelist& Bulges,
                                     const TPoint3D& Position, const TPoint3D& Extrusion, double Thickness,
                                     double Offset);
    void AddBoltHead(const TBoltData& Bolt, const TPoint3D& P);
    void AddBoltShank(const TBoltData& Bolt, const TPoint3D& P);
    void AddNut(const TBoltData& Bolt, const TPoint3D& P, double Height);
    void AddWasher(const TPoint3D& P, double R1, double R2, double Height);

  private:
    void ClearScene();
    void InitData();
    void InitRail();
    void InitLastList();
    void InitAreas();
    // The number of load labels BuildLastMassketten would draw.
    int64_t LastMassCount() const;
    void RefuseTooManyLoads();

    // ---- load labels (VandrekLastMassen.cpp) ----
    // One load point as its labels name it: its number, the stored load, its place along the
    // channel (product-mode value) and whether the labels state that place.
    struct TLabelledLoad {
        int Index = 0;
        const TLoad* Load = nullptr;
        double Pos = 0.0;
        bool WithPos = false;
    };
    std::vector<TLabelledLoad> LabelledLoads() const;
    // The labels of one load with their backgrounds; m counts the labels drawn. Answers the texts.
    std::vector<TMText_*> AddLastMassen(const TLabelledLoad& Load, int& m);
    TMText_* AddLastMass(TLastMassWert Kind, int l, int& m, double Value);
    // Where load i stands as its label states it, in the position's length unit: the entered
    // place, or in the result view the place of the governing load position, where its arrow is.
    double LabelledLoadPosition(int i, double entered) const;
    // Whether every load's labels stand beside its neighbours' along the channel, as drawn.
    bool LabelsStandApart(const std::vector<std::vector<TMText_*>>& Loads);
    // The loads (indices into Loads) with the largest tension, shear and longitudinal shear.
    std::vector<size_t> GoverningLoads(const std::vector<TLabelledLoad>& Loads) const;
    // The note in the picture that only Labelled of the Loads carry labels, beyond the labels.
    void AddLabelNote(const std::vector<TMText_*>& Labels, int Labelled, int Loads);
    // The origin of the load arrows on top of the attachment (model millimetres).
    TPoint3D LoadOrigin() const;
    void UpdateLastMaxPos(const TPoint3D& Q);
    bool IsNeverSelected(const TUniversalCADObject* Node) const;
    TUniversalCADObject* FindNodeByID(int32_t ID) const;
    void FindSortOrders(const std::vector<int32_t>& SortOrders, TConstructionList& List);
    // Zooms to the constructions when they are out of sight; true when it zoomed.
    bool BringIntoSight(const TConstructionList& List);
    // The box of the constructions' drawn extents on screen (pixels, y down); nothing before the
    // view can project or when nothing of them is drawn.
    std::optional<QRect> ScreenBox(const TConstructionList& List);

    TVeryImportantPoints FPoints;
    TLastMassList FLastMassList;
    TPoint3D FLastMaxPos{};
    TPoint3D FLastMassMax{}, FLastMassMin{};
    TFangPriorities FPriorities;
    std::vector<int32_t> FDontSelect;
    bool FRebuildPending = true;
    TShowMassketten FShowMassketten{smBeton, smRest};
    bool FIsErgebnisGrafik = false;
    const TPosition* FPositionModel = nullptr;
    std::optional<TPositionGrafik> FPosition;
    const TDBRailsList* FRailDB = nullptr;
    const TDBRailsLengthlist* FRailLengthDB = nullptr;
    const TDBScrewslist* FScrewDB = nullptr;
    const TDBScrewConnectionlist* FScrewConnectionDB = nullptr;
    const TDBRail* FRail = nullptr;
    TGenericDoubleList FAnkerList;
    TGenericDoubleList FLastList;
    TArea FAreaBeton, FAreaBewehrungFeld, FAreaBewehrungQuer;
    // The largest of the member's length, width and thickness as drawn (mm).
    double FDrawnExtent = 0.0;
    TRotatePanStatus FRotatePanStatus = rpsNone;
    const TCustomLaststellung* FMaxLaststellung = nullptr;
    int FAuslastungLimit = 100;
    IUserDialogs* FDialogs = nullptr;
    // The load count last refused, so that an edit that leaves it unchanged does not ask again.
    int64_t FRefusedLoadCount = -1;
    bool FHandCursor = false;
    std::vector<std::pair<TArtRotation, double>> FStandardRotations;
    bool FRecordTurnsOnly = false;
};
