/*
 * Presents the loads of the current position as a table and passes edited cells on. LoadGridField
 * decides which field a column stands for; texts, captions, edit flags and setData all reach it
 * through FieldAt and so agree. FRows holds only load indices, and values are read from the
 * position on each request: changed values need just RefreshAll, while added, removed or exchanged
 * loads need AppendRow, RemoveRowAt or ResetRows to keep the rows in step with the list. The
 * header takes its captions and colours from the model and must be refitted with FitToCaptions
 * when they change, and the tool bar paints a count it is given.
 */
#include "LoadGrid.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

#include "ChannelLoads.h"
#include "GridEditors.h"
#include "LoadSymbols.h"
#include "PraxorParameter.h"
#include "VandrekUnits.h"

namespace {

const QColor kGridLineColour(0x32, 0x33, 0x6C);    // $6C3332 in blue-green-red order
const QColor kHeaderBackground(0xA6, 0xCA, 0xF0);  // sky blue

// Every mode except pmEurope counts as US and selects the US symbols, whereas the number formats
// below depend on pmUSA_imperial alone. A null position counts as not US.
bool IsUS(const TPosition* p) { return p && p->ProductMode() != pmEurope; }

// Two decimals, but none in imperial mode: 12.5 becomes "12.50", while 1250.4 becomes "1250"
// there.
QString ForceText(double value, TProductMode mode) {
    return QString::number(value, 'f', mode == pmUSA_imperial ? 0 : 2);
}

// Whole millimetres; up to three decimals of an inch, trailing zeros dropped.
QString LengthText(double value, TProductMode mode) {
    // This return must come before the zeros are dropped: without a decimal point in the text,
    // "100" would be cut down to "1".
    if (mode != pmUSA_imperial) return QString::number(value, 'f', 0);
    // 4.5 is formatted as "4.500" and ends as "4.5"; 4 goes from "4.000" to "4." and then loses
    // its point as well.
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    // A tiny negative value such as -0.0001 is rounded to "-0.000" and trimmed to "-0"; the sign
    // would be misleading.
    if (text == "-0") text = "0";
    return text;
}

// The caption's symbol of a field, in Europe and in the US design methods.
const char* FieldSymbol(TGridField field, bool us) {
    // A field without a symbol gives an empty string and not null, because Caption looks at the
    // first character unchecked.
    switch (field) {
        case TGridField::Ndesign:
            return LoadSymbol(TLoadComponent::N, TLoadPart::Design, us);
        case TGridField::Vydesign:
            return LoadSymbol(TLoadComponent::Vy, TLoadPart::Design, us);
        case TGridField::Vxdesign:
            return LoadSymbol(TLoadComponent::Vx, TLoadPart::Design, us);
        case TGridField::Ng:
            return LoadSymbol(TLoadComponent::N, TLoadPart::Permanent, us);
        case TGridField::Nq:
            return LoadSymbol(TLoadComponent::N, TLoadPart::Variable, us);
        case TGridField::Vyg:
            return LoadSymbol(TLoadComponent::Vy, TLoadPart::Permanent, us);
        case TGridField::Vyq:
            return LoadSymbol(TLoadComponent::Vy, TLoadPart::Variable, us);
        case TGridField::Vxg:
            return LoadSymbol(TLoadComponent::Vx, TLoadPart::Permanent, us);
        case TGridField::Vxq:
            return LoadSymbol(TLoadComponent::Vx, TLoadPart::Variable, us);
        case TGridField::LoadX:
            return "x";
        default:
            return "";
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Model

TGridField LoadGridField(int column, bool designLoads, TLoadType type) {
    if (type == ltBracket) return TGridField::None;
    // x does not depend on the kind of input, so it is settled before design values and
    // characteristic parts separate.
    if (column == lgcX) return type == ltnonregular ? TGridField::LoadX : TGridField::None;
    if (designLoads) {
        // Design values use one column per force. The same column changes its meaning with the
        // input kind: lgcN is Ndesign here but Ng below.
        switch (column) {
            case lgcN:
                return TGridField::Ndesign;
            case lgcVy:
                return TGridField::Vydesign;
            case lgcVxd:
                return TGridField::Vxdesign;
            default:
                return TGridField::None;
        }
    }
    // lgcVxd has no case here: characteristic input shows Vx in lgcVxg and lgcVxq instead.
    switch (column) {
        case lgcN:
            return TGridField::Ng;
        case lgcNq:
            return TGridField::Nq;
        case lgcVy:
            return TGridField::Vyg;
        case lgcVyq:
            return TGridField::Vyq;
        case lgcVxg:
            return TGridField::Vxg;
        case lgcVxq:
            return TGridField::Vxq;
        default:
            return TGridField::None;
    }
}

TLoadGridModel::TLoadGridModel(QObject* parent) : QAbstractTableModel(parent) {}

TGridField TLoadGridModel::FieldAt(int column) const {
    if (!Position()) return TGridField::None;
    const TChannelLoads& loads = Position()->Loads();
    return LoadGridField(column, loads.Bemessungslasten(), loads.LoadType());
}

// Affects the grey or normal colour of the Vxd cells and their caption, so cells and header both
// need a refresh. The edit flag follows FieldAt alone.
void TLoadGridModel::SetVxdEnable(bool value) {
    if (FVxdEnable == value) return;
    FVxdEnable = value;
    RefreshAll();
}

int TLoadGridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0, as Qt expects of flat models. The same
    // holds for the columns.
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TLoadGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLoadGridColumns;
}

// Translates a grid row into the index of its load; -1 stands for a row that doesn't exist.
int TLoadGridModel::RowData(int row) const {
    return row >= 0 && row < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(row)] : -1;
}

QString TLoadGridModel::CellText(int row, int column) const {
    if (!Position()) return {};
    const int data = RowData(row);
    // The number column has no field and must be answered before the field is read. Only
    // user-defined loads are numbered, counting from 1: row 0 shows "1".
    if (column == lgcNumber)
        return Position()->Loads().LoadType() == ltnonregular ? QString::number(row + 1) : QString();
    const TGridField field = FieldAt(column);
    double value = 0;
    if (!ReadGridField(*Position(), data, field, value)) return {};
    const TProductMode mode = Position()->ProductMode();
    return IsGridLengthField(field) ? LengthText(value, mode) : ForceText(value, mode);
}

QVariant TLoadGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case Qt::EditRole: {
            // Editing starts from the unrounded model value, not from the text on display: an x of
            // 0.12345 in reads "0.123" in the cell but is edited in full.
            double value = 0;
            if (!Position() ||
                !ReadGridField(*Position(), RowData(index.row()), FieldAt(index.column()), value))
                return {};
            return value;
        }
        case kRowDataRole:
            return RowData(index.row());
        case kGridFieldRole:
            return static_cast<int>(FieldAt(index.column()));
        case Qt::TextAlignmentRole:
            return index.column() == lgcNumber ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (index.column() == lgcVxd && !FVxdEnable) return QColor(Qt::gray);
            return {};
        case Qt::FontRole: {
            QFont font;
            font.setPointSize(8);
            return font;
        }
        default:
            return {};
    }
}

