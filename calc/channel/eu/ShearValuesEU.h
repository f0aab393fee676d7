#pragma once
// Named values of the European shear, concrete edge, bearing pressure, fatigue and
// edge-reinforcement checks (kN, mm, N·m, N/mm²), as their verification objects store them.

#include "CheckRecord.h"
#include "ParameterNachweisEU.h"

ANKORADE_CHECK_VALUES(TQuerSchraubeValues, QuerSchraubeEU)
ANKORADE_CHECK_VALUES(TQuerAnkerSchieneValues, QuerAnkerSchieneEU)
ANKORADE_CHECK_VALUES(TQuerAufbiegungSchieneValues, QuerAufbiegungSchieneEU)
ANKORADE_CHECK_VALUES(TQuerMitHebelarmValues, QuerMitHebelarmEU)
ANKORADE_CHECK_VALUES(TQuerPryOutValues, QuerPryOutEU)
ANKORADE_CHECK_VALUES(TQuerBetonkantenbruchValues, QuerBetonkantenbruchEU)
ANKORADE_CHECK_VALUES(TQuerZulageBewehrungValues, QuerZulageBewehrungEU)
ANKORADE_CHECK_VALUES(TQuerVerbundversagenValues, QuerVerbundversagenEU)
ANKORADE_CHECK_VALUES(TQuerTolvarValues, QuerTolvarEU)
ANKORADE_CHECK_VALUES(TBetondruckSpannungValues, BetondruckSpannungEU)
ANKORADE_CHECK_VALUES(TDynamicValues, DynamicEU)
