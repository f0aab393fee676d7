#pragma once
// A Qt table as the grid a matrix fills (TMatrix::FillGridWithMatrix): counts and texts go to
// the table's cells, and the decimal separator is the one of the user's locale.

#include <QLocale>

#include "MatrixGrid.h"

class QTableWidget;

class TMatrixTableGrid : public IMatrixGrid {
  public:
    explicit TMatrixTableGrid(QTableWidget& Table, const QLocale& Locale = QLocale());

    void SetColCount(int Count) override;
    void SetRowCount(int Count) override;
    void SetCellText(int Col, int Row, const std::string& Text) override;
    std::string DecimalSeparator() const override;

  private:
    QTableWidget& FTable;
    QLocale FLocale;
};
