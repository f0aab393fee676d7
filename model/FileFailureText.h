#pragma once
// The user's words for a failed open or save and for a damaged or missing product catalogue. The
// file layers name the failure by kind (TUniListFailure); the texts come from the language module.

#include <string>
#include <vector>

#include "UniErrors.h"

// The plain reason of a failure, one sentence.
std::string FileFailureReason(const TUniListFailureInfo& failure);
// The plain reason of a failed write from its errno (the atomic file write hands it out): a full
// disk, missing permission and the like; the general "could not be written" for any other.
std::string WriteErrorReason(int error);

// The whole message for a failed open (or, with failure.Writing, a failed save) of fileName:
// the reason, what it means for the file, and the file's name.
std::string FileFailureMessage(const TUniListFailureInfo& failure, const std::string& fileName);

// Who is told that what a file holds is not what was saved: the program opening it, or a tool that
// prints a report or draws it.
enum class TStoredDataUse { Opening, Report, Drawing };

// Names (positions, values) as a message lists them: "A, B, C".
std::string NamesInMessage(const std::vector<std::string>& names);

// How a message names the position at index (0-based): by its name, or by its place in the project
// ("no. 3") where the name is empty, holds control characters, or may be damaged itself (not
// nameAsSaved): a message never names a position by a blank or by what damage left in its name.
std::string PositionInMessage(const std::string& name, int index, bool nameAsSaved);

// Positions (as PositionInMessage names them) whose stored results do not belong to the inputs
// stored with them (InputDigest.h): the warning that they were dropped on opening, or, forReport,
// why no report is made.
std::string ForeignResultsMessage(const std::vector<std::string>& positions, bool forReport);
// The same for one position: why no drawing of it is made.
std::string ForeignResultsNoDrawingMessage(const std::string& position);
// Positions without stored results whose inputs are not those stored with them.
std::string ForeignInputsMessage(const std::vector<std::string>& positions, TStoredDataUse use);
// Positions the previous version changed (InputDigest.h, ChangedElsewhere): on opening their
// results were dropped; forReport, a report calculates them afresh (a drawing needs no word: it
// takes no results). A position holding results was changed after it was calculated; one holding
// none was changed, or the check value saved with it was damaged, which reads the same.
std::string ChangedByEarlierVersionMessage(const std::vector<std::string>& positions, bool forReport,
                                           bool heldResults);
// Positions whose results were dropped because the confirmed options (a yield strength of the
// reinforcement, the utilisation allowed) are not those they were calculated with.
std::string ResultsDroppedByOptionsMessage(const std::vector<std::string>& positions);
// Why no report is made: what the papers print beside the design is not what was stored with the
// file (PrintedValuesDigest.h), the header, or a position's name and quantity (the position as
// PositionInMessage names it). Each names the previous version's edit and damage as the two
// causes it cannot tell apart. Where one digest covered the position's name and quantity together
// (together), either differing is told in one message that names both values. The opening names
// the values in PrintedFieldsText.h.
std::string HeaderNotAsSavedRefusal();
std::vector<std::string> PositionValuesNotAsSavedRefusals(const std::string& position, bool nameDiffers,
                                                          bool quantityDiffers, bool together);

enum class TCatalogueProblem { Damaged, Missing };
std::string CatalogueProblemMessage(TCatalogueProblem problem, const std::string& fileName);
