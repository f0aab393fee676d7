/*
 * Checks the built language modules through GetWRes, which turns an id into a C string that is
 * empty where there is nothing to say. One suite compares every module with the id sets parsed
 * from the ids file, a second compares chosen texts word for word, and the plain tests cover the
 * placeholders and ids that the model depends on. ModuleGetWRes opens the modules and does not
 * close them, so the function pointers and texts stay valid through all tests.
 */
#include <fstream>
#include <sstream>

#include "LanguageTestSupport.h"
#include "LingvoBuild.h"
#include "Plausibility.h"

namespace lingvo_module_test {

namespace {

// Reads the whole ids file and parses it anew on each call. The parser's messages are not looked
// at here; a set of the wrong size shows up against the fixed counts in ModuleCase.
lingvo::IdSets IdSets() {
    std::ifstream in(ANKORADE_TEST_IDS_FILE);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> errors;
    return lingvo::ParseIdSets(s.str(), errors);
}

// The counts are written down by hand, apart from the ids file, so adding or removing an id there
// means changing them here as well.
struct ModuleCase {
    const char* code;
    // Chooses the USA sets instead of the full ones that the other modules share.
    bool us;
    std::size_t ids;      // answered ids without the extension block
    std::size_t empties;  // of which empty
};

class LingvoModuleTest : public testing::TestWithParam<ModuleCase> {};

// GetWRes cannot tell "answered but empty" from "not in the set", so the sets are checked by
// build time (lingvo-build); here the built module must answer every non-empty id of its set
// with a text and nothing else.
TEST_P(LingvoModuleTest, AnswersExactlyItsIdSet) {
    const ModuleCase& c = GetParam();
    const TGetWResFn get = ModuleGetWRes(c.code);
    ASSERT_NE(get, nullptr) << ModulePath(c.code);
    const lingvo::IdSets sets = IdSets();
    const auto& ids = c.us ? sets.usa : sets.full;
    const auto& empties = c.us ? sets.emptyUsa : sets.emptyFull;
    EXPECT_EQ(ids.size(), c.ids);
    EXPECT_EQ(empties.size(), c.empties);
    std::size_t filled = 0;
    // Adds one for each id whose text has a first character. For GBR 1533 ids less 23 empty ones
    // must leave 1510 filled, for USA 1087 less 6 must leave 1081.
    for (int32_t id : ids) filled += get(id)[0] != '\0';
    EXPECT_EQ(filled, c.ids - c.empties);
    for (int32_t id : empties) EXPECT_STREQ(get(id), "") << id;
    // Around the groups and far outside them.
    for (int32_t id : {999, -1, 0, 1010, 1770, 99999, 400425, 20000002, 20000079, 29000000, 2147483647})
        EXPECT_STREQ(get(id), "") << id;
}

// Only the presence of a text is compared, not its wording, which differs by language: an id must
// be filled in both modules or empty in both. For GBR itself the comparison is trivial and just
// the count below matters.
TEST_P(LingvoModuleTest, TheExtensionBlockIsTheSameInEveryModule) {
    const TGetWResFn british = ModuleGetWRes("GBR");
    const TGetWResFn get = ModuleGetWRes(GetParam().code);
    ASSERT_TRUE(british && get);
    int block = 0;
    for (int32_t id = lingvo::kExtensionFirst; id < lingvo::kExtensionFirst + 1000; ++id) {
        EXPECT_EQ(british(id)[0] == '\0', get(id)[0] == '\0') << id;
        block += british(id)[0] != '\0';
    }
    // Without a minimum the test would also pass if the block were empty in every module.
    EXPECT_GE(block, 10);
}

INSTANTIATE_TEST_SUITE_P(Modules, LingvoModuleTest,
                         testing::Values(ModuleCase{"GBR", false, 1533, 23}, ModuleCase{"USA", true, 1087, 6},
                                         ModuleCase{"NLD", false, 1533, 23},
                                         ModuleCase{"POL", false, 1533, 23}),
                         [](const auto& info) { return std::string(info.param.code); });

struct TextCase {
    const char* name;
    const char* code;
    int32_t id;
    const char* text;
};

class LingvoTextTest : public testing::TestWithParam<TextCase> {};

// Compares the characters and not the pointers, so tags, line breaks and unformatted placeholders
// must come through the build exactly as written.
TEST_P(LingvoTextTest, GivesTheText) {
    const TextCase& c = GetParam();
    const TGetWResFn get = ModuleGetWRes(c.code);
    ASSERT_NE(get, nullptr);
    EXPECT_STREQ(get(c.id), c.text);
}

// Id 400000 appears twice to show the difference between the sets: British answers it, the USA
// module gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, LingvoTextTest,
    testing::Values(TextCase{"error_box_title", "GBR", 100001, "Error"},
                    TextCase{"punching_shear_in_british", "GBR", 400000, "New project"},
                    TextCase{"punching_shear_not_in_us", "USA", 400000, ""},
                    TextCase{"placeholder_unformatted", "GBR", 20000003,
                             "The minimum channel length is %.0f mm."},
                    TextCase{"key_name_return", "GBR", 250003, "Return"},
                    TextCase{"report_engine_tags_kept", "GBR", 243004,
                             "Calculating page <page> for report <documentname>"},
                    TextCase{"two_line_message", "GBR", 1612,
                             "The version of the loaded file is newer than your current software version\n"
                             "Update the software and try again to load the file."},
                    TextCase{"non_ascii_kept", "GBR", 1613,
                             "Cubical concrete strength based on 150 mm specimen according to EN 1992 (EC 2) "
                             "in N/mm²"},
                    TextCase{"fire_exposure_in_english", "GBR", 20000016, "One-sided"},
                    TextCase{"us_spelling", "USA", 1205, "Maximum utilization"},
                    TextCase{"dutch_error_box_title", "NLD", 100001, "Fout"},
                    TextCase{"dutch_key_name", "NLD", 250004, "Spatie"},
                    TextCase{"polish_error_box_title", "POL", 100001, "Błąd"},
                    TextCase{"polish_keeps_the_report_tags", "POL", 243004,
                             "Obliczanie strony <page> raportu <documentname>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ids the model already formats: the placeholders its formatting expects.
struct FormatCase {
    int32_t id;
    // In the order they stand in the text. Printf-style arguments are matched by position, so a
    // translation of 1325 that put %d before %s must fail even though it holds the same two.
    std::vector<std::string> placeholders;
};

TEST(LingvoModule, TextsTheModelFormatsCarryThePlaceholdersItFills) {
    const std::vector<FormatCase> cases = {
        {1463, {"%s"}},                    // bolt designation
        {1684, {"%s", "%s", "%s", "%d"}},  // channel: designation, material, length, anchors
        {1685, {"%s", "%s", "%s", "%d"}},
        {1612, {}},
        {20000005, {}},
        {1325, {"%s", "%d"}},
        {1326, {"%s", "%d"}},
    };
    for (const char* code : {"GBR", "USA", "NLD", "POL"}) {
        const TGetWResFn get = ModuleGetWRes(code);
        ASSERT_NE(get, nullptr);
        for (const auto& c : cases) {
            // Checked separately because an empty text has no placeholders and would pass the next
            // comparison for 1612 and 20000005.
            EXPECT_NE(get(c.id)[0], '\0') << code << " " << c.id;
            EXPECT_EQ(lingvo::Placeholders(get(c.id)), c.placeholders) << code << " " << c.id;
        }
    }
}

}  // namespace

TEST(LingvoModule, EveryTextTheModelAsksForIsThereInBritish) {
    const TGetWResFn get = ModuleGetWRes("GBR");
    ASSERT_NE(get, nullptr);
    std::vector<int32_t> ids = {1612, 1106, 1264, 1117, 1118, 1429, 1430,     1463,
                                1464, 1465, 1466, 1467, 1684, 1685, 20000016, 20000017};
    // Both ends are included, which makes seven ids.
    for (int32_t id = 1276; id <= 1282; ++id) ids.push_back(id);
    // Plausibility codes are turned into text ids first. A result of 0 means the code has no text
    // and is skipped, since id 0 is empty in every module and would fail below.
    for (int32_t code = 501; code <= 562; ++code)
        if (PlausibilityTextID(code) != 0) ids.push_back(PlausibilityTextID(code));
    for (int32_t id : ids) EXPECT_NE(get(id)[0], '\0') << id;
}

}  // namespace lingvo_module_test
