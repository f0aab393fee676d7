// The channel and the loads of a position: storage in the three modes and its exceptions, the
// load arrangements, the design-value helpers and the list queries.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNamer.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Einstellungen.h"
#include "UniErrors.h"
#include "ModelTestSupport.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"
#include "VandrekUnits.h"

namespace channel_loads_test {

namespace {

// A position-like parent: the settings give the mode; channel and loads hang under it.
struct PositionLike {
    // The tree is declared first because the later members are built on its nodes. Members are
    // destroyed in reverse order, so the settings, channel and loads go before the nodes they were
    // bound to.
    TUniversalList tree;
    // This pointer is taken from the tree during construction, so it must stay below it in the
    // declaration order. It is the child list of the one "Position" item, and the constructor
    // hangs the three parts into it.
    TUniversalList* parts = tree.NewItem(nullptr, 0, "Position")->PrepareChildList();
    TEinstellungen settings;
    TChannel channel;
    TChannelLoads loads;

    explicit PositionLike(TProductMode mode = pmEurope) {
        // The settings get their node and their mode before the channel and loads are bound, so
        // both start out in the requested mode.
        settings.Initialize(parts->NewItem(nullptr, 11, "Einstellungen"));
        settings.SetBemessungsverfahren(mode);
        // Channel and loads share one settings object as parent. That is why a test can call
        // SetBemessungsverfahren on the settings later and see both read in the new mode, without
        // binding them again.
        channel.SetParent(&settings);
        channel.Initialize(parts->NewItem(nullptr, 3, "Channel"));
        loads.SetParent(&settings);
        // Binding the loads to an empty node also creates the list and, for the default single
        // arrangement, its one load. Tests may therefore use FirstLoad straight after
        // construction.
        loads.Initialize(parts->NewItem(nullptr, 4, "Loads"));
    }
    TUniversalObject* LoadsNode() const { return loads.UO(); }
    // The pointer is looked up anew on each call, because SetLoadType can replace the list and its
    // loads. With an empty list, such as a new bracket arrangement, it is null, so callers that
    // dereference it need an arrangement that holds a load.
    TLoad* FirstLoad() const { return loads.LoadList()->GetLoad(0); }
};

// ---- values in the three modes

struct ModeCase {
    // Free text for readers. CaseNamer turns it into the test name, so "Laenge 12 in" runs as
    // Laenge_12_in.
    std::string name;
    std::function<void(PositionLike&, double)> set;
    std::function<double(PositionLike&)> get;
    // A function rather than a pointer, because the node exists only once the test has built its
    // own PositionLike. It is asked after the setter has run, when the arrangement is settled.
    std::function<const TUniversalObject*(PositionLike&)> node;
    // Indexed in step with `expected`: entry m of both arrays belongs to the same mode.
    int tags[3];  // Europe, US imperial, US metric
    TProductMode mode;
    double value;
    // The test indexes this with TProductMode values, so the order Europe, US imperial, US metric
    // has to match the enumerators 0, 1 and 2.
    double expected[3];  // read (and stored) per mode
    bool europeLongInt;  // whole millimetres in the Europe tag
};

class ChannelLoadsModeTest : public ::testing::TestWithParam<ModeCase> {};

// One write in a single mode must fill all three tags, each in its own unit. Example: 152.4 set in
// Europe stores 152, 6.096 and 152.4. The inch value comes from the unrounded input, since 152 /
// 25 would give 6.08.
TEST_P(ChannelLoadsModeTest, WritesAllModesAndReadsEachFromTheOthers) {
    const ModeCase& c = GetParam();
    PositionLike p(c.mode);
    c.set(p, c.value);
    const TUniversalObject* node = c.node(p);
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(Stored(node, c.tags[m]), c.expected[m], 1e-9) << "tag " << c.tags[m];
    // Checks the kind of the property as well as its number: a length of 300 stored as a Double
    // would pass the comparison above but fail here.
    EXPECT_EQ(StoredAsLongInt(node, c.tags[0]), c.europeLongInt);
    // No setter runs in this loop; only the mode changes. Each getter must therefore answer from
    // the value stored for its mode, and switching must not convert or round again. A length given
    // as 152.4 mm reads 152 in Europe but still 152.4 in US metric.
    for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        p.settings.SetBemessungsverfahren(m);
        EXPECT_NEAR(c.get(p), c.expected[m], 1e-9) << "read in mode " << int(m);
    }
}

// The return type is spelled out so that these three lambdas agree on a pointer to const, whatever
// UO() itself returns.
const auto channelNode = [](PositionLike& p) -> const TUniversalObject* { return p.channel.UO(); };
const auto loadsNode = [](PositionLike& p) -> const TUniversalObject* { return p.LoadsNode(); };
const auto loadNode = [](PositionLike& p) -> const TUniversalObject* { return p.FirstLoad()->UO(); };

// The arrangement has to be switched before the cast: a static_cast checks nothing, and on a list
// of another class the call would be undefined behaviour.
void SetNonRegularToleranz(PositionLike& p, double v) {
    p.loads.SetLoadType(ltnonregular);
    static_cast<TLoadNonRegular*>(p.loads.LoadList())->SetToleranz(v);
}
// Relies on SetNonRegularToleranz having run on the same position. A change of mode in between is
// harmless, as it leaves the arrangement in place.
double NonRegularToleranz(PositionLike& p) {
    return static_cast<TLoadNonRegular*>(p.loads.LoadList())->Toleranz();
}
// Same tags on the loads node as the free list, but another factor. 2 in become 50.8 mm here and
// 50 mm there, so the two kinds of list need their own rows.
void SetBracketToleranz(PositionLike& p, double v) {
    p.loads.SetLoadType(ltBracket);
    static_cast<TLoadBracket*>(p.loads.LoadList())->SetToleranz(v);
}
double BracketToleranz(PositionLike& p) { return static_cast<TLoadBracket*>(p.loads.LoadList())->Toleranz(); }

// Written out here instead of calling KNToLb, so that the expected pounds do not depend on the
// conversion under test: 1000 × 0.224808943871 = 224.808943871 lb per kN.
const double kLbPerKN = 1000 * 0.224808943871;

// Names must stay distinct after CaseNamer has replaced the punctuation, because gtest refuses two
// equal names in one suite. "2 in" and "2.in" would differ, but "2 in" and "2.in" shortened to one
// separator, as in "2-in", would collide.
INSTANTIATE_TEST_SUITE_P(ChannelLoads, ChannelLoadsModeTest,
                         ::testing::Values(
                             // 12 in × 25 = 300 mm: the round factor keeps the catalogue length
                             ModeCase{"Laenge 12 in",
                                      [](PositionLike& p, double v) { p.channel.SetLaenge(v); },
                                      [](PositionLike& p) { return p.channel.Laenge(); },
                                      channelNode,
                                      {2, 102, 202},
                                      pmUSA_imperial,
                                      12,
                                      {300, 12, 300},
                                      true},
                             // 152.4 rounds to 152 in the Europe tag only; 152.4 / 25 = 6.096
                             ModeCase{"Laenge 152.4 mm",
                                      [](PositionLike& p, double v) { p.channel.SetLaenge(v); },
                                      [](PositionLike& p) { return p.channel.Laenge(); },
                                      channelNode,
                                      {2, 102, 202},
                                      pmEurope,
                                      152.4,
                                      {152, 6.096, 152.4},
                                      true},
                             // 4 in × 25 = 100, a Double in every tag
                             ModeCase{"load x 4 in",
                                      [](PositionLike& p, double v) { p.FirstLoad()->Setx(v); },
                                      [](PositionLike& p) { return p.FirstLoad()->x(); },
                                      loadNode,
                                      {7, 107, 207},
                                      pmUSA_imperial,
                                      4,
                                      {100, 4, 100},
                                      false},
                             // 10 kN × 224.808943871 = 2248.08943871 lb
                             ModeCase{"Ng 10 kN",
                                      [](PositionLike& p, double v) { p.FirstLoad()->SetNg(v); },
                                      [](PositionLike& p) { return p.FirstLoad()->Ng(); },
                                      loadNode,
                                      {1, 101, 201},
                                      pmUSA_metric,
                                      10,
                                      {10, 10 * kLbPerKN, 10},
                                      false},
                             // 2248.08943871 lb / 224.808943871 = 10 kN
                             ModeCase{"Vxdesign 2248.08943871 lb",
                                      [](PositionLike& p, double v) { p.FirstLoad()->SetVxdesign(v); },
                                      [](PositionLike& p) { return p.FirstLoad()->Vxdesign(); },
                                      loadNode,
                                      {8, 108, 208},
                                      pmUSA_imperial,
                                      10 * kLbPerKN,
                                      {10, 10 * kLbPerKN, 10},
                                      false},
                             ModeCase{"CharaktSchwingbreiteV 2 kN",
                                      [](PositionLike& p, double v) { p.loads.SetCharaktSchwingbreiteV(v); },
                                      [](PositionLike& p) { return p.loads.CharaktSchwingbreiteV(); },
                                      loadsNode,
                                      {9, 109, 209},
                                      pmEurope,
                                      2,
                                      {2, 2 * kLbPerKN, 2},
                                      false},
                             // 4 in × 25 = 100 in all metric tags
                             ModeCase{"DistanceLoads 4 in",
                                      [](PositionLike& p, double v) {
                                          // DistanceLoads belongs to the pair's list class, so the
                                          // pair must be in force before the cast. The value
                                          // itself is kept on the loads node, which is why this
                                          // row inspects that node and not a load.
                                          p.loads.SetLoadType(ltPair);
                                          static_cast<TLoadPair*>(p.loads.LoadList())->SetDistanceLoads(v);
                                      },
                                      [](PositionLike& p) {
                                          // Safe to cast only because the row's setter has already
                                          // chosen ltPair; the test calls the setter first.
                                          return static_cast<TLoadPair*>(p.loads.LoadList())->DistanceLoads();
                                      },
                                      loadsNode,
                                      {100, 200, 300},
                                      pmUSA_imperial,
                                      4,
                                      {100, 4, 100},
                                      false},
                             // free list: 2 in × 25 = 50 and 50
                             ModeCase{"Toleranz of a free list 2 in",
                                      SetNonRegularToleranz,
                                      NonRegularToleranz,
                                      loadsNode,
                                      {102, 202, 302},
                                      pmUSA_imperial,
                                      2,
                                      {50, 2, 50},
                                      true},
                             // bracket list: 2 in × 25.4 = 50.8, Europe rounds to 51
                             ModeCase{"Toleranz of a bracket list 2 in",
                                      SetBracketToleranz,
                                      BracketToleranz,
                                      loadsNode,
                                      {102, 202, 302},
                                      pmUSA_imperial,
                                      2,
                                      {51, 2, 50.8},
                                      true},
                             // 50 / 25.4 = 1.968503937...
                             ModeCase{"Toleranz of a bracket list 50 mm",
                                      SetBracketToleranz,
                                      BracketToleranz,
                                      loadsNode,
                                      {102, 202, 302},
                                      pmEurope,
                                      50,
                                      {50, 50 / 25.4, 50},
                                      true}),
                         CaseNamer{});

// ---- the seismic parts: no Europe tag

struct SeismicPartCase {
    std::string name;
    // Takes the load itself rather than the position, since these values are found on a load's
    // node and the default single load is enough to test them.
    std::function<void(TLoad&, double)> set;
    std::function<double(const TLoad&)> get;
    // Tags are listed by mode. The last one is the number that a Europe value would have under the
    // usual spacing of 100, as with 112, 212 and 12, and the test demands that it stays absent.
    int imperialTag, metricTag, missingEuropeTag;
};

class LoadSeismicPartTest : public ::testing::TestWithParam<SeismicPartCase> {};

// A value written in Europe is taken as kN and kept in both US tags, although Europe itself cannot
// read it back. Writing 10 gives KNToLb(10) in the imperial tag and 10 in the metric one; the
// getter answers 0 until the mode is switched.
TEST_P(LoadSeismicPartTest, LivesInTheUsTagsOnly) {
    const SeismicPartCase& c = GetParam();
    PositionLike p(pmEurope);
    c.set(*p.FirstLoad(), 10);
    const TUniversalObject* node = p.FirstLoad()->UO();
    EXPECT_DOUBLE_EQ(Stored(node, c.imperialTag), KNToLb(10));
    EXPECT_DOUBLE_EQ(Stored(node, c.metricTag), 10);
    // Asks for the property itself, because a stored 0 and a missing property would both read as 0
    // through the getter.
    EXPECT_FALSE(p.FirstLoad()->UO()->SearchShortPropertyByID(c.missingEuropeTag));
    EXPECT_EQ(c.get(*p.FirstLoad()), 0.0) << "reads 0 in pmEurope";
    // Only the mode changes here, so reading 10 proves that the earlier write in Europe was kept
    // and not dropped.
    p.settings.SetBemessungsverfahren(pmUSA_metric);
    EXPECT_DOUBLE_EQ(c.get(*p.FirstLoad()), 10);

    // From imperial input: 111 := value, 211 := LbToKN(value).
    p.settings.SetBemessungsverfahren(pmUSA_imperial);
    // Overwrites both tags from the previous step. This time pounds are the input and the metric
    // tag is the derived one, which covers the opposite direction of the conversion.
    c.set(*p.FirstLoad(), 500);
    EXPECT_DOUBLE_EQ(Stored(node, c.imperialTag), 500);
    EXPECT_DOUBLE_EQ(Stored(node, c.metricTag), LbToKN(500));
    EXPECT_FALSE(p.FirstLoad()->UO()->SearchShortPropertyByID(c.missingEuropeTag));
}

INSTANTIATE_TEST_SUITE_P(ChannelLoads, LoadSeismicPartTest,
                         ::testing::Values(
                             // tag 11 is not Nue's: the loads have no tag 11 at all
                             SeismicPartCase{"Nue", [](TLoad& l, double v) { l.SetNue(v); },
                                             [](const TLoad& l) { return l.Nue(); }, 111, 211, 11},
                             SeismicPartCase{"Vuex", [](TLoad& l, double v) { l.SetVuex(v); },
                                             [](const TLoad& l) { return l.Vuex(); }, 112, 212, 12},
                             SeismicPartCase{"Vuey", [](TLoad& l, double v) { l.SetVuey(v); },
                                             [](const TLoad& l) { return l.Vuey(); }, 113, 213, 13}),
                         CaseNamer{});

// ---- partial factors: own tags, no conversion, the other modes reset

struct FactorCase {
    std::string name;
    bool variable;  // Gammaq instead of Gammag
    TProductMode mode;
    double value;
    // In mode order like the table's tags, with the entry of the writing mode equal to `value` and
    // the other two equal to the defaults.
    double stored[3];  // tags 1/14/16 or 2/15/17
};

class LoadsPartialFactorTest : public ::testing::TestWithParam<FactorCase> {};

// Unlike lengths and forces, a factor is not carried over to the other modes. Setting Gammag to
// 1.4 in US metric stores 1.4 in tag 16 and puts 1.35 into tag 1 and 1.2 into tag 14. A factor
// entered earlier in another mode is lost by this.
TEST_P(LoadsPartialFactorTest, StoresTheModeAndResetsTheOthers) {
    const FactorCase& c = GetParam();
    PositionLike p(c.mode);
    // Just one of the two factors is set per row, and the checks below look only at that factor's
    // tags and getter.
    c.variable ? p.loads.SetGammaq(c.value) : p.loads.SetGammag(c.value);
    // The array follows the enumerator order, so the same index m serves for the tag, the stored
    // value and the mode.
    const int tags[3] = {c.variable ? 2 : 1, c.variable ? 15 : 14, c.variable ? 17 : 16};
    for (int m = 0; m < 3; ++m) EXPECT_DOUBLE_EQ(Stored(p.LoadsNode(), tags[m]), c.stored[m]) << tags[m];
    for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        p.settings.SetBemessungsverfahren(m);
        EXPECT_DOUBLE_EQ(c.variable ? p.loads.Gammaq() : p.loads.Gammag(), c.stored[m]);
    }
}

