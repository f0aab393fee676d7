#include "BoltAdmissibility.h"

#include "NumberFormat.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "PrintedFieldsText.h"
#include "TextProvider.h"

namespace {

// "Position %s: the bolt "%s" ... the channel "%s" ...", by the rule the bolt fails.
constexpr int kTextBoltNotConnected = 29003600;
constexpr int kTextBoltNotForFatigue = 29003601;
constexpr int kTextBoltNotForSeismic = 29003602;
constexpr int kTextBoltWithoutFireValues = 29003603;
constexpr int kTextBoltCarriesNoLongitudinalLoad = 29003604;
constexpr int kTextToothedBoltWithoutLongitudinalLoad = 29003605;
// What follows for the program, a report and a drawing (by TStoredDataUse).
constexpr int kTextInadmissibleBoltConsequence[] = {29003610, 29003611, 29003612};

int BoltRefusalTextId(TBoltAdmissibility admissibility, bool longitudinalLoad) {
    switch (admissibility) {
        case TBoltAdmissibility::NotConnected:
            return kTextBoltNotConnected;
        case TBoltAdmissibility::NotForFatigue:
            return kTextBoltNotForFatigue;
        case TBoltAdmissibility::NotForSeismic:
            return kTextBoltNotForSeismic;
        case TBoltAdmissibility::NoFireValues:
            return kTextBoltWithoutFireValues;
        case TBoltAdmissibility::LongitudinalMismatch:
            return longitudinalLoad ? kTextBoltCarriesNoLongitudinalLoad
                                    : kTextToothedBoltWithoutLongitudinalLoad;
        case TBoltAdmissibility::Admissible:
        case TBoltAdmissibility::OnRequest:
            break;
    }
    return 0;
}

// The channel as the channel list names it: "VC 38/17-hdg".
std::string ChannelInMessage(const TDBRail& rail) {
    return rail.Bezeichnung() + "-" + rail.GetAusfuehrungAsString();
}

struct TChosenPair {
    const TDBRail* rail = nullptr;
    const TDBScrew* screw = nullptr;
};

// The position's channel and bolt where both catalogues hold them and the connections were read.
TChosenPair ChosenPairInCatalogues(const TPosition& position, const TBoltCatalogues& catalogues) {
    const TChannel& channel = position.Channel();
    if (channel.Screw().empty() || !catalogues.rails || !catalogues.screws || !catalogues.connections)
        return {};
    // An empty list is a catalogue that could not be read: the program says so when it starts, and
    // without it every bolt would read as unconnected.
    if (catalogues.screws->Objects().empty() || catalogues.connections->Objects().empty()) return {};
    const TDBRail* rail = catalogues.rails->GetRailByGUID(channel.Typ());
    const TDBScrew* screw = catalogues.screws->GetScrewByGUID(channel.Screw());
    if (!rail || !screw) return {};
    return {rail, screw};
}

// Every rule but the load along the channel; Admissible where the bolt passes them.
TBoltAdmissibility RulesBeforeLongitudinal(const TPosition& position, const TDBRail& rail,
                                           const TDBScrew& screw, const TDBScrewConnectionlist& connections,
                                           bool onRequestAllowed) {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    if (screw.Verfuegbarkeit() != svLager && !onRequestAllowed) return TBoltAdmissibility::OnRequest;
    if (!connections.IsConnected(rail.ID(), screw.ID())) return TBoltAdmissibility::NotConnected;
    if (!screw.CheckDynamic(loads.DynamischeBelastung())) return TBoltAdmissibility::NotForFatigue;
    const bool seismicLongitudinal = loads.LoadList() && loads.LoadList()->HasLaengslastSeismic();
    if (!connections.CheckSeismic(mode, loads.SeismicKategorieType(), screw.ID(), rail.ID(),
                                  seismicLongitudinal))
        return TBoltAdmissibility::NotForSeismic;
    if (!screw.CheckBrandbeanspruchung(mode, loads.Feuerwiderstandsdauer()))
        return TBoltAdmissibility::NoFireValues;
    return TBoltAdmissibility::Admissible;
}

// The last rule, asked after the others, where the design loads were scanned for one along the
// channel (longitudinalLoad).
TBoltAdmissibility LongitudinalRule(const TPosition& position, const TDBScrew& screw, bool longitudinalLoad) {
    return screw.CheckLaengskraft(position.ProductMode(), longitudinalLoad)
               ? TBoltAdmissibility::Admissible
               : TBoltAdmissibility::LongitudinalMismatch;
}

// The position's bolt checked once: the catalogue look-up, the rules and the scan of the loads,
// which the refusal's words need too.
struct TChosenBoltCheck {
    TBoltAdmissibility admissibility = TBoltAdmissibility::Admissible;
    TChosenPair pair;               // both null where the bolt is not checked (ChosenBoltAdmissibility)
    bool longitudinalLoad = false;  // scanned only where the other rules passed
};

TChosenBoltCheck CheckChosenBolt(const TPosition& position, const TBoltCatalogues& catalogues) {
    TChosenBoltCheck check;
    check.pair = ChosenPairInCatalogues(position, catalogues);
    if (!check.pair.screw) return check;
    check.admissibility =
        RulesBeforeLongitudinal(position, *check.pair.rail, *check.pair.screw, *catalogues.connections, true);
    if (check.admissibility != TBoltAdmissibility::Admissible) return check;
    check.longitudinalLoad = PositionHasLaengslast(position);
    check.admissibility = LongitudinalRule(position, *check.pair.screw, check.longitudinalLoad);
    return check;
}

}  // namespace

