/*
 * Checks the wording that GetCalcErrorText gives for calculation error codes. The parameterised
 * suite builds one British TGetResources, installs it as the text provider for all its cases and
 * compares each code with its full sentence. Two plain tests stand outside that fixture: one
 * builds its own resources in four languages and looks for the load limit in their texts, the
 * other needs no provider to be installed, a state the fixture restores when its suite ends.
 */
#include "CalcErrorText.h"

#include <cmath>

#include "DesignLoadLimit.h"
#include "GetResources.h"
#include "VandrekUnits.h"
#include "LanguageTestSupport.h"

namespace calc_error_text_test {

namespace {

struct CodeCase {
    // Becomes the test's name through the lambda at the end of the table, so it must be unique
    // there and hold only letters, digits and underscores.
    const char* name;
    int32_t code;
    // Empty for a code that has no reason to show.
    const char* text;  // British
};

class CalcErrorTextTest : public testing::TestWithParam<CodeCase> {
  protected:
    static void SetUpTestSuite() {
        resources_ = new TGetResources(lseng);
        SetTextProvider(resources_);
    }
    static void TearDownTestSuite() {
        // The provider is taken away before the object is deleted, so no later text lookup can
        // reach a dead object.
        SetTextProvider(nullptr);
        delete resources_;
    }
    static TGetResources* resources_;
};
TGetResources* CalcErrorTextTest::resources_ = nullptr;

TEST_P(CalcErrorTextTest, GivesTheReason) {
    // Starts filled on purpose: for the codes that expect an empty text, a function that left the
    // string untouched would otherwise pass.
    std::string text = "left over";
    GetCalcErrorText(GetParam().code, text);
    EXPECT_EQ(text, GetParam().text);
}

// The sentences are written out in full, so a limit changed in a text table must be changed here
// too. Second units are rounded down: 20 m is 787.4 in and reads 787. Codes 0, 11 and 8 expect an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Codes, CalcErrorTextTest,
    testing::Values(
        CodeCase{"rails_file_missing", 1, "The data base VRAILS.db could not be found."},
        CodeCase{"length_not_in_catalogue", 6, "No channel length in data base available"},
        CodeCase{"bracket_library_missing", 7, "The bracket calculation library could not be loaded."},
        CodeCase{
            "bracket_loads_not_distributed", 9,
            "The loads of at least one load case could not be distributed onto the bolts of the bracket."},
        CodeCase{"connections_file_missing", 12, "The data base VScrewConnect.db could not be found."},
        CodeCase{
            "catalogue_damaged", 13,
            "A product catalogue file is damaged and cannot be read. Please reinstall the product data."},
        CodeCase{
            "checks_not_available", 18,
            "This version of the calculation library cannot yet verify shear loads, fatigue loading or the "
            "bearing pressure under a bracket."},
        CodeCase{"edge_distances_not_stored", 19,
                 "The edge distances of a channel had not been stored, so nothing was calculated. Please "
                 "calculate again."},
        CodeCase{"value_not_finite", 20,
                 "A value of the position (a load, a partial factor, a length, a fatigue or seismic value) is "
                 "not a number; the position was not calculated."},
        CodeCase{"length_out_of_range", 21,
                 "The channel length, a load distance, a load's place, the tolerance or an edge distance is "
                 "negative or longer than 20 m (787 in); the position was not calculated."},
        CodeCase{"too_many_anchors", 22, "The channel has more than 250 anchors; the position was not calculated."},
        CodeCase{"too_many_loads", 23, "The position has more than 1000 loads; the position was not calculated."},
        CodeCase{"too_many_results", 24,
                 "The position has more than 200 channel results; the position was not calculated."},
        CodeCase{"too_many_load_positions", 25,
                 "A channel needs more than 10000 load positions; the position was not calculated."},
        CodeCase{"answer_not_a_number", 26,
                 "The calculation produced a value that is not a number; no results were taken over."},
        CodeCase{"bracket_value_not_finite", 27,
                 "A value of the bracket (a load, a bolt place or a plate dimension) is not a number; the "
                 "bracket was not calculated."},
        CodeCase{"bracket_answer_not_a_number", 28,
                 "The bracket calculation produced a value that is not a number; no results were taken over."},
        CodeCase{"load_out_of_range", 31,
                 "A design load is larger than 10000 kN (2248089 lbs); the position was not calculated."},
        CodeCase{"workers_timed_out", 1460, "The calculation did not finish within the time limit."},
        CodeCase{"wait_failed", -1, "Waiting for the calculation threads failed."},
        CodeCase{"success_has_no_reason", 0, ""}, CodeCase{"no_code_11", 11, ""},
        CodeCase{"unknown_code", 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal of a load beyond the limit and its plausibility message name the limit the model
// holds, in every language: kN and the whole pounds below it.
TEST(CalcErrorText, TheLoadLimitTextsNameTheModelsLimit) {
    // The cast drops the decimals that std::to_string would print for a double: 10000.0 gives
    // "10000 kN", not "10000.000000 kN".
    const std::string kN = std::to_string(static_cast<long long>(kLargestDesignLoadKN)) + " kN";
    // Rounded down so that the pounds named do not exceed the limit: 10000 kN is about 2248089.4
    // lb and gives "2248089 lbs".
    const std::string lbs =
        std::to_string(static_cast<long long>(std::floor(KNToLb(kLargestDesignLoadKN)))) + " lbs";
    for (TLanguageselect language : {lseng, lsusa, lsnld, lspol}) {
        TGetResources texts(language);
        // Stops here when a module is absent, which tells more than the failed searches that would
        // follow.
        ASSERT_TRUE(texts.HasModule()) << language;
        for (int id : {29001108, 29001309}) {
            const std::string text = texts.GetRes(id);
            // Searches for the number with its unit instead of comparing the sentence, since the
            // words around it differ by language.
            EXPECT_NE(text.find(kN), std::string::npos) << language << " " << id << ": " << text;
            EXPECT_NE(text.find(lbs), std::string::npos) << language << " " << id << ": " << text;
        }
    }
}

TEST(CalcErrorText, WithoutALanguageModuleTheReasonIsEmpty) {
    std::string text = "x";
    // Code 1 has a sentence in the table above, so an empty result here comes from the absent
    // provider and not from the code.
    GetCalcErrorText(1, text);
    EXPECT_EQ(text, "");
}

}  // namespace

}  // namespace calc_error_text_test
