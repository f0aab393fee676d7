#pragma once
// The utilisation of a US load position from plain data: the utilisation rules of the model's
// US loads (Interaction.h: concrete cases, steel interaction of the better of two alternatives)
// applied to the records, so that the governing load position is the one the stored tree would
// give. The choice among the scores is ChooseGoverning (GoverningEU.h).

#include "GoverningEU.h"
#include "LoadPositionUS.h"

double AnchorMaxUS(const TAnchorRecordUS& a, int limit, bool& flagN, bool& flagV);
double DesignLoadMaxUS(const TDesignLoadRecordUS& d, bool includeScrews);
TLoadPositionScore ScoreLoadPositionUS(const TLoadPositionUS& lp, bool includeScrews, int limit);
