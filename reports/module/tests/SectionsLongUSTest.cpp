// The long US printout's tension chapter in both units: the design strengths written as φ times
// the nominal strength (times λ on lightweight concrete), the seismic markers and k_c of the
// basic breakout strength. Stored values are chosen by hand; the builder only prints them.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_long_us_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

// A case names the unit system, concrete grade and seismic option, stores hand-picked tension
// results through its function and lists the title and rows the long report must print for them.
// The test applies the settings to a fresh probe, fills one anchor load, prepares the report, sets
// the seismic flags and prints the chapter. It then picks the block by title and compares its rows
// in order. The functions below supply stored results for steel failure, concrete breakout and
// pull-out, and the expected formulas repeat those numbers with the factors and markers each
// option adds.
struct USCase {
    const char* name;
    TProductMode mode;
    // The grade changes what is printed, not just a label: bgLPsi2500 brings the factor λ into the
    // steel row, and bgPsi5000 doubles the pull-out strength that is stored for 2500 psi.
    TBetonGuete grade;
    // Any value other than seiNone also turns on the probe's seismic switch.
    TSeismicType seismic;
    bool seismicShareN;  // the load position's tension share of seismic load above 20 %
    // Either a function that fits directly, like PullOutSeismicC, or the closure that AnchorSteel
    // and Breakout return for the numbers given to them.
    std::function<void(TDBRailData_US&, TAnchorLoadUS&)> set;
    // Must equal the printed title in full, including the anchor's number in brackets.
    std::string title;
    std::vector<std::pair<M, M>> rows;
};

class LongTensionUS : public ReportTest<USCase> {};

TEST_P(LongTensionUS, PrintsTheBlocksRows) {
    const USCase& c = GetParam();
    TReportProbe probe(c.mode, 100);
    // The switch is set through the class, not through this probe, so it is written for every
    // case, also with false. Otherwise a seismic case could leave it on for the next one.
    TReportProbe::SetSeismicSwitch(c.seismic != seiNone);
    TSectionFixture& f = probe.fixture;
    f.position->Loads().SetSeismicType(c.seismic);
    f.position->Material().SetBetonguete(c.grade);
    TDBRailData_US& us = *(c.mode == pmUSA_imperial ? f.rail->US_imperial() : f.rail->US_metrisch());
    TLaststellungUS& ls = f.NewLoadPositionUS();
    TAnchorLoadUS& a = *ls.Ankerlasten().NewDesignlastUS();
    c.set(us, a);
    probe.Prepare();
    // The flags are set after Prepare and before the chapter is filled, the step whose rows show Ω
    // or 0.75. Only the tension share varies between the cases; the other two flags stay false.
    probe.SetSeismicFlags(c.seismicShareN, false, false);
    probe.Module().FillNachweiseLang();

    // The loop does not stop at a match, so if a title were printed twice the last block would be
    // the one compared.
    const TPipeRecord* title = nullptr;
    for (const TPipeRecord& t : probe.Titles())
        if (ToUtf8(t.s1) == c.title) title = &t;
    // Fatal, because the row search below dereferences title.
    ASSERT_NE(title, nullptr) << c.title;
    std::vector<const TPipeRecord*> rows;
    for (const TPipeRecord& r : probe.Formulas())
        if (r.Master == title->Detail) rows.push_back(&r);
    // A missing or extra row ends the test here, before the loop could index past the expected
    // rows.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the row's index to a failure message, since both comparisons below are the same for
        // every row.
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(rows[i]->s1), ToUtf8(Doc(c.rows[i].first)));
        EXPECT_EQ(ToUtf8(rows[i]->s2), ToUtf8(Doc(c.rows[i].second)));
    }
}

