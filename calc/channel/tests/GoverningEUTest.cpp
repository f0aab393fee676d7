// The governing load position chosen from plain records must be the one the stored tree gives
// (TLaststellungList::GetMaxLaststellung), ties included: every record written as tree objects
// and the model's own rules run on them.

#include <gtest/gtest.h>

#include <random>

#include "ChannelTestSupport.h"
#include "GoverningEU.h"
#include "LoadPositionWriter.h"
#include "LoadPositions.h"
#include "VerificationChainEU.h"

namespace governing_eu_test {

namespace {

// Utilisations from a small set, so that ties and the interaction thresholds come up often.
struct RandomOutcomes {
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated. One
    // object is carried through the rounds, which makes the positions differ from round to round.
    std::mt19937 rng{12345};
    // An unwritten check keeps Eta 0 and counts as not performed, whatever the table would have
    // given. It uses up one random draw, a written one three, so a change to the draws here shifts
    // the outcomes of the checks filled after it.
    void Fill(TCheckOutcome& c) {
        // The value 104 lies between the two limits of the suite: it is over 100 but under 105, so
        // the same outcome falls on different sides depending on the case.
        static const double kEtas[] = {0, 10, 19.5, 20, 50, 80, 100, 104, 110, 999};
        c.Written = rng() % 4 != 0;
        c.Eta = c.Written ? kEtas[rng() % 10] : 0;
        // A written check may still be unperformed while it carries a nonzero Eta. This
        // combination shows whether both sides look at Gefuehrt and not just at the number.
        c.Gefuehrt = c.Written && rng() % 3 != 0;
    }
};

// Two loads and three anchors let the largest value come from different places within a position.
// The outcomes are drawn independently, with no mechanics behind them, so combinations arise that
// a calculation would hardly give.
TLoadPositionEU RandomLoadPosition(RandomOutcomes& r) {
    TLoadPositionEU lp;
    lp.designLoads.resize(2);
    lp.anchors.resize(3);
    for (TDesignLoadRecordEU& d : lp.designLoads) {
        // The checks carry different value types, and a braced list in a range-for needs one
        // element type. The casts to the common base TCheckOutcome provide it; a check added to
        // the records has to be added here too, or it stays at its default and goes untested.
        for (TCheckOutcome* c :
             {static_cast<TCheckOutcome*>(&d.ZugProfilschenkel), static_cast<TCheckOutcome*>(&d.ZugSchraube),
              static_cast<TCheckOutcome*>(&d.ZugBiegungSchiene),
              static_cast<TCheckOutcome*>(&d.QuerySchraube),
              static_cast<TCheckOutcome*>(&d.QuerYProfilschenkel),
              static_cast<TCheckOutcome*>(&d.QuerYMitHebelarm), static_cast<TCheckOutcome*>(&d.QuerxSchraube),
              static_cast<TCheckOutcome*>(&d.QuerXProfilschenkel),
              static_cast<TCheckOutcome*>(&d.QuerxMitHebelarm)})
            r.Fill(*c);
    }
    // The anchor checks are filled separately from those of the loads because the score reports
    // the anchor part on its own, and that part decides ties.
    for (TAnchorRecordEU& a : lp.anchors) {
        for (TCheckOutcome* c :
             {static_cast<TCheckOutcome*>(&a.ZugAnker), static_cast<TCheckOutcome*>(&a.ZugAnkerSchiene),
              static_cast<TCheckOutcome*>(&a.ZugHerausziehen),
              static_cast<TCheckOutcome*>(&a.ZugBetonausbruch),
              static_cast<TCheckOutcome*>(&a.ZugZusatzbewehrung),
              static_cast<TCheckOutcome*>(&a.ZugVerbundbewehrung),
              static_cast<TCheckOutcome*>(&a.QuerXAnkerSchiene),
              static_cast<TCheckOutcome*>(&a.QuerYAnkerSchiene), static_cast<TCheckOutcome*>(&a.QuerPryOut),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch1_1),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch1_2),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch2_1),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch2_2),
              static_cast<TCheckOutcome*>(&a.QuerZusatzbewehrung),
              static_cast<TCheckOutcome*>(&a.QuerVerbundversagen),
              static_cast<TCheckOutcome*>(&a.QuerTolvar_Veda),
              static_cast<TCheckOutcome*>(&a.QuerTolvar_Ved)})
            r.Fill(*c);
    }
    // These two outcomes belong to the position as a whole, not to a load or an anchor, so they
    // take part in the comparison without an anchor or load index.
    r.Fill(lp.Dynamic);
    r.Fill(lp.BetonDruckSpannung);
    return lp;
}

// The rule set and the limit are passed unchanged to the plain functions and to the model, so both
// sides judge by the same terms.
struct Case {
    TBemessungsvorschrift bv;
    int limit;
};

class GoverningChoice : public testing::TestWithParam<Case> {};

