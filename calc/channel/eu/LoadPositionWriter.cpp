#include "LoadPositionWriter.h"

#include "AnchorLoads.h"
#include "CheckWriting.h"
#include "Results.h"
#include "ShearWriterEU.h"
#include "UniversalList.h"

namespace {

void Write(const TCheck<TZugAnkerValues>& c, TZugAnkerEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEda(c.v.NEda);
    n.SetNrks_a(c.v.Nrks_a);
    n.SetGammaMs(c.v.GammaMs);
    n.SetNRds_a(c.v.NRds_a);
}
void Write(const TCheck<TZugAnkerSchieneValues>& c, TZugAnkerSchieneEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEda(c.v.NEda);
    n.SetNRks_c(c.v.NRks_c);
    n.SetGammaMsc(c.v.GammaMsc);
    n.SetNRds_c(c.v.NRds_c);
}
void Write(const TCheck<TZugProfilschenkelValues>& c, TZugProfilschenkelEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.Setss(c.v.ss);
    n.SetNrks_l(c.v.Nrks_l);
    n.SetNEd(c.v.NEd);
    n.SetGammaMsl(c.v.GammaMsl);
    n.SetNRds_l(c.v.NRds_l);
}
void Write(const TCheck<TZugSchraubeValues>& c, TZugSchraubeEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEd(c.v.NEd);
    n.SetNrks(c.v.Nrks);
    n.SetGammaMs(c.v.GammaMs);
    n.SetNRds(c.v.NRds);
}
void Write(const TCheck<TZugBiegungSchieneValues>& c, TZugBiegungSchieneEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetMEd(c.v.MEd);
    n.SetMRks_flex(c.v.MRks_flex);
    n.SetGammaMs_flex(c.v.GammaMs_flex);
    n.SetMRds_flex(c.v.MRds_flex);
}
void Write(const TCheck<TZugHerausziehenValues>& c, TZugHerausziehenEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEda(c.v.NEda);
    n.SetPsi_ucrn(c.v.Psi_ucrn);
    n.SetNrkp(c.v.Nrkp);
    n.SetGammaMp(c.v.GammaMp);
    n.SetPsi_c(c.v.Psi_c);
    n.SetNRdp(c.v.NRdp);
}
void Write(const TCheck<TZugBetonausbruchValues>& c, TZugBetonausbruchEU& n) {
    if (!StoreOutcome(c, n)) return;
    const TZugBetonausbruchValues& v = c.v;
    n.SetNEda(v.NEda);
    n.Setalpha_ch(v.alpha_ch);
    n.Sethef(v.hef);
    StoreConeFactorsEU(v, n);
    n.SetGammaMc(v.GammaMc);
    n.SetNRdc(v.NRdc);
}
void Write(const TCheck<TZugZulageBewehrungValues>& c, TZugZulageBewehrungEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEdrea(c.v.NEdrea);
    n.SetNRkre(c.v.NRkre);
    n.SetGammaMsre_N(c.v.GammaMsre_N);
    n.SetNRdre(c.v.NRdre);
    n.Setlb(c.v.lb);
}
void Write(const TCheck<TZugVerbundversagenValues>& c, TZugVerbundversagenEU& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetNEdrea(c.v.NEdrea);
    n.SetNrda(c.v.Nrda);
    n.Setlb(c.v.lb);
}

void WriteDesignLoad(const TDesignLoadRecordEU& d, TDesignLoadEU& t) {
    StoreForces(d.f, t);
    Write(d.ZugProfilschenkel, t.ZugProfilschenkel());
    Write(d.ZugSchraube, t.ZugSchraube());
    Write(d.ZugBiegungSchiene, t.ZugBiegungSchiene());
    WriteShearChecksEU(d, t);
}

void WriteAnchor(const TAnchorRecordEU& a, TAnchorLoadEU& t) {
    StoreForces(a.f, t);
    Write(a.ZugAnker, t.ZugAnker());
    Write(a.ZugAnkerSchiene, t.ZugAnkerSchiene());
    Write(a.ZugHerausziehen, t.ZugHerausziehen());
    Write(a.ZugBetonausbruch, t.ZugBetonausbruch());
    Write(a.ZugZusatzbewehrung, t.ZugZusatzbewehrung());
    Write(a.ZugVerbundbewehrung, t.ZugVerbundbewehrung());
    WriteShearChecksEU(a, t);
}

}  // namespace

void WriteLoadPositionEU(const TLoadPositionEU& lp, TLaststellungEU& target) {
    target.SetDeltaX(lp.DeltaX);
    for (const TDesignLoadRecordEU& d : lp.designLoads)
        WriteDesignLoad(d, *target.Bemessungslasten().NewDesignlastEU());
    for (const TAnchorRecordEU& a : lp.anchors) WriteAnchor(a, *target.Ankerlasten().NewDesignlastEU());
    WriteOwnChecksEU(lp, target);
    target.Setlb_Zug(lp.lb_Zug);
    target.Setlb_Quer(lp.lb_Quer);
}

TLaststellungEU* AppendLoadPositionEU(const TLoadPositionEU& lp, TLaststellungList& list) {
    // A thousand design loads with their verification objects are thousands of new objects
    // with automatic ids in the tree of the position.
    const TUniversalList::TAutoIDRun ids;
    TLaststellungEU* target = list.NewLaststellungEU();
    if (target) WriteLoadPositionEU(lp, *target);
    return target;
}
