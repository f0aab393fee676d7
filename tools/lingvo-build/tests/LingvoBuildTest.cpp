/*
 * Exercises parsing of id sets and text tables, the comparison of a table against a British
 * reference, and the generation of C++ source. Small literals pass through the real parsers by way
 * of shared helpers, so the table checks rely on parsing working first. The parsers report
 * problems by appending to an error vector, and the tests look at its size or search it for
 * fragments of messages. The fixtures depend on one another: changing an id in the id sets also
 * means changing the British table and the cases built on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LingvoBuild.h"

namespace lingvo_build_test {

using namespace lingvo;

namespace {

// A miniature id set: 10-14 in the full modules, 13-14 left out of the US one, 12 empty.
constexpr const char* kIds =
    "# test sets\n"
    "full: 10-12\n"
    "full: 13, 14\n"
    "usa-without: 13-14\n"
    "empty-full: 12\n"
    "empty-usa: 12\n";

IdSets Sets() {
    std::vector<std::string> errors;
    IdSets sets = ParseIdSets(kIds, errors);
    EXPECT_TRUE(errors.empty());
    return sets;
}

// Only well-formed text belongs here, as any parse error fails the calling test. The expectation
// is non-fatal, so the table is still returned and the test runs on.
TextTable Table(const std::string& text) {
    std::vector<std::string> errors;
    TextTable t = ParseTable(text, "t.tsv", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return t;
}

const char* kBritish =
    "10\tLoad %d of %s\n11\tLine one\\nline two\n12\t\n13\tMore\n14\tUtilisation %.0f %%\n";

bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LingvoBuild, IdSetsUnionTheLinesAndTakeTheUsExceptionsOut) {
    const IdSets sets = Sets();
    EXPECT_EQ(sets.full, (std::set<int32_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(sets.usa, (std::set<int32_t>{10, 11, 12}));
    std::vector<std::string> errors;
    // Two independent faults, a range that runs backwards and an item that is no number, must give
    // one error each.
    ParseRanges("5-3, x", errors);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(LingvoBuild, TableUnescapesAndSkipsCommentsButRefusesTwiceGivenIds) {
    // The doubled backslashes leave escapes for the parser to decode, and the carriage return
    // before the newline must not end up in the text.
    const TextTable t = Table("# comment\n\n11\tA\\tB\\\\C\\nD\r\n");
    EXPECT_EQ(t.at(11), "A\tB\\C\nD");
    std::vector<std::string> errors;
    ParseTable("11\ta\n11\tb\nno tab\n12\tbad \\x escape\n", "f.tsv", errors);
    // Fatal on purpose, since the next lines index the vector. The first line is good; the other
    // three give an error each, in line order and counted from 1.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("f.tsv:2"), std::string::npos);
    EXPECT_NE(errors[0].find("twice"), std::string::npos);
}

TEST(LingvoBuild, PlaceholdersInTheShapesTheProgramFormats) {
    // The closing percent sign has nothing after it, so it is not a placeholder.
    EXPECT_EQ(Placeholders("%s anchor %d, %.0f mm, %2f %%, %0:s, 100%"),
              (std::vector<std::string>{"%s", "%d", "%.0f", "%2f", "%%", "%0:s"}));
    EXPECT_TRUE(Placeholders("<page> of <documentname>").empty());
}

TEST(LingvoBuild, Utf8RefusesBrokenAndOverlongSequences) {
    EXPECT_TRUE(IsValidUtf8("Δx = ±5 mm² łódź"));
    EXPECT_FALSE(IsValidUtf8("\xC3"));          // cut off
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong '/'
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(IsValidUtf8("\xFF"));
}

struct TableCase {
    const char* name;
    const char* table;
    bool us;
    const char* fault;  // nullptr: the table is good
};

class CheckTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CheckTableTest, FindsTheFault) {
    const TableCase& c = GetParam();
    // Faults such as broken UTF-8 must get through parsing without an error, so that the check is
    // what reports them.
    const auto errors = CheckTable(Table(c.table), c.us, Sets(), Table(kBritish));
    if (!c.fault) {
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        // One matching message is enough; other errors may accompany it.
        EXPECT_TRUE(Mentions(errors, c.fault)) << (errors.empty() ? "no fault found" : errors.front());
    }
}

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. Placeholder order counts: "%s, %d" fails against the British "%d, %s".
INSTANTIATE_TEST_SUITE_P(
    Tables, CheckTableTest,
    testing::Values(
        TableCase{"british_itself", kBritish, false, nullptr},
        TableCase{"translation_keeps_placeholders", "10\tLast %d z %s\n11\tx\n12\t\n13\ty\n14\tz %.0f %%\n",
                  false, nullptr},
        TableCase{"us_without_its_left_out_ids", "10\tLoad %d of %s\n11\tx\n12\t\n", true, nullptr},
        TableCase{"missing_id", "10\tLoad %d of %s\n11\tx\n12\t\n13\ty\n", false, "id 14 is missing"},
        TableCase{"extra_id", "10\tLoad %d of %s\n11\tx\n12\t\n13\ty\n14\t%.0f %%\n15\tz\n", false,
                  "id 15: not in"},
        TableCase{"us_answers_a_left_out_id", "10\tLoad %d of %s\n11\tx\n12\t\n13\ty\n", true,
                  "id 13: not in"},
        TableCase{"empty_id_filled", "10\tLoad %d of %s\n11\tx\n12\tfilled\n13\ty\n14\t%.0f %%\n", false,
                  "must be empty"},
        TableCase{"text_left_empty", "10\tLoad %d of %s\n11\t\n12\t\n13\ty\n14\t%.0f %%\n", false,
                  "must not be empty"},
        TableCase{"placeholder_swapped", "10\tLast %s z %d\n11\tx\n12\t\n13\ty\n14\t%.0f %%\n", false,
                  "placeholders"},
        TableCase{"placeholder_dropped", "10\tLoad %d of %s\n11\tx\n12\t\n13\ty\n14\t%.0f\n", false,
                  "placeholders"},
        TableCase{"invalid_utf8", "10\tLoad %d of %s\n11\t\xC3(\n12\t\n13\ty\n14\t%.0f %%\n", false,
                  "invalid UTF-8"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(LingvoBuild, ExtensionBlockOfTheBritishTableIsOwedByEveryModule) {
    TextTable british = Table(kBritish);
    // The id is in neither id set, so only its presence in the British table makes it required.
    british[kExtensionFirst] = "New reason";
    const auto errors = CheckTable(Table("10\tLoad %d of %s\n11\tx\n12\t\n"), true, Sets(), british);
    EXPECT_TRUE(Mentions(errors, "id 29000001 is missing"));
    const auto stray =
        CheckTable(Table("10\tLoad %d of %s\n11\tx\n12\t\n29000002\ty\n"), true, Sets(), british);
    EXPECT_TRUE(Mentions(stray, "id 29000002: not in"));
}

TEST(LingvoBuild, GeneratedSourceEscapesEveryByteOutsidePrintableAscii) {
    const std::string src = GenerateSource(Table("7\tA \"q\" \\\\ ±\\n1\n"));
    // Octal escapes take three digits so that a following digit stays separate: newline and "1"
    // give \0121, whereas \121 would be read as "Q".
    EXPECT_NE(src.find("{7, \"A \\\"q\\\" \\\\ \\302\\261\\0121\"}"), std::string::npos) << src;
    EXPECT_NE(src.find("kLingvoTableSize = 1;"), std::string::npos);
}

}  // namespace lingvo_build_test
