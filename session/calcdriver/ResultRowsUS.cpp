#include "ResultRowsUS.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "AnchorLoads.h"
#include "FormulaTextsUS.h"
#include "InteractionRows.h"
#include "ParameterNachweisUS.h"
#include "TextIds.h"
#include "TextProvider.h"

bool SeismicFlag(TSeismicDirection direction, const TRowContextUS& c) {
    switch (direction) {
        case TSeismicDirection::N:
            return c.seismicN;
        case TSeismicDirection::Vx:
            return c.seismicVx;
        default:
            return c.seismicVy;
    }
}

namespace {

enum class TUnit { Force, Moment };

struct TRow {
    int textId;
    const char* textSuffix;
    TNachweistyp kind;
    const char* actingSymbol;
    TSeismicDirection direction;  // which Ω flag decorates the acting symbol
    const char* resistanceSymbol;
    TUnit unit;
    const TNachweis* check;
    double acting;
    double resistance;
};

std::string Formula(const TRow& row, const TRowContextUS& c) {
    const std::string acting = row.actingSymbol + OmegaSuffix(c.seismic, SeismicFlag(row.direction, c));
    if (c.imperial)
        return FormatCheckUSImperial(acting, row.acting, row.unit == TUnit::Force ? "lbs" : "lbs-in",
                                     row.resistanceSymbol, row.resistance);
    return FormatCheckUSMetric(acting, row.acting, row.unit == TUnit::Force ? "kN" : "Nm",
                               row.resistanceSymbol, row.resistance);
}

TSteelInteraction RailParts(const TInteraktionResultUS& r) {
    return {r.betaNLoadRail, r.betaVxLoadRail, r.betaVyLoadRail,
            r.alphaLoadRail, r.ValueLoadRail,  r.NachweisFormatRail};
}

TSteelInteraction ScrewParts(const TInteraktionResultUS& r) {
    return {r.betaNLoadScrew, r.betaVxLoadScrew, r.betaVyLoadScrew,
            r.alphaLoadScrew, r.ValueLoadScrew,  r.NachweisFormatScrew};
}

}  // namespace

double AddDesignLoadUS(TResultRow& parent, int index, double channelMax, const TDesignLoadUS& d,
                       const TRowContextUS& context) {
    const TInteraktionResultUS interaction = d.GetInteraktion(true);
    double utilisation = d.GetMaxAuslastung(true);
    TResultRow& pointRow = AddNode(parent, Numbered(kTextLoadPoint, index + 1), utilisation, "", nwNone,
                                   channelMax, context.limit);
    InitNodeState(channelMax, utilisation, pointRow.Data, context.limit);

    // The record names which of the two lip objects governs; none: no lip shear rows.
    const TQuerAufbiegungSchieneUS* lipY = nullptr;
    const TQuerAufbiegungSchieneUS* lipX = nullptr;
    if (interaction.NachweisLoadRail == tna1) {
        lipY = &d.QuerYProfilschenkel1();
        lipX = &d.QuerXProfilschenkel1();
    } else if (interaction.NachweisLoadRail == tna2) {
        lipY = &d.QuerYProfilschenkel2();
        lipX = &d.QuerXProfilschenkel2();
    }

    std::vector<TRow> rows = {
        {1226, "", nwZugProfilschenkel, "Nua", TSeismicDirection::N, "\u03C6 * Nsl", TUnit::Force,
         &d.ZugProfilschenkel(), d.ZugProfilschenkel().Nua(), d.ZugProfilschenkel().Nsl_phi()},
        {1227, "", nwZugSchraube, "Nua", TSeismicDirection::N, "\u03C6 * Nss", TUnit::Force, &d.ZugSchraube(),
         d.ZugSchraube().Nua(), d.ZugSchraube().Nss_phi()},
        {1228, "", nwZugBiegungSchiene, "Mua", TSeismicDirection::N, "\u03C6 * Ms,flex", TUnit::Moment,
         &d.ZugBiegungSchiene(), d.ZugBiegungSchiene().MMUa(), d.ZugBiegungSchiene().Msflex_phi()},
        {1235, " X", nwQuerSchraube, "Vua,x", TSeismicDirection::Vx, "\u03C6 * Vss", TUnit::Force,
         &d.QuerxSchraube(), d.QuerxSchraube().Vua(), d.QuerxSchraube().Vss_phi()},
        {1235, " Y", nwQuerSchraube, "Vua,y", TSeismicDirection::Vy, "\u03C6 * Vss", TUnit::Force,
         &d.QuerySchraube(), d.QuerySchraube().Vua(), d.QuerySchraube().Vss_phi()},
    };
    if (lipY != nullptr) {
        rows.push_back({1236, " Y", nwQuerAufbiegungSchiene, "Vua,y", TSeismicDirection::Vy, "\u03C6 * Vsl,y",
                        TUnit::Force, lipY, lipY->Vua(), lipY->Vsl_phi()});
        rows.push_back({1236, " X", nwQuerAufbiegungSchiene, "Vua,x", TSeismicDirection::Vx, "\u03C6 * Vsl,x",
                        TUnit::Force, lipX, lipX->Vua(), lipX->Vsl_phi()});
    }
    rows.push_back({1237, " Y", nwQuerMitHebelarm, "Vua,y", TSeismicDirection::Vy, "\u03C6 * Vss,y",
                    TUnit::Force, &d.QuerYMitHebelarm(), d.QuerYMitHebelarm().VUa(),
                    d.QuerYMitHebelarm().Vss_phi()});
    rows.push_back({1237, " X", nwQuerMitHebelarm, "Vua,x", TSeismicDirection::Vx, "\u03C6 * Vss,x",
                    TUnit::Force, &d.QuerxMitHebelarm(), d.QuerxMitHebelarm().VUa(),
                    d.QuerxMitHebelarm().Vss_phi()});

    for (const TRow& row : rows) {
        if (!row.check->NachweisGefuehrt()) continue;
        const bool alongChannel = lipX != nullptr && row.check == lipX;
        AddNode(pointRow, GetRes(row.textId) + row.textSuffix, row.check->Eta(),
                Formula(row, context) + NoResistanceReason(alongChannel, row.resistance), row.kind,
                channelMax, context.limit);
        utilisation = std::max(utilisation, row.check->Eta());
    }
    if (const auto rail = LoadPointInteraction(RailParts(interaction)))
        AddNode(pointRow, GetRes(1376), rail->utilisation, rail->text, nwInteraktionLastangriffspunkt,
                channelMax, context.limit);
    if (const auto screw = LoadPointInteraction(ScrewParts(interaction)))
        AddNode(pointRow, GetRes(1377), screw->utilisation, screw->text, nwInteraktionSchraube, channelMax,
                context.limit);
    return utilisation;
}
