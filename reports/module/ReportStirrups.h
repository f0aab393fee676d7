#pragma once
// The stirrups of the supplementary shear reinforcement that act for an anchor of the governing
// load position, placed by the calculation's own rule from the position's inputs: the long report
// lists their legs, so that a sum of leg lengths it prints is worked out, not divided back out of
// the resistance it gives.

#include <string>

#include "ReportContext.h"
#include "Stirrups.h"

class TCustomAnchorLoad;

namespace report_stirrups {

// The stirrups of anchor `anchor` (its index in the governing load position) under the load V
// across the channel, in the layout: `lmin` is the shortest leg that counts, `boundFactor` limits
// the field to that multiple of c1. Empty without a governing load position or catalogue data.
TTolvarBuegelList Stirrups(const TReportContext& context, int anchor, TStirrupLayout layout, double lmin,
                           double boundFactor, double V);

// The index of the anchor in the governing load position; -1 when it is none of its anchors.
int AnchorIndex(const TReportContext& context, const TCustomAnchorLoad* anchor);

// The legs' sum as a formula: "75.0 mm + 75.0 mm + 0.5 · 61.0 mm" (a stirrup halfway to the next
// anchor counts half), with `length` the format of one length ("%.1f mm"). "0" without legs.
std::string LegTerms(const TTolvarBuegelList& stirrups, const std::string& length);

}  // namespace report_stirrups
