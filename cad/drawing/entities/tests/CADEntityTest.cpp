/*
 * Checks the behaviour that drawing entities share, using a small concrete test entity attached to
 * a list and a document. The fixture builds the document first, because palette colours, layers,
 * materials and fill mode are looked up through it. Many tests construct entities on the stack
 * with a pointer to the list but without adding them, so their destructors run inside the test and
 * reference counts can be checked. The cases follow an entity from construction through notifying
 * setters, lazily computed matrix and extents, snapping helpers and XML, and end with materials
 * that are bound by name.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "CADDocument.h"
#include "CADXml.h"
#include "MaterialLibrary.h"
#include "TestEntity.h"
#include "VectorMath.h"

namespace cad_entity_test {

namespace {

// A document with layer "0" (colour 7) and a second layer "L2" (colour 2, ID 1); entities live in
// a standard list.
struct EntityFixture : ::testing::Test {
    // Declaration order matters: the list takes the address of doc, and members are destroyed in
    // reverse, so the list and the entities in it go while the document still exists.
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TCAD_Layer* layer2 = nullptr;
    // The layer has to be added after New, which sets up the document. The tests then address it
    // as layer ID 1, next to the standard layer 0.
    void SetUp() override {
        doc.New(true);
        layer2 = doc.Layers().NewLayer("L2");
        layer2->ColIndex = 2;
    }
    // The list owns the entity; the returned pointer is only borrowed and must not be deleted. The
    // cast relies on AddEntity handing back the very object that was passed in.
    TTestEntity_* Add(int16_t colour = 7, int32_t layer = 0, const std::string& name = "") {
        return static_cast<TTestEntity_*>(
            list.AddEntity(std::make_unique<TTestEntity_>(&list, colour, layer, name)));
    }
};

TEST_F(EntityFixture, ConstructionDefaultsAndLineTypeScaleZeroBecomesOne) {
    // The last argument is the line type scale. A scale of 0 is replaced by 1 during construction,
    // the same rule that the XML reader is held to further down.
    TTestEntity_ e(&list, 0, 0, "", kTestKind, 0.0);
    EXPECT_EQ(e.LineTypeScale(), 1.0);
    EXPECT_EQ(e.QZFlag(), 0);
    EXPECT_EQ(e.Stacks, 1);
    EXPECT_TRUE(e.ObjectStyle().Contains(TGLObjectStyle::osDirectDraw));
    EXPECT_TRUE(e.EntitiyOptions().Contains(TEntityOption::eoExtentsDirty));
    EXPECT_TRUE(e.EntitiyOptions().Contains(TEntityOption::eoOCSWCSDirty));
    EXPECT_FALSE(e.OnChange);
}

// An entity built with colour 0 has a null palette pointer, yet writing 0 after another colour
// yields the palette's entry 0. Code that reads EntityGLColor must therefore cope with null on a
// fresh entity, and must not take null as the sign of colour 0.
TEST_F(EntityFixture, ColourZeroHoldsNoPaletteColourUntilSetAndBack) {
    TTestEntity_ e(&list, 0);
    EXPECT_EQ(e.EntityGLColor(), nullptr);
    e.SetColIndex(3);
    EXPECT_EQ(e.EntityGLColor(), doc.Palette().Colors(3));
    e.SetColIndex(0);
    EXPECT_EQ(e.EntityGLColor(), doc.Palette().Colors(0));
    TTestEntity_ f(&list, 5);
    EXPECT_EQ(f.EntityGLColor(), doc.Palette().Colors(5));
}

TEST_F(EntityFixture, CountedColourIsTakenAndGivenBackByEveryRoute) {
    // The second argument asks for a counted colour, which lives only as long as somebody holds
    // it. The count goes 1, 2, 3 as a, b and d take it, and back to nothing when the inner scope
    // ends.
    const int idx = doc.Palette().AddColor(0x123456, true);
    // This pointer dangles once the last holder is gone, so the final check asks the palette by
    // index instead of reading c.
    TZorvCADColor* c = doc.Palette().Colors(idx);
    {
        TTestEntity_ a(&list, static_cast<int16_t>(idx));
        EXPECT_EQ(c->RefCount(), 1);
        // A copy takes the colour through the palette, so both hold a counted reference.
        TTestEntity_ b(&list, 3);
        b.Assign(a);
        EXPECT_EQ(b.ColIndex(), idx);
        EXPECT_EQ(b.EntityGLColor(), c);
        EXPECT_EQ(c->RefCount(), 2);
        // Loading an entity of that colour from XML takes it too.
        pugi::xml_document x;
        ASSERT_TRUE(a.SaveToXML(x, ""));
        TTestEntity_ d(&list, 4);
        ASSERT_TRUE(d.LoadFromXML(x.first_child()));
        EXPECT_EQ(d.EntityGLColor(), c);
        EXPECT_EQ(c->RefCount(), 3);
        // d was built with colour 4 before loading; a count of 0 shows that the load released the
        // former colour instead of leaking a reference.
        EXPECT_EQ(doc.Palette().Colors(4)->RefCount(), 0);
    }
    // Every holder gave it back: the counted colour is freed and its slot empty.
    EXPECT_EQ(doc.Palette().Colors(idx), nullptr);
}

// ---- setters: which writes notify ----

struct SetterCase {
    // One row per setter. writeSame must write the value the prepared entity already holds,
    // writeOther a different one; if the entity set up in the test changes, these values have to
    // change with it.
    const char* name;
    std::function<void(TCAD_Entity&)> writeSame;
    std::function<void(TCAD_Entity&)> writeOther;
    int changesOnOther;  // OnChange calls for a different value
};

// Each row runs as its own test with a fresh fixture, so a value written by one setter cannot
// reach the next row.
class EntitySetters : public EntityFixture, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(EntitySetters, EqualValueIsSilentOtherValueNotifies) {
    // The starting state matches the writeSame column: colour 7, layer 0 and handle "AB", with the
    // other fields at their defaults. The handle is set before the callbacks are attached, so that
    // write is not counted.
    TTestEntity_* e = Add(7);
    e->SetEntityhandle("AB");
    int changes = 0, dataChanges = 0;
    e->OnChange = [&](TCAD_Entity*) { ++changes; };
    e->OnDataChange = [&](TCAD_Entity*) { ++dataChanges; };
    GetParam().writeSame(*e);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dataChanges, 0);
    // The counters are not reset here. They were just shown to be 0, so what they hold afterwards
    // comes from this single write.
    GetParam().writeOther(*e);
    EXPECT_EQ(changes, GetParam().changesOnOther);
    // OnDataChange is expected once for every row, also for those whose OnChange count is 0. The
    // two callbacks are thus separate signals, and a setter may raise the second without the
    // first.
    EXPECT_EQ(dataChanges, 1);
}

// Some rows pin down how equality is judged. The line type scale is compared exactly: 1.0 + 1e-15
// is a different double from 1.0, so it must notify. Handles are compared by case as well, so "ab"
// replaces "AB". Only the extrusion has a tolerance.
INSTANTIATE_TEST_SUITE_P(
    Table, EntitySetters,
    ::testing::Values(SetterCase{"LayerID", [](TCAD_Entity& e) { e.SetLayerID(0); },
                                 [](TCAD_Entity& e) { e.SetLayerID(1); }, 1},
                      SetterCase{"LinetypeID", [](TCAD_Entity& e) { e.SetLinetypeID(0); },
                                 [](TCAD_Entity& e) { e.SetLinetypeID(2); }, 1},
                      SetterCase{"Visibility", [](TCAD_Entity& e) { e.SetVisibility(true); },
                                 [](TCAD_Entity& e) { e.SetVisibility(false); }, 1},
                      SetterCase{"QZFlag", [](TCAD_Entity& e) { e.SetQZFlag(0); },
                                 [](TCAD_Entity& e) { e.SetQZFlag(4); }, 1},
                      SetterCase{"LineTypeScale", [](TCAD_Entity& e) { e.SetLineTypeScale(1.0); },
                                 [](TCAD_Entity& e) { e.SetLineTypeScale(1.0 + 1e-15); }, 1},
                      SetterCase{"Thickness", [](TCAD_Entity& e) { e.SetThickness(0.0); },
                                 [](TCAD_Entity& e) { e.SetThickness(-2.0); }, 1},
                      SetterCase{"Entityhandle exact text", [](TCAD_Entity& e) { e.SetEntityhandle("AB"); },
                                 [](TCAD_Entity& e) { e.SetEntityhandle("ab"); }, 1},
                      SetterCase{"Extrusion within 1e-10",
                                 [](TCAD_Entity& e) {
                                     // This differs from the stored axis (0, 0, 1) by 1e-11, which
                                     // is below the 1e-10 in the row's name, and so counts as the
                                     // same direction.
                                     e.SetExtrusion({0, 0, 1 + 1e-11});
                                 },
                                 [](TCAD_Entity& e) {
                                     e.SetExtrusion({0, 1, 0});
                                 },
                                 1},
                      // Colour and line width only redraw: the list hears nothing of them.
                      SetterCase{"ColIndex", [](TCAD_Entity& e) { e.SetColIndex(7); },
                                 [](TCAD_Entity& e) { e.SetColIndex(3); }, 0},
                      SetterCase{"LineWidth", [](TCAD_Entity& e) { e.SetLineWidth(1); },
                                 [](TCAD_Entity& e) { e.SetLineWidth(3); }, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised name, and
        // names must be unique in the suite. "Extrusion within 1e-10" becomes
        // "Extrusion_within_1e_10".
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        // The cast to unsigned char above is needed because isalnum is undefined for negative char
        // values.
        return n;
    });

// Unlike the setters in the table, SetChoosed does not compare first: writing true twice raises
// two changes. It touches only bit 0x200 of the flag word, so a starting value of 1 becomes 0x201
// and returns to 1 when the bit is cleared.
TEST_F(EntityFixture, ChoosedNotifiesEveryWriteAndKeepsOtherFlagBits) {
    TTestEntity_* e = Add();
    e->SetQZFlag(1);
    int changes = 0;
    e->OnChange = [&](TCAD_Entity*) { ++changes; };
    e->SetChoosed(true);
    e->SetChoosed(true);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(e->QZFlag(), 0x201);
    e->SetChoosed(false);
    EXPECT_EQ(e->QZFlag(), 1);
}

// ---- object coordinate system ----

TEST_F(EntityFixture, ArbitraryAxisRuleSwitchesAtOneSixtyFourth) {
    // The x axis is a world axis crossed with the unit normal N. If both |N.x| and |N.y| are below
    // 1/64 = 0.015625, the world Y axis is used, otherwise Z. Row one has about 0.01 in both and
    // gives the direction (1, 0, -0.01); row two has about 0.02 in x and gives (0, 1, 0).
    struct Row {
        TPoint3D n;
        TPoint3D helper;  // world axis crossed with N for the x axis
    };
    for (const Row& r : {Row{{0.01, 0.01, 1}, YAxis3D}, Row{{0.02, 0, 1}, ZAxis3D}}) {
        TTestEntity_ e(&list);
        e.SetExtrusion(r.n);
        const TPoint3D n = CADUtilities::NormalizeVector(r.n);
        const TPoint3D ax = CADUtilities::NormalizeVector(CADUtilities::CrossProduct(r.helper, n));
        const Matrix* m = e.OCS_WCS();
        ASSERT_NE(m, nullptr);
        // The matrix stores its axes as rows: row 0 is the x axis and row 2 the normal. Swapping
        // rows and columns would turn the rotation into its inverse.
        EXPECT_NEAR(m->val[0][0], ax.x, 1e-12) << r.n.x;
        EXPECT_NEAR(m->val[0][1], ax.y, 1e-12) << r.n.x;
        EXPECT_NEAR(m->val[0][2], ax.z, 1e-12) << r.n.x;
        EXPECT_NEAR(m->val[2][2], n.z, 1e-12);
        // Fetching the matrix clears only its own dirty mark. The extents remain dirty, since
        // nothing has asked for them yet.
        EXPECT_TRUE(e.EntitiyOptions().Contains(TEntityOption::eoExtentsDirty));
        EXPECT_FALSE(e.EntitiyOptions().Contains(TEntityOption::eoOCSWCSDirty));
    }
}

TEST_F(EntityFixture, LineKeepsIdentityAndItsExtrusion) {
    TTestEntity_ line(&list, 7, 0, "", EntityKind::Line);
    // For the Line kind the extrusion is stored but does not turn the coordinates: its points are
    // already in world space, so the matrix has to stay the identity even for the axis (1, 0, 0).
    line.SetExtrusion({1, 0, 0});
    const Matrix* m = line.OCS_WCS();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m->val[i][j], i == j ? 1.0 : 0.0);
    EXPECT_EQ(line.Extrusion().x, 1.0);
    EXPECT_EQ(line.Extrusion().z, 0.0);
}

// ---- extents ----

TEST_F(EntityFixture, ExtentsSkipInvisibleHiddenAndMissingLayers) {
    struct Row {
        const char* name;
        std::function<void(TTestEntity_&)> setup;
        bool contributes;
    };
    const Row rows[] = {
        {"visible", [](TTestEntity_&) {}, true},
        {"invisible", [](TTestEntity_& e) { e.SetVisibility(false); }, false},
        {"hidden layer", [this](TTestEntity_& e) { e.SetLayerID(1), layer2->Visible = false; }, false},
        {"missing layer", [](TTestEntity_& e) { e.SetLayerID(77); }, false},
    };
    for (const Row& r : rows) {
        // The layer is shared by all rows, so the row that hides it would otherwise affect the
        // rows after it.
        layer2->Visible = true;
        TTestEntity_ e(&list);
        e.P1 = {1, 2, 3};
        e.P2 = {-1, 5, 0};
        r.setup(e);
        // The call widens the box it is given instead of replacing it. Starting from 0, the y
        // values 2 and 5 raise the maximum to 5 but leave the minimum at 0, which is why emin.y is
        // expected to be 0 and not 2.
        TPoint3D emax{0, 0, 0}, emin{0, 0, 0};
        EXPECT_EQ(e.max_min_extents(emax, emin), r.contributes) << r.name;
        if (r.contributes) {
            EXPECT_EQ(emax.x, 1);
            EXPECT_EQ(emax.y, 5);
            EXPECT_EQ(emax.z, 3);
            EXPECT_EQ(emin.x, -1);
            EXPECT_EQ(emin.y, 0);
            EXPECT_EQ(emin.z, 0);
        } else {
            // An entity that does not contribute returns false and must leave the caller's box
            // untouched, so a list can accumulate over its entities without special cases.
            EXPECT_EQ(emax.x, 0) << r.name;
            EXPECT_EQ(emin.y, 0) << r.name;
        }
    }
}

TEST_F(EntityFixture, ExtentsAreCachedUntilAChange) {
    TTestEntity_ e(&list);
    e.P2 = {4, 4, 0};
    // The box starts inverted, with the maximum at the smallest value and the minimum at the
    // largest, so the first point always replaces both.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    e.max_min_extents(emax, emin);
    // The second call is answered from the cached box, so the calculation count stays at 1.
    e.max_min_extents(emax, emin);
    EXPECT_EQ(e.CalcExtentsCalls, 1);
    // Moving marks the cache stale: P2.x goes from 4 to 5 and the next query calculates again. A
    // mutator that forgets this mark would keep returning the old maximum of 4.
    e.Move_({1, 0, 0});
    emax = MinPoint3DValue;
    e.max_min_extents(emax, emin);
    EXPECT_EQ(e.CalcExtentsCalls, 2);
    EXPECT_EQ(emax.x, 5);
}

TEST_F(EntityFixture, InsideRectNeedsBothCornersAndHonoursOnly2D) {
    TTestEntity_ e(&list);
    e.P1 = {1, 1, 5};
    e.P2 = {2, 2, 5};
    EXPECT_TRUE(e.IsInsideRect({0, 0, 0}, {2, 2, 0}, true));    // bounds included, z ignored
    EXPECT_FALSE(e.IsInsideRect({0, 0, 0}, {2, 2, 0}, false));  // z = 5 outside
    EXPECT_TRUE(e.IsInsideRect({3, 3, 6}, {0, 0, 0}, false));   // corners in any order
    // P1 lies inside but P2.x = 2 exceeds 1.5; one corner outside is enough to fail.
    EXPECT_FALSE(e.IsInsideRect({0, 0, 0}, {1.5, 3, 9}, false));
    // Visibility is tested too: an invisible entity is not inside even a rectangle that encloses
    // it completely.
    e.SetVisibility(false);
    EXPECT_FALSE(e.IsInsideRect({-9, -9, -9}, {9, 9, 9}, false));
}

TEST(EntitySnap, EqualDistanceKeepsTheEarlierCandidate) {
    TFangResult r;
    r.Distance = 1e9;
    // Distances are kept squared, here 3² + 4² = 25, so a starting value must be a squared
    // distance as well. The next candidate, (-4, 3), also gives 25; as the comparison is strict,
    // flag and vertex remain those of the first. (0, 4) gives 16 and wins.
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({3, 4}, {0, 0}, r, 1, {1, 1, 1}));
    EXPECT_EQ(r.Distance, 25.0);
    EXPECT_FALSE(TCAD_Entity::Check_closest_vertex({-4, 3}, {0, 0}, r, 2, {2, 2, 2}));
    EXPECT_EQ(r.OsModeFlag, 1);
    EXPECT_EQ(r.closest_vertex.x, 1.0);
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({0, 4}, {0, 0}, r, 4, {3, 3, 3}));
    EXPECT_EQ(r.OsModeFlag, 4);
}

// Results lie in [0, 2π): a full turn maps to 0, negative angles are lifted by whole turns, and
// several turns are removed at once.
TEST(EntityAngles, NormalizeAngleIsHalfOpen) {
    const double twoPi = 2.0 * 3.14159265358979323846;
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle(twoPi), 0.0);
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle(-1.0), twoPi - 1.0);
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle(3 * twoPi + 0.5), 0.5);
}

// The normal is the direction turned clockwise, (dy, -dx) at unit length: the segment (2, 0) gives
// (0, -1). A negative thickness extrudes the other way, so the normal is reversed with it.
TEST_F(EntityFixture, SegmentNormalTurnsWithNegativeThickness) {
    TTestEntity_ e(&list);
    TPoint3D n = e.SegmentNormal({0, 0, 0}, {2, 0, 0});
    EXPECT_DOUBLE_EQ(n.y, -1.0);
    e.SetThickness(-1.0);
    n = e.SegmentNormal({0, 0, 0}, {2, 0, 0});
    EXPECT_DOUBLE_EQ(n.y, 1.0);
}

TEST_F(EntityFixture, PolygonModeFollowsFillmode) {
    TTestEntity_ e(&list);
    doc.Globals().Fillmode = 1;
    EXPECT_EQ(e.GetPolygonMode(), 0x1B02u);
    doc.Globals().Fillmode = 0;
    EXPECT_EQ(e.GetPolygonMode(), 0x1B01u);
}

// ---- XML ----

TEST_F(EntityFixture, XmlRoundTripRestoresEveryCommonField) {
    TTestEntity_ a(&list, 5, 1);
    a.SetLinetypeID(3);
    a.SetLineTypeScale(0.5);
    a.SetVisibility(false);
    a.SetLineWidth(4);
    a.SetEntityhandle("1F");
    a.SetQZFlag(0x81);
    a.Tag = -7;
    a.SetThickness(2.25);
    a.SetPrivateBrush("no such brush");
    // The axis is stored at unit length: (0, 3, 4) has length 5, so 0.6 and 0.8 are expected after
    // loading.
    a.SetExtrusion({0, 3, 4});
    a.P1 = {1, 2, 3};
    a.P2 = {-1, -2, -3};
    // An invisible entity yields no extents, so it is shown for a moment to fill the cached box
    // that SaveToXML writes, then hidden again so that the false value is part of the round trip.
    a.SetVisibility(true);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(a.max_min_extents(mx, mn));
    a.SetVisibility(false);

    pugi::xml_document x;
    ASSERT_TRUE(a.SaveToXML(x, "first"));
    pugi::xml_node e = x.child("entity");
    EXPECT_STREQ(e.attribute("name").value(), "first");
    EXPECT_EQ(e.attribute("kind").as_int(), kTestKind);

    // b starts from the defaults, so the values checked below can only have come from the XML.
    TTestEntity_ b(&list);
    ASSERT_TRUE(b.LoadFromXML(e));
    EXPECT_EQ(b.ColIndex(), 5);
    EXPECT_EQ(b.LayerID(), 1);
    EXPECT_EQ(b.LinetypeID(), 3);
    EXPECT_EQ(b.LineTypeScale(), 0.5);
    EXPECT_FALSE(b.Visibility());
    EXPECT_EQ(b.LineWidth(), 4);
    EXPECT_EQ(b.Entityhandle(), "1F");
    EXPECT_EQ(b.QZFlag(), 0x81);
    EXPECT_EQ(b.Tag, -7);
    EXPECT_EQ(b.Thickness(), 2.25);
    // The brush name survives even though no material of that name exists; failing to find one
    // must not erase the name.
    EXPECT_EQ(b.PrivateBrush(), "no such brush");
    EXPECT_DOUBLE_EQ(b.Extrusion().y, 0.6);
    EXPECT_DOUBLE_EQ(b.Extrusion().z, 0.8);
    EXPECT_EQ(b.MaxExtent().x, 1);
    EXPECT_EQ(b.MinExtent().z, -3);
}

TEST_F(EntityFixture, XmlOrderOfChildrenAndZeroCoordinatesLeftOut) {
    TTestEntity_ a(&list, 7);
    pugi::xml_document x;
    a.SaveToXML(x, "");
    pugi::xml_node e = x.child("entity");
    EXPECT_TRUE(e.attribute("name").empty());
    // The sequence of fields is part of the file format, so reordering the writer's calls breaks
    // this test even if the reader would still find each field by name.
    const char* order[] = {"FColIndex",     "FLayerID",      "FLineTypID", "FLineTypScale", "FVisibility",
                           "FLineWidth",    "FEntityHandle", "FQZFlag",    "FTag",          "FThickness",
                           "FPrivateBrush", "FExtrusion",    "FMaxExtent", "FMinExtent"};
    int i = 0;
    for (pugi::xml_node c : e.children()) {
        // This has to be an ASSERT: it leaves the test before order[i] is read beyond its 14
        // entries.
        ASSERT_LT(i, 14);
        EXPECT_STREQ(c.attribute("name").value(), order[i]) << i;
        ++i;
    }
    EXPECT_EQ(i, 14);
    pugi::xml_node extr = e.find_child_by_attribute("point3d", "name", "FExtrusion");
    // Coordinates equal to 0 are left out, so the default axis (0, 0, 1) is written with z alone
    // and a reader has to take a missing coordinate as 0.
    EXPECT_TRUE(extr.attribute("x").empty());
    EXPECT_TRUE(extr.attribute("y").empty());
    EXPECT_STREQ(extr.attribute("z").value(), "1");
}

TEST_F(EntityFixture, XmlReaderRefusesOtherNodesAndLeavesTheEntity) {
    TTestEntity_ a(&list, 5);
    pugi::xml_document x;
    pugi::xml_node other = x.append_child("entitylist");
    // The field is valid in itself; the load is refused because of the node's name. A colour of 9
    // afterwards would mean that the reader had applied fields before checking the node.
    CADUtilities::IntToXML(9, other, "FColIndex");
    EXPECT_FALSE(a.LoadFromXML(other));
    EXPECT_FALSE(a.LoadFromXML(pugi::xml_node()));
    EXPECT_EQ(a.ColIndex(), 5);
    // Unknown names are skipped, unreadable values read as defaults, loading notifies nothing.
    pugi::xml_node e = x.append_child("entity");
    CADUtilities::IntToXML(3, e, "FUnknown");
    CADUtilities::StrToXML("x", e, "FLayerID");
    int changes = 0;
    a.OnChange = [&](TCAD_Entity*) { ++changes; };
    a.SetLayerID(4);
    // SetLayerID has just notified, so the counter is cleared before the load. Layer 4 then
    // turning into 0 shows that an unreadable number overwrites the field with the default instead
    // of keeping the old value.
    changes = 0;
    EXPECT_TRUE(a.LoadFromXML(e));
    EXPECT_EQ(a.LayerID(), 0);
    EXPECT_EQ(changes, 0);
}

// Outside data that does not fit a field reads as unreadable, and a loaded entity keeps the
// invariants of a constructed one.
TEST_F(EntityFixture, XmlValuesThatDoNotFitAreRefused) {
    struct Row {
        const char* name;
        const char* element;
        const char* field;
        const char* value;
        std::function<void(const TTestEntity_&)> check;
    };
    // The numeric rows probe the range of each field. Line width accepts up to 255, so 300 reads
    // as 0; the colour index is 16 bits wide with a sign, so 70000 reads as 0 while -1 fits and is
    // kept.
    const Row rows[] = {
        {"scale NAN", "float", "FLineTypScale", "NAN",
         [](const TTestEntity_& e) { EXPECT_EQ(e.LineTypeScale(), 1.0); }},
        {"scale 0", "float", "FLineTypScale", "0",
         [](const TTestEntity_& e) { EXPECT_EQ(e.LineTypeScale(), 1.0); }},
        {"thickness INF", "float", "FThickness", "INF",
         [](const TTestEntity_& e) { EXPECT_EQ(e.Thickness(), 0.0); }},
        {"width 300", "int", "FLineWidth", "300", [](const TTestEntity_& e) { EXPECT_EQ(e.LineWidth(), 0); }},
        {"width 255", "int", "FLineWidth", "255",
         [](const TTestEntity_& e) { EXPECT_EQ(e.LineWidth(), 255); }},
        {"colour 70000", "int", "FColIndex", "70000",
         [](const TTestEntity_& e) { EXPECT_EQ(e.ColIndex(), 0); }},
        {"colour -1", "int", "FColIndex", "-1",
         [](const TTestEntity_& e) {
             EXPECT_EQ(e.ColIndex(), -1);
             EXPECT_NE(e.EntityGLColor(), nullptr);  // the palette's fallback colour
         }},
    };
    for (const Row& r : rows) {
        pugi::xml_document x;
        pugi::xml_node e = x.append_child("entity");
        pugi::xml_node v = e.append_child(r.element);
        v.append_attribute("name").set_value(r.field);
        v.append_attribute("value").set_value(r.value);
        TTestEntity_ t(&list, 5);
        ASSERT_TRUE(t.LoadFromXML(e)) << r.name;
        // The check functions do not know which row they serve; the trace adds the row's name to
        // their failure messages.
        SCOPED_TRACE(r.name);
        r.check(t);
    }
    pugi::xml_document x;
    pugi::xml_node e = x.append_child("entity");
    // The node has no coordinates yet and so reads as the null vector. The same node is then given
    // a NaN coordinate, and in both cases the entity must keep a usable axis.
    pugi::xml_node p = e.append_child("point3d");
    p.append_attribute("name").set_value("FExtrusion");
    TTestEntity_ t(&list);
    ASSERT_TRUE(t.LoadFromXML(e));
    EXPECT_EQ(t.Extrusion().z, 1.0);  // (0, 0, 0) is no direction
    p.append_attribute("x").set_value("NAN");
    ASSERT_TRUE(t.LoadFromXML(e));
    EXPECT_EQ(t.Extrusion().x, 0.0);
}

TEST_F(EntityFixture, NullExtrusionIsRefusedAndNeverPoisonsTheMatrix) {
    TTestEntity_ e(&list);
    int changes = 0;
    e.OnChange = [&](TCAD_Entity*) { ++changes; };
    // The null vector has no direction and cannot be normalised, so the setter drops it without
    // notifying and the former axis (0, 0, 1) stays.
    e.SetExtrusion({0, 0, 0});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(e.Extrusion().z, 1.0);
    // A constructor is given a null axis: the matrix stays the identity, not NaN.
    TTestEntity_ f(&list);
    f.init_OCS_WCS_matrix({0, 0, 0});
    EXPECT_EQ(f.OCS_WCS()->val[0][0], 1.0);
}

TEST_F(EntityFixture, PrivateBrushTakesAnExistingMaterialByName) {
    TGLLibMaterial& m = doc.MaterialLibrary().AddMaterial("glass");
    TTestEntity_ e(&list);
    e.SetPrivateBrush("glass");
    EXPECT_EQ(e.MaterialInfo().LibMaterial, &m);
    EXPECT_EQ(e.MaterialInfo().MaterialLibrary, &doc.MaterialLibrary());
    // Without a match the material pointer is cleared, so the entity does not go on drawing with
    // "glass", while the link to the library remains.
    e.SetPrivateBrush("missing.png");
    EXPECT_EQ(e.MaterialInfo().LibMaterial, nullptr);
    EXPECT_EQ(e.MaterialInfo().MaterialLibrary, &doc.MaterialLibrary());
}

TEST_F(EntityFixture, ReplacedMaterialsAreFoundAgainByName) {
    doc.MaterialLibrary().AddMaterial("glass");
    TTestEntity_ e(&list);
    e.SetPrivateBrush("glass");
    EXPECT_FALSE(e.IsBlended());
    TGLMaterialLibrary other;
    TGLLibMaterial& g = other.AddMaterial("glass");
    g.Material.BlendingMode = TBlendingMode::bmTransparency;
    g.Material.FrontProperties().Diffuse().SetAlpha(0.25f);
    // The document copies the given library, so the caller keeps ownership of other. Entities must
    // look their material up again by name, because the pointers they held belonged to the
    // replaced contents.
    doc.SetMaterialLibrary(&other);
    // The entity's old material is gone; it now draws with the copy of the same name.
    EXPECT_EQ(e.MaterialInfo().LibMaterial, doc.MaterialLibrary().LibMaterialByName("glass"));
    EXPECT_NE(e.MaterialInfo().LibMaterial, &g);
    EXPECT_TRUE(e.IsBlended());
    // Passing null changes nothing: the one material is still there. An empty library, by
    // contrast, does replace the contents and leaves the entity without a material.
    doc.SetMaterialLibrary(nullptr);
    EXPECT_EQ(doc.MaterialLibrary().Count(), 1);
    TGLMaterialLibrary none;
    doc.SetMaterialLibrary(&none);
    EXPECT_EQ(e.MaterialInfo().LibMaterial, nullptr);
    EXPECT_FALSE(e.IsBlended());
}

TEST_F(EntityFixture, BlendedOnlyWithBlendingMaterialAndAlphaBelowOne) {
    TGLLibMaterial& m = doc.MaterialLibrary().AddMaterial("m");
    TTestEntity_ e(&list);
    EXPECT_FALSE(e.IsBlended());
    e.SetPrivateBrush("m");
    // The material is edited after the entity took it, and the entity sees each change without
    // being told, so blending has to be worked out on request and not stored when the brush is
    // set.
    m.Material.BlendingMode = TBlendingMode::bmTransparency;
    EXPECT_FALSE(e.IsBlended());  // alpha 1
    m.Material.FrontProperties().Diffuse().SetAlpha(0.5f);
    EXPECT_TRUE(e.IsBlended());
    m.Material.BlendingMode = TBlendingMode::bmOpaque;
    EXPECT_FALSE(e.IsBlended());
}

}  // namespace

}  // namespace cad_entity_test
