#pragma once

// What every bracket drawing shares: the concrete with its chamfer, the pressure body under the
// bracket and the bracket labels.
//
// The view creates this class itself for the load dimensions (7, 8) and for the concrete (9 to
// 11) of the general and top-of-slab brackets; the three bracket builders inherit those slots and
// draw their own bracket, loads and chains (1 to 6) with the protected helpers below.
//
// Geometry is built in millimetres from the European copies of the model, whatever the product
// mode; only the texts use the mode's values and units.

#include <string>
#include <vector>

#include "GrafikObjects.h"

class TBracket;

class TBracketAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;

    // 0: the pressure body of the design load case under the plate, drawn into the construction
    // the view has open.
    void BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                           const TGrafikAdders& Adders) override;
    // 7, 8: a clickable load label, always beside the bracket.
    void DrawLastMass3D(const TLastMass& aLastMass, const std::string& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TGrafikAdders& Adders) override;
    void DrawLastMass2D(const TLastMass& aLastMass, const std::string& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TGrafikAdders& Adders) override;
    // 9, 10, 11: the member; the general and the top-of-slab bracket cut the chamfer along C1,1.
    void BuildBetonOben(const TPositionGrafik& Position, const TArea& AreaBeton, bool DrawDeckeWhenRippeUnten,
                        bool DrawDeckeWhenRippeSeite, const TGrafikAdders& Adders) override;
    void BuildBetonSeite(const TPositionGrafik& Position, const TArea& AreaBeton,
                         bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                         const TGrafikAdders& Adders) override;
    void BuildBeton3D(const TPositionGrafik& Position, const TDBRail* Rail, const TArea& AreaBeton,
                      bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                      const TGrafikAdders& Adders) override;

    // A general or top-of-slab bracket on a member with the edge C1,1: its concrete is cut by the
    // chamfer (of any size, 0 included).
    static bool IsChamferedBracket(const TPositionGrafik& Position);
    // The result view's bolt numbers 1, 2, ..., in the order of the bolt list, which the report's
    // load-point table follows: each on the plate just in front of its bolt symbol, TextHeight high,
    // in the plane of the plate (into the construction open), kept with its bolt.
    static void AddResultBoltNumbers(const TPositionGrafik& Position, const TDBRail* Rail,
                                     const TGenericDoubleList& Lastlist, double TextHeight,
                                     const TGrafikAdders& Adders);

  protected:
    // Bolt i's number at At (attachment 2, in the plane of the plate), kept with the bolt's axis
    // at x from the channel's face up to At's height: the number stays nearest its own bolt, as
    // the load table numbers them.
    static void AddBoltNumber(const TGrafikAdders& Adders, int i, double x, const TPoint3D& At,
                              double Height);
    // The load-arrow steps of the front-face and top-of-slab brackets, each skipped where the view
    // offers no adder: a construction to draw into, an arrow (only the load's sign counts: every
    // arrow is 100 long) and the offset of a chain's guide lines in a direction.
    struct TLoadArrowAdders {
        const TGrafikAdders& Adders;
        void Con(const char* Name, int32_t So) const {
            if (Adders.NewCon) Adders.NewCon("", Name, So, true);
        }
        void Arrow(const TPoint3D& P, const TPoint3D& D, double F, int Colour) const {
            if (Adders.AddPfeil) Adders.AddPfeil(P, D, GetArrowLength(F, 0), Colour);
        }
        TPoint3D Offset(const TPoint3D& Dir) const {
            return Adders.GetMaszHilfslinie ? Adders.GetMaszHilfslinie(Dir) : TPoint3D{};
        }
    };

    // ---- the values every bracket drawing reads (mm, European copies) ----
    struct TBracketMasse {
        double X0 = 0;                  // left plate edge
        double b = 0;                   // plate width along the channel
        double d = 0;                   // plate depth across it
        double Ue = 0;                  // rear overhang behind the channel axis
        double h = 0;                   // bracket height (top-of-slab), rib height (front-face)
        double a = 0;                   // rib spacing (front-face)
        double x1 = 0, y1 = 0, z1 = 0;  // load point offsets
        double bp = 0, cp = 0, hp = 0;  // pressure strip: width, distance from C1,1, height
        double Phase = 0;               // chamfer of the edge C1,1
        double t = 0;                   // plate thickness (attachment thickness)
        double zt = 0;                  // t + hp: the plate's upper face
        double zA = 0;                  // stand-off distance
        double C11 = 0, C21 = 0;        // edge distances, 500 where the member continues
        double SL = 0, SR = 0;          // channel ends
        double Ueberstand = 0;          // channel end length without loads
        double w = 0;                   // profile width
        bool Druckleiste = false;       // the loads' pressure-strip flag
        int Bolts = 0;                  // number of bolts
    };
    // X0 is the first Lastlist value (0 for an empty list) less bolt 0's x; without a bolt the
    // plate stands where its start puts it (SL + startX). A missing rail reads 0 for w and the
    // end length.
    static TBracketMasse Masse(const TPositionGrafik& Position, const TDBRail* Rail,
                               const TGenericDoubleList& Lastlist);
    // Bolt i's x from the left plate edge: mm (European copy), and in the mode's unit for texts;
    // 0 for a bolt that does not exist.
    static double BoltXEU(const TPositionGrafik& Position, int i);
    static double BoltXMode(const TPositionGrafik& Position, int i);

    // Where the tolerance markers of a bracket's loads end along the channel: the usable length
    // SL + end length to SR - end length, clipped to the outermost load points plus the tolerance
    // when the shift range of a bracket is on. HasLoads false (no markers) for an empty Lastlist.
    struct TLoadRange {
        double lo = 0, hi = 0;      // usable range
        double xmin = 0, xmax = 0;  // outermost load points
        bool HasLoads = false;
    };
    static TLoadRange LoadRange(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist);
    // The two markers of one load direction: from xmin to lo when xmin > lo and from xmax to hi
    // when xmax < hi, at the given y and z. Nothing without loads or without the adder.
    static void AddToleranzMarkers(const TLoadRange& Range, double y, double z, const TPoint3D& dP2,
                                   int Color, const TAddLastToleranz& alt);

    // ---- texts ----
    // A product-mode value in the position's length, force or moment format ("20 mm").
    static std::string LengthText(const TPositionGrafik& Position, double ModeValue);
    static std::string ForceText(const TPositionGrafik& Position, double ModeValue);
    static std::string MomentText(const TPositionGrafik& Position, double ModeValue);

    // ---- chains and labels: each opens its own construction with NewCon('', name, order, True) ----
    // AddMassKette(P1, P2, Dir, Anchor, Off1, Off2), then the text where the chain said.
    static void Chain(const TGrafikAdders& Adders, const std::string& aConstr, int32_t aSortOrder,
                      const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Dir, const std::string& aText,
                      int aFlag71, double Off1 = 150, double Off2 = 150,
                      TMassTextAnchorMode Anchor = amMiddle);
    // A load label: AddMassText at P, then the text's colour index.
    static void Label(const TGrafikAdders& Adders, const std::string& aConstr, int32_t aSortOrder,
                      const TPoint3D& P, const std::string& aText, int aFlag71, int aColor);
    // The numbers 1, 2, ... of the bolts at (X0 + x_i, -dScrew - 10, z), into the construction open,
    // each kept with its bolt.
    static void AddBoltNumbers(const TPositionGrafik& Position, double X0, double dScrew, double z,
                               const TGrafikAdders& Adders);

    // ---- bracket bodies ----
    // Appends the two feet a plate stands on when hp > 0, as (y, z) pairs enlarged by e: the
    // foot over the channel from y = -36 and the pressure strip from cp - C11 to cp - C11 + bp.
    static void AppendFeet(const TBracketMasse& m, double e, std::vector<TPoint3D>& YZ);
    // A cross-section at x = X0 given as (y, z) pairs, extruded along X+ by b: the body (colour
    // 3, QZFlag 7, texture "Anbauteil"), then the same outline enlarged by 0.05 as its edges
    // (colour 7, X0 - 0.05, thickness b + 0.1, untextured). Bulges per point, zeros when empty.
    static void AddPlateSection(double X0, double b, const std::vector<TPoint3D>& YZ,
                                const std::vector<TPoint3D>& YZEnlarged, const TBulgelist& Bulges,
                                const TAddPolyFunc& apf);
    // A closed polyline whose world points are first turned into the object coordinate system of
    // Extrusion.
    static TLWPolyline_* AddWorldPoly(const TAddPolyFunc& apf, int Col, const TPoint3D& Extrusion,
                                      const std::vector<TPoint3D>& World, const TBulgelist& Bulges,
                                      double Thickness);
    // A curved moment arrow about Axis through Centre (world), turned over for a negative moment.
    static void AddMomentArrow(const TAddRoundArrowFunc& AddRoundArrow, double Moment, const TPoint3D& Axis,
                               const TPoint3D& Centre, double StartAngle, double EndAngle, int Color);
    // A line with line type 1 at the given line-type scale.
    static TLine_* AddDashedLine(const TAddLineFunc& ali, const TPoint3D& P1, const TPoint3D& P2, int Width,
                                 double Scale);
    // The three dashed auxiliary lines Q -+ 100 along x, y and z (scale 0.1), into the
    // construction open.
    static void AddAuxiliaryLines(const TAddLineFunc& ali, const TPoint3D& Q);

    // ---- result view (plate seen from above) ----
    // The plate face over x X0..X0 + b, y Ue - d..Ue at z = 0 (colour 9, QZFlag 7).
    static void AddResultPlateFace(const TBracketMasse& m, const TAddPolyFunc& AddPoly);
    // The plate border at z = 2 (colour 7, width 2), left-rear corner first, clockwise.
    static void AddResultPlateBorder(const TBracketMasse& m, const TAddLineFunc& AddLine);
    // The design pressure points as dots at z = 2, then the compression zone through them (colour
    // 253) when there are more than two and they span a plane.
    static void AddPressurePoints(const TPositionGrafik& Position, const TBracketMasse& m,
                                  const TGrafikAdders& Adders);
    // The bolts as two rings and a cross each at X0 + x_i on the channel axis.
    static void AddBoltSymbols(const TPositionGrafik& Position, const TBracketMasse& m,
                               const TGrafikAdders& Adders);
};
