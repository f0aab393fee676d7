// Every text of every table is in the table's own language: the British, US, Dutch and Polish
// tables are read whole and searched for letters and words that belong to one of the other
// languages of the program (German, which the tables were translated from, among them). The
// markers are chosen so that none of them is a word or a letter of the table's own language. The
// advice to calculate again names the result bar by the table's own caption of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LingvoBuild.h"
#include "TextLanguageMarkers.h"

namespace text_language_test {

namespace {

using namespace language_markers;

std::filesystem::path TextsDir() { return std::filesystem::path(ANKORADE_TEST_IDS_FILE).parent_path(); }

lingvo::TextTable ReadTable(const std::string& code) {
    std::ifstream in(TextsDir() / (code + ".tsv"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> errors;
    lingvo::TextTable table = lingvo::ParseTable(s.str(), code + ".tsv", errors);
    EXPECT_TRUE(errors.empty()) << code << ": " << (errors.empty() ? "" : errors.front());
    return table;
}

struct TTableCase {
    const char* code;
    std::vector<const TMarkers*> foreign;
};

class TextLanguage : public testing::TestWithParam<TTableCase> {};

TEST_P(TextLanguage, NoTextIsInAnotherLanguage) {
    const TTableCase& c = GetParam();
    const lingvo::TextTable table = ReadTable(c.code);
    ASSERT_GT(table.size(), 1000u) << c.code;
    for (const auto& [id, text] : table)
        for (const std::string& find : ForeignFinds(text, c.foreign))
            ADD_FAILURE() << c.code << " " << id << " holds the " << find << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(Tables, TextLanguage,
                         testing::Values(TTableCase{"GBR", ForeignTo("GBR")},
                                         TTableCase{"USA", ForeignTo("USA")},
                                         TTableCase{"NLD", ForeignTo("NLD")},
                                         TTableCase{"POL", ForeignTo("POL")}),
                         [](const auto& info) { return std::string(info.param.code); });

// Every message that asks for a new calculation sends the engineer to the result bar, by its
// caption in the table's language: its look keeps the channel and bolt shown. None sends to Ctrl+F9,
// whose Calculate command chooses the governing channel anew.
class AdviceText : public testing::TestWithParam<TTableCase> {};

TEST_P(AdviceText, NamesTheResultBarNotCtrlF9) {
    const lingvo::TextTable table = ReadTable(GetParam().code);
    const std::string bar = table.at(1132);  // the result bar's caption
    ASSERT_FALSE(bar.empty());
    // F2 and F3 without results, results dropped on opening, a position the previous version
    // changed (with results, or holding none), results the options dropped
    for (int32_t id : {29003000, 29001232, 29003404, 29003508, 29004001}) {
        const std::string& advice = table.at(id);
        EXPECT_NE(advice.find(" " + bar), std::string::npos)
            << GetParam().code << " " << id << ": " << advice;
        EXPECT_EQ(advice.find("F9"), std::string::npos) << GetParam().code << " " << id << ": " << advice;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, AdviceText,
                         testing::Values(TTableCase{"GBR", {}}, TTableCase{"USA", {}}, TTableCase{"NLD", {}},
                                         TTableCase{"POL", {}}),
                         [](const auto& info) { return std::string(info.param.code); });

// The markers find what they are for: the German fire texts the British table once held.
TEST(TextLanguageMarkers, FindTheGermanFireTexts) {
    const std::string once =
        "Die Bemessung f\u00FCr Feuerwiderstand ist nur f\u00FCr Beton C20/25 bis C50/60 m\u00F6glich.";
    EXPECT_GE(ForeignFinds(once, ForeignTo("GBR")).size(), 4u);
    EXPECT_EQ(ForeignFinds("Brandbelastung: Feuerwiderstandsdauer = R90, Beflammungsrichtung = Einseitig",
                           ForeignTo("GBR"))
                  .size(),
              4u);
    // and nothing in the British wording of the same row
    EXPECT_TRUE(
        ForeignFinds("Fire exposure: Fire resistance duration = R90, Direction of fire exposure = One-sided",
                     ForeignTo("GBR"))
            .empty());
}

}  // namespace

}  // namespace text_language_test
