/*
 * Builds the result tree of a position: one row per calculated channel and, below it, the groups
 * of its governing load position. Control runs from BuildChannelList through AddChannelNode to the
 * EU or US branch, which adds anchors, load points, bearing pressure and fatigue in this order.
 * The channel's maximum utilisation is set before any group is added, because each row below is
 * rated against it. In the other direction the row functions return their largest values, which
 * become the utilisation of the groups.
 */
#include "ResultTreeBuilder.h"

#include <algorithm>
#include <cstdio>

#include "AnchorLoads.h"
#include "FormulaTextsUS.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "ResultRowsUS.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

constexpr int kTextLoadPositionGroup = 1218;
constexpr int kTextDynamicGroup = 1386;
constexpr int kTextResultRefused = 29000006;

// Joins the messages with line breaks between them and none at the end; without messages the text
// is empty. AddChannelNode relies on this when it decides whether a further line needs a break
// before it.
std::string MessagesOf(const TResult& result) {
    std::string text;
    const TPlausibilityList& messages = result.PlausibilityList();
    for (int i = 0; i < messages.Count(); ++i) {
        if (!text.empty()) text += "\r\n";
        text += " - " + messages.Items(i)->AsString(true);
    }
    return text;
}

// Fills the name fields of a channel's row. A channel that is not found in the catalogue keeps the
// single blanks set at the start, and its Rail field is not assigned.
void DescribeChannel(TErgebnisRecord& data, const TResult& result, const TResultTreeSource& source) {
    data.Bezeichnung = " ";
    data.Ankertyp = " ";
    const TDBRail* rail = source.rails ? source.rails->GetRailByGUID(result.RailGUID()) : nullptr;
    if (rail == nullptr) return;
    const TChannel& channel = source.position->Channel();
    const TProductMode mode = source.position->Einstellungen().Bemessungsverfahren();
    // The anchor count is determined first because it goes into the short name formed below.
    const int32_t anchors =
        TPreCalculation::GetAnkerAnzahl(rail, source.railLengths, channel.ChannelLength(), mode,
                                        channel.Laenge(), channel.UserAnkeranzahl(), channel.Ankeranzahl());
    data.Rail = result.RailGUID();
    data.Bezeichnung = TPreCalculation::GetRailNameShort(rail, channel.Laenge(), anchors, mode);
    // The anchor type is filled for supervisor rails; for others the blank set above is replaced
    // by an empty string.
    data.Ankertyp = rail->IsSupervisor() ? rail->GetAnkertypName() : std::string();
}

// The fatigue ranges of a load position against the channel's admissible ones of the mode.
template <typename TRailData>
TFatigueRanges FatigueRanges(const TCustomLaststellung& loadPosition, const TRailData& railData,
                             const TChannelLoads& loads) {
    // The acting range is the larger of the position's input and what the anchors receive: 3.0 and
    // 4.5 give 4.5. The catalogue type is a template parameter, so the EU and US data need no
    // common base, just the two getters.
    TFatigueRanges ranges;
    ranges.deltaN = std::max(loads.CharaktSchwingbreiteN(), loadPosition.Ankerlasten().MaxDeltaN());
    ranges.deltaV = std::max(loads.CharaktSchwingbreiteV(), loadPosition.Ankerlasten().MaxDeltaV());
    ranges.admissibleN = railData.SchwingbreiteDN();
    ranges.admissibleV = railData.SchwingbreiteDV();
    return ranges;
}

// One group row with its rows; the group carries the largest value they return (0 without rows).
template <typename AddRows>
void AddGroup(TResultRow& channelRow, int textId, int limit, AddRows&& addRows) {
    // Read from the channel's row, so AddChannelNode must have set MaxAuslastung before the first
    // group is added.
    const double channelMax = channelRow.Data.MaxAuslastung;
    // The group has to exist before its rows can be hung below it, but its value is known only
    // after them. It therefore starts with kNoUtilisation and gets value and state once addRows
    // has returned.
    TResultRow& group = AddNode(channelRow, GetRes(textId), kNoUtilisation, "", nwNone, channelMax, limit);
    const double value = addRows(group, channelMax);
    group.Data.Auslastung = value;
    InitNodeState(channelMax, value, group.Data, limit);
}

// Adds one row per load of the list through `addRow`, returns the largest returned value.
template <typename TLoad, typename TList, typename AddRow>
double AddLoadRows(const TList& list, AddRow&& addRow) {
    // Starting from 0 means that an empty list gives 0 and negative values do not count. The index
    // handed on is the position in the list, so an item of another type leaves a gap: loads at 0
    // and 2 become numbers 1 and 3.
    double largest = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (const auto* load = dynamic_cast<const TLoad*>(list.Items(i)))
            largest = std::max(largest, addRow(i, *load));
    return largest;
}

