/*
 * Forms the rows of one US anchor and of the fatigue check, and puts the seismic suffix on acting
 * symbols for anchors and load points alike. An anchor's interaction record is formed first; it
 * picks the object of each shear pair and feeds the three interaction rows. AnchorRows then builds
 * the complete list of candidates, and AddAnchorLoadUS filters it by what was carried out and by
 * which reinforcement governs. The same list is given out through AnchorRowsUS, so a change of
 * order or symbols there reaches its other callers too.
 */
#include <algorithm>
#include <vector>

#include "AnchorLoads.h"
#include "AnchorRowShown.h"
#include "EdgeOptimisation.h"
#include "FormulaMarkup.h"
#include "FormulaTextsUS.h"
#include "InteractionRows.h"
#include "NumberFormat.h"
#include "ParameterNachweisUS.h"
#include "ResultRowsUS.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

using TDirection = TAnchorRowUS::TDirection;
using TAnchorRow = TAnchorRowUS;

// Translates a row's direction into the seismic flag that applies to it. Resultant shear (V) lands
// in the default branch and counts as seismic as soon as one of the two shear directions does:
// seismicVx false and seismicVy true give true for V but false for Vx.
bool Flag(TDirection direction, const TRowContextUS& c) {
    switch (direction) {
        case TDirection::N:
            return c.seismicN;
        case TDirection::Vx:
            return c.seismicVx;
        case TDirection::Vy:
            return c.seismicVy;
        default:
            return c.seismicVx || c.seismicVy;
    }
}

// The object of a pair that the record's choice names; none for tnanone.
template <typename T>
const T* Chosen(TNachweisAuswahl choice, const T& first, const T& second) {
    // The result points at one of the two arguments, so both have to be objects that live on in
    // the load, not temporaries.
    return choice == tna1 ? &first : choice == tna2 ? &second : nullptr;
}

// Forms one row of a shear pair. The member pointers name the acting and resistance getters, which
// lets anchor steel and connection share this code although their resistance getters differ
// (Vsa_phi and Vsc_phi). With no object chosen the row is still returned, with a null check and
// both values 0, so every reader of the list must test `check` before using it.
template <typename T>
TAnchorRow PairRow(int textId, const char* suffix, TDirection direction, const char* resistanceSymbol,
                   const T* check, double (T::*acting)() const, double (T::*resistance)() const) {
    // The acting symbol knows just two cases: Vy gives the y symbol, and every other direction
    // gives the x symbol. The function is therefore meant for Vx and Vy, not for N or V.
    return {textId,
            suffix,
            TShownWhen::Performed,
            nwQuerAnker,
            direction == TDirection::Vy ? "V^{ay}_{ua}" : "V^{ax}_{ua}",
            direction,
            resistanceSymbol,
            check,
            check ? (check->*acting)() : 0.0,
            check ? (check->*resistance)() : 0.0};
}

