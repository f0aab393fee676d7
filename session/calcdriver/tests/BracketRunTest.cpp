// A bracket position through the driver with the real channel library, which loads the real
// bracket library from its own folder: the bolt forces become the channel loads, the channel is
// calculated with them, and the overview shows one load point per bolt.

#include <gtest/gtest.h>

#include "CalcDriver.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "GetResources.h"
#include "GoverningRail.h"
#include "PraxorDB.h"
#include "ResultTreeBuilder.h"

namespace bracket_run_test {

namespace {

// A general bracket on a 1000 mm VC 38/17 in a 300 mm slab, pulled centrally with N = 5 kN
// (entered as -5) through two bolts at x = 40 and 200 from the bracket's start at 400 mm.
void MakeBracketPosition(TPosition& position) {
    position.Channel().SetLaenge(1000);
    position.Geometry().SetChannelPosition(cpGeneralBracket);
    position.Loads().SetLoadType(ltBracket);
    position.Loads().SetBemessungslasten(true);
    TBracket& b = position.Bracket();
    b.Setb(240);
    b.Setd(300);
    b.SetUe(50);
    b.Sety1(150);  // r = y1 + d/2 - d = 0: no bending across the plate
    b.SetstartX(400);
    for (double x : {40.0, 200.0}) b.BracketScrewPositions()->NewItem()->Setx(x);
    b.Setx1(120);  // the bolts' centre: the load acts centrally
    b.SetN(-5);
}

TEST(BracketRun, RealLibrariesCalculateTheBracketPosition) {
    TGetResources texts(lseng);
    SetTextProvider(&texts);
    TCalcTestPosition fixture(1000, 0, {kVC3817GUID});
    TPosition& position = *fixture.position;
    MakeBracketPosition(position);

    std::mutex lock;
    TCalcOutcome outcome =
        RunCalcJob(PrepareCalcJob(position, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(ApplyCalcOutcome(position, outcome), 0);

    // Two bolts share the central 5 kN equally: 2.5 kN each, at startX + x = 440 and 600 mm.
    const TLoadList& loads = *position.Loads().LoadList();
    ASSERT_EQ(loads.Count(), 2);
    EXPECT_DOUBLE_EQ(loads.GetLoad(0)->x(), 440);
    EXPECT_DOUBLE_EQ(loads.GetLoad(1)->x(), 600);
    EXPECT_DOUBLE_EQ(loads.GetLoad(0)->Ndesign(), 2.5);
    EXPECT_DOUBLE_EQ(loads.GetLoad(1)->Ndesign(), 2.5);

    ASSERT_EQ(position.Results().Count(), 1);
    const TResult& result = *position.Results().Items(0);
    EXPECT_EQ(result.ErrorValue(), 0);
    ASSERT_GT(result.Laststellungslist().Count(), 0);
    const TCustomLaststellung& lp = *result.Laststellungslist().GetMaxLaststellung(bvCEN, true, 100);
    double sum = 0;
    for (int i = 0; i < lp.Ankerlasten().Count(); ++i) sum += lp.Ankerlasten().Items(i)->Nd();
    EXPECT_NEAR(sum, 5, 1e-9);  // equilibrium: the anchors carry both bolt loads
    EXPECT_EQ(lp.Bemessungslasten().Count(), 2);
    // 5 kN on a VC 38/17 stays below 100 %: the channel governs
    EXPECT_EQ(GoverningRailGUID(position, "{previous}", 100), kVC3817GUID);

    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    rails.Initialize(GetDataDir() + "VRails.db");
    lengths.Initialize(GetDataDir() + "VRailsLength.db");
    TResultTreeSource source;
    source.position = &position;
    source.rails = &rails;
    source.railLengths = &lengths;
    TResultRow root;
    BuildChannelList(root, source, kVC3817GUID);
    const TResultRow& points = *root.Child(0)->Child(1);
    ASSERT_EQ(points.ChildCount(), 2);
    EXPECT_EQ(points.Child(1)->Data.Bezeichnung, "Load point 2");
    SetTextProvider(nullptr);
}

}  // namespace

}  // namespace bracket_run_test
