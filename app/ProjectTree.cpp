/*
 * Shows the project as a tree with the project row, its positions and an add row, and runs the
 * commands on them: rename, edit, add, duplicate and delete. Mouse, keys and menu lead to shared
 * step methods, and an open in-place edit is ended before these change anything. FSelecting is
 * raised while the panel itself moves the current row or rebuilds the model, so that the resulting
 * signals are not taken for the user's. Positions are added and removed through the callbacks
 * OnAddPosition and OnRemovePosition if these are set, otherwise by the panel itself.
 */
#include "ProjectTree.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ChangeItems.h"
#include "GetResources.h"
#include "PositionSelection.h"
#include "PraxorParameter.h"
#include "ProjectDialogs.h"
#include "ProjectEdits.h"
#include "QtText.h"
#include "TextIds.h"
#include "UserDialogs.h"

namespace {

// In-place editing of the designation (text) and of the piece count (1 to 1000). It remembers
// its open editor so that the panel can end an edit before anything else happens.
class TProjectEditDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        if (index.column() == TProjectTreeModel::kColumnCount) {
            auto* spin = new QSpinBox(parent);
            spin->setRange(1, 1000);
            spin->setFrame(false);
            editor = spin;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        FEditor = editor;
        return editor;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // UpdateVisibilities() multiplies its row count by the same constant, so a different
        // height here would cut rows off or leave a gap.
        return {QStyledItemDelegate::sizeHint(option, index).width(), TProjectTreeModel::kRowHeight};
    }
    // Stores the typed value and closes the editor. The pointer is cleared first, so a nested call
    // from a handler of these signals returns at once; commitData must precede closeEditor, or the
    // input would be lost.
    void EndEdit() {
        if (!FEditor) return;
        QWidget* editor = FEditor;
        FEditor = nullptr;
        emit const_cast<TProjectEditDelegate*>(this)->commitData(editor);
        emit const_cast<TProjectEditDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

  private:
    // Becomes null by itself when the view deletes the editor, so EndEdit() does not touch a dead
    // widget. Mutable because createEditor() is const.
    mutable QPointer<QWidget> FEditor;
};

}  // namespace

// ---- the view -------------------------------------------------------------------------------------

void TProjectTreeView::keyPressEvent(QKeyEvent* e) {
    // During an edit the keys belong to the editor, so Delete must not remove a position then.
    if (state() != EditingState && OnKey && OnKey(e)) return;
    QTreeView::keyPressEvent(e);
}

void TProjectTreeView::mousePressEvent(QMouseEvent* e) {
    // Read before the base class runs, because that moves the current index to the pressed cell.
    const QModelIndex before = currentIndex();
    QTreeView::mousePressEvent(e);
    // A press on the cell that already had the focus is a focus all the same (the icon column).
    const QModelIndex at = indexAt(e->position().toPoint());
    // currentChanged stays silent when the current cell is pressed again, so that press is passed
    // on here; a press that moves the current cell is left to the signal and not handled twice.
    if (at.isValid() && at == before && OnCellPressed) OnCellPressed(at);
}

void TProjectTreeView::mouseMoveEvent(QMouseEvent* e) {
    viewport()->setCursor(columnAt(e->position().toPoint().x()) == TProjectTreeModel::kColumnAction
                              ? Qt::PointingHandCursor
                              : Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(e);
}

// ---- the panel ------------------------------------------------------------------------------------

TfrmEingabeProjekt::TfrmEingabeProjekt(QWidget* parent) : TfrmCustomEingabe(parent) {
    setObjectName("frmEingabeProjekt");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vstProjekt = new TProjectTreeView(this);
    vstProjekt->setObjectName("vstProjekt");
    FModel = new TProjectTreeModel(this);
    FModel->SetEdits(Edits());
    vstProjekt->setModel(FModel);
    vstProjekt->setItemDelegate(new TProjectEditDelegate(vstProjekt));
    layout->addWidget(vstProjekt);

    pmProjekt = new QMenu(this);
    pmProjekt->setObjectName("pmProjekt");
    // Builds an action that ends an open edit before its step. Add and duplicate are wired by
    // hand, since AddSteps() takes an argument and ends the edit itself.
    auto make = [this](const char* name, int icon, void (TfrmEingabeProjekt::*step)()) {
        auto* a = new QAction(ProjectTreeIcons()[icon], QString(), this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, step] {
            EndEdit();
            (this->*step)();
        });
        return a;
    };
    actEditProject = make("actEditProject", 2, &TfrmEingabeProjekt::EditProjectData);
    actRenameProject = make("actRenameProject", 3, &TfrmEingabeProjekt::RenameProject);
    actAddPosition = new QAction(ProjectTreeIcons()[0], QString(), this);
    actAddPosition->setObjectName("actAddPosition");
    connect(actAddPosition, &QAction::triggered, this, [this] { AddSteps(false); });
    actDuplicatePosition = new QAction(ProjectTreeIcons()[4], QString(), this);
    actDuplicatePosition->setObjectName("actDuplicatePosition");
    connect(actDuplicatePosition, &QAction::triggered, this, [this] { AddSteps(true); });
    actRenamePosition = make("actRenamePosition", 3, &TfrmEingabeProjekt::RenamePosition);
    actDeletePosition = make("actDeletePosition", 1, &TfrmEingabeProjekt::DeleteSteps);
    pmProjekt->addAction(actEditProject);
    pmProjekt->addAction(actRenameProject);
    pmProjekt->addSeparator();
    pmProjekt->addAction(actAddPosition);
    pmProjekt->addAction(actDuplicatePosition);
    pmProjekt->addAction(actRenamePosition);
    pmProjekt->addSeparator();
    pmProjekt->addAction(actDeletePosition);
}

