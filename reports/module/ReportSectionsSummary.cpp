// The last section of the short and long report: the design method, the verdict over all
// verifications and the notes that the position's inputs and results call for.

#include "ReportSectionsSummary.h"

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "TextIds.h"
#include "VandrekUnits.h"

using sections::A;
using sections::Br;
using sections::Fmt;
using sections::kTextBoltNotVerified;
using sections::kTextVerificationIncomplete;
using sections::Lit;
using sections::Plain;
using sections::RText;
using sections::Sub;

namespace {

// The complete sentence of note 1 (the short text 1363 breaks off after "requires").
constexpr int kTextProfileDeeperThanCover = 29002300;

// The governing load point's lip check along the channel was carried out against a zero
// resistance: the catalogue has none for the channel and bolt.
bool HasLipAlongChannelWithoutResistance(const TReportContext& c, int governingLoad) {
    if (!c.governing || governingLoad < 0) return false;
    const TCustomDesignLoad* load = c.governing->Bemessungslasten().Items(governingLoad);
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

}  // namespace

bool ProfileDeeperThanCover(const TReportContext& c) {
    if (!c.rail || !c.rail->EU()) return false;
    const TReinforcementShear& shear = c.position.ReinforcementShear();
    const bool reinforced =
        (shear.TypZulage() != rtbNone && shear.HasZulage()) || c.position.Reinforcement().Vorhanden();
    if (!reinforced) return false;
    // The profile height is catalogue data in millimetres; the cover is in the position's own
    // length unit, so an imperial cover is converted before the two are compared.
    double cover = c.position.Geometry().Betondeckung();
    if (c.ProductMode() == pmUSA_imperial) cover = InchToMm(cover);
    return c.rail->EU()->ProfilHoehe() > cover;
}

TSummarySection::TSummarySection(const TReportContext& context)
    : c_(context),
      p_(context.position),
      mode_(context.ProductMode()),
      us_(mode_ != pmEurope),
      outcome_(context.rows.Outcome()),
      notes_(context.rows.Table(TReportTable::Notes)) {}

void TSummarySection::Build() {
    IReportRows& rows = c_.rows;
    notes_.Clear();
    rows.SetCaption("pplblZusammenfassung", rows.NumberHeadline(1, Plain(1355)), true);
    AddNote(Plain(1674) + ": " + Plain(us_ ? 1676 : 1675));
    if (!c_.governing || !c_.rail) {
        rows.SetCaption("ppMemoZusammenfassung", Plain(1358), false);
        rows.SetVisible("SubEingabeImages", false);
    } else {
        Verdict();
        GeneralNotes();
        DynamicNotes();
        AnchorNotes();
        ProductNotes();
        LoadNotes();
    }
    notes_.Publish();
}

void TSummarySection::Verdict() {
    const double max =
        c_.governing->GetMaxAuslastung(p_.ReinforcementShear().Bemessungsvorschrift(), true, c_.limit);
    std::string verdict;
    const bool accepted = max > 100 && max <= 105 && c_.limit == 105;
    if (outcome_.allOK && !c_.VerificationIncomplete()) {
        verdict = Plain(1356) + " " + Fmt(Plain(accepted ? 1626 : 1586), {max});
        const TNachweis* bearing = BearingPressureCheckOf(c_.governing);
        if (!c_.IsWithinLimit(bearing ? bearing->Eta() : 0)) verdict += " " + Plain(1628);
    } else if (outcome_.allOK) {
        // Every check made passes, but not every check was made: never "All proofs are okay".
        verdict = Plain(kTextVerificationIncomplete) + " " + Plain(kTextBoltNotVerified) + " " +
                  Fmt(Plain(accepted ? 1626 : 1586), {max});
    } else {
        // The verdict says how far the design fails, as the input section's overall result does.
        verdict = Plain(1357) + ". " + Fmt(Plain(1586), {max});
        if (c_.VerificationIncomplete()) verdict += " " + Plain(kTextBoltNotVerified);
    }
    c_.rows.SetCaption("ppMemoZusammenfassung", verdict, false);
}

// Notes 1 - 5.
void TSummarySection::GeneralNotes() {
    const TReinforcementShear& shear = p_.ReinforcementShear();
    // 1. The profile reaches below the cover: a complete sentence instead of the short text 1363.
    if (ProfileDeeperThanCover(c_)) AddNote(Plain(kTextProfileDeeperThanCover));
    // That the loads reach the concrete needs every check, the bolt's among them.
    if (outcome_.allOK && !c_.VerificationIncomplete()) AddNote(Plain(1359));
    AddNote(Plain(1360));
    AddNote(Plain(1361));
    if (shear.TypZulage() != rtbNone && shear.HasZulage() && shear.Bemessungsvorschrift() == bvCEN &&
        !shear.HasRandstab())
        AddNote(Plain(1381));
}

// Notes 6 - 8: fatigue, and resistances limited by the dynamic-load value.
void TSummarySection::DynamicNotes() {
    const TNachweis* dynamic = nullptr;
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(c_.governing)) dynamic = &eu->DynamicNW();
    if (const auto* u = dynamic_cast<const TLaststellungUS*>(c_.governing)) dynamic = &u->DynamicNW();
    if (dynamic && dynamic->NachweisGefuehrt()) AddNote(Fmt(Plain(us_ ? 1757 : 1387), {1.0}));

