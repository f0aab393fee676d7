#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FixtureReport.h"
#include "Layout.h"
#include "LayoutTestSupport.h"

namespace layout_test {

using namespace report;

namespace {

// A4 with 10 mm margins all round and no header or footer: the body is 277 mm high from y = 10.
constexpr double kTop = 10.0;
constexpr double kBody = 277.0;

Report PlainReport() {
    Report report;
    report.page.margins = QMarginsF(10, 10, 10, 10);
    return report;
}

// `count` records with a field "Text" = prefix + number (1-based).
void Fill(RowSource& source, int count, const QString& prefix) {
    for (int r = 0; r < count; ++r)
        source.AddRecord({{"ID", r + 1}, {"Text", prefix + QString::number(r + 1)}});
}

// A sub-report of `rows` records, each a 10 mm band with its text.
std::shared_ptr<Report> RowsReport(const RowSource* source, double rowHeight = 10) {
    auto sub = std::make_shared<Report>();
    sub->source = source;
    sub->Detail(rowHeight).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    return sub;
}

TEST(ReportLayout, KeptTogetherSubReportMovesWholeToTheNextPage) {
    // 25 detail bands of 10 mm fill 250 mm; a 60 mm sub-report would cross the page end at 277 mm.
    RowSource details("Details");
    Fill(details, 25, "D");
    RowSource rows("Rows");
    Fill(rows, 6, "R");
    for (const bool keep : {true, false}) {
        Report report = PlainReport();
        report.source = &details;
        report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
        Band& summary = report.Summary(0);
        Element sub = MakeSubReport("Rows", QRectF(0, 0, 100, 0), RowsReport(&rows));
        sub.keepTogether = keep;
        summary.Add(sub);
        const auto texts = Texts(LayoutReport(report));
        ASSERT_NE(Find(texts, "R1"), nullptr);
        ASSERT_NE(Find(texts, "R6"), nullptr);
        if (keep) {
            EXPECT_EQ(Find(texts, "R1")->page, 2) << "kept together: starts on a new page";
            EXPECT_DOUBLE_EQ(Find(texts, "R1")->top, kTop);
            EXPECT_EQ(Find(texts, "R6")->page, 2);
        } else {
            EXPECT_EQ(Find(texts, "R1")->page, 1) << "not kept: the rows that fit stay";
            EXPECT_DOUBLE_EQ(Find(texts, "R1")->top, kTop + 250);
            EXPECT_EQ(Find(texts, "R3")->page, 2) << "R3 would end at 280 mm > 277 mm";
        }
    }
}

struct ShiftCase {
    const char* name;
    int rows;
};

class SubReportShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(SubReportShiftTest, SubReportStretchesAndShiftsWhatFollows) {
    // Band: "Above" at 0, a sub-report at 10 (designed 5 mm high), "Below" at 20, i.e. 5 mm below the
    // sub-report's designed bottom. The sub-report has a 4 mm title and 6 mm rows: "Below" lands at
    // 10 + 4 + rows * 6 + 5; without rows the sub-report prints nothing, not even its title.
    RowSource rows("Rows");
    Fill(rows, GetParam().rows, "R");
    Report report = PlainReport();
    Band& detail = report.Detail(30);
    detail.Add(MakeLabel("Above", QRectF(0, 0, 50, 5), "Above"));
    auto sub = RowsReport(&rows, 6);
    sub->Title(4).Add(MakeLabel("Heading", QRectF(0, 0, 50, 4), "Heading"));
    detail.Add(MakeSubReport("Sub", QRectF(20, 10, 100, 5), sub));
    detail.Add(MakeLabel("Below", QRectF(0, 20, 50, 5), "Below"));
    report.Summary(5).Add(MakeLabel("After", QRectF(0, 0, 50, 5), "After"));
    const auto texts = Texts(LayoutReport(report));
    const double subHeight = GetParam().rows == 0 ? 0.0 : 4.0 + GetParam().rows * 6.0;
    EXPECT_EQ(Find(texts, "Heading") != nullptr, GetParam().rows > 0);
    ASSERT_NE(Find(texts, "Below"), nullptr);
    EXPECT_NEAR(Find(texts, "Below")->top, kTop + 10 + subHeight + 5, 1e-9);
    // The band's rest is 30 - 15 = 15 mm below the sub-report; the summary follows it.
    EXPECT_NEAR(Find(texts, "After")->top, kTop + 10 + subHeight + 15, 1e-9);
    if (GetParam().rows > 0) {
        EXPECT_NEAR(Find(texts, "R1")->left, 10 + 20, 1e-9) << "rows sit at the sub-report's left";
        EXPECT_NEAR(Find(texts, "R1")->top, kTop + 10 + 4, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SubReportShiftTest,
                         ::testing::Values(ShiftCase{"no_rows_takes_no_room", 0}, ShiftCase{"one_row", 1},
                                           ShiftCase{"five_rows", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, ElementShiftsBelowAStretchingMemo) {
    Report report = PlainReport();
    Band& detail = report.Detail(12);
    Element memo = MakeMemo("Memo", QRectF(0, 0, 100, 5), "one\ntwo\nthree\nfour");
    detail.Add(memo);
    Element below = MakeLabel("Below", QRectF(0, 7, 50, 5), "Below");
    below.shiftRelativeTo = "Memo";
    detail.Add(below);
    detail.Add(MakeLabel("Fixed", QRectF(60, 7, 50, 5), "Fixed"));
    const auto texts = Texts(LayoutReport(report));
    const double lineHeight = LineHeight(TextStyle{});
    EXPECT_NEAR(Find(texts, "four")->top, kTop + 3 * lineHeight, 0.01);
    EXPECT_NEAR(Find(texts, "Below")->top, kTop + 4 * lineHeight + 2, 0.01)
        << "2 mm below the memo, as designed";
    EXPECT_NEAR(Find(texts, "Fixed")->top, kTop + 7, 1e-9) << "not bound to the memo: stays";
}

TEST(ReportLayout, GroupHeaderIsReprintedOnEveryPageItsGroupContinues) {
    // Group "A" has 60 records of 10 mm (three pages); group "B" two records.
    RowSource source("Rows");
    for (int r = 0; r < 62; ++r)
        source.AddRecord({{"Group", r < 60 ? "A" : "B"}, {"Text", QString("row %1").arg(r + 1)}});
    Report report = PlainReport();
    report.source = &source;
    report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    Group group;
    group.field = "Group";
    group.reprintOnOverflow = true;
    group.header.height = 8;
    group.header.Add(MakeDataText("GroupName", QRectF(0, 0, 60, 5), "Group"));
    group.footer.height = 6;
    group.footer.Add(MakeLabel("End", QRectF(0, 0, 60, 5), "end of group"));
    report.groups.push_back(group);
    const Document document = LayoutReport(report);
    const auto texts = Texts(document);
    ASSERT_GE(document.pages.size(), 3u);
    int headersA = 0;
    for (const PrintedText& t : texts) {
        if (t.text != "A") continue;
        ++headersA;
        EXPECT_NEAR(t.top, kTop, 1e-9) << "the header opens page " << t.page;
    }
    EXPECT_EQ(headersA, 3) << "printed once and reprinted on the two following pages";
    // Group B starts on the page where A ends and is not repeated.
    int headersB = 0;
    for (const PrintedText& t : texts) headersB += t.text == "B";
    EXPECT_EQ(headersB, 1);
    int footers = 0;
    for (const PrintedText& t : texts) footers += t.text == "end of group";
    EXPECT_EQ(footers, 2);
}

TEST(ReportLayout, MasterDetailPrintsEachMastersOwnRows) {
    RowSource master("Master");
    master.AddRecord({{"ID", 1}, {"Text", "M1"}});
    master.AddRecord({{"ID", 2}, {"Text", "M2"}});
    master.AddRecord({{"ID", 3}, {"Text", "M3"}});
    RowSource detail("Detail");
    detail.AddRecord({{"Master", 1}, {"Text", "d1a"}});
    detail.AddRecord({{"Master", 3}, {"Text", "d3a"}});
    detail.AddRecord({{"Master", 1}, {"Text", "d1b"}});
    detail.AddRecord({{"Master", 9}, {"Text", "orphan"}});  // its master was never written
    detail.SetMaster(&master);
    Report report = PlainReport();
    report.source = &master;
    Band& band = report.Detail(6);
    band.Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    auto sub = std::make_shared<Report>();
    sub->source = &detail;
    Band& subBand = sub->Detail(5);
    subBand.Add(MakeDataText("Text", QRectF(5, 0, 60, 5), "Text"));
    // A detail band may read its master's current record.
    subBand.Add(MakeDataText("MasterText", QRectF(70, 0, 60, 5), "Text", &master));
    band.Add(MakeSubReport("Sub", QRectF(0, 6, 100, 0), sub));
    std::vector<QString> order;
    for (const PrintedText& t : Texts(LayoutReport(report))) order.push_back(t.text);
    const std::vector<QString> expected{"M1", "d1a", "M1", "d1b", "M1", "M2", "M3", "d3a", "M3"};
    EXPECT_EQ(order, expected);
}

TEST(ReportLayout, RecordCountLimitsTheRowsAndMissingValuesPrintEmpty) {
    RowSource source("Rows");
    Fill(source, 5, "R");
    source.SetRecordCount(3);
    Report report = PlainReport();
    report.source = &source;
    report.Detail(6).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    EXPECT_EQ(Texts(LayoutReport(report)).size(), 3u);
    source.SetRecordCount(7);  // two records beyond the stored values: empty texts, no crash
    EXPECT_EQ(Texts(LayoutReport(report)).size(), 5u);
}

TEST(ReportLayout, PageCountIsKnownInTheSecondPass) {
    RowSource source("Rows");
    Fill(source, 70, "R");  // 70 x 10 mm with a 10 mm footer: 267 mm per page, 3 pages
    Report report = PlainReport();
    report.source = &source;
    report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    report.PageFooter(10).Add(
        MakeSystemText("Page", QRectF(100, 2, 80, 5), SystemVariable::PageNofM, "Page %d of %d"));
    int seenAtEndOfFirstPass = -1;
    std::vector<int> countsSeen;
    report.onEndFirstPass = [&](Report& r, int pageCount) {
        seenAtEndOfFirstPass = pageCount;
        // A footnote written between the passes prints in the second.
        r.Summary(6).Add(
            MakeLabel("Note", QRectF(0, 0, 80, 5), QString("Footnote after %1 pages").arg(pageCount)));
    };
    Element title = MakeLabel("Count", QRectF(0, 0, 80, 5), "");
    title.kind = Element::Kind::DataText;
    title.onGetText = [&](const PrintContext& context, QString& text) {
        countsSeen.push_back(context.pageCount);
        text = QString("of %1").arg(context.pageCount);
    };
    report.Title(6).Add(title);
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(seenAtEndOfFirstPass, 3);
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 3}));
    const auto texts = Texts(document);
    EXPECT_NE(Find(texts, "of 3"), nullptr);
    EXPECT_NE(Find(texts, "Footnote after 3 pages"), nullptr);
    for (int page = 1; page <= 3; ++page) {
        const PrintedText* footer = Find(texts, QString("Page %1 of 3").arg(page));
        ASSERT_NE(footer, nullptr) << page;
        EXPECT_EQ(footer->page, page);
        EXPECT_NEAR(footer->top, 297 - 10 - 10 + 2, 1e-9);
    }
}

// Nothing in the fixture sees the pass while its records are laid out, but its page numbers do
// when they are filled in: the layout still comes out as two full passes give it, page by page.
TEST(ReportLayout, AReportThatDoesNotDependOnThePassLaysOutAsTwoFullPassesDo) {
    const auto fixture = MakeFixtureReport(30);
    Element number = MakeSystemText("Number", QRectF(0, 0, 40, 4), SystemVariable::PageNumber, "%d");
    number.onGetText = [](const PrintContext& context, QString& text) {
        text = QString("page %1 in pass %2").arg(text).arg(context.pass);
    };
    fixture->report.pageFooter->Add(number);
    const int firstCount = static_cast<int>(LayoutPass(fixture->report, 1, 0).pages.size());
    const Document twoPasses = LayoutPass(fixture->report, 2, firstCount);
    const Document document = LayoutReport(fixture->report);
    ASSERT_GT(document.pages.size(), 2u);
    EXPECT_TRUE(document == twoPasses);
    EXPECT_NE(Find(Texts(document), "page 2 in pass 2"), nullptr);
}

// The first pass only reads the flow that the second then takes: a band cut over three pages and a
// space check asked in each pass still come out as two full passes give them.
TEST(ReportLayout, AFlowPaginatedTwiceLaysOutAsTwoFullPassesDo) {
    QString text;
    for (int k = 1; k <= 120; ++k) text += QString("line %1\n").arg(k);
    text.chop(1);
    RowSource rows("Rows");
    Fill(rows, 40, "R");
    Report report = PlainReport();
    report.Title(5).Add(MakeMemo("Memo", QRectF(0, 0, 100, 5), text));
    report.source = &rows;
    report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    int asked = 0;
    report.Summary(5).outOfSpace = [&asked](double) { return ++asked % 2 == 1; };
    report.PageFooter(8).Add(MakeSystemText("Page", QRectF(0, 0, 80, 5), SystemVariable::PageNofM, ""));
    const int firstCount = static_cast<int>(LayoutPass(report, 1, 0).pages.size());
    const Document twoPasses = LayoutPass(report, 2, firstCount);
    asked = 0;
    const Document document = LayoutReport(report);
    ASSERT_GT(document.pages.size(), 3u);
    EXPECT_TRUE(document == twoPasses);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Texts(document).size(), twoPasses.pages.size() + 120u + 40u);
}

TEST(ReportLayout, TwoRunsGiveIdenticalPages) {
    RowSource source("Rows");
    Fill(source, 50, "R");
    Report report = PlainReport();
    report.source = &source;
    report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    report.PageFooter(8).Add(MakeSystemText("Page", QRectF(0, 0, 80, 5), SystemVariable::PageNumber, "%d"));
    const Document first = LayoutReport(report);
    const Document second = LayoutReport(report);
    EXPECT_GT(first.pages.size(), 1u);
    EXPECT_TRUE(first == second);
}

TEST(ReportLayout, ForcedPageBreakStartsTheRestOfTheBandOnANewPage) {
    Report report = PlainReport();
    Band& band = report.Detail(30);
    band.Add(MakeLabel("Before", QRectF(0, 0, 50, 5), "Before"));
    band.Add(MakePageBreak("Break", 10));
    band.Add(MakeLabel("After", QRectF(0, 12, 50, 5), "After"));
    const auto texts = Texts(LayoutReport(report));
    EXPECT_EQ(Find(texts, "Before")->page, 1);
    EXPECT_EQ(Find(texts, "After")->page, 2);
    EXPECT_NEAR(Find(texts, "After")->top, kTop + 2, 1e-9);
}

TEST(ReportLayout, BandTallerThanAPageIsSplitBetweenLines) {
    QString text;
    for (int k = 1; k <= 200; ++k) text += QString("line %1\n").arg(k);
    text.chop(1);
    Report report = PlainReport();
    report.Detail(5).Add(MakeMemo("Memo", QRectF(0, 0, 100, 5), text));
    const Document document = LayoutReport(report);
    const auto texts = Texts(document);
    ASSERT_EQ(texts.size(), 200u) << "no line lost at a page end";
    EXPECT_GE(document.pages.size(), 2u);
    for (const PrintedText& t : texts) EXPECT_LE(t.top + LineHeight(TextStyle{}), kTop + kBody + 1e-6);
    EXPECT_TRUE(document.log.isEmpty()) << "a clean split needs no note";
}

TEST(ReportLayout, PictureTallerThanAPageIsClippedWithANote) {
    QImage tall(10, 100, QImage::Format_RGB32);
    tall.fill(Qt::red);
    Report report = PlainReport();
    Band& band = report.Detail(400);
    Element picture = MakeImage("Tall", QRectF(0, 0, 40, 400), tall);
    picture.keepAspect = false;
    band.Add(picture);
    band.Add(MakeLabel("Tail", QRectF(0, 395, 40, 5), "Tail"));
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 2u);
    ASSERT_FALSE(document.log.isEmpty());
    const PageItem& clipped = document.pages[0].items.front();
    EXPECT_EQ(clipped.kind, PageItem::Kind::Image);
    EXPECT_NEAR(clipped.rect.bottom(), kTop + kBody, 1e-6);
    EXPECT_EQ(Find(Texts(document), "Tail")->page, 2);
}

TEST(ReportLayout, StretchingPageHeaderPushesTheBodyDown) {
    Report report = PlainReport();
    Band& header = report.PageHeader(10);
    header.bottomOffset = 5;
    header.Add(MakeMemo("Address", QRectF(0, 0, 80, 4), "Site office\nMain street 1\nTown\nCountry"));
    report.Detail(5).Add(MakeLabel("Body", QRectF(0, 0, 40, 5), "Body"));
    const auto texts = Texts(LayoutReport(report));
    EXPECT_NEAR(Find(texts, "Body")->top, kTop + std::max(10.0, 4 * LineHeight(TextStyle{})) + 5, 0.01);
}

TEST(ReportLayout, HeaderAndFooterLargerThanThePageGiveWay) {
    Report report = PlainReport();
    report.PageHeader(200);
    report.PageFooter(200);
    report.Detail(5).Add(MakeLabel("Body", QRectF(0, 0, 40, 5), "Body"));
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_FALSE(document.log.isEmpty());
}

TEST(ReportLayout, CopiesAreDeep) {
    RowSource rows("Rows");
    Fill(rows, 2, "R");
    Report templateReport = PlainReport();
    int calls = 0;
    auto sub = std::make_shared<Report>();
    sub->Detail(5).Add(MakeLabel("Inner", QRectF(0, 0, 40, 5), "inner"));
    Band& detail = templateReport.Detail(5);
    Element label = MakeLabel("Event", QRectF(0, 0, 40, 5), "");
    label.kind = Element::Kind::DataText;
    label.onGetText = [&calls](const PrintContext&, QString& text) {
        ++calls;
        text = "event";
    };
    detail.Add(label);
    detail.Add(MakeSubReport("Sub", QRectF(0, 5, 40, 0), sub));

    Report copy = templateReport;
    copy.FindElement("Sub")->subReport->detail->elements[0].text = "changed";
    EXPECT_EQ(templateReport.FindElement("Sub")->subReport->detail->elements[0].text, "inner");
    EXPECT_NE(copy.FindElement("Sub")->subReport.get(), templateReport.FindElement("Sub")->subReport.get());
    const auto texts = Texts(LayoutReport(copy));
    EXPECT_NE(Find(texts, "changed"), nullptr);
    EXPECT_NE(Find(texts, "event"), nullptr) << "the copy keeps the template's events";
    EXPECT_EQ(calls, 2);
}

TEST(ReportLayout, PrintConditionsHideElementsAndBands) {
    RowSource source("Rows");
    Fill(source, 4, "R");
    Report report = PlainReport();
    report.source = &source;
    Band& detail = report.Detail(6);
    detail.Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    detail.printCondition = [](const PrintContext& context) { return context.record % 2 == 0; };
    const auto texts = Texts(LayoutReport(report));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "R1");
    EXPECT_EQ(texts[1].text, "R3");
    EXPECT_NEAR(texts[1].top, kTop + 6, 1e-9) << "a hidden band takes no room";
}

