// The files of the command-line exporter, read back by independent readers: python3-ezdxf
// (Debian's, through /usr/bin/python3) must read each release and find nothing to fix in its
// audit, and must see the channel, the anchors and the texts that were drawn. When LibreCAD is
// installed, it prints each file to a PDF whose page goes to a PNG beside the build for a person
// to look at.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "CadExportTestSupport.h"
#include "FileChecksum.h"
#include "PraxorPreCalculation.h"
#include "ShellRun.h"
#include "UniversalList.h"

namespace dxf_read_back_test {

namespace {

constexpr const char* kFlatRailGUID =
    "{AF163501-1099-588D-8CDE-5A3826F78D49}";  // VH 40/22, T128, overhang 35
constexpr double kTol = 1e-6;

struct TRun {
    int exitCode = -1;
    std::string output;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TRun RunCommand(const std::string& command) {
    TShellRun run = RunShell(command);
    TRun r;
    r.output = std::move(run.output);
    r.exitCode = run.code;
    return r;
}

TRun Export(const std::filesystem::path& project, const std::filesystem::path& out,
            const std::string& more = {}) {
    return RunCommand(std::string(ANKORADE_DXF_EXPORT) + " " + Quoted(project.string()) + " " +
                      Quoted(out.string()) + (more.empty() ? "" : " " + more));
}

// The external readers keep what they remember (LibreCAD its settings, ezdxf and the libraries it
// loads their configuration and caches) in a home of the test's own beside the file they read,
// removed with the test's folder, never in the user's.
std::string ReaderHome(const std::filesystem::path& file) {
    const std::string home = (file.parent_path() / "reader-home").string();
    return "HOME=" + Quoted(home) + " XDG_CONFIG_HOME=" + Quoted(home + "/.config") +
           " XDG_DATA_HOME=" + Quoted(home + "/.local/share") +
           " XDG_CACHE_HOME=" + Quoted(home + "/.cache") + " ";
}

nlohmann::json Read(const std::filesystem::path& file) {
    const TRun r = RunCommand(ReaderHome(file) + "/usr/bin/python3 " + Quoted(ANKORADE_DXF_READER) + " " +
                              Quoted(file.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    try {
        // The object is the last line; warnings the reader may print come before it.
        std::string last = r.output;
        while (!last.empty() && last.back() == '\n') last.pop_back();
        return nlohmann::json::parse(
            last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1));
    } catch (const std::exception&) {
        ADD_FAILURE() << "reader output is not JSON: " << r.output;
        return {};
    }
}

// A project file with two positions of the sample catalogue, each a 1000 mm channel with four
// anchors given by the user: 1 VH 40/22 (flat anchors, overhang 35), 2 VC 38/17 (round anchors,
// overhang 25), both in the European mode; 3 the flat channel in US imperial units (40 in).
class ReadBack : public ::testing::Test {
  protected:
    void SetUp() override {
        TProject project;
        AddPosition(project, pmEurope, 1000, kFlatRailGUID);
        AddPosition(project, pmEurope, 1000, kSampleRailGUID);
        AddPosition(project, pmUSA_imperial, 40, kFlatRailGUID);
        ASSERT_TRUE(project.SaveToFile(projectFile_.string()));
    }
    static void AddPosition(TProject& project, TProductMode mode, double length, const char* guid) {
        TPosition* p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        p->Channel().SetTyp(guid);
        p->Channel().SetChannelLength(clUser);
        p->Channel().SetLaenge(length);
        p->Channel().SetUserAnkeranzahl(true);
        p->Channel().SetAnkeranzahl(4);
    }

    // Checks what the reader saw against the catalogue row, the hand-computed anchor places and the
    // position's designation (a European one unless given).
    void ExpectDrawing(const nlohmann::json& seen, const char* guid, const std::vector<double>& anchorZ,
                       std::string name = {}) {
        const TDBRail* rail = catalogue_.rails.GetRailByGUID(guid);
        ASSERT_NE(rail, nullptr);
        EXPECT_TRUE(seen["audit_errors"].empty()) << seen["audit_errors"].dump();
        EXPECT_TRUE(seen["audit_fixes"].empty()) << seen["audit_fixes"].dump();
        EXPECT_EQ(seen["layers"]["Vandrek"], 2);
        EXPECT_EQ(seen["layers"]["Description"], 7);
        EXPECT_TRUE(seen["others"].empty()) << seen["others"].dump();

        std::vector<nlohmann::json> channel, plates;
        for (const auto& p : seen["lwpolylines"]) (p["normal"][0] == -1.0 ? plates : channel).push_back(p);
        ASSERT_EQ(channel.size(), 1u);
        EXPECT_EQ(channel[0]["layer"], "Vandrek");
        EXPECT_EQ(channel[0]["count"], rail->RailKonturlist()->Count());
        EXPECT_EQ(channel[0]["thickness"], 1000.0);
        EXPECT_EQ(channel[0]["closed"], true);
        for (int i = 0; i < rail->RailKonturlist()->Count(); ++i) {
            EXPECT_NEAR(channel[0]["points"][i][0].get<double>(), rail->RailKonturlist()->Items(i)->x(),
                        kTol);
            EXPECT_NEAR(channel[0]["points"][i][2].get<double>(), rail->RailKonturlist()->Items(i)->Bulge(),
                        kTol);
        }

        // The first anchor outline point: where it lands tells the anchor's z.
        const TKonturpunkt* first = rail->AnchorKonturlist()->Items(0);
        ASSERT_NE(first, nullptr);
        const bool round = rail->Ankertyp() == atR || rail->Ankertyp() == atR1 || rail->Ankertyp() == atR3;
        if (round) {
            ASSERT_EQ(seen["meshes"].size(), anchorZ.size());
            EXPECT_TRUE(plates.empty());
            for (size_t k = 0; k < anchorZ.size(); ++k) {
                const auto& mesh = seen["meshes"][k];
                EXPECT_EQ(mesh["layer"], "Vandrek");
                EXPECT_EQ(mesh["m"], 33);
                // Ring 0 lies at the anchor's z.
                for (const auto& v : mesh["vertices"]) {
                    if (&v - &mesh["vertices"][0] >= mesh["n"].get<int>()) break;
                    EXPECT_NEAR(v[2].get<double>(), anchorZ[k], kTol) << "anchor " << k;
                }
                EXPECT_NEAR(mesh["vertices"][0][0].get<double>(), -first->x(), kTol);
                EXPECT_NEAR(mesh["vertices"][0][1].get<double>(), first->y(), kTol);
            }
        } else {
            ASSERT_EQ(plates.size(), anchorZ.size());
            EXPECT_TRUE(seen["meshes"].empty());
            const double w = rail->Ankerbreite();
            for (size_t k = 0; k < anchorZ.size(); ++k) {
                EXPECT_EQ(plates[k]["closed"], true);
                EXPECT_NEAR(plates[k]["thickness"].get<double>(), w, kTol);
                EXPECT_NEAR(plates[k]["elevation"].get<double>(), -w / 2, kTol);
                EXPECT_EQ(plates[k]["count"], rail->AnchorKonturlist()->Count());
                // World place of the first outline point: face at x = w/2, (y, z - x) of the profile.
                const auto& p0 = plates[k]["wcs"][0];
                EXPECT_NEAR(p0[0].get<double>(), w / 2, kTol);
                EXPECT_NEAR(p0[1].get<double>(), first->y(), kTol);
                EXPECT_NEAR(p0[2].get<double>() + first->x(), anchorZ[k], kTol) << "anchor " << k;
            }
        }

        if (name.empty()) name = TPreCalculation::GetRailNameShort(rail, 1000, 4, pmEurope);
        ASSERT_EQ(seen["mtexts"].size(), 4u);
        const int attachments[] = {2, 2, 1, 1};
        const std::vector<std::vector<double>> inserts = {{0, -10, 0}, {0, -10, 0}, {0, -10, 0}, {50, 0, 0}};
        const std::vector<std::vector<double>> normals = {{0, 0, 1}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}};
        for (int i = 0; i < 4; ++i) {
            const auto& t = seen["mtexts"][i];
            EXPECT_EQ(t["text"], name);
            EXPECT_EQ(t["layer"], "Description");
            EXPECT_EQ(t["attachment"], attachments[i]);
            EXPECT_EQ(t["height"], 5.0);
            EXPECT_EQ(t["flow"], 5);
            EXPECT_EQ(t["insert"].get<std::vector<double>>(), inserts[i]);
            EXPECT_EQ(t["normal"].get<std::vector<double>>(), normals[i]);
        }
        // Texts 3 and 4 turned a quarter in their planes: they run along the channel.
        EXPECT_EQ(seen["mtexts"][2]["direction"].get<std::vector<double>>(), (std::vector<double>{0, 0, 1}));
        EXPECT_EQ(seen["mtexts"][3]["direction"].get<std::vector<double>>(), (std::vector<double>{0, 0, 1}));
    }

    TBritishTexts texts_;
    TTempFolder folder_;
    TSampleCatalogue catalogue_;
    std::filesystem::path projectFile_ = folder_ / "sample.wqx";
};

struct ReleaseCase {
    const char* release;
    const char* version;
};

class ReadBackRelease : public ReadBack, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReadBackRelease, EzdxfReadsWhatWasDrawnAndItsAuditFindsNothing) {
    const ReleaseCase& c = GetParam();
    const std::string release = std::string("--release ") + c.release;

