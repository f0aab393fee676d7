#pragma once
// Small helpers the section builders share: language texts as literals of the rich texts, the
// report's Format over UTF-16 texts and the fragments of TRTF under short names.

#include <string>
#include <string_view>
#include <vector>

#include "NumberFormat.h"
#include "Rtf.h"
#include "TextProvider.h"

namespace sections {

using Args = std::vector<FormatArg>;

// A language text as plain UTF-16 (for plain cells: captions, notes, overall-result lines).
inline std::u16string Plain(int id) { return Utf16(GetRes(id)); }
// A language text ready to sit inside a rich text: its braces and backslashes escaped.
inline std::u16string Res(int id) { return TRTF::Literal(Utf16(GetRes(id))); }
// A literal of the builders themselves (UTF-8 in the source).
inline std::u16string U(std::string_view utf8) { return Utf16(utf8); }
// An outside text (catalogue name, model text) inside a rich text.
inline std::u16string Lit(std::string_view utf8) { return TRTF::Literal(Utf16(utf8)); }

// Format of the reports ('.' always, "%f" two decimals) on a UTF-16 format.
inline std::u16string Fmt(std::u16string_view format, const Args& args) {
    return Utf16(FormatText(Utf8(format), args));
}
// A text argument of Fmt.
inline FormatArg A(std::u16string_view text) { return Utf8(text); }

inline std::u16string Sub(std::u16string_view t) { return TRTF::Sub(t); }
inline std::u16string Sup(std::u16string_view t) { return TRTF::Super(t); }
inline std::u16string SupSub(std::u16string_view high, std::u16string_view low) {
    return TRTF::SuperSub(high, low);
}
inline std::u16string Br() { return TRTF::LineBreak(); }

// The multiplication dot of the formula texts (not the U+00B7 of TRTF::Point).
inline constexpr char16_t kDot[] = u"\u0387";

}  // namespace sections
