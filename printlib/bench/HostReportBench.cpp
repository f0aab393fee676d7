// A host's report with one long table, through the exports as a host calls them: the request
// list read, the pipeline built, every record laid out and the archive written.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "DrukkorExports.h"
#include "MemoryStream.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "ReportArchive.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// An in-memory stream for the exports: the functions below receive it as the untyped context
// pointer and share its one position for reading and writing.
struct Buffer {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
};
int64_t Position(void* c) { return static_cast<Buffer*>(c)->pos; }
int32_t SetPosition(void* c, int64_t p) { return static_cast<Buffer*>(c)->pos = p, 0; }
int64_t Size(void* c) { return static_cast<int64_t>(static_cast<Buffer*>(c)->bytes.size()); }
// Delivers what is left at most: with 10 bytes, position 8 and a count of 5 it copies 2 and
// returns 2. At or behind the end it returns 0 and the position stays.
int64_t Read(void* c, void* buffer, int64_t count) {
    auto* b = static_cast<Buffer*>(c);
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(count, Size(c) - b->pos));
    if (n > 0) std::memcpy(buffer, b->bytes.data() + b->pos, static_cast<size_t>(n));
    b->pos += n;
    return n;
}
// Grows the buffer only when the write reaches past its end, so overwriting in the middle keeps
// the bytes behind it. A write that starts behind the end leaves zeros in the gap, as resize fills
// them in.
int64_t Write(void* c, const void* buffer, int64_t count) {
    auto* b = static_cast<Buffer*>(c);
    if (b->bytes.size() < static_cast<size_t>(b->pos + count))
        b->bytes.resize(static_cast<size_t>(b->pos + count));
    std::memcpy(b->bytes.data() + b->pos, buffer, static_cast<size_t>(count));
    b->pos += count;
    return count;
}
// Leaves the position alone, even when it then lies behind the new end.
int32_t Truncate(void* c, int64_t size) {
    return static_cast<Buffer*>(c)->bytes.resize(static_cast<size_t>(size)), 0;
}

std::vector<uint8_t> Saved(TUniversalList& list) {
    TMemoryStream stream;
    list.SaveTo_ExternMemoryStream(stream, false, u"", 0);
    return ToByteVector(stream.Bytes());
}

// Ids count from 1 in order of addition. The child list is prepared here so that callers can use
// ChildList() without a null check.
TUniversalObject* KitItem(TUniversalList& list, const std::string& kit) {
    TUniversalObject* item = list.NewItem(list.Count() + 1, 0, 0, kit);
    item->PrepareChildList();
    return item;
}

// The master's page words.
std::vector<uint8_t> MasterValues() {
    TUniversalList values;
    TUniversalObject* master = KitItem(values, "Master");
    for (const auto& [component, text] :
         {std::pair{"Footer_LanguageSeite", "Page"}, {"Footer_LanguageVon", "of"}}) {
        TUniversalObject* value =
            master->ChildList()->NewItem(master->ChildList()->Count() + 1, 0, 0, component);
        SetShortProp_Text(value, text, 1);
    }
    return Saved(values);
}

// A table of `records` rows in one column.
std::vector<uint8_t> LongTable(int records) {
    TUniversalList requests;
    TUniversalObject* kit = KitItem(requests, "KPZ");
    TUniversalObject* request = kit->ChildList()->NewItem(1, 0, 0, "SubReport_TabelleAusschreibung");
    TUniversalObject* column = request->PrepareChildList()->NewItem(1, 0, 0, "TabelleAusschreibung_F1");
    // The property with id -1 declares the column; being a text, it makes the field a string
    // field.
    SetShortProp_Text(column, "", -1);
    // Appended, not set by id: setting searches the column for the id, which would make building
    // the list quadratic.
    column->ShortProps()->ReserveCapacity(records + 1);
    // Ids run from 0 to records - 1 in rising order, one per record. For 2000 records the column
    // ends up with 2001 properties, which the pipeline counts as 2000 records.
    for (int r = 0; r < records; ++r) {
        TPropertyObject_Short* value = column->ShortProps()->NewItem(nullptr, pkText);
        value->SetID(r);
        // The cast relies on NewItem having been asked for pkText just above.
        static_cast<TPr_Text_Short*>(value)->SetValue_Text("Pos " + std::to_string(r));
    }
    return Saved(requests);
}

