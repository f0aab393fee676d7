#pragma once
// catalogue-build: turns the human-readable catalogue source (one JSON file per catalogue) into
// the four packed catalogue files the program and the calculation library read.
//
// The source names every stored value by the accessor name of the catalogue classes (the field
// tables of PraxorDB.h), enumerations by their value names ("rmA4", "stXR"), and must be complete:
// a value that is 0 is written as 0, so a reader can tell "none" from "forgotten". Anything the
// tool cannot write exactly as given is refused with a message naming the file, the row (1-based
// position, ID and designation) and the field, and nothing is written.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

class TUniversalList;

namespace catalogue_build {

// Source file names in the source folder, and the member that holds the rows in each.
inline constexpr const char* kRailsSourceName = "rails.json";
inline constexpr const char* kRailsLengthSourceName = "railslength.json";
inline constexpr const char* kScrewsSourceName = "screws.json";
inline constexpr const char* kScrewConnectSourceName = "screwconnect.json";
inline constexpr const char* kRailsMember = "rails";
inline constexpr const char* kRailsLengthMember = "lengths";
inline constexpr const char* kScrewsMember = "screws";
inline constexpr const char* kScrewConnectMember = "connections";

// Relative tolerance of the US metric rows against their imperial rows: the metric values are
// the converted imperial ones written with a few significant digits.
inline constexpr double kMetricTolerance = 5e-4;

// Bad source data; the text names the file, the row and the field.
class CatalogueSourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A catalogue file could not be written.
class CatalogueWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CatalogueSource {
    nlohmann::json rails;
    nlohmann::json lengths;
    nlohmann::json screws;
    nlohmann::json connections;
};

// The four catalogue lists, each one top-level list as the catalogue files hold it.
struct BuiltCatalogue {
    BuiltCatalogue();
    ~BuiltCatalogue();
    BuiltCatalogue(BuiltCatalogue&&) noexcept;
    BuiltCatalogue& operator=(BuiltCatalogue&&) noexcept;

    std::unique_ptr<TUniversalList> rails;
    std::unique_ptr<TUniversalList> lengths;
    std::unique_ptr<TUniversalList> screws;
    std::unique_ptr<TUniversalList> connections;
};

// Reads and parses the four source files. Throws CatalogueSourceError.
CatalogueSource ReadCatalogueSource(const std::filesystem::path& sourceDir);

// Checks the whole source and builds the lists. Throws CatalogueSourceError at the first fault.
BuiltCatalogue BuildCatalogue(const CatalogueSource& source);

// Writes the four files (packed, no password) into outputDir, creating it when missing. Each
// file is replaced atomically. Throws CatalogueWriteError.
void WriteCatalogue(BuiltCatalogue& catalogue, const std::filesystem::path& outputDir);

// The command: read, build, write. Returns the process exit code (0 success, 1 bad source data,
// 2 write failure) and puts any message on `err`.
int RunCatalogueBuild(const std::filesystem::path& sourceDir, const std::filesystem::path& outputDir,
                      std::ostream& err);

}  // namespace catalogue_build
