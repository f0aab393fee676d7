#pragma once
// The symbols and formula texts that the results overview and the reports share, in one markup:
// "_{Ed}" is a subscript, "^{a}" a superscript, everything else plain text; so N^{a}_{Ed} is N
// with a raised a and a lowered Ed. The overview paints the runs raised and lowered, the reports
// turn them into their rich text, and a reader of plain text (pdftotext, the tests) reads the runs
// one after the other ("NaEd"). A "_{" or "^{" without its closing brace is plain text.

#include <string>
#include <string_view>
#include <vector>

namespace formula {

std::string Sub(std::string_view low);
std::string Sup(std::string_view high);
// Superscript then subscript: V^{ay}_{Ed}.
std::string SupSub(std::string_view high, std::string_view low);

// The symbol with `suffix` appended to its last subscript (",fi" under fire, the Ω of a seismic
// load), or as a subscript of its own when it has none; the symbol as it is for an empty suffix.
std::string WithSubscriptSuffix(std::string_view symbol, std::string_view suffix);

struct TRun {
    enum class Kind { Plain, Sub, Sup };
    Kind kind;
    std::string text;
};

// The runs of a marked-up text in order; neighbouring runs of one kind stay apart.
std::vector<TRun> Runs(std::string_view markup);
// The runs one after the other, as a reader of plain text reads the printed symbol.
std::string PlainText(std::string_view markup);

}  // namespace formula
