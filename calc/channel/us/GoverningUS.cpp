/*
 * Reduces a calculated load position to the utilisations by which the sweep compares positions.
 * For each anchor the concrete case, with or without reinforcement, is settled first, and its
 * flags decide which concrete and reinforcement checks count. Steel parts with two alternative
 * verifications count by the one their interaction takes. The largest value over anchors, design
 * loads, fatigue and bearing pressure becomes the score.
 */
#include "GoverningUS.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "CommonTypeDefs.h"
#include "ConcreteCases.h"
#include "Interaction.h"

namespace {

// Usable alternative: carried out, or without an action (AlternativeCheckUsable). A check that
// did not run stores no action.
template <typename TValues>
bool Usable(const TCheck<TValues>& c, double action) {
    // An alternative is ruled out only if it was written, was not carried out and has an action to
    // resist.
    return c.Gefuehrt || !c.Written || ModelIsZero(action);
}
bool Usable(const TCheck<TQuerAnkerUSValues>& c) { return Usable(c, c.v.Vuaa); }
bool Usable(const TCheck<TQuerAnkerSchieneUSValues>& c) { return Usable(c, c.v.Vuaa); }
bool Usable(const TCheck<TQuerAufbiegungSchieneUSValues>& c) { return Usable(c, c.v.Vua); }

// With reinforcement the bond check of the bars takes the place of concrete breakout; pull-out
// counts in both cases.
double BetaNBeton(const TAnchorRecordUS& a, bool mit) {
    return mit ? MaxPerformed({&a.ZugHerausziehen, &a.ZugVerbundbewehrung})
               : MaxPerformed({&a.ZugHerausziehen, &a.ZugBetonausbruch});
}

// Reinforcement replaces the breakout towards the two side edges by the anchor's own
// edge-reinforcement check. Pry-out and the two end edges count in both cases.
double BetaVBeton(const TAnchorRecordUS& a, bool mit) {
    if (mit)
        return MaxPerformed(
            {&a.QuerPryOut, &a.QuerBetonkantenbruch2_2, &a.QuerTolvar_Veda, &a.QuerBetonkantenbruch2_1});
    return MaxPerformed({&a.QuerPryOut, &a.QuerBetonkantenbruch2_2, &a.QuerBetonkantenbruch1_1,
                         &a.QuerBetonkantenbruch1_2, &a.QuerBetonkantenbruch2_1});
}

// A case with reinforcement is offered only where its check shows a utilisation above zero,
// separately for tension and shear. The flags return which case was taken.
TBetonInteraktion GoverningBeton(const TAnchorRecordUS& a, int limit, bool& flagN, bool& flagV) {
    const bool zug = a.ZugZusatzbewehrung.Eta > 0.0;
    const bool quer = a.QuerTolvar_Veda.Eta > 0.0 || a.QuerTolvar_Ved.Eta > 0.0;
    return GoverningConcreteCase(
        zug, quer, limit, [&](bool mit) { return BetaNBeton(a, mit); },
        [&](bool mit) { return BetaVBeton(a, mit); }, flagN, flagV);
}

// One alternative of a steel part; its exponent is read where the stored tree reads it.
template <typename TValues>
TStahlAlternative Alternative(const TCheck<TValues>& x, const TCheck<TValues>& y,
                              const TCheck<TValues>& alphaOf) {
    // Both directions must be usable for the alternative to be usable as a whole. The exponent is
    // 0 if its check was not written.
    return {MaxPerformed({&x}), MaxPerformed({&y}), alphaOf.Written ? alphaOf.v.Alpha : 0.0,
            Usable(x) && Usable(y)};
}

}  // namespace

double AnchorMaxUS(const TAnchorRecordUS& a, int limit, bool& flagN, bool& flagV) {
    // This call must come first, since it sets the two flags that the concrete terms below depend
    // on.
    const TBetonInteraktion beton = GoverningBeton(a, limit, flagN, flagV);
    // Each steel part counts by the alternative its interaction takes, all of its betas with it.
    const TSteelAlternativeResult anchor = SteelAlternative(
        MaxPerformed({&a.ZugAnker}), Alternative(a.QuerXAnker1, a.QuerYAnker1, a.QuerXAnker1),
        Alternative(a.QuerXAnker2, a.QuerYAnker2, a.QuerXAnker2), true);
    const TSteelAlternativeResult connection =
        SteelAlternative(MaxPerformed({&a.ZugAnkerSchiene}),
                         Alternative(a.QuerXAnkerSchiene1, a.QuerYAnkerSchiene1, a.QuerXAnkerSchiene1),
                         Alternative(a.QuerXAnkerSchiene2, a.QuerYAnkerSchiene2, a.QuerXAnkerSchiene2), true);
    double m = std::max({beton.Value, BetaNBeton(a, flagN), BetaVBeton(a, flagV), anchor.utilisation,
                         connection.utilisation});
    // The reinforcement's own utilisation counts only in the direction where the case with
    // reinforcement was chosen.
    if (flagN) m = std::max(m, a.ZugZusatzbewehrung.Eta);
    if (flagV) m = std::max(m, a.QuerTolvar_Ved.Eta);
    return m;
}

double DesignLoadMaxUS(const TDesignLoadRecordUS& d, bool includeScrews) {
    // The lips count by the alternative their interaction takes, both directions with it.
    double m = SteelAlternative(
                   MaxPerformed({&d.ZugProfilschenkel, &d.ZugBiegungSchiene}),
                   Alternative(d.QuerXProfilschenkel1, d.QuerYProfilschenkel1, d.QuerYProfilschenkel1),
                   Alternative(d.QuerXProfilschenkel2, d.QuerYProfilschenkel2, d.QuerYProfilschenkel2), false)
                   .utilisation;
    if (includeScrews) {
        const double n = MaxPerformed({&d.ZugSchraube});
        const double vx = MaxPerformed({&d.QuerxSchraube, &d.QuerxMitHebelarm});
        const double vy = MaxPerformed({&d.QuerySchraube, &d.QuerYMitHebelarm});
        // The single utilisations stand beside the interaction, so the result cannot fall below
        // the largest of them. Shear with a lever arm has already been merged into vx and vy.
        m = std::max({m, StahlInteraktion(n, vx, vy, 2.0, false).Value, n, vx, vy});
    }
    return m;
}

// Reads the record without changing it. The reinforcement flags are local to each anchor and
// dropped here; the sweep sets them again on the stored load position.
TLoadPositionScore ScoreLoadPositionUS(const TLoadPositionUS& lp, bool includeScrews, int limit) {
    TLoadPositionScore s;
    for (const TAnchorRecordUS& a : lp.anchors) {
        bool n = false, v = false;
        s.anchors = std::max(s.anchors, AnchorMaxUS(a, limit, n, v));
    }
    double designs = 0;
    for (const TDesignLoadRecordUS& d : lp.designLoads)
        designs = std::max(designs, DesignLoadMaxUS(d, includeScrews));
    // The anchors' maximum is also kept on its own in the score. With anchors at 0.8, design loads
    // at 0.9, fatigue at 0.5 and bearing at 0.3 the score holds 0.8 and a maximum of 0.9.
    s.max = std::max({0.0, s.anchors, designs, lp.Dynamic.Eta, lp.BetonDruckSpannung.Eta});
    return s;
}
