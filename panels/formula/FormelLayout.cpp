/*
 * Sorts each node's operator into a layout and applies that layout in two passes. Measuring works
 * from the leaves up: GetGroesse measures the operands, combines their sizes by the operator's
 * rule and stores the result in the node. Drawing works from the root down: DrawKnoten computes
 * each operand's position from the stored sizes. The two passes hold separate rules for the same
 * layout, so a change to one usually needs a matching change to the other. Both share the canvas,
 * whose font size can be changed by any child call, so the order of text measurements and child
 * calls affects the result.
 */
#include "FormelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ExtendedArithmetic.h"
#include "FormelBaum.h"

using formula_arith::kFifth;
using formula_arith::kFourFifths;
using formula_arith::kHalf;
using formula_arith::kOneAndHalf;
using formula_arith::kTenth;
using formula_arith::kTwoFifths;
using formula_arith::kTwoThirds;
using formula_arith::RoundHalfEvenTimes;
using formula_arith::TruncTimes;
using formula_arith::TruncTimesRatio;

// The order of the tests matters for "+" and "-": without a right operand they are signs, and with
// one they fall through to the infix list. The left operand isn't looked at here; Measure and Draw
// check it.
TFormelLayout LayoutOf(const TFormelKnoten& node) {
    const std::u32string& op = node.Operator_();
    const bool hasRight = node.RechtesKind() != nullptr;
    if (op == U"(") return TFormelLayout::Parentheses;
    if (op == U"+-" || op == U"-+") return TFormelLayout::PlusMinusSign;
    if (op == U"+" && !hasRight) return TFormelLayout::PlusSign;
    if (op == U"-" && !hasRight) return TFormelLayout::MinusSign;
    if (op == U"[") return TFormelLayout::SquareBrackets;
    if (op == U"Min(" || op == U"Max(") return TFormelLayout::MinMax;
    for (const char32_t* infix :
         {U";", U",", U"+", U"-", U"*", U".", U"<", U"<=", U">", U">=", U"<>", U"="}) {
        if (op == infix) return TFormelLayout::InfixSymbol;
    }
    if (op == U"over") return TFormelLayout::Over;
    if (op == U"slash" || op == U"/") return TFormelLayout::InfixSymbol;
    if (op == U"parallel") return TFormelLayout::Parallel;
    if (op == U"abs") return TFormelLayout::Abs;
    if (op == U"ortho") return TFormelLayout::Ortho;
    if (op == U"_") return TFormelLayout::Subscript;
    if (op == U"^") return TFormelLayout::Superscript;
    if (op == U"sum") return TFormelLayout::Sum;
    if (op == U"sqrt") return TFormelLayout::Sqrt;
    if (op == U"nroot") return TFormelLayout::NRoot;
    if (op == U"add") return TFormelLayout::Add;
    if (op == U"binom") return TFormelLayout::Binom;
    // HasLayout rejects both NoLayout and None, so such a node is measured and drawn as its plain
    // operator text.
    if (op == U"to" || op == U")" || op == U"]") return TFormelLayout::NoLayout;
    return TFormelLayout::None;
}

// The flag asks for the symbol face, which SymbolOut uses just for nodes with Greek symbols
// switched on. The spaces are part of the text and so of the measured width: "<=" gives " ≤ " in
// the plain face, while "," gets a space after it but none before.
TFormelInfixSymbol InfixSymbolOf(const std::u32string& op) {
    if (op == U"<=") return {U" ≤ ", false};
    if (op == U">=") return {U" ≥ ", false};
    if (op == U".") return {U" · ", false};
    if (op == U"+" || op == U"-" || op == U"<" || op == U">") return {U" " + op + U" ", false};
    if (op == U"," || op == U";") return {op + U" ", true};
    // "*", "=", "<>" (no unequal sign), "/" and "slash" (the word itself)
    return {U" " + op + U" ", true};
}

