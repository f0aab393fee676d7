#pragma once
// The packing step between a list stream and its stored form. Packing always writes the
// LZRW1-KH container: u32 id 0x4C5A5257, u32 unpacked size, then one chunk (u16 length L and
// L coded bytes) per 32768-byte block, the last block being the first one shorter than 32768,
// so a length that is a multiple of 32768 (0 included) ends with a chunk for an empty block.
// Unpacking also reads the older LZH container: u32 id 0x4C5A4821, u32 unpacked size, one
// LZHUF stream. With a password the packed bytes are enciphered as well (StreamCipher.h).
//
// Both entry points fail by exception whatever the framework's message switches say, and
// leave the caller's stream untouched when they fail.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MemoryStream.h"

class IPackHelpers;

inline constexpr uint32_t kLzrw1ContainerId = 0x4C5A5257;  // bytes "WRZL"
inline constexpr uint32_t kLzhContainerId = 0x4C5A4821;    // bytes "!HZL"

// Replaces the stream's content with its packed form when usePacker is set, then enciphers it
// when a password is given; the position ends at the end. Throws EUniListWriteError.
void PackStream(TMemoryStream& stream, bool usePacker, const std::u16string& password);

// Deciphers the stream when a password is given, then replaces a container by the list stream
// it holds; a stream that is no container stays as it is. The position ends at 0. Throws
// EUniListReadError on any damage, and on a password that does not yield a list stream or a
// container.
void UnpackStream(TMemoryStream& stream, const std::u16string& password);

// Packs a list stream while it is being written (LZRW1-KH container, the same bytes as
// PackStream), so that the whole unpacked stream is never held at once: a large answer would
// otherwise be alive twice, unpacked and packed. While the pack is alive, the list writer calls
// DrainActive after each object; the complete blocks before the stream's position are coded and
// dropped from the front of the stream. Writers must therefore only append (none seeks back to
// patch what it wrote before, and none keeps a pointer into the stream across an object: a drain
// may give the stream another buffer). With more than one thread, helper threads code the blocks
// of a drain side by side while the writer goes on with the next ones (blocks are coded
// independently, so the output does not depend on the thread count). One pack per thread at a
// time.
//
// What the caller lends a pack: threads that may code the blocks of a drain side by side, and
// work to start once the stream turns out larger than one drain (work that pays for starting a
// thread only beside a long save), called at most once, before that drain.
struct TPackWork {
    // The threads that may code, the writing one included; without `helpers` the pack starts
    // its own at its first drain shared out.
    int threads = 1;
    std::function<void()> onLargeStream;
    // For a pack made without knowing the size: the unpacked size once the caller knows it
    // (0 before), asked at every drain until it answers; the output is then sized for it, so
    // that it does not grow (and copy itself) any further.
    std::function<size_t()> knownSize;
    // Threads lent for the coding, in place of `threads`: the writing one and these code.
    IPackHelpers* helpers = nullptr;

    // The threads that code, the writing one included.
    int CodingThreads() const;
};

class TStreamingPack {
  public:
    // `expected`: about the unpacked size (a guess; it only sizes the output's reservation).
    TStreamingPack(TMemoryStream& stream, const TPackWork& work, size_t expected);
    ~TStreamingPack();
    TStreamingPack(const TStreamingPack&) = delete;
    TStreamingPack& operator=(const TStreamingPack&) = delete;

    // Bytes dropped from the front of the stream so far.
    size_t Dropped() const { return FDropped; }
    // Room the writer needs in the stream between two drains.
    static size_t Window();
    // Drains the pack of this thread when `stream` is its stream; otherwise nothing.
    static void DrainActive(TMemoryStream& stream);
    // Codes the rest (the stream ends at its size) and replaces the stream's content by the
    // packed form, enciphered as PackStream does when a password is given. Throws
    // EUniListWriteError.
    void Finish(const std::u16string& password);

  private:
    void Drain();
    void CodeAndDropBlocks(size_t blocks);
    void HandOverBlocks(size_t blocks);
    void CodeHandedOver();
    void CollectHandedOver();
    void CodeBlocks(const uint8_t* in, size_t blocks);
    // Codes block `block` of `in` into its slot of `scratch` (u16 length, then the coded bytes).
    static void CodeBlock(uint8_t* scratch, const uint8_t* in, size_t block);
    void AppendChunks(const uint8_t* scratch, size_t blocks);
    uint8_t* Scratch(size_t blocks);
    IPackHelpers& Helpers();
    void ReserveOutput(size_t unpacked);

    TMemoryStream& FStream;
    int FThreads;
    std::function<void()> FOnLargeStream;
    std::function<size_t()> FKnownSize;
    size_t FDropped = 0;
    TStreamBytes FOut;
    // The coded blocks of a drain (a megabyte), buffers of the streams' kind: on huge pages.
    TStreamBytes FScratch;
    // With helpers, a drain's blocks stay in the buffer they were written to while the helpers
    // code them; the writer goes on in the spare buffer.
    TStreamBytes FHandedOver;
    size_t FHandedOverBlocks = 0;
    std::atomic<size_t> FHandedOverNext{0};  // the next block nobody codes yet
    TStreamBytes FHandedOverScratch;
    TStreamBytes FSpare;
    IPackHelpers* FLentHelpers;
    std::unique_ptr<IPackHelpers> FOwnHelpers;  // without lent ones: started at the first drain shared out
    TStreamingPack* FOuter;
};
