// The exports of libDrukkor.so; the version script keeps every other symbol local.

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

// Runs when the process ends (the library stays loaded once loaded: ankorade_stay_loaded): the
// kits and the Qt application the library started go before the code that runs them does, and
// before Qt, which the library needs, goes.
__attribute__((destructor)) static void DrukkorUnload() { drukkor::ShutdownLibrary(); }

#undef DRUKKOR_EXPORT
