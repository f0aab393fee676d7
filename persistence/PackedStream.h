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

#include <cstdint>
#include <string>

#include "MemoryStream.h"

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
