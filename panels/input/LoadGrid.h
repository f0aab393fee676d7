#pragma once
// The grid of the direct-load panel: one row per load acting on the channel, nine columns (row
// number; N, Nq; Vy, Vyq; Vxd; Vxg, Vxq; x), its owner-drawn header whose captions stand on two
// lines in the colour of their force, and the tool bar with the add and delete buttons of
// user-defined loads. Rows hold the index of their load; every value is read from the model when
// it is shown, so sorting or editing the loads needs no copy to be refreshed. A cell is edited
// through the model's setData, which sends the edit to the session.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QToolBar>
#include <vector>

#include "CurrentPosition.h"
#include "GridEdits.h"
#include "PraxorTypeDefs.h"

class TPosition;

// Columns of the load grid.
enum TLoadGridColumn : int {
    lgcNumber = 0,
    lgcN = 1,
    lgcNq = 2,
    lgcVy = 3,
    lgcVyq = 4,
    lgcVxd = 5,
    lgcVxg = 6,
    lgcVxq = 7,
    lgcX = 8,
};
constexpr int kLoadGridColumns = 9;
constexpr int kLoadGridRowHeight = 21;
constexpr int kLoadGridHeaderHeight = 38;
// The drawing numbers load dimensions from 10000 upward, five per load at most; a list longer than
// this would make those numbers collide with the next range, so a click would open the wrong cell.
constexpr int kMaxUserDefinedLoads = 1000;

// The column map of the load grid: the field a column shows for design values or characteristic
// parts and the load arrangement (x only for user-defined loads); None where the column shows
// nothing. Cells, their editing, the captions and the editors all read it from here.
TGridField LoadGridField(int column, bool designLoads, TLoadType type);

class TLoadGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TLoadGridModel(QObject* parent = nullptr);

    // The rows show the source's current position.
    void SetPositionSource(const ICurrentPosition* source) { FPositionSource = source; }
    TPosition* Position() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    // Where an edited cell's value goes (the session); without one the cells cannot be edited.
    void SetEdits(ISessionEdits* edits) { FEdits = edits; }
    // The field of a column for the current position.
    TGridField FieldAt(int column) const;
    bool VxdEnable() const { return FVxdEnable; }
    void SetVxdEnable(bool value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Qt::EditRole with a number: the cell's edit goes to the session (see ApplyGridCell).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Replaces the rows by one per load of the current list (one row for the single, pair and
    // regular arrangements, none for bracket loads).
    void ResetRows();
    // The visible columns for the load type and input kind.
    std::vector<int> VisibleColumns() const;
    // Appends a row for the list's last load; removes a row and renumbers the rows after it.
    void AppendRow();
    void RemoveRowAt(int row);
    // Tells the view that every cell may have changed (values, order, units).
    void RefreshAll();

    int RowData(int row) const;
    // The text of a cell as the grid shows it.
    QString CellText(int row, int column) const;
    // The header caption of a column ("Nd [kN]"), empty for hidden columns and column 0.
    QString Caption(int column) const;
    // The colour of a column's caption.
    QColor CaptionColor(int column) const;

  private:
    const ICurrentPosition* FPositionSource = nullptr;
    ISessionEdits* FEdits = nullptr;
    bool FVxdEnable = true;
    std::vector<int> FRows;
};

// The header: captions wrapped at every blank, centred (left-aligned in column 0), coloured by
// force; it grows to fit the captions and never shrinks on its own.
class TLoadGridHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit TLoadGridHeader(QWidget* parent = nullptr);

    int HeaderHeight() const { return FHeight; }
    void SetHeaderHeight(int value);
    // Grows the height to the tallest caption + 12 and sets each column's minimum width to its
    // caption's width + 2 x spacing + 2 x margin.
    void FitToCaptions();
    int MinimumWidth(int column) const;
    void SetMinimumWidth(int column, int width);
    QSize sizeHint() const override;
    static QString Wrapped(const QString& caption);

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    int FHeight = kLoadGridHeaderHeight;
    std::vector<int> FMinimumWidths = std::vector<int>(kLoadGridColumns, 50);
};

// The tool bar under the grid: a grey gradient with a frame and the number of rows at the right.
class TLoadGridToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit TLoadGridToolBar(QWidget* parent = nullptr);
    void SetRowCount(int value);
    int RowCount() const { return FRowCount; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int FRowCount = 0;
};

// Icons of the tool bar's buttons: a plus and a minus.
QIcon AddLoadIcon();
QIcon DeleteLoadIcon();
