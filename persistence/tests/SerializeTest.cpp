// The object-to-XML writer over small described classes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "Serialize.h"

namespace serialize_test {

namespace {

// The setters share one counter, so a test can tell how many properties were written back, but not
// which. The < in text has to come out escaped in the XML.
struct T {
    int32_t n = 3;
    bool b = true;
    double x = 0.1;
    std::string text = "a<b";
    int32_t readOnly = 9;
    int setterCalls = 0;
    int32_t N() const { return n; }
    void SetN(int32_t v) { n = v, ++setterCalls; }
    bool B() const { return b; }
    void SetB(bool v) { b = v, ++setterCalls; }
    double X() const { return x; }
    void SetX(double v) { x = v, ++setterCalls; }
    std::string Text() const { return text; }
    void SetText(const std::string& v) { text = v, ++setterCalls; }
    int32_t ReadOnly() const { return readOnly; }
};

struct Holder {
    T part;
    std::vector<T> items = std::vector<T>(2);
};

// Built once, on the first call, and alive until the program ends: TSerialObject is given its
// address, so a temporary would leave a dangling pointer.
const TSerialClassInfo& InfoOfT() {
    static const TSerialClassInfo info = [] {
        TSerialClassBuilder<T> b("T");
        b.Integer("N", &T::N, &T::SetN).Boolean("B", &T::B, &T::SetB);
        // With nullptr for the setter the property is read-only: the tests expect neither a
        // ReadOnly element nor a share in the setter count.
        b.Integer<int32_t, T>("ReadOnly", &T::ReadOnly, nullptr);
        // Parent shares N's accessors, so if its name were not ignored, ValueToValue would count
        // three setter calls instead of two.
        b.Integer("Parent", &T::N, &T::SetN);  // ignored by name
        TSerialProperty list;
        list.Name = "Liste";
        list.Kind = TSerialTypeKind::Class;
        list.GetClass = [](void*) {
            TSerialClassValue v;
            v.Kind = TSerialClassValue::TKind::IntegerList;
            v.Integers = {4, 5};
            return v;
        };
        b.Property(list);
        return b.Build();
    }();
    return info;
}

// A second description of the same struct T, limited to X and Text, so ValueToValue over it counts
// two setter calls per object.
const TSerialClassInfo& InfoOfFloats() {
    static const TSerialClassInfo info = TSerialClassBuilder<T>("TF")
                                             .Float("X", &T::X, &T::SetX)
                                             .String("Text", &T::Text, &T::SetText)
                                             .Build();
    return info;
}

const TSerialClassInfo& InfoOfHolder() {
    static const TSerialClassInfo info = TSerialClassBuilder<Holder>("THolder")
                                             .Object("Part", "TF",
                                                     [](Holder& h) {
                                                         return TSerialObject{&InfoOfFloats(), &h.part};
                                                     })
                                             .Field("FItems",
                                                    [](Holder& h) {
                                                        std::vector<TSerialObject> items;
                                                        // The reference is essential: a copy would die at
                                                        // the end of each pass, leaving &t dangling and the
                                                        // counters in h.items untouched.
                                                        for (T& t : h.items)
                                                            items.push_back({&InfoOfFloats(), &t});
                                                        return items;
                                                    })
                                             .Build();
    return info;
}

std::string Document(TSerialObject obj) {
    pugi::xml_document doc;
    TSerialize().SerializeToXML(obj, doc);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

// Makes a folder and deletes it with its contents on destruction. The process id keeps test
// processes running at once apart; two instances in one process would share the folder, and the
// first to go would delete it for both.
class TempDir {
  public:
    TempDir() : path(std::filesystem::temp_directory_path() / ("serialize_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Serialize, WritesWritablePropertiesWithTypesAndSkipsTheRest) {
    T t;
    pugi::xml_document doc;
    TSerialize().SerializeToXML({&InfoOfT(), &t}, doc);
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "T");
    EXPECT_STREQ(root.attribute("class").value(), "T");
    EXPECT_STREQ(root.child("N").text().get(), "3");
    EXPECT_STREQ(root.child("N").attribute("type").value(), "Integer");
    EXPECT_STREQ(root.child("B").text().get(), "1");
    EXPECT_STREQ(root.child("B").attribute("type").value(), "Boolean");
    EXPECT_FALSE(root.child("ReadOnly"));
    EXPECT_FALSE(root.child("Parent"));
    pugi::xml_node list = root.child("Liste");
    EXPECT_FALSE(list.attribute("type"));
    std::vector<std::string> items;
    for (pugi::xml_node item : list.children("Item")) items.push_back(item.text().get());
    EXPECT_EQ(items, (std::vector<std::string>{"4", "5"}));
}

TEST(Serialize, NumbersIgnoreTheLocaleAndInfinityHasOneForm) {
    T t;
    // A locale could give 1234.5 a thousands separator or a decimal comma. The value is exact in
    // binary, so rounding cannot blur the expected text.
    t.x = 1234.5;
    std::string doc = Document({&InfoOfFloats(), &t});
    EXPECT_NE(doc.find("<X type=\"Double\">1234.5</X>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("a&lt;b"), std::string::npos);
    t.x = -std::numeric_limits<double>::infinity();
    EXPECT_NE(Document({&InfoOfFloats(), &t}).find(">-INF<"), std::string::npos);
}

TEST(Serialize, PartsAsChildrenArrayElementsIntoTheSameElement) {
    Holder h;
    h.items[1].x = 2.0;
    pugi::xml_document doc;
    TSerialize().SerializeToXML({&InfoOfHolder(), &h}, doc);
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.child("Part").attribute("class").value(), "TF");
    int xs = 0;
    // children() visits direct children only, so the X inside Part is not counted: one X from each
    // of the two items gives 2, not 3.
    for (pugi::xml_node x : root.children("X")) xs += x ? 1 : 0;
    EXPECT_EQ(xs, 2);  // both array elements, flattened, no second class attribute
    EXPECT_STREQ(root.attribute("class").value(), "THolder");
}

TEST(Serialize, StreamsAsBase64InLinesOf76) {
    TSerialProperty stream;
    stream.Name = "Daten";
    stream.Kind = TSerialTypeKind::Class;
    stream.GetClass = [](void*) {
        TSerialClassValue v;
        v.Kind = TSerialClassValue::TKind::Stream;
        // Bytes of all ones make each full 6-bit group 63, which Base64 writes as /.
        v.Bytes.assign(100, 0xFF);
        return v;
    };
    const TSerialClassInfo info = TSerialClassBuilder<T>("TS").Property(stream).Build();
    T t;
    pugi::xml_document doc;
    TSerialize().SerializeToXML({&info, &t}, doc);
    const std::string text = doc.document_element().child("Daten").text().get();
    // 33 groups of three bytes give 132 characters and the byte left over a padded group of 4,
    // hence 136. They split into 76 and 60 around one two-character line break; another break at
    // the end would make the size 140.
    ASSERT_EQ(text.size(), 76u + 2u + 60u);  // 100 bytes are 136 characters
    EXPECT_EQ(text.substr(76, 2), "\r\n");
    EXPECT_EQ(text.substr(0, 4), "////");
}

TEST(Serialize, FilesPlainCompressedAndTheDefaultName) {
    TempDir dir;
    T t;
    TSerialize s;
    // s has been given no object yet, so the save has nothing to write and reports false.
    EXPECT_FALSE(s.SaveToXMLFile((dir.path / "none.xml").string()));
    ASSERT_TRUE(s.SaveToXMLFile({&InfoOfT(), &t}, (dir.path / "t.xml").string()));
    const std::string plain = ReadAll(dir.path / "t.xml");
    EXPECT_EQ(plain.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u) << plain;
    EXPECT_NE(plain.find("\n  <N type=\"Integer\">3</N>"), std::string::npos);

    // No object is passed here: the call relies on s having kept the one from the SaveToXMLFile
    // call above, so their order matters.
    ASSERT_TRUE(s.SaveToFile((dir.path / "t.z").string()));
    const std::string packed = ReadAll(dir.path / "t.z");
    std::string unpacked(plain.size() * 2, '\0');
    // uncompress takes size as the room in the buffer and overwrites it with the length produced,
    // which the resize below then uses to cut off the unused zero bytes.
    uLongf size = unpacked.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    unpacked.resize(size);
    EXPECT_EQ(unpacked, plain);

    EXPECT_TRUE(s.LoadFromXMLFile((dir.path / "t.xml").string()));
    EXPECT_EQ(t.n, 3);
    EXPECT_FALSE(s.LoadFromXMLFile((dir.path / "t.z").string()));

    // Moves the default file name into the temporary folder, so the save below stays out of the
    // user's documents. It is unset at the end because the folder goes away with dir.
    setenv("XDG_DOCUMENTS_DIR", dir.path.c_str(), 1);
    EXPECT_EQ(TSerialize::DefaultFileName(), dir.path / "Serialize.xml");
    EXPECT_TRUE(s.SaveToXMLFile(""));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "Serialize.xml"));
    unsetenv("XDG_DOCUMENTS_DIR");
}

TEST(Serialize, ValueToValueRunsEveryWritableSetterOnceAndSkipsIgnoredClasses) {
    Holder h;
    TSerialize().ValueToValue({&InfoOfHolder(), &h});
    EXPECT_EQ(h.part.setterCalls, 2);  // X and Text
    EXPECT_EQ(h.items[0].setterCalls, 2);
    // Compared exactly: the value has to come back from the round trip without losing a bit.
    EXPECT_EQ(h.part.x, 0.1);

    T t;
    // N is writable here just as in InfoOfT; the class name alone keeps its setter from running.
    const TSerialClassInfo ignored =
        TSerialClassBuilder<T>("TUniversalList").Integer("N", &T::N, &T::SetN).Build();
    TSerialize().ValueToValue({&ignored, &t});
    EXPECT_EQ(t.setterCalls, 0);
    TSerialize().ValueToValue({&InfoOfT(), &t});
    EXPECT_EQ(t.setterCalls, 2);  // N and B; read-only and "Parent" skipped
}

TEST(Serialize, IgnoreListsTakeEachNameOnce) {
    TSerialize s;
    s.AddIgnoreProperties({"N", "Parent", "N"});
    // Parent and CustomPositions are there from the start. Of the three names added, Parent is
    // already present and the second N repeats the first, so one N is appended and the order
    // stays.
    EXPECT_EQ(s.IgnoreProperties(), (std::vector<std::string>{"Parent", "CustomPositions", "N"}));
    T t;
    s.Obj = {&InfoOfT(), &t};
    pugi::xml_document doc;
    s.SerializeToXML(s.Obj, doc);
    EXPECT_FALSE(doc.document_element().child("N"));
}

}  // namespace

}  // namespace serialize_test
