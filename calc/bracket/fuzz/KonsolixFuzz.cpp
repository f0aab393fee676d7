// libFuzzer entry on the bracket library's calc, with the contract of its export: on 0 and on
// ANK_KONSOLIX_LOAD_CASE_FAILED the buffer holds a position that loads and holds no NaN; on every
// other code the buffer is exactly as it was passed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "KonsolixCalc.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "ValueScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sinkInstalled = [] {
        SetUniListMessageSink([](const std::string&, TMsgDlgType, unsigned, int) { return 0; });
        return true;
    }();
    (void)sinkInstalled;
    const std::vector<uint8_t> input(data, data + size);
    TMemoryStream stream(input);
    THandoverBinding binding(stream);
    const int32_t code = CalcBracketHandover(binding.Buffer());
    binding.SyncStreamFromBuffer();
    if (code != ANK_HANDOVER_OK && code != ANK_KONSOLIX_LOAD_CASE_FAILED) {
        if (stream.Bytes() != input) __builtin_trap();
        return 0;
    }
    TMemoryStream answer(stream.Bytes());
    TUniversalList list;
    TPosition position;
    position.Initialize(list.NewItem(nullptr, 0, "Position"));
    if (!position.LoadFromStream(answer)) __builtin_trap();
    if (HasBadValueInTree(*position.UO(), TValueTest::NaN)) __builtin_trap();
    return 0;
}
