/*
 * Builds shear test data in two independent parts: a full set of channel inputs, and a load
 * position filled straight from plain force lists.
 */
#include "ShearTestSupport.h"

TChannelInputs ShearReferenceInputs() {
    TChannelInputs in = ReferenceInputs();
    in.rail.Profilbreite = 40;
    in.rail.ProfilHoehe = 30;
    in.rail.DynamicLastreduktionV = 4;
    // A reference, not a copy: the writes through s must land in the object returned below.
    TShearInputsEU& s = in.shearData;
    s.rail.Vrksc = 20;
    s.rail.GammaMscav = 1.8;
    s.rail.Vrksc_fi90 = 4;
    s.rail.Vrksc_fi120 = 3;
    s.rail.Vrks_l = 16;
    s.rail.GammaMs_l = 1.8;
    s.rail.k5 = 2;
    s.rail.Alphap = 2.0;
    s.rail.AlphapRandstab = 2.4;
    s.rail.AlphapUngerissen = 2.8;
    s.rail.GammaMsre_V = 1.15;
    s.rail.SchwingbreiteDN = 10;
    s.rail.SchwingbreiteDV = 5;
    s.screw.Vrks = 30;
    s.screw.gammaMsv = 1.25;
    s.screw.Mrks0 = 60;
    s.screw.Vrkslx = 5;
    s.screw.gammaMslx = 1.8;
    s.screw.d = 16;
    s.tfix = 10;
    s.fyk = 500;
    s.fbk = 3.375;
    return in;
}

TLoadPositionEU ShearLoadPosition(const std::vector<TForces>& anchors,
                                  const std::vector<TForces>& designLoads) {
    TLoadPositionEU lp;
    // List order is kept, so anchors[i] becomes lp.anchors[i]; an empty list adds no records.
    for (const TForces& f : anchors) {
        TAnchorRecordEU a;
        a.f.x = f.x;
        a.f.Vxd = f.Vxd;
        a.f.Vyd = f.Vyd;
        a.f.Nd = f.Nd;
        lp.anchors.push_back(a);
    }
    // Nothing checks these loads against the anchor forces, so a caller needing equilibrium must
    // pass matching sums.
    for (const TForces& f : designLoads) {
        TDesignLoadRecordEU d;
        d.f.x = f.x;
        d.f.Vxd = f.Vxd;
        d.f.Vyd = f.Vyd;
        d.f.Nd = f.Nd;
        lp.designLoads.push_back(d);
    }
    return lp;
}
