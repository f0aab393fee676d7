// European supplementary shear reinforcement: the steel of the bars and their anchorage, each
// with the bars that reach into the breakout body of the anchor's loaded edge.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CheckConventions.h"
#include "ConventionsEU.h"
#include "LaterChecksEU.h"
#include "ShearRulesEU.h"

namespace {

// Both counts start at zero, so a reinforcement type that EffectiveBars does not handle yields no
// resistance.
struct TEffectiveBars {
    double legs = 0;    // number of effective stirrups
    double length = 0;  // Σ effective anchorage length
};

// Regular stirrups count by the weaker of the two layouts (a stirrup at the anchor, staggered),
// supplementary bars by their number per anchor.
TEffectiveBars EffectiveBars(const TChannelInputs& in, const TStirrupField& field,
                             const std::vector<TStirrupAnchor>& anchors, int k, double c1) {
    TEffectiveBars bars;
    const double lmin = in.shearData.Lmin1;
    if (in.shearTyp == rtbZulage) {
        const double n = in.shearData.AnzahlProBolzen;
        // Each bar is anchored between the anchor and the cover. With c1 = 100, cover 30 and n = 2
        // the length is 140 mm. If Lmin1 were 80, the 70 mm per bar would count as 0, while legs
        // stays 2, so short bars show up in the bond check and not in the steel check.
        const double avail = c1 - in.Betondeckung;
        bars.legs = n;
        bars.length = avail < lmin ? 0.0 : avail * n;
    } else if (in.shearTyp == rtbRegular) {
        TTolvarBuegelList list;
        const double V = anchors[static_cast<size_t>(k)].Vyd;
        BuildStirrups(field, anchors, k, TStirrupLayout::AtAnchor, list, lmin, 0.75, V);
        bars.legs = list.AnzahlBuegel();
        bars.length = list.SummeLj();
        BuildStirrups(field, anchors, k, TStirrupLayout::Staggered, list, lmin, 0.75, V);
        // The two minima are taken separately, so legs and length may come from different layouts:
        // 3 legs with 400 mm and 4 legs with 380 mm give 3 and 380.
        bars.legs = std::min(bars.legs, list.AnzahlBuegel());
        bars.length = std::min(bars.length, list.SummeLj());
    }
    return bars;
}

}  // namespace

void CheckQuerZulageBewehrung(const TChannelInputs& in, TLoadPositionEU& lp) {
    // Every record is reset first, because the early return and the skipped anchors below leave it
    // as it is.
    for (TAnchorRecordEU& a : lp.anchors) NotPerformed(a.QuerZusatzbewehrung);
    if (!EffectiveShearReinforcementEU(in)) return;
    const TStirrupField field = StirrupFieldEU(in);
    const std::vector<TStirrupAnchor> anchors = StirrupAnchors(lp.anchors);
    const double ds = in.shearDs;
    const double gamma = in.shearData.rail.GammaMsre_V;
    for (int k = 0; k < static_cast<int>(lp.anchors.size()); ++k) {
        TAnchorRecordEU& a = lp.anchors[static_cast<size_t>(k)];
        auto& c = a.QuerZusatzbewehrung;
        const double c1 = EdgeDistanceTowards(in, a.f.Vyd);
        // Zero stands for no transverse load or no edge on that side; the negated test also skips
        // NaN.
        if (!(c1 > 0)) continue;
        TQuerZulageBewehrungValues& v = c.v;
        v.Exz = Eccentricity(in, c1);
        v.c1 = c1;
        // The load towards either edge: a load towards c1,2 is negative.
        v.Veda = std::fabs(a.f.Vyd);
        v.AnzahlWirksam = EffectiveBars(in, field, anchors, k, c1).legs;
        // The factor 0.001 turns N into kN: 2 legs of 10 mm with fyk = 500 give 78.5 kN.
        v.Vrkre = v.AnzahlWirksam * 0.001 * std::numbers::pi / 4 * ds * ds * in.shearData.fyk;
        v.GammaMsre = gamma;
        // Exz reduces the resistance to the shear load because the bars lie offset from it: 78.5 /
        // 1.15 / 1.3 = 52.5 kN. A zero factor gives resistance 0 instead of a division by zero.
        v.Nrdre = gamma > 0 && v.Exz > 0 ? v.Vrkre / gamma / v.Exz : 0.0;
        DecideShearReinforcement(in, c, v.Veda, v.Nrdre, v.lb);
    }
}

void CheckQuerVerbundversagen(const TChannelInputs& in, TLoadPositionEU& lp) {
    for (TAnchorRecordEU& a : lp.anchors) NotPerformed(a.QuerVerbundversagen);
    if (!EffectiveShearReinforcementEU(in)) return;
    const TStirrupField field = StirrupFieldEU(in);
    const std::vector<TStirrupAnchor> anchors = StirrupAnchors(lp.anchors);
    const double ds = in.shearDs;
    const double gammaMc = GammaMcV(in);
    const double fbd = gammaMc > 0 ? in.shearData.fbk / gammaMc * (in.shearData.VBII ? 0.7 : 1.0) : 0.0;
    // Hooks raise the bond resistance through the division by 0.7 below, by about 43 %.
    const double alpha = in.shearData.hooked ? 0.7 : 1.0;
    for (int k = 0; k < static_cast<int>(lp.anchors.size()); ++k) {
        TAnchorRecordEU& a = lp.anchors[static_cast<size_t>(k)];
        auto& c = a.QuerVerbundversagen;
        TQuerVerbundversagenValues& v = c.v;
        v.GammaMc = gammaMc;
        const double c1 = EdgeDistanceTowards(in, a.f.Vyd);
        if (!(c1 > 0)) continue;
        v.Exz = Eccentricity(in, c1);
        v.Veda = std::fabs(a.f.Vyd);
        const double length = EffectiveBars(in, field, anchors, k, c1).length;
        // Bar surface times bond strength: 200 mm of 10 mm bars at fbd = 2.3 with hooks and Exz =
        // 1.3 give 15.9 kN.
        v.Nrda = v.Exz > 0 ? fbd * (length * 0.001 * std::numbers::pi * ds) / alpha / v.Exz : 0.0;
        DecideShearReinforcement(in, c, v.Veda, v.Nrda, v.lb);
    }
}
