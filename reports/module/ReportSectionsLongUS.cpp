// The long verification printout of the US method: the governing anchor's and the governing load
// point's tension, shear and interaction chapters worked out row by row with the stored nominal and
// design strengths. One builder for both US units: the metric rows differ only in their number
// formats and units, and in the few blanks the table of metric differences keeps.

#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using namespace sections;

void TdataModulReport::FillNachweiseUSImperial() { FillNachweiseUS(pmUSA_imperial); }
void TdataModulReport::FillNachweiseUSMetric() { FillNachweiseUS(pmUSA_metric); }

void TdataModulReport::FillNachweiseUS(TProductMode mode) {
    StartNachweiseLang();
    if (FLS && FRail) {
        const TInteraktionUS g = GetInteraktionUS();
        const std::string anchorLabel = " (" + g.AnchorCaption + ")";
        const std::string loadLabel = " (" + g.LoadCaption + ")";
        if (g.AnchorLoad || g.DesignLoad) {
            FillZugUS(mode, g, anchorLabel, loadLabel);
            FillQuerUS(mode, g, anchorLabel, loadLabel);
            FillInteraktionLangUS(g, anchorLabel, loadLabel);
        }
        FillBearingPressureLang();
        FillDynamicLangUS();
    }
    FinishNachweiseLang();
}

std::string TdataModulReport::PhiTail(TProductMode mode, const std::string& unit,
                                      const std::string& subscript) const {
    const bool normal = FPosition->Material().IsNormalBeton();
    const std::string v = mode == pmUSA_imperial ? "%.0f " : "%.2f ";
    if (normal) return " = %.2f \u0387 " + v + unit + " = " + v + unit;
    // The catalogue's factor of this strength carries the strength's index: a bare λ would read as
    // the concrete's lightweight factor, which the input data print with another value.
    return " \u0387 \u03BB" + Sub(subscript) + " = %.2f \u0387 " + v + unit + " \u0387 %.2f = " + v + unit;
}

std::vector<FormatArg> TdataModulReport::PhiArgs(double phi, double lambda, double R) const {
    // a factor of 0 in the catalogue leaves a design strength of 0: the nominal prints 0
    if (FPosition->Material().IsNormalBeton()) return {phi, phi != 0 ? R / phi : 0.0, R};
    const double divisor = phi * lambda;
    return {phi, divisor != 0 ? R / divisor : 0.0, lambda, R};
}

