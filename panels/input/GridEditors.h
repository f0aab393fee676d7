#pragma once
// In-place editing of values in the cells of the panels' grids (project tree, direct-load grid,
// seismic load grid, bracket bolt grid).
//
// A grid is a TInPlaceGrid (a tree view over a flat model whose rows answer their row data under
// kRowDataRole) with one delegate derived from TVSTEditLink. The delegate builds the cell's editor
// (PrepareEdit), hands the value back when it differs from what the editor showed (EndEdit), and
// moves through the cells on the keys of its grid (EditKeyDown).
//
// The load, seismic and bolt grids' models name the stored value of each cell (kGridFieldRole,
// from their one column map); their delegate takes the editor's bounds from that field and the
// model's setData sends the value to the session as one edit. The session runs the change
// protocol that may rebuild the grid only once the committing editor has closed, so a grid needs
// no guard of its own against being rebuilt under its editor.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

#include "CurrentPosition.h"
#include "EditControls.h"
#include "GridEdits.h"
#include "PraxorTypeDefs.h"

class TProject;
class TPosition;
class TGrafik;
class TLoad;

// The data of a row: the load index (load and seismic grids), the bolt index (bracket grid).
constexpr int kRowDataRole = Qt::UserRole + 1;
// Load, seismic and bolt grids: the stored value a cell shows and edits (a TGridField as int;
// TGridField::None where the cell edits nothing).
constexpr int kGridFieldRole = Qt::UserRole + 3;

// What a grid model's setData does with an edited cell: the value, when it is a number within
// the field's bounds and differs from the stored one, goes to edits as the cell's session edit.
// True when it was sent.
bool ApplyGridCell(ISessionEdits* edits, const TPosition* position, int rowData, TGridField field,
                   const QVariant& value);

// A tree grid whose cells are edited in place. Editing a cell starts when it becomes the focused
// cell (when the owner allows editing it), as a click or the keys of the editor move the focus.
class TInPlaceGrid : public QTreeView {
    Q_OBJECT
  public:
    explicit TInPlaceGrid(QWidget* parent = nullptr);
    // Detaches the cell editors from their delegates first (see the definition).
    ~TInPlaceGrid() override;

    // Whether a cell may be edited; without a rule, every cell with node data in a column above 0.
    std::function<bool(const QModelIndex&)> OnEditing;
    // The key handler of the grid itself (not of an open editor); true when it took the key.
    std::function<bool(QKeyEvent*)> OnGridKeyDown;

    // Makes (row, column) the focused cell, which starts its editing when it may be edited.
    void FocusCell(int row, int column);
    // The same once the event in progress (and the change protocol it started) has ended.
    void FocusCellLater(int row, int column);
    // The focused cell: its row and column, -1 without one.
    int FocusedRow() const;
    int FocusedColumn() const;

    // The editor of the cell being edited, or null.
    QWidget* ActiveEditor() const;
    // Whether the cell may be edited by the rule above.
    bool CellEditable(const QModelIndex& index) const;
    // The height of every row; 0 leaves it to the cells' content.
    int DefaultNodeHeight() const { return FDefaultNodeHeight; }
    void SetDefaultNodeHeight(int value) { FDefaultNodeHeight = value; }
    // Colour of the lines between cells; none drawn while it is invalid.
    void SetGridLineColour(const QColor& value) { FGridLineColour = value; }
    // The width the cells of a column need.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }
    // A refused or limited entry is shown at its cell (a red frame and the reason as its tip)
    // until the next entry in the grid is taken as typed.
    void ShowCellHint(int row, int column, const QString& text);
    void ClearCellHint();
    QString CellHint(int row, int column) const;

  protected:
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

  private:
    QColor FGridLineColour;
    int FDefaultNodeHeight = 0;
    int FHintRow = -1;
    int FHintColumn = -1;
    QString FHint;
};

// The base of the cell editors: one delegate per grid, one editor per edited cell.
class TVSTEditLink : public QStyledItemDelegate {
    Q_OBJECT
  public:
    TVSTEditLink(TProject* aProject, const ICurrentPosition* aPositionSource, TGrafik* aGrafik, TInPlaceGrid* aTree);

