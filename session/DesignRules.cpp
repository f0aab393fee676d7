#include "DesignRules.h"

#include <algorithm>
#include <cmath>

#include "BracketDefaults.h"
#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "CommonTypeDefs.h"
#include "InputDefaults.h"
#include "PositionDefaults.h"
#include "PraxorDB.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "VandrekUnits.h"

namespace {

// A reset position's load list starts with its load at x = 0, outside the channel; it goes to the
// middle of the channel, as a change of the load type places it. Bracket loads place themselves.
void PlaceFirstLoadMidChannel(TPosition& position) {
    if (position.Loads().LoadType() == ltBracket) return;
    if (TLoadList* list = position.Loads().LoadList())
        if (TLoad* first = list->GetLoad(0)) first->Setx(position.Channel().Laenge() / 2);
}

void DesignMethodChanged(TPosition& position, TProductMode modeOld, bool reinitOnFamilyChange) {
    const bool crossesFamily = IsUSMode(position.ProductMode()) != IsUSMode(modeOld);
    if (reinitOnFamilyChange && crossesFamily) {
        ReinitPositionKeepingChoices(position);
        PlaceFirstLoadMidChannel(position);
        SetInputDefaults(position);
        return;
    }
    position.Reinforcement().SetVorhanden(false);
    position.Loads().SetSeismicKategorieType(seikAB);
}

// Switching between loads on the channel and loads through a bracket replaces every load: the
// position starts from the defaults of its new kind.
void LoadIntroductionChosen(TPosition& position, int item) {
    const bool toBracket = item == ciLoadBracket;
    if (toBracket == (position.Loads().LoadType() == ltBracket)) return;
    position.Loads().SetLoadType(toBracket ? ltBracket : ltSingle);
    position.Geometry().SetChannelPosition(toBracket ? cpTopOfSlabBracket : cpWand);
    SetInputDefaults(position);
}

void ChannelPositionChanged(TPosition& position) {
    const bool bracket = IsBracketPosition(position.Geometry().ChannelPosition());
    position.Loads().SetLoadType(bracket ? ltBracket : ltSingle);
    SetInputDefaults(position);
}

// Fatigue is verified for loads at fixed spacing only.
void LoadArrangementChanged(TPosition& position) {
    if (position.Geometry().IsKonsole()) return;
    if (position.Loads().LoadType() == ltnonregular) position.Loads().SetDynamischeBelastung(false);
}

// The top-of-slab and the general bracket can bear on a pressure strip and carry their load at x1
// along their width; the front-face bracket does neither.
bool IsTopOfSlabOrGeneralBracket(const TPosition& position) {
    const TChannelPosition where = position.Geometry().ChannelPosition();
    return position.Loads().LoadType() == ltBracket &&
           (where == cpTopOfSlabBracket || where == cpGeneralBracket);
}

void PressureStripSwitched(TPosition& position) {
    if (IsTopOfSlabOrGeneralBracket(position)) UpdatePressureStripHeight(position);
}

// A narrower bracket keeps the load on it.
void BracketWidthChanged(TPosition& position) {
    if (!IsTopOfSlabOrGeneralBracket(position)) return;
    TBracket& bracket = position.Bracket();
    bracket.Setx1(std::min(bracket.x1(), bracket.b()));
}

// The top-of-slab and the front-face bracket have no place along the channel of their own: they
// stand in its middle, whatever length it takes.
void CentreFixedBracket(TPosition& position) {
    const TChannelPosition where = position.Geometry().ChannelPosition();
    if (where != cpTopOfSlabBracket && where != cpFrontFaceBracket) return;
    position.Bracket().SetstartX(position.Channel().Laenge() / 2 - position.Bracket().b() / 2);
}

// The standard length has its own anchor count, from the catalogue row.
void LengthKindChosen(TPosition& position) {
    if (position.Channel().ChannelLength() == clStandard) position.Channel().SetUserAnkeranzahl(false);
}

// Reinforcement at the anchor is designed by CEN/TS, edge reinforcement by the approval; either
// starts with both of its bars.
void ShearReinforcementKindChosen(TReinforcementShear& shear) {
    if (shear.TypZulage() == rtbZulage) shear.SetBemessungsvorschrift(bvCEN);
    if (shear.TypZulage() == rtbRegular) shear.SetBemessungsvorschrift(bvETAG);
    shear.SetHasRandstab(true);
    shear.SetHasZulage(true);
}

// Edge reinforcement keeps the bar its new rule set relies on.
void ShearRuleSetChosen(TReinforcementShear& shear) {
    if (shear.TypZulage() != rtbRegular) return;
    if (shear.Bemessungsvorschrift() == bvETAG)
        shear.SetHasZulage(true);
    else
        shear.SetHasRandstab(true);
}

// Categories C to F need a seismic design, for which the ductile option is where it starts.
void SeismicCategoryChosen(TChannelLoads& loads) {
    loads.SetSeismicType(loads.SeismicKategorieType() == seikCDEF ? seiOptionB : seiNone);
}

TDesignRuleOutcome ApplyItemRules(TPosition& position, int item, const TDesignRuleContext& context) {
    if (IsDesignMethodItem(item)) {
        DesignMethodChanged(position, context.modeOld, context.reinitOnFamilyChange);
        return {};
    }
    switch (item) {
        case ciLoadDirect:
        case ciLoadBracket:
            LoadIntroductionChosen(position, item);
            break;
        case ciChannelPosition:
            ChannelPositionChanged(position);
            break;
        case ciLasttyp:
            LoadArrangementChanged(position);
            break;
        case ciBemessungslasten:
            LoadArrangementChanged(position);
            PressureStripSwitched(position);
            break;
        case ciVerschiebebereich:
        case ciDruckleiste:
            PressureStripSwitched(position);
            break;
        case ciBracketB:
            BracketWidthChanged(position);
            break;
        case ciMaterial:
        case ciDynamischeBelastung:
            return FollowChannelChoice(position, item, context.rails, IsSupervisorRails());
        case ciLaengenTyp:
            LengthKindChosen(position);
            [[fallthrough]];
        case ciSchiene:
            // Heard as a change of the length, as when the engineer picks it from the list.
            if (TakeOfferedStandardLength(position, context.rails, context.railLengths)) return {ciLaenge};
            break;
        case ciLaenge:
            CentreFixedBracket(position);
            FollowAnchorCount(position, context.rails, context.railLengths);
            break;
        case ciUserAnkeranzahl:
            FollowAnchorCount(position, context.rails, context.railLengths);
            break;
        case ciQuerRandbewehrung:
            ShearReinforcementKindChosen(position.ReinforcementShear());
            break;
        case ciQuerBerechnungsvorschrift:
            ShearRuleSetChosen(position.ReinforcementShear());
            break;
        case ciSeismicKategorie:
            SeismicCategoryChosen(position.Loads());
            break;
        default:
            break;
    }
    return {};
}

bool IsChoice(const std::vector<const TDBRail*>& choices, const std::string& guid) {
    return std::any_of(choices.begin(), choices.end(),
                       [&guid](const TDBRail* c) { return c->GUID() == guid; });
}

}  // namespace

