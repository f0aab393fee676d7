// The report tool end to end: a project file with two positions goes through report-pdf as the
// preview would build it, and poppler's readers say what the PDF holds (texts, pages, paper). Bad
// input ends with a non-zero code and one line. Page images of the short report are written for a
// person to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "GetResources.h"
#include "Metafile.h"
#include "Output.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"

namespace report_pdf_test {

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string output;
};

RunResult Shell(const std::string& command) {
    const TShellRun run = RunShell(command);
    return {run.code, run.output};
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class ReportPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("ankorade-report-pdf-" + std::to_string(rd()));
        fs::create_directories(dir_);
        TReportFixture f;
        f.project.SetBauvorhaben("Harbour bridge");
        f.project.SetBauteil("Pier 3");
        f.project.SetBearbeiter("J. Smith");
        f.position->SetNumber("A-12");
        f.position->Channel().SetScrew(kReportBoltGUID);
        f.position->SetAnzahl(4);
        // A load the channel carries: the tool calculates the stored result afresh before it prints.
        f.position->Loads().SetLoadType(ltSingle);
        f.position->Loads().SetBemessungslasten(true);
        static_cast<TLoadSingle*>(f.position->Loads().LoadList())->Load()->SetNdesign(3);
        f.position->Geometry().SetBetondicke(300);
        f.position->Channel().SetUserAnkeranzahl(false);  // the catalogue's spacing, which passes
        f.AddLoadPosition(4, 1);
        TPosition* second = f.project.Positions().NewPosition();
        second->Channel().SetTyp(kReportRailGUID);
        second->SetNumber("B-7");
        ASSERT_TRUE(f.project.SaveToFile((dir_ / "fixture.wqx").string()));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    RunResult Tool(const std::string& args) {
        return Shell(std::string("'") + ANKORADE_REPORT_PDF + "' " + args);
    }
    std::string Project() const { return Quoted(dir_ / "fixture.wqx"); }
    fs::path dir_;
};

TEST_F(ReportPdf, ShortReportCarriesHeaderFooterAndPageNumbers) {
    const fs::path pdf = dir_ / "short.pdf";
    const RunResult r = Tool(Project() + " " + Quoted(pdf) + " --type short");
    ASSERT_EQ(r.code, 0) << r.output;
    const RunResult info = Shell("pdfinfo " + Quoted(pdf));
    ASSERT_EQ(info.code, 0) << info.output;
    EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
    const RunResult text = Shell("pdftotext -layout " + Quoted(pdf) + " -");
    ASSERT_EQ(text.code, 0) << text.output;
    const size_t at = info.output.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info.output;
    const int pages = std::stoi(info.output.substr(at + 6));
    // The input data end with a forced page break: the load tables start the second page.
    EXPECT_EQ(pages, 2);
    const std::string count = std::to_string(pages);
    for (const std::string& expected :
         {std::string("Construction project: Harbour bridge"), std::string("Construction member: Pier 3"),
          std::string("Position: A-12"), std::string("Responsible: J. Smith"), "Page 1 of " + count,
          "Page " + count + " of " + count, std::string("Version "), std::string("VANDREK\u00AE PRAXOR"),
          std::string("load point 1 is relevant")})
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
    // No design-time placeholder reaches the page.
    EXPECT_EQ(text.output.find("Sub"), std::string::npos) << text.output;
    EXPECT_EQ(text.output.find("pplbl"), std::string::npos) << text.output;  // "Applied" holds "ppl"
}

TEST_F(ReportPdf, PartsListAndTenderTextsListEveryPosition) {
    const fs::path parts = dir_ / "parts.pdf";
    ASSERT_EQ(Tool(Project() + " " + Quoted(parts) + " --type parts").code, 0);
    const std::string partsText = Shell("pdftotext -layout " + Quoted(parts) + " -").output;
    for (const char* expected : {"partlist", "Quantity", "Type of Channel", "A-12", "B-7"})
        EXPECT_NE(partsText.find(expected), std::string::npos) << expected << "\n" << partsText;

    const fs::path tender = dir_ / "tender.pdf";
    const fs::path rtf = dir_ / "tender.rtf";
    ASSERT_EQ(Tool(Project() + " " + Quoted(tender) + " --type tender --rtf " + Quoted(rtf)).code, 0);
    const std::string tenderText = Shell("pdftotext -layout " + Quoted(tender) + " -").output;
    EXPECT_NE(tenderText.find("tender texts"), std::string::npos) << tenderText;
    EXPECT_NE(tenderText.find("Designation"), std::string::npos) << tenderText;
    std::ifstream in(rtf, std::ios::binary);
    const std::string rtfText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rtfText.rfind("{\\rtf1", 0), 0u);
}

TEST_F(ReportPdf, OtherLanguages) {
    const fs::path pdf = dir_ / "nld.pdf";
    ASSERT_EQ(Tool(Project() + " " + Quoted(pdf) + " --type parts --language NLD").code, 0);
    const std::string text = Shell("pdftotext -layout " + Quoted(pdf) + " -").output;
    EXPECT_EQ(text.find("Construction project"), std::string::npos) << text;
    EXPECT_NE(text.find("Harbour bridge"), std::string::npos) << text;
}

