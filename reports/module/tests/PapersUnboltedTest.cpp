// A channel that names no bolt under a load along it (0.5 kN) that only a toothed bolt carries
// into the lips: the checks the bolt makes are not made, so the papers call the verification
// incomplete, say at the check along the channel that no bolt was chosen, and name no toothed
// bolt; with the toothed bolt named the same position is verified whole. Long and short report in
// British English, read back by pdftotext.

#include <gtest/gtest.h>

#include <sstream>

#include "GetResources.h"
#include "PaperPositions.h"
#include "ReportLongTexts.h"

namespace papers_unbolted_test {

namespace {

// The line of the layout text that holds `text`; empty when none does.
std::string LineWith(const std::string& layout, const std::string& text) {
    std::istringstream in(layout);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

// The first line of a note (the toothed bolt's note goes on about the contact and the torque).
std::string FirstLine(int id) {
    const std::string text = GetRes(id);
    return text.substr(0, text.find('\n'));
}

class PapersUnbolted : public testing::TestWithParam<const char*> {};

TEST_P(PapersUnbolted, TheVerificationIsIncompleteAndSaysWhy) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    const TPaperPosition& position = PaperPosition(GetParam());
    const bool us = position.mode != pmEurope;
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, position), 0);
    TReportFolder folder;
    const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
    const std::string shortLayout = folder.ReportText(project, "short", "GBR");
    const std::string shortRaw = Squeezed(shortLayout);
    ASSERT_FALSE(longRaw.empty() || shortRaw.empty());

    for (const std::string* text : {&longRaw, &shortRaw}) {
        SCOPED_TRACE(text == &longRaw ? "long report" : "short report");
        // the overall result: neither OK nor silent about the bolt
        EXPECT_NE(text->find("Overall result: Incomplete (Maximum utilisation "), std::string::npos) << *text;
        EXPECT_EQ(text->find("Overall result: OK"), std::string::npos) << *text;
        EXPECT_NE(text->find(GetRes(sections::kTextBoltNotVerified)), std::string::npos) << *text;
        // the summary: incomplete, never "All proofs are okay" nor the loads passed on
        EXPECT_NE(text->find(GetRes(sections::kTextVerificationIncomplete)), std::string::npos) << *text;
        EXPECT_EQ(text->find(GetRes(1356)), std::string::npos) << *text;
        EXPECT_EQ(text->find(Squeezed(GetRes(1359))), std::string::npos) << *text;
        // no toothed bolt is named, so none carries the load along the channel
        EXPECT_EQ(text->find(FirstLine(us ? 1769 : 1645)), std::string::npos) << *text;
    }
    {
        SCOPED_TRACE("the lip check along the channel, which the bolt makes, says why it was not made");
        const std::string block = BlockOf(longRaw, "Proof flexure of channel lip X (Load 1)");
        EXPECT_NE(block.find(GetRes(sections::kTextNoBoltChosen)), std::string::npos) << longRaw;
        EXPECT_EQ(block.find(GetRes(1335)), std::string::npos) << block;
        const std::string line = LineWith(shortLayout, "Shear - Local flexure of channel lip X");
        EXPECT_NE(line.find(GetRes(sections::kTextNoBoltChosen)), std::string::npos) << shortLayout;
        EXPECT_EQ(line.find('%'), std::string::npos) << "no utilisation of a check not made: " << line;
    }
}

// The same position with the toothed bolt named: every check is made and the papers say so.
TEST_P(PapersUnbolted, WithTheToothedBoltNamedTheVerificationIsWhole) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    const TPaperPosition& position = PaperPosition(GetParam());
    const bool us = position.mode != pmEurope;
    TProject project;
    ASSERT_EQ(CalculatePosition(project, position.mode, position.rail, kToothedBoltGUID, position.setup), 0);
    TReportFolder folder;
    const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
    ASSERT_FALSE(longRaw.empty());
    EXPECT_EQ(longRaw.find("Overall result: Incomplete"), std::string::npos) << longRaw;
    EXPECT_EQ(longRaw.find(GetRes(sections::kTextBoltNotVerified)), std::string::npos) << longRaw;
    EXPECT_NE(longRaw.find(FirstLine(us ? 1769 : 1645)), std::string::npos) << longRaw;
    const std::string block = BlockOf(longRaw, "Proof flexure of channel lip X (Load 1)");
    EXPECT_EQ(block.find(GetRes(sections::kTextNoBoltChosen)), std::string::npos) << block;
    EXPECT_TRUE(block.find(" OK ") != std::string::npos || block.find("Not OK") != std::string::npos)
        << block;
}

INSTANTIATE_TEST_SUITE_P(Positions, PapersUnbolted,
                         testing::Values("europe-no-bolt-along", "us-metric-no-bolt-along"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace

}  // namespace papers_unbolted_test
