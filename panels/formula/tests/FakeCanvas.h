#pragma once

#include <string>
#include <vector>

#include "FormelBaum.h"
#include "FormulaCanvas.h"

// A canvas with fixed metrics, so that layout numbers can be worked out by hand: every character is
// as wide as the font size in points (one pixel wider in the symbol face) and every text is twice the
// font size high. Records what is drawn.
class FakeCanvas : public FormulaCanvas {
  public:
    struct Text {
        int x, y;
        std::u32string text;
        FormulaFont font;
    };
    struct Line {
        FormulaPoint from, to;
        FormulaPen pen;
    };
    struct Rect {
        int left, top, right, bottom;
    };

    FormulaFont font() const override { return fFont; }
    void setFont(const FormulaFont& font) override { fFont = font; }
    FormulaExtent textExtent(const std::u32string& text) override {
        const int perCharacter = fFont.size + (fFont.name == kFormelSymbolFace ? 1 : 0);
        return {perCharacter * static_cast<int>(text.size()), 2 * fFont.size};
    }
    void textOut(int x, int y, const std::u32string& text) override { texts.push_back({x, y, text, fFont}); }
    FormulaPen pen() const override { return fPen; }
    void setPen(const FormulaPen& pen) override { fPen = pen; }
    void moveTo(int x, int y) override { fAt = {x, y}; }
    void lineTo(int x, int y) override {
        lines.push_back({fAt, {x, y}, fPen});
        fAt = {x, y};
    }
    void frameRect(int l, int t, int r, int b) override { frames.push_back({l, t, r, b}); }
    void fillBlackRect(int l, int t, int r, int b) override { fills.push_back({l, t, r, b}); }

    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Rect> frames;
    std::vector<Rect> fills;

  private:
    FormulaFont fFont{"Liberation Sans", 8, {}};
    FormulaPen fPen;
    FormulaPoint fAt;
};