// φ 0.75: 9000 lbs design strength is 0.75 · 12000 lbs; on lightweight concrete with λ 0.85,
// 7650 lbs is 0.75 · 12000 lbs · 0.85. 4500 / 9000 = 50 %, 4500 / 7650 = 58.82 %.
std::function<void(TDBRailData_US&, TAnchorLoadUS&)> AnchorSteel(double R, double eta) {
    // The numbers are captured by value because the closure runs in the test body, long after this
    // function has returned.
    return [R, eta](TDBRailData_US& us, TAnchorLoadUS& a) {
        us.SetphiAnchor_N(0.75);
        // λ is stored for every steel case, yet only the lightweight grade's expected row shows
        // it. The normal-weight cases thus also check that the factor stays out of the formula.
        us.SetlambdaAnchor_N(0.85);
        Performed(a.ZugAnker(), eta).SetNuaa(4500);
        // Only the design strength is stored here. The 12000 lbs in the expected rows is what
        // remains after taking out the factors: 9000 / 0.75, or 7650 / (0.75 · 0.85).
        a.ZugAnker().SetNsa_phi(R);
    };
}
// α_ch,N is the catalogue's min(1, (h_ef / h_0)^0.15), 0.97 for the fixture's channel; the stored
// strengths below were taken with 1.00 and are printed as stored. Breakout, imperial: Nb = 24 · 1.00 · 2500^0.5 · 5.906^1.5 = 24 · 50 · 14.353 = 17224 lbs;
// φNcb = 0.70 · 17224 · 0.90 · 1 · 1 · 1 · 1 = 10851 lbs; 3000 / 10851 = 27.65 %.
// Metric: Nb = 10 · 1.00 · 17.24^0.5 · 150^1.5 N = 10 · 4.152 · 1837.1 = 76.28 kN;
// φNcb = 0.70 · 76.28 · 0.90 = 48.06 kN; 13.34 / 48.06 = 27.76 %.
std::function<void(TDBRailData_US&, TAnchorLoadUS&)> Breakout(double nb, double ncb, double nuaa, double eta) {
    // Forces are in the units of the case's mode, lbs or kN, and eta is in percent: 27.65 is
    // printed as 0.28 in the β row.
    return [=](TDBRailData_US& us, TAnchorLoadUS& a) {
        us.SetphiConcrete_N(0.70);
        TZugBetonausbruchUS& c = Performed(a.ZugBetonausbruch(), eta);
        c.SetNuaa(nuaa);
        c.SetNb(nb);
        // The only ψ factor here that differs from 1, so its place in the printed product is
        // visible: 0.90 comes straight after the basic strength. Four factors are stored in this
        // function while the expected row has five, the remaining one also printed as 1.00.
        c.SetPsi_sn(0.9);
        c.SetPsi_edn(1);
        c.SetPsi_con(1);
        c.SetPsi_cp(1);
        // A seismic case has to pass the strength with its reduction already in it. The option B
        // case gives 36.05 kN, which is 0.75 · 48.06 kN, and its utilisation follows from that:
        // 13.34 / 36.05 = 37.0 %.
        c.SetNcb_phi(ncb);
    };
}

// Pull-out on 5000 psi concrete: N_pn = N_p · 5000 / 2500 = 3000 · 2.0 = 6000 lbs; option C with
// the tension share above 20 % reduces it by 0.75: 0.75 · 0.70 · 6000 · 1.00 = 3150 lbs;
// 1575 / 3150 = 50 %.
void PullOutSeismicC(TDBRailData_US& us, TAnchorLoadUS& a) {
    us.SetphiPullOut(0.70);
    TZugHerausziehenUS& p = Performed(a.ZugHerausziehen(), 50);
    p.SetNuaa(1575);
    // Stored for 2500 psi concrete; the expected row shows 6000 lbs, the value scaled to the
    // case's 5000 psi.
    p.SetNp(3000);
    p.SetPsicp(1.0);
    // The 0.75 is already contained in this value, so changing the seismic option of the case
    // means changing this number and the utilisation of 50 above too.
    p.SetNp_phi(3150);
}

// The opening shared by the steel rows, where the cases differ only in what follows. It returns a
// new object on each call, so text appended for one case does not reach another.
M Sym() { return M("= \u03A6 \u00B7 N").sub("sa"); }

