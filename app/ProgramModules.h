#pragma once
// What the program loads at run time besides its own executable: the calculation libraries, the
// language modules this installation ships and the product catalogues. A build of the program
// alone must bring them along, and the start-up test checks each of them.

#include <string>
#include <vector>

struct TProgramModule {
    std::string path;        // absolute
    std::string exportName;  // the export a library must have; empty for a data file
};

// In the run-time layout: GetDLLDir() for the libraries, GetDataDir() for the catalogues.
std::vector<TProgramModule> ProgramModules();

// The modules that are missing, damaged, without their checksum file, do not load or lack their
// export, each as "path: reason".
std::vector<std::string> MissingProgramModules();
