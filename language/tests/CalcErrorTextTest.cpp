#include "CalcErrorText.h"
#include "GetResources.h"
#include "LanguageTestSupport.h"

namespace {

struct CodeCase {
    const char* name;
    int32_t code;
    const char* text;  // British
};

class CalcErrorTextTest : public testing::TestWithParam<CodeCase> {
  protected:
    static void SetUpTestSuite() {
        resources_ = new TGetResources(lseng);
        SetTextProvider(resources_);
    }
    static void TearDownTestSuite() {
        SetTextProvider(nullptr);
        delete resources_;
    }
    static TGetResources* resources_;
};
TGetResources* CalcErrorTextTest::resources_ = nullptr;

TEST_P(CalcErrorTextTest, GivesTheReason) {
    std::string text = "left over";
    GetCalcErrorText(GetParam().code, text);
    EXPECT_EQ(text, GetParam().text);
}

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
        CodeCase{"workers_timed_out", 1460, "The calculation did not finish within the time limit."},
        CodeCase{"wait_failed", -1, "Waiting for the calculation threads failed."},
        CodeCase{"success_has_no_reason", 0, ""}, CodeCase{"no_code_11", 11, ""},
        CodeCase{"unknown_code", 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcErrorText, WithoutALanguageModuleTheReasonIsEmpty) {
    std::string text = "x";
    GetCalcErrorText(1, text);
    EXPECT_EQ(text, "");
}

}  // namespace
