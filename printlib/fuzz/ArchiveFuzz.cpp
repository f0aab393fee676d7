// libFuzzer entry: whatever bytes claim to be a report archive, the reader answers with a
// document or an error, never a crash, an out-of-bounds access or an unjustified allocation.

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MemoryStream.h"
#include "ReportArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 3;
    static char arg0[] = "archive_fuzz", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication app(argc, argv);  // pictures are decoded through Qt
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    report::Document document;
    const drukkor::TArchiveError error = drukkor::ReadReportArchive(stream, document);
    if (error != drukkor::TArchiveError::None && !document.pages.empty()) __builtin_trap();
    return 0;
}
