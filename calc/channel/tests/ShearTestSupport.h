#pragma once
// Fixtures of the European shear tests: the reference channel of ChannelTestSupport.h with
// shear values that are easy to follow by hand, and load positions whose anchor loads are set
// directly (the shear checks read the anchor loads, not how they were distributed).

#include <vector>

#include "ChannelTestSupport.h"

// ReferenceInputs plus: channel width 40, height 30; V_Rk,s,c 20 / 1.8; V_Rk,s,l 16 / 1.8;
// k5 2; α_p 2.0 / 2.4 with edge bar / 2.8 uncracked; γ_Ms,re,V 1.15; fatigue ranges 10 and 5;
// bolt M16 with V_Rk,s 30 / 1.25, M0_Rk,s 60 N·m, V_Rk,s,l,x 5 / 1.8; attachment 10 mm;
// f_bk 3.375 (C20/25: 2.25 × 1.5); no edges.
TChannelInputs ShearReferenceInputs();

struct TForces {
    double x, Vxd, Vyd, Nd = 0;
};
// A load position with these anchor loads and design loads (no distribution).
TLoadPositionEU ShearLoadPosition(const std::vector<TForces>& anchors,
                                  const std::vector<TForces>& designLoads);