QAction* TfrmEingabeProjekt::ActionByName(const QString& name) const {
    for (QAction* a : {actRenameProject, actEditProject, actRenamePosition, actDuplicatePosition,
                       actAddPosition, actDeletePosition})
        if (a->objectName() == name) return a;
    return nullptr;
}

void TfrmEingabeProjekt::InitEvents() {
    // Counting starts at 1 and AddSteps() raises it before use, so the first proposed number is 2.
    FPositionCount = 1;
    QTreeView* t = vstProjekt;
    t->setFrameShape(QFrame::NoFrame);
    t->header()->hide();
    t->header()->setStretchLastSection(false);
    t->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    t->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    t->header()->resizeSection(1, 70);
    t->header()->resizeSection(2, 25);
    t->setUniformRowHeights(true);
    t->setRootIsDecorated(true);
    t->setItemsExpandable(false);  // rows cannot be collapsed
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt starts no edit by itself; edits open only through the edit() calls of double click,
    // Return and the rename actions.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setDragDropMode(QAbstractItemView::InternalMove);
    t->setDefaultDropAction(Qt::MoveAction);
    t->setDragEnabled(true);
    t->setAcceptDrops(true);
    t->setDropIndicatorShown(true);
    // Needed for the hand cursor: without tracking, mouseMoveEvent() arrives only while a button
    // is held.
    t->setMouseTracking(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->setStyleSheet(
        "QTreeView::item:selected:active { background: rgb(185,213,240); color: black; }"
        "QTreeView::item:selected:!active { background: silver; color: black; }");
    connect(t, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmProjekt->popup(vstProjekt->viewport()->mapToGlobal(at)); });
    connect(t, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        EndEdit();
        const TProjectRowKind kind = FModel->Kind(index);
        const bool editable = (kind == TProjectRowKind::Project && index.column() == 0) ||
                              (kind == TProjectRowKind::Position && index.column() != 2);
        if (editable) vstProjekt->edit(index);
    });
    vstProjekt->OnKey = [this](QKeyEvent* e) { return KeyDown(e); };
    vstProjekt->OnCellPressed = [this](const QModelIndex& index) { CellFocused(index); };
    // The selection model belongs to the model set in the constructor; a later setModel() on the
    // view would replace it and leave this connection behind.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!FSelecting && current.isValid()) CellFocused(current);
            });
    UpdateDeleteAction();
}

void TfrmEingabeProjekt::InitEditoren() {
    FSelecting = true;
    // Rows are rebuilt only when positions came or went: a rebuild during a press would end a drag.
    const int rows = Project() ? Project()->Positions().Count() + 1 : 0;
    if (FModel->Project() != Project() || FModel->rowCount(FModel->ProjectIndex()) != rows)
        FModel->SetProject(Project());
    else
        FModel->Refresh();
    // A rebuild leaves the tree collapsed, and setItemsExpandable(false) keeps the user from
    // opening it.
    vstProjekt->expandAll();
    FSelecting = false;
    SelectCurrentRow();
}

void TfrmEingabeProjekt::AfterShow() { vstProjekt->setFocus(); }

