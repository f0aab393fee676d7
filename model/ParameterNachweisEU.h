#pragma once
// Verification results of the European method. Units: kN, Nm, mm, N/mm²; "-" marks a factor.
// Every id below is file format. Ids a class leaves out carry no value in it; do not give them one.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel failure of the anchor.
class TZugAnkerEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerEU; }
    ANKORADE_NACHWEIS_VALUE(NEda, 100)     // N^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(NRds_a, 101)   // N_Rd,s,a = N_Rk,s,a / γ_Ms, kN
    ANKORADE_NACHWEIS_VALUE(GammaMs, 102)  // γ_Ms, -
    ANKORADE_NACHWEIS_VALUE(Nrks_a, 103)   // N_Rk,s,a, kN
};

// Failure of the connection between anchor and channel.
class TZugAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneEU; }
    ANKORADE_NACHWEIS_VALUE(NEda, 100)      // N^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(NRds_c, 101)    // N_Rd,s,c = N_Rk,s,c / γ_Ms,ca, kN
    ANKORADE_NACHWEIS_VALUE(GammaMsc, 102)  // γ_Ms,ca, -
    ANKORADE_NACHWEIS_VALUE(NRks_c, 103)    // N_Rk,s,c, kN
};

// Local failure of the channel lips under a bolt.
class TZugProfilschenkelEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelEU; }
    ANKORADE_NACHWEIS_VALUE(NEd, 100)       // N_Ed of the bolt, kN
    ANKORADE_NACHWEIS_VALUE(NRds_l, 101)    // N_Rd,s,l = N_Rk,s,l / γ_Ms,l, kN
    ANKORADE_NACHWEIS_VALUE(Nrks_l, 102)    // N_Rk,s,l, kN
    ANKORADE_NACHWEIS_VALUE(ss, 103)        // distance to the nearest loaded bolt, 2147483647 without one, mm
    ANKORADE_NACHWEIS_VALUE(GammaMsl, 104)  // γ_Ms,l, -
};

// Steel failure of the bolt.
class TZugSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeEU; }
    ANKORADE_NACHWEIS_VALUE(NEd, 100)      // N_Ed of the bolt, kN
    ANKORADE_NACHWEIS_VALUE(NRds, 101)     // N_Rd,s = N_Rk,s / γ_Ms, kN
    ANKORADE_NACHWEIS_VALUE(Nrks, 102)     // N_Rk,s, kN
    ANKORADE_NACHWEIS_VALUE(GammaMs, 103)  // γ_Ms, -
};

// Bending of the channel.
class TZugBiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneEU; }
    ANKORADE_NACHWEIS_VALUE(MEd, 100)           // M_Ed, Nm
    ANKORADE_NACHWEIS_VALUE(MRds_flex, 101)     // M_Rd,s,flex = M_Rk,s,flex / γ_Ms,flex, Nm
    ANKORADE_NACHWEIS_VALUE(MRks_flex, 102)     // M_Rk,s,flex, Nm
    ANKORADE_NACHWEIS_VALUE(GammaMs_flex, 103)  // γ_Ms,flex, -
};

// Pull-out of the anchor.
class TZugHerausziehenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenEU; }
    ANKORADE_NACHWEIS_VALUE(NEda, 100)      // N^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(NRdp, 101)      // N_Rd,p, kN
    ANKORADE_NACHWEIS_VALUE(Psi_ucrn, 102)  // ψ_ucr,N, -
    ANKORADE_NACHWEIS_VALUE(GammaMp, 103)   // γ_Mp, -
    ANKORADE_NACHWEIS_VALUE(Nrkp, 104)      // N_Rk,p, kN
    ANKORADE_NACHWEIS_VALUE(Psi_c, 105)     // ψ_c, -
};

