/*
 * Checks how texts are placed, measured, picked and edited, without drawing anything. Glyph sizes
 * come from a fixed metrics table, so the expected numbers can be worked out by hand. The first
 * part passes a measured line to PlaceTextLine and compares the scale and offsets. The second part
 * builds entities on a shared document and list, and the boxes they report follow the same
 * placement arithmetic.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CADInsert.h"
#include "CADMText.h"
#include "CADText.h"
#include "TextMetricsTable.h"

namespace cad_text_test {

namespace {

// ---- placement of a single-line text: "Ag" measures W 1.1, A 0.75, D -0.25 in the table ----

struct PlaceCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // As the cases show, hor 0, 1 and 2 are left, centre and right, and 3 to 5 act as left; vert 0
    // to 3 are baseline, bottom, middle and top.
    uint8_t hor, vert;
    // Zero means the font's own size, which gives scale 1.
    double height;
    const char* text;
    bool draw;
    double scale, dx, dy;
};

class PlaceTextLineTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTextLineTest, OffsetsAndScale) {
    const PlaceCase& c = GetParam();
    TTextMetricsTable table;
    const TTextLineMetrics m = MeasureTextLine(&table, "Arial", {}, QString::fromUtf8(c.text));
    const TTextPlacement p = PlaceTextLine(c.hor, c.vert, c.height, m);
    EXPECT_EQ(p.Draw, c.draw);
    // Spaces have no glyph height to scale by, so a requested height yields nothing to draw, and
    // the row's scale and offsets are unused zeros.
    if (!c.draw) return;
    // The scale is height over A: "x" reaches 0.5, so 2.5 / 0.5 = 5.
    EXPECT_NEAR(p.Scale, c.scale, 1e-6);
    // Dx is 0, -W/2 or -W. For "Ag" centred that is -0.55; "A?" counts the A alone, so -0.6 / 2 =
    // -0.3.
    EXPECT_NEAR(p.Dx, c.dx, 1e-6);
    // Dy is -D for bottom (0.25), -(A + D) / 2 for middle (-0.25) and -A for top (-0.75).
    EXPECT_NEAR(p.Dy, c.dy, 1e-6);
}

// Hand calculation: W = 0.6 + 0.5, A = max top 0.75, D = min(0, 0.5 - 0.75) = -0.25.
INSTANTIATE_TEST_SUITE_P(
    Alignments, PlaceTextLineTest,
    ::testing::Values(PlaceCase{"left_baseline_at_font_size", 0, 0, 0.0, "Ag", true, 1.0, 0.0, 0.0},
                      // middle: box from D + dy = -0.5 to A + dy = 0.5, centred on the insertion point
                      PlaceCase{"centre_middle", 1, 2, 0.0, "Ag", true, 1.0, -0.55, -0.25},
                      PlaceCase{"right_top", 2, 3, 0.0, "Ag", true, 1.0, -1.1, -0.75},
                      PlaceCase{"left_bottom_lifts_descender", 0, 1, 0.0, "Ag", true, 1.0, 0.0, 0.25},
                      PlaceCase{"aligned_draws_as_left", 3, 0, 0.0, "Ag", true, 1.0, 0.0, 0.0},
                      PlaceCase{"middle_72_draws_as_left", 4, 0, 0.0, "Ag", true, 1.0, 0.0, 0.0},
                      PlaceCase{"fit_draws_as_left", 5, 0, 0.0, "Ag", true, 1.0, 0.0, 0.0},
                      // the tallest glyph of the text becomes 2.5 high: 2.5 / 0.75
                      PlaceCase{"height_2_5_scales_tallest_glyph", 0, 0, 2.5, "Ag", true, 2.5 / 0.75, 0.0,
                                0.0},
                      PlaceCase{"height_by_lower_case_only", 0, 0, 2.5, "x", true, 5.0, 0.0, 0.0},
                      PlaceCase{"spaces_with_height_draw_nothing", 0, 0, 2.5, "   ", false, 0, 0, 0},
                      PlaceCase{"spaces_at_font_size_draw", 1, 0, 0.0, "  ", true, 1.0, -0.25, 0.0},
                      PlaceCase{"unknown_characters_add_nothing", 1, 0, 0.0, "A?", true, 1.0, -0.3, 0.0}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the entities ----

struct Texts : ::testing::Test, TTextDocument {
    // The angle is in degrees, and an xscale of 0 leaves the width unstretched. The text refers to
    // the list but is not added to it; the caller owns it.
    std::unique_ptr<TText_> Text(const std::string& s, const TPoint3D& p1, double angle, double height,
                                 int hor, int vert, double xscale = 0.0) {
        return std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0.0, angle, p1, NullPoint3D, s, "Standard",
                                        height, xscale, 0.0, 0, hor, vert, 7, 0, 0, list.get(),
                                        EntityKind::Text, "");
    }
    // ASSERT_TRUE leaves this helper alone, so after a failure the calling test carries on. Only x
    // and y are compared.
    static void ExpectBox(TCAD_Entity& e, TPoint3D lo, TPoint3D hi) {
        TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
        ASSERT_TRUE(e.max_min_extents(mx, mn));
        EXPECT_NEAR(mn.x, lo.x, 1e-6);
        EXPECT_NEAR(mn.y, lo.y, 1e-6);
        EXPECT_NEAR(mx.x, hi.x, 1e-6);
        EXPECT_NEAR(mx.y, hi.y, 1e-6);
    }
};

TEST_F(Texts, ReportTheExtentsOfTheirMetricsBox) {
    // Height 1.5 over A 0.75: scale 2; centred and middle on (10, 20).
    auto centred = Text("Ag", {10, 20, 0}, 0.0, 1.5, 1, 2);
    // Half the width is 1.1 * 2 / 2 = 1.1, and the height runs from -0.5 * 2 to 0.5 * 2 about y =
    // 20.
    ExpectBox(*centred, {8.9, 19, 0}, {11.1, 21, 0});
    // Turned by 90 degrees about the insertion point: x from -A..-D, y from 0..W.
    auto turned = Text("Ag", {10, 20, 0}, 90.0, 0.0, 0, 0);
    // A quarter turn takes (x, y) to (-y, x), so the ascent of 0.75 reaches left to 9.25 and the
    // descender right to 10.25.
    ExpectBox(*turned, {9.25, 20, 0}, {10.25, 21.1, 0});
    // The width factor stretches along x after the rotation.
    auto wide = Text("Ag", {10, 20, 0}, 0.0, 0.0, 0, 0, 2.0);
    // The width becomes 1.1 * 2 = 2.2 while the vertical range keeps its size.
    ExpectBox(*wide, {10, 19.75, 0}, {12.2, 20.75, 0});
}

TEST_F(Texts, WithNothingToDrawHaveNoExtentsAndAreNeverInsideAWindow) {
    for (const char* s : {"", "   "}) {
        auto t = Text(s, {10, 20, 0}, 0.0, 2.5, 0, 0);
        TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
        EXPECT_FALSE(t->max_min_extents(mx, mn)) << '"' << s << '"';
        // The window is far larger than the text could be, so a false result comes from having no
        // box, not from missing it.
        EXPECT_FALSE(t->IsInsideRect3D(Window(), {-1000, -1000}, {1000, 1000}));
        EXPECT_FALSE(t->IsTouchRect3D(Window(), {-1000, -1000}, {1000, 1000}));
    }
}

TEST_F(Texts, PickedByTheirBoxInTheWindow) {
    auto t = Text("Ag", {10, 20, 0}, 0.0, 1.5, 1, 2);  // box 8.9 .. 11.1 x 19 .. 21
    // The checks rely on drawing point (10, 20) landing on window point (10, 20).
    const TFangContextInfo w = Window();
    EXPECT_TRUE(t->IsInsideRect3D(w, {0, 0}, {30, 30}));
    EXPECT_FALSE(t->IsInsideRect3D(w, {9, 0}, {30, 30})) << "a corner on the border is outside";
    // Touching needs just an overlap: this window starts at x = 10, inside the box, and leaves its
    // left part out.
    EXPECT_TRUE(t->IsTouchRect3D(w, {10, 15}, {12, 25}));
    EXPECT_FALSE(t->IsTouchRect3D(w, {15, 15}, {17, 25}));
    EXPECT_TRUE(t->Is_Point_Inside_Object3D({10, 20}, w));
    EXPECT_FALSE(t->Is_Point_Inside_Object3D({15, 20}, w));
}

TEST_F(Texts, MovedBoxFollowsAndTheAlignmentPointMovesAlong) {
    auto t = Text("Ag", {10, 20, 0}, 0.0, 1.5, 1, 2);
    t->SetAlign_pt({12, 20, 0});
    // The box is placed from P1, so moving the alignment point by itself does not shift it.
    ExpectBox(*t, {8.9, 19, 0}, {11.1, 21, 0});
    int changes = 0;
    t->OnChange = [&](TCAD_Entity*) { ++changes; };
    t->Move_({1, -2, 0});
    // A lower bound, so that a move may notify once for each point it changes.
    EXPECT_GE(changes, 1);
    EXPECT_DOUBLE_EQ(t->P1().x, 11);
    EXPECT_DOUBLE_EQ(t->Align_pt().x, 13);
    EXPECT_DOUBLE_EQ(t->Align_pt().y, 18);
    ExpectBox(*t, {9.9, 17, 0}, {12.1, 19, 0});
}

TEST_F(Texts, SnapOffersInsertionAndAlignmentPoints) {
    // Both points are offered under this mode, and the result must report the same value back.
    doc.Globals().OSMode = 64;
    auto t = Text("Ag", {10, 20, 0}, 0.0, 1.5, 1, 2);
    t->SetAlign_pt({11, 20, 0});
    for (const TPoint3D& want : {TPoint3D{10, 20, 0}, TPoint3D{11, 20, 0}}) {
        TFangResult r;
        // The two points are one unit apart, yet each query must return the nearer one and a
        // single list entry.
        t->ClosestVertex({static_cast<int32_t>(want.x), static_cast<int32_t>(want.y)}, Window(), r);
        ASSERT_EQ(r.Entity, t.get());
        EXPECT_EQ(r.OsModeFlag, 64);
        EXPECT_NEAR(r.closest_vertex.x, want.x, 1e-9);
        EXPECT_NEAR(r.closest_vertex.y, want.y, 1e-9);
        ASSERT_EQ(r.EList.size(), 1u);
    }
    TFangResult far;
    t->ClosestVertex({40, 40}, Window(), far);
    EXPECT_TRUE(far.EList.empty()) << "an untouched text offers nothing";
}

TEST_F(Texts, ConstructorAndSetterRules) {
    auto t = Text("A", {3, 4, 5}, 0.0, 0.0, 0, 0);
    EXPECT_DOUBLE_EQ(t->Align_pt().x, 3) << "a zero alignment point becomes P1";
    EXPECT_DOUBLE_EQ(t->Align_pt().z, 5);
    int changes = 0;
    t->OnChange = [&](TCAD_Entity*) { ++changes; };
    t->SetTextHeight(0.0);
    t->SetTextStr("A");
    // The difference of 1e-12 in z falls within the comparison's tolerance and counts as equal.
    t->SetAlign_pt({3, 4, 5 + 1e-12});
    EXPECT_EQ(changes, 0) << "equal values are no change";
    t->SetTextHeight(2.0);
    t->SetTextStr("Ag");
    // Exactly one notification per setter that really changes a value.
    EXPECT_EQ(changes, 2);

    // The text constructor used by the fixture takes degrees, so pi / 2 here must come back as 90.
    TAttrib_ a(1, 1.0, true, ZAxis3D, 0.0, std::numbers::pi / 2, {0, 0, 0}, NullPoint3D, "v", "TAG",
               "Standard", 1.0, 0.0, 0.0, 1, 0, 0, 12, 2, 7, 0, 0, list.get(), EntityKind::Attrib, "");
    EXPECT_NEAR(a.Angle(), 90.0, 1e-12) << "an attribute's rotation is passed in radians";
    EXPECT_EQ(a.Flag73(), 2) << "group 74 is the attribute's vertical alignment";
    EXPECT_EQ(a.AttribFlag(), 1);
}

TEST_F(Texts, EveryKindIsMadeByTheFactory) {
    for (uint8_t kind :
         {EntityKind::Text, EntityKind::Attrib, EntityKind::Attdef, EntityKind::Insert, EntityKind::MText}) {
        TCAD_Entity* e = list->NewItem(kind);
        ASSERT_NE(e, nullptr) << int(kind);
        EXPECT_EQ(e->EntityKind(), kind);
    }
    // The kind number alone would not show that the right class was built, so the concrete type is
    // checked as well.
    EXPECT_NE(dynamic_cast<TAttdef_*>(list->NewItem(EntityKind::Attdef)), nullptr);
    EXPECT_NE(dynamic_cast<TMText_*>(list->NewItem(EntityKind::MText)), nullptr);
    EXPECT_NE(dynamic_cast<TInsert_*>(list->NewItem(EntityKind::Insert)), nullptr);
}

TEST_F(Texts, AssignCopiesTextAndAttributeValues) {
    TAttdef_ src(1, 1.0, true, ZAxis3D, 0.0, 0.0, {1, 2, 0}, NullPoint3D, "val", "TAG", "Prompt?", "Standard",
                 2.0, 1.5, 0.0, 1, 0, 2, 0, 3, 7, 0, 0, list.get(), EntityKind::Attdef, "");
    // The target starts with empty strings and zeros, so the values checked below can only have
    // come from Assign.
    TAttdef_ dst(1, 1.0, true, ZAxis3D, 0.0, 0.0, {}, NullPoint3D, "", "", "", "", 0.0, 0.0, 0.0, 0, 0, 0, 0,
                 0, 7, 0, 0, list.get(), EntityKind::Attdef, "");
    dst.Assign(src);
    EXPECT_EQ(dst.TextStr(), "val");
    EXPECT_EQ(dst.TagStr(), "TAG");
    EXPECT_EQ(dst.Promptstr(), "Prompt?");
    EXPECT_EQ(dst.Hor_Align(), 2);
    EXPECT_EQ(dst.Flag74(), 3);
    EXPECT_DOUBLE_EQ(dst.XScale(), 1.5);
    EXPECT_DOUBLE_EQ(dst.P1().y, 2.0);
}

}  // namespace

}  // namespace cad_text_test