TEST(ReportLayout, CaptionReprintedOnOverflowRepeatsBesideItsValue) {
    QString value;
    for (int k = 1; k <= 100; ++k) value += QString("value line %1\n").arg(k);
    value.chop(1);
    Report report = PlainReport();
    Band& band = report.Detail(5);
    band.bottomOffset = 3;
    Element caption = MakeLabel("Caption", QRectF(0, 0, 40, 5), "Caption");
    caption.reprintOnOverflow = true;
    band.Add(caption);
    band.Add(MakeMemo("Value", QRectF(50, 0, 100, 5), value));
    band.Add(MakeLabel("Plain", QRectF(160, 0, 20, 5), "Plain"));
    report.Summary(5).Add(MakeLabel("End", QRectF(0, 0, 40, 5), "End"));
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 2u);
    const auto texts = Texts(document);
    int captions = 0;
    int plains = 0;
    for (const PrintedText& t : texts) {
        if (t.text == "Caption") {
            ++captions;
            EXPECT_NEAR(t.top, kTop, 1e-9) << "at the top of page " << t.page;
        }
        plains += t.text == "Plain";
    }
    EXPECT_EQ(captions, 2);
    EXPECT_EQ(plains, 1) << "not marked: printed once";
    // The band's bottom offset lies between the last value line and the summary.
    const PrintedText* last = Find(texts, "value line 100");
    EXPECT_NEAR(Find(texts, "End")->top, last->top + LineHeight(TextStyle{}) + 3, 0.01);
}

