// The main window's Calculate command end to end with the real channel calculation library.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonFolders.h"
#include "FileChecksum.h"
#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "PraxorDB.h"
#include "ResultOverview.h"
#include "ResultTreeBuilder.h"

namespace ankora_main_calc_test {

namespace {

class MainWindowCalculate : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        TAnkoraMainForm::SetResultOverviewShower([this](TfrmResultOverview& overview) {
            overviewTypes_.push_back(overview.ErgebnisTyp());
            overviewRows_.push_back(overview.Model().rowCount());
        });
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        MainWindowTest::TearDown();
    }
    // A European VC 38/17 of 3 m under 10 kN tension, the only candidate channel.
    TPosition& EuropeanPosition() {
        return MakeEuropeanTensionPosition(*Form().CurrentPosition(), "{previous}");
    }
    bool WaitForRunEnd() {
        return QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000);
    }

    std::vector<TErgebnisTyp> overviewTypes_;
    std::vector<int> overviewRows_;
};

TEST_F(MainWindowCalculate, SuccessOpensResultBarAndOverviewAndReenablesActions) {
    TPosition& position = EuropeanPosition();
    Form().Action("actPrintPreview")->setEnabled(false);
    Form().Action("actCalc")->trigger();
    EXPECT_FALSE(Form().Action("actCalc")->isEnabled());  // one run at a time
    EXPECT_TRUE(Form().IsCalculating());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(Form().IsCalculating());
    EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled());
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();
    ASSERT_EQ(position.Results().Count(), 1);
    EXPECT_GT(position.Results().Items(0)->Laststellungslist().Count(), 0);
    // 10 kN on a VC 38/17 stays below 100 %, so it governs and becomes the channel
    EXPECT_EQ(position.Channel().Typ(), kVC3817GUID);
    EXPECT_FALSE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_EQ(overviewTypes_, std::vector<TErgebnisTyp>{etSchiene});
    EXPECT_EQ(overviewRows_, std::vector<int>{1});
}

TEST_F(MainWindowCalculate, CloseDuringRunWaitsKeepsResultsAndOpensNoOverview) {
    TPosition& position = EuropeanPosition();
    dialogs_.answers = {mrNo};  // do not save
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(Form().IsCalculating());
    Form().close();
    EXPECT_FALSE(Form().IsCalculating());
    EXPECT_TRUE(Form().Action("actCalc")->isEnabled());
    EXPECT_GT(position.Results().Items(0)->Laststellungslist().Count(), 0);
    EXPECT_TRUE(overviewTypes_.empty());
}

TEST_F(MainWindowCalculate, LibraryErrorShowsTheErrorBoxAndReenablesActions) {
    ::setenv("ANKORADE_FAKE_PROFILON_CODE", "1", 1);
    TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so");
    TPosition& position = EuropeanPosition();
    Form().Action("actCalc")->trigger();
    const bool ended = WaitForRunEnd();
    TAnkoraMainForm::SetCalcLibraryPath({});
    ::unsetenv("ANKORADE_FAKE_PROFILON_CODE");
    ASSERT_TRUE(ended);
    EXPECT_EQ(dialogs_.asked, std::vector<std::string>{
                                  "Error during calculation: The data base VRAILS.db could not be found."});
    EXPECT_EQ(position.Results().Count(), 0);
    EXPECT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_TRUE(overviewTypes_.empty());
    EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled());
}

// VC 38/17 of 3 m with 10 kN tension and 3 kN shear towards the edge c1,1 100 mm away, every
// channel of the catalogue a candidate; the change handler builds and checks the result list.
void MakeEdgePosition(TAnkoraMainForm& form) {
    TPosition& position = MakeEuropeanTensionPosition(*form.CurrentPosition(), kVC3817GUID);
    static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetVydesign(3);
    position.Geometry().SetHasC1_1(true);
    position.Geometry().SetC1_1Schiene(100);
    form.Project()->SetLastChangedItem(0);
    form.Project()->SetChanged(true);
}

std::string Number(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void Flatten(const TResultRow& row, int depth, std::vector<std::string>& lines) {
    const TErgebnisRecord& d = row.Data;
    lines.push_back(std::string(depth * 2, ' ') + d.Bezeichnung + " | " + Number(d.Auslastung) + " | " +
                    d.Bemerkungen);
    for (int i = 0; i < row.ChildCount(); ++i) Flatten(*row.Child(i), depth + 1, lines);
}

// Every row of the results overview of the position: names, utilisations, formula values.
std::vector<std::string> OverviewRows(const TPosition& position) {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    rails.Initialize(GetDataDir() + "VRails.db");
    lengths.Initialize(GetDataDir() + "VRailsLength.db");
    TResultTreeSource source;
    source.position = &position;
    source.rails = &rails;
    source.railLengths = &lengths;
    TResultRow root;
    BuildChannelList(root, source, position.Channel().Typ());
    std::vector<std::string> lines;
    Flatten(root, 0, lines);
    return lines;
}

// A failed run empties the result list and the next Calculate builds it again: that run must see
// the edge distances and the plausibility of the position, exactly as a freshly opened one does
// (not zero edge resistances and four-digit utilisations).
TEST_F(MainWindowCalculate, ARunAfterAFailedRunEqualsAFreshRunValueByValue) {
    const std::filesystem::path library = dir_ / "lib" / "libProfilon.so";
    std::filesystem::create_directories(library.parent_path());
    TAnkoraMainForm::SetCalcLibraryPath(library.string());
    MakeEdgePosition(Form());
    TPosition& position = *Form().CurrentPosition();
    ASSERT_GT(position.Results().Count(), 1);
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(dialogs_.asked.size(), 1u);  // the library is missing
    ASSERT_EQ(position.Results().Count(), 0);
    // The library arrives with its checksum (links find the real tree of the build); Calculate again.
    std::filesystem::create_symlink(ChecksumFileOf(ANKORADE_TEST_PROFILON), ChecksumFileOf(library));
    std::filesystem::create_symlink(ANKORADE_TEST_PROFILON, library);
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(dialogs_.asked.size(), 1u) << dialogs_.asked.back();
    const std::vector<std::string> afterFailure = OverviewRows(position);
    const std::string channel = position.Channel().Typ();

    form_.reset();
    TAnkoraMainForm::SetCalcLibraryPath({});
    MakeEdgePosition(Form());
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    TPosition& fresh = *Form().CurrentPosition();
    const TResult* governing = fresh.Results().GetResultByChannelGUID(fresh.Channel().Typ());
    ASSERT_NE(governing, nullptr);
    const double u = governing->GetMaxAuslastung(bvCEN, true, 100);
    // Zero edge distances would give zero edge resistances and a utilisation in the thousands.
    EXPECT_GT(u, 0);
    EXPECT_LT(u, 1000);
    EXPECT_EQ(fresh.Channel().Typ(), channel);
    const std::vector<std::string> expected = OverviewRows(fresh);
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(afterFailure, expected);
}

}  // namespace

}  // namespace ankora_main_calc_test
