#pragma once
// What the European and the US utilisation rules share: the largest utilisation among the checks
// that were carried out, and the choice of an anchor's governing concrete case.

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "CheckRecord.h"
#include "CommonTypeDefs.h"
#include "Interaction.h"

inline double MaxPerformed(std::initializer_list<const TCheckOutcome*> checks) {
    double m = 0.0;
    for (const TCheckOutcome* c : checks)
        if (c->Gefuehrt) m = std::max(m, c->Eta);
    return m;
}

// The concrete case of smallest value among the unreinforced one and the one the anchor's
// reinforcement allows (zug: tension, quer: shear reinforcement present); the earlier case wins a
// tie. betaN(withReinforcement) and betaV(withReinforcement) give the case's utilisations.
template <typename TBetaN, typename TBetaV>
TBetonInteraktion GoverningConcreteCase(bool zug, bool quer, int limit, TBetaN betaN, TBetaV betaV,
                                        bool& flagN, bool& flagV) {
    struct TCase {
        bool N, V, evaluated;
        TBetonInteraktion r;
    };
    TCase cases[4] = {{false, false, true, {}},
                      {true, false, zug && !quer, {}},
                      {false, true, !zug && quer, {}},
                      {true, true, zug && quer, {}}};
    double m = static_cast<double>(INT_MAX);
    for (TCase& c : cases) {
        if (!c.evaluated) continue;
        c.r = BetonInteraktion(betaN(c.N), betaV(c.V), c.N, c.V, limit);
        m = std::min(m, c.r.Value);
    }
    for (const TCase& c : cases) {
        if (c.evaluated && ModelSameValue(c.r.Value, m)) {
            flagN = c.N;
            flagV = c.V;
            return c.r;
        }
    }
    flagN = flagV = false;
    return cases[0].r;
}