// Concrete cone failure.
class TZugBetonausbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchEU; }
    ANKORADE_NACHWEIS_VALUE(Alpha_cn, 100)              // α_c,N, -
    ANKORADE_NACHWEIS_VALUE(Alpha_en, 101)              // α_e,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_ren, 102)               // ψ_re,N, -
    ANKORADE_NACHWEIS_VALUE(Alpha_sn, 103)              // α_s,N, -
    ANKORADE_NACHWEIS_VALUE(c1, 104)                    // mm
    ANKORADE_NACHWEIS_VALUE(c2, 105)                    // mm
    ANKORADE_NACHWEIS_VALUE(NEda, 106)                  // N^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(NRdc, 107)                  // N_Rd,c, kN
    ANKORADE_NACHWEIS_VALUE(Nrkc, 108)                  // N_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(Nrkc0, 109)                 // N0_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(Psi_ucrn, 110)              // ψ_ucr,N, -
    ANKORADE_NACHWEIS_VALUE_DEFAULT(GammaMc, 111, 1.5)  // γ_Mc, -
    ANKORADE_NACHWEIS_VALUE(alpha_ch, 112)              // α_ch, -
    ANKORADE_NACHWEIS_VALUE(hef, 113)                   // h_ef, mm
    ANKORADE_NACHWEIS_VALUE(ccrn, 114)                  // c_cr,N, mm
    ANKORADE_NACHWEIS_VALUE(scrn, 115)                  // s_cr,N, mm
};

// Steel failure of the supplementary tension reinforcement.
class TZugZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungEU; }
    ANKORADE_NACHWEIS_VALUE(NEdrea, 100)       // N^a_Ed,re, kN
    ANKORADE_NACHWEIS_VALUE(NRdre, 101)        // N_Rd,re = N_Rk,re / γ_Ms,re, kN
    ANKORADE_NACHWEIS_VALUE(NRkre, 102)        // N_Rk,re, kN
    ANKORADE_NACHWEIS_VALUE(lb, 103)           // required anchorage length, mm
    ANKORADE_NACHWEIS_VALUE(GammaMsre_N, 104)  // γ_Ms,re, -
};

// Anchorage (bond) failure of the supplementary tension reinforcement.
class TZugVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenEU; }
    ANKORADE_NACHWEIS_VALUE(NEdrea, 100)  // N^a_Ed,re, kN
    ANKORADE_NACHWEIS_VALUE(Nrda, 101)    // N_Rd,a, kN
    ANKORADE_NACHWEIS_VALUE(lb, 102)      // required anchorage length, mm
};

// ---- shear ----------------------------------------------------------------------------------

// Steel failure of the bolt without lever arm, one object per direction.
class TQuerSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeEU; }
    ANKORADE_NACHWEIS_VALUE(VEd, 100)       // V_Ed of the bolt in the object's direction, kN
    ANKORADE_NACHWEIS_VALUE(VRds, 101)      // V_Rd,s = V_Rk,s / γ_Ms, kN
    ANKORADE_NACHWEIS_VALUE(Vrks, 102)      // V_Rk,s, kN
    ANKORADE_NACHWEIS_VALUE(GammaMsv, 103)  // γ_Ms (shear), -
};

// Connection between anchor and channel in shear, one object per direction.
class TQuerAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneEU; }
    ANKORADE_NACHWEIS_VALUE(VEda, 100)        // V^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(VRdsc, 101)       // V_Rd,s,c = V_Rk,s,c / γ_Ms,ca, kN
    ANKORADE_NACHWEIS_VALUE(VRksc, 102)       // V_Rk,s,c, kN
    ANKORADE_NACHWEIS_VALUE(GammaMscav, 103)  // γ_Ms,ca (shear), -
};

// Local failure of the channel lips in shear, one object per direction.
class TQuerAufbiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneEU; }
    ANKORADE_NACHWEIS_VALUE(VEd, 100)        // V_Ed of the bolt, kN
    ANKORADE_NACHWEIS_VALUE(VRds, 101)       // V_Rd,s,l = V_Rk,s,l / γ_Ms,l, kN
    ANKORADE_NACHWEIS_VALUE(Vrks_l, 102)     // V_Rk,s,l, kN
    ANKORADE_NACHWEIS_VALUE(GammaMs_l, 103)  // γ_Ms,l, -
};

// Steel failure of the bolt in shear with lever arm, one object per direction.
class TQuerMitHebelarmEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmEU; }
    ANKORADE_NACHWEIS_VALUE(Mrks, 100)      // M_Rk,s = M0_Rk,s · (1 − N_Ed / N_Rd,s), Nm
    ANKORADE_NACHWEIS_VALUE(VEd, 101)       // V_Ed of the bolt, kN
    ANKORADE_NACHWEIS_VALUE(VRds, 102)      // V_Rd,s = V_Rk,s / γ_Ms, kN
    ANKORADE_NACHWEIS_VALUE(Vrks, 103)      // V_Rk,s = α_M · M_Rk,s / l, kN
    ANKORADE_NACHWEIS_VALUE(l, 104)         // lever arm, mm
    ANKORADE_NACHWEIS_VALUE(GammaMsv, 105)  // γ_Ms, -
    ANKORADE_NACHWEIS_VALUE(Mrks0, 106)     // M0_Rk,s, Nm
};

