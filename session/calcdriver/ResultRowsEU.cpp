/*
 * Turns the European verifications of anchors, load points and fatigue into rows of the result
 * tree. Two tables fix the order, names and symbols of the rows, and a function in each entry
 * fetches the check and its two values from the load. AnchorRowsEU and PointRowsEU list the whole
 * table for a load; the functions that add to the tree drop the checks that were not performed,
 * format the others and put the interaction rows after them. Each adding function also returns a
 * utilisation for the part of the tree it has built.
 */
#include "ResultRowsEU.h"

#include <algorithm>
#include <cstdio>

#include "AnchorLoads.h"
#include "AnchorRowShown.h"
#include "FormulaMarkup.h"
#include "InteractionRows.h"
#include "NumberFormat.h"
#include "ParameterNachweisEU.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

// One verification row of an anchor: its object, its acting and resistance values.
struct TAnchorCheck {
    // Refers to the check inside the load. The load's getters therefore have to return references,
    // not copies, because AnchorRowsEU passes the address on after this struct is gone.
    const TNachweis& check;
    double acting;
    double resistance;
};

// One entry of the anchor table. The order of the entries is the order of the rows in the tree, so
// moving an entry moves its row.
struct TAnchorRowSpec {
    int textId;
    // Lets several rows share one text: 1231 appears four times, told apart only by " c11", "
    // c12", " c21" and " c22".
    const char* textSuffix;
    // A condition on top of the check having been performed. Concrete breakout (1223) and the
    // tension reinforcement rows (1224, 1225) carry opposite conditions. The edge rows c11 and c12
    // likewise stand against the shear reinforcement rows, while c21 and c22 need only have been
    // performed.
    TShownWhen shownWhen;
    // Not unique within the table: both connection shear rows are nwQuerAnker, so a row cannot be
    // identified by its kind alone.
    TNachweistyp kind;
    const char* actingSymbol;
    // Held without the fire suffix, which is added when the row is formatted.
    const char* resistanceSymbol;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever they
    // need has to come from the load.
    TAnchorCheck (*values)(const TAnchorLoadEU&);
};

