// The utilisation of a US load position from plain records must be the one the stored tree
// gives (the model's US interaction rules, two alternatives per steel part): random outcomes,
// exponents and actions written as tree objects and the model's own rules run on them.

#include <gtest/gtest.h>

#include <random>

#include "ChannelTestSupport.h"
#include "GoverningUS.h"
#include "LoadPositionWriterUS.h"
#include "Results.h"

namespace governing_us_test {

namespace {

// The seed is fixed so that a reported round can be reproduced by running the test again.
struct RandomOutcomesUS {
    std::mt19937 rng{4711};
    void Fill(TCheckOutcome& c) {
        static const double kEtas[] = {0, 10, 19.5, 20, 50, 80, 100, 104, 110, 999};
        c.Written = rng() % 4 != 0;
        c.Eta = c.Written ? kEtas[rng() % 10] : 0;
        c.Gefuehrt = c.Written && rng() % 3 != 0;
    }
    // An alternative's check: its action (zero or not decides whether an unperformed check is
    // usable) and its exponent.
    template <typename TValues>
    void FillAlternative(TCheck<TValues>& c, double TValues::*action) {
        // The action and the exponent are drawn even if Fill left the check unwritten or
        // unperformed. Such a check can thus appear with action 0 or 3, the two situations that
        // the usability rule has to tell apart.
        Fill(c);
        static const double kAlphas[] = {1, 1.5, 2};
        // An odd draw gives no action, an even one gives 3. The member pointer selects the field,
        // because the action is called Vua in the rail checks and Vuaa in the anchor checks.
        c.v.*action = rng() % 2 ? 0.0 : 3.0;
        c.v.Alpha = kAlphas[rng() % 3];
    }
};

// Plain checks go through Fill, the paired alternatives through FillAlternative. An alternative
// filled by Fill alone would keep its default action and exponent, and the choice between the two
// would hardly be tested.
TLoadPositionUS RandomLoadPositionUS(RandomOutcomesUS& r) {
    TLoadPositionUS lp;
    lp.designLoads.resize(2);
    lp.anchors.resize(3);
    for (TDesignLoadRecordUS& d : lp.designLoads) {
        for (TCheckOutcome* c :
             {static_cast<TCheckOutcome*>(&d.ZugProfilschenkel), static_cast<TCheckOutcome*>(&d.ZugSchraube),
              static_cast<TCheckOutcome*>(&d.ZugBiegungSchiene),
              static_cast<TCheckOutcome*>(&d.QuerxSchraube), static_cast<TCheckOutcome*>(&d.QuerySchraube),
              static_cast<TCheckOutcome*>(&d.QuerxMitHebelarm),
              static_cast<TCheckOutcome*>(&d.QuerYMitHebelarm)})
            r.Fill(*c);
        // No casts to the base here: FillAlternative needs the concrete value type to reach the
        // action and Alpha, and the four checks share one type.
        for (auto* c : {&d.QuerXProfilschenkel1, &d.QuerXProfilschenkel2, &d.QuerYProfilschenkel1,
                        &d.QuerYProfilschenkel2})
            r.FillAlternative(*c, &TQuerAufbiegungSchieneUSValues::Vua);
    }
    for (TAnchorRecordUS& a : lp.anchors) {
        for (TCheckOutcome* c :
             {static_cast<TCheckOutcome*>(&a.ZugAnker), static_cast<TCheckOutcome*>(&a.ZugAnkerSchiene),
              static_cast<TCheckOutcome*>(&a.ZugHerausziehen),
              static_cast<TCheckOutcome*>(&a.ZugBetonausbruch),
              static_cast<TCheckOutcome*>(&a.ZugZusatzbewehrung),
              static_cast<TCheckOutcome*>(&a.ZugVerbundbewehrung), static_cast<TCheckOutcome*>(&a.QuerPryOut),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch1_1),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch1_2),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch2_1),
              static_cast<TCheckOutcome*>(&a.QuerBetonkantenbruch2_2),
              static_cast<TCheckOutcome*>(&a.QuerTolvar_Veda),
              static_cast<TCheckOutcome*>(&a.QuerTolvar_Ved)})
            r.Fill(*c);
        // The anchor and the anchor-to-rail alternatives have different value types, so they need
        // two loops, each with its own member pointer, although the field is called Vuaa in both.
        for (auto* c : {&a.QuerXAnker1, &a.QuerXAnker2, &a.QuerYAnker1, &a.QuerYAnker2})
            r.FillAlternative(*c, &TQuerAnkerUSValues::Vuaa);
        for (auto* c :
             {&a.QuerXAnkerSchiene1, &a.QuerXAnkerSchiene2, &a.QuerYAnkerSchiene1, &a.QuerYAnkerSchiene2})
            r.FillAlternative(*c, &TQuerAnkerSchieneUSValues::Vuaa);
    }
    return lp;
}

// The generator lives outside both loops, so the 40 rounds at limit 105 use other positions than
// the 40 at limit 100. One position per tree is enough, as utilisations are compared here and not
// the choice among several.
TEST(GoverningUS, PlainUtilisationIsTheTreeUtilisation) {
    RandomOutcomesUS r;
    for (int limit : {100, 105}) {
        for (int round = 0; round < 40; ++round) {
            TTestPosition fixture(300, 1, {kTestRailGUID});
            // The position is switched to US metric mode before the US record is appended to its
            // results.
            fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
            TResult& result = *fixture.position->Results().Items(0);
            const TLoadPositionUS lp = RandomLoadPositionUS(r);
            const TLoadPositionScore score = ScoreLoadPositionUS(lp, true, limit);
            TLaststellungUS* written = AppendLoadPositionUS(lp, result.Laststellungslist());
            ASSERT_NE(written, nullptr);
            // The model's function asks for a rule set, while ScoreLoadPositionUS takes none;
            // bvCEN just fills that argument. The anchor part is compared separately below, since
            // an error in it can be hidden by a larger value elsewhere.
            EXPECT_DOUBLE_EQ(written->GetMaxAuslastung(bvCEN, true, limit), score.max) << "round " << round;
            EXPECT_DOUBLE_EQ(written->GetMaxAuslastungAnkerlasten(bvCEN, limit), score.anchors)
                << "round " << round;
        }
    }
}

}  // namespace

}  // namespace governing_us_test
