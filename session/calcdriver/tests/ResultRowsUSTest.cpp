// The US load-point rows: units and number format of the mode, Ω on the acting symbols.

#include "ResultRowsUS.h"

#include <gtest/gtest.h>

#include "AnchorLoads.h"
#include "CalcDriverTextsTestSupport.h"
#include "CalcTestPosition.h"

namespace result_rows_us_test {

namespace {

// Each test gets its own fixture object, so load points added in one test never show up in
// another.
class PointRowsUS : public WithBritishTexts<> {
  protected:

    // Lip 2810 / 7200 lbs and bolt shear Y 500 / 2000 lbs performed.
    TDesignLoadUS& Point() {
        // The position stays in the imperial mode even for the metric test below; the units of the
        // rows follow the context handed to AddDesignLoadUS.
        fixture_.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
        // Every call appends a new load position with one load point, so a test that needs the
        // same load point twice has to keep the reference.
        TDesignLoadUS& d = *fixture_.position->Results().Items(0)->Laststellungslist().NewLaststellungUS()
                                ->Bemessungslasten().NewDesignlastUS();
        d.ZugProfilschenkel().SetNua(2810.4);
        d.ZugProfilschenkel().SetNsl_phi(7200);
        // The utilisation is stored by hand to match the two forces: 2810.4 / 7200 = 39.03 %.
        // Change all three together.
        d.ZugProfilschenkel().SetEta(39.03);
        d.ZugProfilschenkel().SetNachweisGefuehrt(true);
        d.QuerySchraube().SetVua(500);
        d.QuerySchraube().SetVss_phi(2000);
        // 500 / 2000 = 25 %, below the lip's 39.03 %, so the lip stays the larger of the two.
        d.QuerySchraube().SetEta(25);
        d.QuerySchraube().SetNachweisGefuehrt(true);
        return d;
    }
    // Owns the position that the reference from Point() leads into. The single channel GUID
    // provides the Items(0) used there.
    TCalcTestPosition fixture_{3000, 10, {kVC3817GUID}};
};

TEST_F(PointRowsUS, ImperialWithOmegaOnTensionOnly) {
    TRowContextUS context;
    context.seismic = seiOptionD;
    context.seismicN = true;  // Vy not flagged: no Ω on the shear row
    TResultRow group;
    // The index counts from zero while the label counts from one: 0 gives "Load point 1".
    const double value = AddDesignLoadUS(group, 0, 39.03, Point(), context);
    const TResultRow& row = *group.Child(0);
    EXPECT_EQ(row.Data.Bezeichnung, "Load point 1");
    // Only a lower bound, the larger of 39.03 and 25, so further rows may raise the result.
    EXPECT_GE(value, 39.03);
    // Stops the test here if a row is missing, because Child(1) is read below.
    ASSERT_GE(row.ChildCount(), 2);
    // Imperial forces are printed without decimals: 2810.4 becomes 2810.
    EXPECT_EQ(row.Child(0)->Data.Bemerkungen, "N_{ua\u03A9} = 2810 lbs \u2264 \u03A6N_{sl} = 7200 lbs");
    EXPECT_EQ(row.Child(1)->Data.Bezeichnung, "Shear - Steel failure bolt Y");
    EXPECT_EQ(row.Child(1)->Data.Bemerkungen, "V^{y}_{ua} = 500 lbs \u2264 \u03A6V^{y}_{ss} = 2000 lbs");
}

TEST_F(PointRowsUS, MetricTwoDecimalsInKilonewtons) {
    TRowContextUS context;
    context.imperial = false;
    TResultRow group;
    // The stored numbers are not converted: 2810.4 appears as 2810.40 kN, only unit and decimals
    // change.
    AddDesignLoadUS(group, 1, 39.03, Point(), context);
    EXPECT_EQ(group.Child(0)->Data.Bezeichnung, "Load point 2");
    EXPECT_EQ(group.Child(0)->Child(0)->Data.Bemerkungen,
              "N_{ua} = 2810.40 kN \u2264 \u03A6N_{sl} = 7200.00 kN");
}

}  // namespace

namespace {

// Channel bending is a moment: lb-in in the imperial mode, Nm in the metric one.
TEST_F(PointRowsUS, BendingInTheMomentUnitOfTheMode) {
    // Fetched once, outside the loop, so both unit cases format the same load point.
    TDesignLoadUS& d = Point();
    d.ZugBiegungSchiene().SetMMUa(5000);
    d.ZugBiegungSchiene().SetMsflex_phi(20000);
    d.ZugBiegungSchiene().SetEta(25);
    d.ZugBiegungSchiene().SetNachweisGefuehrt(true);
    struct UnitCase {
        bool imperial;
        const char* text;
    };
    for (const UnitCase& c : {UnitCase{true, "M_{ua} = 5000 lb-in \u2264 \u03A6M_{s,flex} = 20000 lb-in"},
                              UnitCase{false, "M_{ua} = 5000.00 Nm \u2264 \u03A6M_{s,flex} = 20000.00 Nm"}}) {
        TRowContextUS context;
        context.imperial = c.imperial;
        // A fresh group for each case keeps Child(0) the row just added.
        TResultRow group;
        AddDesignLoadUS(group, 0, 39.03, d, context);
        const TResultRow& row = *group.Child(0);
        ASSERT_GE(row.ChildCount(), 2);
        // Flexure takes the second place, ahead of the bolt shear that stands there when no
        // bending check is performed.
        EXPECT_EQ(row.Child(1)->Data.Bezeichnung, "Tension - Flexure of channel");
        EXPECT_EQ(row.Child(1)->Data.Bemerkungen, c.text);
    }
}

}  // namespace

}  // namespace result_rows_us_test
