/*
 * Runs the in-place editing of numbers in tree-view grids, from opening a cell to sending its
 * value to the session. When a cell becomes current, the grid opens it through its delegate, which
 * builds a bounded numeric edit and notes row, column and first text on it. Enter, Tab or loss of
 * focus commits through setModelData and EndEdit into the model, while Escape closes without
 * writing. Grid and delegate share one hint, the position and reason of a refused or limited
 * entry, which stays until an entry is accepted. Moves to another cell are queued, so they run
 * after the commit.
 */
#include "GridEditors.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QSet>
#include <QToolTip>
#include <cmath>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "Grafik.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"
#include "VandrekUnits.h"

namespace {
// The editor remembers its cell and the text it showed first: a cell left with that text
// unchanged writes nothing, even where the model holds more decimals than the editor shows.
constexpr const char* kEditRow = "ankoradeEditRow";
constexpr const char* kEditColumn = "ankoradeEditColumn";
constexpr const char* kShownText = "ankoradeShownText";

// Works for editors derived from QLineEdit. Any other kind gives an empty text both on opening and
// on leaving, so EndEdit would take it as unchanged.
QString EditorText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    return {};
}

bool TextUnchanged(QWidget* editor) { return EditorText(editor) == editor->property(kShownText).toString(); }
}  // namespace

// With 3 rows, row 0 goes to 1 and row 2 to 0; a single row leads back to itself. An empty grid
// gives -1, which FocusCell ignores.
int NextRowWrapped(int row, int rowCount) { return rowCount <= 0 ? -1 : (row + 1 >= rowCount ? 0 : row + 1); }
int PreviousRowWrapped(int row, int rowCount) {
    // With 3 rows, row 0 goes to 2 and row 2 to 1.
    return rowCount <= 0 ? -1 : (row - 1 < 0 ? rowCount - 1 : row - 1);
}

bool ApplyGridCell(ISessionEdits* edits, const TPosition* position, int rowData, TGridField field,
                   const QVariant& value) {
    bool isNumber = false;
    const double entered = value.toDouble(&isNumber);
    double stored = 0;
    // The null tests stand before ReadGridField because the position is dereferenced there. That
    // call must succeed before the comparison below, since it fills the stored value.
    if (!edits || !position || !isNumber || !ReadGridField(*position, rowData, field, stored)) return false;
    const TGridFieldBounds bounds = GridFieldBounds(field, *position);
    // NaN compares false with both bounds and would pass the range tests, so isfinite has to catch
    // it. The bounds themselves are allowed: with a range of 0 to 100, 100 goes through and 100.01
    // is dropped, not limited to 100.
    if (!std::isfinite(entered) || entered < bounds.min || entered > bounds.max || entered == stored) return false;
    edits->Apply(GridCellEdit(rowData, field, entered));
    return true;
}

// ---------------------------------------------------------------------------------------------
// TInPlaceGrid

TInPlaceGrid::TInPlaceGrid(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view then measures one row and uses its height for all, which fits the single height
    // that the delegate's sizeHint hands out.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view's own triggers are off, so cells open through the explicit edit calls in
    // currentChanged and FocusCell, where CellEditable is asked first.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(false);
}

// The editors are children of the viewport, which the widget base deletes only after this class
// and the view classes are gone. Deleting an open editor takes its focus away, and the focus-out
// would reach the delegate's filter, which commits through the grid: a call into a half-destroyed
// object. The editing of a grid that is destroyed is dropped instead (a grid that is merely
// hidden first, as when its window closes, commits on the focus-out while it is whole).
TInPlaceGrid::~TInPlaceGrid() {
    // A set, because one delegate may serve several columns and should be detached once.
    QSet<QAbstractItemDelegate*> delegates;
    if (QAbstractItemDelegate* d = itemDelegate()) delegates.insert(d);
    if (model())
        for (int c = 0; c < model()->columnCount(); ++c)
            if (QAbstractItemDelegate* d = itemDelegateForColumn(c)) delegates.insert(d);
    // The search is recursive and so reaches the editors below the viewport. Removing a filter
    // from a widget that never had it does nothing, so there is no need to pick the editors out.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QAbstractItemDelegate* d : delegates) {
        for (QWidget* w : widgets) w->removeEventFilter(d);
        if (auto* link = qobject_cast<TVSTEditLink*>(d)) link->ForgetTree();
        // Cuts the delegate's signals to this grid, so that a late commitData or closeEditor finds
        // no receiver here.
        d->disconnect(this);
    }
}

