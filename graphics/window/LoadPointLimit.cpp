/*
 * Picks the holder of the points by load type, then counts what it holds; a regular row whose list
 * is missing counts as zero, as do a free list and a bracket without theirs.
 */
#include "LoadPointLimit.h"

#include "Bracket.h"
#include "ChannelLoads.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"

int LoadPointCount(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    switch (loads.LoadType()) {
        case ltSingle:
            return 1;
        case ltPair:
            return 2;
        case ltRegular:
            if (const auto* row = dynamic_cast<const TLoadRegular*>(loads.LoadList()))
                return row->NumberOfLoads();
            return 0;
        case ltnonregular:
            return loads.LoadList() ? loads.LoadList()->Count() : 0;
        case ltBracket:
            if (const TBracketScrewPositionList* bolts = position.Bracket().BracketScrewPositions())
                return bolts->Count();
            return 0;
    }
    // Reached only by a load type that has no case above.
    return 0;
}