QString TLoadGridModel::Caption(int column) const {
    if (!Position() || column <= lgcNumber || column >= kLoadGridColumns) return {};
    const TGridField field = FieldAt(column);
    // A column without a field has an empty symbol and so no caption at all, not a lone unit.
    // FitToCaptions relies on this to pass over it.
    const char* symbol = FieldSymbol(field, IsUS(Position()));
    if (!*symbol) return {};
    const TProductMode mode = Position()->ProductMode();
    const std::string unit = IsGridLengthField(field) ? LengthUnitText(mode) : ForceUnitText(mode);
    // The blank before the bracket matters: the header breaks the caption there and puts the unit
    // on its own line.
    return QString(symbol) + QString::fromStdString(" [" + unit + "]");
}

QColor TLoadGridModel::CaptionColor(int column) const {
    switch (column) {
        case lgcN:
        case lgcNq:
            return Qt::red;
        case lgcVy:
        case lgcVyq:
            return Qt::blue;
        case lgcVxd:
            return FVxdEnable ? QColor(0, 128, 0) : QColor(Qt::gray);
        case lgcVxg:
        case lgcVxq:
            return QColor(0, 128, 0);
        default:
            return Qt::black;
    }
}

QVariant TLoadGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return Caption(section);
    if (role == Qt::ForegroundRole) return CaptionColor(section);
    return {};
}

Qt::ItemFlags TLoadGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only a column with a field for the current input kind and load type can be edited, so the
    // number column never can.
    if (FieldAt(index.column()) != TGridField::None) f |= Qt::ItemIsEditable;
    return f;
}

