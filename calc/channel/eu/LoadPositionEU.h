#pragma once
// One European load position in plain data: its design loads, its anchor loads and the outcome
// of every check of the European chain, laid out like the model's load position
// (TLaststellungEU) so that LoadPositionWriter.h can store it field by field. Checks that later
// parts of the chain fill carry TNoValues until they get their value records.

#include <vector>

#include "CheckRecord.h"
#include "ParameterNachweisEU.h"
#include "ShearValuesEU.h"

// Forces of a design load or an anchor load (mm, kN).
struct TLoadForces {
    double x = 0, Nd = 0, Vyd = 0, Vxd = 0, DeltaNd = 0, DeltaVd = 0;
};

// ---- named values of the European tension checks (kN, mm, N·m) ------------------------------

ANKORADE_CHECK_VALUES(TZugAnkerValues, ZugAnkerEU)
ANKORADE_CHECK_VALUES(TZugAnkerSchieneValues, ZugAnkerSchieneEU)
ANKORADE_CHECK_VALUES(TZugProfilschenkelValues, ZugProfilschenkelEU)
ANKORADE_CHECK_VALUES(TZugSchraubeValues, ZugSchraubeEU)
ANKORADE_CHECK_VALUES(TZugBiegungSchieneValues, ZugBiegungSchieneEU)
ANKORADE_CHECK_VALUES(TZugHerausziehenValues, ZugHerausziehenEU)
ANKORADE_CHECK_VALUES(TZugBetonausbruchValues, ZugBetonausbruchEU)
ANKORADE_CHECK_VALUES(TZugZulageBewehrungValues, ZugZulageBewehrungEU)
ANKORADE_CHECK_VALUES(TZugVerbundversagenValues, ZugVerbundversagenEU)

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
    TCheck<TQuerBetonkantenbruchValues> QuerBetonkantenbruch1_1, QuerBetonkantenbruch1_2,
        QuerBetonkantenbruch2_1, QuerBetonkantenbruch2_2;
    TCheck<TQuerZulageBewehrungValues> QuerZusatzbewehrung;
    TCheck<TQuerVerbundversagenValues> QuerVerbundversagen;
    TCheck<TQuerTolvarValues> QuerTolvar_Veda, QuerTolvar_Ved;
};

struct TLoadPositionEU {
    double DeltaX = 0;
    // Set by the sweep's workers: they score a load position by its checks' outcomes only, and
    // the governing one is calculated again on fresh records with every named value. The checks
    // of the anchors then decide without storing their named values (storing them, some 150
    // doubles per anchor, cost more than the checks' arithmetic) and leave those in the records
    // as they were.
    bool outcomesOnly = false;
    std::vector<TDesignLoadRecordEU> designLoads;
    std::vector<TAnchorRecordEU> anchors;
    // the load position's own checks
    TCheck<TDynamicValues> Dynamic;
    TCheck<TBetondruckSpannungValues> BetonDruckSpannung;
    double lb_Zug = 0, lb_Quer = 0;
};
