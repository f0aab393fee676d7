#pragma once
// The texts a finished run shows to the user.

#include <string>

#include "CalcDriver.h"

// Empty for code 0 and for a run the user cancelled (nothing to report). Otherwise "Error during calculation:
// reason" (texts 1191 and the code's reason); the driver's own code 7 names the channel calculation library
// (text 1190), the library's 7 its bracket library. A code without a reason text shows its number instead, so
// the user always has something to report.
std::string CalcErrorMessage(const TCalcOutcome& outcome);