bool PositionHasLaengslast(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.Bemessungslasten());
}

TBoltAdmissibility BoltAdmissibility(const TPosition& position, const TDBRail& rail, const TDBScrew& screw,
                                     const TDBScrewConnectionlist& connections, bool onRequestAllowed) {
    const TBoltAdmissibility before =
        RulesBeforeLongitudinal(position, rail, screw, connections, onRequestAllowed);
    if (before != TBoltAdmissibility::Admissible) return before;
    return LongitudinalRule(position, screw, PositionHasLaengslast(position));
}

TBoltAdmissibility ChosenBoltAdmissibility(const TPosition& position, const TBoltCatalogues& catalogues) {
    return CheckChosenBolt(position, catalogues).admissibility;
}

TChosenBoltVerdict ChosenBoltVerdict(const TPosition& position, const std::string& positionName,
                                     const TBoltCatalogues& catalogues) {
    const TChosenBoltCheck check = CheckChosenBolt(position, catalogues);
    const int id = BoltRefusalTextId(check.admissibility, check.longitudinalLoad);
    if (id == 0) return {check.admissibility, {}};
    return {check.admissibility,
            FormatText(GetRes(id),
                       {positionName, TPreCalculation::GetScrewName(position.ProductMode(), check.pair.screw),
                        ChannelInMessage(*check.pair.rail)})};
}

std::string ChosenBoltRefusal(const TPosition& position, const std::string& positionName,
                              const TBoltCatalogues& catalogues) {
    return ChosenBoltVerdict(position, positionName, catalogues).refusal;
}

std::vector<std::string> ChosenBoltRefusals(const TProject& project, int onlyIndex,
                                            const TBoltCatalogues& catalogues,
                                            const TPrintedValuesCheck& printed) {
    std::vector<std::string> refusals;
    const TPositions& positions = project.Positions();
    for (int i = 0; i < positions.Count(); ++i) {
        const TPosition* position = positions.Position(i);
        if (!position || (onlyIndex != -1 && i != onlyIndex)) continue;
        const std::string named = PositionNamed(printed, *position, i);
        if (std::string refusal = ChosenBoltRefusal(*position, named, catalogues); !refusal.empty())
            refusals.push_back(std::move(refusal));
    }
    return refusals;
}

std::string InadmissibleBoltConsequence(TStoredDataUse use) {
    return GetRes(kTextInadmissibleBoltConsequence[static_cast<int>(use)]);
}

std::string InadmissibleBoltsMessage(const std::vector<std::string>& refusals, TStoredDataUse use) {
    if (refusals.empty()) return {};
    std::string message;
    for (const std::string& refusal : refusals) message += refusal + "\n";
    return message + InadmissibleBoltConsequence(use);
}
