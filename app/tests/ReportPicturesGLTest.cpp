// The report's pictures end to end, bound as the program binds them: the report module asks the
// graphics window with its design views for the position's pictures, and the PDF carries them.
// poppler's readers say what the PDF holds: the embedded picture at three times its box, with the
// drawing's ink in it, and more ink on the printed page than with no drawing at all.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "EndToEndSupport.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "Output.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"
#include "ShownWindow.h"
#include "WindowedGL.h"

namespace report_pictures_gl_test {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Pixels clearly darker than paper.
int Ink(const QImage& image) {
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(line[x]) < 200) ++n;
    }
    return n;
}

struct TListedImage {
    int page = 0, width = 0, height = 0;
};

// The rows of `pdfimages -list`: page, number, type, width, height, ...
std::vector<TListedImage> ListImages(const fs::path& pdf) {
    int code = 0;
    const std::string out = Shell("pdfimages -list " + Quoted(pdf), code);
    EXPECT_EQ(code, 0) << out;
    std::vector<TListedImage> images;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream row(line);
        TListedImage image;
        int number = 0;
        std::string type;
        if (row >> image.page >> number >> type >> image.width >> image.height && type == "image")
            images.push_back(image);
    }
    return images;
}

class ReportPicturesGL : public ::testing::Test {
  protected:
    TReportFixture f_;
    TFixedPosition source_{f_.position};
    std::unique_ptr<TGrafikWindow> window_;
    fs::path dir_;

    void SetUp() override {
        f_.AddLoadPosition(4, 2);
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("ankorade-report-pictures-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        window_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The program's graphics window on screen, drawing the fixture's position.
    bool ShowWindow() {
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&f_.project);
        window_->SetCatalogues(&f_.catalogue.rails, &f_.catalogue.lengths, &f_.catalogue.screws, nullptr);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {800, 500});
    }
    // The short report as PDF, and its first page as poppler prints it.
    QImage PrintFirstPage(const std::string& name) {
        f_.module->SetReportType(rtKurz);
        const report::Document document = f_.module->Run();
        const fs::path pdf = dir_ / (name + ".pdf");
        QString error;
        EXPECT_TRUE(report::WritePdf(document, QString::fromStdString(pdf.string()), &error))
            << error.toStdString();
        int code = 0;
        const std::string out =
            Shell("pdftoppm -r 50 -f 1 -l 1 -png " + Quoted(pdf) + " " + Quoted(dir_ / name), code);
        EXPECT_EQ(code, 0) << out;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().extension() == ".png" && entry.path().filename().string().rfind(name + "-", 0) == 0)
                return QImage(QString::fromStdString(entry.path().string()));
        return {};
    }
};

TEST_F(ReportPicturesGL, TheShortReportCarriesThe3DPictureOfTheGraphicsWindow) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowWindow());

    // The page without a drawing: the callback unassigned leaves the picture empty.
    const QImage blankPage = PrintFirstPage("without");
    ASSERT_FALSE(blankPage.isNull());

    std::vector<TGrafikAnsicht> asked;
    f_.module->SetDrawToMetafile([&](void*, TMetafile*& metafile, TGrafikAnsicht view) {
        asked.push_back(view);
        window_->DrawToMetafile(metafile, view);
    });
    const QImage page = PrintFirstPage("with");
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(asked.empty());
    for (TGrafikAnsicht view : asked) EXPECT_EQ(view, gr3D) << "a channel with direct loads: the 3D picture only";
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D) << "the tab on screen stays";

    // The picture in the module: three times its box of 168 x 90 mm at 96 dpi, the drawing inside.
    const QImage picture = f_.module->PictureOf("imgGeometrie");
    const int w = 3 * static_cast<int>(std::nearbyint(168 * 96 / 25.4));
    const int h = 3 * static_cast<int>(std::nearbyint(90 * 96 / 25.4));
    ASSERT_EQ(picture.size(), QSize(w, h));
    EXPECT_GT(Ink(picture), 1000) << "a blank 3D picture";
    picture.save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/report-picture-3d.png"));

    // In the PDF: that picture embedded at its own size, and read back with the drawing's ink.
    const std::vector<TListedImage> listed = ListImages(dir_ / "with.pdf");
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const TListedImage& i) {
        return i.page == 1 && i.width == w && i.height == h;
    });
    ASSERT_NE(found, listed.end()) << "the 3D picture is not embedded on page 1";
    int code = 0;
    const std::string out = Shell("pdfimages -png -f 1 -l 1 " + Quoted(dir_ / "with.pdf") + " " +
                                      Quoted(dir_ / "embedded"),
                                  code);
    ASSERT_EQ(code, 0) << out;
    int embeddedInk = -1;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().rfind("embedded-", 0) != 0) continue;
        const QImage image(QString::fromStdString(entry.path().string()));
        if (image.size() == QSize(w, h)) embeddedInk = Ink(image);
    }
    EXPECT_GT(embeddedInk, 1000) << "the embedded picture is blank";

    // On the printed page the drawing adds ink where the empty picture left paper.
    EXPECT_EQ(page.size(), blankPage.size());
    EXPECT_GT(Ink(page), Ink(blankPage) + 200);
    page.save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/report-short-page1-drawn.png"));
}

// The tool draws the same pictures with --drawing: the saved position's report, on a display.
TEST_F(ReportPicturesGL, TheReportToolDrawsThePicturesWithTheGraphicsWindow) {
    REQUIRE_WINDOWED_GL();
    // The tool calculates before it prints, so its project holds a position it can calculate.
    TProject calculated;
    ASSERT_EQ(CalculatePosition(calculated, pmEurope, kReportRailGUID, kEndToEndBoltGUID,
                                [](TPosition& p) {
                                    p.Channel().SetLaenge(1000);
                                    p.Geometry().SetBetondicke(300);
                                    SingleLoad(p).SetNdesign(4);
                                    SingleLoad(p).SetVydesign(2);
                                }),
              0);
    const fs::path project = dir_ / "sample.wqx";
    ASSERT_TRUE(calculated.SaveToFile(project.string()));
    const fs::path pdf = dir_ / "tool.pdf";
    int code = 0;
    std::string out = Shell(std::string("'") + ANKORADE_REPORT_PDF + "' " + Quoted(project) + " " + Quoted(pdf) +
                                " --type short --drawing",
                            code);
    ASSERT_EQ(code, 0) << out;
    const int w = 3 * static_cast<int>(std::nearbyint(168 * 96 / 25.4));
    const int h = 3 * static_cast<int>(std::nearbyint(90 * 96 / 25.4));
    const std::vector<TListedImage> listed = ListImages(pdf);
    ASSERT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [&](const TListedImage& i) { return i.page == 1 && i.width == w && i.height == h; }))
        << "the 3D picture is not embedded on page 1";
    out = Shell("pdfimages -png -f 1 -l 1 " + Quoted(pdf) + " " + Quoted(dir_ / "tool"), code);
    ASSERT_EQ(code, 0) << out;
    int ink = -1;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().rfind("tool-", 0) != 0) continue;
        const QImage image(QString::fromStdString(entry.path().string()));
        if (image.size() == QSize(w, h)) ink = Ink(image);
    }
    EXPECT_GT(ink, 1000) << "the tool's picture is blank or the placeholder";
}

}  // namespace

}  // namespace report_pictures_gl_test
