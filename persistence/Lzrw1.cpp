#include "Lzrw1.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kFlagCompressed = 0x00;
constexpr uint8_t kFlagStored = 0x80;

constexpr size_t kHashSize = 4096;
constexpr size_t kMaxOffset = 4095;
constexpr size_t kMinMatch = 3;
constexpr size_t kLzrwMaxMatch = 18;
constexpr size_t kMinRun = 16;
// The run's count field is 12 bits wide after the bias of 16; like the classic coder we stop
// a run below 4096 so a run item never looks like anything but offset 0.
constexpr size_t kMaxRun = 4095;

inline size_t Hash3(const uint8_t* p) {
    const uint32_t v = ((((uint32_t{p[0]} << 4) ^ p[1]) << 4) ^ p[2]);
    return ((40543u * v) >> 4) & (kHashSize - 1);
}

}  // namespace

size_t Lzrw1Compress(const uint8_t* src, size_t n, uint8_t* dst) {
    // Positions are stored plus one so that a zeroed table means "nothing seen yet".
    uint16_t table[kHashSize];
    std::memset(table, 0, sizeof(table));

    dst[0] = kFlagCompressed;
    size_t x = 0;        // next input byte
    size_t y = 3;        // next output byte
    size_t control = 1;  // where the current control word goes
    unsigned items = 0;  // items governed by the current control word so far
    uint32_t command = 0;

    // Give up as soon as the coding is no shorter than the block: it is then stored as it is.
    // One item adds at most 2 + 4 bytes, which the 16 spare bytes of the target absorb.
    while (x < n && y <= n) {
        if (items == 16) {
            dst[control] = static_cast<uint8_t>(command >> 8);
            dst[control + 1] = static_cast<uint8_t>(command);
            control = y;
            y += 2;
            items = 0;
            command = 0;
        }

        const uint8_t b = src[x];
        const size_t runLimit = std::min(n - x, kMaxRun);
        size_t run = 1;
        while (run < runLimit && src[x + run] == b) ++run;

        if (run >= kMinRun) {
            const size_t count = run - kMinRun;
            dst[y] = 0;
            dst[y + 1] = static_cast<uint8_t>(count >> 8);
            dst[y + 2] = static_cast<uint8_t>(count);
            dst[y + 3] = b;
            y += 4;
            x += run;
            command = (command << 1) | 1;
        } else {
            size_t length = 0;
            size_t offset = 0;
            if (n - x >= kMinMatch) {
                const size_t h = Hash3(src + x);
                const size_t candidate = table[h];
                table[h] = static_cast<uint16_t>(x + 1);
                if (candidate != 0 && x - (candidate - 1) <= kMaxOffset) {
                    const uint8_t* a = src + x;
                    const uint8_t* c = src + candidate - 1;
                    const size_t limit = std::min(n - x, kLzrwMaxMatch);
                    while (length < limit && a[length] == c[length]) ++length;
                    offset = x - (candidate - 1);
                }
            }
            if (length >= kMinMatch) {
                dst[y] = static_cast<uint8_t>(offset >> 4);
                dst[y + 1] = static_cast<uint8_t>(((offset & 0x0F) << 4) | (length - kMinMatch));
                y += 2;
                x += length;
                command = (command << 1) | 1;
            } else {
                dst[y++] = b;
                ++x;
                command <<= 1;
            }
        }
        ++items;
    }
    command <<= (16 - items);
    dst[control] = static_cast<uint8_t>(command >> 8);
    dst[control + 1] = static_cast<uint8_t>(command);

    if (y > n) {
        dst[0] = kFlagStored;
        if (n > 0) std::memcpy(dst + 1, src, n);
        return n + 1;
    }
    return y;
}

std::optional<size_t> Lzrw1Decompress(const uint8_t* src, size_t n, uint8_t* dst) {
    if (n == 0) return std::nullopt;
    if (src[0] == kFlagStored) {
        if (n - 1 > kLzrw1BlockSize) return std::nullopt;
        if (n > 1) std::memcpy(dst, src + 1, n - 1);
        return n - 1;
    }
    if (n < 3) return std::nullopt;

    const uint8_t* s = src + 3;
    const uint8_t* const sEnd = src + n;
    uint8_t* d = dst;
    uint8_t* const dEnd = dst + kLzrw1BlockSize;
    uint32_t command = (uint32_t{src[1]} << 8) | src[2];
    unsigned bits = 16;

    while (s < sEnd) {
        if (bits == 0) {
            // A control word must govern at least one item; our coder never writes a bare one.
            if (sEnd - s < 3) return std::nullopt;
            command = (uint32_t{s[0]} << 8) | s[1];
            s += 2;
            bits = 16;
        }
        // Eight literals in a row are the common case in poorly compressible data.
        if (bits >= 8 && (command & 0xFF00) == 0 && sEnd - s >= 8 && dEnd - d >= 8) {
            std::memcpy(d, s, 8);
            s += 8;
            d += 8;
            command <<= 8;
            bits -= 8;
            continue;
        }
        if ((command & 0x8000) == 0) {
            if (d == dEnd) return std::nullopt;
            *d++ = *s++;
        } else {
            if (sEnd - s < 2) return std::nullopt;
            const size_t offset = (size_t{s[0]} << 4) | (s[1] >> 4);
            if (offset == 0) {
                if (sEnd - s < 4) return std::nullopt;
                const size_t count = ((size_t{s[1]} << 8) | s[2]) + kMinRun;
                if (static_cast<size_t>(dEnd - d) < count) return std::nullopt;
                std::memset(d, s[3], count);
                d += count;
                s += 4;
            } else {
                const size_t length = (s[1] & 0x0F) + kMinMatch;
                if (offset > static_cast<size_t>(d - dst)) return std::nullopt;
                if (static_cast<size_t>(dEnd - d) < length) return std::nullopt;
                const uint8_t* from = d - offset;
                if (offset >= length) {
                    // Whole-word copy of kLzrwMaxMatch bytes: reads end before d + kLzrwMaxMatch and
                    // writes end within the slack; the bytes past `length` are overwritten
                    // by later items or lie beyond the decoded length.
                    uint64_t w0, w1;
                    uint16_t w2;
                    std::memcpy(&w0, from, 8);
                    std::memcpy(&w1, from + 8, 8);
                    std::memcpy(&w2, from + 16, 2);
                    std::memcpy(d, &w0, 8);
                    std::memcpy(d + 8, &w1, 8);
                    std::memcpy(d + 16, &w2, 2);
                } else {
                    // Overlapping copy: each byte may be one this item just wrote.
                    for (size_t k = 0; k < length; ++k) d[k] = from[k];
                }
                d += length;
                s += 2;
            }
        }
        command <<= 1;
        --bits;
    }
    return static_cast<size_t>(d - dst);
}
