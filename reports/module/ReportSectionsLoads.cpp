// The load tables of the short and long report: the headings of the design-load and anchor-load
// tables (their rows come from the field handlers), and the seismic and total-load tables of the
// US method with their rows.

#include "ReportSectionsLoads.h"

#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using load_tables::AddLoadTableRow;
using load_tables::SetTableHeadings;
using sections::Bold;
using sections::Center;
using sections::Fmt;
using sections::Italic;
using sections::Plain;
using sections::Right;
using sections::RText;
using sections::Sub;
using sections::SupSub;

namespace {

// Fills the load tables of the report: headings with symbols and units that follow the product
// mode, and for the seismic and total loads the rows as well. The design-load and anchor-load
// sections only set headlines, column headings and a record count. The other two tables clear
// their rows, add one per load point and publish them. All of them draw on the same helpers for
// units and headings, so a column's unit and number format come from one place. Without a
// governing result the counts are zero and no rows are added.
constexpr int kTextLoads = 1320;

// The texts and number formats that change with the unit system, kept together so that a heading
// and the numbers under it cannot drift apart.
struct TUnits {
    // Holds symbol and unit together, unlike the force text, which starts with a space because it
    // is appended to a symbol.
    std::string length;  // heading of column 2
    std::string force;   // unit of the force headings
    const char* x;       // number format of x
    const char* f;       // number format of the forces
};

TUnits UnitsOf(TProductMode mode) {
    // Only the imperial mode prints inches and pounds; every other mode gets millimetres and
    // kilonewtons. The decimals follow the unit: 12.3456 prints as "12.346" in inches and as "12"
    // in millimetres.
    if (mode == pmUSA_imperial) return {"x [in]", " [lbs]", "%.3f", "%.0f"};
    return {"x [mm]", " [kN]", "%.0f", "%.2f"};
}

// The tension, shear-y and shear-x headings: the letter, the raised direction (if any) followed by
// the lowered index, the unit.
load_tables::THeadTexts Heads(std::string_view nHigh, std::string_view yHigh, std::string_view xHigh,
                              std::string_view nLow, std::string_view yLow, std::string_view xLow,
                              const std::string& unit) {
    // Without a raised part only the index is set, so "N", "" and "Ed" give N with a lowered Ed.
    // With one, both stand at the same place behind the letter.
    const auto head = [&](const char* letter, std::string_view high, std::string_view low) {
        return letter + (high.empty() ? Sub(low) : SupSub(high, low)) + unit;
    };
    return {head("N", nHigh, nLow), head("V", yHigh, yLow), head("V", xHigh, xLow)};
}

// Starts with a space because it is appended to a headline. A factor of 2.5 gives " Ω_0 = 2.50".
std::string OverStrengthFactor(const TChannelLoads& loads) {
    return " \u03A9" + Sub("0") + Fmt(" = %.2f", {loads.SeismicValue()});
}

// Rows are counted from 1, the list from 0.
std::string RowNumber(int i) { return Fmt("%d", {static_cast<long long>(i + 1)}); }

// The layout's name of a seismic or total-load table and the rows it prints.
std::string SeismicName(TLoadTablePlace place) {
    return place == TLoadTablePlace::Bracket ? "SubBracketSeismicLasten" : "SubSeismicLasten";
}
// Must branch on the place exactly as SeismicName does. The table takes its captions from one and
// its rows from the other, and a mismatch would put them into different tables. The same holds for
// the pair below.
TReportTable SeismicRows(TLoadTablePlace place) {
    return place == TLoadTablePlace::Bracket ? TReportTable::BracketSeismicLoads : TReportTable::SeismicLoads;
}
std::string TotalName(TLoadTablePlace place) {
    return place == TLoadTablePlace::Bracket ? "SubBracketLastenTotal" : "SubLastenTotal";
}
TReportTable TotalRows(TLoadTablePlace place) {
    return place == TLoadTablePlace::Bracket ? TReportTable::BracketTotalLoads : TReportTable::TotalLoads;
}

}  // namespace

namespace load_tables {

// The captions are found by name: the table's name plus _H1 to _H5. The first column is centred
// and the others are set to the right, as in AddLoadTableRow, so headings stand over their
// numbers.
void SetTableHeadings(IReportRows& rows, const std::string& table, int firstTextId, const std::string& length,
                      const THeadTexts& heads) {
    rows.SetCaption(table + "_H1", rows.Cell(Center(RText(firstTextId))), false);
    rows.SetCaption(table + "_H2", rows.Cell(Right(length)), false);
    rows.SetCaption(table + "_H3", rows.Cell(Right(heads[0])), false);
    rows.SetCaption(table + "_H4", rows.Cell(Right(heads[1])), false);
    rows.SetCaption(table + "_H5", rows.Cell(Right(heads[2])), false);
}

// The order of the cells is that of the headings: number, x, N, Vy, Vx. Numbers come in as
// finished text, so the caller chooses format and style.
void AddLoadTableRow(const IReportRows& rows, TRowTable& table, const std::string& number,
                     const std::string& x, const std::string& n, const std::string& vy,
                     const std::string& vx) {
    table.Add(rows.Cell(Center(number)), rows.Cell(Right(x)), rows.Cell(Right(n)), rows.Cell(Right(vy)),
              rows.Cell(Right(vx)));
}

}  // namespace load_tables

