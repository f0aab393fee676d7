/*
 * Checks each result of a position against the channel it names and records what it finds as coded
 * messages on that result. The driver looks up the channel, then runs the checks in one fixed
 * sequence, from lengths and loads through anchors, edges and reinforcement to bolts, earthquake
 * and fire. Edge distances are stored on the result first, because the later edge check reads them
 * from there. The outcome of the standard-length check is handed on to the anchor check. Otherwise
 * the checks here share only the position, the result and the options in FRegistry. Limits are
 * compared through Below and Above, so values equal within tolerance pass.
 */
#include "CheckPlausibility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "BoltAdmissibility.h"
#include "DesignLoadLimit.h"
#include "Plausibility.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "UniversalObject.h"

using plausibility_detail::Above;
using plausibility_detail::Below;
using plausibility_detail::InParentheses;
using plausibility_detail::Raise;

namespace plausibility_detail {

// The severity is looked up here from code and mode, so callers choose just the code and the
// postfix. As a code already present is kept, a check that raises the same code twice leaves the
// first postfix standing.
void Raise(TResult& result_, int32_t code, TProductMode mode, const std::string& postfix) {
    result_.PlausibilityList().NewPlausibility(code, PlausibilityRaisedAs(code, mode), postfix);
}

std::string InParentheses(const std::string& postfix) { return "(" + postfix + ")"; }

}  // namespace plausibility_detail

namespace {

// For a value that fell short of its limit. inchDecimals defaults to 3; the minimum-length check
// passes 2.
std::string LessPostfix(double measured, double admissible, TProductMode mode, int inchDecimals = 3) {
    return PlausibilityPostfix(measured, TPostfixRelation::Less, admissible, mode, inchDecimals);
}
std::string GreaterPostfix(double measured, double admissible, TProductMode mode) {
    return PlausibilityPostfix(measured, TPostfixRelation::Greater, admissible, mode);
}

// Rounds to whole digits without regard to the locale, so 2399.6 with " kg/m³" gives "2400 kg/m³".
// A number too long for the 64 characters gives an empty string, without the unit, and the message
// then carries no postfix.
std::string WholeNumber(double value, const char* unit) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    return r.ec == std::errc() ? std::string(buf, r.ptr) + unit : std::string();
}

// The channel's US data row of a US mode; null in pmEurope.
const TDBRailData_US* USData(const TDBRail& rail, TProductMode mode) {
    if (mode == pmUSA_imperial) return rail.US_imperial();
    if (mode == pmUSA_metric) return rail.US_metrisch();
    return nullptr;
}

// Loads with a position along the channel: the free arrangements. The others hold one load
// describing the whole group.
bool HasLoadList(const TPosition& position) { return position.Loads().LoadList() != nullptr; }

}  // namespace

// =============================================================================================
// Driver

void TCheckPlausibility::CheckPlausibilities(const TDBRailsList* railDB,
                                             const TDBRailsLengthlist* railLengthList,
                                             const TDBScrewslist* screwDB,
                                             const TDBScrewConnectionlist* screwConnectionDB,
                                             const TPosition& position) {
    // Loaded once per run, so that all results of the position are judged with the same options,
    // among them the NonLagerware setting the bolt search passes on.
    FRegistry.Load();
    TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) {
        TResult* result_ = results.Items(i);
        // A null channel list and an unknown GUID both end as a null rail, which CheckPlausibility
        // turns into message 563.
        const TDBRail* rail = railDB ? railDB->GetRailByGUID(result_->RailGUID()) : nullptr;
        CheckPlausibility(rail, railLengthList, screwDB, screwConnectionDB, position, *result_);
    }
}

