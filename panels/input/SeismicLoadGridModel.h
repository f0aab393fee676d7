#pragma once
// The rows of the seismic load grid over the current position's loads: one row for a single,
// pair or regular arrangement, one row per load for user-defined loads, none for bracket loads.
// Every cell is read from the position when it is shown and edited through setData, which sends
// the edit to the session; the model keeps only the rows' load indices and the force unit.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

#include "GridEdits.h"

class TPosition;

// The column map of the seismic grid: NuE in column 1, VyuE in 3, VxuE in 5 (edited, not shown by
// the panel); nothing for bracket loads.
TGridField SeismicGridField(int column, TLoadType type);

class TSeismicLoadGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kColumnCount = 9;
    static constexpr int kRowHeight = 21;

    explicit TSeismicLoadGridModel(std::function<TPosition*()> position, QObject* parent = nullptr);

    // Where an edited cell's value goes (the session); without one the cells cannot be edited.
    void SetEdits(ISessionEdits* edits) { FEdits = edits; }
    // Rebuilds the rows for the position's arrangement; the load index of each row is its data.
    void Fill();
    // The unit the force captions end in (" [kN]").
    void SetForceUnit(const QString& unit);
    // A column's caption: its field's symbol and the force unit; empty for column 0 and hidden ones.
    QString Caption(int column) const;
    TGridField FieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text colour of a column's caption: red for 1 and 2, blue for 3 and 4, green for 6 and 7.
    static QColor HeaderColor(int column);
    // "%.2f" in the metric design methods, "%.0f" in US imperial.
    static QString FormatForce(double value, bool imperial);

  private:
    QString CellText(int row, int column) const;

    std::function<TPosition*()> FPosition;
    ISessionEdits* FEdits = nullptr;
    std::vector<int> FRows;  // load index per row
    QString FForceUnit;
};
