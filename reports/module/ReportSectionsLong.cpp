// The long verification printout, what both methods share: the choice of the method's chapters,
// the start and end of the printout, the utilisation row that closes every block and the
// dynamic-load chapter.

#include "CommonTypeDefs.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using namespace sections;

void TdataModulReport::FillNachweiseLang() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillNachweiseEU();
            break;
        case pmUSA_imperial:
            FillNachweiseUSImperial();
            break;
        case pmUSA_metric:
            FillNachweiseUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::AddEtaFormel(const std::string& Caption, const std::string& Fmt, double Eta) {
    AddNachweisFormel(Caption, Fmt, {Eta / 100}, Eta);
}

void TdataModulReport::StartNachweiseLang() {
    SetBold("ppDBTextN2", true);
    Fn1 = Fn2 = Fn3 = 0;
    for (TPipeArray* arr : {&FNachweis1Array, &FNachweis2Array, &FNachweis3Array, &FNachweis4Array})
        arr->clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;
}

void TdataModulReport::FinishNachweiseLang() {
    ppJITPipeNachweis1.SetRecordCount(static_cast<int>(FNachweis1Array.size()));
    ppJITPipeNachweis2.SetRecordCount(static_cast<int>(FNachweis2Array.size()));
    ppJITPipeNachweis3.SetRecordCount(static_cast<int>(FNachweis3Array.size()));
    ppJITPipeNachweis4.SetRecordCount(static_cast<int>(FNachweis4Array.size()));
}

// The dynamic-load chapter of both methods: only the stored verification types and where the
// allowed ranges come from differ.
template <class TLaststellungT>
void TdataModulReport::FillDynamicLang(const TLaststellungT& ls, double allowN, double allowV) {
    const auto& dyn = ls.DynamicNW();
    const TChannelLoads& loads = FPosition->Loads();
    std::string title = Plain(kTextDynamicLoads);
    if (HasLongitudinalLoads()) title += " (" + Plain(kTextLongitudinalMethod) + ")";
    AddNachweisHeadline(title);
    AddNachweisSubHeadline("");
    AddNachweisText(Plain(kTextDynamicLoads), "", true, &dyn);
    // the larger of two is the first only when strictly greater
    const auto larger = [](double first, double second) { return first > second ? first : second; };
    const double dNL = loads.CharaktSchwingbreiteN(), dNA = ls.Ankerlasten().MaxDeltaN();
    const double dVL = loads.CharaktSchwingbreiteV(), dVA = ls.Ankerlasten().MaxDeltaV();
    const double dN = larger(dNL, dNA), dV = larger(dVL, dVA);
    // Every range with its unit and as the short table prints it, so that the quotients can be
    // checked with the printed numbers.
    const std::string v = ProductMode() == pmUSA_imperial ? "%.0f lbs" : "%.2f kN";
    const std::string allow = RText(kTextAllow);
    AddNachweisFormel(
        "\u2206N",
        "= max(\u2206N" + Sup("L") + "; \u2206N" + Sup("A") + ")" + " = max(" + v + "; " + v + ") = " + v,
        {dNL, dNA, dN}, -1);
    AddNachweisFormel(
        "\u2206V",
        "= max(\u2206V" + Sup("L") + "; \u2206V" + Sup("A") + ")" + " = max(" + v + "; " + v + ") = " + v,
        {dVL, dVA, dV}, -1);
    AddNachweisFormel("\u03B2" + Sub("N"), "= \u2206N / " + allow + " \u2206N = " + v + " / " + v + " = %.2f",
                      {dN, allowN, dyn.betaN() / 100}, dyn.betaN());
    AddNachweisFormel("\u03B2" + Sub("V"), "= \u2206V / " + allow + " \u2206V = " + v + " / " + v + " = %.2f",
                      {dV, allowV, dyn.betaV() / 100}, dyn.betaV());
    AddNachweisFormel("\u03B7", "= \u03B2" + Sub("N") + " + " + "\u03B2" + Sub("V") + " = %.2f + %.2f = %.2f",
                      {dyn.betaN() / 100, dyn.betaV() / 100, dyn.Eta() / 100}, dyn.Eta());
    if (!IsWithinLimit(dyn.Eta())) FAllOK = false;
}

void TdataModulReport::FillDynamicLangEU() {
    const auto* ls = dynamic_cast<const TLaststellungEU*>(FLS);
    if (!ls || !ls->DynamicNW().NachweisGefuehrt()) return;
    const TDBRailData_EU* eu = FRail ? FRail->EU() : nullptr;
    FillDynamicLang(*ls, eu ? eu->SchwingbreiteDN() : 0, eu ? eu->SchwingbreiteDV() : 0);
}

void TdataModulReport::FillDynamicLangUS() {
    const auto* ls = dynamic_cast<const TLaststellungUS*>(FLS);
    if (!ls || !ls->DynamicNW().NachweisGefuehrt()) return;
    const auto* us =
        FRail ? dynamic_cast<const TDBRailData_US*>(FRail->DataFor(FPosition->ProductMode())) : nullptr;
    FillDynamicLang(*ls, us ? us->SchwingbreiteDN() : 0, us ? us->SchwingbreiteDV() : 0);
}
