// The input-data section: its rows per product mode and the overall result below the picture.

#include <gtest/gtest.h>

#include <regex>

#include "ReportTestSupport.h"
#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_input_data_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

// The value cell of the row with this caption; fails when there is none.
std::string Value(const TReportProbe& probe, const std::string& caption) {
    // The first match wins, so a caption that occurs twice, or the empty caption of a continuation
    // row, cannot be told apart here; the seismic test goes by row index instead.
    for (const auto& r : probe.Input()) {
        if (ToUtf8(r.s1) == caption) return ToUtf8(r.s2);
    }
    // ADD_FAILURE does not end the test: the caller goes on with an empty string, and its own
    // comparison may then fail as well.
    ADD_FAILURE() << "no row " << caption;
    return {};
}

// Keeps the rows' order and any repeats, so comparing the result with a full list also catches an
// extra, a missing or a moved row.
std::vector<std::string> Captions(const TReportProbe& probe) {
    std::vector<std::string> out;
    for (const auto& r : probe.Input()) out.push_back(ToUtf8(r.s1));
    return out;
}

// Takes a markup fragment as UTF-16, the form M::str() is passed in, and converts it to match the
// UTF-8 cell text. Callers pass the fragment without the Doc wrapper, because the wrapper belongs
// to the whole cell and would not be found in the middle of it.
bool Contains(const std::string& text, const std::u16string& part) {
    return text.find(ToUtf8(part)) != std::string::npos;
}

// A European channel position: member 200 mm thick, cover 25 mm, hinst 175 mm.
class InputDataEU : public ReportTest<> {
  protected:
    // The probe member is already constructed when SetUp runs, so the position can be changed
    // directly. None of this calls Prepare; each test does that itself after its own changes to
    // the position.
    void SetUp() override {
        TGeometry& g = probe.fixture.position->Geometry();
        g.SetBetondicke(200);
        g.SetBetondeckung(25);
        g.SetAbstandsmontage(false);
        g.SetAnbauteildicke(10);
        Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    }
    TReportProbe probe{pmEurope, 100};
};

TEST_F(InputDataEU, RowsInOrderWithoutBoltFireOrSeismic) {
    // An empty screw takes the bolt row out of the list expected below.
    probe.fixture.position->Channel().SetScrew("");
    probe.Prepare();
    probe.Module().FillEingabedaten();
    EXPECT_EQ(ToUtf8(probe.LabelText("pplblEingabedaten")), "1. Input information:");
    EXPECT_EQ(Captions(probe),
              (std::vector<std::string>{
                  "Anchor channel:", "Anchorage depth:", "Stand-off installation",
                  "Concrete:", "Surface reinforcement:", "Tension reinforcement:", "Shear reinforcement:"}));
    // The depth is the installation height less the cover: 175 - 25 = 150 mm.
    EXPECT_EQ(Value(probe, "Anchorage depth:"), ToUtf8(Doc(M("h").sub("ef").t(" = 150 mm"))));
    EXPECT_EQ(Value(probe, "Stand-off installation"),
              ToUtf8(Doc(M("Distances = 0 mm (No spacing), Attaching part thickness = 10 mm"))));
    EXPECT_EQ(Value(probe, "Surface reinforcement:"), ToUtf8(Doc(M("Unreinforced concrete"))));
    EXPECT_EQ(Value(probe, "Tension reinforcement:"), ToUtf8(Doc(M("Not available"))));
    // The pipe must hold as many records as there are captions above, and filling the input data
    // must leave the load pipe empty.
    EXPECT_EQ(probe.RecordCount("ppJITPipeEingabedaten"), 7);
    EXPECT_EQ(probe.RecordCount("ppJITPipeBelastungen"), 0);
}

TEST_F(InputDataEU, CoverNoteOnlyBelowCoverPlusInstallationHeight) {
    // 200 = 25 + 175: no note; 199 < 200: the note with the cover 25
    const std::u16string note = M(" The concrete cover above the anchor head is reduced (<25 mm).").str();
    probe.Prepare();
    probe.Module().FillEingabedaten();
    EXPECT_FALSE(Contains(Value(probe, "Concrete:"), note));
    probe.fixture.position->Geometry().SetBetondicke(199);
    // Filling again on the same probe has to replace the earlier rows. Value returns the first
    // match, so if the new rows were appended it would still find the concrete cell without the
    // note.
    probe.Module().FillEingabedaten();
    const std::string concrete = Value(probe, "Concrete:");
    EXPECT_TRUE(Contains(concrete, note)) << concrete;
    // both cover figures show the one cover
    EXPECT_TRUE(Contains(concrete, M("c = 25 mm, c").sub("s").t(" = 25 mm").str())) << concrete;
}

