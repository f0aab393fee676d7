// The print run's plan: which document shows, the section builders the short and long report call
// (in order) per product mode and position kind, what prints without a governing load position, the
// header and footer, the two listings, and that a second run gives the same pages.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "ChannelLoads.h"
#include "Layout.h"
#include "Metafile.h"
#include "ProgramVersion.h"
#include "RegistryHelper.h"
#include "ReportTestSupport.h"
#include "TextLayout.h"

namespace report_plan_test {

namespace {

// The bolt goes by its size here, so that the bolt pairs below read as M10 against M12.
const char* const kScrewM10GUID = kReportBoltGUID;

using Trace = std::vector<std::string>;

// One combination of product mode, position kind, report type and seismic option, with the plan
// expected for it. The builders are the complete list in call order; shown and hidden are samples,
// and a part named in neither is not checked.
struct PlanCase {
    const char* name;
    TProductMode mode;
    TChannelPosition where;
    TReportType type;
    TSeismicType seismic;
    Trace builders;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

// Sets up one position, plans the report without laying out pages, and reads the plan back from
// the module: the trace of section builders and the visibility of the parts.
TEST_P(PlanTest, SectionBuildersAndVisibleParts) {
    const PlanCase& c = GetParam();
    TReportFixture f(c.mode);
    f.position->Geometry().SetChannelPosition(c.where);
    f.position->Loads().SetSeismicType(c.seismic);
    f.AddLoadPosition();
    TdataModulReport& m = *f.module;
    m.SetReportType(c.type);
    // The seismic tables show only with the supervisor switch on.
    TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", true, "Seismic");
    // The report type, the position and the supervisor switch have to be set by now, because the
    // trace and the visibilities read below are the outcome of this call.
    m.BeforePrint();
    // The whole list is compared, so a builder that is missing, called twice or called out of turn
    // fails the case.
    EXPECT_EQ(m.SectionTrace(), c.builders);
    for (const std::string& part : c.shown) EXPECT_TRUE(m.Visible(part)) << part;
    for (const std::string& part : c.hidden) EXPECT_FALSE(m.Visible(part)) << part;
    // Holds for each case because all of them are short or long reports; the two listings must
    // stay hidden beside the calculation.
    EXPECT_TRUE(m.Visible("SubStatik"));
    EXPECT_FALSE(m.Visible("ppSubStueckliste"));
    EXPECT_FALSE(m.Visible("ppSubAusschreibungstext"));
}

// The cases show what each choice adds. A long report calls FillAnkerlasten and FillNachweiseLang
// where a short one calls FillNachweiseKurz. For a channel, options B and D add FillSeismicLasten,
// and D adds FillLastenTotal as well. A bracket calls FillBracketSeismicLasten even with seiNone,
// and its short form has a builder of its own for Europe and for the imperial mode.
// FillZusammenfassung comes last throughout.
INSTANTIATE_TEST_SUITE_P(
    Report, PlanTest,
    ::testing::ValuesIn(std::vector<PlanCase>{
        {"europe_channel_short",
         pmEurope,
         cpDecke,
         rtKurz,
         seiNone,
         {"FillEingabedaten", "FillLasten", "FillNachweiseKurz", "FillZusammenfassung"},
         {"SubLasten", "SubLastpunkte", "SubNachweiseKurz", "SubNEingabedaten"},
         {"SubBracketLasten", "SubBracketEingabe", "SubBracket2DGrafik", "SubSeismicLasten",
          "SubLastenTotal"}},
        {"europe_channel_long",
         pmEurope,
         cpWand,
         rtLang,
         seiNone,
         {"FillEingabedaten", "FillLasten", "FillAnkerlasten", "FillNachweiseLang", "FillZusammenfassung"},
         {"SubLasten", "SubNAnkerlasten", "SubNachweise"},
         {"SubNachweiseKurz", "SubBracketLasten"}},
        {"imperial_channel_short_option_B",
         pmUSA_imperial,
         cpDecke,
         rtKurz,
         seiOptionB,
         {"FillEingabedaten", "FillLasten", "FillSeismicLasten", "FillNachweiseKurz", "FillZusammenfassung"},
         {"SubLasten", "SubSeismicLasten"},
         {"SubLastenTotal"}},
        {"metric_channel_long_option_D",
         pmUSA_metric,
         cpBoden,
         rtLang,
         seiOptionD,
         {"FillEingabedaten", "FillLasten", "FillSeismicLasten", "FillLastenTotal", "FillAnkerlasten",
          "FillNachweiseLang", "FillZusammenfassung"},
         {"SubLasten", "SubSeismicLasten", "SubLastenTotal"},
         {"SubNachweiseKurz"}},
        {"europe_bracket_short",
         pmEurope,
         cpGeneralBracket,
         rtKurz,
         seiNone,
         {"FillEingabedaten", "FillBracketKurzEU", "FillBracketLasten", "FillBracketSeismicLasten",
          "FillNachweiseKurz", "FillZusammenfassung"},
         {"SubBracketLasten", "SubBracketLastpunkte"},
         {"SubBracketEingabe", "SubBracket2DGrafik", "SubBracketLastpunkteGrafik", "SubBracketEinwirkung",
          "SubLasten", "SubBracketLastenTotal"}},
        {"imperial_bracket_short",
         pmUSA_imperial,
         cpTopOfSlabBracket,
         rtKurz,
         seiNone,
         {"FillEingabedaten", "FillBracketKurzUSImperial", "FillBracketLasten", "FillBracketSeismicLasten",
          "FillNachweiseKurz", "FillZusammenfassung"},
         {"SubBracketLasten"},
         {"SubBracketEingabe", "SubBracket2DGrafik"}},
        {"metric_bracket_long_option_D",
         pmUSA_metric,
         cpFrontFaceBracket,
         rtLang,
         seiOptionD,
         {"FillEingabedaten", "FillBracketEingabe", "FillBracketSchrauben", "FillBracketEinwirkung",
          "FillBracketLasten", "FillBracketSeismicLasten", "FillBracketLastenTotal", "FillAnkerlasten",
          "FillNachweiseLang", "FillZusammenfassung"},
         {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik", "SubBracketEinwirkung",
          "SubBracketLastpunkte", "SubBracketLastpunkteGrafik", "SubBracketLasten", "SubBracketLastenTotal"},
         {"SubLastpunkte", "SubLasten", "SubNachweiseKurz"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, WithoutGoverningLoadPositionOnlyTheSummaryPrints) {
    for (TReportType type : {rtKurz, rtLang}) {
        // A new fixture for each type, without AddLoadPosition, so the position has no result to
        // choose a governing load position from.
        TReportFixture f;
        TdataModulReport& m = *f.module;
        m.SetReportType(type);
        m.BeforePrint();  // the position has no result
        EXPECT_EQ(m.Context().governing, nullptr);
        // The summary builder still runs, so the report is not empty; the input data, loads and
        // proofs are not built at all.
        EXPECT_EQ(m.SectionTrace(), Trace{"FillZusammenfassung"});
        EXPECT_TRUE(m.Visible("SubNZusammenfassung"));
        for (const char* part : {"SubNEingabedaten", "SubEingabeImages", "SubNAnkerlasten", "SubNachweise",
                                 "SubNachweiseKurz", "SubBracketLasten", "SubBracketEinwirkung", "PageBreak"})
            EXPECT_FALSE(m.Visible(part)) << part;
        // No footnote either.
        m.EndFirstPass();
        EXPECT_EQ(m.Text("SubLasten_M1"), "");
    }
    // A channel missing from the catalogue is the same.
    TReportFixture g;
    g.AddLoadPosition();
    // Channel and result get the same unknown rail, so the two still agree with each other and it
    // is the missing catalogue entry that stops the sections.
    g.position->Channel().SetTyp("{00000000-0000-0000-0000-000000000000}");
    g.position->Results().Items(0)->SetRailGUID("{00000000-0000-0000-0000-000000000000}");
    g.Update();
    g.module->SetReportType(rtKurz);
    g.module->BeforePrint();
    EXPECT_EQ(g.module->SectionTrace(), Trace{"FillZusammenfassung"});
}

// A report prints the result calculated with the bolt the channel names, or nothing: the proofs
// of another bolt, or of none, would print under that bolt's name.
struct BoltPairCase {
    const char* name;
    // An empty text stands for no bolt, on either side.
    const char* named;       // the channel's bolt
    const char* calculated;  // the result's
    bool printed;
};

class BoltPair : public ::testing::TestWithParam<BoltPairCase> {};

// Checks the rule in two places: in ReportedResult, which picks the result of a position, and in
// the module, whose governing load position must follow the same choice for the short and the long
// report.
TEST_P(BoltPair, OnlyTheNamedBoltsResultPrints) {
    const BoltPairCase& c = GetParam();
    TReportFixture f;
    // Has to come first: the result that Items(0) reaches below exists only once a load position
    // has been added.
    f.AddLoadPosition();
    f.position->Channel().SetScrew(c.named);
    f.position->Results().Items(0)->SetScrewGUID(c.calculated);
    // The position and its result were changed directly, after the fixture had set them up, so the
    // fixture is brought up to date before anything is read.
    f.Update();
    EXPECT_EQ(ReportedResult(*f.position) != nullptr, c.printed);
    for (TReportType type : {rtKurz, rtLang}) {
        f.module->SetReportType(type);
        f.module->BeforePrint();
        EXPECT_EQ(f.module->Context().governing != nullptr, c.printed) << type;
        // Refusing the result leaves the same plan as having none: the summary alone.
        if (!c.printed) EXPECT_EQ(f.module->SectionTrace(), Trace{"FillZusammenfassung"}) << type;
    }
}

constexpr const char* kScrewM12GUID = "{CF19F143-440C-551B-98B6-06131127CFDD}";

// Printed is true exactly where the two bolts are equal, and two empty ones count as equal. A bolt
// on one side alone is a mismatch whichever side it is on.
INSTANTIATE_TEST_SUITE_P(Report, BoltPair,
                         ::testing::ValuesIn(std::vector<BoltPairCase>{
                             {"the_named_bolt", kScrewM10GUID, kScrewM10GUID, true},
                             {"no_bolt_named_none_calculated", "", "", true},
                             {"another_bolt", kScrewM10GUID, kScrewM12GUID, false},
                             {"named_but_calculated_without", kScrewM10GUID, "", false},
                             {"calculated_with_one_none_named", "", kScrewM10GUID, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// One module goes through all four types in turn, so each plan must also hide what the previous
// one showed: after the parts list, the tender texts have to switch ppSubStueckliste off again.
TEST(Report, OneDocumentPerReportType) {
    TReportFixture f;
    TdataModulReport& m = *f.module;
    const struct {
        TReportType type;
        const char* shown;
    } cases[] = {{rtStueckliste, "ppSubStueckliste"},
                 {rtAuschreibungstexte, "ppSubAusschreibungstext"},
                 {rtKurz, "SubStatik"},
                 {rtLang, "SubStatik"}};
    // The short and the long report share one document, SubStatik; what differs between them is
    // the sections inside it.
    for (const auto& c : cases) {
        m.SetReportType(c.type);
        m.BeforePrint();
        for (const char* doc : {"ppSubStueckliste", "ppSubAusschreibungstext", "SubStatik"})
            EXPECT_EQ(m.Visible(doc), std::string(doc) == c.shown) << c.shown << " " << doc;
    }
}

// ---- header and footer -------------------------------------------------------------------------------

TEST(Report, HeaderAndFooterTexts) {
    // The captions read as "text" and their number, so these checks pin which text is used and
    // where the value goes, not the wording of a language.
    TReportFixture f;
    // Braces open and close groups in RTF. The name must come through unchanged, with its braces,
    // in the plain header line.
    f.project.SetBauvorhaben("Bridge {A}");
    f.project.SetBauteil("Pier 3");
    f.project.SetBearbeiter("J. Smith");
    TdataModulReport& m = *f.module;
    m.SetReportType(rtStueckliste);
    m.BeforePrint();
    EXPECT_EQ(m.Text("pplblBauvorhaben"), "text 1653: Bridge {A}");
    EXPECT_EQ(m.Text("pplblBauteil"), "text 1657: Pier 3");
    EXPECT_EQ(m.Text("pplblPosition"), "text 1654: P1");
    // The start of the line alone is compared, since what follows the caption depends on the day
    // of the run.
    EXPECT_EQ(m.Text("pplblDatum").rfind("text 1658: ", 0), 0u);
    // Without an address only the responsible person.
    EXPECT_EQ(m.Text("ppMemoFirma"), "text 1659: J. Smith");
    // The address is entered after the first plan; the header texts are made in BeforePrint, so it
    // has to run again before the address can appear. It then goes on a line of its own above the
    // responsible person.
    f.project.SetAnschrift("Main Street 1");
    m.BeforePrint();
    EXPECT_EQ(m.Text("ppMemoFirma"), "Main Street 1\ntext 1659: J. Smith");
    EXPECT_EQ(m.Text("pplblFooter1"), "text 1265");
    EXPECT_EQ(m.Text("pplblFooter4"), "text 1268");
    EXPECT_EQ(PlainOf(m.Text("pplblFooter5")), "text 1163");
    // This footer is rich text, unlike its neighbours: PlainOf gives its wording, and \fs13 is its
    // size in RTF half points, that is 6.5 pt.
    EXPECT_NE(m.Text("pplblFooter5").find("\\fs13"), std::string::npos);
    // Put together from the program's own version text, so the expectation moves along with the
    // version.
    EXPECT_EQ(m.Text("pplblFooter6"), "text 1655 " + GetFileVersionString());
    EXPECT_EQ(m.PageNumberText(2, 5), "text 1252 2 text 1253 5");
}

// Turns the text into RTF and parses it back into spans, so the check is on how the sign will be
// set and not on the exact RTF commands.
TEST(Report, RegisteredSignIsRaised) {
    const std::string raised = TdataModulReport::RaiseRegistered("VANDREK\u00AE anchor channels\u00AE");
    const auto paragraphs = report::ParseRichText(QString::fromStdString(raised), report::TextStyle{});
    ASSERT_EQ(paragraphs.size(), 1u);
    std::string plain;
    int raisedMarks = 0;
    for (const report::RichSpan& span : paragraphs[0].spans) {
        plain += span.text.toStdString();
        // A sign counts when it forms a span of its own and is raised. Had it stayed in one span
        // with the letters, that span would fall into the other branch and the count would end
        // below 2.
        if (span.text == QString::fromUtf8("\u00AE"))
            raisedMarks += span.raiseHalfPoints > 0 ? 1 : 0;
        else
            EXPECT_EQ(span.raiseHalfPoints, 0);
    }
    // The spans joined again must give the text that went in: raising a sign may split the text
    // but not lose or repeat a character.
    EXPECT_EQ(plain, "VANDREK\u00AE anchor channels\u00AE");
    EXPECT_EQ(raisedMarks, 2);
}

// ---- listings -----------------------------------------------------------------------------------------

struct ListingFixture : TReportFixture {
    // Three positions that differ in what a listing must work out: four channels with a pair load
    // (4 x 2 = 8 bolts), two brackets with three bolts each (2 x 3 = 6), and one channel with
    // neither bolt nor result. The tests below rely on these numbers and on the order P1, P2, P3.
    ListingFixture() {
        position->Channel().SetScrew(kScrewM10GUID);
        position->SetAnzahl(4);
        position->Loads().SetLoadType(ltPair);
        TPosition* second = project.Positions().NewPosition();
        second->Channel().SetTyp(kReportRailGUID);
        second->Channel().SetScrew(kScrewM10GUID);
        second->SetNumber("P2");
        second->SetAnzahl(2);
        second->Geometry().SetChannelPosition(cpGeneralBracket);
        second->Loads().SetLoadType(ltBracket);
        // The listings use how many bolts there are: three entries here make the 6 of the second
        // position.
        for (double x : {40.0, 120.0, 200.0}) second->Bracket().BracketScrewPositions()->NewItem()->Setx(x);
        TPosition* third = project.Positions().NewPosition();
        third->Channel().SetTyp(kReportRailGUID);
        third->SetNumber("P3");
        third->SetAnzahl(1);  // no bolt, never calculated
        // P1 and P2 calculated with their channel and bolt
        for (TPosition* calculated : {position, second}) {
            // The result carries the rail and the bolt its channel names. With another bolt it
            // would not count as the position's result, and the position would be listed as never
            // calculated.
            TResult* result = calculated->Results().NewResult();
            result->SetRailGUID(calculated->Channel().Typ());
            result->SetScrewGUID(calculated->Channel().Screw());
            result->Laststellungslist().NewLaststellungEU();
        }
        // Comes after the last position and result, so that the module sees all three.
        Update();
    }
};

// Reads the rows back as the printed report does, through the pipeline's fields, so both the
// filling of the table and the mapping of field names to columns are checked.
TEST(Report, PartsListOneRowPerPosition) {
    ListingFixture f;
    TdataModulReport& m = *f.module;
    m.SetReportType(rtStueckliste);
    m.BeforePrint();
    ASSERT_EQ(m.Rows(TReportTable::PartsList).size(), 3u);
    EXPECT_EQ(m.Pipeline("ppJITPipeStueckliste")->RecordCount(), 3);
    // The record counts from 0 while the item number it prints counts from 1: record 0 shows "1"
    // and record 2 shows "3".
    const auto v = [&](int record, const char* field) {
        return m.FieldValue(*m.Pipeline("ppJITPipeStueckliste"), record, field).toString().toStdString();
    };
    EXPECT_EQ(v(0, "ppFieldMatpos"), "1");
    EXPECT_EQ(v(2, "ppFieldMatpos"), "3");
    EXPECT_EQ(v(0, "ppFieldAnzahl"), "4");
    EXPECT_EQ(v(0, "ppFieldAnzahl2"), "8");  // 4 channels with a pair load: 8 bolts
    // The description comes from the catalogue, so the test asks only that there is one.
    EXPECT_FALSE(v(0, "ppFieldSchraube").empty());
    EXPECT_EQ(v(0, "ppFieldPosition"), "P1");
    EXPECT_EQ(v(1, "ppFieldAnzahl"), "2");
    EXPECT_EQ(v(1, "ppFieldAnzahl2"), "6");  // 2 brackets with three bolts each
    EXPECT_EQ(v(2, "ppFieldSchraube"), "");
    // Without a bolt the quantity stays blank as well; it is not printed as 0.
    EXPECT_EQ(v(2, "ppFieldAnzahl2"), "");
    // the position never calculated is listed with a word that says so
    EXPECT_EQ(v(1, "ppFieldPosition"), "P2");
    EXPECT_EQ(v(2, "ppFieldPosition"), "P3 (text 29003710)");
    EXPECT_FALSE(v(0, "ppFieldSchiene").empty());
    EXPECT_EQ(PlainOf(m.Text("pplblStueckliste")), "text 1374");
    EXPECT_EQ(m.Text("pplblStkSchraube"), "text 1009");
}

// Unlike the parts list, the tender texts give the bolt a row of its own after its channel, so
// three positions make 2 + 2 + 1 = 5 rows.
TEST(Report, TenderTextsChannelAndBoltRows) {
    ListingFixture f;
    TdataModulReport& m = *f.module;
    m.SetReportType(rtAuschreibungstexte);
    m.BeforePrint();
    // P1 channel and bolt, P2 channel and bolt (two brackets of three bolts), P3 channel only.
    ASSERT_EQ(m.Rows(TReportTable::PartsList).size(), 5u);
    EXPECT_EQ(m.Pipeline("ppJITPipeStueckliste")->RecordCount(), 5);
    // Master holds the quantity of the row: 4 channels then their 8 bolts, 2 channels then their 6
    // bolts, and 1 channel alone.
    EXPECT_EQ(m.Rows(TReportTable::PartsList)[0].Master, 4);
    EXPECT_EQ(m.Rows(TReportTable::PartsList)[1].Master, 8);
    EXPECT_EQ(m.Rows(TReportTable::PartsList)[2].Master, 2);
    EXPECT_EQ(m.Rows(TReportTable::PartsList)[3].Master, 6);
    EXPECT_EQ(m.Rows(TReportTable::PartsList)[4].Master, 1);
    for (const TPipeRecord& r : m.Rows(TReportTable::PartsList)) {
        EXPECT_EQ(r.Detail, 0);
        // Each row's text is a complete RTF document from its first character on, which is why the
        // checks on wording go through PlainOf.
        EXPECT_EQ(r.s1.rfind("{\\rtf1", 0), 0u);
    }
    // The bolt's lines stay lines.
    EXPECT_NE(PlainOf(m.Rows(TReportTable::PartsList)[1].s1).find('\n'), std::string::npos);
    EXPECT_EQ(PlainOf(m.Text("pplblAusschreibungstext")), "text 1269");
    const auto v = [&](int record, const char* field) {
        return m.FieldValue(*m.Pipeline("ppJITPipeStueckliste"), record, field).toString().toStdString();
    };
    // The item number counts rows, not positions: the channel of the third position is item 5
    // here, where the parts list has it as item 3.
    EXPECT_EQ(v(4, "ppFieldMatpos"), "5");
}

// The same two documents in a US mode take titles 1723 and 1724 in place of 1269 and 1374, which
// the tests above find in the fixture's default mode.
TEST(Report, UsListingsUseTheirOwnTitles) {
    TReportFixture f(pmUSA_metric);
    TdataModulReport& m = *f.module;
    m.SetReportType(rtAuschreibungstexte);
    m.BeforePrint();
    EXPECT_EQ(PlainOf(m.Text("pplblAusschreibungstext")), "text 1723");
    m.SetReportType(rtStueckliste);
    m.BeforePrint();
    EXPECT_EQ(PlainOf(m.Text("pplblStueckliste")), "text 1724");
}

// ---- whole runs -----------------------------------------------------------------------------------------

TEST(Report, SecondRunGivesTheSamePages) {
    // Covers all four report types, since listings and calculations fill different tables and
    // leave different state behind in the module.
    for (TReportType type : {rtStueckliste, rtAuschreibungstexte, rtKurz, rtLang}) {
        ListingFixture f;
        f.AddLoadPosition(3, 2);
        TdataModulReport& m = *f.module;
        m.SetReportType(type);
        // Both runs use the same module with nothing changed in between. Rows, texts or a chapter
        // count kept from the first run would show in the second, for instance as doubled rows or
        // as headings that go on counting.
        const report::Document first = m.Run();
        const int chapter = m.ChapterNumber();
        const report::Document second = m.Run();
        EXPECT_EQ(m.ChapterNumber(), chapter);
        // Two documents without pages would also be equal, so the comparison below means something
        // only with this check.
        EXPECT_FALSE(first.pages.empty());
        EXPECT_TRUE(first == second) << "report type " << int(type);
    }
}

// Run is called without BeforePrint and still gives a filled page, so it does the planning itself.
TEST(Report, PagesCarryHeaderAndPageNumbers) {
    ListingFixture f;
    TdataModulReport& m = *f.module;
    m.SetReportType(rtStueckliste);
    const report::Document doc = m.Run();
    ASSERT_EQ(doc.pages.size(), 1u);
    // The page size is in millimetres: A4 upright.
    EXPECT_DOUBLE_EQ(doc.pages[0].size.width(), 210.0);
    EXPECT_DOUBLE_EQ(doc.pages[0].size.height(), 297.0);
    const std::string text = DocumentText(doc);
    EXPECT_NE(text.find("text 1653: "), std::string::npos) << text;
    // The line holds the page and the number of pages, and the latter is known only once the whole
    // document has been laid out.
    EXPECT_NE(text.find("text 1252 1 text 1253 1"), std::string::npos) << text;
    EXPECT_NE(text.find("P3"), std::string::npos) << text;
}

}  // namespace

namespace {

// A table without rows prints none of its bands and leaves no gap: the page is the same as with
// the table left out.
TEST(Report, EmptyTableLeavesNoGap) {
    // Plans a real report first and then fills two load tables by hand, one with a row and one
    // without, to compare the layout with the empty one shown and hidden.
    TReportFixture f(pmUSA_metric);
    f.AddLoadPosition(3, 2);
    TdataModulReport& m = *f.module;
    m.SetReportType(rtKurz);
    // Has to precede the changes by hand: planning decides the visibility of the sections itself
    // and would overrule them.
    m.BeforePrint();
    m.SetRecordCount(TComputedTable::DesignLoads, 2);
    TRowTable total = m.Table(TReportTable::TotalLoads);
    total.Add("1", "2", "3", "4", "5");
    total.Publish();
    m.SetText("SubLastenTotal_Headline", "Total loads");
    m.SetVisible("SubLastenTotal", true);
    TRowTable seismic = m.Table(TReportTable::SeismicLoads);
    // Cleared and then published, so that the report holds the table with no rows, whatever the
    // plan had put there.
    seismic.Clear();
    seismic.Publish();
    // The empty table is switched on deliberately: leaving out its bands and their height is then
    // up to the layout, not to the visibility.
    m.SetVisible("SubSeismicLasten", true);
    // Laid out directly from the module's report. Run would plan once more and undo the settings
    // made above.
    const report::Document withEmpty = report::LayoutReport(m.ppReportMain());
    m.SetVisible("SubSeismicLasten", false);
    const report::Document without = report::LayoutReport(m.ppReportMain());
    EXPECT_TRUE(withEmpty == without);
    // Makes sure that the filled table is on the compared pages; otherwise two pages lacking both
    // tables would pass as equal.
    EXPECT_NE(DocumentText(without).find("Total loads"), std::string::npos);
}

}  // namespace

namespace {

// The pictures the section plan asks for, with the size each request carries: three times the
// picture box in screen pixels.
TEST(Report, PictureRequestsPerPositionKind) {
    struct Request {
        TGrafikAnsicht view;
        QSize size;
    };
    // Millimetres to pixels at 96 per inch, rounded for the box first and tripled afterwards. For
    // 168 mm that is 634.96, so 635 and then 1905. The order matters: 60 mm gives 226.77, so 227
    // and 681, where tripling first would give 680.
    const auto px3 = [](double mm) { return 3 * static_cast<int>(std::nearbyint(mm * 96 / 25.4)); };
    const struct {
        TChannelPosition where;
        TReportType type;
        std::vector<TGrafikAnsicht> views;
    } cases[] = {
        {cpDecke, rtKurz, {gr3D}},
        {cpDecke, rtLang, {gr3D}},
        {cpGeneralBracket, rtKurz, {gr3D}},
        {cpGeneralBracket, rtLang, {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis}},
    };
    // Each case has its own fixture and list of requests, so nothing asked for in one case is
    // counted in the next.
    for (const auto& c : cases) {
        TReportFixture f;
        f.position->Geometry().SetChannelPosition(c.where);
        f.AddLoadPosition();
        TdataModulReport& m = *f.module;
        std::vector<Request> requests;
        // Stands in for the drawing: it records the view and the size and draws nothing. The
        // metafile already exists with its final size when the callback is called, so the drawing
        // has to fit the size it is given.
        m.SetDrawToMetafile([&](void* sender, TMetafile*& metafile, TGrafikAnsicht view) {
            EXPECT_EQ(sender, &m);
            ASSERT_NE(metafile, nullptr);
            requests.push_back({view, metafile->PixelSize()});
        });
        m.SetReportType(c.type);
        m.BeforePrint();
        // Stops the test on a mismatch, because the lines below use the requests and the expected
        // views by the same index.
        ASSERT_EQ(requests.size(), c.views.size()) << int(c.where) << " " << int(c.type);
        // The order counts too: the 3D picture is asked for first, then for a long bracket report
        // the view from above, the side view and the result.
        for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].view, c.views[i]);
        EXPECT_EQ(requests[0].size, QSize(px3(168), px3(90)));
        // Four requests occur only for the long bracket report. Its view from above and its result
        // picture have the same width but different heights, 100 and 60 mm.
        if (requests.size() == 4) {
            EXPECT_EQ(requests[1].size, QSize(px3(167.482), px3(100)));
            EXPECT_EQ(requests[3].size, QSize(px3(167.482), px3(60)));
        }
    }
}

// A picture box that gets no picture says why, in the text over its middle: the report was made
// without the drawing, or the drawing drew nothing. One that gets its picture says nothing.
struct PictureNoteCase {
    // The three states of the drawing with the note expected in each; an empty note means that the
    // box has its picture.
    const char* name;
    int drawing;  // 0 none bound, 1 bound but drawing nothing, 2 bound and drawing
    std::string note;
};

class PictureNoteTest : public ::testing::TestWithParam<PictureNoteCase> {};

TEST_P(PictureNoteTest, ABoxWithoutItsPictureSaysWhy) {
    const PictureNoteCase& c = GetParam();
    TReportFixture f;
    // A bracket in a long report is the case with all four picture boxes, so one plan covers each
    // of them.
    f.position->Geometry().SetChannelPosition(cpGeneralBracket);
    f.AddLoadPosition();
    TdataModulReport& m = *f.module;
    // The callback is bound and returns with the metafile untouched. The module must tell this
    // from having no callback, as the two notes differ.
    if (c.drawing == 1) m.SetDrawToMetafile([](void*, TMetafile*&, TGrafikAnsicht) {});
    if (c.drawing == 2)
        m.SetDrawToMetafile([](void*, TMetafile*& metafile, TGrafikAnsicht) {
            // The painter is a temporary and ends with this statement, so the painting is finished
            // before the metafile goes back to the module.
            QPainter(metafile).fillRect(QRect(QPoint(0, 0), metafile->PixelSize()), QColor(230, 236, 244));
        });
    m.SetReportType(rtLang);
    m.BeforePrint();
    for (const char* box :
         {"imgGeometrie", "ppBracket2DImageOben", "ppBracket2DImageSeite", "SubBracketLastpunkte_I1"}) {
        // The note is a text component of its own, named after its box with "_Hinweis" added.
        EXPECT_EQ(m.Text(std::string(box) + "_Hinweis"), c.note) << box;
        const QImage picture = m.PictureOf(box);
        // Even a box without a drawing holds an image, the pale frame, so a null picture is an
        // error in all three cases and would make the pixel below meaningless.
        ASSERT_FALSE(picture.isNull()) << box;
        // The drawing fills the box; an empty box is a pale frame.
        const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        // One pixel in the middle is enough to tell the two apart: the drawing covers the whole
        // area with its colour, while an empty box is nearly white there. The first two cases look
        // alike and differ by their note.
        EXPECT_EQ(middle, c.drawing == 2 ? QColor(230, 236, 244) : QColor(250, 250, 250)) << box;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureNoteTest,
                         ::testing::Values(PictureNoteCase{"no_drawing_bound", 0, "text 29001980"},
                                           PictureNoteCase{"drawing_draws_nothing", 1, "text 29001981"},
                                           PictureNoteCase{"drawing_draws", 2, ""}),
                         [](const ::testing::TestParamInfo<PictureNoteCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

namespace {

// An input row: a plain caption beside a rich value, both printed as they read.
TEST(Report, InputRowsPrintCaptionAndValue) {
    // Prints the input table by itself, so that the text found can only come from the one row
    // added here.
    TReportFixture f;
    TdataModulReport& m = *f.module;
    // The caption has characters beyond ASCII and must pass as plain text; the value has a
    // subscript and so carries RTF commands.
    m.AddEingabeRow("f\u2019ck \u2264 C50/60:", "C30/37 " + Utf8(TRTF::Sub(u"cube")));
    m.Table(TReportTable::InputData).Publish();
    report::Element* table = m.Component("SubEingabeDetail");
    ASSERT_NE(table, nullptr);
    // An empty report serves as the host, with the table as the only element of its detail band.
    report::Report host;
    host.Detail(0).Add(*table);
    const std::string text = DocumentText(report::LayoutReport(host));
    EXPECT_NE(text.find("f\u2019ck \u2264 C50/60:"), std::string::npos) << text;
    EXPECT_NE(text.find("C30/37"), std::string::npos) << text;
    // Fails when the value is printed as its RTF source instead of being interpreted.
    EXPECT_EQ(text.find("rtf"), std::string::npos) << text;
}

}  // namespace

}  // namespace report_plan_test