void TfrmEingabeProjekt::FreeEditoren() { EndEdit(); }

void TfrmEingabeProjekt::EndEdit() {
    // The delegate class has no Q_OBJECT, so qobject_cast cannot be used for it.
    if (auto* delegate = dynamic_cast<TProjectEditDelegate*>(vstProjekt->itemDelegate())) delegate->EndEdit();
}

void TfrmEingabeProjekt::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    actRenameProject->setText(Q(GetRes(1394)));
    actEditProject->setText(Q(GetRes(1395)));
    actRenamePosition->setText(Q(GetRes(1396)));
    actDuplicatePosition->setText(Q(GetRes(1399)));
    actAddPosition->setText(Q(GetRes(kTextAddPosition)));
    actDeletePosition->setText(Q(GetRes(1401)));
    FModel->Refresh();
}

void TfrmEingabeProjekt::NotifyChange(int item) {
    if (!Project()) return;
    if (item == ciPositionSwitched) SelectCurrentRow();
    if (item >= ciBauvorhaben && item <= ciProjectData) FModel->Refresh();
    if (item == ciPositionEdited || item == ciProjectNameEdited) FModel->Refresh();
}

// Rows are the project, the positions and the add row: 3 positions give a height of 5 rows, 5
// positions 7. From 6 positions on the height stays at 7 rows and the scroll bar appears. Without
// a project one position is assumed.
void TfrmEingabeProjekt::UpdateVisibilities() {
    const int count = Project() ? Project()->Positions().Count() : 1;
    const bool scrolls = count >= 6;
    vstProjekt->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int height = (scrolls ? 7 : count + 2) * TProjectTreeModel::kRowHeight;
    vstProjekt->setFixedHeight(height);
    setFixedHeight(height);
    SetXPBarHeight(height);
}

// The last position cannot be deleted. DeleteSteps() checks the count again, because the Delete
// key and the action column do not go through this action.
void TfrmEingabeProjekt::UpdateDeleteAction() {
    const bool enabled = Project() && Project()->Positions().Count() > 1;
    actDeletePosition->setEnabled(enabled);
    actDeletePosition->setIcon(ProjectTreeIcons()[enabled ? 1 : 5]);
}

// Puts the focus on the current position's name without triggering CellFocused(), which would
// select the position again.
void TfrmEingabeProjekt::SelectCurrentRow() {
    const QModelIndex index = FModel->PositionIndex(CurrentPosition(), 0);
    if (!index.isValid()) return;
    FSelecting = true;
    vstProjekt->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vstProjekt->scrollTo(index);
    FSelecting = false;
}

void TfrmEingabeProjekt::SelectPosition(TPosition* position) {
    SelectCurrentPosition(this, position);
    SelectCurrentRow();
}

void TfrmEingabeProjekt::CellFocused(const QModelIndex& index) {
    EndEdit();
    const TProjectRowKind kind = FModel->Kind(index);
    if (kind == TProjectRowKind::AddPosition) {
        // The add row never keeps the focus: it adds, and the current position's row comes back.
        SelectCurrentRow();
        AddSteps(false);
        SelectCurrentRow();
        return;
    }
    // The pressed cell is already the current index here, so DeleteSteps() takes the position of
    // that row, even when it is not CurrentPosition().
    if (index.column() == TProjectTreeModel::kColumnAction) {
        if (kind == TProjectRowKind::Project)
            EditProjectData();
        else
            DeleteSteps();
        return;
    }
    if (kind == TProjectRowKind::Position) SelectPosition(FModel->PositionAt(index));
}

// Returns true for keys it has used, which keeps them from QTreeView.
bool TfrmEingabeProjekt::KeyDown(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Delete || (ctrl && e->key() == Qt::Key_Minus)) {
        DeleteSteps();
        return true;
    }
    if (ctrl && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)) {
        AddSteps(false);
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The name in column 0 is edited whatever column has the focus; on the add row Return is
        // swallowed without effect.
        const QModelIndex row = vstProjekt->currentIndex().siblingAtColumn(0);
        if (FModel->Kind(row) != TProjectRowKind::AddPosition && row.isValid()) vstProjekt->edit(row);
        return true;
    }
    return false;
}

void TfrmEingabeProjekt::RenameProject() { vstProjekt->edit(FModel->ProjectIndex(0)); }

void TfrmEingabeProjekt::RenamePosition() {
    const QModelIndexList rows = vstProjekt->selectionModel()->selectedRows(0);
    if (!rows.isEmpty()) vstProjekt->edit(rows.front());
}

