#pragma once

// The general bracket: a flat plate across the channel on the concrete surface, held by a free
// list of bolts, perhaps standing on a pressure strip near the edge C1,1, loaded by N, Vy, Vz, Mx,
// My and Mz at one point of its upper face. It draws the plate in every view, the plate from above
// in the result view, the load and moment arrows, and its chains and load labels; the concrete,
// the pressure body and the clickable load dimensions are the bracket base's.

#include "BracketAnbauteil.h"

class TGeneralBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // 1: the plate as a section at x = X0 extruded along the channel, with its edges.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                        const TAddPolyFunc& apf, const TAddCircleFunc& AddCircle) override;
    // 2: the plate from above with pressure points, compression zone, pressure strip, channel
    // flanks and bolts.
    void BuildAnbauteilErgebnis(const TPositionGrafik& Position, const TDBRail* Rail,
                                const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                                const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) override;
    // 3: arrows of N, Vz, Vy (always 100 long, the sign sets the direction), the moment arrows,
    // tolerance markers and the auxiliary lines through the load point.
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
    // 4, 5, 6: the plate chains and load labels; 4 and 6 draw the concrete chains first, 5 draws
    // its own edge chains instead.
    void BuildMassketten3d(const TPositionGrafik& Position, const TDBRail* Rail, TShowMassketten ShowMassketten,
                           const TGenericDoubleList& LastList, const TAddMassKetteFunc& AddMassKette,
                           const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                           bool DrawMassLinienUnten, const TArea& AreaBeton, const TAddTextFunc& AddText,
                           double dScrew, bool IsResult, const TGetMassTextHeight& massTextHeight) override;
    void BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail* Rail, TShowMassketten ShowMassketten,
                               const TGenericDoubleList& LastList, const TAddMassKetteFunc& AddMassKette,
                               const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                               bool DrawMassLinienUnten, const TArea& AreaBeton, const TAddTextFunc& AddText,
                               double dScrew, bool IsResult, const TGetMassTextHeight& massTextHeight) override;
    void BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail* Rail,
                                TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                const TNewConstruction& NewCon, bool DrawMassLinienUnten, const TArea& AreaBeton,
                                const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                const TGetMassTextHeight& massTextHeight) override;
};
