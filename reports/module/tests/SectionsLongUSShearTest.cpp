// The long US printout's shear chapter: the concrete-edge block with its exponent printed as the
// fraction 4/3 (so that the printed factors give the printed strength) and the resultant demand rows. Stored values are chosen by hand; the builder only prints.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_long_us_shear_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

// Each case pairs a function that stores hand-picked results in the rail and anchor data with the
// title and rows the long report must then print. The test builds a US load position with one
// anchor load, lets the case fill it, runs the report module and finds the block by its title. The
// block's formula rows are then compared with the expected ones by position, so their order and
// number count as well as their text.
struct ShearCase {
    // GoogleTest uses this as the suffix of the test name, so it must be unique within the suite
    // and hold only letters, digits and underscores.
    const char* name;
    TProductMode mode;
    std::function<void(TDBRailData_US&, TAnchorLoadUS&)> set;
    std::string title;
    // The first half of a pair is the row's symbol, compared with s1, and the second is its
    // formula, compared with s2. A row that only continues the formula above has an empty first
    // half.
    std::vector<std::pair<M, M>> rows;
};

class LongShearUS : public ReportTest<ShearCase> {};

TEST_P(LongShearUS, PrintsTheBlocksRows) {
    const ShearCase& c = GetParam();
    TReportProbe probe(c.mode, 100);
    TSectionFixture& f = probe.fixture;
    f.position->Material().SetBetonguete(bgPsi2500);
    // The imperial and metric rail data are separate records, so the values stored below must be
    // in the units of the chosen one: 17 mm / 25.4 = 0.669 in.
    TDBRailData_US& us = *(c.mode == pmUSA_imperial ? f.rail->US_imperial() : f.rail->US_metrisch());
    us.SetProfilHoehe(c.mode == pmUSA_imperial ? 0.669 : 17);
    f.position->Geometry().SetBetondicke(c.mode == pmUSA_imperial ? 20 : 500);
    TLaststellungUS& ls = f.NewLoadPositionUS();
    TAnchorLoadUS& a = *ls.Ankerlasten().NewDesignlastUS();
    // The case's values go in before Prepare and FillNachweiseLang, and the printed records are
    // read only after both.
    c.set(us, a);
    probe.Prepare();
    probe.Module().FillNachweiseLang();

    const TPipeRecord* title = nullptr;
    for (const TPipeRecord& t : probe.Titles())
        if (ToUtf8(t.s1) == c.title) title = &t;
    // This has to stop the test, because title->Detail is read just below.
    ASSERT_NE(title, nullptr) << c.title;
    std::vector<const TPipeRecord*> rows;
    // A formula row belongs to the block whose Detail equals its Master, which keeps the rows of
    // other checks out.
    for (const TPipeRecord& r : probe.Formulas())
        if (r.Master == title->Detail) rows.push_back(&r);
    // A fatal check, since the loop indexes c.rows with the printed rows' count.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(rows[i]->s1), ToUtf8(Doc(c.rows[i].first)));
        EXPECT_EQ(ToUtf8(rows[i]->s2), ToUtf8(Doc(c.rows[i].second)));
    }
}

// Edge ca1,1, imperial: Vb = 1.00 · 2500^0.5 · 6.000^(4/3) = 50 · 10.903 = 545 lbs; in a member of
// 20 in with a profile of 0.669 in ψh,V = min(1; (20 / (2 · (6 + 0.669)))^(2/3) = 1.310) = 1.00;
// φVcb = 0.75 · 545 · 1 · 1 · 1 · 1.00 = 409 lbs; 200 / 409 = 48.90 %.
std::function<void(TDBRailData_US&, TAnchorLoadUS&)> Edge() {
    return [](TDBRailData_US& us, TAnchorLoadUS& a) {
        us.SetphiConcrete_V(0.75);
        TQuerBetonkantenbruchUS& e = Performed(a.QuerBetonkantenbruch1_1(), 48.90);
        // Towards the edge 200 lbs and across it 0 give the resultant sqrt(200² + 0²) = 200 lbs,
        // the three demand rows that open the block.
        e.SetVuaaRand(200);
        e.SetVuaaQuer(0);
        e.SetVuaa(200);
        e.SetAlpha_p(1.0);
        // The edge distance appears twice in the expected rows: as the base of the exponent 4/3 in
        // V_b and in the denominator of ψh,V.
        e.Setc1(6.0);
        e.SetVb(545);
        e.SetPsi_sv(1);
        e.SetPsi_cov(1);
        e.SetPsi_hv(1);
        e.SetPsi_90v(1);
        // The strength is stored already rounded: 0.75 · 545 = 408.75, so 409 lbs.
        e.SetVcb_phi(409);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongShearUS,
    testing::Values(ShearCase{
        "EdgeImperialExponentFourThirds",
        pmUSA_imperial,
        Edge(),
        "Proof concrete edge ca1,1 (Anchor 1)",
        {{M("V").supsub("ay", "ua"), M("= 200 lbs")},
         {M("V").supsub("ax", "ua"), M("= 0 lbs")},
         {M("V").supsub("a", "ua"), M("= 200 lbs")},
         {M("V").sub("b"), M("= (\u03B1")
                               .sub("ch,V")
                               .t(" \u00B7 \u03C8")
                               .sub("c,V")
                               .t(") \u00B7 f'")
                               .subsup("c", "0.5")
                               .t(" \u00B7 c")
                               .subsup("a1", "4/3")
                               .t(" = 1.00  \u00B7  2500")
                               .sup("0.5")
                               .t(" \u00B7  6.000")
                               .sup("4/3")
                               .t(" = 545 lbs")},
         {M("\u03C8").sub("h,V"), M("= min(1; (h / (2 \u00B7 (c")
                                      .sub("a1")
                                      .t(" + h")
                                      .sub("ch")
                                      .t(")))")
                                      .sup("2/3")
                                      .t(") = min(1; (20.000 in / (2 \u00B7 (6.000 in + 0.669 in)))")
                                      .sup("2/3")
                                      .t(") = 1.00")},
         {M("\u03A6V").sub("cb"), M("= \u03A6 \u00B7 V")
                                      .sub("b")
                                      .t(" \u00B7 \u03C8")
                                      .sub("s,V")
                                      .t(" \u00B7 \u03C8")
                                      .sub("co,V")
                                      .t(" \u00B7 \u03C8")
                                      .sub("h,V")
                                      .t(" \u00B7 \u03C8")
                                      .sub("90,V")},
         // every factor with two decimals: the printed factors give the printed strength
         {M(""), M("= 0.75 \u00B7 545 lbs \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 409 lbs")},
         {M(""), markup::EdgeFactorLegendUS()},
         {M("\u03B2").sub("V"),
          M("= V").sup("a").sub("ua").t(" / \u03A6V").sub("cb").t(" = 0.49 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_long_us_shear_test