void TCheckPlausibility::CheckPlausibility(const TDBRail* rail, const TDBRailsLengthlist* railsLengthList,
                                           const TDBScrewslist* screwDB,
                                           const TDBScrewConnectionlist* screwConnectionDB,
                                           const TPosition& position, TResult& result_) {
    // The mode decides which catalogue row, units and rules apply, so it is read before the first
    // message can be raised.
    const TProductMode mode = position.ProductMode();
    if (!rail) {
        // Every check needs the channel's values; without them nothing can be said but this.
        Raise(result_, kPlausibilityChannelNotInCatalogue, mode, result_.RailGUID());
        return;
    }
    // Later checks dereference the load list without testing it again, among them
    // CheckNegativeLoads and the seismic ones. This return is what makes that valid, so it must
    // stay ahead of them.
    if (!HasLoadList(position)) return;  // an unbound position has nothing to check

    // Must precede CheckEdgeDistances, which compares the C1 values stored on the result and would
    // otherwise judge stale ones.
    StoreEdgeDistances(*rail, position, result_);
    CheckLoadMagnitudes(position, result_);
    CheckNegativeLoads(position, result_);                                                            // 1
    // The return value is inverted and passed to CheckAnchorSpacing, so that a missing standard
    // row yields 519 alone and no follow-up messages about anchors.
    const bool standardRowMissing = !CheckStandardLength(*rail, railsLengthList, position, result_);  // 2
    CheckSlidingRange(*rail, position, result_);                                                      // 3
    CheckMember(*rail, position, result_);                                                            // 4
    CheckAnchorSpacing(*rail, railsLengthList, standardRowMissing, position, result_);                // 5, 6
    CheckEdgeDistances(*rail, position, result_);                                                     // 7
    CheckTensionReinforcement(*rail, position, result_);                                              // 8
    CheckShearReinforcement(position, result_);                                                       // 9
    CheckFatigue(position, result_);                                                                  // 10
    CheckLoadsOnChannel(*rail, position, result_);                                                    // 11
    // The general bolt search is only for directly loaded channels; bracket designs have their
    // bolts checked within CheckBracket, which tests the bolt pattern as well.
    if (!position.Geometry().IsKonsole())                                                             // 12
        CheckIsAnySchraube(rail, screwDB, screwConnectionDB, position, result_);
    if (position.Geometry().IsKonsole())
        CheckBracket(*rail, screwDB, screwConnectionDB, position, result_);            // 13
    CheckSeismicComponents(position, result_);                                         // 14
    CheckSeismicChannelAndBolt(*rail, screwDB, screwConnectionDB, position, result_);  // 15
    CheckMinimumLength(*rail, position, result_);                                      // 16
    CheckFire(position, result_);                                                      // 17
    CheckAnyLoad(position, result_);
}

void TCheckPlausibility::StoreEdgeDistances(const TDBRail& rail, const TPosition& position,
                                            TResult& result_) const {
    // The pre-calculation owns the formula; let it write into a scratch result and take over only
    // what differs, so that checking a result that is up to date changes nothing at all.
    // The scratch answers to the result's own parent: the units it converts are the position's,
    // and a view without a parent has no product mode at all.
    TUniversalObject scratchNode{1, 0, 0, 0, 0, "Result", nullptr};
    // Declared after scratchNode and so destroyed before it: the node it is initialised with
    // outlives it. Swapping the two declarations would reverse that.
    TResult scratch;
    scratch.SetParent(result_.Parent());
    scratch.Initialize(&scratchNode);
    TPreCalculation::SetRandabstaende(&rail, position, scratch);
    // Each of the four values is compared exactly, without tolerance, and written on its own, so
    // one changed distance does not touch the other three.
    if (result_.C1_1() != scratch.C1_1()) result_.SetC1_1(scratch.C1_1());
    if (result_.C1_2() != scratch.C1_2()) result_.SetC1_2(scratch.C1_2());
    if (result_.C2_1() != scratch.C2_1()) result_.SetC2_1(scratch.C2_1());
    if (result_.C2_2() != scratch.C2_2()) result_.SetC2_2(scratch.C2_2());
}

// =============================================================================================
// 1 to 3: loads and lengths

void TCheckPlausibility::CheckAnyLoad(const TPosition& position, TResult& result_) const {
    // Bracket loads reach the channel through the bracket calculation; only direct loads count here.
    if (position.Geometry().IsKonsole()) return;
    // Raises 568 when no load on the channel has a component other than zero. An empty list, or
    // one with only null entries, ends in the same message.
    const TChannelLoads& loads = position.Loads();
    const TLoadList* list = loads.LoadList();
    if (!list) return;
    // Tells whether the user entered design loads or separate g and q parts; only the entered kind
    // is looked at.
    const bool design = loads.Bemessungslasten();
    for (int i = 0; i < list->Count(); ++i) {
        const TLoad* load = list->GetLoad(i);
        if (!load) continue;
        // With design loads the three q places are filled with 0.0, so one array serves both kinds
        // of input. The parts are tested one by one and not summed: a g part of 5 and a q part of
        // -5 still count as a load.
        const double parts[] = {design ? load->Ndesign() : load->Ng(),   design ? load->Vydesign() : load->Vyg(),
                                design ? load->Vxdesign() : load->Vxg(), design ? 0.0 : load->Nq(),
                                design ? 0.0 : load->Vyq(),              design ? 0.0 : load->Vxq()};
        for (double part : parts)
            if (!ModelIsZero(part)) return;
    }
    Raise(result_, kPlausibilityNoLoad, position.ProductMode(), std::string());
}

