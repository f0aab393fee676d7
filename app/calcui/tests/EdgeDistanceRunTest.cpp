// A run after a failed run: the failure empties the result list, the list built afresh holds no
// edge distances, and a calculation on it would take them as zero (zero edge resistances, four-
// digit utilisations). The runner stores them before every run, and the library refuses a result
// without them.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "CalcDriver.h"
#include "CalcHandover.h"
#include "CalcRunner.h"
#include "CalcUiTestSupport.h"
#include "CheckPlausibility.h"
#include "OverviewPanelTestSupport.h"
#include "ResultTreeBuilder.h"
#include "Results.h"
#include "TextProvider.h"

namespace edge_distance_run_test {

namespace {

std::string Number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void Flatten(const TResultRow& row, int depth, std::vector<std::string>& lines) {
    const TErgebnisRecord& d = row.Data;
    lines.push_back(std::string(depth * 2, ' ') + d.Bezeichnung + " | " + Number(d.Auslastung) + " | " +
                    Number(d.MaxAuslastung) + " | " + d.Bemerkungen + " | " +
                    std::to_string(static_cast<int>(d.State)));
    for (int i = 0; i < row.ChildCount(); ++i) Flatten(*row.Child(i), depth + 1, lines);
}

class EdgeDistanceRun : public testing::Test {
  protected:
    void SetUp() override { OpenSampleCatalogues(FRails, lengths_, screws_, connections_); }

    // VC 38/17 of 3000 mm, 4 kN tension and 3 kN shear towards the edge c1,1 100 mm away; its
    // result list as the main window builds it: one result naming the channel, nothing else.
    TPosition* NewPosition(TProject& project) {
        TPosition* position = NewSampleChannelPosition(project);
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetVydesign(3);
        TGeometry& g = position->Geometry();
        g.SetBetondicke(300);
        g.SetHasC1_1(true);
        g.SetHasC1_2(false);
        g.SetHasC2_1(false);
        g.SetHasC2_2(false);
        g.SetC1_1Schiene(100);
        BuildBareResults(*position);
        return position;
    }
    static void BuildBareResults(TPosition& position) {
        position.Results().Clear();
        position.Results().NewResult()->SetRailGUID(kVC3817GUID);
    }
    // Runs and waits; the code and the message of the run.
    static std::pair<int, QString> Run(TCalcRunner& runner, TPosition& position) {
        QSignalSpy finished(&runner, &TCalcRunner::Finished);
        const TFixedPosition source(&position);
        if (!runner.Start(source, kCalcAllResults)) return {-2, QString()};
        if (!finished.wait(30000)) return {-3, QString()};
        return {finished.at(0).at(0).toInt(), finished.at(0).at(2).toString()};
    }
    // Every row of the results overview with its utilisation and its remarks (the formula values).
    std::vector<std::string> OverviewRows(const TPosition& position) const {
        TResultTreeSource source;
        source.position = &position;
        source.rails = &FRails;
        source.railLengths = &lengths_;
        TResultRow root;
        BuildChannelList(root, source, kVC3817GUID);
        std::vector<std::string> lines;
        Flatten(root, 0, lines);
        return lines;
    }

