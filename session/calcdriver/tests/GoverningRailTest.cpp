// Which channel governs after a calculation, and which positions may be calculated at all. A
// result's utilisation is set up as one anchor whose tension steel check alone is at `eta`, so
// that its utilisation is that eta, with a bolt check or a fatigue check beside it where given.

#include "GoverningRail.h"

#include <gtest/gtest.h>

#include <vector>

#include "CalcTestPosition.h"

namespace governing_rail_test {

namespace {

struct Candidate {
    const char* guid;
    double eta;                  // < 0: no load position
    TPlausibilityType message;   // ptNone: none
    double boltEta = -1;         // the bolt's tension check at a load point; < 0: none
    double fatigueEta = -1;      // the load position's fatigue check; < 0: none
};

struct ChoiceCase {
    const char* name;
    std::vector<Candidate> candidates;
    int limit;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }

std::vector<std::string> GUIDs(const std::vector<Candidate>& candidates) {
    std::vector<std::string> guids;
    for (const Candidate& c : candidates) guids.emplace_back(c.guid);
    return guids;
}

void SetUtilisations(TCalcTestPosition& fixture, const std::vector<Candidate>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        TResult& result = *fixture.position->Results().Items(static_cast<int>(i));
        if (candidates[i].eta >= 0) {
            TLaststellungEU& loadPosition = *result.Laststellungslist().NewLaststellungEU();
            TZugAnkerEU& check = loadPosition.Ankerlasten().NewDesignlastEU()->ZugAnker();
            check.SetEta(candidates[i].eta);
            check.SetNachweisGefuehrt(true);
            if (candidates[i].boltEta >= 0) {
                TZugSchraubeEU& bolt = loadPosition.Bemessungslasten().NewDesignlastEU()->ZugSchraube();
                bolt.SetEta(candidates[i].boltEta);
                bolt.SetNachweisGefuehrt(true);
            }
            if (candidates[i].fatigueEta >= 0) {
                loadPosition.DynamicNW().SetEta(candidates[i].fatigueEta);
                loadPosition.DynamicNW().SetNachweisGefuehrt(true);
            }
        }
        if (candidates[i].message != ptNone) result.PlausibilityList().NewPlausibility(505, candidates[i].message, "");
    }
}

class GoverningRail : public testing::TestWithParam<ChoiceCase> {};

TEST_P(GoverningRail, ChoosesTheChannel) {
    const ChoiceCase& c = GetParam();
    TCalcTestPosition fixture(3000, 10, GUIDs(c.candidates));
    SetUtilisations(fixture, c.candidates);
    EXPECT_EQ(GoverningRailGUID(*fixture.position, "current", c.limit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, GoverningRail,
    testing::Values(
        ChoiceCase{"highest_not_above_100", {{"A", 60, ptNone}, {"B", 99.5, ptNone}, {"C", 100.5, ptNone}}, 100, "B"},
        ChoiceCase{"exactly_100_is_admissible", {{"A", 60, ptNone}, {"B", 100, ptNone}}, 100, "B"},
        ChoiceCase{"first_on_ties", {{"A", 95, ptNone}, {"B", 95, ptNone}}, 100, "A"},
        // the 105 % option widens the admissible band, not the automatic choice
        ChoiceCase{"limit_105_never_chooses_103", {{"A", 80, ptNone}, {"B", 103, ptNone}}, 105, "A"},
        ChoiceCase{"error_results_take_no_part", {{"A", 50, ptNone}, {"B", 90, ptLokalError}}, 100, "A"},
        ChoiceCase{"hints_do_not_exclude", {{"A", 50, ptNone}, {"B", 90, ptGlobalHinweis}}, 100, "B"},
        ChoiceCase{"all_over_100_keeps_current", {{"A", 120, ptNone}, {"B", 101, ptNone}}, 100, "current"},
        // B's anchor is at 90 %, its bolt's tension at 120 %: a single beta, no interaction, but B
        // fails with that bolt, so the overview's 120 % decides
        ChoiceCase{"the_bolts_check_counts", {{"A", 60, ptNone}, {"B", 90, ptNone, 120}}, 100, "A"},
        // the fatigue check (105 %) takes part in no interaction either
        ChoiceCase{"the_fatigue_check_counts", {{"A", 60, ptNone}, {"B", 90, ptNone, -1, 105}}, 100, "A"},
        ChoiceCase{"nothing_calculated_keeps_current", {{"A", -1, ptNone}}, 100, "current"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeepCase {
    const char* name;
    Candidate current;  // the current channel's result, with its bolt
    int errorValue;
    int limit;
    bool passes;
};

std::ostream& operator<<(std::ostream& os, const KeepCase& c) { return os << c.name; }

class CurrentChoice : public testing::TestWithParam<KeepCase> {};

// The result bar's run keeps the current channel and bolt only while they pass.
TEST_P(CurrentChoice, PassesWhileCalculatedPlausibleAndWithinTheLimit) {
    const KeepCase& c = GetParam();
    TCalcTestPosition fixture(3000, 10, {"other", c.current.guid});
    SetUtilisations(fixture, {{"other", 20, ptNone}, c.current});
    fixture.position->Results().Items(1)->SetErrorValue(c.errorValue);
    fixture.position->Channel().SetTyp("current");
    EXPECT_EQ(CurrentChoicePasses(*fixture.position, c.limit), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CurrentChoice,
    testing::Values(KeepCase{"within_the_limit", {"current", 80, ptNone}, 0, 100, true},
                    KeepCase{"exactly_at_the_limit", {"current", 100, ptNone}, 0, 100, true},
                    KeepCase{"over_the_limit", {"current", 100.5, ptNone}, 0, 100, false},
                    // with the 105 % option a current channel at 103 % stays (it is never chosen)
                    KeepCase{"in_the_105_band_with_the_option", {"current", 103, ptNone}, 0, 105, true},
                    KeepCase{"over_105_with_the_option", {"current", 105.5, ptNone}, 0, 105, false},
                    KeepCase{"an_error_message", {"current", 50, ptLokalError}, 0, 100, false},
                    KeepCase{"a_hint_only", {"current", 50, ptGlobalHinweis}, 0, 100, true},
                    KeepCase{"not_calculated", {"current", -1, ptNone}, 0, 100, false},
                    KeepCase{"left_out_by_the_run", {"current", 50, ptNone}, 8, 100, false},
                    KeepCase{"no_result_for_the_channel", {"another", 50, ptNone}, 0, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CanCalcCase {
    const char* name;
    std::vector<TPlausibilityType> messages;  // one result each
    bool expected;
    std::vector<int32_t> errorValues;
};

std::ostream& operator<<(std::ostream& os, const CanCalcCase& c) { return os << c.name; }

class CanCalcTest : public testing::TestWithParam<CanCalcCase> {};

TEST_P(CanCalcTest, DecidesAndMarksLocalErrors) {
    const CanCalcCase& c = GetParam();
    std::vector<Candidate> candidates;
    for (TPlausibilityType m : c.messages) candidates.push_back({"X", -1, m});
    TCalcTestPosition fixture(3000, 10, GUIDs(candidates));
    SetUtilisations(fixture, candidates);
    EXPECT_EQ(CanCalc(*fixture.position), c.expected);
    std::vector<int32_t> errorValues;
    for (int i = 0; i < fixture.position->Results().Count(); ++i)
        errorValues.push_back(fixture.position->Results().Items(i)->ErrorValue());
    EXPECT_EQ(errorValues, c.errorValues);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanCalcTest,
    testing::Values(CanCalcCase{"empty_list", {}, false, {}},
                    CanCalcCase{"clean", {ptNone, ptLokalHinweis}, true, {0, 0}},
                    CanCalcCase{"some_local_errors", {ptLokalError, ptNone}, true, {8, 0}},
                    CanCalcCase{"every_result_local_error", {ptLokalError, ptLokalError}, false, {8, 8}},
                    // a global error stops at once: later results are not marked
                    CanCalcCase{"global_error_stops_at_once", {ptNone, ptGlobalError, ptLokalError}, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace governing_rail_test
