#include "calc_Bracket.h"

#include <cmath>

#include "ArithmeticFailure.h"
#include "PraxorParameter.h"

namespace {

TLoadBracket* BracketLoads(const TPosition& position) {
    return dynamic_cast<TLoadBracket*>(position.Loads().LoadList());
}

// The places the channel loads are written at. A damaged stored value would otherwise put a
// load at no place on the channel; the loads themselves are checked where they are shared.
bool PlacesAreNumbers(const TBracket& bracket) {
    if (!std::isfinite(bracket.startX())) return false;
    const TBracketScrewPositionList& bolts = *bracket.BracketScrewPositions();
    for (int i = 0; i < bolts.Count(); ++i)
        if (!std::isfinite(bolts.Items(i)->x())) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The sequence of load cases

int TKonsolix::Calc(TPosition* Position) {
    if (FError != 0) return FError;
    if (!Position || Position->Bracket().BracketScrewPositions()->Count() == 0) return kNoBolts;
    if (!BracketLoads(*Position)) return kNoBracketLoads;
    if (!PlacesAreNumbers(Position->Bracket())) return kUnreadable;
    // Every value is read in mm, kN and kNm; inches or pounds would give numbers that look
    // plausible and are wrong.
    if (Position->ProductMode() != pmEurope) return kNotEuropean;
    FPosition = Position;
    FDM = FPosition->Bracket().Schraubendurchmesser() / 10;

    bool failed = false;
    const auto run = [&](uint8_t loadCase) { failed = CalcLoadCase(loadCase) == kLoadCaseFailed || failed; };
    if (FPosition->Loads().Bemessungslasten()) {
        run(lcDesign);
    } else {
        run(lcDesign);
        run(lcPermanent);
        run(lcVariable);
    }
    const TSeismicType seismic = FPosition->Loads().SeismicType();
    if (seismic == seiOptionB || seismic == seiOptionC || seismic == seiOptionD) run(lcSeismic);

    RebuildChannelLoads();
    return failed ? kLoadCaseFailed : FError;
}

// One channel load per bolt at the bolt's place along the channel. The bracket's y (along the
// channel) is the channel's x, and its z points away from the edge the channel's y points to,
// hence the sign of the transverse shear.
void TKonsolix::RebuildChannelLoads() {
    TLoadBracket* loads = BracketLoads(*FPosition);
    const TBracket& bracket = FPosition->Bracket();
    const TBracketScrewPositionList& bolts = *bracket.BracketScrewPositions();
    loads->Clear();
    for (int i = 0; i < bolts.Count(); ++i) {
        const TBracketScrewPosition& bolt = *bolts.Items(i);
        TLoad* load = loads->NewLoad();
        load->Setx(bracket.startX() + bolt.x());
        load->SetNdesign(bolt.GetFN(lcDesign) * 0.001);
        load->SetNg(bolt.GetFN(lcPermanent) * 0.001);
        load->SetNq(bolt.GetFN(lcVariable) * 0.001);
        load->SetNue(bolt.GetFN(lcSeismic) * 0.001);
        load->SetVxdesign(bolt.GetFVy(lcDesign) * 0.001);
        load->SetVxg(bolt.GetFVy(lcPermanent) * 0.001);
        load->SetVxq(bolt.GetFVy(lcVariable) * 0.001);
        load->SetVuex(bolt.GetFVy(lcSeismic) * 0.001);
        load->SetVydesign(bolt.GetFVz(lcDesign) * -0.001);
        load->SetVyg(bolt.GetFVz(lcPermanent) * -0.001);
        load->SetVyq(bolt.GetFVz(lcVariable) * -0.001);
        load->SetVuey(bolt.GetFVz(lcSeismic) * -0.001);
    }
}

// ---------------------------------------------------------------------------------------------
// The loads of a case

TKonsolix::TCaseLoads TKonsolix::Given(uint8_t LoadCase) const {
    const TBracket& b = FPosition->Bracket();
    switch (LoadCase) {
        case lcDesign:
            return {b.N(), b.Vy(), b.Vz(), b.Mx(), b.My(), b.Mz()};
        case lcSeismic:
            return {b.NuE(), b.VyuE(), b.VzuE(), b.MxuE(), b.MyuE(), b.MzuE()};
        default:
            // Characteristic loads are not carried by a bracket: the permanent and the variable
            // case distribute nothing.
            return {};
    }
}

TPoint2D TKonsolix::GetBoltRowCentre() const {
    const TBracket& b = FPosition->Bracket();
    return {b.GetTorsionsschwerpunkt(), b.d() - b.Ue()};
}

double TKonsolix::GetVy(uint8_t LoadCase) const { return 1000 * Given(LoadCase).Vy; }
double TKonsolix::GetVz(uint8_t LoadCase) const { return -1000 * Given(LoadCase).Vz; }

double TKonsolix::GetN(uint8_t LoadCase) const {
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
        case cpGeneralBracket:
            return -1000 * Given(LoadCase).N;
        case cpFrontFaceBracket:
            return 1000 * Given(LoadCase).N;
        default:
            return 0.0;
    }
}

double TKonsolix::GetMx(uint8_t LoadCase) const {
    const TCaseLoads l = Given(LoadCase);
    const TBracket& b = FPosition->Bracket();
    const double xT = b.GetTorsionsschwerpunkt();
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
            return 1e6 * (0.001 * l.Vz * (xT - b.x1()) + l.Mx + 0.001 * l.Vy * (b.d() - b.Ue()));
        case cpFrontFaceBracket:
            return 1e6 * (0.001 * l.Vz * (xT - b.b() / 2) + l.Mx + 0.001 * l.Vy * (b.y1() - b.Ue()));
        case cpGeneralBracket:
            return 1e6 * (0.001 * l.Vz * (xT - b.x1()) + l.Mx + 0.001 * l.Vy * ((b.d() - b.Ue()) - b.y1()));
        default:
            return 0.0;
    }
}

