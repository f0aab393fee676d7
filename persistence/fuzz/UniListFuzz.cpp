// libFuzzer entry: the list loader must answer any byte string with a result code, never a crash,
// an out-of-bounds access or an allocation the input does not justify.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MemoryStream.h"
#include "UniErrors.h"
#include "UniversalList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sinkInstalled = [] {
        SetUniListMessageSink([](const std::string&, TMsgDlgType, unsigned, int) { return 0; });
        return true;
    }();
    (void)sinkInstalled;
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    TUniversalList list;
    list.LoadFrom_ExternMemoryStream(stream, u"", true);
    if (list.LastLoadResult() != 0) {
        // The password the seed corpus's protected stream was written with, so that the
        // deciphering stage is reached too.
        TMemoryStream protectedStream(std::vector<uint8_t>(data, data + size));
        list.LoadFrom_ExternMemoryStream(protectedStream, u"fuzz", true);
    }
    if (list.LastLoadResult() == 0) {
        TMemoryStream again;
        list.SaveTo_ExternMemoryStream(again, true, u"", 0);
    }
    return 0;
}
