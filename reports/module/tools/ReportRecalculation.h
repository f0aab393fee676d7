#pragma once
// report-pdf prints what the print preview prints: results calculated for the inputs the
// position holds. The program drops a position's results at every change; it prints the results
// of its own runs, and those a file was opened with where they belong to its inputs. A tool that
// reads a file calculates them again, as the program's Calculate command and the results
// overview's bolt do, and refuses with the reason where that cannot be done; the print preview
// does the same where the stored results do not print as they stand (StoredResultsPrintable).

#include <mutex>
#include <string>

class TPosition;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;

struct TRecalculationCatalogues {
    const TDBRailsList* rails = nullptr;
    const TDBRailsLengthlist* lengths = nullptr;  // none when its file is missing
    const TDBScrewslist* screws = nullptr;
    const TDBScrewConnectionlist* connections = nullptr;
};

// Calculates the result of the position's chosen channel afresh, with the channel's bolt (the
// one the report names; none when it names none), through the channel calculation library at
// libraryPath; the chosen channel and bolt stay. Refused, before anything is calculated, when a
// plausibility check keeps the chosen channel from being calculated: the reason then names every
// error-level message at once. Empty on success; otherwise the reason, in the bound language.
//
// Whether the stored results belong to the inputs stored with them is a question of reading the
// file (TToolProject::RefusalOfStoredData, the session's Open): a position changed since
// it was read may carry the digests of what it was.
std::string RecalculateForReport(TPosition& position, const TRecalculationCatalogues& catalogues,
                                 const std::string& libraryPath);
// The same under the caller's calculation lock (the program's, which its other runs hold).
std::string RecalculateForReport(TPosition& position, const TRecalculationCatalogues& catalogues,
                                 const std::string& libraryPath, std::mutex& lock);

// Whether the stored results print as they stand: the chosen channel's result was calculated (load
// positions, no error value) with the chosen bolt. Whether they belong to the inputs was asked when
// the file was read. The print preview prints them then, and calculates as above otherwise.
bool StoredResultsPrintable(const TPosition& position);
