#include "GridEditors.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPainter>
#include <QSet>
#include <QToolTip>
#include <cmath>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "GetResources.h"
#include "Grafik.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"
#include "TextIds.h"

namespace {
// The editor remembers its cell and the text it showed first: a cell left with that text
// unchanged writes nothing, even where the model holds more decimals than the editor shows.
constexpr const char* kEditRow = "ankoradeEditRow";
constexpr const char* kEditColumn = "ankoradeEditColumn";
constexpr const char* kShownText = "ankoradeShownText";

QString EditorText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    return {};
}

bool TextUnchanged(QWidget* editor) { return EditorText(editor) == editor->property(kShownText).toString(); }
}  // namespace

int LengthDecimals(TProductMode mode) { return mode == pmUSA_imperial ? 3 : 0; }
int ForceDecimals(TProductMode mode) { return mode == pmUSA_imperial ? 0 : 2; }
double ForceMaxValue(TProductMode mode) { return mode == pmUSA_imperial ? 99999 : 99; }
double ForceMinValue(TProductMode mode) { return mode == pmUSA_imperial ? -99999 : -99; }

int NextRowWrapped(int row, int rowCount) { return rowCount <= 0 ? -1 : (row + 1 >= rowCount ? 0 : row + 1); }
int PreviousRowWrapped(int row, int rowCount) {
    return rowCount <= 0 ? -1 : (row - 1 < 0 ? rowCount - 1 : row - 1);
}

