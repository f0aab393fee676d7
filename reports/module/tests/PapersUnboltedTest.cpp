// A channel that names no bolt under a load along it (0.5 kN) that only a toothed bolt carries
// into the lips: the checks the bolt makes are not made, so the papers call the verification
// incomplete, say at the check along the channel and at the lips' interaction that no bolt was
// chosen, and name no toothed bolt; with the toothed bolt named the same position is verified
// whole. Long and short report in
// British English, read back by pdftotext.

#include <gtest/gtest.h>

#include <sstream>

#include "GetResources.h"
#include "NumberFormat.h"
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

// The note under the lips' interaction without a bolt, as pdftotext reads it: the symbol β^x_V
// in a row of its own.
std::string LongitudinalShareNote() { return FormatText(GetRes(29003700), {std::string("\u03B2xV")}); }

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
    {
        SCOPED_TRACE("the lips' interaction says that it leaves out the share along the channel");
        const std::string note = LongitudinalShareNote();
        const size_t channel = longRaw.find(GetRes(1092) + " (Load 1)");
        ASSERT_NE(channel, std::string::npos) << longRaw;
        const size_t bolt = longRaw.find(GetRes(1209) + " (Load 1)", channel);
        EXPECT_NE(longRaw.substr(channel, bolt == std::string::npos ? std::string::npos : bolt - channel)
                      .find(note),
                  std::string::npos)
            << longRaw;
        // in the short table on the line under the interaction's formula
        std::istringstream in(shortLayout);
        std::string line, next;
        while (std::getline(in, line) && line.find(GetRes(1376)) == std::string::npos) {
        }
        ASSERT_TRUE(std::getline(in, next)) << shortLayout;
        EXPECT_NE(next.find(note), std::string::npos) << shortLayout;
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
    EXPECT_EQ(longRaw.find(LongitudinalShareNote()), std::string::npos) << longRaw;
}

// A project with a calculated position and one added after it that was never calculated (no bolt
// chosen either): the parts list lists both, the second with the word that it is not calculated
// and no bolts, the first as it is.
TEST(PapersPartsList, ANeverCalculatedPositionSaysSo) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, PaperPosition("europe-end-edge")), 0);
    project.Positions().Position(0)->SetNumber("P-1");
    TPosition* never = project.Positions().NewPosition();
    never->Channel().SetTyp(kReportRailGUID);
    never->Channel().SetScrew("");
    never->SetNumber("P-2");
    never->SetAnzahl(3);
    TReportFolder folder;
    const std::string parts = folder.ReportText(project, "parts");
    ASSERT_FALSE(parts.empty());
    // the rows below the title (the page header names the position printed too)
    const std::string rows = parts.substr(parts.find("partlist"));
    const std::string calculated = LineWith(rows, "P-1"), notCalculated = LineWith(rows, "P-2");
    EXPECT_NE(calculated.find("TS-"), std::string::npos) << parts;
    EXPECT_EQ(Squeezed(rows).find("P-1 ("), std::string::npos) << parts;
    EXPECT_NE(Squeezed(rows).find("P-2 (" + GetRes(29003710) + ")"), std::string::npos) << parts;
    EXPECT_EQ(notCalculated.find("TS-"), std::string::npos) << parts;
    // "#, quantity, channel" and nothing for bolts: the row's first numbers are 2 and 3 only
    std::istringstream in(notCalculated);
    std::string row, quantity;
    in >> row >> quantity;
    EXPECT_EQ(row, "2") << parts;
    EXPECT_EQ(quantity, "3") << parts;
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
