#pragma once
// Everything a worker needs of the position, the result and the catalogue rows, copied into
// plain numbers once per result on the calling thread. Workers read only this; they never walk
// the position's tree, which the calling thread owns.

#include <functional>

#include "PraxorTypeDefs.h"
#include "ShearInputsEU.h"

class TDBRail;
class TDBScrew;
class TPosition;
class TResult;

// European characteristic values of the channel (mm, kN, N·m; Iy in cm⁴).
struct TRailInputsEU {
    double Schienenueberstand = 0, Iy = 0, Profilbreite = 0, ProfilHoehe = 0, hef = 0;
    double Nrks_a = 0, GammaMs = 0, Nrks_a_fi90 = 0, Nrks_a_fi120 = 0;
    double Nrks_c = 0, GammaMs_ca = 0, Nrks_c_fi90 = 0, Nrks_c_fi120 = 0;
    double Nrks_l = 0, GammaMs_l = 0, Nrks_l_fi90 = 0, Nrks_l_fi120 = 0, sslb = 0;
    double Mrks_flex = 0, GammaMs_flex = 0, Mrks_flex_fi90 = 0, Mrks_flex_fi120 = 0;
    double Nrkp = 0, GammaMp = 0, PsiC = 1;  // PsiC: factor of the position's concrete grade
    double Alphach = 0, Ccrn = 0, Scrn = 0;
    double GammaMc_N = 0, GammaMc_V = 0, GammaMsre_N = 0;
    double DynamicLastreduktionN = 0, DynamicLastreduktionV = 0;
};

struct TScrewInputsEU {
    bool present = false;
    double Nrks = 0, gammaMs = 0, Nrks_fi90 = 0, Nrks_fi120 = 0;
};

struct TChannelInputs {
    TProductMode mode = pmEurope;
    double L = 0;         // channel length
    int anchorCount = 0;  // of the result
    double li = 0;        // influence length of the load distribution
    double spacing = 0;   // anchor spacing

    // edges of the member and of the result
    bool hasC1_1 = false, hasC1_2 = false, hasC2_1 = false, hasC2_2 = false;
    double C1_1 = 0, C1_2 = 0, C2_1 = 0, C2_2 = 0;
    double Betondicke = 0, Betondeckung = 0;

    // concrete
    double fck_cube = 0, Lambda = 1, fbd0 = 0;
    bool Gerissen = true, UseGammaCRed = false;

    // loads
    TFeuerwiderstandsdauer fire = fwdNone;
    bool fatigue = false;

    // reinforcement: surface, supplementary shear, supplementary tension
    bool surfaceVorhanden = false;
    double surfaceS = 0, surfaceDs = 0;
    bool shearHasZulage = false;
    TReinforcementTypeShearZulage shearTyp = rtbNone;
    double shearA = 0, shearDs = 0;
    bool tensionZulage = false;
    double tensionN = 0, tensionDs = 0, tensionFyk = 0, tensionMinl1 = 0, tensionAsvorh = 0;
    bool tensionVBII = false;
    double stirrupL1 = 0;     // anchorage length l1 of the stirrup leg in the cone
    double stirrupWidth = 0;  // width b of the stirrup
    double hch = 0;           // channel height in the mode

    TRailInputsEU rail;
    TScrewInputsEU screw;
    TShearInputsEU shearData;  // inputs of the shear, edge, pressure and fatigue checks

    // The required anchorage length of the tension stirrups for a required bar area; set by the
    // driver only with supplementary tension stirrups, on a private copy of the position.
    std::function<double(double Aerf)> requiredAnchorage;
};

// Copies the inputs of the European checks from the position, the result (anchor count and
// edge distances must be set) and the rows. anchorCount >= 0 stands for the result's anchor count:
// the count a result is about to get, read before it is written.
TChannelInputs ReadChannelInputs(const TPosition& position, const TResult& result, const TDBRail& rail,
                                 const TDBScrew* screw, int anchorCount = -1);

// The influence length li = 13 (Iy × 10⁴)^0.05 s^0.5 (mm; Iy in cm⁴), at least s; in US imperial
// 4.93 Iy^0.05 s^0.5 (in, in⁴).
double InfluenceLength(TProductMode mode, double Iy, double s);
