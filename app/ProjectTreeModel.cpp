/*
 * Presents a project as a two-level tree that a view can show, edit in place and reorder by
 * dragging. Rows are worked out on request from the project's position list, so an index holds
 * just a row, a column and a level, and nothing has to be kept in step except the views. Cell
 * edits and drops are checked here, turned into edit objects and passed through Apply to the
 * session, after which the views are told to read again. Code that adds or removes positions
 * elsewhere has to call Rebuild, since the row count follows the list at once while a view still
 * holds the old rows.
 */
#include "ProjectTreeModel.h"

#include <QColor>
#include <QFont>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "ChangeItems.h"
#include "GetResources.h"
#include "PraxorParameter.h"
#include "ProjectEdits.h"
#include "QtText.h"
#include "TextIds.h"
#include "UserDialogs.h"

namespace {

// The internal id of an index tells its level, not its position. Whether a row under the project
// is a position or the add row follows from its row number, see Kind.
constexpr quintptr kTopLevel = 0;
constexpr quintptr kUnderProject = 1;
constexpr const char* kMimeType = "application/x-ankorade-position-row";

// Paints a white mark on a rounded coloured square. Marks of more than one character get the
// smaller font so that they fit: "EU" is drawn at 8 pixels, "+" at 12.
QIcon Drawn(const QString& mark, const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    QFont f;
    f.setBold(true);
    f.setPixelSize(mark.size() > 1 ? 8 : 12);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return QIcon(pm);
}

}  // namespace

// The static sits inside the function so that the icons are painted at the first call: a QPixmap
// needs the running GUI application, which does not exist yet when globals are initialised. data()
// picks icons by fixed index, so the order must stay.
const std::array<QIcon, 8>& ProjectTreeIcons() {
    static const std::array<QIcon, 8> icons = {
        Drawn("+", QColor(60, 150, 60)),  Drawn("×", QColor(200, 60, 60)),  Drawn("✎", QColor(80, 110, 170)),
        Drawn("A", QColor(80, 110, 170)), Drawn("⧉", QColor(80, 110, 170)), Drawn("×", QColor(190, 190, 190)),
        Drawn("EU", QColor(40, 90, 170)), Drawn("US", QColor(170, 60, 60)),
    };
    return icons;
}

TProjectTreeModel::TProjectTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// Null is allowed: rowCount then gives 0 and the tree is empty.
void TProjectTreeModel::SetProject(TProject* project) {
    beginResetModel();
    FProject = project;
    endResetModel();
}

// Nothing happens between the two calls because no rows are stored. The reset makes the views
// discard their indexes and ask for the rows again.
void TProjectTreeModel::Rebuild() {
    beginResetModel();
    endResetModel();
}

// Suits changed texts only. Unlike a reset, dataChanged leaves expansion and selection alone, but
// it cannot tell a view that rows came or went.
void TProjectTreeModel::Refresh() {
    if (rowCount() == 0) return;
    emit dataChanged(ProjectIndex(0), ProjectIndex(kColumnAction));
    const int rows = rowCount(ProjectIndex());
    if (rows > 0)
        emit dataChanged(index(0, 0, ProjectIndex()), index(rows - 1, kColumnAction, ProjectIndex()));
}

int TProjectTreeModel::PositionCount() const { return FProject ? FProject->Positions().Count() : 0; }

QModelIndex TProjectTreeModel::ProjectIndex(int column) const {
    return FProject ? createIndex(0, column, kTopLevel) : QModelIndex();
}

// Compares addresses, so a position outside this project's list gives an invalid index.
QModelIndex TProjectTreeModel::PositionIndex(const TPosition* position, int column) const {
    for (int i = 0; i < PositionCount(); ++i)
        if (FProject->Positions().Position(i) == position) return createIndex(i, column, kUnderProject);
    return {};
}

// The add row follows the last position: with three positions in rows 0 to 2 it is row 3.
QModelIndex TProjectTreeModel::AddRowIndex(int column) const {
    return FProject ? createIndex(PositionCount(), column, kUnderProject) : QModelIndex();
}

// An invalid index counts as the project row, so callers for whom that matters must test validity
// first, as PositionAt does.
TProjectRowKind TProjectTreeModel::Kind(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kTopLevel) return TProjectRowKind::Project;
    return index.row() < PositionCount() ? TProjectRowKind::Position : TProjectRowKind::AddPosition;
}

TPosition* TProjectTreeModel::PositionAt(const QModelIndex& index) const {
    if (!index.isValid() || Kind(index) != TProjectRowKind::Position) return nullptr;
    return FProject->Positions().Position(index.row());
}

