// The product catalogue: row identity and new GUIDs, loading (missing, damaged), the lookups
// (last match wins), the per-mode data rows, the stored codes, the standard-length match, the
// connection map with duplicate pairs and the bolt checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CaseNamer.h"
#include "FileChecksum.h"
#include "PraxorDB.h"
#include "ScopedTempFolder.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"
#include "VandrekUnits.h"

namespace praxor_db_test {

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class CatalogueFiles : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Ends in a slash, the form in which the tests hand a folder to LoadCatalogueFile.
    std::string Folder() const { return dir_.string() + "/"; }

    const TScopedTempFolder folder_{"ankorade-catalogue"};
    // A reference into folder_, so folder_ has to stay declared before it: members are initialised
    // in declaration order.
    const fs::path& dir_ = folder_.Path();
};

// Three channels, two sharing a GUID and two sharing an ID, written to a file.
void WriteThreeRails(const std::string& path) {
    // Initialize on a missing path creates an empty file and remembers the path, which is why
    // SaveToFile below takes none. A failing ASSERT leaves only this helper, not the test that
    // called it.
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(path));
    const char* names[] = {"VR 28/15", "VR 40/22", "VR 40/22 A4"};
    // Rows 1 and 2 share both the ID 20 and the GUID ending in 2, so a lookup has two candidates
    // and shows which of them it prefers.
    const int32_t ids[] = {10, 20, 20};
    for (int i = 0; i < 3; ++i) {
        TDBRail* r = rails.NewItem();
        r->SetBezeichnung(names[i]);
        r->SetID(ids[i]);
        r->SetGUID(i == 0 ? "{00000000-0000-4000-8000-000000000001}"
                          : "{00000000-0000-4000-8000-000000000002}");
        // Gives 60, 70 and 80, a different value per row, so a test can tell from hef which row it
        // got.
        r->EU()->Sethef(60.0 + 10 * i);
        r->RailKonturlist()->NewItem()->Setx(1.5);
    }
    ASSERT_TRUE(rails.SaveToFile());
}

std::vector<char> ReadBytes(const std::string& path) {
    // Binary mode matters: the tests cut, flip and checksum exact bytes, and text mode would
    // translate line ends on Windows.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    // Truncation drops the old content, so a shorter replacement leaves no tail of the former file
    // behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class FakeTexts : public ITextProvider {
  public:
    // Knows just the three texts the bolt designation test needs; other ids give an empty text.
    std::string GetRes(int id) const override {
        switch (id) {
            case 1277:
                return "8.8";
            case 1281:
                return "zp";
            case 1282:
                return "hdg";
            default:
                return std::string();
        }
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Row identity

TEST(CatalogueGuid, NewGuidTextHasTheBracedUpperCaseVersion4Form) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string g = NewGuidText();
        ASSERT_TRUE(IsGuidText(g)) << g;
        // 32 hexadecimal digits, 4 hyphens and 2 braces.
        EXPECT_EQ(g.size(), 38u);
        // Index 0 is the brace, 1 to 8 the first group, 10 to 13 the second, so 15 is the first
        // digit of the third group, which holds the version. The variant digit opens the fourth
        // group at index 20 and is 8, 9, A or B, because its two top bits are 10.
        EXPECT_EQ(g[15], '4') << "version nibble: " << g;
        EXPECT_NE(std::string("89AB").find(g[20]), std::string::npos) << "variant: " << g;
        for (char c : g) EXPECT_FALSE(c >= 'a' && c <= 'z') << g;
        seen.insert(g);
    }
    // A set drops duplicates, so 50 entries mean that no two of the 50 GUIDs were equal.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(CatalogueGuid, IsGuidTextRefusesOtherShapes) {
    EXPECT_TRUE(IsGuidText("{83B21312-1B3E-407C-A61C-C3964840D82C}"));
    EXPECT_FALSE(IsGuidText("83B21312-1B3E-407C-A61C-C3964840D82C"));    // no braces
    EXPECT_FALSE(IsGuidText("{83B21312-1B3E-407C-A61C-C3964840D82}"));   // one digit short
    EXPECT_FALSE(IsGuidText("{83B21312-1B3E-407C-A61CXC3964840D82C}"));  // separator
    EXPECT_FALSE(IsGuidText("{83B21312-1B3E-407C-A61C-C3964840D82G}"));  // not hexadecimal
}

TEST(CatalogueRow, GuidOfAnItemWithoutTextZeroIsEmptyAndAssignKeepsGuidButNotId) {
    TDBRailsLengthlist lengths;
    TDBRailsLength* a = lengths.NewItem();
    TDBRailsLength* b = lengths.NewItem();
    a->SetLaenge(300);
    a->SetBezeichnung("row a");

    // Built by hand instead of through a table, so no GUID was written for it. The view must
    // answer an empty text instead of inventing one on reading.
    TUniversalObject bare(5, 0, 0, 0, 0, "bare", nullptr);
    TDBRailsLength view;
    view.Initialize(&bare);
    EXPECT_EQ(view.GUID(), "");

    b->Assign(a);
    // After Assign the GUID no longer tells the two rows apart, while the ID does. Code that
    // copies rows has to use the ID, or set a new GUID, where it needs the copy alone.
    EXPECT_EQ(b->GUID(), a->GUID());
    EXPECT_EQ(b->Bezeichnung(), "row a");
    EXPECT_EQ(b->Laenge(), 300);
    EXPECT_NE(b->ID(), a->ID());
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(CatalogueFiles, MissingFileIsCreatedEmptyAndThenLoadsWithNoRows) {
    TDBScrewslist first;
    EXPECT_TRUE(first.Initialize(Path(kScrewsFileName)));
    // Initialize returns true here although nothing was loaded; LoadState is what separates a
    // newly created file from one that was read.
    EXPECT_EQ(first.LoadState(), TCatalogueLoadState::CreatedEmpty);
    EXPECT_TRUE(fs::exists(Path(kScrewsFileName)));

    TDBScrewslist second;
    EXPECT_TRUE(second.Initialize(Path(kScrewsFileName)));
    EXPECT_EQ(second.LoadState(), TCatalogueLoadState::Loaded);
    EXPECT_EQ(second.Count(), 0);
}

TEST_F(CatalogueFiles, LoadCatalogueFileLeavesAMissingFileMissing) {
    TDBRailsList rails;
    // Unlike Initialize, this call does not create the file. The same table is used again below,
    // so a failed load must also leave it fit for the next one.
    EXPECT_FALSE(LoadCatalogueFile(rails, Folder(), kRailsFileName));
    EXPECT_FALSE(fs::exists(Path(kRailsFileName)));
    EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::Missing);
    EXPECT_EQ(rails.Count(), 0);

    WriteThreeRails(Path(kRailsFileName));
    EXPECT_TRUE(LoadCatalogueFile(rails, Folder(), kRailsFileName));
    EXPECT_EQ(rails.Count(), 3);
}

