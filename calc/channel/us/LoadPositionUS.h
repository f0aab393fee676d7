#pragma once
// One US load position in plain data, laid out like the model's TLaststellungUS so that
// LoadPositionWriterUS.h can store it field by field. Units are those of the mode: in, lb, lb-in,
// psi (imperial) or mm, kN, N·m, N/mm² (metric).
//
// The shared rules of a load position (neighbour factors, spans, channel moment) work on the
// European layout; `plain` holds the unamplified distribution in that layout, anchor for anchor
// and design load for design load the same as `anchors` and `designLoads`.

#include <vector>

#include "CheckRecord.h"
#include "LoadPositionEU.h"
#include "TolvarUS.h"

// The seismic parts of a load's design values (they are included in Nd, Vxd, Vyd).
struct TSeismicForces {
    double Nue = 0, Vuex = 0, Vuey = 0;
};

// ---- named values of the US checks ---------------------------------------------------------

struct TZugAnkerUSValues {
    double Nuaa = 0, Nsa_phi = 0;
};
struct TZugAnkerSchieneUSValues {
    double Nuaa = 0, Nsc_phi = 0;
};
struct TZugProfilschenkelUSValues {
    double Nua = 0, ss = 0, Nsl = 0, Nsl_phi = 0;
};
struct TZugSchraubeUSValues {
    double Nua = 0, Nss_phi = 0;
};
struct TZugBiegungSchieneUSValues {
    double MMUa = 0, Msflex_phi = 0;
};
struct TZugHerausziehenUSValues {
    double Nuaa = 0, Np = 0, Psicp = 0, Np_phi = 0;
};
struct TZugBetonausbruchUSValues {
    double Nuaa = 0, Nb = 0, Psi_sn = 0, c1 = 0, Psi_edn = 0, c2 = 0, Psi_con = 0, Psi_cp = 0, Ncb = 0,
           Ncb_phi = 0;
};
struct TZugZulageBewehrungUSValues {
    double Nurea = 0, Nrea = 0, Nrea_phi = 0, lb = 0;
};
struct TZugVerbundversagenUSValues {
    double NUaa = 0, Nrea_phi = 0, lb = 0;
};
struct TQuerAnkerUSValues {
    double Vuaa = 0, Vsa_phi = 0, Alpha = 0;
};
struct TQuerAnkerSchieneUSValues {
    double Vuaa = 0, Vsc_phi = 0, Alpha = 0;
};
struct TQuerSchraubeUSValues {
    double Vua = 0, Vss_phi = 0;
};
struct TQuerAufbiegungSchieneUSValues {
    double Vua = 0, Vsl_phi = 0, Alpha = 0;
};
struct TQuerPryOutUSValues {
    double Vuaax = 0, Vuaay = 0, Vuaa = 0, Nb = 0, Psi_sn = 0, c1 = 0, Psi_edn = 0, c2 = 0, Psi_con = 0,
           Psi_cn = 0, Ncb = 0, Vcp = 0, Vcp_phi = 0;
};

struct TQuerBetonkantenbruchUSValues {
    double VuaaRand = 0, VuaaQuer = 0, Vuaa = 0, Psi_90v = 0, Vb = 0, Psi_sv = 0, Psi_cov = 0, Psi_hv = 0,
           Vcb = 0, Alpha_p = 0, c1 = 0, Psi_rev = 0, Vcb_phi = 0;
};

struct TQuerMitHebelarmUSValues {
    double VUa = 0, Mss = 0, l = 0, Vss = 0, Vss_phi = 0;
};
struct TDynamicUSValues {
    double betaN = 0, betaV = 0;
};
struct TBetondruckSpannungUSValues {
    double SigmaB = 0, fcd = 0;
};

// ---- records -------------------------------------------------------------------------------

struct TDesignLoadRecordUS {
    TLoadForces f;
    TSeismicForces e;
    TCheck<TZugProfilschenkelUSValues> ZugProfilschenkel;
    TCheck<TZugSchraubeUSValues> ZugSchraube;
    TCheck<TZugBiegungSchieneUSValues> ZugBiegungSchiene;
    TCheck<TQuerSchraubeUSValues> QuerxSchraube, QuerySchraube;
    TCheck<TQuerAufbiegungSchieneUSValues> QuerXProfilschenkel1, QuerXProfilschenkel2;
    TCheck<TQuerAufbiegungSchieneUSValues> QuerYProfilschenkel1, QuerYProfilschenkel2;
    TCheck<TQuerMitHebelarmUSValues> QuerxMitHebelarm, QuerYMitHebelarm;
};

struct TAnchorRecordUS {
    TLoadForces f;
    TSeismicForces e;
    TCheck<TZugAnkerUSValues> ZugAnker;
    TCheck<TZugAnkerSchieneUSValues> ZugAnkerSchiene;
    TCheck<TZugHerausziehenUSValues> ZugHerausziehen;
    TCheck<TZugBetonausbruchUSValues> ZugBetonausbruch;
    TCheck<TZugZulageBewehrungUSValues> ZugZusatzbewehrung;
    TCheck<TZugVerbundversagenUSValues> ZugVerbundbewehrung;
    TCheck<TQuerAnkerUSValues> QuerXAnker1, QuerXAnker2, QuerYAnker1, QuerYAnker2;
    TCheck<TQuerAnkerSchieneUSValues> QuerXAnkerSchiene1, QuerXAnkerSchiene2, QuerYAnkerSchiene1,
        QuerYAnkerSchiene2;
    TCheck<TQuerPryOutUSValues> QuerPryOut;
    TCheck<TQuerBetonkantenbruchUSValues> QuerBetonkantenbruch1_1, QuerBetonkantenbruch1_2,
        QuerBetonkantenbruch2_1, QuerBetonkantenbruch2_2;
    TTolvarUSCheck QuerTolvar_Veda, QuerTolvar_Ved;
};

struct TLoadPositionUS {
    double DeltaX = 0;
    std::vector<TDesignLoadRecordUS> designLoads;
    std::vector<TAnchorRecordUS> anchors;
    TLoadPositionEU plain;  // unamplified distribution in the shared layout, see above
    // Whether a seismic part above 20 % of the design value exists, per direction; set from the
    // loads at the start of the chain.
    bool About20PercentSeismicN = false, About20PercentSeismicVx = false, About20PercentSeismicVy = false;
    TCheck<TDynamicUSValues> Dynamic;
    TCheck<TBetondruckSpannungUSValues> BetonDruckSpannung;
    double lb_Zug = 0, lb_Quer = 0;
};
