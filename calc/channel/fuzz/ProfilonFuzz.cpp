// libFuzzer entry on the channel library's calc, with the contract of the hand-over: a non-zero
// code leaves the buffer exactly as it was passed; code 0 hands back a position that loads and
// holds no NaN. Any input must end in one of the two, never in a crash, a hang or an allocation
// the input does not justify. The bracket library is not loaded here (a bracket position answers
// ANK_PROFILON_BRACKET_LIBRARY); it has a fuzzer of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "ProfilonExport.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "ValueScan.h"

namespace {

TCalcSettings Settings() {
    TCalcSettings s;
    s.dataDir = ANKORADE_FUZZ_DATA_DIR;
    s.dllDir = "/nonexistent/";
    s.workerCount = 2;
    s.utilisationLimit = 100;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sinkInstalled = [] {
        SetUniListMessageSink([](const std::string&, TMsgDlgType, unsigned, int) { return 0; });
        return true;
    }();
    (void)sinkInstalled;
    const std::vector<uint8_t> input(data, data + size);
    TMemoryStream stream(input);
    THandoverBinding binding(stream);
    const int32_t code = CalcHandoverBuffer(binding.Buffer(), -1, Settings());
    binding.SyncStreamFromBuffer();
    if (code != ANK_PROFILON_OK) {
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
