#pragma once
// One European load position in plain data: its design loads, its anchor loads and the outcome
// of every check of the European chain, laid out like the model's load position
// (TLaststellungEU) so that LoadPositionWriter.h can store it field by field. Checks that later
// parts of the chain fill carry TNoValues until they get their value records.

#include <vector>

#include "CheckRecord.h"
#include "ShearValuesEU.h"

// Forces of a design load or an anchor load (mm, kN).
struct TLoadForces {
    double x = 0, Nd = 0, Vyd = 0, Vxd = 0, DeltaNd = 0, DeltaVd = 0;
};

// ---- named values of the European tension checks (kN, mm, N·m) ------------------------------

struct TZugAnkerValues {
    double NEda = 0, Nrks_a = 0, GammaMs = 0, NRds_a = 0;
};
struct TZugAnkerSchieneValues {
    double NEda = 0, NRks_c = 0, GammaMsc = 0, NRds_c = 0;
};
struct TZugProfilschenkelValues {
    double ss = 0, Nrks_l = 0, NEd = 0, GammaMsl = 0, NRds_l = 0;
};
struct TZugSchraubeValues {
    double NEd = 0, Nrks = 0, GammaMs = 0, NRds = 0;
};
struct TZugBiegungSchieneValues {
    double MEd = 0, MRks_flex = 0, GammaMs_flex = 0, MRds_flex = 0;
};
struct TZugHerausziehenValues {
    double NEda = 0, Psi_ucrn = 0, Nrkp = 0, GammaMp = 0, Psi_c = 0, NRdp = 0;
};
struct TZugBetonausbruchValues {
    double NEda = 0, alpha_ch = 0, hef = 0, Nrkc0 = 0, ccrn = 0, scrn = 0, Alpha_sn = 0, c1 = 0, Alpha_en = 0,
           c2 = 0, Alpha_cn = 0, Psi_ren = 0, Psi_ucrn = 0, Nrkc = 0, GammaMc = 0, NRdc = 0;
};
struct TZugZulageBewehrungValues {
    double NEdrea = 0, NRkre = 0, GammaMsre_N = 0, NRdre = 0, lb = 0;
};
struct TZugVerbundversagenValues {
    double NEdrea = 0, Nrda = 0, lb = 0;
};

// ---- records ---------------------------------------------------------------------------------

struct TDesignLoadRecordEU {
    TLoadForces f;
    TCheck<TZugProfilschenkelValues> ZugProfilschenkel;
    TCheck<TZugSchraubeValues> ZugSchraube;
    TCheck<TZugBiegungSchieneValues> ZugBiegungSchiene;
    // shear checks of the load point
    TCheck<TQuerSchraubeValues> QuerySchraube, QuerxSchraube;
    TCheck<TQuerAufbiegungSchieneValues> QuerYProfilschenkel, QuerXProfilschenkel;
    TCheck<TQuerMitHebelarmValues> QuerYMitHebelarm, QuerxMitHebelarm;
};

struct TAnchorRecordEU {
    TLoadForces f;
    TCheck<TZugAnkerValues> ZugAnker;
    TCheck<TZugAnkerSchieneValues> ZugAnkerSchiene;
    TCheck<TZugHerausziehenValues> ZugHerausziehen;
    TCheck<TZugBetonausbruchValues> ZugBetonausbruch;
    TCheck<TZugZulageBewehrungValues> ZugZusatzbewehrung;
    TCheck<TZugVerbundversagenValues> ZugVerbundbewehrung;
    // shear checks of the anchor (the plain anchor shear is no European check)
    TCheck<TNoValues> QuerXAnker, QuerYAnker;
    TCheck<TQuerAnkerSchieneValues> QuerXAnkerSchiene, QuerYAnkerSchiene;
    TCheck<TQuerPryOutValues> QuerPryOut;
    TCheck<TQuerBetonkantenbruchValues> QuerBetonkantenbruch1_1, QuerBetonkantenbruch1_2, QuerBetonkantenbruch2_1,
        QuerBetonkantenbruch2_2;
    TCheck<TQuerZulageBewehrungValues> QuerZusatzbewehrung;
    TCheck<TQuerVerbundversagenValues> QuerVerbundversagen;
    TCheck<TQuerTolvarValues> QuerTolvar_Veda, QuerTolvar_Ved;
};

struct TLoadPositionEU {
    double DeltaX = 0;
    std::vector<TDesignLoadRecordEU> designLoads;
    std::vector<TAnchorRecordEU> anchors;
    // the load position's own checks
    TCheck<TDynamicValues> Dynamic;
    TCheck<TBetondruckSpannungValues> BetonDruckSpannung;
    double lb_Zug = 0, lb_Quer = 0;
};
