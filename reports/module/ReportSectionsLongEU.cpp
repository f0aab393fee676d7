// The long verification printout of the European method: the governing anchor's and the governing
// load point's verifications worked out row by row with the stored characteristic and design
// values. Nothing here calculates a resistance; a row shows what the channel calculation stored.

#include "CommonTypeDefs.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"

using namespace sections;

namespace {

// Every multiplication dot of a formula is the Greek ano teleia, as in the short tables.
constexpr const char* kDot = " \u0387 ";

constexpr int kTextTension = 1327;
constexpr int kTextTensionLongitudinal = 1748;
constexpr int kTextSteelFailure = 1330;
constexpr int kTextConcreteFailure = 1331;

std::string Dots(std::string s) {
    // The formulas below are written with "·" for readability; the report prints U+0387.
    std::string out;
    const std::string middle = "\u00B7";
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, middle.size(), middle) == 0) {
            out += "\u0387";
            i += middle.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

}  // namespace

void TdataModulReport::FillNachweiseLang() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillNachweiseEU();
            break;
        default:
            break;
    }
}

void TdataModulReport::AddEtaFormel(const std::string& Caption, const std::string& Fmt, double Eta) {
    AddNachweisFormel(Caption, Fmt, {Eta / 100}, Eta);
}

void TdataModulReport::FillNachweiseEU() {
    SetBold("ppDBTextN2", true);
    Fn1 = Fn2 = Fn3 = 0;
    for (TPipeArray* arr : {&FNachweis1Array, &FNachweis2Array, &FNachweis3Array, &FNachweis4Array})
        arr->clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;

    const TInteraktionEU g = GetInteraktionEU();
    const auto* a = dynamic_cast<const TAnchorLoadEU*>(g.AnchorLoad);
    const auto* d = dynamic_cast<const TDesignLoadEU*>(g.DesignLoad);
    const std::string anchorLabel = " (" + g.AnchorCaption + ")";
    const std::string loadLabel = " (" + g.LoadCaption + ")";
    if (a || d) FillZugEU(a, d, anchorLabel, loadLabel);

    ppJITPipeNachweis1.SetRecordCount(static_cast<int>(FNachweis1Array.size()));
    ppJITPipeNachweis2.SetRecordCount(static_cast<int>(FNachweis2Array.size()));
    ppJITPipeNachweis3.SetRecordCount(static_cast<int>(FNachweis3Array.size()));
    ppJITPipeNachweis4.SetRecordCount(static_cast<int>(FNachweis4Array.size()));
}

// ---- tension ----------------------------------------------------------------------------------

