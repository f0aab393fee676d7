// The bracket's sections: its input data (long form and the rows of the short report), the bolt
// positions, the forces acting on the bracket and the load points on the channel.
//
// The printed axis names of the bracket loads differ from the accessors: V^y is GetVz, V^x is
// GetVy, M^z is GetMx, M^x is GetMy and M^y is GetMz.

#include "ReportSectionsBracket.h"

#include <vector>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "ReportSectionText.h"
#include "ReportSectionsLoads.h"

using sections::Br;
using sections::Fmt;
using sections::Lit;
using sections::Plain;
using sections::Right;
using sections::RText;
using sections::Sub;
using sections::SupSub;

namespace {

constexpr int kTextWholeChannel = 29001926;

struct TBracketStyle {
    bool us;
    bool imperial;
    const char* length;     // " = %.0f mm" / " = %.3f in"
    const char* tolerance;  // " = ± %.0f mm" / " = ± %.3f in"
    const char* force;      // " = %.2f kN" / " = %.0f lbs"
    const char* moment;     // " = %.2f kNm" / " = %.0f lb-in"
    const char* index;      // "Ed" / "ua"
};

TBracketStyle BracketStyleOf(TProductMode mode) {
    if (mode == pmUSA_imperial) {
        return {true, true, " = %.3f in", " = \u00B1 %.3f in", " = %.0f lbs", " = %.0f lb-in", "ua"};
    }
    return {mode != pmEurope,
            false,
            " = %.0f mm",
            " = \u00B1 %.0f mm",
            " = %.2f kN",
            " = %.2f kNm",
            mode == pmEurope ? "Ed" : "ua"};
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// One labelled quantity of the bracket cells.
struct TItem {
    // WholeChannel: the tolerance row of a bracket without a sliding area, which moves along the
    // whole channel.
    enum Kind { Length, Count, Tolerance, WholeChannel, BoltDistance } kind;
    int id;
    double value;
};

std::string ItemText(const TItem& item, const TBracketStyle& s) {
    switch (item.kind) {
        case TItem::Count:
            return RText(item.id) + Fmt(" = %d", {static_cast<long long>(item.value)});
        case TItem::Tolerance:
            return RText(item.id) + Fmt(s.tolerance, {item.value});
        case TItem::WholeChannel:
            return RText(item.id) + " = " + RText(kTextWholeChannel);
        case TItem::BoltDistance:
            // With fewer than two bolts there is no distance to print.
            if (item.value < 0) return RText(item.id) + " = -";
            return RText(item.id) + Fmt(s.length, {item.value});
        case TItem::Length:
            break;
    }
    return RText(item.id) + Fmt(s.length, {item.value});
}

std::vector<std::string> Texts(const std::vector<TItem>& items, const TBracketStyle& s) {
    std::vector<std::string> out;
    for (const TItem& item : items) out.push_back(ItemText(item, s));
    return out;
}

// One cell of the bracket input: its caption id, its lines and (first cell only) the lines after
// the forced break.
struct TBracketCell {
    int caption;
    std::vector<TItem> lines;
    std::vector<TItem> after;
};

// ---- geometry shared by the long and the short form ------------------------------------------

std::vector<TBracketCell> BracketGeometry(const TPosition& position, const TDBRail* rail, bool shortForm) {
    const TBracket& b = position.Bracket();
    const TBracketScrewPositionList* bolts = b.BracketScrewPositions();
    const double distance = bolts ? bolts->GetFirstDistance() : -1;
    const double count = bolts ? bolts->Count() : 0;
    const double tolerance = TPreCalculation::GetToleranz(rail, position);
    const TItem::Kind toleranceKind =
        report_context::HasSlidingArea(position) ? TItem::Tolerance : TItem::WholeChannel;
    const bool plate = position.Loads().Druckleiste();
    std::vector<TBracketCell> cells;
    using I = TItem;
    switch (position.Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket: {
            TBracketCell bracket{shortForm ? 1472 : 1492,
                                 {{I::Length, 1482, b.Ue()},
                                  {I::Length, 1483, b.d() - b.Ue()},
                                  {I::Length, 1486, b.h()},
                                  {I::Length, 1487, b.b()}},
                                 {}};
            if (plate) bracket.after = {{I::Length, 1496, b.bp()}, {I::Length, 1497, b.cp()}};
            const std::vector<TItem> boltItems{
                {I::BoltDistance, 1480, distance}, {I::Count, 1481, count}, {toleranceKind, 1488, tolerance}};
            const std::vector<TItem> loadItems{{I::Length, 1484, b.x1()}, {I::Length, 1485, b.z1()}};
            if (shortForm) {
                bracket.after.insert(bracket.after.end(), boltItems.begin(), boltItems.end());
                bracket.after.insert(bracket.after.end(), loadItems.begin(), loadItems.end());
                cells.push_back(bracket);
            } else {
                cells.push_back(bracket);
                cells.push_back({1494, boltItems, {}});
                cells.push_back({1493, loadItems, {}});
            }
            break;
        }
        case cpFrontFaceBracket: {
            TBracketCell bracket{shortForm ? 1473 : 1515,
                                 {{I::Length, 1504, b.Ue()},
                                  {I::Length, 1505, b.d() - b.Ue()},
                                  {I::Length, 1506, b.h()},
                                  {I::Length, 1507, b.b()},
                                  {I::Length, 1508, b.a()}},
                                 {}};
            const std::vector<TItem> boltItems{
                {I::BoltDistance, 1480, distance}, {I::Count, 1481, count}, {toleranceKind, 1512, tolerance}};
            const std::vector<TItem> loadItems{{I::Length, 1509, b.y1()}, {I::Length, 1510, b.z1()}};
            if (shortForm) {
                bracket.after.insert(bracket.after.end(), boltItems.begin(), boltItems.end());
                bracket.after.insert(bracket.after.end(), loadItems.begin(), loadItems.end());
                cells.push_back(bracket);
            } else {
                cells.push_back(bracket);
                cells.push_back({1517, boltItems, {}});
                cells.push_back({1516, loadItems, {}});
            }
            break;
        }
        case cpGeneralBracket: {
            TBracketCell bracket{shortForm ? 1474 : 1537,
                                 {{I::Length, 1529, b.startX()},
                                  {I::Length, 1524, b.Ue()},
                                  {I::Length, 1525, b.d() - b.Ue()},
                                  {I::Length, 1527, b.b()}},
                                 {}};
            if (plate) bracket.after = {{I::Length, 1541, b.bp()}, {I::Length, 1542, b.cp()}};
            // The general bracket's panel edits its load's distance from the front as y1, which the
            // calculation and the drawing take; its z1 is never edited.
            const std::vector<TItem> loadItems{{I::Length, 1526, b.x1()}, {I::Length, 1528, b.y1()}};
            if (shortForm) {
                bracket.after.insert(bracket.after.end(), loadItems.begin(), loadItems.end());
                cells.push_back(bracket);
            } else {
                cells.push_back(bracket);
                cells.push_back({1538, loadItems, {}});
            }
            cells.push_back({1517, {{toleranceKind, 1530, tolerance}}, {}});
            break;
        }
        default:
            break;
    }
    return cells;
}

// Load lines of the long input's Loads cell, in print order: label, value, seismic symbol,
// seismic value.
struct TLoadLine {
    std::string label;
    double value;
    std::string seismicSymbol;
    double seismic;
    bool moment;
};

std::vector<TLoadLine> LoadLines(const TBracket& b, TChannelPosition kind, const TBracketStyle& s) {
    const int k = kind == cpTopOfSlabBracket ? 0 : kind == cpFrontFaceBracket ? 1 : 2;
    const auto label = [&](const int(&euIds)[3], int usId, std::string_view letter, std::string_view high) {
        const std::string symbol =
            " " + std::string(letter) + (high.empty() ? Sub(s.index) : SupSub(high, s.index));
        return RText(s.us ? usId : euIds[k]) + symbol;
    };
    const auto uE = [](std::string_view letter, std::string_view high) {
        return std::string(letter) + (high.empty() ? Sub("uE") : SupSub(high, "uE"));
    };
    std::vector<TLoadLine> lines{
        {label({1490, 1513, 1531}, 1017, "N", ""), b.N(), uE("N", ""), b.NuE(), false},
        {label({1491, 1514, 1532}, 1053, "V", "y"), b.Vz(), uE("V", "y"), b.VzuE(), false},
        {label({1641, 1642, 1533}, 1053, "V", "x"), b.Vy(), uE("V", "x"), b.VyuE(), false},
    };
    if (kind == cpGeneralBracket) {
        lines.push_back({label({1534, 1534, 1534}, 1534, "M", "z"), b.Mx(), uE("M", "z"), b.MxuE(), true});
        lines.push_back({label({1535, 1535, 1535}, 1743, "M", "x"), b.My(), uE("M", "x"), b.MyuE(), true});
        lines.push_back({label({1536, 1536, 1536}, 1743, "M", "y"), b.Mz(), uE("M", "y"), b.MzuE(), true});
    }
    return lines;
}

// The sense of a normal force that pulls on the bolts (positive) or presses the bracket on
// (negative), said in words: the input and the calculation sign it differently by bracket kind.
std::string SenseOfBoltTension(double boltTension) {
    constexpr int kTextTension = 29001990;
    constexpr int kTextCompression = 29001991;
    if (boltTension == 0) return "";
    return " (" + RText(boltTension > 0 ? kTextTension : kTextCompression) + ")";
}

// The input N as the bolts take it: a front-face bracket's N pulls on them, the other kinds' N
// presses the bracket on the concrete.
double BoltTensionOfInput(double n, TChannelPosition kind) { return kind == cpFrontFaceBracket ? n : -n; }

}  // namespace

// ---- short report: rows appended to the input table ------------------------------------------

void TBracketShortRows::Build() {
    const TBracketStyle s = BracketStyleOf(c_.ProductMode());
    // Appends after the channel's rows: the input-data builder has emptied the table already.
    TRowTable input = c_.rows.Table(TReportTable::InputData);
    for (const TBracketCell& cell : BracketGeometry(c_.position, c_.rail, true)) {
        std::vector<std::string> parts = Texts(cell.lines, s);
        const std::vector<std::string> after = Texts(cell.after, s);
        parts.insert(parts.end(), after.begin(), after.end());
        input.Add(c_.rows.Cell(RText(cell.caption) + ":"), c_.rows.Cell(Join(parts, ", ")));
    }
    input.Publish();
}

// ---- long report: bracket input data ---------------------------------------------------------

void TBracketInputSection::Build() {
    const TBracketStyle s = BracketStyleOf(c_.ProductMode());
    const TChannelPosition kind = c_.position.Geometry().ChannelPosition();
    IReportRows& rows = c_.rows;
    rows.SetCaption("pplblEingabedatenBracket", rows.NumberHeadline(1, Plain(1577)), true);
    TRowTable table = rows.Table(TReportTable::BracketInput);
    table.Clear();
    const std::vector<TLoadLine> loadLines = LoadLines(c_.position.Bracket(), kind, s);
    const bool seismicColumn =
        s.us && c_.position.Loads().SeismicKategorieType() != seikAB && IsSupervisorSeismic();
    const int loadsCaption = kind == cpTopOfSlabBracket ? 1493 : kind == cpFrontFaceBracket ? 1516 : 1538;

    for (const TBracketCell& cell : BracketGeometry(c_.position, c_.rail, false)) {
        std::string value = Join(Texts(cell.lines, s), Br());
        std::string seismic;
        const bool first = cell.caption == 1492 || cell.caption == 1515 || cell.caption == 1537;
        if (first) {
            // The first cell always breaks after its last geometry line, so without pressure-plate
            // lines it ends with an empty line.
            value += Br() + Join(Texts(cell.after, s), Br());
        }
        if (cell.caption == loadsCaption) {
            for (size_t i = 0; i < loadLines.size(); ++i) {
                const TLoadLine& l = loadLines[i];
                value += Br() + l.label + Fmt(l.moment ? s.moment : s.force, {l.value});
                if (i == 0) value += SenseOfBoltTension(BoltTensionOfInput(l.value, kind));
            }
            if (seismicColumn) {
                // Two breaks so that the column starts level with the first load line.
                std::vector<std::string> seismicLines;
                for (size_t i = 0; i < loadLines.size(); ++i) {
                    const TLoadLine& l = loadLines[i];
                    seismicLines.push_back(l.seismicSymbol + Fmt(l.moment ? s.moment : s.force, {l.seismic}) +
                                           (i == 0 ? SenseOfBoltTension(BoltTensionOfInput(l.seismic, kind)) : ""));
                }
                seismic = Br() + Br() + Join(seismicLines, Br());
            }
        }
        const std::string caption = Plain(cell.caption) + ":";
        if (s.us) {
            table.Add(rows.Cell(Lit(caption)), rows.Cell(value),
                      seismic.empty() ? std::string() : rows.Cell(seismic));
        } else {
            table.Add(caption, rows.Cell(value));
        }
    }
    table.Publish();
}

// ---- bolt positions --------------------------------------------------------------------------

void TBracketBoltsTable::Build() {
    IReportRows& rows = c_.rows;
    const bool imperial = c_.ProductMode() == pmUSA_imperial;
    rows.SetCaption("pplblBracketSchraubeHeaderSpalte0", Plain(1585) + ":", false);
    rows.SetCaption("pplblBracketSchraubeHeaderSpalte1", Plain(1588), false);
    rows.SetCaption("pplblBracketSchraubeHeaderSpalte2", imperial ? "x [in]" : "x [mm]", false);
    TRowTable table = rows.Table(TReportTable::BracketBolts);
    table.Clear();
    if (const TBracketScrewPositionList* bolts = c_.position.Bracket().BracketScrewPositions()) {
        for (int i = 0; i < bolts->Count(); ++i) {
            table.Add(rows.Cell(Fmt("%d", {static_cast<long long>(i + 1)})),
                      rows.Cell(Right(Fmt(imperial ? "%.3f" : "%.0f", {bolts->Items(i)->x()}))));
        }
    }
    table.Publish();
}

// ---- forces acting on the bracket ------------------------------------------------------------

void TBracketActionsSection::Build() {
    IReportRows& rows = c_.rows;
    const TBracketStyle s = BracketStyleOf(c_.ProductMode());
    rows.SetCaption("SubBracketEinwirkung_Headline", rows.NumberHeadline(1, Plain(1578)), true);
    TRowTable table = rows.Table(TReportTable::BracketActions);
    table.Clear();
    const TBracketResult* r = c_.position.Bracket().BracketResult();
    const auto value = [&](TBracketResultValue v, int loadCase) {
        return r ? r->GetValue(v, loadCase) : 0.0;
    };
    // Design index and seismic index: "d" in Europe, "" and "uE" in the US method.
    const std::string d = s.us ? "u" : "d";
    const bool seismic = s.us && c_.position.Loads().SeismicKategorieType() != seikAB;
    struct TFormula {
        const char* letter;
        const char* axis;
        TBracketResultValue value;
        bool moment;
    };
    struct TRow {
        int caption;
        std::vector<TFormula> formulas;
    };
    const TRow actions[] = {
        {1569, {{"N", "", rvN, false}}},
        {1572, {{"V", "x", rvVx, false}, {"V", "y", rvVy, false}}},
        {1573, {{"M", "z", rvMz, true}}},
        {1576, {{"M", "x", rvMx, true}, {"M", "y", rvMy, true}}},
    };
    for (const TRow& row : actions) {
        std::vector<std::string> design, quake;
        for (const TFormula& f : row.formulas) {
            const char* unit = f.moment ? s.moment : s.force;
            // the calculation's N is the bolts' tension
            const bool n = f.value == rvN;
            design.push_back(f.letter + Sub(std::string(f.axis) + d) + Fmt(unit, {value(f.value, 0)}) +
                             (n ? SenseOfBoltTension(value(f.value, 0)) : ""));
            quake.push_back(f.letter + Sub(std::string(f.axis) + "uE") + Fmt(unit, {value(f.value, 3)}) +
                            (n ? SenseOfBoltTension(value(f.value, 3)) : ""));
        }
        table.Add(rows.Cell(RText(row.caption) + ":"), rows.Cell(Join(design, Br())),
                  seismic ? rows.Cell(Join(quake, Br())) : std::string());
    }
    table.Publish();
}

// ---- loads at the T-bolts --------------------------------------------------------------------

void TBracketLoadsSection::Build() {
    IReportRows& rows = c_.rows;
    const TProductMode mode = c_.ProductMode();
    const bool imperial = mode == pmUSA_imperial;
    const std::string index = mode == pmEurope ? "Ed" : "ua";
    const std::string unit = imperial ? " [lbs]" : " [kN]";
    rows.SetVisible("SubBracketLastpunkte", true);
    rows.SetCaption("SubBracketLasten_Headline", rows.NumberHeadline(1, Plain(1320)), true);
    rows.SetCaption("SubBracketLastpunkte_Headline", rows.NumberHeadline(2, Plain(1616)), true);
    load_tables::SetTableHeadings(
        rows, "SubBracketLastpunkte", 1219, imperial ? "x [in]" : "x [mm]",
        {"N" + Sub(index) + unit, "V" + SupSub("y", index) + unit, "V" + SupSub("x", index) + unit});
    TRowTable table = rows.Table(TReportTable::BracketLoads);
    table.Clear();
    if (c_.governing) {
        const TDesignLoadList& list = c_.governing->Bemessungslasten();
        const char* x = imperial ? "%.3f" : "%.0f";
        const char* f = imperial ? "%.0f" : "%.2f";
        for (int i = 0; i < list.Count(); ++i) {
            const TCustomDesignLoad& load = *list.Items(i);
            load_tables::AddLoadTableRow(rows, table, Fmt("%d", {static_cast<long long>(i + 1)}),
                                         Fmt(x, {load.x()}), Fmt(f, {load.Nd()}), Fmt(f, {load.Vyd()}),
                                         Fmt(f, {load.Vxd()}));
        }
    }
    table.Publish();
}