namespace {

// For these layouts Measure and Draw dereference the right operand. A new layout that uses it must
// be listed here, or a node without one would lead to a null dereference.
bool NeedsBothOperands(TFormelLayout layout) {
    switch (layout) {
        case TFormelLayout::InfixSymbol:
        case TFormelLayout::Over:
        case TFormelLayout::Parallel:
        case TFormelLayout::Ortho:
        case TFormelLayout::Subscript:
        case TFormelLayout::Superscript:
        case TFormelLayout::NRoot:
        case TFormelLayout::Add:
        case TFormelLayout::Binom:
            return true;
        default:
            return false;
    }
}

bool HasLayout(TFormelLayout layout) {
    return layout != TFormelLayout::None && layout != TFormelLayout::NoLayout;
}

std::u32string SignOf(TFormelLayout layout) {
    switch (layout) {
        case TFormelLayout::PlusSign:
            return U"+";
        case TFormelLayout::MinusSign:
            return U"-";
        default:
            // Both "+-" and "-+" end here, since LayoutOf gives them the same layout.
            return U"±";
    }
}

// The root layouts take the width of this character as a measure for their gaps. For a compound
// operand it is the first letter of the operator, so a fraction gives "o" from "over". An empty
// operator gives an empty string.
std::u32string FirstCharacter(const TFormelKnoten& node) {
    return node.Operator_().empty() ? std::u32string() : node.Operator_().substr(0, 1);
}

// A numerator's height when node is a fraction with both parts, else nothing.
const TFormelKnoten* AsFraction(const TFormelKnoten* node) {
    // Returns the node itself, so callers reach the numerator through LinkesKind() with no further
    // null test.
    return node && node->Operator_() == U"over" && node->LinkesKind() && node->RechtesKind() ? node : nullptr;
}

}  // namespace

// One node's measuring: the operator's size rule, or nothing when the operator has no rule or lacks an
// operand it needs (the node then keeps the size of its operator text).
struct TFormelSize {
    // Borrowed, like the canvas; the struct lives for one GetGroesse call.
    TFormelKnoten* fFormelKnoten;
    FormulaCanvas* fCanvas;
    int fFontSize;
    std::u32string fOperator;
    double fSubScriptSize;
    double fSupScriptSize;