// Each factor is written once in each of the three modes. Together the rows show the reset values:
// 1.35 and 1.5 for Europe, 1.2 and 1.6 for both US modes.
INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, LoadsPartialFactorTest,
    ::testing::Values(FactorCase{"Gammag 1.4 in US metric", false, pmUSA_metric, 1.4, {1.35, 1.2, 1.4}},
                      FactorCase{"Gammag 1.3 in Europe", false, pmEurope, 1.3, {1.3, 1.2, 1.2}},
                      FactorCase{
                          "Gammag 1.25 in US imperial", false, pmUSA_imperial, 1.25, {1.35, 1.25, 1.2}},
                      FactorCase{"Gammaq 1.7 in Europe", true, pmEurope, 1.7, {1.7, 1.6, 1.6}},
                      FactorCase{"Gammaq 1.4 in US imperial", true, pmUSA_imperial, 1.4, {1.5, 1.4, 1.6}},
                      FactorCase{"Gammaq 1.55 in US metric", true, pmUSA_metric, 1.55, {1.5, 1.6, 1.55}}),
    CaseNamer{});

// The reset values 1.35, 1.2, 1.5 and 1.6 come from the setters, not from the getters. Before a
// setter has run, the factors read 0, and code that multiplies by them must expect that.
TEST(ChannelLoads, FactorsAreAbsentOnANewNode) {
    PositionLike p;
    EXPECT_EQ(p.loads.Gammag(), 0.0);
    EXPECT_EQ(p.loads.Gammaq(), 0.0);
    // The imperial factor is tag 14, not 101: nothing is written there.
    p.loads.SetGammag(1.35);
    // The force and length tags step by 100 from mode to mode, the factors do not. On this node
    // tag 101 is the number of loads, so a factor written by the usual pattern would overwrite it.
    EXPECT_FALSE(p.LoadsNode()->SearchShortPropertyByID(101));
}

