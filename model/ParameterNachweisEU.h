#pragma once
// Verification results of the European method. Units: kN, Nm, mm, N/mm²; "-" marks a factor.
// Every id below is file format. Ids a class leaves out carry no value in it; do not give them one.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel failure of the anchor.
#define ANKORADE_ZugAnkerEU_VALUES(V, VD, VR) \
    V(NEda, 100)    /* N^a_Ed, kN */          \
    V(Nrks_a, 103)  /* N_Rk,s,a, kN */        \
    V(GammaMs, 102) /* γ_Ms, - */            \
    V(NRds_a, 101)  /* N_Rd,s,a = N_Rk,s,a / γ_Ms, kN */
class TZugAnkerEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugAnkerEU)
};

// Failure of the connection between anchor and channel.
#define ANKORADE_ZugAnkerSchieneEU_VALUES(V, VD, VR) \
    V(NEda, 100)     /* N^a_Ed, kN */                \
    V(NRks_c, 103)   /* N_Rk,s,c, kN */              \
    V(GammaMsc, 102) /* γ_Ms,ca, - */               \
    V(NRds_c, 101)   /* N_Rd,s,c = N_Rk,s,c / γ_Ms,ca, kN */
class TZugAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugAnkerSchieneEU)
};

// Local failure of the channel lips under a bolt.
#define ANKORADE_ZugProfilschenkelEU_VALUES(V, VD, VR)                                     \
    V(ss, 103)       /* distance to the nearest loaded bolt, 2147483647 without one, mm */ \
    V(Nrks_l, 102)   /* N_Rk,s,l, kN */                                                    \
    V(NEd, 100)      /* N_Ed of the bolt, kN */                                            \
    V(GammaMsl, 104) /* γ_Ms,l, - */                                                      \
    V(NRds_l, 101)   /* N_Rd,s,l = N_Rk,s,l / γ_Ms,l, kN */
class TZugProfilschenkelEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugProfilschenkelEU)
};

// Steel failure of the bolt.
#define ANKORADE_ZugSchraubeEU_VALUES(V, VD, VR) \
    V(NEd, 100)     /* N_Ed of the bolt, kN */   \
    V(Nrks, 102)    /* N_Rk,s, kN */             \
    V(GammaMs, 103) /* γ_Ms, - */               \
    V(NRds, 101)    /* N_Rd,s = N_Rk,s / γ_Ms, kN */
class TZugSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugSchraubeEU)
};

// Bending of the channel.
#define ANKORADE_ZugBiegungSchieneEU_VALUES(V, VD, VR) \
    V(MEd, 100)          /* M_Ed, Nm */                \
    V(MRks_flex, 102)    /* M_Rk,s,flex, Nm */         \
    V(GammaMs_flex, 103) /* γ_Ms,flex, - */           \
    V(MRds_flex, 101)    /* M_Rd,s,flex = M_Rk,s,flex / γ_Ms,flex, Nm */
class TZugBiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugBiegungSchieneEU)
};

// Pull-out of the anchor.
#define ANKORADE_ZugHerausziehenEU_VALUES(V, VD, VR) \
    V(NEda, 100)     /* N^a_Ed, kN */                \
    V(Psi_ucrn, 102) /* ψ_ucr,N, - */               \
    V(Nrkp, 104)     /* N_Rk,p, kN */                \
    V(GammaMp, 103)  /* γ_Mp, - */                  \
    V(Psi_c, 105)    /* ψ_c, - */                   \
    V(NRdp, 101)     /* N_Rd,p, kN */
class TZugHerausziehenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugHerausziehenEU)
};

