/*
 * Turns one US load point into rows of the result tree. PointRowsUS lists the candidate checks in
 * a fixed order with their symbols and values, and AddDesignLoadUS appends those that were carried
 * out below a numbered row, followed by the interactions. The interaction record is fetched first,
 * because it decides which lip objects are listed and supplies the parts of both interaction rows.
 * The listed rows point at check objects handed out by the load, so the load has to outlive them.
 */
#include "ResultRowsUS.h"

#include <algorithm>
#include <vector>

#include "AnchorLoads.h"
#include "FormulaMarkup.h"
#include "FormulaTextsUS.h"
#include "InteractionRows.h"
#include "ParameterNachweisUS.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

using TDirection = TAnchorRowUS::TDirection;
using TRow = TPointRowUS;

// The unit follows from two flags: `moment` separates lb-in or Nm from lbs or kN, and `imperial`
// picks the member of each pair. The values are passed on unconverted, so they must already be in
// that unit.
std::string Formula(const TRow& row, const TRowContextUS& c) {
    const std::string acting = ActingSymbolUS(row, c);
    if (c.imperial)
        return FormatCheckUSImperial(acting, row.acting, row.moment ? "lb-in" : "lbs", row.resistanceSymbol,
                                     row.resistance);
    return FormatCheckUSMetric(acting, row.acting, row.moment ? "Nm" : "kN", row.resistanceSymbol,
                               row.resistance);
}

// The braces fill TSteelInteraction by position: tension, X shear, Y shear, exponent, value,
// format. A changed field order there has to be followed here and in ScrewParts.
TSteelInteraction RailParts(const TInteraktionResultUS& r) {
    return {r.betaNLoadRail, r.betaVxLoadRail, r.betaVyLoadRail,
            r.alphaLoadRail, r.ValueLoadRail,  r.NachweisFormatRail};
}

TSteelInteraction ScrewParts(const TInteraktionResultUS& r) {
    return {r.betaNLoadScrew, r.betaVxLoadScrew, r.betaVyLoadScrew,
            r.alphaLoadScrew, r.ValueLoadScrew,  r.NachweisFormatScrew};
}

}  // namespace

// Without a governing lip object the list has seven rows, with one it has nine. Checks that were
// not carried out are listed too, so a caller has to test NachweisGefuehrt() itself.
std::vector<TPointRowUS> PointRowsUS(const TDesignLoadUS& d, const TInteraktionResultUS& record) {
    // The record names which of the two lip objects governs; none: no lip shear rows.
    const TQuerAufbiegungSchieneUS* lipY = nullptr;
    const TQuerAufbiegungSchieneUS* lipX = nullptr;
    if (record.NachweisLoadRail == tna1) {
        lipY = &d.QuerYProfilschenkel1();
        lipX = &d.QuerXProfilschenkel1();
    } else if (record.NachweisLoadRail == tna2) {
        lipY = &d.QuerYProfilschenkel2();
        lipX = &d.QuerXProfilschenkel2();
    }
    // clang-format off
    std::vector<TRow> rows = {
        {1226, "", nwZugProfilschenkel, "N_{ua}", TDirection::N, "\u03A6N_{sl}", false,
         &d.ZugProfilschenkel(), d.ZugProfilschenkel().Nua(), d.ZugProfilschenkel().Nsl_phi()},
        {1227, "", nwZugSchraube, "N_{ua}", TDirection::N, "\u03A6N_{ss}", false, &d.ZugSchraube(),
         d.ZugSchraube().Nua(), d.ZugSchraube().Nss_phi()},
        {1228, "", nwZugBiegungSchiene, "M_{ua}", TDirection::N, "\u03A6M_{s,flex}", true,
         &d.ZugBiegungSchiene(), d.ZugBiegungSchiene().MMUa(), d.ZugBiegungSchiene().Msflex_phi()},
        {1235, " X", nwQuerSchraube, "V^{x}_{ua}", TDirection::Vx, "\u03A6V^{x}_{ss}", false,
         &d.QuerxSchraube(), d.QuerxSchraube().Vua(), d.QuerxSchraube().Vss_phi()},
        {1235, " Y", nwQuerSchraube, "V^{y}_{ua}", TDirection::Vy, "\u03A6V^{y}_{ss}", false,
         &d.QuerySchraube(), d.QuerySchraube().Vua(), d.QuerySchraube().Vss_phi()},
    };
    // Both lip pointers are set in the same branches, so testing lipY covers lipX as well.
    if (lipY != nullptr) {
        rows.push_back({1236, " Y", nwQuerAufbiegungSchiene, "V^{y}_{ua}", TDirection::Vy, "\u03A6V^{y}_{sl}",
                        false, lipY, lipY->Vua(), lipY->Vsl_phi()});
        // The trailing `true` sets alongChannel, which the other rows leave at false.
        // AddDesignLoadUS hands it to NoResistanceReason together with the resistance.
        rows.push_back({1236, " X", nwQuerAufbiegungSchiene, "V^{x}_{ua}", TDirection::Vx, "\u03A6V^{x}_{sl}",
                        false, lipX, lipX->Vua(), lipX->Vsl_phi(), true});
    }
    // Appended after the lip pair instead of standing in the initial list, so that the lip rows
    // keep their place between bolt shear and lever arm.
    rows.push_back({1237, " Y", nwQuerMitHebelarm, "V^{y}_{ua}", TDirection::Vy, "\u03A6V^{y}_{s,s}", false,
                    &d.QuerYMitHebelarm(), d.QuerYMitHebelarm().VUa(), d.QuerYMitHebelarm().Vss_phi()});
    rows.push_back({1237, " X", nwQuerMitHebelarm, "V^{x}_{ua}", TDirection::Vx, "\u03A6V^{x}_{s,s}", false,
                    &d.QuerxMitHebelarm(), d.QuerxMitHebelarm().VUa(), d.QuerxMitHebelarm().Vss_phi()});
    // clang-format on
    return rows;
}

double AddDesignLoadUS(TResultRow& parent, int index, double channelMax, const TDesignLoadUS& d,
                       const TRowContextUS& context) {
    const TInteraktionResultUS interaction = d.GetInteraktion(true);
    double utilisation = d.GetMaxAuslastung(true);
    TResultRow& pointRow = AddNode(parent, Numbered(kTextLoadPoint, index + 1), utilisation, "", nwNone,
                                   channelMax, context.limit);
    InitNodeState(channelMax, utilisation, pointRow.Data, context.limit);

    const std::vector<TRow> rows = PointRowsUS(d, interaction);
    for (const TRow& row : rows) {
        // A check that was not carried out gets no row and does not enter the returned utilisation
        // either.
        if (!row.check->NachweisGefuehrt()) continue;
        AddNode(pointRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(),
                Formula(row, context) + NoResistanceReason(row.alongChannel, row.resistance), row.kind,
                channelMax, context.limit);
        // Raises the value returned to the group: with 80 from the load and a bolt row at 85 the
        // function returns 85.
        utilisation = std::max(utilisation, row.check->Eta());
    }
    // The optional is empty when there is no interaction to show, and then no row is added. The
    // interaction's utilisation is shown but not folded into the returned value here.
    if (const auto rail = LoadPointInteraction(RailParts(interaction)))
        AddNode(pointRow, GetRes(1376), rail->utilisation, rail->text, nwInteraktionLastangriffspunkt,
                channelMax, context.limit);
    if (const auto screw = LoadPointInteraction(ScrewParts(interaction)))
        AddNode(pointRow, GetRes(1377), screw->utilisation, screw->text, nwInteraktionSchraube, channelMax,
                context.limit);
    return utilisation;
}
