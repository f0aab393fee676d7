#pragma once
// The opening's warnings that the project header or positions' own values are not those the file
// was saved with, naming each field that differs (PrintedFieldDigests.h), so that the engineer
// checks those fields and not all of them. A file without field digests (saved before they were
// stamped) gets the warnings that name the group (FileFailureText.h).

#include <string>
#include <vector>

#include "PrintedFieldDigests.h"

// fields: as HeaderFieldsNotAsSaved found them; empty names the group.
std::string HeaderFieldsNotAsSavedMessage(const std::vector<TPrintedField>& fields);

// A position as a message names it (PositionInMessage), with the fields found; a position without
// fields found names the group for every one.
struct TPositionFieldsNotAsSaved {
    std::string position;
    std::vector<TPrintedField> fields;
};
std::string PositionFieldsNotAsSavedMessage(const std::vector<TPositionFieldsNotAsSaved>& positions);
