#include "ChannelChoice.h"

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

void ChooseChannel(TPosition& position, const std::string& guid, const TDBRailsList* rails,
                   const TDBRailsLengthlist* railLengths) {
    TChannel& channel = position.Channel();
    channel.SetTyp(guid);
    if (channel.ChannelLength() != clStandard || rails == nullptr || railLengths == nullptr) return;
    const TDBRail* rail = rails->GetRailByGUID(guid);
    if (rail == nullptr) return;
    const TProductMode mode = position.Einstellungen().Bemessungsverfahren();
    // The row is matched in the mode's own unit: an inch length never equals a millimetre row.
    if (railLengths->GetRaillength(rail->ID(), channel.Laenge(), mode) == nullptr) return;
    channel.SetAnkeranzahl(TPreCalculation::GetAnkerAnzahl(rail, railLengths, channel.ChannelLength(), mode,
                                                           channel.Laenge(), channel.UserAnkeranzahl(),
                                                           channel.Ankeranzahl()));
}