    std::optional<FormulaExtent> Measure() {
        const TFormelLayout layout = LayoutOf(*fFormelKnoten);
        TFormelKnoten* l = fFormelKnoten->LinkesKind();
        TFormelKnoten* r = fFormelKnoten->RechtesKind();
        // Every layout needs a left operand. With no result GetGroesse keeps the extent of the
        // operator text, and the operands stay unmeasured.
        if (!HasLayout(layout) || !l) return std::nullopt;
        if (NeedsBothOperands(layout) && !r) return std::nullopt;
        FormulaCanvas& c = *fCanvas;
        const int s = fFontSize;
        switch (layout) {
            case TFormelLayout::InfixSymbol:
                return Between(InfixSymbolOf(fOperator).text, *l, *r);
            case TFormelLayout::Parallel:
                return Between(U"∥", *l, *r);
            case TFormelLayout::Ortho:
                return Between(U"⊥", *l, *r);
            case TFormelLayout::Add: {
                const FormulaExtent a = l->GetGroesse(c, s), b = r->GetGroesse(c, s);
                return FormulaExtent{a.width + b.width, std::max(a.height, b.height)};
            }
            case TFormelLayout::PlusSign:
            case TFormelLayout::MinusSign:
            case TFormelLayout::PlusMinusSign: {
                // The sign is measured before the operand, because GetGroesse leaves the canvas at
                // whatever font size the subtree set last. The brackets and the Min/Max texts
                // below follow the same order.
                const int sign = c.textWidth(SignOf(layout));
                const FormulaExtent k = l->GetGroesse(c, s);
                return FormulaExtent{sign + k.width, k.height};
            }
            case TFormelLayout::Parentheses: {
                const int brackets = c.textWidth(U"(") + c.textWidth(U")");
                const FormulaExtent k = l->GetGroesse(c, s);
                return FormulaExtent{brackets + k.width, k.height};
            }
            case TFormelLayout::MinMax: {
                const int texts = c.textWidth(fOperator) + c.textWidth(U")");
                const FormulaExtent k = l->GetGroesse(c, s);
                return FormulaExtent{texts + k.width, k.height};
            }
            case TFormelLayout::SquareBrackets: {
                // The same half font size is the indent in the drawing. Integer division applies,
                // so size 13 gives 6 on each side and 12 in all.
                const int m = c.fontSize() / 2;
                const FormulaExtent k = l->GetGroesse(c, s);
                return FormulaExtent{2 * m + k.width, k.height};
            }
            case TFormelLayout::Abs: {
                const FormulaExtent k = l->GetGroesse(c, s);
                // Here the bars are measured after the operand, in the font size it left on the
                // canvas. A tenth of the operand's operator text height is added: an operand 20
                // high with text 20 high gives 22.
                return FormulaExtent{2 * c.textWidth(U"|") + k.width,
                                     k.height + c.textHeight(l->Operator_()) / 10};
            }
            case TFormelLayout::Sum: {
                const FormulaExtent k = l->GetGroesse(c, s);
                // Set after the operand is measured, since GetGroesse would overwrite the larger
                // size. A size of 12 gives a sigma of 18.
                c.setFontSize(TruncTimes(s, kOneAndHalf));
                const FormulaExtent sigma = c.textExtent(U"Σ");
                return FormulaExtent{sigma.width + k.width, std::max(k.height, sigma.height)};
            }
            case TFormelLayout::Superscript: {
                const FormulaExtent base = l->GetGroesse(c, s);
                // The index gets its own smaller font size, 7 for a size of 12 and a factor of
                // 0.6. It adds its full width but two fifths of its height: a base 20 high with an
                // index 12 high gives 20 + 4 = 24.
                const FormulaExtent sup = r->GetGroesse(c, TruncTimesRatio(s, fSupScriptSize));
                return FormulaExtent{base.width + sup.width,
                                     base.height + TruncTimes(sup.height, kTwoFifths)};
            }
            case TFormelLayout::Subscript:
                return Subscript(*l, *r);
            case TFormelLayout::Over: {
                const FormulaExtent a = l->GetGroesse(c, s), b = r->GetGroesse(c, s);
                return FormulaExtent{std::max(a.width, b.width), a.height + b.height};
            }
            case TFormelLayout::Binom: {
                // Both parts are set in two thirds of the font size, so 13 gives 8, and are
                // stacked without a line between them.
                const int small = TruncTimes(s, kTwoThirds);
                const FormulaExtent a = l->GetGroesse(c, small), b = r->GetGroesse(c, small);
                return FormulaExtent{std::max(a.width, b.width), a.height + b.height};
            }
            case TFormelLayout::Sqrt: {
                const FormulaExtent k = l->GetGroesse(c, s);
                // The gap is a third of a character's width. A radicand of 52 by 24 with a
                // character 9 wide gives 3 + 10 + 52 = 65 wide and 24 + 2 = 26 high.
                const int g = c.textWidth(FirstCharacter(*l)) / 3;
                return FormulaExtent{g + TruncTimes(k.width, kFifth) + k.width,
                                     k.height + RoundHalfEvenTimes(k.height, kTenth)};
            }
            case TFormelLayout::NRoot: {
                const FormulaExtent index = l->GetGroesse(c, TruncTimes(s, kTwoThirds));
                const FormulaExtent radicand = r->GetGroesse(c, s);
                // A fraction as index adds the height of its numerator once more, because the
                // drawing moves the radicand down by that amount. Otherwise an index of 8 by 10
                // and a radicand of 40 by 20 give 8 + 40 + 4 = 52 by 30.
                const TFormelKnoten* fraction = AsFraction(l);
                return FormulaExtent{
                    index.width + radicand.width + RoundHalfEvenTimes(radicand.width, kTenth),
                    index.height + radicand.height + (fraction ? fraction->LinkesKind()->Height() : 0)};
            }
            default:
                return std::nullopt;
        }
    }

