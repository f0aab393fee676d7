// Row routines the verification builders share: resistances limited by the channel's
// dynamic-load value, the long interaction formulas, the short interaction lines and the short
// comparison of action and resistance.

#include <cmath>

#include "CommonTypeDefs.h"
#include "InteractionRows.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "SectionText.h"

using namespace sections;

namespace {

// Text ids looked up through Res: the first replaces a formula when no interaction applies, the
// second joins the two comparisons of the 0.2 rule.
constexpr int kTextNa = 1336;
constexpr int kTextFor = 1431;

// "Zero" of the interaction rules: |value| <= 1e-12.
bool Zero(double value) { return std::fabs(value) <= 1e-12; }

// Null when there is no rail, when it has no data for the mode, or when the data is not of the US
// type. Callers must test the result before using it.
const TDBRailData_US* USData(const TDBRail* rail, TProductMode mode) {
    return rail ? dynamic_cast<const TDBRailData_US*>(rail->DataFor(mode)) : nullptr;
}

// The returned markup is spliced into format strings, with the number placeholders added around
// it.
std::u16string Beta(std::u16string_view index) { return u"\u03B2" + Sub(index); }
// β with a direction raised and the index V lowered: β^y_V.
std::u16string BetaV(std::u16string_view direction) { return u"\u03B2" + Sup(direction) + Sub(u"V"); }

}  // namespace

// ---- resistances with the dynamic-load value -------------------------------------------------

void TdataModulReport::AddOberlastFormel(const std::u16string& Caption, const std::u16string& Fmt,
                                         const Args& FmtArgs, double Value, double Reduction,
                                         const std::u16string& RowFormat, bool& Flag) {
    // A resistance equal to the channel's dynamic-load value is taken as limited by it, so the row
    // prints the bare number instead of the formula that did not govern. With Value 12 and
    // Reduction 12 the row reads "= 12.00 kN"; with Value 10 and Reduction 12 it shows Fmt with
    // FmtArgs.
    if (ModelSameValue(Value, Reduction)) {
        AddNachweisFormel(Caption, RowFormat, {Value}, -1);
        // The flag is only ever raised here, never lowered, so one limited row is enough to keep
        // it set through later calls.
        Flag = true;
    } else {
        AddNachweisFormel(Caption, Fmt, FmtArgs, -1);
    }
}

// Tension variant for the European rail data. The N variants raise FUseOberlastN and the V
// variants FUseOberlastV, so the two directions are remembered separately.
void TdataModulReport::AddOberlastFormelN_EU(const std::u16string& Caption, const std::u16string& Fmt,
                                             const Args& FmtArgs, double Value) {
    // Without a rail or its European data the reduction is 0, and the comparison is then made
    // against 0.
    const double reduction = FRail && FRail->EU() ? FRail->EU()->DynamicLastreduktionN() : 0;
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, reduction, u"= %.2f kN", FUseOberlastN);
}

// Shear counterpart: it reads the V reduction and raises the V flag. Mixing up either one would
// tie the row to the wrong direction.
void TdataModulReport::AddOberlastFormelV_EU(const std::u16string& Caption, const std::u16string& Fmt,
                                             const Args& FmtArgs, double Value) {
    const double reduction = FRail && FRail->EU() ? FRail->EU()->DynamicLastreduktionV() : 0;
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, reduction, u"= %.2f kN", FUseOberlastV);
}

// The imperial variants print whole pounds, the metric ones kN with two decimals. Value must
// already be in the unit of the row format, since nothing is converted here.
void TdataModulReport::AddOberlastFormelN_USImperial(const std::u16string& Caption, const std::u16string& Fmt,
                                                     const Args& FmtArgs, double Value) {
    const TDBRailData_US* us = USData(FRail, pmUSA_imperial);
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, us ? us->DynamicLastreduktionN() : 0, u"= %.0f lbs",
                      FUseOberlastN);
}

// Same lookup as for tension, with the V reduction taken from the imperial record.
void TdataModulReport::AddOberlastFormelV_USImperial(const std::u16string& Caption, const std::u16string& Fmt,
                                                     const Args& FmtArgs, double Value) {
    const TDBRailData_US* us = USData(FRail, pmUSA_imperial);
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, us ? us->DynamicLastreduktionV() : 0, u"= %.0f lbs",
                      FUseOberlastV);
}