void ReinitPositionKeepingChoices(TPosition& position) {
    const TProductMode method = position.Einstellungen().Bemessungsverfahren();
    const TLoadType loadType = position.Loads().LoadType();
    const TChannelPosition channelPosition = position.Geometry().ChannelPosition();
    position.InitPosition();
    position.Einstellungen().SetBemessungsverfahren(method);
    position.Loads().SetLoadType(loadType);
    position.Geometry().SetChannelPosition(channelPosition);
}

TDesignRuleOutcome ApplyDesignRules(TPosition& position, int item, const TDesignRuleContext& context) {
    const TDesignRuleOutcome outcome = ApplyItemRules(position, item, context);
    StandingDesignRules(position);
    return outcome;
}

void StandingDesignRules(TPosition& position) {
    TReinforcementShear& shear = position.ReinforcementShear();
    if (position.ProductMode() == pmEurope && shear.Bemessungsvorschrift() == bvETAG &&
        shear.TypeStabHaken() == rtsStab)
        shear.SetTypeStabHaken(rtsHaken);
}

// ---- the channel ------------------------------------------------------------------------------

std::vector<const TDBRail*> ChannelChoices(const TPosition& position, const TDBRailsList& rails,
                                           bool supervisor) {
    const TChannel& channel = position.Channel();
    const bool dynamic = position.Loads().DynamischeBelastung();
    const bool europe = position.ProductMode() == pmEurope;
    std::vector<const TDBRail*> choices;
    for (const TDBRail* rail : rails.InNameOrder()) {
        if (!europe && !rail->ShowInUSVersion()) continue;
        if (rail->Material() != channel.Material() || rail->IsDynamic() != dynamic) continue;
        if (!supervisor && rail->IsSupervisor()) continue;
        choices.push_back(rail);
    }
    return choices;
}

std::string ChannelChoiceName(const TDBRail& rail, bool supervisor) {
    std::string name = rail.Bezeichnung() + "-" + rail.GetAusfuehrungAsString();
    if (supervisor && rail.IsSupervisor()) name += " " + rail.GetAnkertypName();
    return name;
}

