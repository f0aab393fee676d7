#pragma once
// The first steps of a command-line tool that works on one position of a project file: the
// framework's own messages kept from the user, the project read, position N found and the
// catalogues read. A failure comes as the tool's exit code and one line saying why, in the bound
// texts (TInterfaceTexts). The project is taken as stored: no change protocol runs, so the
// channel, the bolt and the results the file holds are what the tool works on. While it lives the
// framework's messages go nowhere; the sink it replaced comes back when it goes.

#include <memory>
#include <string>
#include <vector>

#include "BoltAdmissibility.h"
#include "FileFailureText.h"
#include "InputDigest.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PrintedValuesDigest.h"
#include "UniErrors.h"

// The exit codes the tools share; each tool numbers its own failures from 5.
inline constexpr int kToolExitWrongArguments = 1;
inline constexpr int kToolExitProjectUnreadable = 2;
inline constexpr int kToolExitNoSuchPosition = 3;
inline constexpr int kToolExitCatalogueMissing = 4;

// A position number of the command line: a whole number from 1.
bool ParseToolPositionNumber(const std::string& value, long& number);

// The text with its line breaks as blanks: a tool says why it failed in one line, and the
// framework's messages and the reasons joined for it may hold several.
std::string OneLineMessage(std::string text);

struct TToolFailure {
    int code = 0;
    std::string why;  // one line
};

class TToolProject {
  public:
    TToolProject();
    ~TToolProject();
    TToolProject(const TToolProject&) = delete;
    TToolProject& operator=(const TToolProject&) = delete;

    // Reads path and finds its position number (counted from 1).
    bool Open(const std::string& path, long number);
    // The channel and length catalogues of the data folder; with bolts also the bolt and
    // connection catalogues. Each is needed: a missing or damaged one fails with its path and why.
    // The files are only read, never written.
    bool LoadCatalogues(bool withBolts);
    // The bolt catalogue and the connections, where a tool can do without them: true when both were
    // read; otherwise Failure() names the first that was not, with its path and why (missing or
    // damaged), as LoadCatalogues does.
    bool LoadBoltCatalogues();
    // The catalogue rows answer in the position's units, as the program's catalogues do.
    void FollowProductMode();
    // Whether the previous version changed the position after its results were stored
    // (InputDigest.h): its results are to be calculated afresh, as those of an older file. Answered
    // as the file was read by Open, before anything changed the position.
    bool ChangedByEarlierVersion() const;
    // Why what the file holds cannot be printed on the paper (of the position opened), in the bound
    // texts, every reason at once; empty when it can. First the header where the paper prints it and
    // it is not as saved (PrintedValuesDigest.h); then each of the paper's positions (its own, or
    // every one for a listing) with its reasons, its stored data before its bolt; last, where any
    // bolt was refused, once, what the engineer does about it (InadmissibleBoltConsequence). A
    // position's stored data: its results against its inputs (a position the previous version
    // changed must name a choice of the catalogues), and its name and quantity where the paper
    // prints them. Its bolt, where the bolt it names does not go with its channel
    // (ChosenBoltRefusal; asked where the bolt catalogues were read). Each reason is a sentence that
    // names the position (PositionInMessage); one whose text is empty (no language module bound)
    // still counts, in plain words. Asked after LoadCatalogues (and LoadBoltCatalogues, where a tool
    // can do without the bolts), before anything changes the project.
    std::string RefusalOfStoredData(TPaper paper) const;
    // How the texts name the position: its name, or its place where the name is empty or not the
    // one saved.
    std::string PositionInTexts() const;

    TProject& Project() { return FProject; }
    TPosition& Position() { return *FPosition; }
    TDBRailsList& Rails() { return FRails; }
    TDBScrewslist& Screws() { return FScrews; }
    // Null until LoadCatalogues has read them.
    TDBRailsLengthlist* Lengths() { return FHaveLengths ? &FLengths : nullptr; }
    TDBScrewConnectionlist* Connections() { return FHaveConnections ? &FConnections : nullptr; }

    const TToolFailure& Failure() const { return FFailure; }

  private:
    bool Fail(int code, std::string why);
    bool LoadCatalogue(TBaseList& list, const char* file, const char* what);
    // The catalogues as read; the connections null until LoadBoltCatalogues has read them.
    TBoltCatalogues BoltCatalogues() const;
    // Why the position at index (0-based), whose design the paper prints, cannot be printed on it
    // (RefusalOfStoredData).
    struct TPositionReasons {
        std::vector<std::string> storedData;
        std::string bolt;  // empty where the bolt goes with its channel
    };
    TPositionReasons StoredDataReasons(int index, TPaper paper) const;

    // Silences the process-wide sink for the tool's life and brings back the one it replaced.
    // Declared first, so that it goes last, after the project.
    class TSilentFramework {
      public:
        TSilentFramework();
        ~TSilentFramework();
        TSilentFramework(const TSilentFramework&) = delete;
        TSilentFramework& operator=(const TSilentFramework&) = delete;

      private:
        TUniListMessageSink FOuter;
    };

    TSilentFramework FSilent;
    TProject FProject;
    TPosition* FPosition = nullptr;
    int FPositionIndex = 0;
    TPrintedValuesCheck FPrintedValues;
    // The position's results against its inputs as read: kept, since each asks for it.
    TResultsAgainstInputs FResultsAgainstInputs = TResultsAgainstInputs::NothingToCheck;
    TDBRailsList FRails;
    TDBRailsLengthlist FLengths;
    TDBScrewslist FScrews;
    TDBScrewConnectionlist FConnections;
    bool FHaveLengths = false;
    bool FHaveConnections = false;
    TToolFailure FFailure;
};
