#include "ResultTreeView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "QueuedOnce.h"
#include "ResultOverviewFrame.h"
#include "ResultTreeModel.h"

const QColor kResultTreeLineColour(50, 51, 108);
const QColor kResultTreeInactiveSelection(195, 195, 196);

TResultTreeView::TResultTreeView(QWidget* parent) : QTreeView(parent) {
    QPalette ground = viewport()->palette();
    ground.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(ground);
}

const QPalette& TResultTreeView::RowPalette() {
    // Never destroyed: no palette may outlive the application object.
    static const QPalette* palette = [] {
        auto* p = new QPalette(QApplication::palette());
        p->setColor(QPalette::Base, Qt::white);
        p->setColor(QPalette::Text, Qt::black);
        p->setColor(QPalette::Inactive, QPalette::Highlight, kResultTreeInactiveSelection);
        p->setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        return p;
    }();
    return *palette;
}

void TResultTreeView::initViewItemOption(QStyleOptionViewItem* option) const {
    QTreeView::initViewItemOption(option);
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = RowPalette();
    option->palette.setCurrentColorGroup(group);  // the same palette still: the group is no part of it
}

TResultTreeDelegate::TResultTreeDelegate(int minimumRowHeight, QTreeView* view)
    : QStyledItemDelegate(view), FMinimumRowHeight(minimumRowHeight), FView(view) {}

namespace {
// A formula remark laid out in the cell's font at `width`.
void LayOutFormula(QTextDocument& doc, const QString& html, const QFont& font, int width) {
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(width);
}

// The cell's background and selection as the style draws them, then the formula with its raised
// and lowered runs in the cell's text colour.
void PaintFormula(QPainter* painter, QStyleOptionViewItem opt, const QString& html) {
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    QTextDocument doc;
    LayOutFormula(doc, html, opt.font, text.width());
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = opt.state & QStyle::State_Selected;
    context.palette.setColor(QPalette::Text,
                             opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    painter->setClipRect(text);
    const double top = text.top() + std::max(0.0, (text.height() - doc.size().height()) / 2);
    painter->translate(text.left(), top);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}
}  // namespace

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
    const QVariant formula = index.data(TResultTreeModel::FormulaHtmlRole);
    if (formula.isValid()) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        PaintFormula(painter, opt, formula.toString());
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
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
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(font);
    int textHeight = metrics.lineSpacing() * std::max<qsizetype>(1, text.count('\n') + 1);
    // The messages wrap at their column's width (the view paints them so: it wraps its items).
    if (FView && index.column() == TResultTreeModel::colBemerkungen && !text.isEmpty()) {
        const QStyle* style = FView->style();
        const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FView) + 1);
        const int width = FView->header()->sectionSize(index.column()) - margins;
        if (width > 0)
            textHeight =
                std::max(textHeight,
                         metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height());
    }
    const QVariant formula = index.data(TResultTreeModel::FormulaHtmlRole);
    if (formula.isValid() && FView) {
        // Raised and lowered runs make the line taller than the font's.
        QTextDocument doc;
        const int width = FView->header()->sectionSize(index.column()) - 8;
        LayOutFormula(doc, formula.toString(), font, width > 0 ? width : 1 << 20);
        textHeight = std::max(textHeight, static_cast<int>(std::ceil(doc.size().height())));
    }
    size.setHeight(std::max(FMinimumRowHeight, textHeight + 5));
    return size;
}

namespace {
constexpr int kDesignationWidth = 300;
}  // namespace

int ScaledPixels(int pixelsAt96, int dpi) {
    return static_cast<int>(std::nearbyint(pixelsAt96 * dpi / 96.0));
}

void SetUpResultTreeView(QTreeView& view, TResultTreeModel& model, bool showAnchorType) {
    view.setModel(&model);
    const int dpi = view.logicalDpiY();
    view.setItemDelegate(new TResultTreeDelegate(ScaledPixels(21, dpi), &view));
    view.setWordWrap(true);
    // 8 pt text (the colours are TResultTreeView's).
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
    // The tree keeps the row heights it measured: when the remarks column changes its width (the
    // window or a column resized) the wrapped rows are measured again, once per burst.
    auto* remeasure = new TQueuedOnce([&view] { view.doItemsLayout(); }, &view);
    QObject::connect(&header, &QHeaderView::sectionResized, remeasure, [remeasure](int logical, int, int) {
        if (logical == TResultTreeModel::colBemerkungen) remeasure->Request();
    });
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
    // The last column stretches to the window's edge and holds the messages and formula texts,
    // whose lines run longer than the designed width in some languages and modes: the window grows
    // so far as the screen's free area allows (and never past twice its width, a bound against
    // absurd texts); what is longer still wraps, since nothing may stand beyond the screen's edge
    // (the continue button and the hints at the bottom with it).
    QHeaderView& header = *view.header();
    const int last = header.logicalIndex(header.count() - 1);
    if (last < 0 || view.isColumnHidden(last)) return;
    const int needed = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(last);
    const int available = view.viewport()->width() - header.sectionViewportPosition(last);
    if (needed <= available) return;
    QWidget* window = view.window();
    const int width = std::min(window->width() + (needed - available), 2 * window->width());
    if (width > window->width()) window->resize(width, window->height());
    // Grown to the right, it moves back left, and grows no further than the screen lets it.
    KeepWindowOnScreen(*window);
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
