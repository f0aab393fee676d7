#pragma once
// The base of every input panel: a borderless form that the main window embeds into one bar of its
// accordion (or into a plain panel). It fixes the life cycle every panel goes through (embed, wire
// events, bind the controls to the model, load the texts, set the visibilities, show) and the
// operations the main window calls on every panel, in particular NotifyChange, through which the
// panel hears of every change of the model, with the item that says what changed. How the drawing
// answers a change is not the panel's concern: the drawing follows the session by its own table.
//
// Owners release a panel with ReleasePanel, never with a plain delete: it frees the editor object
// first (a C++ destructor cannot reach the panel's own override any more) and deletes the widget
// from the event loop, because the change handler may replace a panel from inside one of that
// panel's own event handlers.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "CurrentPosition.h"
#include "Grafik.h"
#include "PraxorTypeDefs.h"
#include "SessionEdit.h"
#include "ZorvXPBar.h"

class TProject;
class TPosition;
class TDBRailsList;
class TDBRailsLengthlist;
class TGridPanel;
class TJvComboBox;
class TJvValidateEdit;
class TScreenTipsManager;

using TObjProc = std::function<void()>;

// Grid rows are 24 pixels at 96 pixels per inch, rounded up on denser screens.
int DesignedRowHeight(double pixelsPerInch);

