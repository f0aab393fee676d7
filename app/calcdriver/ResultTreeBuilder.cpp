/*
 * Turns a position's calculated results into the rows of the result tree. BuildChannelList empties
 * the root and has AddChannelNode append one row per result, with its name, state, messages and
 * utilisation. For the European method the governing load position is then broken down into groups
 * for anchors, load points and, under dynamic load, fatigue. The channel row's maximum has to be
 * set before the groups are added, because every group and row below is judged against it. The
 * source must carry a position; its rail catalogue may be null.
 */
#include "ResultTreeBuilder.h"

#include <algorithm>
#include <cstdio>

#include "AnchorLoads.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "TextProvider.h"

namespace {

constexpr int kTextAnchorGroup = 1217;
constexpr int kTextLoadPositionGroup = 1218;
constexpr int kTextDynamicGroup = 1386;

// One line per message, separated by CR LF with none after the last; no messages give an empty
// text.
std::string MessagesOf(const TResult& result) {
    std::string text;
    const TPlausibilityList& messages = result.PlausibilityList();
    for (int i = 0; i < messages.Count(); ++i) {
        if (!text.empty()) text += "\r\n";
        text += " - " + messages.Items(i)->AsString(true);
    }
    return text;
}

// The blanks set first stay when the catalogue or the rail is missing, and Rail is then left
// unset. A rail that is found but is not a supervisor one gets an empty anchor type instead.
void DescribeChannel(TErgebnisRecord& data, const TResult& result, const TResultTreeSource& source) {
    data.Bezeichnung = " ";
    data.Ankertyp = " ";
    const TDBRail* rail = source.rails ? source.rails->GetRailByGUID(result.RailGUID()) : nullptr;
    if (rail == nullptr) return;
    const TChannel& channel = source.position->Channel();
    const TProductMode mode = source.position->Einstellungen().Bemessungsverfahren();
    const int32_t anchors =
        TPreCalculation::GetAnkerAnzahl(rail, source.railLengths, channel.ChannelLength(), mode, channel.Laenge(),
                                        channel.UserAnkeranzahl(), channel.Ankeranzahl());
    data.Rail = result.RailGUID();
    data.Bezeichnung = TPreCalculation::GetRailNameShort(rail, channel.Laenge(), anchors, mode);
    data.Ankertyp = rail->IsSupervisor() ? rail->GetAnkertypName() : std::string();
}

// Without the channel's catalogue row there is no admissible range: the group stays empty at 0.
void AddFatigueEU(TResultRow& channelRow, const TCustomLaststellung& loadPosition, const TDBRail* rail,
                  const TResultTreeSource& source) {
    const double channelMax = channelRow.Data.MaxAuslastung;
    TResultRow& group = AddNode(channelRow, GetRes(kTextDynamicGroup), kNoUtilisation, "", nwNone, channelMax,
                                source.limit);
    double value = 0;
    // A load position of another type casts to null and, like a missing rail, leaves the value at
    // 0.
    const auto* loadPositionEU = dynamic_cast<const TLaststellungEU*>(&loadPosition);
    if (rail != nullptr && rail->EU() != nullptr && loadPositionEU != nullptr) {
        const TChannelLoads& loads = source.position->Loads();
        TFatigueRanges ranges;
        // The larger of the position's own range and the largest among the anchor loads counts: 3
        // and 5 give 5.
        ranges.deltaN = std::max(loads.CharaktSchwingbreiteN(), loadPosition.Ankerlasten().MaxDeltaN());
        ranges.deltaV = std::max(loads.CharaktSchwingbreiteV(), loadPosition.Ankerlasten().MaxDeltaV());
        ranges.admissibleN = rail->EU()->SchwingbreiteDN();
        ranges.admissibleV = rail->EU()->SchwingbreiteDV();
        value = AddDynamicEU(group, channelMax, loadPositionEU->DynamicNW(), ranges, source.limit);
    }
    group.Data.Auslastung = value;
    InitNodeState(channelMax, value, group.Data, source.limit);
}

// Group rows carry the largest value of their rows.
void AddGroupsEU(TResultRow& channelRow, const TCustomLaststellung& loadPosition, const TDBRail* rail,
                 const TResultTreeSource& source) {
    // Taken from the channel row, which AddChannelNode has filled by now; the state of every row
    // below is judged against it.
    const double channelMax = channelRow.Data.MaxAuslastung;
    TRowContext context;
    context.limit = source.limit;
    context.rules = source.rules;
    context.fire = source.position->Loads().Feuerwiderstandsdauer() != fwdNone;

    TResultRow& anchors = AddNode(channelRow, GetRes(kTextAnchorGroup), kNoUtilisation, "", nwNone, channelMax,
                                  source.limit);
    double anchorsMax = 0;
    const TAnchorLoadList& anchorLoads = loadPosition.Ankerlasten();
    for (int i = 0; i < anchorLoads.Count(); ++i) {
        const auto* anchor = dynamic_cast<const TAnchorLoadEU*>(anchorLoads.Items(i));
        // Entries of another type are skipped but still counted in i, so the index handed on
        // remains the place in the load list.
        if (anchor != nullptr) anchorsMax = std::max(anchorsMax, AddAnchorLoadEU(anchors, i, channelMax, *anchor, context));
    }
    // The group was created with no utilisation because its value is known only after its rows:
    // 62, 87 and 40 make it 87, and no rows make it 0. Its state is therefore set again here.
    anchors.Data.Auslastung = anchorsMax;
    InitNodeState(channelMax, anchorsMax, anchors.Data, source.limit);

    TResultRow& points = AddNode(channelRow, GetRes(kTextLoadPositionGroup), kNoUtilisation, "", nwNone, channelMax,
                                 source.limit);
    double pointsMax = 0;
    const TDesignLoadList& designLoads = loadPosition.Bemessungslasten();
    for (int i = 0; i < designLoads.Count(); ++i) {
        const auto* point = dynamic_cast<const TDesignLoadEU*>(designLoads.Items(i));
        if (point != nullptr) pointsMax = std::max(pointsMax, AddDesignLoadEU(points, i, channelMax, *point, context));
    }
    points.Data.Auslastung = pointsMax;
    InitNodeState(channelMax, pointsMax, points.Data, source.limit);

    if (source.position->Loads().DynamischeBelastung()) AddFatigueEU(channelRow, loadPosition, rail, source);
}

}  // namespace

