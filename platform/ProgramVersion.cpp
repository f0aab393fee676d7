/*
 * Splits the version text set at build time into four 16-bit numbers and joins them again for
 * display; the text is parsed anew at each call, and one that fails to parse gives zeros as
 * numbers and an empty string as text.
 */
#include "ProgramVersion.h"

#include <charconv>

#ifndef ANKORADE_VERSION_TEXT
#define ANKORADE_VERSION_TEXT ""
#endif

bool ParseVersionNumbers(const std::string& text, uint16_t& major, uint16_t& minor, uint16_t& release,
                         uint16_t& build) {
    uint16_t parts[4] = {0, 0, 0, 0};
    major = minor = release = build = 0;
    if (text.empty()) return false;
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        // from_chars accepts no sign or leading space and fails where no digit follows, so "2..1"
        // and "2.1." are refused, as is 65536, which fits value but not a part.
        if (ec != std::errc() || next == p || value > 65535) return false;
        parts[i] = static_cast<uint16_t>(value);
        p = next;
        if (p == end) break;
        if (*p != '.' || i == 3) return false;
        ++p;
    }
    if (p != end) return false;
    // Stored only once the whole text has passed, so a failure at the third number leaves no
    // half-filled result.
    major = parts[0];
    minor = parts[1];
    release = parts[2];
    build = parts[3];
    return true;
}

bool GetFileVersionNumbers(uint16_t& major, uint16_t& minor, uint16_t& release, uint16_t& build) {
    return ParseVersionNumbers(ANKORADE_VERSION_TEXT, major, minor, release, build);
}

std::string GetFileVersionString() {
    uint16_t n[4];
    if (!GetFileVersionNumbers(n[0], n[1], n[2], n[3])) return "";
    return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." +
           std::to_string(n[3]);
}

#undef ANKORADE_VERSION_TEXT
