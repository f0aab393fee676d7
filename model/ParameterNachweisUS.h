#pragma once
// Verification results of the US method. Values hold the units of the position's product mode at
// calculation time: F lb or kN, M lb-in or Nm, L in or mm, S psi or N/mm²; "-" marks a factor.
// φ marks a design strength (strength reduction factor applied). Every id below is file format;
// ids a class leaves out carry no value in it.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel of the anchor.
#define ANKORADE_ZugAnkerUS_VALUES(V, VD) \
    V(Nuaa, 100)     /* N^a_ua, F */      \
    V(Nsa_phi, 101)  /* φN_sa, F */
class TZugAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerUS; }
    ANKORADE_ZugAnkerUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Connection of anchor and channel.
#define ANKORADE_ZugAnkerSchieneUS_VALUES(V, VD) \
    V(Nuaa, 100)     /* N^a_ua, F */             \
    V(Nsc_phi, 101)  /* φN_sc, F */
class TZugAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneUS; }
    ANKORADE_ZugAnkerSchieneUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Channel lips.
#define ANKORADE_ZugProfilschenkelUS_VALUES(V, VD)                                        \
    V(Nua, 100)      /* N_ua of the bolt, F */                                            \
    V(Nsl_phi, 101)  /* φN_sl, F */                                                       \
    V(Nsl, 102)      /* N_sl, F */                                                        \
    V(ss, 103)       /* distance to the nearest loaded bolt, 2147483647 without one, L */
class TZugProfilschenkelUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelUS; }
    ANKORADE_ZugProfilschenkelUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel of the bolt.
#define ANKORADE_ZugSchraubeUS_VALUES(V, VD) \
    V(Nua, 100)      /* N_ua, F */           \
    V(Nss_phi, 101)  /* φN_ss, F */
class TZugSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeUS; }
    ANKORADE_ZugSchraubeUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Bending of the channel.
#define ANKORADE_ZugBiegungSchieneUS_VALUES(V, VD) \
    V(MMUa, 100)        /* M_ua, M */              \
    V(Msflex_phi, 101)  /* φM_s,flex, M */
class TZugBiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneUS; }
    ANKORADE_ZugBiegungSchieneUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Pull-out.
#define ANKORADE_ZugHerausziehenUS_VALUES(V, VD) \
    V(Nuaa, 100)    /* N^a_ua, F */              \
    V(Np_phi, 101)  /* φ·ψ_c,P·N_p, F */         \
    V(Psicp, 102)   /* ψ_c,P, - */               \
    V(Np, 103)      /* N_p, F */
class TZugHerausziehenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenUS; }
    ANKORADE_ZugHerausziehenUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete breakout. Id 102 carries no value.
#define ANKORADE_ZugBetonausbruchUS_VALUES(V, VD) \
    V(Psi_con, 100)  /* ψ_co,N, - */              \
    V(Psi_edn, 101)  /* ψ_ed,N, - */              \
    V(Psi_sn, 103)   /* ψ_s,N, - */               \
    V(c1, 104)       /* L */                      \
    V(c2, 105)       /* L */                      \
    V(Nuaa, 106)     /* N^a_ua, F */              \
    V(Ncb_phi, 107)  /* φN_cb, F */               \
    V(Ncb, 108)      /* N_cb, F */                \
    V(Nb, 109)       /* N_b, F */                 \
    V(Psi_cp, 110)   /* ψ_cp,N, - */
class TZugBetonausbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchUS; }
    ANKORADE_ZugBetonausbruchUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel of the supplementary tension reinforcement.
#define ANKORADE_ZugZulageBewehrungUS_VALUES(V, VD)                           \
    V(Nurea, 100)     /* N^a_ua, F */                                         \
    V(Nrea_phi, 101)  /* φ · Nrea, F */                                       \
    V(Nrea, 102)      /* area times yield strength of the provided bars, F */ \
    V(lb, 103)        /* development length, L */
class TZugZulageBewehrungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungUS; }
    ANKORADE_ZugZulageBewehrungUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Development of the supplementary tension reinforcement.
#define ANKORADE_ZugVerbundversagenUS_VALUES(V, VD)             \
    V(NUaa, 100)      /* N^a_ua, F */                           \
    V(Nrea_phi, 101)  /* design strength of the anchorage, F */ \
    V(lb, 102)        /* development length, L */
class TZugVerbundversagenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenUS; }
    ANKORADE_ZugVerbundversagenUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// ---- shear ----------------------------------------------------------------------------------

// Steel of the anchor in shear, per direction and alternative.
#define ANKORADE_QuerAnkerUS_VALUES(V, VD)                                    \
    V(Vuaa, 100)     /* V^a_ua, F */                                          \
    V(Vsa_phi, 101)  /* φV_sa, F */                                           \
    V(Alpha, 102)    /* interaction exponent from the channel catalogue, - */
class TQuerAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerUS; }
    ANKORADE_QuerAnkerUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Connection of anchor and channel in shear, per direction and alternative.
#define ANKORADE_QuerAnkerSchieneUS_VALUES(V, VD)  \
    V(Vuaa, 100)     /* V^a_ua, F */               \
    V(Vsc_phi, 101)  /* φV_sc, F */                \
    V(Alpha, 102)    /* interaction exponent, - */
class TQuerAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneUS; }
    ANKORADE_QuerAnkerSchieneUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Steel of the bolt in shear.
#define ANKORADE_QuerSchraubeUS_VALUES(V, VD) \
    V(Vua, 100)      /* V_ua, F */            \
    V(Vss_phi, 101)  /* φV_ss, F */
class TQuerSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeUS; }
    ANKORADE_QuerSchraubeUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Channel lips in shear, per direction and alternative.
#define ANKORADE_QuerAufbiegungSchieneUS_VALUES(V, VD) \
    V(Vua, 100)      /* V_ua, F */                     \
    V(Vsl_phi, 101)  /* φV_sl, F */                    \
    V(Alpha, 102)    /* interaction exponent, - */
class TQuerAufbiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneUS; }
    ANKORADE_QuerAufbiegungSchieneUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Bolt in shear with lever arm.
#define ANKORADE_QuerMitHebelarmUS_VALUES(V, VD)                  \
    V(Mss, 100)      /* M_s,s = M0_s,s · (1 − N_ua / φN_ss), M */ \
    V(VUa, 101)      /* V_ua, F */                                \
    V(Vss_phi, 102)  /* φV_ss, F */                               \
    V(Vss, 103)      /* V_ss = α_M · M_s,s / l, F */              \
    V(l, 104)        /* lever arm, L */
class TQuerMitHebelarmUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmUS; }
    ANKORADE_QuerMitHebelarmUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete pry-out.
#define ANKORADE_QuerPryOutUS_VALUES(V, VD)                  \
    V(Psi_con, 100)  /* ψ_co,N, - */                         \
    V(Psi_edn, 101)  /* ψ_ed,N, - */                         \
    V(Psi_ren, 102)  /* reserved: declared, never written */ \
    V(Psi_sn, 103)   /* ψ_s,N, - */                          \
    V(c1, 104)       /* L */                                 \
    V(c2, 105)       /* L */                                 \
    V(Ncb, 106)      /* N_cb, F */                           \
    V(Nb, 107)       /* N_b, F */                            \
    V(Vuaa, 108)     /* resultant V^a_ua, F */               \
    V(Vcp_phi, 109)  /* φV_cp, F */                          \
    V(Vcp, 110)      /* V_cp, F */                           \
    V(Vuaax, 111)    /* component along the channel, F */    \
    V(Vuaay, 112)    /* component across the channel, F */   \
    V(Psi_cn, 113)   /* ψ_c,N, - */
class TQuerPryOutUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutUS; }
    ANKORADE_QuerPryOutUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete edge breakout. Ids 104, 105, 109 and 110 carry no value.
