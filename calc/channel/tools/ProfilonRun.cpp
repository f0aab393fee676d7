// profilon-run STREAM [INDEX]: calculates a hand-over stream file with the installed channel
// calculation library, as the program's calculation thread does, writes the calculated position
// back into the file (on code 0) and prints the code; a failing code's reason follows on the error
// output, in the interface language of the user's options (British by default). Exit codes: 0
// calculated and written back; 1 the library answered a failing code (printed); 2 a wrong call,
// an unreadable stream file, a library that cannot be loaded (missing, damaged, or without its
// checksum file, which is named), or a calculated position that cannot be written back (no code
// is printed then: the answer is lost, and the reason follows).

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CalcErrorText.h"
#include "CalcHandover.h"
#include "CommonFolders.h"
#include "FileChecksum.h"
#include "FileFailureText.h"
#include "HandoverStream.h"
#include "InterfaceTexts.h"
#include "MemoryStream.h"
#include "ModuleFile.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

// The reason of a failing code as the program gives it; the bare code where it has none.
std::string ReasonOf(int32_t code) {
    std::string reason;
    GetCalcErrorText(code, reason);
    return reason.empty() ? "code " + std::to_string(code) : reason;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: profilon-run STREAM [INDEX]\n");
        return 2;
    }
    const std::string file = argv[1];
    char* end = nullptr;
    const long index = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
    if (argc == 3 && (end == argv[2] || *end != '\0')) {
        std::fprintf(stderr, "profilon-run: INDEX must be a whole number\n");
        return 2;
    }
    const TInterfaceTexts texts;
    for (const std::string& warning : RefusedOptionsFileWarnings())
        std::fprintf(stderr, "profilon-run: %s\n", warning.c_str());
    TMemoryStream stream;
    if (!stream.LoadFromFile(file)) {
        std::fprintf(stderr, "profilon-run: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string library = GetDLLDir() + "libProfilon.so";
    TModuleFileState state = TModuleFileState::Missing;
    void* handle = OpenModule(library, &state);
    if (state == TModuleFileState::Damaged) {
        std::fprintf(stderr,
                     "profilon-run: %s is damaged (cut short, altered or not built for this machine)\n",
                     library.c_str());
        return 2;
    }
    if (state == TModuleFileState::Unchecked) {
        const std::string checksum = ChecksumFileOf(library).string();
        std::string why = GetRes(kTextChannelLibraryUnchecked);
        if (why.empty()) why = "cannot check " + library + ": no checksum file";
        std::fprintf(stderr, "profilon-run: %s (%s)\n", why.c_str(), checksum.c_str());
        return 2;
    }
    if (!handle) {
        // A missing file never reached dlopen, which then has no error to tell.
        const char* why = state == TModuleFileState::Missing ? "no such file" : dlerror();
        std::fprintf(stderr, "profilon-run: cannot load %s: %s\n", library.c_str(), why ? why : "unknown");
        return 2;
    }
    auto calc = reinterpret_cast<AnkProfilonCalcFn>(dlsym(handle, ANK_CALC_EXPORT_NAME));
    if (!calc) {
        std::fprintf(stderr, "profilon-run: %s has no calc\n", library.c_str());
        dlclose(handle);
        return 2;
    }
    THandoverBinding binding(stream);
    const int32_t code = calc(binding.Buffer(), static_cast<int32_t>(index));
    binding.SyncStreamFromBuffer();
    dlclose(handle);
    if (code != 0) {
        std::printf("%d\n", code);
        std::fprintf(stderr, "profilon-run: %s\n", ReasonOf(code).c_str());
        return 1;
    }
    int error = 0;
    if (!stream.SaveToFile(file, &error)) {
        std::fprintf(stderr, "profilon-run: cannot write %s: %s\n", file.c_str(),
                     WriteErrorReason(error).c_str());
        return 2;
    }
    std::printf("0\n");
    return 0;
}
