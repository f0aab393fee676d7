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

// Positions (their numbers) whose stored results do not belong to the inputs stored with them
// (InputDigest.h): the warning that they were dropped on opening, or, forReport, why no report
// is made.
std::string ForeignResultsMessage(const std::vector<std::string>& positions, bool forReport);
// The same for one position (its number): why no drawing of it is made.
std::string ForeignResultsNoDrawingMessage(const std::string& position);

enum class TCatalogueProblem { Damaged, Missing };
std::string CatalogueProblemMessage(TCatalogueProblem problem, const std::string& fileName);
