#pragma once
// The stirrups of the supplementary shear reinforcement that act for one anchor: each weighed
// by its position (ψ1), by the length of its leg left in the breakout body, and by its share
// when it stands exactly halfway to the neighbouring anchor.

#include <vector>

#include "PraxorTypeDefs.h"

struct TTolvarBuegel {
    double Psi1 = 0;      // 0.67 near the anchor, 0.11 further away
    double l = 0;         // anchorage length of the leg in the breakout body
    double x = 0;         // signed distance from the anchor along the channel
    double Einfluss = 0;  // 1.0, or 0.5 halfway to the neighbouring anchor
};

class TTolvarBuegelList {
  public:
    void Clear() { FBuegel.clear(); }
    const TTolvarBuegel& AddBuegel(double Psi, double l, double x, double Einfluss);
    int Count() const { return static_cast<int>(FBuegel.size()); }
    const TTolvarBuegel& Items(int i) const { return FBuegel.at(static_cast<size_t>(i)); }

    double C1 = 0;  // edge distance towards the loaded edge

    double AnzahlBuegel() const;       // Σ Einfluss
    double SummeLj() const;            // Σ Einfluss × l
    double Summe_Psi1_x_Psi4() const;  // Σ ψ1 × Einfluss × (l / C1)^0.4; 0 for C1 ≤ 0

  private:
    std::vector<TTolvarBuegel> FBuegel;
};

enum class TStirrupLayout { AtAnchor, Staggered };

// Where the stirrups can stand: the member's edges and cover, the stirrup spacing a, the anchor
// spacing and the channel's overhang and width, in the length unit of the mode.
struct TStirrupField {
    TProductMode mode = pmEurope;
    double cover = 0, a = 0, anchorSpacing = 0, overhang = 0, bch = 0;
    bool hasC1_1 = false, hasC1_2 = false, hasC2_1 = false, hasC2_2 = false;
    double C1_1 = 0, C1_2 = 0, C2_1 = 0, C2_2 = 0;  // the member's edge distances of the channel
};

// One anchor's position and transverse load.
struct TStirrupAnchor {
    double x = 0, Vyd = 0;
};

// Fills the list for anchor k: lmin is the shortest leg that still counts, boundFactor limits
// the field to that multiple of c1, V decides which edge is loaded. In the US modes one stirrup
// per side counts.
void BuildStirrups(const TStirrupField& field, const std::vector<TStirrupAnchor>& anchors, int k,
                   TStirrupLayout layout, TTolvarBuegelList& list, double lmin, double boundFactor, double V);
