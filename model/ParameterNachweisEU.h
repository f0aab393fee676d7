#pragma once
// Verification results of the European method. Units: kN, Nm, mm, N/mm²; "-" marks a factor.
// Every id below is file format. Ids a class leaves out carry no value in it; do not give them one.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel failure of the anchor.
#define ANKORADE_ZugAnkerEU_VALUES(V, VD)                 \
    V(NEda, 100)     /* N^a_Ed, kN */                     \
    V(NRds_a, 101)   /* N_Rd,s,a = N_Rk,s,a / γ_Ms, kN */ \
    V(GammaMs, 102)  /* γ_Ms, - */                        \
    V(Nrks_a, 103)   /* N_Rk,s,a, kN */
class TZugAnkerEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerEU; }
    ANKORADE_ZugAnkerEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Failure of the connection between anchor and channel.
#define ANKORADE_ZugAnkerSchieneEU_VALUES(V, VD)              \
    V(NEda, 100)      /* N^a_Ed, kN */                        \
    V(NRds_c, 101)    /* N_Rd,s,c = N_Rk,s,c / γ_Ms,ca, kN */ \
    V(GammaMsc, 102)  /* γ_Ms,ca, - */                        \
    V(NRks_c, 103)    /* N_Rk,s,c, kN */
class TZugAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneEU; }
    ANKORADE_ZugAnkerSchieneEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Local failure of the channel lips under a bolt.
#define ANKORADE_ZugProfilschenkelEU_VALUES(V, VD)                                          \
    V(NEd, 100)       /* N_Ed of the bolt, kN */                                            \
    V(NRds_l, 101)    /* N_Rd,s,l = N_Rk,s,l / γ_Ms,l, kN */                                \
    V(Nrks_l, 102)    /* N_Rk,s,l, kN */                                                    \
    V(ss, 103)        /* distance to the nearest loaded bolt, 2147483647 without one, mm */ \
    V(GammaMsl, 104)  /* γ_Ms,l, - */
class TZugProfilschenkelEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelEU; }
    ANKORADE_ZugProfilschenkelEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel failure of the bolt.
#define ANKORADE_ZugSchraubeEU_VALUES(V, VD)          \
    V(NEd, 100)      /* N_Ed of the bolt, kN */       \
    V(NRds, 101)     /* N_Rd,s = N_Rk,s / γ_Ms, kN */ \
    V(Nrks, 102)     /* N_Rk,s, kN */                 \
    V(GammaMs, 103)  /* γ_Ms, - */
class TZugSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeEU; }
    ANKORADE_ZugSchraubeEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Bending of the channel.
#define ANKORADE_ZugBiegungSchieneEU_VALUES(V, VD)                        \
    V(MEd, 100)           /* M_Ed, Nm */                                  \
    V(MRds_flex, 101)     /* M_Rd,s,flex = M_Rk,s,flex / γ_Ms,flex, Nm */ \
    V(MRks_flex, 102)     /* M_Rk,s,flex, Nm */                           \
    V(GammaMs_flex, 103)  /* γ_Ms,flex, - */
class TZugBiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneEU; }
    ANKORADE_ZugBiegungSchieneEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Pull-out of the anchor.
#define ANKORADE_ZugHerausziehenEU_VALUES(V, VD) \
    V(NEda, 100)      /* N^a_Ed, kN */           \
    V(NRdp, 101)      /* N_Rd,p, kN */           \
    V(Psi_ucrn, 102)  /* ψ_ucr,N, - */           \
    V(GammaMp, 103)   /* γ_Mp, - */              \
    V(Nrkp, 104)      /* N_Rk,p, kN */           \
    V(Psi_c, 105)     /* ψ_c, - */
class TZugHerausziehenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenEU; }
    ANKORADE_ZugHerausziehenEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete cone failure.