// clang-format off
const TAnchorRowSpec kAnchorRows[] = {
    {1220, "", TShownWhen::Performed, nwZugAnker, "N^{a}_{Ed}", "N_{Rd,s,a}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugAnker(), a.ZugAnker().NEda(), a.ZugAnker().NRds_a()}; }},
    {1221, "", TShownWhen::Performed, nwZugAnkerSchiene, "N^{a}_{Ed}", "N_{Rd,s,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugAnkerSchiene(), a.ZugAnkerSchiene().NEda(), a.ZugAnkerSchiene().NRds_c()}; }},
    {1222, "", TShownWhen::Performed, nwZugHerausziehen, "N^{a}_{Ed}", "N_{Rd,p}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugHerausziehen(), a.ZugHerausziehen().NEda(), a.ZugHerausziehen().NRdp()}; }},
    {1223, "", TShownWhen::WithoutTensionReinforcement, nwZugBetonausbruch, "N^{a}_{Ed}", "N_{Rd,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugBetonausbruch(), a.ZugBetonausbruch().NEda(), a.ZugBetonausbruch().NRdc()}; }},
    {1224, "", TShownWhen::WithTensionReinforcement, nwZugZulagebewehrung, "N_{Ed,re}", "N_{Rd,re}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugZusatzbewehrung(), a.ZugZusatzbewehrung().NEdrea(), a.ZugZusatzbewehrung().NRdre()}; }},
    {1225, "", TShownWhen::WithTensionReinforcement, nwZugVerbundversagen, "N_{Ed,re}", "N_{Rd,a}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.ZugVerbundbewehrung(), a.ZugVerbundbewehrung().NEdrea(), a.ZugVerbundbewehrung().Nrda()}; }},
    {kTextConnectionShear, " Y", TShownWhen::Performed, nwQuerAnker, "V^{ay}_{Ed}", "V^{y}_{Rd,s,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerYAnkerSchiene(), a.QuerYAnkerSchiene().VEda(), a.QuerYAnkerSchiene().VRdsc()}; }},
    {kTextConnectionShear, " X", TShownWhen::Performed, nwQuerAnker, "V^{ax}_{Ed}", "V^{x}_{Rd,s,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerXAnkerSchiene(), a.QuerXAnkerSchiene().VEda(), a.QuerXAnkerSchiene().VRdsc()}; }},
    {1230, "", TShownWhen::Performed, nwQuerPryout, "V^{a}_{Ed}", "V_{Rd,cp}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerPryOut(), a.QuerPryOut().VEda(), a.QuerPryOut().VRdc()}; }},
    {1231, " c11", TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_1, "V^{a}_{Ed}", "V_{Rd,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerBetonkantenbruch1_1(), a.QuerBetonkantenbruch1_1().VEda(), a.QuerBetonkantenbruch1_1().VRdc()}; }},
    {1231, " c12", TShownWhen::WithoutShearReinforcement, nwQuerBetonkantenbruch1_2, "V^{a}_{Ed}", "V_{Rd,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerBetonkantenbruch1_2(), a.QuerBetonkantenbruch1_2().VEda(), a.QuerBetonkantenbruch1_2().VRdc()}; }},
    {1231, " c21", TShownWhen::Performed, nwQuerBetonkantenbruch2_1, "V^{a}_{Ed}", "V_{Rd,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerBetonkantenbruch2_1(), a.QuerBetonkantenbruch2_1().VEda(), a.QuerBetonkantenbruch2_1().VRdc()}; }},
    {1231, " c22", TShownWhen::Performed, nwQuerBetonlantenbruch2_2, "V^{a}_{Ed}", "V_{Rd,c}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerBetonkantenbruch2_2(), a.QuerBetonkantenbruch2_2().VEda(), a.QuerBetonkantenbruch2_2().VRdc()}; }},
    {1232, "", TShownWhen::WithShearReinforcement, nwQuerZulagebewehrung, "V_{Ed,re}", "N_{Rd,re}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerZusatzbewehrung(), a.QuerZusatzbewehrung().Veda(), a.QuerZusatzbewehrung().Nrdre()}; }},
    {1233, "", TShownWhen::WithShearReinforcement, nwQuerVerbundversagen, "V_{Ed,re}", "N_{Rd,a}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerVerbundversagen(), a.QuerVerbundversagen().Veda(), a.QuerVerbundversagen().Nrda()}; }},
    {1234, "", TShownWhen::WithShearReinforcement, nwQuerTolvar_Veda, "V^{a}_{Ed}", "V_{Rd,re}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerTolvar_Veda(), a.QuerTolvar_Veda().Ved(), a.QuerTolvar_Veda().VrdRe()}; }},
    {1290, "", TShownWhen::WithShearReinforcement, nwQuerTolvarVed, "V_{Ed}", "V_{Rd,re}",
     [](const TAnchorLoadEU& a) { return TAnchorCheck{a.QuerTolvar_Ved(), a.QuerTolvar_Ved().Ved(), a.QuerTolvar_Ved().VrdRe()}; }},
};
// clang-format on

// One verification row of a load point.
struct TPointCheck {
    // As for the anchors, this refers to the check inside the load, which must outlive the rows
    // built from it.
    const TNachweis& check;
    double acting;
    double resistance;
};

// One entry of the load point table, again in display order. It has no shownWhen, because these
// rows depend only on whether the check was performed.
struct TPointRowSpec {
    int textId;
    const char* textSuffix;
    TNachweistyp kind;
    const char* actingSymbol;
    const char* resistanceSymbol;
    // One mm·kN is 0.001 m times 1000 N, which is exactly one Nm. The bending values are therefore
    // printed unconverted, and only the label differs.
    const char* unit;  // moments in Nm: the checks hold them in mm·kN
    TPointCheck (*values)(const TDesignLoadEU&);
    // Last and defaulted, so that entries may leave it out; only the X row of 1236 sets it.
    bool alongChannel = false;  // its resistance is the catalogue's value along the channel
};

// clang-format off
const TPointRowSpec kPointRows[] = {
    {1226, "", nwZugProfilschenkel, "N_{Ed}", "N_{Rd,s,l}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.ZugProfilschenkel(), d.ZugProfilschenkel().NEd(), d.ZugProfilschenkel().NRds_l()}; }},
    {1227, "", nwZugSchraube, "N_{Ed}", "N_{Rd,s}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.ZugSchraube(), d.ZugSchraube().NEd(), d.ZugSchraube().NRds()}; }},
    {1228, "", nwZugBiegungSchiene, "M_{Ed}", "M_{Rd,s,flex}", "Nm",
     [](const TDesignLoadEU& d) { return TPointCheck{d.ZugBiegungSchiene(), d.ZugBiegungSchiene().MEd(), d.ZugBiegungSchiene().MRds_flex()}; }},
    {1235, " X", nwQuerSchraube, "V^{x}_{Ed}", "V^{x}_{Rd,s}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerxSchraube(), d.QuerxSchraube().VEd(), d.QuerxSchraube().VRds()}; }},
    {1235, " Y", nwQuerSchraube, "V^{y}_{Ed}", "V^{y}_{Rd,s}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerySchraube(), d.QuerySchraube().VEd(), d.QuerySchraube().VRds()}; }},
    {1236, " X", nwQuerAufbiegungSchiene, "V^{x}_{Ed}", "V^{x}_{Rd,s,l}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerXProfilschenkel(), d.QuerXProfilschenkel().VEd(), d.QuerXProfilschenkel().VRds()}; },
     true},
    {1236, " Y", nwQuerAufbiegungSchiene, "V^{y}_{Ed}", "V^{y}_{Rd,s,l}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerYProfilschenkel(), d.QuerYProfilschenkel().VEd(), d.QuerYProfilschenkel().VRds()}; }},
    {1237, " X", nwQuerMitHebelarm, "V^{x}_{Ed}", "V^{x}_{Rd,s}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerxMitHebelarm(), d.QuerxMitHebelarm().VEd(), d.QuerxMitHebelarm().VRds()}; }},
    {1237, " Y", nwQuerMitHebelarm, "V^{y}_{Ed}", "V^{y}_{Rd,s}", "kN",
     [](const TDesignLoadEU& d) { return TPointCheck{d.QuerYMitHebelarm(), d.QuerYMitHebelarm().VEd(), d.QuerYMitHebelarm().VRds()}; }},
};
// clang-format on

}  // namespace

// Lists all nine rows, including checks that were not performed; the caller has to ask
// NachweisGefuehrt before using the values.
std::vector<TPointRowEU> PointRowsEU(const TDesignLoadEU& load) {
    std::vector<TPointRowEU> rows;
    for (const TPointRowSpec& spec : kPointRows) {
        const TPointCheck values = spec.values(load);
        // The braces fill the row by position, so this order has to follow the fields of
        // TPointRowEU. The address taken is that of the load's own check, not of the local values,
        // because check is a reference.
        rows.push_back({spec.textId, spec.textSuffix, spec.kind, spec.actingSymbol, spec.resistanceSymbol,
                        spec.unit, &values.check, values.acting, values.resistance, spec.alongChannel});
    }
    return rows;
}

// Lists all seventeen rows without looking at shownWhen, which is passed on for the caller to
// judge. The rows point into the load and become invalid with it.
std::vector<TAnchorRowEU> AnchorRowsEU(const TAnchorLoadEU& load) {
    std::vector<TAnchorRowEU> rows;
    for (const TAnchorRowSpec& spec : kAnchorRows) {
        const TAnchorCheck values = spec.values(load);
        rows.push_back({spec.textId, spec.textSuffix, spec.shownWhen, spec.kind, spec.actingSymbol,
                        spec.resistanceSymbol, &values.check, values.acting, values.resistance});
    }
    return rows;
}

double AddAnchorLoadEU(TResultRow& parent, int index, double channelMax, const TAnchorLoadEU& load,
                       const TRowContext& context) {
    // Forming the interaction also decides whether supplementary reinforcement governs, which
    // picks the rows below.
    const TInteraktionResultEU interaction = load.GetInteraktion(context.rules, context.limit);
    // Uses the same rules and limit as the interaction above, so that the anchor's utilisation and
    // its interaction rows belong to the same calculation.
    const double utilisation = load.GetMaxAuslastung(context.rules, context.limit);
    TResultRow& anchorRow =
        AddNode(parent, Numbered(kTextAnchor, index + 1), utilisation, "", nwNone, channelMax, context.limit);
    // Replaces the colour AddNode has just set: when channelMax is -1 the anchor stays without a
    // colour, even if it has a utilisation of its own.
    InitNodeState(channelMax, utilisation, anchorRow.Data, context.limit);

    // Goes to the resistance symbols only; the acting symbols read the same with and without fire.
    const std::string fire = context.fire ? ",fi" : "";
    for (const TAnchorRowEU& row : AnchorRowsEU(load)) {
        // IsShown reads the reinforcement decision from the load, so this loop has to stay behind
        // the GetInteraktion call.
        if (!row.check->NachweisGefuehrt() || !IsShown(row.shownWhen, load)) continue;
        AddNode(anchorRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(),
                FormatCheckEU(row.actingSymbol, row.acting, "kN",
                              formula::WithSubscriptSuffix(row.resistanceSymbol, fire), row.resistance),
                row.kind, channelMax, context.limit);
    }
    // Can be called without a test, because an empty optional adds no row. That happens, for
    // example, when only one steel part acts.
    AddInteraction(anchorRow, 1378, nwInteraktionAnkerStahl,
                   AnchorSteelInteraction(AnchorSteelParts(interaction)), channelMax, context.limit);
    // Concrete has a single shear part, so its values are passed directly instead of through a
    // TSteelInteraction.
    AddInteraction(anchorRow, 1379, nwInteraktionAnkerBeton,
                   AnchorConcreteInteraction(interaction.betaNAnchorBeton, interaction.betaVAnchorBeton,
                                             interaction.alphaAnchorBeton, interaction.ValueAnchorBeton,
                                             interaction.NachweisFormatBeton),
                   channelMax, context.limit);
    // This is the load's own maximum; the rows added above do not change it.
    return utilisation;
}

double AddDesignLoadEU(TResultRow& parent, int index, double channelMax, const TDesignLoadEU& load,
                       const TRowContext& context) {
    // Both calls take the same argument, so that the interaction rows and the maximum describe the
    // same calculation.
    const TInteraktionResultEU interaction = load.GetInteraktion(true);
    double utilisation = load.GetMaxAuslastung(true);
    TResultRow& pointRow = AddNode(parent, Numbered(kTextLoadPoint, index + 1), utilisation, "", nwNone,
                                   channelMax, context.limit);
    // As for the anchor, a channel without a value leaves the point without a colour.
    InitNodeState(channelMax, utilisation, pointRow.Data, context.limit);

    const std::string fire = context.fire ? ",fi" : "";
    for (const TPointRowEU& row : PointRowsEU(load)) {
        if (!row.check->NachweisGefuehrt()) continue;
        // The reason follows the formula in the same text. With 2.5 kN acting along the channel
        // and a resistance of 0, the row reads 2.50 kN > 0.00 kN and then names the missing
        // resistance; with a non-zero resistance nothing is appended.
        AddNode(pointRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(),
                FormatCheckEU(row.actingSymbol, row.acting, row.unit,
                              formula::WithSubscriptSuffix(row.resistanceSymbol, fire), row.resistance) +
                    NoResistanceReason(row.alongChannel, row.resistance),
                row.kind, channelMax, context.limit);
        // Raises the returned value only: the point's row was filled before the loop and keeps the
        // value from GetMaxAuslastung. Checks skipped above do not count.
        utilisation = std::max(utilisation, row.check->Eta());
    }
    // The channel and the bolt are judged separately, each from its own parts of the same record.
    // Unlike the anchor's steel row, these already show when a single part acts.
    AddInteraction(pointRow, 1376, nwInteraktionLastangriffspunkt,
                   LoadPointInteraction(LoadRailParts(interaction)), channelMax, context.limit);
    AddInteraction(pointRow, 1377, nwInteraktionSchraube, LoadPointInteraction(LoadScrewParts(interaction)),
                   channelMax, context.limit);
    return utilisation;
}

// Adds its three rows directly below the group it is given and creates no row for the check
// itself, so the caller has to supply and name the group.
double AddDynamicEU(TResultRow& group, double channelMax, const TDynamicEU& check,
                    const TFatigueRanges& ranges, int limit) {
    // The row's utilisation comes from the check, while the text is formed from the ranges. The
    // relation sign is thus decided by comparing deltaN with admissibleN, not by betaN, so check
    // and ranges must belong to the same verification.
    AddNode(
        group, "\u03B2N", check.betaN(),
        FormatCheckEU("\u2206N", ranges.deltaN, "kN", GetRes(kTextAllow) + " \u2206N", ranges.admissibleN),
        nwDynamicBetaN, channelMax, limit);
    AddNode(
        group, "\u03B2V", check.betaV(),
        FormatCheckEU("\u2206V", ranges.deltaV, "kN", GetRes(kTextAllow) + " \u2206V", ranges.admissibleV),
        nwDynamicBetaV, channelMax, limit);
    // Prints the check's own Eta as the result; the two parts are not added up here.
    const std::string text = FormatText("\u03B2_{N} + \u03B2_{V} = %.2f %%", {check.Eta()});
    AddNode(group, "\u03B7", check.Eta(), text, nwDynamicInteraktion, channelMax, limit);
    // The floor of 0 under betaN holds for the whole maximum: if all three values are -1, the
    // function returns 0 and not the marker for a missing value.
    return std::max({std::max(check.betaN(), 0.0), check.betaV(), check.Eta()});
}