TEST(ReportLayout, ImpossibleTemplatesAndSourcesEndWithANote) {
    Report report = PlainReport();
    Band& band = report.Detail(5);
    band.Add(MakeLabel("Nan", QRectF(0, std::nan(""), 10, 5), "nan"));
    band.Add(MakeLabel("Huge", QRectF(0, 0, 10, 1e300), "huge"));
    band.Add(MakeLabel("Fine", QRectF(0, 0, 10, 5), "fine"));
    report.Summary(1e300);
    Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(Texts(document).size(), 1u);
    EXPECT_GE(document.log.size(), 3);

    // A source that claims a billion records stops at the engine's limit instead of eating memory
    // (the limit scaled down, so that the test stays quick: 5,000 blocks of 5 mm are 91 pages).
    RowSource endless("Endless");
    endless.SetValueFunction([](int record, const QString&) { return QVariant(record); });
    endless.SetRecordCount(1'000'000'000);
    Report longReport = PlainReport();
    longReport.source = &endless;
    longReport.Detail(5).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    document = LayoutPass(longReport, 1, 0, LayoutLimits{.maxBlocks = 5'000});
    EXPECT_TRUE(document.log.contains("The report is too long; the layout stopped"));
    EXPECT_EQ(document.pages.size(), 91u);
}

// A table of rows of 5 mm, "Row 1" to "Row <records>", laid out within scaled-down limits: 55 rows
// fill a page of 277 mm.
struct LimitCase {
    const char* name;
    int records;
    LayoutLimits limits;
    int lastRowPrinted;  // records: the table is whole
    std::size_t pages;
};

class LayoutLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LayoutLimitTest, ATableWithinTheLimitsIsWholeAndOneBeyondThemStopsWithANote) {
    const LimitCase& c = GetParam();
    RowSource rows("Rows");
    rows.SetValueFunction(
        [](int record, const QString&) { return QVariant(QString("Row %1").arg(record + 1)); });
    rows.SetRecordCount(c.records);
    Report report = PlainReport();
    report.source = &rows;
    report.Detail(5).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
    const Document document = LayoutReport(report, c.limits);
    const auto texts = Texts(document);
    EXPECT_EQ(document.pages.size(), c.pages);
    EXPECT_NE(Find(texts, QString("Row %1").arg(c.lastRowPrinted)), nullptr);
    EXPECT_EQ(Find(texts, QString("Row %1").arg(c.lastRowPrinted + 1)), nullptr);
    EXPECT_EQ(document.log.contains("The report is too long; the layout stopped"),
              c.lastRowPrinted < c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LayoutLimitTest,
    testing::Values(
        // 2,000 rows: 36 full pages and 20 rows on the 37th.
        LimitCase{"blocksWithinTheLimit", 2'000, LayoutLimits{.maxBlocks = 2'000}, 2'000, 37},
        // The first 1,000 blocks: 18 full pages and 10 rows on the 19th.
        LimitCase{"blocksBeyondTheLimit", 2'000, LayoutLimits{.maxBlocks = 1'000}, 1'000, 19},
        // Ten full pages; the eleventh, opened for row 551, stays empty.
        LimitCase{"pagesBeyondTheLimit", 2'000, LayoutLimits{.maxPages = 10}, 550, 11}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// With the layout's own limits, a table of far more than a hundred thousand rows comes out whole
// (rows of 2 mm holding a rule each, so that the test stays quick: 138 rows fill a page of 277 mm).
TEST(ReportLayout, ATableOfMoreThanAHundredThousandRowsIsLaidOutWhole) {
    constexpr int kRows = 150'000;
    RowSource rows("Rows");
    rows.SetRecordCount(kRows);
    Report report = PlainReport();
    report.source = &rows;
    report.Detail(2).Add(MakeLine("Rule", QRectF(0, 0, 100, 0), Element::LineDirection::Horizontal));
    const Document document = LayoutPass(report, 1, 0);
    EXPECT_TRUE(document.log.isEmpty()) << document.log.join("; ").toStdString();
    ASSERT_EQ(document.pages.size(), 1'087u);  // 150,000 / 138 = 1,086.96
    std::size_t rules = 0;
    for (const Page& page : document.pages) rules += page.items.size();
    EXPECT_EQ(rules, static_cast<std::size_t>(kRows));
}

TEST(ReportLayout, ImageKeepsItsAspectAndAlignment) {
    QImage square(50, 50, QImage::Format_RGB32);
    square.fill(Qt::blue);
    Report report = PlainReport();
    Element right = MakeImage("Right", QRectF(0, 0, 100, 20), square);
    right.alignment = Alignment::Right;
    report.Detail(20).Add(right);
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages[0].items.size(), 1u);
    EXPECT_EQ(document.pages[0].items[0].rect, QRectF(10 + 80, kTop, 20, 20));
}

}  // namespace

namespace {

TEST(ReportLayout, ABandOutOfSpaceStartsTheNextPageAndIsAskedOnceWithItsPaperTop) {
    // 20 detail bands of 10 mm end at 210 mm on the paper; the summary is asked there.
    RowSource details("Details");
    Fill(details, 20, "D");
    for (const bool outOfSpace : {true, false}) {
        Report report = PlainReport();
        report.source = &details;
        report.Detail(10).Add(MakeDataText("Text", QRectF(0, 0, 60, 5), "Text"));
        Band& summary = report.Summary(5);
        summary.Add(MakeLabel("End", QRectF(0, 0, 60, 5), "End"));
        std::vector<double> asked;
        summary.outOfSpace = [&asked, outOfSpace](double top) {
            asked.push_back(top);
            return outOfSpace;
        };
        const auto texts = Texts(LayoutReport(report));
        ASSERT_NE(Find(texts, "End"), nullptr);
        EXPECT_EQ(Find(texts, "End")->page, outOfSpace ? 2 : 1);
        EXPECT_DOUBLE_EQ(Find(texts, "End")->top, outOfSpace ? kTop : kTop + 200);
        ASSERT_EQ(asked.size(), 2u);  // once per pass
        EXPECT_DOUBLE_EQ(asked[0], kTop + 200);
    }
}

TEST(ReportLayout, ABandAtThePageTopIsNeverMovedByItsSpaceCheck) {
    Report report = PlainReport();
    Band& title = report.Title(5);
    title.Add(MakeLabel("Title", QRectF(0, 0, 60, 5), "Title"));
    title.outOfSpace = [](double) { return true; };  // would move forever if it were asked
    const Document document = LayoutReport(report);
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(Find(Texts(document), "Title")->page, 1);
}

TEST(ReportLayout, ADataBoundRichTextPrintsItsRtf) {
    RowSource rows("Rows");
    rows.AddRecord({{"Value", QString("{\\rtf1 Plain {\\b bold} end}")}});
    Report report = PlainReport();
    report.source = &rows;
    Element rich = MakeDataText("Rich", QRectF(0, 0, 100, 5), "Value");
    rich.richData = true;
    report.Detail(5).Add(rich);
    const Document document = LayoutReport(report);
    QString printed;
    bool boldRun = false;
    for (const PageItem& item : document.pages.at(0).items)
        for (const TextRun& run : item.runs) {
            printed += run.text;
            boldRun = boldRun || (run.style.bold && run.text.contains("bold"));
        }
    EXPECT_FALSE(printed.contains("rtf1"));
    EXPECT_TRUE(printed.contains("Plain"));
    EXPECT_TRUE(boldRun);
}

}  // namespace

namespace {

// Every text of that content, in page order.
std::vector<PrintedText> All(const std::vector<PrintedText>& texts, const QString& text) {
    std::vector<PrintedText> found;
    for (const PrintedText& t : texts)
        if (t.text == text) found.push_back(t);
    return found;
}

// A table of 60 rows of 10 mm (three pages) whose title holds a headline and a column heading; the
// heading is marked to print again, the headline is not.
TEST(ReportLayout, ColumnHeadingsOfATableRepeatOnEveryPageItRunsOnTo) {
    RowSource rows("Rows");
    Fill(rows, 60, "R");
    Report report = PlainReport();
    Band& detail = report.Detail(0);
    auto table = RowsReport(&rows);
    Band& title = table->Title(12);
    title.Add(MakeLabel("Headline", QRectF(0, 0, 60, 5), "Design loads"));
    Element heading = MakeLabel("Column", QRectF(0, 6, 60, 5), "Load");
    heading.reprintOnOverflow = true;
    title.Add(heading);
    detail.Add(MakeSubReport("Table", QRectF(0, 0, 100, 0), table));
    const Document document = LayoutReport(report);
    const auto texts = Texts(document);
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(All(texts, "Design loads").size(), 1u) << "the headline prints once";
    const auto headings = All(texts, "Load");
    ASSERT_EQ(headings.size(), 3u) << "the heading heads each page";
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(headings[static_cast<size_t>(page - 1)].page, page);
        // On a continuation page the heading is the first line, the rows below it in order.
        const PrintedText* first = nullptr;
        for (const PrintedText& t : texts)
            if (t.page == page && (!first || t.top < first->top)) first = &t;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, page == 1 ? QString("Design loads") : QString("Load")) << "page " << page;
    }
    // The rows keep their designed distance below the repeated heading (6 mm from its top).
    const PrintedText* r = Find(texts, "R27");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->page, 2);
    EXPECT_NEAR(r->top, kTop + 6, 1e-6) << "R27 is the first row of page 2";
}

// Captions above a sub-report in their band repeat likewise (the listings' column captions).
TEST(ReportLayout, CaptionsAboveASubReportRepeatOnEveryPageItRunsOnTo) {
    RowSource rows("Rows");
    Fill(rows, 40, "R");
    Report report = PlainReport();
    Band& detail = report.Detail(12);
    Element caption = MakeLabel("Caption", QRectF(0, 0, 60, 5), "Quantity");
    caption.reprintOnOverflow = true;
    detail.Add(caption);
    detail.Add(MakeSubReport("Rows", QRectF(0, 8, 100, 0), RowsReport(&rows)));
    const auto texts = Texts(LayoutReport(report));
    const auto captions = All(texts, "Quantity");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1].page, 2);
    EXPECT_NEAR(captions[1].top, kTop, 1e-6);
    // 8 mm of caption and 26 rows end at 268; R27 starts page 2, 8 mm below the repeated caption.
    const PrintedText* r = Find(texts, "R27");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->page, 2);
    EXPECT_NEAR(r->top, kTop + 8, 1e-6);
}

