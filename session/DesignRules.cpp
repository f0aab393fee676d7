#include "DesignRules.h"

#include <algorithm>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "InputDefaults.h"
#include "PraxorDB.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"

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
        case ciBemessungslasten:
            LoadArrangementChanged(position);
            break;
        case ciMaterial:
        case ciDynamischeBelastung:
            return FollowChannelChoice(position, item, context.rails, IsSupervisorRails());
        case ciLaenge:
        case ciUserAnkeranzahl:
            FollowAnchorCount(position, context.rails, context.railLengths);
            break;
        default:
            break;
    }
    return {};
}

// ---- the channel ------------------------------------------------------------------------------

std::string DefaultChannelGuid(TRailMaterial material) {
    return material == rmA4 ? "{61480EE2-0DC1-465F-A4C1-85D10CFD156A}"
                            : "{83B21312-1B3E-407C-A61C-C3964840D82C}";
}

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