#define ANKORADE_ZugBetonausbruchEU_VALUES(V, VD) \
    V(Alpha_cn, 100)       /* α_c,N, - */         \
    V(Alpha_en, 101)       /* α_e,N, - */         \
    V(Psi_ren, 102)        /* ψ_re,N, - */        \
    V(Alpha_sn, 103)       /* α_s,N, - */         \
    V(c1, 104)             /* mm */               \
    V(c2, 105)             /* mm */               \
    V(NEda, 106)           /* N^a_Ed, kN */       \
    V(NRdc, 107)           /* N_Rd,c, kN */       \
    V(Nrkc, 108)           /* N_Rk,c, kN */       \
    V(Nrkc0, 109)          /* N0_Rk,c, kN */      \
    V(Psi_ucrn, 110)       /* ψ_ucr,N, - */       \
    VD(GammaMc, 111, 1.5)  /* γ_Mc, - */          \
    V(alpha_ch, 112)       /* α_ch, - */          \
    V(hef, 113)            /* h_ef, mm */         \
    V(ccrn, 114)           /* c_cr,N, mm */       \
    V(scrn, 115)           /* s_cr,N, mm */
class TZugBetonausbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchEU; }
    ANKORADE_ZugBetonausbruchEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel failure of the supplementary tension reinforcement.
#define ANKORADE_ZugZulageBewehrungEU_VALUES(V, VD)            \
    V(NEdrea, 100)       /* N^a_Ed,re, kN */                   \
    V(NRdre, 101)        /* N_Rd,re = N_Rk,re / γ_Ms,re, kN */ \
    V(NRkre, 102)        /* N_Rk,re, kN */                     \
    V(lb, 103)           /* required anchorage length, mm */   \
    V(GammaMsre_N, 104)  /* γ_Ms,re, - */
class TZugZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungEU; }
    ANKORADE_ZugZulageBewehrungEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Anchorage (bond) failure of the supplementary tension reinforcement.
#define ANKORADE_ZugVerbundversagenEU_VALUES(V, VD)     \
    V(NEdrea, 100)  /* N^a_Ed,re, kN */                 \
    V(Nrda, 101)    /* N_Rd,a, kN */                    \
    V(lb, 102)      /* required anchorage length, mm */
class TZugVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenEU; }
    ANKORADE_ZugVerbundversagenEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// ---- shear ----------------------------------------------------------------------------------

// Steel failure of the bolt without lever arm, one object per direction.
#define ANKORADE_QuerSchraubeEU_VALUES(V, VD)                              \
    V(VEd, 100)       /* V_Ed of the bolt in the object's direction, kN */ \
    V(VRds, 101)      /* V_Rd,s = V_Rk,s / γ_Ms, kN */                     \
    V(Vrks, 102)      /* V_Rk,s, kN */                                     \
    V(GammaMsv, 103)  /* γ_Ms (shear), - */
class TQuerSchraubeEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeEU; }
    ANKORADE_QuerSchraubeEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Connection between anchor and channel in shear, one object per direction.
#define ANKORADE_QuerAnkerSchieneEU_VALUES(V, VD)               \
    V(VEda, 100)        /* V^a_Ed, kN */                        \
    V(VRdsc, 101)       /* V_Rd,s,c = V_Rk,s,c / γ_Ms,ca, kN */ \
    V(VRksc, 102)       /* V_Rk,s,c, kN */                      \
    V(GammaMscav, 103)  /* γ_Ms,ca (shear), - */
class TQuerAnkerSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneEU; }
    ANKORADE_QuerAnkerSchieneEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Local failure of the channel lips in shear, one object per direction.
#define ANKORADE_QuerAufbiegungSchieneEU_VALUES(V, VD)        \
    V(VEd, 100)        /* V_Ed of the bolt, kN */             \
    V(VRds, 101)       /* V_Rd,s,l = V_Rk,s,l / γ_Ms,l, kN */ \
    V(Vrks_l, 102)     /* V_Rk,s,l, kN */                     \
    V(GammaMs_l, 103)  /* γ_Ms,l, - */
class TQuerAufbiegungSchieneEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneEU; }
    ANKORADE_QuerAufbiegungSchieneEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel failure of the bolt in shear with lever arm, one object per direction.
