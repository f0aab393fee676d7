/*
 * Moves text and embedded streams in and out of a memory stream, converting between UTF-8 in
 * memory and UTF-16 or Windows-1252 in the stream. Strings pass through UTF-16 on the way out, and
 * their length prefix counts UTF-16 units in both formats. Version 17 is where the wide format
 * begins; the stream does not mark which format was used, so reader and writer must be given
 * versions on the same side of it. Small helpers for bits and boolean texts complete the set.
 */
#include "UniStreamIO.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes (read as U+FFFD).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t AnsiToChar(uint8_t b) {
    // Outside 0x80..0x9F a Windows-1252 byte equals its code point, so only this range needs the
    // table. Byte 0x80 is entry 0, the euro sign U+20AC.
    if (b >= 0x80 && b < 0xA0) {
        const char16_t c = kCp1252High[b - 0x80];
        return c ? c : u'\uFFFD';
    }
    return b;
}

char CharToAnsi(char16_t c) {
    const unsigned char b = CodePointToCp1252(c);
    // CodePointToCp1252 answers 0 both for U+0000 and for a character it cannot map; testing c
    // tells the two apart. Surrogate halves have no mapping, so a character above U+FFFF becomes
    // two question marks, still one byte per unit.
    return b != 0 || c == 0 ? static_cast<char>(b) : '?';
}

}  // namespace

// The caller must ensure i < s.size(). Every call moves i forward by at least one byte, so loops
// over malformed text still end.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length marker from the lead byte. For E2 82 AC the length is 3 and the
    // mask 0x0F, leaving 2; the next bytes add 0x02 and 0x2C, which gives 0x20AC.
    char32_t cp = length == 1 ? b0 : b0 & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a character after a broken sequence is not lost:
            // E2 41 42 yields U+FFFD, then A and B.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

unsigned char CodePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // The answer is the table position plus 0x80: U+201C stands at index 19 and becomes 0x93. Code
    // points 0x80..0x9F themselves are not in the table and give 0.
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp && cp != 0) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    // Names and most texts are plain ASCII: one unit per byte, without decoding.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u16string(text.begin(), text.end());
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Above U+FFFF the value less 0x10000 is split into two ten-bit halves: U+1F600 leaves
            // 0xF600, giving D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// Counts the units Utf8ToUtf16 would produce without building the string, so the two must keep
// treating malformed bytes alike.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            ++units;
        } else {
            units += NextCodePoint(text, i) >= 0x10000 ? 2 : 1;
        }
    }
    return units;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Joins a high surrogate with the low one after it and skips the second unit. A high
            // surrogate at the end of the text fails the bounds test and falls to the next branch.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone surrogate
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToAnsi(const std::string& text) {
    std::string out;
    for (char16_t c : Utf8ToUtf16(text)) out += CharToAnsi(c);
    return out;
}

std::string AnsiToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, AnsiToChar(static_cast<uint8_t>(b)));
    return out;
}

namespace {

// Names are short ASCII texts, written for every object of a save: widened on the stack.
bool WriteShortAscii(TMemoryStream& stream, const std::string& text) {
    constexpr size_t kMax = 64;
    if (text.size() > kMax) return false;
    char16_t wide[kMax];
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Nothing has been written at this point, so the caller can still take the general path.
        if (c >= 0x80) return false;
        wide[i] = c;
    }
    stream.WriteValue<int32_t>(static_cast<int32_t>(text.size()));
    if (!text.empty()) stream.Write(wide, text.size() * sizeof(char16_t));
    return true;
}

}  // namespace

void WriteUniString(TMemoryStream& stream, const std::string& text, int version) {
    // For short ASCII this gives the same bytes as the code below. It also handles the empty text,
    // writing just a count of 0.
    if (version >= 17 && WriteShortAscii(stream, text)) return;
    const std::u16string wide = Utf8ToUtf16(text);
    stream.WriteValue<int32_t>(static_cast<int32_t>(wide.size()));
    if (wide.empty()) return;
    if (version >= 17) {
        stream.Write(wide.data(), wide.size() * sizeof(char16_t));
    } else {
        std::string narrow;
        narrow.reserve(wide.size());
        for (char16_t c : wide) narrow += CharToAnsi(c);
        stream.Write(narrow.data(), narrow.size());
    }
}