    const TDBRailData_EU* eu = c_.rail->EU();
    const auto* usData = dynamic_cast<const TDBRailData_US*>(c_.rail->DataFor(mode_));
    const double reductionN =
        us_ ? (usData ? usData->DynamicLastreduktionN() : 0) : (eu ? eu->DynamicLastreduktionN() : 0);
    const double reductionV =
        us_ ? (usData ? usData->DynamicLastreduktionV() : 0) : (eu ? eu->DynamicLastreduktionV() : 0);
    // With the decimals of the resistances the verification blocks print.
    const std::string index = us_ ? "ua" : "Rd";
    const char* value = mode_ == pmUSA_imperial ? " = %.0f lbs" : " = %.2f kN";
    if (outcome_.dynamicLimitN)
        AddRichNote(Fmt(RText(1687), {A("N" + Sub(index) + Fmt(value, {reductionN}))}));
    if (outcome_.dynamicLimitV)
        AddRichNote(Fmt(RText(1687), {A("V" + Sub(index) + Fmt(value, {reductionV}))}));
}

void TSummarySection::AddNote(const std::string& text) {
    // Line breaks of a language text stay line breaks of the rich text.
    std::string fragment;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        fragment += Lit(text.substr(from, at - from)) + Br();
    AddRichNote(fragment + Lit(text.substr(from)));
}

// Note 9, the middle anchor left out, and notes 10 - 13 on the governing anchor's reinforcement,
// left out without one.
void TSummarySection::AnchorNotes() {
    const TChannel& ch = p_.Channel();
    const int n = TPreCalculation::GetAnkerAnzahl(c_.rail, c_.railLengths, ch.ChannelLength(), mode_,
                                                  ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl());
    if (c_.result && n != c_.result->Ankeranzahl()) AddNote(Plain(1415));

    const TCustomAnchorLoad* governing =
        outcome_.governingAnchor >= 0 ? c_.governing->Ankerlasten().Items(outcome_.governingAnchor) : nullptr;
    if (!governing) return;
    const TReinforcementShear& shear = p_.ReinforcementShear();
    const bool supplementary = shear.TypZulage() != rtbNone;
    if (p_.ReinforcementTension().Typ() != rttNone && !governing->BewehrungMassgebendN())
        AddNote(Plain(1427));
    if (supplementary && (shear.HasRandstab() || shear.HasZulage()) && !governing->BewehrungMassgebendV()) {
        double edgeEta = 0;
        if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(governing))
            edgeEta = a->QuerTolvar_Veda().Eta();
        if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(governing))
            edgeEta = a->QuerTolvar_Veda().Eta();
        AddNote(Plain(edgeEta > 0 ? 1426 : 1456));
    }
    if (governing->BewehrungMassgebendN()) AddNote(Plain(1458));
    if (governing->BewehrungMassgebendV() && shear.TypZulage() == rtbZulage) AddNote(Plain(1437));
}

// Note 14 on the bracket, the lip check without resistance, notes 15 - 16 on the bolts.
void TSummarySection::ProductNotes() {
    const TGeometry& geo = p_.Geometry();
    const TDBScrew* screw = c_.screw;
    if (geo.IsKonsole()) AddNote(Plain(1633));
    // Why a check along the channel fails whatever the load: the catalogue gives it no resistance.
    if (HasLipAlongChannelWithoutResistance(c_, outcome_.governingLoad))
        AddNote(Plain(kTextNoResistanceAlongChannel));
    // 15. stainless bolts in a galvanised channel
    if (p_.Channel().Material() == rmSt && screw &&
        (screw->Guete() == sgA4_50 || screw->Guete() == sgA4_70 || screw->Guete() == sgF4_70)) {
        AddNote(Plain(1634));
    }
    // 16. stand-off installation too short for the extra nuts and washers
    if (!geo.IsKonsole() && geo.Abstandsmontage() && screw) {
        double nut = 0, nutR = 0, washer = 0, r1 = 0, r2 = 0;
        TPreCalculation::GetAbmessungMutterDIN934(mode_, screw->GewindeDurchmesserTyp(), nut, nutR);
        TPreCalculation::GetAbmessungULScheibe(screw->ScrewType(), geo.Abstandsmontage(), mode_,
                                               screw->GewindeDurchmesserTyp(), washer, r1, r2);
        if (geo.Abstand() < 2 * nut + 2 * washer) AddNote(Plain(1635));
    }
}

// Notes 17 - 21: concrete, longitudinal loads, fire and seismic loads along the channel.
void TSummarySection::LoadNotes() {
    const TChannelLoads& loads = p_.Loads();
    if (!p_.Material().IsNormalBeton()) AddNote(Plain(us_ ? 20000052 : 1646));
    if (c_.HasLongitudinalLoads()) {
        AddNote(Plain(1643));
        // Said of the bolt the papers name; without one nothing carries the load along the channel.
        if (c_.HasToothedBolt()) AddNote(Plain(us_ ? 1769 : 1645));
    }
    if (us_ ? loads.DynamischeBelastung() : p_.Material().UseGammaCRed()) AddNote(Plain(us_ ? 1763 : 1766));
    // 20. fire: the cover of the reinforcement by the channel's fire values
    if (!us_ && (loads.Feuerwiderstandsdauer() == fwdR90 || loads.Feuerwiderstandsdauer() == fwdR120)) {
        const TDBRailData_EU* eu = c_.rail->EU();
        const long long a =
            eu ? (loads.Feuerwiderstandsdauer() == fwdR90 ? eu->Branda_fi90() : eu->Branda_fi120()) : 0;
        AddNote(Fmt(Plain(20000023), {a}));
    }
    // 21. seismic loads along the channel
    if (us_ && loads.SeismicKategorieType() != seikAB) {
        const bool longitudinal = p_.Geometry().IsKonsole()
                                      ? p_.Bracket().HasLaengslast(loads.Bemessungslasten())
                                      : c_.HasLongitudinalLoads();
        if (longitudinal) AddNote(Plain(20000004));
    }
}
