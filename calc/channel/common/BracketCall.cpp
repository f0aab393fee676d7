#include "BracketCall.h"

#include <dlfcn.h>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"
#include "ModuleFile.h"
#include "PraxorParameter.h"

namespace {
// Releases the library however the call ends.
struct TLibrary {
    TModuleFileState state = TModuleFileState::Missing;
    void* handle = nullptr;
    explicit TLibrary(const std::string& path) : handle(OpenModule(path, &state)) {}
    ~TLibrary() {
        if (handle) dlclose(handle);
    }
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
};
}  // namespace

int CallBracketLibrary(const std::string& libraryPath, TPosition& position) {
    // An absolute path only: never a search through the library path.
    if (libraryPath.empty() || libraryPath.front() != '/') return ANK_PROFILON_BRACKET_LIBRARY;
    TLibrary library(libraryPath);
    if (library.state == TModuleFileState::Damaged) return ANK_PROFILON_BRACKET_LIBRARY_DAMAGED;
    if (!library.handle) return ANK_PROFILON_BRACKET_LIBRARY;
    // Without its export the channel would be designed without the bracket's loads.
    auto calc = reinterpret_cast<AnkKonsolixCalcFn>(dlsym(library.handle, ANK_CALC_EXPORT_NAME));
    if (!calc) return ANK_PROFILON_BRACKET_LIBRARY;

    TMemoryStream stream;
    if (!position.SaveToStream(stream)) return ANK_PROFILON_CALCULATION_ERROR;
    THandoverBinding binding(stream);
    const int32_t code = calc(binding.Buffer());
    if (code != 0) return code;
    binding.SyncStreamFromBuffer();
    if (!position.LoadFromStream(stream)) return ANK_PROFILON_CALCULATION_ERROR;
    return ANK_PROFILON_OK;
}
