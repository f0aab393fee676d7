/*
 * Keeps a size style and value for each row and column and carries them into a Qt grid layout.
 * Each added or changed size runs ApplySizes over the whole grid, which also caps, hides or shows
 * the controls in absolute rows. Controls put into the layout afterwards are reached only by the
 * next ApplySizes.
 */
#include "GridPanel.h"

#include <QGridLayout>
#include <QVariant>
#include <cmath>

TGridPanel::TGridPanel(QWidget* parent) : QWidget(parent), fGrid(new QGridLayout(this)) {
    fGrid->setContentsMargins(0, 0, 0, 0);
    fGrid->setSpacing(0);
}

void TGridPanel::AddRow(TCellItem row) {
    fRows.push_back(row);
    ApplySizes();
}

void TGridPanel::AddColumn(TCellItem column) {
    fColumns.push_back(column);
    ApplySizes();
}

void TGridPanel::SetRowValue(int index, double value) {
    // at() throws on a bad index, a negative one included, since the cast turns it into a huge
    // number.
    fRows.at(static_cast<std::size_t>(index)).Value = value;
    ApplySizes();
}

void TGridPanel::SetColumnValue(int index, double value) {
    fColumns.at(static_cast<std::size_t>(index)).Value = value;
    ApplySizes();
}

// The colour from SetColor fills the panel only while this is off.
void TGridPanel::SetParentBackground(bool value) { setAutoFillBackground(!value); }

void TGridPanel::SetColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::Window, value);
    setPalette(p);
}

namespace {

// A row of height 0 hides its controls; only controls hidden that way come back with the row, so that
// controls a panel hid for its own reasons stay hidden.
constexpr const char* kHiddenByRow = "ankoradeHiddenByRowHeight";

void HideByRowHeight(QWidget* widget, int height) {
    widget->setMaximumHeight(height > 0 ? height : QWIDGETSIZE_MAX);
    // isHidden() tells of an explicit hide; isVisible() would also be false before the panel is
    // first shown, and the controls would then miss their hiding.
    if (height == 0 && !widget->isHidden()) {
        widget->hide();
        widget->setProperty(kHiddenByRow, true);
    } else if (height > 0 && widget->property(kHiddenByRow).toBool()) {
        widget->setProperty(kHiddenByRow, false);
        widget->show();
    }
}

}  // namespace

void TGridPanel::ApplySizes() {
    for (int r = 0; r < RowCount(); ++r) {
        const TCellItem& row = Row(r);
        if (row.SizeStyle != TSizeStyle::ssAbsolute) {
            // Percentages serve as stretch weights with the fraction cut off: 33.7 counts as 33.
            fGrid->setRowStretch(r, row.SizeStyle == TSizeStyle::ssPercent ? static_cast<int>(row.Value) : 0);
            continue;
        }
        // For 30 the row is at least 30 high and its controls at most 30; 0.4 rounds to 0 and
        // hides them.
        const int height = static_cast<int>(std::lround(row.Value));
        fGrid->setRowStretch(r, 0);
        fGrid->setRowMinimumHeight(r, height);
        for (int c = 0; c < fGrid->columnCount(); ++c) {
            if (QLayoutItem* item = fGrid->itemAtPosition(r, c); item && item->widget()) {
                HideByRowHeight(item->widget(), height);
            }
        }
    }
    for (int c = 0; c < ColumnCount(); ++c) {
        const TCellItem& column = Column(c);
        if (column.SizeStyle == TSizeStyle::ssAbsolute) {
            fGrid->setColumnMinimumWidth(c, static_cast<int>(std::lround(column.Value)));
            fGrid->setColumnStretch(c, 0);
        } else {
            fGrid->setColumnStretch(
                c, column.SizeStyle == TSizeStyle::ssPercent ? static_cast<int>(column.Value) : 0);
        }
    }
}