bool TLoadGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Besides a wrong role, this rejects an index whose row has gone since the index was made.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    const int row = index.row();
    const int column = index.column();
    // The row is translated to its load index before the edit is sent. If the edit is not
    // accepted, false goes back to the caller and no change is announced.
    if (!ApplyGridCell(FEdits, Position(), RowData(row), FieldAt(column), value)) return false;
    // Without a session (a panel on a position of its own) the refresh has already run and may
    // have replaced the rows.
    if (row < rowCount()) emit dataChanged(this->index(row, column), this->index(row, column));
    return true;
}

// The result has to match LoadGridField: a listed column without a field would stand empty, and a
// field whose column is missing could not be reached. Without a position or for bracket loads the
// list is empty.
std::vector<int> TLoadGridModel::VisibleColumns() const {
    if (!Position()) return {};
    const TChannelLoads& loads = Position()->Loads();
    const bool design = loads.Bemessungslasten();
    switch (loads.LoadType()) {
        case ltSingle:
        case ltPair:
        case ltRegular:
            // The numbers are TLoadGridColumn values. Column 5 (lgcVxd) belongs to design values
            // only, columns 2, 4, 6 and 7 to characteristic parts only; user-defined loads add 8,
            // their x.
            return design ? std::vector<int>{0, 1, 3, 5} : std::vector<int>{0, 1, 2, 3, 4, 6, 7};
        case ltnonregular:
            return design ? std::vector<int>{0, 1, 3, 5, 8} : std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8};
        case ltBracket:
            break;
    }
    return {};
}

// Rebuilds the rows between the begin and end calls of a model reset, so attached views discard
// their old indices. Without a position or a load list the grid ends up empty.
void TLoadGridModel::ResetRows() {
    beginResetModel();
    FRows.clear();
    if (Position() && Position()->Loads().LoadList()) {
        const TChannelLoads& loads = Position()->Loads();
        switch (loads.LoadType()) {
            case ltSingle:
            case ltPair:
            case ltRegular:
                // These arrangements are described by the list's first load, so one row with index
                // 0 is enough however many loads act on the channel.
                FRows.push_back(0);
                break;
            case ltnonregular:
                for (int i = 0; i < loads.LoadList()->Count(); ++i) FRows.push_back(i);
                break;
            case ltBracket:
                break;
        }
    }
    endResetModel();
}

// To be called after the load has been added to the list, since the new row takes the list's last
// index: with 4 loads now in the list it holds 3.
void TLoadGridModel::AppendRow() {
    const int row = rowCount();
    const int count =
        Position() && Position()->Loads().LoadList() ? Position()->Loads().LoadList()->Count() : 0;
    beginInsertRows({}, row, row);
    FRows.push_back(count - 1);
    endInsertRows();
}

// Removes the grid row only; the list is not touched. A row out of range is ignored.
void TLoadGridModel::RemoveRowAt(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    FRows.erase(FRows.begin() + row);
    // After the erase, position row holds the first of the following rows, whose loads have each
    // moved down by one. Removing row 1 from 0, 1, 2, 3 leaves 0, 2, 3, which becomes 0, 1, 2.
    for (std::size_t i = static_cast<std::size_t>(row); i < FRows.size(); ++i) --FRows[i];
    endRemoveRows();
}

void TLoadGridModel::RefreshAll() {
    // An empty grid has no last cell to name, so the cells are left out. The header is still
    // announced because its captions depend on units and input kind even without rows.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kLoadGridColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kLoadGridColumns - 1);
}

// ---------------------------------------------------------------------------------------------
// Header

namespace {
constexpr int kHeaderSpacing = 3;
constexpr int kHeaderMargin = 4;
}  // namespace

TLoadGridHeader::TLoadGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(false);
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(20);
}

// The new height takes effect through sizeHint, so the header and its parent both have to be told
// that their geometry is out of date.
void TLoadGridHeader::SetHeaderHeight(int value) {
    FHeight = value;
    updateGeometry();
    if (parentWidget()) parentWidget()->updateGeometry();
    viewport()->update();
}

QString TLoadGridHeader::Wrapped(const QString& caption) {
    QString text = caption.trimmed();
    // Each blank becomes a line break: "Nd [kN]" takes two lines. Trimming first prevents empty
    // lines at either end.
    text.replace(' ', '\n');
    return text;
}

QSize TLoadGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // Only the height is replaced; the width remains the one the base class computes.
    size.setHeight(FHeight);
    return size;
}

int TLoadGridHeader::MinimumWidth(int column) const {
    return column >= 0 && column < kLoadGridColumns ? FMinimumWidths[static_cast<std::size_t>(column)] : 0;
}