// Only c1,1 has its flag set, so only it shows a distance; the other three edges read "Not
// available". The expected fragment spans the whole edge block including its line breaks, so a
// change in order or separators fails too.
TEST_F(InputDataEU, EdgesWithoutFlagsAreNotAvailable) {
    TGeometry& g = probe.fixture.position->Geometry();
    g.SetHasC1_1(true);
    g.SetC1_1Schiene(100);
    g.SetHasC1_2(false);
    g.SetHasC2_1(false);
    g.SetHasC2_2(false);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    const std::string concrete = Value(probe, "Concrete:");
    EXPECT_TRUE(Contains(concrete, M(", ")
                                       .br()
                                       .t("c")
                                       .sub("1,1")
                                       .t(" = 100 mm, c")
                                       .sub("1,2")
                                       .t(" Not available, ")
                                       .br()
                                       .t("c")
                                       .sub("2,1")
                                       .t("-x Not available, c")
                                       .sub("2,2")
                                       .t("-x Not available")
                                       .br()
                                       .t("x = channel overhang = 25 mm")
                                       .str()))
        << concrete;
}

// The duration alone is set here. The one-sided exposure in the expected text is what the position
// has without any further setting.
TEST_F(InputDataEU, FireRowWithDurationAndExposure) {
    probe.fixture.position->Loads().SetFeuerwiderstandsdauer(fwdR90);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    EXPECT_EQ(Value(probe, "Fire exposure:"),
              ToUtf8(Doc(M("Fire resistance duration = R90, Direction of fire exposure = One-sided"))));
}

// ---- overall result --------------------------------------------------------------------------

struct OverallCase {
    const char* name;
    int limit;
    // The utilisation in percent given to the only performed proof, which makes it the maximum of
    // the position.
    double u;
    std::vector<std::string> lines;
};

class OverallResult : public ReportTest<OverallCase> {};

TEST_P(OverallResult, StatusAndUtilisationLine) {
    const OverallCase& c = GetParam();
    // The probe is built in the test body rather than in a fixture because the admissible limit is
    // a constructor argument and differs per case.
    TReportProbe probe(pmEurope, c.limit);
    Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), c.u);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    std::vector<std::string> lines;
    for (const auto& r : probe.Overall()) lines.push_back(ToUtf8(r.s1));
    EXPECT_EQ(lines, c.lines);
    // Checks the pipe that feeds the report as well as the probe's list, so that both carry the
    // same number of lines.
    EXPECT_EQ(probe.RecordCount("ppJITPipeGesamterg"), static_cast<int>(c.lines.size()));
}

// The limit itself still passes: 100 at limit 100 and 105 at limit 105 are OK, while 100.01 and
// 105.01 are not. The wording about the designer appears only between 100 and a higher limit; 99
// under a limit of 105 gets the ordinary OK line.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverallResult,
    testing::Values(
        OverallCase{"limit100At100", 100, 100, {"Overall result: OK (Maximum utilisation 100.00 %)"}},
        OverallCase{"limit100Above", 100, 100.01, {"Overall result: Not OK (Maximum utilisation 100.01 %)"}},
        OverallCase{"limit105At103",
                    105,
                    103,
                    {"Overall result: OK (The maximum utilisation is 103.00 %, accepted by the designer.)"}},
        OverallCase{"limit105At105",
                    105,
                    105,
                    {"Overall result: OK (The maximum utilisation is 105.00 %, accepted by the designer.)"}},
        OverallCase{"limit105Above", 105, 105.01, {"Overall result: Not OK (Maximum utilisation 105.01 %)"}},
        OverallCase{"limit105At99", 105, 99, {"Overall result: OK (Maximum utilisation 99.00 %)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The anchor proof at 50 would pass, so the verdict and the printed maximum must come from the
// bearing pressure at 120. The expected list also fixes the order: the result line, then the
// message on the concrete strength, then the imperial footnote.
TEST(OverallResult, BearingPressureAndImperialFootnote) {
    TReportProbe probe(pmUSA_imperial, 100);
    TLaststellungUS& ls = probe.fixture.NewLoadPositionUS();
    Performed(ls.Ankerlasten().NewDesignlastUS()->ZugAnker(), 50);
    Performed(ls.BetonDruckSpannung(), 120);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    std::vector<std::string> lines;
    for (const auto& r : probe.Overall()) lines.push_back(ToUtf8(r.s1));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Overall result: Not OK (Maximum utilisation 120.00 %)",
                                        "The concrete strength is not sufficient for the bracket assembly!",
                                        "* Hard conversion 1\u2033 = 25 mm"}));
}