    // Places two operands side by side with a symbol between them. The symbol is measured first,
    // while the canvas still has this node's font size. A symbol 12 wide between operands of 30 by
    // 18 and 20 by 24 gives 62 by 24.
    FormulaExtent Between(const std::u32string& symbol, TFormelKnoten& l, TFormelKnoten& r) {
        const int symbolWidth = fCanvas->textWidth(symbol);
        const FormulaExtent a = l.GetGroesse(*fCanvas, fFontSize);
        const FormulaExtent b = r.GetGroesse(*fCanvas, fFontSize);
        return FormulaExtent{symbolWidth + a.width + b.width, std::max(a.height, b.height)};
    }

    FormulaExtent Subscript(TFormelKnoten& l, TFormelKnoten& r) {
        const FormulaExtent base = l.GetGroesse(*fCanvas, fFontSize);
        const FormulaExtent sub = r.GetGroesse(*fCanvas, TruncTimesRatio(fFontSize, fSubScriptSize));
        if (l.IsLaidOutAs(U"^")) {
            // Both indices on one base: the subscript starts below the start of the superscript.
            const int supWidth = l.RechtesKind()->Width();
            // The two indices share the space to the right of the inner base, so the wider one
            // decides. With an inner base of 10 and a superscript of 6, a subscript of 9 gives 19;
            // with a superscript of 12 the width stays 22. The widths read here are fresh, because
            // measuring l above also measured its children.
            const int width = supWidth < sub.width ? l.LinkesKind()->Width() + sub.width : base.width;
            return FormulaExtent{width, base.height};
        }
        return FormulaExtent{base.width + sub.width, base.height + TruncTimes(sub.height, kTwoFifths)};
    }
};

FormulaExtent TFormelKnoten::GetGroesse(FormulaCanvas& canvas, int fontsize) {
    // Kept for the later passes: MeasureGreek just below and DrawKnoten both read the node's font
    // size from here.
    fFontSize = fontsize;
    canvas.setFontSize(fontsize);
    // The extent of the operator text is the final size of a leaf and the fallback for a node
    // whose rule gives no result.
    FormulaExtent size = (fGreekSymbols && ContainsGreek(fOperator)) ? MeasureGreek(canvas, fOperator)
                                                                     : canvas.textExtent(fOperator);
    if (fLeft || fRight) {
        TFormelSize rule{this, &canvas, fontsize, fOperator, fSubScriptSize, fSupScriptSize};
        if (const auto ruled = rule.Measure()) size = *ruled;
    }
    fSize = size;
    return size;
}

// One node's drawing from the sizes of the last measuring. The pen position is a copy: drawing a node
// never moves its caller's position.
struct TFormelDraw {
    FormulaCanvas* fCanvas;
    FormulaPoint fPosition;
    TFormelKnoten* fFormelKnoten;
    bool fDrawBorder;
    std::u32string fOperator;
    // The node's own measured size; Over and NRoot need its height to place their lines.
    FormulaExtent fSize;
    bool fGreekSymbols;
    double fSubScriptSize;
    double fSupScriptSize;

    FormulaCanvas& c() { return *fCanvas; }
    int X() const { return fPosition.x; }
    int Y() const { return fPosition.y; }

    // The child switches the canvas to its own font size and may leave it changed. Text that must
    // be measured in this node's size has to be measured before this call.
    void Child(TFormelKnoten& node, int x, int y) { node.DrawKnoten(*fCanvas, {x, y}, fDrawBorder); }

    // Writes text plain or, for a node that draws Greek letters in their own face, in the symbol face;
    // returns the advance, measured in the canvas font after the face has been switched back.
    int SymbolOut(int x, int y, const std::u32string& text, bool symbolFace) {
        if (symbolFace && fGreekSymbols) {
            const FormulaFont saved = c().font();
            FormulaFont face = saved;
            face.name = kFormelSymbolFace;
            c().setFont(face);
            c().textOut(x, y, text);
            c().setFont(saved);
        } else {
            c().textOut(x, y, text);
        }
        return c().textWidth(text);
    }