void TdataModulReport::FillZugUS(TProductMode mode, const TInteraktionUS& g, const std::string& anchorLabel,
                                 const std::string& loadLabel) {
    const bool imperial = mode == pmUSA_imperial;
    const auto* us = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode));
    const auto* bolt = FScrew ? dynamic_cast<const TDBScrewData_US*>(FScrew->DataFor(mode)) : nullptr;
    const auto* a = dynamic_cast<const TAnchorLoadUS*>(g.AnchorLoad);
    const auto* d = dynamic_cast<const TDesignLoadUS*>(g.DesignLoad);
    const TMaterial& m = FPosition->Material();
    const bool normal = m.IsNormalBeton();
    const std::string force = imperial ? "lbs" : "kN";
    const std::string moment = imperial ? "lb-in" : "Nm";
    const std::string fDemand = imperial ? "= %.0f lbs" : "= %.2f kN";
    const std::string mDemand = imperial ? "= %.0f lb-in" : "= %.2f Nm";
    const std::string v = imperial ? "%.0f" : "%.2f";
    const std::string om = OmegaN();
    const std::string sf = SeismicFactorN();
    const std::string ua = "ua" + om;
    const std::string betaN = "\u03B2" + Sub("N");
    const auto reductionN = [&](const std::string& caption, const std::string& fmt, const Args& args, double R) {
        if (imperial)
            AddOberlastFormelN_USImperial(caption, fmt, args, R);
        else
            AddOberlastFormelN_USMetric(caption, fmt, args, R);
    };
    const auto phi = [&](double (TDBRailData_US::*getter)() const) { return us ? (us->*getter)() : 0.0; };

    std::string title = Plain(1677) + " (" + Plain(1760);
    if (HasLongitudinalLoads()) title += "; " + Plain(kTextLongitudinalMethod);
    AddNachweisHeadline(title + ")");
    AddNachweisSubHeadline(Plain(kTextSteelFailure));

    if (a) {
        const TZugAnkerUS& t1 = a->ZugAnker();
        AddNachweisText(Plain(1337), anchorLabel, true, &t1);
        if (t1.NachweisGefuehrt()) {
            AddNachweisFormel("N" + SupSub("a", ua), fDemand, {t1.Nuaa()}, -1);
            reductionN("\u03A6N" + Sub("sa"), "= \u03A6 \u0387 N" + Sub("sa") + PhiTail(mode, force, "sa"),
                       PhiArgs(phi(&TDBRailData_US::phiAnchor_N), phi(&TDBRailData_US::lambdaAnchor_N),
                               t1.Nsa_phi()),
                       t1.Nsa_phi());
            AddEtaFormel(betaN, "= N" + SupSub("a", ua) + " / \u03A6N" + Sub("sa") + " = %.2f", t1.Eta());
        }
        const TZugAnkerSchieneUS& t2 = a->ZugAnkerSchiene();
        AddNachweisText(Plain(1338), anchorLabel, true, &t2);
        if (t2.NachweisGefuehrt()) {
            AddNachweisFormel("N" + SupSub("a", ua), fDemand, {t2.Nuaa()}, -1);
            reductionN("\u03A6N" + Sub("s,c"), "= \u03A6 \u0387 N" + Sub("s,c") + PhiTail(mode, force, "s,c"),
                       PhiArgs(phi(&TDBRailData_US::phiConnection_N),
                               phi(&TDBRailData_US::lambdaConnection_N), t2.Nsc_phi()),
                       t2.Nsc_phi());
            AddEtaFormel(betaN, "= N" + SupSub("a", ua) + " / \u03A6N" + Sub("s,c") + " = %.2f", t2.Eta());
        }
    }
    if (d) {
        const TZugProfilschenkelUS& t3 = d->ZugProfilschenkel();
        AddNachweisText(Plain(1339), loadLabel, true, &t3);
        if (t3.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sub(ua), fDemand, {t3.Nua()}, -1);
            reductionN("\u03A6N" + Sub("sl"), "= \u03A6 \u0387 N" + Sub("sl") + PhiTail(mode, force, "sl"),
                       PhiArgs(phi(&TDBRailData_US::phiChannelLip_N),
                               phi(&TDBRailData_US::lambdaChannelLip_N), t3.Nsl_phi()),
                       t3.Nsl_phi());
            AddEtaFormel(betaN, "= N" + Sub(ua) + " / \u03A6N" + Sub("sl") + " = %.2f", t3.Eta());
        }
        const TZugSchraubeUS& t4 = d->ZugSchraube();
        AddNachweisText(Plain(1340), loadLabel, true, &t4);
        if (t4.NachweisGefuehrt()) {
            const double p = bolt ? bolt->phiNss() : 0;
            AddNachweisFormel("N" + SupSub("s", ua), fDemand, {t4.Nua()}, -1);
            AddNachweisFormel("\u03A6N" + Sub("ss"),
                              "= \u03A6 \u0387 N" + Sub("ss") + " = %.2f \u0387 " + v + " " + force + " = " + v + " " +
                                  force,
                              {p, p != 0 ? t4.Nss_phi() / p : 0.0, t4.Nss_phi()}, -1);
            AddEtaFormel(betaN, "= N" + SupSub("s", ua) + " / \u03A6N" + Sub("ss") + " = %.2f", t4.Eta());
        }
        const TZugBiegungSchieneUS& t5 = d->ZugBiegungSchiene();
        AddNachweisText(Plain(1341), loadLabel, true, &t5);
        if (t5.NachweisGefuehrt()) {
            AddNachweisFormel("M" + Sub(ua), mDemand, {t5.MMUa()}, -1);
            AddNachweisFormel("\u03A6M" + Sub("s,flex"),
                              "= \u03A6 \u0387 M" + Sub("s,flex") + PhiTail(mode, moment, "s,flex"),
                              PhiArgs(phi(&TDBRailData_US::phiMsFlex), phi(&TDBRailData_US::lambdaAnchor_N),
                                      t5.Msflex_phi()),
                              -1);
            AddEtaFormel(betaN, "= M" + Sub(ua) + " / \u03A6M" + Sub("s,flex") + " = %.2f", t5.Eta());
        }
    }

    AddNachweisSubHeadline(Plain(kTextConcreteFailure));
    if (!a) return;

    const TZugHerausziehenUS& t6 = a->ZugHerausziehen();
    AddNachweisText(Plain(1342), anchorLabel, true, &t6);
    if (t6.NachweisGefuehrt()) {
        AddNachweisFormel("N" + Sup("a") + Sub(ua), fDemand, {t6.Nuaa()}, -1);
        const double npn = t6.Np() * (us ? us->GetFaktorBetonguete(m.Betonguete()) : 0.0);
        const std::string symbols = "\u03A6 \u0387 N" + Sub("pn") + " \u0387 \u03C8" + Sub("cp");
        const double phiP = phi(&TDBRailData_US::phiPullOut);
        if (normal) {
            reductionN(sf + "\u03A6N" + Sub("p"),
                       "= " + sf + (imperial ? " " : "") + symbols + " = " + sf + "%.2f \u0387 " + v + " " + force +
                           " \u0387 %.2f = " + v + " " + force,
                       {phiP, npn, t6.Psicp(), t6.Np_phi()}, t6.Np_phi());
        } else {
            reductionN(sf + "\u03A6N" + Sub("p"),
                       "= " + sf + symbols + " \u0387 \u03BB = " + sf + "%.2f \u0387 " + v + " " + force +
                           " \u0387 %.2f \u0387 %.2f = " + v + " " + force,
                       {phiP, npn, t6.Psicp(), phi(&TDBRailData_US::lambdaConcrete_N), t6.Np_phi()}, t6.Np_phi());
        }
        AddEtaFormel(betaN, "= N" + Sup("a") + Sub(ua) + " / " + sf + "\u03A6N" + Sub("p") + " = %.2f", t6.Eta());
    }

    if (!a->BewehrungMassgebendN()) {
        const TZugBetonausbruchUS& t7 = a->ZugBetonausbruch();
        AddNachweisText(Plain(1343), anchorLabel, true, &t7);
        if (t7.NachweisGefuehrt()) {
            AddNachweisFormel("N" + Sup("a") + Sub(ua), fDemand, {t7.Nuaa()}, -1);
            const long long kc = imperial ? 24 : 10;
            const double alphaChN = us ? us->Alphachn(mode) : 0.0;
            const double hef = us ? us->hef() : 0.0;
            const std::string sym = "= %d \u0387 \u03B1" + Sub("ch,N") + " \u0387 f'" + Sub("c") + Sup("%.1f") +
                                    " \u0387 h" + Sub("ef") + Sup("%.1f");
            const std::string nums = " = %d \u0387 %.2f \u0387 %.0f" + Sup("%.1f") + (imperial ? " \u0387 %.3f" : " \u0387 %.0f") +
                                     Sup("%.1f");
            const std::string end = " = " + v + " " + force;
            if (normal) {
                AddNachweisFormel("N" + Sub("b"), sym + nums + end,
                                  {kc, 0.5, 1.5, kc, alphaChN, m.Getfck_cube(), 0.5, hef, 1.5, t7.Nb()}, -1);
            } else {
                AddNachweisFormel("N" + Sub("b"), sym + " \u0387 \u03BB" + nums + " \u0387 %.2f" + end,
                                  {kc, 0.5, 1.5, kc, alphaChN, m.Getfck_cube(), 0.5, hef, 1.5,
                                   phi(&TDBRailData_US::lambdaConcrete_N), t7.Nb()},
                                  -1);
            }
            AddNachweisFormel(sf + "\u03A6N" + Sub("cb"),
                              "= " + sf + (imperial ? "" : " ") + "\u03A6" + " \u0387 N" + Sub("b") + " \u0387 \u03C8" +
                                  Sub("s,N") + " \u0387 \u03C8" + Sub("ed,N") + " \u0387 \u03C8" + Sub("co,N") +
                                  " \u0387 \u03C8" + Sub("c,N") + " \u0387 \u03C8" + Sub("cp,N"),
                              {}, -1);
            AddNachweisFormel("",
                              "= " + sf + "%.2f \u0387 " + v + " " + force +
                                  " \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f = " + v + " " + force,
                              {phi(&TDBRailData_US::phiConcrete_N), t7.Nb(), t7.Psi_sn(), t7.Psi_edn(), t7.Psi_con(),
                               t7.Psi_cp(), 1.0, t7.Ncb_phi()},
                              -1);
            AddEtaFormel(betaN, "= N" + Sup("a") + Sub(ua) + " / " + sf + "\u03A6N" + Sub("cb") + " = %.2f", t7.Eta());
        }
    } else {
        const TZugZulageBewehrungUS& t8 = a->ZugZusatzbewehrung();
        AddNachweisText(Plain(1344), anchorLabel, false, &t8);
        if (t8.NachweisGefuehrt()) {
            const double p = phi(&TDBRailData_US::phiRebar_N);
            AddNachweisFormel("N" + SupSub("a", ua), fDemand, {t8.Nurea()}, -1);
            AddNachweisFormel("\u03A6N" + Sub("b"),
                              "= \u03A6 \u0387 N" + Sub("b") + " = %.2f \u0387 " + v + " " + force + " = " + v + " " +
                                  force,
                              {p, p != 0 ? t8.Nrea_phi() / p : 0.0, t8.Nrea_phi()}, -1);
            AddEtaFormel(betaN, "= N" + SupSub("a", ua) + " / " + "\u03A6N" + Sub("b") + " = %.2f", t8.Eta());
        }
        const TZugVerbundversagenUS& t9 = a->ZugVerbundbewehrung();
        AddNachweisText(Plain(1345), anchorLabel, false, &t9);
        if (t9.NachweisGefuehrt()) {
            AddNachweisFormel("N" + SupSub("a", ua), fDemand, {t9.NUaa()}, -1);
            AddNachweisFormel("\u03A6N" + Sub("b"), fDemand, {t9.Nrea_phi()}, -1);
            AddEtaFormel(betaN, "= N" + SupSub("a", ua) + " / \u03A6N" + Sub("b") + " = %.2f", t9.Eta());
        }
    }
}

