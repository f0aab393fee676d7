#pragma once
// Which candidate channels can be calculated, and which one governs after a calculation.

#include <string>

class TPosition;

// False at once when a result has a global plausibility error. A result with a local error gets
// ErrorValue 8 (the library then skips it) and is counted; false when every result was counted,
// so also for an empty list.
bool CanCalc(TPosition& position);

// The channel GUID with the highest utilisation not above 100 % (also when 105 % is admissible:
// the automatic choice never picks a channel over 100), the first on ties; results with an
// error-level message take no part. `currentGUID` when no result has a value above 0. The
// utilisation is the one the results overview shows for the channel: every verification, the
// bolt's included. `limit` (100 or 105) is the admissible utilisation the values are formed with.
std::string GoverningRailGUID(const TPosition& position, const std::string& currentGUID, int limit);

// Whether the current channel and its bolt pass after a run that was asked to keep them (the
// result bar's): the channel's result was calculated (load positions, no error value), carries
// no error-level message, and its utilisation with the bolt's verifications is within `limit`
// (100, or 105 with the option).
bool CurrentChoicePasses(const TPosition& position, int limit);
