#include "CalcErrorText.h"

#include "TextProvider.h"

namespace {

struct TCodeReason {
    int32_t Code;
    int32_t TextID;
};

// The channel calculation library's result codes and their reason texts.
constexpr TCodeReason kReasons[] = {
    {1, 1192},         // VRails.db missing
    {2, 1193},         // VScrews.db missing
    {3, 1194},         // VRailsLength.db missing
    {4, 1195},         // channel not in the catalogue
    {5, 1196},         // bolt not in the catalogue
    {6, 1197},         // channel length not in the catalogue
    {7, 29000201},     // bracket library missing or without calc
    {9, 29000202},     // bracket loads could not be distributed
    {12, 29000200},    // VScrewConnect.db missing
    {13, 29000001},    // a catalogue file is damaged
    {14, 29000002},    // result index out of range
    {15, 29000003},    // hand-over stream does not load
    {16, 29000004},    // internal failure of the calculation
    {17, 29000005},    // design method not available in this library
    {18, 29000007},    // checks the loads need are not available yet
    {1460, 29000203},  // workers timed out
    {-1, 29000204},    // waiting for the workers failed
};

}  // namespace

int32_t CalcErrorTextID(int32_t Code) {
    for (const TCodeReason& r : kReasons)
        if (r.Code == Code) return r.TextID;
    return 0;
}

void GetCalcErrorText(int32_t Code, std::string& Text) {
    const int32_t id = CalcErrorTextID(Code);
    Text = id != 0 ? GetRes(id) : std::string();
}
