#include <gtest/gtest.h>

#include "Rtf.h"

namespace rtf_test {

namespace {

const std::u16string kHeader =
    u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Liberation "
    u"Sans;}}"
    u"\\fs20\\f0 ";
const std::u16string kChineseHeader =
    u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\fs20\\f0 ";

struct EscapeCase {
    const char* name;
    std::u16string text;
    std::u16string escaped;
};

class UnicodeEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(UnicodeEscapeTest, EscapesUnitsAbove127AsSigned16Bit) {
    TRTF rtf;
    EXPECT_EQ(rtf.UnicodeText(GetParam().text, 20), kHeader + GetParam().escaped + u"}");
}

INSTANTIATE_TEST_SUITE_P(
    Characters, UnicodeEscapeTest,
    ::testing::Values(EscapeCase{"del_copied", u"\u007F", u"\u007F"},
                      EscapeCase{"first_escaped_128", u"\u0080", u"\\uc1\\u128?"},
                      EscapeCase{"middle_dot_of_Point", TRTF::Point(), u" \\uc1\\u183? "},
                      EscapeCase{"greek_gamma_947", u"\u03B3", u"\\uc1\\u947?"},
                      EscapeCase{"cjk_8BA1_negative", u"\u8BA1", u"\\uc1\\u-29791?"},
                      EscapeCase{"greek_beta_946", u"\u03B2", u"\\uc1\\u946?"},
                      EscapeCase{"surrogates_each_alone", u"\U0001D400", u"\\uc1\\u-10187?\\uc1\\u-9216?"},
                      EscapeCase{"control_words_kept", u"{\\b N}\\par ", u"{\\b N}\\par "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rtf, EmptyDocumentIsHeaderAndClosingBrace) {
    TRTF rtf;
    EXPECT_EQ(rtf.UnicodeText(u"", 20), kHeader + u"}");
}

TEST(Rtf, FontSizeReplacesOnlyTheHeadersSize) {
    TRTF rtf;
    const std::u16string small = rtf.UnicodeText(u"a\\fs20 b", 13);
    const std::u16string header = small.substr(0, small.find(u"\\f0 ") + 4);
    EXPECT_NE(header.find(u"\\fs13\\f0 "), std::u16string::npos);
    EXPECT_EQ(header.find(u"\\fs20"), std::u16string::npos);
    EXPECT_NE(small.find(u"a\\fs20 b}"), std::u16string::npos) << "the text's own size stays";
}

TEST(Rtf, FragmentsNestWithoutEscaping) {
    EXPECT_EQ(TRTF::SubSuper(u"k", u"0"), u"{\\sub\\dn5 k}{\\super\\up5 0}");
    EXPECT_EQ(TRTF::SuperSub(u"0", u"k"), u"{\\super\\up5 0}{\\sub\\dn5 k}");
    EXPECT_EQ(TRTF::Bold(TRTF::Sub(u"Rd,s")), u"{\\b {\\sub\\dn5 Rd,s}}");
    EXPECT_EQ(TRTF::Italic(u"x"), u"{\\i x}");
    EXPECT_EQ(TRTF::Center(u"a" + TRTF::LineBreak() + u"b"), u"\\qc{a\\par b}");
    EXPECT_EQ(TRTF::Right(u"r") + TRTF::Tab(), u"\\qr{r}\\tab ");
    EXPECT_EQ(TRTF::ColorText(u"x", 255, 0, 7),
              u"{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue7;}\\cf2 x\\cf1 ");
}

TEST(Rtf, TextCopiesEverythingUnescaped) {
    TRTF rtf;
    EXPECT_EQ(rtf.Text(u"\u03B3 {x}"), kHeader + u"\u03B3 {x}}");
}

TEST(Rtf, LanguageSwitchesOnlyTheFontTable) {
    TRTF rtf;
    EXPECT_EQ(rtf.Header(), kHeader);
    rtf.SetLanguage(ltChn);
    EXPECT_EQ(rtf.Header(), kChineseHeader);
    EXPECT_EQ(rtf.UnicodeText(u"\u8BA1", 13),
              u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil"
              u"\\fcharset134 SimSun;}}\\fs13\\f0 \\uc1\\u-29791?}");
    rtf.SetLanguage(ltNone);
    EXPECT_EQ(rtf.Header(), kHeader);
}

TEST(Rtf, LiteralEscapesSyntaxCharactersOnly) {
    // A project address such as "Hall {B}\North" must print as written, not open groups.
    EXPECT_EQ(TRTF::Literal(u"Hall {B}\\North \u00E4"), u"Hall \\{B\\}\\\\North \u00E4");
    EXPECT_EQ(TRTF::Bold(TRTF::Literal(u"}")), u"{\\b \\}}");
}

TEST(Rtf, Utf8RoundTrip) {
    const std::string text = "\xCE\xB3 \xE8\xAE\xA1 \xF0\x9D\x90\x80 a";
    EXPECT_EQ(Utf8(Utf16(text)), text);
    EXPECT_EQ(Utf16("\xC3"), u"\uFFFD") << "a cut sequence";
}

}  // namespace

}  // namespace rtf_test
