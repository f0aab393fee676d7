// The exports of libDrukkor.so; the version script keeps every other symbol local.

#include <dlfcn.h>

#include <initializer_list>

#include "DrukkorExports.h"

#define DRUKKOR_EXPORT extern "C" __attribute__((visibility("default")))

DRUKKOR_EXPORT int32_t GetModuleList(DrukkorText** moduleList) {
    return drukkor::ExportGetModuleList(moduleList);
}
DRUKKOR_EXPORT int32_t SetOptions(DrukkorStream* aStream) { return drukkor::ExportSetOptions(aStream); }
DRUKKOR_EXPORT int32_t AssignStaticValues(DrukkorStream* aStream) {
    return drukkor::ExportAssignStaticValues(aStream);
}
DRUKKOR_EXPORT int32_t CreatePipelines(DrukkorStream* aStream) {
    return drukkor::ExportCreatePipelines(aStream);
}
DRUKKOR_EXPORT int32_t GetPictureDimensions(const DrukkorText* moduleName, const DrukkorText* strPictureName,
                                            int32_t* intHeight, int32_t* intWidth) {
    return drukkor::ExportGetPictureDimensions(moduleName, strPictureName, intHeight, intWidth);
}
DRUKKOR_EXPORT int32_t CreateConstFile(const DrukkorText* moduleName, const DrukkorText* strFilePath) {
    return drukkor::ExportCreateConstFile(moduleName, strFilePath);
}
DRUKKOR_EXPORT int32_t GetReport(DrukkorStream* aStream) { return drukkor::ExportGetReport(aStream); }
DRUKKOR_EXPORT void DrukkorFreeText(DrukkorText* text) { drukkor::ExportFreeText(text); }

// Runs when the host unloads the library (or the process ends): the kits and the Qt application
// the library started go before the code that runs them does.
__attribute__((destructor)) static void DrukkorUnload() { drukkor::ShutdownLibrary(); }

// Qt is not built to be unloaded and loaded again within one process (its global state and that
// of the libraries it opens stay behind), so once a host has loaded this library, the Qt
// libraries it brought stay loaded; the library itself still unloads.
__attribute__((constructor)) static void DrukkorKeepQtLoaded() {
    for (const char* soname :
         {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6PrintSupport.so.6", "libQt6Widgets.so.6"})
        dlopen(soname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#undef DRUKKOR_EXPORT
