// The base view: the scale of every adder (x 0.1 for positions and lengths, never for directions,
// the square root of 0.1 for the curved-arrow shaft), colours, dimension chains and their texts
// on backgrounds, the tree of groups and constructions, find, select, highlight and zoom.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include "Arrow.h"
#include "CADCamera.h"
#include "CADFace.h"
#include "CADFang.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "CADMeshes.h"
#include "CADView.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "DrawnTexts.h"
#include "Light.h"
#include "Metafile.h"
#include "PictureGeometry.h"
#include "Point3DList.h"
#include "RoundArrow.h"
#include "VectorMath.h"
#include "VertexList.h"
#include "ViewTestSupport.h"

namespace custom_grafik_test {

using CADUtilities::Distance3D;

namespace {

struct CustomGrafikTest : ::testing::Test {
    TTestView v;
    void SetUp() override { v->AddConstruction("Teile", "Teil1", 30, true); }
    TCAD_EntityList& Current() { return *v.Doc().CurrentConstruction()->Entities(); }
};

TEST_F(CustomGrafikTest, AddersScalePositionsAndLengthsButNotDirections) {
    TLine_* line = v->AddLine({100, -200, 300}, {10, 20, 30}, 3, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_POINT(line->P1(), 10, -20, 30, 1e-12);
    EXPECT_POINT(line->P2(), 1, 2, 3, 1e-12);
    EXPECT_EQ(line->ColIndex(), 3);
    EXPECT_EQ(line->LineWidth(), 2);
    EXPECT_TRUE(line->EntitiyOptions().Contains(TEntityOption::eoNoLightning));

    TCircle_* circle = v->AddCircle({0, 1, 0}, 50, 8, {10, 20, 30}, 12);
    ASSERT_NE(circle, nullptr);
    EXPECT_POINT(circle->P1(), 1, 2, 3, 1e-12);
    EXPECT_POINT(circle->Extrusion(), 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(circle->Radius(), 1.2);
    EXPECT_DOUBLE_EQ(circle->Thickness(), 5.0);
    EXPECT_DOUBLE_EQ(circle->Angle(), 0.8);  // the inner radius of a ring
    // A circle takes the colour the adder before left.
    EXPECT_EQ(circle->ColIndex(), 3);

    TArrow_* arrow = v->AddArrow({0, 0, 300}, {0, 0, -1}, 20, 2, 7, 20, 180);
    ASSERT_NE(arrow, nullptr);
    EXPECT_POINT(arrow->P1(), 0, 0, 30, 1e-12);
    EXPECT_POINT(arrow->Extrusion(), 0, 0, -1, 0);
    EXPECT_DOUBLE_EQ(arrow->RadiusSchaft(), 0.2);
    EXPECT_DOUBLE_EQ(arrow->RadiusSpitze(), 0.7);
    EXPECT_DOUBLE_EQ(arrow->LengthSpitze(), 2.0);
    EXPECT_DOUBLE_EQ(arrow->LengthSchaft(), 18.0);
    EXPECT_EQ(arrow->Segments(), 16);
    EXPECT_EQ(arrow->ColIndex(), 20);

    TRoundArrow_* round = v->AddRoundArrow({1, 0, 0}, 24, 30, 300, 100, 4, 7, 20, {50, 0, 0});
    ASSERT_NE(round, nullptr);
    EXPECT_POINT(round->P1(), 5, 0, 0, 1e-12);
    EXPECT_DOUBLE_EQ(round->Radius(), 10.0);
    // The entity squares its shaft radius: 4 x sqrt(0.1) squared is 1.6 = 16 x 0.1.
    EXPECT_NEAR(round->RadiusSchaft(), 4 * 0.316227766, 1e-8);
    EXPECT_DOUBLE_EQ(round->RadiusSpitze(), 0.7);
    EXPECT_DOUBLE_EQ(round->LengthSpitze(), 2.0);
    EXPECT_DOUBLE_EQ(round->SchaftStartAngle(), 30);
    EXPECT_DOUBLE_EQ(round->SchaftEndAngle(), 300);
    EXPECT_EQ(round->Segments(), 24);

    TLight_* light = v->AddLight({-300, 400, 800}, {0, -0.447, -0.894}, 0.007f, 0, 60, 0, 1, 0xFFFFFF,
                                 0xFFFFFF, 0xFFFFFF, TLightStyle::lsParallel);
    ASSERT_NE(light, nullptr);
    EXPECT_POINT(light->P1(), -30, 40, 80, 1e-12);
    EXPECT_POINT(light->SpotDirection(), 0, -0.447, -0.894, 1e-12);
    EXPECT_FLOAT_EQ(light->LinearAttenuation(), 0.007f);
    EXPECT_FLOAT_EQ(light->SpotCutOff(), 60.0f);
    EXPECT_EQ(light->LightStyle(), TLightStyle::lsParallel);
}

TEST_F(CustomGrafikTest, PolylineScalesItsPlaneAndKeepsBulges) {
    TPoint3DList pts;
    pts.Add({100, 0, -50});
    pts.Add({200, 100, 999});  // only the first point's z counts
    TLWPolyline_* p = v->AddPolyline(5, {1, 0, 0}, pts, {0.5, 0}, 600, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->VertexList().Count(), 2);
    EXPECT_POINT(p->VertexList().Items(1)->FP, 20, 10, 0, 1e-12);
    EXPECT_DOUBLE_EQ(p->VertexList().Items(0)->FBulge, 0.5);
    EXPECT_DOUBLE_EQ(p->Flag38(), -5.0);
    EXPECT_DOUBLE_EQ(p->Thickness(), 60.0);
    EXPECT_EQ(p->Flag70(), 1);
    EXPECT_POINT(p->Extrusion(), 1, 0, 0, 0);
    EXPECT_EQ(v->AddPolyline(5, {0, 0, 1}, TPoint3DList{}, {}, 0, 0), nullptr);
}

TEST_F(CustomGrafikTest, MeshVerticesAreTakenAsTheyAre) {
    TVertexList vl;
    for (int i = 0; i < 4; ++i) vl.NewItem({double(i), 2.0 * i, 3.0}, 0);
    TPolygon_mesh_* m = v->AddPolygonMesh(5, vl, 17, 2, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_POINT(m->VertexList().Items(3)->FP, 3, 6, 3, 0);
    EXPECT_EQ(m->Flag71, 2);
    EXPECT_EQ(m->Flag72, 2);
}

TEST_F(CustomGrafikTest, TextCarriesTheFontPrefixColourSevenAndScaledHeight) {
    v->AddLine({0, 0, 0}, {1, 1, 1}, 20, 1);
    TMText_* t = v->AddText("Ng = 12.50 kN", {100, 200, 0}, {0, 0, 1}, 5, 40, 90);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TextStr(), "\\fArial|b0|i0|c0|p34;Ng = 12.50 kN");
    EXPECT_EQ(t->ColIndex(), 7);
    EXPECT_DOUBLE_EQ(t->TextHeight(), 4.0);
    EXPECT_EQ(t->Flag71(), 5);
    EXPECT_DOUBLE_EQ(t->Angle(), 90);
    EXPECT_POINT(t->P1(), 10, 20, 0, 1e-12);
}

TEST_F(CustomGrafikTest, TextOnAnotherPlaneIsPlacedInThatPlanesCoordinates) {
    TMText_* t = v->AddText("a", {100, 200, 300}, {1, 0, 0}, 1, 40, 0);
    ASSERT_NE(t, nullptr);
    // (1, 0, 0): x axis of the plane is world y, its y axis world z.
    EXPECT_POINT(t->P1(), 20, 30, 10, 1e-9);
}

TEST_F(CustomGrafikTest, SolidsScaleTheirCorners) {
    TSolid_* s = v->AddSolid(3, {TPoint3D{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, {0, 0, 1});
    ASSERT_NE(s, nullptr);
    EXPECT_POINT(s->GetP3(), 10, 5, 0, 1e-12);
    EXPECT_EQ(s->ColIndex(), 3);
}

TEST_F(CustomGrafikTest, ExtrudedSolidInThePlanKeepsWorldCoordinates) {
    TSolid_* s = v->AddExtrudedSolid(5, {0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, 20);
    ASSERT_NE(s, nullptr);
    EXPECT_POINT(s->Extrusion(), 0, 0, 1, 1e-12);
    EXPECT_POINT(s->GetP3(), 10, 5, 0, 1e-12);
    EXPECT_DOUBLE_EQ(s->Thickness(), 2.0);
}

TEST_F(CustomGrafikTest, ExtrudedSolidInAVerticalPlaneIsStoredInThatPlane) {
    // Corners in the plane x = 30, counter-clockwise seen from +x: normal (1, 0, 0).
    TSolid_* s = v->AddExtrudedSolid(5, {30, 0, 0}, {30, 100, 0}, {30, 100, 50}, {30, 0, 50}, 10);
    ASSERT_NE(s, nullptr);
    EXPECT_POINT(s->Extrusion(), 1, 0, 0, 1e-12);
    // Object coordinates of (1, 0, 0): x = world y, y = world z, z = world x.
    EXPECT_POINT(s->GetP3(), 10, 5, 3, 1e-9);
    EXPECT_POINT(s->GetP1(), 0, 0, 3, 1e-9);
}

// ---- dimension chains ----

struct KetteCase {
    const char* name;
    double off1, off2;
    TMassTextAnchorMode anchor;
    double gap1, gap2;  // where the extension lines start (mm from the measured points)
    TPoint3D textAt;    // model mm
};

class MassKetteTest : public CustomGrafikTest, public ::testing::WithParamInterface<KetteCase> {};

TEST_P(MassKetteTest, ExtensionGapsOvershootsAndTextAnchor) {
    const KetteCase& c = GetParam();
    // Measured points 0 and 1000 along x, the dimension offset towards -y.
    const TPoint3D at = v->AddMassKette({0, 0, 0}, {1000, 0, 0}, {0, -2, 0}, c.anchor, c.off1, c.off2);
    EXPECT_POINT(at, c.textAt.x, c.textAt.y, c.textAt.z, 1e-9);
    TCAD_EntityList& l = Current();
    ASSERT_EQ(l.Count(), 7);
    auto line = [&](int i) { return static_cast<TLine_*>(l.Items(i)); };
    // Extension lines (drawing units: mm x 0.1).
    EXPECT_POINT(line(0)->P1(), 0, -c.gap1 * 0.1, 0, 1e-12);
    EXPECT_POINT(line(0)->P2(), 0, -c.off1 * 0.1, 0, 1e-12);
    EXPECT_POINT(line(1)->P1(), 100, -c.gap2 * 0.1, 0, 1e-12);
    EXPECT_POINT(line(1)->P2(), 100, -c.off2 * 0.1, 0, 1e-12);
    // Dimension line and its overshoots 20 mm beyond the extension lines.
    EXPECT_POINT(line(2)->P1(), 0, -c.off1 * 0.1, 0, 1e-12);
    EXPECT_POINT(line(2)->P2(), 100, -c.off2 * 0.1, 0, 1e-12);
    EXPECT_NEAR(Distance3D(line(3)->P1(), line(3)->P2()), 2.0, 1e-9);
    EXPECT_LT(line(3)->P2().x, 0.0);
    EXPECT_NEAR(Distance3D(line(4)->P1(), line(4)->P2()), 2.0, 1e-9);
    EXPECT_GT(line(4)->P2().x, 100.0);
    // Extension lines run on 20 mm past the dimension line.
    EXPECT_NEAR(line(5)->P2().y, -c.off1 * 0.1 - 2.0, 1e-9);
    EXPECT_NEAR(line(6)->P2().y, -c.off2 * 0.1 - 2.0, 1e-9);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(line(i)->ColIndex(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MassKetteTest,
    ::testing::Values(
        // Offsets of 20 or less start the extension lines at the measured points.
        KetteCase{"offsets 20, text at the middle", 20, 20, amMiddle, 0, 0, {500, -60, 0}},
        KetteCase{"offsets 10 and 150, text at P1", 10, 150, amP1, 0, 5, {0, -50, 0}},
        // From 25 on the gap is 5 mm; the text sits 40 mm further out (height 40 / 2 + 20).
        KetteCase{"offsets 25 and 300, text at P2", 25, 300, amP2, 5, 5, {1000, -340, 0}},
        KetteCase{"offsets 22, gap 2", 22, 22, amMiddle, 2, 2, {500, -62, 0}}),
    [](const auto& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(CustomGrafikTest, MassTextLeavesItsBackgroundConstructionCurrent) {
    TMText_* t = v->AddMassText({100, 0, 0}, "200 mm", 5);
    ASSERT_NE(t, nullptr);
    // The text floats 1.5 mm in front of its background.
    EXPECT_NEAR(t->P1().z, 0.15, 1e-12);
    TUniversalCADObject* cur = v.Doc().CurrentConstruction();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->Name(), "Massketten_Hintergrund");
    EXPECT_EQ(cur->SortOrder, 100);
    EXPECT_FALSE(cur->ShellFang);
    ASSERT_EQ(EntityCount(cur), 1);
    auto* bg = dynamic_cast<TSolid_*>(cur->Entities()->Items(0));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->ColIndex(), 255);
    EXPECT_EQ(bg->QZFlag(), 7);
    EXPECT_TRUE(bg->EntitiyOptions().Contains(TEntityOption::eoNoLightning));
    // An entity added next lands in the background's construction.
    v->AddLine({0, 0, 0}, {1, 0, 0}, 7, 1);
    EXPECT_EQ(EntityCount(cur), 2);
}

TEST_F(CustomGrafikTest, BackgroundSitsJustBehindTheText) {
    TSolid_* bg = v->AddMassTextBackground({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});
    ASSERT_NE(bg, nullptr);
    // Corners are drawing units; at scene scale 1 they move by -0.202 along the text normal.
    EXPECT_NEAR(bg->GetP1().z, 1 - 0.202, 1e-12);
    EXPECT_NEAR(bg->GetP3().x, 1, 1e-12);
}

// ---- groups and constructions ----

TEST_F(CustomGrafikTest, AddConstructionAlwaysOpensANewGroup) {
    TUniversalCADObject* a = v->AddConstruction("Schiene", "Schiene1", 30, true);
    TUniversalCADObject* b = v->AddConstruction("Schiene", "Schiene2", 31, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->ParentObject(), b->ParentObject());
    EXPECT_EQ(b->SortOrder, 31);
    EXPECT_FALSE(b->ShellFang);
    EXPECT_EQ(v.Doc().CurrentConstruction(), b);
    // Without a group name the construction joins the current group.
    TUniversalCADObject* c = v->AddConstruction("", "Schiene3", 32, true);
    EXPECT_EQ(c->ParentObject(), b->ParentObject());
}

TEST_F(CustomGrafikTest, NewConstructionFindsTheGroupByName) {
    TUniversalCADObject* a = v->NewConstruction("Lasten", "Last1", 20001, false);
    TUniversalCADObject* b = v->NewConstruction("Lasten", "Last2", 20002, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ParentObject(), b->ParentObject());
    // A construction with shell snap turns it on for its group.
    EXPECT_TRUE(b->ParentObject()->ShellFang);
}

TEST_F(CustomGrafikTest, ResetGroupEmptiesAFoundGroupWithoutMakingItCurrent) {
    TUniversalCADObject* a = v->AddConstruction("Beton", "Beton1", 20, true);
    v->AddLine({0, 0, 0}, {1, 0, 0}, 7, 1);
    TUniversalCADObject* other = v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    TUniversalCADObject* g = v->ResetGroup("Beton");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ChildList()->Count(), 0);
    EXPECT_EQ(v.Doc().CurrentConstruction(), other);
    (void)a;
    TUniversalCADObject* fresh = v->ResetGroup("Neu");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->ShellFang);
}

// ---- find, select, highlight ----

TEST_F(CustomGrafikTest, FindModesFirstAllAndNearest) {
    // Two equal constructions (same place: same distance from the camera) and one below a group.
    v->AddConstruction("A", "a1", 60, true);
    v->AddLine({0, 0, 0}, {100, 0, 0}, 7, 1);
    v->AddConstruction("", "a2", 60, true);
    v->AddLine({0, 0, 0}, {100, 0, 0}, 7, 1);
    v->AddConstruction("B", "b1", 60, true);
    v->AddLine({0, 0, 0}, {100, 0, 0}, 7, 1);
    TUniversalCADList* floor = v.Doc().CurrentFloor()->ChildList();

    TCustomGrafik::TConstructionList all, first, nearest, flat;
    v->FindConstructions(60, floor, true, TCustomGrafik::cfAll, &all);
    v->FindConstructions(60, floor, true, TCustomGrafik::cfFirst, &first);
    v->FindConstructions(60, floor, true, TCustomGrafik::cfNearest, &nearest);
    v->FindConstructions(60, floor, false, TCustomGrafik::cfAll, &flat);
    ASSERT_EQ(all.size(), 3u);
    // cfFirst stops at the first match of each level: one per group.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Construction->Name(), "a1");
    EXPECT_EQ(first[1].Construction->Name(), "b1");
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_EQ(nearest[0].Construction->Name(), "a1");  // the first of equal distances
    EXPECT_TRUE(flat.empty());                         // groups are not constructions
    // Nil lists are ignored.
    v->FindConstructions(60, nullptr, true, TCustomGrafik::cfAll, &all);
    v->FindConstructions(60, floor, true, TCustomGrafik::cfAll, nullptr);
    EXPECT_EQ(all.size(), 3u);
}

TEST(NearestConstructionTest, StrictlySmallerReplacesAndEmptyGivesNone) {
    TUniversalCADObject* a = reinterpret_cast<TUniversalCADObject*>(0x10);
    TUniversalCADObject* b = reinterpret_cast<TUniversalCADObject*>(0x20);
    TUniversalCADObject* c = reinterpret_cast<TUniversalCADObject*>(0x30);
    EXPECT_EQ(TCustomGrafik::NearestConstruction({{a, 5}, {b, 5}, {c, 7}}).Construction, a);
    EXPECT_EQ(TCustomGrafik::NearestConstruction({{a, 5}, {b, 4.9}, {c, 4.9}}).Construction, b);
    EXPECT_EQ(TCustomGrafik::NearestConstruction({}).Construction, nullptr);
}

TEST_F(CustomGrafikTest, HighlightSelectsBySortOrderAndGroup) {
    TUniversalCADObject* lasten = v->AddConstruction("Lasten", "Last1", 20001, true);
    lasten->ParentObject()->SortOrder = 10;
    TUniversalCADObject* l2 = v->AddConstruction("", "Last2", 20002, true);
    TUniversalCADObject* bolt = v->AddConstruction("Schrauben", "Schrauben1", 60, true);

    v->HighlightConstructions(60);
    EXPECT_EQ(v->SelectedIDs(), std::vector<int32_t>{bolt->ID()});
    v->HighlightGroup(10, TCustomGrafik::cfAll);
    EXPECT_EQ(v->SelectedIDs(), (std::vector<int32_t>{lasten->ID(), l2->ID()}));
    v->HighlightGroup(10, TCustomGrafik::cfFirst);
    EXPECT_EQ(v->SelectedIDs(), std::vector<int32_t>{lasten->ID()});
    v->UnSelect(true);
    EXPECT_TRUE(v->SelectedIDs().empty());
    v->HighlightConstructions(60);
    v->SelectConstructionIDs(nullptr);  // still clears
    EXPECT_TRUE(v->SelectedIDs().empty());
}

TEST_F(CustomGrafikTest, ZoomInAndOutByOnePlusAndMinusTheFactor) {
    TCAD_View& view = *v->View();
    const double s0 = view.ClientAreaCamera().SceneScale;
    v->ZoomIn(0.1);
    EXPECT_NEAR(view.ClientAreaCamera().SceneScale, s0 * 1.1, 1e-12);
    v->ZoomOut(0.1);
    EXPECT_NEAR(view.ClientAreaCamera().SceneScale, s0 * 1.1 * 0.9, 1e-12);
}

TEST_F(CustomGrafikTest, TheViewIsSetUpForPickingWholeConstructions) {
    TCAD_Fang& f = *v->Fang();
    EXPECT_EQ(f.SearchType(), TCADSearch_Type::ftObject);
    EXPECT_EQ(f.FangStyle(), TCADFang_Style::fsRed_and_Bold);
    EXPECT_EQ(v.Doc().Fang().SelectionColor, 172);
    EXPECT_EQ(f.SelectionPrioryList, std::vector<int32_t>{0});
    EXPECT_FALSE(f.DrawAfterSearchForConstruction);
    EXPECT_EQ(v->View()->VisibleZoomButtons(), 0);
    EXPECT_FALSE(v->View()->ScrollsVisible());
}

TEST_F(CustomGrafikTest, FillModeSetsTheDocumentsGlobalFill) {
    v->SetFillmode(fmWired);
    EXPECT_EQ(v.Doc().Globals().Fillmode, 0);
    v->SetFillmode(fmshaded);
    EXPECT_EQ(v.Doc().Globals().Fillmode, 1);
}

// A derived view receives the clicks through the virtual operation.
struct ClickView : TCustomGrafik {
    using TCustomGrafik::TCustomGrafik;
    int clicks = 0;
    void ConstructionsSelected(TCAD_Fang*) override { ++clicks; }
};

TEST(CustomGrafikClickTest, SnapToolClicksReachTheDerivedView) {
    QWidget panel;
    ClickView view(&panel, nullptr, false);
    view.Fang()->OnConstructionsSelected(view.Fang());
    EXPECT_EQ(view.clicks, 1);
}

TEST(CustomGrafikLifetimeTest, PanelGoingFirstTakesTheFormWithIt) {
    auto panel = std::make_unique<QWidget>();
    TCustomGrafik view(panel.get(), nullptr, false);
    panel.reset();
    EXPECT_EQ(view.Document(), nullptr);
    EXPECT_EQ(view.AddConstruction("A", "a", 1, true), nullptr);
}

}  // namespace

namespace {

TEST(CustomGrafikTreeTest, GroupsHoldOnlyTheirOwnConstructionsAndClearFloorEmptiesTheTree) {
    TTestView v;
    TUniversalCADObject* c = v->AddConstruction("Schiene", "Schiene1", 30, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ParentObject()->ChildList()->Count(), 1);
    v->HighlightConstructions(30);
    v->ClearFloor();
    EXPECT_EQ(v.Doc().CurrentFloor()->ChildList()->Count(), 0);
    EXPECT_EQ(v.Doc().CurrentConstruction(), nullptr);
    EXPECT_TRUE(v->SelectedIDs().empty());
    // Adders without a construction add nothing; a new construction starts the drawing again.
    EXPECT_EQ(v->AddLine({0, 0, 0}, {1, 0, 0}, 7, 1), nullptr);
    EXPECT_NE(v->AddConstruction("Beton", "Beton1", 20, true), nullptr);
    EXPECT_NE(v->AddLine({0, 0, 0}, {1, 0, 0}, 7, 1), nullptr);
}

}  // namespace

namespace {

TEST(CustomGrafikMetafileTest, WithoutAViewerTheMetafileStaysUntouched) {
    TTestView v;
    v->AddConstruction("A", "a", 1, true);
    v->AddLine({0, 0, 0}, {100, 0, 0}, 7, 1);
    TMetafile metafile(QSize(200, 100));
    EXPECT_FALSE(v->DrawToMetafile(metafile));  // the offscreen platform has no OpenGL
    EXPECT_TRUE(metafile.isNull());
}

// No line crosses a text, whoever drew it: a chain's text moves off the lines of another chain
// and off the loads' auxiliary and tolerance lines, not only off its own chain's.
TEST(CustomGrafikTextTest, ATextMovesOffEveryLineThatWouldCrossIt) {
    TTestView v;
    v->AddConstruction("Massketten", "a", 104, true);
    const TPoint3D at = v->AddMassKette({0, 0, 0}, {1000, 0, 0}, {0, -1, 0}, amMiddle, 150, 150);
    TMText_* text = v->AddMassText(at, "1000 mm", 5);
    ASSERT_NE(text, nullptr);
    // Through the middle of where the text stands: another chain's extension line, and an
    // auxiliary line drawn with the loads.
    v->AddConstruction("Massketten", "b", 106, true);
    v->AddMassKette({480, -400, 0}, {900, -400, 0}, {0, 1, 0}, amMiddle, 300, 300);
    v->AddConstruction("Lasten", "Hilfslinien", 14, true);
    v->SetKeptClear(TCustomGrafik::TKeptClear::Loads);
    v->AddLine({530, -300, 0}, {530, -100, 0}, 7, 1);
    v->SetKeptClear(TCustomGrafik::TKeptClear::Nothing);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(text->max_min_extents(mx, mn));
    ASSERT_TRUE(mn.x < 48 && mx.x > 53 && mn.y < -19 && mx.y > -19)
        << "the lines cross the text before it is placed";
    v->PlaceTexts();
    mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(text->max_min_extents(mx, mn));
    const drawntexts::TOutline box{{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    for (const double x : {48.0, 53.0})
        EXPECT_FALSE(drawntexts::Overlap(box, {{x, -30}, {x, -10}}, 0.01))
            << "a line at x = " << x * 10 << " mm";
}

// ---- a text that names a bolt ----

struct PinCase {
    const char* name;
    std::vector<std::pair<TPoint3D, TPoint3D>> lines;  // model mm, drawn before the numbers
    int leaders;                                       // lines led from a number back to its bolt
};

// A fence of lines over the middle bolt's share of the plate (x -37..37 mm), 10 mm apart from y =
// -Reach to Reach: the nearest free place sideways, just past x = 37, stands nearer the third bolt.
std::vector<std::pair<TPoint3D, TPoint3D>> Fence(int Reach) {
    std::vector<std::pair<TPoint3D, TPoint3D>> lines;
    for (int y = -Reach; y <= Reach; y += 10) lines.push_back({{-37, double(y), 12}, {37, double(y), 12}});
    return lines;
}

class PinnedTextTest : public ::testing::TestWithParam<PinCase> {};

// Three bolts 75 mm apart, each numbered from the place under it, (x, -30), as a bracket's plan
// numbers them: wherever a number moves to stand clear, the plan shows it nearer its own bolt than
// any other, or a line leads from beside it to its bolt; and no text covers a line or a bolt.
TEST_P(PinnedTextTest, ANumberStaysWithItsBolt) {
    const std::vector<double> xs{-75, 0, 75};
    TTestView v;
    v->AddConstruction("Schrauben", "Schrauben1", soSchrauben, true);
    v->SetKeptClear(TCustomGrafik::TKeptClear::Part);
    for (const double x : xs) v->AddCircle({0, 0, 1}, 11, 0, {x, 0, 0}, 10);
    v->SetKeptClear(TCustomGrafik::TKeptClear::Nothing);
    v->AddConstruction("Lasten", "Hilfslinien", soHilfslinien, true);
    for (const auto& [a, b] : GetParam().lines) v->AddLine(a, b, 7, 1);
    TUniversalCADObject* numbers = v->AddConstruction("Massketten", "Nummern", soMassDMinusUe, true);
    std::vector<TMText_*> texts;
    for (size_t i = 0; i < xs.size(); ++i) {
        texts.push_back(v->AddText(std::to_string(i + 1), {xs[i], -30, 11}, {0, 0, 1}, 2, 40, 0));
        v->PinText(texts.back(), {xs[i], 0, 0}, {xs[i], 0, 11});
    }
    v->PlaceTexts();

    picturegeometry::TPicture plan;
    plan.drawing = drawntexts::ReadDrawing(*v);
    plan.bolts = picturegeometry::BoltAxes(*v, drawntexts::ProjectorOf(v->TextProjection()));
    ASSERT_EQ(plan.bolts.size(), xs.size());
    for (const std::string& f : picturegeometry::StrayBoltNumbers(plan)) ADD_FAILURE() << f;
    for (const std::string& f : drawntexts::Coverings(plan.drawing)) ADD_FAILURE() << f;
    EXPECT_EQ(EntityCount(numbers) - static_cast<int>(xs.size()), GetParam().leaders);
    if (!GetParam().lines.empty()) return;
    // Nothing in the way: each number stays centred under its bolt (attachment 2: top centre).
    for (size_t i = 0; i < xs.size(); ++i) {
        TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
        ASSERT_TRUE(texts[i]->max_min_extents(mx, mn));
        EXPECT_NEAR((mn.x + mx.x) / 2 * 10, xs[i], 0.5) << i + 1;
        EXPECT_NEAR(mx.y * 10, -30, 0.5) << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedTextTest,
    ::testing::Values(PinCase{"nothing_in_the_way", {}, 0},
                      // Past the fence's end, 150 mm below: about 185 mm from its own bolt, 200 from
                      // the next.
                      PinCase{"fenced_across_the_middle_bolt", Fence(150), 0},
                      // Beyond 70 lines either way: no place near the middle bolt is free.
                      PinCase{"the_middle_bolt_fenced_in", Fence(700), 1}),
    [](const ::testing::TestParamInfo<PinCase>& i) { return std::string(i.param.name); });

// A perspective view fits in two passes. One that cannot measure its drawing yet (no frame drawn,
// as here without OpenGL) does the second after its first frame, never by running the event loop
// inside its caller: a zoom asked for in a notice of the session must not let an event posted
// before it (one that could start another change) run in the middle of the notice.
TEST(CustomGrafikZoomTest, AZoomRunsNoEventsInsideItsCaller) {
    TTestView v;
    ASSERT_NE(v->View(), nullptr);
    v->View()->ClientAreaCamera().CameraStyle = TGLCameraStyle::csPerspective;
    TUniversalCADObject* part = v->AddConstruction("A", "a", 1, true);
    v->AddLine({0, 0, 0}, {100, 0, 0}, 7, 1);
    QObject context;
    int ran = 0;
    QMetaObject::invokeMethod(
        &context, [&ran] { ++ran; }, Qt::QueuedConnection);
    v->ZoomAll();
    const TCustomGrafik::TIntegerList ids{part->ID()};
    v->ZoomToConstructionIDs(&ids);
    v->ZoomSortOrder(1, TCustomGrafik::cfAll);
    EXPECT_EQ(ran, 0) << "a zoom ran the events posted before it";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

}  // namespace

}  // namespace custom_grafik_test