bool TInPlaceGrid::CellEditable(const QModelIndex& index) const {
    // A hidden column is refused before the owner's rule is asked, so OnEditing cannot open a cell
    // that is out of sight.
    if (!index.isValid() || isColumnHidden(index.column())) return false;
    // The owner's rule replaces the default completely: it may allow column 0 and need not ask for
    // row data.
    if (OnEditing) return OnEditing(index);
    return index.column() > 0 && index.data(kRowDataRole).isValid();
}

void TInPlaceGrid::FocusCell(int row, int column) {
    // Takes the -1 results of the navigation helpers as well as a queued target that no longer
    // exists because the model has shrunk.
    if (!model() || row < 0 || row >= model()->rowCount() || column < 0 || column >= model()->columnCount())
        return;
    const QModelIndex index = model()->index(row, column);
    // Setting the current index to the same cell again raises no currentChanged, so the editor has
    // to be opened here. This happens when Enter wraps in a grid of one row and lands on the cell
    // it came from.
    if (index == currentIndex() && CellEditable(index) && state() != QAbstractItemView::EditingState) {
        edit(index);
        return;
    }
    // For a column above 0 this call opens the editor by way of currentChanged.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Column 0 (the project tree's names) opens only when asked for by name, not on a click.
    if (column == 0 && CellEditable(index) && state() != QAbstractItemView::EditingState) edit(index);
}

void TInPlaceGrid::FocusCellLater(int row, int column) {
    // With the grid as context object, the queued call is discarded if the grid is destroyed
    // first. Row and column travel as plain numbers, because a model index might not survive a
    // rebuild in between.
    QMetaObject::invokeMethod(
        this, [this, row, column] { FocusCell(row, column); }, Qt::QueuedConnection);
}

int TInPlaceGrid::FocusedRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int TInPlaceGrid::FocusedColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

QWidget* TInPlaceGrid::ActiveEditor() const {
    // The state is tested first, since indexWidget would also return a widget set permanently on
    // the cell.
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

void TInPlaceGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base call has to come first: it commits and closes the editor of the previous cell
    // before edit opens the next one.
    QTreeView::currentChanged(current, previous);
    if (current.isValid() && current.column() > 0 && CellEditable(current)) edit(current);
}

void TInPlaceGrid::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    // The frame is painted after the base has drawn the row, so it lies over the cell's content.
    // Without a hint FHintRow is -1 and matches no row.
    if (index.row() == FHintRow && model()) {
        painter->save();
        painter->setPen(QPen(QColor(200, 0, 0), 2));
        painter->setBrush(Qt::NoBrush);
        // The 2 pixel pen straddles the outline, so the rectangle is pulled in by 1 to keep the
        // frame inside the cell.
        painter->drawRect(visualRect(model()->index(FHintRow, FHintColumn)).adjusted(1, 1, -1, -1));
        painter->restore();
    }
    if (!FGridLineColour.isValid() || !model()) return;
    painter->save();
    painter->setPen(FGridLineColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        // The last pixel inside the column: one that starts at 40 and is 60 wide gets its line at
        // 99. The viewport position already includes horizontal scrolling.
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
    }
    painter->restore();
}

void TInPlaceGrid::ShowCellHint(int row, int column, const QString& text) {
    // The hint is stored before the visibility test, so a hidden grid still shows the frame and
    // the tip when it appears later.
    FHintRow = row;
    FHintColumn = column;
    FHint = text;
    viewport()->update();
    if (!model() || !isVisible()) return;
    const QRect cell = visualRect(model()->index(row, column));
    // Given the cell's rectangle, the tip disappears once the mouse leaves it; viewportEvent
    // brings it back on hovering.
    QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), text, viewport(), cell);
}

void TInPlaceGrid::ClearCellHint() {
    // The row serves as the flag for a hint. Accepted entries call this each time, and without a
    // hint they cause no repaint.
    if (FHintRow < 0) return;
    FHintRow = FHintColumn = -1;
    FHint.clear();
    viewport()->update();
}

QString TInPlaceGrid::CellHint(int row, int column) const {
    return row == FHintRow && column == FHintColumn ? FHint : QString();
}

