#include "AnbauteilFactory.h"

#include "BracketAnbauteil.h"
#include "BracketKinds.h"
#include "SimpleAnbauteil.h"

std::unique_ptr<TCustomAnbauteil> CreateAnbauteil(TChannelPosition Position, TAnbauteilSlots Slots,
                                                  TRandomTenths& Random) {
    if (!IsBracketPosition(Position)) return std::make_unique<TSimpleAnbauteil>(Random);
    switch (Slots) {
        case TAnbauteilSlots::Anbauteil:
            if (Position == cpTopOfSlabBracket) return std::make_unique<TTopOfSlabBracket>(Random);
            if (Position == cpFrontFaceBracket) return std::make_unique<TFrontFaceBracket>(Random);
            return std::make_unique<TGeneralBracket>(Random);
        case TAnbauteilSlots::LastMasse:
            return std::make_unique<TBracketAnbauteil>(Random);
        case TAnbauteilSlots::Beton:
            // The front-face bracket draws its own member; the others share the bracket base's.
            if (Position == cpFrontFaceBracket) return std::make_unique<TFrontFaceBracket>(Random);
            return std::make_unique<TBracketAnbauteil>(Random);
    }
    return std::make_unique<TBracketAnbauteil>(Random);
}
