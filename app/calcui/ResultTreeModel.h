#pragma once
// The results overview's rows as a tree model: four columns (designation, anchor type,
// utilisation, remarks), bold rows on the channel maximum, and the state colour of the cell that
// carries the row's verdict.

#include <QAbstractItemModel>
#include <QColor>

#include <string>

#include "ResultRows.h"

// A formula text of the rows' markup (FormulaMarkup.h) as rich text: subscripts and superscripts
// raised and lowered, the rest escaped; empty when the text has neither.
QString FormulaHtml(const std::string& markup);

class TResultTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Column { colBezeichnung, colAnkertyp, colAuslastung, colBemerkungen, kColumnCount };
    // The fill of a cell, a QColor; absent for cells without one.
    static constexpr int CellFillRole = Qt::UserRole + 1;
    // A remark with subscripts or superscripts (a formula text) as rich text, which the view
    // paints; absent for a remark of plain text. The display text reads the runs one after the other.
    static constexpr int FormulaHtmlRole = Qt::UserRole + 2;

    explicit TResultTreeModel(QObject* parent = nullptr);

    // Replaces every row; `build` fills the invisible root.
    template <typename Build>
    void Rebuild(Build&& build) {
        beginResetModel();
        FRoot.Clear();
        build(FRoot);
        endResetModel();
    }
    const TResultRow& Root() const { return FRoot; }
    const TResultRow* RowAt(const QModelIndex& index) const;

    // The GUID of the channel a row belongs to, when that channel may be chosen (it is in the
    // catalogue and plausible); empty otherwise.
    std::string SelectableChannelAt(const QModelIndex& index) const;
    // The first column's index of the top-level row `row`.
    QModelIndex ChannelIndex(int row) const { return index(row, 0); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    TResultRow FRoot;
};

// The RGB colour of a state: OK (170, 255, 170), the 105 band (255, 255, 170), not OK
// (255, 170, 170); invalid for None (the window colour).
QColor StateColor(TRowState state);
