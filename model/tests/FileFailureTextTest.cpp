// The reason a failed write gives the user, from the errno of the atomic write.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "FileFailureText.h"
#include "TextProvider.h"

namespace file_failure_text_test {

namespace {

class IdTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override { return "text " + std::to_string(id); }
};

struct WriteErrorCase {
    const char* name;
    int error;
    const char* reason;
};

class WriteErrorReasonTest : public testing::TestWithParam<WriteErrorCase> {
  protected:
    void SetUp() override { SetTextProvider(&texts_); }
    // Clearing the pointer here, before texts_ is destroyed with the fixture, keeps later tests
    // from reading through a dangling provider.
    void TearDown() override { SetTextProvider(nullptr); }
    IdTexts texts_;
};

TEST_P(WriteErrorReasonTest, NamesWhyTheFileWasNotWritten) {
    EXPECT_EQ(WriteErrorReason(GetParam().error), GetParam().reason);
}

// ENOSPC and EDQUOT share one text, as do EACCES, EPERM and EROFS. Errno 0 gets the same text as
// EIO, so a failure that left no errno still has a reason. The row name goes into the test name
// unchanged, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Errnos, WriteErrorReasonTest,
    testing::Values(WriteErrorCase{"disk_full", ENOSPC, "text 29001215"},
                    WriteErrorCase{"quota_exceeded", EDQUOT, "text 29001215"},
                    WriteErrorCase{"no_permission", EACCES, "text 29001218"},
                    WriteErrorCase{"not_permitted", EPERM, "text 29001218"},
                    WriteErrorCase{"read_only_file_system", EROFS, "text 29001218"},
                    WriteErrorCase{"name_too_long", ENAMETOOLONG, "text 29001217"},
                    WriteErrorCase{"folder_missing", ENOENT, "text 29001220"},
                    WriteErrorCase{"input_output_error", EIO, "text 29001214"},
                    WriteErrorCase{"no_errno", 0, "text 29001214"}),
    [](const auto& info) { return std::string(info.param.name); });

// A message names a position by its name, or by its place where the name cannot serve: never by a
// blank, a broken line, or what damage left in the name.
struct PositionNameCase {
    const char* name;
    const char* stored;
    // When false, even a readable name such as "A-1" is replaced by the fallback text.
    bool asSaved;
    const char* named;
};

class PositionInMessageTest : public testing::TestWithParam<PositionNameCase> {
  protected:
    void SetUp() override { SetTextProvider(&texts_); }
    void TearDown() override { SetTextProvider(nullptr); }
    IdTexts texts_;
};

TEST_P(PositionInMessageTest, NamesThePositionOrItsPlace) {
    EXPECT_EQ(PositionInMessage(GetParam().stored, 2, GetParam().asSaved), GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(Names, PositionInMessageTest,
                         testing::Values(PositionNameCase{"named", "A-1", true, "A-1"},
                                         PositionNameCase{"empty", "", true, "text 29003400"},
                                         PositionNameCase{"not_as_saved", "A-1", false, "text 29003400"},
                                         PositionNameCase{"line_break", "A-\n1", true, "text 29003400"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace file_failure_text_test
