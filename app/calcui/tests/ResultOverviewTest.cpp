// The results overview: which row it focuses, what it expands, and which channel it reports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "PraxorDB.h"
#include "ResultOverview.h"

namespace result_overview_test {

namespace {

// The second channel of the two-channel tests. It has to differ from kVC3817GUID, because
// reported_ tells channels apart by GUID alone.
constexpr const char* kOtherRail = "{08CE6F5B-69F0-5BB4-A44B-DFCFCA83009D}";

class ResultOverview : public testing::Test {
  protected:
    void SetUp() override {
        FRails.Initialize(GetDataDir() + "VRails.db");
        lengths_.Initialize(GetDataDir() + "VRailsLength.db");
        // Records the reports in order, repeats included. The tests compare the whole list, so an
        // extra report on the way to the right row fails them too.
        FDialog.SetOnSelectChannel([this](const std::string& guid) { reported_.push_back(guid); });
    }
    // The source only points at the position and the catalogues, so they have to stay alive while
    // the dialog reads from it.
    TResultTreeSource Source(const TPosition& position) const {
        TResultTreeSource source;
        source.position = &position;
        source.rails = &FRails;
        source.railLengths = &lengths_;
        return source;
    }
    // One anchor per result whose tension steel check is at `eta`.
    static void Utilise(TResult& result, double eta) {
        TZugAnkerEU& check =
            result.Laststellungslist().NewLaststellungEU()->Ankerlasten().NewDesignlastEU()->ZugAnker();
        check.SetEta(eta);
        check.SetNachweisGefuehrt(true);
    }

    // Declared ahead of the dialog and therefore destroyed after it, as the sources given to the
    // dialog point at these catalogues.
    TDBRailsList FRails;
    TDBRailsLengthlist lengths_;
    TfrmResultOverview FDialog;
    std::vector<std::string> reported_;
};

TEST_F(ResultOverview, SeveralChannelsFocusTheCurrentOneAndExpandNothing) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID, kOtherRail});
    Utilise(*fixture.position->Results().Items(0), 40);
    Utilise(*fixture.position->Results().Items(1), 60);
    // The wanted channel is the second row, so focus there can't come from simply falling back to
    // the first row.
    FDialog.UpdateTree(Source(*fixture.position), kOtherRail);
    EXPECT_EQ(FDialog.Tree().currentIndex(), FDialog.Model().ChannelIndex(1));
    EXPECT_FALSE(FDialog.Tree().isExpanded(FDialog.Model().ChannelIndex(0)));
    EXPECT_FALSE(FDialog.Tree().isExpanded(FDialog.Model().ChannelIndex(1)));
    EXPECT_EQ(reported_, std::vector<std::string>{kOtherRail});
}

TEST_F(ResultOverview, NoMatchFocusesTheFirstRow) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID, kOtherRail});
    FDialog.UpdateTree(Source(*fixture.position), "{elsewhere}");
    EXPECT_EQ(FDialog.Tree().currentIndex(), FDialog.Model().ChannelIndex(0));
    // The fallback row is reported like a matching one, so the listener hears a channel other than
    // the one it passed in.
    EXPECT_EQ(reported_, std::vector<std::string>{kVC3817GUID});
}

TEST_F(ResultOverview, SingleChannelOpensExpandedAndDeepFocusChoosesIt) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    Utilise(*fixture.position->Results().Items(0), 40);
    FDialog.UpdateTree(Source(*fixture.position), kVC3817GUID);
    const QModelIndex channel = FDialog.Model().ChannelIndex(0);
    EXPECT_TRUE(FDialog.Tree().isExpanded(channel));
    // anchor group -> anchor 1 -> its steel check
    const QModelIndex check = FDialog.Model().index(0, 0, FDialog.Model().index(0, 0, FDialog.Model().index(0, 0, channel)));
    // An invalid index would clear the current row instead of moving it, and the report checked
    // below would mean nothing.
    ASSERT_TRUE(check.isValid());
    // UpdateTree may already have reported this channel while focusing its row. Emptying the list
    // leaves only the report caused by moving to the check, which comes although the channel stays
    // the same.
    reported_.clear();
    FDialog.Tree().setCurrentIndex(check);
    EXPECT_EQ(reported_, std::vector<std::string>{kVC3817GUID});
}

