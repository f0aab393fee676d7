#include "SeismicLoadGridModel.h"

#include <QFont>

#include "ChannelLoads.h"
#include "GridEditors.h"
#include "PraxorParameter.h"

TSeismicLoadGridModel::TSeismicLoadGridModel(std::function<TPosition*()> position, QObject* parent)
    : QAbstractTableModel(parent), FPosition(std::move(position)) {
    for (int c = 0; c < kColumnCount; ++c) FCaptions << QString();
}

void TSeismicLoadGridModel::Fill() {
    beginResetModel();
    FRows.clear();
    if (const TPosition* position = FPosition ? FPosition() : nullptr) {
        const TChannelLoads& loads = position->Loads();
        switch (loads.LoadType()) {
            case ltSingle:
            case ltPair:
            case ltRegular:
                FRows.push_back(0);
                break;
            case ltnonregular:
                for (int i = 0; loads.LoadList() && i < loads.LoadList()->Count(); ++i) FRows.push_back(i);
                break;
            case ltBracket:
                break;
        }
    }
    endResetModel();
}

void TSeismicLoadGridModel::SetCaption(int column, const QString& caption) {
    if (column < 0 || column >= kColumnCount) return;
    FCaptions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int TSeismicLoadGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TSeismicLoadGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString TSeismicLoadGridModel::FormatForce(double value, bool imperial) {
    return QString::number(value, 'f', imperial ? 0 : 2);
}

QString TSeismicLoadGridModel::CellText(int row, int column) const {
    const TPosition* position = FPosition ? FPosition() : nullptr;
    if (!position) return {};
    const TLoadType type = position->Loads().LoadType();
    if (type == ltBracket) return {};
    const int loadIndex = FRows[static_cast<std::size_t>(row)];
    if (column == 0) return type == ltnonregular ? QString::number(loadIndex + 1) : QString();
    const TLoad* load = LoadOfRow(position, loadIndex);
    if (!load) return {};
    const bool imperial = position->ProductMode() == pmUSA_imperial;
    if (column == 1) return FormatForce(load->Nue(), imperial);
    if (column == 3) return FormatForce(load->Vuey(), imperial);
    return {};
}

QVariant TSeismicLoadGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case kRowDataRole:
            return FRows[static_cast<std::size_t>(index.row())];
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
            QString caption = FCaptions[section];
            return caption.replace(' ', '\n');
        }
        case Qt::ForegroundRole: {
            const QColor color = HeaderColor(section);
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
    if (index.column() >= 1) f |= Qt::ItemIsEditable;
    return f;
}
