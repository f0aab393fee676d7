// Choosing a channel in the overview: the anchor count follows a standard length's catalogue row.

#include <gtest/gtest.h>

#include "CalcTestPosition.h"
#include "ChannelChoice.h"
#include "CommonFolders.h"
#include "PraxorDB.h"

namespace channel_choice_test {

namespace {

// Runs ChooseChannel against the catalogue tables and looks at the anchor count afterwards. SetUp
// loads both tables and picks the first length row of the sample channel; the tests derive their
// channel lengths from that row instead of fixed numbers. Each test stores a count of 99 first, so
// a replaced count can be told from one left alone.
class ChannelChoice : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rails_.Initialize(GetDataDir() + "VRails.db"));
        ASSERT_TRUE(lengths_.Initialize(GetDataDir() + "VRailsLength.db"));
        const TDBRail* rail = rails_.GetRailByGUID(kVC3817GUID);
        ASSERT_NE(rail, nullptr);
        std::vector<TDBRailsLength*> rows;
        lengths_.GetRailLengthsForRail(rail->ID(), &rows);
        ASSERT_FALSE(rows.empty());
        row_ = rows.front();
    }
    TDBRailsList rails_;
    TDBRailsLengthlist lengths_;
    const TDBRailsLength* row_ = nullptr;
    TCalcTestPosition fixture_{3000, 10, {kVC3817GUID}};
};

TEST_F(ChannelChoice, StandardLengthTakesTheRowsAnchorCount) {
    TChannel& channel = fixture_.position->Channel();
    channel.SetChannelLength(clStandard);
    channel.SetLaenge(row_->Laenge());
    channel.SetAnkeranzahl(99);
    ChooseChannel(*fixture_.position, kVC3817GUID, &rails_, &lengths_);
    EXPECT_EQ(channel.Typ(), kVC3817GUID);
    EXPECT_EQ(channel.Ankeranzahl(), row_->AnzahlAnker());
}

struct KeepCase {
    const char* name;
    TChannelLength kind;
    double lengthOffset;  // added to the row's length
    const char* guid;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name rather
// than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const KeepCase& c) { return os << c.name; }

class ChannelChoiceKeeps : public ChannelChoice, public testing::WithParamInterface<KeepCase> {};

TEST_P(ChannelChoiceKeeps, TheStoredCount) {
    const KeepCase& c = GetParam();
    TChannel& channel = fixture_.position->Channel();
    channel.SetChannelLength(c.kind);
    channel.SetLaenge(row_->Laenge() + c.lengthOffset);
    channel.SetAnkeranzahl(99);
    ChooseChannel(*fixture_.position, c.guid, &rails_, &lengths_);
    EXPECT_EQ(channel.Typ(), c.guid);
    EXPECT_EQ(channel.Ankeranzahl(), 99);
}

// Each case breaks one condition for taking over the row's count: a user length even though it
// equals the row's, a standard length 1 off the row, and a GUID the catalogue lacks, which is
// still stored as the channel's type.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelChoiceKeeps,
                         testing::Values(KeepCase{"user_length", clUser, 0, kVC3817GUID},
                                         KeepCase{"length_without_row", clStandard, 1, kVC3817GUID},
                                         KeepCase{"channel_not_in_catalogue", clStandard, 0,
                                                  "{not-in-the-catalogue}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace channel_choice_test
