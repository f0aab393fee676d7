#pragma once
// The bracket's sections, each a builder over the report context: its rows in the short report's
// input table, its input data, bolt positions and acting forces in the long report, and the load
// points on the channel in both.

#include "ReportContext.h"

// A builder over the context that keeps nothing but the context.
class TBracketBuilder {
  public:
    explicit TBracketBuilder(const TReportContext& context) : c_(context) {}

  protected:
    const TReportContext& c_;
};

// Appends the bracket's cells to the input table the input-data section has filled.
class TBracketShortRows : public TBracketBuilder {
  public:
    using TBracketBuilder::TBracketBuilder;
    void Build();
};

class TBracketInputSection : public TBracketBuilder {
  public:
    using TBracketBuilder::TBracketBuilder;
    void Build();
};

class TBracketBoltsTable : public TBracketBuilder {
  public:
    using TBracketBuilder::TBracketBuilder;
    void Build();
};

// The forces acting on the bracket, with a seismic column in the US method.
class TBracketActionsSection : public TBracketBuilder {
  public:
    using TBracketBuilder::TBracketBuilder;
    void Build();
};

// The loads at the T-bolts: the design loads of the governing load position.
class TBracketLoadsSection : public TBracketBuilder {
  public:
    using TBracketBuilder::TBracketBuilder;
    void Build();
};
