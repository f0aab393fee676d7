#pragma once
// Verification results of the US method. Values hold the units of the position's product mode at
// calculation time: F lb or kN, M lb-in or Nm, L in or mm, S psi or N/mm²; "-" marks a factor.
// φ marks a design strength (strength reduction factor applied). Every id below is file format;
// ids a class leaves out carry no value in it.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel of the anchor.
#define ANKORADE_ZugAnkerUS_VALUES(V, VD, VR) \
    V(Nuaa, 100)    /* N^a_ua, F */           \
    V(Nsa_phi, 101) /* φN_sa, F */
class TZugAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugAnkerUS)
};

// Connection of anchor and channel.
#define ANKORADE_ZugAnkerSchieneUS_VALUES(V, VD, VR) \
    V(Nuaa, 100)    /* N^a_ua, F */                  \
    V(Nsc_phi, 101) /* φN_sc, F */
class TZugAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugAnkerSchieneUS)
};

// Channel lips.
#define ANKORADE_ZugProfilschenkelUS_VALUES(V, VD, VR)                                   \
    V(Nua, 100)     /* N_ua of the bolt, F */                                            \
    V(ss, 103)      /* distance to the nearest loaded bolt, 2147483647 without one, L */ \
    V(Nsl, 102)     /* N_sl, F */                                                        \
    V(Nsl_phi, 101) /* φN_sl, F */
class TZugProfilschenkelUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugProfilschenkelUS)
};

// Steel of the bolt.
#define ANKORADE_ZugSchraubeUS_VALUES(V, VD, VR) \
    V(Nua, 100)     /* N_ua, F */                \
    V(Nss_phi, 101) /* φN_ss, F */
class TZugSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugSchraubeUS)
};

// Bending of the channel.
#define ANKORADE_ZugBiegungSchieneUS_VALUES(V, VD, VR) \
    V(MMUa, 100)       /* M_ua, M */                   \
    V(Msflex_phi, 101) /* φM_s,flex, M */
class TZugBiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugBiegungSchieneUS)
};

// Pull-out.
#define ANKORADE_ZugHerausziehenUS_VALUES(V, VD, VR) \
    V(Nuaa, 100)   /* N^a_ua, F */                   \
    V(Np, 103)     /* N_p, F */                      \
    V(Psicp, 102)  /* ψ_c,P, - */                   \
    V(Np_phi, 101) /* φ·ψ_c,P·N_p, F */
class TZugHerausziehenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugHerausziehenUS)
};

// Concrete breakout. Id 102 carries no value.
#define ANKORADE_ZugBetonausbruchUS_VALUES(V, VD, VR) \
    V(Nuaa, 106)    /* N^a_ua, F */                   \
    V(Nb, 109)      /* N_b, F */                      \
    V(Psi_sn, 103)  /* ψ_s,N, - */                   \
    V(c1, 104)      /* L */                           \
    V(Psi_edn, 101) /* ψ_ed,N, - */                  \
    V(c2, 105)      /* L */                           \
    V(Psi_con, 100) /* ψ_co,N, - */                  \
    V(Psi_cp, 110)  /* ψ_cp,N, - */                  \
    V(Ncb, 108)     /* N_cb, F */                     \
    V(Ncb_phi, 107) /* φN_cb, F */
class TZugBetonausbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugBetonausbruchUS)
};

// Steel of the supplementary tension reinforcement.
#define ANKORADE_ZugZulageBewehrungUS_VALUES(V, VD, VR)                      \
    V(Nurea, 100)    /* N^a_ua, F */                                         \
    V(Nrea, 102)     /* area times yield strength of the provided bars, F */ \
    V(Nrea_phi, 101) /* φ · Nrea, F */                                     \
    V(lb, 103)       /* development length, L */
class TZugZulageBewehrungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugZulageBewehrungUS)
};

