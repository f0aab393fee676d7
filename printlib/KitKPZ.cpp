// The punching-shear kit: the table and text blocks of a punching-shear design report. Every
// text prints at 10 pt; data texts are bound by their user names to the request's columns.

#include "KitLayout.h"
#include "Kits.h"

namespace drukkor {

using layout::Data;
using layout::Db;
using layout::HLine;
using layout::Label;
using layout::Template;
using layout::VLine;
using report::Alignment;

namespace {

constexpr Alignment L = Alignment::Left;
constexpr Alignment C = Alignment::Center;
constexpr Alignment R = Alignment::Right;
// Row height in mm of the plain text blocks; kTableRow is the taller row of the ruled tables and
// of the group header.
constexpr double kRow = 3.175;
constexpr double kTableRow = 4.498;

// One data text in a row, filled by position from the brace lists below. For example {Db::Memo,
// "Hinweise_F2", 8, 159, L, true} is a wrapping text at x = 8 mm, 159 mm wide, left-aligned,
// stretching and not reprinted on overflow. The field order must therefore stay as it is, and to
// set reprint alone a list has to spell out alignment and stretch first.
struct Column {
    Db kind;
    const char* name;
    double x;
    double w;
    Alignment alignment = L;
    bool stretch = false;
    bool reprint = false;
};

// Gives the child its detail band and puts one data text in it per column, each at the top of the
// band and as high as the band. The band is returned so that a caller can add rules or further
// texts to it. The names must match the request's column names, since binding goes by them.
report::Band& Rows(report::Report& child, double height, double bottomOffset,
                   std::initializer_list<Column> columns) {
    report::Band& band = child.Detail(height);
    band.bottomOffset = bottomOffset;
    for (const Column& c : columns)
        band.Add(Data(c.kind, c.name, c.x, c.w, height, c.alignment, c.stretch, c.reprint));
    return band;
}

// A table's heading: rules at the top and at 6.085 mm, heading labels between.
void Heading(report::Band& title, const char* top, const char* below, double ruleWidth, double labelY,
             double labelHeight,
             std::initializer_list<std::tuple<const char*, double, double, Alignment>> labels) {
    // Both rules start at the left edge with the default weight; only the lower one has a fixed
    // depth, so the labels must fit above 6.085 mm.
    title.Add(HLine(top, 0, 0, ruleWidth));
    title.Add(HLine(below, 0, 6.085, ruleWidth));
    for (const auto& [name, x, w, alignment] : labels)
        title.Add(Label(name, x, labelY, w, labelHeight, 10, alignment));
}

// A group breaking on a hidden data text, closed by a rule.
void BreakGroup(report::Report& child, const char* field, const char* rule, double ruleWeight) {
    report::Group group;
    group.field = field;  // the breaking component's user name; a copy breaks on its bound field
    group.keepTogether = true;
    group.header = report::Band(report::BandKind::GroupHeader, kTableRow);
    // The header exists only to hold the break text; hidden, it keeps that value from printing
    // above every group.
    group.header.visible = false;
    group.header.Add(Data(Db::Text, field, 0, 168.011, kTableRow));
    group.footer = report::Band(report::BandKind::GroupFooter, 1.058);
    group.footer.Add(HLine(rule, 0, 0, 168.011, ruleWeight));
    // The group is complete before it is moved into the child; the local must not be used after
    // this.
    child.groups.push_back(std::move(group));
}

}  // namespace

// Builds one sub-report per block, each with its own child report. The references that Template
// returns stay usable because the sub-report element in the kit's detail band holds the child. The
// blocks do not depend on each other, but ApplyFonts has to follow them all.
TModule_KPZ::TModule_KPZ(TModuleRegistry& registry) : TCustomPrintModule(registry) {
    report::Report& r = *FReport;
    r.name = "KPZ";

    // A narrow mark at 4 mm and its text from 8 to 167 mm, inside the 168 mm template. Only the
    // text stretches, so a long one grows downwards beside its mark.
    Rows(Template(r, "SubReport_Hinweise", "ChildReport_Hinweise"), kRow, 1,
         {{Db::Text, "Hinweise_F1", 4, 2}, {Db::Memo, "Hinweise_F2", 8, 159, L, true}});

    // Eight columns that end at 136 mm. The right-aligned F4 ends at 90.081 and the left-aligned
    // F5 starts at 91, so the two read as a pair less than 1 mm apart; F7 and F8 are set the same
    // way, from 108 to 123 and from 124.
    Rows(Template(r, "SubReport_Eingaben", "ChildReport_Eingaben"), kRow, 1,
         {{Db::Rich, "Eingaben_F1", 0, 50, L, true, true},
          {Db::Rich, "Eingaben_F2", 50, 20},
          {Db::Text, "Eingaben_F3", 70, 5, C},
          {Db::Text, "Eingaben_F4", 75, 15.081, R},
          {Db::Text, "Eingaben_F5", 91, 12},
          {Db::Text, "Eingaben_F6", 103, 5.027, C},
          {Db::Text, "Eingaben_F7", 108, 15, R},
          {Db::Text, "Eingaben_F8", 124, 12}});

    // Lines up with the block above: the centred F3 and F5 stand at 70 and 103 mm like F3 and F6
    // there. F4 takes the room of F4 and F5 there (74.877 to 102.394), and F6 that of F7 and F8
    // (107.95 to 135.996). Move the columns of both blocks together.
    Rows(Template(r, "SubReport_EingabenOhneEinheit", "ChildReport_EingabenOhneEinheit"), kRow, 1,
         {{Db::Rich, "EingabenOhneEinheit_F1", 0, 50, L, true, true},
          {Db::Rich, "EingabenOhneEinheit_F2", 50, 20},
          {Db::Text, "EingabenOhneEinheit_F3", 70, 5, C},
          {Db::Text, "EingabenOhneEinheit_F4", 74.877, 27.517, R},
          {Db::Text, "EingabenOhneEinheit_F5", 103, 5.027, C},
          {Db::Text, "EingabenOhneEinheit_F6", 107.95, 28.046, R}});

    // Two columns only: F1 keeps the designed row height, while F2 wraps and stretches from 50 to
    // 150.013 mm.
    Rows(Template(r, "SubReport_EingabenZweispaltig", "ChildReport_EingabenZweispaltig"), kRow, 1,
         {{Db::Rich, "EingabenZweispaltig_F1", 0, 50},
          {Db::Memo, "EingabenZweispaltig_F2", 50, 100.013, L, true}});

    // The band is just higher than the 100 mm image. The image starts empty and keeps its
    // proportions, so a picture of another shape is centred in the frame instead of distorted.
    report::Band& picture = Template(r, "SubReport_Bild", "ChildReport_Bild").Detail(100.013);
    report::Element image = report::MakeImage("Bild_I1", QRectF(0.265, 0, 168, 100), QImage());
    image.alignment = C;
    image.keepAspect = true;
    picture.Add(std::move(image));

    Rows(Template(r, "SubReport_Leisten", "ChildReport_Leisten"), kRow, 1,
         {{Db::Memo, "Leisten_F1", 0, 160, L, true}});

    // The empty column list yields a band with its height and 2 mm gap but no texts; the single
    // justified text is added afterwards. As a Memo it wraps, and it stretches with its content.
    report::Band& text = Rows(Template(r, "SubReport_Text", "ChildReport_Text"), kRow, 2, {});
    report::Element running = Data(Db::Memo, "Text_F1", 0, 168, kRow, Alignment::Justify, true);
    text.Add(std::move(running));

    {
        // Unlike the tables further down, this one has vertical rules between its columns, so its
        // title is put together here and not by Heading. Title, rows and summary have to agree on
        // the column edges.
        report::Report& t = Template(r, "SubReport_TabelleAussparungen", "ChildReport_TabelleAussparungen");
        report::Band& title = t.Title(7.144);
        // thX, thW and thNames are read with the same index, and the loop below runs to a fixed 6.
        // A new column needs an entry in all three and a higher bound.
        const double thX[] = {0, 20.108, 42.069, 72, 102, 132};
        const double thW[] = {20.108, 22, 29.898, 30, 29.898, 29.898};
        const char* thNames[] = {"TabelleAussparungen_TH1", "TabelleAussparungen_TH2",
                                 "TabelleAussparungen_TH3", "TabelleAussparungen_TH4",
                                 "TabelleAussparungen_TH5", "TabelleAussparungen_TH6"};
        // The first two headings sit slightly lower than the rest: heading 2 (i = 1) stands at x =
        // 20.108, y = 0.6, heading 3 (i = 2) at x = 42.069, y = 0.529.
        for (int i = 0; i < 6; ++i)
            title.Add(Label(thNames[i], thX[i], i < 2 ? 0.6 : 0.529, thW[i], kTableRow, 10, C));
        title.Add(HLine("Line4", 0, 0, 161.925));
        title.Add(HLine("TabelleBerechnung_L1", 0, 6.085, 161.925));
        title.Add(HLine("Line2", 0, 0, 120.121));
        // A rule at each column's left edge and one closing the right side. They run the full
        // 7.144 mm of the title so that they meet the row rules below without a break.
        const std::pair<const char*, double> titleRules[] = {{"Line3", 0},
                                                             {"TabelleBerechnung_L2", 20.108},
                                                             {"TabelleBerechnung_L4", 42.069},
                                                             {"L6", 71.967},
                                                             {"L8", 102.129},
                                                             {"TabelleBerechnung_L10", 132.027},
                                                             {"TabelleBerechnung_L12", 162}};
        for (const auto& [name, x] : titleRules) title.Add(VLine(name, x, 0, 7.144));

        // The bottom offset is 0, where the other tables use 2: any gap between rows would
        // interrupt the vertical rules.
        report::Band& rows = Rows(t, kTableRow, 0,
                                  {{Db::Rich, "TabelleAussparungen_F1", 0, 20.108, L, true},
                                   {Db::Rich, "TabelleAussparungen_F2", 20.108, 22, L, true},
                                   {Db::Rich, "TabelleAussparungen_F3", 42.069, 29, L, true},
                                   {Db::Rich, "TabelleAussparungen_F4", 71.967, 29, L, true},
                                   {Db::Rich, "TabelleAussparungen_F5", 102.129, 29, L, true},
                                   {Db::Rich, "TabelleAussparungen_F6", 132.027, 29, L, true}});
        // The row's share of the vertical rules, as high as the designed row. Shift an edge here
        // and in titleRules together, or the lines no longer meet.
        const std::pair<const char*, double> rowRules[] = {{"Line1", 0},
                                                           {"TabelleBerechnung_L3", 20.108},
                                                           {"TabelleBerechnung_L5", 42.069},
                                                           {"TabelleBerechnung_L7", 71.967},
                                                           {"TabelleBerechnung_L9", 102.129},
                                                           {"TabelleBerechnung_L11", 132.027},
                                                           {"TabelleBerechnung_L13", 161.925}};
        for (const auto& [name, x] : rowRules) rows.Add(VLine(name, x, 0, kTableRow));
        // The rule that closes the table sits in the summary, so it prints once after the last row
        // and not under each one.
        t.Summary(1.058).Add(HLine("Line6", 0, 0, 161.925));
        // These five elements get component names with a pp prefix, such as ppLine1 for Line1;
        // this table has no Line5.
        for (const char* line : {"Line1", "Line2", "Line3", "Line4", "Line6"})
            NameComponent(line, std::string("pp") + line);
    }

    {
        report::Report& t = Template(r, "SubReport_TabelleAusschreibung", "ChildReport_TabelleAusschreibung");
        // Labels start at 0.5 mm and are 5.556 mm high, so they end at 6.056, just above the lower
        // rule at 6.085.
        Heading(t.Title(7.144), "TabelleAusschreibung_L1", "TabelleAusschreibung_L2", 168, 0.5, 5.556,
                {{"TabelleAusschreibung_TH1", 0, 20.108, C},
                 {"TabelleAusschreibung_TH2", 20.108, 29.898, C},
                 {"TabelleAusschreibung_TH3", 50.006, 118.004, L}});
        // Column edges repeat those of the heading (0, 20.108 and 50.006 mm). Only the last text
        // wraps and stretches.
        Rows(t, kTableRow, 2,
             {{Db::Text, "TabelleAusschreibung_F1", 0, 20.108, C},
              {Db::Text, "TabelleAusschreibung_F2", 20.108, 29.898, C},
              {Db::Memo, "TabelleAusschreibung_F3", 50.006, 118, L, true}});
        // The rule weight is in points: 0.3 pt becomes 0.3 * 25.4 / 72, about 0.106 mm.
        BreakGroup(t, "TabelleAusschreibung_H1", "TabelleAusschreibung_L3", 0.3);
    }

    {
        report::Report& t =
            Template(r, "SubReport_TabelleStuecklisteEinzeln", "ChildReport_TabelleStuecklisteEinzeln");
        Heading(t.Title(7.144), "TabelleStuecklisteEinzeln_L1", "TabelleStuecklisteEinzeln_L2", 168, 0.5,
                5.556,
                {{"TabelleStuecklisteEinzeln_TH1", 0, 10, C},
                 {"TabelleStuecklisteEinzeln_TH2", 10, 35, L},
                 {"TabelleStuecklisteEinzeln_TH3", 45, 20.108, C},
                 {"TabelleStuecklisteEinzeln_TH4", 65, 25, C},
                 {"TabelleStuecklisteEinzeln_TH5", 90, 78, L}});
        // The columns join almost exactly: F2 runs from 10.054 to 44.979, where F3 begins, and F4
        // ends at 89.959, where F5 begins. The heading uses rounded positions (10, 45, 65, 90), so
        // a change of width has to be made in both lists.
        Rows(t, kTableRow, 2,
             {{Db::Text, "TabelleStuecklisteEinzeln_F1", 0, 10, C},
              {Db::Memo, "TabelleStuecklisteEinzeln_F2", 10.054, 34.925, L, true},
              {Db::Text, "TabelleStuecklisteEinzeln_F3", 44.979, 20.108, C},
              {Db::Text, "TabelleStuecklisteEinzeln_F4", 65.088, 24.871, C},
              {Db::Memo, "TabelleStuecklisteEinzeln_F5", 89.959, 78.052, L, true}});
        BreakGroup(t, "TabelleStuecklisteEinzeln_H1", "TabelleStuecklisteEinzeln_L3", 0.3);
    }

    {
        report::Report& t =
            Template(r, "SubReport_TabelleStuecklisteMenge", "ChildReport_TabelleStuecklisteMenge");
        Heading(t.Title(7.144), "TabelleStuecklisteMenge_L1", "TabelleStuecklisteMenge_L2", 168, 0.5, 5.556,
                {{"TabelleStuecklisteMenge_TH1", 0, 25, C}, {"TabelleStuecklisteMenge_TH2", 25, 143.14, L}});
        // The two columns end at 24.871 + 143.14 = 168.011 mm, the width of the rule that
        // BreakGroup draws.
        Rows(t, kTableRow, 2,
             {{Db::Text, "TabelleStuecklisteMenge_F1", 0, 24.871, C},
              {Db::Memo, "TabelleStuecklisteMenge_F2", 24.871, 143.14, L, true}});
        // At 0.4 pt (about 0.141 mm) this closing rule is a little heavier than the 0.3 pt of the
        // two tables before it.
        BreakGroup(t, "TabelleStuecklisteMenge_H1", "TabelleStuecklisteMenge_L3", 0.4);
    }

    // F1, F5 and F6 both stretch and reprint on overflow; the short texts between them stay at the
    // designed height and print once.
    Rows(Template(r, "SubReport_ErgebnisuebersichtSIA", "ChildReport_ErgebnisuebersichtSIA"), kRow, 1,
         {{Db::Rich, "ErgebnisuebersichtSIA_F1", 0, 90, L, true, true},
          {Db::Rich, "ErgebnisuebersichtSIA_F2", 89.959, 10.054},
          {Db::Text, "ErgebnisuebersichtSIA_F3", 100.013, 5.027, C},
          {Db::Rich, "ErgebnisuebersichtSIA_F4", 105, 18},
          {Db::Rich, "ErgebnisuebersichtSIA_F5", 124, 15.081, L, true, true},
          {Db::Rich, "ErgebnisuebersichtSIA_F6", 139, 29.104, L, true, true}});

    // Kept together through the third Template argument. Only F1 stretches; the others pass false,
    // true to reprint without stretching.
    Rows(Template(r, "SubReport_ErgebnisuebersichtEC", "ChildReport_ErgebnisuebersichtEC", true), kRow, 1,
         {{Db::Rich, "ErgebnisuebersichtEC_F1", 0, 20, L, true},
          {Db::Rich, "ErgebnisuebersichtEC_F2", 20, 5.027, L, false, true},
          {Db::Rich, "ErgebnisuebersichtEC_F3", 24.871, 143, L, false, true},
          {Db::Rich, "ErgebnisuebersichtEC_F4", 100, 68, L, false, true}});

    // Same column positions and flags as the EC block above, but a list of its own: an adjustment
    // to one does not reach the other.
    Rows(Template(r, "SubReport_DurchstanznachweisSIA262_2013", "ChildReport_DurchstanznachweisSIA262_2013",
                  true),
         kRow, 1,
         {{Db::Rich, "DurchstanznachweisSIA262_2013_F1", 0, 20, L, true},
          {Db::Rich, "DurchstanznachweisSIA262_2013_F2", 20, 5.027, L, false, true},
          {Db::Rich, "DurchstanznachweisSIA262_2013_F3", 24.871, 143, L, false, true},
          {Db::Rich, "DurchstanznachweisSIA262_2013_F4", 100, 68, L, false, true}});

    // The child's name does not follow the ChildReport_ pattern of the other blocks; the
    // sub-report's own name does. None of the seven texts stretches, and all of them reprint on
    // overflow.
    Rows(Template(r, "SubReport_Verbundnachweis", "ChildBracketLasten1", true), kRow, 1,
         {{Db::Rich, "Verbundnachweis_F1", 0, 80, L, false, true},
          {Db::Rich, "Verbundnachweis_F2", 80, 10.054, L, false, true},
          {Db::Rich, "Verbundnachweis_F3", 90, 5.027, L, false, true},
          {Db::Rich, "Verbundnachweis_F4", 94.986, 17.992, L, false, true},
          {Db::Rich, "Verbundnachweis_F5", 114, 15.081, L, false, true},
          {Db::Rich, "Verbundnachweis_F6", 129.911, 17.992, L, false, true},
          {Db::Rich, "Verbundnachweis_F7", 148.961, 15.081, L, false, true}});

    // Comes after the last template so that the 10 pt size reaches the texts of every block.
    ApplyFonts(10);
}

}  // namespace drukkor
