/*
 * Presents a tree of TResultRow objects to Qt's views, with FRoot as the invisible top. An index
 * carries a pointer to its row, so index() and parent() translate between Qt's positions and the
 * row tree, and data() reads the record straight from that pointer. Beside the usual text, font
 * and alignment, two roles of its own supply the verdict colour and the rich text of formulas;
 * both give an invalid value where there is nothing to paint. A rebuild clears the rows, so
 * pointers and indexes obtained earlier must not be used afterwards.
 */
#include "ResultTreeModel.h"

#include <QFont>
#include <algorithm>
#include <vector>

#include "FormulaMarkup.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {
QString Text(const std::string& text) {
    // Remarks are stored with CR LF between lines; the view breaks at LF.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

// Break tags go in after the escaping; the other way round they would be escaped themselves and
// show as text.
QString Escaped(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n").toHtmlEscaped().replace("\n", "<br>");
}

// Column 2 carries the verdict of a row with a value, column 3 (its messages) of one without.
bool CellIsFilled(const TErgebnisRecord& data, int column) {
    // kNoUtilisation marks a row without a value, so exactly one of the two columns qualifies for
    // any record.
    const bool hasValue = !UtilisationsEqual(data.Auslastung, kNoUtilisation);
    return (column == TResultTreeModel::colAuslastung && hasValue) ||
           (column == TResultTreeModel::colBemerkungen && !hasValue);
}
}  // namespace

QString FormulaHtml(const std::string& markup) {
    const std::vector<formula::TRun> runs = formula::Runs(markup);
    // all_of is true for an empty range, so markup that yields no runs counts as plain too.
    const bool plain = std::all_of(runs.begin(), runs.end(), [](const formula::TRun& r) {
        return r.kind == formula::TRun::Kind::Plain;
    });
    if (plain) return {};
    QString html;
    for (const formula::TRun& run : runs) {
        switch (run.kind) {
            case formula::TRun::Kind::Sub:
                html += "<sub>" + Escaped(run.text) + "</sub>";
                break;
            case formula::TRun::Kind::Sup:
                html += "<sup>" + Escaped(run.text) + "</sup>";
                break;
            default:
                html += Escaped(run.text);
        }
    }
    return html;
}

QColor StateColor(TRowState state) {
    switch (state) {
        case TRowState::OK:
            return QColor(170, 255, 170);
        case TRowState::Band105:
            return QColor(255, 255, 170);
        case TRowState::NotOK:
            return QColor(255, 170, 170);
        default:
            // The invalid colour is what data() tests for to leave a cell unfilled.
            return {};
    }
}

TResultTreeModel::TResultTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// The cast holds only for indexes made by this model, since index() and parent() both store a
// TResultRow there. An invalid index gives null, not the root.
const TResultRow* TResultTreeModel::RowAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const TResultRow*>(index.internalPointer()) : nullptr;
}

std::string TResultTreeModel::SelectableChannelAt(const QModelIndex& index) const {
    const TResultRow* row = RowAt(index);
    const TResultRow* channel = row ? ChannelRowOf(*row) : nullptr;
    // Rail is read only once the channel row is known to exist; an invalid index, a row without a
    // channel and an implausible channel all end in the empty string.
    return channel != nullptr && channel->Data.IsPlausibel ? channel->Data.Rail : std::string();
}

QModelIndex TResultTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= kColumnCount) return {};
    // Qt names the top level by an invalid parent, which RowAt would turn into null, so the root
    // is put in here.
    const TResultRow* parentRow = parent.isValid() ? RowAt(parent) : &FRoot;
    TResultRow* child = parentRow->Child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TResultTreeModel::parent(const QModelIndex& child) const {
    const TResultRow* row = RowAt(child);
    const TResultRow* parentRow = row ? row->Parent() : nullptr;
    // The root has no index of its own; its children must report an invalid parent or the view
    // would see an extra level.
    if (parentRow == nullptr || parentRow == &FRoot) return {};
    // Children hang under column 0 only, so the parent index uses that column whichever column the
    // child is in. The const_cast only serves to store the pointer; RowAt hands it back as const.
    return createIndex(parentRow->Row(), 0, const_cast<TResultRow*>(parentRow));
}

int TResultTreeModel::rowCount(const QModelIndex& parent) const {
    // Matches parent(): cells in the other columns have no children, otherwise the same subtree
    // would appear under each of them.
    if (parent.isValid() && parent.column() != 0) return 0;
    const TResultRow* row = parent.isValid() ? RowAt(parent) : &FRoot;
    return row->ChildCount();
}

int TResultTreeModel::columnCount(const QModelIndex&) const { return kColumnCount; }

QVariant TResultTreeModel::data(const QModelIndex& index, int role) const {
    const TResultRow* row = RowAt(index);
    if (row == nullptr) return {};
    const TErgebnisRecord& d = row->Data;
    switch (role) {
        case Qt::ToolTipRole:  // a cell too narrow for its text shows it whole as a hint
        case Qt::DisplayRole:
            switch (index.column()) {
                case colBezeichnung:
                    return Text(d.Bezeichnung);
                case colAnkertyp:
                    return Text(d.Ankertyp);
                case colAuslastung:
                    return Text(UtilisationText(d.Auslastung));
                // index() admits columns 0 to 3 only, so this is the remarks column, with its
                // formula markup reduced to plain text.
                default:
                    return Text(formula::PlainText(d.Bemerkungen));
            }
        case Qt::TextAlignmentRole:
            if (index.column() == colAuslastung)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole: {
            QFont font;
            font.setBold(IsBoldRow(d));
            return font;
        }
        case FormulaHtmlRole: {
            if (index.column() != colBemerkungen) return {};
            const QString html = FormulaHtml(d.Bemerkungen);
            // An empty string inside a QVariant would still be valid, and the delegate would then
            // paint the remark as a formula.
            return html.isEmpty() ? QVariant() : QVariant(html);
        }
        case CellFillRole: {
            const QColor color = StateColor(d.State);
            // An invalid colour must not be wrapped either, as the delegate checks only the
            // QVariant. A row with a utilisation and state OK gives green in column 2 and nothing
            // in column 3; without a utilisation it is the reverse.
            if (!CellIsFilled(d, index.column()) || !color.isValid()) return {};
            return color;
        }
        default:
            return {};
    }
}

QVariant TResultTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case colBezeichnung:
            return QString::fromStdString(GetRes(1652));
        case colAnkertyp:
            return QString::fromStdString(GetRes(kTextType));
        case colAuslastung:
            return QString::fromStdString(GetRes(1205));
        case colBemerkungen:
            return QStringLiteral(" ");
        default:
            return {};
    }
}
