#include "LoadPositionWriterUS.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"
#include "UniversalList.h"

namespace {

// The US cone breakout's factors, kept by the tension breakout check and by the pry-out check
// that is derived from it.
template <typename TValues, typename TObject>
void StoreConeFactorsUS(const TValues& v, TObject& n) {
    n.SetNb(v.Nb);
    n.SetPsi_sn(v.Psi_sn);
    n.Setc1(v.c1);
    n.SetPsi_edn(v.Psi_edn);
    n.Setc2(v.c2);
    n.SetPsi_con(v.Psi_con);
}

void Write(const TCheck<TZugAnkerUSValues>& c, TZugAnkerUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNuaa(c.v.Nuaa);
    n.SetNsa_phi(c.v.Nsa_phi);
}
void Write(const TCheck<TZugAnkerSchieneUSValues>& c, TZugAnkerSchieneUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNuaa(c.v.Nuaa);
    n.SetNsc_phi(c.v.Nsc_phi);
}
void Write(const TCheck<TZugProfilschenkelUSValues>& c, TZugProfilschenkelUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNua(c.v.Nua);
    n.Setss(c.v.ss);
    n.SetNsl(c.v.Nsl);
    n.SetNsl_phi(c.v.Nsl_phi);
}
void Write(const TCheck<TZugSchraubeUSValues>& c, TZugSchraubeUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNua(c.v.Nua);
    n.SetNss_phi(c.v.Nss_phi);
}
void Write(const TCheck<TZugBiegungSchieneUSValues>& c, TZugBiegungSchieneUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetMMUa(c.v.MMUa);
    n.SetMsflex_phi(c.v.Msflex_phi);
}
void Write(const TCheck<TZugHerausziehenUSValues>& c, TZugHerausziehenUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNuaa(c.v.Nuaa);
    n.SetNp(c.v.Np);
    n.SetPsicp(c.v.Psicp);
    n.SetNp_phi(c.v.Np_phi);
}
void Write(const TCheck<TZugBetonausbruchUSValues>& c, TZugBetonausbruchUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNuaa(c.v.Nuaa);
    StoreConeFactorsUS(c.v, n);
    n.SetPsi_cp(c.v.Psi_cp);
    n.SetNcb(c.v.Ncb);
    n.SetNcb_phi(c.v.Ncb_phi);
}
void Write(const TCheck<TZugZulageBewehrungUSValues>& c, TZugZulageBewehrungUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNurea(c.v.Nurea);
    n.SetNrea(c.v.Nrea);
    n.SetNrea_phi(c.v.Nrea_phi);
    n.Setlb(c.v.lb);
}
void Write(const TCheck<TZugVerbundversagenUSValues>& c, TZugVerbundversagenUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNUaa(c.v.NUaa);
    n.SetNrea_phi(c.v.Nrea_phi);
    n.Setlb(c.v.lb);
}
void Write(const TCheck<TQuerAnkerUSValues>& c, TQuerAnkerUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVuaa(c.v.Vuaa);
    n.SetVsa_phi(c.v.Vsa_phi);
    n.SetAlpha(c.v.Alpha);
}
void Write(const TCheck<TQuerAnkerSchieneUSValues>& c, TQuerAnkerSchieneUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVuaa(c.v.Vuaa);
    n.SetVsc_phi(c.v.Vsc_phi);
    n.SetAlpha(c.v.Alpha);
}
void Write(const TCheck<TQuerSchraubeUSValues>& c, TQuerSchraubeUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVua(c.v.Vua);
    n.SetVss_phi(c.v.Vss_phi);
}
void Write(const TCheck<TQuerAufbiegungSchieneUSValues>& c, TQuerAufbiegungSchieneUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVua(c.v.Vua);
    n.SetVsl_phi(c.v.Vsl_phi);
    n.SetAlpha(c.v.Alpha);
}
void Write(const TCheck<TQuerPryOutUSValues>& c, TQuerPryOutUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVuaax(c.v.Vuaax);
    n.SetVuaay(c.v.Vuaay);
    n.SetVuaa(c.v.Vuaa);
    StoreConeFactorsUS(c.v, n);
    n.SetPsi_cn(c.v.Psi_cn);
    n.SetNcb(c.v.Ncb);
    n.SetVcp(c.v.Vcp);
    n.SetVcp_phi(c.v.Vcp_phi);
}

void Write(const TCheck<TQuerBetonkantenbruchUSValues>& c, TQuerBetonkantenbruchUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVuaaRand(c.v.VuaaRand);
    n.SetVuaaQuer(c.v.VuaaQuer);
    n.SetVuaa(c.v.Vuaa);
    n.SetPsi_90v(c.v.Psi_90v);
    n.SetVb(c.v.Vb);
    n.SetPsi_sv(c.v.Psi_sv);
    n.SetPsi_cov(c.v.Psi_cov);
    n.SetPsi_hv(c.v.Psi_hv);
    n.SetVcb(c.v.Vcb);
    n.SetAlpha_p(c.v.Alpha_p);
    n.Setc1(c.v.c1);
    n.SetPsi_rev(c.v.Psi_rev);
    n.SetVcb_phi(c.v.Vcb_phi);
}

void Write(const TTolvarUSCheck& c, TQuerTolvarUS& n) {
    if (!StoreOutcome(c, n)) return;
    const TQuerTolvarUSValues& v = c.v;
    n.Setc1(v.c1);
    n.SetVcamax(v.Vcamax);
    n.SetVrkCAsFyk1(v.VrkCAsFyk1);
    n.SetVrkCAsFyk2(v.VrkCAsFyk2);
    n.SetVua(v.Vua);
    n.SetVuaRe(v.VuaRe);
    n.SetVcb(v.Vcb);
    n.SetAlpha_sv(v.Alpha_sv);
    n.SetAlpha_cv(v.Alpha_cv);
    n.SetAlpha_hv(v.Alpha_hv);
    n.SetAlpha_p(v.Alpha_p);
    n.Setc1Strich(v.c1Strich);
    n.SetExz(v.Exz);
    n.Setlb(v.lb);
}

void Write(const TCheck<TQuerMitHebelarmUSValues>& c, TQuerMitHebelarmUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetVUa(c.v.VUa);
    n.SetMss(c.v.Mss);
    n.Setl(c.v.l);
    n.SetVss(c.v.Vss);
    n.SetVss_phi(c.v.Vss_phi);
}
void Write(const TCheck<TBetondruckSpannungUSValues>& c, TBetondruckSpannungUS& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetSigmaB(c.v.SigmaB);
    n.Setfcd(c.v.fcd);
}

template <typename TLoad>
void WriteForces(const TLoadForces& f, const TSeismicForces& e, TLoad& load) {
    StoreForces(f, load);
    load.SetNue(e.Nue);
    load.SetVuex(e.Vuex);
    load.SetVuey(e.Vuey);
}

void WriteDesignLoad(const TDesignLoadRecordUS& d, TDesignLoadUS& t) {
    WriteForces(d.f, d.e, t);
    Write(d.ZugProfilschenkel, t.ZugProfilschenkel());
    Write(d.ZugSchraube, t.ZugSchraube());
    Write(d.ZugBiegungSchiene, t.ZugBiegungSchiene());
    Write(d.QuerxSchraube, t.QuerxSchraube());
    Write(d.QuerySchraube, t.QuerySchraube());
    Write(d.QuerXProfilschenkel1, t.QuerXProfilschenkel1());
    Write(d.QuerXProfilschenkel2, t.QuerXProfilschenkel2());
    Write(d.QuerYProfilschenkel1, t.QuerYProfilschenkel1());
    Write(d.QuerYProfilschenkel2, t.QuerYProfilschenkel2());
    Write(d.QuerxMitHebelarm, t.QuerxMitHebelarm());
    Write(d.QuerYMitHebelarm, t.QuerYMitHebelarm());
}

void WriteAnchor(const TAnchorRecordUS& a, TAnchorLoadUS& t) {
    WriteForces(a.f, a.e, t);
    Write(a.ZugAnker, t.ZugAnker());
    Write(a.ZugAnkerSchiene, t.ZugAnkerSchiene());
    Write(a.ZugHerausziehen, t.ZugHerausziehen());
    Write(a.ZugBetonausbruch, t.ZugBetonausbruch());
    Write(a.ZugZusatzbewehrung, t.ZugZusatzbewehrung());
    Write(a.ZugVerbundbewehrung, t.ZugVerbundbewehrung());
    Write(a.QuerXAnker1, t.QuerXAnker1());
    Write(a.QuerXAnker2, t.QuerXAnker2());
    Write(a.QuerYAnker1, t.QuerYAnker1());
    Write(a.QuerYAnker2, t.QuerYAnker2());
    Write(a.QuerXAnkerSchiene1, t.QuerXAnkerSchiene1());
    Write(a.QuerXAnkerSchiene2, t.QuerXAnkerSchiene2());
    Write(a.QuerYAnkerSchiene1, t.QuerYAnkerSchiene1());
    Write(a.QuerYAnkerSchiene2, t.QuerYAnkerSchiene2());
    Write(a.QuerPryOut, t.QuerPryOut());
    Write(a.QuerBetonkantenbruch1_1, t.QuerBetonkantenbruch1_1());
    Write(a.QuerBetonkantenbruch1_2, t.QuerBetonkantenbruch1_2());
    Write(a.QuerBetonkantenbruch2_1, t.QuerBetonkantenbruch2_1());
    Write(a.QuerBetonkantenbruch2_2, t.QuerBetonkantenbruch2_2());
    Write(a.QuerTolvar_Veda, t.QuerTolvar_Veda());
    Write(a.QuerTolvar_Ved, t.QuerTolvar_Ved());
}

}  // namespace

void WriteLoadPositionUS(const TLoadPositionUS& lp, TLaststellungUS& target) {
    target.SetDeltaX(lp.DeltaX);
    for (const TDesignLoadRecordUS& d : lp.designLoads)
        WriteDesignLoad(d, *target.Bemessungslasten().NewDesignlastUS());
    for (const TAnchorRecordUS& a : lp.anchors) WriteAnchor(a, *target.Ankerlasten().NewDesignlastUS());
    StoreFatigue(lp.Dynamic, target.DynamicNW());
    Write(lp.BetonDruckSpannung, target.BetonDruckSpannung());
    target.Setlb_Zug(lp.lb_Zug);
    target.Setlb_Quer(lp.lb_Quer);
}

TLaststellungUS* AppendLoadPositionUS(const TLoadPositionUS& lp, TLaststellungList& list) {
    // A thousand design loads with their verification objects are thousands of new objects
    // with automatic ids in the tree of the position.
    const TUniversalList::TAutoIDRun ids;
    TLaststellungUS* target = list.NewLaststellungUS();
    if (target) WriteLoadPositionUS(lp, *target);
    return target;
}
