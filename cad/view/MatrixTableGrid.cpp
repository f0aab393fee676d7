/*
 * Passes a matrix grid's counts and cell texts on to a Qt table and reuses a cell's item when
 * there is one.
 */
#include "MatrixTableGrid.h"

#include <QTableWidget>

TMatrixTableGrid::TMatrixTableGrid(QTableWidget& Table, const QLocale& Locale)
    : FTable(Table), FLocale(Locale) {}

void TMatrixTableGrid::SetColCount(int Count) { FTable.setColumnCount(Count); }

void TMatrixTableGrid::SetRowCount(int Count) { FTable.setRowCount(Count); }

// Qt's item calls take the row first, so the two indices swap places here.
void TMatrixTableGrid::SetCellText(int Col, int Row, const std::string& Text) {
    const QString text = QString::fromStdString(Text);
    // A cell without an item yields null; the table then takes ownership of the new one.
    if (QTableWidgetItem* item = FTable.item(Row, Col))
        item->setText(text);
    else
        FTable.setItem(Row, Col, new QTableWidgetItem(text));
}

std::string TMatrixTableGrid::DecimalSeparator() const { return FLocale.decimalPoint().toStdString(); }
