#include "ResultTreeView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "QueuedOnce.h"
#include "ResultTreeModel.h"

const QColor kResultTreeLineColour(50, 51, 108);
const QColor kResultTreeInactiveSelection(195, 195, 196);

TResultTreeDelegate::TResultTreeDelegate(int minimumRowHeight, QObject* parent)
    : QStyledItemDelegate(parent), FMinimumRowHeight(minimumRowHeight) {}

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
    // The horizontal grid line under every cell.
    painter->save();
    painter->setPen(kResultTreeLineColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize TResultTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont font = option.font;
    const QVariant fontData = index.data(Qt::FontRole);
    if (fontData.isValid()) font = fontData.value<QFont>();
    const int lines = std::max<qsizetype>(1, index.data(Qt::DisplayRole).toString().count('\n') + 1);
    const int textHeight = QFontMetrics(font).lineSpacing() * lines;
    size.setHeight(std::max(FMinimumRowHeight, textHeight + 5));
    return size;
}

namespace {
constexpr int kDesignationWidth = 300;
}  // namespace

int ScaledPixels(int pixelsAt96, int dpi) { return static_cast<int>(std::nearbyint(pixelsAt96 * dpi / 96.0)); }

void SetUpResultTreeView(QTreeView& view, TResultTreeModel& model, bool showAnchorType) {
    view.setModel(&model);
    const int dpi = view.logicalDpiY();
    view.setItemDelegate(new TResultTreeDelegate(ScaledPixels(21, dpi), &view));
    // White ground, black 8 pt text, the selection in the highlight colour while the tree has the
    // focus and light grey without it.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kResultTreeInactiveSelection);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    view.setPalette(palette);
    QFont font = view.font();
    font.setPointSize(8);
    view.setFont(font);
    QFont headerFont = view.header()->font();
    headerFont.setPointSize(9);
    view.header()->setFont(headerFont);
    view.header()->setFixedHeight(ScaledPixels(25, dpi));
    view.setUniformRowHeights(false);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setRootIsDecorated(true);
    view.setColumnHidden(TResultTreeModel::colAnkertyp, !showAnchorType);
    QHeaderView& header = *view.header();
    header.setStretchLastSection(true);
    header.setSectionsMovable(true);
    header.resizeSection(TResultTreeModel::colBezeichnung, kDesignationWidth);
    header.resizeSection(TResultTreeModel::colAuslastung, 125);
    // Queued: measuring inside the tree's own expansion would run its item layout half-way. Once
    // for a whole burst: expanding the tree reports every row it opens, and each measurement
    // reads the text of every open row, so one fit per report grew with the square of the rows
    // (minutes for a channel with a few hundred loads).
    auto* fit = new TQueuedOnce([&view] { FitResultTreeNames(view); }, &view);
    QObject::connect(&view, &QTreeView::expanded, fit, &TQueuedOnce::Request);
    QObject::connect(&model, &QAbstractItemModel::modelReset, fit, &TQueuedOnce::Request);
}

void FitResultTreeNames(QTreeView& view) {
    // Public through the base class; the tree's own override counts indentation and expansion.
    const int needed =
        static_cast<const QAbstractItemView&>(view).sizeHintForColumn(TResultTreeModel::colBezeichnung);
    QHeaderView& header = *view.header();
    const int wanted = std::max(kDesignationWidth, needed);
    if (header.sectionSize(TResultTreeModel::colBezeichnung) < wanted)
        header.resizeSection(TResultTreeModel::colBezeichnung, wanted);
    FitResultTreeMessages(view);
}

void FitResultTreeMessages(QTreeView& view) {
    // The last column stretches to the window's edge and holds the plausibility messages, whose
    // lines run longer than the designed width in some languages: the window grows instead of
    // cutting a sentence off (at most to twice its width, as a bound against absurd texts).
    QHeaderView& header = *view.header();
    const int last = header.logicalIndex(header.count() - 1);
    if (last < 0 || view.isColumnHidden(last)) return;
    const int needed = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(last);
    const int available = view.viewport()->width() - header.sectionViewportPosition(last);
    if (needed <= available) return;
    QWidget* window = view.window();
    const int width = std::min(window->width() + (needed - available), 2 * window->width());
    if (width > window->width()) window->resize(width, window->height());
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

void ExpandRelevantProofs(QTreeView& view, const TResultTreeModel& model) {
    ExpandBelow(view, model, {});
    FitResultTreeNames(view);
}
