// Where a new bracket starts along its channel: at the table's place (50 mm, 2 in from the start)
// where the channel leaves as much room at its other end, otherwise in the middle, so that its
// bolts stand on the channel it is placed on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "Channel.h"
#include "PraxorParameter.h"

namespace bracket_defaults_test {

namespace {

struct StartCase {
    const char* name;
    TProductMode mode;
    TBracketShape shape;
    double length;  // the channel, in the mode's unit
    double startX;  // hand calculation in the row's comment
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class NewBracketStart : public testing::TestWithParam<StartCase> {};

TEST_P(NewBracketStart, StandsWhereItsBoltsAreOnTheChannel) {
    const StartCase& c = GetParam();
    TProject project;
    TPosition* p = project.Positions().NewPosition();
    p->Einstellungen().SetBemessungsverfahren(c.mode);
    p->Channel().SetLaenge(c.length);
    InitBracketValues(*p, c.shape);
    EXPECT_DOUBLE_EQ(p->Bracket().startX(), c.startX);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, NewBracketStart,
    testing::Values(
        // 50 + 200 + 50 = 300: the table's place, the middle of the default channel.
        StartCase{"general_europe_300", pmEurope, TBracketShape::General, 300, 50},
        // 50 + 200 + 50 > 250: the middle, (250 - 200) / 2 = 25; the outer bolt at 25 + 175 = 200.
        StartCase{"general_europe_250", pmEurope, TBracketShape::General, 250, 25},
        // A long channel keeps the table's place.
        StartCase{"general_europe_1000", pmEurope, TBracketShape::General, 1000, 50},
        // 2 + 8 + 2 = 12: the table's place.
        StartCase{"general_us_imperial_12in", pmUSA_imperial, TBracketShape::General, 12, 2},
        // 2 + 8 + 2 > 10: (10 - 8) / 2 = 1; the outer bolt at 1 + 7 = 8 in, within 10 - 1.4.
        StartCase{"general_us_imperial_10in", pmUSA_imperial, TBracketShape::General, 10, 1},
        StartCase{"general_us_metric_250", pmUSA_metric, TBracketShape::General, 250, 25},
        StartCase{"front_face_us_imperial_10in", pmUSA_imperial, TBracketShape::FrontFace, 10, 1},
        StartCase{"top_of_slab_europe_260", pmEurope, TBracketShape::TopOfSlab, 260, 30}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bracket_defaults_test
