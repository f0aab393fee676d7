// The bracket's sections: long input data, the rows of the short report, the bolt table, the
// forces acting on the bracket and the load-point table.
//
// Geometry of every case: d 200, Ue 40 (front protrusion 160), h 200, b 150, a 30, start 100,
// x1 75, y1 20, z1 60; on a 300 mm channel with a 25 mm overhang, within a sliding area of
// ± 125 mm that the user gave (± 5 in in imperial units).

#include <gtest/gtest.h>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_bracket_sections_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

// Gives the fixture's position the common bracket, its forces, its bolts and a user-entered
// sliding area. It has to run before Prepare, which binds the module to the fixture and looks for
// the governing load position. The numbers go in as they stand whatever the product mode; only the
// sliding tolerance depends on it, so an imperial test that prints dimensions sets its own
// afterwards.
void BuildBracket(TSectionFixture& f, TChannelPosition kind, std::initializer_list<double> bolts) {
    f.position->Geometry().SetChannelPosition(kind);
    TBracket& b = f.position->Bracket();
    b.Setd(200);
    // The front protrusion is not set but follows from d and Ue: 200 - 40 = 160, the value the
    // expected texts print.
    b.SetUe(40);
    b.Seth(200);
    b.Setb(150);
    b.Seta(30);
    b.SetstartX(100);
    b.Setx1(75);
    b.Sety1(20);
    b.Setz1(60);
    b.Setbp(80);
    b.Setcp(20);
    // printed V^y is the accessor Vz, V^x is Vy; a positive N presses a top-of-slab or general
    // bracket on and pulls a front-face one off
    b.SetN(10);
    // The three forces and the three moments all have different values, so a builder that swaps
    // two components prints a wrong number instead of passing by chance.
    b.SetVy(2);
    b.SetVz(5);
    b.SetMx(1.5);
    b.SetMy(0.25);
    b.SetMz(0.75);
    // Clearing first makes the list hold exactly the bolts the caller names; an empty list leaves
    // a bracket without bolts, to which a test can add its own.
    b.BracketScrewPositions()->Clear();
    for (double x : bolts) b.BracketScrewPositions()->NewItem()->Setx(x);
    TChannelLoads& loads = f.position->Loads();
    loads.SetLoadType(ltBracket);
    // With this flag on, the bolts cell prints the tolerance as "± 125 mm"; with it off the same
    // line reads "whole channel", as the short-report test below checks.
    loads.SetVerschiebebereich(true);
    // The cast to a reference throws std::bad_cast if the load list is not a TLoadBracket, so a
    // wrong load type ends the test here instead of leaving the tolerance unset. That is why the
    // load type is set first.
    dynamic_cast<TLoadBracket&>(*loads.LoadList())
        .SetToleranz(f.position->ProductMode() == pmUSA_imperial ? 5 : 125);
}

// One bracket and the complete table expected for it. The rows are compared by index, so their
// order is part of the expectation: the general bracket lists its loads before its bolts, the
// other kinds after them.
struct BracketInputCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and use only
    // characters that gtest accepts there; spaces and hyphens are not allowed.
    const char* name;
    TChannelPosition kind;
    bool plate;
    std::vector<double> bolts;
    std::vector<std::pair<std::string, M>> rows;  // caption, value
};

class BracketInputEU : public ReportTest<BracketInputCase> {};

// Runs only the long input section over each case and compares the whole table: the section title,
// the number of rows, the caption and value of each row, and the record count the layout's
// pipeline reports. Comparing entire cells also catches a missing or surplus line break, which a
// search for a substring would let through.
TEST_P(BracketInputEU, RowsAndLinesInOrder) {
    const BracketInputCase& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    BuildBracket(probe.fixture, c.kind, {});
    // The bolts are added here because a std::vector does not convert to the std::initializer_list
    // that BuildBracket takes; the empty list passed above has left nothing in front of them.
    for (double x : c.bolts) probe.fixture.position->Bracket().BracketScrewPositions()->NewItem()->Setx(x);
    probe.fixture.position->Loads().SetDruckleiste(c.plate);
    probe.Prepare();
    probe.Build<TBracketInputSection>();
    EXPECT_EQ(ToUtf8(probe.LabelText("pplblEingabedatenBracket")), "1. Bracket input data");
    const auto& rows = probe.BracketInput();
    // Stops the test on a wrong row count, since the loop below indexes the expected rows with the
    // same i and would otherwise read past their end.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(c.rows[i].first);
        // The caption is compared as plain text and only the value as an RTF document. In US mode
        // the caption of this section is an RTF document too, as the seismic column test at the
        // end shows.
        EXPECT_EQ(ToUtf8(rows[i].s1), c.rows[i].first);
        EXPECT_EQ(ToUtf8(rows[i].s2), ToUtf8(Doc(c.rows[i].second)));
        // The third column is for seismic loads; a European report leaves it empty.
        EXPECT_TRUE(rows[i].s3.empty());
    }
    // The pipeline is what the layout reads its rows through, so its count has to agree with the
    // table. An unknown pipeline name adds a failure and yields -1.
    EXPECT_EQ(probe.RecordCount("ppJITPipeBracketEingabe"), static_cast<int>(c.rows.size()));
}

