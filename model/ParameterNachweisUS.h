#pragma once
// Verification results of the US method. Values hold the units of the position's product mode at
// calculation time: F lb or kN, M lb-in or Nm, L in or mm, S psi or N/mm²; "-" marks a factor.
// φ marks a design strength (strength reduction factor applied). Every id below is file format;
// ids a class leaves out carry no value in it.

#include "ParameterNachweis.h"

// ---- tension --------------------------------------------------------------------------------

// Steel of the anchor.
class TZugAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerUS; }
    ANKORADE_NACHWEIS_VALUE(Nuaa, 100)     // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Nsa_phi, 101)  // φN_sa, F
};

// Connection of anchor and channel.
class TZugAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugAnkerSchieneUS; }
    ANKORADE_NACHWEIS_VALUE(Nuaa, 100)     // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Nsc_phi, 101)  // φN_sc, F
};

// Channel lips.
class TZugProfilschenkelUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugProfilschenkelUS; }
    ANKORADE_NACHWEIS_VALUE(Nua, 100)      // N_ua of the bolt, F
    ANKORADE_NACHWEIS_VALUE(Nsl_phi, 101)  // φN_sl, F
    ANKORADE_NACHWEIS_VALUE(Nsl, 102)      // N_sl, F
    ANKORADE_NACHWEIS_VALUE(ss, 103)       // distance to the nearest loaded bolt, 2147483647 without one, L
};

// Steel of the bolt.
class TZugSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugSchraubeUS; }
    ANKORADE_NACHWEIS_VALUE(Nua, 100)      // N_ua, F
    ANKORADE_NACHWEIS_VALUE(Nss_phi, 101)  // φN_ss, F
};

// Bending of the channel.
class TZugBiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBiegungSchieneUS; }
    ANKORADE_NACHWEIS_VALUE(MMUa, 100)        // M_ua, M
    ANKORADE_NACHWEIS_VALUE(Msflex_phi, 101)  // φM_s,flex, M
};

// Pull-out.
class TZugHerausziehenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugHerausziehenUS; }
    ANKORADE_NACHWEIS_VALUE(Nuaa, 100)    // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Np_phi, 101)  // φ·ψ_c,P·N_p, F
    ANKORADE_NACHWEIS_VALUE(Psicp, 102)   // ψ_c,P, -
    ANKORADE_NACHWEIS_VALUE(Np, 103)      // N_p, F
};

// Concrete breakout. Id 102 carries no value.
class TZugBetonausbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugBetonausbruchUS; }
    ANKORADE_NACHWEIS_VALUE(Psi_con, 100)  // ψ_co,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_edn, 101)  // ψ_ed,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_sn, 103)   // ψ_s,N, -
    ANKORADE_NACHWEIS_VALUE(c1, 104)       // L
    ANKORADE_NACHWEIS_VALUE(c2, 105)       // L
    ANKORADE_NACHWEIS_VALUE(Nuaa, 106)     // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Ncb_phi, 107)  // φN_cb, F
    ANKORADE_NACHWEIS_VALUE(Ncb, 108)      // N_cb, F
    ANKORADE_NACHWEIS_VALUE(Nb, 109)       // N_b, F
    ANKORADE_NACHWEIS_VALUE(Psi_cp, 110)   // ψ_cp,N, -
};

// Steel of the supplementary tension reinforcement.
class TZugZulageBewehrungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugZulageBewehrungUS; }
    ANKORADE_NACHWEIS_VALUE(Nurea, 100)     // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Nrea_phi, 101)  // φ · Nrea, F
    ANKORADE_NACHWEIS_VALUE(Nrea, 102)      // area times yield strength of the provided bars, F
    ANKORADE_NACHWEIS_VALUE(lb, 103)        // development length, L
};

// Development of the supplementary tension reinforcement.
class TZugVerbundversagenUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkZugVerbundversagenUS; }
    ANKORADE_NACHWEIS_VALUE(NUaa, 100)      // N^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Nrea_phi, 101)  // design strength of the anchorage, F
    ANKORADE_NACHWEIS_VALUE(lb, 102)        // development length, L
};

// ---- shear ----------------------------------------------------------------------------------

