#include "KonsolixCalc.h"

#include "HandoverStream.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "UniversalList.h"
#include "ValueScan.h"
#include "calc_Bracket.h"

namespace {

int32_t Calculate(AnkHandoverBuffer* stream) {
    TMemoryStream in;
    if (!ReadHandoverBuffer(stream, in)) return ANK_KONSOLIX_STREAM_UNREADABLE;

    TUniversalList list;
    TPosition position;
    position.Initialize(list.NewItem(0, 0, 0, "Position"));
    if (!position.LoadFromStream(in)) return ANK_KONSOLIX_STREAM_UNREADABLE;
    // Every comparison with NaN is false: a NaN load would pass every bound of the plate analysis.
    if (HasNonFiniteInput(position)) return ANK_KONSOLIX_VALUE_NOT_FINITE;

    const int code = TKonsolix().Calc(&position);
    if (code != ANK_HANDOVER_OK && code != ANK_KONSOLIX_LOAD_CASE_FAILED) return code;
    if (HasBadValueInTree(*position.UO(), TValueTest::NaN)) return ANK_KONSOLIX_ANSWER_NOT_A_NUMBER;

    // The answer is complete before the buffer is touched: a failed write leaves it as it was.
    TMemoryStream out;
    if (!position.SaveToStream(out) || !WriteHandoverBuffer(stream, out)) return ANK_KONSOLIX_FAILED;
    return code;
}

}  // namespace

int32_t CalcBracketHandover(AnkHandoverBuffer* stream) {
    try {
        return Calculate(stream);
    } catch (...) {
        return ANK_KONSOLIX_FAILED;
    }
}