// Development of the supplementary tension reinforcement.
#define ANKORADE_ZugVerbundversagenUS_VALUES(V, VD, VR)        \
    V(NUaa, 100)     /* N^a_ua, F */                           \
    V(Nrea_phi, 101) /* design strength of the anchorage, F */ \
    V(lb, 102)       /* development length, L */
class TZugVerbundversagenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenUS; }
    ANKORADE_NACHWEIS_ACCESSORS(ZugVerbundversagenUS)
};

// ---- shear ----------------------------------------------------------------------------------

// Steel of the anchor in shear, per direction and alternative.
#define ANKORADE_QuerAnkerUS_VALUES(V, VD, VR) \
    V(Vuaa, 100)    /* V^a_ua, F */            \
    V(Vsa_phi, 101) /* φV_sa, F */            \
    V(Alpha, 102)   /* interaction exponent from the channel catalogue, - */
class TQuerAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerAnkerUS)
};

// Connection of anchor and channel in shear, per direction and alternative.
#define ANKORADE_QuerAnkerSchieneUS_VALUES(V, VD, VR) \
    V(Vuaa, 100)    /* V^a_ua, F */                   \
    V(Vsc_phi, 101) /* φV_sc, F */                   \
    V(Alpha, 102)   /* interaction exponent, - */
class TQuerAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerAnkerSchieneUS)
};

// Steel of the bolt in shear.
#define ANKORADE_QuerSchraubeUS_VALUES(V, VD, VR) \
    V(Vua, 100)     /* V_ua, F */                 \
    V(Vss_phi, 101) /* φV_ss, F */
class TQuerSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerSchraubeUS)
};

// Channel lips in shear, per direction and alternative.
#define ANKORADE_QuerAufbiegungSchieneUS_VALUES(V, VD, VR) \
    V(Vua, 100)     /* V_ua, F */                          \
    V(Vsl_phi, 101) /* φV_sl, F */                        \
    V(Alpha, 102)   /* interaction exponent, - */
class TQuerAufbiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerAufbiegungSchieneUS)
};

// Bolt in shear with lever arm.
#define ANKORADE_QuerMitHebelarmUS_VALUES(V, VD, VR)                 \
    V(VUa, 101)     /* V_ua, F */                                    \
    V(Mss, 100)     /* M_s,s = M0_s,s · (1 − N_ua / φN_ss), M */ \
    V(l, 104)       /* lever arm, L */                               \
    V(Vss, 103)     /* V_ss = α_M · M_s,s / l, F */                \
    V(Vss_phi, 102) /* φV_ss, F */
class TQuerMitHebelarmUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerMitHebelarmUS)
};

// Concrete pry-out.
#define ANKORADE_QuerPryOutUS_VALUES(V, VD, VR)            \
    V(Vuaax, 111)    /* component along the channel, F */  \
    V(Vuaay, 112)    /* component across the channel, F */ \
    V(Vuaa, 108)     /* resultant V^a_ua, F */             \
    V(Nb, 107)       /* N_b, F */                          \
    V(Psi_sn, 103)   /* ψ_s,N, - */                       \
    V(c1, 104)       /* L */                               \
    V(Psi_edn, 101)  /* ψ_ed,N, - */                      \
    V(c2, 105)       /* L */                               \
    V(Psi_con, 100)  /* ψ_co,N, - */                      \
    V(Psi_cn, 113)   /* ψ_c,N, - */                       \
    V(Ncb, 106)      /* N_cb, F */                         \
    V(Vcp, 110)      /* V_cp, F */                         \
    V(Vcp_phi, 109)  /* φV_cp, F */                       \
    VR(Psi_ren, 102) /* reserved: declared, never written */
class TQuerPryOutUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerPryOutUS)
};