TLoad* LoadOfRow(const TPosition* position, int rowData) {
    if (!position) return nullptr;
    const TChannelLoads& loads = position->Loads();
    const TLoadList* list = loads.LoadList();
    if (!list) return nullptr;
    switch (loads.LoadType()) {
        case ltSingle:
        case ltPair:
        case ltRegular:
            return list->GetLoad(0);
        case ltnonregular:
            return list->GetLoad(rowData);
        case ltBracket:
            return nullptr;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// TInPlaceGrid

TInPlaceGrid::TInPlaceGrid(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(false);
}

// The editors are children of the viewport, which the widget base deletes only after this class
// and the view classes are gone. Deleting an open editor takes its focus away, and the focus-out
// would reach the delegate's filter, which commits through the grid: a call into a half-destroyed
// object. The editing of a grid that is destroyed is dropped instead (a grid that is merely
// hidden first, as when its window closes, commits on the focus-out while it is whole).
TInPlaceGrid::~TInPlaceGrid() {
    QSet<QAbstractItemDelegate*> delegates;
    if (QAbstractItemDelegate* d = itemDelegate()) delegates.insert(d);
    if (model())
        for (int c = 0; c < model()->columnCount(); ++c)
            if (QAbstractItemDelegate* d = itemDelegateForColumn(c)) delegates.insert(d);
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QAbstractItemDelegate* d : delegates) {
        for (QWidget* w : widgets) w->removeEventFilter(d);
        if (auto* link = qobject_cast<TVSTEditLink*>(d)) link->ForgetTree();
        d->disconnect(this);
    }
}

bool TInPlaceGrid::CellEditable(const QModelIndex& index) const {
    if (!index.isValid() || isColumnHidden(index.column())) return false;
    if (OnEditing) return OnEditing(index);
    return index.column() > 0 && index.data(kRowDataRole).isValid();
}

void TInPlaceGrid::FocusCell(int row, int column) {
    if (!model() || row < 0 || row >= model()->rowCount() || column < 0 || column >= model()->columnCount())
        return;
    const QModelIndex index = model()->index(row, column);
    if (index == currentIndex() && CellEditable(index) && state() != QAbstractItemView::EditingState) {
        edit(index);
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Column 0 (the project tree's names) opens only when asked for by name, not on a click.
    if (column == 0 && CellEditable(index) && state() != QAbstractItemView::EditingState) edit(index);
}

void TInPlaceGrid::FocusCellLater(int row, int column) {
    QMetaObject::invokeMethod(
        this, [this, row, column] { FocusCell(row, column); }, Qt::QueuedConnection);
}

int TInPlaceGrid::FocusedRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int TInPlaceGrid::FocusedColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void TInPlaceGrid::Rebuild(const std::function<void()>& rebuild) {
    if (!Committing()) {
        rebuild();
        return;
    }
    FPendingRebuild = rebuild;
}

void TInPlaceGrid::EndCommit() {
    if (FCommitDepth > 0) --FCommitDepth;
    if (FCommitDepth == 0 && FPendingRebuild)
        QMetaObject::invokeMethod(
            this, [this] { RunPendingRebuild(); }, Qt::QueuedConnection);
}

void TInPlaceGrid::RunPendingRebuild() {
    if (Committing() || !FPendingRebuild) return;
    std::function<void()> rebuild = std::move(FPendingRebuild);
    FPendingRebuild = nullptr;
    rebuild();
}

QWidget* TInPlaceGrid::ActiveEditor() const {
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

void TInPlaceGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (current.isValid() && current.column() > 0 && CellEditable(current)) edit(current);
}

void TInPlaceGrid::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    if (index.row() == FHintRow && model()) {
        painter->save();
        painter->setPen(QPen(QColor(200, 0, 0), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(visualRect(model()->index(FHintRow, FHintColumn)).adjusted(1, 1, -1, -1));
        painter->restore();
    }
    if (!FGridLineColour.isValid() || !model()) return;
    painter->save();
    painter->setPen(FGridLineColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
    }
    painter->restore();
}

void TInPlaceGrid::ShowCellHint(int row, int column, const QString& text) {
    FHintRow = row;
    FHintColumn = column;
    FHint = text;
    viewport()->update();
    if (!model() || !isVisible()) return;
    const QRect cell = visualRect(model()->index(row, column));
    QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), text, viewport(), cell);
}

void TInPlaceGrid::ClearCellHint() {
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
    if (!RowData(index, data)) return nullptr;
    QWidget* editor = PrepareEdit(parent, index);
    if (!editor) return nullptr;
    editor->setProperty(kEditRow, index.row());
    editor->setProperty(kEditColumn, index.column());
    editor->setProperty(kShownText, EditorText(editor));
    if (FTree) FTree->scrollTo(index);
    return editor;
}

void TVSTEditLink::setEditorData(QWidget*, const QModelIndex&) const {}

void TVSTEditLink::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    int data = 0;
    if (!RowData(index, data)) return;
    if (FTree) FTree->BeginCommit();
    EndEdit(editor, index);
    if (FTree) {
        FTree->EndCommit();
        FTree->viewport()->update();
    }
}

void TVSTEditLink::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QRect r = option.rect;
    if (FTree && index.column() >= 0) {
        const QHeaderView* header = FTree->header();
        r.setLeft(header->sectionViewportPosition(index.column()));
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
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TVSTEditLink::CancelEditNode(QWidget* editor) {
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (FTree) FTree->setFocus(Qt::OtherFocusReason);
}

bool TVSTEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndEditNode(editor);
        return true;
    }
    if (key == Qt::Key_Escape) {
        const int row = index.row();
        CancelEditNode(editor);
        if (FTree) FTree->FocusCellLater(row, 0);
        return true;
    }
    return false;
}

bool TVSTEditLink::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || !FTree || !FTree->model()) return QStyledItemDelegate::eventFilter(object, event);
    const QModelIndex index =
        FTree->model()->index(editor->property(kEditRow).toInt(), editor->property(kEditColumn).toInt());
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on as Enter does; leaving the cell through the view's own navigation would skip
        // the grid's order.
        int code = key->key() == Qt::Key_Tab ? int(Qt::Key_Return) : key->key();
        // Text that is no number stays in its cell to be put right, never replaced by another value.
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            if (auto* edit = qobject_cast<TJvValidateEdit*>(editor); edit && !TextUnchanged(editor)) {
                double typed = 0;
                if (!ParseUserNumber(edit->text(), typed) || !std::isfinite(typed)) {
                    edit->CommitText();
                    FTree->ShowCellHint(index.row(), index.column(), edit->InputHint());
                    edit->selectAll();
                    return true;
                }
            }
        }
        if (EditKeyDown(editor, index, code)) return true;
        return key->key() == Qt::Key_Backtab;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the editor commits its value, unless the focus went only to a popup of it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !editor->isAncestorOf(QApplication::focusWidget()))
            EndEditNode(editor);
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
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

