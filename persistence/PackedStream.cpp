#include "PackedStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Lzhuf.h"
#include "Lzrw1.h"
#include "PackThreads.h"
#include "StreamCipher.h"
#include "UniErrors.h"

namespace {

constexpr char kStepFailed[] = "Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.";
constexpr char kNoMemory[] = "Packer - Es ist nicht genügend Speicher vorhanden!";
constexpr char kInputSize[] = "Packer - Fehler bei Größenbestimmung des Eingabestreames!";
// The older reader passed damaged containers on silently and left the list reader to stumble
// over the result; we name the damage instead.
constexpr char kHeadCut[] = "Packer - Der Kopf des gepackten Streams ist unvollständig!";
constexpr char kChunkCut[] = "Packer - Ein Block des gepackten Streams ist unvollständig!";
constexpr char kChunkTooLong[] = "Packer - Ein Block des gepackten Streams ist zu lang!";
constexpr char kChunkDamaged[] = "Packer - Ein Block des gepackten Streams ist beschädigt!";
constexpr char kLzhDamaged[] = "Packer - Der gepackte Stream ist beschädigt oder unvollständig!";
constexpr char kSizeMismatch[] = "Packer - Die entpackte Länge weicht von der gespeicherten Länge ab!";
constexpr char kTrailingData[] =
    "Packer - Hinter dem letzten Block des gepackten Streams folgen weitere Daten!";
constexpr char kEncipherFailed[] = "Der Stream konnte nicht verschlüsselt werden!";

constexpr size_t kHeadSize = 8;  // container id + unpacked size
// Header byte 1 and the list magic 0x4EF4AD45 open every unpacked list stream.
constexpr uint8_t kListStart[] = {0x01, 0x45, 0xAD, 0xF4, 0x4E};

struct PackFailure {
    const char* text;
};

// The stored formats and the machine are little-endian (asserted in MemoryStream.h).
uint32_t LoadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
uint16_t LoadU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
void StoreU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof(v)); }
void StoreU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof(v)); }

uint32_t ContainerIdOf(const uint8_t* data, size_t n) { return n >= 4 ? LoadU32(data) : 0; }
bool IsContainerId(uint32_t id) { return id == kLzrw1ContainerId || id == kLzhContainerId; }
bool StartsLikeListStream(const uint8_t* data, size_t n) {
    return n >= sizeof(kListStart) && std::memcmp(data, kListStart, sizeof(kListStart)) == 0;
}

TStreamBytes PackLzrw1(const uint8_t* in, size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) throw PackFailure{kInputSize};
    const size_t chunks = n / kLzrw1BlockSize + 1;
    // Each block is coded into a block buffer that stays in the cache and appended to the
    // output, which reserves the worst case but is only written (and so only takes memory) as
    // far as the coding reaches: no worst-case room beside the output and no copy of it.
    TStreamBytes out;
    out.reserve(kHeadSize + chunks * (2 + kLzrw1MaxChunkSize));
    const std::unique_ptr<uint8_t[]> block(new uint8_t[2 + kLzrw1MaxChunkSize]);
    StoreU32(block.get(), kLzrw1ContainerId);
    StoreU32(block.get() + 4, static_cast<uint32_t>(n));
    out.insert(out.end(), block.get(), block.get() + kHeadSize);
    for (size_t offset = 0;; offset += kLzrw1BlockSize) {
        const size_t length = std::min(n - offset, kLzrw1BlockSize);
        const size_t coded = Lzrw1Compress(in + offset, length, block.get() + 2);
        StoreU16(block.get(), static_cast<uint16_t>(coded));
        out.insert(out.end(), block.get(), block.get() + 2 + coded);
        if (length < kLzrw1BlockSize) break;
    }
    return out;
}

