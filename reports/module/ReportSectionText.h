#pragma once
// Small helpers the section builders share: language texts as literals of the rich texts, the
// report's Format and the fragments of TRTF, all on UTF-8 texts as the report module keeps them.

#include <string>
#include <string_view>
#include <vector>

#include "FormulaMarkup.h"
#include "NumberFormat.h"
#include "Rtf.h"
#include "TextProvider.h"

namespace sections {

using Args = std::vector<FormatArg>;

// A language text as plain text (captions, notes, overall-result lines).
inline std::string Plain(int id) { return GetRes(id); }
// An outside text (language text, catalogue name, model text) ready to sit inside a rich text:
// its braces and backslashes escaped.
inline std::string Lit(std::string_view text) { return Utf8(TRTF::Literal(Utf16(text))); }
inline std::string RText(int id) { return Lit(GetRes(id)); }

// Format of the reports ('.' always, "%f" two decimals).
inline std::string Fmt(std::string_view format, const Args& args) { return FormatText(format, args); }
// A text argument of Fmt.
inline FormatArg A(std::string_view text) { return std::string(text); }

inline std::string Sub(std::string_view t) { return Utf8(TRTF::Sub(Utf16(t))); }
inline std::string Sup(std::string_view t) { return Utf8(TRTF::Super(Utf16(t))); }
// Superscript then subscript, one after the other.
inline std::string SupSub(std::string_view high, std::string_view low) {
    return Utf8(TRTF::SuperSub(Utf16(high), Utf16(low)));
}
// Subscript then superscript, one after the other.
inline std::string SubSup(std::string_view low, std::string_view high) {
    return Utf8(TRTF::SubSuper(Utf16(low), Utf16(high)));
}
inline std::string Italic(std::string_view t) { return Utf8(TRTF::Italic(Utf16(t))); }
inline std::string Bold(std::string_view t) { return Utf8(TRTF::Bold(Utf16(t))); }
inline std::string Right(std::string_view t) { return Utf8(TRTF::Right(Utf16(t))); }
inline std::string Center(std::string_view t) { return Utf8(TRTF::Center(Utf16(t))); }
inline std::string Br() { return Utf8(TRTF::LineBreak()); }

// A symbol or formula text of the markup the results overview shares (FormulaMarkup.h) as rich text.
inline std::string Rich(std::string_view markup) {
    std::string out;
    for (const formula::TRun& run : formula::Runs(markup)) {
        switch (run.kind) {
            case formula::TRun::Kind::Sub:
                out += Sub(Lit(run.text));
                break;
            case formula::TRun::Kind::Sup:
                out += Sup(Lit(run.text));
                break;
            default:
                out += Lit(run.text);
        }
    }
    return out;
}

}  // namespace sections
