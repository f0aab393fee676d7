// report-pdf over a damaged installation: a copy of the common-files folder (ANKORADE_COMMON_DIR)
// with one catalogue missing or one library altered. The tool refuses with the file's name, and
// the installation is left byte for byte as it was: a tool reads the installation, never writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "FileChecksum.h"
#include "ReportTestSupport.h"
#include "ScopedTempFolder.h"
#include "ShellRun.h"

namespace report_pdf_installation_test {

namespace report_pdf_installation {

namespace fs = std::filesystem;

// The two kinds of damage differ in what the tool can notice: a removed file fails on its absence,
// an altered one keeps its name and size and differs in its content alone.
enum class TFault { Removed, OneByteFlipped };

// One damaged copy and the refusal expected for it. Exit code and naming belong together in the
// cases below: code 4 comes with the whole path, code 7 with the file name alone.
struct InstallationFault {
    std::string name;
    const char* file;  // below <common>/Vandrek
    TFault fault;
    int exitCode;
    bool wholePath;   // the reason names the file by its whole path (else by its name)
    const char* why;  // a word of the reason
};

// Every file below the folder with the SHA-256 of its bytes (the libraries are tens of megabytes).
std::map<std::string, std::string> InstalledFiles(const fs::path& folder) {
    // Keyed by the path relative to the folder and sorted by the map, so two snapshots compare
    // equal whatever order the directory iterator returns. A file added, removed or changed makes
    // them differ; an empty folder leaves no trace, since regular files alone are recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = Sha256HexOfFile(entry.path());
    return files;
}

// Changes one bit in the byte at half the file's size, for example 0x41 to 0x61, and leaves the
// length as it was. The file must exist and hold at least one byte.
void FlipMiddleByte(const fs::path& file) {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = static_cast<std::streamoff>(fs::file_size(file) / 2);
    bytes.seekg(middle);
    const char was = static_cast<char>(bytes.get());
    // Reading the byte moved the position on by one, and a file stream needs a seek between
    // reading and writing. Without this line the changed byte would not land on the one it was
    // made from.
    bytes.seekp(middle);
    bytes.put(static_cast<char>(was ^ 0x20));
}

// The quotes keep blanks in a path together for the shell; a path that itself holds a single quote
// would end them early.
std::string InQuotes(const fs::path& p) { return "'" + p.string() + "'"; }

class ReportPdfInstallation : public ::testing::TestWithParam<InstallationFault> {
  protected:
    // Runs before each test, so every case damages a copy of its own and no fault carries over to
    // the next.
    void SetUp() override {
        // A position the tool calculates afresh (as the print preview's report would be).
        TReportFixture f;
        f.position->Channel().SetScrew(kReportBoltGUID);
        f.position->Loads().SetLoadType(ltSingle);
        f.position->Loads().SetBemessungslasten(true);
        static_cast<TLoadSingle*>(f.position->Loads().LoadList())->Load()->SetNdesign(3);
        f.position->Geometry().SetBetondicke(300);
        f.position->Channel().SetUserAnkeranzahl(false);
        f.AddLoadPosition(4, 1);
        ASSERT_TRUE(f.project.SaveToFile(Project().string()));

        // The libraries and the catalogues are sibling folders: Data is looked for beside the
        // folder that holds the calculation library. The copy repeats this layout below Vandrek.
        const fs::path dll = fs::path(ANKORADE_TEST_PROFILON).parent_path();
        const fs::path data = dll.parent_path() / "Data";
        fs::create_directories(Installed() / "DLL");
        fs::create_directories(Installed() / "Data");
        for (const char* name : {"libProfilon.so", "libKonsolix.so", "libLingvoGBR.so", "libLingvoUSA.so",
                                 "libLingvoNLD.so", "libLingvoPOL.so"})
            CopyWithChecksum(dll / name, Installed() / "DLL" / name);
        for (const char* name : {"VRails.db", "VRailsLength.db", "VScrews.db", "VScrewConnect.db"})
            CopyWithChecksum(data / name, Installed() / "Data" / name);
    }

