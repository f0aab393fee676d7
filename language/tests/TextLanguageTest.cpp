// Every text of every table is in the table's own language: the British, US, Dutch and Polish
// tables are read whole and searched for letters and words that belong to one of the other
// languages of the program (German, which the tables were translated from, among them). The
// markers are chosen so that none of them is a word or a letter of the table's own language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LingvoBuild.h"

namespace {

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

// The words of a UTF-8 text: runs of ASCII letters and non-ASCII characters (which are letters in
// every text of these tables), split at everything else.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        if (letter) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

struct TMarkers {
    const char* language;
    std::vector<std::string> letters;  // any occurrence
    std::set<std::string> words;       // whole words, case as written
};

const TMarkers kGerman{"German",
                       {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü"},
                       {"und",
                        "nicht",
                        "ist",
                        "mit",
                        "für",
                        "bei",
                        "oder",
                        "werden",
                        "wird",
                        "auf",
                        "keine",
                        "Bewehrung",
                        "Berechnung",
                        "Bemessung",
                        "Einseitig",
                        "Mehrseitig",
                        "Brandbelastung",
                        "Feuerwiderstandsdauer",
                        "Beflammungsrichtung",
                        "Nachweis"}};
// Dutch writes "coördinaat" and the like: only the letters Dutch never uses mark German there.
const TMarkers kGermanInDutch{"German", {"ß", "Ä"}, kGerman.words};
const TMarkers kPolish{
    "Polish", {"ą", "ć", "ę", "ł", "ń", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ś", "Ź", "Ż"}, {}};
const TMarkers kDutch{
    "Dutch", {}, {"het", "een", "niet", "wordt", "worden", "voor", "toetsing", "belasting"}};
const TMarkers kEnglish{"English",
                        {},
                        {"the", "The", "and", "with", "must", "cannot", "please", "Please", "Proof", "load",
                         "loads", "channel", "anchor", "bolt"}};

struct TTableCase {
    const char* code;
    std::vector<const TMarkers*> foreign;
};

class TextLanguage : public testing::TestWithParam<TTableCase> {};

TEST_P(TextLanguage, NoTextIsInAnotherLanguage) {
    const TTableCase& c = GetParam();
    const lingvo::TextTable table = ReadTable(c.code);
    ASSERT_GT(table.size(), 1000u) << c.code;
    for (const auto& [id, text] : table) {
        const std::vector<std::string> words = Words(text);
        for (const TMarkers* m : c.foreign) {
            for (const std::string& letter : m->letters)
                EXPECT_EQ(text.find(letter), std::string::npos)
                    << c.code << " " << id << " holds the " << m->language << " letter " << letter << ": "
                    << text;
            for (const std::string& word : words)
                EXPECT_EQ(m->words.count(word), 0u) << c.code << " " << id << " holds the " << m->language
                                                    << " word " << word << ": " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TextLanguage,
                         testing::Values(TTableCase{"GBR", {&kGerman, &kPolish, &kDutch}},
                                         TTableCase{"USA", {&kGerman, &kPolish, &kDutch}},
                                         TTableCase{"NLD", {&kGermanInDutch, &kPolish, &kEnglish}},
                                         TTableCase{"POL", {&kGerman, &kDutch, &kEnglish}}),
                         [](const auto& info) { return std::string(info.param.code); });

// The markers find what they are for: the German fire texts the British table once held.
TEST(TextLanguageMarkers, FindTheGermanFireTexts) {
    const std::string once =
        "Die Bemessung f\u00FCr Feuerwiderstand ist nur f\u00FCr Beton C20/25 bis C50/60 m\u00F6glich.";
    int found = 0;
    for (const std::string& word : Words(once)) found += kGerman.words.count(word) != 0;
    EXPECT_GE(found, 3);
    EXPECT_NE(once.find("\u00FC"), std::string::npos);
    EXPECT_EQ(Words("Brandbelastung: Feuerwiderstandsdauer = R90, Beflammungsrichtung = Einseitig").size(),
              5u);
}

}  // namespace
