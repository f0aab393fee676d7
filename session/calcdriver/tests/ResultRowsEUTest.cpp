// The European anchor rows: which verifications show, in which order, with which formula.

#include "ResultRowsEU.h"

#include <gtest/gtest.h>

#include "AnchorLoads.h"
#include "CalcDriverTextsTestSupport.h"
#include "CalcTestPosition.h"

namespace result_rows_eu_test {

namespace {

class AnchorRowsEU : public WithBritishTexts<> {
  protected:

    // Each call adds a new load position with one anchor load to the first result, so a test calls
    // it once and keeps the reference. The cast is unchecked and relies on Ankerlasten() creating
    // anchor loads.
    TAnchorLoadEU& NewAnchor() {
        TResult& result = *fixture_.position->Results().Items(0);
        return *static_cast<TAnchorLoadEU*>(result.Laststellungslist().NewLaststellungEU()->Ankerlasten().NewDesignlastEU());
    }

    // Collects the captions of the direct children in display order, so that one comparison covers
    // which rows exist, their order and that there are no extra ones.
    static std::vector<std::string> Names(const TResultRow& row) {
        std::vector<std::string> names;
        for (int i = 0; i < row.ChildCount(); ++i) names.push_back(row.Child(i)->Data.Bezeichnung);
        return names;
    }

