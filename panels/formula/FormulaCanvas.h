#pragma once

#include <cstdint>
#include <string>

// The drawing surface the formula typesetter measures and draws on. The layout rules are integer pixel
// rules over text extents, so everything the layout needs of a device is this small: a font that is
// shared, mutable state (the rules depend on which size a child leaves behind), text extents and output,
// a pen for lines, and filled bars for square brackets. The Qt binding lives in the panels library;
// tests use a canvas with fixed metrics.

struct FormulaColour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const FormulaColour&, const FormulaColour&) = default;
};

struct FormulaFont {
    std::string name;  // face name, UTF-8
    int size = 8;      // points
    FormulaColour colour;
    friend bool operator==(const FormulaFont&, const FormulaFont&) = default;
};

struct FormulaPen {
    int width = 1;
    // Root signs use a geometric pen: square end caps, bevel joins, solid black.
    bool geometric = false;
    friend bool operator==(const FormulaPen&, const FormulaPen&) = default;
};

struct FormulaPoint {
    int x = 0, y = 0;
    friend bool operator==(const FormulaPoint&, const FormulaPoint&) = default;
};

struct FormulaExtent {
    int width = 0, height = 0;
    friend bool operator==(const FormulaExtent&, const FormulaExtent&) = default;
};

class FormulaCanvas {
  public:
    virtual ~FormulaCanvas() = default;

    virtual FormulaFont font() const = 0;
    virtual void setFont(const FormulaFont& font) = 0;

    // Width and height of the text cell in the current font (height: ascent plus descent).
    virtual FormulaExtent textExtent(const std::u32string& text) = 0;
    // Writes text with the top-left corner of its cell at (x, y), in the current font.
    virtual void textOut(int x, int y, const std::u32string& text) = 0;

    virtual FormulaPen pen() const = 0;
    virtual void setPen(const FormulaPen& pen) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;

    // Outline of the rectangle from (left, top) to (right, bottom) with the current pen, nothing filled.
    virtual void frameRect(int left, int top, int right, int bottom) = 0;
    // A solid black rectangle from (left, top) to (right, bottom), right and bottom exclusive.
    virtual void fillBlackRect(int left, int top, int right, int bottom) = 0;

    // Helpers over the font state.
    int fontSize() const { return font().size; }
    void setFontSize(int size) {
        FormulaFont f = font();
        f.size = size;
        setFont(f);
    }
    int textWidth(const std::u32string& text) { return textExtent(text).width; }
    int textHeight(const std::u32string& text) { return textExtent(text).height; }
};
