// The short report's "Decisive proof" table: for the governing load position, the governing
// anchor's verifications, the governing load point's verifications and the fatigue check, each
// line comparing action and resistance.

#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"
#include "ResultRowsUS.h"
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

// How the short table writes an anchor check of the results overview: its resistance form and its
// acting and resistance symbols.
struct TShortLine {
    TForm form;
    std::string acting;
    std::string resistance;
};

TShortLine ShortLineEU(const TAnchorRowEU& row) {
    const bool y = std::string_view(row.textSuffix) == kY;
    const std::string nEda = "N" + SupSub("a", "Ed");
    switch (row.kind) {
        case nwZugAnker:
            return {TForm::N, nEda, "N" + Sub("Rd,s,a")};
        case nwZugAnkerSchiene:
            return {TForm::N, nEda, "N" + Sub("Rd,s,c")};
        case nwZugHerausziehen:
            return {TForm::Plain, nEda, "N" + Sub("Rd,p")};
        case nwZugBetonausbruch:
            return {TForm::Plain, nEda, "N" + Sub("Rd,c")};
        case nwZugZulagebewehrung:
            return {TForm::Plain, "N" + Sub("Ed,re"), "N" + Sub("Rd,re")};
        case nwZugVerbundversagen:
            return {TForm::Plain, "N" + Sub("Ed,re"), "N" + Sub("Rd,a")};
        case nwQuerAnker:  // the anchor-channel connection in shear
            return {TForm::V, "V" + SupSub(y ? "ay" : "ax", "Ed"), "V" + SupSub(y ? "y" : "x", "Rd,s,c")};
        case nwQuerPryout:
            return {TForm::Plain, "V" + SupSub("a", "Ed"), "V" + Sub("Rd,cp")};
        case nwQuerZulagebewehrung:
            return {TForm::Plain, "V" + Sub("Ed,re"), "N" + Sub("Rd,re")};
        case nwQuerVerbundversagen:
            return {TForm::Plain, "V" + Sub("Ed,re"), "N" + Sub("Rd,a")};
        case nwQuerTolvar_Veda:
        case nwQuerTolvarVed:
            return {TForm::Plain, "V" + SupSub("a", "Ed"), "V" + Sub("Rd,re")};
        default:  // the concrete edges
            return {TForm::Plain, "V" + Sup("a") + Sub("Ed"), "V" + Sub("Rd,c")};
    }
}

// The US symbols carry the seismic marker Ω of their direction (oN, oVx, oVy, oV).
struct TOmegas {
    std::string n, vx, vy, v;
};

TShortLine ShortLineUS(const TAnchorRowUS& row, const TOmegas& o, bool imperial) {
    const bool y = row.textSuffix == kY;
    const std::string nua = "N" + SupSub("a", "ua" + o.n);
    switch (row.kind) {
        case nwZugAnker:
            return {TForm::N, nua, Phi("N") + Sub("sa")};
        case nwZugAnkerSchiene:
            return {TForm::N, nua, Phi("N") + Sub("s,c")};
        case nwZugHerausziehen:
            return {TForm::Plain, nua, o.n + Phi("N") + Sub("p")};
        case nwZugBetonausbruch:
            return {TForm::Plain, nua, o.n + Phi("N") + Sub("c,b")};
        case nwZugZulagebewehrung:
        case nwZugVerbundversagen:
            return {TForm::Plain, nua, Phi("N") + Sub("b")};
        case nwQuerAnker:  // the anchor steel (1229) or the anchor-channel connection in shear
            return {TForm::V, "V" + SupSub(y ? "ay" : "ax", "ua" + (y ? o.vy : o.vx)),
                    Phi("V") + Sub(row.textId == 1229 ? "sa" : "s,c")};
        case nwQuerPryout:
            return {TForm::Plain, "V" + SupSub("a", "ua" + o.v), Phi("V") + Sub("cp")};
        case nwQuerTolvar_Veda:
        case nwQuerTolvarVed:
            return {TForm::Plain, "V" + SupSub("a", "ua" + o.vy), Phi("V") + Sub("re")};
        default:  // the concrete edges; their load symbol has the marker in imperial units only
            return {TForm::Plain, "V" + Sup("a") + Sub(imperial ? "ua" + o.v : std::string("ua")),
                    "\u03A6V" + Sub("cb")};
    }
}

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
        // The anchor's checks as the results overview lists them.
        for (const TAnchorRowEU& row : AnchorRowsEU(*a)) {
            if (!IsShown(row.shownWhen, *a)) continue;
            const TShortLine line = ShortLineEU(row);
            AddKurzNachweisLine(static_cast<int>(line.form), Plain(row.textId) + row.textSuffix, *row.check,
                                line.acting, line.resistance, kN, row.acting, row.resistance);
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
    const int N = static_cast<int>(TForm::N), P = static_cast<int>(TForm::Plain);

    if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(g.AnchorLoad)) {
        AddKurzHeadline(g.AnchorCaption, a->GetMaxAuslastung(rule, FLimit));
        // The anchor's checks as the results overview lists them, each pair's object as the record
        // chose it; the edges are named as the overview names them.
        TRowContextUS rows;
        rows.limit = FLimit;
        rows.rules = rule;
        rows.imperial = imperial;
        const TOmegas omegas{oN, oVx, oVy, oV};
        for (const TAnchorRowUS& row : AnchorRowsUS(*a, r, rows)) {
            if (!row.check || !IsShown(row.shownWhen, *a)) continue;
            const TShortLine line = ShortLineUS(row, omegas, imperial);
            AddKurzNachweisLine(static_cast<int>(line.form), Plain(row.textId) + row.textSuffix, *row.check,
                                line.acting, line.resistance, force, row.acting, row.resistance);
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
