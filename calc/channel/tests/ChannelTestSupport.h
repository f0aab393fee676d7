#pragma once
// Fixtures of the channel calculation tests: plain inputs of a reference channel whose numbers
// are easy to follow by hand, a load position with its loads distributed, and a position built
// in code and handed over as a stream.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChannelInputs.h"
#include "LoadPositionEU.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"

// L = 300 mm, end distance 25, two anchors 250 apart, li = s = 250; hef = 180 (so α_ch = 1,
// s_cr,N = 540, c_cr,N = 270); C20/25 cube strength 25; cracked; no edges, no reinforcement, no
// fire, no fatigue. Steel: N_Rk,s,a 30 / 1.8, N_Rk,s,c 25 / 1.8, N_Rk,s,l 20 / 1.8 with s_slb 40,
// M_Rk,s,flex 1000 N·m / 1.15, N_Rk,p 40 / 1.5 with ψ_c 1.22, γ_Mc,N 1.5; bolt N_Rk,s 50 / 1.5.
TChannelInputs ReferenceInputs();

// A load position of the inputs with design loads (x, Nd) and its loads distributed.
TLoadPositionEU DistributedLoadPosition(const TChannelInputs& in,
                                        const std::vector<std::pair<double, double>>& loads);

// The catalogue folder of the build and the sample catalogue's rows the tests use.
std::string TestDataDir();
inline constexpr const char* kTestRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";   // VC 38/17, ID 102
inline constexpr const char* kTestScrewGUID = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";  // TS-XT M10

// A European position of a project, with a user-length channel and one single load, and one
// result per channel GUID given.
struct TTestPosition {
    TProject project;
    TPosition* position = nullptr;
    TTestPosition(double length, double Nd, const std::vector<std::string>& railGUIDs);
    TMemoryStream Stream() const;
};