// ---- design loads ----------------------------------------------------------------------------

void TDesignLoadsSection::Build() {
    IReportRows& rows = c_.rows;
    const TProductMode mode = c_.ProductMode();
    rows.SetCaption("SubLasten_Headline", rows.NumberHeadline(1, Plain(kTextLoads)), true);
    // The rows themselves are not added here; only their number is set, and it is zero while no
    // result governs.
    rows.SetRecordCount(TComputedTable::DesignLoads,
                        c_.governing ? c_.governing->Bemessungslasten().Count() : 0);
    // The second headline is needed only where seismic tables can follow, that is for category
    // seikCDEF with the seismic option on. Otherwise it is hidden and the column headings move up.
    if (c_.position.Loads().SeismicKategorieType() == seikCDEF && IsSupervisorSeismic()) {
        rows.SetCaption("SubLastpunkte_Headline", rows.NumberHeadline(2, Plain(1739)), true);
    } else {
        rows.HideHeadlineAndLiftHeadings("SubLastpunkte");
    }
    const TUnits u = UnitsOf(mode);
    // Europe uses the index Ed, both US modes use ua.
    const char* index = mode == pmEurope ? "Ed" : "ua";
    SetTableHeadings(rows, "SubLastpunkte", kTextLoadPoint, u.length,
                     Heads("", "y", "x", index, index, index, u.force));
}

// ---- anchor loads ----------------------------------------------------------------------------

void TAnchorLoadsSection::Build() {
    // Set before the split, since the count does not depend on the method.
    c_.rows.SetRecordCount(TComputedTable::AnchorLoads,
                           c_.governing ? c_.governing->Ankerlasten().Count() : 0);
    if (c_.ProductMode() == pmEurope) {
        BuildEU();
    } else {
        BuildUS();
    }
}

void TAnchorLoadsSection::BuildEU() {
    IReportRows& rows = c_.rows;
    // The headline has a different text when loads along the channel are present.
    const std::string headline = rows.NumberHeadline(1, RText(c_.HasLongitudinalLoads() ? 1747 : 1324));
    rows.SetCaption("SubNAnkerlasten_Headline", rows.Cell(Bold(headline)), false);
    const TUnits u = UnitsOf(pmEurope);
    SetTableHeadings(rows, "SubNAnkerlasten", kTextAnchor, u.length,
                     Heads("a", "ay", "ax", "Ed", "Ed", "Ed", u.force));
}

void TAnchorLoadsSection::BuildUS() {
    IReportRows& rows = c_.rows;
    const TChannelLoads& loads = c_.position.Loads();
    const bool optionD = loads.SeismicType() == seiOptionD;
    // Under option D the headline also names the over-strength factor, because amplified forces
    // may then stand in the table.
    const std::string first = optionD ? RText(1742) + OverStrengthFactor(loads) : RText(1679);
    // Opens a bracket that is closed below. With loads along the channel a second text joins the
    // first inside it, separated by a semicolon.
    std::string headline = rows.NumberHeadline(1, first) + " (" + RText(1759);
    if (c_.HasLongitudinalLoads()) headline += "; " + RText(1758);
    headline += ")";
    rows.SetCaption("SubNAnkerlasten_Headline", rows.Cell(Bold(headline)), false);

    // Null while no result governs. The tests below then stop at the pointer, and all three
    // headings fall back to plain "ua".
    const TDesignLoadList* design = c_.governing ? &c_.governing->Bemessungslasten() : nullptr;
    // The amplified anchor forces are printed only under option D; the heading says so by "uaΩ".
    const auto index = [&](bool above20) { return optionD && above20 ? "ua\u03A9" : "ua"; };
    const TUnits u = UnitsOf(c_.ProductMode());
    SetTableHeadings(rows, "SubNAnkerlasten", kTextAnchor, u.length,
                     Heads("a", "ay", "ax", index(design && design->HasNueAbout20Percent()),
                           index(design && design->HasVueyAbout20Percent()),
                           index(design && design->HasVuexAbout20Percent()), u.force));
}

// ---- seismic loads ---------------------------------------------------------------------------

TSeismicLoadsTable::TSeismicLoadsTable(const TReportContext& context, TLoadTablePlace place)
    : c_(context), name_(SeismicName(place)), table_(SeismicRows(place)) {}

