/*
 * Checks the text of a generated Pascal constants unit from the single line up to the file on
 * disk. Padding and line format are pinned first with literal strings; the whole-unit test then
 * builds its expected lines with that same ConstantLine, so it proves order and framing rather
 * than padding. The last test writes through WriteConstFile and reads raw bytes back, since the
 * encoding shows only there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ConstFile.h"
#include "ScopedTempFolder.h"

namespace const_file_test {

using namespace drukkor;

namespace {

TEST(ConstFile, ASubReportLineByteByByte) {
    // Two spaces, the 19 characters of the name, 22 spaces, then the value.
    EXPECT_EQ(ConstantLine("Common_SubReport_H1", "SubReport_H1"),
              "  Common_SubReport_H1" + std::string(22, ' ') + " = 'SubReport_H1';");
}

// Shorter names are filled to 41 characters after the two-space indent, so 39 gets two spaces.
// From 40 on nothing is added, which makes the 40-character result one column narrower than the
// 39-character one.
TEST(ConstFile, NamesOfFortyCharactersOrMoreAreNotPadded) {
    const std::string forty(40, 'K');
    EXPECT_EQ(PadConstantName(std::string(39, 'K')), "  " + std::string(39, 'K') + "  ");
    EXPECT_EQ(PadConstantName(forty), "  " + forty);
    EXPECT_EQ(ConstantLine(forty + "_Label1", "Label1"), "  " + forty + "_Label1 = 'Label1';");
}

TEST(ConstFile, GroupsInTheirOrderEachSortedWithoutRegardToCase) {
    // The subReport_H1 and SubReport_H2 pair proves the sorting: by byte value the capital S would
    // put H2 first. The unit name is the path's file name without folder and extension.
    const std::string text = BuildConstFileText("/some/dir/uConstCommon.pas", "Common",
                                                {{"memoB", TConstGroup::Text},
                                                 {"SubReport_H2", TConstGroup::SubReport},
                                                 {"Image1", TConstGroup::Other},
                                                 {"LabelA", TConstGroup::Text},
                                                 {"subReport_H1", TConstGroup::SubReport},
                                                 {"DBText1", TConstGroup::DbText}});
    auto line = [](const std::string& name, const std::string& value) {
        return ConstantLine(name, value) + "\r\n";
    };
    const std::string expected =
        "unit uConstCommon;\r\n"
        "\r\n"
        "//\r\n"
        "// Konstanten für Komponentennamen aus der Print DLL (Modul = Common)\r\n"
        "//\r\n"
        "\r\n"
        "interface\r\n"
        "\r\n"
        "const\r\n"
        "\r\n" +
        line("Module_Common", "Common") + "\r\n" + "\t// SubReports\r\n" +
        line("Common_subReport_H1", "subReport_H1") + line("Common_SubReport_H2", "SubReport_H2") + "\r\n" +
        "\t// Textkomponenten\r\n" + line("Common_LabelA", "LabelA") + line("Common_memoB", "memoB") +
        "\r\n" + "\t// DB Textkomponenten\r\n" + line("Common_DBText1", "DBText1") + "\r\n" +
        "\t// Andere Komponenten\r\n" + line("Common_Image1", "Image1") + "\r\n" +
        "implementation\r\n\r\nend.\r\n";
    EXPECT_EQ(text, expected);
}

TEST(ConstFile, WrittenInCodePage1252ReplacingAnOlderFile) {
    const TScopedTempFolder folder("ankorade-constfile");
    const std::filesystem::path path = folder / "drukkor-constfile-test.pas";
    {
        // The inner block closes this stream, so the old text is on disk before WriteConstFile
        // runs.
        std::ofstream old(path, std::ios::binary);
        old << "an older, longer file that must be gone afterwards...................................";
    }
    // An assertion that stops the test, because on an empty file the size minus 6 below would wrap
    // around and substr would throw.
    ASSERT_TRUE(WriteConstFile(path.string(), "KPZ", {}));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so new text appended
    // to the old would fail here.
    EXPECT_EQ(bytes.rfind("unit drukkor-constfile-test;\r\n", 0), 0u);
    EXPECT_NE(bytes.find("Konstanten f\xFCr Komponentennamen"), std::string::npos);  // ü as one byte
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "end.\r\n");

    EXPECT_FALSE(WriteConstFile("/nonexistent-folder/x.pas", "KPZ", {}));
}

}  // namespace

}  // namespace const_file_test
