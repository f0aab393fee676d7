// A matrix shown in a grid of text cells: the grid's size and offsets, and how each element is
// written (fixed notation, 5 significant digits, 8 decimals, the grid's decimal separator).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "DoubleMatrix.h"
#include "MatrixGrid.h"

namespace matrix_grid_test {

namespace {

// Records what the matrix writes.
struct RecordingGrid : IMatrixGrid {
    // Starts at -1, which no valid count can be, so a size that was never set is noticed.
    int cols = -1, rows = -1;
    std::string separator = ".";
    std::map<std::pair<int, int>, std::string> cells;  // (column, row) -> text
    void SetColCount(int Count) override { cols = Count; }
    void SetRowCount(int Count) override { rows = Count; }
    void SetCellText(int Col, int Row, const std::string& Text) override { cells[{Col, Row}] = Text; }
    std::string DecimalSeparator() const override { return separator; }
};

// Holds one value with the separator to use and the exact text expected for it.
struct CellCase {
    const char* name;
    double value;
    const char* separator;
    const char* text;  // hand-rounded to 5 significant digits, written with 8 decimals
};

class MatrixCellTexts : public testing::TestWithParam<CellCase> {};

TEST_P(MatrixCellTexts, FixedNotationFiveSignificantDigitsEightDecimals) {
    const CellCase& c = GetParam();
    EXPECT_EQ(MatrixCellText(c.value, c.separator), c.text);
}

// Rounding to five digits comes before the decimals are written, so 123456.789 becomes 123460 and
// the decimals are zeros. For 0.000123456 the fifth significant digit is also the eighth decimal,
// giving 0.00012346. -1e-12 vanishes within eight decimals, and its sign must go with it. Values
// that are not finite become words.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixCellTexts,
    testing::Values(CellCase{"one_third", 1.0 / 3.0, ".", "0.33333000"},
                    CellCase{"two_thirds_rounds_up", 2.0 / 3.0, ".", "0.66667000"},
                    CellCase{"whole_number", 4.0, ".", "4.00000000"},
                    CellCase{"negative", -2.5, ".", "-2.50000000"}, CellCase{"zero", 0.0, ".", "0.00000000"},
                    CellCase{"more_integer_digits_than_significant", 123456.789, ".", "123460.00000000"},
                    CellCase{"small_value_keeps_its_digits_up_to_eight_decimals", 0.000123456, ".",
                             "0.00012346"},
                    CellCase{"tiny_negative_is_no_negative_zero", -1e-12, ".", "0.00000000"},
                    CellCase{"user_separator_comma", 1.5, ",", "1,50000000"},
                    CellCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
                    CellCase{"plus_infinity", std::numeric_limits<double>::infinity(), ".", "INF"},
                    CellCase{"minus_infinity", -std::numeric_limits<double>::infinity(), ".", "-INF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixGrid, FillsCountsAndCellsAtTheOffsets) {
    TMatrix m(2, 3);  // 2 columns, 3 rows
    m.FillMatrix(2);  // 1, 2 / 3, 4 / 5, 6 row after row
    RecordingGrid grid;
    grid.separator = ",";
    m.FillGridWithMatrix(&grid, 1, 2);
    // The counts include the offsets: 1 + 2 columns and 2 + 3 rows.
    EXPECT_EQ(grid.cols, 3);
    EXPECT_EQ(grid.rows, 5);
    // Checked before the lookups below, because operator[] on a map adds an entry for a missing
    // key. Six entries also mean that no cell in the offset area was written.
    ASSERT_EQ(grid.cells.size(), 6u);
    // An element at (x, y) goes to cell (x - 1 + 1, y - 1 + 2), as the grid counts from 0. The
    // extra parentheses keep the macro from splitting its argument at the comma in the key.
    EXPECT_EQ((grid.cells[{1, 2}]), "1,00000000");  // element (1, 1)
    EXPECT_EQ((grid.cells[{2, 2}]), "2,00000000");  // element (2, 1)
    EXPECT_EQ((grid.cells[{1, 4}]), "5,00000000");  // element (1, 3)
    EXPECT_EQ((grid.cells[{2, 4}]), "6,00000000");  // element (2, 3)
}

TEST(MatrixGrid, NullGridNegativeOffsetsAndEmptyMatrix) {
    TMatrix m(1, 1);
    m.SetItem(1, 1, 0.5);
    m.FillGridWithMatrix(nullptr, 0, 0);  // nothing happens

    RecordingGrid grid;
    // Negative offsets act like 0, so the counts do not shrink and the element lands in the first
    // cell.
    m.FillGridWithMatrix(&grid, -3, -1);
    EXPECT_EQ(grid.cols, 1);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ((grid.cells[{0, 0}]), "0.50000000");

    RecordingGrid empty;
    // The grid is still sized, to the offsets alone, but no text is written.
    TMatrix().FillGridWithMatrix(&empty, 2, 1);
    EXPECT_EQ(empty.cols, 2);
    EXPECT_EQ(empty.rows, 1);
    EXPECT_TRUE(empty.cells.empty());
}

}  // namespace

}  // namespace matrix_grid_test
