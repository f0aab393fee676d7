#include "BracketCall.h"

#include <dlfcn.h>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"
#include "ModuleFile.h"
#include "PraxorParameter.h"

int CallBracketLibrary(const std::string& libraryPath, TPosition& position) {
    // An absolute path only: never a search through the library path.
    if (libraryPath.empty() || libraryPath.front() != '/') return ANK_PROFILON_BRACKET_LIBRARY;
    // Loaded at the first bracket and kept: the library stays loaded once loaded, and loading it
    // for each bracket result cost the checks of its file every time.
    TModuleFileState state = TModuleFileState::Missing;
    void* const library = KeptModule(libraryPath, &state);
    if (state == TModuleFileState::Damaged) return ANK_PROFILON_BRACKET_LIBRARY_DAMAGED;
    if (state == TModuleFileState::Unchecked) return ANK_PROFILON_BRACKET_LIBRARY_UNCHECKED;
    if (!library) return ANK_PROFILON_BRACKET_LIBRARY;
    // Without its export the channel would be designed without the bracket's loads.
    auto calc = reinterpret_cast<AnkKonsolixCalcFn>(dlsym(library, ANK_CALC_EXPORT_NAME));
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