bool TVSTEditLink::RowData(const QModelIndex& index, int& data) {
    const QVariant v = index.data(kRowDataRole);
    if (!index.isValid() || !v.isValid()) return false;
    data = v.toInt();
    return true;
}

TProductMode TVSTEditLink::Mode() const {
    return CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
}

void TVSTEditLink::ReportChange(int item) const {
    if (!FProject) return;
    FProject->SetLastChangedItem(item);
    FProject->SetChanged(true);
}

double TVSTEditLink::CommittedValue(TJvValidateEdit* edit) const {
    edit->CommitText();
    if (FTree) {
        if (edit->LastVerdict() == TInputVerdict::Accepted)
            FTree->ClearCellHint();
        else
            FTree->ShowCellHint(edit->property(kEditRow).toInt(), edit->property(kEditColumn).toInt(),
                                edit->InputHint());
    }
    return edit->Value();
}

// ---------------------------------------------------------------------------------------------
// Project tree

TVSTProjectEditLink::TVSTProjectEditLink(TProject* aProject, TInPlaceGrid* aTree)
    : TVSTEditLink(aProject, nullptr, nullptr, aTree) {}

QWidget* TVSTProjectEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    if (!Project()) return nullptr;
    const int kind = index.data(kRowKindRole).toInt();
    const int positionIndex = index.data(kRowDataRole).toInt();
    if (kind == 0 && index.column() == 0) {
        auto* edit = new QLineEdit(parent);
        edit->setText(QString::fromStdString(Project()->Bauvorhaben()));
        return edit;
    }
    TPosition* position = kind == 1 ? Project()->Positions().Position(positionIndex) : nullptr;
    if (!position) return nullptr;
    if (index.column() == 0) {
        auto* edit = new QLineEdit(parent);
        edit->setText(QString::fromStdString(position->Number()));
        return edit;
    }
    if (index.column() == 1) {
        TJvValidateEdit* edit =
            CreateValidateEdit(parent, 0, true, 1, 1000, true, TJvValidateEditDisplayFormat::dfInteger);
        edit->SetValue(position->Anzahl());
        return edit;
    }
    return nullptr;
}

bool TVSTProjectEditLink::EndEdit(QWidget* editor, const QModelIndex& index) const {
    if (!Project() || TextUnchanged(editor)) return false;
    const int kind = index.data(kRowKindRole).toInt();
    if (kind == 0) {
        const std::string name = EditorText(editor).toStdString();
        if (name == Project()->Bauvorhaben()) return false;
        Project()->SetBauvorhaben(name);
        ReportChange(ciProjectNameEdited);
        return true;
    }
    TPosition* position = Project()->Positions().Position(index.data(kRowDataRole).toInt());
    if (!position) return false;
    if (index.column() == 0) {
        const std::string number = EditorText(editor).toStdString();
        if (number == position->Number()) return false;
        const TPositions& positions = Project()->Positions();
        for (int i = 0; i < positions.Count(); ++i) {
            if (positions.Position(i)->Number() != number) continue;
            const std::string text = GetRes(kTextPositionNameExists);
            if (OnDuplicateNumber)
                OnDuplicateNumber(text);
            else
                QMessageBox::warning(Tree(), QString(), QString::fromStdString(text));
            return false;
        }
        position->SetNumber(number);
        ReportChange(ciPositionEdited);
        return true;
    }
    auto* edit = qobject_cast<TJvValidateEdit*>(editor);
    if (!edit) return false;
    const int count = static_cast<int>(CommittedValue(edit));
    if (count == position->Anzahl()) return false;
    position->SetAnzahl(count);
    // A changed piece count changes the parts list; the project must count as changed so that
    // closing asks to save it. No change item: nothing else depends on it.
    Project()->SetChanged(true);
    return true;
}

