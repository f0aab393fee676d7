#pragma once
// The project tree's rows over the design model: the project row at the top, under it one row per
// position in list order and a trailing add-position row. Three columns: the designation, the piece
// count and an action icon. The model reads every text from the project when asked; it holds no
// copy of design data.

#include <QAbstractItemModel>
#include <QIcon>
#include <array>

#include "SessionEdit.h"

// Kind of a row, as the tree's node record stores it.
enum class TProjectRowKind : quint8 { Project = 0, Position = 1, AddPosition = 2 };

// The 16-pixel pictures of the tree by index: add, delete, edit project, rename, duplicate,
// delete (inactive), European design method, US design method.
const std::array<QIcon, 8>& ProjectTreeIcons();

class TProjectTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 22;
    static constexpr int kColumnDesignation = 0;
    static constexpr int kColumnCount = 1;
    static constexpr int kColumnAction = 2;

    explicit TProjectTreeModel(QObject* parent = nullptr);

    void SetProject(TProject* project);
    // Where the cell edits and moves go (the panel's edits, which the program binds to its
    // session); unset, they go nowhere.
    void SetEdits(ISessionEdits* edits) { FEdits = edits; }
    TProject* Project() const { return FProject; }
    // Rebuilds every row from the project (after positions came or went).
    void Rebuild();
    // Every text is read afresh.
    void Refresh();

    QModelIndex ProjectIndex(int column = 0) const;
    QModelIndex PositionIndex(const TPosition* position, int column = 0) const;
    QModelIndex AddRowIndex(int column = 0) const;
    TProjectRowKind Kind(const QModelIndex& index) const;
    TPosition* PositionAt(const QModelIndex& index) const;

    // Moves the dragged position directly before or after the target position, in the rows and in
    // the project's list alike, and marks the project changed. False (nothing moved) when either
    // is no position or they are one.
    bool MovePosition(int from, int target, bool after);

    // A cell edit as it ends: the project's name, a position's designation (refused with a warning
    // when another position has it) or its piece count (1 to 1000). Each goes as an edit of the
    // project with its item.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Dragging a position row within this tree only.
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  private:
    void Apply(const TProjectEdit& edit);
    int PositionCount() const;
    // Where a drop lands: the target position's row and whether the dragged one goes after it.
    bool DropTarget(int row, const QModelIndex& parent, int& target, bool& after) const;
    static int DraggedRow(const QMimeData* data);

    TProject* FProject = nullptr;
    ISessionEdits* FEdits = nullptr;
};