// ---- defaults and unknown codes

TEST(ChannelLoads, ANewLoadsNodeReadsItsDefaultsAndGetsOneLoad) {
    PositionLike p;
    EXPECT_EQ(p.loads.LoadType(), ltSingle);
    EXPECT_DOUBLE_EQ(p.loads.SeismicValue(), 1.0);
    EXPECT_EQ(p.loads.SeismicType(), seiNone);
    EXPECT_EQ(p.loads.SeismicKategorieType(), seikNone);
    EXPECT_EQ(p.loads.Beflammungsrichtung(), brEinseitig);
    EXPECT_EQ(p.loads.Feuerwiderstandsdauer(), fwdNone);
    EXPECT_FALSE(p.loads.Bemessungslasten());
    // An ASSERT, like the next one, because the checks that follow dereference the child list and
    // its first item.
    ASSERT_NE(dynamic_cast<TLoadSingle*>(p.loads.LoadList()), nullptr);
    // The fixture adds no load, so this one child was made while the loads were bound.
    ASSERT_EQ(p.LoadsNode()->ChildList()->Count(), 1);
    EXPECT_EQ(p.LoadsNode()->ChildList()->GetItem(0)->Name(), "Load");
    EXPECT_EQ(p.LoadsNode()->ChildList()->GetItem(0)->TypID(), 0);
    // The parent is the loads object, not the list that holds the load. From there the chain leads
    // on to the settings.
    EXPECT_EQ(p.FirstLoad()->Parent(), &p.loads);
}