    // True when the operator has a layout (drawn, or nothing drawn for lack of an operand).
    bool Draw() {
        const TFormelLayout layout = LayoutOf(*fFormelKnoten);
        if (!HasLayout(layout)) return false;
        TFormelKnoten* l = fFormelKnoten->LinkesKind();
        TFormelKnoten* r = fFormelKnoten->RechtesKind();
        // Returning true stops DrawKnoten from writing the operator as text. Such a node shows
        // nothing, though it keeps the room of its operator text from measuring.
        if (!l || (NeedsBothOperands(layout) && !r)) return true;
        switch (layout) {
            case TFormelLayout::InfixSymbol: {
                const TFormelInfixSymbol symbol = InfixSymbolOf(fOperator);
                Between(*l, *r, symbol.text, symbol.symbolFace, false);
                break;
            }
            case TFormelLayout::Parallel:
                Between(*l, *r, U"∥", false, true);
                break;
            case TFormelLayout::Ortho:
                Between(*l, *r, U"⊥", false, true);
                break;
            case TFormelLayout::Add:
                Add(*l, *r);
                break;
            case TFormelLayout::PlusSign:
            case TFormelLayout::MinusSign:
            case TFormelLayout::PlusMinusSign:
                Sign(*l, SignOf(layout));
                break;
            case TFormelLayout::Parentheses:
                Parentheses(*l);
                break;
            case TFormelLayout::MinMax:
                MinMax(*l);
                break;
            case TFormelLayout::Abs:
                Abs(*l);
                break;
            case TFormelLayout::SquareBrackets:
                SquareBrackets(*l);
                break;
            case TFormelLayout::Sum:
                Sum(*l);
                break;
            case TFormelLayout::Superscript:
                Superscript(*l, *r);
                break;
            case TFormelLayout::Subscript:
                Subscript(*l, *r);
                break;
            case TFormelLayout::Over:
                Over(*l, *r);
                break;
            case TFormelLayout::Binom:
                // The lower part starts right at the upper part's foot, and both share the left
                // edge; neither is centred.
                Child(*l, X(), Y());
                Child(*r, X(), Y() + l->Height());
                break;
            case TFormelLayout::Sqrt:
                Sqrt(*l);
                break;
            case TFormelLayout::NRoot:
                NRoot(*l, *r);
                break;
            default:
                break;
        }
        return true;
    }

    // Draws left operand, symbol and right operand in a row. With symbolAtShorterTop the symbol
    // starts level with the top of the shorter operand; otherwise it is centred on the taller one.
    void Between(TFormelKnoten& l, TFormelKnoten& r, const std::u32string& symbol, bool symbolFace,
                 bool symbolAtShorterTop) {
        const int hL = l.Height(), hR = r.Height();
        // The shorter operand moves down by half the difference. With heights 30 and 18 the right
        // operand starts 6 lower, and a symbol with an operator text 14 high starts at 8 when it
        // is centred.
        const int shift = std::abs(hL - hR) / 2;
        const int yL = Y() + (hL < hR ? shift : 0);
        const int yR = Y() + (hR < hL ? shift : 0);
        Child(l, X(), yL);
        // The symbol is centred with the height of the operator text itself ("<=" even where "≤" is
        // drawn), measured in whatever size the left operand left on the canvas.
        const int symbolY = symbolAtShorterTop ? Y() + (hL != hR ? shift : 0)
                                               : Y() + (std::max(hL, hR) - c().textHeight(fOperator)) / 2;
        const int advance = SymbolOut(X() + l.Width(), symbolY, symbol, symbolFace);
        Child(r, X() + l.Width() + advance, yR);
    }

    void Add(TFormelKnoten& l, TFormelKnoten& r) {
        const int hL = l.Height(), hR = r.Height();
        if (hL < hR) {
            // Next to a binomial the left operand is centred on the border between the two parts,
            // not on the middle of the whole. With parts 12 and 16 high and a left operand 10
            // high, it starts at 12 - 5 = 7 instead of 14 - 5 = 9.
            const TFormelKnoten* binomial = r.IsLaidOutAs(U"binom") ? &r : nullptr;
            const int yL = binomial ? Y() + binomial->LinkesKind()->Height() - hL / 2 : Y() + hR / 2 - hL / 2;
            Child(l, X(), yL);
            Child(r, X() + l.Width(), Y());
        } else {
            Child(l, X(), Y());
            Child(r, X() + l.Width(), Y() + hL / 2 - hR / 2);
        }
    }

