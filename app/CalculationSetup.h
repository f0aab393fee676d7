#pragma once
// What every calculation of the main program runs with: the process-wide lock (or a fallback
// for a window made without it) and the channel calculation library's absolute path (the
// installation's, unless TAnkoraMainForm::SetCalcLibraryPath named another).

#include <mutex>
#include <string>

std::mutex& MainWindowCalculationLock();
std::string MainWindowCalcLibraryPath();
