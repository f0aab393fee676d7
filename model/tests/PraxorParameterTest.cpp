/*
 * Exercises positions and projects as trees of list nodes: how their parts are created and found,
 * how values change with the design method, and how they survive hand-over streams and project
 * files. The fixture supplies a private options directory, a text provider and a message list, so
 * a test picks its design method first and creates positions afterwards. Most load tests build one
 * object, save it, load it into another and compare the results. The refusal tests start from a
 * filled object and check that a failed load leaves it as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "MemoryStream.h"
#include "PositionDefaults.h"
#include "PraxorParameter.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "TextProvider.h"
#include "UniErrors.h"
#include "UniversalList.h"

namespace praxor_parameter_test {

namespace fs = std::filesystem;

namespace {

// Only text number 1612 has content, so a test that finds "file too new" among the messages knows
// which text was asked for.
class FakeTexts : public ITextProvider {
  public:
    explicit FakeTexts(TLanguageselect language) : language_(language) {}
    std::string GetRes(int id) const override { return id == 1612 ? "file too new" : ""; }
    TLanguageselect Languageselect() const override { return language_; }

  private:
    TLanguageselect language_;
};

// Points the options store at a temporary file with the given design method and binds a text
// provider of the given language, for the life of the fixture.
class PositionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("ankorade_position_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left; a missing directory
        // is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        messages_.clear();
        // The lambda captures this fixture, so TearDown must put the previous sink back before the
        // fixture is destroyed. Messages are recorded instead of shown, and 0 is returned as the
        // answer.
        previousSink_ = SetUniListMessageSink([this](const std::string& m, TMsgDlgType, unsigned, int) {
            messages_.push_back(m);
            return 0;
        });
    }
    void TearDown() override {
        // The provider was bound as a raw pointer into texts_, so it is unbound while texts_ still
        // exists.
        SetTextProvider(nullptr);
        SetUniListMessageSink(std::move(previousSink_));
        ::unsetenv("ANKORADE_USER_OPTIONS");
        ::unsetenv("ANKORADE_MACHINE_OPTIONS");
        fs::remove_all(dir_);
    }
    void UseDesignMethod(int optionCode, TLanguageselect language) {
        // The raw string keeps both backslashes, which JSON reads as one. The temporary stream
        // closes at the end of the statement, so the file is complete before anything can read it.
        // With optionCode 1 it holds {"Software\\Vandrek": {"Bemessung": 1}}.
        std::ofstream(dir_ / "user.json") << R"({"Software\\Vandrek": {"Bemessung": )" << optionCode << "}}";
        texts_.emplace(language);
        SetTextProvider(&*texts_);
    }

    fs::path dir_;
    // In order of arrival, so back() is the latest message.
    std::vector<std::string> messages_;
    std::optional<FakeTexts> texts_;
    TUniListMessageSink previousSink_;
};

// Every short property of a subtree, with the path of its node, as comparable text.
void CollectTree(const TUniversalObject* o, const std::string& path, std::vector<std::string>& out) {
    // Each entry repeats the whole path, so a changed name, ID or type also changes every entry
    // below it. A node Geometry with ID 7 and type 1 adds "/Geometry#7:1" to its parent's path.
    const std::string here =
        path + "/" + o->Name() + "#" + std::to_string(o->ID()) + ":" + std::to_string(o->TypID());
    out.push_back(here);
    // A node may have no property list or no child list; it then adds only its own entry.
    if (o->ShortProps())
        for (int i = 0; i < o->ShortProps()->Count(); ++i) {
            const TPropertyObject_Short* p = o->ShortProps()->GetItem(i);
            out.push_back(here + " " + std::to_string(p->ID()) + "=" + p->GetValueAsString());
        }
    // Children follow in list order, so two trees with the same nodes in a different order compare
    // as unequal.
    if (o->ChildList())
        for (int i = 0; i < o->ChildList()->Count(); ++i) CollectTree(o->ChildList()->GetItem(i), here, out);
}

// Covers names, IDs, types, order and short properties; a difference in any other kind of property
// would not show up.
std::vector<std::string> Tree(const TPosition& p) {
    std::vector<std::string> out;
    CollectTree(p.UO(), "", out);
    return out;
}

}  // namespace

TEST_F(PositionFixture, InitializeCreatesTheTenPartNodesWithTheirStoredNames) {
    TUniversalList list;
    TPosition position;
    position.Initialize(list.NewItem(nullptr, 0, "Position"));
    const TUniversalList& parts = *position.UO()->ChildList();
    ASSERT_EQ(parts.Count(), 10);
    const std::vector<std::pair<int, std::string>> expected = {{11, "Einstellungen"},
                                                               {1, "Geometry"},
                                                               {2, "Matreial"},
                                                               {10, "Brackets"},
                                                               {3, "Channel"},
                                                               {4, "Loads"},
                                                               {5, "Flaechenbewehrung"},
                                                               {6, "Zusatzbewehrung Quer"},
                                                               {7, "Zusatzbewehrung Zug"},
                                                               {8, "Results"}};
    // Ten distinct type ids found in a list of ten leave no room for an extra or doubled part. The
    // spelling "Matreial" is part of the expected data.
    for (const auto& [typID, name] : expected) {
        const TUniversalObject* node = parts.SearchObjectByTypID(typID, true);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->Name(), name);
    }
    // The results node has its child list from the start, before any result is added.
    EXPECT_NE(parts.SearchObjectByTypID(8, true)->ChildList(), nullptr);
}

TEST_F(PositionFixture, PartsAreFoundByTypeIdNotByName) {
    TUniversalList list;
    TUniversalObject* node = list.NewItem(nullptr, 0, "Position");
    // Type 2 with a name other than the usual "Matreial": Initialize has to adopt this node. The
    // final count of 10 shows that it added only the nine missing parts.
    TUniversalObject* material = node->PrepareChildList()->NewItem(nullptr, 2, "Beton");
    TPosition position;
    position.Initialize(node);
    EXPECT_EQ(position.Material().UO(), material);
    EXPECT_EQ(node->ChildList()->Count(), 10);
}

TEST_F(PositionFixture, NewImperialPositionConvertsWithTheRoundFactorForLengths) {
    UseDesignMethod(1, lsusa);
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    ASSERT_EQ(position->ProductMode(), pmUSA_imperial);
    EXPECT_DOUBLE_EQ(position->Channel().Laenge(), 12.0);
    EXPECT_DOUBLE_EQ(position->Geometry().Betondicke(), 10.0);
    // Switching the method converts the stored values in place. The two lengths tell the factors
    // apart: 12 x 25.4 would give 304.8 instead of 300, and 10 x 25 would give 250 instead of 254.
    position->Einstellungen().SetBemessungsverfahren(pmEurope);
    EXPECT_DOUBLE_EQ(position->Channel().Laenge(), 300.0);       // 12 in x 25
    EXPECT_DOUBLE_EQ(position->Geometry().Betondicke(), 254.0);  // 10 in x 25.4, whole mm
}

TEST_F(PositionFixture, OtherLanguagesStartInTheEuropeanMethod) {
    // The same option code 1 gave the imperial method with lsusa, so here the language decides.
    UseDesignMethod(1, lsdeu);
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    EXPECT_EQ(position->ProductMode(), pmEurope);
    EXPECT_DOUBLE_EQ(position->Loads().Gammag(), 1.35);
    EXPECT_EQ(position->Material().Betonguete(), bgC30_37);
    EXPECT_EQ(position->Channel().Typ(), kDefaultChannelGUID);
    EXPECT_EQ(position->Anzahl(), 1);
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages_.empty()) << messages_.front();  // no index error from the empty load list
}

TEST_F(PositionFixture, HandOverRoundTripKeepsEveryValueAndId) {
    UseDesignMethod(0, lsdeu);
    TProject project;
    TPosition* source = project.Positions().NewPosition();
    source->SetNumber("Pos 1");
    // Adds a node below the results, so that the comparison covers more than the ten fixed parts.
    source->Results().NewResult();
    TMemoryStream stream;
    ASSERT_TRUE(source->SaveToStream(stream));
    EXPECT_EQ(stream.Memory()[0], 0x57);  // packed

    TUniversalList other;
    TPosition target;
    target.Initialize(other.NewItem(nullptr, 0, "Position"));
    ASSERT_TRUE(target.LoadFromStream(stream));
    EXPECT_EQ(Tree(target), Tree(*source));
    // A hand-over keeps the ID of the source, whereas CopyPosition gives a new one.
    EXPECT_EQ(target.UO()->ID(), source->UO()->ID());
    EXPECT_EQ(target.Results().Count(), 1);
    EXPECT_EQ(target.Number(), "Pos 1");
}

TEST_F(PositionFixture, DamagedOrEmptyHandOverLeavesThePositionUntouched) {
    UseDesignMethod(0, lsdeu);
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    const std::vector<std::string> before = Tree(*position);

    TMemoryStream good;
    ASSERT_TRUE(position->SaveToStream(good));
    // Integer division keeps the first half of the bytes, for example 50 of 101, so the start is
    // genuine and the end is missing.
    std::vector<uint8_t> cut(good.Bytes().begin(), good.Bytes().begin() + good.Size() / 2);
    TMemoryStream damaged(cut);
    EXPECT_FALSE(position->LoadFromStream(damaged));
    TMemoryStream empty;
    EXPECT_FALSE(position->LoadFromStream(empty));
    TUniversalList nothing;
    TMemoryStream noItem;
    // A properly written list without any item, so this load has to fail for lack of a position
    // and not because of broken bytes.
    ASSERT_TRUE(nothing.SaveTo_ExternMemoryStream(noItem, true, u"", 0));
    EXPECT_FALSE(position->LoadFromStream(noItem));

    EXPECT_EQ(Tree(*position), before);
    // Tree() walks down from the position's node and cannot notice a part object that points
    // elsewhere; this checks that Geometry still refers to a node under this position.
    EXPECT_EQ(position->Geometry().UO()->ParentList()->ParentObject(), position->UO());
}

TEST_F(PositionFixture, CopyPositionCopiesResultsUnderANewId) {
    UseDesignMethod(0, lsdeu);
    TProject project;
    TPosition* source = project.Positions().NewPosition();
    source->Results().NewResult();
    TPosition* copy = project.Positions().CopyPosition(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->UO()->ID(), source->UO()->ID());
    EXPECT_EQ(copy->Results().Count(), 1);
    EXPECT_EQ(project.Positions().Count(), 2);
    // Comparing pointers shows that the copy was appended and that the returned object is the one
    // held in the list.
    EXPECT_EQ(project.Positions().Last(), copy);
}

TEST_F(PositionFixture, ProjectFileRoundTrip) {
    UseDesignMethod(0, lsdeu);
    TProject project;
    project.SetBauvorhaben("Halle 3");
    project.Positions().NewPosition()->SetNumber("A");
    project.Positions().NewPosition()->SetNumber("B");
    const std::string file = (dir_ / "p.wqx").string();
    ASSERT_TRUE(project.SaveToFile(file));

    TProject opened;
    ASSERT_TRUE(opened.LoadFromFile(file));
    EXPECT_EQ(opened.Bauvorhaben(), "Halle 3");
    ASSERT_EQ(opened.Positions().Count(), 2);
    EXPECT_EQ(opened.Positions().Last()->Number(), "B");
    // A new project is written with format number 3, and both ways of reading the number must
    // agree after loading.
    EXPECT_EQ(opened.UL()->UpdateNr, 3);
    EXPECT_EQ(opened.FileUpdateNr(), 3);
}

TEST_F(PositionFixture, NewerOrDamagedProjectFilesLeaveTheOpenProjectAsItWas) {
    UseDesignMethod(0, lsdeu);
    TProject newer;
    // One above the current 3, set before saving so that the file itself carries the higher
    // number.
    newer.UL()->UpdateNr = 4;
    const std::string newerFile = (dir_ / "newer.wqx").string();
    ASSERT_TRUE(newer.SaveToFile(newerFile));
    const std::string damagedFile = (dir_ / "damaged.wqx").string();
    std::ofstream(damagedFile) << "not a project";

    TProject open;
    open.SetBauvorhaben("unsaved work");
    open.Positions().NewPosition()->SetNumber("keep me");
    EXPECT_FALSE(open.LoadFromFile(newerFile));
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back(), "file too new");
    EXPECT_FALSE(open.LoadFromFile(damagedFile));
    EXPECT_FALSE(open.LoadFromFile((dir_ / "missing.wqx").string()));
    // Checked after all three refusals, so a change made by any of them is caught.
    EXPECT_EQ(open.Bauvorhaben(), "unsaved work");
    ASSERT_EQ(open.Positions().Count(), 1);
    EXPECT_EQ(open.Positions().First()->Number(), "keep me");
}

// A format number no newer version can carry is damage, not a newer format: 7 and 35 are one
// flipped bit away from 3, 25673 is garbage.
TEST_F(PositionFixture, AGarbageFormatNumberIsDamageNotANewerFormat) {
    UseDesignMethod(0, lsdeu);
    struct Row {
        int16_t updateNr;
        TUniListFailure expected;
    };
    // The number 4 differs from 3 in three bits and 6 in two, so both pass as newer formats. 7 is
    // 3 + 4, 35 is 3 + 32, and -32765 is 3 with the sign bit set (0x8003).
    for (const Row& row : {Row{4, TUniListFailure::VersionTooNew}, Row{6, TUniListFailure::VersionTooNew},
                           Row{7, TUniListFailure::Damaged}, Row{35, TUniListFailure::Damaged},
                           Row{25673, TUniListFailure::Damaged}, Row{-32765, TUniListFailure::Damaged}}) {
        TProject written;
        written.Positions().NewPosition();
        written.UL()->UpdateNr = row.updateNr;
        const std::string file = (dir_ / "numbered.wqx").string();
        ASSERT_TRUE(written.SaveToFile(file));
        // Cleared right before the load, so that the failure read below belongs to this row and
        // not to an earlier one.
        ClearUniListFailure();
        TProject open;
        EXPECT_FALSE(open.LoadFromFile(file)) << row.updateNr;
        EXPECT_EQ(FirstUniListFailure().Kind, row.expected) << row.updateNr;
    }
}

TEST_F(PositionFixture, AFailedSaveReportsFailureAndKeepsTheOldFile) {
    UseDesignMethod(0, lsdeu);
    TProject project;
    const std::string file = (dir_ / "keep.wqx").string();
    ASSERT_TRUE(project.SaveToFile(file));
    const auto size = fs::file_size(file);
    // The exception must not leave SaveToFile; it has to come back as false.
    project.UL()->BeforeDirectSaveToFile = [](void*) { throw std::runtime_error("disk full"); };
    // Makes the project differ from what is on disk, so that an unchanged file size says
    // something.
    project.Positions().NewPosition();
    EXPECT_FALSE(project.SaveToFile(file));
    EXPECT_EQ(fs::file_size(file), size);
}

// Lists that are not projects: opening one must not replace the open project.
struct NotAProjectCase {
    // Becomes the last part of the test name, so it must be unique and use only letters, digits
    // and underscores.
    std::string name;
    std::function<void(TUniversalList&)> build;
};

class NotAProject : public PositionFixture, public ::testing::WithParamInterface<NotAProjectCase> {};

TEST_P(NotAProject, IsRefusedAndTheOpenProjectStays) {
    UseDesignMethod(0, lsdeu);
    TUniversalList other;
    GetParam().build(other);
    const std::string file = (dir_ / "other.wqx").string();
    // Saved through the list itself, since TProject would bring its own project structure along.
    ASSERT_TRUE(other.SaveTo_File(file, true, u"", false, 0));

    TProject open;
    open.SetBauvorhaben("unsaved work");
    open.Positions().NewPosition()->SetNumber("keep me");
    // Drops earlier messages, so the count below covers this load alone: one message for each
    // refusal.
    messages_.clear();
    EXPECT_FALSE(open.LoadFromFile(file));
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(open.Bauvorhaben(), "unsaved work");
    ASSERT_EQ(open.Positions().Count(), 1);
    EXPECT_EQ(open.Positions().First()->Number(), "keep me");
}

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, NotAProject,
    ::testing::Values(
        NotAProjectCase{"empty_list", [](TUniversalList&) {}},
        // A catalogue: five channels at the top, each with its parts below.
        NotAProjectCase{"catalogue",
                        [](TUniversalList& l) {
                            // Here "Position" nodes do exist, but one level down under nodes of
                            // type 1, so finding that name somewhere must not be enough to accept
                            // the file.
                            for (int i = 0; i < 5; ++i)
                                l.NewItem(nullptr, 1, "VR 40/22")->PrepareChildList()->NewItem(nullptr, 0, "Position");
                        }},
        NotAProjectCase{"project_without_positions",
                        [](TUniversalList& l) { l.NewItem(nullptr, 0, "Project")->PrepareChildList(); }},
        NotAProjectCase{"hand_over_stream_of_one_position",
                        [](TUniversalList& l) { l.NewItem(nullptr, 0, "Position")->PrepareChildList(); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace praxor_parameter_test
