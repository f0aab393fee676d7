#pragma once
// Builds the rows of the results overview from a position's results.

#include <string>

#include "ResultRowsEU.h"

class TDBRailsList;
class TDBRailsLengthlist;
class TPosition;
class TResult;

struct TResultTreeSource {
    const TPosition* position = nullptr;
    const TDBRailsList* rails = nullptr;
    const TDBRailsLengthlist* railLengths = nullptr;
    TBemessungsvorschrift rules = bvCEN;
    int limit = 100;
};

// One top-level row per result, in list order, with the subtree of each plausible channel's
// governing load position; rows marked as governing. Returns the index of the (last) row of
// `currentGUID`, -1 when none.
int BuildChannelList(TResultRow& root, const TResultTreeSource& source, const std::string& currentGUID);

// The channel row of one result under `root`: designation from the catalogue (" " and no GUID
// when the channel is not in it), colour from the result's status, and either the subtree of its
// governing load position or, for an implausible channel, no value and no children. Column 3
// lists every plausibility message as " - text", one a line.
TResultRow& AddChannelNode(TResultRow& root, const TResult& result, const TResultTreeSource& source);