    TProject* Project() const { return FProject; }
    void SetProject(TProject* value) { FProject = value; }
    TPosition* CurrentPosition() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    void SetPositionSource(const ICurrentPosition* value) { FPositionSource = value; }
    TGrafik* Grafik() const { return FGrafik; }
    void SetGrafik(TGrafik* value) { FGrafik = value; }
    TInPlaceGrid* Tree() const { return FTree; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The value was loaded when the editor was made; a repaint must not overwrite what is typed.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // The content's size, with the grid's row height when it has one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Ends the editing of the cell: the value is committed and the editor closed.
    void EndEditNode(QWidget* editor);
    // Cancels the editing: the editor closes without writing, the grid takes the focus.
    void CancelEditNode(QWidget* editor);
    // The grid is going: from now on the delegate neither reaches it nor commits anything.
    void ForgetTree() { FTree = nullptr; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

    // The editor of the cell with the model value, or null for a cell without one.
    virtual QWidget* PrepareEdit(QWidget* parent, const QModelIndex& index) const = 0;
    // Hands the editor's value on when it differs from what it showed; true when it was taken.
    virtual bool EndEdit(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const = 0;
    // A key in the editor; true when it was consumed. The base ends the editing on Enter and
    // cancels it on Escape (the focus then goes to the row's column 0). Tab arrives here as Enter.
    virtual bool EditKeyDown(QWidget* editor, const QModelIndex& index, int key);

    // The numeric editor of a cell, with its format and bounds.
    TJvValidateEdit* CreateValidateEdit(QWidget* parent, int decimals, bool hasMin, double min, double max,
                                        bool hasMax, TJvValidateEditDisplayFormat displayFormat) const;
    // The row's data, or nothing when the row has none.
    static bool RowData(const QModelIndex& index, int& data);
    TProductMode Mode() const;
    // Whether the editor still shows the text it was opened with.
    static bool EditorUnchanged(QWidget* editor);
    // Reads the typed text into the numeric editor's value (bounds and decimals applied); a refused
    // or limited entry is shown at the edited cell.
    double CommittedValue(TJvValidateEdit* edit) const;

  private:
    TProject* FProject;
    const ICurrentPosition* FPositionSource;
    TGrafik* FGrafik;
    QPointer<TInPlaceGrid> FTree;
};

// Moves one row on, the first row after the last; one row back, the last before the first.
int NextRowWrapped(int row, int rowCount);
int PreviousRowWrapped(int row, int rowCount);
// The load of a load-grid row: the arrangement's one load for single, pair and regular loads, the
// row's load for user-defined loads; null for bracket loads or a row without a load.
inline TLoad* LoadOfRow(const TPosition* position, int rowData) { return GridLoad(position, rowData); }

// The editor of a cell whose model names its field (kGridFieldRole): a numeric edit with the
// field's decimals and bounds and the model's value (Qt::EditRole); the committed value goes back
// through the model's setData.
class TVSTFieldEditLink : public TVSTEditLink {
    Q_OBJECT
  public:
    using TVSTEditLink::TVSTEditLink;

  protected:
    QWidget* PrepareEdit(QWidget* parent, const QModelIndex& index) const override;
    bool EndEdit(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Told of a value about to be written (it differs from the stored one), before the change
    // protocol can run.
    virtual void BeforeWrite(TGridField /*field*/, double /*value*/) const {}
    static TGridField FieldOf(const QModelIndex& index);
};

// The load and seismic grids share their columns' navigation: Enter goes to the next visible
// column of the row (column 5 only while Vxd may be entered), after the last to column 1 of the
// next row (the first after the last).
class TVSTLoadGridEditLink : public TVSTFieldEditLink {
    Q_OBJECT
  public:
    using TVSTFieldEditLink::TVSTFieldEditLink;
    bool VxdEnable() const { return FVxdEnable; }
    void SetVxdEnable(bool value) { FVxdEnable = value; }
    // Where Enter in (row, column) moves the focus, given the view's visible columns.
    std::pair<int, int> NextCellAfterEnter(int row, int column) const;

  protected:
    // The field's editor; opening it brings the row's load into sight in the drawing (the view stays
    // when the load can be seen in it).
    QWidget* PrepareEdit(QWidget* parent, const QModelIndex& index) const override;
    bool EditKeyDown(QWidget* editor, const QModelIndex& index, int key) override;
    void ShowLoad(int loadIndex) const;

  private:
    bool FVxdEnable = true;
};

// Direct-load grid: the forces of a load (design values or characteristic parts) and the position
// of a user-defined load.
class TVSTBelastungEditLink : public TVSTLoadGridEditLink {
    Q_OBJECT
  public:
    using TVSTLoadGridEditLink::TVSTLoadGridEditLink;
    // Told before every write of the Vxd cell whether the value entered is above 0.
    std::function<void(bool)> OnVxdIsValue;

  protected:
    void BeforeWrite(TGridField field, double value) const override;
};

// Seismic load grid: the earthquake parts of a load's design values.
class TVSTSeismicEditLink : public TVSTLoadGridEditLink {
    Q_OBJECT
  public:
    using TVSTLoadGridEditLink::TVSTLoadGridEditLink;
};

// Bracket bolt grid: the x of a bolt, 0 to the channel length. Enter in the last column, and the
// Up and Down arrows, move to the previous or next row (wrapping) in the same column.
class TVSTBracketEditLink : public TVSTFieldEditLink {
    Q_OBJECT
  public:
    TVSTBracketEditLink(TProject* aProject, const ICurrentPosition* aPositionSource, TInPlaceGrid* aTree);

  protected:
    bool EditKeyDown(QWidget* editor, const QModelIndex& index, int key) override;
};
