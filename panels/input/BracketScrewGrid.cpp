/*
 * Shows the bolts of the current position and lets their x be edited. The model works out each
 * cell from the bolt list when asked and passes edits on through ApplyGridCell. The tree turns
 * keys into cell editing or into the add and delete callbacks, and the tool bar paints the count
 * its own callback returns. Neither of them touches the bolt list. The model does not notice
 * changes made elsewhere, so whoever changes the list must call Refill, or RowsChanged if the
 * number of rows is the same.
 */
#include "BracketScrewGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "ParameterBracket.h"
#include "PraxorParameter.h"

// ---- model ----------------------------------------------------------------------------------------

TGridField BoltGridField(int column) { return column == 1 ? TGridField::BoltX : TGridField::None; }

TBracketScrewModel::TBracketScrewModel(QObject* parent) : QAbstractTableModel(parent) {}

// The pointer changes inside a reset because the new source may have a different number of rows.
// The source is not owned and has to outlive its use here.
void TBracketScrewModel::SetPositionSource(const ICurrentPosition* source) {
    beginResetModel();
    FPositionSource = source;
    endResetModel();
}

TBracketScrewPositionList* TBracketScrewModel::List() const {
    TPosition* position = Position();
    return position ? position->Bracket().BracketScrewPositions() : nullptr;
}

void TBracketScrewModel::SetHeaders(const QString& number, const QString& x) {
    FHeaderNumber = number;
    FHeaderX = x;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

// A reset makes views drop their selection and current row; FocusRow can set them again
// afterwards.
void TBracketScrewModel::Refill() {
    beginResetModel();
    endResetModel();
}

void TBracketScrewModel::RowsChanged() {
    // An empty list has no last row, and index(-1, 1) would be invalid.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

TBracketScrewPosition* TBracketScrewModel::BoltAt(int row) const { return GridBolt(Position(), row); }

int TBracketScrewModel::rowCount(const QModelIndex& parent) const {
    const TBracketScrewPositionList* list = List();
    // Bolts have no child rows, so a valid parent reports 0, as does a missing list.
    return parent.isValid() || !list ? 0 : list->Count();
}

int TBracketScrewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TBracketScrewModel::data(const QModelIndex& index, int role) const {
    const TBracketScrewPosition* bolt = index.isValid() ? BoltAt(index.row()) : nullptr;
    // A row without a bolt gives empty data for every role.
    if (!bolt) return {};
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == 0) return QString::number(List()->IndexOf(bolt) + 1);
            // The display is rounded to the field's decimals, while the edit role returns the full
            // value: with one decimal, 12.345 is shown as 12.3 but edited as 12.345.
            return QString::number(bolt->x(), 'f', GridFieldBounds(TGridField::BoltX, *Position()).decimals);
        case Qt::EditRole:
            return index.column() == 0 ? QVariant(index.row() + 1) : QVariant(bolt->x());
        case kGridFieldRole:
            return static_cast<int>(BoltGridField(index.column()));
        case Qt::TextAlignmentRole:
            return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                       : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::FontRole: {
            QFont font;
            font.setPointSize(8);
            return font;
        }
        case kRowDataRole:
            return index.row();
        case Qt::SizeHintRole:
            // Only the height counts here; the width of 0 makes no demand on the columns.
            return QSize(0, TBracketScrewTree::kNodeHeight);
        default:
            return {};
    }
}

QVariant TBracketScrewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return section == 0 ? FHeaderNumber : FHeaderX;
    if (role == Qt::TextAlignmentRole && section == 1) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TBracketScrewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (BoltGridField(index.column()) != TGridField::None) f |= Qt::ItemIsEditable;
    return f;
}

// Returns false and emits nothing if the role, the row or ApplyGridCell rejects the value. Column
// 0 is passed on as TGridField::None.
bool TBracketScrewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    const int row = index.row();
    const int column = index.column();
    if (!ApplyGridCell(FEdits, Position(), row, BoltGridField(column), value)) return false;
    // The row count is asked again, since applying the value may have changed the list. Only the
    // edited cell is reported; if a sort moved other rows, RowsChanged has to follow.
    if (row < rowCount()) emit dataChanged(this->index(row, column), this->index(row, column));
    return true;
}

// ---- tree -----------------------------------------------------------------------------------------

TBracketScrewTree::TBracketScrewTree(QWidget* parent) : TInPlaceGrid(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Turns off the view's own ways of starting an editor; keyPressEvent opens the x cell through
    // FocusCell instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFixedHeight(kHeight);
    header()->setStretchLastSection(false);
    header()->setFixedHeight(kHeaderHeight);
    header()->setSectionsMovable(false);
    // Both highlight colours are light, hence black text on each. The grey one keeps the selected
    // bolt visible while the window is inactive.
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(185, 213, 240));
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
    pal.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(pal);
}

int TBracketScrewTree::FirstSelectedRow() const {
    // A view without a model has no selection model.
    if (!selectionModel()) return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& i : rows)
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

void TBracketScrewTree::FocusRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) return;
    const QModelIndex index = model()->index(row, 0);
    // Column 0 is never edited, so focusing it starts no editor.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// The keys handled here are accepted even when no callback is set, so they go no further. Plus and
// minus count only with Ctrl and off the keypad; otherwise they reach the base class.
void TBracketScrewTree::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            FocusCell(FirstSelectedRow(), 1);
            event->accept();
            return;
        }
        case Qt::Key_Delete:
            if (OnDeleteRequested) OnDeleteRequested();
            event->accept();
            return;
        case Qt::Key_Plus:
            if (ctrl && !keypad) {
                if (OnAddRequested) OnAddRequested();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Minus:
            if (ctrl && !keypad) {
                if (OnDeleteRequested) OnDeleteRequested();
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    TInPlaceGrid::keyPressEvent(event);
}

// ---- tool bar -------------------------------------------------------------------------------------

TBracketScrewToolBar::TBracketScrewToolBar(QWidget* parent) : QToolBar(parent) {
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TBracketScrewToolBar::paintEvent(QPaintEvent*) {
    // The base class does not paint, so frame, gradient and number all come from here. The frame
    // has left, right and bottom lines; the top edge is the gradient's first row.
    QPainter p(this);
    const int w = width(), h = height();
    p.setPen(QColor(165, 165, 165));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // One line per pixel row, each colour channel running linearly from 250 to 223.
    const int rows = std::max(1, h - 1);
    for (int y = 0; y < h - 1; ++y) {
        // At a height of 28 there are 27 rows: y = 0 gives 250, y = 13 gives 237 and y = 26 gives
        // 223. The lower bound of 1 avoids dividing by zero when only one row is left.
        const int c = 250 - (250 - 223) * y / std::max(1, rows - 1);
        p.setPen(QColor(c, c, c));
        p.drawLine(1, y, w - 2, y);
    }
    if (!BoltCount) return;
    const QString text = QString::number(BoltCount());
    const QFontMetrics fm(font());
    // Measuring the text keeps its right end 6 pixels from the edge, however many digits it has.
    const int x = w - fm.horizontalAdvance(text) - 6;
    const int top = h / 2 - (fm.height() / 2 + 2) + 1;
    // The white copy lies one pixel right of and below the dark one and must be drawn first, so
    // that it shows as a light edge.
    p.setPen(Qt::white);
    p.drawText(x, top + fm.ascent(), text);
    p.setPen(QColor(31, 31, 31));
    p.drawText(x - 1, top - 1 + fm.ascent(), text);
}
