#pragma once

#include "FormulaCanvas.h"

// Where a formula display control places its formula and how it fits the font to its size. Pure
// arithmetic on whole pixels, kept apart from the widget so the rules can be checked directly.

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };

// Top-left corner of a formula of size w x h in a control of size cw x ch. The centring formulas
// approximate half the size in integer steps (for cw = 40 the x is 18 - w div 2); kept as they are so
// that formulas stand where the forms were designed for.
FormulaPoint ComputeStartPoint(TAlignment alignment, TVerticalAlignment verticalAlignment, int cw, int ch,
                               int w, int h);

// Font size that makes a formula measured at w x h with font size f fill a control of cw x ch while
// keeping its aspect. The size changes only for at least ten per cent more height or at least two
// pixels less, so that small differences do not make the size swing.
int FitFontSize(int w, int h, int cw, int ch, int f);