// The seismic cases keep two markers apart. Option D puts Ω on the load's symbol and leaves the
// strength alone, while options B and C put 0.75 before the strength and leave the load's symbol
// plain. Whichever marker applies must also appear in the β row. The two breakout cases describe
// the same depth, 150 mm / 25.4 = 5.906 in, so they differ in the coefficient 24 or 10, the units
// and the seismic reduction.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTensionUS,
    testing::Values(
        USCase{"AnchorSteelNormal",
               pmUSA_imperial,
               bgPsi2500,
               seiNone,
               false,
               AnchorSteel(9000, 50),
               "Proof steel failure anchor (Anchor 1)",
               {{M("N").supsub("a", "ua"), M("= 4500 lbs")},
                {M("\u03A6N").sub("sa"), Sym().t(" = 0.75 \u00B7 12000 lbs = 9000 lbs")},
                {M("\u03B2").sub("N"),
                 M("= N").supsub("a", "ua").t(" / \u03A6N").sub("sa").t(" = 0.50 \u2264 1")}}},
        USCase{"AnchorSteelLightweight",
               pmUSA_imperial,
               bgLPsi2500,
               seiNone,
               false,
               AnchorSteel(7650, 58.82),
               "Proof steel failure anchor (Anchor 1)",
               {{M("N").supsub("a", "ua"), M("= 4500 lbs")},
                // the steel's catalogue factor carries the strength's index, apart from the concrete's λ
                {M("\u03A6N").sub("sa"),
                 Sym().t(" \u00B7 \u03BB").sub("sa").t(" = 0.75 \u00B7 12000 lbs \u00B7 0.85 = 7650 lbs")},
                {M("\u03B2").sub("N"),
                 M("= N").supsub("a", "ua").t(" / \u03A6N").sub("sa").t(" = 0.59 \u2264 1")}}},
        // option D with a tension share above 20 %: the amplified load carries Ω after "ua"
        USCase{"AnchorSteelSeismicOmega",
               pmUSA_imperial,
               bgPsi2500,
               seiOptionD,
               true,
               AnchorSteel(9000, 50),
               "Proof steel failure anchor (Anchor 1)",
               {{M("N").supsub("a", "ua\u03A9"), M("= 4500 lbs")},
                {M("\u03A6N").sub("sa"), Sym().t(" = 0.75 \u00B7 12000 lbs = 9000 lbs")},
                {M("\u03B2").sub("N"),
                 M("= N").supsub("a", "ua\u03A9").t(" / \u03A6N").sub("sa").t(" = 0.50 \u2264 1")}}},
        USCase{"BreakoutImperialKc24",
               pmUSA_imperial,
               bgPsi2500,
               seiNone,
               false,
               Breakout(17224, 10851, 3000, 27.65),
               "Proof concrete cone (Anchor 1)",
               {{M("N").sup("a").sub("ua"), M("= 3000 lbs")},
                {M("N").sub("b"), M("= 24 \u00B7 \u03B1")
                                      .sub("ch,N")
                                      .t(" \u00B7 f'")
                                      .sub("c")
                                      .sup("0.5")
                                      .t(" \u00B7 h")
                                      .sub("ef")
                                      .sup("1.5")
                                      .t(" = 24 \u00B7 0.97 \u00B7 2500")
                                      .sup("0.5")
                                      .t(" \u00B7 5.906")
                                      .sup("1.5")
                                      .t(" = 17224 lbs")},
                {M("\u03A6N").sub("cb"), M("= \u03A6 \u00B7 N")
                                             .sub("b")
                                             .t(" \u00B7 \u03C8")
                                             .sub("s,N")
                                             .t(" \u00B7 \u03C8")
                                             .sub("ed,N")
                                             .t(" \u00B7 \u03C8")
                                             .sub("co,N")
                                             .t(" \u00B7 \u03C8")
                                             .sub("c,N")
                                             .t(" \u00B7 \u03C8")
                                             .sub("cp,N")},
                {M(""), M("= 0.70 \u00B7 17224 lbs \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 "
                          "1.00 = 10851 lbs")},
                {M("\u03B2").sub("N"),
                 M("= N").sup("a").sub("ua").t(" / \u03A6N").sub("cb").t(" = 0.28 \u2264 1")}}},
        // option B with a tension share above 20 %: "0.75 · " before the breakout strength, and the
        // metric builder's blank before Φ
        USCase{"BreakoutMetricKc10SeismicB",
               pmUSA_metric,
               bgPsi2500,
               seiOptionB,
               true,
               Breakout(76.28, 36.05, 13.34, 37.0),
               "Proof concrete cone (Anchor 1)",
               {{M("N").sup("a").sub("ua"), M("= 13.34 kN")},
                {M("N").sub("b"), M("= 10 \u00B7 \u03B1")
                                      .sub("ch,N")
                                      .t(" \u00B7 f'")
                                      .sub("c")
                                      .sup("0.5")
                                      .t(" \u00B7 h")
                                      .sub("ef")
                                      .sup("1.5")
                                      .t(" = 10 \u00B7 0.97 \u00B7 17")
                                      .sup("0.5")
                                      .t(" \u00B7 150")
                                      .sup("1.5")
                                      .t(" = 76.28 kN")},
                {M("0.75 \u00B7 \u03A6N").sub("cb"), M("= 0.75 \u00B7  \u03A6 \u00B7 N")
                                                         .sub("b")
                                                         .t(" \u00B7 \u03C8")
                                                         .sub("s,N")
                                                         .t(" \u00B7 \u03C8")
                                                         .sub("ed,N")
                                                         .t(" \u00B7 \u03C8")
                                                         .sub("co,N")
                                                         .t(" \u00B7 \u03C8")
                                                         .sub("c,N")
                                                         .t(" \u00B7 \u03C8")
                                                         .sub("cp,N")},
                {M(""), M("= 0.75 \u00B7 0.70 \u00B7 76.28 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 "
                          "1.00 \u00B7 1.00 = 36.05 kN")},
                {M("\u03B2").sub("N"),
                 M("= N").sup("a").sub("ua").t(" / 0.75 \u00B7 \u03A6N").sub("cb").t(" = 0.37 \u2264 1")}}},
        // option C: "0.75 · " before the pull-out strength, the imperial blank before Φ, and no Ω
        USCase{"PullOutImperialSeismicC",
               pmUSA_imperial,
               bgPsi5000,
               seiOptionC,
               true,
               PullOutSeismicC,
               "Proof pull-out (Anchor 1)",
               {{M("N").sup("a").sub("ua"), M("= 1575 lbs")},
                {M("0.75 \u00B7 \u03A6N").sub("p"),
                 M("= 0.75 \u00B7  \u03A6 \u00B7 N")
                     .sub("pn")
                     .t(" \u00B7 \u03C8")
                     .sub("cp")
                     .t(" = 0.75 \u00B7 0.70 \u00B7 6000 lbs \u00B7 1.00 = 3150 lbs")},
                {M("\u03B2").sub("N"),
                 M("= N").sup("a").sub("ua").t(" / 0.75 \u00B7 \u03A6N").sub("p").t(" = 0.50 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_long_us_test