// Utilisations are compared first, position by position, and the choice afterwards. A failure
// therefore shows whether the score or the rule for choosing among scores differs.
TEST_P(GoverningChoice, PlainChoiceIsTheTreeChoice) {
    const Case c = GetParam();
    RandomOutcomes r;
    for (int round = 0; round < 60; ++round) {
        // A new tree for each round keeps the index in scores equal to the index in the list of
        // load positions; the last comparison relies on that.
        TTestPosition fixture(300, 1, {kTestRailGUID});
        TResult& result = *fixture.position->Results().Items(0);
        std::vector<TLoadPositionScore> scores;
        // The number of positions runs from 1 to 7 and starts again: round 0 has one, round 6 has
        // seven, round 7 has one. A single position covers the choice without competition.
        const int count = 1 + round % 7;
        for (int k = 0; k < count; ++k) {
            const TLoadPositionEU lp = RandomLoadPosition(r);
            scores.push_back(ScoreLoadPositionEU(lp, c.bv, true, c.limit));
            TLaststellungEU* written = AppendLoadPositionEU(lp, result.Laststellungslist());
            ASSERT_NE(written, nullptr);
            EXPECT_DOUBLE_EQ(written->GetMaxAuslastung(c.bv, true, c.limit), scores.back().max);
            EXPECT_DOUBLE_EQ(written->GetMaxAuslastungAnkerlasten(c.bv, c.limit), scores.back().anchors);
        }
        const TLaststellungList& list = result.Laststellungslist();
        const TCustomLaststellung* treeChoice = list.GetMaxLaststellung(c.bv, true, c.limit);
        ASSERT_NE(treeChoice, nullptr);
        // Pointers are compared, not utilisations. With tied positions the values would agree even
        // if the two sides had picked different ones.
        EXPECT_EQ(list.Items(ChooseGoverning(scores)), treeChoice) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSetsAndLimits, GoverningChoice,
                         testing::Values(Case{bvCEN, 100}, Case{bvETAG, 100}, Case{bvCEN, 105}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // The suffix is built from letters, digits and underscores, as
                             // GoogleTest requires, and has to be unique: the three cases become
                             // CEN_limit100, ETAG_limit100 and CEN_limit105.
                             return std::string(info.param.bv == bvCEN ? "CEN" : "ETAG") + "_limit" +
                                    std::to_string(info.param.limit);
                         });

// A real sweep: a pair of loads over the reference channel, every load position calculated,
// written into the tree and chosen by the model; symmetric positions tie.
TEST(GoverningChoice, CalculatedSweepChoosesAsTheTree) {
    TChannelInputs in = ReferenceInputs();
    in.hasC2_1 = true;
    in.C2_1 = 60;
    TLoadArrangement pair;
    pair.kind = TLoadArrangement::Kind::Pair;
    pair.distance = 60;
    TLoadArrangement::TLoadValues v;
    v.Nd = 6;
    pair.loads.push_back(v);
    TLoadGroup group;
    // The group has to be built before the sweep, since its start, end and deltaXOffset come from
    // this call. A failure ends the test here, before an unusable range is swept.
    ASSERT_TRUE(BuildLoadGroup(pair, in.L, in.rail.Schienenueberstand, group));
    TTestPosition fixture(300, 1, {kTestRailGUID});
    TResult& result = *fixture.position->Results().Items(0);
    std::vector<TLoadPositionScore> scores;
    // Score and tree entry are added in the same pass, which keeps their indices equal. The loads
    // must be placed before the calculation, and the calculation must be done before scoring and
    // writing.
    for (double s : SweepStarts(group.start, group.end, 5.0)) {
        TLoadPositionEU lp;
        lp.DeltaX = s + group.deltaXOffset;
        PlaceGroup(group, s, lp.designLoads);
        CalculateLoadPositionEU(in, lp);
        scores.push_back(ScoreLoadPositionEU(lp, bvCEN, true, 100));
        AppendLoadPositionEU(lp, result.Laststellungslist());
    }
    // The fixed count makes sure that the sweep really ran over its range; with few or no
    // positions the comparison below would say little.
    ASSERT_EQ(scores.size(), 39u);
    const TLaststellungList& list = result.Laststellungslist();
    EXPECT_EQ(list.Items(ChooseGoverning(scores)), list.GetMaxLaststellung(bvCEN, true, 100));
}

// Each pair is the overall utilisation followed by the anchor part. In the first list all have 50,
// so 30 beats 10, and index 1 stays ahead of the equal index 2.
TEST(GoverningChoice, TiesGoToTheGreaterAnchorPartThenTheEarlier) {
    EXPECT_EQ(ChooseGoverning({{50, 10}, {50, 30}, {50, 30}}), 1);
    EXPECT_EQ(ChooseGoverning({{50, 30}, {50, 30}}), 0);
    // The overall value comes first: 60 wins over 50 although its anchor part is 0 against 30.
    EXPECT_EQ(ChooseGoverning({{50, 30}, {60, 0}}), 1);
    // An empty list gives -1, which a caller must check before using the result as an index.
    EXPECT_EQ(ChooseGoverning({}), -1);
}

}  // namespace

}  // namespace governing_eu_test