bool TInPlaceGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && FHintRow >= 0 && model()) {
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt expects. Over the marked cell the hint takes the place of the model's own tip;
        // other cells fall through to the base.
        const QModelIndex at = indexAt(static_cast<QHelpEvent*>(event)->pos());
        if (at.isValid() && at.row() == FHintRow && at.column() == FHintColumn) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), FHint, viewport(),
                               visualRect(at));
            return true;
        }
    }
    return QTreeView::viewportEvent(event);
}

void TInPlaceGrid::keyPressEvent(QKeyEvent* event) {
    if (OnGridKeyDown && OnGridKeyDown(event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TVSTEditLink

TVSTEditLink::TVSTEditLink(TProject* aProject, const ICurrentPosition* aPositionSource, TGrafik* aGrafik,
                           TInPlaceGrid* aTree)
    : QStyledItemDelegate(aTree),
      FProject(aProject),
      FPositionSource(aPositionSource),
      FGrafik(aGrafik),
      FTree(aTree) {}

QWidget* TVSTEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    int data = 0;
    // A null editor tells the view not to open the cell; rows without data and cells without a
    // field end this way.
    if (!RowData(index, data)) return nullptr;
    QWidget* editor = PrepareEdit(parent, index);
    if (!editor) return nullptr;
    // The event filter receives only the editor object, so the cell it belongs to has to travel
    // with it.
    editor->setProperty(kEditRow, index.row());
    editor->setProperty(kEditColumn, index.column());
    // Must follow PrepareEdit, which has put the value in by then. Read earlier, the text would
    // differ from what the user sees and an untouched cell would count as changed.
    editor->setProperty(kShownText, EditorText(editor));
    if (FTree) FTree->scrollTo(index);
    return editor;
}

void TVSTEditLink::setEditorData(QWidget*, const QModelIndex&) const {}

void TVSTEditLink::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    int data = 0;
    if (!RowData(index, data)) return;
    EndEdit(editor, model, index);
    // Repaints even when EndEdit wrote nothing, so that the cell shows the model's value again.
    if (FTree) FTree->viewport()->update();
}

bool TVSTEditLink::EditorUnchanged(QWidget* editor) { return TextUnchanged(editor); }

void TVSTEditLink::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QRect r = option.rect;
    if (FTree && index.column() >= 0) {
        const QHeaderView* header = FTree->header();
        r.setLeft(header->sectionViewportPosition(index.column()));
        // The right edge of a QRect is inclusive, hence the -1: position 40 and size 60 give 99, a
        // width of 60. The header supplies the horizontal extent and the option's rectangle the
        // vertical one.
        r.setRight(header->sectionViewportPosition(index.column()) + header->sectionSize(index.column()) - 1);
    }
    editor->setGeometry(r);
}

QSize TVSTEditLink::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (FTree && FTree->DefaultNodeHeight() > 0) size.setHeight(FTree->DefaultNodeHeight());
    return size;
}

void TVSTEditLink::EndEditNode(QWidget* editor) {
    // The commit must come before the close, because the view gives up the editor on closing and
    // could no longer read it. The signal leads to setModelData.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TVSTEditLink::CancelEditNode(QWidget* editor) {
    // No commitData is sent, so the typed text is lost. The hint asks the view to have the model
    // drop any cached change.
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (FTree) FTree->setFocus(Qt::OtherFocusReason);
}

bool TVSTEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndEditNode(editor);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The row is read before closing, since the model may react to the revert and the index
        // should not be relied on afterwards.
        const int row = index.row();
        CancelEditNode(editor);
        // Column 0 keeps the row selected, and no editor opens there unless the owner allows
        // editing it.
        if (FTree) FTree->FocusCellLater(row, 0);
        return true;
    }
    return false;
}

