// No page of the papers holds only its header and footer: every named position (PaperPositions.h)
// in every report kind and language, each page's body read back by pdftotext.

#include <gtest/gtest.h>

#include "GetResources.h"
#include "PaperPositions.h"

namespace papers_blank_pages_test {

namespace {

class PapersBlankPages : public testing::TestWithParam<TPaperPosition> {};

TEST_P(PapersBlankPages, EveryPageHoldsBodyText) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, GetParam()), 0);
    TReportFolder folder;
    for (const std::string& kind : kReportKinds) {
        for (const std::string& language : kReportLanguages) {
            const std::filesystem::path pdf = folder.WriteReport(project, kind, language);
            ASSERT_FALSE(pdf.empty()) << kind << " " << language;
            const std::vector<std::string> bodies = PageBodies(pdf);
            ASSERT_FALSE(bodies.empty()) << kind << " " << language << ": no page read";
            for (size_t page = 0; page < bodies.size(); ++page) {
                EXPECT_NE(bodies[page].find_first_not_of(" \t\r\n"), std::string::npos)
                    << kind << " report in " << language << ": page " << page + 1 << " of " << bodies.size()
                    << " holds only the header and the footer";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PapersBlankPages, testing::ValuesIn(PaperPositions()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace

}  // namespace papers_blank_pages_test