// Clears and publishes in every case, also when the table is hidden or has no result, so that rows
// of an earlier run do not remain.
void TSeismicLoadsTable::Build() {
    IReportRows& rows = c_.rows;
    TRowTable table = rows.Table(table_);
    table.Clear();
    // Shown for every category but seikAB, provided the seismic option is on.
    const bool shown = c_.position.Loads().SeismicKategorieType() != seikAB && IsSupervisorSeismic();
    rows.SetVisible(name_, shown);
    if (shown) {
        rows.SetCaption(name_ + "_Headline", rows.NumberHeadline(2, Plain(1738)), true);
        rows.SetCaption(name_ + "_M1", Plain(1741), false);
        // In Europe the table can be visible with headline and remark but gets no rows and no
        // column headings here.
        if (c_.ProductMode() != pmEurope && c_.governing) AddRows(table);
    }
    table.Publish();
}

// Needs a governing result, which the caller has tested.
void TSeismicLoadsTable::AddRows(TRowTable& table) {
    const TUnits u = UnitsOf(c_.ProductMode());
    SetTableHeadings(c_.rows, name_, kTextLoadPoint, u.length,
                     Heads("", "y", "x", "uE", "uE", "uE", u.force));
    // The 20 % flags belong to the whole list, not to one load point. A column is therefore either
    // upright or italic from top to bottom.
    const TDesignLoadList& list = c_.governing->Bemessungslasten();
    // A share of 20 % or less is not used by the seismic checks: printed in italics.
    const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
               x20 = list.HasVuexAbout20Percent();
    const auto value = [&](double v, bool used) {
        const std::string text = Fmt(u.f, {v});
        return used ? text : Italic(text);
    };
    for (int i = 0; i < list.Count(); ++i) {
        const TCustomDesignLoad& d = *list.Items(i);
        AddLoadTableRow(c_.rows, table, RowNumber(i), Fmt(u.x, {d.x()}), value(d.Nue(), n20),
                        value(d.Vuey(), y20), value(d.Vuex(), x20));
    }
}

// ---- total loads with the over-strength factor -----------------------------------------------

TTotalLoadsTable::TTotalLoadsTable(const TReportContext& context, TLoadTablePlace place)
    : c_(context), name_(TotalName(place)), table_(TotalRows(place)) {}

// Unlike the seismic table this one makes itself visible without a condition. Headings and rows
// still depend on a governing result.
void TTotalLoadsTable::Build() {
    IReportRows& rows = c_.rows;
    rows.SetVisible(name_, true);
    rows.SetCaption(
        name_ + "_Headline",
        rows.Cell(Bold(rows.NumberHeadline(2, RText(1740) + OverStrengthFactor(c_.position.Loads())))),
        false);
    TRowTable table = rows.Table(table_);
    table.Clear();
    if (c_.governing) AddRows(table);
    table.Publish();
}

void TTotalLoadsTable::AddRows(TRowTable& table) {
    const TProductMode mode = c_.ProductMode();
    // The same factor that the headline prints, so the rows can be checked against it.
    const double omega = c_.position.Loads().SeismicValue();
    const TDesignLoadList& list = c_.governing->Bemessungslasten();
    const bool n20 = list.HasNueAbout20Percent(), y20 = list.HasVueyAbout20Percent(),
               x20 = list.HasVuexAbout20Percent();
    const TUnits u = UnitsOf(mode);
    // The column headings are set only for the US modes. An index with Ω marks a column whose
    // seismic share was amplified.
    if (mode != pmEurope) {
        const auto index = [](bool above20) { return above20 ? "ua\u03A9" : "ua"; };
        SetTableHeadings(c_.rows, name_, kTextLoadPoint, u.length,
                         Heads("", "y", "x", index(n20), index(y20), index(x20), u.force));
    }
    // The seismic share amplified by the over-strength factor where it exceeds 20 %.
    const auto total = [&](double design, double seismic, bool above20) {
        // The design load already contains the seismic share, so that share is taken out before it
        // is put back amplified. With design 10, seismic 4 and a factor of 2.5 the total is 10 - 4
        // + 10 = 16; at 20 % or less it stays 10.
        return above20 ? design - seismic + omega * seismic : design;
    };
    for (int i = 0; i < list.Count(); ++i) {
        const TCustomDesignLoad& d = *list.Items(i);
        // Each force uses the flag of its own column, the one its heading was chosen by, so index
        // and number agree.
        AddLoadTableRow(c_.rows, table, RowNumber(i), Fmt(u.x, {d.x()}),
                        Fmt(u.f, {total(d.Nd(), d.Nue(), n20)}), Fmt(u.f, {total(d.Vyd(), d.Vuey(), y20)}),
                        Fmt(u.f, {total(d.Vxd(), d.Vuex(), x20)}));
    }
}