int32_t ReadUniString(TMemoryStream& stream, std::string& text, int version) {
    text.clear();
    int32_t count = 0;
    if (!stream.ReadValue(count)) return kUniStringTruncated;
    // A count of zero or less is returned as it was read, with text empty and no characters
    // consumed.
    if (count <= 0) return count;
    const size_t unit = version >= 17 ? 2 : 1;
    // Checked before allocating, so a damaged count cannot request a huge buffer; dividing also
    // avoids an overflow in count times unit. With 9 bytes left and a count of 5 wide units, 4 < 5
    // means truncated.
    if (stream.Remaining() / unit < static_cast<size_t>(count)) return kUniStringTruncated;
    if (version >= 17) {
        std::u16string wide(static_cast<size_t>(count), u'\0');
        stream.ReadExact(wide.data(), wide.size() * 2);
        text = Utf16ToUtf8(wide);
    } else {
        std::string narrow(static_cast<size_t>(count), '\0');
        stream.ReadExact(narrow.data(), narrow.size());
        text = AnsiToUtf8(narrow);
    }
    return count;
}

void WriteUniStream(TMemoryStream& stream, const TMemoryStream* embedded) {
    if (!embedded) {
        // The marker -1 keeps a missing stream distinct from an empty one, which is written as
        // size 0.
        stream.WriteValue<int32_t>(-1);
        return;
    }
    stream.WriteValue<int32_t>(static_cast<int32_t>(embedded->Size()));
    stream.Write(embedded->Memory(), embedded->Size());
}

int32_t ReadUniStream(TMemoryStream& stream, std::unique_ptr<TMemoryStream>& target) {
    // A completely empty source means no embedded stream rather than a truncated one, and target
    // is left untouched.
    if (stream.Size() == 0) return -1;
    int32_t count = 0;
    if (!stream.ReadValue(count)) return -2;
    if (count == -1) return -1;
    if (count > 0 && stream.Remaining() < static_cast<size_t>(count)) return -2;
    if (!target) target = std::make_unique<TMemoryStream>();
    if (count <= 0) return count;
    // New bytes are appended behind whatever target already holds. The result counts only those
    // bytes, while the position is reset to the start of the whole content.
    const size_t start = target->Size();
    target->SetSize(start + static_cast<size_t>(count));
    stream.ReadExact(target->Memory() + start, static_cast<size_t>(count));
    target->SetPosition(0);
    return count;
}

bool IsBitSetB(uint8_t value, int bit) { return bit >= 0 && bit <= 7 && (value >> bit) & 1; }

void SetBitB(uint8_t& value, int bit, bool on) {
    if (bit < 0 || bit > 7) return;
    if (on)
        value = static_cast<uint8_t>(value | (1u << bit));
    else
        value = static_cast<uint8_t>(value & ~(1u << bit));
}

bool IsBitSet(int32_t value, int bit) {
    // The bit number wraps at 32, so 33 addresses bit 1, unlike the byte versions, which reject
    // numbers outside 0..7. The unsigned casts keep the shift well defined for negative values.
    return (static_cast<uint32_t>(value) >> (static_cast<unsigned>(bit) & 31u)) & 1u;
}

void SetBit(int32_t& value, int bit, bool on) {
    const uint32_t mask = 1u << (static_cast<unsigned>(bit) & 31u);
    uint32_t v = static_cast<uint32_t>(value);
    v = on ? (v | mask) : (v & ~mask);
    value = static_cast<int32_t>(v);
}

std::string BoolToText01(bool value) { return value ? "1" : "0"; }

bool TextToBool(const std::string& text) {
    // The comparison is exact and case-sensitive, so "true" and the empty text give false. Both
    // outputs of BoolToText01 read back correctly.
    return text == "True" || text == "Wahr" || text == "Ja" || text == "Yes" || text == "1";
}
