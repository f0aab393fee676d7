// The rules of the result tree's rows: colour against the admissible limit, the governing marks,
// the column texts.

#include "ResultRows.h"

#include <gtest/gtest.h>

namespace result_rows_test {

namespace {

// One utilisation in percent, the admissible limit it is held against and the state expected from
// the two.
struct StateCase {
    const char* name;
    double utilisation;
    int limit;
    TRowState expected;
};

std::ostream& operator<<(std::ostream& os, const StateCase& c) { return os << c.name; }

class RowState : public testing::TestWithParam<StateCase> {};

// A negative utilisation means that there is no value and gives None, whereas 0 is a real result
// and is OK. Up to and including 100 the state is OK under either limit. Values above 100 up to
// and including 105 get their own band only with the limit 105: 103 is Band105 there but NotOK
// with the limit 100.
TEST_P(RowState, AgainstTheLimit) {
    EXPECT_EQ(StateOfUtilisation(GetParam().utilisation, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RowState,
    testing::Values(StateCase{"no_value", -1, 100, TRowState::None},
                    StateCase{"zero_is_ok", 0, 100, TRowState::OK},
                    StateCase{"limit_100_exactly_100_ok", 100, 100, TRowState::OK},
                    StateCase{"limit_100_100_01_not_ok", 100.01, 100, TRowState::NotOK},
                    StateCase{"limit_100_103_has_no_band", 103, 100, TRowState::NotOK},
                    StateCase{"limit_105_103_band", 103, 105, TRowState::Band105},
                    StateCase{"limit_105_exactly_105_band", 105, 105, TRowState::Band105},
                    StateCase{"limit_105_105_01_not_ok", 105.01, 105, TRowState::NotOK},
                    StateCase{"limit_105_100_ok", 100, 105, TRowState::OK}),
    [](const auto& info) { return std::string(info.param.name); });

// The tolerance grows with the value. Around 100 a difference of 5e-11 still counts as equal,
// while near zero 1e-11 is already a value of its own. A tiny negative remainder such as -1e-12
// counts as zero.
TEST(ResultRows, EqualityIsRelative) {
    EXPECT_TRUE(UtilisationsEqual(100.0, 100.0 * (1 + 5e-13)));
    EXPECT_FALSE(UtilisationsEqual(100.0, 100.0 * (1 + 5e-11)));
    EXPECT_TRUE(UtilisationsEqual(0.0, 1e-13));  // absolute floor near zero
    EXPECT_TRUE(UtilisationIsZero(-1e-12));
    EXPECT_FALSE(UtilisationIsZero(1e-11));
}

// channel 80 % -> anchor group 80 % -> anchor 1 at 80 %, anchor 2 at 30 %; the load-point group
// at 0 % with a 0 % row: zero never governs.
TEST(ResultRows, MarkDecisiveFollowsTheGoverningPath) {
    // The references are read after more rows have been added, so a row must keep its address when
    // its parent gets another child. The last 80 in each call is the channel's maximum, which the
    // bold and relevance rules compare against.
    TResultRow root;
    TResultRow& channel = AddNode(root, "VC", 80, "", nwNone, 80, 100);
    TResultRow& anchors = AddNode(channel, "Anchor", 80, "", nwNone, 80, 100);
    TResultRow& anchor1 = AddNode(anchors, "Anchor 1", 80, "", nwNone, 80, 100);
    TResultRow& anchor2 = AddNode(anchors, "Anchor 2", 30, "", nwNone, 80, 100);
    TResultRow& points = AddNode(channel, "Load position", 0, "", nwNone, 80, 100);
    TResultRow& point = AddNode(points, "Load point 1", 0, "", nwNone, 80, 100);
    anchor2.Data.Flag = TResultFlag::rfMassgebend;  // left over from an earlier pass
    // The pass has to clear marks as well as set them, otherwise anchor 2 would keep the one
    // planted above. The mark goes down from the channel through the rows that carry its 80 %.
    MarkDecisive(root);
    EXPECT_EQ(channel.Data.Flag, TResultFlag::rfMassgebend);
    EXPECT_EQ(anchors.Data.Flag, TResultFlag::rfMassgebend);
    EXPECT_EQ(anchor1.Data.Flag, TResultFlag::rfMassgebend);
    EXPECT_EQ(anchor2.Data.Flag, TResultFlag::rfNone);
    EXPECT_EQ(points.Data.Flag, TResultFlag::rfNone);
    EXPECT_EQ(point.Data.Flag, TResultFlag::rfNone);
    // bold and "Show relevant proofs" go by the channel maximum
    EXPECT_TRUE(IsBoldRow(anchor1.Data));
    // 30 % is below the channel maximum of 80 %, so the row is neither bold nor marked.
    EXPECT_FALSE(IsBoldRow(anchor2.Data));
    EXPECT_TRUE(IsRelevantProofRow(anchors.Data));
    EXPECT_FALSE(IsRelevantProofRow(points.Data));
}

// The row's 0 % equals its maximum of 0 %, which alone would make it bold. Bold therefore also
// requires a value above zero, while the relevance filter accepts the equality and keeps the row.
TEST(ResultRows, ZeroMaximumIsNeverBold) {
    TResultRow root;
    TResultRow& row = AddNode(root, "Anchor", 0, "", nwNone, 0, 100);
    EXPECT_FALSE(IsBoldRow(row.Data));
    EXPECT_TRUE(IsRelevantProofRow(row.Data));
}

// The search climbs from a check through its anchor and group to the channel row, which holds the
// GUID in Rail. Without a GUID on the way up the result is null, so callers have to expect that.
TEST(ResultRows, ChannelRowIsFoundFromAnyDepth) {
    TResultRow root;
    TResultRow& channel = AddNode(root, "VC", 50, "", nwNone, 50, 100);
    channel.Data.Rail = "{guid}";
    TResultRow& check = AddNode(AddNode(AddNode(channel, "g", 50, "", nwNone, 50, 100), "a", 50, "", nwNone, 50, 100),
                                "c", 50, "", nwZugAnker, 50, 100);
    EXPECT_EQ(ChannelRowOf(check), &channel);
    // a channel missing from the catalogue has no GUID and selects nothing
    TResultRow& unknown = AddNode(root, " ", 50, "", nwNone, 50, 100);
    EXPECT_EQ(ChannelRowOf(AddNode(unknown, "g", 50, "", nwNone, 50, 100)), nullptr);
    // Row() is the position among the parent's children, counted from zero: the check is an only
    // child, and the unknown channel comes second under the root.
    EXPECT_EQ(check.Row(), 0);
    EXPECT_EQ(unknown.Row(), 1);
}

// A missing value shows as a single blank, not as an empty text, while 0 is printed as a value.
// The sign is decided before rounding: 40.004 against 40 gives ">" although both sides print
// 40.00.
TEST(ResultRows, ColumnTexts) {
    EXPECT_EQ(UtilisationText(31.25), "31.25 %");
    EXPECT_EQ(UtilisationText(0), "0.00 %");
    EXPECT_EQ(UtilisationText(-1), " ");
    EXPECT_EQ(FormatCheckEU("NEd,a", 12.5, "kN", "NRd,s,a", 40), "NEd,a = 12.50 kN \u2264 NRd,s,a = 40.00 kN");
    EXPECT_EQ(FormatCheckEU("NEd,a", 40.004, "kN", "NRd,s,a", 40), "NEd,a = 40.00 kN > NRd,s,a = 40.00 kN");
    EXPECT_EQ(FormatCheckEU("MEd", 500, "Nm", "MRd,s,flex", 869.57), "MEd = 500.00 Nm \u2264 MRd,s,flex = 869.57 Nm");
}

}  // namespace

}  // namespace result_rows_test
