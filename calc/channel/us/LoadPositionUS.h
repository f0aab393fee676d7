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
#include "ParameterNachweisUS.h"
#include "TolvarUS.h"

// The seismic parts of a load's design values (they are included in Nd, Vxd, Vyd).
struct TSeismicForces {
    double Nue = 0, Vuex = 0, Vuey = 0;
};

// ---- named values of the US checks ---------------------------------------------------------

ANKORADE_CHECK_VALUES(TZugAnkerUSValues, ZugAnkerUS)
ANKORADE_CHECK_VALUES(TZugAnkerSchieneUSValues, ZugAnkerSchieneUS)
ANKORADE_CHECK_VALUES(TZugProfilschenkelUSValues, ZugProfilschenkelUS)
ANKORADE_CHECK_VALUES(TZugSchraubeUSValues, ZugSchraubeUS)
ANKORADE_CHECK_VALUES(TZugBiegungSchieneUSValues, ZugBiegungSchieneUS)
ANKORADE_CHECK_VALUES(TZugHerausziehenUSValues, ZugHerausziehenUS)
ANKORADE_CHECK_VALUES(TZugBetonausbruchUSValues, ZugBetonausbruchUS)
ANKORADE_CHECK_VALUES(TZugZulageBewehrungUSValues, ZugZulageBewehrungUS)
ANKORADE_CHECK_VALUES(TZugVerbundversagenUSValues, ZugVerbundversagenUS)
ANKORADE_CHECK_VALUES(TQuerAnkerUSValues, QuerAnkerUS)
ANKORADE_CHECK_VALUES(TQuerAnkerSchieneUSValues, QuerAnkerSchieneUS)
ANKORADE_CHECK_VALUES(TQuerSchraubeUSValues, QuerSchraubeUS)
ANKORADE_CHECK_VALUES(TQuerAufbiegungSchieneUSValues, QuerAufbiegungSchieneUS)
ANKORADE_CHECK_VALUES(TQuerPryOutUSValues, QuerPryOutUS)

ANKORADE_CHECK_VALUES(TQuerBetonkantenbruchUSValues, QuerBetonkantenbruchUS)

ANKORADE_CHECK_VALUES(TQuerMitHebelarmUSValues, QuerMitHebelarmUS)
ANKORADE_CHECK_VALUES(TDynamicUSValues, DynamicUS)
ANKORADE_CHECK_VALUES(TBetondruckSpannungUSValues, BetondruckSpannungUS)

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
