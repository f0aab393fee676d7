// Row routines the verification builders share: the long interaction formulas, the short
// interaction lines and the short comparison of action and resistance.

#include <cmath>

#include "CommonTypeDefs.h"
#include "InteractionRows.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"

using namespace sections;

namespace {

constexpr int kTextNa = 1336;
constexpr int kTextFor = 1431;

// "Zero" of the interaction rules: |value| <= 1e-12.
bool Zero(double value) { return std::fabs(value) <= 1e-12; }

std::string Beta(std::string_view index) { return "\u03B2" + Sub(index); }
// β with a direction raised and the index V lowered: β^y_V.
std::string BetaV(std::string_view direction) { return "\u03B2" + Sup(direction) + Sub("V"); }

}  // namespace

// ---- long interaction rows -------------------------------------------------------------------

void TdataModulReport::AddInteraktionTitle(const std::string& Text, const std::string& Suffix) {
    // A title without an OK mark: the interaction's verdict is the formula line's comparison.
    ++Fn3;
    AddPipeRecord(FNachweis3Array, Text + Suffix, "", "", "", "", Fn2, Fn3);
}

void TdataModulReport::AddInteraktionNa() { AddNachweisFormel(RText(kTextNa), "", {}, -1); }

void TdataModulReport::AddInteraktionFormelExp(const std::string& Text, const std::string& Suffix,
                                               double betaN, double betaV, double alpha, double eta) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    const std::string fmt = "= \u03B2" + Sub("N") + Sup("%.1f") + " + " + "\u03B2" + Sub("V") + Sup("%.1f") +
                            " = " + "%.2f" + Sup("%.1f") + " + " + "%.2f" + Sup("%.1f") + " = %.2f";
    AddNachweisFormel("\u03B7", fmt, {alpha, alpha, betaN / 100, alpha, betaV / 100, alpha, eta / 100}, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddInteraktionFormelExp3(const std::string& Text, const std::string& Suffix,
                                                double betaN, double betaVy, double betaVx, double alpha,
                                                double eta) {
    AddInteraktionTitle(Text, Suffix);
    if (!Zero(betaN) + !Zero(betaVy) + !Zero(betaVx) < 2) {
        AddInteraktionNa();
        return;
    }
    const bool withY = betaVy > 0;
    const bool withX = betaVx > 0;
    std::string fmt = "= \u03B2" + Sub("N") + Sup("%.1f");
    Args args{alpha};
    if (withY) {
        fmt += " + " + BetaV("y") + Sup("%.1f");
        args.emplace_back(alpha);
    }
    if (withX) {
        fmt += " + " + BetaV("x") + Sup("%.1f");
        args.emplace_back(alpha);
    }
    fmt += " = %.2f" + Sup("%.1f");
    args.insert(args.end(), {betaN / 100, alpha});
    if (withY) {
        fmt += " + %.2f" + Sup("%.1f");
        args.insert(args.end(), {betaVy / 100, alpha});
    }
    if (withX) {
        fmt += " + %.2f" + Sup("%.1f");
        args.insert(args.end(), {betaVx / 100, alpha});
    }
    fmt += " = %.2f";
    args.emplace_back(eta / 100);
    AddNachweisFormel("\u03B7", fmt, args, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddInteraktionFormel12(const std::string& Text, const std::string& Suffix,
                                              double betaN, double betaV, double eta) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    const std::string fmt = "= (\u03B2" + Sub("N") + " + " + "\u03B2" + Sub("V") + ") / %.1f" + " = " +
                            "(%.2f + %.2f) / %.1f" + " = %.2f";
    AddNachweisFormel("\u03B7", fmt, {1.2, betaN / 100, betaV / 100, 1.2, eta / 100}, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddInteraktionFormel02(const std::string& Text, const std::string& Suffix,
                                              double betaN, double betaV) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    // The larger beta is checked against 1, the smaller one against 0.20, the bound below which
    // no interaction has to be shown. Both comparisons print the sign that holds.
    const bool nFirst = betaN > betaV;
    const double larger = nFirst ? betaN : betaV;
    const double smaller = nFirst ? betaV : betaN;
    const std::string first = nFirst ? "N" : "V";
    const std::string second = nFirst ? "V" : "N";
    const bool largerWithin = IsWithinLimit(larger);
    const bool smallerWithin = !ModelGreater(smaller, 20.0);
    const std::string fmt =
        "\u03B2" + Sub(first) + (largerWithin ? " = %.2f \u2264 1, %s \u03B2" : " = %.2f > 1, %s \u03B2") +
        Sub(second) + (smallerWithin ? " = %.2f \u2264 " : " = %.2f > ") + FormatFixed(0.2, 2);
    AddNachweisFormel("\u03B7", fmt, {larger / 100, A(RText(kTextFor)), smaller / 100}, -1);
    if (!largerWithin) FAllOK = false;
}

// ---- short interaction lines -----------------------------------------------------------------

void TdataModulReport::AddKurzInteraktionExp3(int TextId, double betaN, double betaVy, double betaVx,
                                              double alpha, double eta) {
    if (Zero(eta)) return;
    const bool n = !Zero(betaN), y = !Zero(betaVy), x = !Zero(betaVx);
    const std::string caption = Plain(TextId);
    if (y && !n && !x) {
        AddKurzZeile(caption, BetaV("y") + " = %.2f %%", {betaVy}, betaVy);
    } else if (x && !n && !y) {
        AddKurzZeile(caption, BetaV("x") + " = %.2f %%", {betaVx}, betaVx);
    } else if (n && !y && !x) {
        AddKurzZeile(caption, Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption,
                     Beta("N") + Sup("%.1f") + " + " + BetaV("y") + Sup("%.1f") + " + " + BetaV("x") +
                         Sup("%.1f") + " = %.2f %%",
                     {alpha, alpha, alpha, eta}, eta);
    }
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddKurzInteraktion12(int TextId, double betaN, double betaV, double eta) {
    if (Zero(eta)) return;
    const std::string caption = Plain(TextId);
    if (Zero(betaN)) {
        AddKurzZeile(caption, Beta("V") + " = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        AddKurzZeile(caption, Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption, "(" + Beta("N") + " + " + Beta("V") + ") / %.1f = %.2f %%", {1.2, eta}, eta);
    }
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddKurzInteraktionExp(int TextId, double betaN, double betaV, double alpha,
                                             double eta) {
    if (Zero(eta)) return;
    const std::string caption = Plain(TextId);
    if (Zero(betaN)) {
        AddKurzZeile(caption, Beta("V") + " = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        AddKurzZeile(caption, Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption, Beta("N") + Sup("%.1f") + " + " + Beta("V") + Sup("%.1f") + " = %.2f %%",
                     {alpha, alpha, eta}, eta);
    }
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddKurzInteraktion02(int TextId, double betaN, double betaV) {
    // The line shows exactly when the results overview shows its row without interaction.
    if (!AnchorConcreteInteraction(betaN, betaV, 0, 0, nfOhneInteraktion)) return;
    const bool nFirst = betaN > betaV;
    const double larger = nFirst ? betaN : betaV;
    const double smaller = nFirst ? betaV : betaN;
    AddKurzZeile(Plain(TextId),
                 Beta(nFirst ? "N" : "V") + " = %.2f %%, %s " + Beta(nFirst ? "V" : "N") + " = %.2f %%",
                 {larger, A(RText(kTextFor)), smaller}, larger);
    if (!IsWithinLimit(larger)) FAllOK = false;
}

// ---- short comparison lines ------------------------------------------------------------------

void TdataModulReport::AddKurzVergleich(const std::string& Caption, const std::string& ActionSymbol,
                                        const std::string& ResistanceSymbol, const std::string& Unit,
                                        double Action, double Resistance, double Eta) {
    // The sign compares the two numbers, not the utilisation with the limit.
    const std::string sign = Action > Resistance && !ModelSameValue(Action, Resistance) ? ">" : "\u2264";
    // Whatever the stored utilisation says, the verdict never passes a row whose action exceeds
    // its resistance beyond the admissible limit (results that do not belong together).
    const double admissible = Resistance * (FLimit == 105 ? 1.05 : 1.0);
    if (Action > admissible && !ModelSameValue(Action, admissible)) FAllOK = false;
    const std::string fmt = FPosition && FPosition->ProductMode() == pmUSA_imperial
                                ? "%s = %.0f %s %s %s = %.0f %s"
                                : "%s = %.2f %s %s %s = %.2f %s";
    AddKurzZeile(Caption, fmt,
                 {A(ActionSymbol), Action, A(Unit), A(sign), A(ResistanceSymbol), Resistance, A(Unit)}, Eta);
}

void TdataModulReport::AddKurzVergleichNachweis(const std::string& Caption, const TNachweis& Nachweis,
                                                const std::string& ActionSymbol,
                                                const std::string& ResistanceSymbol, const std::string& Unit,
                                                double Action, double Resistance) {
    if (!Nachweis.NachweisGefuehrt()) return;
    AddKurzVergleich(Caption, ActionSymbol, ResistanceSymbol, Unit, Action, Resistance, Nachweis.Eta());
}
