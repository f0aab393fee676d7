#pragma once
// The bolt grid of the general bracket: a two-column table over the bracket's bolt list (bolt
// number, position x along the bracket), the tree view that shows it with its keyboard rules, and
// the tool bar beneath it that carries the add and delete commands and shows the bolt count.

#include <QAbstractTableModel>
#include <QToolBar>
#include <functional>

#include "GridEditors.h"

class TBracketScrewPosition;
class TBracketScrewPositionList;

// The column map of the bolt grid: column 1 is a bolt's x, column 0 its number.
TGridField BoltGridField(int column);

// One row per bolt of the current position's bolt list, in list order; a row's data
// (kRowDataRole) is its bolt's index. The model reads the list through its position source at
// every call and keeps no copy of it; Refill tells the view that the list changed as a whole. An
// edited x goes to the session through setData.
class TBracketScrewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TBracketScrewModel(QObject* parent = nullptr);

    void SetPositionSource(const ICurrentPosition* source);
    // Where an edited cell's value goes (the session); without one the cells cannot be edited.
    void SetEdits(ISessionEdits* edits) { FEdits = edits; }
    // The list shown: the current position's bolts, or null.
    TBracketScrewPositionList* List() const;
    void SetHeaders(const QString& number, const QString& x);
    void Refill();
    // The rows stay, their bolts may have moved (the list was sorted).
    void RowsChanged();
    TBracketScrewPosition* BoltAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    TPosition* Position() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }

    const ICurrentPosition* FPositionSource = nullptr;
    ISessionEdits* FEdits = nullptr;
    QString FHeaderNumber;
    QString FHeaderX;
};

// Editing of the x column is the grid editors' (TVSTBracketEditLink); the tree adds its keys.
class TBracketScrewTree : public TInPlaceGrid {
    Q_OBJECT
  public:
    explicit TBracketScrewTree(QWidget* parent = nullptr);

    static constexpr int kHeight = 124;
    static constexpr int kNodeHeight = 21;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kXColumnWidth = 90;

    // The first selected row, or -1.
    int FirstSelectedRow() const;
    // Selects, focuses and scrolls to a row without starting to edit it.
    void FocusRow(int row);

    std::function<void()> OnAddRequested;
    std::function<void()> OnDeleteRequested;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Tool bar with a framed grey gradient and the number of bolts written at its right end.
class TBracketScrewToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit TBracketScrewToolBar(QWidget* parent = nullptr);
    std::function<int()> BoltCount;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
