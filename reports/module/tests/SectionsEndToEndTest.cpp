// End to end: a European and a US position calculated by the real channel library, saved, its
// short report written by report-pdf's steps and read back with pdftotext. Every utilisation the report
// prints must be one the results overview shows for the same result, and the overall maximum
// must be the overview's.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <set>

#include "EndToEndSupport.h"
#include "GetResources.h"
#include "NumberFormat.h"
#include "ReportTestSupport.h"
#include "ResultTreeBuilder.h"
#include "ShellRun.h"

namespace sections_end_to_end_test {

namespace {

namespace fs = std::filesystem;

// Walks the result tree depth first and keeps each utilisation as its two-decimal text, so the
// later lookup compares strings rather than doubles. A negative value is skipped but its children
// are still visited; zero counts as a value. The set folds equal texts into one, so it tells
// whether a figure occurs, not how often.
void CollectUtilisations(const TResultRow& row, std::set<std::string>& out) {
    if (row.Data.Auslastung >= 0) out.insert(FormatFixed(row.Data.Auslastung, 2));
    for (int i = 0; i < row.ChildCount(); ++i) CollectUtilisations(*row.Child(i), out);
}

struct EndToEndCase {
    const char* name;
    TProductMode mode;
    double length, thickness, nd, vyd;  // in the mode's units
};

class ShortReportEndToEnd : public testing::TestWithParam<EndToEndCase> {};

// The printed side passes through the saved file, the PDF and the extracted text, while the
// expected side comes from the project still in memory. A mismatch can therefore start in saving,
// loading or printing.
TEST_P(ShortReportEndToEnd, PrintedUtilisationsAreTheOverviews) {
    const EndToEndCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TReportCatalogue catalogue;

    TProject project;
    ASSERT_EQ(CalculatePosition(project, c.mode, kReportRailGUID, kEndToEndBoltGUID,
                                [&c](TPosition& p) {
                                    p.Channel().SetLaenge(c.length);
                                    SingleLoad(p).SetNdesign(c.nd);
                                    SingleLoad(p).SetVydesign(c.vyd);
                                    p.Geometry().SetBetondicke(c.thickness);
                                }),
              0);
    TPosition* p = project.Positions().Position(0);

    // the results overview of the calculated channel
    TResultRow root;
    TResultTreeSource source;
    source.position = p;
    source.rails = &catalogue.rails;
    source.railLengths = &catalogue.lengths;
    // The same rules value feeds both the tree and the maximum below; with different rules the two
    // would not describe the same result.
    source.rules = p->ReinforcementShear().Bemessungsvorschrift();
    source.limit = 100;
    ASSERT_GE(BuildChannelList(root, source, kReportRailGUID), 0);
    std::set<std::string> overview;
    CollectUtilisations(root, overview);
    const double max = p->Results().Items(0)->GetMaxAuslastung(source.rules, true, 100);
    // A maximum of zero would leave nothing worth comparing, so the test stops here.
    ASSERT_GT(max, 0);

    std::random_device rd;
    // The random suffix keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("ankorade-sections-e2e-" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path file = dir / "position.wqx";
    const fs::path pdf = dir / "short.pdf";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ASSERT_EQ(PrintReport(file, pdf, "short"), 0);
    int code = -1;
    // With -layout pdftotext keeps a table row on one text line, and the final "-" sends the text
    // to standard output, where Shell picks it up.
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    // The text is in memory by now, so the files can go before the checks on it.
    fs::remove_all(dir);

    const size_t from = text.find("Decisive proof");
    const size_t to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    const std::string table = text.substr(from, to - from);
    // Group 1 leaves out the percent sign: "83.83 %" yields "83.83", the form CollectUtilisations
    // stores.
    const std::regex percent(R"((\d+\.\d\d) %)");
    int printed = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), percent); it != std::sregex_iterator();
         ++it) {
        ++printed;
        EXPECT_TRUE(overview.count((*it)[1].str())) << (*it)[1].str() << " % is not in the results overview\n"
                                                    << table;
    }
    // Without a lower bound the loop above would pass on a table in which the pattern matches
    // nothing.
    EXPECT_GE(printed, 3) << table;
    const std::string maxText = FormatFixed(max, 2);
    EXPECT_NE(text.find("Maximum utilisation " + maxText + " %"), std::string::npos) << maxText << "\n"
                                                                                     << text;
    // Exactly 100 still belongs to the passing text. The branch follows the calculated maximum, so
    // a case does not have to state its verdict.
    if (max <= 100) {
        EXPECT_NE(text.find("All proofs are okay. The maximum utilisation is " + maxText + " %."),
                  std::string::npos)
            << text;
    } else {
        EXPECT_NE(text.find("Not all proofs are okay"), std::string::npos) << text;
    }
}

// The imperial case has numbers of its own because the fields are read in the mode's units. The
// second European case repeats the first with larger loads, 10 and 3 instead of 3 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, ShortReportEndToEnd,
                         testing::Values(EndToEndCase{"europe", pmEurope, 1000, 300, 3, 1},
                                         EndToEndCase{"europeOverLimit", pmEurope, 1000, 300, 10, 3},
                                         EndToEndCase{"usMetric", pmUSA_metric, 1000, 300, 3, 1},
                                         EndToEndCase{"usImperial", pmUSA_imperial, 40, 12, 600, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_end_to_end_test
