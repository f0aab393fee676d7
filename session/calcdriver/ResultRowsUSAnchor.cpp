#include <algorithm>
#include <cstdio>
#include <vector>

#include "AnchorLoads.h"
#include "AnchorRowShown.h"
#include "EdgeOptimisation.h"
#include "FormulaTextsUS.h"
#include "InteractionRows.h"
#include "NumberFormat.h"
#include "ParameterNachweisUS.h"
#include "ResultRowsUS.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

using TAnchorRow = TAnchorRowUS;

// The object of a pair that the record's choice names; none for tnanone.
template <typename T>
const T* Chosen(TNachweisAuswahl choice, const T& first, const T& second) {
    return choice == tna1 ? &first : choice == tna2 ? &second : nullptr;
}

template <typename T>
TAnchorRow PairRow(int textId, const char* suffix, TSeismicDirection direction, const char* resistanceSymbol,
                   const T* check, double (T::*acting)() const, double (T::*resistance)() const) {
    return {textId,
            suffix,
            TShownWhen::Performed,
            nwQuerAnker,
            "Vua,a",
            direction,
            resistanceSymbol,
            check,
            check ? (check->*acting)() : 0.0,
            check ? (check->*resistance)() : 0.0};
}

std::vector<TAnchorRow> AnchorRows(const TAnchorLoadUS& a, const TInteraktionResultUS& r,
                                   const TRowContextUS& c) {
    // Pull-out and cone resistances are reduced under seismic options B and C.
    const std::string reduced = SeismicFactorPrefix(c.seismic, c.seismicN);
    const TQuerAnkerUS* steelY = Chosen(r.NachweisAnchorStahl, a.QuerYAnker1(), a.QuerYAnker2());
    const TQuerAnkerUS* steelX = Chosen(r.NachweisAnchorStahl, a.QuerXAnker1(), a.QuerXAnker2());
    const TQuerAnkerSchieneUS* connY =
        Chosen(r.NachweisAnchorConnectionStahl, a.QuerYAnkerSchiene1(), a.QuerYAnkerSchiene2());
    const TQuerAnkerSchieneUS* connX =
        Chosen(r.NachweisAnchorConnectionStahl, a.QuerXAnkerSchiene1(), a.QuerXAnkerSchiene2());
    // The edges are named as the concrete panel names them in this unit system.
    const TProductMode mode = c.imperial ? pmUSA_imperial : pmUSA_metric;
    const auto edge = [&](TBauteilrand rand, TShownWhen when, TNachweistyp kind,
                          const TQuerBetonkantenbruchUS& e) {
        return TAnchorRow{1231,           " " + EdgeName(rand, mode),
                          when,           kind,
                          "Vua,a",        TSeismicDirection::Vy,
                          "\u03C6 * Vcb", &e,
                          e.Vuaa(),       e.Vcb_phi()};
    };
    // clang-format off
    return {
        {1220, "", TShownWhen::Performed, nwZugAnker, "Nua,a", TSeismicDirection::N, "\u03C6 * Nsa",
         &a.ZugAnker(), a.ZugAnker().Nuaa(), a.ZugAnker().Nsa_phi()},
        {1221, "", TShownWhen::Performed, nwZugAnkerSchiene, "Nua,a", TSeismicDirection::N, "\u03C6 * Nsc",
         &a.ZugAnkerSchiene(), a.ZugAnkerSchiene().Nuaa(), a.ZugAnkerSchiene().Nsc_phi()},
        {1222, "", TShownWhen::Performed, nwZugHerausziehen, "Nua,a", TSeismicDirection::N, reduced + "\u03C6 * Np",
         &a.ZugHerausziehen(), a.ZugHerausziehen().Nuaa(), a.ZugHerausziehen().Np_phi()},
        {1223, "", TShownWhen::WithoutTensionReinforcement, nwZugBetonausbruch, "Nua,a", TSeismicDirection::N,
         reduced + "\u03C6 * Ncb", &a.ZugBetonausbruch(), a.ZugBetonausbruch().Nuaa(), a.ZugBetonausbruch().Ncb_phi()},
        {1224, "", TShownWhen::WithTensionReinforcement, nwZugZulagebewehrung, "Nua,re", TSeismicDirection::N, "\u03C6 * Nre",
         &a.ZugZusatzbewehrung(), a.ZugZusatzbewehrung().Nurea(), a.ZugZusatzbewehrung().Nrea_phi()},
        {1225, "", TShownWhen::WithTensionReinforcement, nwZugVerbundversagen, "Nua,a", TSeismicDirection::N, "\u03C6 * Nre",
         &a.ZugVerbundbewehrung(), a.ZugVerbundbewehrung().NUaa(), a.ZugVerbundbewehrung().Nrea_phi()},
        PairRow(1229, " Y", TSeismicDirection::Vy, "\u03C6 * Vsa,y", steelY, &TQuerAnkerUS::Vuaa, &TQuerAnkerUS::Vsa_phi),
        PairRow(1229, " X", TSeismicDirection::Vx, "\u03C6 * Vsa,x", steelX, &TQuerAnkerUS::Vuaa, &TQuerAnkerUS::Vsa_phi),
        PairRow(kTextConnectionShear, " Y", TSeismicDirection::Vy, "\u03C6 * Vsc,y", connY, &TQuerAnkerSchieneUS::Vuaa,
                &TQuerAnkerSchieneUS::Vsc_phi),
        PairRow(kTextConnectionShear, " X", TSeismicDirection::Vx, "\u03C6 * Vsc,x", connX, &TQuerAnkerSchieneUS::Vuaa,
                &TQuerAnkerSchieneUS::Vsc_phi),
        {1230, "", TShownWhen::Performed, nwQuerPryout, "Vua,a", TSeismicDirection::Vy, "\u03C6 * Vcp",
         &a.QuerPryOut(), a.QuerPryOut().Vuaa(), a.QuerPryOut().Vcp_phi()},
        edge(brC11, TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_1, a.QuerBetonkantenbruch1_1()),
        edge(brC12, TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_2, a.QuerBetonkantenbruch1_2()),
        edge(brC21, TShownWhen::Performed, nwQuerBetonkantenbruch2_1, a.QuerBetonkantenbruch2_1()),
        edge(brC22, TShownWhen::Performed, nwQuerBetonlantenbruch2_2, a.QuerBetonkantenbruch2_2()),
        {1767, "", TShownWhen::WithShearReinforcement, nwQuerTolvar_Veda, "Vua,a", TSeismicDirection::Vy, "Vca",
         &a.QuerTolvar_Veda(), a.QuerTolvar_Veda().Vua(), a.QuerTolvar_Veda().VuaRe()},
        {1768, "", TShownWhen::WithShearReinforcement, nwQuerTolvarVed, "Vua,a", TSeismicDirection::Vy, "Vca",
         &a.QuerTolvar_Ved(), a.QuerTolvar_Ved().Vua(), a.QuerTolvar_Ved().VuaRe()},
    };
    // clang-format on
}

