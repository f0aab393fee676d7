// The long report's RTF made without the drawing has the PDF's pages in a word processor: each
// picture box's note stays over its box instead of pushing the page down, and each picture (the
// logo, the drawing's boxes) stands whole where the PDF has it, clear of the texts around it.
// LibreOffice reads the RTF of several named positions (PaperPositions.h) back as a PDF whose pages
// pdfinfo counts and whose pictures and texts pdftohtml places.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GetResources.h"
#include "PaperPositions.h"
#include "PdfPlacing.h"

namespace papers_rtf_pages_test {

namespace {

// "No picture: this report was made without the drawing.", the note in every picture box.
constexpr int kTextReportWithoutDrawing = 29001980;

TEST(PapersRtfPages, TheRtfHasThePdfsPagesAndPictureBoxes) {
    int code = -1;
    Shell("command -v soffice", code);
    if (code != 0) GTEST_SKIP() << "LibreOffice (soffice) not installed: the RTF's pages are not read back";
    Shell("command -v pdftohtml", code);
    if (code != 0) GTEST_SKIP() << "poppler's pdftohtml not installed: the RTF's pictures are not read back";
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TReportFolder folder;
    const std::filesystem::path rtfs = folder.Path() / "rtf";
    std::filesystem::create_directories(rtfs);
    std::map<std::string, std::filesystem::path> pdfs;
    // a channel with its one picture, a bracket with its three, US units, a long printout
    for (const char* name :
         {"europe-end-edge", "europe-general-bracket", "us-metric-lightweight", "europe-regular-stirrups"}) {
        TProject project;
        ASSERT_EQ(CalculatePaperPosition(project, PaperPosition(name)), 0) << name;
        const std::filesystem::path rtf = rtfs / (std::string(name) + ".rtf");
        const std::filesystem::path pdf = folder.WriteReport(project, "long", "GBR", rtf);
        ASSERT_FALSE(pdf.empty()) << name;
        // the next report is written over it
        pdfs[name] = folder.Path() / (std::string(name) + ".pdf");
        std::filesystem::rename(pdf, pdfs[name]);
    }
    // One conversion for all, with a profile of its own so that a LibreOffice running elsewhere
    // does not take the call.
    const std::filesystem::path out = folder.Path() / "read";
    const std::string convert =
        "cd '" + folder.Path().string() + "' && HOME='" + folder.Path().string() +
        "' soffice -env:UserInstallation=file://" + (folder.Path() / "profile").string() +
        " --headless --convert-to pdf --outdir '" + out.string() + "' '" + rtfs.string() + "'/*.rtf";
    const std::string log = Shell(convert, code);
    ASSERT_EQ(code, 0) << log;
    for (const auto& [name, pdf] : pdfs) {
        const std::filesystem::path read = out / (name + ".pdf");
        const int pages = PdfPageCount(pdf);
        ASSERT_GT(pages, 1) << name;
        EXPECT_EQ(PdfPageCount(read), pages)
            << name << ": the word processor breaks the RTF's pages elsewhere";
        // every picture box's note is read, over its box
        const std::string text = Shell("pdftotext '" + read.string() + "' -", code);
        EXPECT_NE(Squeezed(text).find(GetRes(kTextReportWithoutDrawing)), std::string::npos) << name << "\n"
                                                                                             << text;
        const TPdfPlacing printed = ReadPdfPlacing(pdf, folder.Path() / "placing");
        EXPECT_GT(printed.pictures.size(), static_cast<std::size_t>(pages))
            << name << ": a logo a page, and the boxes";
        EXPECT_EQ(PictureDifferences(printed, ReadPdfPlacing(read, folder.Path() / "placing")), "") << name;
    }
}

}  // namespace

}  // namespace papers_rtf_pages_test