void TdataModulReport::FillZugEU(const TAnchorLoadEU* a, const TDesignLoadEU* d,
                                 const std::string& anchorLabel, const std::string& loadLabel) {
    const std::string fi = GetFireSuffix();
    const TFeuerwiderstandsdauer fire = FPosition->Loads().Feuerwiderstandsdauer();
    const std::string nEdaSup = "N" + Sup("a") + Sub("Ed");    // N^a_Ed, superscript then subscript
    const std::string nEdaSs = "N" + SupSub("a", "Ed");        // the same written as one pair
    const std::string betaN = "\u03B2" + Sub("N");
    const std::string kN = "= %.2f kN";

    AddNachweisHeadline(Plain(HasLongitudinalLoads() ? kTextTensionLongitudinal : kTextTension));
    AddNachweisSubHeadline(Plain(kTextSteelFailure));

    if (a) {
        const TZugAnkerEU& t1 = a->ZugAnker();
        AddNachweisText(Plain(1337), anchorLabel, true, &t1);
        if (t1.NachweisGefuehrt()) {
            AddNachweisFormel(nEdaSup, kN, {t1.NEda()}, -1);
            AddOberlastFormelN_EU("N" + Sub("Rd,s,a" + fi),
                                  "= N" + Sub("Rk,s,a" + fi) + " / \u03B3" + Sub("Ms,sa" + fi) +
                                      " = %.2f kN / %.2f = %.2f kN",
                                  {t1.Nrks_a(), t1.GammaMs(), t1.NRds_a()}, t1.NRds_a());
            AddEtaFormel(betaN, "= " + nEdaSs + " / N" + Sub("Rd,s,a" + fi) + " = %.2f", t1.Eta());
        }
        const TZugAnkerSchieneEU& t2 = a->ZugAnkerSchiene();
        AddNachweisText(Plain(1338), anchorLabel, true, &t2);
        if (t2.NachweisGefuehrt()) {
            AddNachweisFormel(nEdaSs, kN, {t2.NEda()}, -1);
            AddOberlastFormelN_EU("N" + Sub("Rd,s,c" + fi),
                                  "= N" + Sub("Rk,s,c" + fi) + " / \u03B3" + Sub("Ms,ca" + fi) +
                                      " = %.2f kN / %.2f = %.2f kN",
                                  {t2.NRks_c(), t2.GammaMsc(), t2.NRds_c()}, t2.NRds_c());
            AddEtaFormel(betaN, "= " + nEdaSs + " / N" + Sub("Rd,s,c" + fi) + " = %.2f", t2.Eta());
        }
    }
    if (d) {
        const TZugProfilschenkelEU& t3 = d->ZugProfilschenkel();
        AddNachweisText(Plain(1339), loadLabel, true, &t3);
        if (t3.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sub("Ed"), kN, {t3.NEd()}, -1);
            AddOberlastFormelN_EU("N" + Sub("Rd,s,l" + fi),
                                  "= N" + Sub("Rk,s,l" + fi) + " / \u03B3" + Sub("Ms,l" + fi) +
                                      " = %.2f kN / %.2f = %.2f kN",
                                  {t3.Nrks_l(), t3.GammaMsl(), t3.NRds_l()}, t3.NRds_l());
            AddEtaFormel(betaN, "= N" + Sub("Ed") + " / N" + Sub("Rd,s,l" + fi) + " = %.2f", t3.Eta());
        }
        const TZugSchraubeEU& t4 = d->ZugSchraube();
        AddNachweisText(Plain(1340), loadLabel, true, &t4);
        if (t4.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sub("Ed"), kN, {t4.NEd()}, -1);
            AddNachweisFormel("N" + Sub("Rd,s" + fi),
                              "= N" + Sub("Rk,s" + fi) + " / \u03B3" + Sub("Ms" + fi) +
                                  " = %.2f kN / %.2f = %.2f kN",
                              {t4.Nrks(), t4.GammaMs(), t4.NRds()}, -1);
            AddEtaFormel(betaN, "= N" + Sub("Ed") + " / N" + Sub("Rd,s" + fi) + " = %.2f", t4.Eta());
        }
        const TZugBiegungSchieneEU& t5 = d->ZugBiegungSchiene();
        AddNachweisText(Plain(1341), loadLabel, true, &t5);
        if (t5.NachweisGefuehrt()) {
            AddNachweisFormel("M" + Sub("Ed"), "= %.2f Nm", {t5.MEd()}, -1);
            AddNachweisFormel("M" + Sub("Rd,s,flex" + fi),
                              "= M" + Sub("Rk,s,flex" + fi) + " / \u03B3" + Sub("Ms,flex" + fi) +
                                  " = %.2f Nm / %.2f = %.2f Nm",
                              {t5.MRks_flex(), t5.GammaMs_flex(), t5.MRds_flex()}, -1);
            AddEtaFormel(betaN, "= M" + Sub("Ed") + " / M" + Sub("Rd,s,flex" + fi) + " = %.2f", t5.Eta());
        }
    }

    AddNachweisSubHeadline(Plain(kTextConcreteFailure));
    if (!a) return;

    const TZugHerausziehenEU& t6 = a->ZugHerausziehen();
    AddNachweisText(Plain(1342), anchorLabel, true, &t6);
    if (t6.NachweisGefuehrt()) {
        AddNachweisFormel(nEdaSup, kN, {t6.NEda()}, -1);
        const std::string caption = "N" + Sub("Rd,p" + fi);
        const std::string terms = "N" + Sub("Rk,p") + Dots(" · ψ") + Sub("c") + Dots(" · ψ") + Sub("ucr,N") +
                                  " / \u03B3" + Sub("Mp" + fi);
        switch (fire) {
            case fwdNone:
                AddNachweisFormel(caption, "= " + terms + Dots(" = %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                                  {t6.Nrkp(), t6.Psi_c(), t6.Psi_ucrn(), t6.GammaMp(), t6.NRdp()}, -1);
                break;
            case fwdR90:
            case fwdR120: {
                const double f = fire == fwdR90 ? 0.25 : 0.2;
                AddNachweisFormel(caption,
                                  Dots("= %.2f · ") + terms +
                                      Dots(" = %.2f · %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                                  {f, f, t6.Nrkp(), t6.Psi_c(), t6.Psi_ucrn(), t6.GammaMp(), t6.NRdp()}, -1);
                break;
            }
            case fwdR30:
            case fwdR60:
                // no pull-out resistance is set for these durations
                break;
        }
        AddEtaFormel(betaN, "= " + nEdaSup + " / N" + Sub("Rd,p" + fi) + " = %.2f", t6.Eta());
    }

    if (!a->BewehrungMassgebendN()) {
        const TZugBetonausbruchEU& t7 = a->ZugBetonausbruch();
        AddNachweisText(Plain(1343), anchorLabel, true, &t7);
        if (t7.NachweisGefuehrt()) {
            AddNachweisFormel(nEdaSup, kN, {t7.NEda()}, -1);
            const TMaterial& m = FPosition->Material();
            const std::string caption = "N" + Sup("0") + Sub("Rk,c" + fi);
            const std::string symbols = "\u03B1" + Sub("ch") + kDot + "f" + Sup("%.1f") + Sub("ck,cube") + kDot +
                                        "h" + Sup("%.1f") + Sub("ef");
            const std::string numbers =
                std::string("%.1f") + kDot + "%.2f" + kDot + "%.0f" + Sup("%.1f") + kDot + "%.0f" + Sup("%.1f");
            if (!m.IsNormalBeton()) {
                AddNachweisFormel(caption,
                                  "= %.1f \u0387 \u03BB \u0387 " + symbols +
                                      " = %.1f \u0387 %.2f \u0387 %.2f \u0387 %.0f" + Sup("%.1f") +
                                      " \u0387 %.0f" + Sup("%.1f") + " = %.2f kN",
                                  {8.5, 0.5, 1.5, 8.5, m.Lambda(), t7.alpha_ch(), m.Getfck_cube(), 0.5,
                                   t7.hef(), 1.5, t7.Nrkc0()},
                                  -1);
            } else if (fire == fwdNone) {
                AddNachweisFormel(caption, "= %.1f" + std::string(kDot) + symbols + " = " + numbers + " = %.2f kN",
                                  {8.5, 0.5, 1.5, 8.5, t7.alpha_ch(), m.Getfck_cube(), 0.5, t7.hef(), 1.5,
                                   t7.Nrkc0()},
                                  -1);
            } else if (fire == fwdR90) {
                AddNachweisFormel(caption,
                                  "= h" + Sub("ef") + " / 200 \u0387 %.1f \u0387 " + symbols +
                                      " = %.2f / 200 \u0387 " + numbers + " = %.2f kN",
                                  {8.5, 0.5, 1.5, t7.hef(), 8.5, t7.alpha_ch(), 25.0, 0.5, t7.hef(), 1.5,
                                   t7.Nrkc0()},
                                  -1);
            } else if (fire == fwdR120) {
                AddNachweisFormel(caption,
                                  "= %.1f \u0387 h" + Sub("ef") + " / 200 \u0387 %.1f \u0387 " + symbols +
                                      " = %.1f \u0387 %.2f / 200 \u0387 " + numbers + " = %.2f kN",
                                  {0.8, 8.5, 0.5, 1.5, 0.8, t7.hef(), 8.5, t7.alpha_ch(), 25.0, 0.5, t7.hef(),
                                   1.5, t7.Nrkc0()},
                                  -1);
            }
            AddNachweisFormel("N" + Sub("Rd,c" + fi),
                              "= N" + Sup("0") + Sub("Rk,c" + fi) + " \u0387 \u03B1" + Sub("s,N") + " \u0387 \u03B1" +
                                  Sub("c,N") + " \u0387 \u03B1" + Sub("e,N") + " \u0387 \u03C8" + Sub("re,N") +
                                  " \u0387 \u03C8" + Sub("ucr,N") + " / " + "\u03B3" + Sub("Mc" + fi),
                              {}, -1);
            AddNachweisFormel("",
                              "= %.2f kN \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f / %.2f = %.2f kN",
                              {t7.Nrkc0(), t7.Alpha_sn(), t7.Alpha_cn(), t7.Alpha_en(), t7.Psi_ren(),
                               t7.Psi_ucrn(), t7.GammaMc(), t7.NRdc()},
                              -1);
            AddEtaFormel(betaN, "= " + nEdaSup + " / N" + Sub("Rd,c" + fi) + " = %.2f", t7.Eta());
        }
    } else {
        const TZugZulageBewehrungEU& t8 = a->ZugZusatzbewehrung();
        AddNachweisText(Plain(1344), anchorLabel, false, &t8);
        if (t8.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sub("Ed,re"), kN, {t8.NEdrea()}, -1);
            AddNachweisFormel("N" + Sub("Rd,re" + fi),
                              "= N" + Sub("Rk,re" + fi) + " / \u03B3" + Sub("Ms,re" + fi) +
                                  " = %.2f kN / %.2f = %.2f kN",
                              {t8.NRkre(), t8.GammaMsre_N(), t8.NRdre()}, -1);
            AddEtaFormel(betaN, "= N" + Sub("Ed,re") + " / " + "N" + Sub("Rd,re" + fi) + " = %.2f", t8.Eta());
        }
        const TZugVerbundversagenEU& t9 = a->ZugVerbundbewehrung();
        AddNachweisText(Plain(1345), anchorLabel, false, &t9);
        if (t9.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sub("Ed,re"), kN, {t9.NEdrea()}, -1);
            AddNachweisFormel("N" + Sub("Rd,a" + fi), kN, {t9.Nrda()}, -1);
            AddEtaFormel(betaN, "= N" + Sub("Ed,re") + " / N" + Sub("Rd,a" + fi) + " = %.2f", t9.Eta());
        }
    }
}
