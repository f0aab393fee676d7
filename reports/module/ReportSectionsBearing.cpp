// The bearing pressure of the concrete under a bracket's base plate: the governing load position's
// largest design pressure against the concrete's design strength. It counts for the maximum
// utilisation like every other check, so the long report works it out and the short table lists
// it, in the units of the design method.

#include "Bracket.h"
#include "CommonTypeDefs.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"
#include "ReportBearingCheck.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using sections::A;
using sections::Fmt;
using sections::Plain;
using sections::RText;
using sections::Sub;

namespace {

constexpr int kTextBearingPressureProof = 29001921;
// "Figure: base plate of %s × %s seen from above at the governing load position, with bolts 1 to %d
// as in the load-point table and the compression zone under it (shaded); largest bearing pressure %s."
constexpr int kTextLoadPointsPicture = 29001982;

struct TBearingStyle {
    const char* stress;  // "%.2f N/mm²" or "%.0f psi"
    const char* unit;    // of the short table's comparison
    const char* index;   // "Ed" or "ua"
};

TBearingStyle BearingStyleOf(TProductMode mode) {
    if (mode == pmUSA_imperial) return {"%.0f psi", "psi", "ua"};
    return {"%.2f N/mm\u00B2", "N/mm\u00B2", mode == pmEurope ? "Ed" : "ua"};
}

}  // namespace

const TNachweis* BearingPressureCheckOf(const TCustomLaststellung* governing) {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(governing)) return &eu->BetonDruckSpannung();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(governing)) return &us->BetonDruckSpannung();
    return nullptr;
}

double BearingPressureEtaOf(const TCustomLaststellung* governing) {
    const TNachweis* check = BearingPressureCheckOf(governing);
    return check ? check->Eta() : 0;
}

double BearingPressureSigmaOf(const TCustomLaststellung* governing) {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(governing))
        return eu->BetonDruckSpannung().SigmaB();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(governing))
        return us->BetonDruckSpannung().SigmaB();
    return 0;
}

TBearingPressureCheck::TBearingPressureCheck(const TReportContext& context)
    : TLongChapter(context), check_(BearingPressureCheckOf(context.governing)), short_(context) {}

bool TBearingPressureCheck::IsPrinted() const {
    return p_.Geometry().IsKonsole() && check_ && check_->NachweisGefuehrt();
}

double TBearingPressureCheck::Strength() const {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(c_.governing))
        return eu->BetonDruckSpannung().fcd();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(c_.governing))
        return us->BetonDruckSpannung().fcd();
    return 0;
}

void TBearingPressureCheck::AddLongBlock() {
    if (!IsPrinted()) return;
    const TBearingStyle s = BearingStyleOf(c_.ProductMode());
    const std::string sigma = "\u03C3" + Sub(s.index);
    const std::string fcd = "f" + Sub("cd");
    AddNachweisHeadline(Plain(kTextBearingPressureGroup));
    AddNachweisSubHeadline("");
    AddNachweisText(Plain(kTextBearingPressureProof), "", true, check_);
    AddNachweisFormel(sigma, std::string("= ") + s.stress, {BearingPressureSigmaOf(c_.governing)}, -1);
    const double strength = p_.Material().Getfck_cube();
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(c_.governing)) {
        const TBetondruckSpannungEU& b = eu->BetonDruckSpannung();
        AddNachweisFormel(fcd,
                          "= %.2f \u00B7 f" + Sub("ck,cube") + " / \u03B3" + Sub("c") + " = %.2f \u00B7 " +
                              s.stress + " / %.2f = " + s.stress,
                          {0.85, 0.85, strength, b.GammaC(), b.fcd()}, -1);
    } else if (const auto* us = dynamic_cast<const TLaststellungUS*>(c_.governing)) {
        AddNachweisFormel(fcd,
                          "= %.2f \u00B7 f'" + Sub("c") + " = %.2f \u00B7 " + s.stress + " = " + s.stress,
                          {0.65, 0.65, strength, us->BetonDruckSpannung().fcd()}, -1);
    }
    AddEtaFormel("\u03B2", "= " + sigma + " / " + fcd + " = %.2f", check_->Eta());
    AddLoadPointsPicture(sigma + " = " + Fmt(s.stress, {BearingPressureSigmaOf(c_.governing)}));
}

// The plate with its bolts and compression zone below the check it shows, captioned with the
// plate's size, its bolts and the pressure the check found.
void TBearingPressureCheck::AddLoadPointsPicture(const std::string& pressure) {
    const TBracket& b = p_.Bracket();
    const char* length = c_.ProductMode() == pmUSA_imperial ? "%.3f in" : "%.0f mm";
    const TBracketScrewPositionList* bolts = b.BracketScrewPositions();
    const long long n = bolts ? bolts->Count() : 0;
    c_.rows.ShowLoadPointsPicture(Fmt(RText(kTextLoadPointsPicture),
                                      {A(Fmt(length, {b.b()})), A(Fmt(length, {b.d()})), n, A(pressure)}));
}

void TBearingPressureCheck::AddShortGroup() {
    if (!IsPrinted()) return;
    const TBearingStyle s = BearingStyleOf(c_.ProductMode());
    c_.rows.AddKurzHeadline(Plain(kTextBearingPressureGroup), check_->Eta());
    short_.AddKurzVergleichNachweis(Plain(kTextBearingPressureCheck), *check_, "\u03C3" + Sub(s.index),
                                    "f" + Sub("cd"), s.unit, BearingPressureSigmaOf(c_.governing),
                                    Strength());
    c_.FailBeyondLimit(check_->Eta());
}
