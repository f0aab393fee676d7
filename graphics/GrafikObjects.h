#pragma once
// The builders that draw everything that depends on how the loads reach the channel: the
// attachment part or bracket, the concrete member around it, the load arrows, the dimension
// chains and the clickable load dimensions.
//
// A builder holds no drawing state and owns nothing: the view creates one, calls one operation
// with the position, the channel's catalogue row and its adders, and frees it. Everything goes
// through the adders it is handed, so one builder serves the 3D view and all 2D views. What a
// builder is given at creation is its view's build context: the points the view's own drawing
// registered in this rebuild (the load origin), and the random source of the broken concrete
// edges, so that a test can fix the points.
//
// Coordinates are model millimetres: x along the channel (centre 0), y across it towards the edge
// C1,2, z up with the concrete below z = 0. Geometry comes from the European stored values
// (GrafikTypes.h); only the texts of dimension chains use the product mode's values and units.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CommonTypeDefs.h"
#include "Grafik.h"
#include "GrafikTypes.h"
#include "Grafiken.h"
#include "PointTypes.h"
#include "PraxorTypeDefs.h"

class TCustomGrafik;
class TCAD_Entity;
class TDBRail;
class TPoint3DList;
class TUniversalCADObject;
class TLine_;
class TLWPolyline_;
class TSolid_;
class TCircle_;
class TMText_;
class TRoundArrow_;

// ---- how a builder reaches its view (each bound to a method of the view) ----
using TNewConstruction = std::function<TUniversalCADObject*(
    const std::string& aGroup, const std::string& aConstr, int32_t aSortOrder, bool aShellfang)>;
using TAddLineFunc =
    std::function<TLine_*(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth)>;
using TAddPolyFunc =
    std::function<TLWPolyline_*(int Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                                const TBulgelist& Bulges, double Thickness, int16_t Flag70)>;
using TAddSolidFunc = std::function<TSolid_*(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_)>;
using TAddCircleFunc = std::function<TCircle_*(const TPoint3D& Extrusion, double Thickness, double Angle,
                                               const TPoint3D& P1, double Radius)>;
using TAddTextFunc =
    std::function<TMText_*(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                           int Flag71, double Textheight, double Angle)>;
using TAddMassKetteFunc =
    std::function<TPoint3D(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                           TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2)>;
using TAddMassTextFunc = std::function<TMText_*(const TPoint3D& P, const std::string& aText, int aFlag71)>;
using TGetMassTextHeight = std::function<double()>;
using TAddPfeilFunc = std::function<void(const TPoint3D& P, const TPoint3D& D, int Length, int ColInx)>;
using TAddRoundArrowFunc = std::function<TRoundArrow_*(
    const TPoint3D& Extr, int ASegments, double AStartAngle, double AEndAngle, double ARadius,
    double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_)>;
using TAddLastToleranz =
    std::function<void(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, int Color)>;
using TGetMaszHilfslinie = std::function<TPoint3D(const TPoint3D& Dir)>;
// Keeps a text with the thing it names, the segment A-B (TCustomGrafik::PinText).
using TPinTextFunc = std::function<void(const TMText_* Text, const TPoint3D& A, const TPoint3D& B)>;
// TConstructionClicked (raised by the view after a click, never handed to builders) is the one of
// the graphics window's contract (Grafik.h).

// The adders of the base view, bound; the design view adds its own load arrows, tolerance
// markers and auxiliary-line direction. Every drawing operation of a builder takes this one bundle
// and uses the adders it needs, so that an operation that needs one more adder changes no caller.
struct TGrafikAdders {
    TNewConstruction NewCon;
    TAddLineFunc AddLine;
    TAddPolyFunc AddPoly;
    TAddSolidFunc AddSolid;
    TAddCircleFunc AddCircle;
    TAddTextFunc AddText;
    TAddMassKetteFunc AddMassKette;
    TAddMassTextFunc AddMassText;
    TGetMassTextHeight MassTextHeight;
    TAddRoundArrowFunc AddRoundArrow;
    TAddPfeilFunc AddPfeil;
    TAddLastToleranz AddLastToleranz;
    TGetMaszHilfslinie GetMaszHilfslinie;
    TPinTextFunc PinText;

    // NewCon is bound to AddConstruction (a new group whenever one is named).
    static TGrafikAdders Of(TCustomGrafik& View);
};

// What a view hands to the dimension-chain operations (4, 5, 6) of its builder, in one bundle, so
// that a chain that needs one more value changes no caller.
struct TChainInput {
    const TPositionGrafik& Position;
    const TDBRail* Rail = nullptr;  // the channel's catalogue row; null where the catalogue has none
    TShowMassketten ShowMassketten;
    const TGenericDoubleList& LastList;  // the load points along the channel (mm, centre 0)
    bool DrawMassLinienUnten = false;    // 3D: the chains along the member's lower edge
    TArea AreaBeton;                     // the concrete in the plane of the channel
    double dScrew = 0;                   // the bolt diameter the bolt numbers are placed for
    bool IsResult = false;               // drawn for the result view
    const TGrafikAdders& Adders;
};

// ---- the builder base ----

class TVeryImportantPoints;

