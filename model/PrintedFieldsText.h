#pragma once
// The opening's warnings that values the papers print beside the design are not those the file was
// saved with (PrintedValuesDigest.h), naming each value that differs, so that the engineer checks
// those and not every header field and position. A file of the earlier digests tells only the
// group (the header, a position's name or quantity), and the warning names the group.

#include <string>
#include <vector>

#include "PrintedValuesDigest.h"

class TPosition;
class TProject;

// How the messages name the position at index (0-based) of a project as read, as check found it:
// by its name, or by its place where its name differs (PositionInMessage).
std::string PositionNamed(const TPrintedValuesCheck& check, const TPosition& position, int index);

// For the project as read, as check found it: one warning for the header and one for the
// positions (each named as PositionInMessage names it, by its place where its name differs), in
// the interface language; none where every value is as saved. Each says that the project counts as
// changed: the opening marks it so, and saving stores the values as shown.
std::vector<std::string> PrintedValuesWarnings(const TProject& project, const TPrintedValuesCheck& check);
