#pragma once
// The framework's stream primitives: the framework string, the embedded stream, bit helpers and
// the two Boolean text routines. Texts are UTF-8 in memory; the stream holds UTF-16LE from
// version 17 on and Windows-1252 bytes before it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "MemoryStream.h"

// Writes the count of UTF-16 code units and the text in the encoding of that version.
void WriteUniString(TMemoryStream& stream, const std::string& text, int version);
// Returns the count read (a count of 0 or less gives the empty text). A count whose characters
// the stream does not hold is a read failure: the result is then kUniStringTruncated, the text is
// empty and the caller reports the failure.
constexpr int32_t kUniStringTruncated = INT32_MIN;
int32_t ReadUniString(TMemoryStream& stream, std::string& text, int version);

// Embedded stream: int32 byte count (-1 when there is no stream) and the bytes.
void WriteUniStream(TMemoryStream& stream, const TMemoryStream* embedded);
// Returns the count: -1 for an empty source or a count of -1 (target untouched); for a count of 0
// or less an empty target is created when missing; a positive count is copied into the target.
// A count larger than what is left in the source is a read failure: returns -2, target untouched.
int32_t ReadUniStream(TMemoryStream& stream, std::unique_ptr<TMemoryStream>& target);

// Byte and int32 bit helpers; byte bits above 7 never test true, int32 bits wrap modulo 32.
bool IsBitSetB(uint8_t value, int bit);
void SetBitB(uint8_t& value, int bit, bool on);
bool IsBitSet(int32_t value, int bit);
void SetBit(int32_t& value, int bit, bool on);

std::string BoolToText01(bool value);
// True exactly for "True", "Wahr", "Ja", "Yes" and "1".
bool TextToBool(const std::string& text);

// UTF-8 <-> UTF-16 and Windows-1252 conversions used by the string encodings. Invalid UTF-8
// bytes become U+FFFD; characters outside Windows-1252 become '?'.
std::u16string Utf8ToUtf16(const std::string& text);
// Utf8ToUtf16(text).size() without building the text: save sizes count every name this way.
size_t Utf16Length(std::string_view text);
std::string Utf16ToUtf8(const std::u16string& text);
std::string Utf8ToAnsi(const std::string& text);
std::string AnsiToUtf8(const std::string& bytes);
// The code point of the UTF-8 sequence at text[i], advancing i; a malformed sequence gives
// U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);
// The Windows-1252 byte of a code point, 0 when the page has none.
unsigned char CodePointToCp1252(char32_t cp);
