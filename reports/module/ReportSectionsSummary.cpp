// The last section of the short and long report: the design method, the verdict over all
// verifications and the notes that the position's inputs and results call for.

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "PraxorRegistryOptions.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using namespace sections;

namespace {
// The complete sentence of note 1 (the short text 1363 breaks off after "requires").
constexpr int kTextProfileDeeperThanCover = 29002300;
}  // namespace

void TdataModulReport::FillZusammenfassung() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillZusammenfassungEU();
            break;
        case pmUSA_imperial:
            FillZusammenfassungUSImperial();
            break;
        case pmUSA_metric:
            FillZusammenfassungUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::FillZusammenfassungEU() { FillZusammenfassungFor(pmEurope); }
void TdataModulReport::FillZusammenfassungUSImperial() { FillZusammenfassungFor(pmUSA_imperial); }
void TdataModulReport::FillZusammenfassungUSMetric() { FillZusammenfassungFor(pmUSA_metric); }

void TdataModulReport::AddNote(const std::string& text) {
    AddPipeRecord(FZusFassungArray, text, "", "", "", "", 0, 0);
}

void TdataModulReport::FillZusammenfassungFor(TProductMode mode) {
    const bool us = mode != pmEurope;
    const TPosition& p = *FPosition;
    FZusFassungArray.clear();
    SetCaption("pplblZusammenfassung", NumberHeadline(1, Plain(1355)), true);
    AddNote(Plain(1674) + ": " + Plain(us ? 1676 : 1675));

    if (!FLS || !FRail) {
        SetText("ppMemoZusammenfassung", Plain(1358));
        SetVisible("SubEingabeImages", false);
        ppJITPipeHinweise.SetRecordCount(static_cast<int>(FZusFassungArray.size()));
        return;
    }

    // Verdict.
    const TReinforcementShear& shear = p.ReinforcementShear();
    const TBemessungsvorschrift rule = shear.Bemessungsvorschrift();
    const double max = FLS->GetMaxAuslastung(rule, true, FLimit);
    std::string verdict;
    if (FAllOK) {
        const bool accepted = max > 100 && max <= 105 && FLimit == 105;
        verdict = Plain(1356) + " " + Fmt(Plain(accepted ? 1626 : 1586), {max});
        if (!IsWithinLimit(BearingPressureEta())) verdict += " " + Plain(1628);
    } else {
        // The verdict says how far the design fails, as the input section's overall result does.
        verdict = Plain(1357) + ". " + Fmt(Plain(1586), {max});
    }
    SetText("ppMemoZusammenfassung", verdict);

    const TReinforcementTension& tension = p.ReinforcementTension();
    const TChannelLoads& loads = p.Loads();
    const TGeometry& geo = p.Geometry();
    const TCustomAnchorLoad* governing =
        FMassgebendeAL >= 0 ? FLS->Ankerlasten().Items(FMassgebendeAL) : nullptr;
    const bool supplementary = shear.TypZulage() != rtbNone;

    // 1. The profile reaches below the cover: a complete sentence instead of the short text 1363.
    if (ProfileDeeperThanCover()) AddNote(Plain(kTextProfileDeeperThanCover));
    // 2 - 4.
    if (FAllOK) AddNote(Plain(1359));
    AddNote(Plain(1360));
    AddNote(Plain(1361));
    // 5.
    if (supplementary && shear.HasZulage() && rule == bvCEN && !shear.HasRandstab()) AddNote(Plain(1381));
    // 6. fatigue
    {
        const TNachweis* dynamic = nullptr;
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(FLS)) dynamic = &eu->DynamicNW();
        if (const auto* u = dynamic_cast<const TLaststellungUS*>(FLS)) dynamic = &u->DynamicNW();
        if (dynamic && dynamic->NachweisGefuehrt()) AddNote(Fmt(Plain(us ? 1757 : 1387), {1.0}));
    }
    // 7 - 8. resistances limited by the dynamic-load value
    {
        const TDBRailData_EU* eu = FRail->EU();
        const auto* usData = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode));
        const double reductionN =
            us ? (usData ? usData->DynamicLastreduktionN() : 0) : (eu ? eu->DynamicLastreduktionN() : 0);
        const double reductionV =
            us ? (usData ? usData->DynamicLastreduktionV() : 0) : (eu ? eu->DynamicLastreduktionV() : 0);
        if (FUseOberlastN) {
            const char* f = mode == pmEurope         ? "Nrd = %.1f kN"
                            : mode == pmUSA_imperial ? "Nua = %.0f lbs"
                                                     : "Nua = %.1f kN";
            AddNote(Fmt(Plain(1687), {A(Fmt(f, {reductionN}))}));
        }
        if (FUseOberlastV) {
            const char* f = mode == pmEurope         ? "Vrd = %.1f kN"
                            : mode == pmUSA_imperial ? "Vua = %.0f lbs"
                                                     : "Vua = %.1f kN";
            AddNote(Fmt(Plain(1687), {A(Fmt(f, {reductionV}))}));
        }
    }
    // 9. the middle anchor left out
    {
        const TChannel& ch = p.Channel();
        const int n = TPreCalculation::GetAnkerAnzahl(FRail, FDBRailsLength, ch.ChannelLength(), mode,
                                                      ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl());
        if (FResult && n != FResult->Ankeranzahl()) AddNote(Plain(1415));
    }
    // 10 - 11 concern the governing anchor and are left out without one.
    if (governing) {
        if (tension.Typ() != rttNone && !governing->BewehrungMassgebendN()) AddNote(Plain(1427));
        if (supplementary && (shear.HasRandstab() || shear.HasZulage()) &&
            !governing->BewehrungMassgebendV()) {
            double edgeEta = 0;
            if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(governing))
                edgeEta = a->QuerTolvar_Veda().Eta();
            if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(governing))
                edgeEta = a->QuerTolvar_Veda().Eta();
            AddNote(Plain(edgeEta > 0 ? 1426 : 1456));
        }
        // 12 - 13.
        if (governing->BewehrungMassgebendN()) AddNote(Plain(1458));
        if (governing->BewehrungMassgebendV() && shear.TypZulage() == rtbZulage) AddNote(Plain(1437));
    }
    // 14. bracket
    if (geo.IsKonsole()) AddNote(Plain(1633));
    // Why a check along the channel fails whatever the load: the catalogue gives it no resistance.
    if (HasLipAlongChannelWithoutResistance()) AddNote(Plain(kTextNoResistanceAlongChannel));
    // 15. stainless bolts in a galvanised channel
    if (p.Channel().Material() == rmSt && FScrew &&
        (FScrew->Guete() == sgA4_50 || FScrew->Guete() == sgA4_70 || FScrew->Guete() == sgF4_70)) {
        AddNote(Plain(1634));
    }
    // 16. stand-off installation too short for the extra nuts and washers
    if (!geo.IsKonsole() && geo.Abstandsmontage() && FScrew) {
        double nut = 0, nutR = 0, washer = 0, r1 = 0, r2 = 0;
        TPreCalculation::GetAbmessungMutterDIN934(mode, FScrew->GewindeDurchmesserTyp(), nut, nutR);
        TPreCalculation::GetAbmessungULScheibe(FScrew->ScrewType(), geo.Abstandsmontage(), mode,
                                               FScrew->GewindeDurchmesserTyp(), washer, r1, r2);
        if (geo.Abstand() < 2 * nut + 2 * washer) AddNote(Plain(1635));
    }
    // 17. lightweight concrete
    if (!p.Material().IsNormalBeton()) AddNote(Plain(us ? 20000052 : 1646));
    // 18. longitudinal loads
    if (HasLongitudinalLoads()) {
        AddNote(Plain(1643));
        AddNote(Plain(us ? 1769 : 1645));
    }
    // 19.
    if (us ? loads.DynamischeBelastung() : p.Material().UseGammaCRed()) AddNote(Plain(us ? 1763 : 1766));
    // 20. fire: the cover of the reinforcement by the channel's fire values
    if (!us && (loads.Feuerwiderstandsdauer() == fwdR90 || loads.Feuerwiderstandsdauer() == fwdR120)) {
        const TDBRailData_EU* eu = FRail->EU();
        const long long a =
            eu ? (loads.Feuerwiderstandsdauer() == fwdR90 ? eu->Branda_fi90() : eu->Branda_fi120()) : 0;
        AddNote(Fmt(Plain(20000023), {a}));
    }
    // 21. seismic loads along the channel
    if (us && loads.SeismicKategorieType() != seikAB) {
        const bool longitudinal =
            geo.IsKonsole() ? p.Bracket().HasLaengslast(loads.Bemessungslasten()) : HasLongitudinalLoads();
        if (longitudinal) AddNote(Plain(20000004));
    }
    ppJITPipeHinweise.SetRecordCount(static_cast<int>(FZusFassungArray.size()));
}

bool TdataModulReport::HasLipAlongChannelWithoutResistance() const {
    if (!FLS || FMassgebendeDL < 0) return false;
    const TCustomDesignLoad* load = FLS->Bemessungslasten().Items(FMassgebendeDL);
    if (const auto* eu = dynamic_cast<const TDesignLoadEU*>(load)) {
        const TQuerAufbiegungSchieneEU& lip = eu->QuerXProfilschenkel();
        return lip.NachweisGefuehrt() && lip.VRds() == 0;
    }
    if (const auto* us = dynamic_cast<const TDesignLoadUS*>(load)) {
        for (const TQuerAufbiegungSchieneUS* lip : {&us->QuerXProfilschenkel1(), &us->QuerXProfilschenkel2()})
            if (lip->NachweisGefuehrt() && lip->Vsl_phi() == 0) return true;
    }
    return false;
}
