/*
 * Computes where a formula stands inside its control and which font size lets it fill that
 * control. Both functions depend on their arguments alone and expect a formula size measured
 * beforehand. The start point is not clamped, so a formula larger than its control can start at a
 * negative coordinate.
 */
#include "FormelPlacement.h"

#include "ExtendedArithmetic.h"

using formula_arith::kOneThird;
using formula_arith::TruncTimes;

FormulaPoint ComputeStartPoint(TAlignment alignment, TVerticalAlignment verticalAlignment, int cw, int ch,
                               int w, int h) {
    const int t = TruncTimes(cw, kOneThird);
    const int u = TruncTimes(ch, kOneThird);
    FormulaPoint p;
    switch (alignment) {
        case TAlignment::taLeftJustify:
            p.x = 0;
            break;
        case TAlignment::taRightJustify:
            // Leaves the last pixel column free: cw = 100 and w = 30 give 69, so the formula
            // covers 69 to 98.
            p.x = cw - 1 - w;
            break;
        case TAlignment::taCenter:
            p.x = t + t / 2 - w / 2 - 1;
            break;
    }
    switch (verticalAlignment) {
        case TVerticalAlignment::taAlignTop:
            p.y = 0;
            break;
        case TVerticalAlignment::taAlignBottom:
            p.y = ch - 1 - h;
            break;
        case TVerticalAlignment::taVerticalCenter:
            p.y = u + u / 2 - h / 2;
            break;
    }
    return p;
}

int FitFontSize(int w, int h, int cw, int ch, int f) {
    if (w <= 0 || h <= 0) return f;
    const long double r = static_cast<long double>(w) / h;
    long double targetH;
    if (h < w) {
        targetH = std::trunc(cw / r);
        if (targetH > ch) targetH = ch;
    } else {
        targetH = ch;
        const long double targetW = std::trunc(ch * r);
        if (targetW > cw) targetH = std::trunc(cw / r);
    }
    // With h = 20, target heights from 19 to 21 keep f.
    const bool taller = targetH / h >= 1.1L;
    const bool shorter = targetH - h <= -1.1L;
    if (!taller && !shorter) return f;
    // Multiplied as long long so that the product cannot overflow int. For w = 40, h = 20, cw =
    // 100, ch = 60 and f = 10, targetH is 50 and the result 25.
    const int fitted = static_cast<int>(static_cast<long long>(f) * static_cast<long long>(targetH) / h);
    // A font of size 0 would fall back to the platform's default size; the smallest size is 1.
    return fitted == 0 ? 1 : fitted;
}
