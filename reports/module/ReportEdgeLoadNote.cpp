#include "ReportEdgeLoadNote.h"

#include <cmath>

#include "AnchorLoads.h"
#include "ChannelLoads.h"
#include "NumberFormat.h"
#include "PraxorParameter.h"
#include "ReportSectionText.h"
#include "Results.h"

using sections::A;
using sections::Lit;

namespace {

constexpr int kTextWholeChannelTowardsEndEdge = 29001975;
constexpr int kTextComponentAwayFromEdge = 29001976;

// The anchor's component across (side edges) or along (end edges) the channel as the anchor
// table prints it: with seismic option D and a seismic share above 20 %, the over-strength
// factor applies to the seismic part.
double TableComponent(const TReportContext& c, const TCustomAnchorLoad& anchor, bool along) {
    const TChannelLoads& loads = c.position.Loads();
    const bool optionD = loads.SeismicType() == seiOptionD;
    const TDesignLoadList& design = c.governing->Bemessungslasten();
    const double d = along ? anchor.Vxd() : anchor.Vyd();
    const double seismic = along ? anchor.Vuex() : anchor.Vuey();
    const bool above20 = along ? design.HasVuexAbout20Percent() : design.HasVueyAbout20Percent();
    return optionD && above20 ? d - seismic + loads.SeismicValue() * seismic : d;
}

}  // namespace

void AddEdgeLoadNote(const TReportContext& context, const TCustomAnchorLoad& anchor, bool endEdge,
                     double towards) {
    if (!context.governing) return;
    const bool imperial = context.ProductMode() == pmUSA_imperial;
    const int decimals = imperial ? 0 : 2;
    const std::string unit = imperial ? " lbs" : " kN";
    const double own = TableComponent(context, anchor, endEdge);
    const std::string ownText = FormatFixed(own, decimals);
    const std::string towardsText = FormatFixed(towards, decimals);
    if (towardsText == FormatFixed(std::fabs(own), decimals)) return;
    std::string note;
    if (towardsText == FormatFixed(0.0, decimals)) {
        note = FormatText(GetRes(kTextComponentAwayFromEdge), {A(ownText + unit)});
    } else if (endEdge && towards > std::fabs(own)) {
        note =
            FormatText(GetRes(kTextWholeChannelTowardsEndEdge), {A(towardsText + unit), A(ownText + unit)});
    } else {
        return;
    }
    context.rows.AddNachweisFormel("", "%s", {A(Lit(note))}, -1);
}
