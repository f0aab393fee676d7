#pragma once
// Where a check of the governing load position is largest. The papers print each check at the
// anchor or load point where the calculation found its largest utilisation, so that no failure
// mode's largest value is left on no page when the governing anchor or load point (the one with
// the largest utilisation over all its checks) makes the same check with a smaller one. The
// utilisations are the stored ones of the calculation's answer; nothing is worked out again.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "CommonTypeDefs.h"
#include "NumberFormat.h"
#include "ParameterNachweis.h"
#include "PraxorTypeDefs.h"
#include "TextProvider.h"

namespace decisive {

// The index among `count` loads with the largest value (`value` of an index gives it, none where
// the load has nothing that counts): the governing load (index `governing`) on a tie, else the
// first. -1 when no load has one.
template <class Value>
int LargestIndex(int count, int governing, Value value) {
    int best = -1;
    double bestValue = 0;
    const auto consider = [&](int i) {
        const std::optional<double> v = value(i);
        if (!v) return;
        if (best < 0 || ModelGreater(*v, bestValue)) {
            best = i;
            bestValue = *v;
        }
    };
    if (governing >= 0 && governing < count) consider(governing);
    for (int i = 0; i < count; ++i)
        if (i != governing) consider(i);
    return best;
}

// The same over the loads (of type Load) of a list, `value` of a load.
template <class Load, class List, class Value>
int LargestValueAt(const List& loads, int governing, Value value) {
    return LargestIndex(loads.Count(), governing, [&](int i) -> std::optional<double> {
        const auto* load = dynamic_cast<const Load*>(loads.Items(i));
        if (!load) return std::nullopt;
        return value(*load);
    });
}

// The index in `loads` of the load at which a check is largest: among the loads whose check
// (`check` gives it, null where the load has none) was carried out and at which it counts
// (`counts`: a cone does not count where the tension reinforcement takes over, nor the edges
// towards c1 where the shear reinforcement does), the one with the largest utilisation; the
// governing load on a tie, else the first. -1 when no load carries it out.
template <class Load, class List, class Check, class Counts>
int LargestAt(const List& loads, int governing, Check check, Counts counts) {
    return LargestValueAt<Load>(loads, governing, [&](const Load& load) -> std::optional<double> {
        if (!counts(load)) return std::nullopt;
        const TNachweis* n = check(load);
        if (!n || !n->NachweisGefuehrt()) return std::nullopt;
        return n->Eta();
    });
}

// An interaction of tension and shear arises where at least two of its betas act.
inline bool InteractionArises(std::initializer_list<double> betas) {
    int acting = 0;
    for (double beta : betas) acting += ModelIsZero(beta) ? 0 : 1;
    return acting >= 2;
}

// The index of `load` in `loads`; -1 when it is not one of them.
template <class Load, class List>
int IndexOf(const List& loads, const Load* load) {
    for (int i = 0; i < loads.Count(); ++i)
        if (load && dynamic_cast<const Load*>(loads.Items(i)) == load) return i;
    return -1;
}

// A load's name by its number: "Anchor 4", "Load 2" (captionId: the text "Anchor %d" or
// "Load %d").
inline std::string LoadCaption(int captionId, int index) {
    return FormatText(GetRes(captionId), {static_cast<long long>(index) + 1});
}

// " (Anchor 4)": a load's caption as its label after a title.
inline std::string LabelOf(const std::string& caption) { return " (" + caption + ")"; }
// The same by the load's number.
inline std::string LoadLabel(int captionId, int index) { return LabelOf(LoadCaption(captionId, index)); }

// The interaction record a line of an interaction prints, of the load it was found largest at.
template <class Record>
struct TRecordAt {
    Record record;
    int index = -1;
    std::string label;       // the load's label, " (Anchor 4)"
    bool elsewhere = false;  // another load than the governing one
};

// The interaction records of the loads of a list and of the governing one among them, each worked
// out once for the choices of all its parts.
template <class Record>
struct TInteractionRecords {
    std::vector<std::optional<Record>> all;  // none where an item is no load of the kind
    int ownIndex = -1;                       // the governing load's index; -1 where it is none of them
    Record own;
};

// Every load's own interaction record (`recordOf`) and the governing load's (`own`).
template <class Load, class List, class RecordOf>
auto InteractionRecords(const List& loads, const Load& own, RecordOf recordOf) {
    TInteractionRecords<decltype(recordOf(own))> records;
    records.ownIndex = IndexOf(loads, &own);
    records.all.resize(static_cast<size_t>(loads.Count()));
    for (int i = 0; i < loads.Count(); ++i)
        if (const auto* load = dynamic_cast<const Load*>(loads.Items(i)))
            records.all[static_cast<size_t>(i)] = recordOf(*load);
    records.own = records.ownIndex >= 0 ? *records.all[static_cast<size_t>(records.ownIndex)] : recordOf(own);
    return records;
}

// The record of the load where interaction `part` (of a record: none where it does not arise, else
// its value) is largest; the governing load's where it arises nowhere.
template <class Record, class Part>
TRecordAt<Record> InteractionRecordAt(const TInteractionRecords<Record>& records, int captionId, Part part) {
    const int at = LargestIndex(static_cast<int>(records.all.size()), records.ownIndex,
                                [&](int i) -> std::optional<double> {
                                    const std::optional<Record>& record = records.all[static_cast<size_t>(i)];
                                    if (!record) return std::nullopt;
                                    return part(*record);
                                });
    const bool own = at < 0 || at == records.ownIndex;
    const int index = at < 0 ? records.ownIndex : at;
    return {own ? records.own : *records.all[static_cast<size_t>(at)], index, LoadLabel(captionId, index),
            index != records.ownIndex};
}

// The interactions of an anchor's and a load point's record: each one's value where it arises.
template <class Record>
std::optional<double> ConcreteValue(const Record& r) {
    if (r.NachweisFormatBeton == nfFormel44 || !InteractionArises({r.betaNAnchorBeton, r.betaVAnchorBeton}))
        return std::nullopt;
    return r.ValueAnchorBeton;
}
template <class Record>
std::optional<double> AnchorSteelValue(const Record& r) {
    if (!InteractionArises({r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl}))
        return std::nullopt;
    return r.ValueAnchorStahl;
}
template <class Record>
std::optional<double> ConnectionValue(const Record& r) {
    if (!InteractionArises(
            {r.betaNAnchorConnectionStahl, r.betaVyAnchorConnectionStahl, r.betaVxAnchorConnectionStahl}))
        return std::nullopt;
    return r.ValueAnchorConnectionStahl;
}
template <class Record>
std::optional<double> RailValue(const Record& r) {
    if (!InteractionArises({r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail})) return std::nullopt;
    return r.ValueLoadRail;
}
template <class Record>
std::optional<double> BoltValue(const Record& r) {
    if (!InteractionArises({r.betaNLoadScrew, r.betaVyLoadScrew, r.betaVxLoadScrew})) return std::nullopt;
    return r.ValueLoadScrew;
}

}  // namespace decisive