    void Sign(TFormelKnoten& k, const std::u32string& sign) {
        c().textOut(X(), Y() + (k.Height() - c().textHeight(sign)) / 2, sign);
        // The sign's width is an argument and so is measured before the operand draws, while the
        // node's font size still holds.
        Child(k, X() + c().textWidth(sign), Y());
    }

    void Parentheses(TFormelKnoten& k) {
        int y0 = Y() + k.Height() / 2 - c().textHeight(U"(") / 2;
        int y1 = y0;
        // Brackets around a fraction are centred on its line, which lies at the numerator's
        // height. With a numerator of 10, a denominator of 30 and a bracket 20 high, the bracket
        // starts at 0 instead of 10.
        if (const TFormelKnoten* fraction = AsFraction(&k)) {
            const int hN = fraction->LinkesKind()->Height();
            y0 = Y() + hN - c().textHeight(U"(") / 2;
            y1 = Y() + hN - c().textHeight(U")") / 2;
        }
        const int open = SymbolOut(X(), y0, U"(", true);
        Child(k, X() + open, Y());
        SymbolOut(X() + open + k.Width(), y1, U")", true);
    }

    void MinMax(TFormelKnoten& k) {
        const int h = c().textHeight(fOperator);
        const int w = c().textWidth(fOperator);
        // An operand lower than the text gives 0, so the text doesn't rise above the node's top.
        // An operand 30 high with text 16 high moves the text down by 7.
        const int dy = k.Height() < h ? 0 : (k.Height() - h) / 2;
        c().textOut(X(), Y() + dy, fOperator);
        Child(k, X() + w, Y());
        c().textOut(X() + w + k.Width(), Y() + dy, U")");
    }

    void Abs(TFormelKnoten& k) {
        int y0 = Y() + k.Height() / 2 - c().textHeight(U"|") / 2;
        // As with parentheses, the bars are centred on the fraction line; one height serves both
        // bars.
        if (const TFormelKnoten* fraction = AsFraction(&k)) {
            y0 = Y() + fraction->LinkesKind()->Height() - c().textHeight(U"|") / 2;
        }
        const int bar = SymbolOut(X(), y0, U"|", true);
        Child(k, X() + bar, Y());
        SymbolOut(X() + bar + k.Width(), y0, U"|", true);
    }

    void SquareBrackets(TFormelKnoten& k) {
        // Read once before the operand draws, since that may change the canvas size, and the right
        // bracket must match the left.
        const int s = c().fontSize();
        // The brackets are filled rectangles, so they grow with the operand. Size 18 gives arms 8
        // long, strokes 3 thick, a top offset of 2 and an indent of 9. The arm isn't longer than
        // the indent at any positive size, so it ends before the operand starts.
        const int a = static_cast<int>(static_cast<long double>(s) / 2.25L);
        const int v = s / 6, t = s / 8, m = s / 2;
        const int top = Y() + t, bottom = Y() + k.Height();
        c().fillBlackRect(X(), top, X() + v, bottom);
        c().fillBlackRect(X(), top, X() + a, top + v);
        c().fillBlackRect(X(), bottom - v, X() + a, bottom);
        Child(k, X() + m, Y());
        const int x = X() + 2 * m + k.Width();
        c().fillBlackRect(x - v, top, x, bottom);
        c().fillBlackRect(x - a, top, x, top + v);
        c().fillBlackRect(x - a, bottom - v, x, bottom);
    }

    void Sum(TFormelKnoten& k) {
        // Repeats the enlargement used in measuring, so that the sigma's height and advance fit
        // the stored size. The operand sets its own size again when it draws.
        c().setFontSize(TruncTimes(c().fontSize(), kOneAndHalf));
        const int a = c().textHeight(U"Σ");
        const int hK = k.Height();
        // Whichever of the two is lower is centred on the other: a sigma 30 high beside an operand
        // 20 high moves the operand down by 15 - 10 = 5.
        const int sigma = SymbolOut(X(), a < hK ? Y() + hK / 2 - a / 2 : Y(), U"Σ", true);
        Child(k, X() + sigma, hK < a ? Y() + a / 2 - hK / 2 : Y());
    }

