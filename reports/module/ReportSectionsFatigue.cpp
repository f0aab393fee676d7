// The fatigue check of both design methods: only the stored verification types and where the
// allowed ranges come from differ.

#include "CommonTypeDefs.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportFatigueCheck.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using sections::kTextDynamicLoads;
using sections::kTextLongitudinalMethod;
using sections::Plain;
using sections::RText;
using sections::Sub;
using sections::Sup;

namespace {

// The larger of two is the first only when strictly greater.
double Larger(double first, double second) { return first > second ? first : second; }

}  // namespace

// Keeps the check itself by address, so the load position has to outlive this object, while the
// betas and ranges are copied. The betas are percentages: the long block divides them by 100 to
// print a quotient, the short group hands them on undivided.
template <class TLaststellungT>
void TFatigueCheck::TakeCheck(const TLaststellungT& ls) {
    check_ = &ls.DynamicNW();
    betaN_ = ls.DynamicNW().betaN();
    betaV_ = ls.DynamicNW().betaV();
    const TChannelLoads& loads = p_.Loads();
    loadN_ = loads.CharaktSchwingbreiteN();
    anchorN_ = ls.Ankerlasten().MaxDeltaN();
    loadV_ = loads.CharaktSchwingbreiteV();
    anchorV_ = ls.Ankerlasten().MaxDeltaV();
    // The range used for each direction is the larger of the channel loads' value and the anchor
    // loads' maximum: 3.00 kN and 4.50 kN give 4.50 kN. Both operands are kept as well because the
    // long block prints the whole max() expression.
    deltaN_ = Larger(loadN_, anchorN_);
    deltaV_ = Larger(loadV_, anchorV_);
}

template <class TRailDataT>
void TFatigueCheck::TakeAllowedRanges(const TRailDataT& data) {
    allowN_ = data.SchwingbreiteDN();
    allowV_ = data.SchwingbreiteDV();
}

TFatigueCheck::TFatigueCheck(const TReportContext& context) : TLongChapter(context), short_(context) {
    const TProductMode mode = context.ProductMode();
    if (mode == pmEurope) {
        // The cast yields null without a governing load position as well as for one of another
        // type, and TakeCheck is skipped in both cases.
        if (const auto* ls = dynamic_cast<const TLaststellungEU*>(context.governing)) TakeCheck(*ls);
        if (const TDBRailData_EU* data = context.rail ? context.rail->EU() : nullptr)
            TakeAllowedRanges(*data);
    } else {
        if (const auto* ls = dynamic_cast<const TLaststellungUS*>(context.governing)) TakeCheck(*ls);
        const auto* data =
            context.rail ? dynamic_cast<const TDBRailData_US*>(context.rail->DataFor(mode)) : nullptr;
        if (data) TakeAllowedRanges(*data);
    }
}

// Both print methods ask this first, since they use check_ without testing it again.
bool TFatigueCheck::IsPrinted() const { return check_ && check_->NachweisGefuehrt(); }

void TFatigueCheck::AddLongBlock() {
    if (!IsPrinted()) return;
    std::string title = Plain(kTextDynamicLoads);
    if (c_.HasLongitudinalLoads()) title += " (" + Plain(kTextLongitudinalMethod) + ")";
    AddNachweisHeadline(title);
    AddNachweisSubHeadline("");
    AddNachweisText(Plain(kTextDynamicLoads), "", true, check_);
    // Every range with its unit and as the short table prints it, so that the quotients can be
    // checked with the printed numbers.
    const std::string v = c_.ProductMode() == pmUSA_imperial ? "%.0f lbs" : "%.2f kN";
    const std::string allow = RText(kTextAllow);
    AddNachweisFormel(
        "\u2206N",
        "= max(\u2206N" + Sup("L") + "; \u2206N" + Sup("A") + ")" + " = max(" + v + "; " + v + ") = " + v,
        {loadN_, anchorN_, deltaN_}, -1);
    AddNachweisFormel(
        "\u2206V",
        "= max(\u2206V" + Sup("L") + "; \u2206V" + Sup("A") + ")" + " = max(" + v + "; " + v + ") = " + v,
        {loadV_, anchorV_, deltaV_}, -1);
    // The quotient is the stored beta, not a division made here: 4.50 kN against an allowed 9.00
    // kN with a beta of 50 prints 4.50 kN / 9.00 kN = 0.50.
    AddNachweisFormel("\u03B2" + Sub("N"), "= \u2206N / " + allow + " \u2206N = " + v + " / " + v + " = %.2f",
                      {deltaN_, allowN_, betaN_ / 100}, betaN_);
    AddNachweisFormel("\u03B2" + Sub("V"), "= \u2206V / " + allow + " \u2206V = " + v + " / " + v + " = %.2f",
                      {deltaV_, allowV_, betaV_ / 100}, betaV_);
    // Eta is read from the check and not added up here, so rounding can show in the printed sum:
    // 0.334 + 0.334 = 0.668 appears as 0.33 + 0.33 = 0.67.
    const double eta = check_->Eta();
    AddNachweisFormel("\u03B7", "= \u03B2" + Sub("N") + " + " + "\u03B2" + Sub("V") + " = %.2f + %.2f = %.2f",
                      {betaN_ / 100, betaV_ / 100, eta / 100}, eta);
    c_.FailBeyondLimit(eta);
}

void TFatigueCheck::AddShortGroup() {
    if (!IsPrinted()) return;
    const double eta = check_->Eta();
    const std::string unit = c_.ProductMode() == pmUSA_imperial ? "lbs" : "kN";
    c_.rows.AddKurzHeadline(Plain(kTextDynamicLoads), eta);
    const std::string allow = RText(kTextAllow);
    short_.AddKurzVergleich("\u03B2N", "\u2206N", allow + " \u2206N", unit, deltaN_, allowN_, betaN_);
    short_.AddKurzVergleich("\u03B2V", "\u2206V", allow + " \u2206V", unit, deltaV_, allowV_, betaV_);
    // Eta stays a percentage here, so 80 prints as 80.00 % where the long block prints 0.80.
    c_.rows.AddKurzZeile("\u03B7", "\u03B2" + Sub("N") + " + \u03B2" + Sub("V") + " = %.2f %%", {eta}, eta);
    c_.FailBeyondLimit(eta);
}