// Ends with a line break on purpose. On its own it is the full cell of a bracket without a
// pressure plate, closing with an empty line; in the case with a plate the two plate lines are
// appended straight after that break.
const M kTopBracketNoPlate = M("Back protrusion = 40 mm")
                                 .br()
                                 .t("Front protrusion = 160 mm")
                                 .br()
                                 .t("Height = 200 mm")
                                 .br()
                                 .t("Width = 150 mm")
                                 .br();
// The signs and axes follow the rules in BuildBracket: N = 10 prints as compression on a
// top-of-slab bracket, Vz = 5 appears as V^y and Vy = 2 as V^x, with y printed before x. The last
// line has no break after it, unlike the bracket cell.
const M kTopLoads = M("Load distance point from left = 75 mm")
                        .br()
                        .t("Load distance point from below = 60 mm")
                        .br()
                        .t("Normal force N")
                        .sub("Ed")
                        .t(" = 10.00 kN (compression)")
                        .br()
                        .t("Shear force Y V")
                        .supsub("y", "Ed")
                        .t(" = 5.00 kN")
                        .br()
                        .t("Shear force X V")
                        .supsub("x", "Ed")
                        .t(" = 2.00 kN");

// Between them the cases cover the three bracket kinds, with and without a plate, and one bolt
// against several. The bolt distance is the step between neighbours, 150 - 50 = 100, and needs at
// least two bolts. The same N = 10 reads "tension" on the front-face bracket and "compression" on
// the others. The general bracket prints neither bolt distance nor bolt count, although its case
// has two bolts, and it alone prints the moments. The lambda at the end names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BracketInputEU,
    testing::Values(
        BracketInputCase{"topOfSlabNoPlateEndsWithEmptyLine",
                         cpTopOfSlabBracket,
                         false,
                         {50, 150, 250},
                         {{"Bracket:", kTopBracketNoPlate},
                          {"Bolts:", M("Bolt distance = 100 mm")
                                         .br()
                                         .t("Number of bolts = 3")
                                         .br()
                                         .t("Sliding tolerance of bracket = \u00B1 125 mm")},
                          {"Loads:", kTopLoads}}},
        BracketInputCase{
            "topOfSlabWithPlate",
            cpTopOfSlabBracket,
            true,
            {50, 150, 250},
            {{"Bracket:",
              M().m(kTopBracketNoPlate).t("Plate Width = 80 mm").br().t("Plate distance = 20 mm")},
             {"Bolts:", M("Bolt distance = 100 mm")
                            .br()
                            .t("Number of bolts = 3")
                            .br()
                            .t("Sliding tolerance of bracket = \u00B1 125 mm")},
             {"Loads:", kTopLoads}}},
        // mended: one bolt has no distance; "-" instead of -1
        BracketInputCase{"singleBoltHasNoDistance",
                         cpTopOfSlabBracket,
                         false,
                         {75},
                         {{"Bracket:", kTopBracketNoPlate},
                          {"Bolts:", M("Bolt distance = -")
                                         .br()
                                         .t("Number of bolts = 1")
                                         .br()
                                         .t("Sliding tolerance of bracket = \u00B1 125 mm")},
                          {"Loads:", kTopLoads}}},
        // the front-face bracket has no pressure plate: its first cell always ends with an empty line
        BracketInputCase{"frontFace",
                         cpFrontFaceBracket,
                         true,
                         {50, 150},
                         {{"Bracket:", M("Top protrusion = 40 mm")
                                           .br()
                                           .t("Bottom protrusion = 160 mm")
                                           .br()
                                           .t("protrusion = 200 mm")
                                           .br()
                                           .t("Width = 150 mm")
                                           .br()
                                           .t("Lip distance = 30 mm")
                                           .br()},
                          {"Bolts:", M("Bolt distance = 100 mm")
                                         .br()
                                         .t("Number of bolts = 2")
                                         .br()
                                         .t("Sliding tolerance of bracket = \u00B1 125 mm")},
                          {"Loads:", M("Load distance from above = 20 mm")
                                         .br()
                                         .t("Load distance from the front = 60 mm")
                                         .br()
                                         .t("Normal force N")
                                         .sub("Ed")
                                         .t(" = 10.00 kN (tension)")
                                         .br()
                                         .t("Shear force Y V")
                                         .supsub("y", "Ed")
                                         .t(" = 5.00 kN")
                                         .br()
                                         .t("Shear force X V")
                                         .supsub("x", "Ed")
                                         .t(" = 2.00 kN")}}},
        // general bracket: Bracket, Loads, Bolts; moments M^z = Mx, M^x = My, M^y = Mz
        BracketInputCase{"generalOrderAndMoments",
                         cpGeneralBracket,
                         false,
                         {50, 150},
                         {{"Bracket:", M("Position from left = 100 mm")
                                           .br()
                                           .t("Back protrusion = 40 mm")
                                           .br()
                                           .t("Front protrusion = 160 mm")
                                           .br()
                                           .t("Width = 150 mm")
                                           .br()},
                          // the general bracket's distance from the front is y1, as its panel edits it
                          {"Loads:", M("Load distance from left = 75 mm")
                                         .br()
                                         .t("Load distance from the front = 20 mm")
                                         .br()
                                         .t("Normal force N")
                                         .sub("Ed")
                                         .t(" = 10.00 kN (compression)")
                                         .br()
                                         .t("Shear force Y V")
                                         .supsub("y", "Ed")
                                         .t(" = 5.00 kN")
                                         .br()
                                         .t("Shear force X V")
                                         .supsub("x", "Ed")
                                         .t(" = 2.00 kN")
                                         .br()
                                         .t("Torsion moment M")
                                         .supsub("z", "Ed")
                                         .t(" = 1.50 kNm")
                                         .br()
                                         .t("Bending moment X M")
                                         .supsub("x", "Ed")
                                         .t(" = 0.25 kNm")
                                         .br()
                                         .t("Bending moment Y M")
                                         .supsub("y", "Ed")
                                         .t(" = 0.75 kNm")},
                          {"Bolts:", M("Sliding tolerance of bracket = \u00B1 125 mm")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks one row per bolt in list order, with its number and its x, and the unit in the heading.
// Metric values come without decimals ("50"), imperial ones with three ("6.000").
TEST(BracketBolts, TableRowsAndImperialHeading) {
    TReportProbe probe(pmEurope, 100);
    BuildBracket(probe.fixture, cpTopOfSlabBracket, {50, 150, 250});
    probe.Prepare();
    probe.Build<TBracketBoltsTable>();
    const auto& rows = probe.Bolts();
    ASSERT_EQ(rows.size(), 3u);
    const char* numbers[] = {"1", "2", "3"};
    const char* xs[] = {"50", "150", "250"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToUtf8(rows[i].s1), ToUtf8(Doc(M(numbers[i]))));
        // Right has to be applied inside Doc: the paragraph group belongs to the body, after the
        // font header and before the closing brace.
        EXPECT_EQ(ToUtf8(rows[i].s2), ToUtf8(Doc(markup::Right(M(xs[i]).str()))));
    }
    EXPECT_EQ(ToUtf8(probe.LabelText("pplblBracketSchraubeHeaderSpalte0")),
              "Bolt distance from the left of bracket edge:");
    EXPECT_EQ(ToUtf8(probe.LabelText("pplblBracketSchraubeHeaderSpalte2")), "x [mm]");

    // Constructing the second probe binds its own texts as the global provider, so the first one
    // builds nothing after this point. Being the later local, it is also destroyed first.
    TReportProbe imperial(pmUSA_imperial, 100);
    // Only the bolts matter here, so the metric-sized bracket dimensions that BuildBracket sets
    // can stay.
    BuildBracket(imperial.fixture, cpTopOfSlabBracket, {2, 6});
    imperial.Prepare();
    imperial.Build<TBracketBoltsTable>();
    ASSERT_EQ(imperial.Bolts().size(), 2u);
    EXPECT_EQ(ToUtf8(imperial.Bolts()[1].s2), ToUtf8(Doc(markup::Right(M("6.000").str()))));
    EXPECT_EQ(ToUtf8(imperial.LabelText("pplblBracketSchraubeHeaderSpalte2")), "x [in]");
}

// The short report packs the bracket into the input table that the channel has already begun: the
// lines that the long section separates by breaks are joined by commas, dimensions and load point
// share one row, and the forces and moments are left out.
TEST(BracketShort, RowsFollowTheChannelRowsSeparatedByCommas) {
    TReportProbe probe(pmEurope, 100);
    BuildBracket(probe.fixture, cpGeneralBracket, {50, 150});
    probe.Prepare();
    probe.Module().FillEingabedaten();
    // Taken between the two fills, so the checks below hold however many rows the channel itself
    // produces.
    const std::size_t channelRows = probe.Input().size();
    probe.Build<TBracketShortRows>();
    const auto& rows = probe.Input();
    ASSERT_EQ(rows.size(), channelRows + 2);
    EXPECT_EQ(ToUtf8(rows[channelRows].s1), ToUtf8(Doc(M("User defined bracket:"))));
    EXPECT_EQ(ToUtf8(rows[channelRows].s2),
              ToUtf8(Doc(M(
                  "Position from left = 100 mm, Back protrusion = 40 mm, Front protrusion = 160 mm, "
                  "Width = 150 mm, Load distance from left = 75 mm, Load distance from the front = 20 mm"))));
    EXPECT_EQ(ToUtf8(rows[channelRows + 1].s1), ToUtf8(Doc(M("Bolts:"))));
    EXPECT_EQ(ToUtf8(rows[channelRows + 1].s2),
              ToUtf8(Doc(M("Sliding tolerance of bracket = \u00B1 125 mm"))));
    // The record count covers the whole input table, the channel's rows as well as the two added
    // here.
    EXPECT_EQ(probe.RecordCount("ppJITPipeEingabedaten"), static_cast<int>(channelRows + 2));

    // Without a sliding area the bracket is moved along the whole channel: no range the user never
    // entered is printed.
    probe.fixture.position->Loads().SetVerschiebebereich(false);
    // Filling again has to start the table over. If it appended, the row at channelRows + 1 would
    // still be the one from the first run, reading "± 125 mm", and the check below would fail.
    probe.Module().FillEingabedaten();
    probe.Build<TBracketShortRows>();
    EXPECT_EQ(ToUtf8(probe.Input()[channelRows + 1].s2),
              ToUtf8(Doc(M("Sliding tolerance of bracket = whole channel"))));
}

// A top-of-slab bracket fits in a single row, in the order dimensions, bolts, load point, whereas
// the general bracket above has its bolts in a row of their own. Inches are printed with three
// decimals throughout, including the sliding tolerance of 5 that BuildBracket sets in this mode.
TEST(BracketShort, ImperialTopOfSlabInInches) {
    TReportProbe probe(pmUSA_imperial, 100);
    BuildBracket(probe.fixture, cpTopOfSlabBracket, {});
    TBracket& b = probe.fixture.position->Bracket();
    // These override the metric-sized numbers from BuildBracket: the front protrusion becomes 8 -
    // 2 = 6 in, and the bolts at 1 and 5 give a distance of 4 in.
    b.Setd(8);
    b.SetUe(2);
    b.Seth(6);
    b.Setb(6);
    b.Setx1(3);
    b.Setz1(2);
    b.BracketScrewPositions()->NewItem()->Setx(1);
    b.BracketScrewPositions()->NewItem()->Setx(5);
    probe.Prepare();
    probe.Build<TBracketShortRows>();
    // FillEingabedaten is not called in this test, so the table holds nothing but the bracket's
    // row.
    ASSERT_EQ(probe.Input().size(), 1u);
    EXPECT_EQ(
        ToUtf8(probe.Input()[0].s2),
        ToUtf8(Doc(M(
            "Back protrusion = 2.000 in, Front protrusion = 6.000 in, Height = 6.000 in, Width = 6.000 in, "
            "Bolt distance = 4.000 in, Number of bolts = 2, Sliding tolerance of bracket = \u00B1 5.000 in, "
            "Load distance point from left = 3.000 in, Load distance point from below = 2.000 in"))));
}

// The calculation's N is the bolts' tension: positive pulls, and the line says so in words.
TEST(BracketActions, DesignAndSeismicColumns) {
    // The values go straight into the bracket's result object, so the test covers how the section
    // prints them and not how they are calculated from the loads.
    TReportProbe probe(pmUSA_metric, 100);
    BuildBracket(probe.fixture, cpGeneralBracket, {50, 150});
    TBracketResult& r = *probe.fixture.position->Bracket().BracketResult();
    r.SetN(0, 12);
    r.SetVx(0, 3);
    r.SetVy(0, 4);
    r.SetMz(0, 1.25);
    r.SetMx(0, 0.5);
    r.SetMy(0, 0.75);
    // The first argument selects the set of results: 0 supplies the design column with index "u",
    // 3 the seismic column with index "uE".
    r.SetN(3, 2);
    // The probe's constructor has turned the seismic switch off and it stays off here, yet a
    // seismic column is expected. In this table the load category decides alone, while the input
    // section below needs the switch as well.
    probe.fixture.position->Loads().SetSeismicKategorieType(seikCDEF);
    probe.Prepare();
    probe.Build<TBracketActionsSection>();
    const auto& rows = probe.Actions();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(ToUtf8(rows[0].s1), ToUtf8(Doc(M("Normal force:"))));
    // A positive N is tension here, whereas the input section prints a positive N of the same
    // general bracket as compression. The two sections use opposite signs, so their wording must
    // not be shared.
    EXPECT_EQ(ToUtf8(rows[0].s2), ToUtf8(Doc(M("N").sub("u").t(" = 12.00 kN (tension)"))));
    EXPECT_EQ(ToUtf8(rows[0].s3), ToUtf8(Doc(M("N").sub("uE").t(" = 2.00 kN (tension)"))));
    // Here the accessor names match the printed axes: Vx = 3 is V with index "xu" and comes first.
    // The input section swaps the names and prints y before x.
    EXPECT_EQ(ToUtf8(rows[1].s2),
              ToUtf8(Doc(M("V").sub("xu").t(" = 3.00 kN").br().t("V").sub("yu").t(" = 4.00 kN"))));
    EXPECT_EQ(ToUtf8(rows[3].s2),
              ToUtf8(Doc(M("M").sub("xu").t(" = 0.50 kNm").br().t("M").sub("yu").t(" = 0.75 kNm"))));

    // category A + B: no seismic column, whatever the seismic switch says
    probe.fixture.position->Loads().SetSeismicKategorieType(seikAB);
    probe.Build<TBracketActionsSection>();
    // Still four rows and not eight: building the section again on the same module replaces its
    // table.
    ASSERT_EQ(probe.Actions().size(), 4u);
    for (const auto& row : probe.Actions()) EXPECT_TRUE(row.s3.empty());
}

// The load points are numbered in the order in which they were added, not by their position: x =
// 250 comes first and keeps number 1 ahead of x = 150.
TEST(BracketLoads, LoadPointTableInListOrder) {
    TReportProbe probe(pmEurope, 100);
    BuildBracket(probe.fixture, cpTopOfSlabBracket, {50, 150});
    // The load position has to exist before Prepare, which searches for the governing one and
    // selects the European or US interaction by its type.
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    for (double x : {250.0, 150.0}) {
        TDesignLoadEU& d = *ls.Bemessungslasten().NewDesignlastEU();
        d.Setx(x);
        // Ties the force to the position, so that 250 gives 2.50 and a row that mixed up two load
        // points would show it.
        d.SetNd(x / 100);
        d.SetVyd(1.5);
        d.SetVxd(-0.25);
    }
    probe.Prepare();
    probe.Build<TBracketLoadsSection>();
    // The numbers 1 and 1.1 rely on Prepare, which restarts the section numbering.
    EXPECT_EQ(ToUtf8(probe.LabelText("SubBracketLasten_Headline")), "1. Loads");
    EXPECT_EQ(ToUtf8(probe.LabelText("SubBracketLastpunkte_Headline")),
              "1.1 Loading / resulting loads at T-bolts");
    EXPECT_EQ(ToUtf8(probe.RichText("SubBracketLastpunkte_H4")),
              ToUtf8(Doc(markup::Right(M("V").supsub("y", "Ed").t(" [kN]").str()))));
    const auto& rows = probe.BracketLoads();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ToUtf8(rows[0].s1), ToUtf8(Doc(markup::Center(M("1").str()))));
    EXPECT_EQ(ToUtf8(rows[0].s2), ToUtf8(Doc(markup::Right(M("250").str()))));
    EXPECT_EQ(ToUtf8(rows[0].s3), ToUtf8(Doc(markup::Right(M("2.50").str()))));
    EXPECT_EQ(ToUtf8(rows[1].s2), ToUtf8(Doc(markup::Right(M("150").str()))));
    // The fifth column is V^x, the fourth V^y. The negative sign is printed as it stands, without
    // a word for the direction.
    EXPECT_EQ(ToUtf8(rows[1].s5), ToUtf8(Doc(markup::Right(M("-0.25").str()))));
}

}  // namespace

namespace {

// US seismic column of the Loads row: two breaks, then one line per load with index "uE", in the
// order of the load lines; printed V^y is VzuE, V^x is VyuE, M^z is MxuE.
TEST(BracketInputUS, SeismicColumnStartsLevelWithTheFirstLoadLine) {
    TReportProbe probe(pmUSA_metric, 100);
    BuildBracket(probe.fixture, cpGeneralBracket, {50, 150});
    TBracket& b = probe.fixture.position->Bracket();
    // Six different values again, so that swapped components show. Of the moments, M^x is MyuE
    // (0.20) and M^y is MzuE (0.30).
    b.SetNuE(1);
    b.SetVyuE(0.25);
    b.SetVzuE(0.5);
    b.SetMxuE(0.1);
    b.SetMyuE(0.2);
    b.SetMzuE(0.3);
    probe.fixture.position->Loads().SetSeismicKategorieType(seikCDEF);
    // Must come after the probe is constructed, since its constructor turns the switch off. The
    // column needs both this switch and a category such as the one set above.
    TReportProbe::SetSeismicSwitch(true);
    probe.Prepare();
    probe.Build<TBracketInputSection>();
    const auto& rows = probe.BracketInput();
    ASSERT_EQ(rows.size(), 3u);
    // Row 1 is the Loads row because the general bracket lists its loads before its bolts.
    EXPECT_EQ(ToUtf8(rows[1].s1), ToUtf8(Doc(M("Loads:"))));
    // The two leading breaks stand beside the two load distance lines of the second column, so
    // that N with index "uE" lines up with the tension line. A bracket kind with another number of
    // distance lines would need another number of breaks.
    EXPECT_EQ(ToUtf8(rows[1].s3), ToUtf8(Doc(M().br()
                                                 .br()
                                                 .t("N")
                                                 .sub("uE")
                                                 .t(" = 1.00 kN (compression)")
                                                 .br()
                                                 .t("V")
                                                 .supsub("y", "uE")
                                                 .t(" = 0.50 kN")
                                                 .br()
                                                 .t("V")
                                                 .supsub("x", "uE")
                                                 .t(" = 0.25 kN")
                                                 .br()
                                                 .t("M")
                                                 .supsub("z", "uE")
                                                 .t(" = 0.10 kNm")
                                                 .br()
                                                 .t("M")
                                                 .supsub("x", "uE")
                                                 .t(" = 0.20 kNm")
                                                 .br()
                                                 .t("M")
                                                 .supsub("y", "uE")
                                                 .t(" = 0.30 kNm"))));
    // the US load labels: Tension, Shear, Torsion moment, Bending moment with the index "ua"
    EXPECT_NE(ToUtf8(rows[1].s2).find(ToUtf8(M("Tension N").sub("ua").t(" = 10.00 kN").str())),
              std::string::npos);
    // The bracket and bolts rows carry no loads, so their third cell stays empty even with the
    // seismic column on.
    EXPECT_TRUE(rows[0].s3.empty());
    EXPECT_TRUE(rows[2].s3.empty());

    // category A + B, or the switch off: no seismic column
    probe.fixture.position->Loads().SetSeismicKategorieType(seikAB);
    // Rebuilt without another Prepare, so the section has to read the category, and further down
    // the switch, at the moment it builds.
    probe.Build<TBracketInputSection>();
    EXPECT_TRUE(probe.BracketInput()[1].s3.empty());
    // Puts the category back first, so that the switch alone accounts for the empty cell in the
    // last check.
    probe.fixture.position->Loads().SetSeismicKategorieType(seikCDEF);
    TReportProbe::SetSeismicSwitch(false);
    probe.Build<TBracketInputSection>();
    EXPECT_TRUE(probe.BracketInput()[1].s3.empty());
}

}  // namespace

}  // namespace sections_bracket_sections_test
