// The report's pictures as report-pdf prints them without the drawing, read back with pdftotext:
// every picture box that holds no picture says why, and a bracket's plate with its bolts and
// compression zone stands, captioned with the plate's size, its bolts and the bearing pressure,
// at the end of the bearing-pressure chapter whose check it shows, and nowhere else.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "GetResources.h"
#include "TextProvider.h"

namespace report_picture_boxes_test {

namespace {

const char* const kWithoutDrawing = "No picture: this report was made without the drawing.";

// The lines of the text from the one that holds `from` up to the next numbered chapter heading.
std::string ChapterOf(const std::string& text, const std::string& from) {
    std::istringstream lines(text);
    std::string line, out;
    bool in = false;
    const std::regex heading(R"(^\d+\. \S)");
    while (std::getline(lines, line)) {
        if (in && std::regex_search(line, heading)) break;
        if (line.find(from) != std::string::npos) in = true;
        if (in) out += line + "\n";
    }
    return out;
}

// Runs of blanks and line ends as one blank: a caption read back across its lines.
std::string OneLineOf(const std::string& text) { return std::regex_replace(text, std::regex(R"(\s+)"), " "); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

struct PictureBoxesCase {
    const char* name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    int boxes;             // picture boxes of the long report: the 3D picture, a bracket's plan, side
                           // and load-point pictures
    std::string plate;     // the caption's plate size (the bracket's input b x d), empty for none
    std::string pressure;  // the symbol of the bearing pressure ("σEd", "σua")
};

class ReportPictureBoxesTest : public ::testing::TestWithParam<PictureBoxesCase> {};

TEST_P(ReportPictureBoxesTest, BoxesSayWhyAndThePlatePictureStandsWithItsCheck) {
    const PictureBoxesCase& c = GetParam();
    TProject project;
    ASSERT_EQ(CalculatePosition(project, c.mode, kReportRailGUID, kEndToEndBoltGUID, c.setup), 0);
    TReportFolder folder;
    const std::string text = folder.ReportText(project, "long");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Count(text, kWithoutDrawing), c.boxes);
    if (c.plate.empty()) {
        EXPECT_EQ(Count(text, "Figure:"), 0);
        EXPECT_EQ(Count(text, "Bearing pressure under the bracket"), 0);
        return;
    }
    // The picture (its box and its caption) in the bearing-pressure chapter, and only there.
    const std::string chapter = ChapterOf(text, "Bearing pressure under the bracket");
    ASSERT_FALSE(chapter.empty());
    EXPECT_EQ(Count(chapter, kWithoutDrawing), 1);
    EXPECT_EQ(Count(OneLineOf(text), "Figure:"), 1);
    const std::string caption = OneLineOf(chapter);
    EXPECT_NE(caption.find("Figure: base plate of " + c.plate +
                           " seen from above at the governing load position, "
                           "with bolts 1 to 3 as in the load-point table"),
              std::string::npos)
        << caption;
    // The pressure the caption names is the one the check works with, line for line.
    std::smatch check, named;
    const std::string value = R"(= ([0-9.]+ (N/mm²|psi)))";
    ASSERT_TRUE(std::regex_search(caption, check, std::regex(c.pressure + " " + value))) << caption;
    ASSERT_TRUE(
        std::regex_search(caption, named, std::regex("largest bearing pressure " + c.pressure + " " + value)))
        << caption;
    EXPECT_EQ(named[1].str(), check[1].str());
}

// Three bolts at 40, 120 and 200 mm (300 for the front-face bracket, which is 400 wide) of the
// end-to-end bracket: 240 x 300 mm, 9.6 x 12 in in the imperial mode (25 mm to the inch).
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPictureBoxesTest,
    ::testing::Values(
        // Bent about both axes, the general bracket presses on the concrete.
        PictureBoxesCase{"general_bracket", pmEurope,
                         [](TPosition& p) {
                             Bracket(cpGeneralBracket, false, {40.0, 120.0, 200.0})(p);
                             p.Bracket().SetMx(0.5);
                             p.Bracket().SetMy(0.5);
                         },
                         4, "240 mm × 300 mm", "σEd"},
        // Only pulled, it presses nowhere: no bearing-pressure check, and no plate picture to go with it.
        PictureBoxesCase{"general_bracket_pulled", pmEurope,
                         Bracket(cpGeneralBracket, false, {40.0, 120.0, 200.0}), 3, "", ""},
        PictureBoxesCase{"top_of_slab_bracket", pmEurope,
                         Bracket(cpTopOfSlabBracket, false, {40.0, 120.0, 200.0}), 4, "240 mm × 300 mm",
                         "σEd"},
        PictureBoxesCase{"front_face_bracket", pmEurope,
                         [](TPosition& p) {
                             Bracket(cpFrontFaceBracket, false, {40.0, 120.0, 300.0})(p);
                             p.Bracket().Setb(400.0);
                         },
                         4, "400 mm × 300 mm", "σEd"},
        PictureBoxesCase{"general_bracket_imperial", pmUSA_imperial,
                         [](TPosition& p) {
                             Bracket(cpGeneralBracket, true, {40.0, 120.0, 200.0})(p);
                             p.Bracket().SetMx(0.5 * 8851);  // lb-in
                             p.Bracket().SetMy(0.5 * 8851);
                         },
                         4, "9.600 in × 12.000 in", "σua"},
        // A channel with its load on it: the 3D picture only, and no plate.
        PictureBoxesCase{"channel", pmEurope,
                         [](TPosition& p) {
                             p.Channel().SetLaenge(1000);
                             p.Geometry().SetBetondicke(300);
                             SingleLoad(p).SetNdesign(3);
                         },
                         1, "", ""}),
    [](const ::testing::TestParamInfo<PictureBoxesCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace report_picture_boxes_test
