#include "ChannelConcreteLayout.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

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
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Entries run longer in some languages: a combo keeps the columns' width unless its
            // longest entry needs more, and the panel (and with it the left column) makes room.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            auto fit = [combo, width] { combo->setFixedWidth(std::max(width, combo->sizeHint().width())); };
            QAbstractItemModel* model = combo->model();
            QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, fit);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, fit);
            QObject::connect(model, &QAbstractItemModel::modelReset, combo, fit);
            QObject::connect(model, &QAbstractItemModel::dataChanged, combo, fit);
            fit();
        }
    } else {
        control->setMinimumWidth(0);
        // A text in the label column asks for its whole width, so the panel (and the left
        // column) grows with the language's texts rather than cutting them.
        const bool showsText = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
        control->setSizePolicy(showsText ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                               control->sizePolicy().verticalPolicy());
    }
    grid->Grid()->addWidget(control, row, column, 1, columnSpan);
    grid->ApplySizes();
}
