/*
 * Builds the expected RTF strings by hand, so that tests can hold them against what the report
 * module produces. Text enters as UTF-8, is decoded to UTF-16 by FromUtf8 and collected in an M;
 * Right or Center may then wrap it, and Doc comes last, because it adds the font header and
 * escapes the non-ASCII units. ToUtf8 runs the other way and gives both sides of a comparison a
 * form that gtest can print. The functions share no state.
 */
#include "SectionMarkup.h"

namespace markup {

std::u16string FromUtf8(std::string_view utf8) {
    // Enough for the test texts: one to four byte sequences, no validation.
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        std::size_t n = 1;
        // The tests run from the largest lead byte down, since 0xF0 also passes the two lower
        // limits. For ψ (CF 88), 0xCF & 0x1F gives 0x0F, and the loop below makes (0x0F << 6) |
        // 0x08 = 0x3C8.
        if (c >= 0xF0) {
            code = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            code = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            code = c & 0x1F;
            n = 2;
        }
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // Above 0xFFFF a code point needs a surrogate pair: 0x1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (code >> 10));
            out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += n;
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // ++i consumes the low surrogate too, so the loop does not encode it a second time.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Right(const std::u16string& text) { return u"\\qr{" + text + u"}"; }
std::u16string Center(const std::u16string& text) { return u"\\qc{" + text + u"}"; }

std::u16string Doc(const std::u16string& text) {
    std::u16string out =
        u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        u"Liberation Sans;}}\\fs20\\f0 ";
    for (const char16_t unit : text) {
        // Braces and backslashes pass unescaped, so the control words from M, Right and Center
        // stay live RTF.
        if (unit < 128) {
            out += unit;
        } else {
            const int value = unit < 0x8000 ? unit : static_cast<int>(unit) - 0x10000;
            std::string number = std::to_string(value);
            out += u"\\uc1\\u";
            out += std::u16string(number.begin(), number.end());
            out += u'?';
        }
    }
    out += u'}';
    return out;
}

M EdgeFactorLegendUS() {
    return M("\u03B1")
        .sub("ch,V")
        .t(" \u00B7 \u03C8")
        .sub("c,V")
        .t(": the channel's edge factor from its catalogue data, by the state of the edge: cracked concrete "
           "without edge reinforcement, with an edge bar, with an edge bar and stirrups, or uncracked "
           "concrete; "
           "\u03C8")
        .sub("s,V")
        .t(": factor of the neighbouring anchors and their loads; \u03C8")
        .sub("co,V")
        .t(": factor of a corner: an edge at the end of the channel within reach; \u03C8")
        .sub("h,V")
        .t(": factor of the member thickness; \u03C8")
        .sub("90,V")
        .t(": factor of the load's angle to the edge: 1.0 towards it, up to 2.5 along it");
}

}  // namespace markup