struct StoredCodeCase {
    std::string name;
    // The sign selects the node: a negative tag means the channel's, so -5 is tag 5 of the
    // channel. Tag numbers are counted per node, and tag 5 of the loads node is something else.
    int tag;
    int32_t stored;
    // Returns int so that getters of different enum types fit into one table.
    std::function<int(PositionLike&)> read;
    int expected;
};

class ChannelLoadsStoredCodeTest : public ::testing::TestWithParam<StoredCodeCase> {};

// The code goes directly into the property, past the setters, as it might arrive from stored data.
// The getter alone has to map it. Known codes are in the table too, to show that they are not
// swept into the default.
TEST_P(ChannelLoadsStoredCodeTest, UnknownCodesReadTheDefault) {
    const StoredCodeCase& c = GetParam();
    PositionLike p;
    TUniversalObject* node = c.tag < 0 ? p.channel.UO() : p.LoadsNode();
    // The value comes before the tag. Both are integers, so swapping them would compile and write
    // to the wrong property.
    SetShortProp_LongInt(node, c.stored, c.tag < 0 ? -c.tag : c.tag);
    EXPECT_EQ(c.read(p), c.expected);
}

// The expected enumerators convert to int here. For Beflammungsrichtung the rows try a code above
// the range and one below zero, 4 and -1, and both must give brEinseitig.
INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, ChannelLoadsStoredCodeTest,
    ::testing::Values(
        StoredCodeCase{"LoadType 7", 4, 7, [](PositionLike& p) { return int(p.loads.LoadType()); }, ltSingle},
        StoredCodeCase{"LoadType 3", 4, 3, [](PositionLike& p) { return int(p.loads.LoadType()); },
                       ltnonregular},
        StoredCodeCase{"SeismicType 9", 12, 9, [](PositionLike& p) { return int(p.loads.SeismicType()); },
                       seiNone},
        StoredCodeCase{"SeismicType 3", 12, 3, [](PositionLike& p) { return int(p.loads.SeismicType()); },
                       seiOptionD},
        StoredCodeCase{"SeismicKategorieType 3", 18, 3,
                       [](PositionLike& p) { return int(p.loads.SeismicKategorieType()); }, seikNone},
        StoredCodeCase{"Beflammungsrichtung 4", 6, 4,
                       [](PositionLike& p) { return int(p.loads.Beflammungsrichtung()); }, brEinseitig},
        StoredCodeCase{"Beflammungsrichtung -1", 6, -1,
                       [](PositionLike& p) { return int(p.loads.Beflammungsrichtung()); }, brEinseitig},
        // The bracket calculation's view of tag 6: 1 and 2 name three and four sides, all else one.
        StoredCodeCase{"BrandbeanspruchungTyp 1", 6, 1,
                       [](PositionLike& p) { return int(p.loads.BrandbeanspruchungTyp()); }, bbDreiseitig},
        StoredCodeCase{"BrandbeanspruchungTyp 2", 6, 2,
                       [](PositionLike& p) { return int(p.loads.BrandbeanspruchungTyp()); }, bbVierseitig},
        StoredCodeCase{"BrandbeanspruchungTyp 3", 6, 3,
                       [](PositionLike& p) { return int(p.loads.BrandbeanspruchungTyp()); }, bbEinseitig},
        // 0x102: only the low byte 2 counts
        StoredCodeCase{"Feuerwiderstandsdauer 258", 19, 258,
                       [](PositionLike& p) { return int(p.loads.Feuerwiderstandsdauer()); }, fwdR60},
        StoredCodeCase{"Feuerwiderstandsdauer 7", 19, 7,
                       [](PositionLike& p) { return int(p.loads.Feuerwiderstandsdauer()); }, fwdNone},
        // negative tags: on the channel node
        StoredCodeCase{"channel Material 2", -5, 2, [](PositionLike& p) { return int(p.channel.Material()); },
                       rmSt},
        StoredCodeCase{"channel Material 1", -5, 1, [](PositionLike& p) { return int(p.channel.Material()); },
                       rmA4},
        StoredCodeCase{"channel ChannelLength 2", -6, 2,
                       [](PositionLike& p) { return int(p.channel.ChannelLength()); }, clStandard}),
    CaseNamer{});

// The bracket getters and the general ones are two views of the same properties, so a write
// through one shows in the other. Changing the codes of either view changes the meaning of values
// the other one reads.
TEST(ChannelLoads, FireFlagsOfTheBracketViewShareTheStoredTags) {
    PositionLike p;
    EXPECT_FALSE(p.loads.Brandbeanspruchung());
    EXPECT_EQ(p.loads.BrandbeanspruchungTyp(), bbEinseitig);
    p.loads.SetBrandbeanspruchung(true);
    p.loads.SetBrandbeanspruchungTyp(bbVierseitig);
    EXPECT_TRUE(p.loads.Brandbeanspruchung());
    EXPECT_EQ(Stored(p.LoadsNode(), 6), 2);
    // The same stored value is the program's four-sided exposure.
    EXPECT_EQ(p.loads.Beflammungsrichtung(), brVierseitig);
    // The flag must be a Boolean property; a number 1 in tag 5 would still read as true but be of
    // the wrong kind.
    EXPECT_EQ(KindOf(*p.LoadsNode(), 5), pkBoolean);
}

// The material codes are pinned as numbers, 0 for rmNone and 1 for rmA4, because reading back
// through the getter alone would not notice if setter and getter changed together.
TEST(ChannelLoads, ChannelStoresItsCodesAndTexts) {
    PositionLike p;
    p.channel.SetMaterial(rmNone);
    EXPECT_EQ(Stored(p.channel.UO(), 5), 0);
    p.channel.SetMaterial(rmA4);
    EXPECT_EQ(Stored(p.channel.UO(), 5), 1);
    p.channel.SetChannelLength(clUser);
    EXPECT_EQ(p.channel.ChannelLength(), clUser);
    p.channel.SetTyp("{83B21312-1B3E-407C-A61C-C3964840D82C}");
    // Not a full identifier, yet it must come back unchanged: the text is stored as given.
    p.channel.SetScrew("{S}");
    p.channel.SetAnkeranzahl(3);
    p.channel.SetEinzelSchiene(true);
    EXPECT_EQ(p.channel.Typ(), "{83B21312-1B3E-407C-A61C-C3964840D82C}");
    EXPECT_EQ(p.channel.Screw(), "{S}");
    EXPECT_EQ(p.channel.Ankeranzahl(), 3);
    EXPECT_TRUE(p.channel.EinzelSchiene());
    // Setting a number of anchors does not mark it as entered by the user; that flag is separate
    // and still false after SetAnkeranzahl(3).
    EXPECT_FALSE(p.channel.UserAnkeranzahl());
}

