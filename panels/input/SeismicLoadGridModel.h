#pragma once
// The rows of the seismic load grid over the current position's loads: one row for a single,
// pair or regular arrangement, one row per load for user-defined loads, none for bracket loads.
// Every cell is read from the position when it is shown; the model keeps only the row count and
// the captions of the columns.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <vector>

class TPosition;

class TSeismicLoadGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kColumnCount = 9;
    static constexpr int kRowHeight = 21;

    explicit TSeismicLoadGridModel(std::function<TPosition*()> position, QObject* parent = nullptr);

    // Rebuilds the rows for the position's arrangement; the load index of each row is its data.
    void Fill();
    void SetCaption(int column, const QString& caption);
    QString Caption(int column) const { return FCaptions.value(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text colour of a column's caption: red for 1 and 2, blue for 3 and 4, green for 6 and 7.
    static QColor HeaderColor(int column);
    // "%.2f" in the metric design methods, "%.0f" in US imperial.
    static QString FormatForce(double value, bool imperial);

  private:
    QString CellText(int row, int column) const;

    std::function<TPosition*()> FPosition;
    std::vector<int> FRows;  // load index per row
    QStringList FCaptions;
};