bool TVSTProjectEditLink::EditKeyDown(QWidget* editor, const QModelIndex&, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndEditNode(editor);
        if (Tree()) Tree()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        CancelEditNode(editor);
        return true;
    }
    return false;
}

void TVSTProjectEditLink::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    // The left edge stays where the grid put it (after indent and icon).
    QRect r = option.rect;
    if (Tree()) {
        const QHeaderView* header = Tree()->header();
        r.setRight(header->sectionViewportPosition(index.column()) + header->sectionSize(index.column()) - 1);
    }
    editor->setGeometry(r);
}

// ---------------------------------------------------------------------------------------------
// Load and seismic grids

std::pair<int, int> TVSTLoadGridEditLink::NextCellAfterEnter(int row, int column) const {
    if (!Tree() || !Tree()->model()) return {-1, -1};
    const int columns = Tree()->model()->columnCount();
    for (int c = column + 1; c < columns; ++c) {
        if (Tree()->isColumnHidden(c)) continue;
        if (c == 5 && !FVxdEnable) continue;
        return {row, c};
    }
    return {NextRowWrapped(row, Tree()->model()->rowCount()), 1};
}

bool TVSTLoadGridEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return TVSTEditLink::EditKeyDown(editor, index, key);
    const auto [row, column] = NextCellAfterEnter(index.row(), index.column());
    EndEditNode(editor);
    if (Tree()) {
        Tree()->setFocus(Qt::OtherFocusReason);
        Tree()->FocusCellLater(row, column);
    }
    return true;
}

void TVSTLoadGridEditLink::ShowLoad(int loadIndex) const {
    if (Grafik()) Grafik()->ZoomAndHighlightLast(loadIndex);
}

namespace {
// The property a cell of the direct-load grid edits.
enum class TLoadCell { None, Ndesign, Vydesign, Vxdesign, Ng, Nq, Vyg, Vyq, Vxg, Vxq, X };

TLoadCell LoadCellOf(bool bemessungslasten, TLoadType type, int column) {
    if (type == ltBracket) return TLoadCell::None;
    if (column == 8) return type == ltnonregular ? TLoadCell::X : TLoadCell::None;
    if (bemessungslasten) {
        switch (column) {
            case 1:
                return TLoadCell::Ndesign;
            case 3:
                return TLoadCell::Vydesign;
            case 5:
                return TLoadCell::Vxdesign;
            default:
                return TLoadCell::None;
        }
    }
    switch (column) {
        case 1:
            return TLoadCell::Ng;
        case 2:
            return TLoadCell::Nq;
        case 3:
            return TLoadCell::Vyg;
        case 4:
            return TLoadCell::Vyq;
        case 6:
            return TLoadCell::Vxg;
        case 7:
            return TLoadCell::Vxq;
        default:
            return TLoadCell::None;
    }
}

double ReadLoadCell(const TLoad& load, TLoadCell cell) {
    switch (cell) {
        case TLoadCell::Ndesign:
            return load.Ndesign();
        case TLoadCell::Vydesign:
            return load.Vydesign();
        case TLoadCell::Vxdesign:
            return load.Vxdesign();
        case TLoadCell::Ng:
            return load.Ng();
        case TLoadCell::Nq:
            return load.Nq();
        case TLoadCell::Vyg:
            return load.Vyg();
        case TLoadCell::Vyq:
            return load.Vyq();
        case TLoadCell::Vxg:
            return load.Vxg();
        case TLoadCell::Vxq:
            return load.Vxq();
        case TLoadCell::X:
            return load.x();
        case TLoadCell::None:
            break;
    }
    return 0;
}

void WriteLoadCell(TLoad& load, TLoadCell cell, double value) {
    switch (cell) {
        case TLoadCell::Ndesign:
            return load.SetNdesign(value);
        case TLoadCell::Vydesign:
            return load.SetVydesign(value);
        case TLoadCell::Vxdesign:
            return load.SetVxdesign(value);
        case TLoadCell::Ng:
            return load.SetNg(value);
        case TLoadCell::Nq:
            return load.SetNq(value);
        case TLoadCell::Vyg:
            return load.SetVyg(value);
        case TLoadCell::Vyq:
            return load.SetVyq(value);
        case TLoadCell::Vxg:
            return load.SetVxg(value);
        case TLoadCell::Vxq:
            return load.SetVxq(value);
        case TLoadCell::X:
            return load.Setx(value);
        case TLoadCell::None:
            return;
    }
}

TLoadCell CellOf(const TPosition* position, int column) {
    if (!position) return TLoadCell::None;
    const TChannelLoads& loads = position->Loads();
    return LoadCellOf(loads.Bemessungslasten(), loads.LoadType(), column);
}
}  // namespace

