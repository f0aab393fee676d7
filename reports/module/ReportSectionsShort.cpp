// The short report's "Decisive proof" table: for the governing load position, the governing
// anchor's verifications, the governing load point's verifications and the fatigue check, each
// line comparing action and resistance.

#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using namespace sections;

namespace {

constexpr int kTextDecisiveProof = 1439;
constexpr int kTextDynamicLoads = 1386;

std::string Phi(std::string_view letter) { return "\u03A6 \u0387 " + std::string(letter); }

// A check with a y and an x line names its direction, as the results overview does.
constexpr const char* kY = " Y";
constexpr const char* kX = " X";

// Resistance form of a line: plain, or checked against the channel's dynamic-load value in
// tension (N) or shear (V).
enum class TForm { Plain, N, V };

}  // namespace

void TdataModulReport::FillNachweiseKurz() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillNachweiseKurzEU();
            break;
        case pmUSA_imperial:
            FillNachweiseKurzUSImperial();
            break;
        case pmUSA_metric:
            FillNachweiseKurzUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::StartNachweiseKurz() {
    Fn1 = 0;
    FNachweisKurz1Array.clear();
    FNachweisKurz2Array.clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;
    SetCaption("pplblMassgebendeNachweise", NumberHeadline(1, Plain(kTextDecisiveProof)), true);
}

void TdataModulReport::AddKurzOberlast(bool tension, const std::string& Title, const TNachweis& Nachweis,
                                       const std::string& LoadSym, const std::string& ResistSym,
                                       const std::string& Unit, double Load, double Resist) {
    const TProductMode mode = FPosition->ProductMode();
    double reduction = 0;
    if (FRail) {
        if (mode == pmEurope) {
            if (const TDBRailData_EU* eu = FRail->EU()) {
                reduction = tension ? eu->DynamicLastreduktionN() : eu->DynamicLastreduktionV();
            }
        } else if (const auto* us = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode))) {
            reduction = tension ? us->DynamicLastreduktionN() : us->DynamicLastreduktionV();
        }
    }
    // A reduction value of 0 is a channel without one, not a resistance limited to nothing.
    if (reduction > 0 && ModelSameValue(Resist, reduction) && Nachweis.NachweisGefuehrt()) {
        (tension ? FUseOberlastN : FUseOberlastV) = true;
    }
    AddKurzVergleichNachweis(Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
}