#define ANKORADE_QuerBetonkantenbruchUS_VALUES(V, VD)                    \
    V(Psi_90v, 100)   /* ψ_90°,V, - */                                   \
    V(Psi_cov, 101)   /* ψ_co,V, - */                                    \
    V(Psi_hv, 102)    /* ψ_h,V, - */                                     \
    V(Alpha_p, 103)   /* α_ch,V (catalogue value chosen by ψ_re,V), - */ \
    V(Psi_sv, 106)    /* ψ_s,V, - */                                     \
    V(c1, 107)        /* c_a1 used, L */                                 \
    V(Psi_cv, 108)    /* reserved: declared, never written */            \
    V(Vuaa, 111)      /* V^a_ua, F */                                    \
    V(Vcb_phi, 112)   /* φV_cb, F */                                     \
    V(Vcb, 113)       /* V_cb, F */                                      \
    V(Vb, 114)        /* V_b, F */                                       \
    V(VuaaQuer, 115)  /* component parallel to the edge, F */            \
    V(VuaaRand, 116)  /* component towards the edge, F */                \
    V(Psi_rev, 117)   /* ψ_re,V, - */
class TQuerBetonkantenbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchUS; }
    ANKORADE_QuerBetonkantenbruchUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Supplementary shear reinforcement of a design load: created and bound by the US design load,
// but nothing writes or reads these values. The slots stay so that their ids are never reused.
#define ANKORADE_QuerZulageBewehrungLoadUS_VALUES(V, VD) \
    V(VUa, 100)                                          \
    V(Vcb, 101)                                          \
    V(Vcamax, 102)                                       \
    V(SigmaRe, 103)                                      \
    V(Vca_phi, 104)
class TQuerZulageBewehrungLoadUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungLoadUS; }
    ANKORADE_QuerZulageBewehrungLoadUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Concrete edge breakout with stirrups at the edge. Ids 102 to 105 carry no value.
#define ANKORADE_QuerTolvarUS_VALUES(V, VD)                             \
    V(c1, 100)          /* L */                                         \
    V(Vcamax, 101)      /* V_ca,max, F */                               \
    V(VrkCAsFyk1, 106)  /* Σ(A_s · f_y), arrangement 1, F */            \
    V(VrkCAsFyk2, 107)  /* Σ(A_s · f_y), arrangement 2, F */            \
    V(Vua, 108)         /* V^a_ua, F */                                 \
    V(VuaRe, 109)       /* design strength of the reinforced edge, F */ \
    V(Vcb, 110)         /* V_cb, F */                                   \
    V(Alpha_sv, 111)    /* - */                                         \
    V(Alpha_cv, 112)    /* - */                                         \
    V(Alpha_hv, 113)    /* - */                                         \
    V(Alpha_p, 114)     /* - */                                         \
    V(c1Strich, 115)    /* reduced edge distance, L */                  \
    V(Exz, 116)         /* eccentricity factor x, - */                  \
    V(lb, 117)          /* development length of the stirrups, L */
class TQuerTolvarUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarUS; }
    ANKORADE_QuerTolvarUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)

    // The governing Σ(A_s · f_y): the smaller of the two arrangements (the second on a tie).
    double VrkCAsFyk() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
#define ANKORADE_BetondruckSpannungUS_VALUES(V, VD) \
    V(SigmaB, 100)  /* S */                         \
    V(fcd, 101)     /* S */
class TBetondruckSpannungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungUS; }
    ANKORADE_BetondruckSpannungUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};

// Fatigue. The calculation stores Eta = betaN + betaV.
#define ANKORADE_DynamicUS_VALUES(V, VD)                         \
    V(betaN, 100)  /* fatigue utilisation in tension, percent */ \
    V(betaV, 101)  /* fatigue utilisation in shear, percent */
class TDynamicUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicUS; }
    ANKORADE_DynamicUS_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT)
};
