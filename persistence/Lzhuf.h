#pragma once
// LZHUF coder (LZSS over a 4096-byte ring with adaptive Huffman coding of literals and match
// lengths, 1988): the method of the older LZH containers, which we only read. The encoder
// exists so that tests can build such containers; nothing in the program writes them.
//
// The coded stream carries no length of its own: the container's unpacked size says when the
// decoder stops.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "StreamBytes.h"

// Decodes exactly `unpackedSize` bytes from src[0..n). Nothing when the stream ends before that
// (no zero bits are invented past the end), or when a match would run past `unpackedSize`.
// Memory grows with the decoded output only, so a lying size cannot force a large allocation.
std::optional<TStreamBytes> LzhufDecode(const uint8_t* src, size_t n, size_t unpackedSize);

// Codes src[0..n); the result decodes with LzhufDecode(…, n).
std::vector<uint8_t> LzhufEncode(const uint8_t* src, size_t n);