// Metric US values come from their own record, selected by pmUSA_metric, and not from the imperial
// record by conversion.
void TdataModulReport::AddOberlastFormelN_USMetric(const std::u16string& Caption, const std::u16string& Fmt,
                                                   const Args& FmtArgs, double Value) {
    const TDBRailData_US* us = USData(FRail, pmUSA_metric);
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, us ? us->DynamicLastreduktionN() : 0, u"= %.2f kN",
                      FUseOberlastN);
}

// Shear counterpart for the metric US record, raising the V flag.
void TdataModulReport::AddOberlastFormelV_USMetric(const std::u16string& Caption, const std::u16string& Fmt,
                                                   const Args& FmtArgs, double Value) {
    const TDBRailData_US* us = USData(FRail, pmUSA_metric);
    AddOberlastFormel(Caption, Fmt, FmtArgs, Value, us ? us->DynamicLastreduktionV() : 0, u"= %.2f kN",
                      FUseOberlastV);
}

// ---- long interaction rows -------------------------------------------------------------------

void TdataModulReport::AddInteraktionTitle(const std::u16string& Text, const std::u16string& Suffix) {
    // A title without an OK mark: the interaction's verdict is the formula line's comparison.
    ++Fn3;
    AddPipeRecord(FNachweis3Array, Text + Suffix, u"", u"", u"", u"", Fn2, Fn3);
}

// Stands in for the formula under a title already written. The -1 takes the place of a
// utilisation, as this row has none, and FAllOK stays as it was.
void TdataModulReport::AddInteraktionNa() { AddNachweisFormel(Res(kTextNa), u"", {}, -1); }