TStreamBytes UnpackLzrw1(const uint8_t* in, size_t n) {
    if (n < kHeadSize) throw PackFailure{kHeadCut};
    const size_t declared = LoadU32(in + 4);

    // A chunk decodes to at most one block, so the chunks present bound the output whatever
    // the head claims.
    size_t chunks = 0;
    for (size_t p = kHeadSize; n - p >= 2; ++chunks) {
        p += 2 + size_t{LoadU16(in + p)};
        if (p > n) break;
    }
    // The output is not zeroed (StreamBytes.h): the decoder writes every byte up to the length
    // it reports, and a stream whose blocks do not add up to the declared size is refused before
    // anything past the written bytes could be read. Its pages are fetched in one call, as the
    // decoder would otherwise fault them in one at a time.
    TStreamBytes out;
    out.resize(std::min(declared, chunks * kLzrw1BlockSize) + kLzrw1DecodeSlack);
    PrefaultStreamBytes(out.data(), out.size());
    // Blocks decode straight into the output while it has a block and the decoder's slack to
    // spare; only the last (short) block goes through a block buffer.
    std::unique_ptr<uint8_t[]> block;
    size_t written = 0;
    size_t p = kHeadSize;
    for (;;) {
        if (n - p < 2) throw PackFailure{kChunkCut};
        const size_t length = LoadU16(in + p);
        p += 2;
        if (length > kLzrw1MaxChunkSize) throw PackFailure{kChunkTooLong};
        if (n - p < length) throw PackFailure{kChunkCut};
        const bool direct = out.size() - written >= kLzrw1BlockSize + kLzrw1DecodeSlack;
        if (!direct && !block) block.reset(new uint8_t[kLzrw1BlockSize + kLzrw1DecodeSlack]);
        uint8_t* const target = direct ? out.data() + written : block.get();
        const std::optional<size_t> decoded = Lzrw1Decompress(in + p, length, target);
        if (!decoded) throw PackFailure{kChunkDamaged};
        p += length;
        if (*decoded > declared - written) throw PackFailure{kSizeMismatch};
        if (!direct) std::memcpy(out.data() + written, block.get(), *decoded);
        written += *decoded;
        if (*decoded < kLzrw1BlockSize) break;
    }
    if (written != declared) throw PackFailure{kSizeMismatch};
    if (p != n) throw PackFailure{kTrailingData};
    out.resize(written);
    return out;
}

TStreamBytes UnpackLzh(const uint8_t* in, size_t n) {
    if (n < kHeadSize) throw PackFailure{kHeadCut};
    // Bytes after the point where the declared size is reached are tolerated: LZHUF writers
    // differ in how they flush their last bits, and the size already ends the data.
    std::optional<TStreamBytes> out = LzhufDecode(in + kHeadSize, n - kHeadSize, LoadU32(in + 4));
    if (!out) throw PackFailure{kLzhDamaged};
    return std::move(*out);
}

std::string StepMessage(const char* text) { return std::string(kStepFailed) + "\r\n" + text; }

// Runs one packing step and hands its failures to the list reader or writer as that side's
// error (TError), with the step's own text or the shortage of memory.
template <class TError, class TStep>
void TranslateStepFailures(TStep&& step) {
    try {
        step();
    } catch (const PackFailure& failure) {
        throw TError(StepMessage(failure.text));
    } catch (const std::bad_alloc&) {
        throw TError(StepMessage(kNoMemory));
    } catch (const std::length_error&) {
        throw TError(StepMessage(kNoMemory));
    }
}

// The last stage of every packed write: the packed (or plain) bytes, enciphered when a password
// is given, become the stream's content, positioned at the end for whatever follows.
void StorePacked(TMemoryStream& stream, TStreamBytes packed, const std::u16string& password) {
    TMemoryStream result(std::move(packed));
    if (!password.empty() && !EncipherStream(result, password)) throw PackFailure{kEncipherFailed};
    stream.Assign(result.TakeBytes());
    stream.SetPosition(stream.Size());
}

}  // namespace

void PackStream(TMemoryStream& stream, bool usePacker, const std::u16string& password) {
    TranslateStepFailures<EUniListWriteError>([&] {
        if (!usePacker && password.empty()) {
            stream.SetPosition(stream.Size());
            return;
        }
        StorePacked(stream, usePacker ? PackLzrw1(stream.Memory(), stream.Size()) : stream.Bytes(), password);
    });
}

void UnpackStream(TMemoryStream& stream, const std::u16string& password) {
    TranslateStepFailures<EUniListReadError>([&] {
        TMemoryStream deciphered;
        const uint8_t* data = stream.Memory();
        size_t n = stream.Size();
        bool useDeciphered = false;
        if (!password.empty()) {
            deciphered.Assign(stream.Bytes());
            // There is no check value in the cipher stage: the content has to look right. When it
            // does not, the deciphering is undone and the stream is taken as it was, so the
            // header check answers (a plain stream read with a password is a password mismatch).
            useDeciphered = DecipherStream(deciphered, password) &&
                            (StartsLikeListStream(deciphered.Memory(), deciphered.Size()) ||
                             IsContainerId(ContainerIdOf(deciphered.Memory(), deciphered.Size())));
            if (useDeciphered) {
                data = deciphered.Memory();
                n = deciphered.Size();
            }
        }

        const uint32_t id = ContainerIdOf(data, n);
        if (id == kLzrw1ContainerId) {
            stream.Assign(UnpackLzrw1(data, n));
        } else if (id == kLzhContainerId) {
            stream.Assign(UnpackLzh(data, n));
        } else if (useDeciphered) {
            stream.Assign(deciphered.TakeBytes());
        }
        stream.SetPosition(0);
    });
}

