// The bearing pressure of the concrete under a bracket's base plate: the governing load position's
// largest design pressure against the concrete's design strength. It counts for the maximum
// utilisation like every other check, so the long report works it out and the short table lists
// it, in the units of the design method.

#include "CommonTypeDefs.h"
#include "PraxorParameter.h"
#include "ReportContext.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using namespace sections;

namespace {

constexpr int kTextBearingPressureProof = 29001921;

struct TBearingStyle {
    const char* stress;  // "%.2f N/mm²" or "%.0f psi"
    const char* unit;    // of the short table's comparison
    const char* index;   // "Ed" or "ua"
};

TBearingStyle StyleOf(TProductMode mode) {
    if (mode == pmUSA_imperial) return {"%.0f psi", "psi", "ua"};
    return {"%.2f N/mm\u00B2", "N/mm\u00B2", mode == pmEurope ? "Ed" : "ua"};
}

}  // namespace

const TNachweis* BearingPressureCheckOf(const TCustomLaststellung* governing) {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(governing)) return &eu->BetonDruckSpannung();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(governing)) return &us->BetonDruckSpannung();
    return nullptr;
}

const TNachweis* TdataModulReport::BearingPressureCheck() const { return BearingPressureCheckOf(FLS); }

double TdataModulReport::BearingPressureEta() const {
    const TNachweis* check = BearingPressureCheck();
    return check ? check->Eta() : 0;
}

double TdataModulReport::BearingPressureSigma() const {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(FLS)) return eu->BetonDruckSpannung().SigmaB();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(FLS)) return us->BetonDruckSpannung().SigmaB();
    return 0;
}

bool TdataModulReport::HasBearingPressure() const {
    const TNachweis* check = BearingPressureCheck();
    return IsKonsole() && check && check->NachweisGefuehrt();
}

void TdataModulReport::FillBearingPressureLang() {
    if (!HasBearingPressure()) return;
    const TProductMode mode = ProductMode();
    const TBearingStyle s = StyleOf(mode);
    const std::string sigma = "\u03C3" + Sub(s.index);
    const std::string fcd = "f" + Sub("cd");
    AddNachweisHeadline(Plain(kTextBearingPressureGroup));
    AddNachweisSubHeadline("");
    AddNachweisText(Plain(kTextBearingPressureProof), "", true, BearingPressureCheck());
    AddNachweisFormel(sigma, std::string("= ") + s.stress, {BearingPressureSigma()}, -1);
    const double strength = FPosition->Material().Getfck_cube();
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(FLS)) {
        const TBetondruckSpannungEU& b = eu->BetonDruckSpannung();
        AddNachweisFormel(fcd,
                          "= %.2f \u0387 f" + Sub("ck,cube") + " / \u03B3" + Sub("c") + " = %.2f \u0387 " +
                              s.stress + " / %.2f = " + s.stress,
                          {0.85, 0.85, strength, b.GammaC(), b.fcd()}, -1);
    } else if (const auto* us = dynamic_cast<const TLaststellungUS*>(FLS)) {
        AddNachweisFormel(fcd,
                          "= %.2f \u0387 f'" + Sub("c") + " = %.2f \u0387 " + s.stress + " = " + s.stress,
                          {0.65, 0.65, strength, us->BetonDruckSpannung().fcd()}, -1);
    }
    AddEtaFormel("\u03B2", "= " + sigma + " / " + fcd + " = %.2f", BearingPressureEta());
}

void TdataModulReport::AddKurzBearingPressure() {
    if (!HasBearingPressure()) return;
    const TBearingStyle s = StyleOf(ProductMode());
    double fcd = 0;
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(FLS)) fcd = eu->BetonDruckSpannung().fcd();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(FLS)) fcd = us->BetonDruckSpannung().fcd();
    const TNachweis& check = *BearingPressureCheck();
    AddKurzHeadline(Plain(kTextBearingPressureGroup), check.Eta());
    AddKurzVergleichNachweis(Plain(kTextBearingPressureCheck), check, "\u03C3" + Sub(s.index),
                             "f" + Sub("cd"), s.unit, BearingPressureSigma(), fcd);
    if (!IsWithinLimit(check.Eta())) FAllOK = false;
}