    // Copies a file together with its checksum file. The checksum is copied and not worked out
    // afresh, so a copy damaged later no longer agrees with it. The suffix is appended to the full
    // name (VRails.db gives VRails.db.sha256), where replacing the extension would lose ".db".
    static void CopyWithChecksum(const fs::path& from, const fs::path& to) {
        fs::copy_file(from, to);
        fs::path checksum = from;
        checksum += ".sha256";
        fs::path copy = to;
        copy += ".sha256";
        ASSERT_TRUE(fs::exists(checksum)) << checksum;
        fs::copy_file(checksum, copy);
    }

    fs::path Common() const { return folder_ / "common"; }
    fs::path Installed() const { return Common() / "Vandrek"; }
    fs::path Project() const { return folder_ / "fixture.wqx"; }

    // The variables are set for this one command and leave the test process alone. Both option
    // files point into the temporary folder, where the fixture writes none, so the options of
    // whoever runs the test play no part. The PDF goes beside the common folder, not into it, or
    // the snapshots would differ by it.
    TShellRun Tool() const {
        return RunShell("ANKORADE_COMMON_DIR=" + InQuotes(Common()) +
                        " ANKORADE_USER_OPTIONS=" + InQuotes(folder_ / "user.json") +
                        " ANKORADE_MACHINE_OPTIONS=" + InQuotes(folder_ / "machine.json") + " '" +
                        ANKORADE_REPORT_PDF + "' " + InQuotes(Project()) + " " +
                        InQuotes(folder_ / "out.pdf"));
    }

    const TScopedTempFolder folder_{"ankorade-report-pdf-installation"};
};

// The control for the damaged cases: the same copy without a fault prints, so their refusals come
// from the fault and not from a file the copy lacks. As a TEST_F it has no parameter and must not
// call GetParam.
TEST_F(ReportPdfInstallation, AnIntactCopyPrints) {
    const TShellRun run = Tool();
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder_ / "out.pdf"));
}

TEST_P(ReportPdfInstallation, IsRefusedWithTheFileNamedAndLeftAsItWas) {
    const InstallationFault& c = GetParam();
    const fs::path file = Installed() / c.file;
    if (c.fault == TFault::Removed)
        fs::remove(file);
    else
        FlipMiddleByte(file);
    // Taken after the damage and before the run, so that a difference found later is the tool's
    // doing and not the test's.
    const std::map<std::string, std::string> before = InstalledFiles(Common());

    const TShellRun run = Tool();

    EXPECT_EQ(run.code, c.exitCode) << run.output;
    // The calculation library's reason names the library by its file name only.
    const std::string named = c.wholePath ? file.string() : file.filename().string();
    // For the calculation library the text looked for is "libProfilon.so"; for a catalogue it is
    // the full path inside the temporary copy, which also shows that the tool read this copy and
    // no other.
    EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
    EXPECT_EQ(InstalledFiles(Common()), before) << "the tool wrote into the installation";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReportPdfInstallation,
    ::testing::Values(InstallationFault{"bolt catalogue missing", "Data/VScrews.db", TFault::Removed, 4, true,
                                        "does not exist"},
                      InstallationFault{"length catalogue missing", "Data/VRailsLength.db", TFault::Removed,
                                        4, true, "does not exist"},
                      InstallationFault{"connection catalogue missing", "Data/VScrewConnect.db",
                                        TFault::Removed, 4, true, "does not exist"},
                      InstallationFault{"channel catalogue missing", "Data/VRails.db", TFault::Removed, 4,
                                        true, "does not exist"},
                      InstallationFault{"bolt catalogue altered", "Data/VScrews.db", TFault::OneByteFlipped,
                                        4, true, "damaged"},
                      InstallationFault{"language module altered", "DLL/libLingvoGBR.so",
                                        TFault::OneByteFlipped, 4, true, "damaged"},
                      InstallationFault{"calculation library altered", "DLL/libProfilon.so",
                                        TFault::OneByteFlipped, 7, false, "damaged"}),
    CaseNamer());

}  // namespace report_pdf_installation

}  // namespace report_pdf_installation_test