// ---- US shear chapter -------------------------------------------------------------------------

void TdataModulReport::AddKantenbruchNachweisUS(TProductMode mode, const std::string& Text,
                                                const std::string& Suffix, const std::string& MarkerRand,
                                                const std::string& MarkerQuer,
                                                const TQuerBetonkantenbruchUS& Nachweis, bool EndEdge) {
    const bool imperial = mode == pmUSA_imperial;
    AddNachweisText(Text, Suffix, true, &Nachweis);
    if (!Nachweis.NachweisGefuehrt()) return;
    const auto* us = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode));
    const TMaterial& m = FPosition->Material();
    const std::string fDemand = imperial ? "= %.0f lbs" : "= %.2f kN";
    const std::string v = imperial ? "%.0f lbs" : "%.2f kN";
    const std::string ov = OmegaV();
    // The load towards an edge runs across the channel at the side edges and along it at the ends;
    // each component keeps the seismic marker of its own direction.
    AddNachweisFormel("V" + SupSub("ay", "ua" + (EndEdge ? MarkerQuer : MarkerRand)), fDemand,
                      {EndEdge ? Nachweis.VuaaQuer() : Nachweis.VuaaRand()}, -1);
    AddNachweisFormel("V" + SupSub("ax", "ua" + (EndEdge ? MarkerRand : MarkerQuer)), fDemand,
                      {EndEdge ? Nachweis.VuaaRand() : Nachweis.VuaaQuer()}, -1);
    AddNachweisFormel("V" + SupSub("a", "ua" + ov), fDemand, {Nachweis.Vuaa()}, -1);
    const std::string sym = "= (\u03B1" + Sub("ch,V") + " \u0387 \u03C8" + Sub("c,V") + ")" + " \u0387 f'" +
                            SubSup("c", "%.1f") + " \u0387 c" + SubSup("a1", "%.2f");
    const std::string nums = std::string(" = %.2f ") + " \u0387 " + (imperial ? " %.0f" : " %.2f") + Sup("%.1f") +
                             " \u0387 " + (imperial ? " %.3f" : " %.0f") + Sup("%.2f");
    // the exponent 4/3 is printed with two decimals: "1.33"
    const double e43 = 4.0 / 3.0;
    if (m.IsNormalBeton()) {
        AddNachweisFormel("V" + Sub("b"), sym + nums + " = " + v,
                          {0.5, e43, Nachweis.Alpha_p(), m.Getfck_cube(), 0.5, Nachweis.c1(), e43, Nachweis.Vb()}, -1);
    } else {
        AddNachweisFormel("V" + Sub("b"), sym + " \u0387 \u03BB" + nums + " \u0387 " + "%.2f" + " = " + v,
                          {0.5, e43, Nachweis.Alpha_p(), m.Getfck_cube(), 0.5, Nachweis.c1(), e43,
                           us ? us->lambdaConcreteEdgeFailure_V() : 0.0, Nachweis.Vb()},
                          -1);
    }
    // Every factor by its symbol and with two decimals, so that the printed factors give the printed
    // strength.
    AddNachweisFormel("\u03A6V" + Sub("cb"),
                      "= \u03A6 \u0387 V" + Sub("b") + " \u0387 \u03C8" + Sub("s,V") + " \u0387 \u03C8" +
                          Sub("co,V") + " \u0387 \u03C8" + Sub("h,V") + " \u0387 \u03C8" + Sub("90,V"),
                      {}, -1);
    AddNachweisFormel("", "= %.2f \u0387 " + v + " \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f = " + v,
                      {us ? us->phiConcrete_V() : 0.0, Nachweis.Vb(), Nachweis.Psi_sv(), Nachweis.Psi_cov(),
                       Nachweis.Psi_hv(), Nachweis.Psi_90v(), Nachweis.Vcb_phi()},
                      -1);
    AddEtaFormel("\u03B2" + Sub("V"), "= V" + Sup("a") + Sub("ua" + ov) + " / \u03A6V" + Sub("cb") + " = %.2f",
                 Nachweis.Eta());
}

