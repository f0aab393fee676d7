// The load tables of the short and long report: the headings of the design-load and anchor-load
// tables (their rows come from the field handlers), and the seismic and total-load tables of the
// US method with their rows.

#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"

using namespace sections;

namespace {

constexpr int kTextLoads = 1320;
constexpr int kTextLoadPoint = 1219;
constexpr int kTextAnchor = 1217;

struct TUnits {
    std::string length;  // heading of column 2
    std::string force;   // unit of the force headings
    const char* x;       // number format of x
    const char* f;       // number format of the forces
};

TUnits UnitsOf(TProductMode mode) {
    if (mode == pmUSA_imperial) return {"x [in]", " [lbs]", "%.3f", "%.0f"};
    return {"x [mm]", " [kN]", "%.0f", "%.2f"};
}

// The tension, shear-y and shear-x headings: the letter, the raised direction (if any) followed by
// the lowered index, the unit.
struct THeads {
    std::string n, vy, vx;
};

THeads Heads(std::string_view nHigh, std::string_view yHigh, std::string_view xHigh, std::string_view nLow,
             std::string_view yLow, std::string_view xLow, const std::string& unit) {
    const auto head = [&](const char* letter, std::string_view high, std::string_view low) {
        return letter + (high.empty() ? Sub(low) : SupSub(high, low)) + unit;
    };
    return {head("N", nHigh, nLow), head("V", yHigh, yLow), head("V", xHigh, xLow)};
}

}  // namespace

void TdataModulReport::SetCaption(const std::string& name, const std::string& text, bool bold) {
    SetText(name, text);
    if (bold) SetBold(name, true);
}

// The load table without its level-2 headline: the headline is hidden and the five column
// headings move up to the top of the title band, so no gap stays where the headline was.
void TdataModulReport::HideHeadlineAndLiftHeadings(const std::string& table) {
    SetVisible(table + "_Headline", false);
    for (int i = 1; i <= 5; ++i) {
        if (report::Element* heading = Component(table + "_H" + std::to_string(i))) heading->rect.moveTop(0);
    }
}

std::string TdataModulReport::Cell(const std::string& rtf) const { return Rich(rtf, 20); }

void TdataModulReport::SetTableHeadings(const std::string& table, int firstTextId, const std::string& length,
                                        const THeadTexts& heads) {
    SetText(table + "_H1", Cell(Center(RText(firstTextId))));
    SetText(table + "_H2", Cell(Right(length)));
    SetText(table + "_H3", Cell(Right(heads[0])));
    SetText(table + "_H4", Cell(Right(heads[1])));
    SetText(table + "_H5", Cell(Right(heads[2])));
}

bool TdataModulReport::SeismicTablesShown() const {
    return FPosition->Loads().SeismicKategorieType() != seikAB && IsSupervisorSeismic();
}

// ---- design loads ----------------------------------------------------------------------------

void TdataModulReport::FillLasten() {
    SetCaption("SubLasten_Headline", NumberHeadline(1, Plain(kTextLoads)), true);
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillLastenEU();
            break;
        case pmUSA_imperial:
            FillLastenUSImperial();
            break;
        case pmUSA_metric:
            FillLastenUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::FillLastenEU() { FillLastenVariant(pmEurope); }
void TdataModulReport::FillLastenUSImperial() { FillLastenVariant(pmUSA_imperial); }
void TdataModulReport::FillLastenUSMetric() { FillLastenVariant(pmUSA_metric); }

void TdataModulReport::FillLastenVariant(TProductMode mode) {
    ppJITPipeLasten.SetRecordCount(FLS ? FLS->Bemessungslasten().Count() : 0);
    if (FPosition->Loads().SeismicKategorieType() == seikCDEF && IsSupervisorSeismic()) {
        SetCaption("SubLastpunkte_Headline", NumberHeadline(2, Plain(1739)), true);
    } else {
        HideHeadlineAndLiftHeadings("SubLastpunkte");
    }
    const TUnits u = UnitsOf(mode);
    const THeads h = mode == pmEurope ? Heads("", "y", "x", "Ed", "Ed", "Ed", u.force)
                                      : Heads("", "y", "x", "ua", "ua", "ua", u.force);
    SetTableHeadings("SubLastpunkte", kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
}

// ---- anchor loads ----------------------------------------------------------------------------

void TdataModulReport::FillAnkerlasten() {
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillAnkerlastenEU();
            break;
        case pmUSA_imperial:
            FillAnkerlastenUSImperial();
            break;
        case pmUSA_metric:
            FillAnkerlastenUSMetric();
            break;
        default:
            break;
    }
}

bool TdataModulReport::HasLongitudinalLoads() const {
    const TChannelLoads& loads = FPosition->Loads();
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.Bemessungslasten());
}