// The bearing pressure of the concrete under a bracket: a group with its one row, when the check was
// carried out. Its utilisation counts for the channel's maximum like every other check's.
template <typename TBearing, typename FormatCheck>
void AddBearingPressure(TResultRow& channelRow, const TBearing& check, int limit, FormatCheck&& formatCheck) {
    if (!check.NachweisGefuehrt()) return;
    // The single row and its group carry the same Eta(), so the group needs no maximum of its own.
    AddGroup(channelRow, kTextBearingPressureGroup, limit, [&](TResultRow& group, double channelMax) {
        AddNode(group, GetRes(kTextBearingPressureCheck), check.Eta(),
                formatCheck(check.SigmaB(), check.fcd()), nwNone, channelMax, limit);
        return check.Eta();
    });
}

// Adds the European groups in display order. `rail` may be null; this matters for the fatigue
// group alone, as the other groups take their values from the load position.
void AddGroupsEU(TResultRow& channelRow, const TLaststellungEU& loadPosition, const TDBRail* rail,
                 const TResultTreeSource& source) {
    TRowContext context;
    context.limit = source.limit;
    context.rules = source.rules;
    // Any duration other than fwdNone switches the fire suffix on for all anchor and load point
    // rows of the channel.
    context.fire = source.position->Loads().Feuerwiderstandsdauer() != fwdNone;

    AddGroup(channelRow, kTextAnchor, source.limit, [&](TResultRow& group, double channelMax) {
        return AddLoadRows<TAnchorLoadEU>(loadPosition.Ankerlasten(), [&](int i, const TAnchorLoadEU& load) {
            return AddAnchorLoadEU(group, i, channelMax, load, context);
        });
    });
    AddGroup(channelRow, kTextLoadPositionGroup, source.limit, [&](TResultRow& group, double channelMax) {
        return AddLoadRows<TDesignLoadEU>(loadPosition.Bemessungslasten(),
                                          [&](int i, const TDesignLoadEU& load) {
                                              return AddDesignLoadEU(group, i, channelMax, load, context);
                                          });
    });
    AddBearingPressure(
        channelRow, loadPosition.BetonDruckSpannung(), source.limit,
        [](double sigma, double fcd) { return FormatCheckEU("\u03C3Ed", sigma, "N/mm\u00B2", "fcd", fcd); });
    const TChannelLoads& loads = source.position->Loads();
    // Without dynamic load the fatigue group is left out altogether, which differs from a group
    // standing at 0.
    if (!loads.DynamischeBelastung()) return;
    // Without the channel's catalogue row there is no admissible range: the group stays at 0.
    AddGroup(channelRow, kTextDynamicGroup, source.limit, [&](TResultRow& group, double channelMax) {
        if (rail == nullptr || rail->EU() == nullptr) return 0.0;
        return AddDynamicEU(group, channelMax, loadPosition.DynamicNW(),
                            FatigueRanges(loadPosition, *rail->EU(), loads), source.limit);
    });
}

// The US counterpart of AddGroupsEU with the same order of groups. The context must be complete
// before the first group is added, because the callbacks read it by reference as they run.
void AddGroupsUS(TResultRow& channelRow, const TLaststellungUS& loadPosition, const TDBRail* rail,
                 const TResultTreeSource& source) {
    const TChannelLoads& loads = source.position->Loads();
    TRowContextUS context;
    context.limit = source.limit;
    context.rules = source.rules;
    // Every mode other than pmUSA_imperial counts as metric here; the caller has already excluded
    // pmEurope.
    context.imperial = source.position->Einstellungen().Bemessungsverfahren() == pmUSA_imperial;
    context.seismic = loads.SeismicType();
    // More than 20 % seismic in any anchor or load point decorates the whole load position.
    context.seismicN = loadPosition.Ankerlasten().HasNueAbout20Persent() ||
                       loadPosition.Bemessungslasten().HasNueAbout20Percent();
    context.seismicVx = loadPosition.Ankerlasten().HasVuexAbout20Percent() ||
                        loadPosition.Bemessungslasten().HasVuexAbout20Percent();
    context.seismicVy = loadPosition.Ankerlasten().HasVueyAbout20Percent() ||
                        loadPosition.Bemessungslasten().HasVueyAbout20Percent();

    AddGroup(channelRow, kTextAnchor, source.limit, [&](TResultRow& group, double channelMax) {
        return AddLoadRows<TAnchorLoadUS>(loadPosition.Ankerlasten(), [&](int i, const TAnchorLoadUS& load) {
            return AddAnchorLoadUS(group, i, channelMax, load, context);
        });
    });
    AddGroup(channelRow, kTextLoadPositionGroup, source.limit, [&](TResultRow& group, double channelMax) {
        return AddLoadRows<TDesignLoadUS>(loadPosition.Bemessungslasten(),
                                          [&](int i, const TDesignLoadUS& load) {
                                              return AddDesignLoadUS(group, i, channelMax, load, context);
                                          });
    });
    AddBearingPressure(
        channelRow, loadPosition.BetonDruckSpannung(), source.limit, [&](double sigma, double fcd) {
            return context.imperial ? FormatCheckUSImperial("\u03C3ua", sigma, "psi", "fcd", fcd)
                                    : FormatCheckUSMetric("\u03C3ua", sigma, "N/mm\u00B2", "fcd", fcd);
        });
    if (!loads.DynamischeBelastung()) return;
    AddGroup(channelRow, kTextDynamicGroup, source.limit, [&](TResultRow& group, double channelMax) {
        // The catalogue row is picked by the same flag that selects the printed units, so the
        // admissible ranges match their labels. A missing rail or a missing row for this unit
        // system leaves the group at 0.
        const TDBRailData_US* data = rail == nullptr    ? nullptr
                                     : context.imperial ? rail->US_imperial()
                                                        : rail->US_metrisch();
        if (data == nullptr) return 0.0;
        return AddDynamicUS(group, channelMax, loadPosition.DynamicNW(),
                            FatigueRanges(loadPosition, *data, loads), context);
    });
}

