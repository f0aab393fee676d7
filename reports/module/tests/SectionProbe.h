#pragma once
// A report module over a section fixture, with British texts bound and its options (utilisation
// limit, seismic switch) kept in a folder of the test run's own, and readers of what the section
// builders left: rows, captions, visibility and record counts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "ReportDataModul.h"
#include "ReportSectionsBracket.h"
#include "ReportSectionsLoads.h"
#include "ReportSectionsSummary.h"
#include "SectionFixture.h"

class TGetResources;

// Base of the section tests: a plain test, or one over a table of cases.
template <typename P = void>
using ReportTest = std::conditional_t<std::is_void_v<P>, testing::Test, testing::TestWithParam<P>>;

class TReportProbe {
  public:
    TReportProbe(TProductMode mode, int limit);
    ~TReportProbe();

    TSectionFixture fixture;
    TdataModulReport& Module() { return *module_; }

    // Binds the module to the fixture (UpdateReport), sets the limit, resets the section
    // numbering, takes the governing load position and, when there is one, the governing anchor
    // and load point, as the section plan does before its builders.
    void Prepare();
    // A chapter and a sub-chapter row, so that verification titles and formulas are printed.
    void StartChapter();
    // Runs a section builder over the module's context as it stands.
    template <class TBuilder, class... Args>
    void Build(Args... args) {
        TBuilder(module_->Context(), args...).Build();
    }

    // Flags and indices the verification builders leave for the summary.
    bool AllOK() const { return module_->Outcome().allOK; }
    void SetAllOK(bool value) {
        TVerificationOutcome outcome = module_->Outcome();
        outcome.allOK = value;
        module_->SetOutcome(outcome);
    }
    bool UseOberlastN() const { return module_->Outcome().dynamicLimitN; }
    bool UseOberlastV() const { return module_->Outcome().dynamicLimitV; }
    void SetUseOberlast(bool n, bool v) {
        TVerificationOutcome outcome = module_->Outcome();
        outcome.dynamicLimitN = n;
        outcome.dynamicLimitV = v;
        module_->SetOutcome(outcome);
    }
    void SetGoverning(int anchor, int load) { module_->SetGoverning(anchor, load); }
    // The seismic shares above 20 % the section plan finds in the US governing load position.
    void SetSeismicFlags(bool n, bool vx, bool vy);
    // The supervisor switch "Seismic" of this test run's options.
    static void SetSeismicSwitch(bool on);

    const TPipeArray& Chapters() const { return module_->VerificationRows(1); }
    const TPipeArray& Titles() const { return module_->VerificationRows(3); }
    const TPipeArray& Formulas() const { return module_->VerificationRows(4); }
    const TPipeArrayKurzNachweis& ShortGroups() const { return module_->ShortCheckRows(1); }
    const TPipeArrayKurzNachweis& ShortLines() const { return module_->ShortCheckRows(2); }
    const TPipeArray& Input() const { return module_->Rows(TReportTable::InputData); }
    const TPipeArray& Overall() const { return module_->Rows(TReportTable::OverallResult); }
    const TPipeArray& Notes() const { return module_->Rows(TReportTable::Notes); }
    const TPipeArray& BracketInput() const { return module_->Rows(TReportTable::BracketInput); }
    const TPipeArray& Bolts() const { return module_->Rows(TReportTable::BracketBolts); }
    const TPipeArray& Actions() const { return module_->Rows(TReportTable::BracketActions); }
    const TPipeArray& BracketLoads() const { return module_->Rows(TReportTable::BracketLoads); }
    const TPipeArray& SeismicLoads() const { return module_->Rows(TReportTable::SeismicLoads); }
    const TPipeArray& TotalLoads() const { return module_->Rows(TReportTable::TotalLoads); }

    // What a component of the layout shows: a label's caption, a memo's text, a rich text's RTF.
    std::string LabelText(const std::string& name) const { return module_->Text(name); }
    std::string MemoText(const std::string& name) const { return module_->Text(name); }
    std::string RichText(const std::string& name) const { return module_->Text(name); }
    bool IsVisible(const std::string& name) const { return module_->Visible(name); }
    int RecordCount(const std::string& pipeline) const;

  private:
    int limit_;
    std::unique_ptr<TGetResources> texts_;
    std::unique_ptr<TdataModulReport> module_;
};
