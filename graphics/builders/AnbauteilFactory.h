#pragma once
// Which builder a view creates for a channel position. Apart from the builder framework so that
// the framework does not know the builders that refine it.

#include <cstdint>
#include <memory>

#include "GrafikObjects.h"

// Which builder a view creates for which operations of a channel position.
enum class TAnbauteilSlots : uint8_t {
    Anbauteil,  // operations 0 to 6: pressure area, attachment, result, loads, dimension chains
    LastMasse,  // operations 7 and 8: load dimensions
    Beton,      // operations 9 to 11: the concrete member
};
// The builder reads the points of the view's build context (none: its default points).
std::unique_ptr<TCustomAnbauteil> CreateAnbauteil(TChannelPosition Position, TAnbauteilSlots Slots,
                                                  const TVeryImportantPoints* Points = nullptr,
                                                  TRandomTenths& Random = DefaultRandomTenths());
