// The short report of a channel and of a bracket position in every product mode, laid out
// whole: every section prints, and the utilisations printed are those of the stored results.

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "SectionProbe.h"

namespace sections_short_report_test {

namespace {

// One parameterised case: the product mode and channel position to build, and the texts its report
// has to contain.
struct ShortReportCase {
    // Becomes the test name suffix through the lambda at the end of the instantiation, so it must
    // be unique and hold only characters googletest accepts in names.
    const char* name;
    TProductMode mode;
    TChannelPosition position;
    // Matched as plain substrings, so neither their order nor their place in the report is
    // checked.
    std::vector<std::string> texts;  // each must appear in the laid-out report
};

class ShortReport : public ReportTest<ShortReportCase> {};

// One anchor with its steel check at 31.25 % and one load point with its bolt at 25 %; the
// bracket positions get three bolts and the bracket's load point.
TEST_P(ShortReport, EverySectionPrintsWithTheStoredUtilisations) {
    const ShortReportCase& c = GetParam();
    // 100 is the utilisation limit in percent. Both stored checks, 31.25 % and 25 %, stay below
    // it, which the texts reporting an OK result depend on.
    TReportProbe probe(c.mode, 100);
    // A reference, so that everything set below lands in the fixture the probe's module reports
    // on.
    TSectionFixture& f = probe.fixture;
    // Must come before the IsKonsole query, which decides from the geometry whether the bracket
    // data is filled in.
    f.position->Geometry().SetChannelPosition(c.position);
    if (f.position->Geometry().IsKonsole()) {
        TBracket& b = f.position->Bracket();
        b.Setd(200);
        b.SetUe(40);
        b.Seth(200);
        b.Setb(150);
        // The even steps give the spacing the top of slab case expects: 150 - 50 = 250 - 150 = 100
        // mm.
        for (double x : {50.0, 150.0, 250.0}) b.BracketScrewPositions()->NewItem()->Setx(x);
    }
    // True for both the imperial and the metric US mode; they share the US load position and
    // result types.
    const bool us = c.mode != pmEurope;
    // The two creators return different types, so both pointers are cast to the common base to
    // give the conditional one type.
    TCustomLaststellung* ls = us ? static_cast<TCustomLaststellung*>(&f.NewLoadPositionUS())
                                 : static_cast<TCustomLaststellung*>(&f.NewLoadPositionEU());
    if (us) {
        TAnchorLoadUS& a = *ls->Ankerlasten().NewDesignlastUS();
        // The utilisation is handed in rather than calculated here, so load and resistance are
        // chosen to agree with it: 12.5 / 40 = 31.25 %.
        Performed(a.ZugAnker(), 31.25).SetNuaa(12.5);
        a.ZugAnker().SetNsa_phi(40);
        TDesignLoadUS& d = *ls->Bemessungslasten().NewDesignlastUS();
        // Likewise 5 / 20 = 25 %, below the anchor's value, so the anchor supplies the maximum
        // utilisation in the summary.
        Performed(d.ZugSchraube(), 25).SetNua(5);
        d.ZugSchraube().SetNss_phi(20);
    } else {
        // Same numbers as in the US branch, so the expected percentages hold in every mode.
        TAnchorLoadEU& a = *ls->Ankerlasten().NewDesignlastEU();
        Performed(a.ZugAnker(), 31.25).SetNEda(12.5);
        a.ZugAnker().SetNRds_a(40);
        TDesignLoadEU& d = *ls->Bemessungslasten().NewDesignlastEU();
        Performed(d.ZugSchraube(), 25).SetNEd(5);
        d.ZugSchraube().SetNRds(20);
    }
    probe.Prepare();
    // Has to be set before Run, which lays out the report of the selected type.
    probe.Module().SetReportType(rtKurz);
    const std::string text = DocumentText(probe.Module().Run());
    for (const std::string& expected : c.texts) {
        // A non-fatal check, so one run lists every missing text, each with the full report for
        // comparison.
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    }
    // a second run prints the same pages
    EXPECT_EQ(DocumentText(probe.Module().Run()), text);
}

const std::vector<std::string> kChannelEU{"1. Input information:",
                                          "2. Loads",
                                          "3. Decisive proof",
                                          "Tension - Steel failure anchor",
                                          "31.25 %",
                                          "Tension - Steel failure bolt",
                                          "25.00 %",
                                          "4. Summary of the calculations",
                                          "Overall result: OK (Maximum utilisation 31.25 %)",
                                          "All proofs are okay. The maximum utilisation is 31.25 %."};

// Each product mode runs once with a channel and once with a bracket, and each bracket case uses a
// different bracket position.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortReport,
    testing::Values(
        ShortReportCase{"channelEurope", pmEurope, cpDecke, kChannelEU},
        ShortReportCase{"channelUSImperial",
                        pmUSA_imperial,
                        cpDecke,
                        {"1. Input information:", "Decisive proof", "Tension - Steel failure anchor",
                         "31.25 %", "Applied Design Method: AC 232", "* Hard conversion 1\u2033 = 25 mm"}},
        ShortReportCase{"channelUSMetric",
                        pmUSA_metric,
                        cpDecke,
                        {"1. Input information:", "Decisive proof", "Tension - Steel failure bolt", "25.00 %",
                         "All proofs are okay. The maximum utilisation is 31.25 %."}},
        ShortReportCase{
            "bracketEurope",
            pmEurope,
            cpTopOfSlabBracket,
            {"Top of slab bracket:", "Bolt distance = 100 mm", "Loading / resulting loads at T-bolts",
             "Decisive proof", "31.25 %", "By elaborating the application of the forces"}},
        ShortReportCase{
            "bracketUSImperial",
            pmUSA_imperial,
            cpFrontFaceBracket,
            {"Front face bracket:", "Loading / resulting loads at T-bolts", "Decisive proof", "31.25 %"}},
        ShortReportCase{
            "bracketUSMetric",
            pmUSA_metric,
            cpGeneralBracket,
            {"User defined bracket:", "Sliding tolerance of bracket", "Decisive proof", "25.00 %"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_short_report_test
