/*
 * Tests how TPraxorRegistry loads and saves its options, with both stores redirected through
 * environment variables to JSON files in a temporary directory. The fixture redirects them before
 * the test body runs and puts the variables back afterwards. Load tests write JSON, or nothing,
 * then call Load and check the fields against defaults or stored values. The save tests go the
 * other way, through a round trip and a user file that cannot be parsed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "PraxorRegistryOptions.h"

namespace praxor_registry_options_test {

namespace fs = std::filesystem;

namespace {

// Each test points both option stores at files of its own; the real ones are never touched.
class OptionFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"ANKORADE_USER_OPTIONS", "ANKORADE_MACHINE_OPTIONS"}) {
            const char* v = std::getenv(name);
            // nullopt marks a variable that was not set, so TearDown can unset it again instead of
            // leaving it empty. The string is a copy because setenv may invalidate the pointer
            // from getenv.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names contain a slash. Left in, it would nest a directory, and
        // TearDown would delete only the innermost one.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ =
            fs::temp_directory_path() / ("ankorade_model_options_" + std::to_string(::getpid()) + "_" + name);
        // Clears leftovers of an aborted run whose process id came round again. Neither JSON file
        // is created here, so a test starts with both missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        user_ = dir_ / "user.json";
        machine_ = dir_ / "machine.json";
        ::setenv("ANKORADE_USER_OPTIONS", user_.c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", machine_.c_str(), 1);
    }
    void TearDown() override {
        // Must keep the order used in SetUp, because saved_ is matched by index.
        const char* names[] = {"ANKORADE_USER_OPTIONS", "ANKORADE_MACHINE_OPTIONS"};
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(names[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    static void Write(const fs::path& file, const std::string& json) { std::ofstream(file) << json; }

    std::vector<std::optional<std::string>> saved_;
    fs::path dir_, user_, machine_;
};

TEST_F(OptionFiles, WithoutAnyEntryLoadGivesTheDefaults) {
    TPraxorRegistry r;
    // Starting away from the defaults shows that Load resets fields without an entry rather than
    // leaving them alone.
    r.Bemessung = 2;
    r.HintsAnzeigen = false;
    r.Anschrift = "old";
    r.Load();
    EXPECT_EQ(r.Bemessung, 0);
    EXPECT_EQ(r.StreckgrenzeEU, 500);
    EXPECT_EQ(r.StreckgrenzeUSi, 60000);
    EXPECT_EQ(r.StreckgrenzeUSm, 414);
    EXPECT_FALSE(r.Betonsorten);
    EXPECT_TRUE(r.HintsAnzeigen);
    EXPECT_FALSE(r.Auslastung105);
    EXPECT_FALSE(r.NonLagerware);
    EXPECT_EQ(r.Anschrift, "");
    EXPECT_EQ(r.Bearbeiter, "");
    EXPECT_EQ(r.UtilisationLimit(), 100);
}

TEST_F(OptionFiles, BemessungFallsBackToTheMachineWideValue) {
    // The raw string keeps both backslashes and JSON reads them as one, giving the key
    // Software\Vandrek.
    Write(machine_, R"({"Software\\Vandrek": {"Bemessung": 2}})");
    TPraxorRegistry r;
    r.Load();
    EXPECT_EQ(r.Bemessung, 2);
    EXPECT_EQ(r.BemessungAsProductMode(), pmUSA_metric);

    Write(user_, R"({"Software\\Vandrek": {"Bemessung": 1}})");
    // The same object loads again while the machine file still holds 2, so Load has to read the
    // stores anew.
    r.Load();
    EXPECT_EQ(r.Bemessung, 1);  // the user's value wins
}

TEST_F(OptionFiles, OnlyBemessungHasAMachineWideFallback) {
    Write(machine_, R"({"Software\\Vandrek\\Options": {"Streckgrenze": 450, "Screentips": 0}})");
    TPraxorRegistry r;
    r.Load();
    EXPECT_EQ(r.StreckgrenzeEU, 500);
    EXPECT_TRUE(r.HintsAnzeigen);
}

// One stored user value and what it does to the record.
struct StoredOptionCase {
    std::string name;
    std::string options;  // the members of "Software\Vandrek\Options"
    std::function<void(const TPraxorRegistry&)> check;
};

// Lets gtest print the case name when a parameter is shown in a failure.
std::ostream& operator<<(std::ostream& os, const StoredOptionCase& c) { return os << c.name; }

// OptionFiles already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StoredOption : public OptionFiles, public ::testing::WithParamInterface<StoredOptionCase> {};

TEST_P(StoredOption, ReplacesItsDefault) {
    // For the first case this builds {"Software\\Vandrek\\Options": {"Streckgrenze": 550}}.
    Write(user_, R"({"Software\\Vandrek\\Options": {)" + GetParam().options + "}}");
    TPraxorRegistry r;
    r.Load();
    GetParam().check(r);
}

// Stored values differ from the defaults, such as 420 against 414, so a case cannot pass on an
// ignored entry. The last case is the reverse: the string "550" is not converted and 500 stays.
INSTANTIATE_TEST_SUITE_P(
    PraxorRegistry, StoredOption,
    ::testing::ValuesIn(std::vector<StoredOptionCase>{
        {"Streckgrenze", R"("Streckgrenze": 550)", [](const auto& r) { EXPECT_EQ(r.StreckgrenzeEU, 550); }},
        {"fy_imperial", R"("fy_imperial": 75000)",
         [](const auto& r) { EXPECT_EQ(r.StreckgrenzeUSi, 75000); }},
        {"fy_metric", R"("fy_metric": 420)", [](const auto& r) { EXPECT_EQ(r.StreckgrenzeUSm, 420); }},
        {"Betonsorten", R"("Betonsorten": 1)", [](const auto& r) { EXPECT_TRUE(r.Betonsorten); }},
        {"Screentips 0", R"("Screentips": 0)", [](const auto& r) { EXPECT_FALSE(r.HintsAnzeigen); }},
        {"Auslastung", R"("Auslastung": 1)",
         [](const auto& r) {
             EXPECT_TRUE(r.Auslastung105);
             EXPECT_EQ(r.UtilisationLimit(), 105);
         }},
        {"Auslastung non-zero is true", R"("Auslastung": 7)",
         [](const auto& r) { EXPECT_TRUE(r.Auslastung105); }},
        {"NonLagerware", R"("NonLagerware": 1)", [](const auto& r) { EXPECT_TRUE(r.NonLagerware); }},
        {"Anschrift", R"("Anschrift": "Hauptstr. 1")",
         [](const auto& r) { EXPECT_EQ(r.Anschrift, "Hauptstr. 1"); }},
        {"Bearbeiter", R"("Bearbeiter": "M. Muster")",
         [](const auto& r) { EXPECT_EQ(r.Bearbeiter, "M. Muster"); }},
        {"a value of another type stays default", R"("Streckgrenze": "550")",
         [](const auto& r) { EXPECT_EQ(r.StreckgrenzeEU, 500); }},
    }),
    CaseNamer());

TEST_F(OptionFiles, SavedOptionsLoadBack) {
    TPraxorRegistry saved;
    // Every field is moved off its default, so a value that was not saved shows up after loading.
    saved.Bemessung = 1;
    saved.StreckgrenzeEU = 550;
    saved.StreckgrenzeUSi = 75000;
    saved.StreckgrenzeUSm = 420;
    saved.Betonsorten = true;
    saved.HintsAnzeigen = false;
    saved.Auslastung105 = true;
    saved.NonLagerware = true;
    saved.Anschrift = "Hauptstr. 1";
    saved.Bearbeiter = "M. Muster";
    // The three saves run in turn before anything is loaded, so a later one must keep what the
    // earlier ones stored.
    EXPECT_TRUE(saved.SaveBemessung());
    EXPECT_TRUE(saved.SaveOptions());
    EXPECT_TRUE(saved.SaveAnschriftBearbeiter());
    EXPECT_FALSE(fs::exists(machine_));  // the machine-wide store is never written

    TPraxorRegistry loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Bemessung, 1);
    EXPECT_EQ(loaded.StreckgrenzeEU, 550);
    EXPECT_EQ(loaded.StreckgrenzeUSi, 75000);
    EXPECT_EQ(loaded.StreckgrenzeUSm, 420);
    EXPECT_TRUE(loaded.Betonsorten);
    EXPECT_FALSE(loaded.HintsAnzeigen);
    EXPECT_TRUE(loaded.Auslastung105);
    EXPECT_TRUE(loaded.NonLagerware);
    EXPECT_EQ(loaded.Anschrift, "Hauptstr. 1");
    EXPECT_EQ(loaded.Bearbeiter, "M. Muster");
}

TEST_F(OptionFiles, SavesReportFalseWhenTheStoreCannotBeWritten) {
    // A user file that cannot be parsed is left alone, so every write fails.
    Write(user_, "not json");
    TPraxorRegistry r;
    EXPECT_FALSE(r.SaveBemessung());
    EXPECT_FALSE(r.SaveOptions());
    EXPECT_FALSE(r.SaveAnschriftBearbeiter());
    std::ifstream in(user_);
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not json");
}

}  // namespace

}  // namespace praxor_registry_options_test