void TdataModulReport::AddKantenbruchNachweisUSImperial(const std::string& Text, const std::string& Suffix,
                                                        const std::string& MarkerRand,
                                                        const std::string& MarkerQuer,
                                                        const TQuerBetonkantenbruchUS& Nachweis,
                                                        bool EndEdge) {
    AddKantenbruchNachweisUS(pmUSA_imperial, Text, Suffix, MarkerRand, MarkerQuer, Nachweis, EndEdge);
}

void TdataModulReport::AddKantenbruchNachweisUSMetric(const std::string& Text, const std::string& Suffix,
                                                      const std::string& MarkerRand,
                                                      const std::string& MarkerQuer,
                                                      const TQuerBetonkantenbruchUS& Nachweis, bool EndEdge) {
    AddKantenbruchNachweisUS(pmUSA_metric, Text, Suffix, MarkerRand, MarkerQuer, Nachweis, EndEdge);
}

void TdataModulReport::FillQuerUS(TProductMode mode, const TInteraktionUS& g, const std::string& anchorLabel,
                                  const std::string& loadLabel) {
    const bool imperial = mode == pmUSA_imperial;
    const auto* us = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode));
    const auto* bolt = FScrew ? dynamic_cast<const TDBScrewData_US*>(FScrew->DataFor(mode)) : nullptr;
    const auto* a = dynamic_cast<const TAnchorLoadUS*>(g.AnchorLoad);
    const auto* d = dynamic_cast<const TDesignLoadUS*>(g.DesignLoad);
    const TInteraktionResultUS& r = g.Record;
    const TMaterial& m = FPosition->Material();
    const bool normal = m.IsNormalBeton();
    const std::string force = imperial ? "lbs" : "kN";
    const std::string fDemand = imperial ? "= %.0f lbs" : "= %.2f kN";
    const std::string v = imperial ? "%.0f" : "%.2f";
    const std::string ovx = OmegaVx(), ovy = OmegaVy(), ov = OmegaV();
    const auto reductionV = [&](const std::string& caption, const std::string& fmt, const Args& args, double R) {
        if (imperial)
            AddOberlastFormelV_USImperial(caption, fmt, args, R);
        else
            AddOberlastFormelV_USMetric(caption, fmt, args, R);
    };
    const auto phi = [&](double (TDBRailData_US::*getter)() const) { return us ? (us->*getter)() : 0.0; };
    // which of the two stored variants the calculation chose; none prints nothing
    const auto pick = [](TNachweisAuswahl choice, const auto& first, const auto& second) {
        using T = std::remove_reference_t<decltype(first)>;
        return choice == tna1 ? &first : choice == tna2 ? &second : static_cast<T*>(nullptr);
    };

    std::string title = Plain(1678) + " (" + Plain(1761);
    if (HasLongitudinalLoads()) title += "; " + Plain(kTextLongitudinalMethod);
    AddNachweisHeadline(title + ")");
    AddNachweisSubHeadline(Plain(kTextSteelFailure));

    if (a) {
        const auto anchorSteel = [&](const TQuerAnkerUS* s, const std::string& dir, const std::string& marker) {
            if (!s) return;
            AddNachweisText(Plain(1337), (dir == "y" ? " Y " : " X ") + anchorLabel, true, s);
            if (!s->NachweisGefuehrt()) return;
            const std::string dem = "V" + SupSub("a" + dir, "ua" + marker);
            AddNachweisFormel(dem, fDemand, {s->Vuaa()}, -1);
            reductionV("\u03A6V" + Sub("sa"), "= \u03A6 \u0387 V" + Sub("sa") + PhiTail(mode, force, "sa"),
                       PhiArgs(phi(&TDBRailData_US::phiAnchor_V), phi(&TDBRailData_US::lambdaAnchor_V),
                               s->Vsa_phi()),
                       s->Vsa_phi());
            AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / \u03A6V" + Sub("sa") + " = %.2f", s->Eta());
        };
        anchorSteel(pick(r.NachweisAnchorStahl, a->QuerYAnker1(), a->QuerYAnker2()), "y", ovy);
        anchorSteel(pick(r.NachweisAnchorStahl, a->QuerXAnker1(), a->QuerXAnker2()), "x", ovx);
        const auto connection = [&](const TQuerAnkerSchieneUS* s, const std::string& dir,
                                    const std::string& marker) {
            if (!s) return;
            AddNachweisText(Plain(1338), (dir == "y" ? " Y " : " X ") + anchorLabel, true, s);
            if (!s->NachweisGefuehrt()) return;
            const std::string dem = "V" + SupSub("a" + dir, "ua" + marker);
            AddNachweisFormel(dem, fDemand, {s->Vuaa()}, -1);
            reductionV("\u03A6V" + Sub("s,c"), "= \u03A6 \u0387 V" + Sub("s,c") + PhiTail(mode, force, "s,c"),
                       PhiArgs(phi(&TDBRailData_US::phiAnchor_V), phi(&TDBRailData_US::lambdaConnection_V),
                               s->Vsc_phi()),
                       s->Vsc_phi());
            AddEtaFormel("\u03B2" + SupSub(dir, "V"), "= " + dem + " / \u03A6V" + Sub("s,c") + " = %.2f", s->Eta());
        };
        connection(pick(r.NachweisAnchorConnectionStahl, a->QuerYAnkerSchiene1(), a->QuerYAnkerSchiene2()), "y", ovy);
        connection(pick(r.NachweisAnchorConnectionStahl, a->QuerXAnkerSchiene1(), a->QuerXAnkerSchiene2()), "x", ovx);
    }
    if (d) {
        if (const TQuerAufbiegungSchieneUS* s5 = pick(r.NachweisLoadRail, d->QuerYProfilschenkel1(),
                                                       d->QuerYProfilschenkel2())) {
            AddNachweisText(Plain(1346), " Y " + loadLabel, true, s5);
            if (s5->NachweisGefuehrt()) {
                const std::string dem = "V" + SupSub("y", "ua" + ovy);
                AddNachweisFormel(dem, fDemand, {s5->Vua()}, -1);
                reductionV("\u03A6V" + SupSub("y", "sl"),
                           "= \u03A6 \u0387 V" + Sub("sl") + PhiTail(mode, force, "sl"),
                           PhiArgs(phi(&TDBRailData_US::phiChannelLip_V),
                                   phi(&TDBRailData_US::lambdaChannelLip_V), s5->Vsl_phi()),
                           s5->Vsl_phi());
                AddEtaFormel("\u03B2" + SupSub("y", "V"), "= " + dem + " / \u03A6V" + SupSub("y", "sl") + " = %.2f",
                             s5->Eta());
            }
        }
        if (const TQuerAufbiegungSchieneUS* s6 = pick(r.NachweisLoadRail, d->QuerXProfilschenkel1(),
                                                       d->QuerXProfilschenkel2())) {
            AddNachweisText(Plain(1346), " X " + loadLabel, true, s6);
            if (s6->NachweisGefuehrt()) {
                const std::string dem = "V" + SupSub("sx", "ua" + ovx);
                AddNachweisFormel(dem, fDemand, {s6->Vua()}, -1);
                const double p = bolt ? bolt->phiMslx() : 0.0, nominal = bolt ? bolt->Vrkslx() : 0.0;
                const std::string u = v + " " + force;
                if (normal)
                    reductionV("\u03A6V" + SupSub("x", "sl"), "= \u03A6 \u0387 V" + Sub("sl") + " = %.2f \u0387 " + u + " = " + u,
                               {p, nominal, s6->Vsl_phi()}, s6->Vsl_phi());
                else
                    reductionV("\u03A6V" + SupSub("x", "sl"),
                               "= \u03A6 \u0387 V" + Sub("sl") + " \u0387 \u03BB" + Sub("sl") +
                                   " = %.2f \u0387 " + u + " \u0387 %.2f = " + u,
                               {p, nominal, phi(&TDBRailData_US::lambdaChannelLip_V), s6->Vsl_phi()},
                               s6->Vsl_phi());
                if (s6->Vsl_phi() == 0) AddNachweisFormel("", RText(kTextNoResistanceAlongChannel), {}, -1);
                AddEtaFormel("\u03B2" + SupSub("x", "V"), "= " + dem + " / \u03A6V" + SupSub("x", "sl") + " = %.2f",
                             s6->Eta());
            }
        }
        // A bolt block names its direction, as the anchor and lip blocks do.
        const auto boltShear = [&](const TQuerSchraubeUS& s, const std::string& dir,
                                   const std::string& marker) {
            AddNachweisText(Plain(1340), (dir == "y" ? " Y " : " X ") + loadLabel, false, &s);
            if (!s.NachweisGefuehrt()) return;
            const std::string dem = "V" + SupSub("s" + dir, "ua" + marker);
            const std::string res = "\u03A6V" + SupSub(dir, "ss");
            const double p = bolt ? bolt->phiVss() : 0.0;
            // the metric printout divides the nominal strength back out of the design strength
            const double nominal = imperial ? (bolt ? bolt->Vss() : 0.0) : (p != 0 ? s.Vss_phi() / p : 0.0);
            AddNachweisFormel(dem, fDemand, {s.Vua()}, -1);
            AddNachweisFormel(res, "= \u03A6 \u0387 V" + Sub("ss") + " = %.2f \u0387 " + v + " " + force + " = " + v + " " + force,
                              {p, nominal, s.Vss_phi()}, -1);
            AddEtaFormel("\u03B2" + SupSub(dir, "V"), "= " + dem + " / " + res + " = %.2f", s.Eta());
        };
        boltShear(d->QuerySchraube(), "y", ovy);
        boltShear(d->QuerxSchraube(), "x", ovx);
        const TZugSchraubeUS& tension = d->ZugSchraube();
        const TGeometry& geo = FPosition->Geometry();
        const auto leverArm = [&](const TQuerMitHebelarmUS& h, const std::string& dir,
                                  const std::string& marker) {
            AddNachweisText(Plain(1340), (dir == "y" ? " Y " : " X ") + loadLabel, false, &h);
            if (!h.NachweisGefuehrt()) return;
            // the metric rows print the moments in kNcm (stored Nm) and the lengths in cm (stored mm)
            const double perPrinted = imperial ? 1.0 : 10.0;
            const std::string mUnit = imperial ? "lb-in" : "kNcm";
            const std::string lUnit = imperial ? "in" : "cm";
            const std::string f2 = imperial ? "%.2f lbs" : "%.2f kN";
            const std::string vUa = "V" + Sup(dir) + Sub("ua");
            const std::string mSs = "M" + Sup(dir) + Sub("s,s");
            const std::string vSs = "V" + Sup(dir) + Sub("s,s");
            const std::string phiVSs = "\u03A6V" + Sup(dir) + Sub("s,s");
            AddNachweisFormel(vUa + marker, "= " + f2, {h.VUa()}, -1);
            AddNachweisFormel(mSs,
                              "= M" + SupSub("0", "s,s") + " \u0387 (1 - N" + Sub("ua") + "/ (\u03A6 \u0387 N" +
                                  Sub("s,s") + "))" + " = %.2f " + mUnit + " \u0387 (1 - %.2f / %.2f) = %.2f " + mUnit,
                              {(bolt ? bolt->Mss0() : 0.0) / perPrinted, tension.Nua(), tension.Nss_phi(),
                               h.Mss() / perPrinted},
                              -1);
            const double t = geo.Anbauteildicke() / perPrinted, e = geo.Abstand() / perPrinted;
            const std::string lead = "= \u03B1" + Sub("M") + " \u0387 " + mSs;
            const std::string tail = " = %.1f \u0387 %.2f " + mUnit + " / (%.1f + %.1f / 2) " + lUnit + " = " + f2;
            // only the perpendicular direction of a bracket takes the thickness first
            if (dir == "y" && geo.IsKonsole())
                AddNachweisFormel(vSs, lead + " / (t + e/2)" + tail,
                                  {geo.Abstandsmontage_Alpham(), h.Mss() / perPrinted, t, e, h.Vss()}, -1);
            else
                AddNachweisFormel(vSs, lead + " / (e + t/2)" + tail,
                                  {geo.Abstandsmontage_Alpham(), h.Mss() / perPrinted, e, t, h.Vss()}, -1);
            AddNachweisFormel(phiVSs, "= \u03A6 \u0387 " + vSs + " = %.2f \u0387 " + f2 + " = " + f2,
                              {bolt ? bolt->phiVss() : 0.0, h.Vss(), h.Vss_phi()}, -1);
            if (h.Vss() == 0)
                AddNachweisFormel("", f2 + " = " + vUa + " > " + phiVSs + (imperial ? " = 0 lbs" : " = 0 kN"),
                                  {h.VUa()}, -1);
            else
                AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"), "= " + vUa + " / " + phiVSs + " = %.2f", h.Eta());
        };
        leverArm(d->QuerYMitHebelarm(), "y", ovy);
        leverArm(d->QuerxMitHebelarm(), "x", ovx);
    }

    AddNachweisSubHeadline(Plain(kTextConcreteFailure));
    if (!a) return;

    const TQuerPryOutUS& s11 = a->QuerPryOut();
    AddNachweisText(Plain(1347), anchorLabel, true, &s11);
    if (s11.NachweisGefuehrt()) {
        const std::string u = v + " " + force;
        AddNachweisFormel("V" + SupSub("ay", "ua" + ovy), fDemand, {s11.Vuaay()}, -1);
        AddNachweisFormel("V" + SupSub("ax", "ua" + ovx), fDemand, {s11.Vuaax()}, -1);
        AddNachweisFormel("V" + SupSub("a", "ua" + ov), fDemand, {s11.Vuaa()}, -1);
        const long long kc = imperial ? 24 : 10;
        const double alphaChN = us ? us->Alphachn(mode) : 0.0;
        const double hef = us ? us->hef() : 0.0;
        const std::string sym = "= %d \u0387 \u03B1" + Sub("ch,N") + " \u0387 " + "f'" + SubSup("c", "%.1f") + " \u0387 " +
                                "h" + SubSup("ef", "%.1f");
        const std::string nums = std::string(" = %d \u0387 ") + "%.2f \u0387 " + "%.0f" + Sup("%.1f") + " \u0387 " +
                                 (imperial ? "%.3f" : "%.0f") + Sup("%.1f");
        if (normal)
            AddNachweisFormel("N" + Sub("b"), sym + nums + " = " + u,
                              {kc, 0.5, 1.5, kc, alphaChN, m.Getfck_cube(), 0.5, hef, 1.5, s11.Nb()}, -1);
        else
            AddNachweisFormel("N" + Sub("b"), sym + " \u0387 " + "\u03BB" + nums + " \u0387 " + "%.2f" + " = " + u,
                              {kc, 0.5, 1.5, kc, alphaChN, m.Getfck_cube(), 0.5, hef, 1.5,
                               phi(&TDBRailData_US::lambdaConcretePryout_V), s11.Nb()},
                              -1);
        AddNachweisFormel("N" + Sub("cb"),
                          "= N" + Sub("b") + " \u0387 " + "\u03C8" + Sub("s,N") + " \u0387 " + "\u03C8" + Sub("ed,N") +
                              " \u0387 " + "\u03C8" + Sub("co,N") + " \u0387 " + "\u03C8" + Sub("c,N") + " \u0387 " +
                              "\u03C8" + Sub("cp,N"),
                          {}, -1);
        AddNachweisFormel("", "= " + u + " \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f \u0387 %.2f = " + u,
                          {s11.Nb(), s11.Psi_sn(), s11.Psi_edn(), s11.Psi_con(), s11.Psi_cn(), 1.0, s11.Ncb()}, -1);
        const TReinforcementShear& rs = FPosition->ReinforcementShear();
        const bool supplementary = rs.HasZulage() && (rs.TypZulage() == rtbZulage || rs.TypZulage() == rtbRegular);
        const double kp = us ? us->kp() : 0.0, phiC = phi(&TDBRailData_US::phiConcrete_V);
        if (supplementary)
            AddNachweisFormel("\u03A6V" + Sub("cp"),
                              "= \u03A6 \u0387 %.2f \u0387 k" + Sub("cp") + " \u0387 N" + Sub("cb") +
                                  " = %.2f \u0387 %.2f \u0387 %.2f \u0387 " + u + " = " + u,
                              {0.75, phiC, 0.75, kp, s11.Ncb(), s11.Vcp_phi()}, -1);
        else
            AddNachweisFormel("\u03A6V" + Sub("cp"),
                              "= \u03A6 \u0387 k" + Sub("cp") + " \u0387 N" + Sub("cb") + " = %.2f \u0387 %.2f \u0387 " + u +
                                  " = " + u,
                              {phiC, kp, s11.Ncb(), s11.Vcp_phi()}, -1);
        AddEtaFormel("\u03B2" + Sub("V"), "= V" + SupSub("a", "ua" + ov) + " / \u03A6V" + Sub("cp") + " = %.2f",
                     s11.Eta());
    }
    const auto edge = [&](const std::string& name, const std::string& rand, const std::string& quer,
                          const TQuerBetonkantenbruchUS& n, bool endEdge) {
        if (imperial)
            AddKantenbruchNachweisUSImperial(Plain(1348) + name, anchorLabel, rand, quer, n, endEdge);
        else
            AddKantenbruchNachweisUSMetric(Plain(1348) + name, anchorLabel, rand, quer, n, endEdge);
    };
    // The edges carry the names the concrete panel and the results overview give them.
    const TProductMode edgeMode = imperial ? pmUSA_imperial : pmUSA_metric;
    const auto named = [edgeMode](TBauteilrand rand) { return " " + EdgeName(rand, edgeMode); };
    if (!a->BewehrungMassgebendV()) {
        edge(named(brC11), ovy, ovx, a->QuerBetonkantenbruch1_1(), false);
        edge(named(brC12), ovy, ovx, a->QuerBetonkantenbruch1_2(), false);
    }
    edge(named(brC21), ovx, ovy, a->QuerBetonkantenbruch2_1(), true);
    edge(named(brC22), ovx, ovy, a->QuerBetonkantenbruch2_2(), true);
    if (!a->BewehrungMassgebendV()) return;

    // The anchor reinforcement at the edge: its strength is the smaller of the concrete strut
    // and the stirrups' steel over the eccentricity factor x.
    const double phiC = phi(&TDBRailData_US::phiConcrete_V), phiRe = phi(&TDBRailData_US::phiRebar_V);
    const std::string asFy = "\u03A3(A" + Sub("s") + " \u0387 f" + Sub("y") + ")";
    const std::string u = v + " " + force;
    const TQuerTolvarUS& s16 = a->QuerTolvar_Veda();
    AddNachweisText(Plain(1755), anchorLabel, false, &s16);
    if (s16.NachweisGefuehrt()) {
        // the metric printout marks the resultant with the perpendicular marker
        const std::string dem = "V" + SupSub("a", "ua" + (imperial ? ov : ovy));
        const std::string res = "\u03A6V" + SupSub("a", "ca");
        AddNachweisFormel(dem, fDemand, {s16.Vua()}, -1);
        AddNachweisFormel("V" + Sub("cb"),
                          "= (\u03B1" + Sub("ch,V") + " \u0387 \u03C8" + Sub("c,V") + ")" + " \u0387 f" +
                              SubSup("c", "%.1f") + " \u0387 c'" + SubSup("a1", "%.1f") + " = %.2f \u0387 %.0f" +
                              Sup("%.1f") + (imperial ? " \u0387 %.3f" : " \u0387 %.0f") + Sup("%.1f") + " = " + u,
                          {0.5, 1.5, s16.Alpha_p(), m.Getfck_cube(), 0.5, s16.c1Strich(), 1.5, s16.Vcb()}, -1);
        const double factor = imperial ? 2.85 : 4.2;
        const std::string f = imperial ? "%.2f" : "%.1f";
        AddNachweisFormel("V" + Sub("ca,max"),
                          "= " + f + " \u0387 c" + SubSup("a1", "%.2f") + " \u0387 V" + Sub("cb") + " \u0387 \u03C8" +
                              Sub("s,V") + " \u0387 \u03C8" + Sub("c,V") + " \u0387 \u03C8" + Sub("h,V"),
                          {factor, -0.12}, -1);
        AddNachweisFormel("",
                          "= " + f + " \u0387 %.3f" + Sup("%.2f") + " \u0387 " + u +
                              " \u0387 %.2f \u0387 %.2f \u0387 %.2f = " + u,
                          {factor, s16.c1(), -0.12, s16.Vcb(), s16.Alpha_sv(), s16.Alpha_cv(), s16.Alpha_hv(),
                           s16.Vcamax()},
                          -1);
        AddNachweisFormel(asFy, fDemand, {s16.VrkCAsFyk()}, -1);
        if (imperial) {
            AddNachweisFormel(res,
                              "= Min (V" + Sub("ca,max") + " \u0387 \u03A6" + ", \u03A3(A" + Sub("s") + " \u0387 f" +
                                  Sub("y") + ") \u0387 \u03C6 / x)",
                              {}, -1);
            AddNachweisFormel("", "= Min (%.0f \u0387 %.2f, %.0f  \u0387 %.2f / %.3f) lbs = %.0f lbs",
                              {s16.Vcamax(), phiC, s16.VrkCAsFyk(), phiRe, s16.Exz(), s16.VuaRe()}, -1);
        } else {
            AddNachweisFormel(res,
                              "= Min (V" + Sub("ca,max") + " \u0387 \u03A6" + Sub("Mc") + ", \u03A3(A" + Sub("s") +
                                  " \u0387 f" + Sub("y") + ") \u0387 \u03A6 / x)",
                              {}, -1);
            AddNachweisFormel("", "= Min (%.2f \u0387 %.2f , %.2f \u0387 %.2f / %.3f) kN = %.2f kN",
                              {s16.Vcamax(), phiC, s16.VrkCAsFyk(), phiRe, s16.Exz(), s16.VuaRe()}, -1);
        }
        AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / " + res + " = %.2f", s16.Eta());
    }
    const TQuerTolvarUS& s17 = a->QuerTolvar_Ved();
    AddNachweisText(Plain(1756), anchorLabel, false, &s17);
    if (s17.NachweisGefuehrt()) {
        const std::string dem = "V" + Sub("ua" + ovy);
        const std::string res = "\u03A6V" + Sub("ca");
        AddNachweisFormel(dem, fDemand, {s17.Vua()}, -1);
        AddNachweisFormel(asFy, fDemand, {s17.VrkCAsFyk()}, -1);
        AddNachweisFormel(res, "= " + asFy + " \u0387 \u03A6 / x", {}, -1);
        AddNachweisFormel("", "= " + u + " \u0387 %.2f / %.3f = " + u,
                          {s17.VrkCAsFyk(), phiRe, s17.Exz(), s17.VuaRe()}, -1);
        AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / " + res + " = %.2f", s17.Eta());
    }
}

