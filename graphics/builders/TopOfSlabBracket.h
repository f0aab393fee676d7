#pragma once

// The bracket on top of a slab: an angle standing on the concrete across the channel. Its base
// leg lies on the surface (on an optional pressure strip), held by a row of bolts; the upright
// leg rises at the front end, joined to the base leg by a fillet, and carries N, Vy and Vz.
// Draws the angle, its result view, the load arrows and the chains and labels; the concrete, the
// pressure body and the load dimensions are the bracket base's.

#include "BracketAnbauteil.h"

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