bool TVSTEditLink::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || !FTree || !FTree->model()) return QStyledItemDelegate::eventFilter(object, event);
    // Rebuilt from the stored numbers for each event, so no model index is held while the editor
    // is open.
    const QModelIndex index =
        FTree->model()->index(editor->property(kEditRow).toInt(), editor->property(kEditColumn).toInt());
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on as Enter does; leaving the cell through the view's own navigation would skip
        // the grid's order.
        int code = key->key() == Qt::Key_Tab ? int(Qt::Key_Return) : key->key();
        // An entry the edit refuses (text that is no number, a load out of range) stays in its cell
        // to be put right, never replaced by another value.
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            // Only changed text is tested, so a cell opened by mistake can be left with Enter
            // whatever it holds.
            if (auto* edit = qobject_cast<TJvValidateEdit*>(editor); edit && !TextUnchanged(editor)) {
                if (edit->WouldRefuse()) {
                    // InputHint is read after CommitText, as in CommittedValue. Returning true
                    // then ends the key here: the editor stays open with its text selected, and
                    // neither the model nor the focus changes.
                    edit->CommitText();
                    FTree->ShowCellHint(index.row(), index.column(), edit->InputHint());
                    edit->selectAll();
                    return true;
                }
            }
        }
        if (EditKeyDown(editor, index, code)) return true;
        // Shift+Tab is swallowed so that it cannot move the focus past the grid's order. Other
        // keys return false and reach the editor as normal typing.
        return key->key() == Qt::Key_Backtab;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the editor commits its value, unless the focus went only to a popup of it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !editor->isAncestorOf(QApplication::focusWidget()))
            EndEditNode(editor);
        // The base filter is bypassed on purpose: it too commits and closes on focus-out, which
        // would end the same edit twice. Returning false lets the editor finish its own focus
        // handling.
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TJvValidateEdit* TVSTEditLink::CreateValidateEdit(QWidget* parent, int decimals, bool hasMin, double min,
                                                  double max, bool hasMax,
                                                  TJvValidateEditDisplayFormat displayFormat) const {
    auto* edit = new TJvValidateEdit(parent);
    edit->SetDisplayFormat(displayFormat);
    edit->SetDecimalPlaces(decimals);
    edit->SetMinValue(min);
    edit->SetHasMinValue(hasMin);
    edit->SetMaxValue(max);
    edit->SetHasMaxValue(hasMax);
    // Without its frame the edit fits into the cell's rectangle.
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

bool TVSTEditLink::RowData(const QModelIndex& index, int& data) {
    // Data of an invalid index is an invalid QVariant, so reading before the test does no harm. On
    // false the caller's variable stays as it was.
    const QVariant v = index.data(kRowDataRole);
    if (!index.isValid() || !v.isValid()) return false;
    data = v.toInt();
    return true;
}

TProductMode TVSTEditLink::Mode() const {
    return CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
}

double TVSTEditLink::CommittedValue(TJvValidateEdit* edit) const {
    // Has to run first: the verdict, the hint and the value below all refer to the text it reads.
    edit->CommitText();
    if (FTree) {
        // Only an entry taken as typed removes the hint; a limited one is marked just like a
        // refused one, so the user sees that the number was altered.
        if (edit->LastVerdict() == TInputVerdict::Accepted)
            FTree->ClearCellHint();
        else
            FTree->ShowCellHint(edit->property(kEditRow).toInt(), edit->property(kEditColumn).toInt(),
                                edit->InputHint());
    }
    return edit->Value();
}

// ---------------------------------------------------------------------------------------------
// Load and seismic grids

std::pair<int, int> TVSTLoadGridEditLink::NextCellAfterEnter(int row, int column) const {
    // The pair of -1 is a target FocusCell ignores, so a missing model leads to no move.
    if (!Tree() || !Tree()->model()) return {-1, -1};
    const int columns = Tree()->model()->columnCount();
    for (int c = column + 1; c < columns; ++c) {
        if (Tree()->isColumnHidden(c)) continue;
        // With columns 0 to 6 visible and Vxd locked, Enter in column 4 goes to 6. From column 6
        // of the last row it goes to column 1 of row 0.
        if (c == 5 && !FVxdEnable) continue;
        return {row, c};
    }
    return {NextRowWrapped(row, Tree()->model()->rowCount()), 1};
}

bool TVSTLoadGridEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return TVSTEditLink::EditKeyDown(editor, index, key);
    // The target is worked out before the commit, from the columns and the Vxd setting as the user
    // saw them. FocusCell checks it against the model again when the queued call runs.
    const auto [row, column] = NextCellAfterEnter(index.row(), index.column());
    EndEditNode(editor);
    if (Tree()) {
        // Brings the focus back to the grid after the editor has closed, so keys are not lost
        // before the queued move.
        Tree()->setFocus(Qt::OtherFocusReason);
        Tree()->FocusCellLater(row, column);
    }
    return true;
}

void TVSTLoadGridEditLink::ShowLoad(int loadIndex) const {
    if (Grafik()) Grafik()->ZoomAndHighlightLast(loadIndex);
}

