/*
 * Tests a name against a pattern by cutting the pattern into parts and finding them from left to
 * right. NameMatches folds case unless told otherwise, converts both texts to UTF-16 and lets
 * SplitParts make the parts. Each part is then searched from where the previous one ended, so
 * parts never overlap.
 */
#include "NameMatch.h"

#include <vector>

#include "TextCompare.h"
#include "UniStreamIO.h"

namespace {

bool PartMatchesAt(const std::u16string& part, const std::u16string& name, size_t at) {
    if (at + part.size() > name.size()) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if (part[i] != u'?' && part[i] != name[at + i]) return false;
    return true;
}

// Leftmost position at or after `from` where the part matches; npos when none.
size_t FindPart(const std::u16string& part, const std::u16string& name, size_t from) {
    for (size_t at = from; at + part.size() <= name.size(); ++at)
        if (PartMatchesAt(part, name, at)) return at;
    return std::u16string::npos;
}

// Only the first two stars split. A third stays in the last part as an ordinary character:
// "a*b*c*d" gives "a", "b" and "c*d". Adjacent or outer stars give empty parts, which match
// without consuming anything.
std::vector<std::u16string> SplitParts(const std::u16string& pattern, bool starSplits) {
    if (!starSplits) return {pattern};
    std::vector<std::u16string> parts;
    size_t start = 0;
    while (parts.size() < 2) {
        const size_t star = pattern.find(u'*', start);
        if (star == std::u16string::npos) break;
        parts.push_back(pattern.substr(start, star - start));
        start = star + 1;
    }
    parts.push_back(pattern.substr(start));
    return parts;
}

}  // namespace

bool NameMatches(const std::string& pattern, const std::string& name, int32_t options) {
    if (pattern == "*" || pattern == "*.*") return true;
    const bool exact = IsBitSet(options, kNameMatchExactCase);
    const std::u16string p = Utf8ToUtf16(exact ? pattern : LowerCaseText(pattern));
    const std::u16string n = Utf8ToUtf16(exact ? name : LowerCaseText(name));
    const bool starSplits = IsBitSet(options, kNameMatchStarSplits);
    const bool anchored = IsBitSet(options, kNameMatchAnchored);
    const std::vector<std::u16string> parts = SplitParts(p, starSplits);
    if (parts.size() == 1 && anchored) return n.size() == p.size() && PartMatchesAt(p, n, 0);
    size_t pos = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::u16string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (anchored && i == 0) {
            if (!PartMatchesAt(part, n, 0)) return false;
            pos = part.size();
        } else if (anchored && last) {
            // The last part must fit behind what is already matched. For "ab*ba" and "aba", pos is
            // 2 but the tail would start at 1, so the name is refused.
            if (part.size() > n.size() || n.size() - part.size() < pos) return false;
            if (!PartMatchesAt(part, n, n.size() - part.size())) return false;
            pos = n.size();
        } else {
            const size_t at = FindPart(part, n, pos);
            if (at == std::u16string::npos) return false;
            pos = at + part.size();
        }
    }
    return true;
}