double TKonsolix::GetMy(uint8_t LoadCase) const {
    const TCaseLoads l = Given(LoadCase);
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
            return 1e6 * (0.001 * l.Vz * FPosition->Bracket().z1() + l.My);
        case cpGeneralBracket:
            return 1e6 * l.My;
        default:
            return 0.0;
    }
}

double TKonsolix::GetMz(uint8_t LoadCase) const {
    const TCaseLoads l = Given(LoadCase);
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
            return 1e6 * (0.001 * l.Vy * FPosition->Bracket().z1() + l.Mz);
        case cpGeneralBracket:
            return 1e6 * l.Mz;
        default:
            return 0.0;
    }
}

// The products with a lever are compared at 1e-16 so that a tiny but real lever still counts.
bool TKonsolix::HasBendingAcross(uint8_t LoadCase, double r) const {
    const TBracket& b = FPosition->Bracket();
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
            return !(IsZero(b.z1() * GetVz(LoadCase), 1e-16) && IsZero(GetN(LoadCase), 1e-12));
        case cpFrontFaceBracket:
            return !(IsZero(b.z1() * GetVz(LoadCase), 1e-16) &&
                     IsZero(GetN(LoadCase) * (b.d() / 2 - b.y1()), 1e-16));
        case cpGeneralBracket:
            return !(IsZero(GetN(LoadCase) * r, 1e-16) && IsZero(GetMy(LoadCase), 1e-12));
        default:
            return false;
    }
}

bool TKonsolix::HasBendingAlong(uint8_t LoadCase) const {
    const TBracket& b = FPosition->Bracket();
    const bool offCentre = !ModelSameValue(b.x1(), b.GetTorsionsschwerpunkt());
    return (offCentre && !IsZero(GetN(LoadCase), 1e-12)) || !IsZero(GetMz(LoadCase), 1e-12);
}