QWidget* TVSTLoadGridEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    QWidget* editor = TVSTFieldEditLink::PrepareEdit(parent, index);
    int data = 0;
    // The drawing moves only when an editor was really made, not for cells that cannot be edited.
    if (editor && RowData(index, data)) ShowLoad(data);
    return editor;
}

void TVSTBelastungEditLink::BeforeWrite(TGridField field, double value) const {
    if (field == TGridField::Vxdesign && OnVxdIsValue) OnVxdIsValue(value > 0);
}

// ---------------------------------------------------------------------------------------------
// Cells with a field

TGridField TVSTFieldEditLink::FieldOf(const QModelIndex& index) {
    const QVariant field = index.data(kGridFieldRole);
    // A model that does not answer the role counts as None, so PrepareEdit builds no editor and
    // EndEdit writes nothing.
    return field.isValid() ? static_cast<TGridField>(field.toInt()) : TGridField::None;
}

QWidget* TVSTFieldEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    const TGridField field = FieldOf(index);
    const QVariant value = index.data(Qt::EditRole);
    if (field == TGridField::None || !CurrentPosition() || !value.isValid()) return nullptr;
    // Read once, when the cell opens. ApplyGridCell asks for the bounds again at the time of
    // writing, so a range that has changed meanwhile still holds.
    const TGridFieldBounds bounds = GridFieldBounds(field, *CurrentPosition());
    TJvValidateEdit* edit = CreateValidateEdit(parent, bounds.decimals, true, bounds.min, bounds.max, true,
                                               TJvValidateEditDisplayFormat::dfFloat);
    // Set after decimals and bounds, so the text that createEditor records is already in its final
    // format.
    edit->SetValue(value.toDouble());
    // A load held at the end of its range would be understated: beyond it the entry is refused.
    // A place along the channel is held, and the edit says so.
    if (!IsGridLengthField(field))
        edit->RefuseDesignLoadsOutsideBounds(
            QString::fromStdString(" " + ForceUnitText(CurrentPosition()->ProductMode())));
    return edit;
}

bool TVSTFieldEditLink::EndEdit(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<TJvValidateEdit*>(editor);
    const TGridField field = FieldOf(index);
    // The unchanged test must come before CommittedValue, which parses the text: merely passing
    // through a cell would otherwise replace the stored value by its rounded display.
    if (!edit || !model || field == TGridField::None || EditorUnchanged(editor)) return false;
    const double value = CommittedValue(edit);
    // Catches text that differs but means the same number, such as 5.0 typed over 5.
    if (value == index.data(Qt::EditRole).toDouble()) return false;
    // Runs before setData, because the edit sent from there can set off the change protocol.
    BeforeWrite(field, value);
    return model->setData(index, value, Qt::EditRole);
}

// ---------------------------------------------------------------------------------------------
// Bracket bolt grid

TVSTBracketEditLink::TVSTBracketEditLink(TProject* aProject, const ICurrentPosition* aPositionSource,
                                         TInPlaceGrid* aTree)
    : TVSTFieldEditLink(aProject, aPositionSource, nullptr, aTree) {}

bool TVSTBracketEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (!Tree() || !Tree()->model()) return TVSTEditLink::EditKeyDown(editor, index, key);
    const int rows = Tree()->model()->rowCount();
    int row = index.row();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Found by walking all columns, as trailing ones may be hidden: with columns 0 to 3 and 3
        // hidden, Enter wraps on column 2.
        int lastColumn = -1;
        for (int c = 0; c < Tree()->model()->columnCount(); ++c)
            if (!Tree()->isColumnHidden(c)) lastColumn = c;
        // With three bolts, Enter in row 2 continues in row 0; likewise Up in row 0 leads to row
        // 2.
        if (index.column() == lastColumn) row = NextRowWrapped(row, rows);
    } else if (key == Qt::Key_Down) {
        row = NextRowWrapped(row, rows);
    } else if (key == Qt::Key_Up) {
        row = PreviousRowWrapped(row, rows);
    } else {
        return TVSTEditLink::EditKeyDown(editor, index, key);
    }
    // The arrows commit just as Enter does, so moving between bolts keeps what was typed. The new
    // row was fixed above, before the commit can change the model.
    EndEditNode(editor);
    Tree()->setFocus(Qt::OtherFocusReason);
    Tree()->FocusCellLater(row, index.column());
    return true;
}
