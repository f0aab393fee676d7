// The load tables of the short and long report: the headings of the design-load and anchor-load
// tables (their rows come from the field handlers), and the seismic and total-load tables of the
// US method with their rows.

#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "ReportDataModul.h"
#include "SectionText.h"

using namespace sections;

namespace {

constexpr int kTextLoads = 1320;
constexpr int kTextLoadPoint = 1219;
constexpr int kTextAnchor = 1217;

// Keeps headings and number formats of one unit system together, so that a table cannot mix units.
struct TUnits {
    std::u16string length;  // heading of column 2
    std::u16string force;   // unit of the force headings
    const char16_t* x;      // number format of x
    const char16_t* f;      // number format of the forces
};

// Everything but imperial gets mm and kN, which covers Europe and metric US alike. The force units
// start with a blank because they are appended directly to the heading symbol.
TUnits UnitsOf(TProductMode mode) {
    if (mode == pmUSA_imperial) return {u"x [in]", u" [lbs]", u"%.3f", u"%.0f"};
    return {u"x [mm]", u" [kN]", u"%.0f", u"%.2f"};
}

// The tension, shear-y and shear-x headings: the letter, the raised direction (if any) followed by
// the lowered index, the unit.
struct THeads {
    std::u16string n, vy, vx;
};

THeads Heads(std::u16string_view nHigh, std::u16string_view yHigh, std::u16string_view xHigh,
             std::u16string_view nLow, std::u16string_view yLow, std::u16string_view xLow,
             const std::u16string& unit) {
    // Without a raised part only the index is lowered. For example "N" with high "a", low "Ed" and
    // unit " [kN]" gives N with a above, Ed below and then the unit.
    const auto head = [&](const char16_t* letter, std::u16string_view high, std::u16string_view low) {
        return letter + (high.empty() ? Sub(low) : SupSub(high, low)) + unit;
    };
    return {head(u"N", nHigh, nLow), head(u"V", yHigh, yLow), head(u"V", xHigh, xLow)};
}

}  // namespace

// Wraps finished markup for a table cell. Headings and rows both go through it, which keeps their
// text at one setting.
std::u16string TdataModulReport::Cell(const std::u16string& rtf) const { return FRTF.UnicodeText(rtf, 20); }

// The five heading components are found by name, as the table name plus _H1 to _H5. The force
// headings must come in the order N, Vy, Vx, matching the columns that AddLoadTableRow fills.
void TdataModulReport::SetTableHeadings(const std::u16string& table, int firstTextId, const std::u16string& length,
                                        const THeadTexts& heads) {
    SetRichText(table + u"_H1", Cell(TRTF::Center(Res(firstTextId))));
    SetRichText(table + u"_H2", Cell(TRTF::Right(length)));
    SetRichText(table + u"_H3", Cell(TRTF::Right(heads[0])));
    SetRichText(table + u"_H4", Cell(TRTF::Right(heads[1])));
    SetRichText(table + u"_H5", Cell(TRTF::Right(heads[2])));
}

// Both conditions are needed: a seismic category other than seikAB and the supervisor's seismic
// setting. FPosition must be set, as it is used without a test here and in the fill methods.
bool TdataModulReport::SeismicTablesShown() const {
    return FPosition->Loads().SeismicKategorieType() != seikAB && IsSupervisorSeismic();
}

// ---- design loads ----------------------------------------------------------------------------