std::string Formula(const TAnchorRow& row, const TRowContextUS& c) {
    const std::string acting = row.actingSymbol + OmegaSuffix(c.seismic, SeismicFlag(row.direction, c));
    return c.imperial ? FormatCheckUSImperial(acting, row.acting, "lbs", row.resistanceSymbol, row.resistance)
                      : FormatCheckUSMetric(acting, row.acting, "kN", row.resistanceSymbol, row.resistance);
}

// The record has one steel format for the anchor steel and the connection, and keeps the
// connection's. Each part is formed by the same rule, though: with two or more acting parts it is
// the exponent formula, else no interaction. A row needs two acting parts, so taking the shared
// format would print "Not decisive" and βN for an anchor steel interaction that governs the
// anchor whenever the connection has a single part. Each part therefore shows its own format.
TNachweisFormat OwnSteelFormat(TSteelInteraction parts) {
    parts.format = nfFormel44;
    const bool twoParts = AnchorSteelInteraction(parts).has_value();
    return twoParts ? nfFormel44 : nfOhneInteraktion;
}

TSteelInteraction AnchorSteel(const TInteraktionResultUS& r) {
    TSteelInteraction parts{r.betaNAnchorStahl, r.betaVxAnchorStahl, r.betaVyAnchorStahl,
                            r.alphaAnchorStahl, r.ValueAnchorStahl,  r.NachweisFormatStahl};
    parts.format = OwnSteelFormat(parts);
    return parts;
}

TSteelInteraction AnchorConnection(const TInteraktionResultUS& r) {
    TSteelInteraction parts{r.betaNAnchorConnectionStahl,  r.betaVxAnchorConnectionStahl,
                            r.betaVyAnchorConnectionStahl, r.alphaAnchorConnectionStahl,
                            r.ValueAnchorConnectionStahl,  r.NachweisFormatStahl};
    parts.format = OwnSteelFormat(parts);
    return parts;
}

}  // namespace

std::vector<TAnchorRowUS> AnchorRowsUS(const TAnchorLoadUS& load, const TInteraktionResultUS& record,
                                       const TRowContextUS& context) {
    return AnchorRows(load, record, context);
}

double AddAnchorLoadUS(TResultRow& parent, int index, double channelMax, const TAnchorLoadUS& load,
                       const TRowContextUS& context) {
    // Forming the record also sets the reinforcement flags that pick the rows below.
    const TInteraktionResultUS interaction = load.GetInteraktion(context.rules, context.limit);
    const double utilisation = load.GetMaxAuslastung(context.rules, context.limit);
    TResultRow& anchorRow =
        AddNode(parent, Numbered(kTextAnchor, index + 1), utilisation, "", nwNone, channelMax, context.limit);
    InitNodeState(channelMax, utilisation, anchorRow.Data, context.limit);

    for (const TAnchorRow& row : AnchorRows(load, interaction, context)) {
        if (row.check == nullptr || !row.check->NachweisGefuehrt() || !IsShown(row.shownWhen, load)) continue;
        AddNode(anchorRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(), Formula(row, context),
                row.kind, channelMax, context.limit);
    }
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
    const auto formula = [&](const char* acting, double actingValue, const std::string& resistance,
                             double resistanceValue) {
        return context.imperial
                   ? FormatCheckUSImperial(acting, actingValue, "lbs", resistance, resistanceValue)
                   : FormatCheckUSMetric(acting, actingValue, "kN", resistance, resistanceValue);
    };
    AddNode(group, "\u03B2N", check.betaN(),
            formula("\u0394N", ranges.deltaN, GetRes(kTextAllow) + " \u0394N", ranges.admissibleN),
            nwDynamicBetaN, channelMax, context.limit);
    AddNode(group, "\u03B2V", check.betaV(),
            formula("\u0394V", ranges.deltaV, GetRes(kTextAllow) + " \u0394V", ranges.admissibleV),
            nwDynamicBetaV, channelMax, context.limit);
    const std::string text = FormatText("\u03B2N + \u03B2V = %.2f %%", {check.Eta()});
    AddNode(group, "\u03B7", check.Eta(), text, nwDynamicInteraktion, channelMax, context.limit);
    return std::max({std::max(check.betaN(), 0.0), check.betaV(), check.Eta()});
}
