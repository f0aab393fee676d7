#include "Rtf.h"

#include <cstdint>

namespace {

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string Number(int value) { return Ascii(std::to_string(value)); }

std::u16string Wrap(std::u16string_view open, std::u16string_view text, std::u16string_view close) {
    std::u16string out;
    out.reserve(open.size() + text.size() + close.size());
    out.append(open).append(text).append(close);
    return out;
}

}  // namespace

std::u16string TRTF::Header() const {
    if (FLanguage == ltChn) {
        return u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 "
               u"SimSun;}}\\fs20\\f0 ";
    }
    return std::u16string(
               u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 ") +
           kRtfReportFace + u";}}\\fs20\\f0 ";
}

std::u16string TRTF::Text(std::u16string_view text) const { return Wrap(Header(), text, u"}"); }

std::u16string TRTF::UnicodeText(std::u16string_view text, int fontSize) const {
    std::u16string header = Header();
    // Only the header's size changes; a "\fs20" inside the text is the caller's.
    std::u16string replaced;
    const std::u16string size = u"\\fs" + Number(fontSize);
    for (std::size_t i = 0; i < header.size();) {
        bool match = i + 5 <= header.size();
        for (std::size_t k = 0; match && k < 5; ++k) {
            char16_t c = header[i + k];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            match = c == u"\\fs20"[k];
        }
        if (match) {
            replaced += size;
            i += 5;
        } else {
            replaced += header[i++];
        }
    }
    return replaced + EscapeUnicode(text) + u"}";
}

std::u16string TRTF::EscapeUnicode(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit <= 127) {
            out += unit;
            continue;
        }
        // One escape per UTF-16 unit, surrogates each by itself, as a signed 16-bit number.
        out += u"\\uc1\\u" + Number(static_cast<int16_t>(unit)) + u"?";
    }
    return out;
}

std::u16string TRTF::Literal(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit == u'\\' || unit == u'{' || unit == u'}') out += u'\\';
        out += unit;
    }
    return out;
}

std::u16string TRTF::Bold(std::u16string_view text) { return Wrap(u"{\\b ", text, u"}"); }
std::u16string TRTF::Italic(std::u16string_view text) { return Wrap(u"{\\i ", text, u"}"); }
std::u16string TRTF::Sub(std::u16string_view text) { return Wrap(u"{\\sub\\dn5 ", text, u"}"); }
std::u16string TRTF::Super(std::u16string_view text) { return Wrap(u"{\\super\\up5 ", text, u"}"); }
std::u16string TRTF::SubSuper(std::u16string_view textSub, std::u16string_view textSuper) {
    return Sub(textSub) + Super(textSuper);
}
std::u16string TRTF::SuperSub(std::u16string_view textSuper, std::u16string_view textSub) {
    return Super(textSuper) + Sub(textSub);
}
std::u16string TRTF::Right(std::u16string_view text) { return Wrap(u"\\qr{", text, u"}"); }
std::u16string TRTF::Center(std::u16string_view text) { return Wrap(u"\\qc{", text, u"}"); }

std::u16string TRTF::ColorText(std::u16string_view text, int r, int g, int b) {
    return u"{\\colortbl;\\red0\\green0\\blue0;\\red" + Number(r) + u"\\green" + Number(g) + u"\\blue" +
           Number(b) + u";}\\cf2 " + std::u16string(text) + u"\\cf1 ";
}

std::u16string TRTF::LineBreak() { return u"\\par "; }
std::u16string TRTF::Tab() { return u"\\tab "; }
std::u16string TRTF::Point() { return u" \u00B7 "; }

std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char32_t code = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length > 1) {
            if (i + length > utf8.size()) {
                length = 1;
            } else {
                code = byte & (0x7F >> length);
                for (std::size_t k = 1; k < length; ++k) {
                    const auto next = static_cast<unsigned char>(utf8[i + k]);
                    if ((next & 0xC0) != 0x80) {
                        code = 0xFFFD;
                        length = k;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
                if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
            }
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

std::string Utf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