void TdataModulReport::FillLasten() {
    SetLabel(u"SubLasten_Headline", NumberHeadline(1, Plain(kTextLoads)), true);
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

// Shared by the three modes, which differ only in units and in the index of the headings: Ed for
// Europe, ua for the US.
void TdataModulReport::FillLastenVariant(TProductMode mode) {
    // The handlers supply the rows, so this only tells the pipeline how many to ask for. Without
    // FLS the count is 0 and the table stays empty.
    SetRecordCount(u"ppJITPipeLasten", FLS ? FLS->Bemessungslasten().Count() : 0);
    // The second-level headline is needed only when seismic load tables can follow. Otherwise it
    // is hidden and the column headings move up into its place.
    if (FPosition->Loads().SeismicKategorieType() == seikCDEF && IsSupervisorSeismic()) {
        SetLabel(u"SubLastpunkte_Headline", NumberHeadline(2, Plain(1739)), true);
    } else {
        HideHeadlineAndLiftHeadings(u"SubLastpunkte");
    }
    const TUnits u = UnitsOf(mode);
    const THeads h = mode == pmEurope ? Heads(u"", u"y", u"x", u"Ed", u"Ed", u"Ed", u.force)
                                      : Heads(u"", u"y", u"x", u"ua", u"ua", u"ua", u.force);
    SetTableHeadings(u"SubLastpunkte", kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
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

// The list can be missing, so it is tested first. The result only affects the wording of the
// anchor-load headline.
bool TdataModulReport::HasLongitudinalLoads() const {
    const TChannelLoads& loads = FPosition->Loads();
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.Bemessungslasten());
}

// The raised a marks the anchor forces and sets these headings apart from those of the design
// loads, which raise only the direction.
void TdataModulReport::FillAnkerlastenEU() {
    SetRecordCount(u"ppJITPipeAnkerlasten", FLS ? FLS->Ankerlasten().Count() : 0);
    const std::u16string headline = NumberHeadline(1, Res(HasLongitudinalLoads() ? 1747 : 1324));
    SetRichText(u"SubNAnkerlasten_Headline", Cell(TRTF::Bold(headline)));
    const TUnits u = UnitsOf(pmEurope);
    const THeads h = Heads(u"a", u"ay", u"ax", u"Ed", u"Ed", u"Ed", u.force);
    SetTableHeadings(u"SubNAnkerlasten", kTextAnchor, u.length, {h.n, h.vy, h.vx});
}

void TdataModulReport::FillAnkerlastenUSImperial() { FillAnkerlastenUS(pmUSA_imperial); }
void TdataModulReport::FillAnkerlastenUSMetric() { FillAnkerlastenUS(pmUSA_metric); }

// Imperial and metric share one build. The headline is put together from the seismic case, a fixed
// remark and, with longitudinal loads, a second remark inside the same brackets.
void TdataModulReport::FillAnkerlastenUS(TProductMode mode) {
    SetRecordCount(u"ppJITPipeAnkerlasten", FLS ? FLS->Ankerlasten().Count() : 0);
    const TChannelLoads& loads = FPosition->Loads();
    const bool optionD = loads.SeismicType() == seiOptionD;
    // Under option D the headline names the factor, so a SeismicValue of 2.5 ends in "= 2.50". The
    // other seismic types use a plain text without a number.
    const std::u16string first =
        optionD ? Res(1742) + u" \u03A9" + Sub(u"0") + Fmt(u" = %.2f", {loads.SeismicValue()}) : Res(1679);
    std::u16string headline = NumberHeadline(1, first) + u" (" + Res(1759);
    if (HasLongitudinalLoads()) headline += u"; " + Res(1758);
    headline += u")";
    SetRichText(u"SubNAnkerlasten_Headline", Cell(TRTF::Bold(headline)));

    // Without FLS the pointer is null and the tests below short-circuit to false, which leaves the
    // plain "ua" in all three headings.
    const TDesignLoadList* design = FLS ? &FLS->Bemessungslasten() : nullptr;
    // The amplified anchor forces are printed only under option D; the heading says so by "uaΩ".
    const auto index = [&](bool above20) { return optionD && above20 ? u"ua\u03A9" : u"ua"; };
    const TUnits u = UnitsOf(mode);
    // Each direction is decided by itself: under option D with only the tension share above 20 %,
    // N is marked "uaΩ" while both shears keep "ua".
    const THeads h = Heads(u"a", u"ay", u"ax", index(design && design->HasNueAbout20Percent()),
                           index(design && design->HasVueyAbout20Percent()),
                           index(design && design->HasVuexAbout20Percent()), u.force);
    SetTableHeadings(u"SubNAnkerlasten", kTextAnchor, u.length, {h.n, h.vy, h.vx});
}

// ---- seismic loads ---------------------------------------------------------------------------

void TdataModulReport::FillSeismicLasten() {
    FillSeismicTable(u"SubSeismicLasten", u"ppJITPipelineSeismicLasten", FSeismicLastenArray);
}

void TdataModulReport::FillBracketSeismicLasten() {
    FillSeismicTable(u"SubBracketSeismicLasten", u"ppJITPipelineBracketSeismicLasten", FBracketSeismicLastenArray);
}

// Takes finished number texts, so the caller chooses format and italics. The number is centred and
// the other columns are right-aligned, as in their headings.
void TdataModulReport::AddLoadTableRow(TPipeArray& Arr, const std::u16string& number, const std::u16string& x,
                                       const std::u16string& n, const std::u16string& vy, const std::u16string& vx) {
    AddPipeRecord(Arr, Cell(TRTF::Center(number)), Cell(TRTF::Right(x)), Cell(TRTF::Right(n)), Cell(TRTF::Right(vy)),
                  Cell(TRTF::Right(vx)), 0, 0);
}

void TdataModulReport::FillSeismicTable(const std::u16string& table, const std::u16string& pipeline,
                                        TPipeArray& Arr) {
    // Clearing before any condition is tested keeps rows of an earlier fill from staying in a
    // table that is now hidden or empty.
    Arr.clear();
    const TProductMode mode = FPosition->ProductMode();
    if (SeismicTablesShown()) {
        SetVisible(table, true);
        SetLabel(table + u"_Headline", NumberHeadline(2, Plain(1738)), true);
        SetMemo(table + u"_M1", Plain(1741));
        // In the European mode, or without FLS, a shown table keeps its headline and memo but gets
        // no column headings and no rows.
        if (mode != pmEurope && FLS) {
            const TUnits u = UnitsOf(mode);
            const THeads h = Heads(u"", u"y", u"x", u"uE", u"uE", u"uE", u.force);
            SetTableHeadings(table, kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
            // The 20 % tests belong to the whole list, not to a single load, so a column is either
            // italic throughout or not at all.
            const TDesignLoadList& list = FLS->Bemessungslasten();
            // A share of 20 % or less is not used by the seismic checks: printed in italics.
            const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
                       x20 = list.HasVuexAbout20Percent();
            const auto value = [&](double v, bool used) {
                const std::u16string text = Fmt(u.f, {v});
                return used ? text : TRTF::Italic(text);
            };
            for (int i = 0; i < list.Count(); ++i) {
                const TCustomDesignLoad& d = *list.Items(i);
                // Rows are numbered from 1 while the list index starts at 0.
                AddLoadTableRow(Arr, Fmt(u"%d", {static_cast<long long>(i + 1)}), Fmt(u.x, {d.x()}),
                                value(d.Nue(), n20), value(d.Vuey(), y20), value(d.Vuex(), x20));
            }
        }
    } else {
        SetVisible(table, false);
    }
    // The count is taken from the array after filling and is set on every path, so a hidden table
    // also tells its pipeline 0.
    SetRecordCount(pipeline, static_cast<int>(Arr.size()));
}

// ---- total loads with the over-strength factor -----------------------------------------------

void TdataModulReport::FillLastenTotal() {
    FillTotalTable(u"SubLastenTotal", u"ppJITPipelineLastenTotal", FLastenTotalArray);
}

void TdataModulReport::FillBracketLastenTotal() {
    FillTotalTable(u"SubBracketLastenTotal", u"ppJITPipelineBracketLastenTotal", FBracketLastenTotalArray);
}

// Does not test whether seismic tables are shown: it makes the table visible in any case, so the
// decision to call it lies with the caller.
void TdataModulReport::FillTotalTable(const std::u16string& table, const std::u16string& pipeline,
                                      TPipeArray& Arr) {
    const TChannelLoads& loads = FPosition->Loads();
    const TProductMode mode = FPosition->ProductMode();
    const double omega = loads.SeismicValue();
    SetVisible(table, true);
    // The headline states the factor that the rows below are calculated with; both use the same
    // omega.
    SetRichText(table + u"_Headline",
                Cell(TRTF::Bold(NumberHeadline(2, Res(1740) + u" \u03A9" + Sub(u"0") + Fmt(u" = %.2f", {omega})))));
    Arr.clear();
    if (FLS) {
        const TDesignLoadList& list = FLS->Bemessungslasten();
        const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
                   x20 = list.HasVuexAbout20Percent();
        const TUnits u = UnitsOf(mode);
        // Only the headings depend on a US mode. The rows are added for every mode once FLS is
        // there.
        if (mode != pmEurope) {
            const auto index = [](bool above20) { return above20 ? u"ua\u03A9" : u"ua"; };
            // The flags that choose "uaΩ" are the ones that decide on the amplification below, so
            // heading and numbers always agree.
            const THeads h = Heads(u"", u"y", u"x", index(n20), index(y20), index(x20), u.force);
            SetTableHeadings(table, kTextLoadPoint, u.length, {h.n, h.vy, h.vx});
        }
        // The seismic share amplified by the over-strength factor where it exceeds 20 %.
        const auto total = [&](double design, double seismic, bool above20) {
            return above20 ? design - seismic + omega * seismic : design;
        };
        for (int i = 0; i < list.Count(); ++i) {
            const TCustomDesignLoad& d = *list.Items(i);
            AddLoadTableRow(Arr, Fmt(u"%d", {static_cast<long long>(i + 1)}), Fmt(u.x, {d.x()}),
                            Fmt(u.f, {total(d.Nd(), d.Nue(), n20)}), Fmt(u.f, {total(d.Vyd(), d.Vuey(), y20)}),
                            Fmt(u.f, {total(d.Vxd(), d.Vuex(), x20)}));
        }
    }
    // Without FLS the array is still empty from the clear above, and the pipeline gets 0 records.
    SetRecordCount(pipeline, static_cast<int>(Arr.size()));
}
