#pragma once
// The governing European load position chosen from plain data: the utilisation rules of the
// model's load positions (Interaction.h, TLaststellungList::GetMaxLaststellung) applied to the
// records, so that the choice is the one the stored tree would give, ties included.

#include <vector>

#include "LoadPositionEU.h"
#include "PraxorTypeDefs.h"

struct TLoadPositionScore {
    double max = 0;      // largest utilisation of the load position
    double anchors = 0;  // largest utilisation of its anchors (decides ties)
};

// The anchor's largest utilisation; flagN / flagV tell whether its tension / shear
// reinforcement governs (TCustomAnchorLoad::BewehrungMassgebendN/V after the evaluation).
double AnchorMaxEU(const TAnchorRecordEU& a, TBemessungsvorschrift bv, int limit, bool& flagN, bool& flagV);
double DesignLoadMaxEU(const TDesignLoadRecordEU& d, bool includeScrews);
TLoadPositionScore ScoreLoadPositionEU(const TLoadPositionEU& lp, TBemessungsvorschrift bv,
                                       bool includeScrews, int limit);

// The index GetMaxLaststellung picks: greater utilisation wins, on equal utilisation the greater
// anchor part, on both equal the earlier one. -1 for no scores.
int ChooseGoverning(const std::vector<TLoadPositionScore>& scores);