void TCheckPlausibility::CheckLoadMagnitudes(const TPosition& position, TResult& result_) const {
    // The whole position is tested, not the single result, so every result that reaches this check
    // gets the same answer.
    if (HasDesignLoadBeyondLimit(position)) Raise(result_, kPlausibilityLoadTooLarge, position.ProductMode());
}

void TCheckPlausibility::CheckNegativeLoads(const TPosition& position, TResult& result_) const {
    const TChannelLoads& loads = position.Loads();
    // The sign rule covers the entered g and q parts; with design loads these are not the input,
    // so nothing is checked.
    if (loads.Bemessungslasten()) return;
    const TLoadList& list = *loads.LoadList();
    int count = 0;
    switch (loads.LoadType()) {
        case ltSingle:
        case ltPair:
        case ltRegular:
            // These arrangements keep one load that stands for the whole group, so looking at the
            // first is enough. The min gives 0 for an empty list and keeps GetLoad(0) from being
            // called on it.
            count = std::min(1, list.Count());
            break;
        case ltnonregular:
            count = list.Count();
            break;
        case ltBracket:
            return;
    }
    for (int i = 0; i < count; ++i) {
        const TLoad* l = list.GetLoad(i);
        if (l->Ng() < 0 || l->Nq() < 0 || l->Vyg() < 0 || l->Vyq() < 0 || l->Vxg() < 0 || l->Vxq() < 0) {
            // One message covers the position, so the search ends at the first load with a
            // negative part.
            Raise(result_, 532, position.ProductMode());
            return;
        }
    }
}

bool TCheckPlausibility::CheckStandardLength(const TDBRail& rail, const TDBRailsLengthlist* lengths,
                                             const TPosition& position, TResult& result_) const {
    const TChannel& channel = position.Channel();
    // Only standard lengths depend on a catalogue row; for other length types true means that no
    // row is needed, not that one was found.
    if (channel.ChannelLength() != clStandard) return true;
    // The same row the anchor count and the calculation take.
    if (lengths && lengths->GetRaillength(rail.ID(), channel.Laenge(), position.ProductMode())) return true;
    // Also reached when the length list is null, as that counts as an empty catalogue.
    Raise(result_, 519, position.ProductMode());
    return false;
}

void TCheckPlausibility::CheckSlidingRange(const TDBRail& rail, const TPosition& position,
                                           TResult& result_) const {
    const TChannelLoads& loads = position.Loads();
    // Only free arrangements whose loads may slide have a tolerance to check.
    if (loads.LoadType() != ltnonregular || !loads.Verschiebebereich()) return;
    // The tolerance belongs to TLoadNonRegular, so the list is cast to it; a list of another type
    // leaves without a message.
    const auto* list = dynamic_cast<const TLoadNonRegular*>(loads.LoadList());
    if (!list) return;
    const TProductMode mode = position.ProductMode();
    const double T = list->Toleranz();
    const double ue = TPreCalculation::GetSchienenUeberstand(mode, &rail);
    const double L = position.Channel().Laenge();
    // Starts above any real position so that the first load replaces it. With an empty list it
    // stays this large, no tolerance can exceed it, and 520 is not raised.
    double xmin = 1.7e308;
    double xmax = std::numeric_limits<double>::denorm_min();
    for (int i = 0; i < list->Count(); ++i) {
        xmin = std::min(xmin, list->GetLoad(i)->x());
        xmax = std::max(xmax, list->GetLoad(i)->x());
    }
    if (Above(T, xmin - ue) && Above(T, L - ue - xmax)) Raise(result_, 520, mode);
}

// =============================================================================================
// 4 to 7: member, anchors, edges

