// What the report's files say about themselves, read back by poppler: the PDF's title names the
// report's kind and what it covers, and the date in the page header is written as the report's
// language writes dates, whatever the machine is set to.
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "GetResources.h"
#include "Output.h"
#include "ReportTestSupport.h"

namespace report_files_test {

namespace {

QString Read(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct FileCase {
    const char* name;
    TLanguageselect language;
    TReportType type;
    const char* title;  // as pdfinfo prints it
    const char* date;   // 24 December 2025 in the language's short form
    const char* number = "A-12";  // the position's
};

class ReportFilesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReportFilesTest, PdfTitleAndHeaderDateFollowTheReport) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
        QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed: PDF checks skipped";
    const FileCase& c = GetParam();
    TReportFixture f(pmEurope);
    f.project.SetBauvorhaben("Harbour bridge");
    f.position->SetNumber(c.number);
    f.AddLoadPosition(4, 1);
    TGetResources texts(c.language);
    TBoundTexts bound(texts);
    // A machine set to another language than the report's must not change the date's form.
    const QLocale machine;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    f.Update();
    f.module->SetReportType(c.type);
    f.module->SetToday(QDate(2025, 12, 24));
    const report::Document document = f.module->Run();
    QLocale::setDefault(machine);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(report::WritePdf(document, pdf));
    const QString info = Read("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QString("Title:           ") + QString::fromUtf8(c.title) + "\n"))
        << info.toStdString();
    const QString text = Read("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QString::fromStdString(GetRes(1658)) + ": " + c.date)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReportFilesTest,
    ::testing::Values(
        FileCase{"BritishShortReport", lseng, rtKurz, "Short report - Position A-12", "24/12/2025"},
        // a position without a number: no title ending in "Position "
        FileCase{"BritishShortReportWithoutNumber", lseng, rtKurz, "Short report", "24/12/2025", " "},
        FileCase{"UsLongReport", lsusa, rtLang, "Full report - Position A-12", "12/24/25"},
        FileCase{"DutchPartsList", lsnld, rtStueckliste, "Stuklijst - Harbour bridge", "24-12-2025"},
        FileCase{"PolishTenderTexts", lspol, rtAuschreibungstexte, "Teksty przetargowe - Harbour bridge",
                 "24.12.2025"}),
    [](const ::testing::TestParamInfo<FileCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace report_files_test