// ---- Interaction ------------------------------------------------------------------------------

void TdataModulReport::FillInteraktionLangUS(const TInteraktionUS& g, const std::string& anchorLabel,
                                             const std::string& loadLabel) {
    const TInteraktionResultUS& r = g.Record;
    std::string title = Plain(1680) + " (" + Plain(1762);
    if (HasLongitudinalLoads()) title += "; " + Plain(kTextLongitudinalMethod);
    AddNachweisHeadline(title + ")");
    AddNachweisSubHeadline("");
    if (g.AnchorLoad) {
        const std::string concrete = Plain(1087);
        switch (r.NachweisFormatBeton) {
            case nfFormel45:
                AddInteraktionFormel12(concrete, anchorLabel, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                       r.ValueAnchorBeton);
                break;
            case nfFormel46:
                AddInteraktionFormelExp(concrete, anchorLabel, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                        r.alphaAnchorBeton, r.ValueAnchorBeton);
                break;
            case nfOhneInteraktion:
                AddInteraktionFormel02(concrete, anchorLabel, r.betaNAnchorBeton, r.betaVAnchorBeton);
                break;
            case nfFormel44:
                break;
        }
        AddInteraktionFormelExp3(Plain(1725), anchorLabel, r.betaNAnchorStahl, r.betaVyAnchorStahl,
                                 r.betaVxAnchorStahl, r.alphaAnchorStahl, r.ValueAnchorStahl);
        AddInteraktionFormelExp3(Plain(1681), anchorLabel, r.betaNAnchorConnectionStahl,
                                 r.betaVyAnchorConnectionStahl, r.betaVxAnchorConnectionStahl,
                                 r.alphaAnchorConnectionStahl, r.ValueAnchorConnectionStahl);
    }
    if (g.DesignLoad) {
        AddInteraktionFormelExp3(Plain(1092), loadLabel, r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail,
                                 r.alphaLoadRail, r.ValueLoadRail);
        AddInteraktionFormelExp3(Plain(1209), loadLabel, r.betaNLoadScrew, r.betaVyLoadScrew, r.betaVxLoadScrew,
                                 r.alphaLoadScrew, r.ValueLoadScrew);
    }
}