void TCheckPlausibility::CheckMember(const TDBRail& rail, const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const double h = position.Geometry().Betondicke();
    const double hmin = TPreCalculation::GetRailHinst(mode, &rail);
    // A member exactly as thick as the channel requires passes. The message shows both values,
    // measured first.
    if (Below(h, hmin)) Raise(result_, 505, mode, LessPostfix(h, hmin, mode));
    // Outside this range the lightweight factor is zero or negative, or the concrete is no
    // lightweight concrete: the concrete resistances would be meaningless.
    const TMaterial& material = position.Material();
    if (!material.IsDensityInRange())
        Raise(result_, kPlausibilityDensityOutOfRange, mode, WholeNumber(material.Rohdichte(), " kg/m³"));
}

void TCheckPlausibility::CheckAnchorSpacing(const TDBRail& rail, const TDBRailsLengthlist* lengths,
                                            bool standardRowMissing, const TPosition& position,
                                            TResult& result_) const {
    // Without a standard-length row there is no anchor count; 519 has said why.
    if (standardRowMissing) return;
    const TProductMode mode = position.ProductMode();
    const TChannel& channel = position.Channel();
    // Uses the same row lookup as CheckStandardLength, which is why a missing row has to be ruled
    // out before this call.
    const int32_t n =
        TPreCalculation::GetAnkerAnzahl(&rail, lengths, channel.ChannelLength(), mode, channel.Laenge(),
                                        channel.UserAnkeranzahl(), channel.Ankeranzahl());
    if (n < 2) {
        // No spacing exists; "0 mm < smin" would misstate the fault.
        Raise(result_, kPlausibilityTooFewAnchors, mode, std::to_string(n) + " < 2");
        return;
    }
    // Computed only once at least two anchors are known to exist, as a spacing needs two.
    const double s =
        TPreCalculation::GetAnkerabstand(&rail, lengths, channel.ChannelLength(), mode, channel.Laenge(),
                                         channel.UserAnkeranzahl(), channel.Ankeranzahl());
    const double smin = TPreCalculation::GetRailSMin(mode, &rail);
    if (Below(s, smin)) Raise(result_, 507, mode, LessPostfix(s, smin, mode));
    double smax = TPreCalculation::GetRailSMax(mode, &rail);
    // Dynamic loading replaces the catalogue maximum outright and does not take the smaller of the
    // two: 10.0 in pmUSA_imperial and 250.0 in both metric modes. The minimum spacing above is not
    // affected.
    if (position.Loads().DynamischeBelastung()) smax = mode == pmUSA_imperial ? 10.0 : 250.0;
    if (Above(s, smax)) Raise(result_, 508, mode, GreaterPostfix(s, smax, mode));
}

void TCheckPlausibility::CheckEdgeDistances(const TDBRail& rail, const TPosition& position,
                                            TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    // Stays 0 when a US mode has no data row for the channel; the C1 checks below then object only
    // to negative distances.
    double c = 0;
    if (mode == pmEurope) {
        // The European row is used without a null test, so a channel checked in pmEurope must have
        // one.
        const TDBRailData_EU& eu = *rail.EU();
        c = eu.Cmin();
        const TChannelLoads& loads = position.Loads();
        // Fire can only raise the edge distance, never lower it. With a Cmin of 50 and a one-sided
        // fire value of 75, c becomes 75; with a fire value of 35 it stays 50.
        if (loads.Feuerwiderstandsdauer() != fwdNone)
            c = std::max(c, loads.Beflammungsrichtung() == brEinseitig ? eu.Cmin_fi_1() : eu.Cmin_fi_n());
    } else if (const TDBRailData_US* us = USData(rail, mode)) {
        c = us->camin();
    }
    const double ue = TPreCalculation::GetSchienenUeberstand(mode, &rail);
    // Each side is tested only if the geometry has an edge there. C1 is taken from the result,
    // where StoreEdgeDistances has put the value for this channel.
    if (g.HasC1_1() && Below(result_.C1_1(), c))
        Raise(result_, 509, mode, LessPostfix(result_.C1_1(), c, mode));
    if (g.HasC1_2() && Below(result_.C1_2(), c))
        Raise(result_, 510, mode, LessPostfix(result_.C1_2(), c, mode));
    // C2 is read from the geometry and measured against a limit reduced by the overhang. With c at
    // 75 and ue at 25, a C2 of 50 passes and 40 raises 511 with 50 as its limit.
    if (g.HasC2_1() && Below(g.C2_1Schiene(), c - ue))
        Raise(result_, 511, mode, LessPostfix(g.C2_1Schiene(), c - ue, mode));
    if (g.HasC2_2() && Below(g.C2_2Schiene(), c - ue))
        Raise(result_, 512, mode, LessPostfix(g.C2_2Schiene(), c - ue, mode));
}