TEST_F(ReportPdf, BadInputEndsWithAReason) {
    struct Case {
        const char* name;
        std::string args;
        int code;
    };
    const fs::path out = dir_ / "x.pdf";
    const std::vector<Case> cases = {
        {"no arguments", "", 1},
        {"unknown type", Project() + " " + Quoted(out) + " --type medium", 1},
        {"unknown language", Project() + " " + Quoted(out) + " --language XYZ", 1},
        {"position zero", Project() + " " + Quoted(out) + " --position 0", 1},
        {"missing project", Quoted(dir_ / "none.wqx") + " " + Quoted(out), 2},
        {"not a project", Quoted(dir_ / "fixture.wqx") + " " + Quoted(out) + " --position 3", 3},
        {"folder missing", Project() + " " + Quoted(dir_ / "no" / "x.pdf"), 5},
        {"drawing without OpenGL", Project() + " " + Quoted(out) + " --drawing", 6},
    };
    std::ofstream(dir_ / "junk.wqx") << "not a project";
    for (const Case& c : cases) {
        const RunResult r = Tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.output;
        EXPECT_EQ(r.output.rfind("report-pdf: ", 0), 0u) << c.name << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.name << ": " << r.output;
    }
    const RunResult junk = Tool(Quoted(dir_ / "junk.wqx") + " " + Quoted(out));
    EXPECT_EQ(junk.code, 2) << junk.output;
    EXPECT_FALSE(fs::exists(out));
}

// A position that fails two plausibility checks is refused with both reasons in one line, so
// that the engineer does not mend one and meet the other on the next run.
TEST_F(ReportPdf, ARefusalNamesEveryErrorAtOnce) {
    TProject project;
    ASSERT_TRUE(project.LoadFromFile((dir_ / "fixture.wqx").string()));
    TPosition& p = *project.Positions().First();
    p.Geometry().SetBetondicke(40);  // thinner than the channel's installation height
    p.Geometry().SetHasC1_1(true);
    p.Geometry().SetC1_1Schiene(10);  // closer to the edge than the channel allows
    const fs::path file = dir_ / "two-errors.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));

    const fs::path none = dir_ / "no-options.json";  // British, whatever the user's options say
    const fs::path out = dir_ / "refused.pdf";
    const RunResult r =
        Shell("ANKORADE_USER_OPTIONS=" + Quoted(none) + " ANKORADE_MACHINE_OPTIONS=" + Quoted(none) + " '" +
              ANKORADE_REPORT_PDF + "' " + Quoted(file) + " " + Quoted(out));
    EXPECT_EQ(r.code, 7) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    TGetResources british(lseng);
    TBoundTexts bound(british);
    // 505 the member thickness, 509 the edge distance c1,1, each with its figures
    for (const std::string& reason : {GetRes(1174) + " 40 mm < ", GetRes(1181) + " 10 mm < 50 mm"})
        EXPECT_NE(r.output.find(reason), std::string::npos) << reason << "\n" << r.output;
    EXPECT_FALSE(fs::exists(out));
}

// Page images of the reports for a person to look at.
TEST(ReportPages, ImagesForAPersonToLookAt) {
    TReportFixture f;
    TGetResources british(lseng);
    TBoundTexts bound(british);
    f.project.SetBauvorhaben("Harbour bridge");
    f.project.SetAnschrift("Main Street 1\n12345 Harbour Town");
    f.AddLoadPosition(4, 2);
    TdataModulReport& m = *f.module;
    m.SetDrawToMetafile([](void*, TMetafile*& metafile, TGrafikAnsicht) {
        QPainter p(metafile);
        p.fillRect(QRect(QPoint(0, 0), metafile->PixelSize()), QColor(230, 236, 244));
        p.setPen(QPen(Qt::darkBlue, 6));
        p.drawRect(QRect(QPoint(0, 0), metafile->PixelSize()).adjusted(3, 3, -4, -4));
    });
    for (TReportType type : {rtKurz, rtStueckliste}) {
        m.SetReportType(type);
        const report::Document doc = m.Run();
        ASSERT_FALSE(doc.pages.empty());
        const QImage page = report::RenderPage(doc.pages[0], 100);
        const std::string name = std::string(ANKORADE_SCREENSHOT_DIR) + "/report-" +
                                 (type == rtKurz ? "short" : "parts") + "-page1.png";
        EXPECT_TRUE(page.save(QString::fromStdString(name)));
    }
    // The 3D picture arrived through the callback, three times the box size, drawn into the box.
    const QImage picture = m.PictureOf("imgGeometrie");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 3 * static_cast<int>(std::nearbyint(168 * 96 / 25.4)));
    EXPECT_EQ(picture.height(), 3 * static_cast<int>(std::nearbyint(90 * 96 / 25.4)));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(230, 236, 244));
}

}  // namespace

}  // namespace report_pdf_test