// ---- arrangements

TEST(ChannelLoads, ChangingTheLoadTypeWipesTheLoadsButKeepsTheNodeValues) {
    PositionLike p;
    p.loads.SetLoadType(ltnonregular);
    // Valid only until the next SetLoadType. After that LoadList answers an object of another
    // class, so the test fetches its pointer again.
    auto* free = static_cast<TLoadNonRegular*>(p.loads.LoadList());
    // The free list starts with one load, so four more make the five nodes asserted below.
    for (int i = 0; i < 4; ++i) free->NewLoad();
    for (int i = 0; i < free->Count(); ++i) free->GetLoad(i)->SetNg(5);
    free->SetToleranz(50);
    ASSERT_EQ(p.LoadsNode()->ChildList()->Count(), 5);

    p.loads.SetLoadType(ltRegular);
    auto* regular = dynamic_cast<TLoadRegular*>(p.loads.LoadList());
    ASSERT_NE(regular, nullptr);
    regular->SetDistanceLoads(100);
    // Stored on the loads node like the distance, and therefore expected to outlive the next
    // change of arrangement.
    regular->SetNumberOfLoads(2);

    p.loads.SetLoadType(ltPair);
    ASSERT_NE(dynamic_cast<TLoadPair*>(p.loads.LoadList()), nullptr);
    ASSERT_EQ(p.LoadsNode()->ChildList()->Count(), 1);
    EXPECT_EQ(p.loads.LoadList()->Count(), 1);
    // The one load left is a new one: had the first of the five been kept, it would read 5.
    EXPECT_EQ(p.FirstLoad()->Ng(), 0.0);
    // The tolerance has lived through two changes, from free to regular and from regular to pair,
    // though neither of these lists uses it in this test.
    EXPECT_EQ(Stored(p.LoadsNode(), 102), 50);   // Toleranz
    EXPECT_EQ(Stored(p.LoadsNode(), 100), 100);  // DistanceLoads
    EXPECT_EQ(Stored(p.LoadsNode(), 4), ltPair);
    // The number of loads is kept as a byte, so it is read with the byte accessor. Starting from 0
    // makes sure that the 2 comes from the property.
    uint8_t number = 0;
    GetShortProp_Byte(p.LoadsNode(), 101, number);
    EXPECT_EQ(number, 2);
}

class ChannelLoadsSameTypeTest : public ::testing::TestWithParam<TLoadType> {};

// Writing the arrangement in force again (as re-storing every property of an opened project
// does) keeps every load node and its values.
TEST_P(ChannelLoadsSameTypeTest, WritingTheArrangementInForceKeepsTheLoads) {
    PositionLike p;
    p.loads.SetLoadType(GetParam());
    TLoadList* list = p.loads.LoadList();
    // Gives the free list a second load, so that the order of several loads is checked as well.
    if (auto* free = dynamic_cast<TLoadNonRegular*>(list)) free->NewLoad();
    // A bracket list starts empty; without this load the loops below would have nothing to
    // compare.
    if (auto* bracket = dynamic_cast<TLoadBracket*>(list)) bracket->NewLoad();
    // Each load gets its own value, 7, 8 and so on, so loads that were swapped or made anew would
    // show.
    for (int i = 0; i < list->Count(); ++i) list->GetLoad(i)->SetNg(7 + i);
    const int nodes = p.LoadsNode()->ChildList()->Count();
    // Guards against a test that passes because there are no loads to look at.
    ASSERT_GT(nodes, 0);

    p.loads.SetLoadType(GetParam());
    // The list object itself must be the same one, so pointers to it that were taken before the
    // repeated write remain usable.
    EXPECT_EQ(p.loads.LoadList(), list);
    ASSERT_EQ(p.LoadsNode()->ChildList()->Count(), nodes);
    for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->GetLoad(i)->Ng(), 7 + i);
}

// With no name function given, gtest numbers these tests 0 to 4 in the order of the list.
INSTANTIATE_TEST_SUITE_P(ChannelLoads, ChannelLoadsSameTypeTest,
                         ::testing::Values(ltSingle, ltPair, ltRegular, ltnonregular, ltBracket));

// ---- the load a load point stands for

struct LoadForCase {
    // Must already be a valid test name: this suite hands it to gtest unchanged instead of going
    // through CaseNamer, so a space would be refused.
    const char* name;
    TLoadType type;
    // Counts load points from 0. A point is not the same as a stored load: a regular arrangement
    // has many points but one load.
    int index;
    int expected;  // the list's index of the load answered; -1: none
};

class ChannelLoadsLoadForTest : public ::testing::TestWithParam<LoadForCase> {};

// Three user-defined loads, or one bracket load, stored beside the arrangements of one load.
TEST_P(ChannelLoadsLoadForTest, AnswersTheLoadThePointStandsFor) {
    const LoadForCase& c = GetParam();
    PositionLike p;
    p.loads.SetLoadType(c.type);
    TLoadList* list = p.loads.LoadList();
    // Loops on the count because the list already holds one load; two are added to reach three.
    if (auto* free = dynamic_cast<TLoadNonRegular*>(list))
        while (free->Count() < 3) free->NewLoad();
    // With a load present, the null expected for brackets comes from the arrangement and not from
    // an empty list.
    if (auto* bracket = dynamic_cast<TLoadBracket*>(list)) bracket->NewLoad();
    // Compares pointers, so the answer has to be the very object in the list and not an equal
    // copy.
    EXPECT_EQ(p.loads.LoadFor(c.index), c.expected < 0 ? nullptr : list->GetLoad(c.expected));
}