// The installation's catalogue gone while its checksum stays (a failed update, a user's mistake):
// reading it must write neither an empty catalogue nor a checksum for one, or the real file, once
// it is back, would read as damaged everywhere.
TEST_F(CatalogueFiles, LoadExistingWritesNothingWhereTheCatalogueIsMissing) {
    const std::string path = Path(kScrewsFileName);
    // The form of a checksum line: 64 digits, two spaces and the file name. Its value does not
    // matter here, since there is no catalogue to compare it with.
    const std::string checksumLine = std::string(64, 'a') + "  VScrews.db\n";
    std::ofstream(ChecksumFileOf(path), std::ios::binary) << checksumLine;

    TDBScrewslist screws;
    EXPECT_FALSE(screws.LoadExisting(path));
    EXPECT_EQ(screws.LoadState(), TCatalogueLoadState::Missing);
    EXPECT_EQ(screws.Count(), 0);
    EXPECT_FALSE(fs::exists(path));
    const std::vector<char> after = ReadBytes(ChecksumFileOf(path).string());
    EXPECT_EQ(std::string(after.begin(), after.end()), checksumLine);
    // Counts the entries of the folder: only the checksum file may be there. This also catches a
    // leftover temporary file under any other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(CatalogueFiles, WriteFailureOfAMissingFileAnswersFalse) {
    // A folder that cannot exist: its parent is a plain file.
    WriteBytes(Path("plain-file"), {'x'});
    TDBRailsList rails;
    // Initialize tries to create the missing file, which cannot succeed below a plain file. The
    // state must then be WriteFailed, not CreatedEmpty, so the caller does not believe a catalogue
    // is on disk.
    EXPECT_FALSE(rails.Initialize((dir_ / "plain-file" / kRailsFileName).string()));
    EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::WriteFailed);
}

// A damaged file must never leave a part of the catalogue in use: the load fails and the table,
// including rows of an earlier load, is empty.
struct DamageCase {
    std::string name;
    // Bytes kept of the good file; a negative value keeps all but that many.
    long keep;
    // When set, keep is ignored.
    bool garbage;  // replace the content by text instead
};

class DamagedCatalogue : public CatalogueFiles, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCatalogue, IsReportedDamagedAndLoadsNoRow) {
    const std::string path = Path(kRailsFileName);
    WriteThreeRails(path);
    // The good load comes first so that the table holds three rows. Only then does the count of
    // zero after the damaged load prove that the old rows were dropped.
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(path));
    ASSERT_EQ(rails.Count(), 3);

    std::vector<char> bytes = ReadBytes(path);
    const DamageCase& c = GetParam();
    if (c.garbage) {
        const std::string text = "this is not a catalogue, just some text of a plausible length";
        bytes.assign(text.begin(), text.end());
    } else {
        const long size = static_cast<long>(bytes.size());
        // A negative keep counts from the end: -1 drops the last byte, -60 the last sixty, and 0
        // leaves an empty file.
        bytes.resize(static_cast<std::size_t>(c.keep >= 0 ? c.keep : size + c.keep));
    }
    WriteBytes(path, bytes);

    EXPECT_FALSE(rails.Initialize(path));
    EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::Damaged);
    // Zero stands for success, so the reason of the failure has to be kept beside the state.
    EXPECT_NE(rails.LoadResult(), 0);
    EXPECT_EQ(rails.Count(), 0);
    EXPECT_TRUE(rails.Objects().empty());
    // ID 10 belonged to the first row of the good load. A lookup must not return a view that went
    // with the cleared rows.
    EXPECT_EQ(rails.GetRailByID(10), nullptr);
    EXPECT_TRUE(fs::exists(path)) << "a damaged file is not overwritten";
    // The other way of loading has to refuse the file as well, and not treat it as missing.
    EXPECT_FALSE(LoadCatalogueFile(rails, Folder(), kRailsFileName));
}

INSTANTIATE_TEST_SUITE_P(Truncations, DamagedCatalogue,
                         ::testing::Values(DamageCase{"empty file", 0, false},
                                           DamageCase{"header only", 12, false},
                                           DamageCase{"cut in the middle", -60, false},
                                           DamageCase{"last byte missing", -1, false},
                                           DamageCase{"text instead of a list", 0, true}),
                         CaseNamer());

// A shipped catalogue carries a checksum beside it: one flipped byte in the middle is damage even
// where the list reader would take the bytes. A file without a checksum (a user's own) loads.
struct ChecksumCase {
    std::string name;
    bool writeChecksum;
    bool flipByte;
    // The expected result of Initialize. A refused file has to read as Damaged with no rows; there
    // is no state in between.
    bool loads;
};

class CatalogueChecksum : public CatalogueFiles, public ::testing::WithParamInterface<ChecksumCase> {};