TDesignRuleOutcome FollowChannelChoice(TPosition& position, int item, const TDBRailsList* rails,
                                       bool supervisor) {
    TChannel& channel = position.Channel();
    const TDBRail* before = rails ? rails->GetRailByGUID(channel.Typ()) : nullptr;
    channel.SetTyp(DefaultChannelGuid(channel.Material()));
    if (!channel.EinzelSchiene()) return {};
    const std::vector<const TDBRail*> choices =
        rails ? ChannelChoices(position, *rails, supervisor) : std::vector<const TDBRail*>{};
    if (before) {
        // The same channel where it is still offered (a new fatigue kind may offer it).
        const std::string name = ChannelChoiceName(*before, supervisor);
        for (const TDBRail* choice : choices) {
            if (ChannelChoiceName(*choice, supervisor) != name) continue;
            channel.SetTyp(choice->GUID());
            break;
        }
        // A new material keeps the profile: the same designation in the other finish.
        if (item == ciMaterial) {
            for (const TDBRail* choice : choices) {
                if (choice->Bezeichnung() != before->Bezeichnung()) continue;
                channel.SetTyp(choice->GUID());
                break;
            }
        }
    }
    if (IsChoice(choices, channel.Typ())) return {};
    channel.SetEinzelSchiene(false);
    channel.SetTyp(DefaultChannelGuid(channel.Material()));
    return {ciSchiene};
}

// ---- the length --------------------------------------------------------------------------------

std::vector<double> StandardLengths(const TPosition& position, const TDBRailsList* rails,
                                    const TDBRailsLengthlist* railLengths) {
    std::vector<double> lengths;
    if (!railLengths) return lengths;
    const TChannel& channel = position.Channel();
    const TDBRail* rail = rails ? rails->GetRailByGUID(channel.Typ()) : nullptr;
    const bool single = channel.EinzelSchiene();
    const bool imperial = position.ProductMode() == pmUSA_imperial;
    for (const auto& row : railLengths->Objects()) {
        if (single && (!rail || row->IDRail() != rail->ID())) continue;
        const double length = imperial ? row->LaengeInch() : static_cast<double>(row->Laenge());
        if (std::find(lengths.begin(), lengths.end(), length) == lengths.end()) lengths.push_back(length);
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

bool IsSameStandardLength(double standardLength, double length, bool imperial) {
    if (imperial) return ModelSameValue(standardLength, length);
    return std::llround(RoundHalfEven(standardLength)) == std::llround(RoundHalfEven(length));
}

bool TakeOfferedStandardLength(TPosition& position, const TDBRailsList* rails,
                               const TDBRailsLengthlist* railLengths) {
    TChannel& channel = position.Channel();
    if (channel.ChannelLength() != clStandard) return false;
    const std::vector<double> lengths = StandardLengths(position, rails, railLengths);
    const bool imperial = position.ProductMode() == pmUSA_imperial;
    const double length = channel.Laenge();
    if (lengths.empty() || std::any_of(lengths.begin(), lengths.end(), [&](double offered) {
            return IsSameStandardLength(offered, length, imperial);
        }))
        return false;
    channel.SetLaenge(lengths.front());
    return true;
}

// ---- the anchor count -------------------------------------------------------------------------

void FollowAnchorCount(TPosition& position, const TDBRailsList* rails,
                       const TDBRailsLengthlist* railLengths) {
    TChannel& channel = position.Channel();
    const TDBRail* rail = rails ? rails->GetRailByGUID(channel.Typ()) : nullptr;
    if (!rail) return;
    channel.SetAnkeranzahl(TPreCalculation::GetAnkerAnzahl(rail, railLengths, channel.ChannelLength(),
                                                           position.ProductMode(), channel.Laenge(),
                                                           channel.UserAnkeranzahl(), channel.Ankeranzahl()));
}

void ChooseChannel(TPosition& position, const std::string& guid, const TDBRailsList* rails,
                   const TDBRailsLengthlist* railLengths) {
    TChannel& channel = position.Channel();
    channel.SetTyp(guid);
    if (channel.ChannelLength() != clStandard || !rails || !railLengths) return;
    const TDBRail* rail = rails->GetRailByGUID(guid);
    // The row is matched in the mode's own unit: an inch length never equals a millimetre row.
    if (!rail || !railLengths->GetRaillength(rail->ID(), channel.Laenge(), position.ProductMode())) return;
    FollowAnchorCount(position, rails, railLengths);
}
