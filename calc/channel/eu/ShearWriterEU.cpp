#include "ShearWriterEU.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"

namespace {

void Write(const TCheck<TQuerSchraubeValues>& c, TQuerSchraubeEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVEd(c.v.VEd);
    n.SetVrks(c.v.Vrks);
    n.SetGammaMsv(c.v.GammaMsv);
    n.SetVRds(c.v.VRds);
}
void Write(const TCheck<TQuerAnkerSchieneValues>& c, TQuerAnkerSchieneEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVEda(c.v.VEda);
    n.SetVRksc(c.v.VRksc);
    n.SetGammaMscav(c.v.GammaMscav);
    n.SetVRdsc(c.v.VRdsc);
}
void Write(const TCheck<TQuerAufbiegungSchieneValues>& c, TQuerAufbiegungSchieneEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVEd(c.v.VEd);
    n.SetVrks_l(c.v.Vrks_l);
    n.SetGammaMs_l(c.v.GammaMs_l);
    n.SetVRds(c.v.VRds);
}
void Write(const TCheck<TQuerMitHebelarmValues>& c, TQuerMitHebelarmEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVEd(c.v.VEd);
    n.SetMrks0(c.v.Mrks0);
    n.SetMrks(c.v.Mrks);
    n.Setl(c.v.l);
    n.SetVrks(c.v.Vrks);
    n.SetGammaMsv(c.v.GammaMsv);
    n.SetVRds(c.v.VRds);
}
void Write(const TCheck<TQuerPryOutValues>& c, TQuerPryOutEU& n) {
    if (!StoreOutcome(c, n)) return;
    const TQuerPryOutValues& v = c.v;
    n.SetVEdax(v.VEdax);
    n.SetVEday(v.VEday);
    n.SetVEda(v.VEda);
    n.SetAlpha_ch(v.Alpha_ch);
    n.Sethef(v.hef);
    n.Setk5(v.k5);
    StoreConeFactorsEU(v, n);
    n.SetVrkcp(v.Vrkcp);
    n.SetGammamc(v.Gammamc);
    n.SetVRdc(v.VRdc);
}
void Write(const TCheck<TQuerBetonkantenbruchValues>& c, TQuerBetonkantenbruchEU& n) {
    if (!StoreOutcome(c, n)) return;
    const TQuerBetonkantenbruchValues& v = c.v;
    n.SetVEdaRand(v.VEdaRand);
    n.SetVEdaQuer(v.VEdaQuer);
    n.SetVEda(v.VEda);
    n.SetAlpha_90v(v.Alpha_90v);
    n.Setc1(v.c1);
    n.SetVrkc(v.Vrkc);
    n.SetAlpha_p(v.Alpha_p);
    n.SetVrkc0(v.Vrkc0);
    n.SetAlpha_sv(v.Alpha_sv);
    n.SetAlpha_cv(v.Alpha_cv);
    n.SetAlpha_hv(v.Alpha_hv);
    n.SetPsi_rev(v.Psi_rev);
    n.SetGammaMc(v.GammaMc);
    n.SetVRdc(v.VRdc);
}
void Write(const TCheck<TQuerZulageBewehrungValues>& c, TQuerZulageBewehrungEU& n) {
    if (!StoreOutcome(c, n)) return;
    const TQuerZulageBewehrungValues& v = c.v;
    n.SetExz(v.Exz);
    n.Setc1(v.c1);
    n.SetVeda(v.Veda);
    n.SetAnzahlWirksam(v.AnzahlWirksam);
    n.SetVrkre(v.Vrkre);
    n.SetGammaMsre(v.GammaMsre);
    n.SetNrdre(v.Nrdre);
    n.Setlb(v.lb);
}
void Write(const TCheck<TQuerVerbundversagenValues>& c, TQuerVerbundversagenEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetGammaMc(c.v.GammaMc);
    n.SetExz(c.v.Exz);
    n.SetVeda(c.v.Veda);
    n.SetNrda(c.v.Nrda);
    n.Setlb(c.v.lb);
}
void Write(const TCheck<TQuerTolvarValues>& c, TQuerTolvarEU& n) {
    if (!StoreOutcome(c, n)) return;
    const TQuerTolvarValues& v = c.v;
    n.Setc1(v.c1);
    n.Setc1Strich(v.c1Strich);
    n.Setlb(v.lb);
    n.SetVrkCBond1(v.VrkCBond1);
    n.SetVrkCHook1(v.VrkCHook1);
    n.SetVrkCAsFyk1(v.VrkCAsFyk1);
    n.SetVrkCBond2(v.VrkCBond2);
    n.SetVrkCHook2(v.VrkCHook2);
    n.SetVrkCAsFyk2(v.VrkCAsFyk2);
    n.SetGammaMc(v.GammaMc);
    n.SetGammaMsre(v.GammaMsre);
    n.SetExz(v.Exz);
    n.SetAlpha_sv(v.Alpha_sv);
    n.SetAlpha_cv(v.Alpha_cv);
    n.SetAlpha_hv(v.Alpha_hv);
    n.SetAlpha_p(v.Alpha_p);
    n.SetVrkc0(v.Vrkc0);
    n.SetVrkCreMax(v.VrkCreMax);
    n.SetVed(v.Ved);
    n.SetVrdRe(v.VrdRe);
}

}  // namespace

