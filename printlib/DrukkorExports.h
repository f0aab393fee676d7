#pragma once
// The exports' work, behind the C entry points of libDrukkor.so. Every function takes the
// library's one lock and catches everything, so no exception reaches the host and two host
// threads never interleave inside the registry.

#include <cstdint>
#include <mutex>

#include "DrukkorHost.h"

namespace drukkor {

class TModuleRegistry;

// The library's one lock: held by every export, and by the end of the library's Qt application.
std::mutex& ExportLock();
// True on a thread that is running an export (so inside one of the host's callbacks).
bool InsideExport();

// The process-wide registry, created on first use and freed at the library's end.
TModuleRegistry& Registry();
// Frees the registry and ends the Qt application the library started; run at the library's end
// (the process's: the library stays loaded once loaded).
void ShutdownLibrary();

int32_t ExportGetModuleList(DrukkorText** moduleList);
int32_t ExportSetOptions(DrukkorStream* aStream);
int32_t ExportAssignStaticValues(DrukkorStream* aStream);
int32_t ExportCreatePipelines(DrukkorStream* aStream);
int32_t ExportGetPictureDimensions(const DrukkorText* moduleName, const DrukkorText* strPictureName,
                                   int32_t* intHeight, int32_t* intWidth);
int32_t ExportCreateConstFile(const DrukkorText* moduleName, const DrukkorText* strFilePath);
int32_t ExportGetReport(DrukkorStream* aStream);
void ExportFreeText(DrukkorText* text);

}  // namespace drukkor
