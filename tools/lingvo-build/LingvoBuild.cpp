/*
 * Turns the text of an id-set file and of language tables into sorted sets and maps, compares a
 * table with the sets and with the British table, and prints a table as C++ source. Lines are cut
 * as views into the caller's buffer, and texts are copied once they enter a map or a message. A
 * faulty line or item adds a message and is skipped, so one run can report several faults, but the
 * result is then incomplete. Callers therefore need to look at the error list between steps:
 * CheckTable would report skipped lines as missing ids, and GenerateSource prints what it gets
 * unchecked.
 */
#include "LingvoBuild.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace lingvo {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Succeeds only if the number fills the whole trimmed field: "12x" stops at the x and fails, as
// does a value outside int32_t. After a failure value may still have been written, so callers must
// not use it.
bool ParseId(std::string_view s, int32_t& value) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The views point into text, so its buffer must outlive them. A final newline adds no empty last
// line: "a\nb\n" gives two lines, while "a\n\nb" gives three, which keeps line numbers true.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        lines.push_back(text.substr(0, nl));
        // Without this break, nl + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none and
        // is a fault.
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

std::string Where(std::string_view file, std::size_t line) {
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

std::string Shown(const std::vector<std::string>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + v[i];
    return s + "]";
}

}  // namespace

std::set<int32_t> ParseRanges(std::string_view text, std::vector<std::string>& errors) {
    std::set<int32_t> ids;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        // The last item has to clear text explicitly, because npos + 1 is 0 and substr would
        // return the same text again.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Empty items are no fault; ParseIdSets relies on this, since the lists it builds start
        // with a comma.
        if (item.empty()) continue;
        // The search starts at 1 so that a leading minus sign is not taken for the range dash:
        // "-5-3" splits into -5 and 3.
        const auto dash = item.find('-', 1);
        int32_t a = 0, b = 0;
        // A single id is read into both ends, so "7" becomes the range 7 to 7 and shares the loop
        // below.
        const bool ok = dash == std::string_view::npos
                            ? ParseId(item, a) && ParseId(item, b)
                            : ParseId(item.substr(0, dash), a) && ParseId(item.substr(dash + 1), b);
        // The width limit keeps a mistyped end from filling the set with a huge range; b - a may
        // be exactly 100000, which gives 100001 ids.
        if (!ok || b < a || b - a > 100000) {
            errors.push_back("bad id range \"" + std::string(item) + "\"");
            continue;
        }
        for (int32_t i = a; i <= b; ++i) ids.insert(i);
    }
    return ids;
}

IdSets ParseIdSets(std::string_view text, std::vector<std::string>& errors) {
    std::map<std::string, std::string> fields;
    for (const std::string_view raw : SplitLines(text)) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            errors.push_back("id sets: line without a name: \"" + std::string(line) + "\"");
            continue;
        }
        // Lines with the same name add up: "full: 1-3" and a later "full: 9" become ", 1-3, 9".
        fields[std::string(Trim(line.substr(0, colon)))] += "," + std::string(line.substr(colon + 1));
    }
    IdSets sets;
    // This has to run before the lookups below, because fields[...] creates a missing name with an
    // empty list.
    for (const char* name : {"full", "usa-without", "empty-full", "empty-usa"})
        if (!fields.count(name)) errors.push_back(std::string("id sets: no \"") + name + "\" line");
    sets.full = ParseRanges(fields["full"], errors);
    sets.usa = sets.full;
    for (int32_t id : ParseRanges(fields["usa-without"], errors)) sets.usa.erase(id);
    sets.emptyFull = ParseRanges(fields["empty-full"], errors);
    sets.emptyUsa = ParseRanges(fields["empty-usa"], errors);
    return sets;
}

TextTable ParseTable(std::string_view text, std::string_view fileName, std::vector<std::string>& errors) {
    TextTable table;
    const auto lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        // Only the carriage return is cut here, not spaces or tabs, since those at the end belong
        // to the text. A line of just an id and a tab thus gives an empty text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || line.front() == '#') continue;
        const auto tab = line.find('\t');
        int32_t id = 0;
        if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id)) {
            errors.push_back(Where(fileName, n + 1) + "expected <id><TAB><text>");
            continue;
        }
        std::string value;
        if (!Unescape(line.substr(tab + 1), value)) {
            errors.push_back(Where(fileName, n + 1) + "bad escape (only \\n, \\t and \\\\)");
            continue;
        }
        // emplace leaves an existing entry alone, so the first text of a duplicated id stays in
        // the table.
        if (!table.emplace(id, std::move(value)).second)
            errors.push_back(Where(fileName, n + 1) + "id " + std::to_string(id) + " given twice");
    }
    return table;
}

