/*
 * Reduces the check outcomes of a load position to one utilisation and picks the governing load
 * position from these scores. Anchors and design loads are evaluated separately, each combining
 * its single checks with their steel interaction, and for anchors also with the concrete
 * interaction; the score then adds the load position's own checks. Only outcomes are read, never
 * the named values, so records calculated with outcomesOnly are sufficient, but the checks must
 * have run before.
 */
#include "GoverningEU.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "CommonTypeDefs.h"
#include "ConcreteCases.h"
#include "Interaction.h"

namespace {

// Bond of the reinforcement replaces concrete cone failure when mit is set; pull-out counts either
// way.
double BetaNBeton(const TAnchorRecordEU& a, bool mit) {
    return mit ? MaxPerformed({&a.ZugHerausziehen, &a.ZugVerbundbewehrung})
               : MaxPerformed({&a.ZugHerausziehen, &a.ZugBetonausbruch});
}

// With reinforcement the edges 1_1 and 1_2 drop out in favour of the reinforcement's own check,
// while pry-out and the end edges 2_1 and 2_2 still count.
double BetaVBeton(const TAnchorRecordEU& a, bool mit, TBemessungsvorschrift bv) {
    if (mit) {
        // The two records have different types; the cast to their common base lets the conditional
        // yield one pointer.
        const TCheckOutcome* reinforcement =
            bv == bvCEN ? static_cast<const TCheckOutcome*>(&a.QuerVerbundversagen) : &a.QuerTolvar_Veda;
        return MaxPerformed(
            {&a.QuerPryOut, &a.QuerBetonkantenbruch2_2, &a.QuerBetonkantenbruch2_1, reinforcement});
    }
    return MaxPerformed({&a.QuerPryOut, &a.QuerBetonkantenbruch2_2, &a.QuerBetonkantenbruch1_1,
                         &a.QuerBetonkantenbruch1_2, &a.QuerBetonkantenbruch2_1});
}

double BetaNStahl(const TAnchorRecordEU& a) { return MaxPerformed({&a.ZugAnker, &a.ZugAnkerSchiene}); }

// The concrete case of smallest value among the unreinforced one and the one the anchor's
// reinforcement allows; the earlier case wins a tie.
TBetonInteraktion GoverningBeton(const TAnchorRecordEU& a, TBemessungsvorschrift bv, int limit, bool& flagN,
                                 bool& flagV) {
    // Reinforcement counts as present only through a utilisation above 0. For shear, steel and
    // bond must both be above 0, or one of the two Tolvar checks.
    const bool zug = a.ZugZusatzbewehrung.Eta > 0.0;
    const bool quer = (a.QuerZusatzbewehrung.Eta > 0.0 && a.QuerVerbundversagen.Eta > 0.0) ||
                      a.QuerTolvar_Veda.Eta > 0.0 || a.QuerTolvar_Ved.Eta > 0.0;
    return GoverningConcreteCase(
        zug, quer, limit, [&](bool mit) { return BetaNBeton(a, mit); },
        [&](bool mit) { return BetaVBeton(a, mit, bv); }, flagN, flagV);
}

}  // namespace

double AnchorMaxEU(const TAnchorRecordEU& a, TBemessungsvorschrift bv, int limit, bool& flagN, bool& flagV) {
    // Must come first: it sets flagN and flagV, which select the concrete checks and reinforcement
    // utilisations below.
    const TBetonInteraktion beton = GoverningBeton(a, bv, limit, flagN, flagV);
    const double vx = MaxPerformed({&a.QuerXAnkerSchiene});
    const double vy = MaxPerformed({&a.QuerYAnkerSchiene});
    const double n = BetaNStahl(a);
    const TStahlInteraktion stahl = StahlInteraktion(n, vx, vy, 2.0, true);
    double m =
        std::max({beton.Value, stahl.Value, BetaNBeton(a, flagN), BetaVBeton(a, flagV, bv), n, vx, vy});
    // Reinforcement steel counts only where the reinforced case governs: at 120 with flagN false
    // it leaves the maximum unchanged.
    if (flagN) m = std::max(m, a.ZugZusatzbewehrung.Eta);
    if (flagV) m = std::max({m, a.QuerTolvar_Ved.Eta, a.QuerZusatzbewehrung.Eta});
    return m;
}

double DesignLoadMaxEU(const TDesignLoadRecordEU& d, bool includeScrews) {
    const double nRail = MaxPerformed({&d.ZugProfilschenkel, &d.ZugBiegungSchiene});
    const double vxRail = MaxPerformed({&d.QuerXProfilschenkel});
    const double vyRail = MaxPerformed({&d.QuerYProfilschenkel});
    const double rail = StahlInteraktion(nRail, vxRail, vyRail, 2.0, false).Value;
    // Both stay 0 without screws, so they cannot raise the maximum.
    double screw = 0, screwMax = 0;
    if (includeScrews) {
        const double n = MaxPerformed({&d.ZugSchraube});
        const double vx = MaxPerformed({&d.QuerxSchraube, &d.QuerxMitHebelarm});
        const double vy = MaxPerformed({&d.QuerySchraube, &d.QuerYMitHebelarm});
        screw = StahlInteraktion(n, vx, vy, 2.0, false).Value;
        screwMax = std::max({n, vx, vy});
    }
    double m = std::max({nRail, vxRail, vyRail, rail, screw});
    if (includeScrews) m = std::max(m, screwMax);
    return m;
}

TLoadPositionScore ScoreLoadPositionEU(const TLoadPositionEU& lp, TBemessungsvorschrift bv,
                                       bool includeScrews, int limit) {
    TLoadPositionScore s;
    for (const TAnchorRecordEU& a : lp.anchors) {
        bool n = false, v = false;
        s.anchors = std::max(s.anchors, AnchorMaxEU(a, bv, limit, n, v));
    }
    double designs = 0;
    for (const TDesignLoadRecordEU& d : lp.designLoads)
        designs = std::max(designs, DesignLoadMaxEU(d, includeScrews));
    // The anchor part is also kept on its own for ties: anchors 80, designs 95 and fatigue 60 give
    // max 95, anchors 80.
    s.max = std::max({0.0, s.anchors, designs, lp.Dynamic.Eta, lp.BetonDruckSpannung.Eta});
    return s;
}

int ChooseGoverning(const std::vector<TLoadPositionScore>& scores) {
    if (scores.empty()) return -1;
    int candidate = 0;
    for (int i = 1; i < static_cast<int>(scores.size()); ++i) {
        const TLoadPositionScore& p = scores[i];
        const TLoadPositionScore& c = scores[candidate];
        // For (max, anchors) of (95, 80), (95, 90), (95, 90) the second wins on its anchor part
        // and the third, equal in both, does not displace it.
        if (ModelGreater(p.max, c.max) ||
            (ModelSameValue(p.max, c.max) && ModelGreater(p.anchors, c.anchors)))
            candidate = i;
    }
    return candidate;
}