void TdataModulReport::AddKurzNachweisLine(int form, const std::string& Title, const TNachweis& Nachweis,
                                           const std::string& LoadSym, const std::string& ResistSym,
                                           const std::string& Unit, double Load, double Resist) {
    switch (static_cast<TForm>(form)) {
        case TForm::N:
            AddKurzOberlast(true, Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
        case TForm::V:
            AddKurzOberlast(false, Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
        case TForm::Plain:
            AddKurzVergleichNachweis(Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
    }
    if (Nachweis.NachweisGefuehrt() && !IsWithinLimit(Nachweis.Eta())) FAllOK = false;
}

void TdataModulReport::AddKurzConcreteInteraction(TNachweisFormat format, double betaN, double betaV,
                                                  double alpha, double value) {
    constexpr int kTextConcrete = 1379;
    switch (format) {
        case nfFormel45:
            AddKurzInteraktion12(kTextConcrete, betaN, betaV, value);
            break;
        case nfFormel46:
            AddKurzInteraktionExp(kTextConcrete, betaN, betaV, alpha, value);
            break;
        case nfOhneInteraktion:
            AddKurzInteraktion02(kTextConcrete, betaN, betaV);
            break;
        case nfFormel44:
            break;
    }
}

void TdataModulReport::AddKurzFatigue(const TNachweis& Dynamic, double betaN, double betaV, double allowN,
                                      double allowV, const std::string& Unit) {
    if (!Dynamic.NachweisGefuehrt()) return;
    const TChannelLoads& loads = FPosition->Loads();
    const double eta = Dynamic.Eta();
    AddKurzHeadline(Plain(kTextDynamicLoads), eta);
    // The governing ranges, the larger of the one entered with the loads and the anchors' largest,
    // against the catalogue's allowed ranges: the ranges the β values were formed with.
    const auto larger = [](double first, double second) { return first > second ? first : second; };
    const double deltaN = larger(loads.CharaktSchwingbreiteN(), FLS->Ankerlasten().MaxDeltaN());
    const double deltaV = larger(loads.CharaktSchwingbreiteV(), FLS->Ankerlasten().MaxDeltaV());
    const std::string allow = RText(kTextAllow);
    AddKurzVergleich("\u03B2N", "\u2206N", allow + " \u2206N", Unit, deltaN, allowN, betaN);
    AddKurzVergleich("\u03B2V", "\u2206V", allow + " \u2206V", Unit, deltaV, allowV, betaV);
    AddKurzZeile("\u03B7", "\u03B2" + Sub("N") + " + \u03B2" + Sub("V") + " = %.2f %%", {eta}, eta);
    if (!IsWithinLimit(eta)) FAllOK = false;
}

void TdataModulReport::FinishNachweiseKurz() {
    ppJITPipeNachweisKurz1.SetRecordCount(static_cast<int>(FNachweisKurz1Array.size()));
    ppJITPipeNachweisKurz2.SetRecordCount(static_cast<int>(FNachweisKurz2Array.size()));
}

// ---- European method -------------------------------------------------------------------------

void TdataModulReport::FillNachweiseKurzEU() {
    StartNachweiseKurz();
    const auto g = GetInteraktionEU();
    const TInteraktionResultEU& r = g.Record;
    const TBemessungsvorschrift rule = FPosition->ReinforcementShear().Bemessungsvorschrift();
    const std::string kN = "kN";
    const int N = static_cast<int>(TForm::N), V = static_cast<int>(TForm::V),
              P = static_cast<int>(TForm::Plain);

    if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(g.AnchorLoad)) {
        AddKurzHeadline(g.AnchorCaption, a->GetMaxAuslastung(rule, FLimit));
        const std::string nEda = "N" + SupSub("a", "Ed");
        AddKurzNachweisLine(N, Plain(1220), a->ZugAnker(), nEda, "N" + Sub("Rd,s,a"), kN,
                            a->ZugAnker().NEda(), a->ZugAnker().NRds_a());
        AddKurzNachweisLine(N, Plain(1221), a->ZugAnkerSchiene(), nEda, "N" + Sub("Rd,s,c"), kN,
                            a->ZugAnkerSchiene().NEda(), a->ZugAnkerSchiene().NRds_c());
        AddKurzNachweisLine(P, Plain(1222), a->ZugHerausziehen(), nEda, "N" + Sub("Rd,p"), kN,
                            a->ZugHerausziehen().NEda(), a->ZugHerausziehen().NRdp());
        if (a->BewehrungMassgebendN()) {
            AddKurzNachweisLine(P, Plain(1224), a->ZugZusatzbewehrung(), "N" + Sub("Ed,re"),
                                "N" + Sub("Rd,re"), kN, a->ZugZusatzbewehrung().NEdrea(),
                                a->ZugZusatzbewehrung().NRdre());
            AddKurzNachweisLine(P, Plain(1225), a->ZugVerbundbewehrung(), "N" + Sub("Ed,re"),
                                "N" + Sub("Rd,a"), kN, a->ZugVerbundbewehrung().NEdrea(),
                                a->ZugVerbundbewehrung().Nrda());
        } else {
            AddKurzNachweisLine(P, Plain(1223), a->ZugBetonausbruch(), nEda, "N" + Sub("Rd,c"), kN,
                                a->ZugBetonausbruch().NEda(), a->ZugBetonausbruch().NRdc());
        }
        AddKurzNachweisLine(V, Plain(kTextConnectionShear) + kY, a->QuerYAnkerSchiene(),
                            "V" + SupSub("ay", "Ed"), "V" + SupSub("y", "Rd,s,c"), kN,
                            a->QuerYAnkerSchiene().VEda(), a->QuerYAnkerSchiene().VRdsc());
        AddKurzNachweisLine(V, Plain(kTextConnectionShear) + kX, a->QuerXAnkerSchiene(),
                            "V" + SupSub("ax", "Ed"), "V" + SupSub("x", "Rd,s,c"), kN,
                            a->QuerXAnkerSchiene().VEda(), a->QuerXAnkerSchiene().VRdsc());
        AddKurzNachweisLine(P, Plain(1230), a->QuerPryOut(), "V" + SupSub("a", "Ed"), "V" + Sub("Rd,cp"), kN,
                            a->QuerPryOut().VEda(), a->QuerPryOut().VRdc());
        const auto edge = [&](const char* name, const TQuerBetonkantenbruchEU& e) {
            AddKurzNachweisLine(P, Plain(1231) + " " + name, e, "V" + Sup("a") + Sub("Ed"), "V" + Sub("Rd,c"),
                                kN, e.VEda(), e.VRdc());
        };
        const bool reinforcedV = a->BewehrungMassgebendV();
        if (!reinforcedV) {
            edge("c11", a->QuerBetonkantenbruch1_1());
            edge("c12", a->QuerBetonkantenbruch1_2());
        }
        edge("c21", a->QuerBetonkantenbruch2_1());
        edge("c22", a->QuerBetonkantenbruch2_2());
        if (reinforcedV) {
            AddKurzNachweisLine(P, Plain(1232), a->QuerZusatzbewehrung(), "V" + Sub("Ed,re"),
                                "N" + Sub("Rd,re"), kN, a->QuerZusatzbewehrung().Veda(),
                                a->QuerZusatzbewehrung().Nrdre());
            AddKurzNachweisLine(P, Plain(1233), a->QuerVerbundversagen(), "V" + Sub("Ed,re"),
                                "N" + Sub("Rd,a"), kN, a->QuerVerbundversagen().Veda(),
                                a->QuerVerbundversagen().Nrda());
            AddKurzNachweisLine(P, Plain(1234), a->QuerTolvar_Veda(), "V" + SupSub("a", "Ed"),
                                "V" + Sub("Rd,re"), kN, a->QuerTolvar_Veda().Ved(),
                                a->QuerTolvar_Veda().VrdRe());
            AddKurzNachweisLine(P, Plain(1290), a->QuerTolvar_Ved(), "V" + SupSub("a", "Ed"),
                                "V" + Sub("Rd,re"), kN, a->QuerTolvar_Ved().Ved(),
                                a->QuerTolvar_Ved().VrdRe());
        }
        AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                   r.alphaAnchorBeton, r.ValueAnchorBeton);
        AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                               r.alphaAnchorStahl, r.ValueAnchorStahl);
    }

    if (const auto* d = dynamic_cast<const TDesignLoadEU*>(g.DesignLoad)) {
        AddKurzHeadline(g.LoadCaption, d->GetMaxAuslastung(true));
        AddKurzNachweisLine(N, Plain(1226), d->ZugProfilschenkel(), "N" + Sub("Ed"), "N" + Sub("Rd,s,l"), kN,
                            d->ZugProfilschenkel().NEd(), d->ZugProfilschenkel().NRds_l());
        AddKurzNachweisLine(P, Plain(1227), d->ZugSchraube(), "N" + Sub("Ed"), "N" + Sub("Rd,s"), kN,
                            d->ZugSchraube().NEd(), d->ZugSchraube().NRds());
        AddKurzNachweisLine(P, Plain(1228), d->ZugBiegungSchiene(), "M" + Sub("Ed"), "M" + Sub("Rd,s,flex"),
                            "Nm", d->ZugBiegungSchiene().MEd(), d->ZugBiegungSchiene().MRds_flex());
        AddKurzNachweisLine(V, Plain(1236) + kY, d->QuerYProfilschenkel(), "V" + SupSub("y", "Ed"),
                            "V" + SupSub("y", "Rd,s,l"), kN, d->QuerYProfilschenkel().VEd(),
                            d->QuerYProfilschenkel().VRds());
        AddKurzNachweisLine(V, Plain(1236) + kX, d->QuerXProfilschenkel(), "V" + SupSub("x", "Ed"),
                            "V" + SupSub("x", "Rd,s,l"), kN, d->QuerXProfilschenkel().VEd(),
                            d->QuerXProfilschenkel().VRds());
        AddKurzNachweisLine(P, Plain(1235) + kY, d->QuerySchraube(), "V" + SupSub("y", "Ed"),
                            "V" + SupSub("y", "Rd,s"), kN, d->QuerySchraube().VEd(),
                            d->QuerySchraube().VRds());
        AddKurzNachweisLine(P, Plain(1235) + kX, d->QuerxSchraube(), "V" + SupSub("x", "Ed"),
                            "V" + SupSub("x", "Rd,s"), kN, d->QuerxSchraube().VEd(),
                            d->QuerxSchraube().VRds());
        AddKurzNachweisLine(P, Plain(1237) + kY, d->QuerYMitHebelarm(), "V" + SupSub("y", "Ed"),
                            "V" + SupSub("y", "Rd,s"), kN, d->QuerYMitHebelarm().VEd(),
                            d->QuerYMitHebelarm().VRds());
        AddKurzNachweisLine(P, Plain(1237) + kX, d->QuerxMitHebelarm(), "V" + SupSub("x", "Ed"),
                            "V" + SupSub("x", "Rd,s"), kN, d->QuerxMitHebelarm().VEd(),
                            d->QuerxMitHebelarm().VRds());
        AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail, r.ValueLoadRail);
        AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew);
    }

    AddKurzBearingPressure();
    if (const auto* ls = dynamic_cast<const TLaststellungEU*>(FLS)) {
        const TDBRailData_EU* eu = FRail ? FRail->EU() : nullptr;
        AddKurzFatigue(ls->DynamicNW(), ls->DynamicNW().betaN(), ls->DynamicNW().betaV(),
                       eu ? eu->SchwingbreiteDN() : 0, eu ? eu->SchwingbreiteDV() : 0, kN);
    }
    FinishNachweiseKurz();
}

