#pragma once
// The inputs of the European shear, concrete edge, bearing pressure, fatigue and
// edge-reinforcement checks, copied into plain numbers on the calling thread like the rest of
// TChannelInputs: the shear values of the channel and the bolt, the attachment, the
// supplementary shear reinforcement, the bracket's pressure and the fatigue ranges.

#include <functional>

#include "PraxorTypeDefs.h"

class TDBRail;
class TDBScrew;
class TPosition;

struct TShearRailInputsEU {
    double Vrksc = 0, GammaMscav = 0, Vrksc_fi90 = 0, Vrksc_fi120 = 0;
    double Vrks_l = 0, GammaMs_l = 0, Vrks_l_fi90 = 0, Vrks_l_fi120 = 0;
    double k5 = 0;
    double Alphap = 0, AlphapUngerissen = 0, AlphapRandstab = 0;  // LQM edge resistance
    double GammaMsre_V = 0;
    double SchwingbreiteDN = 0, SchwingbreiteDV = 0;  // admissible fatigue ranges, kN
};

struct TShearScrewInputsEU {
    double Vrks = 0, gammaMsv = 0, Vrks_fi90 = 0, Vrks_fi120 = 0;
    double Mrks0 = 0, Mrks0_fi90 = 0, Mrks0_fi120 = 0;  // N·m
    double Vrkslx = 0, gammaMslx = 0, Vrkslx_fi90 = 0, Vrkslx_fi120 = 0;
    double d = 0;  // thread diameter, mm
};

struct TShearInputsEU {
    TShearRailInputsEU rail;
    TShearScrewInputsEU screw;

    // attachment
    double tfix = 0;  // Anbauteildicke
    bool Abstandsmontage = false;
    double Abstand = 0, Alpham = 0;
    bool isKonsole = false;  // a bracket carries the loads
    bool hasPressurePoints = false;
    double maxPressure = 0;  // largest design contact pressure under the bracket, N/mm²

    // the member's own edge distances of the channel (geometry, not result)
    double C1_1Schiene = 0, C1_2Schiene = 0, C2_1Schiene = 0, C2_2Schiene = 0;

    // supplementary shear reinforcement (ds, a, type and presence are in TChannelInputs)
    TBemessungsvorschrift Bemessungsvorschrift = bvCEN;
    bool hasRandstab = false, hooked = false, VBII = false;
    double dsl = 0, fyk = 0, AnzahlProBolzen = 0, Lmin1 = 0, Asvorh = 0;

    // concrete
    double fbk = 0;

    // loads
    bool hasPositiveQuerlast = false, hasNegativeQuerlast = false;  // by the loads' design setting
    bool loadsTowardsC11 = false, loadsTowardsC12 = false;
    double CharaktSchwingbreiteN = 0, CharaktSchwingbreiteV = 0;

    // Anchorage lengths for utilisation 0 (the minimum the rules allow); +inf when they cannot be
    // determined.
    double lbZug0 = 0, lbQuer0 = 0;
    // The required anchorage length of the shear bars for a required bar area; set by the driver
    // on a private copy of the position when shear reinforcement is present.
    std::function<double(double Aerf)> requiredShearAnchorage;
};

// Copies the shear inputs from the position and the rows.
TShearInputsEU ReadShearInputsEU(const TPosition& position, const TDBRail& rail, const TDBScrew* screw);