    TCalcTestPosition fixture_{3000, 10, {kVC3817GUID}};
};

// A template because the checks are separate types that share these two setters. Both are needed
// for a row: an Eta without the performed flag shows nothing, as the pull-out check below
// demonstrates.
template <typename Check>
void Performed(Check& check, double eta) {
    check.SetEta(eta);
    check.SetNachweisGefuehrt(true);
}

// NEd,a = 12.5 kN; NRd,s,a = 40 kN -> 31.25 %; NRd,c = 25 kN -> 50 %; VEd,a,y = 3 / VRd,s,c,y = 20 -> 15 %
TEST_F(AnchorRowsEU, PerformedChecksInOrderWithFormulas) {
    TAnchorLoadEU& anchor = NewAnchor();
    // The Eta values are set by hand and must fit the loads beside them, here 12.5 / 40 = 31.25 %.
    Performed(anchor.ZugAnker(), 31.25);
    anchor.ZugAnker().SetNEda(12.5);
    anchor.ZugAnker().SetNRds_a(40);
    Performed(anchor.ZugBetonausbruch(), 50);
    anchor.ZugBetonausbruch().SetNEda(12.5);
    anchor.ZugBetonausbruch().SetNRdc(25);
    Performed(anchor.QuerYAnkerSchiene(), 15);
    anchor.QuerYAnkerSchiene().SetVEda(3);
    anchor.QuerYAnkerSchiene().SetVRdsc(20);
    anchor.ZugHerausziehen().SetEta(99);  // computed but not performed: no row

    TResultRow group;
    // The index counts from zero while the caption counts from one, so 1 becomes "Anchor 2". The
    // 50 is the maximum that the rows keep for comparison; it comes back as MaxAuslastung on a
    // child row below. The returned value is the largest of the anchor's own: 31.25, 50, 15 and
    // 12.02 give 50.
    const double value = AddAnchorLoadEU(group, 1, 50, anchor, TRowContext{});
    ASSERT_EQ(group.ChildCount(), 1);
    const TResultRow& row = *group.Child(0);
    EXPECT_EQ(row.Data.Bezeichnung, "Anchor 2");
    EXPECT_DOUBLE_EQ(value, 50);
    EXPECT_DOUBLE_EQ(row.Data.Auslastung, 50);
    // tension and shear steel both act, so their interaction follows the checks
    EXPECT_EQ(Names(row),
              (std::vector<std::string>{"Tension - Steel failure anchor", "Tension - Concrete cone failure",
                                        "Shear - Connection between anchor and channel Y",
                                        "Interaction anchor steel"}));
    // steel interaction with exponent 2: 0.3125^2 + 0.15^2 = 0.0977 + 0.0225 = 12.02 %
    EXPECT_EQ(row.Child(3)->Data.Bemerkungen, "\u03B2_{N}^{2.0} + \u03B2^{y}_{V}^{2.0} = 12.02 %");
    // The row keeps the unrounded sum, 9.765625 + 2.25 = 12.015625 %, while its text shows 12.02
    // %.
    EXPECT_NEAR(row.Child(3)->Data.Auslastung, 12.015625, 1e-9);
    EXPECT_EQ(row.Child(3)->Data.Nachweistyp, nwInteraktionAnkerStahl);
    EXPECT_EQ(row.Child(0)->Data.Bemerkungen, "N^{a}_{Ed} = 12.50 kN \u2264 N_{Rd,s,a} = 40.00 kN");
    EXPECT_EQ(row.Child(0)->Data.Nachweistyp, nwZugAnker);
    EXPECT_DOUBLE_EQ(row.Child(1)->Data.Auslastung, 50);
    EXPECT_EQ(row.Child(2)->Data.Bemerkungen, "V^{ay}_{Ed} = 3.00 kN \u2264 V^{y}_{Rd,s,c} = 20.00 kN");
    EXPECT_DOUBLE_EQ(row.Child(2)->Data.MaxAuslastung, 50);
}

// In a fire calculation ",fi" joins the subscript of the resistance, and the acting symbol
// N^{a}_{Ed} stays as it is. The Eta fits the loads: 5 / 8 = 62.5 %.
TEST_F(AnchorRowsEU, FireSuffixOnEveryResistance) {
    TAnchorLoadEU& anchor = NewAnchor();
    Performed(anchor.ZugAnker(), 62.5);
    anchor.ZugAnker().SetNEda(5);
    anchor.ZugAnker().SetNRds_a(8);
    TResultRow group;
    TRowContext context;
    context.fire = true;
    AddAnchorLoadEU(group, 0, 62.5, anchor, context);
    EXPECT_EQ(group.Child(0)->Child(0)->Data.Bemerkungen,
              "N^{a}_{Ed} = 5.00 kN \u2264 N_{Rd,s,a,fi} = 8.00 kN");
}

}  // namespace

namespace {

// Derives from the anchor fixture to reuse its position and the fixed language.
class PointRowsEU : public AnchorRowsEU {
  protected:
    // The counterpart of NewAnchor for load points: it takes Bemessungslasten() instead of
    // Ankerlasten(), and the unchecked cast relies on that list creating design loads.
    TDesignLoadEU& NewPoint() {
        TResult& result = *fixture_.position->Results().Items(0);
        return *static_cast<TDesignLoadEU*>(
            result.Laststellungslist().NewLaststellungEU()->Bemessungslasten().NewDesignlastEU());
    }
};

// Lip: NEd 5 / NRd,s,l 10 = 50 %; bending: MEd 400 / MRd,s,flex 800 Nm = 50 %, but shown at its
// own Eta of 70 % (the row carries the check's value, and the group takes the largest)
TEST_F(PointRowsEU, SteelChecksInOrderWithMomentsInNm) {
    TDesignLoadEU& point = NewPoint();
    Performed(point.ZugProfilschenkel(), 50);
    point.ZugProfilschenkel().SetNEd(5);
    point.ZugProfilschenkel().SetNRds_l(10);
    // The Eta of 70 deliberately differs from 400 / 800 = 50 %. If the row formed its value from
    // the moments, the test would see 50 instead of 70.
    Performed(point.ZugBiegungSchiene(), 70);
    point.ZugBiegungSchiene().SetMEd(400);
    point.ZugBiegungSchiene().SetMRds_flex(800);
    TResultRow group;
    const double value = AddDesignLoadEU(group, 0, 70, point, TRowContext{});
    const TResultRow& row = *group.Child(0);
    EXPECT_EQ(row.Data.Bezeichnung, "Load point 1");
    EXPECT_DOUBLE_EQ(value, 70);
    // Only the first two rows are fixed here, so further rows may follow them; the assertion
    // protects the two Child calls.
    ASSERT_GE(row.ChildCount(), 2);
    EXPECT_EQ(row.Child(0)->Data.Bezeichnung, "Tension - Local flexure of channel lip");
    EXPECT_EQ(row.Child(0)->Data.Bemerkungen, "N_{Ed} = 5.00 kN \u2264 N_{Rd,s,l} = 10.00 kN");
    EXPECT_EQ(row.Child(1)->Data.Bezeichnung, "Tension - Flexure of channel");
    EXPECT_EQ(row.Child(1)->Data.Bemerkungen, "M_{Ed} = 400.00 Nm \u2264 M_{Rd,s,flex} = 800.00 Nm");
    EXPECT_DOUBLE_EQ(row.Child(1)->Data.Auslastung, 70);
}

}  // namespace

namespace {

// The admissible range is named in the language of the texts.
class FatigueRowsEU : public WithBritishTexts<> {};

// βN = ΔN / allow ΔN = 4 / 10 = 40 %, βV = 3 / 10 = 30 %, η = βN + βV = 70 %
TEST_F(FatigueRowsEU, RangesAgainstTheAdmissibleRanges) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TDynamicEU& check = fixture.position->Results().Items(0)->Laststellungslist().NewLaststellungEU()->DynamicNW();
    check.SetbetaN(40);
    check.SetbetaV(30);
    check.SetEta(70);
    TResultRow group;
    // The ranges are given as ΔN, ΔV, then the admissible ΔN and ΔV. The three rows are tension,
    // shear and their sum, and the sum of 70 % is the group's value.
    const double value = AddDynamicEU(group, 70, check, TFatigueRanges{4, 3, 10, 10}, 100);
    EXPECT_DOUBLE_EQ(value, 70);
    ASSERT_EQ(group.ChildCount(), 3);
    EXPECT_EQ(group.Child(0)->Data.Bemerkungen, "\u2206N = 4.00 kN \u2264 allow \u2206N = 10.00 kN");
    EXPECT_EQ(group.Child(1)->Data.Bemerkungen, "\u2206V = 3.00 kN \u2264 allow \u2206V = 10.00 kN");
    EXPECT_EQ(group.Child(2)->Data.Bezeichnung, "\u03B7");
    EXPECT_EQ(group.Child(2)->Data.Bemerkungen, "\u03B2_{N} + \u03B2_{V} = 70.00 %");
}

// The result has to be 0, not the stored Eta of -60, and not the -10 that would remain if only the
// tension part were cut off at zero.
TEST_F(FatigueRowsEU, NegativeTensionPartCountsAsZero) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TDynamicEU& check = fixture.position->Results().Items(0)->Laststellungslist().NewLaststellungEU()->DynamicNW();
    check.SetbetaN(-50);
    check.SetbetaV(-10);
    check.SetEta(-60);
    TResultRow group;
    // Default ranges are enough, since only the returned value is looked at.
    EXPECT_DOUBLE_EQ(AddDynamicEU(group, 0, check, TFatigueRanges{}, 100), 0);
}

}  // namespace

}  // namespace result_rows_eu_test
