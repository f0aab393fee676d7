#pragma once
// The main window. It holds no project state: the design session (session/DesignSession.h)
// owns the project, the current position and the catalogues; the window wires the views to it
// and keeps the commands' names. Its construction is the whole set-up of the program (language, project,
// design method, catalogues, the drawing, the input panels or the first command-line argument)
// before anything is visible; its destruction is the tear-down.
//
// Layout: a tool bar over two columns; on the left an accordion of nine bars, each hosting one
// input panel; on the right the project header strip, the drawing and a one-line hint box.
// Every edit goes to the session; the views observe it themselves: the drawing's follower
// (graphics/GrafikFollower.h) and the input panels' host (InputPanelHost.h) hear each change as it
// is applied, the window then does its own part (its refresh hook: bars, language, result labels),
// and once the change is complete the window shows the plausibility hint and the caption before
// the drawing draws it.
//
// Implemented in AnkoraMain.cpp (set-up, close, tear-down), AnkoraMainLayout.cpp (controls,
// actions, texts, hint box, result labels), AnkoraMainPanels.cpp (the panels' host and its
// questions), AnkoraMainChange.cpp (change protocol) and AnkoraMainBars.cpp (accordion, drawing
// navigation).

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DesignSession.h"
#include "Grafik.h"
#include "MainBars.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QTextEdit;
class QToolBar;
class QToolButton;
class QPushButton;
class TZorvXPBar;
class TfrmCustomEingabe;
class TfrmResultOverview;
class TCalculateCommand;
class TRecentFiles;
class THintBox;
class TGrafikFollower;
class TInputPanelHost;

class TAnkoraMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // firstArgument: the program's first command-line argument, empty without one.
    explicit TAnkoraMainForm(const std::string& firstArgument = std::string(), QWidget* parent = nullptr);
    ~TAnkoraMainForm() override;

    // The drawing the window creates; the placeholder unless a maker is bound (tests bind a fake).
    using TGrafikMaker = std::function<std::unique_ptr<TGrafik>()>;
    static void SetGrafikMaker(TGrafikMaker maker);

    // The open project and everything that belongs to it.
    TDesignSession& Session() const { return *FSession; }
    // Null once the window is being torn down.
    TProject* Project() const { return FSession ? FSession->Project() : nullptr; }
    TPosition* CurrentPosition() const { return FSession ? FSession->CurrentPosition() : nullptr; }
    TDBRailsLengthlist* RailsLengthList() const { return FSession ? FSession->RailsLengthList() : nullptr; }
    TDBRailsList* RailsList() const { return FSession ? FSession->RailsList() : nullptr; }
    TDBScrewslist* ScrewList() const { return FSession ? FSession->ScrewList() : nullptr; }
    TDBScrewConnectionlist* ScrewConnectionList() const {
        return FSession ? FSession->ScrewConnectionList() : nullptr;
    }
    TProductMode ProductModeOld() const { return FSession ? FSession->ProductModeOld() : pmEurope; }
    TGrafik* Grafik() const { return FGrafik.get(); }

    // Caption: text kTextProgramTitle, then " - " and the project's file name without its folder, with "*"
    // while the project is changed or not yet saved.
    void UpdateCaption();
    // Asks whether to save a changed project. False when the user cancelled, and also when the
    // save did not happen (chooser cancelled, write failed), so that nothing unsaved is dropped.
    bool QuerySaveChanges();
    bool SaveProject();
    bool SaveProjectAs();
    // The current position's design method into the options (value Bemessung).
    void SaveDesignMethod();
    // The project file at path, or false with the open project untouched.
    bool OpenProjectFile(const std::string& FileName);

    // ---- panels -----------------------------------------------------------------------------
    // The input panels and their host; the host observes the session on its own.
    TInputPanelHost& Panels() const { return *FPanels; }
    // The panel a bar hosts (none for the result bar).
    TfrmCustomEingabe* PanelOfBar(TMainBar bar) const;
    TfrmCustomEingabe* EingabeProjektAnzeige() const;
    TfrmCustomEingabe* EingabeBewehrungQuer() const;
    TfrmCustomEingabe* EingabeBelastung() const;

    // ---- change protocol ----------------------------------------------------------------------
    // The change protocol for the project's last changed item, run by the session (the arguments
    // are not used). The drawing's follower and the panels' host hear the change applied, the
    // window does its own part (RefreshViews), the session finishes the change on the model and
    // tells its observers: the window's observer shows the outcome (hint box, caption), then the
    // drawing's follower draws it.
    void UpdateOnDataChanged(void* Sender, bool Start);
    // A load introduction chosen in the channel panel (ciLoadDirect, ciLoadBracket): asked before
    // anything is written, then sent as the item, whose rule switches load type and channel
    // position.
    void ChooseLoadIntroduction(int item);
    // Drawing actions the window asks for beyond the change table (a bar opened, the load panel
    // replaced), carried out by the drawing's follower.
    void SetGrafikUpdateAction(TGrafikUpdateAction Action);
    void ProcessGrafikUpdates();
    void BuildResultList();
    void CheckPlausibility();
    const TPlausibility* GetHardestPlausibility() const;
    const TPlausibility* GetCommonPlausibility() const;
    void SetFirstPlausibleRail();
    const std::set<TGrafikUpdateAction>& PendingGrafikUpdates() const;

    // ---- texts, hint box and result labels ----------------------------------------------------
    void LoadResourceStrings();
    void SetPlausibilityText(const TPlausibility* Plausibility);
    // The result bar's channel and bolt labels, both empty until the current channel (and its
    // bolt) has a calculated result.
    void UpdateResultBar();
    // The current channel has a result a run answered for (load positions or an error value).
    bool HasCalculatedChannelResult() const;
    void UpdateRailLabel();
    void UpdateScrewLabel();
    void UpdateScrewLabelColor();
    int GetUtilisationLimit() const;
    QTextEdit* HintBox() const { return reHinweise; }
    // The notice of the last refused or limited entry or drawing edit shown there; empty without.
    QString InputNoticeText() const;
    QLabel* RailLabel() const { return lblErgebnisSchieneAnzeige; }
    QLabel* ScrewLabel() const { return lblErgebnisSchraubeAnzeige; }

    // ---- actions --------------------------------------------------------------------------------
    // The actions by name (actNew, actSetBemessungsverfahrenETA, ...); null for an unknown name.
    QAction* Action(const QString& name) const;
    const std::vector<QAction*>& Actions() const { return FActions; }
    QToolBar* ToolBar() const { return tbMain; }
    QMenu* LanguageMenu() const { return pmLanguages; }
    void InitActionTags();
    // The drop-down buttons of load introduction, design method and language show the picture of
    // the chosen entry.
    void UpdateActionIcons();
    void UpdateLoadIntroductionIcon();
    void UpdateDesignMethodIcon();
    void UpdateLanguageIcon();
    void PopupUnderButton(QMenu* Menu, QToolButton* Button);
    // Runs a calculation; bound to CalcExecute (tests may bind their own).
    std::function<void()> OnCalculate;

    // ---- calculation (AnkoraMainCalc.cpp) -------------------------------------------------------
    // The Calculate command: builds the candidate list when empty, then calculates every channel
    // on a worker, or opens the results overview in error mode when nothing can be calculated.
    void CalcExecute();
    bool IsCalculating() const;
    // Makes a channel of the overview the current one (a standard length takes its anchor count);
    // a channel that changed is recorded, and the drawing's follower then shows its result.
    void SelectChannel(const std::string& guid);
    // The result bar's bolt button: the overview of the current channel's result, without a
    // calculation; nothing when the channel has no result.
    void btnErgebnisSchraubeAnzeigeClick();
    // The overview's own runs ended: one channel (the panels and plausibility follow the
    // position) or every channel (the overview shows the new list).
    void CalcReady(TfrmResultOverview& overview);
    void CalcReadyAll(TfrmResultOverview& overview);
    // How the modal results overview is shown; exec() unless a test binds its own.
    using TResultOverviewShower = std::function<void(TfrmResultOverview&)>;
    static void SetResultOverviewShower(TResultOverviewShower shower);
    // The calculation library for windows created afterwards; empty for the installation's.
    static void SetCalcLibraryPath(std::string path);

    // ---- project files and commands (AnkoraMainFile.cpp, AnkoraMainCommands.cpp) -----------------
    void actNewExecute();
    void actOpenExecute();
    // The recent-files list: read at start-up, extended by every open, written after it.
    void LoadRecentFiles();
    void AddRecentFile(const std::string& FileName);
    void SaveRecentFiles();
    void RecentFileClick(QAction* Sender);
    QMenu* RecentFilesMenu() const { return pmRecentFiles; }
    void ActSetLanguageExecute(QAction* action);
    // The design method without the question (the method following the language).
    void ActSetBemessungsverfahrenExecute2(QAction* action);
    void DesignMethodFollowsLanguage();
    // After New, Open and a position switch: the interface takes the position's language.
    void FollowPositionLanguage();
    // The language of the desktop's user interface heads the menu; the argument is a numeric locale
    // code as the options store it (1031 German, 2057 British English, 0 for none of the table).
    void OrderLanguageMenu(int userInterfaceLanguageId);
    void ShowReport(TReportType ReportType);
    // F2 (short) and F3 (long): the report when there are results to print, else why there are none.
    void PrintResults(TReportType type);
    void DrawToMetafile(void* Sender, TMetafile*& Metafile, TGrafikAnsicht View);
    void BuildDocumentMenus();
    void DocumentClick(QAction* Item);
    QMenu* PDFDocumentMenu() const { return pmPDFDokumente; }
    QMenu* CADDocumentMenu() const { return pmCADDokumente; }
    void actOptionsExecute();
    void actInfoExecute();
    void actInternetExecute();
    void imgLogoClick();
    // The settings dialog (true on OK) and the about box; the window binds them to its own dialogs,
    // tests put their answers in.
    std::function<bool()> OnOptionsDialog;
    std::function<void()> OnInfoDialog;

    // ---- accordion and drawing navigation -------------------------------------------------------
    TZorvXPBar* Bar(TMainBar bar) const { return FBars[static_cast<int>(bar)]; }
    TMainBar BarKind(const TZorvXPBar* bar) const;
    const std::vector<TZorvXPBar*>& ExpandedXPBars() const { return FExpandedXPBars; }
    bool XPBarAllowCollapse() const { return FXPBarAllowCollapse; }
    void SetXPBarAllowCollapse(bool value) { FXPBarAllowCollapse = value; }
    void BarCollapsedChanged(TZorvXPBar* Bar, bool Collapsed);
    void CheckBarSpace();
    // The most client height the bar host may take beside the other bars as they stand.
    int BarRoom(const QWidget* host) const;
    // Gives the left column the width every bar's panel needs for its texts, never less than its
    // designed width: wider for longer texts, and narrower again for shorter ones (after a switch
    // back from a language of long words); a width the user dragged it to stays while it suffices.
    void FitLeftColumn();
    void ZoomToBar(TZorvXPBar* Bar);
    void ResetBars(bool ProjectBarOpen);
    void ArrangeBars();
    void RepaintBars();
    void ConstructionClicked(int Code, const TLastMassList& LastMassList);
    bool IsXPBarCollapsed(TXPBarType Kind) const;
    // Opens the result bar without the calculation that a click would start (after a calculation
    // over all channels succeeded).
    void OpenResultBar();
    bool ErgebnisSchieneAnzeigeClick() const { return FErgebnisSchieneAnzeigeClick; }
    TErgebnisTyp ErgebnisTyp() const { return FErgebnisTyp; }

    // Where the bars and the drawing go.
    QWidget* LeftColumn() const { return pnlMainLeft; }
    QWidget* BarContainer() const { return xpContainerMain; }
    QWidget* DrawingPanel() const { return pnlCADMain; }
    QWidget* ToolBarPanel() const { return pnlToolBar; }
    QWidget* HeaderPanel() const { return pnlHeader; }
    QWidget* ProjektAnzeigePanel() const { return pnlProjektAnzeige; }

  signals:
    // The first activation's refresh has run: the window is usable.
    void FirstActivated();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    void FormCreate(const std::string& firstArgument);
    void FormActivate();
    void FirstActivation();
    void FormDestroy();
    void BuildFrame();
    void BuildToolBar();
    void BuildActions();
    void BuildBars();
    void BuildResultBar();
    void CreateGrafik();
    void AdjustDesign();
    void CreateProject();
    void ApplyRegistryDesignMethod();
    void LoadDatabases();
    void AttachHandlers();
    void DetachHandlers();
    // The panels' host, with the window's answers to its questions.
    void CreatePanelHost();
    // Another position became current: the window takes its language and closes the result bar
    // before the position's load panel is built.
    void FollowSwitchedPosition();
    // After a language switch: a project named by the previous language's "New project" text
    // takes the new language's.
    void NameUntitledProjectInLanguage(const std::string& untitledBefore);
    void SetBarCollapsedByProgram(TMainBar bar, bool collapsed);
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The key is the shortcut of one of the window's enabled actions.
    bool IsWindowShortcut(const QKeyEvent& key) const;
    bool FormMouseWheel(QWheelEvent* e);
    void xpCollapsedChanging(QObject* Sender, bool Collapsing, bool& AllowChange);
    void xpErgebnisCollapsedChanging(QObject* Sender, bool Collapsing, bool& AllowChange);
    void xpErgebnisBeforeCollapsedChange(QObject* Sender, bool Collapsing);
    void xpAfterCollapsedChange(QObject* Sender, bool Collapsed);
    void xpMouseDown(TZorvXPBar* bar);
    void xpDrawHeader(QObject* Sender, QPainter& Canvas, QRect& Rect);
    void ActSetBemessungsverfahrenExecute(QAction* action);
    void ActSetLasteinleitungExecute(QAction* action);
    void CreateCalculateCommand();
    void CalcSucceeded();
    // The channel and bolt before a result bar's run: Escape in its overview leaves them so. With
    // the bolt the run calculated that channel with, while no run of the overview over every
    // channel has answered again since.
    struct TChoiceBeforeRun {
        std::string channel, bolt;
        std::string calculatedBolt;
    };
    void RestoreChoiceBeforeRun(const TChoiceBeforeRun& before);
    void CalcEnded();
    // `single`: the one result to show (error view, bolt view); null for the channel list. The
    // dialog's result: QDialog::Accepted when it was left with its continue button.
    int ShowResultOverview(TErgebnisTyp typ, bool canCalc, const TResult* single);
    // Position, events, mode and the dialog's own runs (AnkoraMainOverview.cpp).
    void BindResultOverview(TfrmResultOverview& overview, TErgebnisTyp typ, bool canCalc);
    void FillResultOverview(TfrmResultOverview& overview, const TResult* single);
    void ConnectCommands();
    void LoadProjectFile(const std::string& FileName);
    void SetDesignMethod(QAction* action, bool ask);
    // The window's own part of the change protocol (the session's refresh hook), after the
    // drawing and the panels have heard the change applied.
    void RefreshViews(int item);
    // The session's observer: the change of item is complete.
    void ChangeCompleted(int item);
    // The session's observer: New or Open replaced the project. The panels are built afresh for
    // it (they pointed into the old one), in the project's language, and the bars, candidates
    // and result labels start over.
    void DocumentReplaced();
    // After an open (and its first refresh) that kept the file's results: see AnkoraMainFile.cpp.
    void ShowOpenedResults();
    // Before the short or long report: the results to print are there, or the chosen channel has
    // been calculated afresh; false (the reason shown) when it cannot be printed.
    bool ResultsReadyForPrint(TReportType type);
    void ShowPlausibility();

    std::unique_ptr<TDesignSession> FSession;
    TSessionObserverFunctions FSessionObserver;
    std::unique_ptr<TGrafik> FGrafik;
    // Observes the session for the drawing; goes before the drawing it holds.
    std::unique_ptr<TGrafikFollower> FGrafikFollower;
    // Observes the session for the input panels; created after the drawing's follower.
    std::unique_ptr<TInputPanelHost> FPanels;
    std::unique_ptr<TCalculateCommand> FCalculate;
    std::unique_ptr<TRecentFiles> FRecentFiles;
    std::unique_ptr<THintBox> FHintBox;
    // Set while a close request waits for a run: its end then opens no overview.
    bool FClosingDuringCalc = false;
    std::vector<TZorvXPBar*> FExpandedXPBars;
    int FDesignedLeftWidth = 330;
    // The left column's width as the user last dragged it; 0 while the program chooses it.
    int FUserLeftWidth = 0;
    bool FXPBarAllowCollapse = false;
    bool FErgebnisSchieneAnzeigeClick = false;
    // Set while a click on the result bar's header starts its run: like the channel button's, it
    // keeps the current channel and bolt while they pass.
    bool FResultBarRun = false;
    std::optional<TChoiceBeforeRun> FChoiceBeforeRun;
    TErgebnisTyp FErgebnisTyp = etSchiene;
    bool FActivated = false;
    bool FResizeAttached = true;
    bool FErgebnisHandlerAttached = true;

    QWidget* pnlHeader = nullptr;
    QWidget* pnlToolBar = nullptr;
    QToolBar* tbMain = nullptr;
    QWidget* pnlMainLeft = nullptr;
    QWidget* xpContainerMain = nullptr;
    QWidget* pnlMainRight = nullptr;
    QWidget* pnlProjektAnzeige = nullptr;
    QWidget* pnlCADMain = nullptr;
    QTextEdit* reHinweise = nullptr;
    std::array<TZorvXPBar*, kMainBarCount> FBars{};
    QLabel* lblErgebnisSchiene = nullptr;
    QLabel* lblErgebnisSchieneAnzeige = nullptr;
    QPushButton* btnErgebnisSchieneAnzeige = nullptr;
    QLabel* lblErgebnisSchraube = nullptr;
    QLabel* lblErgebnisSchraubeAnzeige = nullptr;
    QPushButton* btnErgebnisSchraubeAnzeige = nullptr;
    std::vector<QAction*> FActions;
    std::vector<QToolButton*> FDocumentButtons;
    QMenu* pmLasteinleitung = nullptr;
    QMenu* pmBemessungsverfahren = nullptr;
    QMenu* pmAusdruck = nullptr;
    QMenu* pmAusschreibungStueckliste = nullptr;
    QMenu* pmLanguages = nullptr;
    QMenu* pmRecentFiles = nullptr;
    QMenu* pmPDFDokumente = nullptr;
    QMenu* pmCADDokumente = nullptr;
};