// ---- US method -------------------------------------------------------------------------------

void TdataModulReport::FillNachweiseKurzUSImperial() { FillNachweiseKurzUS(pmUSA_imperial); }
void TdataModulReport::FillNachweiseKurzUSMetric() { FillNachweiseKurzUS(pmUSA_metric); }

// The two US builders differ only in units, in the catalogue data of their mode and in the load
// symbol of the edge lines, which carries the Omega marker in imperial units only.
void TdataModulReport::FillNachweiseKurzUS(TProductMode mode) {
    StartNachweiseKurz();
    const auto g = GetInteraktionUS();
    const TInteraktionResultUS& r = g.Record;
    const TBemessungsvorschrift rule = FPosition->ReinforcementShear().Bemessungsvorschrift();
    const bool imperial = mode == pmUSA_imperial;
    const std::string force = imperial ? "lbs" : "kN";
    const std::string moment = imperial ? "lb-in" : "Nm";
    const std::string oN = OmegaN(), oVx = OmegaVx(), oVy = OmegaVy(), oV = OmegaV();
    const int N = static_cast<int>(TForm::N), V = static_cast<int>(TForm::V),
              P = static_cast<int>(TForm::Plain);

    if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(g.AnchorLoad)) {
        AddKurzHeadline(g.AnchorCaption, a->GetMaxAuslastung(rule, FLimit));
        const std::string nua = "N" + SupSub("a", "ua" + oN);
        AddKurzNachweisLine(N, Plain(1220), a->ZugAnker(), nua, Phi("N") + Sub("sa"), force,
                            a->ZugAnker().Nuaa(), a->ZugAnker().Nsa_phi());
        AddKurzNachweisLine(N, Plain(1221), a->ZugAnkerSchiene(), nua, Phi("N") + Sub("s,c"), force,
                            a->ZugAnkerSchiene().Nuaa(), a->ZugAnkerSchiene().Nsc_phi());
        AddKurzNachweisLine(P, Plain(1222), a->ZugHerausziehen(), nua, oN + Phi("N") + Sub("p"), force,
                            a->ZugHerausziehen().Nuaa(), a->ZugHerausziehen().Np_phi());
        if (a->BewehrungMassgebendN()) {
            AddKurzNachweisLine(P, Plain(1224), a->ZugZusatzbewehrung(), nua, Phi("N") + Sub("b"), force,
                                a->ZugZusatzbewehrung().Nurea(), a->ZugZusatzbewehrung().Nrea_phi());
            AddKurzNachweisLine(P, Plain(1225), a->ZugVerbundbewehrung(), nua, Phi("N") + Sub("b"), force,
                                a->ZugVerbundbewehrung().NUaa(), a->ZugVerbundbewehrung().Nrea_phi());
        } else {
            AddKurzNachweisLine(P, Plain(1223), a->ZugBetonausbruch(), nua, oN + Phi("N") + Sub("c,b"), force,
                                a->ZugBetonausbruch().Nuaa(), a->ZugBetonausbruch().Ncb_phi());
        }
        const auto choose = [](TNachweisAuswahl which, const auto& one, const auto& two) {
            using T = std::remove_reference_t<decltype(one)>;
            return which == tna1 ? &one : which == tna2 ? static_cast<T*>(&two) : static_cast<T*>(nullptr);
        };
        if (const TQuerAnkerUS* y = choose(r.NachweisAnchorStahl, a->QuerYAnker1(), a->QuerYAnker2())) {
            AddKurzNachweisLine(V, Plain(1229) + kY, *y, "V" + SupSub("ay", "ua" + oVy), Phi("V") + Sub("sa"),
                                force, y->Vuaa(), y->Vsa_phi());
        }
        if (const TQuerAnkerUS* x = choose(r.NachweisAnchorStahl, a->QuerXAnker1(), a->QuerXAnker2())) {
            AddKurzNachweisLine(V, Plain(1229) + kX, *x, "V" + SupSub("ax", "ua" + oVx), Phi("V") + Sub("sa"),
                                force, x->Vuaa(), x->Vsa_phi());
        }
        if (const TQuerAnkerSchieneUS* y =
                choose(r.NachweisAnchorConnectionStahl, a->QuerYAnkerSchiene1(), a->QuerYAnkerSchiene2())) {
            AddKurzNachweisLine(V, Plain(kTextConnectionShear) + kY, *y, "V" + SupSub("ay", "ua" + oVy),
                                Phi("V") + Sub("s,c"), force, y->Vuaa(), y->Vsc_phi());
        }
        if (const TQuerAnkerSchieneUS* x =
                choose(r.NachweisAnchorConnectionStahl, a->QuerXAnkerSchiene1(), a->QuerXAnkerSchiene2())) {
            AddKurzNachweisLine(V, Plain(kTextConnectionShear) + kX, *x, "V" + SupSub("ax", "ua" + oVx),
                                Phi("V") + Sub("s,c"), force, x->Vuaa(), x->Vsc_phi());
        }
        AddKurzNachweisLine(P, Plain(1230), a->QuerPryOut(), "V" + SupSub("a", "ua" + oV),
                            Phi("V") + Sub("cp"), force, a->QuerPryOut().Vuaa(), a->QuerPryOut().Vcp_phi());
        const std::string edgeLoad = "V" + Sup("a") + Sub(imperial ? "ua" + oV : std::string("ua"));
        // The edges carry the names the concrete panel and the results overview give them.
        const TProductMode mode = imperial ? pmUSA_imperial : pmUSA_metric;
        const auto edge = [&](TBauteilrand rand, const TQuerBetonkantenbruchUS& e) {
            AddKurzNachweisLine(P, Plain(1231) + " " + EdgeName(rand, mode), e, edgeLoad, "\u03A6V" + Sub("cb"),
                                force, e.Vuaa(), e.Vcb_phi());
        };
        const bool reinforcedV = a->BewehrungMassgebendV();
        if (!reinforcedV) {
            edge(brC11, a->QuerBetonkantenbruch1_1());
            edge(brC12, a->QuerBetonkantenbruch1_2());
        }
        edge(brC21, a->QuerBetonkantenbruch2_1());
        edge(brC22, a->QuerBetonkantenbruch2_2());
        if (reinforcedV) {
            AddKurzNachweisLine(P, Plain(1767), a->QuerTolvar_Veda(), "V" + SupSub("a", "ua" + oVy),
                                Phi("V") + Sub("re"), force, a->QuerTolvar_Veda().Vua(),
                                a->QuerTolvar_Veda().VuaRe());
            AddKurzNachweisLine(P, Plain(1768), a->QuerTolvar_Ved(), "V" + SupSub("a", "ua" + oVy),
                                Phi("V") + Sub("re"), force, a->QuerTolvar_Ved().Vua(),
                                a->QuerTolvar_Ved().VuaRe());
        }
        AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                   r.alphaAnchorBeton, r.ValueAnchorBeton);
        AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                               r.alphaAnchorStahl, r.ValueAnchorStahl);
        AddKurzInteraktionExp3(1669, r.betaNAnchorConnectionStahl, r.betaVyAnchorConnectionStahl,
                               r.betaVxAnchorConnectionStahl, r.alphaAnchorConnectionStahl,
                               r.ValueAnchorConnectionStahl);
    }

    if (const auto* d = dynamic_cast<const TDesignLoadUS*>(g.DesignLoad)) {
        AddKurzHeadline(g.LoadCaption, d->GetMaxAuslastung(true));
        AddKurzNachweisLine(N, Plain(1226), d->ZugProfilschenkel(), "N" + Sub("ua" + oN),
                            Phi("N") + Sub("sl"), force, d->ZugProfilschenkel().Nua(),
                            d->ZugProfilschenkel().Nsl_phi());
        AddKurzNachweisLine(P, Plain(1227), d->ZugSchraube(), "N" + Sub("ua" + oN), Phi("N") + Sub("ss"),
                            force, d->ZugSchraube().Nua(), d->ZugSchraube().Nss_phi());
        AddKurzNachweisLine(P, Plain(1228), d->ZugBiegungSchiene(), "M" + Sub("mua" + oN),
                            Phi("M") + Sub("s,flex"), moment, d->ZugBiegungSchiene().MMUa(),
                            d->ZugBiegungSchiene().Msflex_phi());
        AddKurzNachweisLine(P, Plain(1235) + kY, d->QuerySchraube(), "V" + SupSub("y", "ua" + oVy),
                            Phi("V") + SupSub("y", "ss"), force, d->QuerySchraube().Vua(),
                            d->QuerySchraube().Vss_phi());
        AddKurzNachweisLine(P, Plain(1235) + kX, d->QuerxSchraube(), "V" + SupSub("x", "ua" + oVx),
                            Phi("V") + SupSub("x", "ss"), force, d->QuerxSchraube().Vua(),
                            d->QuerxSchraube().Vss_phi());
        AddKurzNachweisLine(P, Plain(1237) + kY, d->QuerYMitHebelarm(), "V" + SupSub("y", "ua" + oVy),
                            Phi("V") + SupSub("y", "ss"), force, d->QuerYMitHebelarm().VUa(),
                            d->QuerYMitHebelarm().Vss_phi());
        AddKurzNachweisLine(P, Plain(1237) + kX, d->QuerxMitHebelarm(), "V" + SupSub("x", "ua" + oVx),
                            Phi("V") + SupSub("x", "ss"), force, d->QuerxMitHebelarm().VUa(),
                            d->QuerxMitHebelarm().Vss_phi());
        // Both directions of the lip, as the results overview and the long report show them: the
        // one along the channel can be the check that fails.
        const TQuerAufbiegungSchieneUS* lip = r.NachweisLoadRail == tna1   ? &d->QuerYProfilschenkel1()
                                              : r.NachweisLoadRail == tna2 ? &d->QuerYProfilschenkel2()
                                                                           : nullptr;
        const TQuerAufbiegungSchieneUS* lipX = r.NachweisLoadRail == tna1   ? &d->QuerXProfilschenkel1()
                                               : r.NachweisLoadRail == tna2 ? &d->QuerXProfilschenkel2()
                                                                            : nullptr;
        if (lip) {
            AddKurzNachweisLine(P, Plain(1236) + kY, *lip, "V" + SupSub("y", "ua" + oVy),
                                Phi("V") + Sub("sl"), force, lip->Vua(), lip->Vsl_phi());
        }
        if (lipX) {
            AddKurzNachweisLine(P, Plain(1236) + kX, *lipX, "V" + SupSub("x", "ua" + oVx),
                                Phi("V") + SupSub("x", "sl"), force, lipX->Vua(), lipX->Vsl_phi());
        }
        AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail, r.ValueLoadRail);
        AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew);
    }

    AddKurzBearingPressure();
    if (const auto* ls = dynamic_cast<const TLaststellungUS*>(FLS)) {
        const auto* us = FRail ? dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode)) : nullptr;
        AddKurzFatigue(ls->DynamicNW(), ls->DynamicNW().betaN(), ls->DynamicNW().betaV(),
                       us ? us->SchwingbreiteDN() : 0, us ? us->SchwingbreiteDV() : 0, force);
    }
    FinishNachweiseKurz();
}
