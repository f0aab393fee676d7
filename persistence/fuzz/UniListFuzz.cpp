// libFuzzer entry: the list loader must answer any byte string with a result code, never a crash,
// an out-of-bounds access or an allocation the input does not justify; and what loads must save
// into bytes that load again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "MemoryStream.h"
#include "UniErrors.h"
#include "UniversalList.h"

namespace {

// The salt that the seed corpus's protected stream (tree_v17_password, password "fuzz") begins
// with. Only inputs grown from that seed are loaded with the password: deriving the key costs as
// much as thousands of plain loads.
constexpr uint8_t kSeedSalt[16] = {0x08, 0x69, 0x47, 0xe7, 0xa7, 0xde, 0x65, 0xc2,
                                   0x83, 0xe0, 0x1e, 0xcc, 0x28, 0xfa, 0x21, 0xd5};

bool GrownFromProtectedSeed(const uint8_t* data, size_t size) {
    return size >= sizeof kSeedSalt && std::memcmp(data, kSeedSalt, sizeof kSeedSalt) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sinkInstalled = [] {
        SetUniListMessageSink([](const std::string&, TMsgDlgType, unsigned, int) { return 0; });
        return true;
    }();
    (void)sinkInstalled;
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    TUniversalList list;
    list.LoadFrom_ExternMemoryStream(stream, u"", true);
    if (list.LastLoadResult() != 0 && GrownFromProtectedSeed(data, size)) {
        TMemoryStream protectedStream(std::vector<uint8_t>(data, data + size));
        list.LoadFrom_ExternMemoryStream(protectedStream, u"fuzz", true);
    }
    if (list.LastLoadResult() == 0) {
        TMemoryStream again;
        // What loads saves into bytes that load again: a save that the loader refuses would turn
        // a project that opened into one that no longer does.
        if (!list.SaveTo_ExternMemoryStream(again, true, u"", 0)) __builtin_trap();
        TMemoryStream saved(again.Bytes());
        TUniversalList back;
        back.LoadFrom_ExternMemoryStream(saved, u"", true);
        if (back.LastLoadResult() != 0) __builtin_trap();
    }
    return 0;
}