void WriteShearChecksEU(const TDesignLoadRecordEU& d, TDesignLoadEU& t) {
    Write(d.QuerySchraube, t.QuerySchraube());
    Write(d.QuerYProfilschenkel, t.QuerYProfilschenkel());
    Write(d.QuerYMitHebelarm, t.QuerYMitHebelarm());
    Write(d.QuerxSchraube, t.QuerxSchraube());
    Write(d.QuerXProfilschenkel, t.QuerXProfilschenkel());
    Write(d.QuerxMitHebelarm, t.QuerxMitHebelarm());
}

void WriteShearChecksEU(const TAnchorRecordEU& a, TAnchorLoadEU& t) {
    StoreOutcome(a.QuerXAnker, t.QuerXAnker());
    StoreOutcome(a.QuerYAnker, t.QuerYAnker());
    Write(a.QuerXAnkerSchiene, t.QuerXAnkerSchiene());
    Write(a.QuerYAnkerSchiene, t.QuerYAnkerSchiene());
    Write(a.QuerPryOut, t.QuerPryOut());
    Write(a.QuerBetonkantenbruch1_1, t.QuerBetonkantenbruch1_1());
    Write(a.QuerBetonkantenbruch1_2, t.QuerBetonkantenbruch1_2());
    Write(a.QuerBetonkantenbruch2_1, t.QuerBetonkantenbruch2_1());
    Write(a.QuerBetonkantenbruch2_2, t.QuerBetonkantenbruch2_2());
    Write(a.QuerZusatzbewehrung, t.QuerZusatzbewehrung());
    Write(a.QuerVerbundversagen, t.QuerVerbundversagen());
    Write(a.QuerTolvar_Veda, t.QuerTolvar_Veda());
    Write(a.QuerTolvar_Ved, t.QuerTolvar_Ved());
}

void WriteOwnChecksEU(const TLoadPositionEU& lp, TLaststellungEU& t) {
    StoreFatigue(lp.Dynamic, t.DynamicNW());
    if (StoreOutcome(lp.BetonDruckSpannung, t.BetonDruckSpannung())) {
        t.BetonDruckSpannung().SetSigmaB(lp.BetonDruckSpannung.v.SigmaB);
        t.BetonDruckSpannung().SetGammaC(lp.BetonDruckSpannung.v.GammaC);
        t.BetonDruckSpannung().Setfcd(lp.BetonDruckSpannung.v.fcd);
    }
}
