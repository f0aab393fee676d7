#include "ResultTreeView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

#include "ResultTreeModel.h"

TResultTreeDelegate::TResultTreeDelegate(int minimumRowHeight, QObject* parent)
    : QStyledItemDelegate(parent), minimumRowHeight_(minimumRowHeight) {}

void TResultTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QVariant fill = index.data(TResultTreeModel::CellFillRole);
    if (fill.isValid()) {
        painter->save();
        const QRect cell = option.rect.adjusted(0, 0, -1, -1);
        painter->fillRect(cell, fill.value<QColor>());
        painter->setPen(option.palette.color(QPalette::Base));
        painter->drawRect(cell);
        painter->restore();
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QSize TResultTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont font = option.font;
    const QVariant fontData = index.data(Qt::FontRole);
    if (fontData.isValid()) font = fontData.value<QFont>();
    const int lines = std::max<qsizetype>(1, index.data(Qt::DisplayRole).toString().count('\n') + 1);
    const int textHeight = QFontMetrics(font).lineSpacing() * lines;
    size.setHeight(std::max(minimumRowHeight_, textHeight + 5));
    return size;
}

void SetUpResultTreeView(QTreeView& view, TResultTreeModel& model, bool showAnchorType) {
    view.setModel(&model);
    const double scale = view.logicalDpiY() / 96.0;
    view.setItemDelegate(new TResultTreeDelegate(static_cast<int>(std::lround(21 * scale)), &view));
    view.setUniformRowHeights(false);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setRootIsDecorated(true);
    view.setColumnHidden(TResultTreeModel::colAnkertyp, !showAnchorType);
    QHeaderView& header = *view.header();
    header.setStretchLastSection(true);
    header.setSectionsMovable(true);
    header.resizeSection(TResultTreeModel::colBezeichnung, 300);
    header.resizeSection(TResultTreeModel::colAuslastung, 125);
}

namespace {
void ExpandBelow(QTreeView& view, const TResultTreeModel& model, const QModelIndex& parent) {
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex index = model.index(i, 0, parent);
        view.setExpanded(index, IsRelevantProofRow(model.RowAt(index)->Data));
        ExpandBelow(view, model, index);
    }
}
}  // namespace

void ExpandRelevantProofs(QTreeView& view, const TResultTreeModel& model) { ExpandBelow(view, model, {}); }