// ---- US seismic rows -------------------------------------------------------------------------

struct SeismicCase {
    const char* name;
    // The module's own switch, separate from the position's category: when it is off, the category
    // and option stored in the position must not show.
    bool seismicSwitch;
    TSeismicKategorieType category;
    TSeismicType option;
    std::vector<std::pair<std::string, M>> rows;  // the rows after the shear reinforcement
};

class SeismicRows : public ReportTest<SeismicCase> {};

// Locates the shear reinforcement row and compares everything after it with the case. The rows
// before it are of no interest here, so changes there do not disturb this test.
TEST_P(SeismicRows, CategoryAndOptionRows) {
    const SeismicCase& c = GetParam();
    TReportProbe probe(pmUSA_metric, 100);
    probe.SetSeismicSwitch(c.seismicSwitch);
    probe.fixture.position->Loads().SetSeismicKategorieType(c.category);
    probe.fixture.position->Loads().SetSeismicType(c.option);
    // Set for every case, but expected in the text of option D only, where it prints as "= 2.50".
    probe.fixture.position->Loads().SetSeismicValue(2.5);
    Performed(probe.fixture.NewLoadPositionUS().Ankerlasten().NewDesignlastUS()->ZugAnker(), 50);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    const auto& rows = probe.Input();
    // The search ends at rows.size() when the caption is missing; the assertion below then stops
    // the test before the subtraction and the indexing.
    std::size_t shear = 0;
    while (shear < rows.size() && ToUtf8(rows[shear].s1) != "Shear reinforcement:") ++shear;
    ASSERT_LT(shear, rows.size());
    // Has to be fatal, since the loop indexes as many rows as the case expects. For \"switchOff\"
    // it is the whole check: nothing may follow the shear row.
    ASSERT_EQ(rows.size() - shear - 1, c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(ToUtf8(rows[shear + 1 + i].s1), c.rows[i].first);
        EXPECT_EQ(ToUtf8(rows[shear + 1 + i].s2), ToUtf8(Doc(c.rows[i].second)));
    }
}

