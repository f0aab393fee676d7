/*
 * Builds the inputs and positions that the channel calculation tests start from. The input
 * builders return structs by value, so a test can change its own copy, while SpreadAnchors and
 * AddTensionStirrups modify inputs already filled in. ReferenceInputsUS starts from BasicInputsUS,
 * so a changed basic value reaches both. The Outcomes overloads flatten a record into a list of
 * pointers, which lets two records be compared index by index. TTestPosition takes the other
 * route: it sets up a position inside a project and serialises it for code that loads from a
 * stream.
 */
#include "ChannelTestSupport.h"

#include "LoadDistribution.h"

TChannelInputs ReferenceInputs() {
    TChannelInputs in;
    in.L = 300;
    in.anchorCount = 2;
    in.spacing = 250;
    in.li = 250;
    in.Betondicke = 500;
    in.Betondeckung = 30;
    in.fck_cube = 25;
    in.fbd0 = 2.7;
    in.hch = 30;
    TRailInputsEU& r = in.rail;
    r.Schienenueberstand = 25;
    r.hef = 180;
    r.Alphach = 1;
    r.Scrn = 540;
    r.Ccrn = 270;
    r.Nrks_a = 30;
    r.GammaMs = 1.8;
    // The fi90 and fi120 values sit beside the cold ones although no fire rating is set here, so a
    // test only has to set in.fire to reach them.
    r.Nrks_a_fi90 = 5;
    r.Nrks_a_fi120 = 4;
    r.Nrks_c = 25;
    r.GammaMs_ca = 1.8;
    r.Nrks_c_fi90 = 6;
    r.Nrks_c_fi120 = 5;
    r.Nrks_l = 20;
    r.GammaMs_l = 1.8;
    r.Nrks_l_fi90 = 4;
    r.Nrks_l_fi120 = 3;
    r.sslb = 40;
    r.Mrks_flex = 1000;
    r.GammaMs_flex = 1.15;
    r.Mrks_flex_fi90 = 200;
    r.Mrks_flex_fi120 = 150;
    r.Nrkp = 40;
    r.GammaMp = 1.5;
    r.PsiC = 1.22;
    r.GammaMc_N = 1.5;
    r.GammaMc_V = 1.5;
    r.GammaMsre_N = 1.15;
    r.DynamicLastreduktionN = 12;
    in.screw.present = true;
    in.screw.Nrks = 50;
    in.screw.gammaMs = 1.5;
    in.screw.Nrks_fi90 = 8;
    in.screw.Nrks_fi120 = 6;
    return in;
}

TLoadPositionEU DistributedLoadPosition(const TChannelInputs& in,
                                        const std::vector<std::pair<double, double>>& loads) {
    TLoadPositionEU lp;
    for (const auto& [x, Nd] : loads) {
        TDesignLoadRecordEU d;
        d.f.x = x;
        d.f.Nd = Nd;
        lp.designLoads.push_back(d);
    }
    // Runs after the loop so that the distribution sees the complete set of loads; x and Nd are
    // the only load values set here.
    DistributeLoads(in, lp);
    return lp;
}

TUSInputs BasicInputsUS() {
    TUSInputs in;
    TChannelInputs& b = in.base;
    b.mode = pmUSA_imperial;
    b.Betondicke = 12;
    b.fck_cube = 4000;
    b.Gerissen = true;
    // The inputs hold two rails, base.rail and in.rail. The end distance is set only in the base
    // one, where SpreadAnchors reads it, while hef is set in both and has to be kept equal by
    // hand.
    b.rail.Schienenueberstand = 1;
    b.rail.hef = 4;
    TRailInputsUS& r = in.rail;
    r.hef = 4;
    r.Alphachn = 1;
    r.Scrn = 12;
    r.Ccrn = 6;
    r.Nsa = 9000;
    r.phiAnchor_N = 0.75;
    r.Nsc = 8000;
    r.phiConnection_N = 0.7;
    r.Nsl = 7000;
    r.phiChannelLip_N = 0.7;
    r.schbmin = 4;
    r.MsFlex = 20000;
    r.phiMsFlex = 0.9;
    r.Np = 10000;
    r.phiPullOut = 0.7;
    // A plain number that does not follow fck_cube: a test that changes the concrete strength has
    // to set this factor too.
    r.FaktorBetonguete = 1.6;  // 4000 / 2500
    r.phiConcrete_N = 0.7;
    r.Vsay1 = 5000;
    r.phiAnchor_V = 0.75;
    r.Vscy1 = 5000;
    r.phiConnection_V = 0.65;  // differs from the anchor's on purpose
    r.Vsly1 = 4000;
    r.phiChannelLip_V = 0.75;
    r.kp = 2;
    r.phiConcrete_V = 0.7;
    in.screw.present = true;
    in.screw.Nss = 12000;
    in.screw.phiNss = 0.75;
    in.screw.Vss = 7000;
    in.screw.phiVss = 0.65;
    return in;
}

TUSInputs ReferenceInputsUS() {
    TUSInputs in = BasicInputsUS();
    TChannelInputs& b = in.base;
    b.L = 12;
    b.anchorCount = 2;
    // Has to agree with L and the end distance: (12 - 2 × 1) / (2 - 1) = 10.
    b.spacing = 10;
    b.li = 10;
    TRailInputsUS& r = in.rail;
    // The second alternative differs from the first, so a mix-up shows in the result: the anchor
    // gives 0.75 × 5000 = 3750 with the first value and 0.75 × 6000 = 4500 with this one.
    r.Vsay2 = 6000;
    r.Vsa_alpha1 = 1;
    r.Vsa_alpha2 = 2;
    r.Vscy2 = 5500;
    r.Vsc_alpha1 = 1;
    r.Vsc_alpha2 = 2;
    r.Vsly2 = 4500;
    r.Vsl_alpha1 = 1.5;
    r.Vsl_alpha2 = 2;
    r.lambdaConcrete_N = 0.75;
    r.lambdaAnchor_N = 0.5;  // lightweight λ values only count for lightweight concrete
    in.screw.Vrkslx = 3000;
    in.screw.phiMslx = 0.8;
    return in;
}