// =============================================================================================
// 8 to 11: reinforcement, fatigue, loads on the channel

void TCheckPlausibility::CheckTensionReinforcement(const TDBRail& rail, const TPosition& position,
                                                   TResult& result_) const {
    const TReinforcementTension& r = position.ReinforcementTension();
    // Only rttZulage has stirrup lengths to check; other types leave here.
    if (r.Typ() != rttZulage) return;
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    const double ds = r.ds();
    const double cnom = g.Betondeckung();

    // The first stirrup length must reach four bar diameters: with ds of 8 it needs at least 32.
    if (Below(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(&rail, position), 4 * ds))
        Raise(result_, 503, mode);

    const double l = TPreCalculation::GetBuegelLaengeBewehrungZug_l(&rail, 0, position);
    // The member must hold the cover, the length l and, on the channel side, the larger of cover
    // and profile height. With cover 30, l 150 and a profile of 23 this is 30 + 150 + 30 = 210.
    const double need = cnom + l + std::max(cnom, TPreCalculation::GetProfilHoehe(mode, &rail));
    // Tested before the comparison because an infinite value would appear as a limit in message
    // 504, while a NaN would not compare as a shortfall and could pass unnoticed.
    if (!std::isfinite(need))
        // The catalogue or the concrete gives no bond strength or partial factor.
        Raise(result_, kPlausibilityNoAnchorageLength, mode);
    else if (Below(g.Betondicke(), need))
        Raise(result_, 504, mode, LessPostfix(g.Betondicke(), need, mode));

    // The C1 rule below concerns this stirrup form only; the checks above apply to every form.
    if (r.BuegelForm() != zbfWinkelBuegl) return;
    const double k = mode == pmEurope ? 7.0 : 14.0;
    // Space needed from the channel to a C1 edge. In pmEurope, with cover 30, ds 8 and a stirrup
    // width of 100, it is 30 + 7 * 8 + 50 = 136; in the US modes the factor 14 makes it 192.
    const double needC1 = cnom + k * ds + TPreCalculation::GetBuegelBreiteBewehrungZug(&rail, position) / 2;
    // Either edge being too close is enough, and both together still give a single 551. An edge
    // that does not exist is not compared.
    if ((g.HasC1_1() && Below(g.C1_1Schiene(), needC1)) || (g.HasC1_2() && Below(g.C1_2Schiene(), needC1)))
        Raise(result_, 551, mode);
}

void TCheckPlausibility::CheckShearReinforcement(const TPosition& position, TResult& result_) const {
    const TReinforcementShear& r = position.ReinforcementShear();
    // Types other than these two have nothing to check here.
    if (r.TypZulage() != rtbZulage && r.TypZulage() != rtbRegular) return;
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    // HasRandstab() requires an edge on at least one C1 side; one of the two is enough.
    if (r.HasRandstab() && !g.HasC1_1() && !g.HasC1_2()) Raise(result_, 506, mode);
    // The US modes always apply the diameter rule; pmEurope applies it only when the design
    // follows bvCEN.
    const bool rulesApply = mode != pmEurope || r.Bemessungsvorschrift() == bvCEN;
    if (rulesApply && r.HasRandstab() && r.HasZulage() && Above(r.ds(), r.dsl())) Raise(result_, 531, mode);
}

void TCheckPlausibility::CheckFatigue(const TPosition& position, TResult& result_) const {
    if (!position.Loads().DynamischeBelastung()) return;
    const TProductMode mode = position.ProductMode();
    // Neither the tension nor the shear reinforcement is present. In the US modes this alone
    // raises 556, whereas pmEurope also accepts any reinforcement type other than btKeine.
    const bool noSupplementary = position.ReinforcementTension().Typ() == rttNone &&
                                 position.ReinforcementShear().TypZulage() == rtbNone;
    if (mode == pmEurope) {
        if (noSupplementary && position.Reinforcement().GetBewehrungsTypEU() == btKeine)
            Raise(result_, 535, mode);
    } else if (noSupplementary) {
        Raise(result_, 556, mode);
    }
}

