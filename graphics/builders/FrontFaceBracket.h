#pragma once

// The bracket on the front face of a member: a base plate across the channel with two upright
// ribs that carry a pin; N, Vy and Vz act on the pin axis. Draws the plate, ribs and pins, the
// result view, the load arrows and the chains and labels; the concrete, the pressure body and
// the load dimensions are the bracket base's.

#include "BracketAnbauteil.h"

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
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                        const TAddCircleFunc& AddCircle) override;
    void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                                const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
    void BuildMassketten3d(const TPositionGrafik& Position, const TDBRail* Rail,
                           TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                           const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                           const TNewConstruction& NewCon, bool DrawMassLinienUnten, const TArea& AreaBeton,
                           const TAddTextFunc& AddText, double dScrew, bool IsResult,
                           const TGetMassTextHeight& massTextHeight) override;
    void BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail* Rail,
                               TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                               const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                               const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                               const TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew,
                               bool IsResult, const TGetMassTextHeight& massTextHeight) override;
    void BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail* Rail,
                                TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                                const TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew,
                                bool IsResult, const TGetMassTextHeight& massTextHeight) override;
};
