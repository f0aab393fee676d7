/*
 * Writes the formula rows for the eccentricity factor of the shear reinforcement and the legend
 * row that explains their symbols. Length and Result return format strings, not finished numbers:
 * Eccentricity joins them into one row format and hands the values over separately, so
 * placeholders and values must agree in number and order. EccentricitySymbols lists what those
 * rows use, and Legend prints such a list.
 */
#include "ReportReinforcementRows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PraxorParameter.h"
#include "ReportSectionText.h"

using sections::A;
using sections::Args;
using sections::RText;
using sections::Sub;

namespace reinforcement_rows {

std::string TReinforcementRows::Length(double v) const {
    if (imperial_) return "%.3f in";
    // as many decimals as the value has, up to two (a bar of 3/8 in is 9.53 mm)
    if (std::fabs(v - std::round(v)) < 1e-9) return "%.0f mm";
    // 12.5 gives 125 when scaled by ten, a whole number, so one decimal is enough; 9.53 gives 95.3
    // and takes two. The tolerance absorbs binary rounding errors in the product.
    return std::fabs(v * 10 - std::round(v * 10)) < 1e-9 ? "%.1f mm" : "%.2f mm";
}

void TReinforcementRows::Eccentricity(double hch, double hef, double c1, const std::string& c1Symbol,
                                      double x) const {
    const TPosition& p = c_.position;
    const TGeometry& g = p.Geometry();
    const double ds = p.ReinforcementShear().ds();
    const double tfix = g.Anbauteildicke(), cover = g.Betondeckung(), h = g.Betondicke();
    // the lever of the shear load about the bars and the depth whose 0.85 is the inner lever arm
    const double es = tfix / 2 + ds / 2 + std::max(cover, hch) + (g.Abstandsmontage() ? g.Abstand() : 0.0);
    // With h = 200, hch = 30, ds = 12, c1 = 80 and hef = 100, the first bound is 164 and the
    // second 2 * 80 = 160, so d is 160.
    const double d = std::min(h - hch - ds / 2, 2 * std::min(c1, hef));
    const std::string dot = " \u00B7 ";
    std::string symbols = "= t" + Sub("fix") + " / 2 + d" + Sub("s") + " / 2 + max(c; h" + Sub("ch") + ")";
    std::string numbers = " = " + Length(tfix) + " / 2 + " + Length(ds) + " / 2 + max(" + Length(cover) +
                          "; " + Length(hch) + ")";
    // Same order as the placeholders in numbers; the result es goes in last, after the optional
    // stand-off.
    Args values = {tfix, ds, cover, hch};
    if (g.Abstandsmontage()) {
        symbols += " + e";
        numbers += " + " + Length(g.Abstand());
        values.push_back(g.Abstand());
    }
    values.push_back(es);
    c_.rows.AddNachweisFormel("e" + Sub("s"), symbols + numbers + " = " + Result(), values, -1);
    // c1Symbol becomes part of the format itself, so it must not contain a percent sign.
    c_.rows.AddNachweisFormel("d",
                              "= min(h - h" + Sub("ch") + " - d" + Sub("s") + " / 2; 2" + dot + "min(" +
                                  c1Symbol + "; h" + Sub("ef") + ")) = min(" + Length(h) + " - " +
                                  Length(hch) + " - " + Length(ds) + " / 2; 2" + dot + "min(" + Length(c1) +
                                  "; " + Length(hef) + ")) = " + Result(),
                              {h, hch, ds, c1, hef, d}, -1);
    // x is printed as passed in, while es and d are worked out above; a change to either formula
    // must match the calculation that supplied x, or the row no longer adds up.
    c_.rows.AddNachweisFormel("x",
                              "= 1 + e" + Sub("s") + " / (0.85" + dot + "d) = 1 + " + Result() + " / (0.85" +
                                  dot + Result() + ") = %.3f",
                              {es, d, x}, -1);
}

TSymbols TReinforcementRows::EccentricitySymbols(const std::string& c1Symbol) const {
    TSymbols symbols = {{"x", kTextEccentricityFactor},
                        {"e" + Sub("s"), kTextLoadDistance},
                        {"d", kTextEffectiveDepth},
                        {"t" + Sub("fix"), kTextFixtureThickness},
                        {"d" + Sub("s"), kTextBarDiameter},
                        {"c", kTextCover},
                        {"h", kTextMemberThickness},
                        {"h" + Sub("ch"), kTextProfileHeight},
                        {"h" + Sub("ef"), kTextAnchorageDepth},
                        {c1Symbol, kTextEdgeDistanceOfLoad}};
    // Same condition as in Eccentricity, so e is explained only when its term is printed.
    if (c_.position.Geometry().Abstandsmontage()) symbols.push_back({"e", kTextStandOff});
    return symbols;
}

void TReinforcementRows::Legend(const TSymbols& symbols) const {
    std::string line;
    std::vector<std::string> named;
    for (const auto& [symbol, text] : symbols) {
        // a block's own symbols and those of x may share one: it is named once
        if (std::find(named.begin(), named.end(), symbol) != named.end()) continue;
        // The first text given for a symbol wins, and the line keeps the order of the list.
        named.push_back(symbol);
        if (!line.empty()) line += "; ";
        line += symbol + ": " + RText(text);
    }
    // the texts are already part of the rich text: no placeholder of theirs is read
    c_.rows.AddNachweisFormel("", "%s", {A(line)}, -1);
}

}  // namespace reinforcement_rows