// The subtree of the governing load position, by the position's product mode.
void AddGoverningLoadPosition(TResultRow& row, const TResult& result, const TResultTreeSource& source) {
    // The same rules and limit are used as for the channel's maximum in AddChannelNode, so the
    // subtree and the channel's value are asked for on one basis.
    const TCustomLaststellung* governing =
        result.Laststellungslist().GetMaxLaststellung(source.rules, true, source.limit);
    const TDBRail* rail = source.rails ? source.rails->GetRailByGUID(result.RailGUID()) : nullptr;
    // Type and product mode both have to fit before a subtree is built. If no load position
    // governs, the casts of the null pointer give null as well, and the channel's row stays
    // without groups.
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(governing);
        eu != nullptr && source.position->Einstellungen().Bemessungsverfahren() == pmEurope)
        AddGroupsEU(row, *eu, rail, source);
    else if (const auto* us = dynamic_cast<const TLaststellungUS*>(governing);
             us != nullptr && source.position->Einstellungen().Bemessungsverfahren() != pmEurope)
        AddGroupsUS(row, *us, rail, source);
}

}  // namespace

// Appends one channel with one of three outcomes: an implausible channel, a refused one, or a
// calculated one. Only the last gets a utilisation and groups; name, state and messages are filled
// in beforehand for all three.
TResultRow& AddChannelNode(TResultRow& root, const TResult& result, const TResultTreeSource& source) {
    TResultRow& row = root.AppendChild();
    TErgebnisRecord& data = row.Data;
    DescribeChannel(data, result, source);
    data.State = StateOfStatus(result.GetStatus(source.rules, true, source.limit));
    data.Bemerkungen = MessagesOf(result);
    const TPlausibility* hardest = result.PlausibilityList().GetHardestPlausibility();
    // Messages below error level do not stop the channel: they stay in Bemerkungen and the
    // calculation is shown. An error returns here, before the refusal test, so such a channel gets
    // no additional refusal line.
    if (hardest != nullptr && IsPlausibilityError(hardest->PlausibilityType())) {
        data.Auslastung = kNoUtilisation;
        data.IsPlausibel = false;
        return row;
    }
    // A channel the library refused has no load position: without a word it would pass for a
    // calculated channel at 0 %, so it says why and shows no value, like an implausible one.
    if (result.ErrorValue() == kErrorValueRefused) {
        // The refusal goes on a line of its own after existing messages. With none present the
        // break is left out, so the text does not begin with an empty line.
        if (!data.Bemerkungen.empty()) data.Bemerkungen += "\r\n";
        data.Bemerkungen += " - " + GetRes(kTextResultRefused);
        data.Auslastung = kNoUtilisation;
        data.IsPlausibel = false;
        return row;
    }
    // Must come before AddGoverningLoadPosition, since AddGroup reads MaxAuslastung from this row
    // and passes it to every row below.
    data.Auslastung = data.MaxAuslastung = result.GetMaxAuslastung(source.rules, true, source.limit);
    data.IsPlausibel = true;
    AddGoverningLoadPosition(row, result, source);
    return row;
}

// Rebuilds the list and returns the index of the channel with currentGUID, or -1 if it is not
// among the results. If several results share the GUID the last one wins: matches at 0 and 2
// return 2.
int BuildChannelList(TResultRow& root, const TResultTreeSource& source, const std::string& currentGUID) {
    // Old rows have to go first, so that the row at index i belongs to result i and the returned
    // index fits the tree.
    root.Clear();
    int current = -1;
    const TResultList& results = source.position->Results();
    for (int i = 0; i < results.Count(); ++i) {
        AddChannelNode(root, *results.Items(i), source);
        if (results.Items(i)->RailGUID() == currentGUID) current = i;
    }
    // Runs after the loop because the decisive channel can only be found once all channels have
    // their rows.
    MarkDecisive(root);
    return current;
}
