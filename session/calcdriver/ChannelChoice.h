#pragma once
// Making a channel of the results overview the position's current one.

#include <string>

class TDBRailsLengthlist;
class TDBRailsList;
class TPosition;

// The channel's Typ becomes `guid`. A channel of standard length takes the anchor count of that
// length: when the channel is in the catalogue and the length catalogue has a row for it at the
// position's length (in the position's units), the count is formed again as the calculation
// forms it. A user length, or a length without a row, keeps the stored count.
void ChooseChannel(TPosition& position, const std::string& guid, const TDBRailsList* rails,
                   const TDBRailsLengthlist* railLengths);
