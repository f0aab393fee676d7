/*
 * Builds a small drawing, turns it into DXF text with ToDxf and reads that text back, so the
 * checks look at the finished file. OneOfEach makes the drawing, Groups cuts the text into pairs,
 * and ValuesAfter picks one code out of one entity type. The tests cover handles, section order,
 * number format, encoding and the splitting of long texts. The last one calls Check alone and
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "DxfWriter.h"

namespace dxf_writer_test {

namespace {

// The file as (code, value) pairs.
std::vector<std::pair<int, std::string>> Groups(const std::string& file) {
    // Lines are taken in twos, so a missing or extra line shifts all later pairs; stoi throws on a
    // code line that does not start with a number, which fails the test. getline cuts at the line
    // feed only and leaves the carriage return to be removed here.
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(file);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!code.empty() && code.back() == '\r') code.pop_back();
        if (!value.empty() && value.back() == '\r') value.pop_back();
        out.emplace_back(std::stoi(code), value);
    }
    return out;
}

// The values of every group with the code that directly follows "0 <type>" entities' group of
// that code, in file order.
std::vector<std::string> ValuesAfter(const std::string& file, const std::string& type, int code) {
    std::vector<std::string> out;
    // Set anew by each group 0, so values from several entities of one type run together in one
    // list, and a group 0 of another type ends the collecting.
    bool inside = false;
    for (const auto& [c, v] : Groups(file)) {
        if (c == 0)
            inside = v == type;
        else if (inside && c == code)
            out.push_back(v);
    }
    return out;
}

// Each returned reference is filled before the next Add call, so nothing here depends on it
// staying valid after one. The text keeps its default layer.
TDxfDrawing OneOfEach(const std::string& text) {
    TDxfDrawing d;
    d.AddLayer("L", 2);
    TDxfLwPolyline& p = d.AddLightWeightPolyline({{0, 0}, {10.5, 0}, {10.5, 4}});
    p.Layer = "L";
    p.Bulges = {0, 0.25, 0};
    p.Thickness = 1000;
    p.Closed = true;
    TDxfPolygonMesh& m = d.AddPolygonMesh(2, 2);
    m.Layer = "L";
    m.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.125}};
    TDxfMText& t = d.AddMText({0, -10, 0}, 0, text);
    t.Height = 5;
    return d;
}

TEST(DxfWriter, HandlesAreUniqueOwnersExistAndTheSeedLiesBeyondThem) {
    const std::string file = OneOfEach("x").ToDxf(TDxfRelease::R2000);
    std::set<std::string> handles;
    std::vector<std::string> owners;
    unsigned long highest = 0;
    bool header = true;  // the header's group 5 is the seed, not a handle
    for (const auto& [c, v] : Groups(file)) {
        if (c == 0 && v == "ENDSEC") header = false;
        // DIMSTYLE records carry their handle in group 105 instead of 5.
        if (!header && (c == 5 || c == 105)) {
            EXPECT_TRUE(handles.insert(v).second) << "handle " << v << " twice";
            // Handles are hexadecimal: "1F" is 31, and compared as strings "9" would beat "10".
            highest = std::max(highest, std::stoul(v, nullptr, 16));
        }
        if (c == 330 && v != "0") owners.push_back(v);
    }
    // Checked after the loop because an owner may stand later in the file than what it owns.
    for (const std::string& o : owners) EXPECT_TRUE(handles.count(o)) << "owner " << o << " missing";
    const auto seed = ValuesAfter(file, "SECTION", 5);  // $HANDSEED is the header's only group 5
    ASSERT_EQ(seed.size(), 1u);
    EXPECT_GT(std::stoul(seed[0], nullptr, 16), highest);
}

TEST(DxfWriter, SectionsAndTablesComeInTheOrderReadersExpect) {
    const std::string file = OneOfEach("x").ToDxf(TDxfRelease::R2004);
    std::vector<std::string> sections, tables;
    const auto groups = Groups(file);
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i] == std::pair<int, std::string>{0, "SECTION"}) sections.push_back(groups[i + 1].second);
        if (groups[i] == std::pair<int, std::string>{0, "TABLE"}) tables.push_back(groups[i + 1].second);
    }
    EXPECT_EQ(sections,
              (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_EQ(tables, (std::vector<std::string>{"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID",
                                                "DIMSTYLE", "BLOCK_RECORD"}));
    EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));
    // Every entity carries its subclass markers.
    EXPECT_EQ(ValuesAfter(file, "LWPOLYLINE", 100), (std::vector<std::string>{"AcDbEntity", "AcDbPolyline"}));
    EXPECT_EQ(ValuesAfter(file, "MTEXT", 100), (std::vector<std::string>{"AcDbEntity", "AcDbMText"}));
    EXPECT_EQ(ValuesAfter(file, "VERTEX", 100).size(), 4u * 3u);
    // 16 is the polygon mesh flag; without 1 or 32 the mesh is open in both directions. Flags of
    // the vertices are not picked up, as each vertex starts with its own group 0.
    EXPECT_EQ(ValuesAfter(file, "POLYLINE", 70), (std::vector<std::string>{"16"}));
}

TEST(DxfWriter, NumbersAreWrittenWithAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, since a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed; a comma locale
    const std::string file = OneOfEach("x").ToDxf(TDxfRelease::R2000);
    // The locale is process-wide; left in place, it would carry over into the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(ValuesAfter(file, "LWPOLYLINE", 10), (std::vector<std::string>{"0.0", "10.5", "10.5"}));
    // Of the bulges 0, 0.25 and 0 only the middle one is expected: zeros are left out.
    EXPECT_EQ(ValuesAfter(file, "LWPOLYLINE", 42), (std::vector<std::string>{"0.25"}));
    EXPECT_EQ(ValuesAfter(file, "LWPOLYLINE", 39), (std::vector<std::string>{"1000.0"}));
    EXPECT_EQ(ValuesAfter(file, "LWPOLYLINE", 70), (std::vector<std::string>{"1"}));
}

struct EncodingCase {
    const char* name;
    TDxfRelease release;
    std::string text;      // UTF-8
    std::string expected;  // the bytes of group 1
};

std::ostream& operator<<(std::ostream& os, const EncodingCase& c) { return os << c.name; }

class DxfTextEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DxfTextEncoding, TextsAreWrittenInTheReleasesEncoding) {
    const EncodingCase& c = GetParam();
    const auto values = ValuesAfter(OneOfEach(c.text).ToDxf(c.release), "MTEXT", 1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], c.expected);
}

// Code page 1252 has the en dash as byte 96 but no U+2264, which therefore becomes an escape up to
// R2004 and stays UTF-8 in R2007. Backslash and braces are MTEXT codes, so plain ones need a
// backslash in front. CR and LF each turn into one blank, which keeps the value on its line.
INSTANTIATE_TEST_SUITE_P(
    Releases, DxfTextEncoding,
    ::testing::Values(
        EncodingCase{"R2000_code_page_1252", TDxfRelease::R2000, "VC\u00AE \u00D8 \u2013",
                     "VC\xAE \xD8 \x96"},
        EncodingCase{"R2004_escapes_what_1252_lacks", TDxfRelease::R2004, "a \u2264 b \u03B3",
                     "a \\U+2264 b \\U+03B3"},
        EncodingCase{"R2007_UTF_8", TDxfRelease::R2007, "VC\u00AE \u2264 \u03B3", "VC\u00AE \u2264 \u03B3"},
        EncodingCase{"MTEXT_codes_are_escaped", TDxfRelease::R2007, "a\\P{b}", "a\\\\P\\{b\\}"},
        EncodingCase{"a_line_break_cannot_split_the_value", TDxfRelease::R2000, "a\r\nb", "a  b"},
        EncodingCase{"broken_UTF_8_becomes_a_replacement", TDxfRelease::R2000, "a\xC3", "a\\U+FFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfWriter, LongTextsGoInChunksThatNeverSplitACharacter) {
    std::string text;
    // 200 rounds of 5 bytes make 1000, far over the 250 bytes allowed in one chunk.
    for (int i = 0; i < 200; ++i) text += "\u00E9\u2264";  // 2 + 3 bytes in UTF-8
    const std::string file = OneOfEach(text).ToDxf(TDxfRelease::R2007);
    const auto chunks = ValuesAfter(file, "MTEXT", 3);
    const auto last = ValuesAfter(file, "MTEXT", 1);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(last.size(), 1u);
    std::string joined;
    for (const std::string& c : chunks) {
        EXPECT_LE(c.size(), 250u);
        joined += c;
    }
    joined += last[0];
    EXPECT_EQ(joined, text);
}

TEST(DxfWriter, TheCheckRefusesWhatCannotBeWritten) {
    // Each call starts from a fresh drawing that passes Check and changes it in one place, so a
    // message can only come from that change. An empty string means the drawing can be written.
    auto bad = [](auto change) {
        TDxfDrawing d = OneOfEach("x");
        change(d);
        return d.Check();
    };
    EXPECT_EQ(OneOfEach("x").Check(), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddLightWeightPolyline({{0, std::nan("")}}).Layer = "L"; }), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddLightWeightPolyline({{0, 0}}).Layer = "missing"; }), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddPolygonMesh(1, 5); }), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddPolygonMesh(2, 2).Vertices.pop_back(); }), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddMText({0, 0, 0}, 0, "x").Normal = TPoint3D{0, 0, 0}; }), "");
    EXPECT_NE(bad([](TDxfDrawing& d) { d.AddLayer("C", 0); }), "");
}

}  // namespace

}  // namespace dxf_writer_test
