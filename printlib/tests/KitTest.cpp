/*
 * Runs the print kits against a fresh TModuleRegistry and checks what they leave in the master
 * report. Most tests build a list of requests, hand it to a kit's CreatePipelines and read the
 * placed copies back from the elements of the master's detail band; the others look at the
 * templates, at band events or at values assigned directly to the master. Where a test needs real
 * text positions or an archive, the Qt application has to be started first. A return of 0 means
 * success throughout, not a number of copies.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "Kits.h"
#include "Layout.h"
#include "ModuleRegistry.h"
#include "PropertyKindsCompound.h"
#include "QtHost.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace kit_test {

using namespace drukkor;

namespace {

// -- the heading rule ---------------------------------------------------------------------------

struct HeadingCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    // Top of the heading in millimetres from the upper edge of the paper.
    double top;
    // When set, the heading stays where it is however low it stands.
    bool keepTogether;
    bool moves;
};

class HeadingRule : public ::testing::TestWithParam<HeadingCase> {};

// The master layout: paper 297 mm, detail bottom offset 4 mm, footer 9.79 mm: a heading needs
// 50 + 4 + 9.79 = 63.79 mm of paper below its top, so it moves when its top is below 233.21 mm.
TEST_P(HeadingRule, AgainstTheMasterLayout) {
    TModuleRegistry registry;
    const HeadingCase& c = GetParam();
    // Worked through: 233.2 + 63.79 = 296.99 mm still fits on 297 mm, while 233.3 + 63.79 = 297.09
    // mm does not, so the heading moves. At 280 mm it would move too, but keepTogether decides
    // first.
    EXPECT_EQ(registry.ModuleMaster()->SubReportTitleBandBeforePrint(c.keepTogether, c.top), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Kits, HeadingRule,
                         ::testing::Values(HeadingCase{"at240moves", 240.0, false, true},
                                           HeadingCase{"at230stays", 230.0, false, false},
                                           HeadingCase{"justEnoughStays", 233.2, false, false},
                                           HeadingCase{"justShortMoves", 233.3, false, true},
                                           HeadingCase{"keptTogetherNeverMoves", 280.0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- components -----------------------------------------------------------------------------------

TEST(Kits, ComponentIndexUsesComponentNamesAndKeepsThreeMasterComponentsOut) {
    TModuleRegistry registry;
    TCustomPrintModule& master = *registry.ModuleMaster();
    // The lower-case spelling is deliberate: the lookup ignores case, and the component found
    // still reports its name as the layout spells it.
    const TComponent* von = master.FindComponent("footer_languagevon");
    ASSERT_NE(von, nullptr);
    EXPECT_EQ(von->Name, "Footer_LanguageVon");
    EXPECT_EQ(von->Element->name, "Footer_LanguageSeite1");  // its user name
    // These names must come back as null, so values or bindings addressed to them find no
    // component.
    for (const char* hidden : {"Header_PageNo", "Header_PageCount", "Footer_Seite", "Footer_Seite1"})
        EXPECT_EQ(master.FindComponent(hidden), nullptr) << hidden;
    EXPECT_NE(master.FindComponent("ppLine5"), nullptr);
    // The component is indexed with its prefix only; the shorter name is no second key for it.
    EXPECT_EQ(master.FindComponent("Line5"), nullptr);

    TCustomPrintModule& common = *registry.FindModule("Common");
    EXPECT_EQ(common.FindComponent("ppPageBreak1")->Kind, TComponentKind::PageBreak);
    EXPECT_EQ(common.FindComponent("SubReport_Container")->Kind, TComponentKind::SubReport);
    EXPECT_EQ(common.FindComponent("H1_Title")->Kind, TComponentKind::Memo);

    TCustomPrintModule& kpz = *registry.FindModule("KPZ");
    EXPECT_EQ(kpz.FindComponent("Eingaben_F1")->Kind, TComponentKind::DbRichText);
    EXPECT_EQ(kpz.FindComponent("Hinweise_F2")->Kind, TComponentKind::DbMemo);
    EXPECT_EQ(kpz.FindComponent("Eingaben_F3")->Kind, TComponentKind::DbText);
    EXPECT_EQ(kpz.FindComponent("Bild_I1")->Kind, TComponentKind::Image);
    EXPECT_NE(kpz.FindComponent("ppLine6"), nullptr);
    EXPECT_NE(kpz.FindComponent("TabelleBerechnung_L13"), nullptr);
    // Counted from the layout: 15 templates; 21 components in the seven plain blocks; 30 in the
    // openings table, 10, 14 and 8 in the tender and the two parts-list tables; 21 in the four
    // result blocks.
    EXPECT_EQ(kpz.Components().size(), 119u);
}

TEST(Kits, FontsAreTheCorporateFaceAndKpzPrintsAtTenPoints) {
    TModuleRegistry registry;
    TCustomPrintModule& kpz = *registry.FindModule("KPZ");
    for (const TComponent& c : kpz.Components()) {
        // The loop takes in lines and pictures as well as texts, so a component that prints no
        // text must carry the face and size too.
        EXPECT_EQ(c.Element->style.face, kCorporateFace) << c.Name;
        EXPECT_EQ(c.Element->style.sizePt, 10.0) << c.Name;
    }
    const TComponent* h1 = registry.FindModule("Common")->FindComponent("H1_Title");
    // Common keeps a size of its own, so the ten points hold for KPZ and not for the kits at
    // large.
    EXPECT_EQ(h1->Element->style.sizePt, 11.0);
    EXPECT_TRUE(h1->Element->style.bold);
    EXPECT_EQ(registry.ModuleMaster()->FindComponent("Footer_Name")->Element->style.colour,
              QColor(Qt::white));
}

// -- requests ---------------------------------------------------------------------------------------

TUniversalObject* Request(TUniversalList& list, const std::string& name) {
    // Numbers the requests of one list from 1 upwards, and returns the item so that the caller can
    // hang children on it.
    return list.NewItem(list.Count() + 1, 0, 0, name);
}

// Gives a request its fixed texts as two children, "Names" and "Values", matched by index:
// names[i] receives values[i]. The vectors may differ in length; names {TH1, TH2} with values
// {Item} leave index 1 without a value.
void Fixed(TUniversalObject* request, const std::vector<std::string>& names,
           const std::vector<std::string>& values) {
    TUniversalList* children = request->PrepareChildList();
    TUniversalObject* n = children->NewItem(-1, 0, 0, "Names");
    TUniversalObject* v = children->NewItem(-2, 0, 0, "Values");
    for (size_t i = 0; i < names.size(); ++i) SetShortProp_Text(n, names[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < values.size(); ++i) SetShortProp_Text(v, values[i], static_cast<int32_t>(i));
}

// Gives a request the stated number of records through a single column. The column's name matches
// no template component, so only the number of records has an effect.
void Records(TUniversalObject* request, int count) {
    TUniversalObject* column = request->PrepareChildList()->NewItem(99, 0, 0, "Any");
    // The entry at -1 comes before the data and is not a record; records count from 0. Were it
    // counted, three records would widen the gap by 12 mm in the spacer test instead of 8.
    SetShortProp_Text(column, "", -1);
    for (int i = 0; i < count; ++i) SetShortProp_Text(column, "x", i);
}

// Returns the live list inside the registry's master report, so it shows later placements and
// clean-up, and must not be used after the registry is gone.
std::vector<report::Element>& MasterCopies(TModuleRegistry& registry) {
    return registry.MasterReport()->detail->elements;
}

// The top of the first text line on page 1 holding the text; -1 when none.
double TopOf(const report::Document& document, const QString& text) {
    // Searches page 1 only and gives the top of the whole item holding the text. A missing text
    // yields -1, which callers can tell from a real position.
    for (const report::PageItem& item : document.pages.at(0).items)
        for (const report::TextRun& run : item.runs)
            if (run.text.contains(text)) return item.rect.top();
    return -1;
}

TEST(Kits, ARequestNamingALabelPlacesNothingButLeavesItsPipeline) {
    TModuleRegistry registry;
    TUniversalList requests;
    Request(requests, "H2_Title");
    Request(requests, "NoSuchTemplate");
    // H2_Title exists but is a label rather than a sub-report, and the other name is unknown.
    // Neither counts as a failure, and both requests still get their pipeline.
    EXPECT_EQ(registry.FindModule("Common")->CreatePipelines(&requests, nullptr), 0);
    EXPECT_TRUE(MasterCopies(registry).empty());
    EXPECT_EQ(registry.Pipelines().Count(), 2);
}

TEST(Kits, SpacersAddTheirGapPerRecord) {
    // Layout measures text with Qt fonts, which needs a running GUI application.
    ASSERT_TRUE(EnsureGuiApplication());
    auto headingTop = [](int records) {
        // Each measurement gets its own registry; with a shared one the copies of the first run
        // would push down the heading of the second.
        TModuleRegistry registry;
        TUniversalList requests;
        TUniversalObject* gap = Request(requests, "SubReport_M1");
        if (records > 0) Records(gap, records);
        // The heading follows the gap in the list, so its top shows how much room the gap took.
        Fixed(Request(requests, "SubReport_H2"), {"H2_Title"}, {"Marker"});
        EXPECT_EQ(registry.FindModule("Common")->CreatePipelines(&requests, nullptr), 0);
        return TopOf(report::LayoutReport(*registry.MasterReport()), "Marker");
    };
    const double none = headingTop(0);  // a request without children: one record, one gap
    const double three = headingTop(3);
    ASSERT_GT(none, 0);
    // Two records more than the single one at 4 mm each: (3 - 1) * 4 = 8 mm.
    EXPECT_NEAR(three - none, 8.0, 1e-6);  // 12 mm instead of 4
}

TEST(Kits, FixedValuesLandInTheCopyOnlyAndSurplusNamesAreIgnored) {
    TModuleRegistry registry;
    TUniversalList requests;
    // Two names but one value: TH1 receives "Item" and TH2 has nothing to take.
    Fixed(Request(requests, "SubReport_TabelleAusschreibung"),
          {"TabelleAusschreibung_TH1", "TabelleAusschreibung_TH2"}, {"Item"});
    TCustomPrintModule& kpz = *registry.FindModule("KPZ");
    ASSERT_EQ(kpz.CreatePipelines(&requests, nullptr), 0);
    ASSERT_EQ(MasterCopies(registry).size(), 1u);
    report::Report* copy = MasterCopies(registry)[0].subReport.get();
    EXPECT_EQ(FindComponentInSubReport(copy, "TabelleAusschreibung_TH1")->text, "Item");
    EXPECT_EQ(FindComponentInSubReport(copy, "TabelleAusschreibung_TH2")->text, "");
    EXPECT_EQ(kpz.FindComponent("TabelleAusschreibung_TH1")->Element->text, "");  // the template is untouched
}

TEST(Kits, DataColumnsBindByUserNameAndGroupsBreakOnTheBoundField) {
    TModuleRegistry registry;
    TUniversalList requests;
    TUniversalObject* request = Request(requests, "SubReport_TabelleAusschreibung");
    for (const char* name : {"TabelleAusschreibung_F1", "TabelleAusschreibung_H1"}) {
        // PrepareChildList is called once per column on the same request and has to hand back the
        // same list, otherwise the first column would be lost.
        TUniversalObject* column = request->PrepareChildList()->NewItem(1, 0, 0, name);
        SetShortProp_Text(column, "", -1);
        SetShortProp_Text(column, "v", 0);
    }
    ASSERT_EQ(registry.FindModule("KPZ")->CreatePipelines(&requests, nullptr), 0);
    report::Report* copy = MasterCopies(registry).at(0).subReport.get();
    // A bound field is the pipeline's name, an underscore and the column's name. F2 was given no
    // column and therefore stays unbound.
    EXPECT_EQ(FindComponentInSubReport(copy, "TabelleAusschreibung_F1")->field,
              "DynPipe0_TabelleAusschreibung_F1");
    EXPECT_EQ(FindComponentInSubReport(copy, "TabelleAusschreibung_F2")->field, "");
    // The group takes its break field from the H1 column, under the same naming as the data
    // fields.
    EXPECT_EQ(copy->groups.at(0).field, "DynPipe0_TabelleAusschreibung_H1");
    ASSERT_NE(copy->source, nullptr);
    // The source is asked in lower case to show that field names are matched without regard to
    // case.
    EXPECT_EQ(copy->source->Value(0, "dynpipe0_tabelleausschreibung_f1").toString(), "v");
}

TEST(Kits, CopiesStackInOneChainAndEachContainerStartsItsOwn) {
    TModuleRegistry registry;
    TCustomPrintModule& common = *registry.FindModule("Common");
    // Nesting goes three deep: the container request has a child named after a kit, and that
    // child's list holds the requests to place inside the container.
    auto containerWith = [](TUniversalList& requests, int inside) {
        TUniversalObject* container = Request(requests, "SubReport_Container");
        TUniversalObject* kit = container->PrepareChildList()->NewItem(1, 0, 0, "Common");
        TUniversalList* innerRequests = kit->PrepareChildList();
        for (int i = 0; i < inside; ++i) Request(*innerRequests, "SubReport_M2");
    };
    TUniversalList first;
    Request(first, "SubReport_H1");
    containerWith(first, 2);
    Request(first, "SubReport_H2");  // after the container: never placed
    TUniversalList second;
    containerWith(second, 1);
    // Both calls work on the same registry, so the second list continues the chain the first one
    // began: its container is shifted relative to the container already placed.
    ASSERT_EQ(common.CreatePipelines(&first, nullptr), 0);
    ASSERT_EQ(common.CreatePipelines(&second, nullptr), 0);

    const auto& placed = MasterCopies(registry);
    ASSERT_EQ(placed.size(), 3u);  // H1, container, container
    EXPECT_EQ(placed[0].shiftRelativeTo, "");
    EXPECT_EQ(placed[1].shiftRelativeTo, placed[0].name);
    EXPECT_EQ(placed[2].shiftRelativeTo, placed[1].name);
    EXPECT_TRUE(placed[1].keepTogether);
    const auto& inFirst = placed[1].subReport->detail->elements;
    const auto& inSecond = placed[2].subReport->detail->elements;
    ASSERT_EQ(inFirst.size(), 2u);
    ASSERT_EQ(inSecond.size(), 1u);
    EXPECT_EQ(inFirst[1].shiftRelativeTo, inFirst[0].name);
    EXPECT_EQ(inSecond[0].shiftRelativeTo, "");  // not shifted against a copy in another band
    // Nested copies count as well: H1 and a container with two spacers make 4, the second
    // container with one spacer adds 2.
    EXPECT_EQ(common.CopyCount(), 6);            // H1, two containers and three spacers
}

TEST(Kits, APageBreakTemplateKeepsItsDispatchedEventInEveryCopy) {
    TModuleRegistry registry;
    TCustomPrintModule& common = *registry.FindModule("Common");
    report::Band& band = *common.FindComponent("SubReport_PageBreak")->Element->subReport->title;
    EXPECT_EQ(common.BandTag(band), 31338);  // the first band registered in the process
    EXPECT_TRUE(registry.EventDispatcher().HasEvent(31338));
    // Checked before the calls below, since calling an empty function would throw instead of
    // failing the test.
    ASSERT_TRUE(band.outOfSpace);
    // A copy of the band answers through the dispatcher: never out of space, even at the page foot,
    // while a heading's copied title band keeps the heading rule.
    const report::Band copy = band;
    // The copied band was not registered itself; it carries the original's callback and so reaches
    // the original's handler.
    EXPECT_FALSE(copy.outOfSpace(290.0));
    const report::Band heading = *common.FindComponent("SubReport_H1")->Element->subReport->title;
    // By the heading rule 290 mm is below the limit of 233.21 mm and 100 mm is well above it.
    EXPECT_TRUE(heading.outOfSpace(290.0));
    EXPECT_FALSE(heading.outOfSpace(100.0));
}

TEST(Kits, CleanUpEmptiesEverythingAndNumberingRestarts) {
    ASSERT_TRUE(EnsureGuiApplication());
    TModuleRegistry registry;
    TUniversalList values;
    TUniversalObject* value = values.NewItem(1, 0, 0, "Header_Bauvorhaben");
    SetShortProp_Text(value, "Quay", 1);
    TUniversalObject* logo = values.NewItem(2, 0, 0, "Header_Logo");
    // The unusual 4 by 2 size identifies this picture when it is read back from the master.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TUniPicture picture;
    picture.GraphicFormat = gfBitmap;
    picture.Bytes.assign(png.begin(), png.end());
    SetShortProp_Image(logo, &picture, 1);
    // Has the same name as the good logo and comes after it in the list, so it would replace that
    // picture if unreadable bytes were accepted. The assignment as a whole still returns 0.
    TUniversalObject* broken = values.NewItem(3, 0, 0, "Header_Logo");
    TUniPicture garbage;
    garbage.Bytes = {1, 2, 3};
    SetShortProp_Image(broken, &garbage, 1);  // cannot be read: the picture before stays
    ASSERT_EQ(registry.ModuleMaster()->AssignStaticValues(&values), 0);
    EXPECT_EQ(registry.ModuleMaster()->FindComponent("Header_Bauvorhaben")->Element->text, "Quay");
    EXPECT_EQ(registry.ModuleMaster()->FindComponent("Header_Logo")->Element->image.size(), QSize(4, 2));

    TUniversalList requests;
    Request(requests, "SubReport_H1");
    TCustomPrintModule& common = *registry.FindModule("Common");
    ASSERT_EQ(common.CreatePipelines(&requests, nullptr), 0);
    TMemoryStream archive;
    // GetReport writes the archive first and then clears copies, pipelines and assigned values, so
    // everything checked below was filled before this call.
    ASSERT_EQ(registry.GetReport(archive), 0);
    EXPECT_GT(archive.Size(), 0u);
    EXPECT_TRUE(MasterCopies(registry).empty());
    EXPECT_EQ(common.CopyCount(), 0);
    EXPECT_EQ(registry.Pipelines().Count(), 0);
    EXPECT_EQ(registry.ModuleMaster()->FindComponent("Header_Bauvorhaben")->Element->text, "");
    EXPECT_TRUE(registry.ModuleMaster()->FindComponent("Header_Logo")->Element->image.isNull());
    // The H1 request had already used DynPipe0, so getting that name again proves the counter was
    // reset. Create adds a pipeline, which is why the count is checked before it.
    EXPECT_EQ(registry.Pipelines().Create()->Name(), "DynPipe0");
}

TEST(Kits, PageFooterTextFromTheHiddenWords) {
    TModuleRegistry registry;
    TModule_Master& master = *registry.ModuleMaster();
    struct Case {
        const char* seite;
        const char* von;
        QString numbers;
        QString expected;
    };
    const Case cases[] = {
        {"Page", "of", "2 5", "Page 2 of 5"},
        {"", "", "2 5", " 2  5"},        // without the words: the numbers and their spaces
        {"Seite", "von", "x 5", "x 5"},  // not whole numbers: left as it is
    };
    for (const Case& c : cases) {
        TUniversalList values;
        SetShortProp_Text(values.NewItem(1, 0, 0, "Footer_LanguageSeite"), c.seite, 1);
        // Values are addressed by component name: this component's user name is
        // Footer_LanguageSeite1, yet the word arrives under Footer_LanguageVon.
        SetShortProp_Text(values.NewItem(2, 0, 0, "Footer_LanguageVon"), c.von, 1);
        // The master is shared by the cases, so each one assigns both words, empty ones included,
        // to overwrite those of the case before.
        master.AssignStaticValues(&values);
        QString text = c.numbers;
        // Rewrites the text in place as word, space, number, space, word, space, number. With both
        // words empty only the separators remain, which gives " 2  5" with two spaces in the
        // middle.
        master.Header_SeiteGetText(text);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace

}  // namespace kit_test