// For the free list, index 2 is the last of three loads and 3 the first one past the end. The
// other arrangements of one load answer it for points well beyond index 0.
INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, ChannelLoadsLoadForTest,
    ::testing::Values(LoadForCase{"a_single_load_for_every_point", ltSingle, 2, 0},
                      LoadForCase{"the_pairs_one_load_for_its_second_point", ltPair, 1, 0},
                      LoadForCase{"the_regular_loads_one_load_for_their_sixth_point", ltRegular, 5, 0},
                      LoadForCase{"a_user_defined_list_its_indexed_load", ltnonregular, 2, 2},
                      LoadForCase{"a_user_defined_list_none_past_its_end", ltnonregular, 3, -1},
                      LoadForCase{"bracket_loads_none", ltBracket, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bracket arrangement differs from the free list here: choosing it creates no load, and Clear
// brings it back to that state. The views and the child nodes have to be counted together, since
// each NewLoad adds one of both.
TEST(ChannelLoads, ABracketListStartsEmpty) {
    PositionLike p;
    p.loads.SetLoadType(ltBracket);
    auto* bracket = static_cast<TLoadBracket*>(p.loads.LoadList());
    EXPECT_EQ(bracket->Count(), 0);
    EXPECT_EQ(p.LoadsNode()->ChildList()->Count(), 0);
    bracket->NewLoad()->SetNdesign(1);
    bracket->NewLoad()->SetNdesign(2);
    EXPECT_EQ(p.LoadsNode()->ChildList()->Count(), 2);
    bracket->Clear();
    EXPECT_EQ(bracket->Count(), 0);
    EXPECT_EQ(p.LoadsNode()->ChildList()->Count(), 0);
    // An index past the end gives null instead of a load, so callers have to check before they
    // dereference.
    EXPECT_EQ(bracket->GetLoad(0), nullptr);
}

TEST(ChannelLoads, APairOverThreeLoadNodesViewsTheFirst) {
    PositionLike p;
    TUniversalList* children = p.LoadsNode()->ChildList();
    children->NewItem(nullptr, 0, "Load");
    children->NewItem(nullptr, 0, "Load");
    // Written directly to the node, because SetLoadType would wipe the three loads this test
    // needs. Initialize then reads the arrangement from the node, as when stored data is opened.
    SetShortProp_LongInt(p.LoadsNode(), ltPair, 4);
    p.loads.Initialize(p.LoadsNode());
    // Binding must leave the surplus nodes in the tree, even though the pair shows just one of
    // them.
    ASSERT_EQ(children->Count(), 3);
    ASSERT_EQ(p.loads.LoadList()->Count(), 1);
    EXPECT_EQ(p.FirstLoad()->UO(), children->GetItem(0));
}

TEST(ChannelLoads, AFreeListKeepsAtLeastOneLoadAndRemovesByNode) {
    PositionLike p;
    p.loads.SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(p.loads.LoadList());
    ASSERT_EQ(free->Count(), 1);  // an empty free list gets one load
    TLoad* second = free->NewLoad();
    second->Setx(80);
    EXPECT_EQ(second->UO()->Name(), "Load");
    EXPECT_EQ(second->Parent(), &p.loads);
    // Takes the load to remove, not its index. The node goes with it and `second` moves up to
    // index 0, which the x of 80 confirms.
    free->RemoveLoad(free->GetLoad(0));
    ASSERT_EQ(free->Count(), 1);
    EXPECT_DOUBLE_EQ(free->GetLoad(0)->x(), 80);
    EXPECT_EQ(p.LoadsNode()->ChildList()->Count(), 1);
    // Clear does empty the list, down to 0 loads and 0 nodes. The one load a free list starts with
    // is made when the arrangement is set up and is not put back here; the query tests below
    // depend on that.
    free->Clear();
    EXPECT_EQ(free->Count(), 0);
    EXPECT_EQ(p.LoadsNode()->ChildList()->Count(), 0);
}

// The loads are entered as 12, 4 and 8 in, and must come out as 4, 8 and 12. The comparison uses
// the mode's own unit.
TEST(ChannelLoads, SortAbstandOrdersNodesAndViewsByPosition) {
    PositionLike p(pmUSA_imperial);
    p.loads.SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(p.loads.LoadList());
    free->GetLoad(0)->Setx(12);  // 300 mm
    free->NewLoad()->Setx(4);    // 100 mm
    free->NewLoad()->Setx(8);    // 200 mm
    free->SortAbstand();
    ASSERT_EQ(free->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(free->GetLoad(i)->x(), 4.0 * (i + 1));
        // Views and nodes must be reordered together. If only one of them were sorted, index i
        // would mean one load in the list and another in the tree.
        EXPECT_EQ(free->GetLoad(i)->UO(), p.LoadsNode()->ChildList()->GetItem(i));
    }
}

// ---- design-value helpers

struct DesignValueCase {
    std::string name;
    double g, q, design;  // permanent, variable and design value of one component
    // Handed to the helpers as arguments. The factors stored on the loads node are not set in this
    // test and read 0, so the results can come only from these two.
    double gammag, gammaq;
    bool bemessungslasten;
    double expected;
};

class LoadDesignValueTest : public ::testing::TestWithParam<DesignValueCase> {};

// The three components get the same numbers and must give the same result, so a helper that reads
// another component's formula or flag wrongly shows up beside the two others.
TEST_P(LoadDesignValueTest, AllThreeComponentsFollowTheInput) {
    const DesignValueCase& c = GetParam();
    PositionLike p;
    TLoad& l = *p.FirstLoad();
    l.SetNg(c.g);
    l.SetNq(c.q);
    l.SetNdesign(c.design);
    l.SetVxg(c.g);
    l.SetVxq(c.q);
    l.SetVxdesign(c.design);
    l.SetVyg(c.g);
    l.SetVyq(c.q);
    l.SetVydesign(c.design);
    EXPECT_DOUBLE_EQ(l.Nd(c.gammag, c.gammaq, c.bemessungslasten), c.expected);
    EXPECT_DOUBLE_EQ(l.Vxd(c.gammag, c.gammaq, c.bemessungslasten), c.expected);
    EXPECT_DOUBLE_EQ(l.Vyd(c.gammag, c.gammaq, c.bemessungslasten), c.expected);
}

// The design value 99 is far from the 19.5 computed from the parts, so taking the wrong branch
// cannot pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, LoadDesignValueTest,
    ::testing::Values(
        // 10 × 1.35 + 4 × 1.5 = 13.5 + 6 = 19.5
        DesignValueCase{"characteristic 10 and 4", 10, 4, 99, 1.35, 1.5, false, 19.5},
        DesignValueCase{"design input takes the design value", 10, 4, 99, 1.35, 1.5, true, 99},
        // -8 × 1.2 + 2 × 1.6 = -9.6 + 3.2 = -6.4
        DesignValueCase{"characteristic with opposite signs", -8, 2, 0, 1.2, 1.6, false, -6.4}),
    CaseNamer{});

struct OmegaCase {
    std::string name;
    // The design value already contains the earthquake part. The helper takes it out once and adds
    // it back multiplied by omega.
    double design, seismic, omega;
    // Decided by the caller and passed in; the helper does not compare the two values itself. With
    // false the design value is returned as it is.
    bool above20;
    double expected;
};

class LoadOmegaTest : public ::testing::TestWithParam<OmegaCase> {};

TEST_P(LoadOmegaTest, AmplifiesTheEarthquakePartOnlyWhenAsked) {
    const OmegaCase& c = GetParam();
    // A US mode is needed because the earthquake parts read 0 in Europe, and each row would then
    // give the plain design value.
    PositionLike p(pmUSA_metric);
    TLoad& l = *p.FirstLoad();
    l.SetNdesign(c.design);
    l.SetNue(c.seismic);
    l.SetVxdesign(c.design);
    l.SetVuex(c.seismic);
    l.SetVydesign(c.design);
    l.SetVuey(c.seismic);
    EXPECT_DOUBLE_EQ(l.GetNOmega(c.omega, c.above20), c.expected);
    EXPECT_DOUBLE_EQ(l.GetVxOmega(c.omega, c.above20), c.expected);
    EXPECT_DOUBLE_EQ(l.GetVyOmega(c.omega, c.above20), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ChannelLoads, LoadOmegaTest,
                         ::testing::Values(
                             // 10 - 3 + 3 × 2.5 = 14.5
                             OmegaCase{"above 20 percent", 10, 3, 2.5, true, 14.5},
                             OmegaCase{"not above 20 percent", 10, 3, 2.5, false, 10},
                             // -10 - (-3) + (-3) × 2.5 = -14.5
                             OmegaCase{"negative direction", -10, -3, 2.5, true, -14.5}),
                         CaseNamer{});

TEST(ChannelLoads, OmegaInEuropeHasNoEarthquakePart) {
    PositionLike p(pmUSA_metric);
    p.FirstLoad()->SetNdesign(10);
    p.FirstLoad()->SetNue(3);
    // The stored 3 is still there, but Europe has no tag to read it from. In US metric the same
    // call would give 10 - 3 + 3 × 2.5 = 14.5.
    p.settings.SetBemessungsverfahren(pmEurope);
    EXPECT_DOUBLE_EQ(p.FirstLoad()->GetNOmega(2.5, true), 10);  // Nue reads 0: 10 - 0 + 0
}

// ---- list queries

struct QueryLoad {
    // Permanent, variable and design value, first for x and then for y. The rows below are filled
    // by position, so this order matters.
    double vxg, vxq, vxd, vyg, vyq, vyd;
};

struct QueryCase {
    std::string name;
    std::vector<QueryLoad> loads;
    bool bemessungslasten;
    // The first flag is about the x values of a load in either direction, the other two about the
    // sign of its y values.
    bool laengs, positive, negative;
};

class LoadListQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(LoadListQueryTest, AnyLoadDecides) {
    const QueryCase& c = GetParam();
    PositionLike p;
    p.loads.SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(p.loads.LoadList());
    // Removes the load the arrangement came with. Otherwise the row without loads would test a
    // list of one zero load.
    free->Clear();
    for (const QueryLoad& q : c.loads) {
        TLoad* l = free->NewLoad();
        l->SetVxg(q.vxg);
        l->SetVxq(q.vxq);
        l->SetVxdesign(q.vxd);
        l->SetVyg(q.vyg);
        l->SetVyq(q.vyq);
        l->SetVydesign(q.vyd);
    }
    EXPECT_EQ(free->HasLaengslast(c.bemessungslasten), c.laengs);
    EXPECT_EQ(free->HasPositiveQuerlast(c.bemessungslasten), c.positive);
    EXPECT_EQ(free->HasNegativeQuerlast(c.bemessungslasten), c.negative);
}

// With characteristic input the permanent and variable parts are judged one by one, not by their
// sum: -1 and 2 answer yes to both signs, while the sum of 1 would be positive only. With design
// input the parts are ignored, so 5 and 5 in x beside a design value of 0 is no load.
INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, LoadListQueryTest,
    ::testing::Values(
        QueryCase{"no loads", {}, true, false, false, false},
        QueryCase{"design input reads the design values", {{5, 5, 0, 5, 0, -2}}, true, false, false, true},
        QueryCase{"characteristic input reads the parts", {{0, 3, 9, 0, 4, -2}}, false, true, true, false},
        QueryCase{
            "one of two loads suffices", {{0, 0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 1}}, true, true, true, false},
        QueryCase{"below the zero tolerance", {{0, 0, 1e-13, 0, 0, 1e-13}}, true, false, false, false},
        QueryCase{"mixed characteristic signs", {{0, 0, 0, -1, 2, 0}}, false, false, true, true}),
    CaseNamer{});

struct SeismicShareCase {
    std::string name;
    double design, seismic;
    bool expected;
};

class LoadSeismicShareTest : public ::testing::TestWithParam<SeismicShareCase> {};

// The share is judged by magnitude: loads towards the negative direction have negative design
// and earthquake values and must be judged as their mirror image.
TEST_P(LoadSeismicShareTest, ComparesMagnitudes) {
    const SeismicShareCase& c = GetParam();
    // The earthquake values can be read back only in a US mode; the metric one also keeps the
    // numbers free of conversion.
    PositionLike p(pmUSA_metric);
    TLoad& l = *p.FirstLoad();
    l.SetNdesign(c.design);
    l.SetNue(c.seismic);
    l.SetVxdesign(c.design);
    l.SetVuex(c.seismic);
    l.SetVydesign(c.design);
    l.SetVuey(c.seismic);
    // The queries are called through a const reference, so they have to stay const members.
    const TLoadList& list = *p.loads.LoadList();
    EXPECT_EQ(list.HasNueAbout20Persent(), c.expected);
    EXPECT_EQ(list.HasVuexAbout20Percent(), c.expected);
    EXPECT_EQ(list.HasVueyAbout20Percent(), c.expected);
}

// The limit itself does not count: exactly 20 percent answers no. With a design value of 0 there
// is no division, just 1 > 0, which answers yes.
INSTANTIATE_TEST_SUITE_P(ChannelLoads, LoadSeismicShareTest,
                         ::testing::Values(
                             // 0.2 × 10 = 2: 2 is not above it, 2.1 is
                             SeismicShareCase{"2 of 10", 10, 2, false},
                             SeismicShareCase{"2.1 of 10", 10, 2.1, true},
                             // |-2.1| > 0.2 × |-10| = 2
                             SeismicShareCase{"minus 2.1 of minus 10", -10, -2.1, true},
                             SeismicShareCase{"minus 2 of minus 10", -10, -2, false},
                             // no earthquake part: never above 20 %, whatever the sign
                             SeismicShareCase{"0 of minus 10", -10, 0, false},
                             // 0.2 × 0 = 0 < 1
                             SeismicShareCase{"1 of 0", 0, 1, true}),
                         CaseNamer{});

// In US metric the share is 1 > 0.2 × 1, so the load counts. After the switch to Europe Vuex reads
// 0, and both answers turn to no although the property is still stored.
TEST(ChannelLoads, SeismicQueriesAreEmptyInEurope) {
    PositionLike p(pmUSA_metric);
    p.FirstLoad()->SetVxdesign(1);
    p.FirstLoad()->SetVuex(1);
    EXPECT_TRUE(p.loads.LoadList()->HasLaengslastSeismic());
    p.settings.SetBemessungsverfahren(pmEurope);
    EXPECT_FALSE(p.loads.LoadList()->HasLaengslastSeismic());
    EXPECT_FALSE(p.loads.LoadList()->HasVuexAbout20Percent());
}

// ---- edges, fire texts

struct EdgeCase {
    std::string name;
    bool bemessungslasten;
    // The permanent part is there to be ignored. One row gives it the opposite sign, -3 against a
    // design value of 5, and the edge must follow the 5.
    double vyg, vyd;
    bool c11, c12;
};

class LoadsEdgeDirectionTest : public ::testing::TestWithParam<EdgeCase> {};

// The design value decides, also when the loads are given as characteristic values.
TEST_P(LoadsEdgeDirectionTest, FollowsTheTransverseDesignLoad) {
    const EdgeCase& c = GetParam();
    PositionLike p;
    p.loads.SetBemessungslasten(c.bemessungslasten);
    p.FirstLoad()->SetVyg(c.vyg);
    p.FirstLoad()->SetVydesign(c.vyd);
    // A positive design value points to c11, a negative one to c12, and 0 to neither.
    EXPECT_EQ(p.loads.HasLoadsRichtungBauteilrand(brC11), c.c11);
    EXPECT_EQ(p.loads.HasLoadsRichtungBauteilrand(brC12), c.c12);
    // The transverse load of these rows concerns the first pair of edges; the second pair must
    // answer no whatever its sign.
    EXPECT_FALSE(p.loads.HasLoadsRichtungBauteilrand(brC21));
    EXPECT_FALSE(p.loads.HasLoadsRichtungBauteilrand(brC22));
}

INSTANTIATE_TEST_SUITE_P(
    ChannelLoads, LoadsEdgeDirectionTest,
    ::testing::Values(EdgeCase{"design towards c11", true, 0, 5, true, false},
                      EdgeCase{"design towards c12", true, 0, -5, false, true},
                      EdgeCase{"design without shear", true, 3, 0, false, false},
                      EdgeCase{"characteristic input, design value decides", false, -3, 5, true, false},
                      EdgeCase{"characteristic input without design value", false, -3, 0, false, false}),
    CaseNamer{});

// This object has neither parent nor node, so there is no list yet. The edge query has to check
// for that instead of reaching into a null list.
TEST(ChannelLoads, NoEdgeWithoutALoadList) {
    TChannelLoads unbound;
    EXPECT_FALSE(unbound.HasLoadsRichtungBauteilrand(brC11));
    EXPECT_EQ(unbound.LoadList(), nullptr);
}

TEST(ChannelLoads, FireTexts) {
    struct Texts : ITextProvider {
        std::string GetRes(int id) const override {
            // Other ids give an empty text, so asking for a wrong resource shows up as a failed
            // comparison. It also means that "R30" to "R120" cannot come from this provider.
            return id == 20000016 ? "Einseitig" : id == 20000017 ? "Mehrseitig" : "";
        }
    } texts;
    // The provider is registered by address and lives on this test's stack, so it has to be
    // removed again before the function ends.
    SetTextProvider(&texts);
    PositionLike p;
    const std::pair<TFeuerwiderstandsdauer, const char*> durations[] = {
        {fwdNone, ""}, {fwdR30, "R30"}, {fwdR60, "R60"}, {fwdR90, "R90"}, {fwdR120, "R120"}};
    for (const auto& [d, text] : durations) {
        p.loads.SetFeuerwiderstandsdauer(d);
        EXPECT_EQ(p.loads.FeuerwiderstandsdauerToString(), text);
    }
    const std::pair<TBeflammungsrichtung, const char*> sides[] = {
        {brEinseitig, "Einseitig"}, {brDreiseitig, ""}, {brVierseitig, ""}, {brMehrseitig, "Mehrseitig"}};
    // The three-sided and four-sided values are valid but have no text, so an empty result does
    // not mean that the value is unknown.
    for (const auto& [b, text] : sides) {
        p.loads.SetBeflammungsrichtung(b);
        EXPECT_EQ(p.loads.BeflammungsrichtungToString(), text);
    }
    // The registration is shared by the tests of the program. The loops use EXPECT, which carries
    // on after a failure, so this line is still reached.
    SetTextProvider(nullptr);
}

}  // namespace

// A new loads node has no load yet; binding it creates the single load without reporting an
// index error (which the program would show as a message box, and the calculation library
// takes as a failed call).
TEST(ChannelLoadsBinding, AnEmptyLoadsNodeBindsWithoutAMessage) {
    std::vector<std::string> messages;
    // The sink replaces the message box: it collects the text and answers as if OK had been
    // pressed. Setting it returns the one before, which is kept to be restored.
    TUniListMessageSink previous = SetUniListMessageSink([&](const std::string& m, TMsgDlgType, unsigned, int) {
        messages.push_back(m);
        return static_cast<int>(mrOk);
    });
    // The constructor is the step under test, so the sink must be in place before this line.
    PositionLike p;
    // Restored before the checks, because the lambda refers to the local `messages` and must not
    // stay installed after the test.
    SetUniListMessageSink(previous);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(p.FirstLoad(), nullptr);
}

}  // namespace channel_loads_test
