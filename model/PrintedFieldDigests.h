#pragma once
// Which of the values the papers print beside the design are not those the file was saved with,
// field by field. PrintedValuesDigest.h tells whether the header or a position's own values are
// as saved; a warning that says only that sends the engineer to compare seven header fields and
// every position by eye. So the writer also stamps a short digest of each value, one reference
// text per node ("fields 1:<digest> 2:<digest> ..." by property tag, "P:" for the node's long
// properties), and the opening compares them where PrintedValuesDigest.h found a difference.
// Files saved before carry none: the opening then names the group. The digests live in the file
// alone, as the others do.

#include <string>
#include <vector>

class TProject;

enum class TPrintedField {
    ConstructionProject,
    ProjectNumber,
    Address,
    Responsible,
    Date,
    FileName,
    ConstructionMember,
    PositionName,
    Quantity,
    Other,  // a value no field above names (a property the program does not write)
};

// The project's writer stamps them with the digests of PrintedValuesDigest.h and drops them after.
void StampPrintedFieldDigests(TProject& project);
void DropPrintedFieldDigests(TProject& project);

// The header's fields not as saved, in the order of TPrintedField, for a project read from
// fileNameRead (as CheckPrintedValues takes it: a stored file name that is the name of the file
// read passes). Empty where the header carries no field digests or they name no field.
std::vector<TPrintedField> HeaderFieldsNotAsSaved(const TProject& project, const std::string& fileNameRead);
// The same for the own values (name, quantity) of the position at index.
std::vector<TPrintedField> PositionFieldsNotAsSaved(const TProject& project, int index);
