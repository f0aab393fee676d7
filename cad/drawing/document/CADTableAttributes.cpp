/*
 * Compares names without regard to case and measures texts in UTF-16 units.
 */
#include "CADTableAttributes.h"

#include "UniStreamIO.h"

namespace CADNames {

bool SameTextNoCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// One character can count as two: U+1F600 has 4 bytes in UTF-8 but 2 units here.
int TextLength(const std::string& Text) { return static_cast<int>(Utf8ToUtf16(Text).size()); }

}  // namespace CADNames