// Concrete edge breakout. Ids 104, 105, 109 and 110 carry no value.
#define ANKORADE_QuerBetonkantenbruchUS_VALUES(V, VD, VR)                 \
    V(VuaaRand, 116) /* component towards the edge, F */                  \
    V(VuaaQuer, 115) /* component parallel to the edge, F */              \
    V(Vuaa, 111)     /* V^a_ua, F */                                      \
    V(Psi_90v, 100)  /* ψ_90°,V, - */                                   \
    V(Vb, 114)       /* V_b, F */                                         \
    V(Psi_sv, 106)   /* ψ_s,V, - */                                      \
    V(Psi_cov, 101)  /* ψ_co,V, - */                                     \
    V(Psi_hv, 102)   /* ψ_h,V, - */                                      \
    V(Vcb, 113)      /* V_cb, F */                                        \
    V(Alpha_p, 103)  /* α_ch,V (catalogue value chosen by ψ_re,V), - */ \
    V(c1, 107)       /* c_a1 used, L */                                   \
    V(Psi_rev, 117)  /* ψ_re,V, - */                                     \
    V(Vcb_phi, 112)  /* φV_cb, F */                                      \
    VR(Psi_cv, 108)  /* reserved: declared, never written */
class TQuerBetonkantenbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerBetonkantenbruchUS)
};

// Supplementary shear reinforcement of a design load: created and bound by the US design load,
// but nothing writes or reads these values. The slots stay so that their ids are never reused.
#define ANKORADE_QuerZulageBewehrungLoadUS_VALUES(V, VD, VR) \
    V(VUa, 100)                                              \
    V(Vcb, 101)                                              \
    V(Vcamax, 102)                                           \
    V(SigmaRe, 103)                                          \
    V(Vca_phi, 104)
class TQuerZulageBewehrungLoadUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungLoadUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerZulageBewehrungLoadUS)
};

// Concrete edge breakout with stirrups at the edge. Ids 102 to 105 carry no value.
#define ANKORADE_QuerTolvarUS_VALUES(V, VD, VR)                        \
    V(c1, 100)         /* L */                                         \
    V(Vcamax, 101)     /* V_ca,max, F */                               \
    V(VrkCAsFyk1, 106) /* Σ(A_s · f_y), arrangement 1, F */          \
    V(VrkCAsFyk2, 107) /* Σ(A_s · f_y), arrangement 2, F */          \
    V(Vua, 108)        /* V^a_ua, F */                                 \
    V(VuaRe, 109)      /* design strength of the reinforced edge, F */ \
    V(Vcb, 110)        /* V_cb, F */                                   \
    V(Alpha_sv, 111)   /* - */                                         \
    V(Alpha_cv, 112)   /* - */                                         \
    V(Alpha_hv, 113)   /* - */                                         \
    V(Alpha_p, 114)    /* - */                                         \
    V(c1Strich, 115)   /* reduced edge distance, L */                  \
    V(Exz, 116)        /* eccentricity factor x, - */                  \
    V(lb, 117)         /* development length of the stirrups, L */
class TQuerTolvarUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarUS; }
    ANKORADE_NACHWEIS_ACCESSORS(QuerTolvarUS)

        // The governing Σ(A_s · f_y): the smaller of the two arrangements (the second on a tie).
        double VrkCAsFyk() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
#define ANKORADE_BetondruckSpannungUS_VALUES(V, VD, VR) \
    V(SigmaB, 100) /* S */                              \
    V(fcd, 101)    /* S */
class TBetondruckSpannungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungUS; }
    ANKORADE_NACHWEIS_ACCESSORS(BetondruckSpannungUS)
};

// Fatigue. The calculation stores Eta = betaN + betaV.
#define ANKORADE_DynamicUS_VALUES(V, VD, VR)                    \
    V(betaN, 100) /* fatigue utilisation in tension, percent */ \
    V(betaV, 101) /* fatigue utilisation in shear, percent */
class TDynamicUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicUS; }
    ANKORADE_NACHWEIS_ACCESSORS(DynamicUS)
};