struct KeepCase {
    const char* name;
    double filler;     // mm of content before the heading
    int expectedPage;  // where the heading lands
};

class KeepWithNextTest : public ::testing::TestWithParam<KeepCase> {};

// After the filler and a 1 mm gap, a 6 mm heading band kept with the next, then a 10 mm row. With
// 265 mm the heading fits (272) but its row does not (282 > 277): both go to page 2. With 255 mm
// both fit on page 1.
TEST_P(KeepWithNextTest, AHeadingNeverStandsAloneAtThePageFoot) {
    RowSource rows("Rows");
    Fill(rows, 3, "R");
    Report report = PlainReport();
    Band& detail = report.Detail(0);
    auto filler = std::make_shared<Report>();
    filler->Detail(GetParam().filler);
    detail.Add(MakeSubReport("FillerSub", QRectF(0, 0, 100, 0), filler));
    auto table = RowsReport(&rows);
    Band& title = table->Title(6);
    title.keepWithNext = true;
    title.Add(MakeLabel("Heading", QRectF(0, 0, 60, 5), "Heading"));
    detail.Add(MakeSubReport("Table", QRectF(0, 1, 100, 0), table));
    const auto texts = Texts(LayoutReport(report));
    ASSERT_NE(Find(texts, "Heading"), nullptr);
    ASSERT_NE(Find(texts, "R1"), nullptr);
    EXPECT_EQ(Find(texts, "Heading")->page, GetParam().expectedPage);
    EXPECT_EQ(Find(texts, "R1")->page, GetParam().expectedPage) << "the heading's first row is beside it";
}