void TCheckPlausibility::CheckLoadsOnChannel(const TDBRail& rail, const TPosition& position,
                                             TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    // Loads must stay within the channel less this overhang at both ends. With L of 300 and ue of
    // 25 that is the range from 25 to 275, or a usable length of 250.
    const double ue = TPreCalculation::GetSchienenUeberstand(mode, &rail);
    const double L = position.Channel().Laenge();
    bool outside = false;
    // A pair or a regular row has no position of its own here, so only its total extent is
    // compared with the usable length. Four loads 100 apart extend over 300 and do not fit into
    // 250; a single load has an extent of 0.
    switch (loads.LoadType()) {
        case ltPair:
            if (const auto* pair = dynamic_cast<const TLoadPair*>(loads.LoadList()))
                outside = Below(L - 2 * ue, pair->DistanceLoads());
            break;
        case ltRegular:
            if (const auto* regular = dynamic_cast<const TLoadRegular*>(loads.LoadList()))
                outside = Below(L - 2 * ue, regular->DistanceLoads() * (regular->NumberOfLoads() - 1));
            break;
        case ltnonregular: {
            const TLoadList& list = *loads.LoadList();
            // Stops at the first load outside the range, as one message covers them all.
            for (int i = 0; i < list.Count() && !outside; ++i)
                outside = Below(list.GetLoad(i)->x(), ue) || Above(list.GetLoad(i)->x(), L - ue);
            break;
        }
        default:
            // Single loads and brackets are not tested here; the bracket checks look at their own
            // bolt positions.
            break;
    }
    if (outside) Raise(result_, 528, mode);
}

// =============================================================================================
// 12: bolts

bool TCheckPlausibility::CheckSchraubenDurchmesser(const TDBRail* /*rail*/, const TDBScrew* screw,
                                                   double /*screwDurchmesser*/,
                                                   const TPosition& position) const {
    // The minimum comes from the bolt, so this test has to be repeated for every bolt considered.
    const double smin = TPreCalculation::GetScrewCMinSMin(position.ProductMode(), screw);
    const TChannelLoads& loads = position.Loads();
    switch (loads.LoadType()) {
        case ltPair:
        case ltRegular: {
            // The distance is the same between all neighbours, so one comparison is enough. A list
            // that is no TLoadPair has no distance to test and passes.
            const auto* pair = dynamic_cast<const TLoadPair*>(loads.LoadList());
            return !pair || !Below(pair->DistanceLoads(), smin);
        }
        case ltnonregular:
        case ltBracket: {
            const TLoadList& list = *loads.LoadList();
            // Every pair is compared, not just neighbours, so the loads need not be sorted by x.
            // For positions 100, 300 and 150 the close pair 100 and 150 is found although they are
            // not adjacent in the list.
            for (int i = 0; i < list.Count(); ++i)
                for (int j = i + 1; j < list.Count(); ++j)
                    if (Below(std::abs(list.GetLoad(i)->x() - list.GetLoad(j)->x()), smin)) return false;
            return true;
        }
        default:
            return true;
    }
}

bool TCheckPlausibility::CheckSchraubenLaenge(const TDBRail* rail, const TDBScrew* /*screw*/,
                                              TGewindeDurchmesserType gewindeDurchmesserType,
                                              double screwLaenge, const TPosition& position) const {
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    double nutH = 0, nutR = 0, washerH = 0, washerR1 = 0, washerR2 = 0;
    TPreCalculation::GetAbmessungMutterDIN934(mode, gewindeDurchmesserType, nutH, nutR);
    // Sum of everything the bolt passes through, completed below by stand-off, washer and
    // protrusion. A lip of 3, an attachment of 10, a nut of 10, a washer of 2 and a protrusion of
    // 5 ask for a bolt of 30, and a bolt of exactly 30 passes.
    double required = TPreCalculation::GetRailF(mode, rail) + g.Anbauteildicke() + nutH;
    if (g.Abstandsmontage()) required += g.Abstand();
    if (!g.IsKonsole()) {
        TPreCalculation::GetAbmessungULScheibe_DIN125(mode, gewindeDurchmesserType, washerH, washerR1,
                                                      washerR2);
        required += washerH + TPreCalculation::GetSchraubenUeberhang(gewindeDurchmesserType, mode);
    }
    return !Below(screwLaenge, required);
}

