#pragma once
// The reason text of a result code of the channel calculation library, in the user's language.

#include <cstdint>
#include <string>

// Codes 1 to 6 give the texts 1192 to 1197; the further codes (the bracket library, its load
// distribution, the bolt-connection catalogue, a damaged catalogue, a refused index or stream, an
// internal failure, an unavailable method or check, the worker time-out and a failed wait) give
// their text of the extension block. Any other code leaves Text empty.
void GetCalcErrorText(int32_t Code, std::string& Text);
// The text id of a code; 0 for a code without reason.
int32_t CalcErrorTextID(int32_t Code);