// Appends the row for one result and returns it. The state comes from the result's status, so it
// is set even when the row ends early without a utilisation.
TResultRow& AddChannelNode(TResultRow& root, const TResult& result, const TResultTreeSource& source) {
    TResultRow& row = root.AppendChild();
    TErgebnisRecord& data = row.Data;
    DescribeChannel(data, result, source);
    data.State = StateOfStatus(result.GetStatus(source.rules, true, source.limit));
    data.Bemerkungen = MessagesOf(result);
    // An error among the messages rules the channel out: the row keeps its name and messages but
    // shows no utilisation and gets no groups.
    const TPlausibility* hardest = result.PlausibilityList().GetHardestPlausibility();
    if (hardest != nullptr && IsPlausibilityError(hardest->PlausibilityType())) {
        data.Auslastung = kNoUtilisation;
        data.IsPlausibel = false;
        return row;
    }
    data.Auslastung = data.MaxAuslastung = result.GetMaxAuslastung(source.rules, true, source.limit);
    data.IsPlausibel = true;
    const TCustomLaststellung* governing =
        result.Laststellungslist().GetMaxLaststellung(source.rules, true, source.limit);
    // With another design method, or no governing load position, the channel row stays without
    // children.
    if (governing != nullptr && source.position->Einstellungen().Bemessungsverfahren() == pmEurope)
        AddGroupsEU(row, *governing, source.rails ? source.rails->GetRailByGUID(result.RailGUID()) : nullptr, source);
    return row;
}

// Returns the index of the row whose rail is currentGUID, or -1 when none matches; if several
// match, the last one counts. The index fits the root's children because the root is cleared first
// and every result appends exactly one row.
int BuildChannelList(TResultRow& root, const TResultTreeSource& source, const std::string& currentGUID) {
    root.Clear();
    int current = -1;
    const TResultList& results = source.position->Results();
    for (int i = 0; i < results.Count(); ++i) {
        AddChannelNode(root, *results.Items(i), source);
        if (results.Items(i)->RailGUID() == currentGUID) current = i;
    }
    // Runs after the loop, when all channel rows are in place.
    MarkDecisive(root);
    return current;
}