// Needs the end distance already set and at least two anchors, as the length between the end
// distances is divided by the number of gaps. L = 120 with end distance 1 and 13 anchors gives 118
// / 12 = 9.83.
void SpreadAnchors(TChannelInputs& in, double L, int anchorCount) {
    in.L = L;
    in.anchorCount = anchorCount;
    in.spacing = (L - 2 * in.rail.Schienenueberstand) / (anchorCount - 1);
}

void AddTensionStirrups(TChannelInputs& in, double l1) {
    in.tensionZulage = true;
    in.tensionN = 2;
    in.tensionDs = 8;
    in.tensionFyk = 500;
    in.stirrupL1 = l1;
    in.requiredAnchorage = [](double) { return 100.0; };
}

// The pointers refer to the fields of the record passed in, so that record must outlive the list
// and stay where it is in memory. The list is kept by hand: a check added to the record is
// compared only once it is added here too.
std::vector<const TCheckOutcome*> Outcomes(const TAnchorRecordEU& a) {
    return {&a.ZugAnker,
            &a.ZugAnkerSchiene,
            &a.ZugHerausziehen,
            &a.ZugBetonausbruch,
            &a.ZugZusatzbewehrung,
            &a.ZugVerbundbewehrung,
            &a.QuerXAnker,
            &a.QuerYAnker,
            &a.QuerXAnkerSchiene,
            &a.QuerYAnkerSchiene,
            &a.QuerPryOut,
            &a.QuerBetonkantenbruch1_1,
            &a.QuerBetonkantenbruch1_2,
            &a.QuerBetonkantenbruch2_1,
            &a.QuerBetonkantenbruch2_2,
            &a.QuerZusatzbewehrung,
            &a.QuerVerbundversagen,
            &a.QuerTolvar_Veda,
            &a.QuerTolvar_Ved};
}

std::vector<const TCheckOutcome*> Outcomes(const TDesignLoadRecordEU& d) {
    return {&d.ZugProfilschenkel,   &d.ZugSchraube,      &d.ZugBiegungSchiene,
            &d.QuerySchraube,       &d.QuerxSchraube,    &d.QuerYProfilschenkel,
            &d.QuerXProfilschenkel, &d.QuerYMitHebelarm, &d.QuerxMitHebelarm};
}

// Steel shear checks appear twice, once per alternative, and the shear reinforcement entries of
// the European list have no counterpart, so indices do not match between the two.
std::vector<const TCheckOutcome*> Outcomes(const TAnchorRecordUS& a) {
    return {&a.ZugAnker,
            &a.ZugAnkerSchiene,
            &a.ZugHerausziehen,
            &a.ZugBetonausbruch,
            &a.ZugZusatzbewehrung,
            &a.ZugVerbundbewehrung,
            &a.QuerXAnker1,
            &a.QuerXAnker2,
            &a.QuerYAnker1,
            &a.QuerYAnker2,
            &a.QuerXAnkerSchiene1,
            &a.QuerXAnkerSchiene2,
            &a.QuerYAnkerSchiene1,
            &a.QuerYAnkerSchiene2,
            &a.QuerPryOut,
            &a.QuerBetonkantenbruch1_1,
            &a.QuerBetonkantenbruch1_2,
            &a.QuerBetonkantenbruch2_1,
            &a.QuerBetonkantenbruch2_2,
            &a.QuerTolvar_Veda,
            &a.QuerTolvar_Ved};
}

// The bolt's x shear comes before its y shear here, the reverse of the European list.
std::vector<const TCheckOutcome*> Outcomes(const TDesignLoadRecordUS& d) {
    return {&d.ZugProfilschenkel,    &d.ZugSchraube,          &d.ZugBiegungSchiene,
            &d.QuerxSchraube,        &d.QuerySchraube,        &d.QuerXProfilschenkel1,
            &d.QuerXProfilschenkel2, &d.QuerYProfilschenkel1, &d.QuerYProfilschenkel2,
            &d.QuerxMitHebelarm,     &d.QuerYMitHebelarm};
}

std::string TestDataDir() { return ANKORADE_TEST_DATA_DIR; }

TTestPosition::TTestPosition(double length, double Nd, const std::vector<std::string>& railGUIDs) {
    position = project.Positions().NewPosition();
    position->Einstellungen().SetBemessungsverfahren(pmEurope);
    position->Channel().SetChannelLength(clUser);
    position->Channel().SetLaenge(length);
    position->Loads().SetLoadType(ltSingle);
    position->Loads().SetBemessungslasten(true);
    // The cast is unchecked and relies on ltSingle having been set above.
    auto* single = static_cast<TLoadSingle*>(position->Loads().LoadList());
    single->Load()->SetNdesign(Nd);
    position->Geometry().SetBetondicke(300);
    // Starts from an empty list so that the result count equals the number of GUIDs given; three
    // GUIDs give three results and an empty vector gives none.
    position->Results().Clear();
    for (const std::string& guid : railGUIDs) {
        TResult* r = position->Results().NewResult();
        r->SetRailGUID(guid);
        r->SetScrewGUID(kTestScrewGUID);
    }
}

TMemoryStream TTestPosition::Stream() const {
    TMemoryStream s;
    position->SaveToStream(s);
    // Writing leaves the stream at its end; without the rewind a reader would start behind the
    // data.
    s.SetPosition(0);
    return s;
}