    // 1000 mm, overhang 35, four anchors: z = 35 + 930 k / 3.
    const auto flat = folder_ / "flat.dxf";
    const TRun a = Export(projectFile_, flat, release);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    // The fixture's channels carry no load: drawn all the same, with one line saying why the
    // program would not calculate them (a channel it would calculate is drawn without a word).
    EXPECT_EQ(a.output.rfind("dxf-export: position 1 would not be calculated, drawn all the same: ", 0), 0u)
        << a.output;
    EXPECT_EQ(std::count(a.output.begin(), a.output.end(), '\n'), 1) << a.output;
    const nlohmann::json seenFlat = Read(flat);
    EXPECT_EQ(seenFlat["acadver"], c.version);
    EXPECT_EQ(seenFlat["dxfversion"], c.version);
    ExpectDrawing(seenFlat, kFlatRailGUID, {35, 345, 655, 965});

    // Overhang 25: z = 25 + 950 k / 3.
    const auto round = folder_ / "round.dxf";
    ASSERT_EQ(Export(projectFile_, round, release + " --position 2").exitCode, 0);
    const nlohmann::json seenRound = Read(round);
    EXPECT_EQ(seenRound["acadver"], c.version);
    ExpectDrawing(seenRound, kSampleRailGUID, {25, 25 + 950.0 / 3, 25 + 1900.0 / 3, 975});