// Steel of the anchor in shear, per direction and alternative.
class TQuerAnkerUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerUS; }
    ANKORADE_NACHWEIS_VALUE(Vuaa, 100)     // V^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Vsa_phi, 101)  // φV_sa, F
    ANKORADE_NACHWEIS_VALUE(Alpha, 102)    // interaction exponent from the channel catalogue, -
};

// Connection of anchor and channel in shear, per direction and alternative.
class TQuerAnkerSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAnkerSchieneUS; }
    ANKORADE_NACHWEIS_VALUE(Vuaa, 100)     // V^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Vsc_phi, 101)  // φV_sc, F
    ANKORADE_NACHWEIS_VALUE(Alpha, 102)    // interaction exponent, -
};

// Steel of the bolt in shear.
class TQuerSchraubeUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerSchraubeUS; }
    ANKORADE_NACHWEIS_VALUE(Vua, 100)      // V_ua, F
    ANKORADE_NACHWEIS_VALUE(Vss_phi, 101)  // φV_ss, F
};

// Channel lips in shear, per direction and alternative.
class TQuerAufbiegungSchieneUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerAufbiegungSchieneUS; }
    ANKORADE_NACHWEIS_VALUE(Vua, 100)      // V_ua, F
    ANKORADE_NACHWEIS_VALUE(Vsl_phi, 101)  // φV_sl, F
    ANKORADE_NACHWEIS_VALUE(Alpha, 102)    // interaction exponent, -
};

// Bolt in shear with lever arm.
class TQuerMitHebelarmUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerMitHebelarmUS; }
    ANKORADE_NACHWEIS_VALUE(Mss, 100)      // M_s,s = M0_s,s · (1 − N_ua / φN_ss), M
    ANKORADE_NACHWEIS_VALUE(VUa, 101)      // V_ua, F
    ANKORADE_NACHWEIS_VALUE(Vss_phi, 102)  // φV_ss, F
    ANKORADE_NACHWEIS_VALUE(Vss, 103)      // V_ss = α_M · M_s,s / l, F
    ANKORADE_NACHWEIS_VALUE(l, 104)        // lever arm, L
};

// Concrete pry-out.
class TQuerPryOutUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerPryOutUS; }
    ANKORADE_NACHWEIS_VALUE(Psi_con, 100)  // ψ_co,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_edn, 101)  // ψ_ed,N, -
    ANKORADE_NACHWEIS_VALUE(Psi_ren, 102)  // reserved: declared, never written
    ANKORADE_NACHWEIS_VALUE(Psi_sn, 103)   // ψ_s,N, -
    ANKORADE_NACHWEIS_VALUE(c1, 104)       // L
    ANKORADE_NACHWEIS_VALUE(c2, 105)       // L
    ANKORADE_NACHWEIS_VALUE(Ncb, 106)      // N_cb, F
    ANKORADE_NACHWEIS_VALUE(Nb, 107)       // N_b, F
    ANKORADE_NACHWEIS_VALUE(Vuaa, 108)     // resultant V^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Vcp_phi, 109)  // φV_cp, F
    ANKORADE_NACHWEIS_VALUE(Vcp, 110)      // V_cp, F
    ANKORADE_NACHWEIS_VALUE(Vuaax, 111)    // component along the channel, F
    ANKORADE_NACHWEIS_VALUE(Vuaay, 112)    // component across the channel, F
    ANKORADE_NACHWEIS_VALUE(Psi_cn, 113)   // ψ_c,N, -
};

