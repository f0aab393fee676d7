/*
 * Checks how resources are read from a module path or a file into a list, how that list is
 * searched by name and type, and how the material library takes texture pictures from it. The
 * counts all rest on one test module of seven entries: two bitmaps, one raw data entry and four of
 * unknown type. A change to that module has to be followed in the table of rows and in the counts
 * 7, 2, 1 and 4.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "MaterialLibrary.h"
#include "ZorvResXPlorer.h"

namespace zorv_res_x_plorer_test {

namespace {

// The leading ":/" makes this a path in Qt's resource system, not on disk.
const QString kModule = QStringLiteral(":/scenetest/module");

// One expected entry of the test module. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct TListedRow {
    const char* name;
    const char* resource;
    TZorvResourceType type;
};

class ResourceRegistry : public testing::TestWithParam<TListedRow> {};

// Reads the module afresh for each row, and stops on a missing entry before its type is looked at.
TEST_P(ResourceRegistry, ListsEachResourceWithItsType) {
    TZorvResourceReader reader;
    reader.ReadFromModule(kModule);
    const TZorvResource* r = reader.Resources().FindByName(QString::fromLatin1(GetParam().resource));
    ASSERT_NE(r, nullptr) << GetParam().resource;
    EXPECT_EQ(r->ResourceType(), GetParam().type);
}

// The rows cover all seven entries. A bitmap is recognised both by type name and by type number,
// whereas the manifest entry comes out as unknown although an RT_MANIFEST value exists.
INSTANTIATE_TEST_SUITE_P(
    TestModule, ResourceRegistry,
    testing::Values(TListedRow{"bitmap_by_type_name", "BRUSH1", TZorvResourceType::RT_BITMAP},
                    TListedRow{"numeric_name_101", "101", TZorvResourceType::RT_RCDATA},
                    TListedRow{"bitmap_by_type_number_2", "BRUSH2", TZorvResourceType::RT_BITMAP},
                    TListedRow{"html_number_23_unknown", "PAGE", TZorvResourceType::RT_Unknown},
                    TListedRow{"manifest_number_24_unknown", "MANIFEST", TZorvResourceType::RT_Unknown},
                    TListedRow{"html_by_name_unknown", "HELP", TZorvResourceType::RT_Unknown},
                    TListedRow{"own_type_unknown", "THING", TZorvResourceType::RT_Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZorvResourceReader, ReadsTheWholeModuleAndFindsByExactName) {
    TZorvResourceReader reader;
    reader.ReadFromModule(kModule);
    EXPECT_EQ(reader.Resources().Count(), 7);
    EXPECT_EQ(reader.Resources().FindByName(QStringLiteral("brush1")), nullptr) << "case matters";
    EXPECT_EQ(reader.Resources().FindIndexByName(QStringLiteral("nothing")), -1);
    // The same reader is used again on purpose: if entries were appended, the count would be 14.
    reader.ReadFromModule(kModule);
    EXPECT_EQ(reader.Resources().Count(), 7) << "reading again starts from an empty list";
}

TEST(ZorvResourceReader, FindByTypeCopiesTheEntriesOfOneType) {
    TZorvResourceReader reader;
    reader.ReadFromModule(kModule);
    EXPECT_EQ(reader.Resources().FindByType(TZorvResourceType::RT_BITMAP)->Count(), 2);
    EXPECT_EQ(reader.Resources().FindByType(QStringLiteral("RT_RCDATA"))->Count(), 1);
    // Names of types without a number select the unknown ones.
    EXPECT_EQ(reader.Resources().FindByType(QStringLiteral("RT_HTML"))->Count(), 4);
    // Text that names no type selects the unknown entries too: 7 less 2 bitmaps and 1 raw data
    // entry leaves 4.
    EXPECT_EQ(reader.Resources().FindByType(QStringLiteral("no such type"))->Count(), 4);
}

TEST(ZorvResourceReader, FileThatIsNoResourceFileGivesAnEmptyList) {
    TZorvResourceReader reader;
    // Fills the list first, so that the zero below proves that a failed read also drops the
    // earlier entries.
    reader.ReadFromModule(kModule);
    reader.ReadFromFile(QStringLiteral(ANKORADE_SCENE_TEST_DATA "/page.html"));
    EXPECT_EQ(reader.Resources().Count(), 0);
    reader.ReadFromFile(QStringLiteral("/nonexistent/file.rcc"));
    EXPECT_EQ(reader.Resources().Count(), 0);
}

// Reads the compiled file by its path on disk and expects the same seven entries as from the
// module.
TEST(ZorvResourceReader, CompiledResourceFileIsReadAsData) {
    TZorvResourceReader reader;
    reader.ReadFromFile(QStringLiteral(ANKORADE_SCENE_TEST_RCC));
    EXPECT_EQ(reader.Resources().Count(), 7);
    const TZorvResource* r = reader.Resources().FindByName(QStringLiteral("BRUSH1"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ResourceType(), TZorvResourceType::RT_BITMAP);
}

TEST(ZorvResource, TypeNames) {
    TZorvResource r;
    EXPECT_EQ(r.ResourceTypeName(), QStringLiteral("RT_UNKNOWN"));
    // Moves away from the default first; otherwise an unknown name that reset the type to
    // RT_UNKNOWN would go unnoticed below.
    r.SetResourceTypeName(QStringLiteral("RT_MANIFEST"));
    EXPECT_EQ(r.ResourceType(), TZorvResourceType::RT_MANIFEST);
    r.SetResourceTypeName(QStringLiteral("RT_NOTHING"));
    EXPECT_EQ(r.ResourceType(), TZorvResourceType::RT_MANIFEST) << "an unknown name changes nothing";
    TZorvResource copy;
    copy.Assign(r);
    EXPECT_EQ(copy.ResourceTypeName(), QStringLiteral("RT_MANIFEST"));
}

TEST(ZorvResourceList, AddAndDeleteGuardTheirArguments) {
    TZorvResourceList list;
    EXPECT_EQ(list.Add(nullptr), -1);
    auto r = std::make_unique<TZorvResource>();
    // Taken before the move, which leaves r empty. The list owns the entry from then on, so p must
    // not be dereferenced after the entry is deleted.
    const TZorvResource* p = r.get();
    EXPECT_EQ(list.Add(std::move(r)), 0);
    // Index 5 is out of range in a list of one and must be ignored.
    list.Delete(5);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOf(p), 0);
    // This overload deletes by identity, not by index.
    list.Delete(p);
    EXPECT_EQ(list.Count(), 0);
}

// Texture pictures come from a file or from the registry, never from loading a library.
TEST(TextureLookup, FileFirstThenBitmapOrRawDataResource) {
    TZorvResourceReader reader;
    reader.ReadFromModule(kModule);
    // The width tells the sources apart: the file's picture is 8 pixels wide, the BRUSH1 resource
    // 4.
    const QImage fromFile =
        TGLMaterialLibrary::LoadTextureImage(QStringLiteral(ANKORADE_SCENE_TEST_DATA "/brush2.png"), &reader);
    ASSERT_FALSE(fromFile.isNull());
    EXPECT_EQ(fromFile.width(), 8);
    const QImage bitmap = TGLMaterialLibrary::LoadTextureImage(QStringLiteral("BRUSH1"), &reader);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.width(), 4);
    EXPECT_EQ(qRed(bitmap.pixel(0, 0)), 255);
    EXPECT_FALSE(TGLMaterialLibrary::LoadTextureImage(QStringLiteral("101"), &reader).isNull()) << "raw data";
    EXPECT_TRUE(TGLMaterialLibrary::LoadTextureImage(QStringLiteral("PAGE"), &reader).isNull())
        << "an unknown resource type is no picture";
    // With no reader there is no registry to ask, and BRUSH1 is not found as a file, so the result
    // is a null image, not a failure.
    EXPECT_TRUE(TGLMaterialLibrary::LoadTextureImage(QStringLiteral("BRUSH1"), nullptr).isNull());
    EXPECT_TRUE(TGLMaterialLibrary::LoadTextureImage(QStringLiteral("missing.png"), &reader).isNull());

    TGLMaterialLibrary lib;
    // A picture that cannot be found adds no material; the count of 1 at the end confirms it.
    EXPECT_EQ(lib.AddTextureMaterial(QStringLiteral("none"), QStringLiteral("missing"), &reader), nullptr);
    TGLLibMaterial* m = lib.AddTextureMaterial(QStringLiteral("brush"), QStringLiteral("BRUSH1"), &reader);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Material.Texture().Enabled());
    EXPECT_EQ(lib.LibMaterialByName(QStringLiteral("brush")), m);
    EXPECT_EQ(lib.Count(), 1);
}

TEST(MaterialLibrary, AssignCopiesEveryMaterial) {
    TGLMaterialLibrary a, b;
    // This reference is still used after a second material is added, so the library must not move
    // its entries when it grows.
    TGLLibMaterial& concrete = a.AddMaterial(QStringLiteral("Beton"));
    concrete.Material.BlendingMode = TBlendingMode::bmTransparency;
    concrete.TextureScale = {0.005, 0.005, 0.005};
    concrete.Material.FrontProperties().Diffuse().Initialize({0.5f, 0.5f, 0.5f, 0.4f});
    a.AddMaterial(QStringLiteral("Steel")).Material.FrontProperties().SetShininess(128);
    // Gives the target something to lose: Assign replaces the contents, so the count is 2 and not
    // 3.
    b.AddMaterial(QStringLiteral("old"));
    b.Assign(a);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.LibMaterialByName(QStringLiteral("old")), nullptr);
    const TGLLibMaterial* c = b.LibMaterialByName(QStringLiteral("Beton"));
    ASSERT_NE(c, nullptr);
    // The copy must be an object of its own, so that the two libraries can change and be destroyed
    // independently.
    EXPECT_NE(c, &concrete);
    EXPECT_TRUE(c->Material.Blended());
    EXPECT_DOUBLE_EQ(c->TextureScale.x, 0.005);
    EXPECT_FLOAT_EQ(c->Material.FrontProperties().Diffuse().Alpha(), 0.4f);
    EXPECT_EQ(b.LibMaterialByName(QStringLiteral("Steel"))->Material.FrontProperties().Shininess(), 128);
}

}  // namespace

}  // namespace zorv_res_x_plorer_test