QModelIndex TProjectTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!FProject || column < 0 || column >= 3 || row < 0) return {};
    if (!parent.isValid()) return row == 0 ? createIndex(0, column, kTopLevel) : QModelIndex();
    // The comparison is <= because the row equal to the count is the add row.
    if (parent.internalId() == kTopLevel && row <= PositionCount())
        return createIndex(row, column, kUnderProject);
    return {};
}

// The parent is given in column 0, the only column for which rowCount reports children.
QModelIndex TProjectTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kTopLevel) return {};
    return ProjectIndex();
}

int TProjectTreeModel::rowCount(const QModelIndex& parent) const {
    if (!FProject) return 0;
    if (!parent.isValid()) return 1;
    // The extra one is the add row, so a project without positions still has a child row.
    if (parent.internalId() == kTopLevel && parent.column() == 0) return PositionCount() + 1;
    return 0;
}

int TProjectTreeModel::columnCount(const QModelIndex&) const { return 3; }

QVariant TProjectTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FProject) return {};
    const TProjectRowKind kind = Kind(index);
    const TPosition* position = PositionAt(index);
    // The stored text; empty where a placeholder is shown.
    const auto stored = [&]() -> std::string {
        // position is null on the project and add rows, so it may be used only after the kind has
        // been tested.
        if (kind == TProjectRowKind::Project) return FProject->Bauvorhaben();
        if (kind == TProjectRowKind::Position) return position->Number();
        return GetRes(kTextAddPosition);
    };
    const bool placeholder = index.column() == kColumnDesignation && stored().empty();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (index.column() == kColumnDesignation) {
                // The editor receives the stored text even when it is empty. Otherwise the
                // placeholder would appear in the editor and could be saved as a real name.
                if (role == Qt::EditRole && kind != TProjectRowKind::AddPosition) return Q(stored());
                if (!placeholder) return Q(stored());
                return Q(GetRes(kind == TProjectRowKind::Project ? 1653 : 1654));
            }
            if (index.column() == kColumnCount && position) {
                // Editing works on the bare number, while display appends the unit text from the
                // resources.
                if (role == Qt::EditRole) return position->Anzahl();
                return QString("%1 %2").arg(position->Anzahl()).arg(Q(GetRes(1368)));
            }
            return {};
        case Qt::FontRole: {
            QFont font("Tahoma");
            font.setPointSize(kind == TProjectRowKind::Project ? 9 : 8);
            font.setItalic(placeholder);
            return font;
        }
        case Qt::ForegroundRole:
            return placeholder ? QColor(Qt::lightGray) : QColor(Qt::black);
        case Qt::TextAlignmentRole:
            return index.column() == kColumnCount ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::SizeHintRole:
            return QSize(-1, kRowHeight);
        case Qt::DecorationRole:
            if (index.column() == kColumnDesignation && position)
                return ProjectTreeIcons()[position->ProductMode() == pmEurope ? 6 : 7];
            if (index.column() == kColumnAction) {
                if (kind == TProjectRowKind::Project) return ProjectTreeIcons()[2];
                if (kind == TProjectRowKind::AddPosition) return ProjectTreeIcons()[0];
                // A sole position gets no delete icon.
                if (PositionCount() > 1) return ProjectTreeIcons()[1];
            }
            return {};
        case Qt::UserRole:
            return static_cast<int>(kind);
        default:
            return {};
    }
}

// Only the project's name and a position's designation and count can be edited, matching the
// branches of setData. Only position rows can be dragged.
Qt::ItemFlags TProjectTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TProjectRowKind kind = Kind(index);
    if (kind == TProjectRowKind::Project && index.column() == kColumnDesignation) f |= Qt::ItemIsEditable;
    if (kind == TProjectRowKind::Position) {
        if (index.column() != kColumnAction) f |= Qt::ItemIsEditable;
        f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }
    return f;
}

