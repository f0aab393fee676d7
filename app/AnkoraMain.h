#pragma once
// The main window. Its construction is the whole set-up of the program (language, project,
// design method, catalogues, the first command-line argument) before anything is visible; its
// destruction is the tear-down. The tool bar, the bars with the input panels and the drawing grow
// into the panels created here.

#include <QMainWindow>
#include <memory>
#include <string>

#include "PraxorDB.h"
#include "PraxorParameter.h"

class QWidget;

class TAnkoraMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // firstArgument: the program's first command-line argument, empty without one.
    explicit TAnkoraMainForm(const std::string& firstArgument = std::string(), QWidget* parent = nullptr);
    ~TAnkoraMainForm() override;

    TProject* Project() const { return FProject.get(); }
    TPosition* CurrentPosition() const { return FCurrentPosition; }
    void SetCurrentPosition(TPosition* position) { FCurrentPosition = position; }
    TDBRailsLengthlist* RailsLengthList() const { return FDBRailsLengthList.get(); }
    TDBRailsList* RailsList() const { return FDBRailsList.get(); }
    TDBScrewslist* ScrewList() const { return FDBScrewList.get(); }
    TDBScrewConnectionlist* ScrewConnectionList() const { return FDBScrewConnectionList.get(); }
    TProductMode ProductModeOld() const { return FProductModeOld; }

    // Caption: text 1163, then " - " and the project's file name without its folder, with "*"
    // while the project is changed or not yet saved.
    void UpdateCaption();
    // The change handler of the project; for now it refreshes what this window shows itself.
    void UpdateOnDataChanged(void* Sender, bool start);
    // Asks whether to save a changed project. False when the user cancelled, and also when the
    // save did not happen (chooser cancelled, write failed), so that nothing unsaved is dropped.
    bool QuerySaveChanges();
    bool SaveProject();
    bool SaveProjectAs();
    // The current position's design method into the options (value Bemessung).
    void SaveDesignMethod();
    // The project file at path, or false with the open project untouched.
    bool OpenProjectFile(const std::string& FileName);

    // Where the bars and the drawing go.
    QWidget* LeftColumn() const { return pnlMainLeft; }
    QWidget* DrawingPanel() const { return pnlCADMain; }
    QWidget* ToolBarPanel() const { return pnlToolBar; }
    QWidget* HeaderPanel() const { return pnlHeader; }

  signals:
    // The first activation's refresh has run: the window is usable.
    void FirstActivated();

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void FormCreate(const std::string& firstArgument);
    void FormActivate();
    void FirstActivation();
    void FormDestroy();
    void BuildFrame();
    void AdjustDesign();
    void CreateProject();
    void ApplyRegistryDesignMethod();
    void LoadDatabases();
    void AttachHandlers();
    void DetachHandlers();

    std::unique_ptr<TProject> FProject;
    TPosition* FCurrentPosition = nullptr;
    std::unique_ptr<TDBRailsLengthlist> FDBRailsLengthList;
    std::unique_ptr<TDBRailsList> FDBRailsList;
    std::unique_ptr<TDBScrewslist> FDBScrewList;
    std::unique_ptr<TDBScrewConnectionlist> FDBScrewConnectionList;
    TProductMode FProductModeOld = pmEurope;
    bool FActivated = false;
    bool FResizeAttached = true;

    QWidget* pnlToolBar = nullptr;
    QWidget* pnlHeader = nullptr;
    QWidget* pnlMainLeft = nullptr;
    QWidget* pnlCADMain = nullptr;
};
