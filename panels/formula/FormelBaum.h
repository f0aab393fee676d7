#pragma once

#include <memory>
#include <optional>
#include <string>

#include "FormelParser.h"
#include "FormulaCanvas.h"

// Face of Greek letters and of the symbols of some operators. The Qt canvas maps it to a metric
// match installed on the machine.
inline constexpr const char* kFormelSymbolFace = "Times New Roman";

// The 23 lower-case Greek letters (no omicron, no final sigma) and the 10 upper-case ones whose shapes
// differ from Latin letters.
inline constexpr const char32_t* kFormelGreekLetters = U"αβγδεζηθικλμνξπρστυφχψωΓΔΘΛΞΠΣΦΨΩ";

// One node of a formula tree: an operator and up to two operand subtrees. Measuring stores the node's
// size and font size; drawing places the node from those stored values, so a drawing always follows
// a measuring of the same tree.
class TFormelKnoten {
  public:
    TFormelKnoten(const std::u32string& formel, const TFormelTags& tags, bool doDrawGreekSymbols,
                  double subScriptSize, double supScriptSize);
    virtual ~TFormelKnoten();
    TFormelKnoten(const TFormelKnoten&) = delete;
    TFormelKnoten& operator=(const TFormelKnoten&) = delete;

    TFormelKnoten* LinkesKind() const { return fLeft.get(); }
    TFormelKnoten* RechtesKind() const { return fRight.get(); }
    void SetLinkesKind(std::unique_ptr<TFormelKnoten> node) { fLeft = std::move(node); }
    void SetRechtesKind(std::unique_ptr<TFormelKnoten> node) { fRight = std::move(node); }
    const FormulaExtent& Size() const { return fSize; }
    void SetSize(const FormulaExtent& size) { fSize = size; }
    const std::u32string& Operator_() const { return fOperator; }
    const TFormelParser& Parser() const { return fFormelParser; }
    int FontSize() const { return fFontSize; }

    int Width() const { return fSize.width; }
    int Height() const { return fSize.height; }

    static bool ContainsGreek(const std::u32string& text);

    // Measures the subtree at the given font size (points) and returns the node's size.
    FormulaExtent GetGroesse(FormulaCanvas& canvas, int fontsize);
    // Draws the subtree with its top-left corner at position, from the sizes of the last measuring.
    void DrawKnoten(FormulaCanvas& canvas, FormulaPoint position, bool drawSizeRects);

    FormulaExtent MeasureGreek(FormulaCanvas& canvas, const std::u32string& text);
    void DrawGreek(FormulaCanvas& canvas, FormulaPoint position, const std::u32string& text);

  private:
    friend struct TFormelSize;
    friend struct TFormelDraw;

    bool IsLaidOutAs(const char32_t* op) const;

    TFormelParser fFormelParser;
    int fFontSize = 0;
    std::u32string fOperator;
    FormulaExtent fSize;
    std::unique_ptr<TFormelKnoten> fLeft;
    std::unique_ptr<TFormelKnoten> fRight;
    FormulaFont fFontSonderzeichen;
    bool fGreekSymbols = false;
    double fSubScriptSize = 0.6;
    double fSupScriptSize = 0.6;
};

// A formula tree built from one markup string; rebuilt before every measuring and drawing.
class TFormelBaum {
  public:
    TFormelBaum();
    virtual ~TFormelBaum();
    TFormelBaum(const TFormelBaum&) = delete;
    TFormelBaum& operator=(const TFormelBaum&) = delete;

    void Init(const std::u32string& formel, const FormulaFont& font, FormulaPoint point,
              bool doDrawGreekSymbols, double subScriptSize, double supScriptSize);
    // The measured size of the whole formula, or nothing when no tree was built.
    std::optional<FormulaExtent> GetGroesse(FormulaCanvas& canvas);
    // Draws at the start point. A disabled formula is drawn embossed: first one pixel right and down in
    // the highlight colour, then in place in the shadow colour.
    void DrawBaum(FormulaCanvas& canvas, const FormulaFont& font, bool drawSizeRects, bool enabled,
                  FormulaColour highlight = kButtonHighlight, FormulaColour shadow = kButtonShadow);

    TFormelKnoten* Wurzel() const { return fWurzel.get(); }
    const TFormelTags& Tags() const { return fTags; }
    FormulaPoint StartPoint() const { return fStartPoint; }

    static constexpr FormulaColour kButtonHighlight{255, 255, 255};
    static constexpr FormulaColour kButtonShadow{160, 160, 160};

  private:
    std::unique_ptr<TFormelKnoten> fWurzel;
    TFormelTags fTags;
    FormulaFont fFont;
    FormulaPoint fStartPoint;
};

// UTF-8 markup as stored in the program's texts, to the code points the parser reads; invalid bytes
// become U+FFFD.
std::u32string FormelFromUtf8(const std::string& utf8);
std::string FormelToUtf8(const std::u32string& text);