// Returns 17 rows for every anchor, whatever was calculated: six for tension, four for the shear
// pairs, one for pry-out, four for the edges and two for shear reinforcement. The choice between
// them is left to the reader through `check`, NachweisGefuehrt() and `shownWhen`.
std::vector<TAnchorRow> AnchorRows(const TAnchorLoadUS& a, const TInteraktionResultUS& r,
                                   const TRowContextUS& c) {
    // Pull-out and cone resistances are reduced under seismic options B and C.
    const std::string reduced = SeismicFactorPrefix(c.seismic, c.seismicN);
    // Y and X are taken by the same choice, so the two rows belong to the same alternative; tna2
    // for instance gives QuerYAnker2 and QuerXAnker2.
    const TQuerAnkerUS* steelY = Chosen(r.NachweisAnchorStahl, a.QuerYAnker1(), a.QuerYAnker2());
    const TQuerAnkerUS* steelX = Chosen(r.NachweisAnchorStahl, a.QuerXAnker1(), a.QuerXAnker2());
    // The connection has a choice of its own in the record, so it can name the second object while
    // the anchor steel uses the first.
    const TQuerAnkerSchieneUS* connY =
        Chosen(r.NachweisAnchorConnectionStahl, a.QuerYAnkerSchiene1(), a.QuerYAnkerSchiene2());
    const TQuerAnkerSchieneUS* connX =
        Chosen(r.NachweisAnchorConnectionStahl, a.QuerXAnkerSchiene1(), a.QuerXAnkerSchiene2());
    // The edges are named as the concrete panel names them in this unit system.
    const TProductMode mode = c.imperial ? pmUSA_imperial : pmUSA_metric;
    // The four edge rows differ in edge name, display condition, kind and check object, while text
    // id and symbols are shared. Their direction is V, so seismic shear in X or in Y decorates all
    // four.
    const auto edge = [&](TBauteilrand rand, TShownWhen when, TNachweistyp kind,
                          const TQuerBetonkantenbruchUS& e) {
        return TAnchorRow{1231,           " " + EdgeName(rand, mode),
                          when,           kind,
                          "V^{a}_{ua}",   TDirection::V,
                          "\u03A6V_{cb}", &e,
                          e.Vuaa(),       e.Vcb_phi()};
    };
    // clang-format off
    return {
        {1220, "", TShownWhen::Performed, nwZugAnker, "N^{a}_{ua}", TDirection::N, "\u03A6N_{sa}",
         &a.ZugAnker(), a.ZugAnker().Nuaa(), a.ZugAnker().Nsa_phi()},
        {1221, "", TShownWhen::Performed, nwZugAnkerSchiene, "N^{a}_{ua}", TDirection::N, "\u03A6N_{s,c}",
         &a.ZugAnkerSchiene(), a.ZugAnkerSchiene().Nuaa(), a.ZugAnkerSchiene().Nsc_phi()},
        {1222, "", TShownWhen::Performed, nwZugHerausziehen, "N^{a}_{ua}", TDirection::N, reduced + "\u03A6N_{p}",
         &a.ZugHerausziehen(), a.ZugHerausziehen().Nuaa(), a.ZugHerausziehen().Np_phi()},
        {1223, "", TShownWhen::WithoutTensionReinforcement, nwZugBetonausbruch, "N^{a}_{ua}", TDirection::N,
         reduced + "\u03A6N_{cb}", &a.ZugBetonausbruch(), a.ZugBetonausbruch().Nuaa(), a.ZugBetonausbruch().Ncb_phi()},
        {1224, "", TShownWhen::WithTensionReinforcement, nwZugZulagebewehrung, "N^{a}_{ua}", TDirection::N, "\u03A6N_{re}",
         &a.ZugZusatzbewehrung(), a.ZugZusatzbewehrung().Nurea(), a.ZugZusatzbewehrung().Nrea_phi()},
        {1225, "", TShownWhen::WithTensionReinforcement, nwZugVerbundversagen, "N^{a}_{ua}", TDirection::N, "\u03A6N_{a}",
         &a.ZugVerbundbewehrung(), a.ZugVerbundbewehrung().NUaa(), a.ZugVerbundbewehrung().Nrea_phi()},
        PairRow(1229, " Y", TDirection::Vy, "\u03A6V_{sa}", steelY, &TQuerAnkerUS::Vuaa, &TQuerAnkerUS::Vsa_phi),
        PairRow(1229, " X", TDirection::Vx, "\u03A6V_{sa}", steelX, &TQuerAnkerUS::Vuaa, &TQuerAnkerUS::Vsa_phi),
        PairRow(kTextConnectionShear, " Y", TDirection::Vy, "\u03A6V_{s,c}", connY, &TQuerAnkerSchieneUS::Vuaa,
                &TQuerAnkerSchieneUS::Vsc_phi),
        PairRow(kTextConnectionShear, " X", TDirection::Vx, "\u03A6V_{s,c}", connX, &TQuerAnkerSchieneUS::Vuaa,
                &TQuerAnkerSchieneUS::Vsc_phi),
        {1230, "", TShownWhen::Performed, nwQuerPryout, "V^{a}_{ua}", TDirection::V, "\u03A6V_{cp}",
         &a.QuerPryOut(), a.QuerPryOut().Vuaa(), a.QuerPryOut().Vcp_phi()},
        edge(brC11, TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_1, a.QuerBetonkantenbruch1_1()),
        edge(brC12, TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_2, a.QuerBetonkantenbruch1_2()),
        edge(brC21, TShownWhen::Performed, nwQuerBetonkantenbruch2_1, a.QuerBetonkantenbruch2_1()),
        edge(brC22, TShownWhen::Performed, nwQuerBetonlantenbruch2_2, a.QuerBetonkantenbruch2_2()),
        {1767, "", TShownWhen::WithShearReinforcement, nwQuerTolvar_Veda, "V^{a}_{ua}", TDirection::V, "\u03A6V^{a}_{ca}",
         &a.QuerTolvar_Veda(), a.QuerTolvar_Veda().Vua(), a.QuerTolvar_Veda().VuaRe()},
        {1768, "", TShownWhen::WithShearReinforcement, nwQuerTolvarVed, "V_{ua}", TDirection::Vy, "\u03A6V_{ca}",
         &a.QuerTolvar_Ved(), a.QuerTolvar_Ved().Vua(), a.QuerTolvar_Ved().VuaRe()},
    };
    // clang-format on
}

