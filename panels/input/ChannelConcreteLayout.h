#pragma once
// The grid both the channel and the concrete panel lay their inputs out in: a label column taking the
// remaining width, then columns of 20, 40 (formula) and 90 (value) pixels, and rows of the designed
// height.

#include <QLabel>

#include "FormelEditor.h"
#include "GridPanel.h"
#include "PanelLayout.h"

class TfrmCustomEingabe;

// The grid, filling parent, with rowCount rows of the designed height.
TGridPanel* MakeInputGrid(TfrmCustomEingabe* parent, int rowCount);
// Puts control into the grid; a control in the fixed columns is kept to their width.
void PlaceInGrid(TGridPanel* grid, QWidget* control, int row, int column, int columnSpan = 1);
