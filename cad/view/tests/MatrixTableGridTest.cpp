// A matrix of the kernel shown in a Qt table: the table takes the grid's size, each cell the
// element's text, with the decimal separator of the locale the table is shown in.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTableWidget>

#include "DoubleMatrix.h"
#include "MatrixTableGrid.h"

namespace matrix_table_grid_test {

namespace {

TEST(MatrixTableGrid, TableShowsTheMatrixWithTheLocaleSeparator) {
    TMatrix m(2, 2);
    m.SetItem(1, 1, 1.0 / 3.0);
    m.SetItem(2, 1, -2.5);
    m.SetItem(1, 2, 123456.789);
    QTableWidget table;
    TMatrixTableGrid grid(table, QLocale(QLocale::German, QLocale::Germany));
    m.FillGridWithMatrix(&grid, 1, 0);
    ASSERT_EQ(table.columnCount(), 3);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(0, 0), nullptr) << "the offset column stays free";
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("0,33333000"));
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("-2,50000000"));
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("123460,00000000"));
    EXPECT_EQ(table.item(1, 2)->text(), QStringLiteral("0,00000000"));

    // Filled again in another locale, the same cells show the new texts.
    m.SetItem(1, 1, 0.5);
    TMatrixTableGrid english(table, QLocale(QLocale::English, QLocale::UnitedKingdom));
    m.FillGridWithMatrix(&english, 1, 0);
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("0.50000000"));
}

}  // namespace

}  // namespace matrix_table_grid_test
