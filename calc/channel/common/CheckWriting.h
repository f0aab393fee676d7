#pragma once
// What the writers of load-position records into the model's verification objects share: a
// check that did not run leaves its object untouched, the forces of a load go field by field,
// and the concrete-cone values that the pry-out check takes over from the cone check are stored
// the same way in both objects.

#include "CheckRecord.h"
#include "LoadPositionEU.h"
#include "ParameterNachweis.h"

// A check that ran stores its utilisation and its performed flag; false when it did not run.
inline bool StoreOutcome(const TCheckOutcome& c, TNachweis& n) {
    if (!c.Written) return false;
    n.SetEta(c.Eta);
    n.SetNachweisGefuehrt(c.Gefuehrt);
    return true;
}

template <typename TLoad>
void StoreForces(const TLoadForces& f, TLoad& load) {
    load.Setx(f.x);
    load.SetNd(f.Nd);
    load.SetVyd(f.Vyd);
    load.SetVxd(f.Vxd);
    load.SetDeltaNd(f.DeltaNd);
    load.SetDeltaVd(f.DeltaVd);
}

// The fatigue check of a load position (European and US objects name their values alike).
template <typename TValues, typename TObject>
void StoreFatigue(const TCheck<TValues>& c, TObject& n) {
    if (!StoreOutcome(c, n)) return;
    n.SetbetaN(c.v.betaN);
    n.SetbetaV(c.v.betaV);
}

// The European cone resistance's factors, kept by the tension cone check and by the pry-out
// check that is derived from it.
template <typename TValues, typename TObject>
void StoreConeFactorsEU(const TValues& v, TObject& n) {
    n.SetNrkc0(v.Nrkc0);
    n.Setccrn(v.ccrn);
    n.Setscrn(v.scrn);
    n.SetAlpha_sn(v.Alpha_sn);
    n.Setc1(v.c1);
    n.SetAlpha_en(v.Alpha_en);
    n.Setc2(v.c2);
    n.SetAlpha_cn(v.Alpha_cn);
    n.SetPsi_ren(v.Psi_ren);
    n.SetPsi_ucrn(v.Psi_ucrn);
    n.SetNrkc(v.Nrkc);
}
