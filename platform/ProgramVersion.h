#pragma once
// The program's version, compiled in from the build's project version ("2.1.0.15"): this
// platform's program files carry no version resource to read it from.

#include <cstdint>
#include <string>

// The four numbers of a version text "a.b.c.d" (missing trailing numbers are 0). False, with all
// four 0, for an empty text or one that is not made of up to four numbers of 0..65535.
bool ParseVersionNumbers(const std::string& text, uint16_t& major, uint16_t& minor, uint16_t& release,
                         uint16_t& build);

// The version numbers of this program; false (and zeros) when the build gave none.
bool GetFileVersionNumbers(uint16_t& major, uint16_t& minor, uint16_t& release, uint16_t& build);
// "2.1.0.15", without leading zeros; empty when the build gave no version.
std::string GetFileVersionString();
