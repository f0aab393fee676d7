#pragma once
// The folders below the common files folder, where the calculation and language libraries, the
// catalogues and the documents are installed:
//
//   <common>/Vandrek/DLL/  Vandrek/Data/  Vandrek/PDF  Vandrek/CAD
//
// The common files folder is $ANKORADE_COMMON_DIR when set; otherwise it is found from where
// this code is running (the program or a calculation library), so that a build tree, an
// installed tree and a relocated copy all work without a configured path. All paths use '/'.

#include <filesystem>
#include <string>

// Hidden, so that in a calculation library these calls bind to the library's own copy: an
// exported copy in the program would otherwise stand in for it and answer for the program.
#define ANKORADE_MODULE_LOCAL __attribute__((visibility("hidden")))

// With a trailing '/'.
ANKORADE_MODULE_LOCAL std::string GetCommonFilesDir();

ANKORADE_MODULE_LOCAL std::string GetDLLDir();     // ".../Vandrek/DLL/"
ANKORADE_MODULE_LOCAL std::string GetDataDir();    // ".../Vandrek/Data/"
ANKORADE_MODULE_LOCAL std::string GetPDFDir();     // ".../Vandrek/PDF", no trailing '/'
ANKORADE_MODULE_LOCAL std::string GetCADDir();     // ".../Vandrek/CAD", no trailing '/'

// The search GetCommonFilesDir makes from the file of the running module (executable or shared
// library), tried in this order, the first that holds a "Vandrek" folder winning:
//   <module dir>/../common                 program in <tree>/bin
//   <module dir>/../..                     library in <common>/Vandrek/DLL
//   <module dir>/../share/ankorade/common  installed program in <prefix>/bin
// With none of them present, <module dir>/../common. The result is lexically normalised.
ANKORADE_MODULE_LOCAL std::filesystem::path CommonFilesDirForModule(const std::filesystem::path& moduleFile);

// The file of the executable or shared library this code is linked into; empty if unknown.
ANKORADE_MODULE_LOCAL std::filesystem::path CurrentModuleFile();