void TfrmEingabeProjekt::AddSteps(bool duplicate) {
    EndEdit();
    if (!Project() || (duplicate && !CurrentPosition())) return;
    // Raised before the dialog so that the proposal carries the new number, and taken back on
    // cancel: 1 becomes 2 and is proposed, cancel gives 1 again. A duplicate uses up a number too,
    // so an add after it proposes 3.
    ++FPositionCount;
    const std::string proposal = duplicate ? GetRes(1407) + " " + CurrentPosition()->Number()
                                           : GetRes(kTextPosition) + " " + std::to_string(FPositionCount);
    TFormAddPosition dialog(window());
    dialog.Project = Project();
    dialog.PositionName = proposal;
    dialog.LoadResourceStrings();
    if (UserDialogs().ShowModal(dialog) != QDialog::Accepted) {
        --FPositionCount;
        return;
    }
    TPosition* position = CreatePosition(dialog.PositionName, duplicate);
    UpdateVisibilities();
    UpdateDeleteAction();
    SelectPosition(position);
}

// Creates the position through the owner's callback if there is one, then rebuilds the rows. A
// null source asks for a new position rather than a copy. The project must exist, which AddSteps()
// has checked.
TPosition* TfrmEingabeProjekt::CreatePosition(const std::string& name, bool copy) {
    EndEdit();
    const TPosition* source = copy ? CurrentPosition() : nullptr;
    const int language = GlobalResources() ? GlobalResources()->GetLanguageID() : 9;
    TPosition* position = nullptr;
    if (OnAddPosition) {
        position = OnAddPosition(source, name, language);
    } else {
        // Without an owner the panel writes the project itself; a new position is a change of it.
        position = AddPosition(*Project(), source, name, language);
        Edits()->ApplyToProject({ciPositionEdited, nullptr});
    }
    FSelecting = true;
    FModel->Rebuild();
    vstProjekt->expandAll();
    FSelecting = false;
    return position;
}

// Asks and then removes the position whose row has the focus, which need not be the current one.
// The edit ends first, so that the question shows the name just typed.
void TfrmEingabeProjekt::DeleteSteps() {
    EndEdit();
    const QModelIndex index = vstProjekt->currentIndex();
    if (!index.isValid() || !Project()) return;
    TPositions& positions = Project()->Positions();
    bool removed = false;
    bool removedCurrent = false;
    bool removedThroughOwner = false;
    if (positions.Count() > 1 && FModel->Kind(index) == TProjectRowKind::Position) {
        TPosition* position = FModel->PositionAt(index);
        // "Position 2 - Delete position"
        const std::string question = position->Number() + " - " + GetRes(1401);
        if (UserDialogs().MessageDlg(question, TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes) {
            FSelecting = true;
            if (OnRemovePosition) {
                // The session makes the next position current before it frees this one, and runs
                // the change protocol.
                removedThroughOwner = OnRemovePosition(position);
            } else {
                // Compared before the removal, as the pointer is no longer valid afterwards.
                removedCurrent = position == CurrentPosition();
                positions.RemovePosition(position);
                removed = true;
            }
            FModel->Rebuild();
            vstProjekt->expandAll();
            FSelecting = false;
        }
    }
    UpdateDeleteAction();
    UpdateVisibilities();
    // With positions A, B and C, removing the current B without an owner makes A current through
    // SelectPosition(); removing B while A is current only reports the change.
    TPosition* first = positions.First();
    if (removedThroughOwner) {
        // Nothing left to do: the owner switched and reported the change.
    } else if (removedCurrent || first != CurrentPosition()) {
        // Without an owner the removed position is freed already; only compared from here on.
        SelectPosition(first);
    } else if (removed) {
        // The first position stays current, but the project lost one: the close must ask.
        Edits()->ApplyToProject({ciPositionEdited, nullptr});
    }
    SelectCurrentRow();
}

void TfrmEingabeProjekt::EditProjectData() {
    EndEdit();
    TFormEditProjekt dialog(window());
    dialog.Project = Project();
    dialog.Init();
    if (UserDialogs().ShowModal(dialog) == QDialog::Accepted)
        Edits()->ApplyToProject({ciProjectData, [&dialog](TProject& project) {
                                     dialog.Project = &project;
                                     dialog.Save();
                                 }});
    // After a cancel too, the focus goes from the project row back to the current position.
    SelectCurrentRow();
}
