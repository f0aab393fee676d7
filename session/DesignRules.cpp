#include "DesignRules.h"

#include "ChangeItems.h"
#include "ChannelLoads.h"

namespace {

bool IsBracketPosition(TChannelPosition position) {
    return position == cpTopOfSlabBracket || position == cpFrontFaceBracket || position == cpGeneralBracket;
}

// A reset position's load list starts with its load at x = 0, outside the channel; it goes to the
// middle of the channel, as a change of the load type places it. Bracket loads place themselves.
void PlaceFirstLoadMidChannel(TPosition& position) {
    if (position.Loads().LoadType() == ltBracket) return;
    if (TLoadList* list = position.Loads().LoadList())
        if (TLoad* first = list->GetLoad(0)) first->Setx(position.Channel().Laenge() / 2);
}

TDesignRuleOutcome DesignMethodChanged(TPosition& position, TProductMode modeOld, bool reinitOnFamilyChange) {
    const bool crossesFamily = IsUSMode(position.ProductMode()) != IsUSMode(modeOld);
    if (reinitOnFamilyChange && crossesFamily) {
        ReinitPositionKeepingChoices(position);
        PlaceFirstLoadMidChannel(position);
        return TDesignRuleOutcome::Reinitialised;
    }
    position.Reinforcement().SetVorhanden(false);
    position.Loads().SetSeismicKategorieType(seikAB);
    return TDesignRuleOutcome::None;
}

void ChannelPositionChanged(TPosition& position) {
    const bool bracket = IsBracketPosition(position.Geometry().ChannelPosition());
    position.Loads().SetLoadType(bracket ? ltBracket : ltSingle);
}

// Fatigue is verified for loads at fixed spacing only.
void LoadArrangementChanged(TPosition& position) {
    if (position.Geometry().ChannelPosition() >= cpTopOfSlabBracket) return;
    if (position.Loads().LoadType() == ltnonregular) position.Loads().SetDynamischeBelastung(false);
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

TDesignRuleOutcome ApplyDesignRules(TPosition& position, int item, TProductMode modeOld,
                                    bool reinitOnFamilyChange) {
    if (IsDesignMethodItem(item)) return DesignMethodChanged(position, modeOld, reinitOnFamilyChange);
    switch (item) {
        case ciChannelPosition:
            ChannelPositionChanged(position);
            break;
        case ciLasttyp:
        case ciBemessungslasten:
            LoadArrangementChanged(position);
            break;
        default:
            break;
    }
    return TDesignRuleOutcome::None;
}
