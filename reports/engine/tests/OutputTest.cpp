/*
 * Writes laid-out reports as PDF, as RTF and through a printer object, then has separate programs
 * read the results back: poppler's tools for PDF and LibreOffice for RTF. The ReportOutput tests
 * share a fixture that lays out a 30-position report, while the others build a small report or
 * document by hand, several of them at known millimetres. Where a needed program is not found, the
 * test skips or returns from that point on, so checks on the bytes come before that test for the
 * program. For pictures, PlacingOf turns the page model into expected boxes in points, which are
 * compared page by page with boxes read from the PDFs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "FixtureReport.h"
#include "Layout.h"
#include "LayoutTestSupport.h"
#include "Output.h"
#include "PdfPlacing.h"

namespace output_test {

using namespace report;

namespace {

// Runs a reader of the output and returns what it printed; empty when it failed.
QString RunReader(const QString& program, const QStringList& arguments, const QString& home = {}) {
    // The program is started directly, without a shell, so paths with spaces or special characters
    // need no quoting.
    QProcess process;
    if (!home.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the copy of the system's comes
        // first; with HOME alone the child would lose PATH and the rest. The soffice callers pass
        // their temporary folder, so what it writes under HOME goes away with that folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // The limit is three minutes in milliseconds. waitForFinished also returns false when the
    // program could not be started, and the exit code means something only after a normal exit,
    // hence the order of the three conditions.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed but does not leave it, and unlike ASSERT it may
        // stand in a function that returns a value. The caller goes on with an empty string.
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Looks the program up without running it, so one that is installed but does not work fails the
// test in RunReader instead of skipping it.
bool Have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// GoogleTest makes a new object for each test, so every test gets its own folder and its own
// layout, and files of the same name cannot meet. The folder is removed when dir_ is destroyed.
class ReportOutput : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running. The bodies rely on the page count:
    // pages.front() needs one page and the pdftoppm call asks for pages 1 to 2.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        fixture_ = MakeFixtureReport(30);
        document_ = LayoutReport(fixture_->report);
        ASSERT_GE(document_.pages.size(), 3u);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    std::unique_ptr<FixtureReport> fixture_;
    Document document_;
};

TEST_F(ReportOutput, PdfHasA4PagesTheTextsAndEmbeddedFonts) {
    // GTEST_SKIP returns from the test, so nothing below runs unless all three tools are found.
    if (!Have("pdfinfo") || !Have("pdftotext") || !Have("pdffonts")) {
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdffonts) not installed: PDF checks skipped";
    }
    const QString pdf = Path("fixture.pdf");
    QString error;
    ASSERT_TRUE(WritePdf(document_, pdf, &error)) << error.toStdString();

    const QString info = RunReader("pdfinfo", {pdf});
    const int pages = static_cast<int>(document_.pages.size());
    // The spaces directly before the number and the line end directly after it pin the whole
    // number: with 3 pages neither 13 nor 30 would match.
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))))
        << info.toStdString();
    // A4 is 210 x 297 mm. At 72 points to 25.4 mm that is 595.28 x 841.89 points, which round to
    // 595 and 842.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_EQ(qRound(size.captured(1).toDouble()), 595);
    EXPECT_EQ(qRound(size.captured(2).toDouble()), 842);

    // The final "-" sends the text to standard output, where RunReader collects it, and -layout
    // keeps words that stand side by side on one output line.
    const QString text = RunReader("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Ankorade fixture report"));
    EXPECT_TRUE(text.contains(QString("Page 1 of %1").arg(pages)));
    // arg replaces both %1 markers with the same number, so for 3 pages this looks for "Page 3 of
    // 3", the last page's numbering.
    EXPECT_TRUE(text.contains(QString("Page %1 of %1").arg(pages)));
    // The fixture was made with 30, so finding this text shows that the list was written to its
    // end and not only its first pages.
    EXPECT_TRUE(text.contains("Position 30"));
    EXPECT_TRUE(text.contains("12.50 kN")) << "first load, %.2f";
    EXPECT_TRUE(text.contains("64.69 %")) << "third anchor, 40 + 2 x 12.345";
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"\u03B3"))) << "the Greek gamma of the formula";
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"\u2264 1")));
    EXPECT_TRUE(text.contains("End of the fixture report."));

    // The listing starts with a header and a rule of dashes, so the fonts begin at index 2. The
    // ASSERT makes sure the loop below has at least one font to check.
    const QStringList fonts = RunReader("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2) << "header, rule and at least one font";
    bool liberation = false;
    bool liberationBold = false;
    for (int k = 2; k < fonts.size(); ++k) {
        // Columns are counted from the end because a font type such as "CID TrueType" holds a
        // space itself and would shift an index counted from the front.
        const QStringList columns = fonts[k].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7);
        // From the end: object number, generation, uni, sub, emb.
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << fonts[k].toStdString();
        // The space after the name matters: without it "LiberationSans-Bold" would count as the
        // regular face too. contains is used because the name of an embedded subset has a tag in
        // front, as in "ABCDEF+LiberationSans".
        liberation =
            liberation || fonts[k].contains("LiberationSans ") || fonts[k].contains("LiberationSans-Regular");
        liberationBold = liberationBold || fonts[k].contains("LiberationSans-Bold");
    }
    EXPECT_TRUE(liberation) << "the report face is Liberation Sans";
    EXPECT_TRUE(liberationBold) << "and its bold face";

    // The picture is stored losslessly (no JPEG), in its own pixels.
    if (!Have("pdfimages")) return;
    const QStringList images = RunReader("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 3) << "header, rule and the picture";
    // Split at spaces, a row reads page, number, type, width, height, colour, components, bits,
    // encoding. So indexes 3 and 4 are the size in pixels and 8 is the encoding.
    const QStringList columns = images[2].split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 9);
    EXPECT_EQ(columns[3], "300");
    EXPECT_EQ(columns[4], "150");
    EXPECT_NE(columns[8], "jpeg") << images[2].toStdString();
}

// A QPrinter set to PDF output takes the printing path without a device, and its file can be
// counted with pdfinfo like that of WritePdf.
TEST_F(ReportOutput, PrinterOutputHasEveryPage) {
    if (!Have("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed: printer check skipped";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("printed.pdf"));
    QString error;
    ASSERT_TRUE(PrintDocument(document_, printer, &error)) << error.toStdString();
    const QString info = RunReader("pdfinfo", {Path("printed.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(document_.pages.size()))));
}

TEST_F(ReportOutput, PageImagesForAPersonToLookAt) {
    // Our own rendering of the first page, and poppler's of the PDF: both written into the build folder.
    const QImage first = RenderPage(document_.pages.front(), 100);
    // 210 mm at 100 dots per inch is 826.77, so the image must be 827 pixels wide.
    EXPECT_EQ(first.width(), qRound(210 / 25.4 * 100));
    // Sampled: the header text near the top left is dark, the middle of the right margin is white.
    bool dark = false;
    // At 100 dots per inch a pixel is 0.254 mm, so the search covers about 15 to 76 mm from the
    // left and 10 to 18 mm from the top. Both loops stop at the first dark pixel.
    for (int x = 60; x < 300 && !dark; ++x)
        for (int y = 40; y < 70 && !dark; ++y) dark = qGray(first.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
    // Five pixels in from the edge is about 1.3 mm. The comparison covers the alpha byte as well,
    // so the background has to be opaque white.
    EXPECT_EQ(first.pixel(first.width() - 5, first.height() / 2), QColor(Qt::white).rgb());
    // Saved before poppler is looked for, so this image is written even where the test is then
    // skipped.
    EXPECT_TRUE(first.save(QString(ANKORADE_SCREENSHOT_DIR) + "/report-fixture-page-1.png"));
    if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed: pdftoppm page images skipped";
    ASSERT_TRUE(WritePdf(document_, Path("fixture.pdf")));
    RunReader("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "2", Path("fixture.pdf"),
                           QString(ANKORADE_SCREENSHOT_DIR) + "/report-fixture-pdf"});
    // pdftoppm pads the page number to the width of the document's page count: "-1" below ten
    // pages, "-01" from ten on.
    EXPECT_TRUE(QFile::exists(QString(ANKORADE_SCREENSHOT_DIR) + "/report-fixture-pdf-1.png") ||
                QFile::exists(QString(ANKORADE_SCREENSHOT_DIR) + "/report-fixture-pdf-01.png"));
}

TEST_F(ReportOutput, RtfReadsBackThroughLibreOffice) {
    const QString rtf = Path("fixture.rtf");
    ASSERT_TRUE(WriteRtf(document_, rtf));
    const QByteArray bytes = RtfBytes(document_);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi"));
    // Breaks stand between pages, so 3 pages give 2 of them. The space after the word keeps
    // "\sectd", which sets section defaults, from being counted.
    EXPECT_EQ(bytes.count("\\sect "), static_cast<qsizetype>(document_.pages.size() - 1))
        << "one section per page";
    EXPECT_TRUE(bytes.contains("\\pngblip")) << "the picture, lossless";
    if (!Have("soffice")) GTEST_SKIP() << "LibreOffice (soffice) not installed: RTF read-back skipped";
    // A profile of its own, so that a LibreOffice running elsewhere does not take the call.
    RunReader("soffice",
              {"-env:UserInstallation=file://" + Path("profile"), "--headless", "--convert-to", "txt:Text",
               "--outdir", dir_.path(), rtf},
              dir_.path());
    // LibreOffice names its result after the input with the new extension, so fixture.rtf becomes
    // fixture.txt in the output folder.
    QFile file(Path("fixture.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "LibreOffice wrote no text";
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Ankorade fixture report"));
    EXPECT_TRUE(text.contains("Position 1"));
    EXPECT_TRUE(text.contains(QString("Page 1 of %1").arg(document_.pages.size())));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"\u03B3")));
    EXPECT_TRUE(text.contains("12.50 kN"));
}

// A length of LibreOffice's flat document ("0.8661in", "2.2cm", "22mm") in millimetres.
double Millimetres(const QString& length) {
    // The pattern must cover the whole string. An unknown unit gives NaN, and since comparisons
    // with NaN are false, such a length fails the check on its place instead of passing as zero.
    const QRegularExpressionMatch m = QRegularExpression("^([-0-9.]+)(in|cm|mm|pt)$").match(length);
    if (!m.hasMatch()) return std::nan("");
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    // "0.8661in" gives 0.8661 x 25.4 = 22.0 mm and "72pt" gives 25.4 mm. The last branch is
    // millimetres, the only unit left by the pattern.
    return unit == "in" ? value * 25.4 : unit == "cm" ? value * 10 : unit == "pt" ? value * 25.4 / 72 : value;
}

// The RTF as LibreOffice reads it: its rules as lines where the page has them, its frame and dot as
// shapes, its language as the document's. One conversion (a few seconds) covers all of it.
TEST(ReportOutputRtf, RulesAndFramesAndTheLanguageReadBackThroughLibreOffice) {
    Document document;
    document.locale = QLocale(QLocale::Dutch, QLocale::Netherlands);
    Page page;
    PageItem rule;
    rule.kind = PageItem::Kind::Line;
    // Zero height makes the line horizontal, and its far end is left plus width: 22 + 168 = 190,
    // the x2 expected further down.
    rule.rect = QRectF(22, 32, 168, 0);
    // Copying the rule keeps its kind, and the new rectangle with zero width makes a vertical line
    // from 280 to 283 mm.
    PageItem column = rule;
    column.rect = QRectF(72, 280, 0, 3);
    PageItem frame;
    frame.kind = PageItem::Kind::Rectangle;
    frame.rect = QRectF(30, 100, 50, 20);
    PageItem dot;
    dot.kind = PageItem::Kind::Ellipse;
    dot.rect = QRectF(23, 150, 1, 2);
    dot.brush = Qt::black;
    PageItem text;
    text.kind = PageItem::Kind::Text;
    text.rect = QRectF(22, 40, 100, 5);
    text.runs.push_back(TextRun{QPointF(22, 44), "Boutafstand", TextStyle{}});
    page.items = {rule, column, frame, dot, text};
    // The same page twice shows that shapes are written again after the page break, and it doubles
    // the counts expected below.
    document.pages = {page, page};

    const QByteArray bytes = RtfBytes(document);
    EXPECT_TRUE(bytes.contains("\\deflang1043")) << "Dutch, not the German the writer once declared always";
    EXPECT_FALSE(bytes.contains("\\deflang1031"));
    if (!Have("soffice")) GTEST_SKIP() << "LibreOffice (soffice) not installed: RTF read-back skipped";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath("shapes.rtf");
    ASSERT_TRUE(WriteRtf(document, rtf));
    RunReader("soffice",
              {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
               "fodt", "--outdir", dir.path(), rtf},
              dir.path());
    QFile file(dir.filePath("shapes.fodt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "LibreOffice wrote no document";
    const QString flat = QString::fromUtf8(file.readAll());

    std::vector<std::array<double, 4>> lines;
    // The pattern needs the four attributes side by side in this order, and [^>]* keeps a match
    // inside one tag. Were they written in another order nothing would match, and the count below
    // would fail.
    const QRegularExpression lineTag(
        "<draw:line [^>]*svg:x1=\"([^\"]+)\" svg:y1=\"([^\"]+)\" svg:x2=\"([^\"]+)\" svg:y2=\"([^\"]+)\"");
    for (auto it = lineTag.globalMatch(flat); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lines.push_back({Millimetres(m.captured(1)), Millimetres(m.captured(2)), Millimetres(m.captured(3)),
                         Millimetres(m.captured(4))});
    }
    // An ASSERT, because lines[0] and lines[1] are indexed next. Only the first page's two lines
    // are compared by place; those of the second page are covered by the count.
    ASSERT_EQ(lines.size(), 4u) << "two rules on each of the two pages";
    // Horizontal rule first on each page; places to within a twip's rounding.
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.1; };
    EXPECT_TRUE(near(lines[0][0], 22) && near(lines[0][1], 32) && near(lines[0][2], 190) &&
                near(lines[0][3], 32))
        << lines[0][0] << " " << lines[0][1] << " " << lines[0][2] << " " << lines[0][3];
    EXPECT_TRUE(near(lines[1][0], 72) && near(lines[1][1], 280) && near(lines[1][2], 72) &&
                near(lines[1][3], 283))
        << lines[1][0] << " " << lines[1][1] << " " << lines[1][2] << " " << lines[1][3];
    // The rules come back as draw:line, so only the frame and the dot are counted here: 2 shapes
    // on 2 pages.
    EXPECT_EQ(flat.count("<draw:custom-shape "), 4) << "the frame and the dot on each page";
    EXPECT_TRUE(flat.contains("Boutafstand"));
    EXPECT_TRUE(flat.contains("fo:language=\"nl\" fo:country=\"NL\""));
    EXPECT_FALSE(flat.contains("fo:language=\"de\""));
}

// A picture box with a note over its middle (a report made without its drawing) and a line near
// the page's foot, on two pages: the word processor must see two pages, the note over the picture
// and the line where the page has it. Written as a paragraph the note would follow the picture and
// push the last line off its page.
TEST(ReportOutputRtf, TextOverAPictureKeepsThePagesOfTheDocument) {
    Page page;
    PageItem picture;
    picture.kind = PageItem::Kind::Image;
    picture.rect = QRectF(22, 60, 168, 90);
    picture.image = QImage(168, 90, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels, so it is filled before use.
    picture.image.fill(QColor(250, 250, 250));
    const auto line = [](const QString& text, double left, double top) {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = QRectF(left, top, 150, 5);
        item.runs.push_back(TextRun{QPointF(left, top + 4), text, TextStyle{}});
        return item;
    };
    // The picture spans 60 to 150 mm, so its middle is at 105, and the note's line from 102.5 to
    // 107.5 lies right over it. The last line at 265 touches no picture.
    page.items = {picture, line("No picture", 90, 102.5), line("Last line", 22, 265)};
    Document document;
    document.pages = {page, page};
    const QByteArray bytes = RtfBytes(document);
    // Only the note overlaps the picture, so one text box a page is expected. A count of 4 would
    // mean that the last line had become one too.
    EXPECT_EQ(bytes.count("\\shptxt"), 2) << "the note as a text box on each page";
    if (!Have("soffice") || !Have("pdfinfo"))
        GTEST_SKIP() << "LibreOffice or pdfinfo not installed: RTF pages skipped";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath("picture.rtf");
    ASSERT_TRUE(WriteRtf(document, rtf));
    RunReader("soffice",
              {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to", "pdf",
               "--outdir", dir.path(), rtf},
              dir.path());
    const QString info = RunReader("pdfinfo", {dir.filePath("picture.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    const QString text = RunReader("pdftotext", {"-layout", dir.filePath("picture.pdf"), "-"});
    // The page is in the document twice, so a text lost or written double on either page changes
    // its count.
    EXPECT_EQ(text.count("No picture"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Last line"), 2) << text.toStdString();
}

// The pages' pictures and text lines as boxes in points, where the page model puts them.
TPdfPlacing PlacingOf(const Document& document) {
    // Converts at 72 points to 25.4 mm, so 22 mm becomes 62.36 points. normalized() turns a
    // rectangle with negative width or height round, so the sizes do not come out negative. The
    // last member, the text, stays empty for pictures.
    const auto box = [](const QRectF& mm, int page) {
        const double pt = 72.0 / 25.4;
        const QRectF r = mm.normalized();
        return TPlacedBox{page, r.left() * pt, r.top() * pt, r.width() * pt, r.height() * pt, {}};
    };
    TPdfPlacing placing;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // Pages are numbered from 1 here, as in the OnPage calls that later pick boxes by page.
        const int page = static_cast<int>(p) + 1;
        for (const PageItem& item : document.pages[p].items) {
            if (item.kind == PageItem::Kind::Image) placing.pictures.push_back(box(item.rect, page));
            if (item.kind != PageItem::Kind::Text) continue;
            TPlacedBox text = box(item.rect, page);
            // The runs of one item form one line, so their texts are joined into a single box.
            // Items that are neither picture nor text leave no box.
            for (const TextRun& run : item.runs) text.text += run.text.toStdString();
            placing.texts.push_back(std::move(text));
        }
    }
    return placing;
}

// The image gets three pixels to the millimetre, so 168 x 90 mm makes 504 x 270. The lower bound
// of 1 matters for very small sizes, where rounding to 0 would give a null image.
PageItem PictureAt(double left, double top, double width, double height) {
    PageItem picture;
    picture.kind = PageItem::Kind::Image;
    picture.rect = QRectF(left, top, width, height);
    picture.image =
        QImage(std::max(1, qRound(width * 3)), std::max(1, qRound(height * 3)), QImage::Format_RGB32);
    picture.image.fill(QColor(200, 220, 240));
    return picture;
}

// A line of 10-point text, 5 mm high.
PageItem TextLineAt(const QString& text, double left, double top) {
    PageItem line;
    line.kind = PageItem::Kind::Text;
    line.rect = QRectF(left, top, 150, 5);
    line.runs.push_back(TextRun{QPointF(left, top + 4), text, TextStyle{}});
    return line;
}

// The zero height makes the rule horizontal, from left to left + width.
PageItem RuleAt(double left, double top, double width) {
    PageItem rule;
    rule.kind = PageItem::Kind::Line;
    rule.rect = QRectF(left, top, width, 0);
    return rule;
}

// One case: the name appears in the failure message and the items become the whole content of its
// page.
struct PicturePage {
    const char* name;
    std::vector<PageItem> items;
};

// Pictures as the papers place them, one case a page (mm).
const std::vector<PicturePage>& PicturePages() {
    // Built on the first call and kept, so the loop that makes the pages and the one that checks
    // them see the same order. The gaps follow from the sums: the first text ends at 100 + 5 = 105
    // and its drawing starts at 107; the logo ends at 30.852, above the rule at 32; the upper view
    // ends at 140 and the lower starts at 141.335. The last picture is 2 mm high, against 5 mm for
    // a text line.
    static const std::vector<PicturePage> pages = {
        {"a drawing 2 mm under the text line above it",
         {TextLineAt("Shear reinforcement:", 22, 100), PictureAt(22, 107, 168, 90),
          TextLineAt("Overall result", 22, 200)}},
        {"the logo at the page's top right, in one paragraph with the header's rule",
         {PictureAt(137.094, 16.852, 50, 14), RuleAt(22, 32, 168), TextLineAt("Responsible:", 22, 34.05)}},
        {"two views 1.335 mm apart, one above the other",
         {TextLineAt("Views", 22, 33), PictureAt(22, 40, 167.482, 100),
          PictureAt(22, 141.335, 167.482, 100.013), TextLineAt("Load points", 22, 246.3)}},
        {"an empty box with its note over its middle",
         {PictureAt(22, 60, 168, 90), TextLineAt("No picture", 90, 102.5), TextLineAt("Last line", 22, 265)}},
        {"a picture lower than a line of text",
         {TextLineAt("Above", 22, 100), PictureAt(22, 106, 20, 2), TextLineAt("Below", 22, 109)}},
    };
    return pages;
}

// Each picture of the RTF is read back whole, where the page has it, and no text line lies over
// it: a word processor sets a picture on its line's baseline, and a line of exact height once cut
// the picture's top fifth and laid it over the line above. One conversion reads every case.
TEST(ReportOutputRtf, PicturesReadBackWholeWhereThePageHasThem) {
    // Case p becomes page p + 1. The checking loop relies on this, so each case has to add exactly
    // one page.
    Document document;
    for (const PicturePage& row : PicturePages()) {
        Page page;
        page.items = row.items;
        document.pages.push_back(page);
    }
    const TPdfPlacing expected = PlacingOf(document);
    if (!Have("soffice") || !Have("pdftohtml"))
        GTEST_SKIP()
            << "LibreOffice or poppler's pdftohtml not installed: the RTF's pictures are not read back";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    // The directly written PDF is measured against the same expected boxes as the RTF. If only the
    // RTF differs, the fault lies in the RTF or its conversion and not in the expected boxes.
    ASSERT_TRUE(WritePdf(document, dir.filePath("pages.pdf")));
    ASSERT_TRUE(WriteRtf(document, dir.filePath("pictures.rtf")));
    RunReader("soffice",
              {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to", "pdf",
               "--outdir", dir.filePath("read"), dir.filePath("pictures.rtf")},
              dir.path());
    const TPdfPlacing pdf = ReadPdfPlacing(folder / "pages.pdf", folder / "placing");
    const TPdfPlacing read = ReadPdfPlacing(folder / "read" / "pictures.pdf", folder / "placing");
    for (std::size_t p = 0; p < PicturePages().size(); ++p) {
        // Adds the case's name to each failure until the end of this pass of the loop, since the
        // comparisons themselves know only page numbers.
        SCOPED_TRACE(PicturePages()[p].name);
        const int page = static_cast<int>(p) + 1;
        // An empty string means that no difference was found; otherwise the returned text is shown
        // in the failure message.
        EXPECT_EQ(PictureDifferences(OnPage(expected, page), OnPage(pdf, page)), "") << "the PDF";
        EXPECT_EQ(PictureDifferences(OnPage(expected, page), OnPage(read, page)), "") << "the RTF";
    }
}

TEST(ReportOutputRtf, EveryTextWrittenIsEscaped) {
    Report report;
    report.Detail(10).Add(
        MakeLabel("Address", QRectF(0, 0, 150, 5), QString::fromUtf16(u"Hall {B}\\North \u00E4")));
    const Document document = LayoutReport(report);
    const QByteArray bytes = RtfBytes(document);
    EXPECT_TRUE(bytes.contains("Hall \\{B\\}\\\\North \\uc1\\u228?")) << bytes.toStdString();
    // Braces balance: nothing the text held opened or closed a group.
    int depth = 0;
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\\') {
            ++k;
            continue;
        }
        depth += bytes[k] == '{';
        depth -= bytes[k] == '}';
        // Checked at every byte, because the final sum alone would accept "}{", which ends at 0
        // but closes a group before one is open.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(ReportOutputPdf, EmptyDocumentIsRefused) {
    QTemporaryDir dir;
    QString error;
    // A document without pages has to give all three signs of refusal: a false result, a message
    // for the caller and no file left at the path.
    EXPECT_FALSE(WritePdf(Document{}, dir.filePath("empty.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));
}

}  // namespace

}  // namespace output_test