// Decodes each sequence by its lead byte and checks the resulting code point. For E2 82 AC the
// lead gives length 3 and cp 2, the next bytes make it 0x82 and then 0x20AC, which is at least
// 0x800 and passes. C0 80 decodes to 0 and fails against the two-byte minimum 0x80.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads len - 1 bytes past the lead.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// The shape the program's formatting routines accept: %[index:][-][width][.precision]type.
std::vector<std::string> Placeholders(std::string_view s) {
    std::vector<std::string> found;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < s.size() && s[j] == '%') {
            found.emplace_back("%%");
            i = j;
            continue;
        }
        std::size_t k = j;
        while (k < s.size() && isDigit(s[k])) ++k;
        // Digits count as an index only if a colon follows. In "%0:s" j moves past the colon; in
        // "%2f" it stays put and the digits are read again as the width.
        if (k > j && k < s.size() && s[k] == ':') j = k + 1;
        if (j < s.size() && s[j] == '-') ++j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j < s.size() && s[j] == '.') {
            ++j;
            while (j < s.size() && isDigit(s[j])) ++j;
        }
        // With no type letter nothing is recorded and i stays on the percent sign, so the scan
        // resumes right behind it: "%5%d" still yields "%d", and "50% of" yields nothing.
        if (j < s.size() && std::string_view("sdfgeuxnmp").find(s[j]) != std::string_view::npos) {
            found.emplace_back(s.substr(i, j - i + 1));
            i = j;
        }
    }
    return found;
}

std::vector<std::string> CheckTable(const TextTable& table, bool usEnglish, const IdSets& sets,
                                    const TextTable& british) {
    std::vector<std::string> errors;
    std::set<int32_t> expected = usEnglish ? sets.usa : sets.full;
    const std::set<int32_t>& empties = usEnglish ? sets.emptyUsa : sets.emptyFull;
    // Extension ids come from the British table rather than the id sets, so a new one there
    // becomes required in each table checked against it.
    for (auto it = british.lower_bound(kExtensionFirst); it != british.end(); ++it)
        expected.insert(it->first);

    for (int32_t id : expected)
        if (!table.count(id)) errors.push_back("id " + std::to_string(id) + " is missing");
    for (const auto& [id, text] : table) {
        const std::string at = "id " + std::to_string(id) + ": ";
        if (!expected.count(id)) {
            errors.push_back(at + "not in this module's id set");
            // An unexpected id gets this one message; the checks below would only add noise.
            continue;
        }
        if (empties.count(id) && !text.empty()) errors.push_back(at + "must be empty");
        if (!empties.count(id) && text.empty()) errors.push_back(at + "must not be empty");
        if (!IsValidUtf8(text)) errors.push_back(at + "invalid UTF-8");
        const auto ref = british.find(id);
        // The lists are compared in order and by exact spelling, so "%d %s" against "%s %d" is a
        // fault, and so is "%.1f" against "%.0f". An id the British table lacks is not compared.
        if (ref != british.end() && Placeholders(text) != Placeholders(ref->second))
            errors.push_back(at + "placeholders " + Shown(Placeholders(text)) + " differ from the British " +
                             Shown(Placeholders(ref->second)));
    }
    return errors;
}

// Walking the map puts the entries in ascending id order, which a search of the array depends on.
// Both definitions say extern because a const at namespace scope would otherwise be invisible to
// other source files.
std::string GenerateSource(const TextTable& table) {
    std::ostringstream out;
    out << "// Generated by lingvo-build from the language's text table; edit the table, not this file.\n"
           "#include \"LingvoTable.h\"\n\n"
           "extern const LingvoEntry kLingvoTable[] = {\n";
    for (const auto& [id, text] : table) {
        out << "    {" << id << ", \"";
        // The bytes must be unsigned: as a negative char, 0xC3 would be sign-extended and print as
        // far more than the three octal digits \303.
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') {
                out << '\\' << c;
            } else if (c < 0x20 || c >= 0x7F) {
                // Octal escapes of three digits never run into a following digit.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                out << buf;
            } else {
                out << c;
            }
        }
        out << "\"},\n";
    }
    out << "};\nextern const unsigned kLingvoTableSize = " << table.size() << ";\n";
    return out.str();
}

}  // namespace lingvo