INSTANTIATE_TEST_SUITE_P(Feet, KeepWithNextTest,
                         ::testing::Values(KeepCase{"heading_and_row_fit", 255, 1},
                                           KeepCase{"only_the_heading_fits", 265, 2},
                                           KeepCase{"not_even_the_heading_fits", 274, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two chained headings (chapter and sub-chapter) go together with the first line below them.
TEST(ReportLayout, ChainedHeadingsGoTogetherWithTheirFirstLine) {
    RowSource rows("Rows");
    Fill(rows, 2, "R");
    Report report = PlainReport();
    Band& detail = report.Detail(0);
    auto filler = std::make_shared<Report>();
    filler->Detail(254);
    detail.Add(MakeSubReport("FillerSub", QRectF(0, 0, 100, 0), filler));
    auto chapter = std::make_shared<Report>();
    Band& chapterBand = chapter->Detail(6);
    chapterBand.keepWithNext = true;
    chapterBand.Add(MakeLabel("Chapter", QRectF(0, 0, 60, 5), "Chapter"));
    auto table = RowsReport(&rows);
    Band& title = table->Title(6);
    title.keepWithNext = true;
    title.Add(MakeLabel("Sub", QRectF(0, 0, 60, 5), "Sub-chapter"));
    chapterBand.Add(MakeSubReport("Table", QRectF(0, 6, 100, 0), table));
    detail.Add(MakeSubReport("ChapterSub", QRectF(0, 1, 100, 0), chapter));
    // 254 + 1 mm gap + 6 + 6 + the 10 mm row = 277 fits exactly: all on page 1.
    auto texts = Texts(LayoutReport(report));
    EXPECT_EQ(Find(texts, "Chapter")->page, 1);
    EXPECT_EQ(Find(texts, "R1")->page, 1);
    // 3 mm more and the row no longer fits: both headings move with it.
    filler->Detail(257);
    texts = Texts(LayoutReport(report));
    EXPECT_EQ(Find(texts, "Chapter")->page, 2);
    EXPECT_EQ(Find(texts, "Sub-chapter")->page, 2);
    EXPECT_EQ(Find(texts, "R1")->page, 2);
}

// ---- no page of header and footer alone ------------------------------------------------------

struct BlankEndCase {
    const char* name;
    // Adds what follows a 254 mm filler in the detail band: 7 mm of the body's 261 mm are left.
    std::function<void(Band& detail)> end;
};

class BlankEndTest : public ::testing::TestWithParam<BlankEndCase> {};

// An 8 mm header and footer leave a body of 261 mm; the filler's last line ends 7 mm above its
// foot. What follows prints nothing, so a second page would hold the header and footer alone.
TEST_P(BlankEndTest, ReportEndsOnThePageOfItsLastLine) {
    Report report = PlainReport();
    report.PageHeader(8).Add(MakeLabel("Header", QRectF(0, 0, 60, 5), "Header"));
    report.PageFooter(8).Add(MakeLabel("Footer", QRectF(0, 0, 60, 5), "Footer"));
    Band& detail = report.Detail(0);
    auto filler = std::make_shared<Report>();
    filler->Detail(254).Add(MakeLabel("Last", QRectF(0, 249, 60, 5), "Last line"));
    detail.Add(MakeSubReport("Filler", QRectF(0, 0, 100, 0), filler));
    GetParam().end(detail);
    const Document document = LayoutReport(report);
    const auto texts = Texts(document);
    ASSERT_NE(Find(texts, "Last line"), nullptr);
    EXPECT_EQ(Find(texts, "Last line")->page, 1);
    EXPECT_EQ(document.pages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BlankEndTest,
    ::testing::Values(
        // the space a sub-report keeps below itself (10 mm) where only 7 mm are left
        BlankEndCase{"space_after_the_last_section",
                     [](Band& detail) {
                         auto sub = std::make_shared<Report>();
                         sub->Summary(0).bottomOffset = 10;
                         detail.Add(MakeSubReport("Space", QRectF(0, 0, 100, 0), sub));
                     }},
        // a band whose text fits and whose space below it does not: the split leaves space only
        BlankEndCase{"space_below_a_split_band",
                     [](Band& detail) {
                         auto sub = std::make_shared<Report>();
                         Band& band = sub->Detail(5);
                         band.bottomOffset = 300;
                         band.Add(MakeLabel("Short", QRectF(0, 0, 60, 5), "Short"));
                         detail.Add(MakeSubReport("Split", QRectF(0, 0, 100, 0), sub));
                     }},
        // a forced page break with nothing after it
        BlankEndCase{"page_break_at_the_end", [](Band& detail) { detail.Add(MakePageBreak("Break", 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Space that does not fit the rest of a page is not carried over: what follows starts at the top
// of the next page.
TEST(ReportLayout, SpaceAtThePageFootIsNotCarriedOver) {
    Report report = PlainReport();
    Band& detail = report.Detail(0);
    auto filler = std::make_shared<Report>();
    filler->Detail(270).Add(MakeLabel("First", QRectF(0, 0, 60, 5), "First"));
    detail.Add(MakeSubReport("Filler", QRectF(0, 0, 100, 0), filler));
    auto space = std::make_shared<Report>();
    space->Summary(0).bottomOffset = 10;
    detail.Add(MakeSubReport("Space", QRectF(0, 0, 100, 0), space));
    auto after = std::make_shared<Report>();
    after->Detail(5).Add(MakeLabel("Next", QRectF(0, 0, 60, 5), "Next"));
    detail.Add(MakeSubReport("After", QRectF(0, 0, 100, 0), after));
    const auto texts = Texts(LayoutReport(report));
    ASSERT_NE(Find(texts, "Next"), nullptr);
    EXPECT_EQ(Find(texts, "Next")->page, 2);
    EXPECT_DOUBLE_EQ(Find(texts, "Next")->top, kTop);
}

}  // namespace

}  // namespace layout_test
