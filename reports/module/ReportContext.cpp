/*
 * Answers the questions the report's sections ask about a position: which seismic marker, factor
 * or fire suffix to print, whether the bolt or the longitudinal method matters, and which
 * dynamic-load value the channel has. SeismicSharesOf reads the seismic shares from the governing
 * load position, and the functions in report_context combine them with the seismic option into
 * text. The members of TReportContext forward to those functions with their own position and
 * shares, so both routes give the same text. AddOberlastFormel uses the catalogue value to choose
 * how a resistance row is written.
 */
#include "ReportContext.h"

#include "CommonTypeDefs.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

namespace {

constexpr const char* kFormulaDot = "\u00B7";
constexpr const char* kOmega = "\u03A9";

// False without a position, which lets the four Omega functions take a null pointer and return an
// empty text.
bool UnderOptionD(const TPosition* position) {
    return position && position->Loads().SeismicType() == seiOptionD;
}

}  // namespace

TSeismicShares SeismicSharesOf(const TCustomLaststellung* governing) {
    const auto* ls = dynamic_cast<const TLaststellungUS*>(governing);
    if (!ls) return {};
    const TAnchorLoadList& anchors = ls->Ankerlasten();
    const TDesignLoadList& design = ls->Bemessungslasten();
    return {anchors.HasNueAbout20Persent() || design.HasNueAbout20Percent(),
            anchors.HasVuexAbout20Percent() || design.HasVuexAbout20Percent(),
            anchors.HasVueyAbout20Percent() || design.HasVueyAbout20Percent()};
}

namespace report_context {

std::string OmegaN(const TPosition* position, const TSeismicShares& shares) {
    return UnderOptionD(position) && shares.n ? kOmega : "";
}

std::string OmegaVx(const TPosition* position, const TSeismicShares& shares) {
    return UnderOptionD(position) && shares.vx ? kOmega : "";
}

std::string OmegaVy(const TPosition* position, const TSeismicShares& shares) {
    return UnderOptionD(position) && shares.vy ? kOmega : "";
}

std::string OmegaV(const TPosition* position, const TSeismicShares& shares) {
    return UnderOptionD(position) && (shares.vx || shares.vy) ? kOmega : "";
}

std::string SeismicFactorN(const TPosition* position, const TSeismicShares& shares) {
    if (!position) return {};
    const TSeismicType type = position->Loads().SeismicType();
    // Option B with a share in tension gives "0.75 · ", ending in a space so that the resistance
    // symbol can follow directly. Option D gives nothing here, because its factor is the Ω marker.
    if ((type == seiOptionB || type == seiOptionC) && shares.n)
        return FormatText("%.2f ", {0.75}) + kFormulaDot + " ";
    return {};
}

std::string FireSuffix(const TPosition* position) {
    return position && position->Loads().Feuerwiderstandsdauer() != fwdNone ? ",fi" : "";
}

bool HasLongitudinalLoads(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    // Without a load list the answer is false, and HasLaengslast is not called.
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.Bemessungslasten());
}

// Only free loads and brackets can be given a sliding area; every other load group, and these
// without one, is moved along the whole channel.
bool HasSlidingArea(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    return loads.Verschiebebereich() && (loads.LoadType() == ltnonregular || loads.LoadType() == ltBracket);
}

}  // namespace report_context

TProductMode TReportContext::ProductMode() const { return position.ProductMode(); }
std::string TReportContext::OmegaN() const { return report_context::OmegaN(&position, seismic); }
std::string TReportContext::OmegaVx() const { return report_context::OmegaVx(&position, seismic); }
std::string TReportContext::OmegaVy() const { return report_context::OmegaVy(&position, seismic); }
std::string TReportContext::OmegaV() const { return report_context::OmegaV(&position, seismic); }
std::string TReportContext::SeismicFactorN() const {
    return report_context::SeismicFactorN(&position, seismic);
}
std::string TReportContext::FireSuffix() const { return report_context::FireSuffix(&position); }

bool TReportContext::HasLongitudinalLoads() const { return report_context::HasLongitudinalLoads(position); }

bool TReportContext::VerificationIncomplete() const {
    // A missing bolt is not enough: there must also be a governing load position with at least one
    // design load.
    return !HasBolt() && governing && governing->Bemessungslasten().Count() > 0;
}

bool TReportContext::HasToothedBolt() const { return screw && screw->CheckLaengskraft(ProductMode(), true); }

double TReportContext::DynamicLoadValue(TProductMode mode, bool tension) const {
    if (!rail) return 0;
    if (mode == pmEurope) {
        const TDBRailData_EU* eu = rail->EU();
        if (!eu) return 0;
        return tension ? eu->DynamicLastreduktionN() : eu->DynamicLastreduktionV();
    }
    // Modes other than pmEurope look up their own data row, so the value arrives in that mode's
    // figures. A row that is missing or not a US one gives 0, which IsDynamicLoadValue takes as no
    // value.
    const auto* us = dynamic_cast<const TDBRailData_US*>(rail->DataFor(mode));
    if (!us) return 0;
    return tension ? us->DynamicLastreduktionN() : us->DynamicLastreduktionV();
}

bool TReportContext::IsDynamicLoadValue(TProductMode mode, bool tension, double resistance) const {
    const double value = DynamicLoadValue(mode, tension);
    return value > 0 && ModelSameValue(resistance, value);
}

void AddOberlastFormel(const TReportContext& context, TProductMode mode, bool tension,
                       const std::string& Caption, const std::string& Fmt, const std::vector<FormatArg>& Args,
                       double Value) {
    if (context.IsDynamicLoadValue(mode, tension, Value)) {
        // Imperial mode prints whole pounds, every other mode kilonewtons with two decimals. The
        // -1 in place of a utilisation keeps a comparison sign off the row, since a resistance is
        // not a ratio.
        context.rows.AddNachweisFormel(Caption, mode == pmUSA_imperial ? "= %.0f lbs" : "= %.2f kN", {Value},
                                       -1);
        context.rows.NoteDynamicLimit(tension);
    } else {
        context.rows.AddNachweisFormel(Caption, Fmt, Args, -1);
    }
}