// Concrete pry-out.
class TQuerPryOutEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutEU; }
    ANKORADE_NACHWEIS_VALUE(Alpha_cn, 100)              // α_c,N, -
    ANKORADE_NACHWEIS_VALUE(Alpha_en, 101)              // α_e,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_ren, 102)               // ψ_re,N, -
    ANKORADE_NACHWEIS_VALUE(Alpha_sn, 103)              // α_s,N, -
    ANKORADE_NACHWEIS_VALUE(c1, 104)                    // mm
    ANKORADE_NACHWEIS_VALUE(c2, 105)                    // mm
    ANKORADE_NACHWEIS_VALUE(Nrkc, 106)                  // N_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(Nrkc0, 107)                 // N0_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(VEda, 108)                  // resultant V^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(VRdc, 109)                  // V_Rd,cp, kN
    ANKORADE_NACHWEIS_VALUE(Vrkcp, 110)                 // V_Rk,cp, kN
    ANKORADE_NACHWEIS_VALUE(VEdax, 111)                 // V^a_Ed along the channel, kN
    ANKORADE_NACHWEIS_VALUE(VEday, 112)                 // V^a_Ed across the channel, kN
    ANKORADE_NACHWEIS_VALUE(Psi_ucrn, 113)              // ψ_ucr,N, -
    ANKORADE_NACHWEIS_VALUE_DEFAULT(Gammamc, 114, 1.5)  // γ_Mc, - (stored spelling)
    ANKORADE_NACHWEIS_VALUE(Alpha_ch, 115)              // α_ch, -
    ANKORADE_NACHWEIS_VALUE(hef, 116)                   // h_ef, mm
    ANKORADE_NACHWEIS_VALUE(k5, 117)                    // pry-out factor k5, -
    ANKORADE_NACHWEIS_VALUE(ccrn, 118)                  // c_cr,N, mm
    ANKORADE_NACHWEIS_VALUE(scrn, 119)                  // s_cr,N, mm
};

// Concrete edge failure. Ids 105 and 108 to 110 carry no value.
class TQuerBetonkantenbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchEU; }
    ANKORADE_NACHWEIS_VALUE(Alpha_90v, 100)             // α_90°,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_cv, 101)              // α_c,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_hv, 102)              // α_h,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_p, 103)               // α_p (catalogue value chosen by ψ_re,V), -
    ANKORADE_NACHWEIS_VALUE(Psi_rev, 104)               // ψ_re,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_sv, 106)              // α_s,V, -
    ANKORADE_NACHWEIS_VALUE(c1, 107)                    // edge distance used, mm
    ANKORADE_NACHWEIS_VALUE(VEda, 111)                  // resultant V^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(VRdc, 112)                  // V_Rd,c, kN
    ANKORADE_NACHWEIS_VALUE(Vrkc, 113)                  // V_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(Vrkc0, 114)                 // V0_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(VEdaQuer, 115)              // V^a_Ed parallel to the edge, kN
    ANKORADE_NACHWEIS_VALUE(VEdaRand, 116)              // V^a_Ed towards the edge, kN
    ANKORADE_NACHWEIS_VALUE_DEFAULT(GammaMc, 117, 1.5)  // γ_Mc, -
};

// Steel failure of the supplementary shear reinforcement.
class TQuerZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungEU; }
    ANKORADE_NACHWEIS_VALUE(Veda, 100)           // V^a_Ed,re, kN
    ANKORADE_NACHWEIS_VALUE(Vrkre, 101)          // N_Rk,re of the effective bars, kN
    ANKORADE_NACHWEIS_VALUE(Nrdre, 102)          // N_Rd,re = N_Rk,re / γ_Ms,re / x, kN
    ANKORADE_NACHWEIS_VALUE(c1, 103)             // mm
    ANKORADE_NACHWEIS_VALUE(Exz, 104)            // eccentricity factor x, -
    ANKORADE_NACHWEIS_VALUE(lb, 105)             // required anchorage length, mm
    ANKORADE_NACHWEIS_VALUE(GammaMsre, 106)      // γ_Ms,re, -
    ANKORADE_NACHWEIS_VALUE(AnzahlWirksam, 107)  // number of effective bars (a Double), -
};

