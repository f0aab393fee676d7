/*
 * Builds row grids and captions for panels and handles combo boxes whose items carry an integer
 * model value as item data. Code outside reads and sets selections by that value, so texts and
 * item order can change freely.
 */
#include "ReinforcementPanelLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "EditControls.h"

namespace {
constexpr int kDesignedRowHeight = 24;
}  // namespace

TGridPanel* MakeRowGrid(QWidget* parent, const char* name, int rowCount,
                        std::initializer_list<TCellItem> columns) {
    auto* grid = new TGridPanel(parent);
    grid->setObjectName(name);
    for (const TCellItem& column : columns) grid->AddColumn(column);
    for (int r = 0; r < rowCount; ++r) grid->AddRow({TSizeStyle::ssAbsolute, kDesignedRowHeight});
    return grid;
}

void PlaceInCell(TGridPanel* grid, QWidget* control, int row, int column, int columnSpan) {
    grid->Grid()->addWidget(control, row, column, 1, columnSpan);
    grid->ApplySizes();
}

QLabel* MakeCaptionLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

void FillComboBox(TJvComboBox* box, std::initializer_list<std::pair<QString, int>> items) {
    // Clearing the box and adding its first item both move the current index, which would
    // otherwise reach the change handler.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const auto& [text, value] : items) box->addItem(text, value);
}

void SelectComboValue(TJvComboBox* box, int value) {
    const QSignalBlocker quiet(box);
    // findData gives -1 for an unknown value, and index -1 clears the selection.
    box->setCurrentIndex(box->findData(value));
}

int SelectedComboValue(const TJvComboBox* box, int fallback) {
    const QVariant data = box->currentData();
    // Without a current item the data is an invalid QVariant, whose toInt would give 0 and look
    // like a real value.
    return data.isValid() ? data.toInt() : fallback;
}