void TdataModulReport::FillAnkerlastenEU() {
    ppJITPipeAnkerlasten.SetRecordCount(FLS ? FLS->Ankerlasten().Count() : 0);
    const std::string headline = NumberHeadline(1, RText(HasLongitudinalLoads() ? 1747 : 1324));
    SetText("SubNAnkerlasten_Headline", Cell(Bold(headline)));
    const TUnits u = UnitsOf(pmEurope);
    const THeads h = Heads("a", "ay", "ax", "Ed", "Ed", "Ed", u.force);
    SetTableHeadings("SubNAnkerlasten", kTextAnchor, u.length, {h.n, h.vy, h.vx});
}

void TdataModulReport::FillAnkerlastenUSImperial() { FillAnkerlastenUS(pmUSA_imperial); }
void TdataModulReport::FillAnkerlastenUSMetric() { FillAnkerlastenUS(pmUSA_metric); }

void TdataModulReport::FillAnkerlastenUS(TProductMode mode) {
    ppJITPipeAnkerlasten.SetRecordCount(FLS ? FLS->Ankerlasten().Count() : 0);
    const TChannelLoads& loads = FPosition->Loads();
    const bool optionD = loads.SeismicType() == seiOptionD;
    const std::string first =
        optionD ? RText(1742) + " \u03A9" + Sub("0") + Fmt(" = %.2f", {loads.SeismicValue()}) : RText(1679);
    std::string headline = NumberHeadline(1, first) + " (" + RText(1759);
    if (HasLongitudinalLoads()) headline += "; " + RText(1758);
    headline += ")";
    SetText("SubNAnkerlasten_Headline", Cell(Bold(headline)));

    const TDesignLoadList* design = FLS ? &FLS->Bemessungslasten() : nullptr;
    // The amplified anchor forces are printed only under option D; the heading says so by "uaΩ".
    const auto index = [&](bool above20) { return optionD && above20 ? "ua\u03A9" : "ua"; };
    const TUnits u = UnitsOf(mode);
    const THeads h = Heads("a", "ay", "ax", index(design && design->HasNueAbout20Percent()),
                           index(design && design->HasVueyAbout20Percent()),
                           index(design && design->HasVuexAbout20Percent()), u.force);
    SetTableHeadings("SubNAnkerlasten", kTextAnchor, u.length, {h.n, h.vy, h.vx});
}

// ---- seismic loads ---------------------------------------------------------------------------

void TdataModulReport::FillSeismicLasten() {
    FillSeismicTable("SubSeismicLasten", ppJITPipelineSeismicLasten, FSeismicLastenArray);
}

void TdataModulReport::FillBracketSeismicLasten() {
    FillSeismicTable("SubBracketSeismicLasten", ppJITPipelineBracketSeismicLasten,
                     FBracketSeismicLastenArray);
}

void TdataModulReport::AddLoadTableRow(TPipeArray& Arr, const std::string& number, const std::string& x,
                                       const std::string& n, const std::string& vy, const std::string& vx) {
    AddPipeRecord(Arr, Cell(Center(number)), Cell(Right(x)), Cell(Right(n)), Cell(Right(vy)), Cell(Right(vx)),
                  0, 0);
}