    void Superscript(TFormelKnoten& l, TFormelKnoten& r) {
        // The index stays at the top and the base moves down by a fifth of the index height, 2 for
        // an index 12 high.
        Child(l, X(), Y() + r.Height() / 5);
        const int saved = c().fontSize();
        c().setFontSize(TruncTimesRatio(saved, fSupScriptSize));
        Child(r, X() + l.Width(), Y());
        // Puts back the size left by the base. A caller such as Between measures its symbol right
        // after this and would otherwise get the size of the index.
        c().setFontSize(saved);
    }

    void Subscript(TFormelKnoten& l, TFormelKnoten& r) {
        const int size = fFormelKnoten->FontSize();
        if (l.IsLaidOutAs(U"^")) {
            Child(l, X(), Y());
            const int saved = c().fontSize();
            c().setFontSize(TruncTimes(size, kTwoThirds));
            // The subscript goes directly under the superscript, at the right edge of the inner
            // base, with its foot on the foot of the left operand. An inner base of 10 and a
            // superscript of 6 make the left operand 16 wide, so the subscript starts at 10.
            Child(r, X() + l.Width() - l.RechtesKind()->Width(), Y() + l.Height() - r.Height());
            c().setFontSize(saved);
            return;
        }
        // The base moves down by a fifth of its height times the subscript factor: height 21 and
        // factor 0.6 give 2.52, cut to 2.
        const int d = static_cast<int>(std::trunc(static_cast<long double>(l.Height()) *
                                                  static_cast<long double>(fSubScriptSize) / 5.0L));
        Child(l, X(), Y() + d);
        const int saved = c().fontSize();
        c().setFontSize(TruncTimesRatio(size, fSubScriptSize));
        // The subscript overlaps the base by four fifths of its own height. With a shift of 2, a
        // base of 21 and a subscript of 12 it starts at 2 + 21 - 9 = 14.
        Child(r, X() + l.Width(), Y() + d + l.Height() - TruncTimes(r.Height(), kFourFifths));
        c().setFontSize(saved);
    }

    void Over(TFormelKnoten& l, TFormelKnoten& r) {
        const int wL = l.Width(), wR = r.Width(), hL = l.Height();
        // The line takes the pen as it stands on the canvas, which is why the root layouts must
        // put the pen back before they draw their operands.
        const int p = c().pen().width;
        if (wL < wR) {
            Child(l, X() + (wR - wL) / 2, Y());
            Line(X(), Y() + hL, X() + wR, Y() + hL);
            Child(r, X(), Y() + hL + p);
        } else if (wL == wR && (AsFraction(&l) || AsFraction(&r))) {
            // With equal widths an outer line would be as long as the one of the inner fraction.
            // It is made a fifth longer and both parts move in by half of that: at width 40 the
            // line is 48 long and the parts start at 4.
            const int e = wL / 5;
            Child(l, X() + e / 2, Y());
            Line(X(), Y() + hL, X() + wR + e, Y() + hL);
            Child(r, X() + e / 2, Y() + hL + p);
        } else if (wL == wR) {
            Child(l, X(), Y());
            Line(X(), Y() + hL, X() + wR, Y() + hL);
            Child(r, X(), Y() + hL + p);
        } else {
            const int half = fSize.height / 2;
            const int top = hL < half ? Y() + half - hL : Y();
            Child(l, X(), top);
            Line(X(), top + hL, X() + wL, top + hL);
            Child(r, X() + (wL - wR) / 2, top + hL);
        }
    }

    void Line(int x0, int y0, int x1, int y1) {
        c().moveTo(x0, y0);
        c().lineTo(x1, y1);
    }

    // Sets the pen for the root sign and returns the old one, which the caller must set again. The
    // width follows the font size in whole steps: size 40 gives 2, and sizes below 20 give 0.
    FormulaPen RootPen() {
        const FormulaPen previous = c().pen();
        c().setPen(FormulaPen{c().fontSize() / 20, true});
        return previous;
    }

