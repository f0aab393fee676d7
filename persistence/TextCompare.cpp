/*
 * Folds letter case and compares UTF-8 text by fixed rules, so results do not vary with the
 * machine's settings.
 */
#include "TextCompare.h"

#include "UniStreamIO.h"

std::string UpperAsciiLetters(const std::string& text) {
    std::string out = text;
    // Bytes of multi-byte UTF-8 characters are 0x80 or above and so pass unchanged.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCaseText(const std::string& text) {
    std::u16string wide = Utf8ToUtf16(text);
    for (char16_t& c : wide) {
        // 0xD7 is the multiplication sign, not a letter. Ä (0xC4) becomes ä (0xE4); ß (0xDF) lies
        // outside the range.
        const bool latin1Upper = c >= 0xC0 && c <= 0xDE && c != 0xD7;
        if ((c >= u'A' && c <= u'Z') || latin1Upper) c = static_cast<char16_t>(c + 0x20);
    }
    return Utf16ToUtf8(wide);
}

int CompareText(const std::string& a, const std::string& b) {
    // Byte order of UTF-8 is code point order.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
