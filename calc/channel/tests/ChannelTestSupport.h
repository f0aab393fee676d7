#pragma once
// Fixtures of the channel calculation tests: plain inputs of a reference channel whose numbers
// are easy to follow by hand, a load position with its loads distributed, and a position built
// in code and handed over as a stream.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChannelInputs.h"
#include "ChannelInputsUS.h"
#include "LoadPositionEU.h"
#include "LoadPositionUS.h"
#include "MemoryStream.h"
#include "PraxorParameter.h"

// L = 300 mm, end distance 25, two anchors 250 apart, li = s = 250; hef = 180 (so α_ch = 1,
// s_cr,N = 540, c_cr,N = 270); C20/25 cube strength 25; cracked; no edges, no reinforcement, no
// fire, no fatigue. Steel: N_Rk,s,a 30 / 1.8, N_Rk,s,c 25 / 1.8, N_Rk,s,l 20 / 1.8 with s_slb 40,
// M_Rk,s,flex 1000 N·m / 1.15, N_Rk,p 40 / 1.5 with ψ_c 1.22, γ_Mc,N 1.5; bolt N_Rk,s 50 / 1.5.
TChannelInputs ReferenceInputs();

// Imperial catalogue values of a US channel, one for each check of tension and of transverse
// shear in its first direction: hef = 4 in with α_ch,N = 1, s_cr = 12 in, c_cr = 6 in;
// f'c = 4000 psi (factor 1.6 on 2500 psi), cracked, 12 in of concrete, end distance 1 in; steel
// N_sa 9000 / 0.75, N_sc 8000 / 0.7, N_sl 7000 / 0.7 with s_chb,min 4 in, M_s,flex 20000 / 0.9,
// N_p 10000 / 0.7, φ 0.7 for concrete in tension and in shear with k_p 2; V_sa,y 5000 / 0.75,
// V_sc,y 5000 / 0.65, V_sl,y 4000 / 0.75; bolt N_ss 12000 / 0.75, V_ss 7000 / 0.65. The second
// shear alternative, the lightweight λ values and the bolt's longitudinal shear stay unset, and
// so does the geometry of the channel.
TUSInputs BasicInputsUS();

// L = 12 in, end distance 1 in, two anchors at x = 1 and 11 (s = 10 in, li = 10 in); the values
// of BasicInputsUS plus the second shear alternative (V_sa,y 6000, V_sc,y 5500, V_sl,y 4500 with
// their α), the lightweight λ values and the bolt's V_rk,s,l,x 3000 / 0.8.
TUSInputs ReferenceInputsUS();

// The channel of the inputs L long with the given number of anchors spread evenly between its
// end distances; the influence length is left to the caller.
void SpreadAnchors(TChannelInputs& in, double L, int anchorCount);

// Supplementary tension stirrups: two per anchor of d_s 8 mm and f_yk 500 N/mm², their legs l1
// long in the cone, and an anchorage length of 100 mm required whatever the utilisation.
void AddTensionStirrups(TChannelInputs& in, double l1);

// Every check outcome of a record, in a fixed order, for comparing two records check by check.
std::vector<const TCheckOutcome*> Outcomes(const TAnchorRecordEU& a);
std::vector<const TCheckOutcome*> Outcomes(const TDesignLoadRecordEU& d);
std::vector<const TCheckOutcome*> Outcomes(const TAnchorRecordUS& a);
std::vector<const TCheckOutcome*> Outcomes(const TDesignLoadRecordUS& d);

// A load position of the inputs with design loads (x, Nd) and its loads distributed.
TLoadPositionEU DistributedLoadPosition(const TChannelInputs& in,
                                        const std::vector<std::pair<double, double>>& loads);

// The catalogue folder of the build and the sample catalogue's rows the tests use.
std::string TestDataDir();
inline constexpr const char* kTestRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";   // VC 38/17, ID 102
inline constexpr const char* kTestScrewGUID =
    "{6203FA86-F192-5852-905D-43C483E670EA}";  // TS-XR M10, joined to VC 38/17

// A European position of a project, with a user-length channel and one single load, and one
// result per channel GUID given.
struct TTestPosition {
    TProject project;
    TPosition* position = nullptr;
    TTestPosition(double length, double Nd, const std::vector<std::string>& railGUIDs);
    TMemoryStream Stream() const;
};
