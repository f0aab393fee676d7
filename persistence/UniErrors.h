#pragma once
// Failure reporting of the persistence framework. Every failure names an exception class and a
// text; with the module's message switches on (the default) the text goes to the message sink
// and the operation returns its failure value, with them off the exception is thrown. Nothing
// here ever talks to a screen: the program installs a sink that shows a box, libraries and tests
// install one that collects or ignores.

#include <functional>
#include <stdexcept>
#include <string>

class EUniListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EUniListIndexError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListReadError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListVersionError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};
class EUniListWriteError : public EUniListError {
  public:
    using EUniListError::EUniListError;
};

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgButton : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
// Results a sink returns, matching the buttons.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Receives a message and answers with the button "pressed".
using TUniListMessageSink =
    std::function<int(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx)>;

// Module-wide state, set once at start-up and only read afterwards.
struct TUniListSwitches {
    bool ErrorMessages = true;
    bool IndexMessages = true;
    bool ValueMessages = true;
    int PackMode = 1;
    int AccessCeiling = 8;  // akAll of TAccessKind
};
TUniListSwitches& UniListSwitches();

// Installs the sink; an empty function drops every message (the state of a library or test that
// installs nothing). Returns the previous sink.
TUniListMessageSink SetUniListMessageSink(TUniListMessageSink sink);

// Hands the message to the sink and returns its answer; 0 when no sink is set or the sink fails.
int ShowUniListMessage(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx = 0);

// Reports a failure by the module rule: message to the sink (error type, OK) when the
// error-message switch is on, else throws E with the text.
template <typename E>
void ReportUniListError(const std::string& text) {
    if (UniListSwitches().ErrorMessages) {
        ShowUniListMessage(text, TMsgDlgType::mtError, mbOK);
        return;
    }
    throw E(text);
}

// Passes when 0 <= index <= max; otherwise reports through the index-message switch.
bool CheckIndex(int index, int max);
