#include "ChannelConcreteLayout.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "CustomEingabe.h"

namespace {
constexpr int kFixedColumnWidths[] = {0, 20, 40, 90};
}  // namespace

TGridPanel* MakeInputGrid(TfrmCustomEingabe* parent, int rowCount) {
    auto* grid = new TGridPanel(parent);
    grid->AddColumn({TSizeStyle::ssPercent, 100});
    for (int c = 1; c < 4; ++c) grid->AddColumn({TSizeStyle::ssAbsolute, double(kFixedColumnWidths[c])});
    const int height = DesignedRowHeight(parent->PixelsPerInch());
    for (int r = 0; r < rowCount; ++r) grid->AddRow({TSizeStyle::ssAbsolute, double(height)});
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid);
    layout->addStretch(1);
    return grid;
}

void PlaceInGrid(TGridPanel* grid, QWidget* control, int row, int column, int columnSpan) {
    if (column > 0) {
        int width = 0;
        for (int c = column; c < column + columnSpan && c < 4; ++c) width += kFixedColumnWidths[c];
        control->setFixedWidth(width);
    } else {
        control->setMinimumWidth(0);
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    }
    grid->Grid()->addWidget(control, row, column, 1, columnSpan);
    grid->ApplySizes();
}
