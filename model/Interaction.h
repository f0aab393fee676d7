#pragma once
// How the utilisations of one load's verification objects combine: the utilisation groups (beta
// values) of an anchor and of a load point, the interaction of tension and shear, the choice
// between the unreinforced and the reinforced concrete case, the choice between the two
// alternative US checks, the interaction record of one load and its largest utilisation. The
// member functions of the loads that apply these rules (GetBeta..., GetInteraktion,
// GetMaxAuslastung) are declared in AnchorLoads.h and defined in Interaction.cpp, on top of the
// pure rules below.
//
// Everything is computed from the stored Eta / NachweisGefuehrt / Alpha values on every call and
// nothing is stored; the only side effect is the anchor's two in-memory reinforcement flags.
//
// Utilisations are percentages (100 = fully used). `Limit` is the admissible utilisation, 100
// or 105 (TPraxorRegistry::UtilisationLimit). "Equal", "greater", "less" and "not zero" are the
// model's comparisons (ModelSameValue and friends: relative 1e-12 of the smaller magnitude, at
// least 1e-12 absolute), so a value a rounding step above the limit still counts as the limit.

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "CommonTypeDefs.h"
#include "PraxorTypeDefs.h"

class TNachweis;

// The largest Eta among the carried-out checks; 0 when none is carried out or all their Eta are
// negative. A check whose NachweisGefuehrt is false contributes nothing, whatever Eta it stores.
double Max0(std::initializer_list<const TNachweis*> checks);

// (beta / 100) ^ alpha, the term of the interaction sums. A zero beta contributes nothing for
// any exponent: 0 ^ 0 would otherwise count an absent check as fully used, and a stored
// exponent of 0 is what a channel without an exponent in its catalogue leaves behind.
double BetaPower(double beta, double alpha);

// Concrete interaction of one anchor for one reinforcement case: N and V say whether the
// tension / shear reinforcement is taken into account. Exponent 1.5 without reinforcement, 1.0
// with one of the two, 2.0 with both. At 1.5 a beta below 20 leaves no interaction (the larger
// beta, nfOhneInteraktion); otherwise the linear rule (betaN + betaV) / 1.2 is taken when it is
// smaller than the power rule and both betas are within Limit (nfFormel45), else the power rule
// betaN^1.5 + betaV^1.5 (nfFormel46). With exponent 1 or 2 the power rule applies (nfFormel46).
struct TBetonInteraktion {
    double betaN = 0;
    double betaV = 0;
    double alpha = 0;
    double Value = 0;
    TNachweisFormat Format = nfOhneInteraktion;
};
TBetonInteraktion BetonInteraktion(double betaN, double betaV, bool N, bool V, int Limit);

// The concrete cases of one anchor: the unreinforced case always, and the one reinforced case
// that the anchor's reinforcement allows (zug: tension, quer: shear reinforcement). The smallest
// value governs; on equal values the earlier case, so the unreinforced one wins a tie. betaN(N)
// and betaV(V) give a case's betas; flagN / flagV tell which reinforcement the governing case
// takes into account.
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
    // A case not evaluated counts as 2147483647, so it can never be the smallest.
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
    // Only a NaN value gets here; the unreinforced case then stands.
    flagN = flagV = false;
    return cases[0].r;
}

// Steel interaction of three betas with one exponent: with two or three non-zero betas the sum
// of powers (nfFormel44); otherwise no interaction, and Value is the largest beta for anchors
// (singleIsLargest) or 0 for load points, whose single betas count in their maximum directly.
struct TStahlInteraktion {
    double betaN = 0;
    double betaVx = 0;
    double betaVy = 0;
    double alpha = 0;
    double Value = 0;
    TNachweisFormat Format = nfOhneInteraktion;
};
TStahlInteraktion StahlInteraktion(double betaN, double betaVx, double betaVy, double alpha,
                                   bool singleIsLargest);

// The two alternative US checks of one steel part: the shear betas and the exponent of each.
// Each alternative is a strength with its own exponent, and a design is verified with one of them
// throughout: its single checks and its interaction. The alternative that counts is the one with
// the smaller utilisation max(betaN, betaVx, betaVy, its interaction value); on equal
// utilisations the smaller sum betaN^a + betaVx^a + betaVy^a, and on equal sums (and whenever
// S1 >= S2) alternative 2. A part passes by an alternative whose utilisation is within the
// limit, so the choice never fails a part that one alternative verifies.
//
// An alternative that carries a shear action but has no carried-out check for it (its strength
// in the catalogue is 0, so its check stored nothing) is not usable: its beta of 0 would make it
// the "better" one and drop the shear from the design. When exactly one alternative is usable it
// governs; otherwise the utilisations decide as above.
struct TStahlAlternative {
    double betaVx = 0;
    double betaVy = 0;
    double alpha = 0;
    bool usable = true;
};
TNachweisAuswahl ChooseAlternative(double betaN, const TStahlAlternative& a1, const TStahlAlternative& a2);

// The alternative that counts, its steel interaction, and the part's utilisation by it: the
// largest of its betas and its interaction value. A load's maximum takes this one figure, never
// the betas of one alternative beside the interaction of the other.
struct TSteelAlternativeResult {
    TNachweisAuswahl chosen = tnanone;
    TStahlInteraktion interaction;
    double utilisation = 0;
};
TSteelAlternativeResult SteelAlternative(double betaN, const TStahlAlternative& a1,
                                         const TStahlAlternative& a2, bool singleIsLargest);
// The steel interaction of the governing alternative.
TStahlInteraktion StahlInteraktionUS(double betaN, const TStahlAlternative& a1, const TStahlAlternative& a2,
                                     bool singleIsLargest, TNachweisAuswahl& chosen);

// A check of an alternative is usable unless it has an action (non-zero) and was not carried
// out.
bool AlternativeCheckUsable(const TNachweis& check, double action);

// A US steel part's utilisation (TSteelAlternativeResult::utilisation) from what its interaction
// record keeps of the alternative that counts: its betas and its interaction value, in that order.
// The same figure, as the betas are never negative (Max0): where fewer than two act, the value is
// their largest (an anchor's) or 0 (a load point's), and the utilisation their largest beside 0;
// otherwise the value is the alternative's sum of powers. A NaN value comes last in both and is
// passed over alike. Saves working out the alternatives a second time for every load position.
double RecordedSteelUtilisation(double betaN, double betaVx, double betaVy, double value);