void TCheckPlausibility::CheckIsAnySchraube(const TDBRail* rail, const TDBScrewslist* screwList,
                                            const TDBScrewConnectionlist* screwConnectionList,
                                            const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    // CheckPlausibility has already ruled out a null rail, but this method is public and can be
    // called directly.
    if (!rail) return;
    // Remembers that some bolt suited in everything but the longitudinal load, which decides
    // between 552 and 518 at the end.
    bool anyButLongitudinal = false;
    if (screwList && screwConnectionList) {
        for (const auto& owned : screwList->Objects()) {
            const TDBScrew* screw = owned.get();
            // The bolt choice's rules (most bolts are not joined to the channel: asked first), with
            // the spacing and the length the bolt must suit besides.
            const TBoltAdmissibility admissibility =
                BoltAdmissibility(position, *rail, *screw, *screwConnectionList, FRegistry.NonLagerware);
            // A bolt that fails only for the longitudinal load stays in the search, because it
            // must still pass spacing and length before it may count towards 552.
            if (admissibility != TBoltAdmissibility::Admissible &&
                admissibility != TBoltAdmissibility::LongitudinalMismatch)
                continue;
            if (!CheckSchraubenDurchmesser(rail, screw, 0, position) ||
                !CheckSchraubenLaenge(rail, screw, screw->GewindeDurchmesserTyp(),
                                      TPreCalculation::GetScrewLength(mode, screw), position))
                continue;
            // One fully suitable bolt settles the question, so the rest of the catalogue is not
            // searched.
            if (admissibility == TBoltAdmissibility::Admissible) return;
            anyButLongitudinal = true;
        }
    }
    // Null lists skip the search and end here with 518, like an empty catalogue.
    Raise(result_, anyButLongitudinal ? 552 : 518, mode);
}

// =============================================================================================
// 14 to 17: earthquake, minimum length, fire

namespace {

// Two values agree in sign when either is zero or both have the same sign.
bool AgreeInSign(double a, double b) { return ModelIsZero(a) || ModelIsZero(b) || ((a > 0) == (b > 0)); }

// The seismic part is larger than its total by more than rounding noise.
bool Exceeds(double part, double total) {
    // Magnitudes are compared, as the signs have their own check. With a total of zero the
    // relative bound is zero too, and the absolute one decides.
    const double p = std::abs(part), t = std::abs(total);
    const double excess = p - t;
    return excess > 1e-16 * std::min(p, t) && excess > 1e-16;
}

// One load component: its seismic part beside the design total that contains it.
struct TSeismicPair {
    double Part, Total;
};

}  // namespace

void TCheckPlausibility::CheckSeismicComponents(const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    // Applies to the US modes only, and there to every seismic category except seikAB.
    if (!IsUSMode(mode) || loads.SeismicKategorieType() == seikAB) return;
    const TLoadList& list = *loads.LoadList();
    const bool bracketDesign = position.Geometry().IsKonsole();
    // A bracket design takes its longitudinal load from the bracket, not from the load list, so
    // the source depends on the kind of design.
    const bool longitudinal = bracketDesign ? position.Bracket().HasLaengslast(loads.Bemessungslasten())
                                            : list.HasLaengslast(loads.Bemessungslasten());
    if (longitudinal) Raise(result_, 558, mode);

    // Puts the three components of a load into the form check expects, so that channel loads and
    // bracket loads share the same tests.
    auto pairsOf = [](const TLoad& l) {
        return std::vector<TSeismicPair>{
            {l.Nue(), l.Ndesign()}, {l.Vuey(), l.Vydesign()}, {l.Vuex(), l.Vxdesign()}};
    };
    // The code selects the test: 555 compares signs, any other code compares sizes. It raises at
    // most once per call. A seismic part of -3 in a total of 10 raises 555 but not 553; a part of
    // 12 raises 553 but not 555.
    auto check = [&](const std::vector<TSeismicPair>& pairs, int32_t code) {
        for (const TSeismicPair& p : pairs)
            if (code == 555 ? !AgreeInSign(p.Part, p.Total) : Exceeds(p.Part, p.Total)) {
                Raise(result_, code, mode);
                return;
            }
    };
    switch (loads.LoadType()) {
        case ltSingle:
        case ltPair:
        case ltRegular:
            if (const TLoad* l = list.GetLoad(0)) {
                check(pairsOf(*l), 555);
                check(pairsOf(*l), 553);
            }
            break;
        case ltnonregular:
            // Runs through all loads for 555 before 554 and 553 are looked at, which keeps the
            // order of the messages the same as in the other arrangements.
            for (int i = 0; i < list.Count(); ++i) check(pairsOf(*list.GetLoad(i)), 555);
            for (int i = 0; i + 1 < list.Count(); ++i) {
                const TLoad& a = *list.GetLoad(i);
                const TLoad& b = *list.GetLoad(i + 1);
                // Seismic parts of neighbouring loads must also agree in sign, component by
                // component; a component that is zero agrees with either sign.
                if (!AgreeInSign(a.Nue(), b.Nue()) || !AgreeInSign(a.Vuey(), b.Vuey()) ||
                    !AgreeInSign(a.Vuex(), b.Vuex()))
                    Raise(result_, 554, mode);
            }
            for (int i = 0; i < list.Count(); ++i) check(pairsOf(*list.GetLoad(i)), 553);
            break;
        case ltBracket: {
            const TBracket& br = position.Bracket();
            // A bracket has six components, three forces and three moments, where a channel load
            // has three.
            const std::vector<TSeismicPair> pairs{{br.NuE(), br.N()},   {br.VyuE(), br.Vy()},
                                                  {br.VzuE(), br.Vz()}, {br.MxuE(), br.Mx()},
                                                  {br.MyuE(), br.My()}, {br.MzuE(), br.Mz()}};
            check(pairs, 555);
            check(pairs, 553);
            break;
        }
    }
}

