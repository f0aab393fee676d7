// Results carry the digests of the inputs they were saved with, and a reader tells results that
// belong to the inputs beside them from results whose inputs changed since. A result saved now
// carries both versions of the digest; one saved by the previous version only the first, which
// leaves the chosen channel and bolt out, and it is checked by that version's rule. A file this
// version saved and the previous version changed is told from damage: its results are calculated
// again, never kept, and never refused as damaged.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "InputDigest.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "Results.h"
#include "UniversalObject.h"

namespace input_digest_test {

namespace fs = std::filesystem;

namespace {

TLoad& DigestTestLoad(TPosition& p) { return *static_cast<TLoadSingle*>(p.Loads().LoadList())->Load(); }

// A position with one calculated result (one load position, with the chosen bolt) and one
// candidate not calculated.
struct CalculatedPosition {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    CalculatedPosition() {
        position->Loads().SetLoadType(ltSingle);
        DigestTestLoad(*position).SetNdesign(10);
        position->Channel().SetTyp("{calculated}");
        position->Channel().SetScrew("{bolt}");
        TResult* calculated = position->Results().NewResult();
        calculated->SetRailGUID("{calculated}");
        calculated->SetScrewGUID("{bolt}");
        calculated->Laststellungslist().NewLaststellungEU();
        position->Results().NewResult()->SetRailGUID("{candidate}");
    }
};

// Who wrote the digests: this version (the position's and both versions in the results) or the
// previous one (the first version in the results alone).
enum class TStampedBy { ThisVersion, PreviousVersion };

void StampAs(TPosition& p, TStampedBy by) {
    StampInputDigests(p);
    if (by == TStampedBy::ThisVersion) return;
    p.UO()->FreeAndNilRefList();  // where the position's digest is kept
    for (int i = 0; i < p.Results().Count(); ++i) p.Results().Items(i)->SetInputDigestWithChoice("");
}

struct InputChangeCase {
    const char* name;
    std::function<void(TPosition&)> change;
    TResultsAgainstInputs stampedNow;
    TResultsAgainstInputs stampedByPreviousVersion;
};

class InputChange : public testing::TestWithParam<InputChangeCase> {};

TEST_P(InputChange, IsToldApartFromTheStampByItsVersion) {
    for (TStampedBy by : {TStampedBy::ThisVersion, TStampedBy::PreviousVersion}) {
        SCOPED_TRACE(by == TStampedBy::ThisVersion ? "stamped now" : "stamped by the previous version");
        CalculatedPosition p;
        StampAs(*p.position, by);
        EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::Match);
        GetParam().change(*p.position);
        EXPECT_EQ(CheckResultsAgainstInputs(*p.position), by == TStampedBy::ThisVersion
                                                              ? GetParam().stampedNow
                                                              : GetParam().stampedByPreviousVersion);
    }
}

constexpr auto kDigestsMatch = TResultsAgainstInputs::Match;
constexpr auto kDigestsDiffer = TResultsAgainstInputs::Differ;
constexpr auto kNoDigestToCheck = TResultsAgainstInputs::NothingToCheck;
constexpr auto kChangedElsewhere = TResultsAgainstInputs::ChangedElsewhere;

INSTANTIATE_TEST_SUITE_P(
    Changes, InputChange,
    testing::Values(
        InputChangeCase{"load_raised_tenfold", [](TPosition& p) { DigestTestLoad(p).SetNdesign(100); },
                        kDigestsDiffer, kDigestsDiffer},
        InputChangeCase{"concrete_thickness", [](TPosition& p) { p.Geometry().SetBetondicke(151); },
                        kDigestsDiffer, kDigestsDiffer},
        // The first version cannot see the choice: its files are calculated again with theirs.
        // Stamped now, the results' first-version digests still match: the previous version
        // changes the choice so, and damage to the choice alone looks the same; either way the
        // results are calculated again, never kept.
        InputChangeCase{"another_calculated_channel_chosen",
                        [](TPosition& p) { p.Channel().SetTyp("{candidate}"); }, kChangedElsewhere,
                        kDigestsMatch},
        InputChangeCase{"another_bolt_named", [](TPosition& p) { p.Channel().SetScrew("{other bolt}"); },
                        kChangedElsewhere, kDigestsMatch},
        // No bolt named afterwards cannot be told from a bolt's GUID emptied by damage.
        InputChangeCase{"the_bolt_dropped", [](TPosition& p) { p.Channel().SetScrew(""); }, kDigestsDiffer,
                        kDigestsMatch},
        InputChangeCase{"position_renamed", [](TPosition& p) { p.SetNumber("B 12"); }, kDigestsMatch,
                        kDigestsMatch},
        // Another program's results: nothing says they belong to the inputs, which the
        // position's own digest still vouches for.
        InputChangeCase{"results_recalculated_without_digest",
                        [](TPosition& p) {
                            p.Results().Clear();
                            p.Results().NewResult()->Laststellungslist().NewLaststellungEU();
                        },
                        kNoDigestToCheck, kNoDigestToCheck},
        // Damage that takes the results with it: only the position's digest can tell.
        InputChangeCase{"results_lost_with_an_input",
                        [](TPosition& p) {
                            p.Results().Clear();
                            DigestTestLoad(p).SetNdesign(11);
                        },
                        kDigestsDiffer, kNoDigestToCheck},
        // Damage that drops the load positions keeps the check: only a calculated result was
        // saved with a digest.
        InputChangeCase{"load_positions_lost", [](TPosition& p) { p.Results().Items(0)->Clear(); },
                        kDigestsDiffer, kDigestsDiffer},
        InputChangeCase{"a_digest_damaged",
                        [](TPosition& p) {
                            TResult& r = *p.Results().Items(0);
                            std::string d = r.InputDigestWithChoice().empty() ? r.InputDigest()
                                                                              : r.InputDigestWithChoice();
                            d[0] = d[0] == '0' ? '1' : '0';
                            if (r.InputDigestWithChoice().empty())
                                r.SetInputDigest(d);
                            else
                                r.SetInputDigestWithChoice(d);
                        },
                        kDigestsDiffer, kDigestsDiffer}),
    [](const auto& info) { return std::string(info.param.name); });

// The previous version keeps the position's digest as it found it. When it changes an input and
// calculates again, its results carry the first version alone: the position is told as changed by
// it (its results to be calculated again with the choice this version verifies), not as damaged,
// and a result of other inputs still is.
// What a calculation reads: the language the position was made in and the channel and bolt chosen
// are none of it, every other input is.
struct CalculationInputCase {
    const char* name;
    std::function<void(TPosition&)> change;
    bool differs;
};

std::ostream& operator<<(std::ostream& os, const CalculationInputCase& c) { return os << c.name; }

class CalculationInput : public testing::TestWithParam<CalculationInputCase> {};

TEST_P(CalculationInput, LeavesOutWhatNoCalculationReads) {
    CalculatedPosition p;
    p.position->Einstellungen().SetLanguageID(2057);
    const std::string before = CalculationInputDigest(*p.position);
    GetParam().change(*p.position);
    EXPECT_EQ(CalculationInputDigest(*p.position) != before, GetParam().differs);
    EXPECT_EQ(before.size(), 64u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CalculationInput,
    testing::Values(CalculationInputCase{"language_dutch",
                                         [](TPosition& p) { p.Einstellungen().SetLanguageID(1043); }, false},
                    CalculationInputCase{
                        "language_gone",
                        [](TPosition& p) { p.Einstellungen().UO()->ShortProps()->Remove_ByID(3); }, false},
                    CalculationInputCase{"bolt_chosen",
                                         [](TPosition& p) { p.Channel().SetScrew("{another bolt}"); }, false},
                    CalculationInputCase{"channel_chosen",
                                         [](TPosition& p) { p.Channel().SetTyp("{candidate}"); }, false},
                    CalculationInputCase{"design_load",
                                         [](TPosition& p) { DigestTestLoad(p).SetNdesign(11); }, true},
                    CalculationInputCase{
                        "design_method",
                        [](TPosition& p) { p.Einstellungen().SetBemessungsverfahren(pmUSA_metric); }, true},
                    CalculationInputCase{"yield_strength",
                                         [](TPosition& p) { p.ReinforcementTension().Setfyk(450); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputDigest, ThePositionsDigestLeftByThePreviousVersionIsNotHeldAgainstItsChanges) {
    CalculatedPosition p;
    StampAs(*p.position, TStampedBy::ThisVersion);
    DigestTestLoad(*p.position).SetNdesign(12);
    TResultList& results = p.position->Results();
    results.Clear();
    TResult& recalculated = *results.NewResult();
    recalculated.SetRailGUID("{calculated}");
    recalculated.Laststellungslist().NewLaststellungEU();
    recalculated.SetInputDigest(InputDigest(*p.position, TInputDigestVersion::WithoutChoice));
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::ChangedElsewhere);
    DigestTestLoad(*p.position).SetNdesign(13);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::Differ);
}

// Checked once they are read, the digests leave the position: a change made afterwards is no
// damage. Saving writes them again.
TEST(InputDigest, DroppedAfterTheCheckTheyAreNoLongerHeldAgainstChanges) {
    CalculatedPosition p;
    StampInputDigests(*p.position);
    DropInputDigests(*p.position);
    EXPECT_EQ(p.position->Results().Items(0)->InputDigest(), "");
    EXPECT_EQ(p.position->Results().Items(0)->InputDigestWithChoice(), "");
    DigestTestLoad(*p.position).SetNdesign(11);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::NothingToCheck);
    StampInputDigests(*p.position);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), TResultsAgainstInputs::Match);
}