// Anchor rows carry forces throughout, so the unit depends on the unit system alone, unlike the
// load point's rows with their moment.
std::string Formula(const TAnchorRow& row, const TRowContextUS& c) {
    const std::string acting = ActingSymbolUS(row, c);
    return c.imperial ? FormatCheckUSImperial(acting, row.acting, "lbs", row.resistanceSymbol, row.resistance)
                      : FormatCheckUSMetric(acting, row.acting, "kN", row.resistanceSymbol, row.resistance);
}

// The record has one steel format for the anchor steel and the connection, and keeps the
// connection's. Each part is formed by the same rule, though: with two or more acting parts it is
// the exponent formula, else no interaction. A row needs two acting parts, so taking the shared
// format would print "Not decisive" and βN for an anchor steel interaction that governs the
// anchor whenever the connection has a single part. Each part therefore shows its own format.
TNachweisFormat OwnSteelFormat(TSteelInteraction parts) {
    // `parts` is a copy, so forcing the exponent format here leaves the caller's record untouched.
    // It is a trial: with that format set, AnchorSteelInteraction yields a result just when enough
    // parts act, and this answer decides the format. With tension and X shear acting the result is
    // nfFormel44, with tension alone nfOhneInteraktion.
    parts.format = nfFormel44;
    const bool twoParts = AnchorSteelInteraction(parts).has_value();
    return twoParts ? nfFormel44 : nfOhneInteraktion;
}

// Collects the anchor steel's parts by position, in the order tension, X shear, Y shear, exponent,
// value, format. The shared format taken from the record is a placeholder that the next step
// replaces.
TSteelInteraction AnchorSteel(const TInteraktionResultUS& r) {
    TSteelInteraction parts{r.betaNAnchorStahl, r.betaVxAnchorStahl, r.betaVyAnchorStahl,
                            r.alphaAnchorStahl, r.ValueAnchorStahl,  r.NachweisFormatStahl};
    // Has to come after the betas are filled in, because the format is derived from them.
    parts.format = OwnSteelFormat(parts);
    return parts;
}

// Works as AnchorSteel does, with the connection's own betas, exponent and value. Both start from
// the same NachweisFormatStahl, so leaving out OwnSteelFormat in one of them would tie its row to
// the other's format.
TSteelInteraction AnchorConnection(const TInteraktionResultUS& r) {
    TSteelInteraction parts{r.betaNAnchorConnectionStahl,  r.betaVxAnchorConnectionStahl,
                            r.betaVyAnchorConnectionStahl, r.alphaAnchorConnectionStahl,
                            r.ValueAnchorConnectionStahl,  r.NachweisFormatStahl};
    parts.format = OwnSteelFormat(parts);
    return parts;
}

}  // namespace

// The suffix is put inside the symbol's subscript, not behind the whole symbol. Whether there is
// one is up to OmegaSuffix, which gets the seismic type and the flag of the row's direction.
std::string ActingSymbolUS(const TAnchorRowUS& row, const TRowContextUS& context) {
    return formula::WithSubscriptSuffix(row.actingSymbol,
                                        OmegaSuffix(context.seismic, Flag(row.direction, context)));
}

// Uses the same Flag and OmegaSuffix as the anchor's overload, so a load point and an anchor under
// the same context are decorated by one rule.
std::string ActingSymbolUS(const TPointRowUS& row, const TRowContextUS& context) {
    return formula::WithSubscriptSuffix(row.actingSymbol,
                                        OmegaSuffix(context.seismic, Flag(row.direction, context)));
}

