// Hostile positions are refused promptly with a code of their own, the caller's buffer left as
// it was; the positions are those that once hung the calculation for hours, filled the memory or
// passed with NaN check values.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <tuple>
#include <limits>

#include "CalcHandover.h"
#include "ChannelInputs.h"
#include "ChannelTestSupport.h"
#include "DesignLoadLimit.h"
#include "HandoverStream.h"
#include "InputLimits.h"
#include "ProfilonExport.h"
#include "ValueScan.h"

namespace input_limits_test {

namespace {

// NaN compares unequal to everything, itself included, and makes ordered comparisons false, so a
// range check written as "refuse if greater" lets it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The dllDir names a folder missing/ below that of the fake bracket library, not the folder of the
// fake itself. No time-out is set here; the test that needs one sets it on its own copy.
TCalcSettings Settings() {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.workerCount = 2;
    s.utilisationLimit = 100;
    s.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + "missing/";
    return s;
}

// The buffer is copied back to the stream whatever the code was. If this happened on success
// alone, the tests for an untouched buffer would compare the stream with itself and miss what a
// refused call had written.
int32_t CalcStream(TMemoryStream& stream, const TCalcSettings& settings = Settings()) {
    THandoverBinding binding(stream);
    const int32_t code = CalcHandoverBuffer(binding.Buffer(), -1, settings);
    binding.SyncStreamFromBuffer();
    return code;
}

// The position must have at least one load. Callers that change the load type do so first and
// fetch the load afterwards, so that they write to the list then in force.
TLoad& FirstLoad(TPosition& p) { return *p.Loads().LoadList()->GetLoad(0); }

// The setup changes a position that is otherwise ordinary, so the expected code can be put down to
// that change. The name doubles as the test's name.
struct HostileCase {
    std::string name;
    std::function<void(TPosition&)> setup;
    int32_t expected;
};
// GoogleTest prints parameters through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& o, const HostileCase& c) { return o << c.name; }

class HostilePosition : public testing::TestWithParam<HostileCase> {};

// The setup works on the object tree, which is then written to a stream, so the hostile value
// reaches the library the way a caller would send it. The bytes are copied before the call because
// CalcStream works on the same stream.
TEST_P(HostilePosition, IsRefusedWithItsCodeAndTheBufferUntouched) {
    TTestPosition fixture(900, 10, {kTestRailGUID});
    GetParam().setup(*fixture.position);
    TMemoryStream stream = fixture.Stream();
    const std::vector<uint8_t> before = ToByteVector(stream.Bytes());
    EXPECT_EQ(CalcStream(stream), GetParam().expected);
    EXPECT_EQ(stream.Bytes(), before);
}

// From here on the numbers of the position are read as US units, so a length given afterwards
// counts in inches and a load in pounds.
void Imperial(TPosition& p) { p.Einstellungen().SetBemessungsverfahren(pmUSA_imperial); }
// The cast to TLoadPair holds because the type is set to ltPair just before. With the lines
// swapped it would be applied to the list of another load type.
void Pair(TPosition& p, double distance) {
    p.Loads().SetLoadType(ltPair);
    static_cast<TLoadPair*>(p.Loads().LoadList())->SetDistanceLoads(distance);
    FirstLoad(p).SetNdesign(10);
}
// The load gets an ordinary value of 10, which leaves its place x as the one unusual number.
void Free(TPosition& p, double x) {
    p.Loads().SetLoadType(ltnonregular);
    FirstLoad(p).SetNdesign(10);
    FirstLoad(p).Setx(x);
}
// The distance is stored in the geometry and in the first result, so the hostile value is there
// whichever of the two is read. The flag marks the edge as present.
void EdgeC1(TPosition& p, double c1) {
    p.Geometry().SetHasC1_1(true);
    p.Geometry().SetC1_1Schiene(c1);
    p.Results().Items(0)->SetC1_1(c1);
}

// Each case breaks one bound or plants one value that is not finite, and expects the code for
// exactly that reason. The names may hold letters, digits and underscores and must be unique, as
// they become test names.
INSTANTIATE_TEST_SUITE_P(
    Refusals, HostilePosition,
    testing::Values(
        // Lengths and counts beyond any real channel (20 m, 250 anchors, 1000 loads, 200 results).
        HostileCase{"user_length_2147483647_mm", [](TPosition& p) { p.Channel().SetLaenge(2147483647.0); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"user_length_1000000_mm", [](TPosition& p) { p.Channel().SetLaenge(1e6); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"user_length_80000000_in",
                    [](TPosition& p) {
                        // In inches the length is 80000000 × 25.4 = 2032000000 mm, far beyond 20
                        // m. The case covers the bound for a position whose lengths are not in
                        // millimetres.
                        Imperial(p);
                        p.Channel().SetLaenge(8e7);
                    },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"user_length_just_over_20_m", [](TPosition& p) { p.Channel().SetLaenge(20001); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"pair_distance_minus_inf", [](TPosition& p) { Pair(p, -kInf); },
                    ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"pair_distance_negative", [](TPosition& p) { Pair(p, -10); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"regular_distance_minus_1e9",
                    [](TPosition& p) {
                        // The type must be set before the cast to TLoadRegular. Four loads have
                        // three gaps, so the group would reach 3 × -1e9 = -3e9 mm from its first
                        // load.
                        p.Loads().SetLoadType(ltRegular);
                        auto* regular = static_cast<TLoadRegular*>(p.Loads().LoadList());
                        regular->SetDistanceLoads(-1e9);
                        regular->SetNumberOfLoads(4);
                        FirstLoad(p).SetNdesign(10);
                    },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"free_load_25_m_away", [](TPosition& p) { Free(p, 25000); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        HostileCase{"10000_user_anchors_on_900_mm",
                    [](TPosition& p) {
                        // The flag marks the count as given by the user. On 900 mm, 10000 anchors
                        // would stand less than 0.1 mm apart.
                        p.Channel().SetUserAnkeranzahl(true);
                        p.Channel().SetAnkeranzahl(10000);
                    },
                    ANK_PROFILON_TOO_MANY_ANCHORS},
        HostileCase{"1001_free_loads",
                    [](TPosition& p) {
                        // Free leaves its own load in the list and the loop adds kMaxLoads more,
                        // so the total passes the bound by one and not by a wide margin.
                        Free(p, 100);
                        auto* free = static_cast<TLoadNonRegular*>(p.Loads().LoadList());
                        for (int i = 1; i <= kMaxLoads; ++i) free->NewLoad()->Setx(100);
                    },
                    ANK_PROFILON_TOO_MANY_LOADS},
        HostileCase{"500_results",
                    [](TPosition& p) {
                        // The fixture already has one result, so counting from 1 adds 499 and
                        // makes 500. The added ones get a rail and a screw, which leaves their
                        // number as the thing to refuse.
                        for (int i = 1; i < 500; ++i) {
                            TResult* r = p.Results().NewResult();
                            r->SetRailGUID(kTestRailGUID);
                            r->SetScrewGUID(kTestScrewGUID);
                        }
                    },
                    ANK_PROFILON_TOO_MANY_RESULTS},
        HostileCase{"edge_distance_negative", [](TPosition& p) { EdgeC1(p, -100); },
                    ANK_PROFILON_LENGTH_OUT_OF_RANGE},
        // Values that are no number: every comparison with NaN is false, so they passed.
        HostileCase{"design_load_nan", [](TPosition& p) { FirstLoad(p).SetNdesign(kNaN); },
                    ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"gamma_nan",
                    [](TPosition& p) {
                        // Design loads are switched off so that the load is formed from Ng and its
                        // factor. The factor is the bad value here: 5 × NaN is NaN, although the
                        // load itself is an ordinary number.
                        p.Loads().SetBemessungslasten(false);
                        FirstLoad(p).SetNg(5);
                        p.Loads().SetGammag(kNaN);
                    },
                    ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"free_load_x_nan", [](TPosition& p) { Free(p, kNaN); }, ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"free_load_x_minus_inf", [](TPosition& p) { Free(p, -kInf); },
                    ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"edge_distance_nan", [](TPosition& p) { EdgeC1(p, kNaN); }, ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"fatigue_range_nan", [](TPosition& p) { p.Loads().SetCharaktSchwingbreiteN(kNaN); },
                    ANK_PROFILON_VALUE_NOT_FINITE},
        HostileCase{"design_load_1e30_kN", [](TPosition& p) { FirstLoad(p).SetNdesign(1e30); },
                    ANK_PROFILON_LOAD_OUT_OF_RANGE},
        HostileCase{"transverse_load_minus_1e300_kN", [](TPosition& p) { FirstLoad(p).SetVydesign(-1e300); },
                    ANK_PROFILON_LOAD_OUT_OF_RANGE},
        HostileCase{"design_load_1e30_lbs",
                    [](TPosition& p) {
                        // In pounds the load is about 4.4e27 kN, so it stays out of range after
                        // conversion to the metric unit.
                        Imperial(p);
                        FirstLoad(p).SetNdesign(1e30);
                    },
                    ANK_PROFILON_LOAD_OUT_OF_RANGE},
        HostileCase{"fatigue_range_1e30_kN", [](TPosition& p) { p.Loads().SetCharaktSchwingbreiteV(1e30); },
                    ANK_PROFILON_LOAD_OUT_OF_RANGE},
        HostileCase{"seismic_value_nan",
                    [](TPosition& p) {
                        // The US mode and a seismic type are chosen first, so that the NaN sits in
                        // a setting that belongs to the chosen method.
                        p.Einstellungen().SetBemessungsverfahren(pmUSA_metric);
                        p.Loads().SetSeismicType(seiOptionB);
                        p.Loads().SetSeismicValue(kNaN);
                    },
                    ANK_PROFILON_VALUE_NOT_FINITE}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The bounds are no bounds for real channels: a 20 m channel with 250 user anchors is calculated,
// and its answer holds no NaN.
TEST(InputLimits, AChannelAtTheBoundsIsCalculated) {
    // Length and anchor count lie exactly on their bounds, which shows that the bounds themselves
    // are still allowed. The anchors then stand roughly 80 mm apart (20000 / 249 = 80.3 at most).
    TTestPosition fixture(kMaxLengthMM, 10, {kTestRailGUID});
    fixture.position->Channel().SetUserAnkeranzahl(true);
    fixture.position->Channel().SetAnkeranzahl(kMaxAnchors);
    TMemoryStream stream = fixture.Stream();
    ASSERT_EQ(CalcStream(stream), ANK_PROFILON_OK);
    TProject project;
    // The answer is read into a new position, so the checks below look at what the call wrote to
    // the stream and not at the fixture's own objects.
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(stream));
    // The count must come back unchanged; a calculation that quietly took fewer anchors would also
    // return OK.
    EXPECT_EQ(back->Results().Items(0)->Ankeranzahl(), kMaxAnchors);
    EXPECT_FALSE(HasBadValueInTree(*back->UO(), TValueTest::NaN));
}

// The largest design load is still calculated; a bracket's bolt loads beyond it, which exist
// only once the bracket calculation has written them, are refused with the result's checks.
TEST(InputLimits, ALoadAtTheLimitIsCalculatedAndABoltLoadBeyondItRefused) {
    // The load equals the limit exactly, so the check must refuse what is greater and not what is
    // equal.
    TTestPosition fixture(900, kLargestDesignLoadKN, {kTestRailGUID});
    TMemoryStream stream = fixture.Stream();
    EXPECT_EQ(CalcStream(stream), ANK_PROFILON_OK);

    // The check is called directly with a hand-made arrangement, because bolt loads come into
    // being during a call and cannot be put into the input stream. The inputs get a plain length
    // and anchor count so that these raise no objection.
    TChannelInputs in;
    in.L = 900;
    in.anchorCount = 4;
    TLoadArrangement bolts;
    bolts.kind = TLoadArrangement::Kind::Free;
    bolts.loads.push_back({100, kLargestDesignLoadKN, 0, 0, 0, 0, 0});
    EXPECT_EQ(CheckResultLimits(in, bolts, pmEurope), 0);
    // The second bolt carries its load in another component and with a negative sign, so the check
    // has to look at the magnitude and beyond the first component. The bolt at the limit stays in
    // the list and was accepted above, which ties the refusal to the new one.
    bolts.loads.push_back({200, 0, 0, -2 * kLargestDesignLoadKN, 0, 0, 0});
    EXPECT_EQ(CheckResultLimits(in, bolts, pmEurope), ANK_PROFILON_LOAD_OUT_OF_RANGE);
}

// The time-out ends the whole call: the workers stop, the code says why and the buffer is as it
// was. (The call has 1 ms for two results of a 20 m channel with 250 anchors, seconds of work.)
TEST(InputLimits, TheTimeOutEndsTheCall) {
    // Length and anchor count are at their bounds, not over them, so the input limits let the
    // position through and the call reaches the work that the time-out must stop.
    TTestPosition fixture(kMaxLengthMM, 10, {kTestRailGUID, kTestRailGUID});
    fixture.position->Channel().SetUserAnkeranzahl(true);
    fixture.position->Channel().SetAnkeranzahl(kMaxAnchors);
    TMemoryStream stream = fixture.Stream();
    const std::vector<uint8_t> before = ToByteVector(stream.Bytes());
    TCalcSettings settings = Settings();
    // If the calculation ever became fast enough to finish within this time, the test would fail
    // with ANK_PROFILON_OK and would need more work, not a longer time.
    settings.timeout = std::chrono::milliseconds(1);
    EXPECT_EQ(CalcStream(stream, settings), ANK_PROFILON_WORKERS_TIMED_OUT);
    // Two results are under way when the time runs out, so the comparison also shows that no
    // partial answer gets into the caller's buffer.
    EXPECT_EQ(stream.Bytes(), before);
}

// The sweep is counted before it is made; a range that is no number is never swept.
TEST(InputLimits, SweepCountBoundsTheStarts) {
    // The ranges are an ordinary one (950 / 5 = 190 steps), 20 m in inches at a fine step (787.4 /
    // 0.2 = 3937 steps, prone to rounding), a reversed one and one of zero width. The first entry
    // names std::tuple, which gives the other brace lists their type.
    for (const auto& [start, end, step] :
         {std::tuple{25.0, 975.0, 5.0}, {0.0, 787.4, 0.2}, {10.0, 5.0, 5.0}, {0.0, 0.0, 5.0}}) {
        // The count may be too high but not too low: a count below the real number could let a
        // sweep pass that is larger than the bound.
        EXPECT_GE(SweepCount(start, end, step), SweepStarts(start, end, step).size())
            << start << " " << end << " " << step;
    }
    // SIZE_MAX is the largest value of its type, so a comparison with a bound refuses the range.
    // SweepStarts is not called for these two, as stepping from minus infinity would make no
    // progress.
    EXPECT_EQ(SweepCount(-kInf, 100, 5), SIZE_MAX);
    EXPECT_EQ(SweepCount(0, kNaN, 5), SIZE_MAX);
}

}  // namespace

}  // namespace input_limits_test