TEST_P(CatalogueChecksum, DecidesWhetherTheFileLoads) {
    const ChecksumCase& c = GetParam();
    const std::string path = Path(kRailsFileName);
    WriteThreeRails(path);
    std::vector<char> bytes = ReadBytes(path);
    if (c.writeChecksum) {
        // Taken from the intact bytes, before the flip below, as a checksum made at shipping would
        // be.
        ASSERT_TRUE(WriteChecksumFile(path, bytes.data(), bytes.size()));
    }
    if (c.flipByte) {
        // Changes a single bit and leaves the file size as it was, so a check of the length alone
        // would not notice it.
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
        WriteBytes(path, bytes);
    }
    TDBRailsList rails;
    EXPECT_EQ(rails.Initialize(path), c.loads);
    EXPECT_EQ(rails.LoadState(), c.loads ? TCatalogueLoadState::Loaded : TCatalogueLoadState::Damaged);
    if (c.loads) {
        EXPECT_EQ(rails.Count(), 3);
    } else {
        EXPECT_EQ(rails.Count(), 0);
        EXPECT_NE(rails.LoadResult(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CatalogueChecksum,
                         ::testing::Values(ChecksumCase{"shipped and intact", true, false, true},
                                           ChecksumCase{"shipped with one flipped byte", true, true, false},
                                           ChecksumCase{"own file without checksum", false, false, true}),
                         CaseNamer());

// A catalogue rewritten while it is read (an update of the installation, or a copy over it) is
// answered from the one state that was read, or refused. The read hook makes the interleaving
// exact: the file changes after its bytes are read and before they are checked and parsed.
struct RewriteCase {
    std::string name;
    bool withChecksum;  // the file carries a checksum when the read starts
    // What happens to the file (and its checksum) in the middle of the read.
    void (*rewrite)(const std::string& path);
    // True means the rows of the old file, whole; the new content must not show up in either case.
    bool loads;  // else refused as damaged
};

// Holds the rewrite the current case wants to run. The read hook gets only a path, so this static
// hands it the action; an empty function means that nothing is pending.
std::function<void(const std::string&)>& CatalogueRewriteDuringRead() {
    static std::function<void(const std::string&)> rewrite;
    return rewrite;
}

void RunCatalogueRewriteOnce(const std::string& path) {
    // The pending action is taken out before it runs. ReplaceByOtherCatalogue opens a catalogue
    // itself, and if the hook fired for that one too, the rewrite would otherwise start again
    // inside itself. The emptied slot is also how the test sees that the rewrite took place.
    if (auto rewrite = std::exchange(CatalogueRewriteDuringRead(), nullptr)) rewrite(path);
}

// One channel "VR 72/48", with a checksum of its own.
void ReplaceByOtherCatalogue(const std::string& path) {
    // The new catalogue is built under a second name, because the file at path is being read at
    // this moment. Its bytes then go over the original in one write.
    const std::string other = path + ".other";
    {
        // The inner scope ends the table before its file is read and removed.
        TDBRailsList rails;
        ASSERT_TRUE(rails.Initialize(other));
        rails.NewItem()->SetBezeichnung("VR 72/48");
        ASSERT_TRUE(rails.SaveToFile());
    }
    const std::vector<char> bytes = ReadBytes(other);
    fs::remove(other);
    WriteBytes(path, bytes);
    // The checksum is renewed only where one exists, so the case of a user's own file stays
    // without one.
    if (fs::exists(ChecksumFileOf(path))) ASSERT_TRUE(WriteChecksumFile(path, bytes.data(), bytes.size()));
}

void OverwriteWithText(const std::string& path) { WriteBytes(path, {'n', 'o', ' ', 'l', 'i', 's', 't'}); }

// Touches only the catalogue and leaves its checksum alone, like OverwriteWithText and
// RemoveCatalogue. The checksum therefore still fits the bytes that were read before the change.
void CutToHalf(const std::string& path) {
    std::vector<char> bytes = ReadBytes(path);
    bytes.resize(bytes.size() / 2);
    WriteBytes(path, bytes);
}

void RemoveCatalogue(const std::string& path) { fs::remove(path); }

class CatalogueRewrittenDuringRead : public CatalogueFiles,
                                     public ::testing::WithParamInterface<RewriteCase> {
  protected:
    void SetUp() override { SetCatalogueReadHook(RunCatalogueRewriteOnce); }
    void TearDown() override {
        // Hook and pending action outlive a test object, so both are cleared; a case that stopped
        // early would otherwise run its rewrite in the next catalogue read of another test.
        SetCatalogueReadHook(nullptr);
        CatalogueRewriteDuringRead() = nullptr;
    }
};

TEST_P(CatalogueRewrittenDuringRead, IsAnsweredFromOneReadOrRefused) {
    const RewriteCase& c = GetParam();
    const std::string path = Path(kRailsFileName);
    WriteThreeRails(path);
    if (c.withChecksum) {
        const std::vector<char> bytes = ReadBytes(path);
        ASSERT_TRUE(WriteChecksumFile(path, bytes.data(), bytes.size()));
    }
    // Set only after the file and its checksum are written, so that no read during the preparation
    // uses it up.
    CatalogueRewriteDuringRead() = c.rewrite;

    TDBRailsList rails;
    EXPECT_EQ(rails.LoadExisting(path), c.loads);
    // An empty slot proves that the hook was called. Without this check a case expected to load
    // would also pass if nothing had happened to the file.
    EXPECT_FALSE(CatalogueRewriteDuringRead()) << "the rewrite did not run during the read";
    if (c.loads) {
        // The three channels of the file as it was when the read began, none of the new state.
        EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::Loaded);
        ASSERT_EQ(rails.Count(), 3);
        EXPECT_EQ(rails.Items(0)->Bezeichnung(), "VR 28/15");
        EXPECT_EQ(rails.Items(2)->Bezeichnung(), "VR 40/22 A4");
        // 60 + 10 * 2 = 80, the value of the third row. A part of a row is compared too, since
        // children could come from a different state than the row itself.
        EXPECT_DOUBLE_EQ(rails.Items(2)->EU()->hef(), 80.0);
    } else {
        EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::Damaged);
        EXPECT_EQ(rails.Count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, CatalogueRewrittenDuringRead,
    ::testing::Values(
        RewriteCase{"overwritten with text, checksum kept", true, OverwriteWithText, true},
        RewriteCase{"cut to half, checksum kept", true, CutToHalf, true},
        RewriteCase{"removed", true, RemoveCatalogue, true},
        // The bytes read belong to the old checksum, the checksum read to the new file.
        RewriteCase{"replaced by another catalogue with its checksum", true, ReplaceByOtherCatalogue, false},
        RewriteCase{"own file without checksum replaced by another", false, ReplaceByOtherCatalogue, true}),
    CaseNamer());

// Once the rewrite is over, the next read gets the new file whole.
TEST_F(CatalogueFiles, ACatalogueReplacedWithItsChecksumLoadsOnTheNextRead) {
    const std::string path = Path(kRailsFileName);
    WriteThreeRails(path);
    const std::vector<char> bytes = ReadBytes(path);
    ASSERT_TRUE(WriteChecksumFile(path, bytes.data(), bytes.size()));
    // The checksum beside the file exists, so it is replaced together with the content and the
    // pair matches again.
    ReplaceByOtherCatalogue(path);
    TDBRailsList rails;
    ASSERT_TRUE(rails.LoadExisting(path));
    ASSERT_EQ(rails.Count(), 1);
    EXPECT_EQ(rails.Items(0)->Bezeichnung(), "VR 72/48");
}

TEST_F(CatalogueFiles, AChecksumOfAnotherFileOrNoChecksumLineIsDamage) {
    const std::string path = Path(kRailsFileName);
    WriteThreeRails(path);
    const std::vector<char> good = ReadBytes(path);
    // A wrong checksum, a line that is not one, and an empty checksum file. A checksum file that
    // is present has to match; an unreadable one does not count as none, or spoiling it would
    // switch the check off.
    for (const std::string& line :
         {std::string(64, '0') + "  VRails.db\n", std::string("not a checksum\n"), std::string()}) {
        std::ofstream(ChecksumFileOf(path), std::ios::binary | std::ios::trunc) << line;
        TDBRailsList rails;
        EXPECT_FALSE(rails.Initialize(path)) << line;
        EXPECT_EQ(rails.LoadState(), TCatalogueLoadState::Damaged) << line;
    }
    // Saving through the table on purpose brings a checksum beside it up to date.
    TDBRailsList rails;
    // The loop left an empty checksum file behind. The right one has to be restored first, or the
    // table could not be loaded and saved.
    ASSERT_TRUE(WriteChecksumFile(path, good.data(), good.size()));
    ASSERT_TRUE(rails.Initialize(path));
    rails.NewItem()->SetBezeichnung("VR 50/30");
    ASSERT_TRUE(rails.SaveToFile());
    TDBRailsList again;
    // Three rows and the added one. Loading succeeds only if SaveToFile also wrote a checksum for
    // the new bytes, as the former one no longer fits them.
    EXPECT_TRUE(again.Initialize(path));
    EXPECT_EQ(again.Count(), 4);
}

// ---------------------------------------------------------------------------------------------
// Channels

TEST_F(CatalogueFiles, ChannelLookupsAnswerTheLastMatchOrNull) {
    WriteThreeRails(Path(kRailsFileName));
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(Path(kRailsFileName)));
    ASSERT_EQ(rails.Count(), 3);

    // Rows 1 and 2 match, and the later one is answered. The same holds for ID 20 below.
    EXPECT_EQ(rails.GetRailByGUID("{00000000-0000-4000-8000-000000000002}"), rails.Items(2));
    EXPECT_EQ(rails.GetRailByGUID("{00000000-0000-4000-8000-000000000001}"), rails.Items(0));
    EXPECT_EQ(rails.GetRailByGUID("{00000000-0000-4000-8000-000000000003}"), nullptr);
    EXPECT_EQ(rails.GetRailByGUID("{00000000-0000-4000-8000-00000000000A}"), nullptr);
    EXPECT_EQ(rails.GetRailByID(20), rails.Items(2));
    EXPECT_EQ(rails.GetRailByID(30), nullptr);
    // An index equal to the count, or a negative one, gives null and does not throw.
    EXPECT_EQ(rails.Items(3), nullptr);
    EXPECT_EQ(rails.Items(-1), nullptr);
    // What was written comes back, parts included.
    EXPECT_EQ(rails.Items(1)->EU()->hef(), 70.0);
    ASSERT_EQ(rails.Items(1)->RailKonturlist()->Count(), 1);
    EXPECT_EQ(rails.Items(1)->RailKonturlist()->Items(0)->x(), 1.5);
}

TEST_F(CatalogueFiles, ChannelPartsAreStoredAsChildrenByTypeId) {
    WriteThreeRails(Path(kRailsFileName));
    TUniversalList list;
    // Loads the file as a plain object list, without the catalogue classes, so the test sees the
    // stored layout itself.
    ASSERT_TRUE(list.LoadFrom_File(Path(kRailsFileName), std::u16string(), false));
    TUniversalObject* item = list.GetItem(1);
    ASSERT_NE(item->ChildList(), nullptr);
    // The type ids and names of the children are part of the file format. Changing a number here
    // would leave existing catalogues with parts that are no longer found.
    const struct {
        int32_t typID;
        const char* name;
    } expected[] = {{1, "RailKontur"},
                    {2, "AnchorKontur"},
                    {3, "DatenEuMetrisch"},
                    {4, "DatenUsImperial"},
                    {5, "DatenUsMetrisch"}};
    for (const auto& e : expected) {
        TUniversalObject* child = item->ChildList()->SearchObjectByTypID(e.typID, true);
        ASSERT_NE(child, nullptr) << e.name;
        EXPECT_EQ(child->Name(), e.name);
    }
    double hef = 0;
    // Reads hef by its raw tag 12 from the European child. Item 1 was written with 60 + 10 * 1 =
    // 70.
    EXPECT_TRUE(GetShortProp_Double(item->ChildList()->SearchObjectByTypID(3, true), 12, hef));
    EXPECT_EQ(hef, 70.0);
    std::string guid;
    // The GUID lies under text id 0 of the row's node.
    EXPECT_TRUE(GetShortProp_Text(item, 0, guid));
    EXPECT_EQ(guid, "{00000000-0000-4000-8000-000000000002}");
}

TEST(CatalogueChannel, BindingAnItemWithoutPartsCreatesThem) {
    TUniversalList list;
    TUniversalObject* item = list.NewItem(7, 0, 0, "VR 50/30");
    TDBRail rail;
    // Binding is not a pure read: it adds the five child nodes a channel needs where they are
    // absent. The accessors for the parts then have something to work on.
    rail.Initialize(item);
    ASSERT_NE(item->ChildList(), nullptr);
    EXPECT_EQ(item->ChildList()->Count(), 5);
    EXPECT_EQ(item->ChildList()->SearchObjectByTypID(4, true)->Name(), "DatenUsImperial");
    ASSERT_NE(rail.AnchorKonturlist()->NewItem(), nullptr);
    EXPECT_EQ(rail.AnchorKonturlist()->Count(), 1);
}

TEST(CatalogueChannel, StoredCodesAndDefaults) {
    TUniversalList list;
    TUniversalObject* item = list.NewItem(1, 0, 0, "VR");
    TDBRail rail;
    rail.Initialize(item);

    // The node is new and holds none of these properties, so each getter answers its default.
    EXPECT_EQ(rail.Ankertyp(), atR) << "absent";
    EXPECT_EQ(rail.Material(), rmSt) << "absent";
    EXPECT_TRUE(rail.ShowInUSVersion()) << "absent";
    EXPECT_EQ(rail.Herstellungsart(), haKalt) << "absent";

    // Writes the raw code past the view. The view reads the node on each call, so the new code
    // shows without binding again.
    SetShortProp_LongInt(item, 7, DBRailTag::Ankertyp);
    EXPECT_EQ(rail.Ankertyp(), atR1);
    // Code 2 reads as rmSt, the same answer as for an absent material.
    SetShortProp_LongInt(item, 2, DBRailTag::Material);
    EXPECT_EQ(rail.Material(), rmSt);
    rail.SetMaterial(rmA4);
    EXPECT_EQ(rail.Material(), rmA4);
    // The setter ignores rmNone, so a material cannot be cleared this way once it is set.
    rail.SetMaterial(rmNone);
    EXPECT_EQ(rail.Material(), rmA4) << "rmNone is not stored";
    rail.SetHerstellungsart(haWarm);
    int32_t code = 0;
    GetShortProp_LongInt(item, DBRailTag::Herstellungsart, code);
    EXPECT_EQ(code, 1);
    rail.SetAnkertyp(atT140);
    EXPECT_EQ(rail.GetAnkertypName(), "T140");
    EXPECT_EQ(rail.GetCEICEName(), "ICE");
}

// The data row a channel answers with in each product mode.
struct RailModeCase {
    std::string name;
    TProductMode mode;
    double hef;     // of Data()
    double usHef;   // of US()
    // Also says which type Data() really has; the test needs it for its cast.
    bool dataIsEU;  // Data() is the European row
};

class RailModes : public ::testing::TestWithParam<RailModeCase> {};

TEST_P(RailModes, DataAndUsFollowTheProductMode) {
    TDBRailsList rails;
    TDBRail* rail = rails.NewItem();
    rail->EU()->Sethef(125);
    rail->US_imperial()->Sethef(4.92);
    rail->US_metrisch()->Sethef(124.968);
    // Set on the table after the row exists, so the mode has to reach rows that are already there.
    rails.SetProductMode(GetParam().mode);

    ASSERT_NE(rail->Data(), nullptr);
    // Data() returns a common base type, and a static_cast checks nothing. Casting to the type of
    // the wrong mode would be undefined behaviour, hence the choice by dataIsEU.
    const double hef = GetParam().dataIsEU ? static_cast<TDBRailData_EU*>(rail->Data())->hef()
                                           : static_cast<TDBRailData_US*>(rail->Data())->hef();
    EXPECT_EQ(hef, GetParam().hef);
    // US() has no European answer: in Europe it gives the imperial row, 4.92 here.
    EXPECT_EQ(rail->US()->hef(), GetParam().usHef);
    EXPECT_EQ(rail->Data(), rail->DataFor(GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, RailModes,
                         ::testing::Values(RailModeCase{"Europe reads the European row", pmEurope, 125, 4.92,
                                                        true},
                                           RailModeCase{"US imperial", pmUSA_imperial, 4.92, 4.92, false},
                                           RailModeCase{"US metric", pmUSA_metric, 124.968, 124.968, false}),
                         CaseNamer());

TEST(CatalogueChannel, AssignCopiesPartsWithNewIdsAndTheProductMode) {
    TDBRailsList rails;
    TDBRail* source = rails.NewItem();
    source->SetBezeichnung("VR 49/30");
    source->EU()->SetProfilbreite(49);
    source->RailKonturlist()->NewItem()->Sety(2.5);
    // Set on the source alone, so the copy can have this mode only through Assign.
    source->SetProductMode(pmUSA_metric);
    TDBRail* copy = rails.NewItem();
    copy->Assign(source);

    EXPECT_EQ(copy->Bezeichnung(), "VR 49/30");
    EXPECT_EQ(copy->GUID(), source->GUID());
    EXPECT_NE(copy->ID(), source->ID());
    EXPECT_EQ(copy->EU()->Profilbreite(), 49);
    // The parts get nodes and IDs of their own. Sharing them would make an edit of the copy change
    // the source.
    EXPECT_NE(copy->EU()->ID(), source->EU()->ID());
    EXPECT_NE(copy->EU()->Uniobject(), source->EU()->Uniobject());
    ASSERT_EQ(copy->RailKonturlist()->Count(), 1);
    EXPECT_EQ(copy->RailKonturlist()->Items(0)->y(), 2.5);
    EXPECT_EQ(copy->ProductMode(), pmUSA_metric);
    EXPECT_EQ(copy->Data(), copy->US_metrisch());
}

TEST(CatalogueChannel, GetRailMatchesProfileMaterialAndAnchorFamilyIgnoringCase) {
    TDBRailsList rails;
    // Builds a channel with just the properties that GetRail filters by. The order of the calls
    // below matters, since later matches win.
    auto add = [&](const char* name, TRailMaterial m, TAnkertyp a, bool dynamic) {
        TDBRail* r = rails.NewItem();
        r->SetBezeichnung(name);
        r->SetMaterial(m);
        r->SetAnkertyp(a);
        r->SetIsDynamic(dynamic);
        return r;
    };
    TDBRail* first = add("VR X1 28/15", rmSt, atR, false);
    TDBRail* second = add("vr x1 38/17", rmSt, atR3, false);
    add("VR X1 40/22", rmSt, atR1, true);     // dynamic: skipped
    add("VR X1 40/22", rmA4, atR1, false);    // other material
    add("VR X1 50/30", rmSt, atT128, false);  // other anchor family
    add("VR Y1 50/30", rmSt, atR, false);     // other profile

    // Outer blanks and case are ignored. The anchor text picks a family, not one exact type: "r1"
    // also accepts atR and atR3. That leaves the first two rows, and the later one is answered.
    EXPECT_EQ(rails.GetRail("X1", " st ", "r1"), second);
    // The profile text only has to occur in the designation: 28/15 is found inside "VR X1 28/15".
    EXPECT_EQ(rails.GetRail(" 28/15 ", "St", "R"), first);
    // Each criterion has a match of its own, but the only A4 channel is of the R family, so no row
    // meets all three.
    EXPECT_EQ(rails.GetRail("X1", "A4", "T140"), nullptr);
    EXPECT_EQ(rails.GetRail("X1", "steel", "R"), nullptr) << "an unknown material matches no channel";
}

TEST(CatalogueChannel, MinAndMaxLengthOfAnEmptyCatalogue) {
    TDBRailsList rails;
    // With no rows the start values of the search come back: the largest 32-bit integer for the
    // minimum and 0 for the maximum. A caller that shows these limits has to check for an empty
    // catalogue first.
    EXPECT_EQ(rails.GetMinL(), 2147483647.0);
    EXPECT_EQ(rails.GetMaxL(), 0.0);
    TDBRail* r = rails.NewItem();
    r->EU()->SetMinl(150);
    r->EU()->SetMaxl(6000);
    EXPECT_EQ(rails.GetMinL(), 150.0);
    EXPECT_EQ(rails.GetMaxL(), 6000.0);
}

TEST(CatalogueChannel, SortPutsHotRolledFirstThenOrdersByDesignation) {
    TDBRailsList rails;
    const struct {
        const char* name;
        THerstellungsart art;
    } rows[] = {{"b", haKalt}, {"a", haKalt}, {"z", haWarm}, {"B", haKalt}};
    for (const auto& row : rows) {
        TDBRail* r = rails.NewItem();
        r->SetBezeichnung(row.name);
        r->SetHerstellungsart(row.art);
    }
    rails.Sort();
    std::string order;
    for (int i = 0; i < rails.Count(); ++i) order += rails.Items(i)->Bezeichnung();
    // The hot-rolled z leads. The rest follow by character code, so upper-case B comes before a
    // and b.
    EXPECT_EQ(order, "zBab");
    // Only the views are reordered. After Sort, Items(i) and GetItem(i) of the stored list may
    // therefore be different channels.
    EXPECT_EQ(rails.Unilist()->GetItem(0)->Name(), "b") << "the stored list keeps its order";
}

struct SchraubeCase {
    std::string name;
    double b;
    int32_t diameter;
};

class DefaultBolt : public ::testing::TestWithParam<SchraubeCase> {};

// The diameter grows in steps with the channel width. The step from 10 to 12 lies between 37 and
// 37.5, and widths outside the table, such as 120 or -1, fall back to 10.
TEST_P(DefaultBolt, FollowsTheChannelWidth) {
    TDBRailsList rails;
    TDBRail* r = rails.NewItem();
    r->EU()->SetProfilbreite(GetParam().b);
    EXPECT_EQ(r->GetDefaultSchraubendurchmesser(), GetParam().diameter);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, DefaultBolt,
    ::testing::Values(SchraubeCase{"b 37 gives 10", 37, 10}, SchraubeCase{"b 37_5 gives 12", 37.5, 12},
                      SchraubeCase{"b 54 gives 16", 54, 16}, SchraubeCase{"b 71 gives 20", 71, 20},
                      SchraubeCase{"b 100 gives 24", 100, 24}, SchraubeCase{"b 120 gives 10", 120, 10},
                      SchraubeCase{"negative b gives 10", -1, 10}),
    CaseNamer());

TEST(CatalogueChannelData, FireValueAndConeValues) {
    TDBRailsList rails;
    TDBRailData_EU* eu = rails.NewItem()->EU();
    eu->SetBrandDreiseitigU150(30);
    eu->SetBrandDreiseitigU250(40);
    eu->SetBrandDreiseitigU300(60);
    // Linear between the support points: 30 + (200 - 150) / (250 - 150) * (40 - 30) = 35.
    EXPECT_DOUBLE_EQ(eu->GetU(brDreiseitig, 200), 35.0);  // halfway between 30 and 40
    EXPECT_DOUBLE_EQ(eu->GetU(brDreiseitig, 250), 40.0);  // lower bound inclusive
    // Below the first support point the value at 150 is used; nothing is extrapolated.
    EXPECT_DOUBLE_EQ(eu->GetU(brDreiseitig, 100), 30.0);
    // No values were set for this kind of exposure, so it gives zero and does not borrow the
    // three-sided ones.
    EXPECT_EQ(eu->GetU(brMehrseitig, 200), 0.0);

    eu->Sethef(180);
    // At hef 180 both sides of the maximum are 540, and Ccrn is half of it.
    EXPECT_DOUBLE_EQ(eu->Scrn(), 540.0);  // max(2 × 1.5 × 180, 540)
    EXPECT_DOUBLE_EQ(eu->Ccrn(), 270.0);
    EXPECT_DOUBLE_EQ(eu->Alphach(), 1.0);

    eu->SetPsiC30_37(1.22);
    EXPECT_DOUBLE_EQ(eu->GetFaktorBetonguete(bgC30_37), 1.22);
    // No factor was stored for this class, so it is computed as 20 / 15, about 1.333. The stored
    // 1.22 above is used as it is.
    EXPECT_DOUBLE_EQ(eu->GetFaktorBetonguete(bgC16_20), 20.0 / 15.0);
    EXPECT_DOUBLE_EQ(eu->GetFaktorBetonguete(bgC12_15), 1.0);

    TDBRailData_US us;
    // The factor is the strength over 2500: 3000 / 2500 = 1.2 and 8500 / 2500 = 3.4. The view is
    // bound to no node, so the result cannot depend on stored data.
    EXPECT_DOUBLE_EQ(us.GetFaktorBetonguete(bgPsi3000), 1.2);
    EXPECT_DOUBLE_EQ(us.GetFaktorBetonguete(bgLPsi8500), 3.4);
    EXPECT_DOUBLE_EQ(us.GetFaktorBetonguete(bgPsi2500), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Standard lengths

struct LengthCase {
    std::string name;
    TProductMode mode;
    // In the unit of the mode: inches for US imperial, millimetres for the other two.
    double length;
    int32_t expectedLaenge;  // 0: none
};

class StandardLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StandardLength, IsFoundByTheLengthOfTheMode) {
    TDBRailsLengthlist lengths;
    // 300 and 302 lie close together, so a wrong rounding of 300.5 or 301.5 would find no row or
    // the neighbour.
    for (int32_t mm : {300, 302, 2000, 10000}) {
        TDBRailsLength* row = lengths.NewItem();
        row->SetIDRail(5);
        row->SetLaenge(mm);
    }
    // Comes last and has the same length, so a search that ignored the channel and kept the last
    // match would return it.
    TDBRailsLength* other = lengths.NewItem();  // another channel, same length
    other->SetIDRail(6);
    other->SetLaenge(300);

    TDBRailsLength* found = lengths.GetRaillength(5, GetParam().length, GetParam().mode);
    if (GetParam().expectedLaenge == 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->IDRail(), 5);
        EXPECT_EQ(found->Laenge(), GetParam().expectedLaenge);
    }
}

// Inch lengths are matched by the round factor 25: 12 * 25 = 300 and 80 * 25 = 2000, while the
// exact 2000 / 25.4 = 78.74 finds nothing. The tolerance is relative: 1 mm off is accepted at
// 10000, but not at 300.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StandardLength,
    ::testing::Values(LengthCase{"Europe 300_4 rounds to 300", pmEurope, 300.4, 300},
                      LengthCase{"Europe 300_5 rounds half to even 300", pmEurope, 300.5, 300},
                      LengthCase{"Europe 301_5 rounds half to even 302", pmEurope, 301.5, 302},
                      LengthCase{"Europe 301 has no row", pmEurope, 301, 0},
                      LengthCase{"US metric 2000", pmUSA_metric, 2000, 2000},
                      LengthCase{"US imperial 12 in is the 300 mm row", pmUSA_imperial, 12, 300},
                      LengthCase{"US imperial 80 in is the 2000 mm row", pmUSA_imperial, 80, 2000},
                      LengthCase{"US imperial 78_74 in is no row", pmUSA_imperial, 78.74, 0},
                      LengthCase{"US imperial takes inches not mm", pmUSA_imperial, 300, 0},
                      LengthCase{"single precision tolerance at 10000", pmEurope, 10001, 10000}),
    CaseNamer());

TEST(CatalogueLength, InchLengthFollowsThePositionsRoundConversion) {
    // A position of 2000 mm switched to US imperial holds MmToInchRounded(2000) inches; the row
    // written for 2000 mm must be found with exactly that value.
    TDBRailsLengthlist lengths;
    TDBRailsLength* row = lengths.NewItem();
    row->SetIDRail(1);
    row->SetLaenge(2000);
    // No inch length was set by the caller; 2000 / 25 = 80 is answered.
    EXPECT_DOUBLE_EQ(row->LaengeInch(), 80.0);
    EXPECT_EQ(RailsLengthInchOf(300), 12.0);
    EXPECT_EQ(lengths.GetRaillength(1, MmToInchRounded(2000), pmUSA_imperial), row);

    // A stored inch length wins; an absent one reads as the converted millimetres.
    row->SetLaengeInch(78.74);
    EXPECT_EQ(lengths.GetRaillength(1, 78.74, pmUSA_imperial), row);
    TUniversalObject bare(1, 0, 0, 0, 0, "", nullptr);
    // The raw node gets millimetres only, as a row without an inch value would have, so the view
    // has to convert: 600 / 25 = 24.
    SetShortProp_LongInt(&bare, 600, DBRailsLengthTag::Laenge);
    TDBRailsLength view;
    view.Initialize(&bare);
    EXPECT_DOUBLE_EQ(view.LaengeInch(), 24.0);
}

TEST(CatalogueLength, ThreeToTwoFieldsAndRowsOfAChannel) {
    TDBRailsLengthlist lengths;
    TDBRailsLength* three = lengths.NewItem();
    three->SetIDRail(9);
    three->SetLaenge(350);
    three->SetAnzahlAnker(3);
    three->SetBerechnung3_2(true);
    TDBRailsLength* two = lengths.NewItem();
    two->SetIDRail(9);
    two->SetLaenge(250);
    two->SetAnzahlAnker(2);
    // A row of another channel, which must survive the delete at the end.
    lengths.NewItem()->SetIDRail(4);

    TDBRailsLength* found = lengths.GetRaillength(9, 350, pmEurope);
    ASSERT_EQ(found, three);
    EXPECT_EQ(found->AnzahlAnker(), 3);
    EXPECT_TRUE(found->Berechnung3_2());
    EXPECT_FALSE(two->Berechnung3_2());
    // This search takes no channel, so it suits only a list in which the length alone is enough to
    // identify the row.
    EXPECT_EQ(lengths.GetRaillengthByLength(250, pmEurope), two);

    std::vector<TDBRailsLength*> rows;
    lengths.GetRailLengthsForRail(9, &rows);
    // The rows are appended in the order of the list.
    EXPECT_EQ(rows, (std::vector<TDBRailsLength*>{three, two}));
    // A null output is accepted and ignored.
    lengths.GetRailLengthsForRail(9, nullptr);

    // Frees the rows, so three, two, found and the pointers in rows are dangling from here on.
    lengths.DeleteByRailID(9);
    EXPECT_EQ(lengths.Count(), 1);
    EXPECT_EQ(lengths.Objects().size(), 1u);
    EXPECT_EQ(lengths.Items(0)->IDRail(), 4);
}

// ---------------------------------------------------------------------------------------------
// Bolts

TEST_F(CatalogueFiles, BoltsAreOrderedByDiameterLargestFirstAfterLoading) {
    {
        TDBScrewslist screws;
        ASSERT_TRUE(screws.Initialize(Path(kScrewsFileName)));
        // Mixed one-digit and two-digit sizes: sorted as text from the largest down, M8 and M6
        // would come before M30. The expected order needs the numbers to be compared.
        for (const char* dm : {"M10", "M30", "M6", "M27", "M12", "M8", "M24", "M16", "M20"}) {
            TDBScrew* s = screws.NewItem();
            s->SetDurchmesser(dm);
            s->SetBezeichnung(dm);
        }
        ASSERT_TRUE(screws.SaveToFile());
    }
    TDBScrewslist screws;
    // The rows were saved unsorted and no Sort is called, so the order has to come from loading.
    ASSERT_TRUE(screws.Initialize(Path(kScrewsFileName)));
    std::string order;
    for (int i = 0; i < screws.Count(); ++i) order += screws.Items(i)->Durchmesser() + " ";
    EXPECT_EQ(order, "M30 M27 M24 M20 M16 M12 M10 M8 M6 ");
}

TEST(CatalogueBolt, StoredCodesOfTheBoltType) {
    TUniversalList list;
    TUniversalObject* item = list.NewItem(1, 0, 0, "bolt");
    TDBScrew screw;
    screw.Initialize(item);
    EXPECT_EQ(screw.ScrewType(), stnone);
    EXPECT_EQ(screw.Guete(), sg4_6);

    // Code 5 is stXT and code 6 stXS, as the next lines show. These numbers are stored in files
    // and must not follow a reordering of the enumeration.
    SetShortProp_LongInt(item, 5, DBScrewTag::ScrewType);
    EXPECT_EQ(screw.ScrewType(), stXT);
    screw.SetScrewType(stXS);
    int32_t code = 0;
    GetShortProp_LongInt(item, DBScrewTag::ScrewType, code);
    EXPECT_EQ(code, 6);
    screw.SetScrewType(stXP);
    // Ignored by the setter, so the code 3 of stXP from the line before remains.
    screw.SetScrewType(stnone);
    GetShortProp_LongInt(item, DBScrewTag::ScrewType, code);
    EXPECT_EQ(code, 3) << "stnone leaves the stored code";

    // A code that is no known grade reads as sg4_6, the same as an absent one.
    SetShortProp_LongInt(item, 9, DBScrewTag::Guete);
    EXPECT_EQ(screw.Guete(), sg4_6);
    screw.SetAusfuehrung(safv);
    EXPECT_EQ(screw.Ausfuehrung(), safv);
    screw.SetDurchmesser("M12");
    EXPECT_EQ(screw.GewindeDurchmesserTyp(), gdtM12);
    // The text is compared exactly: a lower-case m gives no thread size.
    screw.SetDurchmesser("m12");
    EXPECT_EQ(screw.GewindeDurchmesserTyp(), gdtNone);
}

TEST(CatalogueBolt, LengthAndDiameterInEachProductMode) {
    TDBScrewslist screws;
    TDBScrew* s = screws.NewItem();
    s->EU()->SetLaenge(60);
    s->US_imperial()->SetLaenge(2.362);
    s->US_metrisch()->SetLaenge(60);
    const struct {
        TProductMode mode;
        double laenge;
        double m12;
    } cases[] = {{pmEurope, 60, 12}, {pmUSA_imperial, 2.362, 12 / 25.4}, {pmUSA_metric, 60, 12}};
    for (const auto& c : cases) {
        screws.SetProductMode(c.mode);
        EXPECT_EQ(s->GetLaenge(), c.laenge) << int(c.mode);
        // The diameter comes from the text and is converted only for imperial: 12 / 25.4, about
        // 0.472 in. An unknown size such as M13 gives 0 in each mode.
        EXPECT_DOUBLE_EQ(s->GetDurchmesserAsValue("M12"), c.m12) << int(c.mode);
        EXPECT_EQ(s->GetDurchmesserAsValue("M13"), 0.0);
        EXPECT_EQ(s->Data(), s->DataFor(c.mode));
    }
    EXPECT_EQ(screws.GetScrewByGUID(s->GUID()), s);
    EXPECT_EQ(screws.GetScrewByGUID(""), nullptr);
    EXPECT_EQ(screws.GetScrewByID(s->ID()), s);
}

TEST(CatalogueBolt, LongDesignationUsesTheTextsAndTheEuropeanLength) {
    FakeTexts texts;
    // The provider is global and the object lives on the stack of this test, so it has to be unset
    // at the end, before it goes out of scope.
    SetTextProvider(&texts);
    TDBScrewslist screws;
    TDBScrew* s = screws.NewItem();
    s->SetBezeichnung("HS 40/22 M12");
    s->EU()->SetLaenge(62.5);
    s->US_imperial()->SetLaenge(2.5);
    s->SetGuete(sg8_8);
    s->SetAusfuehrung(sagv);
    screws.SetProductMode(pmUSA_imperial);
    // Designation, "x" and length, then text 1281 for the finish and 1277 for the grade. The
    // length stays the European 62.5 although the mode is imperial, where 2.5 is stored.
    EXPECT_EQ(s->GetBezeichnungLong(), "HS 40/22 M12x62.5 zp 8.8");
    SetTextProvider(nullptr);
}

struct LaengskraftCase {
    std::string name;
    TProductMode mode;
    // The factor is stored as gammaMslx for Europe and as phiMslx for US metric.
    double resistance, factor;
    bool withLoad, expected;
};

class BoltLongitudinal : public ::testing::TestWithParam<LaengskraftCase> {};

TEST_P(BoltLongitudinal, FitsOnlyWhenBothValuesAgreeWithTheLoad) {
    TDBScrewslist screws;
    TDBScrew* s = screws.NewItem();
    const LaengskraftCase& c = GetParam();
    // Both rows get the same pair, so the mode passed to the check decides alone which one is
    // looked at.
    s->EU()->SetVrkslx(c.resistance);
    s->EU()->SetgammaMslx(c.factor);
    s->US_metrisch()->SetVrkslx(c.resistance);
    s->US_metrisch()->SetphiMslx(c.factor);
    EXPECT_EQ(s->CheckLaengskraft(c.mode, c.withLoad), c.expected);
}

// Without a longitudinal load a bolt that has the resistance is refused, and with one it needs
// both resistance and factor. A lone resistance of 5 with factor 0 therefore fails even under
// load.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoltLongitudinal,
    ::testing::Values(LaengskraftCase{"resistance without load is refused", pmEurope, 5, 1.25, false, false},
                      LaengskraftCase{"no resistance without load fits", pmEurope, 0, 0, false, true},
                      LaengskraftCase{"resistance with load fits", pmEurope, 5, 1.25, true, true},
                      LaengskraftCase{"half a pair fits neither case", pmEurope, 5, 0, true, false},
                      LaengskraftCase{"US metric uses phiMslx", pmUSA_metric, 5, 0.75, true, true},
                      LaengskraftCase{"unknown mode", TProductMode(7), 5, 1.25, true, false}),
    CaseNamer());

TEST(CatalogueBolt, DynamicAndFireChecks) {
    TDBScrewslist screws;
    TDBScrew* s = screws.NewItem();
    EXPECT_TRUE(s->CheckDynamic(false));
    // A bolt not marked as dynamic is refused for dynamic loads, but serves static ones.
    EXPECT_FALSE(s->CheckDynamic(true));
    s->SetIsDynamic(true);
    EXPECT_TRUE(s->CheckDynamic(true));

    EXPECT_TRUE(s->CheckBrandbeanspruchung(pmEurope, fwdNone));
    // The bolt has no resistance for 90 minutes yet; an absent value counts as not proven. Setting
    // Nrks_fi90 below turns the answer.
    EXPECT_FALSE(s->CheckBrandbeanspruchung(pmEurope, fwdR90));
    s->EU()->SetNrks_fi90(4.2);
    EXPECT_TRUE(s->CheckBrandbeanspruchung(pmEurope, fwdR90));
    // The value set for Europe does not help here: imperial refuses a fire rating, while US metric
    // passes when none is asked for.
    EXPECT_FALSE(s->CheckBrandbeanspruchung(pmUSA_imperial, fwdR90));
    EXPECT_TRUE(s->CheckBrandbeanspruchung(pmUSA_metric, fwdNone));
}

// ---------------------------------------------------------------------------------------------
// Connections

TEST_F(CatalogueFiles, ConnectionMapFindsTheLaterOfTwoRowsOfAPairAndSurvivesDeletes) {
    {
        TDBScrewConnectionlist connections;
        ASSERT_TRUE(connections.Initialize(Path(kScrewConnectFileName)));
        connections.AddConnection(1, 100);
        connections.AddConnection(1, 101);
        connections.AddConnection(2, 100);
        // A second row of the pair (1, 100), as a hand-edited file may hold it.
        TUniversalObject* dup = connections.Unilist()->NewItem(nullptr, 0, "");
        // Written straight to the stored list, because AddConnection refuses a pair that exists.
        // The table's own map does not know this row until the file is loaded again.
        SetShortProp_LongInt(dup, 1, DBScrewConnectionTag::RailID);
        SetShortProp_LongInt(dup, 100, DBScrewConnectionTag::ScrewID);
        ASSERT_TRUE(connections.SaveToFile());
    }
    TDBScrewConnectionlist connections;
    ASSERT_TRUE(connections.Initialize(Path(kScrewConnectFileName)));
    ASSERT_EQ(connections.Count(), 4);
    // Both rows hold the pair (1, 100); index 3 is the one added by hand, and the map keeps it
    // because it is read last.
    TDBScrewConnection* earlier = connections.Items(0);
    TDBScrewConnection* later = connections.Items(3);
    EXPECT_EQ(connections.GetConnection(1, 100), later);
    // The key is ordered, channel first and bolt second; swapped numbers are another pair.
    EXPECT_EQ(connections.GetConnection(100, 1), nullptr);
    EXPECT_FALSE(connections.IsConnected(3, 100));

    connections.AddConnection(1, 100);
    EXPECT_EQ(connections.Count(), 4) << "an existing pair is not added again";

    // Deleting removes the row that was found; the remaining row of the pair is found next.
    EXPECT_TRUE(connections.DeleteConnection(1, 100));
    EXPECT_EQ(connections.Count(), 3);
    EXPECT_TRUE(connections.IsConnected(1, 100));
    // Deleting must not simply drop the pair from the map: the earlier row still exists and has to
    // take its place, or it would stay in the file without being found.
    EXPECT_EQ(connections.GetConnection(1, 100), earlier);
    EXPECT_TRUE(connections.DeleteConnection(1, 100));
    EXPECT_FALSE(connections.IsConnected(1, 100));
    EXPECT_FALSE(connections.DeleteConnection(1, 100));
    EXPECT_TRUE(connections.IsConnected(1, 101));
    // The pairs (1, 101) and (2, 100) remain in the stored list too, so the deletes removed nodes
    // and not only views.
    EXPECT_EQ(connections.Unilist()->Count(), 2);
}

TEST(CatalogueConnection, DeleteByChannelAndByBoltIncludingDuplicates) {
    TDBScrewConnectionlist connections;
    connections.AddConnection(1, 100);
    connections.AddConnection(1, 101);
    connections.AddConnection(2, 100);
    TUniversalObject* dup = connections.Unilist()->NewItem(nullptr, 0, "");
    SetShortProp_LongInt(dup, 1, DBScrewConnectionTag::RailID);
    SetShortProp_LongInt(dup, 101, DBScrewConnectionTag::ScrewID);
    // The duplicate was added behind the table's back. Binding to its own list again rebuilds the
    // rows and the map, so the table knows all four.
    ASSERT_TRUE(connections.InitializeFromList(connections.Unilist()));

    // Has to remove three of the four rows, the hidden duplicate of (1, 101) included. If one were
    // left, IsConnected(1, 101) would still answer true.
    connections.DeleteByRailID(1);
    EXPECT_FALSE(connections.IsConnected(1, 100));
    EXPECT_FALSE(connections.IsConnected(1, 101));
    EXPECT_TRUE(connections.IsConnected(2, 100));
    EXPECT_EQ(connections.Count(), 1);

    connections.DeleteByScrewID(100);
    EXPECT_EQ(connections.Count(), 0);
    EXPECT_TRUE(connections.Objects().empty());
}

struct SeismicCase {
    std::string name;
    TProductMode mode;
    TSeismicKategorieType category;
    // A railID of 2 thus means that there is no connection to take values from.
    int32_t railID;  // the connected pair is (1, 100)
    bool withLongitudinalLoad;
    bool expected;
};

class ConnectionSeismic : public ::testing::TestWithParam<SeismicCase> {};

TEST_P(ConnectionSeismic, NeedsTheSeismicValuesOfTheMode) {
    TDBScrewConnectionlist connections;
    connections.AddConnection(1, 100);
    TDBScrewConnection* c = connections.GetConnection(1, 100);
    // US metric gets two of the three values and imperial all three, so the longitudinal case
    // differs between the modes. Europe needs none of them.
    c->US_metrisch()->SetVyss_seismic(3.1);
    c->US_metrisch()->SetNss_seismic(4.2);  // no Vxss_seismic
    c->US_imperial()->SetVyss_seismic(700);
    c->US_imperial()->SetNss_seismic(950);
    c->US_imperial()->SetVxss_seismic(300);
    const SeismicCase& p = GetParam();
    EXPECT_EQ(connections.CheckSeismic(p.mode, p.category, 100, p.railID, p.withLongitudinalLoad),
              p.expected);
}

// The order of the checks shows here: category AB and Europe pass even for the unconnected channel
// 2. Only then is a connection needed, and the unknown mode is refused although the pair (1, 100)
// exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionSeismic,
    ::testing::Values(
        SeismicCase{"category AB needs nothing", pmUSA_metric, seikAB, 2, false, true},
        SeismicCase{"Europe needs nothing", pmEurope, seikCDEF, 2, false, true},
        SeismicCase{"US metric without connection", pmUSA_metric, seikCDEF, 2, false, false},
        SeismicCase{"US metric with values", pmUSA_metric, seikCDEF, 1, false, true},
        SeismicCase{"US metric longitudinal needs Vxss", pmUSA_metric, seikCDEF, 1, true, false},
        SeismicCase{"US imperial longitudinal with Vxss", pmUSA_imperial, seikCDEF, 1, true, true},
        SeismicCase{"unknown mode", TProductMode(9), seikCDEF, 1, false, false}),
    CaseNamer());

TEST(CatalogueFormat, FieldTablesMatchTheNamedTags) {
    // Pins the size of the field tables; a field that is added or lost changes the count and fails
    // here.
    EXPECT_EQ(std::size(kDBRailDataEUFields), 85u);
    EXPECT_EQ(std::size(kDBRailDataUSFields), 68u);
    // alpha2 comes before alpha1 in the stored numbering. Putting them into natural order would
    // swap the two values in existing catalogues.
    EXPECT_EQ(DBRailDataUSTag::Vsl_alpha2, 49);
    EXPECT_EQ(DBRailDataUSTag::Vsl_alpha1, 50);
    // Index 13 is checked by name and kind, so a shift of the table that keeps its length is
    // noticed as well.
    EXPECT_EQ(kDBRailDataEUFields[13].Name, "smin");
    EXPECT_EQ(kDBRailDataEUFields[13].Kind, TCatalogueFieldKind::LongInt);
    // Turning a type into its code and back must give the same type; the fixed 5 below also ties
    // the code to the stored number.
    EXPECT_EQ(ScrewTypeFromCode(ScrewTypeCode(stXS)), stXS);
    EXPECT_EQ(ScrewTypeCode(stXT), 5);
}

}  // namespace praxor_db_test
