#pragma once

#include <string>

class TFormelKnoten;

// How a node is laid out, chosen from its operator text (exact, case-sensitive) and, for "+" and "-",
// from whether it has a right operand. Tested in this order, so "+" with a right operand is a sum.
enum class TFormelLayout {
    None,  // drawn as its own text
    Parentheses,
    PlusMinusSign,
    PlusSign,
    MinusSign,
    SquareBrackets,
    MinMax,
    InfixSymbol,  // a symbol between two operands
    Over,
    Parallel,
    Ortho,
    Abs,
    Subscript,
    Superscript,
    Sum,
    Sqrt,
    NRoot,
    Add,
    Binom,
    NoLayout,  // "to", ")", "]": accepted as prefix tags, drawn as their text
};

TFormelLayout LayoutOf(const TFormelKnoten& node);

// The symbol drawn between the operands of an infix operator and whether it is written in the symbol
// face (when the node draws Greek letters in their own face).
struct TFormelInfixSymbol {
    std::u32string text;
    bool symbolFace = false;
};
TFormelInfixSymbol InfixSymbolOf(const std::u32string& op);
