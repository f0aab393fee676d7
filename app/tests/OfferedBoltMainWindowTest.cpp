// Every channel of the results overview is calculated with the bolt the bolt choice offers for it:
// the percentage the overview shows, its colour and the channel the Calculate command preselects
// are those of the design the engineer then holds. The main window with the real calculation
// library.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>

#include "ResultChoicesTestSupport.h"

namespace offered_bolt_main_window_test {

namespace {

constexpr const char* kVH4022GUID = "{AF163501-1099-588D-8CDE-5A3826F78D49}";
constexpr const char* kVH4930GUID = "{431A0FCD-1B4D-5506-A115-D6F09E0BCB0A}";
// The bolts the bolt choice offers for them: the profile's default size, hdg 4.6, the shortest.
constexpr const char* kTSXNM12x40GUID = "{2B402BCE-AB46-5F9E-B359-D4D00C7E3CC2}";
constexpr const char* kTSXNM16x60GUID = "{5BDA4C00-B70D-5BE9-B983-FD6C99A30F69}";

// A channel row of the overview as the engineer reads it.
struct TRowSeen {
    double utilisation = -1;
    TRowState state = TRowState::None;
};

class OfferedBolt : public ResultChoices {
  protected:
    // VC 38/17 of 3 m under 2 kN tension, fire resistance R90: the candidates are calculated.
    std::string WriteFireProject(const std::string& name) {
        const std::string file = (dir_ / name).string();
        TProject project;
        TPosition& position = MakeEuropeanTensionPosition(*project.Positions().NewPosition(), kVC3817GUID);
        static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetNdesign(2);
        position.Loads().SetFeuerwiderstandsdauer(fwdR90);
        EXPECT_TRUE(project.SaveToFile(file));
        return file;
    }
};

// Fire R90: the bolt's steel in fire governs the VH channels (hand calculation with the catalogue's
// characteristic resistances after 90 minutes and gamma_M,fi = 1.0, N_Ed = 2.00 kN on one bolt):
//   VH 40/22 with TS-XN M12x40 4.6: N_Rk,s,fi,90 = 1.10 kN, 2.00 / 1.10 = 181.82 %, not OK;
//   VH 49/30 with TS-XN M16x60 4.6: N_Rk,s,fi,90 = 2.04 kN, 2.00 / 2.04 =  98.04 %.
// Without the bolt VH 40/22 passes at 71.68 %; with it, it is shown red and not preselected: the
// highest utilisation within 100 % is VH 49/30's, which the window takes with that bolt.
TEST_F(OfferedBolt, AChannelWhoseBoltFailsIsShownNotOkAndTheGoverningOneComesWithItsBolt) {
    Form().show();
    ASSERT_TRUE(Form().OpenProjectFile(WriteFireProject("fire.wqx")));
    Settle();
    std::map<std::string, TRowSeen> rows;
    std::string preselected, failingBolt;
    double boltViewUtilisation = -1;
    inOverview = [&](TfrmResultOverview& overview) {
        const TResultTreeModel& model = overview.Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const TErgebnisRecord& data = model.RowAt(model.ChannelIndex(row))->Data;
            rows[data.Rail] = {data.Auslastung, data.State};
        }
        preselected = model.SelectableChannelAt(overview.Tree().currentIndex());
        failingBolt = overview.CurrentPosition()->Results().GetResultByChannelGUID(kVH4022GUID)->ScrewGUID();
        // The bolt view calculates the channel with the bolt it preselects: the same percentage.
        ASSERT_TRUE(ContinueToTheBolts(overview));
        boltViewUtilisation = model.RowAt(model.ChannelIndex(0))->Data.Auslastung;
    };
    Calculate();

    ASSERT_TRUE(rows.count(kVH4022GUID) && rows.count(kVH4930GUID));
    EXPECT_NEAR(rows[kVH4022GUID].utilisation, 200.0 / 1.10, 0.01);
    EXPECT_EQ(rows[kVH4022GUID].state, TRowState::NotOK);
    EXPECT_NEAR(rows[kVH4930GUID].utilisation, 200.0 / 2.04, 0.01);
    EXPECT_EQ(rows[kVH4930GUID].state, TRowState::OK);
    EXPECT_EQ(failingBolt, kTSXNM12x40GUID);
    EXPECT_EQ(preselected, kVH4930GUID);
    EXPECT_NEAR(boltViewUtilisation, 200.0 / 2.04, 0.01);

    const TPosition& position = *Form().CurrentPosition();
    EXPECT_EQ(position.Channel().Typ(), kVH4930GUID);
    EXPECT_EQ(position.Channel().Screw(), kTSXNM16x60GUID);
    EXPECT_EQ(Form().ScrewLabel()->text().toStdString(),
              Form().ScrewList()->GetScrewByGUID(kTSXNM16x60GUID)->GetBezeichnungLong());
    EXPECT_EQ(Form().ScrewLabel()->palette().color(QPalette::Window), QColor(170, 255, 170));
}

}  // namespace

}  // namespace offered_bolt_main_window_test