#define ANKORADE_QuerMitHebelarmEU_VALUES(V, VD)                       \
    V(Mrks, 100)      /* M_Rk,s = M0_Rk,s · (1 − N_Ed / N_Rd,s), Nm */ \
    V(VEd, 101)       /* V_Ed of the bolt, kN */                       \
    V(VRds, 102)      /* V_Rd,s = V_Rk,s / γ_Ms, kN */                 \
    V(Vrks, 103)      /* V_Rk,s = α_M · M_Rk,s / l, kN */              \
    V(l, 104)         /* lever arm, mm */                              \
    V(GammaMsv, 105)  /* γ_Ms, - */                                    \
    V(Mrks0, 106)     /* M0_Rk,s, Nm */
class TQuerMitHebelarmEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmEU; }
    ANKORADE_QuerMitHebelarmEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete pry-out.
#define ANKORADE_QuerPryOutEU_VALUES(V, VD)                    \
    V(Alpha_cn, 100)       /* α_c,N, - */                      \
    V(Alpha_en, 101)       /* α_e,N, - */                      \
    V(Psi_ren, 102)        /* ψ_re,N, - */                     \
    V(Alpha_sn, 103)       /* α_s,N, - */                      \
    V(c1, 104)             /* mm */                            \
    V(c2, 105)             /* mm */                            \
    V(Nrkc, 106)           /* N_Rk,c, kN */                    \
    V(Nrkc0, 107)          /* N0_Rk,c, kN */                   \
    V(VEda, 108)           /* resultant V^a_Ed, kN */          \
    V(VRdc, 109)           /* V_Rd,cp, kN */                   \
    V(Vrkcp, 110)          /* V_Rk,cp, kN */                   \
    V(VEdax, 111)          /* V^a_Ed along the channel, kN */  \
    V(VEday, 112)          /* V^a_Ed across the channel, kN */ \
    V(Psi_ucrn, 113)       /* ψ_ucr,N, - */                    \
    VD(Gammamc, 114, 1.5)  /* γ_Mc, - (stored spelling) */     \
    V(Alpha_ch, 115)       /* α_ch, - */                       \
    V(hef, 116)            /* h_ef, mm */                      \
    V(k5, 117)             /* pry-out factor k5, - */          \
    V(ccrn, 118)           /* c_cr,N, mm */                    \
    V(scrn, 119)           /* s_cr,N, mm */
class TQuerPryOutEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutEU; }
    ANKORADE_QuerPryOutEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete edge failure. Ids 105 and 108 to 110 carry no value.
#define ANKORADE_QuerBetonkantenbruchEU_VALUES(V, VD)                      \
    V(Alpha_90v, 100)      /* α_90°,V, - */                                \
    V(Alpha_cv, 101)       /* α_c,V, - */                                  \
    V(Alpha_hv, 102)       /* α_h,V, - */                                  \
    V(Alpha_p, 103)        /* α_p (catalogue value chosen by ψ_re,V), - */ \
    V(Psi_rev, 104)        /* ψ_re,V, - */                                 \
    V(Alpha_sv, 106)       /* α_s,V, - */                                  \
    V(c1, 107)             /* edge distance used, mm */                    \
    V(VEda, 111)           /* resultant V^a_Ed, kN */                      \
    V(VRdc, 112)           /* V_Rd,c, kN */                                \
    V(Vrkc, 113)           /* V_Rk,c, kN */                                \
    V(Vrkc0, 114)          /* V0_Rk,c, kN */                               \
    V(VEdaQuer, 115)       /* V^a_Ed parallel to the edge, kN */           \
    V(VEdaRand, 116)       /* V^a_Ed towards the edge, kN */               \
    VD(GammaMc, 117, 1.5)  /* γ_Mc, - */
class TQuerBetonkantenbruchEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchEU; }
    ANKORADE_QuerBetonkantenbruchEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel failure of the supplementary shear reinforcement.
#define ANKORADE_QuerZulageBewehrungEU_VALUES(V, VD)                    \
    V(Veda, 100)           /* V^a_Ed,re, kN */                          \
    V(Vrkre, 101)          /* N_Rk,re of the effective bars, kN */      \
    V(Nrdre, 102)          /* N_Rd,re = N_Rk,re / γ_Ms,re / x, kN */    \
    V(c1, 103)             /* mm */                                     \
    V(Exz, 104)            /* eccentricity factor x, - */               \
    V(lb, 105)             /* required anchorage length, mm */          \
    V(GammaMsre, 106)      /* γ_Ms,re, - */                             \
    V(AnzahlWirksam, 107)  /* number of effective bars (a Double), - */
class TQuerZulageBewehrungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungEU; }
    ANKORADE_QuerZulageBewehrungEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Anchorage failure of the supplementary shear reinforcement.
#define ANKORADE_QuerVerbundversagenEU_VALUES(V, VD)                                           \
    V(Nrda, 100)     /* N_Rd,a, kN */                                                          \
    V(Veda, 101)     /* V^a_Ed,re, kN */                                                       \
    V(Exz, 102)      /* eccentricity factor x, - */                                            \
    V(lb, 103)       /* required anchorage length, mm */                                       \
    V(GammaMc, 104)  /* γ_Mc of the bond strength, -; unlike the others reads 0 when absent */
class TQuerVerbundversagenEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerVerbundversagenEU; }
    ANKORADE_QuerVerbundversagenEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete edge failure with stirrups at the edge. Values ending in 1 and 2 belong to the two
// stirrup arrangements the method evaluates.
#define ANKORADE_QuerTolvarEU_VALUES(V, VD)                                    \
    V(c1, 100)             /* mm */                                            \
    V(VrkCreMax, 101)      /* V_Rk,c,re,max, kN */                             \
    V(VrkCBond1, 102)      /* V_Rk,c,bond, arrangement 1, kN */                \
    V(VrkCHook1, 103)      /* V_Rk,c,hook, arrangement 1, kN */                \
    V(VrkCBond2, 104)      /* V_Rk,c,bond, arrangement 2, kN */                \
    V(VrkCHook2, 105)      /* V_Rk,c,hook, arrangement 2, kN */                \
    V(VrkCAsFyk1, 106)     /* Σ(A_s · f_yk), arrangement 1, kN */              \
    V(VrkCAsFyk2, 107)     /* Σ(A_s · f_yk), arrangement 2, kN */              \
    V(Ved, 108)            /* V^a_Ed, kN */                                    \
    V(VrdRe, 109)          /* V_Rd,re, kN */                                   \
    V(Vrkc0, 110)          /* V0_Rk,c, kN */                                   \
    V(Alpha_sv, 111)       /* α_s,V, - */                                      \
    V(Alpha_cv, 112)       /* α_c,V, - */                                      \
    V(Alpha_hv, 113)       /* α_h,V, - */                                      \
    V(Alpha_p, 114)        /* α_p, - */                                        \
    V(c1Strich, 115)       /* reduced edge distance c'1, mm */                 \
    V(Exz, 116)            /* eccentricity factor x, - */                      \
    V(lb, 117)             /* required anchorage length of the stirrups, mm */ \
    VD(GammaMc, 118, 1.5)  /* γ_Mc, - */                                       \
    V(GammaMsre, 119)      /* γ_Ms,re, - */
class TQuerTolvarEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarEU; }
    ANKORADE_QuerTolvarEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)

    // The governing Σ(A_s · f_yk): the smaller of the two arrangements (the second on a tie).
    double VrkCAsFyk() const;
    // V_Rk,c,re: the smaller of bond + hook of the two arrangements (the second on a tie).
    double VrkCBondHook() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
#define ANKORADE_BetondruckSpannungEU_VALUES(V, VD)         \
    V(SigmaB, 100)  /* largest compressive stress, N/mm² */ \
    V(fcd, 101)     /* f_cd, N/mm² */                       \
    V(GammaC, 102)  /* γ_c, - */
class TBetondruckSpannungEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungEU; }
    ANKORADE_BetondruckSpannungEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Fatigue. The calculation stores Eta = betaN + betaV.
#define ANKORADE_DynamicEU_VALUES(V, VD)                                             \
    V(betaN, 100)  /* fatigue utilisation in tension, ΔN / admissible ΔN, percent */ \
    V(betaV, 101)  /* fatigue utilisation in shear, percent */
class TDynamicEU : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicEU; }
    ANKORADE_DynamicEU_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};
