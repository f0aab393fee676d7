/*
 * Exercises the option reads and writes of TRegistryHelper on real JSON files, checking the
 * returned values as well as what is left on disk. Every fixture derives from OptionsFiles, which
 * points the user and machine stores into a scratch folder through environment variables and
 * undoes that afterwards. HKEY_CURRENT_USER then reaches the user file and HKEY_LOCAL_MACHINE the
 * machine file, while direct file writes play the part of an editor or another process. Session
 * values and the parse counter of TOptionsStore are static, so they outlive a single test: the
 * first are dropped in TearDown, the second is compared as a difference.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "OptionsStore.h"
#include "RegistryHelper.h"

namespace options_store_test {

namespace fs = std::filesystem;

namespace {

// SetUp saves one entry per name and TearDown restores by the same index. The XDG names and HOME
// are listed because the DefaultLocations test changes them; a test that changes a further
// variable must add it here.
constexpr const char* kEnvNames[] = {"ANKORADE_USER_OPTIONS", "ANKORADE_MACHINE_OPTIONS", "XDG_CONFIG_HOME",
                                     "XDG_CONFIG_DIRS", "HOME"};

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Rewrites an existing file in place, so it keeps its inode, unlike a replacement by rename. The
// temporary stream closes at the end of the statement, so the text is in the file before the next
// line runs.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Tells a file replaced by a rename (another inode) from one that was left alone or rewritten in
// place. 0 means the file could not be examined.
ino_t InodeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Each test gets its own folder and points both stores into it; ctest runs tests in parallel
// processes, and the real home must never be touched.
class OptionsFiles : public ::testing::Test {
  protected:
    // Saves the environment before changing it, then builds an empty folder that belongs to this
    // test alone.
    void SetUp() override {
        for (const char* name : kEnvNames) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so that
            // TearDown can unset it again.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would turn the folder name into
        // nested folders. "OptionsStore/RoundTrip" becomes "OptionsStore_RoundTrip".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps parallel test processes apart, and the test name keeps tests within
        // one process apart.
        dir_ = fs::temp_directory_path() / ("ankorade_options_" + std::to_string(::getpid()) + "_" + name);
        // A run that was killed before TearDown may have left a folder under the same process id
        // and name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Both below folders that do not exist yet: a first write must create them.
        user_ = dir_ / "user" / "Ankorade" / "options.json";
        machine_ = dir_ / "machine" / "Ankorade" / "options.json";
        ::setenv("ANKORADE_USER_OPTIONS", user_.c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", machine_.c_str(), 1);
    }
    void TearDown() override {
        // Session values are held for the whole process. Without this call, a value that a damaged
        // file refused in one test could be read back in the next.
        TOptionsStore::ForgetSessionValues();
        // Relies on saved_ having the order of kEnvNames.
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(kEnvNames[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kEnvNames[i]);
            }
        }
        fs::remove_all(dir_);
    }

    // Set by SetUp. The two files do not exist until a test creates them or a write does.
    fs::path dir_, user_, machine_;

  private:
    // One entry per name in kEnvNames, in the same order; nullopt stands for a variable that was
    // unset.
    std::vector<std::optional<std::string>> saved_;
};

// ---------------------------------------------------------------------------------------------
// Round trips through the helper, one row per stored type.

using TStored = std::variant<int, bool, std::string>;

struct TRoundTripCase {
    const char* name;
    // The alternative held here selects the branch of the test. String rows spell out std::string,
    // because a bare literal is a pointer and could convert to bool instead.
    TStored value;
};

class RoundTrip : public OptionsFiles, public ::testing::WithParamInterface<TRoundTripCase> {};

// Writes through the helper and reads back through it, with a separate branch for each stored
// type. Each output variable starts at something other than the expected value, so a read that
// reports success without filling it is noticed.
TEST_P(RoundTrip, WrittenValueReadsBackAsWritten) {
    const TStored& value = GetParam().value;
    const char* key = "Software\\Vandrek\\Options";
    if (const int* i = std::get_if<int>(&value)) {
        ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, key, *i, "Value"));
        int read = 0;
        ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, key, read, "Value"));
        EXPECT_EQ(read, *i);
    } else if (const bool* b = std::get_if<bool>(&value)) {
        ASSERT_TRUE(TRegistryHelper::WriteBool(HKEY_CURRENT_USER, key, *b, "Value"));
        // Starts as the opposite of the expected value, since a bool has no third state that could
        // serve as a marker.
        bool read = !*b;
        ASSERT_TRUE(TRegistryHelper::ReadBool(HKEY_CURRENT_USER, key, read, "Value"));
        EXPECT_EQ(read, *b);
        // Stored as the integer 0 or 1, which other readers of the option expect.
        int raw = -7;
        ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, key, raw, "Value"));
        EXPECT_EQ(raw, *b ? 1 : 0);
    } else {
        const std::string& s = std::get<std::string>(value);
        ASSERT_TRUE(TRegistryHelper::WriteString(HKEY_CURRENT_USER, key, s, "Value"));
        // Matters most for the empty string row: the read must clear this text, not merely leave
        // it.
        std::string read = "something else";
        ASSERT_TRUE(TRegistryHelper::ReadString(HKEY_CURRENT_USER, key, read, "Value"));
        EXPECT_EQ(read, s);
    }
    // The folders above the file were missing too, so the first write has created the whole path.
    EXPECT_TRUE(fs::is_regular_file(user_));
}

// INT_MIN and INT_MAX are the ends of the accepted range; TypeMismatch covers values just outside
// it. The street name literal is split after \x9F because a hex escape takes in every hex digit
// that follows, and the next letter is an e.
INSTANTIATE_TEST_SUITE_P(OptionsStore, RoundTrip,
                         ::testing::ValuesIn(std::vector<TRoundTripCase>{
                             {"integer_500", 500},
                             {"integer_lowest_32_bit", INT_MIN},
                             {"integer_highest_32_bit", INT_MAX},
                             {"bool_true", true},
                             {"bool_false", false},
                             {"string_with_umlauts_and_line_break",
                              std::string("M\xC3\xBCller GmbH\nHauptstra\xC3\x9F"
                                          "e 1")},
                             {"empty_string", std::string()},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(OptionsFiles, MissingFileKeyOrValueReadsFalseAndLeavesOutputAlone) {
    // Markers that no read below may change. They are checked once at the end, after all the
    // failing reads.
    int i = 77;
    std::string s = "keep";
    bool b = true;
    EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", i, "Bemessung"));
    EXPECT_FALSE(TRegistryHelper::ReadString(HKEY_CURRENT_USER, "Software\\Vandrek", s, "InstallDir"));
    EXPECT_FALSE(TRegistryHelper::ReadBool(HKEY_LOCAL_MACHINE, "Software\\Vandrek", b, "Flag"));
    // Asked with both defaults, so that a function returning a fixed answer could not pass both
    // lines.
    EXPECT_TRUE(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, "Software\\Vandrek", true, "Flag"));
    EXPECT_FALSE(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, "Software\\Vandrek", false, "Flag"));

    // From here on the file and the key exist, so the next reads fail for narrower reasons: first
    // the value name is missing, then the key.
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));
    EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", i, "Other"));
    // A key path is matched as a whole. The value lies under the parent key and is not inherited
    // by "Options" below it.
    EXPECT_FALSE(
        TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", i, "Bemessung"));
    EXPECT_EQ(i, 77);
    EXPECT_EQ(s, "keep");
    EXPECT_TRUE(b);
    // Reading from an absent machine store must not create its file.
    EXPECT_FALSE(fs::exists(machine_));
}

// ---------------------------------------------------------------------------------------------
// A value of another type than the one read counts as absent for that read.

enum class TReadAs { Integer, String, Bool };

struct TMismatchCase {
    const char* name;
    // Pasted unquoted into the file text, so a row that stores a string has to bring its own
    // quotes.
    const char* valueJson;  // the stored value, as an editor might have left it
    TReadAs readAs;
};

class TypeMismatch : public OptionsFiles, public ::testing::WithParamInterface<TMismatchCase> {};

// Builds the file by hand, because the helper would not write most of these values. Absent means
// that the read returns false and leaves its output alone, or for a bool that the default comes
// back.
TEST_P(TypeMismatch, ReadsAsAbsent) {
    // In the file a double backslash is the JSON escape for one, so this key equals the C++
    // literal below. The row with 500 produces {"Software\\Vandrek\\Options": {"Value": 500}}.
    WriteText(user_,
              std::string(R"({"Software\\Vandrek\\Options": {"Value": )") + GetParam().valueJson + "}}");
    const char* key = "Software\\Vandrek\\Options";
    switch (GetParam().readAs) {
        case TReadAs::Integer: {
            int v = 77;
            EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, key, v, "Value"));
            EXPECT_EQ(v, 77);
            break;
        }
        case TReadAs::String: {
            std::string v = "keep";
            EXPECT_FALSE(TRegistryHelper::ReadString(HKEY_CURRENT_USER, key, v, "Value"));
            EXPECT_EQ(v, "keep");
            break;
        }
        // Both defaults are needed. If a stored JSON true were accepted, the first line would
        // still pass and only the second would fail.
        case TReadAs::Bool:
            EXPECT_TRUE(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, key, true, "Value"));
            EXPECT_FALSE(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, key, false, "Value"));
            break;
    }
}

// 4294967296 is 2 to the power of 32, whose low 32 bits are zero, so a read that cut it down would
// report 0. -2147483649 is one below INT_MIN and would wrap to INT_MAX. Both must be refused
// instead of narrowed.
INSTANTIATE_TEST_SUITE_P(OptionsStore, TypeMismatch,
                         ::testing::ValuesIn(std::vector<TMismatchCase>{
                             {"digits_as_string_read_as_integer", R"("500")", TReadAs::Integer},
                             {"integer_read_as_string", "500", TReadAs::String},
                             {"integer_beyond_32_bits", "4294967296", TReadAs::Integer},
                             {"integer_below_32_bits", "-2147483649", TReadAs::Integer},
                             {"fraction_read_as_integer", "1.5", TReadAs::Integer},
                             {"json_true_read_as_bool", "true", TReadAs::Bool},
                             {"string_read_as_bool", R"("1")", TReadAs::Bool},
                             {"object_read_as_string", R"({"a": "b"})", TReadAs::String},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct TBoolCase {
    const char* name;
    int stored;
    bool expected;
};

class BoolFromInteger : public OptionsFiles, public ::testing::WithParamInterface<TBoolCase> {};

// The start value and the default passed in are both the opposite of the expected answer, so only
// the stored integer can produce it.
TEST_P(BoolFromInteger, NonZeroIsTrue) {
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options",
                                              GetParam().stored, "B"));
    bool v = !GetParam().expected;
    ASSERT_TRUE(TRegistryHelper::ReadBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", v, "B"));
    EXPECT_EQ(v, GetParam().expected);
    EXPECT_EQ(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, "Software\\Vandrek\\Options",
                                           !GetParam().expected, "B"),
              GetParam().expected);
}

// The rows with 2 and -1 fix the rule as "not zero"; a comparison with 1 or a test for positive
// numbers would fail them.
INSTANTIATE_TEST_SUITE_P(OptionsStore, BoolFromInteger,
                         ::testing::ValuesIn(std::vector<TBoolCase>{
                             {"zero_is_false", 0, false},
                             {"one_is_true", 1, true},
                             {"two_is_true", 2, true},
                             {"minus_one_is_true", -1, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(OptionsFiles, ReadsLookOnlyUnderTheRootGiven) {
    // Written directly, since the helper refuses to write the machine store.
    WriteText(machine_, R"({"Software\\Vandrek": {"Bemessung": 2}})");
    int v = 77;
    // The value exists in the machine file only, and a read under the user root must not fall back
    // to it.
    EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 77);
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_LOCAL_MACHINE, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 2);

    // Now the user file holds 1 and the machine file 2. Each root must return its own value, so
    // neither store shadows the other.
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_LOCAL_MACHINE, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 2);
}

TEST_F(OptionsFiles, MachineStoreIsNeverWritten) {
    // First without a machine file: the refused write must not even create the folder.
    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_LOCAL_MACHINE, "Software\\Vandrek", 1, "Bemessung"));
    EXPECT_FALSE(fs::exists(machine_.parent_path()));

    const std::string original = R"({"Software\\Vandrek": {"Bemessung": 2, "InstallDir": "/srv/a"}})";
    // Then with a sound file that could be updated. Integer, bool and string writes are each
    // refused, and the file is compared byte for byte.
    WriteText(machine_, original);
    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_LOCAL_MACHINE, "Software\\Vandrek", 1, "Bemessung"));
    EXPECT_FALSE(
        TRegistryHelper::WriteBool(HKEY_LOCAL_MACHINE, "Software\\Vandrek", true, "UseUpdateService"));
    EXPECT_FALSE(TRegistryHelper::WriteString(HKEY_LOCAL_MACHINE, "Software\\Vandrek", "/x", "InstallDir"));
    EXPECT_EQ(ReadBytes(machine_), original);
    // A refused machine write is not diverted to the user file either.
    EXPECT_FALSE(fs::exists(user_));
}

// Goes through three spellings of one key and one value name. The second write also ends its key
// path with a backslash, which must not make it a different key.
TEST_F(OptionsFiles, KeyPathsAndValueNamesIgnoreCase) {
    ASSERT_TRUE(
        TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", 500, "Streckgrenze"));
    int v = 0;
    ASSERT_TRUE(
        TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "SOFTWARE\\vandrek\\OPTIONS", v, "streckGRENZE"));
    EXPECT_EQ(v, 500);

    // A write spelled differently updates the same value instead of adding a twin.
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "software\\VANDREK\\options\\", 550,
                                              "STRECKGRENZE"));
    // Reading with the first spelling gives the value written under the other one, so both writes
    // reached the same entry.
    ASSERT_TRUE(
        TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", v, "Streckgrenze"));
    EXPECT_EQ(v, 550);
    // Looks at the raw text, because a read that ignores case could not reveal a second entry. The
    // spelling of the first write stays, and that of the later write must not appear. The search
    // for 550 also depends on a single blank after the colon.
    const std::string text = ReadBytes(user_);
    EXPECT_NE(text.find(R"("Software\\Vandrek\\Options")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Streckgrenze": 550)"), std::string::npos) << text;
    EXPECT_EQ(text.find("VANDREK"), std::string::npos) << text;
    EXPECT_EQ(text.find("STRECKGRENZE"), std::string::npos) << text;
}

// ---------------------------------------------------------------------------------------------
// A file we cannot understand may still hold the user's options: reads see nothing, and writes
// refuse rather than replace it.

struct TDamagedCase {
    const char* name;
    // Written to the user file as it stands; it may contain zero bytes.
    std::string content;
};

class DamagedUserFile : public OptionsFiles, public ::testing::WithParamInterface<TDamagedCase> {};

// Reads come first and must not repair or rewrite the file. Then writes of two types are refused.
// The bytes are compared after each stage, so a failure shows which one touched the file.
TEST_P(DamagedUserFile, ReadsAsAbsentAndIsNeverReplaced) {
    WriteText(user_, GetParam().content);
    int v = 77;
    EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 77);
    // With true as the default, the answer shows that the damaged content was not taken for a
    // stored false.
    EXPECT_TRUE(TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, "Software\\Vandrek", true, "Bemessung"));
    EXPECT_EQ(ReadBytes(user_), GetParam().content);

    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));
    EXPECT_FALSE(TRegistryHelper::WriteString(HKEY_CURRENT_USER, "Software\\Vandrek", "x", "Note"));
    EXPECT_EQ(ReadBytes(user_), GetParam().content);
    // Nor is a temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(user_.parent_path()), fs::directory_iterator()), 1);
}

// The rows fail at different depths: text that ends too early, valid JSON whose top is an array,
// bytes that are not text, an object whose key holds a number, and nesting deep enough to exhaust
// the stack of a recursive walk. The binary row passes its length of 5 because the literal
// contains a zero byte, at which a plain conversion would stop.
INSTANTIATE_TEST_SUITE_P(OptionsStore, DamagedUserFile,
                         ::testing::ValuesIn(std::vector<TDamagedCase>{
                             {"cut_off", R"({"Software\\Vandrek": {"Bemessung": 1)"},
                             {"array_at_top", R"([{"Software\\Vandrek": {"Bemessung": 1}}])"},
                             {"binary_bytes", std::string("\xFF\xFE\x00\x01{", 5)},
                             {"key_holding_a_number", R"({"Software\\Vandrek": 5})"},
                             // Copying or writing a value recurses once per level.
                             {"nested_100000_deep", R"({"Software\\Vandrek": {"Bemessung": )" +
                                                        std::string(100000, '[') + std::string(100000, ']') +
                                                        "}}"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged file refuses every write, and the next read falls back to the default: the settings
// the user changed would be lost. The session keeps them, and the program is told once.
TEST_F(OptionsFiles, TheSessionKeepsWhatADamagedFileRefusedAndIsToldOnce) {
    // The two closing braces are missing, so the file cannot be parsed although its value looks
    // complete.
    const std::string damaged = R"({"Software\\Vandrek": {"Bemessung": 1)";
    WriteText(user_, damaged);
    fs::path noticed;
    // Nothing has read or written the file in this test yet, so there is nothing to report.
    EXPECT_FALSE(TOptionsStore::TakeDamagedFileNotice(noticed));

    // The write still returns false although the session keeps the value: the result says whether
    // the file took it.
    EXPECT_FALSE(
        TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", 105, "Auslastung"));
    EXPECT_FALSE(TRegistryHelper::WriteString(HKEY_CURRENT_USER, "Software\\Vandrek", "Ann", "Bearbeiter"));
    int v = 0;
    // Session values are found without regard to case, just like values in the file.
    ASSERT_TRUE(
        TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "software\\vandrek\\options", v, "AUSLASTUNG"));
    EXPECT_EQ(v, 105);
    std::string name;
    ASSERT_TRUE(TRegistryHelper::ReadString(HKEY_CURRENT_USER, "Software\\Vandrek", name, "Bearbeiter"));
    EXPECT_EQ(name, "Ann");
    // A value the session did not write still reads as absent; the file is untouched.
    EXPECT_FALSE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(ReadBytes(user_), damaged);

    // Taking the notice hands out the path of the file and uses the notice up.
    ASSERT_TRUE(TOptionsStore::TakeDamagedFileNotice(noticed));
    EXPECT_EQ(noticed, user_);
    // A further refusal is kept for the session, as the read below shows, but it raises no second
    // notice.
    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 2, "Bemessung"));
    EXPECT_FALSE(TOptionsStore::TakeDamagedFileNotice(noticed)) << "only once per session";
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 2);

    // Once the user repaired the file, a write lands in it and the file speaks for that value.
    WriteText(user_, R"({"Software\\Vandrek": {"Bemessung": 0}})");
    // The session holds 2 at this point and the write puts 1 into the repaired file. The file is
    // then set back to 0 from outside. Reading 0 proves that the successful write dropped the
    // session value and that no copy of the 1 is served either.
    EXPECT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));
    WriteText(user_, R"({"Software\\Vandrek": {"Bemessung": 0}})");
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 0);
    // The machine-wide store has no session values: it is never written.
    EXPECT_FALSE(
        TRegistryHelper::ReadInteger(HKEY_LOCAL_MACHINE, "Software\\Vandrek\\Options", v, "Auslastung"));
}

// ---------------------------------------------------------------------------------------------
// A file far larger than any options file (a log written under its name, a sparse file) is
// refused before anything of it is read: every read sees nothing at once, and it is never
// replaced. A file of exactly the limit is still an options file.

struct TSizeCase {
    const char* name;
    // Size of the whole file in bytes, including the JSON text at its start.
    uintmax_t size;
    bool sparse;  // a hole after the first bytes instead of written content
    // Whether the store is expected to turn the file away because of its size alone.
    bool refused;
};

class UserFileSize : public OptionsFiles, public ::testing::WithParamInterface<TSizeCase> {
  protected:
    // A sound options file of the row's size (padded with blanks), or one whose bytes past the
    // first are a hole.
    void MakeUserFile() {
        const std::string content = R"({"Software\\Vandrek": {"Bemessung": 1}})";
        fs::create_directories(user_.parent_path());
        std::ofstream out(user_, std::ios::binary);
        out << content;
        // Blanks after the closing brace are still valid JSON, so a padded file is refused for its
        // size or not at all.
        if (!GetParam().sparse) {
            const std::string blanks(1 << 20, ' ');
            // The size must be at least the length of the content, or this unsigned subtraction
            // wraps. The content is 39 bytes, so the 50 MB row has 52428761 blanks left: 49 full
            // blocks of 1048576 and a last one of 1048537.
            for (uintmax_t left = GetParam().size - content.size(); left > 0;) {
                const size_t n = static_cast<size_t>(std::min<uintmax_t>(left, blanks.size()));
                out.write(blanks.data(), static_cast<std::streamsize>(n));
                left -= n;
            }
        }
        // Closing flushes the stream. Without it the resize and the size check below could run
        // before the content has reached the file.
        out.close();
        // Extends the file without writing data, so on a file system with holes the 6 GB row takes
        // up hardly any space.
        if (GetParam().sparse) fs::resize_file(user_, GetParam().size);
        ASSERT_EQ(fs::file_size(user_), GetParam().size);
    }
};

// Accepted rows end after the value has been read. Refused rows go on to check the reason, that
// nothing was parsed, that a write leaves the file alone, and that the notice names the cause.
TEST_P(UserFileSize, AFileBeyondTheLimitIsRefusedUnreadAndNeverReplaced) {
    MakeUserFile();
    const ino_t inode = InodeOf(user_);
    // The counter covers the whole process, so only its change within this test means anything.
    const size_t parsedBefore = TOptionsStore::FilesParsed();
    int v = 0;
    EXPECT_EQ(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"),
              !GetParam().refused);
    // Created after the environment was set, so it looks at the file in the test's folder.
    const TOptionsStore store;
    if (!GetParam().refused) {
        EXPECT_EQ(v, 1);
        EXPECT_EQ(store.FileProblem(TRootKey::CurrentUser), TOptionsFileProblem::None);
        return;
    }
    EXPECT_EQ(store.FileProblem(TRootKey::CurrentUser), TOptionsFileProblem::TooLarge);
    // The refusal has to come from the file's size, before its content is loaded.
    EXPECT_EQ(TOptionsStore::FilesParsed(), parsedBefore) << "nothing of it was read";

    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 2, "Bemessung"));
    // An unchanged inode rules out a replacement by rename, and the unchanged size rules out a
    // rewrite with shorter content. Comparing the bytes would mean reading up to 6 GB.
    EXPECT_EQ(InodeOf(user_), inode);
    EXPECT_EQ(fs::file_size(user_), GetParam().size);
    // The folder holds the options file and nothing else, so the refused write left no temporary
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(user_.parent_path()), fs::directory_iterator()), 1);
    fs::path noticed;
    TOptionsFileProblem problem = TOptionsFileProblem::None;
    // Besides the path, the notice can report what is wrong, so the program can tell a file that
    // is too large from a broken one.
    ASSERT_TRUE(TOptionsStore::TakeDamagedFileNotice(noticed, &problem));
    EXPECT_EQ(noticed, user_);
    EXPECT_EQ(problem, TOptionsFileProblem::TooLarge);
}

// The limit itself is still accepted, and one byte more is refused. The large sizes are built in
// uintmax_t because 50 << 20 would fit an int but 6 << 30 would overflow it.
INSTANTIATE_TEST_SUITE_P(OptionsStore, UserFileSize,
                         ::testing::ValuesIn(std::vector<TSizeCase>{
                             {"exactly_the_limit", kMaxOptionsFileBytes, false, false},
                             {"one_byte_over_the_limit", kMaxOptionsFileBytes + 1, false, true},
                             {"50_MB", uintmax_t{50} << 20, false, true},
                             {"sparse_6_GB", uintmax_t{6} << 30, true, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A report reads some forty values; each read looks at the file, but a file that stays as it
// was is parsed once.
TEST_F(OptionsFiles, AnUnchangedFileIsParsedOnce) {
    WriteText(user_, R"({"Software\\Vandrek\\Options": {"Streckgrenze": 550}})");
    // Older than the moment in which a change could keep the file's time stamp.
    fs::last_write_time(user_, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Taken after the file was written and before the first read, so that exactly that first parse
    // is counted.
    const size_t parsedBefore = TOptionsStore::FilesParsed();
    for (int i = 0; i < 41; ++i) {
        int v = 0;
        ASSERT_TRUE(
            TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", v, "Streckgrenze"));
        EXPECT_EQ(v, 550);
    }
    // The first of the 41 reads parses the file and the other 40 reuse the result. A count of zero
    // would be wrong as well, since this file is new.
    EXPECT_EQ(TOptionsStore::FilesParsed(), parsedBefore + 1);
}

// The program and the calculation library (another process, or the library in this one) see
// each other's changes at their next read, however the file was changed.
struct TChangeCase {
    const char* name;
    // Replaces the content of the file in the row's own way. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*change)(const fs::path& file, const std::string& content);
};

class ChangedUserFile : public OptionsFiles, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(ChangedUserFile, IsReadAgainAtTheNextRead) {
    // An hour back, so that the first read may keep its parsed result. With a fresh time stamp the
    // file might be parsed again in any case, and the test would not show that the change was
    // noticed.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    WriteText(user_, R"({"Software\\Vandrek": {"Bemessung": 1}})");
    fs::last_write_time(user_, old);
    int v = 0;
    // This read makes the store remember the file; without it the read after the change would be a
    // first read and prove nothing.
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    ASSERT_EQ(v, 1);

    // Only the digit differs from the old text, so the length is the same unless the row itself
    // adds to it.
    GetParam().change(user_, R"({"Software\\Vandrek": {"Bemessung": 2}})");
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 2);
}

// The rows leave fewer and fewer traces: a new inode, then another size and time stamp in the same
// inode, and finally the same inode, size and time stamp.
INSTANTIATE_TEST_SUITE_P(OptionsStore, ChangedUserFile,
                         ::testing::ValuesIn(std::vector<TChangeCase>{
                             {"replaced_by_a_rename_as_the_program_writes",
                              [](const fs::path& file, const std::string& content) {
                                  // Prepared under another name and then moved over the original,
                                  // so the path leads to a different inode from one moment to the
                                  // next.
                                  WriteText(file.string() + ".new", content);
                                  fs::rename(file.string() + ".new", file);
                              }},
                             {"rewritten_in_place",
                              [](const fs::path& file, const std::string& content) {
                                  // The added line break makes the file one byte longer, and JSON
                                  // ignores it.
                                  WriteText(file, content + "\n");
                              }},
                             // The same size and time stamp: only the change time tells.
                             {"rewritten_in_place_with_its_time_stamp_set_back",
                              [](const fs::path& file, const std::string& content) {
                                  // Setting the time stamp back is itself a change to the file's
                                  // metadata, so the system moves the change time forward. A
                                  // program cannot set that time back in this way.
                                  const auto stamp = fs::last_write_time(file);
                                  WriteText(file, content);
                                  fs::last_write_time(file, stamp);
                              }},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The owner made the file read-only: a save must not replace it by a rename and claim success.
TEST_F(OptionsFiles, ReadOnlyFileIsNotReplaced) {
    const std::string content = R"({"Software\\Vandrek": {"Bemessung": 1}})";
    WriteText(user_, content);
    // Nobody may write any more, but everyone may read, so the read at the end must still succeed.
    fs::permissions(user_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A rename only needs write permission for the folder, so the system would let it through. The
    // store has to look at the file's own mode to refuse.
    EXPECT_FALSE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 2, "Bemessung"));
    EXPECT_EQ(ReadBytes(user_), content);
    int v = 0;
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 1);
}

// No bytes at all is not valid JSON, yet it holds no options that could be lost. It therefore
// counts as an empty store that accepts writes, unlike the damaged files above.
TEST_F(OptionsFiles, EmptyFileIsAnEmptyStore) {
    WriteText(user_, "");
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));
    int v = 0;
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 1);
}

// The program and the calculation library write the same file; each write starts from what is
// on disk now, and replaces the file by a rename so a reader never sees half of it.
TEST_F(OptionsFiles, WriteStartsFromTheFileOnDiskAndReplacesItWhole) {
    // Two keys are used so that the test also notices a write that keeps its own key but drops the
    // others.
    const char* options = "Software\\Vandrek\\Options";
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, options, 500, "Streckgrenze"));
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1, "Bemessung"));

    // Another process adds a value in the meantime; the next read must see it too.
    WriteText(user_, R"({"Software\\Vandrek": {"Bemessung": 1},
                        "Software\\Vandrek\\Options": {"Streckgrenze": 500, "fy_metric": 420}})");
    int v = 0;
    // Only the other process has written this value, so the store cannot answer from what it wrote
    // itself.
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, options, v, "fy_metric"));
    EXPECT_EQ(v, 420);

    const ino_t before = InodeOf(user_);
    ASSERT_TRUE(TRegistryHelper::WriteString(HKEY_CURRENT_USER, options, "Ing. B. Beispiel", "Bearbeiter"));
    // Another inode means that a new file was moved into place. A reader that had the old file
    // open keeps the complete old content.
    EXPECT_NE(InodeOf(user_), before);

    std::string s;
    ASSERT_TRUE(TRegistryHelper::ReadString(HKEY_CURRENT_USER, options, s, "Bearbeiter"));
    EXPECT_EQ(s, "Ing. B. Beispiel");
    // Had the write started from an older copy in memory, this value from the other process would
    // now be gone.
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, options, v, "fy_metric"));
    EXPECT_EQ(v, 420);
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, options, v, "Streckgrenze"));
    EXPECT_EQ(v, 500);
    ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung"));
    EXPECT_EQ(v, 1);
    // Neither a temporary file nor any other helper file remains beside the options file.
    EXPECT_EQ(std::distance(fs::directory_iterator(user_.parent_path()), fs::directory_iterator()), 1);
}

// Each write reads the file, changes it and replaces it. Two writers that start from the same
// content would lose one of the two values, so 4 threads with 25 values each must leave all 100 in
// the file.
TEST_F(OptionsFiles, ConcurrentWritersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kValuesEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kValuesEach; ++i) {
                // Every thread uses its own names and numbers: thread 2 with i = 7 writes 2007 as
                // "V2_7". The result is not checked here, because a failed write shows up below as
                // a missing value.
                TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Test", t * 1000 + i,
                                              "V" + std::to_string(t) + "_" + std::to_string(i));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValuesEach; ++i) {
            // Never written by a thread, so it cannot be mistaken for a stored value.
            int v = -1;
            const std::string name = "V" + std::to_string(t) + "_" + std::to_string(i);
            ASSERT_TRUE(TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek\\Test", v, name))
                << name;
            EXPECT_EQ(v, t * 1000 + i);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Where the files are when nothing points at them. "<d>" stands for the test's folder.

struct TLocationCase {
    const char* name;
    // Applied in order on top of an environment from which the overrides and XDG variables have
    // been removed.
    std::vector<std::pair<const char*, const char*>> env;  // nullptr: unset
    // Created with an empty JSON object, because the choice of the machine file depends on which
    // candidates exist.
    std::vector<const char*> existingFiles;
    const char* expectedUser;
    const char* expectedMachine;
};

class DefaultLocations : public OptionsFiles, public ::testing::WithParamInterface<TLocationCase> {
  protected:
    // The rows are built before the test's folder is known, so they carry a placeholder. Each
    // occurrence is replaced, as needed for lists such as "<d>/a:<d>/b".
    std::string Expand(const char* text) const {
        std::string s = text;
        for (size_t at = s.find("<d>"); at != std::string::npos; at = s.find("<d>", at)) {
            s.replace(at, 3, dir_.string());
        }
        return s;
    }
};

// Clears the two overrides made by SetUp and whatever the surrounding environment holds, so each
// row starts from HOME alone. TearDown restores all of it.
TEST_P(DefaultLocations, FollowOverridesThenTheXdgConventions) {
    ::unsetenv("ANKORADE_USER_OPTIONS");
    ::unsetenv("ANKORADE_MACHINE_OPTIONS");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CONFIG_DIRS");
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    for (const auto& [name, value] : GetParam().env) {
        if (value) {
            ::setenv(name, Expand(value).c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    for (const char* file : GetParam().existingFiles) WriteText(Expand(file), "{}");

    // The paths are only computed and compared. Apart from the files listed in the row, none of
    // them needs to exist.
    EXPECT_EQ(TOptionsStore::DefaultUserFile(), fs::path(Expand(GetParam().expectedUser)));
    EXPECT_EQ(TOptionsStore::DefaultMachineFile(), fs::path(Expand(GetParam().expectedMachine)));
}

// An override beats the XDG variables, even where one of their folders holds a file. Of several
// config folders the first that holds the file is chosen: with the file only in b, "a:b" gives b,
// and with no file anywhere it gives a. A relative XDG_CONFIG_HOME is skipped in favour of the
// folder under HOME.
INSTANTIATE_TEST_SUITE_P(
    OptionsStore, DefaultLocations,
    ::testing::ValuesIn(std::vector<TLocationCase>{
        {"nothing_set", {}, {}, "<d>/home/.config/Ankorade/options.json", "/etc/xdg/Ankorade/options.json"},
        {"overrides_win",
         {{"ANKORADE_USER_OPTIONS", "<d>/u.json"},
          {"ANKORADE_MACHINE_OPTIONS", "<d>/m.json"},
          {"XDG_CONFIG_HOME", "<d>/cfg"},
          {"XDG_CONFIG_DIRS", "<d>/sys"}},
         {"<d>/sys/Ankorade/options.json"},
         "<d>/u.json",
         "<d>/m.json"},
        {"xdg_config_home",
         {{"XDG_CONFIG_HOME", "<d>/cfg"}},
         {},
         "<d>/cfg/Ankorade/options.json",
         "/etc/xdg/Ankorade/options.json"},
        {"relative_xdg_config_home_is_ignored",
         {{"XDG_CONFIG_HOME", "cfg"}},
         {},
         "<d>/home/.config/Ankorade/options.json",
         "/etc/xdg/Ankorade/options.json"},
        {"first_config_dir_holding_the_file",
         {{"XDG_CONFIG_DIRS", "<d>/a:<d>/b"}},
         {"<d>/b/Ankorade/options.json"},
         "<d>/home/.config/Ankorade/options.json",
         "<d>/b/Ankorade/options.json"},
        {"no_config_dir_holding_the_file",
         {{"XDG_CONFIG_DIRS", "<d>/a:<d>/b"}},
         {},
         "<d>/home/.config/Ankorade/options.json",
         "<d>/a/Ankorade/options.json"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct TSupervisorCase {
    const char* name;
    // The switch function under test. It takes no argument, so it can only see the stores through
    // the environment set by SetUp.
    bool (*query)();
    const char* valueName;
    bool byDefault;
};

class SupervisorSwitch : public OptionsFiles, public ::testing::WithParamInterface<TSupervisorCase> {};

// Asks the switch three times: with no file, with a machine value, and with a user value. Both
// stored values are the opposite of the default, so any influence shows in the answer.
TEST_P(SupervisorSwitch, DefaultUntilTheUserSetsIt) {
    const TSupervisorCase& c = GetParam();
    EXPECT_EQ(c.query(), c.byDefault);

    // A machine-wide value does not count: the switches are the user's.
    WriteText(machine_, std::string(R"({"Software\\Vandrek\\Supervisor": {")") + c.valueName +
                            "\": " + (c.byDefault ? "0" : "1") + "}}");
    EXPECT_EQ(c.query(), c.byDefault);

    // Creates the user file, so the last query must find the new value at once, without a restart.
    ASSERT_TRUE(TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", !c.byDefault,
                                           c.valueName));
    EXPECT_EQ(c.query(), !c.byDefault);
}

// ReinitValues is the one switch that is on by default. It makes the test run in the other
// direction, writing false and expecting false.
INSTANTIATE_TEST_SUITE_P(OptionsStore, SupervisorSwitch,
                         ::testing::ValuesIn(std::vector<TSupervisorCase>{
                             {"Rails", &IsSupervisorRails, "Rails", false},
                             {"RTFExport", &IsSupervisorRTFExport, "RTFExport", false},
                             {"FireResistance", &IsSupervisorFireResistance, "FireResistance", false},
                             {"Seismic", &IsSupervisorSeismic, "Seismic", false},
                             {"ReinitValues", &IsSupervisorReinitValues, "ReinitValues", true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct TInstallDirCase {
    const char* name;
    // The two texts are written as they stand. With both null, neither file exists and the query
    // must cope with that.
    const char* machineJson;  // nullptr: no file
    const char* userJson;
    // Selects which of the two functions is asked, and thereby which key is read.
    std::string (*query)();
    const char* expected;
};

class InstallDir : public OptionsFiles, public ::testing::WithParamInterface<TInstallDirCase> {};

// The machine file is preferred here, unlike for the supervisor switches, which ignore it.
TEST_P(InstallDir, MachineWideFirstThenUserWithTrailingSlash) {
    if (GetParam().machineJson) WriteText(machine_, GetParam().machineJson);
    if (GetParam().userJson) WriteText(user_, GetParam().userJson);
    EXPECT_EQ(GetParam().query(), GetParam().expected);
}

// A slash is added only where it is missing, so "/opt/ankorade" and "/opt/ankorade/" give the same
// result. With nothing stored the answer stays empty and does not become "/", which would name the
// root folder. The last two rows show that GetInstallDirKPZ reads its own key and does not fall
// back to the general one.
INSTANTIATE_TEST_SUITE_P(
    OptionsStore, InstallDir,
    ::testing::ValuesIn(std::vector<TInstallDirCase>{
        {"only_per_user", nullptr, R"({"Software\\Vandrek": {"InstallDir": "/opt/ankorade"}})",
         &GetInstallDir, "/opt/ankorade/"},
        {"machine_wide_wins", R"({"Software\\Vandrek": {"InstallDir": "/srv/a"}})",
         R"({"Software\\Vandrek": {"InstallDir": "/opt/b"}})", &GetInstallDir, "/srv/a/"},
        {"trailing_slash_not_doubled", nullptr, R"({"Software\\Vandrek": {"InstallDir": "/opt/ankorade/"}})",
         &GetInstallDir, "/opt/ankorade/"},
        {"neither", nullptr, nullptr, &GetInstallDir, ""},
        {"kpz_reads_its_own_key", nullptr,
         R"({"Software\\Vandrek": {"InstallDir": "/opt/a"}, "Software\\Vandrek\\KPZ": {"InstallDir": "/opt/kpz"}})",
         &GetInstallDirKPZ, "/opt/kpz/"},
        {"kpz_absent", nullptr, R"({"Software\\Vandrek": {"InstallDir": "/opt/a"}})", &GetInstallDirKPZ, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace options_store_test