// Concrete cone failure.
#define ANKORADE_ZugBetonausbruchEU_VALUES(V, VD, VR) \
    V(NEda, 106)          /* N^a_Ed, kN */            \
    V(alpha_ch, 112)      /* α_ch, - */              \
    V(hef, 113)           /* h_ef, mm */              \
    V(Nrkc0, 109)         /* N0_Rk,c, kN */           \
    V(ccrn, 114)          /* c_cr,N, mm */            \
    V(scrn, 115)          /* s_cr,N, mm */            \
    V(Alpha_sn, 103)      /* α_s,N, - */             \
    V(c1, 104)            /* mm */                    \
    V(Alpha_en, 101)      /* α_e,N, - */             \
    V(c2, 105)            /* mm */                    \
    V(Alpha_cn, 100)      /* α_c,N, - */             \
    V(Psi_ren, 102)       /* ψ_re,N, - */            \
    V(Psi_ucrn, 110)      /* ψ_ucr,N, - */           \
    V(Nrkc, 108)          /* N_Rk,c, kN */            \
    VD(GammaMc, 111, 1.5) /* γ_Mc, - */              \
    V(NRdc, 107)          /* N_Rd,c, kN */
class TZugBetonausbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugBetonausbruchEU)
};

// Steel failure of the supplementary tension reinforcement.
#define ANKORADE_ZugZulageBewehrungEU_VALUES(V, VD, VR)        \
    V(NEdrea, 100)      /* N^a_Ed,re, kN */                    \
    V(NRkre, 102)       /* N_Rk,re, kN */                      \
    V(GammaMsre_N, 104) /* γ_Ms,re, - */                      \
    V(NRdre, 101)       /* N_Rd,re = N_Rk,re / γ_Ms,re, kN */ \
    V(lb, 103)          /* required anchorage length, mm */
class TZugZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugZulageBewehrungEU)
};

// Anchorage (bond) failure of the supplementary tension reinforcement.
#define ANKORADE_ZugVerbundversagenEU_VALUES(V, VD, VR) \
    V(NEdrea, 100) /* N^a_Ed,re, kN */                  \
    V(Nrda, 101)   /* N_Rd,a, kN */                     \
    V(lb, 102)     /* required anchorage length, mm */
class TZugVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenEU; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugVerbundversagenEU)
};

// ---- shear ----------------------------------------------------------------------------------

// Steel failure of the bolt without lever arm, one object per direction.
#define ANKORADE_QuerSchraubeEU_VALUES(V, VD, VR)                         \
    V(VEd, 100)      /* V_Ed of the bolt in the object's direction, kN */ \
    V(Vrks, 102)     /* V_Rk,s, kN */                                     \
    V(GammaMsv, 103) /* γ_Ms (shear), - */                               \
    V(VRds, 101)     /* V_Rd,s = V_Rk,s / γ_Ms, kN */
class TQuerSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerSchraubeEU)
};

// Connection between anchor and channel in shear, one object per direction.
#define ANKORADE_QuerAnkerSchieneEU_VALUES(V, VD, VR) \
    V(VEda, 100)       /* V^a_Ed, kN */               \
    V(VRksc, 102)      /* V_Rk,s,c, kN */             \
    V(GammaMscav, 103) /* γ_Ms,ca (shear), - */      \
    V(VRdsc, 101)      /* V_Rd,s,c = V_Rk,s,c / γ_Ms,ca, kN */
class TQuerAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerAnkerSchieneEU)
};

// Local failure of the channel lips in shear, one object per direction.
#define ANKORADE_QuerAufbiegungSchieneEU_VALUES(V, VD, VR) \
    V(VEd, 100)       /* V_Ed of the bolt, kN */           \
    V(Vrks_l, 102)    /* V_Rk,s,l, kN */                   \
    V(GammaMs_l, 103) /* γ_Ms,l, - */                     \
    V(VRds, 101)      /* V_Rd,s,l = V_Rk,s,l / γ_Ms,l, kN */
class TQuerAufbiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerAufbiegungSchieneEU)
};

// Steel failure of the bolt in shear with lever arm, one object per direction.
#define ANKORADE_QuerMitHebelarmEU_VALUES(V, VD, VR)                     \
    V(VEd, 101)      /* V_Ed of the bolt, kN */                          \
    V(Mrks0, 106)    /* M0_Rk,s, Nm */                                   \
    V(Mrks, 100)     /* M_Rk,s = M0_Rk,s · (1 − N_Ed / N_Rd,s), Nm */ \
    V(l, 104)        /* lever arm, mm */                                 \
    V(Vrks, 103)     /* V_Rk,s = α_M · M_Rk,s / l, kN */               \
    V(GammaMsv, 105) /* γ_Ms, - */                                      \
    V(VRds, 102)     /* V_Rd,s = V_Rk,s / γ_Ms, kN */
class TQuerMitHebelarmEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerMitHebelarmEU)
};

// Concrete pry-out.
#define ANKORADE_QuerPryOutEU_VALUES(V, VD, VR)               \
    V(VEdax, 111)         /* V^a_Ed along the channel, kN */  \
    V(VEday, 112)         /* V^a_Ed across the channel, kN */ \
    V(VEda, 108)          /* resultant V^a_Ed, kN */          \
    V(Alpha_ch, 115)      /* α_ch, - */                      \
    V(hef, 116)           /* h_ef, mm */                      \
    V(k5, 117)            /* pry-out factor k5, - */          \
    V(Nrkc0, 107)         /* N0_Rk,c, kN */                   \
    V(ccrn, 118)          /* c_cr,N, mm */                    \
    V(scrn, 119)          /* s_cr,N, mm */                    \
    V(Alpha_sn, 103)      /* α_s,N, - */                     \
    V(c1, 104)            /* mm */                            \
    V(Alpha_en, 101)      /* α_e,N, - */                     \
    V(c2, 105)            /* mm */                            \
    V(Alpha_cn, 100)      /* α_c,N, - */                     \
    V(Psi_ren, 102)       /* ψ_re,N, - */                    \
    V(Psi_ucrn, 113)      /* ψ_ucr,N, - */                   \
    V(Nrkc, 106)          /* N_Rk,c, kN */                    \
    V(Vrkcp, 110)         /* V_Rk,cp, kN */                   \
    VD(Gammamc, 114, 1.5) /* γ_Mc, - (stored spelling) */    \
    V(VRdc, 109)          /* V_Rd,cp, kN */
class TQuerPryOutEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerPryOutEU)
};

// Concrete edge failure. Ids 105 and 108 to 110 carry no value.
#define ANKORADE_QuerBetonkantenbruchEU_VALUES(V, VD, VR)                   \
    V(VEdaRand, 116)      /* V^a_Ed towards the edge, kN */                 \
    V(VEdaQuer, 115)      /* V^a_Ed parallel to the edge, kN */             \
    V(VEda, 111)          /* resultant V^a_Ed, kN */                        \
    V(Alpha_90v, 100)     /* α_90°,V, - */                                \
    V(c1, 107)            /* edge distance used, mm */                      \
    V(Vrkc, 113)          /* V_Rk,c, kN */                                  \
    V(Alpha_p, 103)       /* α_p (catalogue value chosen by ψ_re,V), - */ \
    V(Vrkc0, 114)         /* V0_Rk,c, kN */                                 \
    V(Alpha_sv, 106)      /* α_s,V, - */                                   \
    V(Alpha_cv, 101)      /* α_c,V, - */                                   \
    V(Alpha_hv, 102)      /* α_h,V, - */                                   \
    V(Psi_rev, 104)       /* ψ_re,V, - */                                  \
    VD(GammaMc, 117, 1.5) /* γ_Mc, - */                                    \
    V(VRdc, 112)          /* V_Rd,c, kN */
class TQuerBetonkantenbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerBetonkantenbruchEU)
};

// Steel failure of the supplementary shear reinforcement.
#define ANKORADE_QuerZulageBewehrungEU_VALUES(V, VD, VR)               \
    V(Exz, 104)           /* eccentricity factor x, - */               \
    V(c1, 103)            /* mm */                                     \
    V(Veda, 100)          /* V^a_Ed,re, kN */                          \
    V(AnzahlWirksam, 107) /* number of effective bars (a Double), - */ \
    V(Vrkre, 101)         /* N_Rk,re of the effective bars, kN */      \
    V(GammaMsre, 106)     /* γ_Ms,re, - */                            \
    V(Nrdre, 102)         /* N_Rd,re = N_Rk,re / γ_Ms,re / x, kN */   \
    V(lb, 105)            /* required anchorage length, mm */
class TQuerZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerZulageBewehrungEU)
};

// Anchorage failure of the supplementary shear reinforcement.
#define ANKORADE_QuerVerbundversagenEU_VALUES(V, VD, VR)                                       \
    V(GammaMc, 104) /* γ_Mc of the bond strength, -; unlike the others reads 0 when absent */ \
    V(Exz, 102)     /* eccentricity factor x, - */                                             \
    V(Veda, 101)    /* V^a_Ed,re, kN */                                                        \
    V(Nrda, 100)    /* N_Rd,a, kN */                                                           \
    V(lb, 103)      /* required anchorage length, mm */
class TQuerVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerVerbundversagenEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerVerbundversagenEU)
};

// Concrete edge failure with stirrups at the edge. Values ending in 1 and 2 belong to the two
// stirrup arrangements the method evaluates.
#define ANKORADE_QuerTolvarEU_VALUES(V, VD, VR)                               \
    V(c1, 100)            /* mm */                                            \
    V(c1Strich, 115)      /* reduced edge distance c'1, mm */                 \
    V(lb, 117)            /* required anchorage length of the stirrups, mm */ \
    V(VrkCBond1, 102)     /* V_Rk,c,bond, arrangement 1, kN */                \
    V(VrkCHook1, 103)     /* V_Rk,c,hook, arrangement 1, kN */                \
    V(VrkCAsFyk1, 106)    /* Σ(A_s · f_yk), arrangement 1, kN */            \
    V(VrkCBond2, 104)     /* V_Rk,c,bond, arrangement 2, kN */                \
    V(VrkCHook2, 105)     /* V_Rk,c,hook, arrangement 2, kN */                \
    V(VrkCAsFyk2, 107)    /* Σ(A_s · f_yk), arrangement 2, kN */            \
    VD(GammaMc, 118, 1.5) /* γ_Mc, - */                                      \
    V(GammaMsre, 119)     /* γ_Ms,re, - */                                   \
    V(Exz, 116)           /* eccentricity factor x, - */                      \
    V(Alpha_sv, 111)      /* α_s,V, - */                                     \
    V(Alpha_cv, 112)      /* α_c,V, - */                                     \
    V(Alpha_hv, 113)      /* α_h,V, - */                                     \
    V(Alpha_p, 114)       /* α_p, - */                                       \
    V(Vrkc0, 110)         /* V0_Rk,c, kN */                                   \
    V(VrkCreMax, 101)     /* V_Rk,c,re,max, kN */                             \
    V(Ved, 108)           /* V^a_Ed, kN */                                    \
    V(VrdRe, 109)         /* V_Rd,re, kN */
class TQuerTolvarEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarEU; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerTolvarEU)

        // The governing Σ(A_s · f_yk): the smaller of the two arrangements (the second on a tie).
        double VrkCAsFyk() const;
    // V_Rk,c,re: the smaller of bond + hook of the two arrangements (the second on a tie).
    double VrkCBondHook() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
#define ANKORADE_BetondruckSpannungEU_VALUES(V, VD, VR)     \
    V(SigmaB, 100) /* largest compressive stress, N/mm² */ \
    V(GammaC, 102) /* γ_c, - */                            \
    V(fcd, 101)    /* f_cd, N/mm² */
class TBetondruckSpannungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungEU; }
    ANKORADE_NACHWEIS_ACCESSORS(BetondruckSpannungEU)
};

// Fatigue. The calculation stores Eta = betaN + betaV.
#define ANKORADE_DynamicEU_VALUES(V, VD, VR)                                          \
    V(betaN, 100) /* fatigue utilisation in tension, ΔN / admissible ΔN, percent */ \
    V(betaV, 101) /* fatigue utilisation in shear, percent */
class TDynamicEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicEU; }
    ANKORADE_NACHWEIS_ACCESSORS(DynamicEU)
};
