#pragma once
// Building blocks of the reinforcement and seismic panels: a grid of fixed 24-pixel rows over
// given columns, the placing of a control into its cells, and the list items that carry their
// model value.

#include <QString>
#include <QVariant>
#include <initializer_list>

#include "GridPanel.h"
#include "PanelLayout.h"

class QLabel;
class QWidget;
class TFormelEditor;
class TJvComboBox;

// A grid panel of rowCount rows of 24 pixels over the given columns, parented to parent.
TGridPanel* MakeRowGrid(QWidget* parent, const char* name, int rowCount,
                        std::initializer_list<TCellItem> columns);
// Puts control into the grid's cell (row, column), spanning columnSpan columns.
void PlaceInCell(TGridPanel* grid, QWidget* control, int row, int column, int columnSpan = 1);
QLabel* MakeCaptionLabel(QWidget* parent, const char* name);

// Rebuilds the list with one item per (text, value) pair, without running its change handler.
void FillComboBox(TJvComboBox* box, std::initializer_list<std::pair<QString, int>> items);
// Selects the item whose value equals value; no selection when none does.
void SelectComboValue(TJvComboBox* box, int value);
// The value of the selected item, or fallback without a selection.
int SelectedComboValue(const TJvComboBox* box, int fallback);
