/*
 * Gathers geometry, catalogue and load values of the governing load position into a TStirrupField
 * and an anchor list, from which BuildStirrups fills the stirrup list. AnchorIndex finds the index
 * that Stirrups takes, and LegTerms turns the resulting list into a printable sum. Nothing is kept
 * between calls.
 */
#include "ReportStirrups.h"

#include <vector>

#include "NumberFormat.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

namespace report_stirrups {

TTolvarBuegelList Stirrups(const TReportContext& c, int anchor, TStirrupLayout layout, double lmin,
                           double boundFactor, double V) {
    TTolvarBuegelList list;
    const TDBRailData_EU* rail = c.rail ? c.rail->EU() : nullptr;
    if (!c.governing || !rail) return list;
    const TGeometry& g = c.position.Geometry();
    TStirrupField field;
    field.mode = c.ProductMode();
    field.cover = g.Betondeckung();
    field.a = c.position.ReinforcementShear().a();
    field.overhang = rail->Schienenueberstand();
    field.bch = rail->Profilbreite();
    field.hasC1_1 = g.HasC1_1();
    field.hasC1_2 = g.HasC1_2();
    field.hasC2_1 = g.HasC2_1();
    field.hasC2_2 = g.HasC2_2();
    field.C1_1 = g.C1_1Schiene();
    field.C1_2 = g.C1_2Schiene();
    field.C2_1 = g.C2_1Schiene();
    field.C2_2 = g.C2_2Schiene();
    std::vector<TStirrupAnchor> anchors;
    // Same order as Ankerlasten(), so `anchor` means the same anchor in this vector as in the load
    // position.
    const TAnchorLoadList& loads = c.governing->Ankerlasten();
    for (int i = 0; i < loads.Count(); ++i) anchors.push_back({loads.Items(i)->x(), loads.Items(i)->Vyd()});
    // the anchors stand evenly between the two overhangs, as the calculation spaces them
    if (anchors.size() >= 2)
        field.anchorSpacing =
            (c.position.Channel().Laenge() - 2 * field.overhang) / static_cast<double>(anchors.size() - 1);
    // Four anchors on a channel 650 long with overhangs of 25 give a spacing of (650 - 50) / 3 =
    // 200; with fewer than two the field keeps its initial spacing.
    BuildStirrups(field, anchors, anchor, layout, list, lmin, boundFactor, V);
    return list;
}

int AnchorIndex(const TReportContext& c, const TCustomAnchorLoad* anchor) {
    if (!c.governing) return -1;
    const TAnchorLoadList& loads = c.governing->Ankerlasten();
    // Compares addresses, so a copy with equal values is not found.
    for (int i = 0; i < loads.Count(); ++i)
        if (loads.Items(i) == anchor) return i;
    return -1;
}

std::string LegTerms(const TTolvarBuegelList& stirrups, const std::string& length) {
    std::string terms;
    for (int j = 0; j < stirrups.Count(); ++j) {
        const TTolvarBuegel& leg = stirrups.Items(j);
        if (!terms.empty()) terms += " + ";
        // A factor of exactly 1 is left out: a full leg prints as its length alone.
        if (leg.Einfluss != 1.0) terms += FormatText("%.1f \u00B7 ", {leg.Einfluss});
        terms += FormatText(length, {leg.l});
    }
    return terms.empty() ? "0" : terms;
}

}  // namespace report_stirrups