// Anchorage failure of the supplementary shear reinforcement.
class TQuerVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerVerbundversagenEU; }
    ANKORADE_NACHWEIS_VALUE(Nrda, 100)  // N_Rd,a, kN
    ANKORADE_NACHWEIS_VALUE(Veda, 101)  // V^a_Ed,re, kN
    ANKORADE_NACHWEIS_VALUE(Exz, 102)   // eccentricity factor x, -
    ANKORADE_NACHWEIS_VALUE(lb, 103)    // required anchorage length, mm
    ANKORADE_NACHWEIS_VALUE(GammaMc,
                            104)  // γ_Mc of the bond strength, -; unlike the others reads 0 when absent
};

// Concrete edge failure with stirrups at the edge. Values ending in 1 and 2 belong to the two
// stirrup arrangements the method evaluates.
class TQuerTolvarEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarEU; }
    ANKORADE_NACHWEIS_VALUE(c1, 100)                    // mm
    ANKORADE_NACHWEIS_VALUE(VrkCreMax, 101)             // V_Rk,c,re,max, kN
    ANKORADE_NACHWEIS_VALUE(VrkCBond1, 102)             // V_Rk,c,bond, arrangement 1, kN
    ANKORADE_NACHWEIS_VALUE(VrkCHook1, 103)             // V_Rk,c,hook, arrangement 1, kN
    ANKORADE_NACHWEIS_VALUE(VrkCBond2, 104)             // V_Rk,c,bond, arrangement 2, kN
    ANKORADE_NACHWEIS_VALUE(VrkCHook2, 105)             // V_Rk,c,hook, arrangement 2, kN
    ANKORADE_NACHWEIS_VALUE(VrkCAsFyk1, 106)            // Σ(A_s · f_yk), arrangement 1, kN
    ANKORADE_NACHWEIS_VALUE(VrkCAsFyk2, 107)            // Σ(A_s · f_yk), arrangement 2, kN
    ANKORADE_NACHWEIS_VALUE(Ved, 108)                   // V^a_Ed, kN
    ANKORADE_NACHWEIS_VALUE(VrdRe, 109)                 // V_Rd,re, kN
    ANKORADE_NACHWEIS_VALUE(Vrkc0, 110)                 // V0_Rk,c, kN
    ANKORADE_NACHWEIS_VALUE(Alpha_sv, 111)              // α_s,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_cv, 112)              // α_c,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_hv, 113)              // α_h,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_p, 114)               // α_p, -
    ANKORADE_NACHWEIS_VALUE(c1Strich, 115)              // reduced edge distance c'1, mm
    ANKORADE_NACHWEIS_VALUE(Exz, 116)                   // eccentricity factor x, -
    ANKORADE_NACHWEIS_VALUE(lb, 117)                    // required anchorage length of the stirrups, mm
    ANKORADE_NACHWEIS_VALUE_DEFAULT(GammaMc, 118, 1.5)  // γ_Mc, -
    ANKORADE_NACHWEIS_VALUE(GammaMsre, 119)             // γ_Ms,re, -

    // The governing Σ(A_s · f_yk): the smaller of the two arrangements (the second on a tie).
    double VrkCAsFyk() const;
    // V_Rk,c,re: the smaller of bond + hook of the two arrangements (the second on a tie).
    double VrkCBondHook() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
class TBetondruckSpannungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungEU; }
    ANKORADE_NACHWEIS_VALUE(SigmaB, 100)  // largest compressive stress, N/mm²
    ANKORADE_NACHWEIS_VALUE(fcd, 101)     // f_cd, N/mm²
    ANKORADE_NACHWEIS_VALUE(GammaC, 102)  // γ_c, -
};

// Fatigue. The calculation stores Eta = betaN + betaV.
class TDynamicEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicEU; }
    ANKORADE_NACHWEIS_VALUE(betaN, 100)  // fatigue utilisation in tension, ΔN / admissible ΔN, percent
    ANKORADE_NACHWEIS_VALUE(betaV, 101)  // fatigue utilisation in shear, percent
};