class DigestFolder : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("input-digest-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// The digests go into the file with the project and come back with it; a result that is not
// calculated carries none, and the project that was saved keeps none.
TEST_F(DigestFolder, TravelWithTheSavedProject) {
    const fs::path file = dir_ / "saved.wqx";
    CalculatedPosition p;
    ASSERT_TRUE(p.project.SaveToFile(file.string()));
    EXPECT_EQ(p.position->Results().Items(0)->InputDigest(), "");
    EXPECT_EQ(p.position->Results().Items(0)->InputDigestWithChoice(), "");

    TProject opened;
    ASSERT_TRUE(opened.LoadFromFile(file.string()));
    const TPosition& back = *opened.Positions().First();
    const TResult& calculated = *back.Results().Items(0);
    EXPECT_EQ(calculated.InputDigest(), InputDigest(*p.position, TInputDigestVersion::WithoutChoice));
    EXPECT_EQ(calculated.InputDigestWithChoice(), InputDigest(*p.position, TInputDigestVersion::WithChoice));
    EXPECT_EQ(calculated.InputDigest().size(), 64u);
    EXPECT_NE(calculated.InputDigest(), calculated.InputDigestWithChoice());
    EXPECT_EQ(back.Results().Items(1)->InputDigest(), "");
    EXPECT_EQ(back.Results().Items(1)->InputDigestWithChoice(), "");
    EXPECT_EQ(InputDigest(back), InputDigest(*p.position));
    EXPECT_EQ(CheckResultsAgainstInputs(back), TResultsAgainstInputs::Match);
}

// A position saved without results carries its own digest: its inputs are checked as well.
TEST_F(DigestFolder, APositionWithoutResultsIsCheckedByItsOwnDigest) {
    const fs::path file = dir_ / "uncalculated.wqx";
    TProject project;
    TPosition& p = *project.Positions().NewPosition();
    p.Loads().SetLoadType(ltSingle);
    DigestTestLoad(p).SetNdesign(4);
    ASSERT_TRUE(project.SaveToFile(file.string()));

    TProject opened;
    ASSERT_TRUE(opened.LoadFromFile(file.string()));
    TPosition& back = *opened.Positions().First();
    ASSERT_EQ(back.Results().Count(), 0);
    EXPECT_EQ(CheckResultsAgainstInputs(back), TResultsAgainstInputs::NothingToCheck);
    DigestTestLoad(back).SetNdesign(40);
    EXPECT_EQ(CheckResultsAgainstInputs(back), TResultsAgainstInputs::Differ);
}

// A file the previous version wrote (tests/data/README.md) keeps its results, checked by the
// first version's rule: a changed load shows, a changed bolt cannot. Saved again, it carries both.
TEST_F(DigestFolder, AFileOfThePreviousVersionIsCheckedByItsOwnRule) {
    TProject previous;
    ASSERT_TRUE(previous.LoadFromFile(std::string(ANKORADE_MODEL_TEST_DATA) + "digest-version-1.wqx"));
    TPosition& p = *previous.Positions().First();
    const TResult& calculated = *p.Results().Items(0);
    ASSERT_EQ(calculated.Laststellungslist().Count(), 1);
    EXPECT_EQ(calculated.InputDigestWithChoice(), "");
    EXPECT_EQ(calculated.InputDigest(), InputDigest(p, TInputDigestVersion::WithoutChoice));
    EXPECT_EQ(CheckResultsAgainstInputs(p), TResultsAgainstInputs::Match);

    p.Channel().SetScrew("{other bolt}");
    EXPECT_EQ(CheckResultsAgainstInputs(p), TResultsAgainstInputs::Match);
    DigestTestLoad(p).SetNdesign(20);
    EXPECT_EQ(CheckResultsAgainstInputs(p), TResultsAgainstInputs::Differ);
    DigestTestLoad(p).SetNdesign(10);
    p.Channel().SetScrew("{bolt}");

    const fs::path file = dir_ / "saved-again.wqx";
    ASSERT_TRUE(previous.SaveToFile(file.string()));
    TProject again;
    ASSERT_TRUE(again.LoadFromFile(file.string()));
    TPosition& q = *again.Positions().First();
    EXPECT_EQ(q.Results().Items(0)->InputDigestWithChoice(), InputDigest(q, TInputDigestVersion::WithChoice));
    EXPECT_EQ(CheckResultsAgainstInputs(q), TResultsAgainstInputs::Match);
    q.Channel().SetScrew("{other bolt}");
    EXPECT_EQ(CheckResultsAgainstInputs(q), TResultsAgainstInputs::ChangedElsewhere);
    DigestTestLoad(q).SetNdesign(20);
    EXPECT_EQ(CheckResultsAgainstInputs(q), TResultsAgainstInputs::Differ);
}

// Where the position's digest is the previous version's word against damage, and what each picture
// reads as: one digest removed never switches a check off, and the previous version's edits (its
// candidates built afresh in new nodes, or its results calculated again) are told from inputs
// changed beside the result nodes that were saved.
struct SavedFileCase {
    const char* name;
    bool calculated;  // saved with a calculated result, or with candidates alone
    std::function<void(TPosition&)> change;
    TResultsAgainstInputs expected;
};

class SavedFile : public testing::TestWithParam<SavedFileCase> {};

TEST_P(SavedFile, ReadsAsWhatMadeIt) {
    CalculatedPosition p;
    if (!GetParam().calculated) p.position->Results().Items(0)->Laststellungslist().Clear();
    StampInputDigests(*p.position);
    GetParam().change(*p.position);
    EXPECT_EQ(CheckResultsAgainstInputs(*p.position), GetParam().expected);
}

using NodeRefSlot::kPositionInputDigest;
using NodeRefSlot::kPositionSavedResults;

void RemoveResultTag(TPosition& p, int32_t tag) {
    p.Results().Items(0)->UO()->ShortProps()->Remove_ByID(tag);
}
void RaiseLoad(TPosition& p) { DigestTestLoad(p).SetNdesign(11); }
// What the previous version does at an edit: the candidates built afresh, none calculated.
void BuildCandidatesAfresh(TPosition& p) {
    p.Results().Clear();
    p.Results().NewResult()->SetRailGUID("{calculated}");
    p.Results().NewResult()->SetRailGUID("{candidate}");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SavedFile,
    testing::Values(
        SavedFileCase{"tag_10_removed_and_the_bolt_changed", true,
                      [](TPosition& p) {
                          RemoveResultTag(p, 10);
                          p.Channel().SetScrew("{other bolt}");
                      },
                      kChangedElsewhere},
        SavedFileCase{"tag_10_removed", true, [](TPosition& p) { RemoveResultTag(p, 10); }, kDigestsMatch},
        // A program writes no bolt as an empty one: a bolt taken out is damage, not a choice.
        SavedFileCase{"the_bolt_taken_out", true,
                      [](TPosition& p) { p.Channel().UO()->ShortProps()->Remove_ByID(4); }, kDigestsDiffer},
        SavedFileCase{"the_bolt_chosen_away", true, [](TPosition& p) { p.Channel().SetScrew(""); },
                      kDigestsDiffer},
        // Calculated again after an edit, the position was reworked as a whole: no bolt is its choice.
        SavedFileCase{"calculated_again_without_a_bolt_after_an_edit", true,
                      [](TPosition& p) {
                          RaiseLoad(p);
                          p.Channel().SetScrew("");
                          BuildCandidatesAfresh(p);
                          TResult& again = *p.Results().Items(0);
                          again.Laststellungslist().NewLaststellungEU();
                          again.SetInputDigest(InputDigest(p, TInputDigestVersion::WithoutChoice));
                      },
                      kChangedElsewhere},
        SavedFileCase{"tag_9_removed_and_a_load_raised", true,
                      [](TPosition& p) {
                          RemoveResultTag(p, 9);
                          RaiseLoad(p);
                      },
                      kDigestsDiffer},
        SavedFileCase{"the_positions_digest_removed_and_a_load_raised", false,
                      [](TPosition& p) {
                          RemoveNodeRef(p.UO(), kPositionInputDigest);
                          RaiseLoad(p);
                      },
                      kDigestsDiffer},
        SavedFileCase{"the_mark_removed_and_a_load_raised", false,
                      [](TPosition& p) {
                          RemoveNodeRef(p.UO(), kPositionSavedResults);
                          RaiseLoad(p);
                      },
                      kDigestsDiffer},
        SavedFileCase{"the_mark_removed", true, [](TPosition& p) { RemoveNodeRef(p.UO(), kPositionSavedResults); },
                      kDigestsMatch},
        // Saved without results, an edit of the previous version leaves no more than this (its
        // candidates built afresh in the nodes freed: previous-version-uncalculated-position-edited.wqx).
        SavedFileCase{"a_load_raised_beside_the_saved_candidates", false, RaiseLoad, kDigestsDiffer},
        SavedFileCase{"a_load_raised_and_the_candidates_built_afresh", true,
                      [](TPosition& p) {
                          RaiseLoad(p);
                          BuildCandidatesAfresh(p);
                      },
                      kChangedElsewhere},
        // No program leaves a position without any candidate.
        SavedFileCase{"a_load_raised_and_every_result_gone", true,
                      [](TPosition& p) {
                          RaiseLoad(p);
                          p.Results().Clear();
                      },
                      kDigestsDiffer},
        SavedFileCase{"the_candidates_built_afresh_alone", true, BuildCandidatesAfresh, kNoDigestToCheck}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace input_digest_test