TEST_F(ResultOverview, ImplausibleChannelIsNeverChosen) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    fixture.position->Results().Items(0)->PlausibilityList().NewPlausibility(509, ptLokalError, "");
    FDialog.UpdateTreeSingle(Source(*fixture.position), *fixture.position->Results().Items(0));
    EXPECT_EQ(FDialog.Model().rowCount(), 1);
    // Focus and report are separate: the implausible channel's row does become current, yet the
    // callback isn't called.
    EXPECT_EQ(FDialog.Tree().currentIndex(), FDialog.Model().ChannelIndex(0));
    EXPECT_TRUE(reported_.empty());
}

// A message longer than its column wraps inside the row, and the row follows the column's width:
// taller when the column narrows, back to its height when it widens again.
TEST_F(ResultOverview, ALongMessageWrapsAndItsRowFollowsTheColumnsWidth) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    std::string postfix;
    // Gives 710 characters: 10 pieces of 17 and 30 of 18. The assertion further down confirms that
    // this is wider than the column.
    for (int i = 0; i < 40; ++i) postfix += " measured value " + std::to_string(i);
    fixture.position->Results().Items(0)->PlausibilityList().NewPlausibility(509, ptLokalError, postfix);
    FDialog.UpdateTree(Source(*fixture.position), kVC3817GUID);
    FDialog.show();
    QApplication::processEvents();
    QTreeView& tree = FDialog.Tree();
    const QModelIndex remarks = FDialog.Model().index(0, TResultTreeModel::colBemerkungen);
    const QString text = remarks.data().toString();
    const QFontMetrics metrics(tree.font());
    const auto rowHeight = [&] {
        // The tree view puts off laying out its rows until events are processed, and one pass can
        // queue another, so the height is read only after several rounds.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return tree.visualRect(remarks).height();
    };
    const auto wrappedHeight = [&] {
        // Reads the column's present width, so it has to be called after rowHeight() has let a
        // resize settle. The height limit of 1 << 20 is practically unbounded, which leaves the
        // width alone to decide the line breaks.
        const int width = tree.header()->sectionSize(TResultTreeModel::colBemerkungen);
        return metrics.boundingRect(QRect(0, 0, width - 4, 1 << 20), Qt::TextWordWrap, text).height();
    };
    ASSERT_GT(metrics.horizontalAdvance(text), tree.header()->sectionSize(TResultTreeModel::colBemerkungen));
    const int wide = rowHeight();
    EXPECT_GE(wide, wrappedHeight());
    EXPECT_GT(wide, 2 * metrics.lineSpacing());  // more than one line
    // Widening the designation column by 200 pixels takes room from the remarks column, whose text
    // then needs more lines.
    tree.header()->resizeSection(TResultTreeModel::colBezeichnung, 500);
    const int narrow = rowHeight();
    EXPECT_GE(narrow, wrappedHeight());
    EXPECT_GT(narrow, wide);
    tree.header()->resizeSection(TResultTreeModel::colBezeichnung, 300);
    // Exact equality: the row must not keep the greater height it had while the column was narrow.
    EXPECT_EQ(rowHeight(), wide);
}

TEST_F(ResultOverview, TextsAndContinue) {
    EXPECT_EQ(FDialog.windowTitle(), "Results overview");
    EXPECT_EQ(FDialog.ContinueButton().text(), "continue");
    // The column titles are there before any position has been loaded into the tree.
    EXPECT_EQ(FDialog.Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Maximum utilisation");
    FDialog.show();
    FDialog.ContinueButton().click();
    // A new QDialog starts with the result Rejected, so Accepted can only come from the click.
    EXPECT_EQ(FDialog.result(), QDialog::Accepted);
}

}  // namespace

}  // namespace result_overview_test
