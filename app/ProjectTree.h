#pragma once
// The project panel in the first bar of the main window: a tree of the project, its positions and a
// trailing add-position row. It adds, duplicates, renames, deletes and reorders positions, switches
// the current position and opens the project data dialog.

#include <QTreeView>

#include "CustomEingabe.h"
#include "ProjectTreeModel.h"

class QAction;
class QMenu;

class TProjectTreeView : public QTreeView {
    Q_OBJECT
  public:
    using QTreeView::QTreeView;
    std::function<bool(QKeyEvent*)> OnKey;
    std::function<void(const QModelIndex&)> OnCellPressed;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class TfrmEingabeProjekt : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeProjekt(QWidget* parent = nullptr);

    void AfterShow() override;
    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;

    // The steps behind the actions, the icons and the keys.
    void AddSteps(bool duplicate);
    void DeleteSteps();
    void EditProjectData();
    void RenameProject();
    void RenamePosition();
    // A focused cell as the mouse or the keys give it.
    void CellFocused(const QModelIndex& index);
    // Makes a position the current one through the change protocol (nothing for the current one).
    void SelectPosition(TPosition* position);
    void SelectCurrentRow();

    TProjectTreeView* Tree() const { return vstProjekt; }
    TProjectTreeModel* Model() const { return FModel; }
    QAction* ActionByName(const QString& name) const;
    QMenu* PopupMenu() const { return pmProjekt; }
    int PositionCount() const { return FPositionCount; }
    TPosition* CreatePosition(const std::string& name, bool copy);

  private:
    void UpdateDeleteAction();
    void EndEdit();
    bool KeyDown(QKeyEvent* e);

    TProjectTreeView* vstProjekt = nullptr;
    TProjectTreeModel* FModel = nullptr;
    QMenu* pmProjekt = nullptr;
    QAction* actRenameProject = nullptr;
    QAction* actEditProject = nullptr;
    QAction* actRenamePosition = nullptr;
    QAction* actDuplicatePosition = nullptr;
    QAction* actAddPosition = nullptr;
    QAction* actDeletePosition = nullptr;
    // Running number of the proposed names; not reset when another project is opened.
    int FPositionCount = 1;
    bool FSelecting = false;
};
