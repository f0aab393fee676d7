/*
 * Checks the wording a finished run gives the user, without loading a calculation library or
 * running a calculation. Each table row becomes one test: its code and origin go into an otherwise
 * untouched outcome, and the resulting message is compared with the row's British text. The texts
 * come from a provider shared by the whole suite, bound before its first case and unbound after
 * its last.
 */
#include <gtest/gtest.h>

#include "CalcDriverTextsTestSupport.h"
#include "CalcHandover.h"
#include "CalcMessages.h"

namespace calc_messages_test {

namespace {

struct MessageCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int32_t code;
    // Part of the key, since the same number can mean different things: 7 from the driver is the
    // calculation library, 7 from the library is the bracket library.
    TCalcCodeOrigin origin;
    // The whole text including its prefix; empty where the user is to see nothing.
    const char* message;  // British
};

// GoogleTest prints the parameter of a failing case through this; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

class CalcMessages : public WithBritishTexts<testing::TestWithParam<MessageCase>> {};

TEST_P(CalcMessages, NameTheReason) {
    TCalcOutcome outcome;
    outcome.code = GetParam().code;
    outcome.origin = GetParam().origin;
    EXPECT_EQ(CalcErrorMessage(outcome), GetParam().message);
}

// The cancel code is silent only when it comes from the driver; from the library it falls through
// to the bare number, -2, just as 4711 and -7 do.
INSTANTIATE_TEST_SUITE_P(
    Codes, CalcMessages,
    testing::Values(
        MessageCase{"success_says_nothing", 0, TCalcCodeOrigin::Library, ""},
        MessageCase{"rails_catalogue_missing", 1, TCalcCodeOrigin::Library,
                    "Error during calculation: The data base VRAILS.db could not be found."},
        MessageCase{"channel_library_not_loaded", 7, TCalcCodeOrigin::Driver,
                    "Error during calculation: The calculation library could not be found."},
        MessageCase{"bracket_library_not_loaded", 7, TCalcCodeOrigin::Library,
                    "Error during calculation: The bracket calculation library could not be loaded."},
        MessageCase{
            "channel_library_damaged", 30, TCalcCodeOrigin::Driver,
            "Error during calculation: The channel calculation library libProfilon.so is damaged (cut "
            "short, altered or not built for this computer) and was not loaded. Please reinstall the "
            "program."},
        MessageCase{
            "bracket_library_damaged", 30, TCalcCodeOrigin::Library,
            "Error during calculation: The bracket calculation library libKonsolix.so is damaged (cut "
            "short, altered or not built for this computer) and was not loaded. Please reinstall the "
            "program."},
        MessageCase{
            "channel_library_without_checksum", kCalcCodeLibraryUnchecked, TCalcCodeOrigin::Driver,
            "Error during calculation: The channel calculation library libProfilon.so was not loaded: its "
            "checksum file libProfilon.so.sha256 is missing, so the library cannot be checked. Please "
            "reinstall the program."},
        MessageCase{
            "bracket_library_without_checksum", ANK_PROFILON_BRACKET_LIBRARY_UNCHECKED,
            TCalcCodeOrigin::Library,
            "Error during calculation: The bracket calculation library libKonsolix.so was not loaded: its "
            "checksum file libKonsolix.so.sha256 is missing, so the library cannot be checked. Please "
            "reinstall the program."},
        MessageCase{"code_without_reason_shows_its_number", 4711, TCalcCodeOrigin::Library,
                    "Error during calculation: 4711"},
        MessageCase{"negative_code_without_reason", -7, TCalcCodeOrigin::Library,
                    "Error during calculation: -7"},
        MessageCase{"cancelled_by_the_user_says_nothing", kCalcCodeCancelled, TCalcCodeOrigin::Driver, ""},
        MessageCase{"library_code_like_the_cancel_code_is_an_error", kCalcCodeCancelled,
                    TCalcCodeOrigin::Library, "Error during calculation: -2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace calc_messages_test
