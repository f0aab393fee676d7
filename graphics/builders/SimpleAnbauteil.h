#pragma once

// The builder of the channel positions loaded directly (slab, wall, ribs): the attachment plates,
// the concrete member, the load arrows and tolerance markers, the chains and the load labels.
//
// The member's free edges are break lines drawn from the random source the builder was given;
// an edge with a given edge distance is straight. A downstand rib gets the slab it hangs from
// drawn above it, a side rib the slab beside it (the view decides through the two slab flags).
// The pressure area and the result view's attachment stay the base's empty ones: a plate on the
// channel has neither.

#include "GrafikObjects.h"

class TSimpleAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;

    // One square plate of the channel's width per load, at the stand-off gap, with its outline.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail* Rail,
                        const TGenericDoubleList& Lastlist, const TGrafikAdders& Adders) override;
    // Tension, shear and longitudinal shear arrows per load, and the markers of the range the
    // loads may take along the channel.
    void BuildLasten(const TPositionGrafik& Position, const TDBRail* Rail, const TGenericDoubleList& Lastlist,
                     const TGrafikAdders& Adders) override;
    // The concrete chains of the base, then the attachment thickness and stand-off chains.
    void BuildMassketten3d(const TChainInput& In) override;
    void BuildMassketten2dOben(const TChainInput& In) override;
    void BuildMassketten2dSeite(const TChainInput& In) override;
    // One label text next to its load; nothing for a label of no listed load.
    void DrawLastMass3D(const TLastMass& aLastMass, const std::string& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TGrafikAdders& Adders) override;
    void DrawLastMass2D(const TLastMass& aLastMass, const std::string& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, const TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TGrafikAdders& Adders) override;
    // The member in the plan (a wall's face, or the section across the channel), in the side
    // view (the section along it) and in 3D.
    void BuildBetonOben(const TPositionGrafik& Position, const TArea& AreaBeton, bool DrawDeckeWhenRippeUnten,
                        bool DrawDeckeWhenRippeSeite, const TGrafikAdders& Adders) override;
    void BuildBetonSeite(const TPositionGrafik& Position, const TArea& AreaBeton,
                         bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                         const TGrafikAdders& Adders) override;
    void BuildBeton3D(const TPositionGrafik& Position, const TDBRail* Rail, const TArea& AreaBeton,
                      bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite,
                      const TGrafikAdders& Adders) override;

  private:
    // The edge points from P towards Q (without Q): straight, or a break line of amplitude Amp.
    void Rough(const TPoint3D& P, const TPoint3D& Q, bool Straight, double Amp, TPoint3DList& List) const;
};
