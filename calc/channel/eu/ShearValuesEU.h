#pragma once
// Named values of the European shear, concrete edge, bearing pressure, fatigue and
// edge-reinforcement checks (kN, mm, N·m, N/mm²), as their verification objects store them.

struct TQuerSchraubeValues {
    double VEd = 0, Vrks = 0, GammaMsv = 0, VRds = 0;
};
struct TQuerAnkerSchieneValues {
    double VEda = 0, VRksc = 0, GammaMscav = 0, VRdsc = 0;
};
struct TQuerAufbiegungSchieneValues {
    double VEd = 0, Vrks_l = 0, GammaMs_l = 0, VRds = 0;
};
struct TQuerMitHebelarmValues {
    double VEd = 0, Mrks0 = 0, Mrks = 0, l = 0, Vrks = 0, GammaMsv = 0, VRds = 0;
};
struct TQuerPryOutValues {
    double VEdax = 0, VEday = 0, VEda = 0, Alpha_ch = 0, hef = 0, k5 = 0, Nrkc0 = 0, ccrn = 0, scrn = 0,
           Alpha_sn = 0, c1 = 0, Alpha_en = 0, c2 = 0, Alpha_cn = 0, Psi_ren = 0, Psi_ucrn = 0, Nrkc = 0,
           Vrkcp = 0, Gammamc = 0, VRdc = 0;
};
struct TQuerBetonkantenbruchValues {
    double VEdaRand = 0, VEdaQuer = 0, VEda = 0, Alpha_90v = 0, c1 = 0, Vrkc = 0, Alpha_p = 0, Vrkc0 = 0,
           Alpha_sv = 0, Alpha_cv = 0, Alpha_hv = 0, Psi_rev = 0, GammaMc = 0, VRdc = 0;
};
struct TQuerZulageBewehrungValues {
    double Exz = 0, c1 = 0, Veda = 0, AnzahlWirksam = 0, Vrkre = 0, GammaMsre = 0, Nrdre = 0, lb = 0;
};
struct TQuerVerbundversagenValues {
    double GammaMc = 0, Exz = 0, Veda = 0, Nrda = 0, lb = 0;
};
struct TQuerTolvarValues {
    double c1 = 0, c1Strich = 0, lb = 0;
    double VrkCBond1 = 0, VrkCHook1 = 0, VrkCAsFyk1 = 0, VrkCBond2 = 0, VrkCHook2 = 0, VrkCAsFyk2 = 0;
    double GammaMc = 0, GammaMsre = 0, Exz = 0;
    double Alpha_sv = 0, Alpha_cv = 0, Alpha_hv = 0, Alpha_p = 0, Vrkc0 = 0, VrkCreMax = 0;
    double Ved = 0, VrdRe = 0;
};
struct TBetondruckSpannungValues {
    double SigmaB = 0, GammaC = 0, fcd = 0;
};
struct TDynamicValues {
    double betaN = 0, betaV = 0;
};
