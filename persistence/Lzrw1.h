#pragma once
// LZRW1-KH block coder: the chunk coding of the packed list streams. Each block of at most
// 32768 bytes is coded on its own (no history crosses blocks), so a damaged chunk never takes
// its neighbours' decoding with it.
//
// Chunk layout: one flag byte, 0x80 when the block follows stored as it is; any other value
// (we write 0x00) introduces coded items governed by 16-bit big-endian control words, most
// significant bit first: 0 = literal byte, 1 = copy item "oooooooo oooollll" (offset 1..4095
// back, length l + 3) or, with offset 0, a run "00 hi lo b" of ((hi << 8) | lo) + 16 bytes b.

#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr size_t kLzrw1BlockSize = 32768;
// The coder's working buffers hold a block plus 16 bytes; no valid chunk is longer.
inline constexpr size_t kLzrw1MaxChunkSize = kLzrw1BlockSize + 16;
// The decoder copies back-references in whole words and may write up to this many bytes past
// the decoded length (never past the block plus the slack), so its target must have the room.
inline constexpr size_t kLzrw1DecodeSlack = 32;

// Codes src[0..n) (n <= kLzrw1BlockSize) into dst, which must have room for kLzrw1MaxChunkSize
// bytes, and returns the chunk length. Blocks that do not shrink are stored (n + 1 bytes).
size_t Lzrw1Compress(const uint8_t* src, size_t n, uint8_t* dst);

// Decodes the chunk src[0..n) into dst, which must have room for kLzrw1BlockSize +
// kLzrw1DecodeSlack bytes. Returns the decoded length (at most kLzrw1BlockSize), or nothing when
// the chunk is damaged: cut short, a reference before the start of the block, output beyond
// the block size, or a control word that governs no item.
std::optional<size_t> Lzrw1Decompress(const uint8_t* src, size_t n, uint8_t* dst);