class TfrmCustomEingabe : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmCustomEingabe(QWidget* parent = nullptr);
    ~TfrmCustomEingabe() override;

    // Embeds the panel into its host (a bar or a plain panel) and runs the life cycle.
    // The panel shows aPositionSource's current position, whichever that is at the time.
    void Init(TProject* aProject, const ICurrentPosition* aPositionSource, TGrafik* aGrafik, QWidget* aParent);
    // The entry of dialogs: takes what is given (not null), then the life cycle without showing.
    void Init(TProject* aProject, const ICurrentPosition* aPositionSource);
    // InitEditoren, then UpdateVisibilities: after every structural change of the model.
    void UpdateEditoren();

    // The life cycle, in the order the framework calls them.
    virtual void AfterShow();
    virtual void FreeEditoren() {}
    virtual void InitEvents();
    virtual void InitEditoren() {}
    virtual void LoadScreenTips() {}
    virtual void LoadResourceStrings();
    // A change of the model was applied; item says what changed (model/ChangeItems.h),
    // ciFullRefresh none in particular.
    virtual void NotifyChange(int item) = 0;
    virtual void UpdateVisibilities() {}
    virtual void ConstructionClicked(int aSortOrder);
    virtual void ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList);

    // The width the panel needs to show every text whole: the minimum its layout asks for. Panels
    // that scroll their rows report the rows' need instead; the main window widens its left
    // column to the largest need, as texts run longer in some languages.
    virtual int NeededWidth() const;

    // Row heights: 0 hides a row, the designed height scaled to the screen shows it.
    void SetGridPanelVisible(TGridPanel* grid, std::initializer_list<int> rows, bool visible);
    int GetGridPanelHeight(const TGridPanel* grid) const;
    void FitGridPanelHeight(TGridPanel* grid);
    // Makes the hosting bar's body fit aHeight pixels of panel; nothing outside a bar.
    void SetXPBarHeight(int aHeight);
    // The most height of panel the hosting bar can show beside the other bars as they stand; 0
    // when the host gives no room (outside the main window).
    int RoomForPanel() const;
    // The room for the panel changed (the window was resized): a panel that grows into the room
    // fits itself again. The base does nothing.
    virtual void RoomChanged() {}
    // Open the hosting bar (the bar may animate or refuse), then focus the control when it can.
    void FocusComboBox(TJvComboBox* box);
    void FocusValidateEdit(TJvValidateEdit* edit);

    bool IsMetric() const;
    bool IsUSA() const;
    // Whether screen tips are shown (option "Screentips"); panels switch their tips by it in
    // LoadScreenTips.
    static bool ScreenTipsShown();
    // The panel's screen-tip manager: panels attach their popups to it.
    TScreenTipsManager* stmMain() const { return FScreenTips; }

    TProject* Project() const { return FProject; }
    void SetProject(TProject* value) { FProject = value; }
    TPosition* CurrentPosition() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    const ICurrentPosition* PositionSource() const { return FPositionSource; }
    void SetPositionSource(const ICurrentPosition* value) { FPositionSource = value; }
    TGrafik* Grafik() const { return FGrafik; }
    void SetGrafik(TGrafik* value) { FGrafik = value; }
    TDBRailsList* DBRailsList() const { return FDBRailsList; }
    void SetDBRailsList(TDBRailsList* value) { FDBRailsList = value; }
    TDBRailsLengthlist* DBRailsLengthList() const { return FDBRailsLengthList; }
    void SetDBRailsLengthList(TDBRailsLengthlist* value) { FDBRailsLengthList = value; }
    TZorvXPBar* XPBar() const { return FXPBar; }
    QWidget* HostPanel() const { return FParent; }
    // The window whose focus chain Enter in a bound input moves along.
    QWidget* ParentHandle() const { return FParentHandle; }
    void SetParentHandle(QWidget* value) { FParentHandle = value; }
    TObjProc OnXPBarHeightChanged;
    // The most client height the hosting bar may take in its column (the main window binds it).
    std::function<int()> OnBarRoom;
    // Makes another position the current one (the program binds its session's SelectPosition).
    std::function<void(TPosition*)> OnSelectPosition;
    // Removes a position of the project; true when it was removed (the program binds its
    // session's RemovePosition, which makes the next position current before the removed one is
    // freed).
    std::function<bool(TPosition*)> OnRemovePosition;
    // Appends a position named name to the project: a copy of source, or without one a new position
    // in the language languageId; the position, or null. The program binds its session's
    // AddPosition, which records the change and lets a copy keep the results it carries.
    std::function<TPosition*(const TPosition* source, const std::string& name, int languageId)> OnAddPosition;
    // A load introduction chosen in the panel (ciLoadDirect, ciLoadBracket): the program asks
    // before it switches anything and sends the edit itself.
    std::function<void(int item)> OnLoadIntroduction;
    // A panel that cannot take the change it hears refuses it (the program binds its session's
    // RefuseChange): the change is not finished, and nothing of the refusal is written.
    TObjProc OnRefuseChange;
    // Where the panel's editors and grids send their edits: the program binds its session, a test
    // that has none binds TDirectEdits. Unbound, an edit goes nowhere.
    void SetSessionEdits(ISessionEdits* value) { FSessionEdits = value; }
    ISessionEdits* Edits() { return &FEdits; }

    // The screen density the row rule uses (the screen's unless a test sets one).
    double PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(double value) { FPixelsPerInch = value; }

  protected:
    void showEvent(QShowEvent* e) override;
    // The wheel scrolls a panel taller than its host by 10 pixels a notch and then goes on to the
    // host, so the bar column scrolls too.
    void wheelEvent(QWheelEvent* e) override;
    void FormMouseWheelDown();
    void FormMouseWheelUp();

  private:
    void AdjustDesign();

    // Forwards to the bound session (or a test's edits), read at each edit.
    class TPanelEdits final : public ISessionEdits {
      public:
        explicit TPanelEdits(TfrmCustomEingabe& panel) : FPanel(panel) {}
        void Apply(const TSessionEdit& edit) override;
        void ApplyToProject(const TProjectEdit& edit) override;

      private:
        TfrmCustomEingabe& FPanel;
    };

    TPanelEdits FEdits{*this};
    ISessionEdits* FSessionEdits = nullptr;
    TProject* FProject = nullptr;
    const ICurrentPosition* FPositionSource = nullptr;
    TGrafik* FGrafik = nullptr;
    TDBRailsList* FDBRailsList = nullptr;
    TDBRailsLengthlist* FDBRailsLengthList = nullptr;
    QPointer<TZorvXPBar> FXPBar;
    QPointer<QWidget> FParent;
    QPointer<QWidget> FParentHandle;
    double FPixelsPerInch = 96.0;
    TScreenTipsManager* FScreenTips;
};

// Frees the panel's editor object at once and the widget from the event loop; clears the pointer.
template <typename Panel>
void ReleasePanel(Panel*& panel) {
    if (!panel) return;
    Panel* p = panel;
    panel = nullptr;
    p->FreeEditoren();
    p->hide();
    p->setParent(nullptr);
    p->deleteLater();
}

// Moves the focus from the focused control to the next one in tab order within window.
void FocusNextControl(QWidget* window);
