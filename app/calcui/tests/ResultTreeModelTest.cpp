// The tree model and view over hand-made rows: texts, colours, bold rows, channel choice and
// "Show relevant proofs".

#include "ResultTreeModel.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QTreeView>

#include "ResultTreeView.h"

namespace {

// channel A 80 % (anchor group 80 %: anchor 1 80 %, anchor 2 30 %), channel B implausible,
// channel C not in the catalogue
void SampleRows(TResultRow& root) {
    TResultRow& a = AddNode(root, "VC 38/17 - 3000 / 13", 80, "", nwNone, 80, 105);
    a.Data.Rail = "A";
    a.Data.IsPlausibel = true;
    TResultRow& anchors = AddNode(a, "Anchor", 80, "", nwNone, 80, 105);
    AddNode(anchors, "Anchor 1", 80, "NEd,a = 8.00 kN \u2264 NRd,s,a = 10.00 kN", nwZugAnker, 80, 105);
    AddNode(anchors, "Anchor 2", 103, "", nwNone, 80, 105);
    TResultRow& b = AddNode(root, "VC 49/30", kNoUtilisation, " - first\r\n - second", nwNone, 0, 105);
    b.Data.Rail = "B";
    b.Data.State = TRowState::NotOK;
    TResultRow& c = AddNode(root, " ", 10, "", nwNone, 10, 105);
    c.Data.IsPlausibel = true;
    MarkDecisive(root);
}

class ResultTreeModelTest : public testing::Test {
  protected:
    void SetUp() override { model_.Rebuild(SampleRows); }
    QModelIndex At(std::initializer_list<int> path, int column = 0) const {
        QModelIndex index;
        for (int row : path) index = model_.index(row, 0, index);
        return index.siblingAtColumn(column);
    }
    TResultTreeModel model_;
};

TEST_F(ResultTreeModelTest, TextsAndShape) {
    EXPECT_EQ(model_.rowCount(), 3);
    EXPECT_EQ(model_.columnCount(), 4);
    EXPECT_EQ(model_.rowCount(At({0, 0})), 2);
    EXPECT_EQ(At({0, 0, 1}).data().toString(), "Anchor 2");
    EXPECT_EQ(At({0, 0, 1}, 2).data().toString(), "103.00 %");
    EXPECT_EQ(At({0, 0, 0}, 3).data().toString(), "NEd,a = 8.00 kN \u2264 NRd,s,a = 10.00 kN");
    EXPECT_EQ(At({1}, 2).data().toString(), " ");
    EXPECT_EQ(At({1}, 3).data().toString(), " - first\n - second");  // one line each
    EXPECT_EQ(At({1}, 3).data(Qt::ToolTipRole).toString(), " - first\n - second");
    EXPECT_EQ(model_.parent(At({0, 0, 1})), At({0, 0}));
    EXPECT_FALSE(model_.parent(At({0})).isValid());
    EXPECT_EQ(At({0}, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ResultTreeModelTest, VerdictCellCarriesTheStateColour) {
    // a row with a value: column 2 filled, column 3 not
    EXPECT_EQ(At({0, 0, 0}, 2).data(TResultTreeModel::CellFillRole).value<QColor>(), QColor(170, 255, 170));
    EXPECT_FALSE(At({0, 0, 0}, 3).data(TResultTreeModel::CellFillRole).isValid());
    // 103 % under the 105 % option: the yellow band, not cyan
    EXPECT_EQ(At({0, 0, 1}, 2).data(TResultTreeModel::CellFillRole).value<QColor>(), QColor(255, 255, 170));
    // an implausible channel shows its messages on its state colour
    EXPECT_FALSE(At({1}, 2).data(TResultTreeModel::CellFillRole).isValid());
    EXPECT_EQ(At({1}, 3).data(TResultTreeModel::CellFillRole).value<QColor>(), QColor(255, 170, 170));
}

TEST_F(ResultTreeModelTest, BoldOnTheChannelMaximum) {
    EXPECT_TRUE(At({0}).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(At({0, 0, 0}).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(At({0, 0, 1}).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(ResultTreeModelTest, OnlyPlausibleCatalogueChannelsAreChosen) {
    EXPECT_EQ(model_.SelectableChannelAt(At({0, 0, 1}, 3)), "A");  // from deep inside
    EXPECT_EQ(model_.SelectableChannelAt(At({1})), "");              // implausible
    EXPECT_EQ(model_.SelectableChannelAt(At({2})), "");              // not in the catalogue
}

TEST_F(ResultTreeModelTest, ShowRelevantProofsOpensTheGoverningPath) {
    QTreeView view;
    SetUpResultTreeView(view, model_, false);
    view.expandAll();
    ExpandRelevantProofs(view, model_);
    EXPECT_TRUE(view.isExpanded(At({0})));
    EXPECT_TRUE(view.isExpanded(At({0, 0})));
    EXPECT_FALSE(view.isExpanded(At({1})));
    EXPECT_FALSE(view.isExpanded(At({2, 0})));
    EXPECT_TRUE(view.isColumnHidden(TResultTreeModel::colAnkertyp));
    EXPECT_EQ(view.header()->sectionSize(TResultTreeModel::colBezeichnung), 300);
}

TEST_F(ResultTreeModelTest, MultiLineRowsGrow) {
    QTreeView view;
    SetUpResultTreeView(view, model_, true);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const int oneLine = view.itemDelegate()->sizeHint(option, At({0}, 3)).height();
    const int twoLines = view.itemDelegate()->sizeHint(option, At({1}, 3)).height();
    EXPECT_GE(oneLine, 21);
    EXPECT_GT(twoLines, oneLine);
    EXPECT_FALSE(view.isColumnHidden(TResultTreeModel::colAnkertyp));
}

}  // namespace
