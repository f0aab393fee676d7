#include "InteractionRows.h"

#include "NumberFormat.h"
#include "ResultRows.h"
#include "TextProvider.h"

namespace {

constexpr int kTextNotDecisive = 1335;

template <typename... Args>
std::string Format(const char* format, Args... args) {
    return FormatText(format, {FormatArg(args)...});
}

int ActingParts(const TSteelInteraction& p) {
    return !UtilisationIsZero(p.betaN) + !UtilisationIsZero(p.betaVx) + !UtilisationIsZero(p.betaVy);
}

// β_N^α + β^y_V^α + β^x_V^α with the parts that act, as the reports print the sum.
std::string ExponentTerms(const TSteelInteraction& p) {
    const std::string power = "^{" + Format("%.1f", p.alpha) + "}";
    std::string terms;
    const auto add = [&](double beta, const char* symbol) {
        if (UtilisationIsZero(beta)) return;
        terms += (terms.empty() ? "" : " + ") + std::string(symbol) + power;
    };
    add(p.betaN, "\u03B2_{N}");
    add(p.betaVy, "\u03B2^{y}_{V}");
    add(p.betaVx, "\u03B2^{x}_{V}");
    return terms;
}

std::optional<TInteractionRow> SteelRow(const TSteelInteraction& p) {
    switch (p.format) {
        case nfOhneInteraktion:
            return TInteractionRow{
                Format("\u03B2_{N} = %.2f %%; \u03B2^{y}_{V} = %.2f %%; \u03B2^{x}_{V} = %.2f %%; ", p.betaN,
                       p.betaVy, p.betaVx) +
                    GetRes(kTextNotDecisive),
                p.betaN};
        case nfFormel44:
            return TInteractionRow{ExponentTerms(p) + Format(" = %.2f %%", p.value), p.value};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<TInteractionRow> AnchorSteelInteraction(const TSteelInteraction& parts) {
    if (ActingParts(parts) < 2) return std::nullopt;
    return SteelRow(parts);
}

std::optional<TInteractionRow> LoadPointInteraction(const TSteelInteraction& parts) {
    if (ActingParts(parts) < 1) return std::nullopt;
    return SteelRow(parts);
}

std::optional<TInteractionRow> AnchorConcreteInteraction(double betaN, double betaV, double alpha, double value,
                                                         TNachweisFormat format) {
    if (UtilisationIsZero(betaN) || UtilisationIsZero(betaV)) return std::nullopt;
    switch (format) {
        case nfOhneInteraktion:
            // The stored value (the larger β), which the reports print and the maximum counts.
            return TInteractionRow{Format("\u03B2_{N} = %.2f %%; \u03B2_{V} = %.2f %%; ", betaN, betaV) +
                                       GetRes(kTextNotDecisive),
                                   value};
        case nfFormel45:
            return TInteractionRow{Format("(\u03B2_{N} + \u03B2_{V}) / %.1f = %.2f %%", 1.2, value), value};
        case nfFormel46:
            return TInteractionRow{
                Format("\u03B2_{N}^{%.1f} + \u03B2_{V}^{%.1f} = %.2f %%", alpha, alpha, value), value};
        default:
            return std::nullopt;
    }
}

TSteelInteraction AnchorSteelParts(const TInteraktionResultEU& r) {
    return {r.betaNAnchorStahl, r.betaVxAnchorStahl, r.betaVyAnchorStahl, r.alphaAnchorStahl, r.ValueAnchorStahl,
            r.NachweisFormatStahl};
}

TSteelInteraction LoadRailParts(const TInteraktionResultEU& r) {
    return {r.betaNLoadRail, r.betaVxLoadRail, r.betaVyLoadRail, r.alphaLoadRail, r.ValueLoadRail,
            r.NachweisFormatRail};
}

TSteelInteraction LoadScrewParts(const TInteraktionResultEU& r) {
    return {r.betaNLoadScrew, r.betaVxLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew,
            r.NachweisFormatScrew};
}

void AddInteraction(TResultRow& parent, int textId, TNachweistyp kind,
                    const std::optional<TInteractionRow>& row, double channelMax, int limit) {
    if (row) AddNode(parent, GetRes(textId), row->utilisation, row->text, kind, channelMax, limit);
}
