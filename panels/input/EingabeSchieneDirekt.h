#pragma once
// The load panel for loads that act directly on the channel through T-head bolts: the general load
// inputs (load type, design or characteristic input, partial factors, arrangement, fatigue, fire)
// in a grid of rows that show and hide with the model, the load grid with one row per load edited
// in place, and the tool bar that adds and deletes user-defined loads.

#include <QAction>
#include <QLabel>
#include <functional>
#include <memory>
#include <string>

#include "CustomEingabe.h"
#include "EditControls.h"

class TEingabeBelastungEditoren;
class TFormelEditor;
class TGridPanel;
class TInPlaceGrid;
class TLoadGridHeader;
class TLoadGridModel;
class TLoadGridToolBar;
class TScreenTipsManager;
class TScreenTipsPopup;
class TVSTBelastungEditLink;

// A screen tip of the load grid: header, description and the name of its picture. The position's
// tip keeps whatever description the tip held before.
struct TLoadGridTip {
    std::string header;
    std::string description;
    std::string picture;
    bool keepsDescription = false;
};

class TfrmEingabeSchieneDirekt : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeSchieneDirekt(QWidget* parent = nullptr);
    ~TfrmEingabeSchieneDirekt() override;

    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;
    using TfrmCustomEingabe::ConstructionClicked;
    void ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList) override;

    // Grid set-up: Vxd may be entered again, the header back to its designed height.
    void InitVST();
    bool VxdEnable() const { return FVxdEnable; }
    void SetVxdEnable(bool value);
    bool VxdIsValue() const { return FVxdIsValue; }
    void SetVxdIsValue(bool value) { FVxdIsValue = value; }

    // The tool bar's actions: add a user-defined load; delete the selected one (after asking).
    void actAddNodeExecute();
    void actDeleteNodeExecute();

    // Answers the delete question (Yes true); the default shows a warning box with Yes and No.
    std::function<bool(const std::string& question)> OnAskDeleteLoad;
    // The channel's overhang beyond its end anchors for placing an added load; the default looks
    // the position's channel up in the catalogue (0 when it is not there).
    std::function<double()> ChannelOverhang;

    // The grid's tip for a column (columns 1 to 8).
    TLoadGridTip GridTip(int column) const;
    // Fills the grid's tip for a column and shows it beside the grid (hides it for none or with
    // tips off).
    void ShowGridTip(int column);
    // The grid's height for the current list, as the panel sets it.
    int LoadGridHeight() const;
    // Rows the grid shows: three for fewer than four loads; for more, as many as the bar has room
    // for in its column (all loads at most), but six at least.
    int LoadGridRows() const;
    void RoomChanged() override;

    // The panel's controls, in tab order.
    TGridPanel* gpBelastung = nullptr;
    QLabel* lblLasttyp = nullptr;
    TJvComboBox* cbLasttyp = nullptr;
    TCheckBox* chkBemessungslasten = nullptr;
    QLabel* lblBeiwerteStaendig = nullptr;
    TFormelEditor* feBeiwertStaendig = nullptr;
    TJvValidateEdit* edtBeiwerteStaendig = nullptr;
    QLabel* lblBeiwerteVeraenderlich = nullptr;
    TFormelEditor* feBeiwertVeraenderlich = nullptr;
    TJvValidateEdit* edtBeiwerteVeraenderlich = nullptr;
    QLabel* lblLastabstand = nullptr;
    TFormelEditor* feLastabstand = nullptr;
    TJvValidateEdit* edtLastabstand = nullptr;
    QLabel* lblAnzahlLasten = nullptr;
    TFormelEditor* feAnzahlLasten = nullptr;
    TJvValidateEdit* edtAnzahlLasten = nullptr;
    TCheckBox* chkVerschiebebereich = nullptr;
    TFormelEditor* feToleranzfeld = nullptr;
    TJvValidateEdit* edtToleranzfeld = nullptr;
    TCheckBox* chkDynamischeBelastung = nullptr;
    QLabel* lblCharaktSchwingbreiteN = nullptr;
    TFormelEditor* feCharaktSchwingbreiteN = nullptr;
    TJvValidateEdit* edtCharaktSchwingbreiteN = nullptr;
    QLabel* lblCharaktSchwingbreiteV = nullptr;
    TFormelEditor* feCharaktSchwingbreiteV = nullptr;
    TJvValidateEdit* edtCharaktSchwingbreiteV = nullptr;
    TCheckBox* chkBrandbelastung = nullptr;
    QLabel* lblFeuerwiderstandsdauer = nullptr;
    TJvComboBox* cbFeuerwiderstandsdauer = nullptr;
    QLabel* lblBeflammungsrichtung = nullptr;
    TJvComboBox* cbBeflammungsrichtung = nullptr;
    // Shown under the fire rows when a stored fire duration cannot be edited in this mode.
    QLabel* lblBrandNurLesen = nullptr;
    TInPlaceGrid* vstBelastung = nullptr;
    TLoadGridModel* LoadModel = nullptr;
    TLoadGridHeader* LoadHeader = nullptr;
    TVSTBelastungEditLink* LoadEditLink = nullptr;
    TLoadGridToolBar* tlbMenu = nullptr;
    QAction* actAddNode = nullptr;
    QAction* btnSeparator = nullptr;
    QAction* actDeleteNode = nullptr;
    // Screen tips: the two check boxes' on the panel's manager, the grid's on a manager of its own
    // that places it beside the grid.
    TScreenTipsPopup* stpDynamik = nullptr;
    TScreenTipsPopup* stpVerschiebebereich = nullptr;
    TScreenTipsPopup* stpVSTBelastung = nullptr;
    TScreenTipsManager* stmVST = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void BuildLoadGrid();
    void ApplyVisibleColumns();
    void UpdateToolbar();
    void AutoFitLoadColumns();
    void FocusLoadRow(int row);
    void AddLoadRow();
    void DeleteSelectedLoad();
    bool LoadGridKeyDown(QKeyEvent* event);
    bool LoadCellEditable(const QModelIndex& index) const;
    void RecomputeVxdEnable();
    void BindFireDuration();
    int GridTipColumnAt(int x) const;
    void CreateScreenTips();
    void FillGridTip(int column);
    void UpdateDistanceCaption();
    void UpdateFireRows();
    double DefaultChannelOverhang() const;
    TLoadType LoadType() const;

    std::unique_ptr<TEingabeBelastungEditoren> FEditoren;
    bool FVxdEnable = true;
    bool FVxdIsValue = false;
    int FTipColumn = -1;
};

// Registers the direct-load panel with the input panel registry.
void RegisterSchieneDirektPanel();