    // The imperial position: the same drawing, named as the US position is named (40 in at the
    // catalogue's 25 mm per inch, no European mark).
    const auto imperial = folder_ / "imperial.dxf";
    ASSERT_EQ(Export(projectFile_, imperial, release + " --position 3").exitCode, 0);
    const std::string usName = TPreCalculation::GetRailNameShort(
        catalogue_.rails.GetRailByGUID(kFlatRailGUID), 40, 4, pmUSA_imperial);
    EXPECT_EQ(usName.find(" CE"), std::string::npos) << usName;
    EXPECT_NE(usName.find("-1000-4A-"), std::string::npos) << usName;
    ExpectDrawing(Read(imperial), kFlatRailGUID, {35, 345, 655, 965}, usName);

    // LibreCAD, when installed, prints the files for a person to look at. It hangs on some bad
    // files, so it always runs under a time limit.
    if (std::filesystem::exists("/usr/bin/librecad")) {
        for (const auto& [file, label] : {std::pair{flat, "flat"}, std::pair{round, "round"}}) {
            const auto pdf = folder_ / (std::string(label) + ".pdf");
            const TRun lc = RunCommand(
                ReaderHome(file) + "QT_QPA_PLATFORM=offscreen timeout 60 /usr/bin/librecad dxf2pdf -a -o " +
                Quoted(pdf.string()) + " " + Quoted(file.string()));
            ASSERT_EQ(lc.exitCode, 0) << lc.output;
            ASSERT_TRUE(std::filesystem::exists(pdf)) << lc.output;
            EXPECT_GT(std::filesystem::file_size(pdf), 0u);
            if (std::filesystem::exists("/usr/bin/pdftoppm")) {
                const std::string png =
                    std::string(ANKORADE_PICTURE_DIR) + "/dxf-export-" + c.release + "-" + label;
                EXPECT_EQ(RunCommand("timeout 60 /usr/bin/pdftoppm -png -r 50 -singlefile " +
                                     Quoted(pdf.string()) + " " + Quoted(png))
                              .exitCode,
                          0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, ReadBackRelease,
                         ::testing::Values(ReleaseCase{"2000", "AC1015"}, ReleaseCase{"2004", "AC1018"},
                                           ReleaseCase{"2007", "AC1021"}),
                         [](const auto& info) { return std::string("R") + info.param.release; });

// Files the previous version changed after this version saved them (written by its own code,
// model/tests/data/README.md) are drawn, each position it changed after its calculation and one it
// did not: they are read as changed by that version, never refused as damaged. Where it edited
// another position, A-1 keeps the bolt the file was first saved with (TS-XT M10, which the
// catalogue joins to VC 28/15 only, with VC 38/17): that position is refused for its bolt.
TEST_F(ReadBack, FilesThePreviousVersionChangedAreDrawn) {
    const auto out = folder_ / "previous.dxf";
    const struct {
        const char* file;
        const char* position;
        int exitCode;
    } rows[] = {{"previous-version-bolt-rechosen.wqx", "1", 0},
                {"previous-version-bolt-rechosen.wqx", "2", 0},
                {"previous-version-load-edited.wqx", "1", 0},
                {"previous-version-uncalculated-position-edited.wqx", "1", 7}};
    for (const auto& row : rows) {
        std::filesystem::remove(out);
        const TRun run = Export(std::string(ANKORADE_MODEL_TEST_DATA) + row.file, out,
                                std::string("--position ") + row.position);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.file << " " << row.position << ": " << run.output;
        EXPECT_EQ(run.output.find("damaged"), std::string::npos) << run.output;
        if (row.exitCode != 0) {
            EXPECT_NE(run.output.find("is not joined to the channel"), std::string::npos) << run.output;
            EXPECT_FALSE(std::filesystem::exists(out));
            continue;
        }
        const nlohmann::json seen = Read(out);
        EXPECT_TRUE(seen["audit_errors"].empty()) << seen["audit_errors"].dump();
        EXPECT_EQ(seen["lwpolylines"].size(), 1u) << "the channel's outline";
    }
}

// A position naming a bolt the catalogue does not join to its channel (a file from elsewhere, or a
// catalogue that has since withdrawn the connection) is not drawn: the drawing would show a design
// that cannot be built. The one line names position, bolt and channel; a bolt that fits is drawn.
struct BoltCase {
    const char* name;
    const char* bolt;
    int exitCode;
    std::string says;  // the line, without "dxf-export: " and its end
};

class ReadBackBolt : public ReadBack, public ::testing::WithParamInterface<BoltCase> {};

TEST_P(ReadBackBolt, IsDrawnOnlyWhereItsChannelTakesIt) {
    const BoltCase& c = GetParam();
    TProject project;
    AddPosition(project, pmEurope, 1000, kSampleRailGUID);
    project.Positions().First()->SetNumber("W-3");
    project.Positions().First()->Channel().SetScrew(c.bolt);
    const auto file = folder_ / "bolt.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    const auto out = folder_ / "bolt.dxf";
    const TRun run =
        RunCommand("ANKORADE_USER_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                   " ANKORADE_MACHINE_OPTIONS=" + Quoted((folder_ / "none.json").string()) + " " +
                   ANKORADE_DXF_EXPORT + " " + Quoted(file.string()) + " " + Quoted(out.string()));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0);
    if (c.exitCode == 0) {
        EXPECT_EQ(Read(out)["lwpolylines"].size(), 1u) << "the channel's outline";
    } else {
        EXPECT_EQ(run.output, "dxf-export: " + c.says + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bolts, ReadBackBolt,
    ::testing::Values(
        // TS-XR M10 x 30, joined to VC 38/17
        BoltCase{"joined", "{6203FA86-F192-5852-905D-43C483E670EA}", 0, ""},
        // TS-XT M10 x 30, joined to VC 28/15 only
        BoltCase{
            "not_joined", "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}", 7,
            "Position W-3: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" "
            "in the bolt connection catalogue. No drawing is made: open the project in the program, choose "
            "a bolt that fits the channel and save it again."}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawing prints neither the project header nor a position's name or quantity: where only
// those are not as saved (the previous version edits them and keeps the digests, damage looks the
// same), it is drawn, as is a file copied under another name; the channel it draws comes from the
// inputs, which are as saved.
TEST_F(ReadBack, ValuesTheDrawingDoesNotPrintAreNoReasonToRefuseIt) {
    TProject changed;
    ASSERT_TRUE(changed.LoadFromFile(projectFile_.string()));
    changed.SetBauvorhaben("Hall 5");
    changed.SetBauteil("Wall W3");
    changed.Positions().First()->SetNumber("P 1 east");
    changed.Positions().First()->SetAnzahl(30);
    changed.SetFileName("by-the-previous-version.wqx");
    const auto written = folder_ / "by-the-previous-version.wqx";
    ASSERT_TRUE(changed.UL()->SaveTo_File(written.string(), true, u"", false, 0));
    const auto copy = folder_ / "copy.wqx";
    std::filesystem::copy_file(written, copy);
    const auto out = folder_ / "changed.dxf";
    const TRun run = Export(copy, out);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("stored"), std::string::npos) << run.output;
    ExpectDrawing(Read(out), kFlatRailGUID, {35, 345, 655, 965});
}

TEST_F(ReadBack, TheDefaultIsTheFirstPositionInRelease2004) {
    const auto out = folder_ / "default.dxf";
    ASSERT_EQ(Export(projectFile_, out).exitCode, 0);
    const nlohmann::json seen = Read(out);
    EXPECT_EQ(seen["acadver"], "AC1018");
    ExpectDrawing(seen, kFlatRailGUID, {35, 345, 655, 965});
}

// Each failure: its exit code, one line saying why, no file.
TEST_F(ReadBack, FailuresExitWithTheirCodeAndOneLine) {
    TProject unknown;
    AddPosition(unknown, pmEurope, 1000, "{00000000-0000-0000-0000-000000000000}");
    const auto unknownFile = folder_ / "unknown.wqx";
    ASSERT_TRUE(unknown.SaveToFile(unknownFile.string()));
    // The channel's length changed after the file was saved (damage, or another program), without
    // the digest of the inputs that saving writes.
    TProject changed;
    ASSERT_TRUE(changed.LoadFromFile(projectFile_.string()));
    changed.Positions().First()->Channel().SetLaenge(800);
    const auto changedFile = folder_ / "changed.wqx";
    ASSERT_TRUE(changed.UL()->SaveTo_File(changedFile.string(), true, u"", false, 0));
    const auto garbage = folder_ / "garbage.wqx";
    WriteFile(garbage, "this is not a project");
    const auto out = folder_ / "out.dxf";

    struct Case {
        const char* name;
        TRun run;
        int expected;
    };
    const Case cases[] = {
        {"no arguments", RunCommand(ANKORADE_DXF_EXPORT), 1},
        {"unknown release", Export(projectFile_, out, "--release 2010"), 1},
        {"position not a number", Export(projectFile_, out, "--position x"), 1},
        {"project missing", Export(folder_ / "missing.wqx", out), 2},
        {"project unreadable", Export(garbage, out), 2},
        {"no such position", Export(projectFile_, out, "--position 4"), 3},
        {"channel not in the catalogue", Export(unknownFile, out), 4},
        {"folder missing", Export(projectFile_, folder_ / "nowhere" / "out.dxf"), 5},
        {"target is a folder", Export(projectFile_, folder_.Path()), 5},
        {"inputs not those saved", Export(changedFile, out), 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.exitCode, c.expected) << c.name << ": " << c.run.output;
        EXPECT_EQ(std::count(c.run.output.begin(), c.run.output.end(), '\n'), 1)
            << c.name << ": " << c.run.output;
        EXPECT_EQ(c.run.output.rfind("dxf-export: ", 0), 0u) << c.name << ": " << c.run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A channel the program would calculate is drawn without a word; one it would not is drawn all the
// same, with one line naming every error the checks find, in the interface language.
TEST_F(ReadBack, AChannelTheProgramWouldNotCalculateIsDrawnWithEveryReason) {
    TProject project;
    AddPosition(project, pmEurope, 1000, kSampleRailGUID);
    TPosition& p = *project.Positions().First();
    p.Channel().SetUserAnkeranzahl(false);  // the catalogue's spacing, which passes
    p.Geometry().SetBetondicke(300);
    p.Loads().SetLoadType(ltSingle);
    p.Loads().SetBemessungslasten(true);
    static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(3);
    const auto calculable = folder_ / "calculable.wqx";
    ASSERT_TRUE(project.SaveToFile(calculable.string()));
    p.Geometry().SetBetondicke(40);  // thinner than the channel's installation height
    p.Geometry().SetHasC1_1(true);
    p.Geometry().SetC1_1Schiene(10);  // closer to the edge than the channel allows
    const auto refused = folder_ / "refused.wqx";
    ASSERT_TRUE(project.SaveToFile(refused.string()));

    const std::string british = "ANKORADE_USER_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                                " ANKORADE_MACHINE_OPTIONS=" + Quoted((folder_ / "none.json").string()) + " ";
    const auto out = folder_ / "channel.dxf";
    const TRun silent = RunCommand(british + ANKORADE_DXF_EXPORT + " " + Quoted(calculable.string()) + " " +
                                   Quoted(out.string()));
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(silent.output, "");

    std::filesystem::remove(out);
    const TRun warned = RunCommand(british + ANKORADE_DXF_EXPORT + " " + Quoted(refused.string()) + " " +
                                   Quoted(out.string()));
    EXPECT_EQ(warned.exitCode, 0) << warned.output;
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(Read(out)["lwpolylines"].size(), 1u);  // the channel, drawn
    EXPECT_EQ(warned.output.rfind("dxf-export: position 1 would not be calculated, drawn all the same: ", 0),
              0u)
        << warned.output;
    EXPECT_EQ(std::count(warned.output.begin(), warned.output.end(), '\n'), 1) << warned.output;
    // 505 the member thickness, 509 the edge distance c1,1, each with its figures
    for (const std::string& reason : {GetRes(1174) + " 40 mm < ", GetRes(1181) + " 10 mm < 50 mm"})
        EXPECT_NE(warned.output.find(reason), std::string::npos) << reason << "\n" << warned.output;
}

// An installation whose bolt or bolt-connection catalogue is missing or damaged: the channel is drawn
// all the same, and the line names that catalogue's file and what is wrong with it (it used to call
// a damaged bolt catalogue missing, and a missing connection catalogue "no bolt available").
struct BoltCatalogueCase {
    const char* name;
    const char* file;
    bool damaged;  // else missing
    const char* what;
};

class ReadBackBoltCatalogue : public ReadBack, public ::testing::WithParamInterface<BoltCatalogueCase> {};

TEST_P(ReadBackBoltCatalogue, IsNamedWithWhatIsWrong) {
    const BoltCatalogueCase& c = GetParam();
    const auto common = folder_ / "common";
    const auto dll = common / "Vandrek" / "DLL";
    const auto data = common / "Vandrek" / "Data";
    std::filesystem::create_directories(dll);
    std::filesystem::create_directories(data);
    for (const std::string file : {"libLingvoGBR.so", "libLingvoGBR.so.sha256"})
        std::filesystem::copy_file(GetDLLDir() + file, dll / file);
    for (const char* file : {kRailsFileName, kRailsLengthFileName, kScrewsFileName, kScrewConnectFileName}) {
        std::filesystem::copy_file(GetDataDir() + file, data / file);
        std::filesystem::copy_file(ChecksumFileOf(GetDataDir() + file), ChecksumFileOf(data / file));
    }
    const auto catalogue = data / c.file;
    if (c.damaged) {
        std::fstream bytes(catalogue, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(200);
        bytes.put('\x5A');
    } else {
        std::filesystem::remove(catalogue);
    }
    const auto out = folder_ / "channel.dxf";
    const TRun run =
        RunCommand("ANKORADE_COMMON_DIR=" + Quoted(common.string()) +
                   " ANKORADE_USER_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                   " ANKORADE_MACHINE_OPTIONS=" + Quoted((folder_ / "none.json").string()) + " " +
                   ANKORADE_DXF_EXPORT + " " + Quoted(projectFile_.string()) + " " + Quoted(out.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(run.output,
              "dxf-export: position 1 would not be calculated, drawn all the same: cannot read the " +
                  std::string(c.what) + " " + catalogue.string() + ": " +
                  (c.damaged ? "The file is damaged or incomplete." : "The file does not exist.") + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Installations, ReadBackBoltCatalogue,
    ::testing::Values(
        BoltCatalogueCase{"connections_missing", kScrewConnectFileName, false, "bolt connection catalogue"},
        BoltCatalogueCase{"connections_damaged", kScrewConnectFileName, true, "bolt connection catalogue"},
        BoltCatalogueCase{"bolts_missing", kScrewsFileName, false, "bolt catalogue"},
        BoltCatalogueCase{"bolts_damaged", kScrewsFileName, true, "bolt catalogue"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reasons are the program's own, in the interface language of the user's options (British
// when they name none), never the file framework's German texts; a write that fails says why.
TEST_F(ReadBack, FailuresAreToldInTheInterfaceLanguage) {
    const auto garbage = folder_ / "garbage.wqx";
    WriteFile(garbage, "this is not a project");
    const auto dutch = folder_ / "dutch.json";
    WriteFile(dutch, R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    const std::string noOptions = "ANKORADE_USER_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                                  " ANKORADE_MACHINE_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                                  " ";
    const std::string dutchOptions = "ANKORADE_USER_OPTIONS=" + Quoted(dutch.string()) +
                                     " ANKORADE_MACHINE_OPTIONS=" + Quoted((folder_ / "none.json").string()) +
                                     " ";
    const auto run = [&](const std::string& env, const std::filesystem::path& project,
                         const std::filesystem::path& out) {
        return RunCommand(env + ANKORADE_DXF_EXPORT + " " + Quoted(project.string()) + " " +
                          Quoted(out.string()));
    };
    struct Case {
        const char* name;
        TRun run;
        int expected;
        const char* says;
    };
    const Case cases[] = {
        {"not a project, British", run(noOptions, garbage, folder_ / "a.dxf"), 2,
         "The file is not a project file of this program."},
        {"not a project, Dutch", run(dutchOptions, garbage, folder_ / "a.dxf"), 2,
         "Het bestand is geen projectbestand van dit programma."},
        {"name too long", run(noOptions, projectFile_, folder_ / (std::string(300, 'n') + ".dxf")), 5,
         "The file could not be written: The file name or its path is too long."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.exitCode, c.expected) << c.name << ": " << c.run.output;
        EXPECT_NE(c.run.output.find(c.says), std::string::npos) << c.name << ": " << c.run.output;
        EXPECT_EQ(c.run.output.find("Datei"), std::string::npos) << c.name << ": " << c.run.output;
    }
}

}  // namespace

}  // namespace dxf_read_back_test
