#pragma once
// What the three bracket load panels share: a scrollable stack of three-column input grids
// (label, formula, edit), the fire rows, the pressure-strip and sliding-tolerance rows, the
// drawing request after a change and the rule that a panel taller than 400 pixels scrolls inside
// 400 pixels when the main window's left column has no room for it.

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "CustomEingabe.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class TCheckBox;
class TEingabeBelastungEditoren;
class TFormelEditor;
class TGridPanel;
class TJvComboBox;
class TJvValidateEdit;

// Formula colours of the load components.
QColor BracketLoadColorRed();
QColor BracketLoadColorGreen();
QColor BracketLoadColorBlue();

class TBracketPanelBase : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TBracketPanelBase(QWidget* parent = nullptr);
    ~TBracketPanelBase() override;

    void FreeEditoren() override;
    // The rows scroll up and down only: their width is the content's minimum.
    int NeededWidth() const override;

    // The panel scrolls inside this height when the left column is too low for all of it.
    static constexpr int kMaxPanelHeight = 400;

    // Whether the panel currently scrolls inside the 400 pixels, and the height its content needs.
    bool IsHeightLimited() const { return FHeightLimited; }
    int NeededHeight() const { return FNeededHeight; }
    QScrollArea* ScrollArea() const { return FScroll; }

    TGridPanel* gpFeuerwiderstand = nullptr;
    TCheckBox* chkBrandbelastung = nullptr;
    QLabel* lblFeuerwiderstandsdauer = nullptr;
    TJvComboBox* cbFeuerwiderstandsdauer = nullptr;
    QLabel* lblBeflammungsrichtung = nullptr;
    TJvComboBox* cbBeflammungsrichtung = nullptr;
    QLabel* lblBrandNurLesen = nullptr;

  protected:
    // ---- building, in the order the form stacks its parts
    TGridPanel* AddGrid(const char* name, int rows);
    void AddWidget(QWidget* widget);
    QLabel* AddHeading(TGridPanel* grid, int row, const char* name);
    QLabel* AddLabel(TGridPanel* grid, int row, const char* name);
    TFormelEditor* AddFormula(TGridPanel* grid, int row, const char* name, const QString& markup);
    TJvValidateEdit* AddEdit(TGridPanel* grid, int row, const char* name);
    // A check box over the label column (or the whole row when span is set).
    TCheckBox* AddCheckBox(TGridPanel* grid, int row, const char* name, bool wholeRow);
    // The three fire rows; the grid goes where the call stands in the stack.
    void AddFireGrid();
    void FinishStack();

    // ---- binding and texts
    TEingabeBelastungEditoren* Editoren() const { return FEditoren.get(); }
    void CreateEditoren();
    // The two fire lists; a stored duration the list does not offer (R30, R60) is added to it, so
    // that the list never shows nothing for a duration the calculation uses.
    void BindFireLists();
    void BindFireDuration();
    void LoadFireTexts();
    static void SetText(QLabel* label, int textId);
    static void SetText(TCheckBox* box, int textId);

    // ---- reactions
    // The rows of the pressure strip and the sliding tolerance follow their switches (the strip's
    // height is the session's rule).
    void PressureStripOrLoadSwitchChanged();
    // The load distance edit shows x1 as the session kept it on a narrower bracket.
    void WidthChanged(TJvValidateEdit* loadDistanceFromLeft);
    void FireSwitchChanged();

    // ---- visibilities
    // Fire rows: editable in Europe with the fire feature on; elsewhere a stored duration is
    // shown read-only with a hint, because the calculation still uses it.
    void UpdateFireRows();
    // Sizes the panel and its bar for the needed height, or for 400 pixels with a scroll bar when
    // the content is taller and the left column of the main window is too low for it.
    void ApplyPanelHeight(int neededHeight);

  private:
    bool LeftColumnTooLowFor(int neededHeight) const;

    std::unique_ptr<TEingabeBelastungEditoren> FEditoren;
    QScrollArea* FScroll = nullptr;
    QWidget* FContent = nullptr;
    QVBoxLayout* FStack = nullptr;
    bool FHeightLimited = false;
    int FNeededHeight = 0;
};

// Whether a tag is in one of the lists of tags and closed ranges.
struct TTagSet {
    std::vector<std::pair<int, int>> ranges;
    bool Contains(int tag) const;
};
