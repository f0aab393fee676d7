#pragma once
// How the results overview shows its tree: the delegate that fills the verdict cell with the
// state colour and lets rows grow to their lines, the column layout, and "Show relevant proofs".

#include <QColor>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTreeView>

class TResultTreeModel;

class TResultTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // `minimumRowHeight`: 21 pixels at 96 dpi, scaled. The view is the one it paints for (its
    // remarks column's width decides where the messages wrap).
    TResultTreeDelegate(int minimumRowHeight, QTreeView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // At least the minimum; otherwise the lines of the cell plus 5 pixels, the remarks wrapped at
    // their column's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    int FMinimumRowHeight;
    const QTreeView* FView;
};

// The overview's tree: its rows drawn with one palette shared by every overview (white ground,
// black text, the selection light grey while the tree has no focus), so that the style finds
// what it drew for an earlier overview (RunWindowColours.h). Its own ground is white.
class TResultTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TResultTreeView(QWidget* parent = nullptr);
    static const QPalette& RowPalette();

  protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
};

// Tree and grid lines, and the selection while the tree has no focus.
extern const QColor kResultTreeLineColour;
extern const QColor kResultTreeInactiveSelection;

// A length given at 96 dpi on a screen of `dpi`, to the nearest pixel (halves to even).
int ScaledPixels(int pixelsAt96, int dpi);

// Columns: designation 300 px (wider where a name needs it: FitResultTreeNames runs once after
// the expansions and model resets of one event), anchor type only with the supervisor channel
// switch, utilisation 125 px, remarks taking the rest and wrapping their lines at its width (the
// rows grow again whenever that width changes); full-row selection, rows of uneven height (at
// least 21 px at 96 dpi), header 25 px at 96 dpi in 9 pt, rows in 8 pt on white.
void SetUpResultTreeView(QTreeView& view, TResultTreeModel& model, bool showAnchorType);

// Widens the designation column, never below its 300 px, until every name of an open row shows
// whole with its indentation: names run longer in some languages. The tree scrolls sideways then.
void FitResultTreeNames(QTreeView& view);
// Widens the window until the longest message line of the last column fits, but never past the
// screen's free area, and keeps the window on it; a line still longer wraps.
void FitResultTreeMessages(QTreeView& view);

// Expands exactly the rows that carry their channel's maximum and collapses all others, so the
// path to the governing verification is open.
void ExpandRelevantProofs(QTreeView& view, const TResultTreeModel& model);
