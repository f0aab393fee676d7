#pragma once

#include <memory>

#include "Report.h"
#include "RowSource.h"

// A three-band fixture report (page header, detail, page footer) with a title and a summary: rich
// texts with formulas, a picture, data texts, and a master-detail sub-report per record. Shared by
// the output tests and the benchmark.
struct FixtureReport {
    report::RowSource rows{"Rows"};
    report::RowSource details{"Details"};
    report::Report report;

    FixtureReport() = default;
    FixtureReport(const FixtureReport&) = delete;
    FixtureReport& operator=(const FixtureReport&) = delete;
};

// `records` master records, each with three detail records.
std::unique_ptr<FixtureReport> MakeFixtureReport(int records);
