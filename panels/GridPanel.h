#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class QGridLayout;

enum class TSizeStyle { ssAbsolute, ssPercent, ssAuto };

struct TCellItem {
    TSizeStyle SizeStyle = TSizeStyle::ssAuto;
    double Value = 0;  // pixels for an absolute size, per cent for a percentage
};

// A grid of controls whose rows and columns have a size style. A row of absolute size is exactly that
// high, so a row hides by height 0; the panels' row heights and their DPI rule act on these values.
class TGridPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TGridPanel(QWidget* parent = nullptr);

    QGridLayout* Grid() const { return fGrid; }

    int RowCount() const { return static_cast<int>(fRows.size()); }
    int ColumnCount() const { return static_cast<int>(fColumns.size()); }
    void AddRow(TCellItem row);
    void AddColumn(TCellItem column);
    const TCellItem& Row(int index) const { return fRows.at(static_cast<std::size_t>(index)); }
    const TCellItem& Column(int index) const { return fColumns.at(static_cast<std::size_t>(index)); }
    void SetRowValue(int index, double value);
    void SetColumnValue(int index, double value);

    // Qt paints every widget double buffered; the flag is kept for the rules that set it.
    bool DoubleBuffered() const { return fDoubleBuffered; }
    void SetDoubleBuffered(bool value) { fDoubleBuffered = value; }
    bool ParentBackground() const { return !autoFillBackground(); }
    void SetParentBackground(bool value);
    QColor Color() const { return palette().color(QPalette::Window); }
    void SetColor(const QColor& value);

    // Pushes the row and column sizes into the layout and the controls of absolute rows.
    void ApplySizes();

  private:
    QGridLayout* fGrid;
    std::vector<TCellItem> fRows;
    std::vector<TCellItem> fColumns;
    bool fDoubleBuffered = false;
};
