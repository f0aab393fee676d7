#pragma once
// A grid of text cells in which a matrix can be shown (TMatrix::FillGridWithMatrix). The kernel
// knows no window toolkit: a table window, or a test, answers this interface.

#include <string>

class IMatrixGrid {
  public:
    virtual ~IMatrixGrid() = default;
    virtual void SetColCount(int Count) = 0;
    virtual void SetRowCount(int Count) = 0;
    // Column and row counted from 0, within the counts set last.
    virtual void SetCellText(int Col, int Row, const std::string& Text) = 0;
    // The user's decimal separator; "." unless the grid knows better.
    virtual std::string DecimalSeparator() const { return "."; }
};

// A matrix element as the grid shows it: fixed notation, rounded to 5 significant digits and
// written with 8 decimals ("0.33333000" for 1/3), with DecimalSeparator in place of the point.
// Not-a-number and the infinities read "NAN", "INF" and "-INF".
std::string MatrixCellText(double Value, const std::string& DecimalSeparator);
