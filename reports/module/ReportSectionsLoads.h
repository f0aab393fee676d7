#pragma once
// The load tables of the short and long report, each a builder over the report context: the
// headings of the design-load and anchor-load tables (their rows come from the field handlers),
// and the seismic and total-load tables of the US method with their rows, under the channel or
// under the bracket.

#include <array>
#include <string>

#include "ReportContext.h"

// Which section of the layout a seismic or total-load table sits in.
enum class TLoadTablePlace { Channel, Bracket };

// Level-1 "Loads" headline and the design-load table's headings.
class TDesignLoadsSection {
  public:
    explicit TDesignLoadsSection(const TReportContext& context) : c_(context) {}
    void Build();

  private:
    const TReportContext& c_;
};

// The anchor-load table's numbered headline and headings.
class TAnchorLoadsSection {
  public:
    explicit TAnchorLoadsSection(const TReportContext& context) : c_(context) {}
    void Build();

  private:
    void BuildEU();
    void BuildUS();
    const TReportContext& c_;
};

// The seismic shares of the design loads; hidden without a seismic category C-F or the switch.
class TSeismicLoadsTable {
  public:
    TSeismicLoadsTable(const TReportContext& context, TLoadTablePlace place);
    void Build();

  private:
    void AddRows(TRowTable& table);
    const TReportContext& c_;
    const std::string name_;  // of the table in the layout
    const TReportTable table_;
};

// The design loads with their seismic shares amplified by the over-strength factor.
class TTotalLoadsTable {
  public:
    TTotalLoadsTable(const TReportContext& context, TLoadTablePlace place);
    void Build();

  private:
    void AddRows(TRowTable& table);
    const TReportContext& c_;
    const std::string name_;
    const TReportTable table_;
};

namespace load_tables {
// The first column's text id, the length heading and the three force headings of a table.
using THeadTexts = std::array<std::string, 3>;
void SetTableHeadings(IReportRows& rows, const std::string& table, int firstTextId, const std::string& length,
                      const THeadTexts& heads);
// A row of a load table: number centred, the other four columns right-aligned.
void AddLoadTableRow(const IReportRows& rows, TRowTable& table, const std::string& number,
                     const std::string& x, const std::string& n, const std::string& vy,
                     const std::string& vx);
}  // namespace load_tables
