#pragma once
// Why the chosen channel of a position would not be calculated, in words: every error-level
// plausibility message of its result at once, so that an engineer who mends one is not sent back
// for another that was there the first time. The tools that read a project file (report-pdf,
// dxf-export) name them; the program shows them in its hint box.

#include <string>
#include <vector>

#include "OverviewCatalogues.h"

class TPlausibility;
class TPosition;
class TResult;

// The error-level messages of the result, hardest first: errors of the whole position before
// those of this channel, each kind in the order the checks raised them.
std::vector<const TPlausibility*> ErrorPlausibilities(const TResult& result);

// What the hint box names for the message it shows (the session's ShownPlausibility): a hint
// alone; an error with every other error-level reason why the position cannot be calculated, the
// shown one first. With a single channel chosen those are its result's errors; otherwise the errors
// of the whole position and those every candidate shares, each code once.
std::vector<const TPlausibility*> HintBoxMessages(const TPosition& position, const TPlausibility* shown);

// The result of the position's chosen channel (TChannel::Typ) for its chosen bolt (TChannel::Screw,
// none when empty): the one bolt a report names and verifies. A result of that channel calculated
// with another bolt loses its load positions and takes the chosen bolt; a new result is added
// where the position holds none for the channel (a file another program wrote, or a damaged one).
TResult& ChosenChannelResult(TPosition& position);

// The plausibility checks of every candidate afresh: the findings of the inputs as they are now,
// nothing older.
void CheckCandidatesAfresh(TPosition& position, const TOverviewCatalogues& catalogues);

// Checks every candidate of the position afresh (ChosenChannelResult first, so that the bolt
// checked is the chosen one) and answers the texts of the chosen channel's error-level messages
// with their measured values, hardest first; empty when the checks let it be calculated.
std::vector<std::string> ChosenChannelErrors(TPosition& position, const TOverviewCatalogues& catalogues);

// The reasons as one line, "; " between them.
std::string JoinedReasons(const std::vector<std::string>& reasons);