// ---------------------------------------------------------------- packing while writing

namespace {

// Blocks coded per drain: large enough that the threads of a drain each get several, small
// enough that the unpacked part held at a time stays around a megabyte.
constexpr size_t kDrainBlocks = 32;
constexpr size_t kChunkRoom = 2 + kLzrw1MaxChunkSize;

thread_local TStreamingPack* tActivePack = nullptr;

}  // namespace

int TPackWork::CodingThreads() const { return helpers ? static_cast<int>(helpers->Helpers()) + 1 : threads; }

TStreamingPack::TStreamingPack(TMemoryStream& stream, const TPackWork& work, size_t expected)
    : FStream(stream),
      FThreads(std::clamp(work.CodingThreads(), 1, static_cast<int>(kDrainBlocks))),
      FOnLargeStream(work.onLargeStream),
      FKnownSize(work.knownSize),
      FLentHelpers(work.helpers),
      FOuter(tActivePack) {
    // The worst case is reserved but only written (and so only takes memory) as far as the
    // coding reaches; the output never moves while it grows.
    ReserveOutput(expected);
    FOut.resize(kHeadSize);
    StoreU32(FOut.data(), kLzrw1ContainerId);
    tActivePack = this;
}

TStreamingPack::~TStreamingPack() {
    // The helpers may still be coding the blocks of the last drain, which die with this pack.
    if (FLentHelpers) FLentHelpers->Finish();
    FOwnHelpers.reset();
    tActivePack = FOuter;
}

void TStreamingPack::ReserveOutput(size_t unpacked) {
    FOut.reserve(kHeadSize + (unpacked / kLzrw1BlockSize + 1) * kChunkRoom);
}

size_t TStreamingPack::Window() { return (kDrainBlocks + 1) * kLzrw1BlockSize; }

void TStreamingPack::DrainActive(TMemoryStream& stream) {
    if (tActivePack && &tActivePack->FStream == &stream &&
        stream.Position() >= kDrainBlocks * kLzrw1BlockSize)
        tActivePack->Drain();
}

uint8_t* TStreamingPack::Scratch(size_t blocks) {
    // Not zeroed: every slot is written before it is read.
    if (FScratch.size() < blocks * kChunkRoom) FScratch.resize(blocks * kChunkRoom);
    return FScratch.data();
}

void TStreamingPack::CodeBlocks(const uint8_t* in, size_t blocks) {
    if (blocks == 0) return;
    // A thread costs about as much to start as coding a block or two: only a drain's worth of
    // blocks is shared out.
    const size_t threads = blocks >= kDrainBlocks / 2 ? std::min(static_cast<size_t>(FThreads), blocks) : 1;
    if (threads <= 1) {
        uint8_t* const slot = Scratch(1);
        for (size_t b = 0; b < blocks; ++b) {
            const size_t coded = Lzrw1Compress(in + b * kLzrw1BlockSize, kLzrw1BlockSize, slot + 2);
            StoreU16(slot, static_cast<uint16_t>(coded));
            FOut.insert(FOut.end(), slot, slot + 2 + coded);
        }
        return;
    }
    // Each block into its own slot, side by side; then the chunks in block order.
    uint8_t* const scratch = Scratch(blocks);
    const auto code = [&](size_t first) {
        for (size_t b = first; b < blocks; b += threads) CodeBlock(scratch, in, b);
    };
    Helpers().Run(threads, code);
    AppendChunks(scratch, blocks);
}

void TStreamingPack::CodeBlock(uint8_t* scratch, const uint8_t* in, size_t block) {
    uint8_t* slot = scratch + block * kChunkRoom;
    StoreU16(slot,
             static_cast<uint16_t>(Lzrw1Compress(in + block * kLzrw1BlockSize, kLzrw1BlockSize, slot + 2)));
}

void TStreamingPack::AppendChunks(const uint8_t* scratch, size_t blocks) {
    for (size_t b = 0; b < blocks; ++b) {
        const uint8_t* slot = scratch + b * kChunkRoom;
        FOut.insert(FOut.end(), slot, slot + 2 + LoadU16(slot));
    }
}

