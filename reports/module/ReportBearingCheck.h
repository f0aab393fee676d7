#pragma once
// The bearing pressure of the concrete under a bracket's base plate, as the long printout works it
// out and the short table lists it. Either prints only under a bracket whose governing load
// position carried the check out.

#include "ReportLongChapter.h"
#include "ReportShortRows.h"

class TBearingPressureCheck : private TLongChapter {
  public:
    explicit TBearingPressureCheck(const TReportContext& context);

    // The long printout's block: the design pressure, the concrete's design strength, the ratio,
    // and the picture of the plate with its bolts and compression zone.
    void AddLongBlock();
    // The short table's group with its one comparison.
    void AddShortGroup();

  private:
    // The load-point picture at the end of the block, its caption naming Pressure (a fragment).
    void AddLoadPointsPicture(const std::string& Pressure);
    bool IsPrinted() const;
    double Strength() const;  // the concrete's design strength f_cd the check stored

    const TNachweis* check_;
    TShortRows short_;
};