QWidget* TVSTBelastungEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    int data = 0;
    RowData(index, data);
    const TLoadCell cell = CellOf(CurrentPosition(), index.column());
    TLoad* load = LoadOfRow(CurrentPosition(), data);
    if (cell == TLoadCell::None || !load) return nullptr;
    const TProductMode mode = Mode();
    TJvValidateEdit* edit =
        cell == TLoadCell::X
            ? CreateValidateEdit(parent, LengthDecimals(mode), true, 0, 10000, true,
                                 TJvValidateEditDisplayFormat::dfFloat)
            : CreateValidateEdit(parent, ForceDecimals(mode), true, ForceMinValue(mode), ForceMaxValue(mode),
                                 true, TJvValidateEditDisplayFormat::dfFloat);
    edit->SetValue(ReadLoadCell(*load, cell));
    edit->setProperty("Tag", data);
    ShowLoad(data);
    return edit;
}

bool TVSTBelastungEditLink::EndEdit(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<TJvValidateEdit*>(editor);
    if (!edit) return false;
    const TLoadCell cell = CellOf(CurrentPosition(), index.column());
    TLoad* load = LoadOfRow(CurrentPosition(), edit->property("Tag").toInt());
    if (cell == TLoadCell::None || !load || TextUnchanged(editor)) return false;
    const double value = CommittedValue(edit);
    if (value == ReadLoadCell(*load, cell)) return false;
    WriteLoadCell(*load, cell, value);
    if (cell == TLoadCell::Vxdesign && OnVxdIsValue) OnVxdIsValue(value > 0);
    ReportChange(ciGridCellEdited);
    return true;
}

namespace {
enum class TSeismicCell { None, Nue, Vuey, Vuex };

TSeismicCell SeismicCellOf(const TPosition* position, int column) {
    if (!position || position->Loads().LoadType() == ltBracket) return TSeismicCell::None;
    switch (column) {
        case 1:
            return TSeismicCell::Nue;
        case 3:
            return TSeismicCell::Vuey;
        case 5:
            return TSeismicCell::Vuex;
        default:
            return TSeismicCell::None;
    }
}

double ReadSeismic(const TLoad& load, TSeismicCell cell) {
    switch (cell) {
        case TSeismicCell::Nue:
            return load.Nue();
        case TSeismicCell::Vuey:
            return load.Vuey();
        case TSeismicCell::Vuex:
            return load.Vuex();
        case TSeismicCell::None:
            break;
    }
    return 0;
}

void WriteSeismic(TLoad& load, TSeismicCell cell, double value) {
    switch (cell) {
        case TSeismicCell::Nue:
            return load.SetNue(value);
        case TSeismicCell::Vuey:
            return load.SetVuey(value);
        case TSeismicCell::Vuex:
            return load.SetVuex(value);
        case TSeismicCell::None:
            return;
    }
}
}  // namespace

