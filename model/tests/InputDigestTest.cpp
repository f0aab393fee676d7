// Results carry the digest of the inputs they were saved with, and a reader tells results that
// belong to the inputs beside them from results whose inputs changed since.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "InputDigest.h"
#include "PraxorParameter.h"
#include "Results.h"

namespace input_digest_test {

namespace fs = std::filesystem;

namespace {

// A position with one calculated result (one load position) and one candidate not calculated.
struct CalculatedPosition {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    CalculatedPosition() {
        position->Loads().SetLoadType(ltSingle);
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
        position->Channel().SetTyp("{calculated}");
        TResult* calculated = position->Results().NewResult();
        calculated->SetRailGUID("{calculated}");
        calculated->Laststellungslist().NewLaststellungEU();
        position->Results().NewResult()->SetRailGUID("{candidate}");
    }
};

struct InputChangeCase {
    const char* name;
    std::function<void(TPosition&)> change;
    TResultsAgainstInputs expected;
};

class InputChange : public testing::TestWithParam<InputChangeCase> {};

TEST_P(InputChange, IsToldApartFromTheStamp) {
    CalculatedPosition p;
    StampResultsWithInputs(*p.position);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::Match);
    GetParam().change(*p.position);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InputChange,
    testing::Values(
        InputChangeCase{"load_raised_tenfold",
                        [](TPosition& p) {
                            static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(100);
                        },
                        TResultsAgainstInputs::Differ},
        InputChangeCase{"concrete_thickness", [](TPosition& p) { p.Geometry().SetBetondicke(151); },
                        TResultsAgainstInputs::Differ},
        InputChangeCase{"another_calculated_channel_chosen",
                        [](TPosition& p) { p.Channel().SetTyp("{candidate}"); }, TResultsAgainstInputs::Match},
        InputChangeCase{"a_bolt_chosen", [](TPosition& p) { p.Channel().SetScrew("{bolt}"); },
                        TResultsAgainstInputs::Match},
        InputChangeCase{"position_renamed", [](TPosition& p) { p.SetNumber("B 12"); },
                        TResultsAgainstInputs::Match},
        InputChangeCase{"results_recalculated_without_digest",
                        [](TPosition& p) {
                            p.Results().Clear();
                            p.Results().NewResult()->Laststellungslist().NewLaststellungEU();
                        },
                        TResultsAgainstInputs::NothingToCheck}),
    [](const auto& info) { return std::string(info.param.name); });

// The digest goes into the file with the project and comes back with it; a result that is not
// calculated carries none.
TEST(InputDigest, TravelsWithTheSavedProject) {
    const fs::path file = fs::temp_directory_path() / ("input-digest-" + std::to_string(::getpid()) + ".wqx");
    CalculatedPosition p;
    ASSERT_TRUE(p.project.SaveToFile(file.string()));
    EXPECT_EQ(p.position->Results().Items(0)->InputDigest(), InputDigest(*p.position));
    EXPECT_EQ(p.position->Results().Items(1)->InputDigest(), "");

    TProject opened;
    ASSERT_TRUE(opened.LoadFromFile(file.string()));
    fs::remove(file);
    const TPosition& back = *opened.Positions().First();
    EXPECT_EQ(back.Results().Items(0)->InputDigest(), InputDigest(*p.position));
    EXPECT_EQ(InputDigest(back), InputDigest(*p.position));
    EXPECT_EQ(CheckResultsAgainstInputs(back), TResultsAgainstInputs::Match);
}

}  // namespace

}  // namespace input_digest_test