// Rewinds first, so that an export reads its input from the first byte. The stream structure lives
// only for this call, and the export's result is passed on, with 0 taken as success by the
// benchmark.
int32_t Call(int32_t (*exportFn)(DrukkorStream*), Buffer& buffer) {
    buffer.pos = 0;
    DrukkorStream stream{&buffer, Position, SetPosition, Size, Read, Write, Truncate};
    return exportFn(&stream);
}

// With ANKORADE_BENCH_ARCHIVE_DIR set, the last archive of each size is written there, so that the
// archives of two builds can be compared byte for byte.
void KeepArchive(const std::vector<uint8_t>& archive, int64_t records) {
    const char* dir = std::getenv("ANKORADE_BENCH_ARCHIVE_DIR");
    if (dir == nullptr || archive.empty()) return;
    std::ofstream file(std::string(dir) + "/longtable-" + std::to_string(records) + ".archive",
                       std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
}

// The table came out whole: its last row is on the archive's last page.
bool EndsWithRow(const std::vector<uint8_t>& archive, int64_t row) {
    // Reading the archive back through the library's own reader also checks its structure, since a
    // damaged one gives an error instead of a document. The row's text has to be the whole text of
    // one run: for 2000 records the last row is number 1999, so "Pos 1999" is looked for.
    TMemoryStream stream;
    stream.Assign(archive);
    report::Document document;
    if (drukkor::ReadReportArchive(stream, document) != drukkor::TArchiveError::None ||
        document.pages.empty())
        return false;
    const QString last = QString("Pos %1").arg(row);
    for (const report::PageItem& item : document.pages.back().items)
        for (const report::TextRun& run : item.runs)
            if (run.text == last) return true;
    return false;
}

// Both inputs are built once before the timed loop, and the check of the result comes after it, so
// neither counts towards the measured time.
void BM_HostReportLongTable(benchmark::State& state) {
    const std::vector<uint8_t> values = MasterValues();
    const std::vector<uint8_t> table = LongTable(static_cast<int>(state.range(0)));
    size_t archiveBytes = 0;
    std::vector<uint8_t> lastArchive;
    for (auto _ : state) {
        // Each round works on fresh copies of the inputs and an empty report buffer, so no round
        // sees positions or bytes left by the one before. The copying is part of the measured
        // time.
        Buffer valueBuffer{values}, tableBuffer{table}, report;
        // The order matters: the static values and the pipelines have to be in place before the
        // report is made from them. The first failing call stops the chain.
        if (Call(drukkor::ExportAssignStaticValues, valueBuffer) != 0 ||
            Call(drukkor::ExportCreatePipelines, tableBuffer) != 0 ||
            Call(drukkor::ExportGetReport, report) != 0) {
            state.SkipWithError("the report failed");
            break;
        }
        // The size is taken before the next line moves the bytes out of the buffer.
        archiveBytes = report.bytes.size();
        lastArchive = std::move(report.bytes);
    }
    state.counters["archive_bytes"] = static_cast<double>(archiveBytes);
    // Written before the check below, so an archive that fails it is still there to look at.
    KeepArchive(lastArchive, state.range(0));
    if (!lastArchive.empty() && !EndsWithRow(lastArchive, state.range(0) - 1))
        state.SkipWithError("the table was cut short");
}
BENCHMARK(BM_HostReportLongTable)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out by hand so that the library is shut down after the last benchmark and before the
// process's static objects are destroyed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    drukkor::ShutdownLibrary();
    return 0;
}
