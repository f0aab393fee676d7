/*
 * Translates the US load position into the input of the edge-reinforcement method and stores what
 * it returns. Anchors pass their position with both amplified shears, design loads only their
 * position and transverse shear.
 */
#include "EdgeReinforcementUS.h"

#include <vector>

#include "ConventionsUS.h"
#include "ShearRulesEU.h"

// Geometry, stirrups and loading flags come from the shared inputs, φ factors and edge factors
// from the US rail values. The concrete strength is taken from fck_cube, the field that the other
// US strengths also read.
TTolvarUSInputs TolvarInputsUS(const TUSInputs& in) {
    const TChannelInputs& b = in.base;
    const TShearInputsEU& s = b.shearData;
    TTolvarUSInputs t;
    t.field = StirrupFieldEU(b);
    t.h = b.Betondicke;
    t.hch = b.hch;
    t.hef = in.rail.hef;
    t.L = b.L;
    t.tfix = in.tfix;
    t.Abstand = in.Abstand;
    t.Abstandsmontage = in.standOff;
    t.hasC2_1 = b.hasC2_1;
    t.hasC2_2 = b.hasC2_2;
    t.C2_1 = b.C2_1;
    t.C2_2 = b.C2_2;
    t.hasZulage = b.shearHasZulage;
    t.hooked = in.hooked;
    t.hasRandstab = in.hasRandstab;
    t.typ = b.shearTyp;
    t.rule = s.Bemessungsvorschrift;
    t.ds = b.shearDs;
    t.dsl = in.dsl;
    t.fy = s.fyk;
    t.Asvorh = s.Asvorh;
    t.europeanProfilbreite = in.europeanProfilbreite;
    t.Gerissen = b.Gerissen;
    t.fc = b.fck_cube;
    t.phiRebar_V = in.rail.phiRebar_V;
    t.phiConcrete_V = in.rail.phiConcrete_V;
    t.alphachV_Gerissen = in.rail.alphachV_Gerissen_LQM;
    t.alphachV_Randstab = in.rail.alphachV_Randstab_LQM;
    t.alphachV_Ungerissen = in.rail.alphachV_Ungerissen_LQM;
    t.hasPositiveQuerlast = s.hasPositiveQuerlast;
    t.hasNegativeQuerlast = s.hasNegativeQuerlast;
    t.lb0 = in.lbQuerMin;
    t.requiredAnchorage = s.requiredShearAnchorage;
    return t;
}

void CheckQuerTolvar(const TUSInputs& in, TLoadPositionUS& lp) {
    std::vector<TTolvarUSAnchor> anchors;
    anchors.reserve(lp.anchors.size());
    for (const TAnchorRecordUS& a : lp.anchors)
        anchors.push_back({a.f.x, Vuaax(in, lp, a), Vuaay(in, lp, a)});
    std::vector<TTolvarUSDesignLoad> loads;
    loads.reserve(lp.designLoads.size());
    for (const TDesignLoadRecordUS& d : lp.designLoads) loads.push_back({d.f.x, Vuaay(in, lp, d)});
    const std::vector<TTolvarUSOutcome> out = CheckQuerTolvarUS(TolvarInputsUS(in), anchors, loads);
    // Outcomes are matched to anchors by index, so the order in which the anchors were passed must
    // be kept. The anchor's own shear and the substitute load remain separate checks, because the
    // governing utilisation treats them differently.
    for (size_t i = 0; i < lp.anchors.size(); ++i) {
        lp.anchors[i].QuerTolvar_Veda = out[i].anchor;
        lp.anchors[i].QuerTolvar_Ved = out[i].substitute;
    }
}
