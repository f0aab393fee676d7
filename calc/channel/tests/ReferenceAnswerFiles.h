#pragma once
// The files of the byte-for-byte answer tests of both calculations (channel and bracket): a fixed
// position as it is stored, the answer kept beside it packed with gzip, and where a calculated
// answer parts from the kept one.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> ReadGzip(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return bytes;
    uint8_t chunk[1 << 16];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    gzclose(in);
    return bytes;
}

// Where two answers part, for the failure message; the whole calculated answer goes to a file, to
// compare with unilist-dump.
inline std::string FirstDifference(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                                   const std::string& name, const std::string& how) {
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (name + "." + how + ".answer");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(actual.data()), static_cast<std::streamsize>(actual.size()));
    return name + " (" + how + "): " + std::to_string(expected.size()) + " bytes expected, " +
           std::to_string(actual.size()) + " calculated, first difference at byte " + std::to_string(i) +
           "; the answer is in " + file.string();
}
