/*
 * Presents the seismic forces of the current position as a table model. Fill decides which rows
 * exist and stores a load index for each; cell texts and edit values are then read from the
 * position on demand, and edits go out through ApplyGridCell. The position is fetched anew through
 * a callback, so a change of position reaches the cells at once but the rows only with the next
 * Fill. Fill must therefore run again whenever the position, its load type or its number of loads
 * changes.
 */
#include "SeismicLoadGridModel.h"

#include <QFont>

#include "ChannelLoads.h"
#include "GridEditors.h"
#include "PraxorParameter.h"

TGridField SeismicGridField(int column, TLoadType type) {
    if (type == ltBracket) return TGridField::None;
    switch (column) {
        case 1:
            return TGridField::Nue;
        case 3:
            return TGridField::Vuey;
        case 5:
            return TGridField::Vuex;
        default:
            return TGridField::None;
    }
}

TSeismicLoadGridModel::TSeismicLoadGridModel(std::function<TPosition*()> position, QObject* parent)
    : QAbstractTableModel(parent), FPosition(std::move(position)) {}

TGridField TSeismicLoadGridModel::FieldAt(int column) const {
    // An empty std::function throws when called, so it is tested before the position is asked for.
    const TPosition* position = FPosition ? FPosition() : nullptr;
    return position ? SeismicGridField(column, position->Loads().LoadType()) : TGridField::None;
}

void TSeismicLoadGridModel::Fill() {
    // The rows change only between begin and end of the reset, so that views drop their old
    // indices and selections.
    beginResetModel();
    FRows.clear();
    if (const TPosition* position = FPosition ? FPosition() : nullptr) {
        const TChannelLoads& loads = position->Loads();
        switch (loads.LoadType()) {
            case ltSingle:
            case ltPair:
            case ltRegular:
                // These arrangements show one row, which stands for load index 0.
                FRows.push_back(0);
                break;
            case ltnonregular:
                // The list pointer is tested in the loop condition, so a missing list gives no
                // rows. Three loads give the indices 0, 1 and 2.
                for (int i = 0; loads.LoadList() && i < loads.LoadList()->Count(); ++i) FRows.push_back(i);
                break;
            case ltBracket:
                break;
        }
    }
    endResetModel();
}

void TSeismicLoadGridModel::SetForceUnit(const QString& unit) {
    FForceUnit = unit;
    // The unit appears only in the captions, so the headers are announced as changed and the cells
    // are not.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

QString TSeismicLoadGridModel::Caption(int column) const {
    // VxuE has no caption: the panel does not show its column.
    switch (FieldAt(column)) {
        case TGridField::Nue:
            return "NuE" + FForceUnit;
        case TGridField::Vuey:
            return "VyuE" + FForceUnit;
        default:
            return {};
    }
}

int TSeismicLoadGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TSeismicLoadGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString TSeismicLoadGridModel::FormatForce(double value, bool imperial) {
    // 12.5 becomes "12.50" in metric and 1234.6 becomes "1235" in imperial.
    return QString::number(value, 'f', imperial ? 0 : 2);
}

QString TSeismicLoadGridModel::CellText(int row, int column) const {
    const TPosition* position = FPosition ? FPosition() : nullptr;
    if (!position) return {};
    const TLoadType type = position->Loads().LoadType();
    if (type == ltBracket) return {};
    // The row must lie within FRows; data() checks this before it calls here.
    const int loadIndex = FRows[static_cast<std::size_t>(row)];
    // Only user-defined loads are numbered, counting from 1.
    if (column == 0) return type == ltnonregular ? QString::number(loadIndex + 1) : QString();
    double value = 0;
    // A value that cannot be read leaves the cell blank instead of showing 0.
    if (!ReadGridField(*position, loadIndex, FieldAt(column), value)) return {};
    return FormatForce(value, position->ProductMode() == pmUSA_imperial);
}

QVariant TSeismicLoadGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        // The editor gets the unrounded number: a force of 12.3456 is displayed as "12.35" but
        // edited as 12.3456.
        case Qt::EditRole: {
            const TPosition* position = FPosition ? FPosition() : nullptr;
            double value = 0;
            if (!position ||
                !ReadGridField(*position, FRows[static_cast<std::size_t>(index.row())], FieldAt(index.column()), value))
                return {};
            return value;
        }
        case kRowDataRole:
            return FRows[static_cast<std::size_t>(index.row())];
        case kGridFieldRole:
            return static_cast<int>(FieldAt(index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                           : Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole: {
            QFont font;
            font.setPointSize(8);
            return font;
        }
        case Qt::SizeHintRole:
            return QSize(-1, kRowHeight);
        default:
            return {};
    }
}

QColor TSeismicLoadGridModel::HeaderColor(int column) {
    switch (column) {
        case 1:
        case 2:
            return Qt::red;
        case 3:
        case 4:
            return Qt::blue;
        case 6:
        case 7:
            return Qt::green;
        default:
            return {};
    }
}

QVariant TSeismicLoadGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    switch (role) {
        case Qt::DisplayRole: {
            // Broken at its blanks, so that the name and the bracketed unit stand on two lines.
            QString caption = Caption(section);
            // "NuE [kN]" becomes "NuE" above "[kN]".
            return caption.replace(' ', '\n');
        }
        case Qt::ForegroundRole: {
            const QColor color = HeaderColor(section);
            // An invalid colour is turned into an empty variant, so the view falls back to its own
            // text colour.
            return color.isValid() ? QVariant(color) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        default:
            return {};
    }
}

Qt::ItemFlags TSeismicLoadGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editing depends on the field and not on the caption, so column 5 is editable although its
    // caption is empty.
    if (FieldAt(index.column()) != TGridField::None) f |= Qt::ItemIsEditable;
    return f;
}

bool TSeismicLoadGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    const int row = index.row();
    const int column = index.column();
    const TPosition* position = FPosition ? FPosition() : nullptr;
    // Row and column were copied beforehand, so nothing after this call depends on the passed
    // index still being valid.
    if (!ApplyGridCell(FEdits, position, FRows[static_cast<std::size_t>(row)], FieldAt(column), value))
        return false;
    // The row count is asked again in case the edit has led to a Fill with fewer rows; a row that
    // is gone is not announced.
    if (row < rowCount()) emit dataChanged(this->index(row, column), this->index(row, column));
    return true;
}
