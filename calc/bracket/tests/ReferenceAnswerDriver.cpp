// konsolix_reference_answers LIBRARY DIR: calls the given libKonsolix.so on every DIR/<name>.stream
// as the channel calculation does and writes its answer beside it as <name>.answer.gz; prints
// each name with the code the library gave. The driver only loads the library, so it makes the
// answers of any build whose export takes the same hand-over buffer, an older one included.

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: konsolix_reference_answers LIBRARY DIR\n");
        return 2;
    }
    void* library = dlopen(fs::absolute(argv[1]).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "konsolix_reference_answers: %s\n", dlerror());
        return 1;
    }
    auto calc = reinterpret_cast<AnkKonsolixCalcFn>(dlsym(library, ANK_CALC_EXPORT_NAME));
    if (!calc) {
        std::fprintf(stderr, "konsolix_reference_answers: no export in %s\n", argv[1]);
        return 1;
    }
    std::vector<fs::path> positions;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[2]))
        if (entry.path().extension() == ".stream") positions.push_back(entry.path());
    std::sort(positions.begin(), positions.end());
    bool ok = !positions.empty();
    for (const fs::path& file : positions) {
        TMemoryStream stream;
        if (!stream.LoadFromFile(file)) {
            std::fprintf(stderr, "konsolix_reference_answers: cannot read %s\n", file.c_str());
            ok = false;
            continue;
        }
        THandoverBinding binding(stream);
        const int code = calc(binding.Buffer());
        binding.SyncStreamFromBuffer();
        const fs::path answer = fs::path(file).replace_extension(".answer.gz");
        gzFile out = gzopen(answer.c_str(), "wb9");
        const TStreamBytes& bytes = stream.Bytes();
        if (!out ||
            gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) !=
                static_cast<int>(bytes.size()) ||
            gzclose(out) != Z_OK) {
            std::fprintf(stderr, "konsolix_reference_answers: cannot write %s\n", answer.c_str());
            ok = false;
            continue;
        }
        std::printf("%s %d %zu\n", file.stem().c_str(), code, bytes.size());
    }
    dlclose(library);
    return ok ? 0 : 1;
}
