/*
 * Chooses the builder by channel position and slot group: a position that is no bracket gets
 * TSimpleAnbauteil whatever the slots, a bracket position gets a class that depends on which
 * operations the view wants.
 */
#include "AnbauteilFactory.h"

#include "BracketAnbauteil.h"
#include "BracketKinds.h"
#include "SimpleAnbauteil.h"

std::unique_ptr<TCustomAnbauteil> CreateAnbauteil(TChannelPosition Position, TAnbauteilSlots Slots,
                                                  const TVeryImportantPoints* Points, TRandomTenths& Random) {
    const bool bracket =
        Position == cpTopOfSlabBracket || Position == cpFrontFaceBracket || Position == cpGeneralBracket;
    if (!bracket) return std::make_unique<TSimpleAnbauteil>(Random, Points);
    switch (Slots) {
        case TAnbauteilSlots::Anbauteil:
            if (Position == cpTopOfSlabBracket) return std::make_unique<TTopOfSlabBracket>(Random, Points);
            if (Position == cpFrontFaceBracket) return std::make_unique<TFrontFaceBracket>(Random, Points);
            return std::make_unique<TGeneralBracket>(Random, Points);
        case TAnbauteilSlots::LastMasse:
            return std::make_unique<TBracketAnbauteil>(Random, Points);
        case TAnbauteilSlots::Beton:
            // The front-face bracket draws its own member; the others share the bracket base's.
            if (Position == cpFrontFaceBracket) return std::make_unique<TFrontFaceBracket>(Random, Points);
            return std::make_unique<TBracketAnbauteil>(Random, Points);
    }
    // Reached only by a Slots value outside the three enumerators, since each case returns; the
    // bracket base then serves, so the caller still gets an object and not null.
    return std::make_unique<TBracketAnbauteil>(Random, Points);
}
