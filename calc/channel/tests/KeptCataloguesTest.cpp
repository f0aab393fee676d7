// A calculation's catalogues are kept from one call to the next only while their files stay as
// they were read, and come back as a fresh load would give them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CalcCommon.h"
#include "FileChecksum.h"
#include "ChannelTestSupport.h"
#include "KeptCatalogues.h"

namespace kept_catalogues_test {

namespace fs = std::filesystem;

namespace {

struct KeptCatalogues : testing::Test {
    fs::path dir = fs::temp_directory_path() / ("kept-catalogues-" + std::to_string(::getpid()));
    std::string dataDir = dir.string() + "/";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {kRailsFileName, kScrewsFileName, kRailsLengthFileName, kScrewConnectFileName})
            fs::copy_file(fs::path(TestDataDir()) / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Loads a set and hands it back as a call does, its rows left in a US mode; the address of
    // its channel list tells the set apart.
    const TDBRailsList* LoadAndKeep() {
        TCalcSettings settings;
        settings.dataDir = dataDir;
        settings.utilisationLimit = 100;
        auto calc = CreateRuleSet(pmEurope, settings);
        calc->DBRails().SetProductMode(pmUSA_imperial);
        calc->DBScrews().SetProductMode(pmUSA_imperial);
        calc->DBScrewConnections().SetProductMode(pmUSA_imperial);
        return &calc->DBRails();
    }
};

TEST_F(KeptCatalogues, AnUnchangedSetComesBackInTheModeOfAFreshLoad) {
    const TDBRailsList* kept = LoadAndKeep();
    std::unique_ptr<TCatalogueSet> again = TakeCatalogues(dataDir);
    ASSERT_EQ(&again->rails, kept);
    ASSERT_TRUE(again->loaded);
    ASSERT_FALSE(again->rails.Objects().empty());
    for (const auto& rail : again->rails.Objects()) EXPECT_EQ(rail->ProductMode(), pmEurope);
    for (const auto& screw : again->screws.Objects()) EXPECT_EQ(screw->ProductMode(), pmEurope);
    for (const auto& connection : again->connections.Objects())
        EXPECT_EQ(connection->ProductMode(), pmEurope);
    // Taken, it is nobody else's: a second call at the same time loads its own.
    EXPECT_FALSE(TakeCatalogues(dataDir)->loaded);
}

// Any change to a catalogue or its checksum, or another folder, means reading the files again.
TEST_F(KeptCatalogues, AChangedFileOrAnotherFolderIsReadAgain) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
    } changes[] = {
        {"rewritten",
         [](const fs::path& d) {
             fs::copy_file(d / kScrewsFileName, d / "x");
             fs::rename(d / "x", d / kScrewsFileName);
         }},
        {"appended",
         [](const fs::path& d) { std::ofstream(d / kRailsLengthFileName, std::ios::app) << ' '; }},
        {"removed", [](const fs::path& d) { fs::remove(d / kScrewConnectFileName); }},
        {"checksum added", [](const fs::path& d) { std::ofstream(d / "VRails.db.sha256") << "0\n"; }},
    };
    for (const auto& c : changes) {
        SetUp();
        LoadAndKeep();
        c.change(dir);
        EXPECT_FALSE(TakeCatalogues(dataDir)->loaded) << c.what;
    }
    SetUp();
    LoadAndKeep();
    EXPECT_FALSE(TakeCatalogues(dataDir + "../")->loaded);
}

// A file system with coarse times gives a file rewritten in place within one tick the same
// stamp times: the checksum file's line still tells the change.
TEST_F(KeptCatalogues, AChecksumRewrittenWithinOneTimeTickIsNoticed) {
    const fs::path screws = dir / kScrewsFileName;
    const std::string bytes = "not the catalogue";
    ASSERT_TRUE(WriteChecksumFile(screws, bytes.data(), bytes.size()));
    const std::vector<TFileStamp> before = StampCatalogueFiles(dataDir);

    std::string line;
    std::getline(std::ifstream(ChecksumFileOf(screws)), line);
    line[0] = line[0] == '0' ? '1' : '0';
    std::ofstream(ChecksumFileOf(screws), std::ios::in | std::ios::out | std::ios::binary) << line;
    std::vector<TFileStamp> after = StampCatalogueFiles(dataDir);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        after[i].modifiedNs = before[i].modifiedNs;
        after[i].changedNs = before[i].changedNs;
    }
    EXPECT_NE(after, before);
}

// The length catalogue gains a byte after a call has read it and before the call checks and parses
// it (an update landing in the middle of the read). The call answers from what it read, which
// matches its checksum; the next call sees the file changed, reads it again and refuses it.
bool gKeptLengthsRewritten = false;

void AppendToLengthsOnce(const std::string& path) {
    if (gKeptLengthsRewritten || fs::path(path).filename() != kRailsLengthFileName) return;
    gKeptLengthsRewritten = true;
    std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
}

TEST_F(KeptCatalogues, ACatalogueRewrittenDuringACallIsAnsweredFromItsReadAndReadAgainNextTime) {
    fs::copy_file(ChecksumFileOf(fs::path(TestDataDir()) / kRailsLengthFileName),
                  ChecksumFileOf(dir / kRailsLengthFileName));
    gKeptLengthsRewritten = false;
    SetCatalogueReadHook(AppendToLengthsOnce);
    TCalcSettings settings;
    settings.dataDir = dataDir;
    settings.utilisationLimit = 100;
    int lengthsRead = 0;
    {
        auto calc = CreateRuleSet(pmEurope, settings);
        EXPECT_EQ(calc->DBRaillength().LoadState(), TCatalogueLoadState::Loaded);
        lengthsRead = calc->DBRaillength().Count();
    }
    SetCatalogueReadHook(nullptr);
    ASSERT_TRUE(gKeptLengthsRewritten);
    TDBRailsLengthlist shipped;
    ASSERT_TRUE(shipped.LoadExisting(TestDataDir() + kRailsLengthFileName));
    EXPECT_EQ(lengthsRead, shipped.Count());

    auto next = CreateRuleSet(pmEurope, settings);
    EXPECT_EQ(next->DBRaillength().LoadState(), TCatalogueLoadState::Damaged);
    EXPECT_EQ(next->DBRaillength().Count(), 0);
}

}  // namespace

}  // namespace kept_catalogues_test