bool TProjectTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !FProject) return false;
    const TProjectRowKind kind = Kind(index);
    if (kind == TProjectRowKind::Project && index.column() == kColumnDesignation) {
        const std::string text = value.toString().toStdString();
        // Closing the editor without a change counts as success but sends no edit, so the project
        // is not marked changed. The position branches below do the same.
        if (text == FProject->Bauvorhaben()) return true;
        Apply(ProjectNameEdit(ciProjectNameEdited, text));
        emit dataChanged(index, index);
        return true;
    }
    TPosition* position = PositionAt(index);
    if (!position) return false;
    if (index.column() == kColumnDesignation) {
        const std::string text = value.toString().toStdString();
        if (text == position->Number()) return true;
        // The position itself is in this loop too, but its own unchanged text has already returned
        // above, so a match here belongs to another position.
        for (int i = 0; i < PositionCount(); ++i) {
            if (FProject->Positions().Position(i)->Number() == text) {
                // "The name of position already exists."
                UserDialogs().MessageDlg(GetRes(kTextPositionNameExists), TMsgDlgType::mtWarning, mbOK);
                return false;
            }
        }
        Apply(PositionNumberEdit(index.row(), text));
        emit dataChanged(index, index);
        return true;
    }
    if (index.column() == kColumnCount) {
        bool ok = false;
        const int count = value.toInt(&ok);
        // Text that is not a number is refused like a count out of range: 0 and 1001 fail, 1 and
        // 1000 pass. Nothing has been written by then, so the cell keeps its old count.
        if (!ok || count < 1 || count > 1000) return false;
        if (count == position->Anzahl()) return true;
        // A new piece count is a change of the project like any other: the close must ask.
        Apply(PieceCountEdit(index.row(), count));
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

// setData and MovePosition both send their changes through here; the model does not write to the
// project itself. Both notify the views after this returns, so the edit has to be in the project
// by then.
void TProjectTreeModel::Apply(const TProjectEdit& edit) {
    if (FEdits) FEdits->ApplyToProject(edit);
}

bool TProjectTreeModel::MovePosition(int from, int target, bool after) {
    const int count = PositionCount();
    if (from < 0 || target < 0 || from >= count || target >= count || from == target) return false;
    // The destination is an index in the list with the dragged position already taken out, so a
    // target behind it moves up by one. With A, B, C, D, dropping A after C gives from 0, target
    // 2, then 1 after removal and to = 2: B, C, A, D. Dropping D before B gives to = 1: A, D, B,
    // C.
    const int targetAfterRemoval = target - (from < target ? 1 : 0);
    const int to = targetAfterRemoval + (after ? 1 : 0);
    // The order is saved with the project: the close must ask, even after a drop that left the
    // position where it was (nothing then moves, and the rows stay).
    const bool moves = to != from;
    // Qt wants the reset announced before the data changes, so it has to enclose Apply.
    if (moves) beginResetModel();
    Apply(PositionMovedEdit(from, to));
    if (moves) endResetModel();
    return true;
}

QStringList TProjectTreeModel::mimeTypes() const { return {kMimeType}; }

// The selection lists one index per column, so the first one on a position row is enough to name
// the row. The caller owns the returned object; null, when no position is among them, means that
// no drag starts.
QMimeData* TProjectTreeModel::mimeData(const QModelIndexList& indexes) const {
    for (const QModelIndex& i : indexes) {
        if (Kind(i) != TProjectRowKind::Position) continue;
        auto* data = new QMimeData;
        data->setData(kMimeType, QByteArray::number(i.row()));
        return data;
    }
    return nullptr;
}

// Gives -1 for foreign or unreadable data. The upper bound is not tested here; canDropMimeData
// compares the row with the count.
int TProjectTreeModel::DraggedRow(const QMimeData* data) {
    if (!data || !data->hasFormat(kMimeType)) return -1;
    bool ok = false;
    const int row = data->data(kMimeType).toInt(&ok);
    return ok ? row : -1;
}

// Qt gives a drop onto a row as that row's index, and a drop between rows as the row index it
// would be inserted at under the project: above a row means before it, below it after the row
// before.
bool TProjectTreeModel::DropTarget(int row, const QModelIndex& parent, int& target, bool& after) const {
    // A drop right on a position places the dragged one after it. The project row and the add row
    // do not accept such a drop.
    if (row < 0) {
        if (Kind(parent) != TProjectRowKind::Position || !parent.parent().isValid()) return false;
        target = parent.row();
        after = true;
        return true;
    }
    if (!parent.isValid() || parent.internalId() != kTopLevel) return false;
    if (row < PositionCount()) {
        target = row;
        after = false;
        return true;
    }
    // With three positions, gap 3 lies between the last one and the add row and becomes "after row
    // 2". Gap 4, below the add row, is refused, as is gap 0 when there are no positions.
    if (row == PositionCount() && row > 0) {  // below the last position
        target = row - 1;
        after = true;
        return true;
    }
    return false;
}

bool TProjectTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                        const QModelIndex& parent) const {
    if (action != Qt::MoveAction) return false;
    const int from = DraggedRow(data);
    int target = -1;
    bool after = false;
    // Only a target equal to the dragged row is refused. Dragging row 1 to gap 2 means "before row
    // 2", which passes although MovePosition then works out to = 1 and the order stays.
    return from >= 0 && from < PositionCount() && DropTarget(row, parent, target, after) && target != from;
}

bool TProjectTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent) {
    // The same test as during the drag ensures that DropTarget succeeds below, which is why its
    // result is not looked at there.
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    int target = -1;
    bool after = false;
    DropTarget(row, parent, target, after);
    if (!MovePosition(DraggedRow(data), target, after)) return false;
    // The move is done here; the view's removal of the dragged row finds no removeRows and does nothing.
    return true;
}
