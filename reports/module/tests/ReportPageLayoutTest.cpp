// The report's pages as a reader turns them: a table that runs over pages repeats its column
// headings at the top of each, and the verdict column holds the language's longest verdict on one
// line.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GetResources.h"
#include "ReportTestSupport.h"
#include "TextLayout.h"

namespace report_page_layout_test {

namespace {

struct TLine {
    double top;
    QString text;
    double bottom = 0;
};

// The text lines of each page (1-based), each line's runs joined.
std::map<int, std::vector<TLine>> LinesByPage(const report::Document& document) {
    std::map<int, std::vector<TLine>> pages;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        for (const report::PageItem& item : document.pages[p].items) {
            if (item.kind != report::PageItem::Kind::Text) continue;
            QString text;
            for (const report::TextRun& run : item.runs) text += run.text;
            pages[static_cast<int>(p) + 1].push_back({item.rect.top(), text, item.rect.bottom()});
        }
    }
    return pages;
}

// 150 design loads at x = 500, 600, ... mm: the load table of the short report runs over pages,
// and every page with its rows has the column headings above them.
TEST(ReportPageLayout, TheLoadTableRepeatsItsHeadingsOnEveryPageItRunsOnTo) {
    TReportFixture f;
    f.AddLoadPosition(4, 150);
    f.module->SetReportType(rtKurz);
    const report::Document document = f.module->Run();
    std::set<QString> rowTexts;
    for (int i = 0; i < 150; ++i) rowTexts.insert(QString::number(500 + 100 * i));
    int pagesWithRows = 0;
    for (const auto& [page, lines] : LinesByPage(document)) {
        double firstRow = 1e9, heading = -1;
        for (const TLine& line : lines) {
            if (rowTexts.count(line.text)) firstRow = std::min(firstRow, line.top);
            if (line.text == "x [mm]") heading = line.top;
        }
        if (firstRow > 1e8) continue;
        ++pagesWithRows;
        EXPECT_GE(heading, 0) << "page " << page << " has load rows but no column headings";
        EXPECT_LT(heading, firstRow) << "page " << page;
    }
    EXPECT_GE(pagesWithRows, 3) << "150 rows of about 4 mm run over at least three pages";
}

// The parts list of a project of many positions: its column captions head every page.
TEST(ReportPageLayout, ThePartsListRepeatsItsCaptionsOnEveryPage) {
    TReportFixture f;
    for (int i = 1; i < 120; ++i) {
        TPosition* p = f.project.Positions().NewPosition();
        p->Channel().SetTyp(kReportRailGUID);
        p->SetNumber("P" + std::to_string(i + 1));
    }
    f.Update();
    f.module->SetReportType(rtStueckliste);
    const report::Document document = f.module->Run();
    const auto pages = LinesByPage(document);
    ASSERT_GE(pages.size(), 3u);
    for (const auto& [page, lines] : pages) {
        int captions = 0;
        for (const TLine& line : lines) captions += line.text == "text 1455";  // "Type of Channel"
        EXPECT_EQ(captions, 1) << "page " << page;
    }
}

// The parts list's column captions follow its title directly: no line with a lone "Amount"
// (text 1375) between them.
TEST(ReportPageLayout, ThePartsListsCaptionsFollowItsTitle) {
    TReportFixture f;
    f.position->SetNumber("P1");
    f.Update();
    f.module->SetReportType(rtStueckliste);
    const auto pages = LinesByPage(f.module->Run());
    ASSERT_FALSE(pages.empty());
    double title = -1, caption = -1;
    for (const TLine& line : pages.begin()->second) {
        EXPECT_NE(line.text, "text 1375");
        if (line.text.contains("text 1374")) title = line.bottom;
        if (line.text == "text 1453") caption = line.top;  // "#"
    }
    ASSERT_GE(title, 0);
    ASSERT_GT(caption, title);
    // the title band's own space below the title and the caption's 1 mm, no line between
    EXPECT_LT(caption - title, 5.0);
}

// A bracket's short report: the remarks under the load table keep a space before the next
// section's heading, however many lines they take.
TEST(ReportPageLayout, TheBracketsRemarksKeepASpaceBeforeTheNextHeading) {
    TReportFixture f;
    f.position->Geometry().SetChannelPosition(cpGeneralBracket);
    f.position->Loads().SetLoadType(ltBracket);
    f.AddLoadPosition(3, 3);
    f.module->SetReportType(rtKurz);
    const auto pages = LinesByPage(f.module->Run());
    bool found = false;
    for (const auto& [page, lines] : pages) {
        for (const TLine& heading : lines) {
            if (!heading.text.endsWith("text 1439")) continue;  // "3. Decisive proof"
            found = true;
            double above = 0;
            for (const TLine& line : lines)
                if (line.bottom <= heading.top + 1e-6) above = std::max(above, line.bottom);
            EXPECT_GE(heading.top - above, 2.0) << "page " << page;
        }
    }
    EXPECT_TRUE(found);
}

struct VerdictCase {
    const char* name;
    TLanguageselect language;
};

class VerdictColumnTest : public ::testing::TestWithParam<VerdictCase> {};

// "Not OK" and Polish "Niespełnione" stand on one line in the verdict column, which keeps its right
// edge; the title column beside it gives way.
TEST_P(VerdictColumnTest, HoldsTheLongestVerdictOnOneLine) {
    TReportFixture f;
    TGetResources texts(GetParam().language);
    TBoundTexts bound(texts);
    f.module->FitVerdictColumn();
    const report::Element* verdict = f.module->Component("ppDBTextN3OK");
    const report::Element* title = f.module->Component("ppDBTextN3");
    ASSERT_NE(verdict, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(verdict->rect.right(), 160, 1e-9);
    EXPECT_LE(title->rect.right(), verdict->rect.left() - 2 + 1e-9);
    for (const int id : {TdataModulReport::kTextOK, TdataModulReport::kTextNotOK}) {
        const QString word = QString::fromStdString(GetRes(id));
        ASSERT_FALSE(word.isEmpty());
        const report::TextBlock block =
            report::LayoutText(report::PlainParagraphs(word, verdict->style, report::Alignment::Right),
                               verdict->rect.width(), true);
        EXPECT_EQ(block.lines.size(), 1u) << word.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, VerdictColumnTest,
                         ::testing::Values(VerdictCase{"British", lseng}, VerdictCase{"Us", lsusa},
                                           VerdictCase{"Dutch", lsnld}, VerdictCase{"Polish", lspol}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace report_page_layout_test