// Concrete edge breakout. Ids 104, 105, 109 and 110 carry no value.
class TQuerBetonkantenbruchUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerBetonkantenbruchUS; }
    ANKORADE_NACHWEIS_VALUE(Psi_90v, 100)   // ψ_90°,V, -
    ANKORADE_NACHWEIS_VALUE(Psi_cov, 101)   // ψ_co,V, -
    ANKORADE_NACHWEIS_VALUE(Psi_hv, 102)    // ψ_h,V, -
    ANKORADE_NACHWEIS_VALUE(Alpha_p, 103)   // α_ch,V (catalogue value chosen by ψ_re,V), -
    ANKORADE_NACHWEIS_VALUE(Psi_sv, 106)    // ψ_s,V, -
    ANKORADE_NACHWEIS_VALUE(c1, 107)        // c_a1 used, L
    ANKORADE_NACHWEIS_VALUE(Psi_cv, 108)    // reserved: declared, never written
    ANKORADE_NACHWEIS_VALUE(Vuaa, 111)      // V^a_ua, F
    ANKORADE_NACHWEIS_VALUE(Vcb_phi, 112)   // φV_cb, F
    ANKORADE_NACHWEIS_VALUE(Vcb, 113)       // V_cb, F
    ANKORADE_NACHWEIS_VALUE(Vb, 114)        // V_b, F
    ANKORADE_NACHWEIS_VALUE(VuaaQuer, 115)  // component parallel to the edge, F
    ANKORADE_NACHWEIS_VALUE(VuaaRand, 116)  // component towards the edge, F
    ANKORADE_NACHWEIS_VALUE(Psi_rev, 117)   // ψ_re,V, -
};

// Supplementary shear reinforcement of a design load: created and bound by the US design load,
// but nothing writes or reads these values. The slots stay so that their ids are never reused.
class TQuerZulageBewehrungLoadUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerZulageBewehrungLoadUS; }
    ANKORADE_NACHWEIS_VALUE(VUa, 100)
    ANKORADE_NACHWEIS_VALUE(Vcb, 101)
    ANKORADE_NACHWEIS_VALUE(Vcamax, 102)
    ANKORADE_NACHWEIS_VALUE(SigmaRe, 103)
    ANKORADE_NACHWEIS_VALUE(Vca_phi, 104)
};

// Concrete edge breakout with stirrups at the edge. Ids 102 to 105 carry no value.
class TQuerTolvarUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkQuerTolvarUS; }
    ANKORADE_NACHWEIS_VALUE(c1, 100)          // L
    ANKORADE_NACHWEIS_VALUE(Vcamax, 101)      // V_ca,max, F
    ANKORADE_NACHWEIS_VALUE(VrkCAsFyk1, 106)  // Σ(A_s · f_y), arrangement 1, F
    ANKORADE_NACHWEIS_VALUE(VrkCAsFyk2, 107)  // Σ(A_s · f_y), arrangement 2, F
    ANKORADE_NACHWEIS_VALUE(Vua, 108)         // V^a_ua, F
    ANKORADE_NACHWEIS_VALUE(VuaRe, 109)       // design strength of the reinforced edge, F
    ANKORADE_NACHWEIS_VALUE(Vcb, 110)         // V_cb, F
    ANKORADE_NACHWEIS_VALUE(Alpha_sv, 111)    // -
    ANKORADE_NACHWEIS_VALUE(Alpha_cv, 112)    // -
    ANKORADE_NACHWEIS_VALUE(Alpha_hv, 113)    // -
    ANKORADE_NACHWEIS_VALUE(Alpha_p, 114)     // -
    ANKORADE_NACHWEIS_VALUE(c1Strich, 115)    // reduced edge distance, L
    ANKORADE_NACHWEIS_VALUE(Exz, 116)         // eccentricity factor x, -
    ANKORADE_NACHWEIS_VALUE(lb, 117)          // development length of the stirrups, L

    // The governing Σ(A_s · f_y): the smaller of the two arrangements (the second on a tie).
    double VrkCAsFyk() const;
};

// ---- load position --------------------------------------------------------------------------

// Concrete compression under a bracket base plate.
class TBetondruckSpannungUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkBetondruckSpannungUS; }
    ANKORADE_NACHWEIS_VALUE(SigmaB, 100)  // S
    ANKORADE_NACHWEIS_VALUE(fcd, 101)     // S
};

// Fatigue. The calculation stores Eta = betaN + betaV.
class TDynamicUS : public TNachweis {
  public:
    TNachweisKind Kind() const override { return nkDynamicUS; }
    ANKORADE_NACHWEIS_VALUE(betaN, 100)  // fatigue utilisation in tension, percent
    ANKORADE_NACHWEIS_VALUE(betaV, 101)  // fatigue utilisation in shear, percent
};