void TLoadGridHeader::SetMinimumWidth(int column, int width) {
    if (column >= 0 && column < kLoadGridColumns) FMinimumWidths[static_cast<std::size_t>(column)] = width;
}

// Measures the captions the model returns at this moment, so it has to run again after a change of
// units, input kind or load type. Columns without a caption keep their previous minimum width.
void TLoadGridHeader::FitToCaptions() {
    if (!model()) return;
    const QFontMetrics metrics(font());
    for (int c = 0; c < kLoadGridColumns; ++c) {
        const QString text = Wrapped(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        if (text.isEmpty()) continue;
        // The large rectangle leaves room for the text, so lines end only at the breaks put in by
        // Wrapped.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, text);
        if (bounds.height() <= 0) continue;
        // FHeight is compared anew for each column, so the tallest caption wins. From a height of
        // 38, a caption 30 high raises it to 42, while one 26 high needs exactly 38 and changes
        // nothing.
        if (bounds.height() + 12 > FHeight) SetHeaderHeight(bounds.height() + 12);
        // Adds 14 pixels to the text width (2 x 3 + 2 x 4): a caption 30 wide gives 44. The width
        // is only recorded here; no section is resized.
        SetMinimumWidth(c, 2 * kHeaderSpacing + 2 * kHeaderMargin + bounds.width());
    }
}

void TLoadGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, kHeaderBackground);
    painter->setPen(kGridLineColour);
    // Each section draws just its right and bottom edge; the left edge is the line of the section
    // before it, so lines between columns aren't doubled.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (model()) {
        const QString text =
            Wrapped(model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
        const QVariant colour = model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole);
        // A model that offers no colour gets black text.
        painter->setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
        const QRect textRect = rect.adjusted(2, 0, -2, 0);
        const int align = (logicalIndex == lgcNumber ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter |
                          Qt::TextWordWrap;
        painter->drawText(textRect, align, text);
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// Tool bar

TLoadGridToolBar::TLoadGridToolBar(QWidget* parent) : QToolBar(parent) {
    setFixedHeight(24);
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);
}

// The count is not linked to the model; whoever changes the rows has to pass the new number.
void TLoadGridToolBar::SetRowCount(int value) {
    FRowCount = value;
    update();
}

// Paints the whole background itself and doesn't call the base class, so the style's own tool bar
// look does not appear.
void TLoadGridToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor top(0xFA, 0xFA, 0xFA);
    const QColor bottom(0xDF, 0xDF, 0xDF);
    const int rows = std::max(1, h - 1);
    for (int y = 0; y < rows; ++y) {
        const double f = rows > 1 ? static_cast<double>(y) / (rows - 1) : 0.0;
        auto mix = [f](int a, int b) { return static_cast<int>(a + (b - a) * f); };
        painter.setPen(QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                              mix(top.blue(), bottom.blue())));
        painter.drawLine(1, y, w - 2, y);
    }
    painter.setPen(QColor(0xA5, 0xA5, 0xA5));
    painter.drawLine(0, h - 1, w, h - 1);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    const QString count = QString::number(FRowCount);
    const QFontMetrics metrics(font());
    const int x = w - metrics.horizontalAdvance(count) - 6;
    // drawText expects the baseline, so the ascent is added to the top of the text. With height
    // 24, a font 14 high and an ascent of 11, this gives 12 - 9 + 1 + 11 = 15.
    const int y = h / 2 - (metrics.height() / 2 + 2) + 1 + metrics.ascent();
    // The count is drawn twice: white first, then dark one pixel up and to the left, which leaves
    // a light edge. In the reverse order the white would cover the dark digits.
    painter.setPen(Qt::white);
    painter.drawText(x, y, count);
    painter.setPen(QColor(0x1F, 0x1F, 0x1F));
    painter.drawText(x - 1, y - 1, count);
}

namespace {
QIcon LoadSignIcon(bool plus) {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it must be cleared before drawing; transparency lets
    // the button's background show around the sign.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(plus ? 0x2E7D32 : 0xC62828), 2));
    painter.drawLine(3, 8, 13, 8);
    // Both icons share the horizontal stroke; the vertical one through the same centre turns the
    // minus into a plus.
    if (plus) painter.drawLine(8, 3, 8, 13);
    return QIcon(pixmap);
}
}  // namespace

QIcon AddLoadIcon() { return LoadSignIcon(true); }
QIcon DeleteLoadIcon() { return LoadSignIcon(false); }