IPackHelpers& TStreamingPack::Helpers() {
    if (FLentHelpers) return *FLentHelpers;
    if (!FOwnHelpers) FOwnHelpers = std::make_unique<TPackThreads>(FThreads - 1);
    return *FOwnHelpers;
}

void TStreamingPack::Drain() {
    TranslateStepFailures<EUniListWriteError>([&] {
        // Only blocks wholly before the position are final; what lies beyond it (room a writer
        // sized ahead) moves to the front with the rest.
        const size_t blocks = FStream.Position() / kLzrw1BlockSize;
        if (blocks == 0) return;
        if (FOnLargeStream) std::exchange(FOnLargeStream, nullptr)();
        if (FKnownSize)
            if (const size_t size = FKnownSize()) {
                ReserveOutput(size);
                FKnownSize = nullptr;
            }
        if (FThreads > 1 && Helpers().Helpers() > 0)
            HandOverBlocks(blocks);
        else
            CodeAndDropBlocks(blocks);
        FDropped += blocks * kLzrw1BlockSize;
    });
}

void TStreamingPack::CodeAndDropBlocks(size_t blocks) {
    const size_t done = blocks * kLzrw1BlockSize;
    CodeBlocks(FStream.Memory(), blocks);
    const size_t position = FStream.Position();
    const size_t size = FStream.Size();
    std::memmove(FStream.Memory(), FStream.Memory() + done, size - done);
    FStream.SetSize(size - done);
    FStream.SetPosition(position - done);
}

void TStreamingPack::HandOverBlocks(size_t blocks) {
    // The helpers code the drained blocks in the buffer they were written to, while the writer
    // goes on in the other buffer; the two swap at every drain.
    CollectHandedOver();
    const size_t done = blocks * kLzrw1BlockSize;
    const size_t position = FStream.Position();
    TStreamBytes written = FStream.TakeBytes();
    TStreamBytes next = std::move(FSpare);
    next.reserve(std::max(written.capacity(), Window()));
    next.resize(written.size() - done);  // written whole below
    std::memcpy(next.data(), written.data() + done, written.size() - done);
    FStream.Assign(std::move(next));
    FStream.SetPosition(position - done);

    if (FHandedOverScratch.size() < blocks * kChunkRoom) FHandedOverScratch.resize(blocks * kChunkRoom);
    FHandedOver = std::move(written);
    FHandedOverBlocks = blocks;
    FHandedOverNext.store(0, std::memory_order_relaxed);
    Helpers().Start(std::min(Helpers().Helpers(), blocks), [this](size_t) { CodeHandedOver(); });
}

void TStreamingPack::CodeHandedOver() {
    for (size_t b; (b = FHandedOverNext.fetch_add(1, std::memory_order_relaxed)) < FHandedOverBlocks;)
        CodeBlock(FHandedOverScratch.data(), FHandedOver.data(), b);
}

void TStreamingPack::CollectHandedOver() {
    if (FHandedOverBlocks == 0) return;
    // Rather than wait for the helpers, this thread codes the blocks none has taken yet.
    CodeHandedOver();
    Helpers().Finish();
    AppendChunks(FHandedOverScratch.data(), FHandedOverBlocks);
    FHandedOverBlocks = 0;
    FSpare = std::move(FHandedOver);
    FSpare.clear();
}

void TStreamingPack::Finish(const std::u16string& password) {
    TranslateStepFailures<EUniListWriteError>([&] {
        CollectHandedOver();
        const size_t total = FDropped + FStream.Size();
        if (total > std::numeric_limits<uint32_t>::max()) throw PackFailure{kInputSize};
        StoreU32(FOut.data() + 4, static_cast<uint32_t>(total));
        const size_t rest = FStream.Size();
        // A whole block at the end is followed by the chunk of an empty block (see PackLzrw1).
        CodeBlocks(FStream.Memory(), rest / kLzrw1BlockSize);
        const size_t tail = rest % kLzrw1BlockSize;
        uint8_t* const slot = Scratch(1);
        const size_t coded = Lzrw1Compress(FStream.Memory() + (rest - tail), tail, slot + 2);
        StoreU16(slot, static_cast<uint16_t>(coded));
        FOut.insert(FOut.end(), slot, slot + 2 + coded);
        FScratch = TStreamBytes{};
        FHandedOverScratch = TStreamBytes{};
        FSpare = TStreamBytes{};
        FStream.Clear();
        StorePacked(FStream, std::move(FOut), password);
    });
}
