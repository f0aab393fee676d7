// Throughput of the persistence framework's stream handling.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "PackedStream.h"

namespace {

// About 10 MB shaped like a serialised project: property frames with small integers, doubles
// of dimensions and loads, short UTF-16 names, and some values that vary at random.
const std::vector<uint8_t>& ListStreamLikeData() {
    // Built once, on the first call, and shared by both benchmarks, which call this before their
    // timed loops so that building the data is never measured.
    static const std::vector<uint8_t> data = [] {
        constexpr size_t kTarget = 10 * 1024 * 1024;
        static const char16_t* const kNames[] = {u"Ankerschiene", u"Profil",         u"Länge",
                                                 u"Randabstand",  u"Bemessungslast", u"Betonfestigkeit",
                                                 u"Schraube",     u"Achsabstand"};
        // The fixed seed repeats the same random sequence on every run, which keeps the size ratio
        // and the timings comparable.
        std::mt19937 rng(2024);
        TMemoryStream s;
        s.WriteValue<uint8_t>(1);
        s.WriteValue<uint32_t>(0x4EF4AD45);
        // The size is tested only between records, so the last record is always whole and the data
        // ends at or slightly above the target.
        for (int32_t id = 1; s.Size() < kTarget; ++id) {
            s.WriteValue<uint8_t>(0x0B);                           // short record
            s.WriteValue<uint8_t>(static_cast<uint8_t>(id % 17));  // kind
            s.WriteValue<int32_t>(id);
            s.WriteValue<uint8_t>(0);
            s.WriteValue<uint8_t>(0);
            s.WriteValue<double>(45000.0 + (rng() % 1000) / 1440.0);  // last update
            s.WriteValue<int16_t>(static_cast<int16_t>(id % 5));
            s.WriteValue<int32_t>(0);
            s.WriteValue<uint8_t>(0);
            // The ids cycle through four payloads: 4 gets a name, 5 a half-step double, 6 a small
            // integer and 7 a random double.
            switch (id % 4) {
                case 0: {
                    const std::u16string name = kNames[rng() % 8];
                    s.WriteValue<int32_t>(static_cast<int32_t>(name.size()));
                    // The length written before counts UTF-16 units, the write counts bytes:
                    // "Profil" stores 6 and then 12 bytes.
                    s.Write(name.data(), name.size() * 2);
                    s.WriteValue<int16_t>(-1);
                    break;
                }
                case 1:
                    s.WriteValue<double>(static_cast<double>(rng() % 4000) * 0.5);
                    break;
                case 2:
                    s.WriteValue<int32_t>(static_cast<int32_t>(rng() % 300));
                    break;
                default:
                    // Random mantissa bits give the packer values with little repetition, unlike
                    // the half steps above.
                    s.WriteValue<double>(std::generate_canonical<double, 53>(rng) * 1e4);
                    break;
            }
        }
        return ToByteVector(s.Bytes());
    }();
    return data;
}

void BM_Pack(benchmark::State& state) {
    const std::vector<uint8_t>& plain = ListStreamLikeData();
    for (auto _ : state) {
        // PackStream replaces the stream's content, so each pass needs a new stream of plain
        // bytes; setting it up counts towards the measured time.
        TMemoryStream s(plain);
        PackStream(s, true, u"");
        benchmark::DoNotOptimize(s.Memory());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
    const std::vector<uint8_t>& plain = ListStreamLikeData();
    TMemoryStream packedStream(plain);
    PackStream(packedStream, true, u"");
    const std::vector<uint8_t> packed = ToByteVector(packedStream.Bytes());
    // Packed size over plain size, so 0.25 would mean a quarter of the original; smaller is
    // better.
    state.counters["ratio"] = static_cast<double>(packed.size()) / static_cast<double>(plain.size());
    for (auto _ : state) {
        // Unpacking also works in place, hence a new packed stream for each pass.
        TMemoryStream s(packed);
        UnpackStream(s, u"");
        benchmark::DoNotOptimize(s.Memory());
    }
    // Measured against the unpacked size, the figure that matters when loading a file.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

}  // namespace