// Category and option act separately. Category A + B replaces the option's text by the note that
// no seismic design is required, although option D is set. Without a category the option row
// stands alone. An option row has an empty caption, with or without a category row above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeismicRows,
    testing::Values(SeismicCase{"switchOff", false, seikCDEF, seiOptionD, {}},
                    SeismicCase{"categoryABNoOptionRow",
                                true,
                                seikAB,
                                seiOptionD,
                                {{"Seismic:", M("Seismic category A + B")},
                                 {"", M("No seismic design required (ACI 318-11 Table R21.1.1)")}}},
                    SeismicCase{
                        "noCategoryOnlyOption",
                        true,
                        seikNone,
                        seiOptionD,
                        {{"", M("Load amplification factor \u03A9o (D.3.3.4.3 d and D.3.3.5.3 c), \u03A9")
                                  .sub("0")
                                  .t(" = 2.50")}}},
                    SeismicCase{"categoryCDEFOptionB",
                                true,
                                seikCDEF,
                                seiOptionB,
                                {{"Seismic:", M("Seismic category C, D, E + F")},
                                 {"", M("Ductile yield mechanism (D.3.3.4.3 b and D.3.3.5.3 a)")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The catalogue count of a 300 mm channel with the user's 2 anchors differs from the 3 anchors of
// the result: the channel cell says so on a line of its own, and the summary repeats it.
TEST(InputDataMiddleAnchor, NoteInTheChannelCellAndInTheSummary) {
    TReportProbe probe(pmEurope, 100);
    // The fixture's channel prints 2 anchors, so a result with 3 creates the difference that
    // brings up the note.
    probe.fixture.result->SetAnkeranzahl(3);
    Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    const std::string note =
        "The middle anchor was not used for the calculation of the resistances. The anchorage in the "
        "concrete is "
        "optimized.";
    // Row 0 is the channel row, the first caption in the order checked further up.
    const std::string channel = ToUtf8(probe.Input()[0].s2);
    EXPECT_NE(channel.find(ToUtf8(M(", l = 300 mm, 2 Anchors").br().t(note).str())), std::string::npos)
        << channel;
    // The verdict is set by hand, so the summary is built as for a passed calculation whatever the
    // steps above left behind.
    probe.SetAllOK(true);
    probe.Build<TSummarySection>();
    bool inSummary = false;
    // Compares the whole entry once PlainOf has reduced it to plain text: the note must be an
    // entry of its own, not part of a longer one.
    for (const auto& r : probe.Notes()) inSummary = inSummary || PlainOf(r.s1) == note;
    EXPECT_TRUE(inSummary);
}

// A channel whose anchors the catalogue types (R anchors): its designation names the type, once.
TEST(InputDataChannel, TheAnchorTypeOnceInTheDesignation) {
    TReportProbe probe(pmEurope, 100);
    probe.fixture.rail->SetIsSupervisor(true);
    probe.fixture.rail->SetAnkertyp(atR1);
    Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    ASSERT_FALSE(probe.Input().empty());
    const std::string channel = PlainOf(probe.Input()[0].s2);
    EXPECT_NE(channel.find("A-R1-"), std::string::npos) << channel;
    // Searches again from one character past the first hit. The check above has established that
    // there is a first hit, so npos here means that the type occurs exactly once.
    EXPECT_EQ(channel.find("R1", channel.find("R1") + 1), std::string::npos) << channel;
}

// Counterpart to the imperial test above: a metric US position has the result line and nothing
// after it, which the size check of 1 enforces.
TEST(InputDataOverall, USMetricHasNoHardConversionFootnote) {
    TReportProbe probe(pmUSA_metric, 100);
    Performed(probe.fixture.NewLoadPositionUS().Ankerlasten().NewDesignlastUS()->ZugAnker(), 50);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    ASSERT_EQ(probe.Overall().size(), 1u);
    EXPECT_EQ(ToUtf8(probe.Overall()[0].s1), "Overall result: OK (Maximum utilisation 50.00 %)");
}

}  // namespace

namespace {

// The anchor count in the channel cell takes its word's number in every mode ("3 Anchors", never
// "3 Anchor").
class InputDataAnchorCount : public ::testing::TestWithParam<TProductMode> {};

// The expected word is derived from the number printed in the cell, so the test holds for whatever
// anchor count the fixture's channel has in the given mode.
TEST_P(InputDataAnchorCount, TheWordFollowsTheCount) {
    TReportProbe probe(GetParam(), 100);
    // European and US positions keep their loads in different types, so the proof has to be
    // created through the matching call.
    if (GetParam() == pmEurope)
        Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    else
        Performed(probe.fixture.NewLoadPositionUS().Ankerlasten().NewDesignlastUS()->ZugAnker(), 40);
    probe.Prepare();
    probe.Module().FillEingabedaten();
    ASSERT_FALSE(probe.Input().empty());
    const std::string channel = PlainOf(probe.Input()[0].s2);
    // The returned match holds iterators into channel, which therefore has to stay a named string
    // that outlives it. The regex may be a temporary, because the matches do not point into it.
    const std::smatch found = [&] {
        std::smatch m;
        // Group 1 is the count and group 2 the word, as in ", 2 Anchors". The word boundary keeps
        // a longer word that merely starts with \"Anchor\" from matching.
        std::regex_search(channel, m, std::regex(", ([0-9]+) (Anchors?)\\b"));
        return m;
    }();
    ASSERT_FALSE(found.empty()) << channel;
    EXPECT_EQ(found[2].str(), std::stoi(found[1].str()) == 1 ? "Anchor" : "Anchors") << channel;
}

INSTANTIATE_TEST_SUITE_P(Modes, InputDataAnchorCount,
                         ::testing::Values(pmEurope, pmUSA_imperial, pmUSA_metric),
                         [](const ::testing::TestParamInfo<TProductMode>& i) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and each must be unique, so every mode needs its own text.
                             return std::string(i.param == pmEurope         ? "Europe"
                                                : i.param == pmUSA_imperial ? "UsImperial"
                                                                            : "UsMetric");
                         });

}  // namespace

}  // namespace sections_input_data_test
