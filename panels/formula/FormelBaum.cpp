/*
 * Builds a formula tree by recursion and passes measuring and drawing to its root. Each node
 * parses its own text and makes a child from each operand piece that isn't empty. TFormelBaum
 * holds the root, font and start point: Init builds the tree, GetGroesse stores sizes in the
 * nodes, and DrawBaum relies on those sizes, so the calls go in that order. Two converters
 * translate between UTF-8 and code points.
 */
#include "FormelBaum.h"

#include <algorithm>

TFormelKnoten::TFormelKnoten(const std::u32string& formel, const TFormelTags& tags, bool doDrawGreekSymbols,
                             double subScriptSize, double supScriptSize)
    : fFontSonderzeichen{kFormelSymbolFace, 0, {}},
      fGreekSymbols(doDrawGreekSymbols),
      fSubScriptSize(subScriptSize),
      fSupScriptSize(supScriptSize) {
    fFormelParser.Parse(formel, tags);
    // An empty piece leaves the child null, which ends the recursion; the layouts later test for
    // null to see which operands exist.
    if (!fFormelParser.fLeft.empty()) {
        fLeft = std::make_unique<TFormelKnoten>(fFormelParser.fLeft, tags, doDrawGreekSymbols, subScriptSize,
                                                supScriptSize);
    }
    if (!fFormelParser.fRight.empty()) {
        fRight = std::make_unique<TFormelKnoten>(fFormelParser.fRight, tags, doDrawGreekSymbols,
                                                 subScriptSize, supScriptSize);
    }
    fOperator = fFormelParser.fOperator;
}

TFormelKnoten::~TFormelKnoten() = default;

bool TFormelKnoten::ContainsGreek(const std::u32string& text) {
    const std::u32string_view greek(kFormelGreekLetters);
    return std::any_of(text.begin(), text.end(),
                       [&](char32_t c) { return greek.find(c) != std::u32string_view::npos; });
}

// A true result also promises both children, so callers follow LinkesKind() and RechtesKind()
// without a null test.
bool TFormelKnoten::IsLaidOutAs(const char32_t* op) const { return fOperator == op && fLeft && fRight; }

namespace {

bool IsGreekLetter(char32_t c) { return TFormelKnoten::ContainsGreek(std::u32string(1, c)); }

}  // namespace

// Adds the widths letter by letter and keeps the greatest height: letters of 7 by 12 and 9 by 15
// give 16 by 15. It reads fFontSize, so GetGroesse must have set that first.
FormulaExtent TFormelKnoten::MeasureGreek(FormulaCanvas& canvas, const std::u32string& text) {
    FormulaExtent total;
    for (char32_t c : text) {
        const std::u32string one(1, c);
        FormulaExtent e;
        if (IsGreekLetter(c)) {
            const FormulaFont saved = canvas.font();
            FormulaFont special = fFontSonderzeichen;
            special.size = fFontSize;
            special.colour = saved.colour;
            canvas.setFont(special);
            e = canvas.textExtent(one);
            canvas.setFont(saved);
        } else {
            e = canvas.textExtent(one);
        }
        total.width += e.width;
        total.height = std::max(total.height, e.height);
    }
    return total;
}

void TFormelKnoten::DrawGreek(FormulaCanvas& canvas, FormulaPoint position, const std::u32string& text) {
    int x = position.x;
    for (char32_t c : text) {
        const std::u32string one(1, c);
        if (IsGreekLetter(c)) {
            const FormulaFont saved = canvas.font();
            FormulaFont special = fFontSonderzeichen;
            special.size = fFontSize;
            // The colour comes from the canvas, so the highlight and shadow passes of a disabled
            // formula reach the Greek letters too.
            special.colour = saved.colour;
            canvas.setFont(special);
            canvas.textOut(x, position.y, one);
            // The advance is taken before the saved font returns, because the letter was drawn in
            // the symbol face.
            x += canvas.textWidth(one);
            canvas.setFont(saved);
        } else {
            canvas.textOut(x, position.y, one);
            x += canvas.textWidth(one);
        }
    }
}

TFormelBaum::TFormelBaum() = default;
TFormelBaum::~TFormelBaum() = default;

void TFormelBaum::Init(const std::u32string& formel, const FormulaFont& font, FormulaPoint point,
                       bool doDrawGreekSymbols, double subScriptSize, double supScriptSize) {
    fFont = font;
    fStartPoint = point;
    // The old tree goes first, so if building the new one throws, no root is left and GetGroesse
    // and DrawBaum find nothing to work on.
    fWurzel.reset();
    fWurzel =
        std::make_unique<TFormelKnoten>(formel, fTags, doDrawGreekSymbols, subScriptSize, supScriptSize);
}

std::optional<FormulaExtent> TFormelBaum::GetGroesse(FormulaCanvas& canvas) {
    canvas.setFont(fFont);
    if (!fWurzel) return std::nullopt;
    return fWurzel->GetGroesse(canvas, fFont.size);
}

void TFormelBaum::DrawBaum(FormulaCanvas& canvas, const FormulaFont& font, bool drawSizeRects, bool enabled,
                           FormulaColour highlight, FormulaColour shadow) {
    canvas.setFont(font);
    if (!fWurzel) return;
    if (!enabled) {
        FormulaFont f = canvas.font();
        f.colour = highlight;
        canvas.setFont(f);
        fWurzel->DrawKnoten(canvas, {fStartPoint.x + 1, fStartPoint.y + 1}, drawSizeRects);
        // The font is read back from the canvas and just its colour replaced; the size left by the
        // first pass doesn't matter, since DrawKnoten sets each node's own.
        f = canvas.font();
        f.colour = shadow;
        canvas.setFont(f);
    }
    fWurzel->DrawKnoten(canvas, fStartPoint, drawSizeRects);
}

std::u32string FormelFromUtf8(const std::string& utf8) {
    std::u32string out;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, and 0 marks a byte that can't start a sequence. For CE
        // B1, CE gives length 2 and the bits 0E; B1 adds 31, so the result is 3B1, the letter α.
        int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
            } else {
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        if (valid && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            // Just one byte is skipped, so the bytes after it are tried as new starts: E2 82 41
            // becomes two U+FFFD and then "A".
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += length;
    }
    return out;
}

// The value picks the byte count, and each byte after the first carries six bits: 2264 (≤) lies
// below 10000 and becomes E2 89 A4.
std::string FormelToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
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