// Prints the sum of two powers. The betas and eta come in as percentages and are divided by 100
// for print; eta is taken from the caller and not recomputed from the betas.
void TdataModulReport::AddInteraktionFormelExp(const std::u16string& Text, const std::u16string& Suffix,
                                               double betaN, double betaV, double alpha, double eta) {
    AddInteraktionTitle(Text, Suffix);
    // An interaction needs both actions. If one is zero, the title is followed by the
    // not-applicable row and the overall verdict is left alone.
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    // The placeholders stand inside Sup so that the exponents themselves are raised. The symbolic
    // half comes first and the numeric half second, which is why alpha is needed four times.
    const std::u16string fmt = u"= \u03B2" + Sub(u"N") + Sup(u"%.1f") + u" + " + u"\u03B2" + Sub(u"V") +
                               Sup(u"%.1f") + u" = " + u"%.2f" + Sup(u"%.1f") + u" + " + u"%.2f" + Sup(u"%.1f") +
                               u" = %.2f";
    // With betaN 60, betaV 70, alpha 2 and eta 85 the numeric half reads 0.60^2.0 + 0.70^2.0 =
    // 0.85. The arguments must keep the order of the placeholders.
    AddNachweisFormel(u"\u03B7", fmt, {alpha, alpha, betaN / 100, alpha, betaV / 100, alpha, eta / 100}, eta);
    // FAllOK collects the verdict over many rows. These routines only clear it, so a later passing
    // row cannot hide an earlier failure.
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// Like the two-term form, but with shear split into y and x. Terms for absent shear directions are
// left out, so the format and its argument list are built side by side.
void TdataModulReport::AddInteraktionFormelExp3(const std::u16string& Text, const std::u16string& Suffix,
                                                double betaN, double betaVy, double betaVx, double alpha,
                                                double eta) {
    AddInteraktionTitle(Text, Suffix);
    // Each comparison counts as 0 or 1, so the sum is the number of acting directions. Two are
    // needed: betaN 40 with both shears 0 gives 1 and prints the not-applicable row, while two
    // shears without tension still print the formula.
    if (!Zero(betaN) + !Zero(betaVy) + !Zero(betaVx) < 2) {
        AddInteraktionNa();
        return;
    }
    const bool withY = betaVy > 0;
    const bool withX = betaVx > 0;
    std::u16string fmt = u"= \u03B2" + Sub(u"N") + Sup(u"%.1f");
    // Every placeholder appended to fmt needs its argument appended in the same step. With betaN
    // 50, betaVy 0, betaVx 60, alpha 2 and eta 61 the list ends up as 2, 2, 0.5, 2, 0.6, 2, 0.61
    // for seven placeholders.
    Args args{alpha};
    if (withY) {
        fmt += u" + " + BetaV(u"y") + Sup(u"%.1f");
        args.emplace_back(alpha);
    }
    if (withX) {
        fmt += u" + " + BetaV(u"x") + Sup(u"%.1f");
        args.emplace_back(alpha);
    }
    // The numeric half starts here and must test withY and withX in the same order as the symbolic
    // half, or numbers would stand under the wrong symbols. The tension term is printed even when
    // it is 0.
    fmt += u" = %.2f" + Sup(u"%.1f");
    args.insert(args.end(), {betaN / 100, alpha});
    if (withY) {
        fmt += u" + %.2f" + Sup(u"%.1f");
        args.insert(args.end(), {betaVy / 100, alpha});
    }
    if (withX) {
        fmt += u" + %.2f" + Sup(u"%.1f");
        args.insert(args.end(), {betaVx / 100, alpha});
    }
    fmt += u" = %.2f";
    args.emplace_back(eta / 100);
    AddNachweisFormel(u"\u03B7", fmt, args, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// Linear form with the divisor 1.2, which allows the two utilisations to add up to 120 % before
// eta reaches 100 %.
void TdataModulReport::AddInteraktionFormel12(const std::u16string& Text, const std::u16string& Suffix,
                                              double betaN, double betaV, double eta) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    const std::u16string fmt = u"= (\u03B2" + Sub(u"N") + u" + " + u"\u03B2" + Sub(u"V") + u") / %.1f" + u" = " +
                               u"(%.2f + %.2f) / %.1f" + u" = %.2f";
    // With betaN 60, betaV 48 and eta 90 the row reads (0.60 + 0.48) / 1.2 = 0.90. The 1.2 is
    // passed twice, once for the symbols and once for the numbers.
    AddNachweisFormel(u"\u03B7", fmt, {1.2, betaN / 100, betaV / 100, 1.2, eta / 100}, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// Rule without a sum: there is no eta parameter, and the row is made of two separate comparisons.
void TdataModulReport::AddInteraktionFormel02(const std::u16string& Text, const std::u16string& Suffix,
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
    const std::u16string first = nFirst ? u"N" : u"V";
    const std::u16string second = nFirst ? u"V" : u"N";
    const bool largerWithin = IsWithinLimit(larger);
    const bool smallerWithin = !ModelGreater(smaller, 20.0);
    // With betaN 85 and betaV 15 the row reads N = 0.85 ≤ 1, then the joining text, then V = 0.15
    // ≤ 0.20. The 0.20 is written into the format as finished text, so it takes no argument.
    const std::u16string fmt = u"\u03B2" + Sub(first) + (largerWithin ? u" = %.2f \u2264 1, %s \u03B2" :
                                                                        u" = %.2f > 1, %s \u03B2") +
                               Sub(second) + (smallerWithin ? u" = %.2f \u2264 " : u" = %.2f > ") +
                               Utf16(FormatFixed(0.2, 2));
    AddNachweisFormel(u"\u03B7", fmt, {larger / 100, A(Res(kTextFor)), smaller / 100}, -1);
    // Only the larger beta decides the verdict. A smaller beta above 0.20 changes the printed sign
    // but does not clear FAllOK.
    if (!largerWithin) FAllOK = false;
}

// ---- short interaction lines -----------------------------------------------------------------

void TdataModulReport::AddKurzInteraktionExp3(int TextId, double betaN, double betaVy, double betaVx,
                                              double alpha, double eta) {
    // A zero eta means there is nothing to show, so no line is added and FAllOK is not touched.
    if (Zero(eta)) return;
    const bool n = !Zero(betaN), y = !Zero(betaVy), x = !Zero(betaVx);
    const std::u16string caption = Plain(TextId);
    // The three branches each require that the other two betas are zero, so their order does not
    // matter. Two or three acting directions fall through to the sum, which names all three
    // symbols even if one of them is zero.
    if (y && !n && !x) {
        AddKurzZeile(caption, BetaV(u"y") + u" = %.2f %%", {betaVy}, betaVy);
    } else if (x && !n && !y) {
        AddKurzZeile(caption, BetaV(u"x") + u" = %.2f %%", {betaVx}, betaVx);
    } else if (n && !y && !x) {
        AddKurzZeile(caption, Beta(u"N") + u" = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption,
                     Beta(u"N") + Sup(u"%.1f") + u" + " + BetaV(u"y") + Sup(u"%.1f") + u" + " + BetaV(u"x") +
                         Sup(u"%.1f") + u" = %.2f %%",
                     {alpha, alpha, alpha, eta}, eta);
    }
    // The verdict uses eta in every branch, also where the line prints a single beta.
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// If one beta is zero the line names only the other and leaves out the divisor; otherwise it
// prints the formula in symbols with eta as its result, without the single betas.
void TdataModulReport::AddKurzInteraktion12(int TextId, double betaN, double betaV, double eta) {
    if (Zero(eta)) return;
    const std::u16string caption = Plain(TextId);
    if (Zero(betaN)) {
        AddKurzZeile(caption, Beta(u"V") + u" = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        AddKurzZeile(caption, Beta(u"N") + u" = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption, u"(" + Beta(u"N") + u" + " + Beta(u"V") + u") / %.1f = %.2f %%", {1.2, eta}, eta);
    }
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// Two-term power form with the same cases as the linear one. In the sum alpha is passed once for
// each raised exponent, followed by eta in percent.
void TdataModulReport::AddKurzInteraktionExp(int TextId, double betaN, double betaV, double alpha, double eta) {
    if (Zero(eta)) return;
    const std::u16string caption = Plain(TextId);
    if (Zero(betaN)) {
        AddKurzZeile(caption, Beta(u"V") + u" = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        AddKurzZeile(caption, Beta(u"N") + u" = %.2f %%", {betaN}, betaN);
    } else {
        AddKurzZeile(caption,
                     Beta(u"N") + Sup(u"%.1f") + u" + " + Beta(u"V") + Sup(u"%.1f") + u" = %.2f %%",
                     {alpha, alpha, eta}, eta);
    }
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::AddKurzInteraktion02(int TextId, double betaN, double betaV) {
    // The line shows exactly when the results overview shows its row without interaction.
    if (!AnchorConcreteInteraction(betaN, betaV, 0, 0, nfOhneInteraktion)) return;
    // Equal betas put V first, as in the long row. The larger one leads the line, is passed as its
    // utilisation and alone decides the verdict below.
    const bool nFirst = betaN > betaV;
    const double larger = nFirst ? betaN : betaV;
    const double smaller = nFirst ? betaV : betaN;
    AddKurzZeile(Plain(TextId),
                 Beta(nFirst ? u"N" : u"V") + u" = %.2f %%, %s " + Beta(nFirst ? u"V" : u"N") + u" = %.2f %%",
                 {larger, A(Res(kTextFor)), smaller}, larger);
    if (!IsWithinLimit(larger)) FAllOK = false;
}

// ---- short comparison lines ------------------------------------------------------------------

void TdataModulReport::AddKurzVergleich(const std::u16string& Caption, const std::u16string& ActionSymbol,
                                        const std::u16string& ResistanceSymbol, const std::u16string& Unit,
                                        double Action, double Resistance, double Eta) {
    // The sign compares the two numbers, not the utilisation with the limit.
    const std::u16string sign =
        Action > Resistance && !ModelSameValue(Action, Resistance) ? u">" : u"\u2264";
    // Imperial forces are printed as whole numbers; the other modes, or no position at all, give
    // two decimals. Both formats take the same seven arguments in the same order.
    const std::u16string fmt = FPosition && FPosition->ProductMode() == pmUSA_imperial
                                   ? u"%s = %.0f %s %s %s = %.0f %s"
                                   : u"%s = %.2f %s %s %s = %.2f %s";
    AddKurzZeile(Caption, fmt,
                 {A(ActionSymbol), Action, A(Unit), A(sign), A(ResistanceSymbol), Resistance, A(Unit)}, Eta);
}

void TdataModulReport::AddKurzVergleichNachweis(const std::u16string& Caption, const TNachweis& Nachweis,
                                                const std::u16string& ActionSymbol,
                                                const std::u16string& ResistanceSymbol, const std::u16string& Unit,
                                                double Action, double Resistance) {
    // A check that was not carried out gets no line, so its Eta is not read either.
    if (!Nachweis.NachweisGefuehrt()) return;
    AddKurzVergleich(Caption, ActionSymbol, ResistanceSymbol, Unit, Action, Resistance, Nachweis.Eta());
}
