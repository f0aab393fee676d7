// The distribution of one load case onto the bracket bolts.

#include <memory>

#include "AP2Achsig.h"
#include "ArithmeticFailure.h"
#include "BracketBearing.h"
#include "PraxorParameter.h"
#include "calc_Bracket.h"

namespace {

// Stands for "no offset" in the results of a case that needed no plate analysis.
constexpr double kNoPlateValue = 2147483647.0;

}  // namespace

int TKonsolix::CalcLoadCase(uint8_t LoadCase) {
    int result = kOK;
    try {
        ShareShearAndTorsion(LoadCase);

        const TBearing bearing = BracketBearing(BearingInputOf(*FPosition));
        auto ap = std::make_unique<TAP>();
        for (const TPoint3D& p : bearing.Points) ap->Points().Add(p);

        if (HasBendingAcross(LoadCase, bearing.r) || HasBendingAlong(LoadCase))
            PlateAnalysis(LoadCase, *ap, bearing, result);
        else if (GetN(LoadCase) >= 0)
            TensionShare(LoadCase);
        else
            FullCompression(LoadCase, *ap, bearing);

        StoreLoads(LoadCase);
    } catch (const std::exception&) {
        // A zero divisor, a result without value or a failure of the model ends the case here;
        // what was written before stays.
        result = kLoadCaseFailed;
    }
    return result;
}

// Shear is shared equally; the torsion about the bolt row by each bolt's distance from the row's
// centre over the polar moment. A single bolt (or all at one x) has no polar moment: the case
// fails after the direct shares are written.
void TKonsolix::ShareShearAndTorsion(uint8_t LoadCase) {
    const TBracket& bracket = FPosition->Bracket();
    const TBracketScrewPositionList& bolts = *bracket.BracketScrewPositions();
    const int n = bolts.Count();
    const double vy = GetVy(LoadCase);
    const double vz = GetVz(LoadCase);
    for (int i = 0; i < n; ++i) {
        bolts.Items(i)->SetFviyvy(LoadCase, vy == 0 ? 0.0 : CheckedDivide(vy, n, "shear share"));
        bolts.Items(i)->SetFvizvz(LoadCase, vz == 0 ? 0.0 : CheckedDivide(vz, n, "shear share"));
    }

    const TPoint2D centre = GetBoltRowCentre();
    const double Ip = bracket.GetIP();
    const double Mt = GetMx(LoadCase);
    // Bolts at one place up to rounding (a mean of equal values need not be exact) have no
    // polar moment either.
    if (ModelIsZero(Ip)) throw TArithmeticFailure("torsion: no polar moment");
    for (int i = 0; i < n; ++i) {
        TBracketScrewPosition& bolt = *bolts.Items(i);
        // The bolt row lies on yT, so the share across it is zero.
        bolt.SetFviyMx(LoadCase,
                       RequireFinite(-((bracket.d() - bracket.Ue()) - centre.y) * Mt / Ip, "torsion"));
        bolt.SetFvizMx(LoadCase, RequireFinite((bolt.x() - centre.x) * Mt / Ip, "torsion"));
    }
    for (int i = 0; i < n; ++i) {
        TBracketScrewPosition& bolt = *bolts.Items(i);
        bolt.SetFVy(LoadCase, bolt.GetFviyMx(LoadCase) + bolt.GetFviyvy(LoadCase));
        bolt.SetFVz(LoadCase, bolt.GetFvizMx(LoadCase) + bolt.GetFvizvz(LoadCase));
    }
}

