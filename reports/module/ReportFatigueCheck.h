#pragma once
// The fatigue check of the governing load position: the governing load ranges against the
// catalogue's allowed ranges, as the long printout works it out and the short table lists it.
// Either prints only when the load position of the position's design method carried it out.

#include <string>

#include "ReportLongChapter.h"
#include "ReportShortRows.h"

class TFatigueCheck : private TLongChapter {
  public:
    explicit TFatigueCheck(const TReportContext& context);

    // The long printout's chapter: the ranges, both betas and their sum.
    void AddLongBlock();
    // The short table's group: both comparisons of range and allowed range, and the sum.
    void AddShortGroup();

  private:
    // The stored check and the ranges it was formed with, of an EU or a US load position.
    template <class TLaststellungT>
    void TakeCheck(const TLaststellungT& ls);
    // The allowed ranges of the catalogue data of the position's mode.
    template <class TRailDataT>
    void TakeAllowedRanges(const TRailDataT& data);
    bool IsPrinted() const;

    const TNachweis* check_ = nullptr;  // null for a load position of the other method
    double betaN_ = 0, betaV_ = 0;      // percent
    double allowN_ = 0, allowV_ = 0;    // the catalogue's allowed ranges; 0 without catalogue data
    // The governing ranges, each the larger of the one entered with the loads and the anchors'
    // largest: the ranges the betas were formed with.
    double loadN_ = 0, anchorN_ = 0, loadV_ = 0, anchorV_ = 0;
    double deltaN_ = 0, deltaV_ = 0;
    TShortRows short_;
};