class TCustomAnbauteil {
  public:
    // Without points, the builder reads none and uses its default points.
    explicit TCustomAnbauteil(TRandomTenths& Random = DefaultRandomTenths(),
                              const TVeryImportantPoints* Points = nullptr)
        : FRandom(&Random), FPoints(Points) {}
    explicit TCustomAnbauteil(const TVeryImportantPoints& Points)
        : TCustomAnbauteil(DefaultRandomTenths(), &Points) {}
    virtual ~TCustomAnbauteil() = default;
    TCustomAnbauteil(const TCustomAnbauteil&) = delete;
    TCustomAnbauteil& operator=(const TCustomAnbauteil&) = delete;

    // The twelve drawing operations. The base draws the concrete dimension chains (4 to 6); every
    // other operation does nothing here and is refined by the builder of its channel position.
    // Each draws through the view's adders it is handed; an adder left empty draws nothing.
    // 0: the pressure area under a bracket.
    virtual void BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                   const TGrafikAdders& Adders);
    // 1: the attachment part or bracket.
    virtual void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders);
    // 2: the attachment in the result view.
    virtual void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                        const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders);
    // 3: the load arrows.
    virtual void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail,
                             const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders);
    // 4, 5, 6: the dimension chains of the 3D, the 2D top and the 2D side view. The base draws
    // the concrete chains (thickness and edge distances) when smBeton is shown.
    virtual void BuildMassketten3d(const TChainInput& In);
    virtual void BuildMassketten2dOben(const TChainInput& In);
    virtual void BuildMassketten2dSeite(const TChainInput& In);
    // 7, 8: one clickable load dimension in the 3D and in a 2D view; widens LastMassMax/Min by it.
    virtual void DrawLastMass3D(const TLastMass& aLastMass, const std::string& aText,
                                const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                const TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                const TGrafikAdders& Adders);
    virtual void DrawLastMass2D(const TLastMass& aLastMass, const std::string& aText,
                                const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                const TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                const TGrafikAdders& Adders);
    // 9, 10, 11: the concrete member in the top, the side and the 3D view.
    virtual void BuildBetonOben(const TPositionGrafik& Position, const TArea& AreaBeton,
                                bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                                const TGrafikAdders& Adders);
    virtual void BuildBetonSeite(const TPositionGrafik& Position, const TArea& AreaBeton,
                                 bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                                 const TGrafikAdders& Adders);
    virtual void BuildBeton3D(const TPositionGrafik& Position, const TDBRail* Rail, const TArea& AreaBeton,
                              bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                              const TGrafikAdders& Adders);

    // ---- shared routines of the builders ----
    // Number formats of the position's product mode with a blank and the unit appended:
    // "0.## kN" / "0 lbs", "0.## mm" / "0.### in", "0.## kNm" / "0 lb-in".
    static std::string GetForceFormat(const TPositionGrafik& Position);
    static std::string GetLengthFormat(const TPositionGrafik& Position);
    static std::string GetMomentFormat(const TPositionGrafik& Position);
    // A value in one of those formats: the number by the mask, then the blank and the unit.
    static std::string FormatWithUnit(const std::string& Format, double Value);
    // Round(Value x Factor), but at least 100 long in the value's direction (0 gives 100).
    static int GetArrowLength(double Value, double Factor);
    // The arrow of a load: none (0) for a load of 0, which acts in no direction; otherwise
    // GetArrowLength. Placements beside the arrow keep using GetArrowLength.
    static int LoadArrowLength(double Value, double Factor);
    // Widens MaxPoint/MinPoint by the entity's world extents.
    static void GetEntityExtents(TCAD_Entity* Entity, TPoint3D& MaxPoint, TPoint3D& MinPoint);
    // The faces of a concrete edge between two parallel point lists, in a construction of their
    // own, each a solid of colour 7 with the edge texture.
    static void BuildBetonkante(const TPoint3DList& ListA, const TPoint3DList& ListB,
                                const std::string& aConstr, int32_t aSortOrder, const TGrafikAdders& Adders);

  protected:
    // Where the broken concrete edges take their offsets from.
    TRandomTenths& Random() const { return *FRandom; }
    // The origin of the load arrows on top of the attachment as the view registered it in this
    // rebuild; (0, 0, 0) without one.
    TPoint3D LoadOrigin() const;

  private:
    TRandomTenths* FRandom;
    const TVeryImportantPoints* FPoints;
};

// ---- the important-point registry ----
// Named drawing points through which the view's own drawing hands positions to the builders
// (1 to 4: reinforcement points, 5: the load origin). Each view keeps its own as part of its build
// context and clears it when it rebuilds: the window's four views and the printout's pictures are
// built one after the other, and none reads a point another view registered.
class TVeryImportantPoints {
  public:
    void Clear() { FPoints.clear(); }
    // Adds or replaces.
    void AddVIP(int aKey, const TPoint3D& aValue) { FPoints[aKey] = aValue; }
    // False, with aValue untouched, when no point has that id.
    bool GetVIP(int aKey, TPoint3D& aValue) const;
    int Count() const { return static_cast<int>(FPoints.size()); }

  private:
    std::map<int, TPoint3D> FPoints;
};

// Ids of the registry.
inline constexpr int kVIPLastUrsprung = 5;  // origin of the load arrows on top of the attachment
