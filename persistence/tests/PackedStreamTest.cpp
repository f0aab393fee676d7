#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Lzhuf.h"
#include "Lzrw1.h"
#include "PackThreads.h"
#include "PackedStream.h"
#include "UniErrors.h"

namespace packed_stream_test {

namespace {

using PackedStreamBytes = std::vector<uint8_t>;

const std::string kStepFailedPrefix =
    "Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.\r\n";

PackedStreamBytes RandomBytes(size_t n, unsigned seed = 7) {
    std::mt19937 rng(seed);
    PackedStreamBytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// Record-like content: repeated short texts with a running number, now and then a long run.
PackedStreamBytes RepetitiveBytes(size_t n) {
    PackedStreamBytes b;
    b.reserve(n);
    for (unsigned i = 0; b.size() < n; ++i) {
        const std::string rec = "Ankerschiene 52/34 Nr. " + std::to_string(i % 97) + ";";
        b.insert(b.end(), rec.begin(), rec.end());
        if (i % 13 == 0) b.insert(b.end(), 40, 0x00);
    }
    b.resize(n);
    return b;
}

void PutU32(PackedStreamBytes& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void PutU16(PackedStreamBytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
PackedStreamBytes Concat(PackedStreamBytes a, const PackedStreamBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

PackedStreamBytes Packed(const PackedStreamBytes& plain) {
    TMemoryStream s(plain);
    PackStream(s, true, u"");
    return ToByteVector(s.Bytes());
}

PackedStreamBytes LzhContainer(const PackedStreamBytes& plain, uint32_t declaredSize) {
    PackedStreamBytes c;
    PutU32(c, kLzhContainerId);
    PutU32(c, declaredSize);
    return Concat(c, LzhufEncode(plain.data(), plain.size()));
}

// The chunk lengths of an LZRW1-KH container, read independently of the unpacker.
std::vector<size_t> ChunkLengths(const PackedStreamBytes& packed) {
    std::vector<size_t> lengths;
    for (size_t p = 8; p + 2 <= packed.size();) {
        const size_t l = packed[p] | (packed[p + 1] << 8);
        lengths.push_back(l);
        p += 2 + l;
    }
    return lengths;
}

std::string RowName(std::string name) {
    for (auto& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// ---------------------------------------------------------------------------------------------
// Round trips through the LZRW1-KH container.

struct RoundTripRow {
    const char* name;
    size_t size;
    bool random;
};

void PrintTo(const RoundTripRow& row, std::ostream* os) { *os << row.name; }

class PackRoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(PackRoundTrip, UnpacksToTheOriginal) {
    const RoundTripRow& row = GetParam();
    const PackedStreamBytes plain = row.random ? RandomBytes(row.size) : RepetitiveBytes(row.size);

    TMemoryStream s(plain);
    PackStream(s, true, u"");
    EXPECT_EQ(s.Position(), s.Size());
    const PackedStreamBytes packed = ToByteVector(s.Bytes());
    ASSERT_GE(packed.size(), 8u);
    EXPECT_EQ(std::memcmp(packed.data(), "WRZL", 4), 0);
    EXPECT_EQ(packed[4] | (packed[5] << 8) | (packed[6] << 16) | (uint32_t{packed[7]} << 24), row.size);

    // One chunk per started block, plus one for an empty block when the size is a multiple.
    const std::vector<size_t> chunks = ChunkLengths(packed);
    EXPECT_EQ(chunks.size(), row.size / 32768 + 1);
    for (size_t l : chunks) EXPECT_LE(l, 32768u + 16u);
    if (!row.random && row.size >= 1000) {
        EXPECT_LT(packed.size(), row.size / 2);
    }

    s.SetPosition(17);
    UnpackStream(s, u"");
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(s.Bytes(), plain);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackRoundTrip,
                         testing::Values(RoundTripRow{"empty", 0, true}, RoundTripRow{"one byte", 1, true},
                                         RoundTripRow{"block minus one, random", 32767, true},
                                         RoundTripRow{"block minus one, repetitive", 32767, false},
                                         RoundTripRow{"one block, random", 32768, true},
                                         RoundTripRow{"one block, repetitive", 32768, false},
                                         RoundTripRow{"block plus one, random", 32769, true},
                                         RoundTripRow{"block plus one, repetitive", 32769, false},
                                         RoundTripRow{"two blocks, random", 65536, true},
                                         RoundTripRow{"two blocks, repetitive", 65536, false},
                                         RoundTripRow{"100000, random", 100000, true},
                                         RoundTripRow{"100000, repetitive", 100000, false},
                                         // buffers of a mapping of their own, on huge pages
                                         RoundTripRow{"1.5 MB, random", 1500000, true},
                                         RoundTripRow{"3 MB and a bit, repetitive", 3 * 1048576 + 5, false}),
                         [](const auto& info) { return RowName(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Framing and pass-through.

TEST(PackedStream, ExactBlockEndsWithAChunkForAnEmptyBlock) {
    const PackedStreamBytes packed = Packed(RepetitiveBytes(32768));
    const std::vector<size_t> chunks = ChunkLengths(packed);
    ASSERT_EQ(chunks.size(), 2u);
    const size_t second = 8 + 2 + chunks[0];
    EXPECT_EQ(second + 2 + chunks[1], packed.size());
    PackedStreamBytes block(kLzrw1BlockSize + kLzrw1DecodeSlack);
    EXPECT_EQ(Lzrw1Decompress(packed.data() + second + 2, chunks[1], block.data()), std::optional<size_t>(0));
}

TEST(PackedStream, SmallListStreamPacksIntoHeadAndOneChunk) {
    PackedStreamBytes plain = {0x01, 0x45, 0xAD, 0xF4, 0x4E};
    plain.resize(88, 0x00);
    const PackedStreamBytes packed = Packed(plain);
    const std::vector<size_t> chunks = ChunkLengths(packed);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(packed.size(), 8 + 2 + chunks[0]);
    TMemoryStream s(packed);
    UnpackStream(s, u"");
    EXPECT_EQ(s.Bytes(), plain);
}

TEST(PackedStream, WithoutPackerOrPasswordTheStreamStaysAsItIs) {
    const PackedStreamBytes plain = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x11};
    TMemoryStream s(plain);
    PackStream(s, false, u"");
    EXPECT_EQ(s.Bytes(), plain);
    EXPECT_EQ(s.Position(), plain.size());
}

TEST(PackedStream, ListStreamPassesUnpackingUnchanged) {
    for (const PackedStreamBytes& plain : {PackedStreamBytes{0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x11, 0x00}, PackedStreamBytes{0x57, 0x52}, PackedStreamBytes{}}) {
        TMemoryStream s(plain);
        s.SetPosition(s.Size());
        UnpackStream(s, u"");
        EXPECT_EQ(s.Bytes(), plain);
        EXPECT_EQ(s.Position(), 0u);
    }
}

// Hand-built chunk: control word 0x6000 governs a literal 'a', a copy of 3 from offset 1
// ("aaa") and a run of 0 + 16 'b': 4 + 16 = 20 bytes.
TEST(PackedStream, DecodesHandBuiltChunkWithEveryItemKind) {
    PackedStreamBytes c;
    PutU32(c, kLzrw1ContainerId);
    PutU32(c, 20);
    PutU16(c, 10);
    c = Concat(c, {0x00, 0x60, 0x00, 'a', 0x00, 0x10, 0x00, 0x00, 0x00, 'b'});
    TMemoryStream s(c);
    UnpackStream(s, u"");
    EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "aaaa" + std::string(16, 'b'));
}

// ---------------------------------------------------------------------------------------------
// The LZH container (read only).

// Hand calculation: in the initial code tree leaf 65 ('A') sits at depth 9 on the path
// 1 1 1 0 0 1 1 0 1 from the root (node n > 313 has the sons 2 (n - 314) and 2 (n - 314) + 1),
// so "A" codes as E6 80.
TEST(PackedStream, DecodesHandBuiltLzhContainer) {
    TMemoryStream s(PackedStreamBytes{0x21, 0x48, 0x5A, 0x4C, 0x01, 0x00, 0x00, 0x00, 0xE6, 0x80});
    UnpackStream(s, u"");
    EXPECT_EQ(s.Bytes(), PackedStreamBytes{'A'});
}

struct LzhRow {
    const char* name;
    std::function<PackedStreamBytes()> make;
};

void PrintTo(const LzhRow& row, std::ostream* os) { *os << row.name; }

class PackedStreamLzh : public testing::TestWithParam<LzhRow> {};

TEST_P(PackedStreamLzh, UnpacksToTheOriginal) {
    const PackedStreamBytes plain = GetParam().make();
    TMemoryStream s(LzhContainer(plain, static_cast<uint32_t>(plain.size())));
    UnpackStream(s, u"");
    EXPECT_EQ(s.Position(), 0u);
    EXPECT_EQ(s.Bytes(), plain);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PackedStreamLzh,
                         testing::Values(LzhRow{"empty", [] { return PackedStreamBytes{}; }},
                                         LzhRow{"one byte", [] { return PackedStreamBytes{'x'}; }},
                                         LzhRow{"random 20000", [] { return RandomBytes(20000); }},
                                         // more than 32768 symbols: the code tree is rebuilt on the way
                                         LzhRow{"repetitive 300000", [] { return RepetitiveBytes(300000); }},
                                         LzhRow{"random 70000", [] { return RandomBytes(70000, 3); }}),
                         [](const auto& info) { return RowName(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Damaged input: always a read error, never a crash, the caller's stream untouched.

struct DamageRow {
    const char* name;
    std::function<PackedStreamBytes()> make;
};

void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }

class PackedStreamDamage : public testing::TestWithParam<DamageRow> {};

TEST_P(PackedStreamDamage, IsAReadError) {
    const PackedStreamBytes input = GetParam().make();
    TMemoryStream s(input);
    try {
        UnpackStream(s, u"");
        FAIL() << "no error";
    } catch (const EUniListReadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(kStepFailedPrefix, 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), kStepFailedPrefix.size());
    }
    EXPECT_EQ(s.Bytes(), input);
}

PackedStreamBytes Lzrw1Head(uint32_t size) {
    PackedStreamBytes c;
    PutU32(c, kLzrw1ContainerId);
    PutU32(c, size);
    return c;
}

PackedStreamBytes WithSize(PackedStreamBytes packed, uint32_t size) {
    for (int k = 0; k < 4; ++k) packed[4 + k] = static_cast<uint8_t>(size >> (8 * k));
    return packed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackedStreamDamage,
    testing::Values(
        DamageRow{"truncated head", [] { return PackedStreamBytes{0x57, 0x52, 0x5A, 0x4C, 0x05, 0x00}; }},
        DamageRow{"head without chunk", [] { return Lzrw1Head(0); }},
        DamageRow{"truncated chunk",
                  [] {
                      PackedStreamBytes b = Packed(RandomBytes(5000));
                      b.pop_back();
                      return b;
                  }},
        DamageRow{"chunk length 32785",
                  [] {
                      PackedStreamBytes c = Lzrw1Head(32784);
                      PutU16(c, 32785);
                      c.push_back(0x80);
                      return Concat(c, PackedStreamBytes(32784, 0x41));
                  }},
        DamageRow{"stored chunk longer than a block",
                  [] {
                      PackedStreamBytes c = Lzrw1Head(32769);
                      PutU16(c, 32770);
                      c.push_back(0x80);
                      return Concat(c, PackedStreamBytes(32769, 0x41));
                  }},
        // literal-free chunk whose first item copies from offset 1 at output position 0
        DamageRow{"back-reference before the start",
                  [] {
                      return Concat(Lzrw1Head(6), PackedStreamBytes{0x05, 0x00, 0x00, 0x80, 0x00, 0x00, 0x13});
                  }},
        // nine runs of 4111 bytes exceed the 32768 of a block
        DamageRow{"runs past the block",
                  [] {
                      PackedStreamBytes body = {0x00, 0xFF, 0x80};
                      for (int k = 0; k < 9; ++k) body = Concat(body, {0x00, 0x0F, 0xFF, 0x41});
                      PackedStreamBytes c = Lzrw1Head(9 * 4111);
                      PutU16(c, static_cast<uint16_t>(body.size()));
                      return Concat(c, body);
                  }},
        DamageRow{"lying unpacked size 0x7FFFFFFF",
                  [] { return WithSize(Packed(RepetitiveBytes(3000)), 0x7FFFFFFF); }},
        DamageRow{"unpacked size too small", [] { return WithSize(Packed(RepetitiveBytes(3000)), 2999); }},
        DamageRow{"unpacked size too large", [] { return WithSize(Packed(RepetitiveBytes(3000)), 3001); }},
        DamageRow{"missing closing chunk",
                  [] {
                      PackedStreamBytes b = Packed(RandomBytes(32768));
                      b.resize(b.size() - 3);  // the empty block's chunk: 01 00 80
                      return b;
                  }},
        DamageRow{"bytes after the last chunk", [] { return Concat(Packed(RepetitiveBytes(100)), {0x00}); }},
        DamageRow{
            "garbage after the id",
            [] { return PackedStreamBytes{0x57, 0x52, 0x5A, 0x4C, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78}; }},
        // 16 literals, then a control word that governs nothing
        DamageRow{"bare control word",
                  [] {
                      PackedStreamBytes c = Lzrw1Head(16);
                      PutU16(c, 3 + 16 + 2);
                      c = Concat(c, {0x00, 0x00, 0x00});
                      c.insert(c.end(), 16, 'z');
                      return Concat(c, {0x00, 0x00});
                  }},
        DamageRow{"LZH cut short",
                  [] { return PackedStreamBytes{0x21, 0x48, 0x5A, 0x4C, 0x01, 0x00, 0x00, 0x00, 0xE6}; }},
        DamageRow{"LZH lying unpacked size", [] { return LzhContainer(RepetitiveBytes(5000), 0x7FFFFFFF); }},
        DamageRow{"LZH truncated head",
                  [] {
                      return PackedStreamBytes{0x21, 0x48, 0x5A, 0x4C, 0x01};
                  }}),
    [](const auto& info) { return RowName(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Password stage.

TEST(PackedStream, PasswordRoundTripsWithAndWithoutPacker) {
    PackedStreamBytes plain = {0x01, 0x45, 0xAD, 0xF4, 0x4E};
    plain = Concat(plain, RepetitiveBytes(5000));
    for (bool usePacker : {true, false}) {
        TMemoryStream s(plain);
        PackStream(s, usePacker, u"Schlüssel");
        EXPECT_EQ(s.Position(), s.Size());
        EXPECT_NE(s.Bytes(), plain);
        UnpackStream(s, u"Schlüssel");
        EXPECT_EQ(s.Position(), 0u);
        EXPECT_EQ(s.Bytes(), plain) << "usePacker " << usePacker;
    }
}

TEST(PackedStream, AWrongPasswordLeavesTheStreamAsItWasForTheHeaderCheck) {
    TMemoryStream s(Concat({0x01, 0x45, 0xAD, 0xF4, 0x4E}, RepetitiveBytes(500)));
    PackStream(s, true, u"richtig");
    const PackedStreamBytes enciphered = ToByteVector(s.Bytes());
    UnpackStream(s, u"falsch");
    EXPECT_EQ(s.Bytes(), enciphered);
    EXPECT_EQ(s.Position(), 0u);
    const PackedStreamBytes plain = Concat({0x01, 0x45, 0xAD, 0xF4, 0x4E}, RepetitiveBytes(50));
    TMemoryStream unprotected(plain);
    UnpackStream(unprotected, u"richtig");
    EXPECT_EQ(unprotected.Bytes(), plain);
}

// ---------------------------------------------------------------------------------------------
// Packing while the stream is written: the same bytes as packing the finished stream, whatever
// the pieces, the drains in between, the room a writer sizes ahead and the thread count.

struct StreamingRow {
    const char* name;
    size_t size;
    bool random;  // incompressible: every block is stored (chunks longer than the block)
    size_t piece;  // bytes written between two drains (cycled with a few odd lengths)
    bool sizedAhead;  // the writer grows the stream with zeros before it writes, as number lists do
    int threads;
    const char16_t* password;
};

void PrintTo(const StreamingRow& row, std::ostream* os) { *os << row.name; }

class StreamingPack : public testing::TestWithParam<StreamingRow> {};

TEST_P(StreamingPack, GivesTheBytesOfPackingTheWholeStream) {
    const StreamingRow& row = GetParam();
    const PackedStreamBytes plain = row.random ? RandomBytes(row.size) : RepetitiveBytes(row.size);

    TMemoryStream s;
    size_t largestHeld = 0;
    {
        TStreamingPack pack(s, {row.threads, nullptr, nullptr}, row.size);
        const size_t pieces[] = {row.piece, 1, 7, row.piece * 3 + 5};
        for (size_t at = 0, k = 0; at < plain.size(); ++k) {
            const size_t n = std::min(pieces[k % 4], plain.size() - at);
            if (row.sizedAhead) s.SetSize(s.Position() + n + 100);
            s.Write(plain.data() + at, n);
            at += n;
            TStreamingPack::DrainActive(s);
            largestHeld = std::max(largestHeld, s.Size());
        }
        s.SetSize(s.Position());
        EXPECT_EQ(pack.Dropped() + s.Size(), plain.size());
        pack.Finish(row.password);
    }
    EXPECT_EQ(s.Position(), s.Size());

    TMemoryStream whole(plain);
    PackStream(whole, true, row.password);
    // Enciphering salts at random, so with a password only the length can be the same.
    if (std::u16string(row.password).empty())
        EXPECT_EQ(s.Bytes(), whole.Bytes());
    else
        EXPECT_EQ(s.Size(), whole.Size());
    // What the memory is for: never much more than a drain's worth unpacked at a time.
    EXPECT_LE(largestHeld, TStreamingPack::Window() + (row.piece * 3 + 5) + 100);

    UnpackStream(s, row.password);
    EXPECT_EQ(s.Bytes(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, StreamingPack,
    testing::Values(StreamingRow{"small, no drain", 1000, false, 100, false, 1, u""},
                    StreamingRow{"empty", 0, false, 100, false, 1, u""},
                    StreamingRow{"40 whole blocks, one thread", 40 * 32768, false, 4096, false, 1, u""},
                    StreamingRow{"40 whole blocks, four threads", 40 * 32768, false, 4096, false, 4, u""},
                    StreamingRow{"3 MB, one thread", 3'000'000, false, 20000, false, 1, u""},
                    StreamingRow{"3 MB, five threads", 3'000'000, false, 20000, false, 5, u""},
                    StreamingRow{"3 MB in large pieces, three threads", 3'000'000, false, 900'000, false, 3, u""},
                    StreamingRow{"2 MB stored blocks, three threads", 2'000'000, true, 30000, false, 3, u""},
                    StreamingRow{"2 MB sized ahead, two threads", 2'000'000, false, 5000, true, 2, u""},
                    StreamingRow{"1.5 MB with password, two threads", 1'500'000, false, 10000, false, 2,
                                 u"Schlüssel"}),
    [](const auto& info) { return RowName(info.param.name); });

TEST(StreamingPack, DrainsOnlyItsOwnStream) {
    const PackedStreamBytes plain = RepetitiveBytes(3'000'000);
    TMemoryStream packed, other(plain);
    other.SetPosition(other.Size());
    TStreamingPack pack(packed, {2, nullptr, nullptr}, 0);
    TStreamingPack::DrainActive(other);
    EXPECT_EQ(other.Bytes(), plain);
    EXPECT_EQ(pack.Dropped(), 0u);
}

// A pack made without the size asks for it at each drain until the caller knows it, then no more;
// the bytes are the same either way.
TEST(StreamingPack, AsksForTheSizeUntilItIsKnown) {
    const PackedStreamBytes plain = RepetitiveBytes(6'000'000);
    int asked = 0;
    TMemoryStream s;
    {
        TStreamingPack pack(s, {4, nullptr, [&]() -> size_t { return ++asked < 3 ? 0 : plain.size(); }},
                            TStreamingPack::Window());
        for (size_t at = 0; at < plain.size(); at += 40000) {
            s.Write(plain.data() + at, std::min<size_t>(40000, plain.size() - at));
            TStreamingPack::DrainActive(s);
        }
        pack.Finish(u"");
    }
    EXPECT_EQ(asked, 3);
    TMemoryStream whole(plain);
    PackStream(whole, true, u"");
    EXPECT_EQ(s.Bytes(), whole.Bytes());
}

// A save that fails half-way drops its pack while the helpers may still code the last drain's
// blocks: the pack waits for them before the blocks go.
TEST(StreamingPack, ADroppedPackWaitsForTheBlocksInHand) {
    const PackedStreamBytes plain = RepetitiveBytes(3'000'000);
    for (int round = 0; round < 20; ++round) {
        TMemoryStream s;
        TStreamingPack pack(s, {4, nullptr, nullptr}, plain.size());
        for (size_t at = 0; at < plain.size() / 2; at += 50000) {
            s.Write(plain.data() + at, 50000);
            TStreamingPack::DrainActive(s);
        }
        EXPECT_GT(pack.Dropped(), 0u);
    }
}

// The work for large streams starts once, at the first drain, and never for a stream that fits
// into one.
TEST(StreamingPack, StartsTheWorkForLargeStreamsOnceAndOnlyForThem) {
    // A drain codes once a megabyte (32 blocks) is held.
    for (const size_t size : {size_t{1000}, size_t{32 * 32768 - 1}, size_t{3'000'000}}) {
        const PackedStreamBytes plain = RepetitiveBytes(size);
        int started = 0;
        TMemoryStream s;
        TStreamingPack pack(s, {2, [&] { ++started; }, nullptr}, size);
        for (size_t at = 0; at < size; at += 5000) {
            s.Write(plain.data() + at, std::min<size_t>(5000, size - at));
            TStreamingPack::DrainActive(s);
        }
        pack.Finish(u"");
        EXPECT_EQ(started, size > 32 * 32768 ? 1 : 0) << size;
    }
}

// Helpers a caller lends (threads of its own underneath), counting the rounds handed to them and
// the round still outstanding.
class CountingHelpers final : public IPackHelpers {
  public:
    explicit CountingHelpers(int threads) : threads_(threads) {}
    void Run(size_t parts, const std::function<void(size_t)>& part) override {
        ++rounds;
        threads_.Run(parts, part);
    }
    void Start(size_t parts, std::function<void(size_t)> part) override {
        ++rounds;
        outstanding = true;
        threads_.Start(parts, std::move(part));
    }
    void Finish() override {
        threads_.Finish();
        outstanding = false;
    }
    size_t Helpers() const override { return threads_.Helpers(); }
    int rounds = 0;
    bool outstanding = false;

  private:
    TPackThreads threads_;
};

void WriteAndDrain(TMemoryStream& s, const PackedStreamBytes& plain, size_t upTo) {
    for (size_t at = 0; at < upTo; at += 30000) {
        s.Write(plain.data() + at, std::min<size_t>(30000, upTo - at));
        TStreamingPack::DrainActive(s);
    }
}

// A pack given helpers codes on them, with the bytes of packing the whole stream; none of its
// own.
TEST(StreamingPack, CodesOnLentHelpers) {
    const PackedStreamBytes plain = RepetitiveBytes(3'000'000);
    CountingHelpers helpers(3);
    TMemoryStream s;
    {
        TPackWork work;
        work.helpers = &helpers;
        TStreamingPack pack(s, work, plain.size());
        WriteAndDrain(s, plain, plain.size());
        pack.Finish(u"");
    }
    EXPECT_GT(helpers.rounds, 0);
    EXPECT_FALSE(helpers.outstanding);
    TMemoryStream whole(plain);
    PackStream(whole, true, u"");
    EXPECT_EQ(s.Bytes(), whole.Bytes());
}

// A pack dropped half-way while lent helpers code its last drain waits for them: the blocks die
// with the pack, the helpers live on.
TEST(StreamingPack, ADroppedPackFinishesTheRoundOfLentHelpers) {
    const PackedStreamBytes plain = RepetitiveBytes(3'000'000);
    CountingHelpers helpers(3);
    for (int round = 0; round < 20; ++round) {
        TMemoryStream s;
        {
            TPackWork work;
            work.helpers = &helpers;
            TStreamingPack pack(s, work, plain.size());
            WriteAndDrain(s, plain, plain.size() / 2);
            ASSERT_TRUE(helpers.outstanding);
        }
        EXPECT_FALSE(helpers.outstanding);
    }
}

}  // namespace

}  // namespace packed_stream_test