void TCheckPlausibility::CheckSeismicChannelAndBolt(const TDBRail& rail, const TDBScrewslist* screwDB,
                                                    const TDBScrewConnectionlist* connections,
                                                    const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    // Narrower than CheckSeismicComponents: only seikCDEF asks for a qualified channel and bolt.
    if (!IsUSMode(mode) || loads.SeismicKategorieType() != seikCDEF) return;
    const TDBRailData_US* us = USData(rail, mode);
    // A missing US row counts as a channel without seismic values. The method goes on after this
    // message, as the bolt is judged separately.
    if (!us || !us->SeismicLoads()) Raise(result_, 557, mode);

    // The calculation gives a bolt without seismic values no strength and then skips its
    // checks; the bolt the result is designed with must therefore be qualified itself.
    const std::string screwGUID = result_.ScrewGUID();
    // Without a chosen bolt there is nothing to qualify; whether any bolt suits is the bolt
    // search's concern.
    if (screwGUID.empty()) return;
    const TDBScrew* screw = screwDB ? screwDB->GetScrewByGUID(screwGUID) : nullptr;
    // A bolt that was chosen but cannot be found, or has no connection list to look in, is treated
    // as not qualified, so missing data leads to a message and not to a pass.
    if (!screw || !connections ||
        !connections->CheckSeismic(mode, seikCDEF, screw->ID(), rail.ID(),
                                   loads.LoadList()->HasLaengslastSeismic()))
        Raise(result_, kPlausibilityBoltNotSeismic, mode);
}

void TCheckPlausibility::CheckMinimumLength(const TDBRail& rail, const TPosition& position,
                                            TResult& result_) const {
    const TChannel& channel = position.Channel();
    // Only a length entered by the user is held against the minimum.
    if (channel.ChannelLength() != clUser) return;
    const TProductMode mode = position.ProductMode();
    // Stays 0 when a US mode has no data row, so no positive length is refused.
    double minl = 0;
    if (mode == pmEurope)
        minl = rail.EU()->Minl();
    else if (const TDBRailData_US* us = USData(rail, mode))
        minl = us->Minl();
    const double L = channel.Laenge();
    if (Below(L, minl)) Raise(result_, 559, mode, LessPostfix(L, minl, mode, 2));
}

void TCheckPlausibility::CheckFire(const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    // Fire is checked in pmEurope only, and only when a resistance duration is set.
    if (mode != pmEurope || loads.Feuerwiderstandsdauer() == fwdNone) return;
    const TGeometry& g = position.Geometry();
    // A fire design excludes stand-off mounting, except with a bracket. Each of the three
    // conditions is tested on its own, so one result can receive 560, 561 and 562 together.
    if (!g.IsKonsole() && g.Abstandsmontage()) Raise(result_, 560, mode);
    if (loads.DynamischeBelastung()) Raise(result_, 561, mode);
    const TBetonGuete grade = position.Material().Betonguete();
    // Compares enumerators, so it relies on the grades being declared in ascending order. Both
    // bounds are allowed.
    if (grade < bgC20_25 || grade > bgC50_60) Raise(result_, 562, mode);
}
