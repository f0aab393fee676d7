// No page of the papers holds only its header and footer: every named position (PaperPositions.h)
// in every report kind and language, each page's body read back by pdftotext.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GetResources.h"
#include "PaperPositions.h"

namespace papers_blank_pages_test {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAPERS_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// The languages each kind is printed in for the position at index: all four, but under the
// sanitizer, where printing a report takes several times as long, one per kind, turning with the
// position, so that the positions together still print every kind in every language there.
std::vector<std::string> LanguagesFor(size_t kind, size_t index) {
#ifdef PAPERS_UNDER_ADDRESS_SANITIZER
    return {kReportLanguages[(kind + index) % kReportLanguages.size()]};
#else
    (void)kind, (void)index;
    return kReportLanguages;
#endif
}

class PapersBlankPages : public testing::TestWithParam<TPaperPosition> {};

TEST_P(PapersBlankPages, EveryPageHoldsBodyText) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, GetParam()), 0);
    const std::vector<TPaperPosition>& all = PaperPositions();
    const size_t index =
        static_cast<size_t>(std::find_if(all.begin(), all.end(),
                                         [&](const TPaperPosition& p) { return p.name == GetParam().name; }) -
                            all.begin());
    TReportFolder folder;
    for (size_t kind = 0; kind < kReportKinds.size(); ++kind) {
        for (const std::string& language : LanguagesFor(kind, index)) {
            const std::filesystem::path pdf = folder.WriteReport(project, kReportKinds[kind], language);
            ASSERT_FALSE(pdf.empty()) << kReportKinds[kind] << " " << language;
            const std::vector<std::string> bodies = PageBodies(pdf);
            ASSERT_FALSE(bodies.empty()) << kReportKinds[kind] << " " << language << ": no page read";
            for (size_t page = 0; page < bodies.size(); ++page) {
                EXPECT_NE(bodies[page].find_first_not_of(" \t\r\n"), std::string::npos)
                    << kReportKinds[kind] << " report in " << language << ": page " << page + 1 << " of "
                    << bodies.size() << " holds only the header and the footer";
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