// Makes the file-local list available to other callers. The record should come from GetInteraktion
// of the same load, since the pairs are chosen by it while the values are read from the load.
std::vector<TAnchorRowUS> AnchorRowsUS(const TAnchorLoadUS& load, const TInteraktionResultUS& record,
                                       const TRowContextUS& context) {
    return AnchorRows(load, record, context);
}

double AddAnchorLoadUS(TResultRow& parent, int index, double channelMax, const TAnchorLoadUS& load,
                       const TRowContextUS& context) {
    // Forming the record also sets the reinforcement flags that pick the rows below.
    const TInteraktionResultUS interaction = load.GetInteraktion(context.rules, context.limit);
    // One value serves the anchor's row, its state and the return value, so the three agree.
    // Unlike AddDesignLoadUS, the rows below do not raise it.
    const double utilisation = load.GetMaxAuslastung(context.rules, context.limit);
    TResultRow& anchorRow =
        AddNode(parent, Numbered(kTextAnchor, index + 1), utilisation, "", nwNone, channelMax, context.limit);
    InitNodeState(channelMax, utilisation, anchorRow.Data, context.limit);

    for (const TAnchorRow& row : AnchorRows(load, interaction, context)) {
        // The null test has to stand first, as a pair without a chosen object has no check to ask.
        // IsShown then keeps cone and supplementary reinforcement from appearing together, by the
        // flags that GetInteraktion has set on the load.
        if (row.check == nullptr || !row.check->NachweisGefuehrt() || !IsShown(row.shownWhen, load)) continue;
        AddNode(anchorRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(), Formula(row, context),
                row.kind, channelMax, context.limit);
    }
    // Anchor steel and connection go through the same interaction function and differ in their
    // parts, text and kind. The concrete interaction has a function of its own, with one resultant
    // shear part instead of X and Y.
    AddInteraction(anchorRow, 1378, nwInteraktionAnkerStahl, AnchorSteelInteraction(AnchorSteel(interaction)),
                   channelMax, context.limit);
    AddInteraction(anchorRow, 1669, nwInteraktionAnkerConnectionStahl,
                   AnchorSteelInteraction(AnchorConnection(interaction)), channelMax, context.limit);
    AddInteraction(anchorRow, 1379, nwInteraktionAnkerBeton,
                   AnchorConcreteInteraction(interaction.betaNAnchorBeton, interaction.betaVAnchorBeton,
                                             interaction.alphaAnchorBeton, interaction.ValueAnchorBeton,
                                             interaction.NachweisFormatBeton),
                   channelMax, context.limit);
    return utilisation;
}

double AddDynamicUS(TResultRow& group, double channelMax, const TDynamicUS& check,
                    const TFatigueRanges& ranges, const TRowContextUS& context) {
    // Formats a stress range against its admissible range in the units of the mode. It captures
    // the context by reference and is used within this call only.
    const auto formula = [&](const char* acting, double actingValue, const std::string& resistance,
                             double resistanceValue) {
        return context.imperial
                   ? FormatCheckUSImperial(acting, actingValue, "lbs", resistance, resistanceValue)
                   : FormatCheckUSMetric(acting, actingValue, "kN", resistance, resistanceValue);
    };
    AddNode(group, "\u03B2N", check.betaN(),
            formula("\u2206N", ranges.deltaN, GetRes(kTextAllow) + " \u2206N", ranges.admissibleN),
            nwDynamicBetaN, channelMax, context.limit);
    AddNode(group, "\u03B2V", check.betaV(),
            formula("\u2206V", ranges.deltaV, GetRes(kTextAllow) + " \u2206V", ranges.admissibleV),
            nwDynamicBetaV, channelMax, context.limit);
    // The text spells out a sum, but the number is the check's own Eta(), not an addition of the
    // two betas made here.
    const std::string text = FormatText("\u03B2_{N} + \u03B2_{V} = %.2f %%", {check.Eta()});
    AddNode(group, "\u03B7", check.Eta(), text, nwDynamicInteraktion, channelMax, context.limit);
    // Raising a negative tension value to 0 also keeps the result from falling below 0. With βN =
    // -5, βV = 40 and η = 35 the group gets 40, while the row for βN still shows -5.
    return std::max({std::max(check.betaN(), 0.0), check.betaV(), check.Eta()});
}
