// The tree model and view over hand-made rows: texts, colours, bold rows, channel choice and
// "Show relevant proofs".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <string>

#include "ResultTreeModel.h"
#include "ResultTreeView.h"

namespace result_tree_model_test {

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
    void SetUp() override { FModel.Rebuild(SampleRows); }
    QModelIndex At(std::initializer_list<int> path, int column = 0) const {
        QModelIndex index;
        for (int row : path) index = FModel.index(row, 0, index);
        return index.siblingAtColumn(column);
    }
    TResultTreeModel FModel;
};

TEST_F(ResultTreeModelTest, TextsAndShape) {
    EXPECT_EQ(FModel.rowCount(), 3);
    EXPECT_EQ(FModel.columnCount(), 4);
    EXPECT_EQ(FModel.rowCount(At({0, 0})), 2);
    EXPECT_EQ(At({0, 0, 1}).data().toString(), "Anchor 2");
    EXPECT_EQ(At({0, 0, 1}, 2).data().toString(), "103.00 %");
    EXPECT_EQ(At({0, 0, 0}, 3).data().toString(), "NEd,a = 8.00 kN \u2264 NRd,s,a = 10.00 kN");
    EXPECT_EQ(At({1}, 2).data().toString(), " ");
    EXPECT_EQ(At({1}, 3).data().toString(), " - first\n - second");  // one line each
    EXPECT_EQ(At({1}, 3).data(Qt::ToolTipRole).toString(), " - first\n - second");
    EXPECT_EQ(FModel.parent(At({0, 0, 1})), At({0, 0}));
    EXPECT_FALSE(FModel.parent(At({0})).isValid());
    EXPECT_EQ(At({0}, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
}

// A formula remark shows its symbols raised and lowered, as the reports print them; its display
// text reads the runs one after the other, as a reader of the printed report does.
TEST(ResultTreeFormula, RemarkWithSubscriptsIsPaintedAsRichText) {
    TResultTreeModel model;
    model.Rebuild([](TResultRow& root) {
        AddNode(root, "Tension - Steel failure anchor", 80,
                "N^{a}_{Ed} = 8.00 kN \u2264 N_{Rd,s,a} = 10.00 kN", nwZugAnker, 80, 100);
        AddNode(root, "Interaction", 12.02, "\u03B2_{N}^{2.0} + \u03B2^{y}_{V}^{2.0} = 12.02 % < 1", nwNone,
                80, 100);
        AddNode(root, "VC 49/30", kNoUtilisation, " - a <plain> message", nwNone, 0, 100);
    });
    const QModelIndex anchor = model.index(0, TResultTreeModel::colBemerkungen);
    EXPECT_EQ(anchor.data().toString(), "NaEd = 8.00 kN \u2264 NRd,s,a = 10.00 kN");
    EXPECT_EQ(anchor.data(TResultTreeModel::FormulaHtmlRole).toString(),
              "N<sup>a</sup><sub>Ed</sub> = 8.00 kN \u2264 N<sub>Rd,s,a</sub> = 10.00 kN");
    EXPECT_EQ(
        model.index(1, TResultTreeModel::colBemerkungen).data(TResultTreeModel::FormulaHtmlRole).toString(),
        "\u03B2<sub>N</sub><sup>2.0</sup> + \u03B2<sup>y</sup><sub>V</sub><sup>2.0</sup> = 12.02 % &lt; 1");
    // plain messages keep the plain painting
    const QModelIndex messages = model.index(2, TResultTreeModel::colBemerkungen);
    EXPECT_FALSE(messages.data(TResultTreeModel::FormulaHtmlRole).isValid());
    EXPECT_EQ(messages.data().toString(), " - a <plain> message");
    EXPECT_FALSE(
        model.index(0, TResultTreeModel::colBezeichnung).data(TResultTreeModel::FormulaHtmlRole).isValid());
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
    EXPECT_EQ(FModel.SelectableChannelAt(At({0, 0, 1}, 3)), "A");  // from deep inside
    EXPECT_EQ(FModel.SelectableChannelAt(At({1})), "");              // implausible
    EXPECT_EQ(FModel.SelectableChannelAt(At({2})), "");              // not in the catalogue
}

TEST_F(ResultTreeModelTest, ShowRelevantProofsOpensTheGoverningPath) {
    QTreeView view;
    SetUpResultTreeView(view, FModel, false);
    view.expandAll();
    ExpandRelevantProofs(view, FModel);
    EXPECT_TRUE(view.isExpanded(At({0})));
    EXPECT_TRUE(view.isExpanded(At({0, 0})));
    EXPECT_FALSE(view.isExpanded(At({1})));
    EXPECT_FALSE(view.isExpanded(At({2, 0})));
    EXPECT_TRUE(view.isColumnHidden(TResultTreeModel::colAnkertyp));
    EXPECT_EQ(view.header()->sectionSize(TResultTreeModel::colBezeichnung), 300);
}

// Names run longer in Dutch and Polish than in English: the designation column grows with the
// names of the open rows (indentation included) and never shrinks below its 300 pixels.
TEST(ResultTreeNames, TheDesignationColumnMakesRoomForTheLongestOpenName) {
    const std::string longName =
        "Wytrzyma\u0142o\u015B\u0107 na wyrywanie sto\u017Cka betonu przy kraw\u0119dzi (kotwa 1)";
    TResultTreeModel model;
    QTreeView view;
    SetUpResultTreeView(view, model, false);
    view.resize(800, 400);
    view.show();
    model.Rebuild([&](TResultRow& root) {
        TResultRow& channel = AddNode(root, "VC 38/17 - 3000 / 13", 80, "", nwNone, 80, 105);
        TResultRow& group = AddNode(channel, "Kotwy", 80, "", nwNone, 80, 105);
        AddNode(group, longName, 80, "", nwZugAnker, 80, 105);
        MarkDecisive(root);
    });
    const int closed = view.header()->sectionSize(TResultTreeModel::colBezeichnung);
    EXPECT_EQ(closed, 300) << "short names keep the designed width";
    ExpandRelevantProofs(view, model);
    const QModelIndex deep = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    ASSERT_TRUE(deep.isValid());
    const QRect cell = view.visualRect(deep);
    const int textWidth = QFontMetrics(view.font()).horizontalAdvance(QString::fromStdString(longName));
    EXPECT_GT(view.header()->sectionSize(TResultTreeModel::colBezeichnung), 300);
    EXPECT_GE(cell.width(), textWidth) << "the whole name fits beside its indentation";
}

// A formula remark is laid out with its raised and lowered runs: its row is at least as tall as
// the plain line of the same text, and the view paints it (grabbed, not compared by pixels).
TEST(ResultTreeFormula, TheFormulaRowMakesRoomForItsRaisedAndLoweredRuns) {
    TResultTreeModel model;
    QTreeView view;
    SetUpResultTreeView(view, model, false);
    view.resize(800, 400);
    view.show();
    model.Rebuild([](TResultRow& root) {
        AddNode(root, "Steel", 80, "N^{a}_{Ed} = 8.00 kN \u2264 N_{Rd,s,a} = 10.00 kN", nwZugAnker, 80, 100);
        AddNode(root, "Plain", 80, "NaEd = 8.00 kN \u2264 NRd,s,a = 10.00 kN", nwZugAnker, 80, 100);
    });
    const QModelIndex formula = model.index(0, TResultTreeModel::colBemerkungen);
    const QModelIndex plain = model.index(1, TResultTreeModel::colBemerkungen);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QAbstractItemDelegate& delegate = *view.itemDelegate();
    EXPECT_GE(delegate.sizeHint(option, formula).height(), delegate.sizeHint(option, plain).height());
    EXPECT_FALSE(view.grab().isNull());
}

// A tree delegate that counts the rows it measures.
class TCountingDelegate : public TResultTreeDelegate {
  public:
    using TResultTreeDelegate::TResultTreeDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++measured;
        return TResultTreeDelegate::sizeHint(option, index);
    }
    mutable long measured = 0;
};

// Expanding a whole tree reports every row it opens; the columns are fitted once for all of them,
// not once per report: a channel with 200 loads opened its bolt view only after minutes, since
// every fit measures every open row. The measuring stays a few times the rows, not their square.
TEST(ResultTreeNames, ExpandingALargeTreeFitsTheColumnsOnceForTheWholeBurst) {
    constexpr int kAnchors = 300;
    TResultTreeModel model;
    QTreeView view;
    SetUpResultTreeView(view, model, false);
    auto* counting = new TCountingDelegate(21, &view);
    view.setItemDelegate(counting);
    view.resize(800, 400);
    view.show();
    int rows = 0;
    model.Rebuild([&](TResultRow& root) {
        TResultRow& channel = AddNode(root, "VC 38/17 - 18000 / 73", 80, "", nwNone, 80, 105);
        TResultRow& group = AddNode(channel, "Anchor", 80, "", nwNone, 80, 105);
        for (int i = 0; i < kAnchors; ++i) {
            TResultRow& anchor = AddNode(group, "Anchor " + std::to_string(i + 1), 50, "", nwNone, 80, 105);
            AddNode(anchor, "Steel failure", 50, "NEd,a = 1.00 kN", nwZugAnker, 80, 105);
            AddNode(anchor, "Pull-out", 40, "NEd,a = 1.00 kN", nwZugAnker, 80, 105);
        }
        rows = 2 + 3 * kAnchors;
        MarkDecisive(root);
    });
    QCoreApplication::processEvents();
    counting->measured = 0;
    view.expandAll();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_GT(counting->measured, 0) << "the open rows were measured";
    EXPECT_LT(counting->measured, 20L * rows);
}

TEST_F(ResultTreeModelTest, MultiLineRowsGrow) {
    QTreeView view;
    SetUpResultTreeView(view, FModel, true);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const int oneLine = view.itemDelegate()->sizeHint(option, At({0}, 3)).height();
    const int twoLines = view.itemDelegate()->sizeHint(option, At({1}, 3)).height();
    EXPECT_GE(oneLine, 21);
    EXPECT_GT(twoLines, oneLine);
    EXPECT_FALSE(view.isColumnHidden(TResultTreeModel::colAnkertyp));
}

}  // namespace

}  // namespace result_tree_model_test
