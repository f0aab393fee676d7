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
    DistributeLoads(in, lp);
    return lp;
}

std::string TestDataDir() { return ANKORADE_TEST_DATA_DIR; }

TTestPosition::TTestPosition(double length, double Nd, const std::vector<std::string>& railGUIDs) {
    position = project.Positions().NewPosition();
    position->Einstellungen().SetBemessungsverfahren(pmEurope);
    position->Channel().SetChannelLength(clUser);
    position->Channel().SetLaenge(length);
    position->Loads().SetLoadType(ltSingle);
    position->Loads().SetBemessungslasten(true);
    auto* single = static_cast<TLoadSingle*>(position->Loads().LoadList());
    single->Load()->SetNdesign(Nd);
    position->Geometry().SetBetondicke(300);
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
    s.SetPosition(0);
    return s;
}
