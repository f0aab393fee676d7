#pragma once
// The three bracket kinds the drawing knows: each refines the same six slots of the bracket base
// (attachment, result view, loads, and the chains of the 3D, top and side views) and keeps its
// own shape helpers; the concrete, the pressure body and the load dimensions are the base's.
// One header for the three, since their slot lists are the same to the letter; each kind's
// drawing stays in its own source file.

#include <vector>

#include "BracketAnbauteil.h"

// The bracket on top of a slab: an angle standing on the concrete across the channel. Its base
// leg lies on the surface (on an optional pressure strip), held by a row of bolts; the upright
// leg rises at the front end, joined to the base leg by a fillet, and carries N, Vy and Vz.
// Draws the angle, its result view, the load arrows and the chains and labels; the concrete, the
// pressure body and the load dimensions are the bracket base's.
class TTopOfSlabBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // The angle's cross-section in the plane x = X0 as (y, z) pairs (x unused), one bulge per
    // point; the only arc is the fillet, which starts at FilletIndex (the fifth point, the
    // eleventh with the pressure strip's feet).
    struct TAngleOutline {
        std::vector<TPoint3D> YZ;
        TBulgelist Bulges;
        int FilletIndex = -1;
    };
    struct TAngleDimensions {
        double Ue = 0, d = 0, h = 0, t = 0, hp = 0;
        // Pressure strip: distance from the edge C1,1, width, and that edge's distance.
        double cp = 0, bp = 0, C11 = 0;
    };
    // The outline, or the outline enlarged by e on every side (the drawn edges).
    static TAngleOutline Outline(const TAngleDimensions& D, double e = 0.0);

    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                        const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TGrafikAdders& Adders) override;
    void BuildMassketten3d(const TChainInput& In) override;
    void BuildMassketten2dOben(const TChainInput& In) override;
    void BuildMassketten2dSeite(const TChainInput& In) override;
};

// The bracket on the front face of a member: a base plate across the channel with two upright
// ribs that carry a pin; N, Vy and Vz act on the pin axis. Draws the plate, ribs and pins, the
// result view, the load arrows and the chains and labels; the concrete, the pressure body and
// the load dimensions are the bracket base's.
class TFrontFaceBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // The plate-and-ribs profile in the plane y = Ue - d as (x, 0, z) with one bulge per point
    // (the four fillets at the feet of the ribs).
    struct TRibDimensions {
        double X0 = 0, b = 0, a = 0, tA = 0, h = 0;
    };
    struct TRibProfile {
        std::vector<TPoint3D> Points;
        TBulgelist Bulges;
    };
    // The profile, or the profile enlarged by e (the drawn edges).
    static TRibProfile Profile(const TRibDimensions& D, double e = 0.0);
    // Where each of the two pins starts along x; a pin reaches 2 tA through its rib.
    static std::vector<double> PinStarts(const TRibDimensions& D);

    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                        const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TGrafikAdders& Adders) override;
    void BuildMassketten3d(const TChainInput& In) override;
    void BuildMassketten2dOben(const TChainInput& In) override;
    void BuildMassketten2dSeite(const TChainInput& In) override;
};

// The general bracket: a flat plate across the channel on the concrete surface, held by a free
// list of bolts, perhaps standing on a pressure strip near the edge C1,1, loaded by N, Vy, Vz, Mx,
// My and Mz at one point of its upper face. It draws the plate in every view, the plate from above
// in the result view, the load and moment arrows, and its chains and load labels; the concrete,
// the pressure body and the clickable load dimensions are the bracket base's.
class TGeneralBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // 1: the plate as a section at x = X0 extruded along the channel, with its edges.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                        const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    // 2: the plate from above with pressure points, compression zone, pressure strip, channel
    // flanks and bolts.
    void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    // 3: arrows of N, Vz, Vy (always 100 long, the sign sets the direction), the moment arrows,
    // tolerance markers and the auxiliary lines through the load point.
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TGrafikAdders& Adders) override;
    // 4, 5, 6: the plate chains and load labels; 4 and 6 draw the concrete chains first, 5 draws
    // its own edge chains instead.
    void BuildMassketten3d(const TChainInput& In) override;
    void BuildMassketten2dOben(const TChainInput& In) override;
    void BuildMassketten2dSeite(const TChainInput& In) override;
};
