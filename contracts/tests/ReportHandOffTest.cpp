// The printing hand-off reads the position from its source when it prints and keeps none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PraxorParameter.h"
#include "ReportHandOff.h"

namespace report_hand_off_test {

namespace {

// Stands in for the report engine: the factory and all modules and previews it makes write into
// one call list, so the order across the three objects can be checked. The position list holds
// bare addresses, compared by identity.
struct RecordingReports : IReportFactory {
    std::vector<std::string> calls;
    std::vector<const TPosition*> positions;

    struct Module : IReportModule {
        // A reference to the recorder, because the hand-off owns the module and the test still
        // needs the record after that object is gone.
        RecordingReports& owner;
        explicit Module(RecordingReports& o) : owner(o) {}
        void SetDrawToMetafile(TOnDrawToMetafile) override { owner.calls.push_back("DrawToMetafile"); }
        void UpdateReport(TProject&, TPosition& position, TDBRailsList*, TDBScrewslist*,
                          TDBRailsLengthlist*) override {
            owner.calls.push_back("UpdateReport");
            owner.positions.push_back(&position);
        }
        void SetReportType(TReportType) override { owner.calls.push_back("ReportType"); }
    };
    struct Preview : IPrintPreview {
        RecordingReports& owner;
        explicit Preview(RecordingReports& o) : owner(o) {}
        void Init(TProject&, TPosition& position) override {
            owner.calls.push_back("Init");
            owner.positions.push_back(&position);
        }
        void SetReport(IReportModule&) override { owner.calls.push_back("SetReport"); }
        void Actualize() override { owner.calls.push_back("Actualize"); }
        void ShowModal() override { owner.calls.push_back("ShowModal"); }
    };
    std::unique_ptr<IReportModule> CreateReportModule() override { return std::make_unique<Module>(*this); }
    std::unique_ptr<IPrintPreview> CreatePrintPreview() override { return std::make_unique<Preview>(*this); }
};

class ReportHandOffTest : public ::testing::Test {
  protected:
    // The factory is bound globally, so it is bound for each test and unbound in TearDown, before
    // the recorder it points to is destroyed with the fixture.
    void SetUp() override { SetReportFactory(&reports_); }
    void TearDown() override { SetReportFactory(nullptr); }
    RecordingReports reports_;
    TProject project_;
};

TEST_F(ReportHandOffTest, FillsAndShowsTheSourcesCurrentPosition) {
    TPosition* first = project_.Positions().NewPosition();
    TPosition* second = project_.Positions().NewPosition();
    TFixedPosition source(first);
    // Switched from first to second before printing, so an address taken when the source was built
    // would show up as first in the record.
    source.Set(second);  // what counts is the current position when printing
    EXPECT_TRUE(HandOffReport(project_, source, {}, rtKurz, {}));
    EXPECT_EQ(reports_.calls, (std::vector<std::string>{"DrawToMetafile", "UpdateReport", "ReportType", "Init",
                                                        "SetReport", "Actualize", "ShowModal"}));
    // Two entries: one from UpdateReport, one from Init.
    EXPECT_EQ(reports_.positions, (std::vector<const TPosition*>{second, second}));
}

TEST_F(ReportHandOffTest, NothingWithoutACurrentPositionOrAFactory) {
    // A source built without a position. The empty call list shows that the hand-off gives up
    // before any module or preview records a call.
    TFixedPosition none;
    EXPECT_FALSE(HandOffReport(project_, none, {}, rtKurz, {}));
    EXPECT_TRUE(reports_.calls.empty());
    SetReportFactory(nullptr);
    // This source does have a position, so the false result can only come from the factory just
    // unbound.
    TFixedPosition source(project_.Positions().NewPosition());
    EXPECT_FALSE(HandOffReport(project_, source, {}, rtKurz, {}));
}

}  // namespace

}  // namespace report_hand_off_test