void TKonsolix::PlateAnalysis(uint8_t LoadCase, TAP& ap, const TBearing& bearing, int& result) {
    TBracket& bracket = FPosition->Bracket();
    const TBracketScrewPositionList& bolts = *bracket.BracketScrewPositions();
    const double b = bracket.b();
    const double Ue = bracket.Ue();
    ap.DuebelRecList().Clear();
    for (int i = 0; i < bolts.Count(); ++i) {
        TDuebelrec* anchor = ap.DuebelRecList().NewItem();
        anchor->SetPosition({(bolts.Items(i)->x() - b / 2) / 10, (bearing.s / 2 - Ue) / 10, 0});
        anchor->SetDurchmesser(FDM);
    }
    ap.SetN(GetN(LoadCase) / 1000);
    ap.SetMy(GetMy(LoadCase) / 1e6);
    ap.SetMz(GetMz(LoadCase) / 1e6);
    switch (FPosition->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
        case cpGeneralBracket:
            ap.SetAusmitte({0, bracket.x1() - bracket.GetTorsionsschwerpunkt(), bearing.r});
            break;
        case cpFrontFaceBracket:
            ap.SetAusmitte({0, 0, bearing.r});
            break;
        default:
            break;
    }
    ap.SetEsdurchEb(FPosition->Einstellungen().EStahlDurchEBeton());
    // A plate that does not settle keeps the forces of its last round, reported as a failure.
    if (ap.iterate(Zustand2) != 0) result = kLoadCaseFailed;

    for (int i = 0; i < bolts.Count(); ++i)
        bolts.Items(i)->SetFN(LoadCase,
                              RequireFinite(ap.DuebelRecList().Items(i)->Kraft() * 1000, "bolt force"));

    TBracketResult& results = *bracket.BracketResult();
    const TPoint3D S = ap.Schwerpunkt();
    const TPoint3D SII = ap.SII();
    results.SetSchwerpunkt(LoadCase, S.x, S.y);
    results.SetSchwerpunktII(LoadCase, SII.x, SII.y);
    results.SetP0x(LoadCase, ap.P0().x);
    results.SetP0y(LoadCase, ap.P0().y);
    results.SetPIIx(LoadCase, ap.PII().x);
    results.SetPIIy(LoadCase, ap.PII().y);
    results.Setw0(LoadCase, ap.w0());
    results.Setw0II(LoadCase, ap.w0II());

    TPressurePointList& points = *bracket.GetPressurePointList(LoadCase);
    points.Clear();
    for (int i = 0; i < ap.InPointsCount(); ++i) {
        const TPoint3D p = ap.InPoints(i);
        TPressurePoint* point = points.NewItem();
        point->Setx(10 * p.x);
        point->Sety(10 * p.y - (bearing.s / 2 - bearing.e));
        point->SetSigma(10 * ap.GetSigmaB(i));  // kN/cm² to N/mm²
    }
}

void TKonsolix::ClearPlateResults(uint8_t LoadCase) {
    TBracket& bracket = FPosition->Bracket();
    TBracketResult& results = *bracket.BracketResult();
    results.SetSchwerpunkt(LoadCase, 0, 0);
    results.SetSchwerpunktII(LoadCase, 0, 0);
    results.SetP0x(LoadCase, kNoPlateValue);
    results.SetP0y(LoadCase, kNoPlateValue);
    results.SetPIIx(LoadCase, kNoPlateValue);
    results.SetPIIy(LoadCase, kNoPlateValue);
    results.Setw0(LoadCase, 0);
    results.Setw0II(LoadCase, 0);
    bracket.GetPressurePointList(LoadCase)->Clear();
}

// A centred pull without bending: every bolt takes its equal part, the plate presses nowhere.
void TKonsolix::TensionShare(uint8_t LoadCase) {
    const TBracketScrewPositionList& bolts = *FPosition->Bracket().BracketScrewPositions();
    const double share = CheckedDivide(GetN(LoadCase), bolts.Count(), "tension share");
    for (int i = 0; i < bolts.Count(); ++i) bolts.Items(i)->SetFN(LoadCase, share);
    ClearPlateResults(LoadCase);
}

// A centred push without bending: the bolts take nothing, the plate presses uniformly.
void TKonsolix::FullCompression(uint8_t LoadCase, const TAP& ap, const TBearing& bearing) {
    const TBracketScrewPositionList& bolts = *FPosition->Bracket().BracketScrewPositions();
    for (int i = 0; i < bolts.Count(); ++i) bolts.Items(i)->SetFN(LoadCase, 0.0);
    ClearPlateResults(LoadCase);
    const double sigma = CheckedDivide(GetN(LoadCase), 100 * ap.A(), "uniform pressure");
    TPressurePointList& points = *FPosition->Bracket().GetPressurePointList(LoadCase);
    for (const TPoint3D& p : bearing.Points) {
        TPressurePoint* point = points.NewItem();
        point->Setx(10 * p.x);
        point->Sety(10 * p.y - (bearing.s / 2 - bearing.e));
        point->SetSigma(sigma);
    }
}

// Stored meaning, keep: the readers of the bracket result take its Mz as the moment that was
// shared as torsion (GetMx) and its Mx and My as the two plate moments.
void TKonsolix::StoreLoads(uint8_t LoadCase) {
    TBracketResult& results = *FPosition->Bracket().BracketResult();
    results.SetN(LoadCase, GetN(LoadCase) / 1000);
    results.SetVx(LoadCase, GetVy(LoadCase) / 1000);
    results.SetVy(LoadCase, GetVz(LoadCase) / 1000);
    results.SetMz(LoadCase, GetMx(LoadCase) / 1e6);
    results.SetMx(LoadCase, GetMy(LoadCase) / 1e6);
    results.SetMy(LoadCase, GetMz(LoadCase) / 1e6);
}