QWidget* TVSTSeismicEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    int data = 0;
    RowData(index, data);
    const TSeismicCell cell = SeismicCellOf(CurrentPosition(), index.column());
    TLoad* load = LoadOfRow(CurrentPosition(), data);
    if (cell == TSeismicCell::None || !load) return nullptr;
    const TProductMode mode = Mode();
    TJvValidateEdit* edit =
        CreateValidateEdit(parent, ForceDecimals(mode), true, ForceMinValue(mode), ForceMaxValue(mode), true,
                           TJvValidateEditDisplayFormat::dfFloat);
    edit->SetValue(ReadSeismic(*load, cell));
    edit->setProperty("Tag", data);
    ShowLoad(data);
    return edit;
}

bool TVSTSeismicEditLink::EndEdit(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<TJvValidateEdit*>(editor);
    if (!edit) return false;
    const TSeismicCell cell = SeismicCellOf(CurrentPosition(), index.column());
    TLoad* load = LoadOfRow(CurrentPosition(), edit->property("Tag").toInt());
    if (cell == TSeismicCell::None || !load || TextUnchanged(editor)) return false;
    const double value = CommittedValue(edit);
    if (value == ReadSeismic(*load, cell)) return false;
    WriteSeismic(*load, cell, value);
    ReportChange(ciGridCellEdited);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Bracket bolt grid

TVSTBracketEditLink::TVSTBracketEditLink(TProject* aProject, const ICurrentPosition* aPositionSource, TInPlaceGrid* aTree)
    : TVSTEditLink(aProject, aPositionSource, nullptr, aTree) {}

namespace {
TBracketScrewPosition* BoltOfRow(const TPosition* position, int rowData) {
    if (!position || !position->Bracket().BracketScrewPositions()) return nullptr;
    return position->Bracket().BracketScrewPositions()->Items(rowData);
}
}  // namespace

QWidget* TVSTBracketEditLink::PrepareEdit(QWidget* parent, const QModelIndex& index) const {
    int data = 0;
    RowData(index, data);
    TBracketScrewPosition* bolt = BoltOfRow(CurrentPosition(), data);
    if (!bolt) return nullptr;
    TJvValidateEdit* edit =
        CreateValidateEdit(parent, LengthDecimals(Mode()), true, 0, CurrentPosition()->Channel().Laenge(),
                           true, TJvValidateEditDisplayFormat::dfFloat);
    edit->SetValue(bolt->x());
    return edit;
}

bool TVSTBracketEditLink::EndEdit(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<TJvValidateEdit*>(editor);
    int data = 0;
    RowData(index, data);
    TBracketScrewPosition* bolt = BoltOfRow(CurrentPosition(), data);
    if (!edit || !bolt || TextUnchanged(editor)) return false;
    const double value = CommittedValue(edit);
    if (value == bolt->x()) return false;
    bolt->Setx(value);
    ReportChange(ciGridCellEdited);
    return true;
}

bool TVSTBracketEditLink::EditKeyDown(QWidget* editor, const QModelIndex& index, int key) {
    if (!Tree() || !Tree()->model()) return TVSTEditLink::EditKeyDown(editor, index, key);
    const int rows = Tree()->model()->rowCount();
    int row = index.row();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        int lastColumn = -1;
        for (int c = 0; c < Tree()->model()->columnCount(); ++c)
            if (!Tree()->isColumnHidden(c)) lastColumn = c;
        if (index.column() == lastColumn) row = NextRowWrapped(row, rows);
    } else if (key == Qt::Key_Down) {
        row = NextRowWrapped(row, rows);
    } else if (key == Qt::Key_Up) {
        row = PreviousRowWrapped(row, rows);
    } else {
        return TVSTEditLink::EditKeyDown(editor, index, key);
    }
    EndEditNode(editor);
    Tree()->setFocus(Qt::OtherFocusReason);
    Tree()->FocusCellLater(row, index.column());
    return true;
}
