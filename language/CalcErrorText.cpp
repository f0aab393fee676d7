#include "CalcErrorText.h"

#include "CalcHandover.h"
#include "TextProvider.h"

namespace {

struct TCodeReason {
    int32_t Code;
    int32_t TextID;
};

// The channel calculation library's result codes and their reason texts. A result the library
// refuses (text 29000006) is no code: the run returns 0 and the refusal is marked on the result
// itself, so that text belongs to the result's row in the overview, not here.
constexpr TCodeReason kReasons[] = {
    {ANK_PROFILON_RAILS_FILE_MISSING, 1192},
    {ANK_PROFILON_SCREWS_FILE_MISSING, 1193},
    {ANK_PROFILON_RAILSLENGTH_FILE_MISSING, 1194},
    {ANK_PROFILON_RAIL_NOT_FOUND, 1195},
    {ANK_PROFILON_SCREW_NOT_FOUND, 1196},
    {ANK_PROFILON_LENGTH_NOT_FOUND, 1197},
    {ANK_PROFILON_BRACKET_LIBRARY, 29000201},
    {ANK_PROFILON_BRACKET_LIBRARY_DAMAGED, 29001401},
    {ANK_PROFILON_BRACKET_LIBRARY_UNCHECKED, 29003301},
    {ANK_KONSOLIX_LOAD_CASE_FAILED, 29000202},  // passed through from the bracket library
    {ANK_PROFILON_CONNECT_FILE_MISSING, 29000200},
    {ANK_PROFILON_CATALOGUE_DAMAGED, 29000001},
    {ANK_PROFILON_INDEX_OUT_OF_RANGE, 29000002},
    {ANK_PROFILON_STREAM_UNREADABLE, 29000003},
    {ANK_PROFILON_CALCULATION_ERROR, 29000004},
    {ANK_PROFILON_METHOD_NOT_AVAILABLE, 29000005},
    {ANK_PROFILON_CHECKS_NOT_AVAILABLE, 29000007},
    {ANK_PROFILON_EDGE_DISTANCES_MISSING, 29001000},
    {ANK_PROFILON_VALUE_NOT_FINITE, 29001300},
    {ANK_PROFILON_LENGTH_OUT_OF_RANGE, 29001301},
    {ANK_PROFILON_TOO_MANY_ANCHORS, 29001302},
    {ANK_PROFILON_TOO_MANY_LOADS, 29001303},
    {ANK_PROFILON_TOO_MANY_RESULTS, 29001304},
    {ANK_PROFILON_TOO_MANY_LOAD_POSITIONS, 29001305},
    {ANK_PROFILON_ANSWER_NOT_A_NUMBER, 29001306},
    {ANK_PROFILON_LOAD_OUT_OF_RANGE, 29001309},
    {ANK_KONSOLIX_VALUE_NOT_FINITE, 29001307},     // passed through from the bracket library
    {ANK_KONSOLIX_ANSWER_NOT_A_NUMBER, 29001308},  // passed through from the bracket library
    {ANK_PROFILON_WORKERS_TIMED_OUT, 29000203},
    {ANK_PROFILON_WAIT_FAILED, 29000204},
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