void TdataModulReport::FillSeismicTable(const std::string& table, report::RowSource& pipeline,
                                        TPipeArray& Arr) {
    Arr.clear();
    const TProductMode mode = FPosition->ProductMode();
    if (SeismicTablesShown()) {
        SetVisible(table, true);
        SetCaption(table + "_Headline", NumberHeadline(2, Plain(1738)), true);
        SetText(table + "_M1", Plain(1741));
        if (mode != pmEurope && FLS) {
            const TUnits u = UnitsOf(mode);
            const THeads h = Heads("", "y", "x", "uE", "uE", "uE", u.force);
            SetTableHeadings(table, kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
            const TDesignLoadList& list = FLS->Bemessungslasten();
            // A share of 20 % or less is not used by the seismic checks: printed in italics.
            const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
                       x20 = list.HasVuexAbout20Percent();
            const auto value = [&](double v, bool used) {
                const std::string text = Fmt(u.f, {v});
                return used ? text : Italic(text);
            };
            for (int i = 0; i < list.Count(); ++i) {
                const TCustomDesignLoad& d = *list.Items(i);
                AddLoadTableRow(Arr, Fmt("%d", {static_cast<long long>(i + 1)}), Fmt(u.x, {d.x()}),
                                value(d.Nue(), n20), value(d.Vuey(), y20), value(d.Vuex(), x20));
            }
        }
    } else {
        SetVisible(table, false);
    }
    pipeline.SetRecordCount(static_cast<int>(Arr.size()));
}

// ---- total loads with the over-strength factor -----------------------------------------------

void TdataModulReport::FillLastenTotal() {
    FillTotalTable("SubLastenTotal", ppJITPipelineLastenTotal, FLastenTotalArray);
}

void TdataModulReport::FillBracketLastenTotal() {
    FillTotalTable("SubBracketLastenTotal", ppJITPipelineBracketLastenTotal, FBracketLastenTotalArray);
}

void TdataModulReport::FillTotalTable(const std::string& table, report::RowSource& pipeline,
                                      TPipeArray& Arr) {
    const TChannelLoads& loads = FPosition->Loads();
    const TProductMode mode = FPosition->ProductMode();
    const double omega = loads.SeismicValue();
    SetVisible(table, true);
    SetText(table + "_Headline",
            Cell(Bold(NumberHeadline(2, RText(1740) + " \u03A9" + Sub("0") + Fmt(" = %.2f", {omega})))));
    Arr.clear();
    if (FLS) {
        const TDesignLoadList& list = FLS->Bemessungslasten();
        const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
                   x20 = list.HasVuexAbout20Percent();
        const TUnits u = UnitsOf(mode);
        if (mode != pmEurope) {
            const auto index = [](bool above20) { return above20 ? "ua\u03A9" : "ua"; };
            const THeads h = Heads("", "y", "x", index(n20), index(y20), index(x20), u.force);
            SetTableHeadings(table, kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
        }
        // The seismic share amplified by the over-strength factor where it exceeds 20 %.
        const auto total = [&](double design, double seismic, bool above20) {
            return above20 ? design - seismic + omega * seismic : design;
        };
        for (int i = 0; i < list.Count(); ++i) {
            const TCustomDesignLoad& d = *list.Items(i);
            AddLoadTableRow(Arr, Fmt("%d", {static_cast<long long>(i + 1)}), Fmt(u.x, {d.x()}),
                            Fmt(u.f, {total(d.Nd(), d.Nue(), n20)}),
                            Fmt(u.f, {total(d.Vyd(), d.Vuey(), y20)}),
                            Fmt(u.f, {total(d.Vxd(), d.Vuex(), x20)}));
        }
    }
    pipeline.SetRecordCount(static_cast<int>(Arr.size()));
}