    void Sqrt(TFormelKnoten& k) {
        const FormulaPen previous = RootPen();
        const int wK = k.Width(), hK = k.Height();
        // For a radicand of 52 by 24 and a gap of 3, w is 10. The path starts at (0, 12), runs to
        // (3, 12), down to (6, 26), up to (10, 2) and along to (65, 2), which just fills the
        // measured 65 by 26.
        const int w = TruncTimes(wK, kFifth);
        const int y0 = Y() + TruncTimes(hK, kHalf);
        const int yt = Y() + TruncTimes(hK, kTenth);
        const int g = c().textWidth(FirstCharacter(k)) / 3;
        c().moveTo(X(), y0);
        c().lineTo(X() + w / 3, y0);
        c().lineTo(X() + 2 * (w / 3), y0 + hK / 2 + TruncTimes(hK, kTenth));
        c().lineTo(X() + w, yt);
        c().lineTo(X() + w + wK + g, yt);
        // Restored before the radicand draws, because a fraction inside it would otherwise use the
        // root's pen for its line.
        c().setPen(previous);
        Child(k, X() + w + g, yt);
    }

    void NRoot(TFormelKnoten& l, TFormelKnoten& r) {
        const FormulaPen previous = RootPen();
        const int hw = c().textWidth(FirstCharacter(l)) / 2;
        const int g = c().textWidth(FirstCharacter(r)) / 3;
        const int hL = l.Height(), hR = r.Height(), H = fSize.height;
        const TFormelKnoten* fraction = AsFraction(&l);
        int x = X(), y;
        // An index taller than the radicand stands at the top and the sign starts at its foot.
        // Otherwise the index stands half a radicand height above the node's foot: with a total of
        // 30, a radicand of 20 and an index of 10, it starts at 10 and the sign at 20.
        if (hR < hL) {
            Child(l, X(), Y());
            y = Y() + hL;
        } else {
            Child(l, X(), Y() + H - hR / 2 - hL);
            y = Y() + H - hR / 2;
        }
        c().moveTo(x, y);
        x += l.Width();
        c().lineTo(x, y);
        x += hw / 2;
        c().lineTo(x, Y() + H);
        x += hw / 2;
        // The overline lies a tenth of the radicand's height below the top. With a fraction as
        // index it lies at half the numerator's height and the radicand starts at the full height:
        // a numerator of 12 gives 6 and 12.
        y = fraction ? Y() + fraction->LinkesKind()->Height() / 2 : Y() + TruncTimes(hR, kTenth);
        c().lineTo(x, y);
        const int overlineStart = x;
        c().lineTo(x + r.Width() + g, y);
        c().setPen(previous);
        const int yR = fraction ? Y() + fraction->LinkesKind()->Height() : Y() + TruncTimes(hR, kTenth);
        Child(r, overlineStart + g, yR);
    }
};

// Relies on fFontSize and fSize from GetGroesse; before any measuring both are still zero. The
// position is the top-left corner of the measured box.
void TFormelKnoten::DrawKnoten(FormulaCanvas& canvas, FormulaPoint position, bool drawSizeRects) {
    canvas.setFontSize(fFontSize);
    if (drawSizeRects) {
        canvas.frameRect(position.x, position.y, position.x + fSize.width, position.y + fSize.height);
    }
    if (fLeft || fRight) {
        TFormelDraw draw{&canvas, position,      this,           drawSizeRects, fOperator,
                         fSize,   fGreekSymbols, fSubScriptSize, fSupScriptSize};
        // A node with operands but no layout goes on to the text output below, where its operator
        // is written and its operands are not drawn.
        if (draw.Draw()) return;
    }
    // The same test as in GetGroesse, so the text is written in the faces it was measured in.
    if (fGreekSymbols && ContainsGreek(fOperator)) {
        DrawGreek(canvas, position, fOperator);
    } else {
        canvas.textOut(position.x, position.y, fOperator);
    }
}