    TDBRailsList FRails;
    TDBRailsLengthlist lengths_;
    TDBScrewslist screws_;
    TDBScrewConnectionlist connections_;
};

TEST_F(EdgeDistanceRun, FailedRunThenARunEqualsAFreshRunValueByValue) {
    // Fresh: the plausibility checks store the edge distances, as on opening a position.
    TProject freshProject;
    TPosition& fresh = *NewPosition(freshProject);
    TCheckPlausibility().CheckPlausibilities(&FRails, &lengths_, &screws_, &connections_, fresh);
    ASSERT_EQ(fresh.Results().Items(0)->C1_1(), 100);
    TCalcRunner plainRunner(CalculationTestLock(), ANKORADE_TEST_PROFILON);
    ASSERT_EQ(Run(plainRunner, fresh).first, 0);

    // The same position: a run without the library, then the list built afresh and a run.
    TProject project;
    TPosition& position = *NewPosition(project);
    TCheckPlausibility().CheckPlausibilities(&FRails, &lengths_, &screws_, &connections_, position);
    TCalcRunner missing(CalculationTestLock(), "/nonexistent/libProfilon.so");
    missing.SetRailCatalogue(&FRails);
    ASSERT_EQ(Run(missing, position).first, kCalcCodeLibraryNotLoaded);
    ASSERT_EQ(position.Results().Count(), 0);
    BuildBareResults(position);
    TCalcRunner runner(CalculationTestLock(), ANKORADE_TEST_PROFILON);
    runner.SetRailCatalogue(&FRails);
    ASSERT_EQ(Run(runner, position).first, 0);

    const TResult& a = *fresh.Results().Items(0);
    const TResult& b = *position.Results().Items(0);
    EXPECT_EQ(b.C1_1(), a.C1_1());
    EXPECT_EQ(b.Ankeranzahl(), a.Ankeranzahl());
    const double ua = a.GetMaxAuslastung(bvCEN, true, 100);
    EXPECT_EQ(b.GetMaxAuslastung(bvCEN, true, 100), ua);
    // Zero edge distances would give zero edge resistances and a utilisation in the thousands.
    EXPECT_TRUE(std::isfinite(ua));
    EXPECT_GT(ua, 0);
    EXPECT_LT(ua, 1000);
    const std::vector<std::string> expected = OverviewRows(fresh);
    ASSERT_GT(expected.size(), 5u);
    EXPECT_EQ(OverviewRows(position), expected);
}

// Without the catalogue the runner cannot store them; the library then refuses the run rather
// than calculate with zeros, and the message names the reason.
TEST_F(EdgeDistanceRun, TheLibraryRefusesAResultWithoutStoredEdgeDistances) {
    TProject project;
    TPosition& position = *NewPosition(project);
    TCalcRunner runner(CalculationTestLock(), ANKORADE_TEST_PROFILON);
    const auto [code, message] = Run(runner, position);
    EXPECT_EQ(code, ANK_PROFILON_EDGE_DISTANCES_MISSING);
    EXPECT_EQ(message.toStdString(), GetRes(1191) + ": " + GetRes(29001000));
    EXPECT_EQ(position.Results().Count(), 0);
}

// The edges the member does not have need no distance: a result without them calculates.
TEST_F(EdgeDistanceRun, AMemberWithoutEdgesNeedsNoStoredDistances) {
    TProject project;
    TPosition& position = *NewPosition(project);
    position.Geometry().SetHasC1_1(false);
    static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetVydesign(0);
    TCalcRunner runner(CalculationTestLock(), ANKORADE_TEST_PROFILON);
    EXPECT_EQ(Run(runner, position).first, 0);
}

// StoreResultEdgeDistances writes the member's distances, with the channel's overhang added to
// c2, into every result whose channel is in the catalogue.
TEST_F(EdgeDistanceRun, TheDriverStoresTheDistancesOfEveryResult) {
    TProject project;
    TPosition& position = *NewPosition(project);
    TGeometry& g = position.Geometry();
    g.SetHasC2_1(true);
    g.SetC2_1Schiene(200);
    position.Results().NewResult()->SetRailGUID("{not in the catalogue}");
    StoreResultEdgeDistances(position, FRails);
    const TResult& known = *position.Results().Items(0);
    const TResult& unknown = *position.Results().Items(1);
    EXPECT_EQ(known.C1_1(), 100);
    EXPECT_GT(known.C2_1(), 200);  // 200 plus the overhang beyond the outer anchor
    EXPECT_TRUE(known.EdgeDistancesStored(g));
    EXPECT_FALSE(unknown.EdgeDistancesStored(g));
}

}  // namespace

}  // namespace edge_distance_run_test
