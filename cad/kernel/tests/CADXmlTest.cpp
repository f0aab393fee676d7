/*
 * Checks the helpers that store values as XML elements, where the element name gives the type and
 * the attributes give name and value. It starts with single values, then moves to face lists,
 * vertices and vertex lists built from them, and ends with loading documents from disk. Writers
 * append to a parent node, and their result is compared as text or handed straight to the matching
 * reader. Much of the checking concerns bad input: whether a reader falls back to a default,
 * clears its target or leaves it alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CADXml.h"
#include "Point3DList.h"

namespace cad_xml_test {

using namespace CADUtilities;

namespace {

// Raw format prints without indentation or line breaks, so a test can compare a whole subtree with
// one string literal.
std::string Xml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Loading replaces the document's whole tree, so a node from an earlier call on the same document
// is invalid after the next one. Finish with one node before parsing another.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return doc.document_element();
}

// One literal pins element order, attribute order and number format together. The true flag is
// written as 1, the ampersand is escaped, and the point carries only y because its x and z are
// zero.
TEST(CADXml, ValueElementsAsWritten) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    IntToXML(-5, root, "n");
    BoolToXML(true, root, "b");
    FloatToXML(root, "f", 0.5);
    StrToXML("A&B", root, "s");
    Point3DToXML({0, 2.5, 0}, root, "p");
    IntToXML(1, root, "");  // an empty name is not written
    EXPECT_EQ(
        "<root><int name=\"n\" value=\"-5\"/><bool name=\"b\" value=\"1\"/><float name=\"f\" value=\"0.5\"/>"
        "<str name=\"s\" value=\"A&amp;B\"/><point3d name=\"p\" y=\"2.5\"/><int value=\"1\"/></root>",
        Xml(root));
}

struct ReadCase {
    std::string name;
    bool floatReader;  // FloatFromXML, else IntFromXML
    const char* xml;
    // A double holds the integer results exactly too, so one field serves both readers.
    double expected;
};

class ValueReadTest : public testing::TestWithParam<ReadCase> {};

// Every reader takes -1 as its default here.
TEST_P(ValueReadTest, ReadsOrFallsBack) {
    pugi::xml_document doc;
    const pugi::xml_node node = Parse(doc, GetParam().xml);
    // The conditional widens the int result to double, and the comparison is exact, without
    // tolerance.
    EXPECT_EQ(GetParam().expected, GetParam().floatReader ? FloatFromXML(node, -1.0) : IntFromXML(node, -1));
}

// A wrong element type, a missing value and text that is only partly a number must all give the
// default. "4x" therefore reads as -1 and not as 4, and "0,5" is not cut down to 0.
INSTANTIATE_TEST_SUITE_P(Cases, ValueReadTest,
                         testing::Values(ReadCase{"int_value", false, "<int name=\"a\" value=\"42\"/>", 42},
                                         ReadCase{"int_on_float_element", false, "<float value=\"42\"/>", -1},
                                         ReadCase{"int_without_value", false, "<int name=\"a\"/>", -1},
                                         ReadCase{"int_not_a_number", false, "<int value=\"4x\"/>", -1},
                                         ReadCase{"float_value", true, "<float value=\"1E-6\"/>", 1e-6},
                                         ReadCase{"float_with_comma", true, "<float value=\"0,5\"/>", -1},
                                         ReadCase{"float_on_int_element", true, "<int value=\"3\"/>", -1}),
                         [](const auto& info) { return info.param.name; });

TEST(CADXml, BoolStrAndPointReaders) {
    pugi::xml_document doc;
    // Each default is the opposite of the result a recognised value would give, or of what unknown
    // text gives. "true" with default true still reads false, so unknown text means false, while
    // only the missing attribute on the third element yields the default.
    EXPECT_TRUE(BoolFromXML(Parse(doc, "<bool value=\"Wahr\"/>"), false));
    EXPECT_FALSE(BoolFromXML(Parse(doc, "<bool value=\"true\"/>"), true));  // letter case counts
    EXPECT_TRUE(BoolFromXML(Parse(doc, "<bool/>"), true));
    std::string s = "old";
    StrFromXML(Parse(doc, "<int value=\"x\"/>"), "dflt", s);
    EXPECT_EQ("dflt", s);
    StrFromXML(Parse(doc, "<str value=\"x\"/>"), "dflt", s);
    EXPECT_EQ("x", s);
    TPoint3D p{9, 9, 9};
    // The nines show that the reader overwrites every coordinate: the missing y and the unreadable
    // z both become 0 instead of keeping 9.
    Point3DFromXML(Parse(doc, "<point3d x=\"1.5\" z=\"oops\"/>"), p);
    EXPECT_EQ(1.5, p.x);
    EXPECT_EQ(0.0, p.y);
    EXPECT_EQ(0.0, p.z);
    // A wrong element type also resets the point, since x was 1.5 just before.
    Point3DFromXML(Parse(doc, "<float x=\"1\"/>"), p);
    EXPECT_EQ(0.0, p.x);
}

TEST(CADXml, NamesAndEntityKinds) {
    pugi::xml_document doc;
    pugi::xml_node entity = doc.append_child("entity");
    pugi::xml_node other = doc.append_child("int");
    std::string name = "stale";
    // A failed lookup still clears the output string, so callers cannot carry on with the previous
    // name.
    EXPECT_FALSE(GetXMLName(entity, name));
    EXPECT_EQ("", name);
    SetXMLName(entity, "E1");
    EXPECT_TRUE(GetXMLName(entity, name));
    EXPECT_EQ("E1", name);
    SetXMLEntityKind(entity, 12);
    // The kind belongs to entity elements: for the int element the getter reports failure even
    // after this call.
    SetXMLEntityKind(other, 12);
    int kind = 0;
    EXPECT_TRUE(GetXMLEntityKind(entity, kind));
    EXPECT_EQ(12, kind);
    EXPECT_FALSE(GetXMLEntityKind(other, kind));
    EXPECT_FALSE(GetXMLName(pugi::xml_node(), name));
}

TEST(CADXml, FaceLists) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    const TFaceList faces{{{1, 2, 3, 4}}, {{-5, 6, 7, 0}}};
    TFaceList read;
    ASSERT_TRUE(FaceListFromXML(FaceListToXML(faces, root, "faces"), read));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(faces[1].nf, read[1].nf);

    // The list still holds two faces here, and the size of 3 shows that reading replaces them.
    // Each child counts as a face whatever its element name, nf2 fills index 1, and absent corners
    // stay 0.
    ASSERT_TRUE(FaceListFromXML(
        Parse(doc, "<facelist><polyface><nf2>8</nf2></polyface><other/><polyface/></facelist>"), read));
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ((std::array<int32_t, 4>{0, 8, 0, 0}), read[0].nf);
    EXPECT_EQ((std::array<int32_t, 4>{0, 0, 0, 0}), read[1].nf);
    // One corner that is not an integer fails the whole read and leaves the list empty.
    EXPECT_FALSE(
        FaceListFromXML(Parse(doc, "<facelist><polyface><nf1>1.5</nf1></polyface></facelist>"), read));
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(FaceListFromXML(Parse(doc, "<str/>"), read));
    EXPECT_TRUE(read.empty());
}

// Fields at zero produce no child elements, and an empty name produces no attribute, so nothing
// remains but the bare tag.
TEST(CADXml, ZeroVertexIsAnEmptyElementAndReadsBackUnchanged) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    const pugi::xml_node node = QZVertexToXML(TQZVertex(), root, "");
    EXPECT_EQ("<qzvertex/>", Xml(node));
    TQZVertex read;
    EXPECT_TRUE(QZVertexFromXML(read, node));
    EXPECT_EQ(0.0, read.FExtrusion.z);
}

TEST(CADXml, TinyPointIsNotWrittenAndReadsAsZero) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    TQZVertex v;
    v.FP = {1e-11, 0, 0};
    const pugi::xml_node node = QZVertexToXML(v, root, "");
    EXPECT_FALSE(node.find_child_by_attribute("name", "FP"));
    TQZVertex read;
    // Fives mark the field as untouched; a zero start could not tell "kept" from "read as zero".
    read.FP = {5, 5, 5};
    QZVertexFromXML(read, node);
    EXPECT_EQ(5.0, read.FP.x);  // absent child: the field keeps its value
    TQZVertex fresh;
    QZVertexFromXML(fresh, node);
    EXPECT_EQ(0.0, fresh.FP.x);
}

TEST(CADXml, VertexChildrenInOrderAndReaderRules) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    TQZVertex v;
    v.FHandle = "H";
    v.FFlag74 = 3;
    v.FBulge = -0.25;
    v.FP = {1, 0, 0};
    v.FExtrusion = {0, 0, 1};
    EXPECT_EQ(
        "<qzvertex name=\"v\"><str name=\"FHandle\" value=\"H\"/><int name=\"FFlag74\" value=\"3\"/>"
        "<float name=\"FBulge\" value=\"-0.25\"/><point3d name=\"FP\" x=\"1\"/>"
        "<point3d name=\"FExtrusion\" z=\"1\"/></qzvertex>",
        Xml(QZVertexToXML(v, root, "v")));
    // The reader matches children by name, so their order and any strangers between them do not
    // matter.
    TQZVertex read;
    EXPECT_TRUE(
        QZVertexFromXML(read, Parse(doc,
                                    "<qzvertex><float value=\"9\"/><float name=\"FBulge\" value=\"1\"/>"
                                    "<int name=\"Unknown\" value=\"1\"/><float name=\"FBulge\" value=\"2\"/>"
                                    "</qzvertex>")));
    EXPECT_EQ(2.0, read.FBulge);  // unnamed skipped, unknown ignored, the later value wins
    EXPECT_FALSE(QZVertexFromXML(read, Parse(doc, "<cadlist/>")));
}

TEST(CADXml, VertexListRoundTripThroughText) {
    TVertexList list;
    list.SetID(7);
    list.SetParentID(-3);
    list.AddPoint({1, 2, 3}, 0.5);
    // The new item already belongs to the list, so the fields set through this pointer are written
    // with it.
    TQZVertex* second = list.NewItem();
    second->FHandle = "2A";
    second->FFlag70 = 16;
    second->FStartwidth = 0.125;
    pugi::xml_document doc;
    VertexListToXML(list, doc, "VertexList");
    std::ostringstream text;
    // Unlike the raw printing above, saving adds a declaration and indentation, which the second
    // parse has to cope with.
    doc.save(text);

    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(text.str().c_str()));
    TVertexList loaded;
    loaded.AddPoint({9, 9, 9}, 0);  // replaced, not appended to
    ASSERT_TRUE(VertexListFromXML(loaded, reread.document_element()));
    EXPECT_EQ(7, loaded.ID());
    EXPECT_EQ(-3, loaded.ParentID());
    ASSERT_EQ(2, loaded.Count());
    EXPECT_EQ(3.0, loaded.Items(0)->FP.z);
    EXPECT_EQ(0.5, loaded.Items(0)->FBulge);
    // The test never sets this extrusion; a vertex made on its own has 0 here, so the 1 comes from
    // the list.
    EXPECT_EQ(1.0, loaded.Items(0)->FExtrusion.z);
    EXPECT_EQ("2A", loaded.Items(1)->FHandle);
    EXPECT_EQ(16, loaded.Items(1)->FFlag70);
    EXPECT_EQ(0.125, loaded.Items(1)->FStartwidth);
}

TEST(CADXml, CadListReading) {
    pugi::xml_document doc;
    TPoint3DList list;
    // Non-zero IDs make it visible that a missing child resets the ID to 0.
    list.SetID(5);
    list.SetParentID(6);
    EXPECT_TRUE(CADListFromXML(list, Parse(doc, "<cadlist><int name=\"FParentID\" value=\"2\"/></cadlist>")));
    EXPECT_EQ(0, list.ID());  // missing FID reads 0
    EXPECT_EQ(2, list.ParentID());
    EXPECT_FALSE(CADListFromXML(list, Parse(doc, "<qzvertex/>")));
    TVertexList vertices;
    vertices.AddPoint({1, 1, 1}, 0);
    // Even a null node empties the vertex list before the call reports failure.
    EXPECT_FALSE(VertexListFromXML(vertices, pugi::xml_node()));
    EXPECT_EQ(0, vertices.Count());
}

TEST(LoadXMLDocument, MissingMalformedAndGood) {
    const auto dir = std::filesystem::temp_directory_path() / "ankorade_cadxml_test";
    std::filesystem::create_directories(dir);
    pugi::xml_document doc;
    // The root starts out valid, so the check after the failed load proves that it is reset.
    pugi::xml_node root = doc.append_child("stale");
    std::string error;
    EXPECT_FALSE(LoadXMLDocument(dir / "missing.xml", doc, root, &error));
    EXPECT_FALSE(root);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "bad.xml") << "<a><b></a>";
    EXPECT_FALSE(LoadXMLDocument(dir / "bad.xml", doc, root, &error));
    EXPECT_FALSE(error.empty());
    std::ofstream(dir / "good.xml") << "<?xml version=\"1.0\"?><cadlist name=\"x\"/>";
    ASSERT_TRUE(LoadXMLDocument(dir / "good.xml", doc, root));
    EXPECT_STREQ("cadlist", root.name());
    std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace cad_xml_test
