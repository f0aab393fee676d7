// lingvo-build IDS BRITISH TABLE us|full OUTPUT.cpp
// Checks TABLE (with BRITISH as the reference for placeholders and the extension block) and writes
// the module source. Exit code 1 and one line per fault on a bad table; the output is then not
// written, so the build stops.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "AtomicFile.h"
#include "LingvoBuild.h"

namespace {

bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || (std::string(argv[4]) != "us" && std::string(argv[4]) != "full")) {
        std::fprintf(stderr, "usage: lingvo-build IDS BRITISH TABLE us|full OUTPUT.cpp\n");
        return 2;
    }
    std::string idsText, britishText, tableText;
    for (auto [path, text] : {std::pair{argv[1], &idsText}, {argv[2], &britishText}, {argv[3], &tableText}}) {
        if (!ReadFile(path, *text)) {
            std::fprintf(stderr, "lingvo-build: cannot read %s\n", path);
            return 1;
        }
    }
    std::vector<std::string> errors;
    const lingvo::IdSets sets = lingvo::ParseIdSets(idsText, errors);
    std::vector<std::string> britishErrors;
    const lingvo::TextTable british = lingvo::ParseTable(britishText, argv[2], britishErrors);
    const lingvo::TextTable table = lingvo::ParseTable(tableText, argv[3], errors);
    if (errors.empty() && britishErrors.empty()) {
        for (auto& e : lingvo::CheckTable(table, std::string(argv[4]) == "us", sets, british))
            errors.push_back(std::string(argv[3]) + ": " + e);
    } else if (!britishErrors.empty() && std::string(argv[2]) != argv[3]) {
        errors.push_back(std::string("the British table is damaged; see its own check"));
    } else {
        errors.insert(errors.end(), britishErrors.begin(), britishErrors.end());
    }
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "lingvo-build: %zu fault(s) in %s\n", errors.size(), argv[3]);
        return 1;
    }
    const std::string source = lingvo::GenerateSource(table);
    if (!WriteFileAtomically(argv[5], source.data(), source.size())) {
        std::fprintf(stderr, "lingvo-build: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
