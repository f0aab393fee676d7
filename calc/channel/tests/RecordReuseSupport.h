#pragma once
// A worker keeps its anchor and design-load records from one load position to the next; the
// record-reuse tests calculate every load position on fresh records and on reused ones and hold
// the two to each other here, for either set of rules.

#include <gtest/gtest.h>

#include <tuple>

#include "ChannelTestSupport.h"

// The same forces at every anchor and the same utilisation, performed and written flags of every
// check of every anchor and design load. Wrap the call in ASSERT_NO_FATAL_FAILURE: the first
// difference ends the test.
template <class TLoadPosition>
void ExpectReusedRecordsAsFresh(const TLoadPosition& fresh, const TLoadPosition& reused, double x) {
    ASSERT_EQ(fresh.anchors.size(), reused.anchors.size());
    for (size_t i = 0; i < fresh.anchors.size(); ++i) {
        const TLoadForces& ff = fresh.anchors[i].f;
        const TLoadForces& rf = reused.anchors[i].f;
        ASSERT_EQ(std::tie(ff.x, ff.Nd, ff.Vyd, ff.Vxd, ff.DeltaNd, ff.DeltaVd),
                  std::tie(rf.x, rf.Nd, rf.Vyd, rf.Vxd, rf.DeltaNd, rf.DeltaVd))
            << "x " << x << " anchor " << i;
        const auto f = Outcomes(fresh.anchors[i]), r = Outcomes(reused.anchors[i]);
        for (size_t k = 0; k < f.size(); ++k)
            ASSERT_TRUE(f[k]->Eta == r[k]->Eta && f[k]->Gefuehrt == r[k]->Gefuehrt &&
                        f[k]->Written == r[k]->Written)
                << "x " << x << " anchor " << i << " check " << k << ": " << f[k]->Eta << " vs " << r[k]->Eta;
    }
    for (size_t j = 0; j < fresh.designLoads.size(); ++j) {
        const auto f = Outcomes(fresh.designLoads[j]), r = Outcomes(reused.designLoads[j]);
        for (size_t k = 0; k < f.size(); ++k)
            ASSERT_TRUE(f[k]->Eta == r[k]->Eta && f[k]->Gefuehrt == r[k]->Gefuehrt &&
                        f[k]->Written == r[k]->Written)
                << "x " << x << " load " << j << " check " << k;
    }
}
