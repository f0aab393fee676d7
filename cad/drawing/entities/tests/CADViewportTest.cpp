// Viewports without OpenGL: their view matrix, window extents, picking, copying and XML, and the
// cases in which they draw nothing before touching OpenGL at all.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "CADViewport.h"
#include "MatrixMath.h"
#include "UniCADObject.h"

namespace cad_viewport_test {

namespace {

// Counts how often the document's model is drawn.
struct CountingTree : TCAD_DrawingTree {
    // Stays at zero unless a viewport gets as far as asking the document's tree to draw, which is
    // what DrawsNothing checks.
    int Renders = 0;
    void Render(TRenderContextInfo&, const TDrawOptions&, TParentDrawStates, TRenderMode) override { ++Renders; }
    bool FindNode(int32_t, TCAD_DrawingTreeNode&) override { return false; }
    TCAD_SpaceKind CurrentSpaceExtents(TPoint3D&, TPoint3D&, bool&, Matrix&) override {
        return TCAD_SpaceKind::skModelSpace;
    }
    bool IsLayerUsed(int32_t) override { return false; }
    bool IsLTypeUsed(int32_t) override { return false; }
};

// The list holds a pointer to the document, so doc is declared first and destroyed last. SetUp
// runs before each test body, so every test begins with a new document and an empty list.
struct ViewportFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    // The window of 100 x 50 at (200, 150) showing 25 model units of height: scale 2.
    TViewport_* Add() {
        // The list takes over the entity, so the raw pointer returned from Add is only borrowed
        // and ends with the list. The cast needs no check because the type was made on the same
        // line.
        auto* v = static_cast<TViewport_*>(
            list.AddEntity(std::make_unique<TViewport_>(1, 1.0, true, ZAxis3D, 3, 0, 0, "VP", &list)));
        v->SetCenter({200, 150, 0});
        v->SetWidth(100);
        v->SetHeight(50);
        // The scale is window height over view height, 50 / 25 = 2, so the 100 wide window shows
        // 50 model units across.
        v->SetViewHeight(25);
        v->SetViewDir({0, 0, 1});
        // Any number but 1 will do for a viewport that may draw; number 1 is the overall viewport,
        // which draws nothing.
        v->SetID(2);
        // Called once the fields are set, so that what the viewport derives from them is up to
        // date. Tests that later change the view or the clip handle call it again before they read
        // the matrix or the clip entity.
        v->NotifyChange(v);
        return v;
    }
};

// One drawing unit becomes one pixel and z is dropped, so the rectangles in the picking test can
// be read directly as drawing coordinates. Coordinates round to the nearest pixel, halves away
// from zero.
TFangContextInfo IdentityContext() {
    TFangContextInfo fci;
    fci.map_fn = [](const TPoint3D& P, const Matrix* M) {
        // A null matrix means the point is already in its final coordinates.
        const TPoint3D q = M ? CADUtilities::TransformPoint(P, *M) : P;
        return TWinPoint{static_cast<int32_t>(std::lround(q.x)), static_cast<int32_t>(std::lround(q.y))};
    };
    return fci;
}

}  // namespace

TEST_F(ViewportFixture, RegisteredWithTheFactory) {
    EXPECT_NE(dynamic_cast<TViewport_*>(list.NewItem(EntityKind::Viewport)), nullptr);
}

// The whole view matrix and the viewport's own move to its centre, as the model is drawn: model
// point -> paper point. Window 100 x 50 at (200, 150), view height 25 (scale 2) unless a row
// says otherwise; every expectation is worked by hand from the composition order
// axes, +target, -view centre, -centre, twist, +centre, scale, then +centre of the window.
struct ViewCase {
    const char* name;
    TPoint3D target;
    TPoint2D viewCentre;
    double twist;
    double viewHeight;
    TPoint3D model;
    TPoint3D paper;
};

// ViewportFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ViewportView : public ViewportFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewportView, ModelPointLandsOnThePaper) {
    const ViewCase& c = GetParam();
    TViewport_* v = Add();
    v->SetViewTarget(c.target);
    v->SetViewCenter(c.viewCentre);
    v->SetViewTwist(c.twist);
    v->SetViewHeight(c.viewHeight);
    v->NotifyChange(v);
    // The view matrix acts first and the move to the window's centre second. For (10, 5) at scale
    // 2 that gives (20, 10), then (220, 160); the other way round the centre would be scaled too,
    // giving (420, 310).
    const Matrix M = CADUtilities::MatrixMultiply(v->ViewMatrix(), *v->OCS_WCS());
    const TPoint3D p = CADUtilities::MatrixTransformPoint(M, c.model);
    EXPECT_NEAR(p.x, c.paper.x, 1e-9);
    EXPECT_NEAR(p.y, c.paper.y, 1e-9);
    EXPECT_NEAR(p.z, c.paper.z, 1e-9);
}

// The lambda at the end names each instance after its row, so names must be unique and hold only
// letters, digits and underscores. In the twist row the last step adds the window's centre: (100,
// 680) + (200, 150) = (300, 830).
INSTANTIATE_TEST_SUITE_P(
    Table, ViewportView,
    ::testing::Values(
        // origin -> centre of the window; (10, 5) -> (200 + 20, 150 + 10)
        ViewCase{"OriginAtTheWindowCentre", {}, {}, 0.0, 25.0, {0, 0, 0}, {200, 150, 0}},
        ViewCase{"ScaledByHeightOverViewHeight", {}, {}, 0.0, 25.0, {10, 5, 0}, {220, 160, 0}},
        ViewCase{"ViewHeightEqualToTheWindowKeepsTheScale", {}, {}, 0.0, 50.0, {10, 5, 0}, {210, 155, 0}},
        // (10, 5) - (4, 1) = (6, 4), times 2 = (12, 8)
        ViewCase{"ViewCentreMovesTheModelBack", {}, {4, 1}, 0.0, 25.0, {10, 5, 0}, {212, 158, 0}},
        // (10, 5) + (1, 2, 0) = (11, 7), times 2
        ViewCase{"ViewTargetMovesTheModel", {1, 2, 0}, {}, 0.0, 25.0, {10, 5, 0}, {222, 164, 0}},
        // (10, 0) - (200, 150) = (-190, -150), turned by -90 degrees (the kernel's sense):
        // (-150, 190), + (200, 150) = (50, 340), times 2 = (100, 680)
        ViewCase{"TwistTurnsAboutTheWindowCentre", {}, {}, std::numbers::pi / 2, 25.0, {10, 0, 0}, {300, 830, 0}}),
    [](const ::testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.name); });

TEST_F(ViewportFixture, ExtentsAreTheWindowAboutItsCentre) {
    TViewport_* v = Add();
    // The upper corner starts at the smallest value and the lower at the largest, so any real
    // extent replaces both. The upper corner is the first argument. Expected are 200 -/+ 50 across
    // and 150 -/+ 25 up.
    TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
    ASSERT_TRUE(v->max_min_extents(hi, lo));
    EXPECT_DOUBLE_EQ(lo.x, 150.0);
    EXPECT_DOUBLE_EQ(lo.y, 125.0);
    EXPECT_DOUBLE_EQ(hi.x, 250.0);
    EXPECT_DOUBLE_EQ(hi.y, 175.0);
}

// A clip entity in the object tree gives the extents; a handle that names nothing leaves the
// rectangular window.
TEST_F(ViewportFixture, ClipEntityIsFoundInTheTreeAndGivesTheExtents) {
    TViewport_* v = Add();
    // The clip outline goes into a construction under the document's first floor, not into the
    // fixture's list, so it can only be found by searching the object tree. PrepareEntityList has
    // to come before Entities() is used.
    TUniversalCADObject* c = doc.Floors().GetItem(0)->ChildList()->NewConstruction("clip");
    c->PrepareEntityList();
    auto* pl = static_cast<TLWPolyline_*>(c->Entities()->NewItem(EntityKind::LWPolyline));
    ASSERT_NE(pl, nullptr);
    // A triangle inside the window, so its extents differ from the window's on every side. The
    // bulge of 0 keeps the edges straight.
    for (TPoint3D p : {TPoint3D{190, 140, 0}, TPoint3D{230, 140, 0}, TPoint3D{210, 170, 0}}) pl->AddPoint(p, 0.0);
    pl->NotifyChange(pl);
    // The handle is the key by which the viewport looks the polyline up further down, so the test
    // is pointless without one.
    ASSERT_FALSE(pl->Entityhandle().empty());

    // The unknown handle comes first, on the same viewport, so the later NotifyChange must also
    // replace an earlier failed lookup.
    v->SetClipboundobjecthandle("NO-SUCH-HANDLE");
    v->NotifyChange(v);
    EXPECT_EQ(v->ClipEntity(), nullptr);
    TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
    ASSERT_TRUE(v->max_min_extents(hi, lo));
    EXPECT_DOUBLE_EQ(lo.x, 150.0);

    v->SetClipboundobjecthandle(pl->Entityhandle());
    v->NotifyChange(v);
    EXPECT_EQ(v->ClipEntity(), pl);
    // Both corners go back to their neutral start. The window's values from the first call lie
    // outside the triangle (150 < 190 and 175 > 170) and would survive a call that only widens.
    hi = MinPoint3DValue;
    lo = MaxPoint3DValue;
    ASSERT_TRUE(v->max_min_extents(hi, lo));
    EXPECT_DOUBLE_EQ(lo.x, 190.0);
    EXPECT_DOUBLE_EQ(hi.y, 170.0);
    // The outline is taken relative to the window's centre.
    const std::vector<TPoint3D> outline = v->ClipOutline(*pl);
    // One point per vertex, without repeating the first. With the centre at (200, 150), vertex
    // (190, 140) becomes (-10, -10) and (210, 170) becomes (10, 20).
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_DOUBLE_EQ(outline[0].x, -10.0);
    EXPECT_DOUBLE_EQ(outline[2].y, 20.0);
}

TEST_F(ViewportFixture, PickedByItsFrameNeverByItsInside) {
    TViewport_* v = Add();
    const TFangContextInfo fci = IdentityContext();
    // The window spans 150 to 250 by 125 to 175, so this rectangle encloses it whole. The next one
    // starts at x = 160 and cuts off the left edge, which is enough to refuse it.
    EXPECT_TRUE(v->IsInsideRect3D(fci, {140, 120}, {260, 180}));
    EXPECT_FALSE(v->IsInsideRect3D(fci, {160, 120}, {260, 180}));
    EXPECT_TRUE(v->IsTouchRect3D(fci, {245, 140}, {255, 160}));   // across the right edge
    EXPECT_FALSE(v->IsTouchRect3D(fci, {190, 140}, {210, 160}));  // inside the window only
    TFangResult r;
    v->ClosestVertex({250, 150}, fci, r);
    ASSERT_EQ(r.EList.size(), 1u);
    EXPECT_EQ(r.EList[0], v);
    EXPECT_EQ(r.Entity, nullptr);  // no snap point
    // A fresh result, since the first one still lists the viewport. The centre lies 25 units from
    // the nearest edge, so nothing is caught there.
    TFangResult none;
    v->ClosestVertex({200, 150}, fci, none);
    EXPECT_TRUE(none.EList.empty());
}

TEST_F(ViewportFixture, MoveLeavesTheCentre) {
    TViewport_* v = Add();
    // Were the move applied, the centre would end at (210, 160).
    v->Move_({10, 10, 0});
    EXPECT_DOUBLE_EQ(v->Center().x, 200.0);
    EXPECT_DOUBLE_EQ(v->Center().y, 150.0);
}

TEST_F(ViewportFixture, AssignCopiesFrozenLayersAndEveryField) {
    TViewport_* a = Add();
    // FrozenLayers() gives access to the stored list itself, so the names are set by assigning to
    // it.
    a->FrozenLayers() = {"Walls", "Text"};
    a->SetClipboundobjecthandle("1F");
    a->SetViewTwist(0.25);
    a->SetViewCenter({3, 4});
    a->SetUCSOrg({1, 2, 3});
    a->SetPlotstylesheetname("mono.ctb");
    a->SetViewSnapBase({7, 8});
    // Bit 15 is set, so flags squeezed through a signed 16-bit value would come back sign-extended
    // and fail the comparison.
    a->SetStatusflags(0x8000);
    // This viewport gets none of the settings made by Add. The points set above use different
    // numbers, so a mixed-up pair of fields would show.
    TViewport_* b = static_cast<TViewport_*>(list.NewItem(EntityKind::Viewport));
    b->Assign(*a);
    EXPECT_EQ(b->FrozenLayers(), a->FrozenLayers());
    EXPECT_EQ(b->Name(), "VP");
    EXPECT_EQ(b->ID(), 2);
    EXPECT_DOUBLE_EQ(b->Width(), 100.0);
    EXPECT_DOUBLE_EQ(b->ViewHeight(), 25.0);
    EXPECT_DOUBLE_EQ(b->ViewTwist(), 0.25);
    EXPECT_DOUBLE_EQ(b->ViewCenter().y, 4.0);
    EXPECT_DOUBLE_EQ(b->UCSOrg().z, 3.0);
    EXPECT_DOUBLE_EQ(b->ViewSnapBase().x, 7.0);
    EXPECT_EQ(b->Clipboundobjecthandle(), "1F");
    EXPECT_EQ(b->Plotstylesheetname(), "mono.ctb");
    EXPECT_EQ(b->Statusflags(), 0x8000u);
}

TEST_F(ViewportFixture, XMLRoundTripKeepsTheSettings) {
    TViewport_* a = Add();
    a->FrozenLayers() = {"A", "B"};
    a->SetViewTwist(0.5);
    a->SetViewCenter({-3, 4.5});
    a->SetViewTarget({1, 2, 3});
    a->SetName("Detail");
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    // A second list in the same document, so nothing read below can come from the original
    // viewport. The numbers used have exact binary forms, which lets the checks demand equality
    // after the trip through text.
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    ASSERT_EQ(back.Count(), 1);
    auto* b = dynamic_cast<TViewport_*>(back.Items(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FrozenLayers(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(b->Name(), "Detail");
    EXPECT_EQ(b->ID(), 2);
    EXPECT_DOUBLE_EQ(b->Center().x, 200.0);
    EXPECT_DOUBLE_EQ(b->Height(), 50.0);
    EXPECT_DOUBLE_EQ(b->ViewHeight(), 25.0);
    EXPECT_DOUBLE_EQ(b->ViewTwist(), 0.5);
    EXPECT_DOUBLE_EQ(b->ViewCenter().x, -3.0);
    EXPECT_DOUBLE_EQ(b->ViewTarget().z, 3.0);
    EXPECT_DOUBLE_EQ(b->ViewDir().z, 1.0);
}

TEST_F(ViewportFixture, XMLRefusesNonFiniteNumbers) {
    Add();
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    // Each field is a child element with a name and a value attribute. Only the view height is
    // spoiled; if that field were stored under another name, nothing would change, the load would
    // succeed and the test would fail.
    for (pugi::xml_node n : x.child("entitylist").child("entity").children())
        if (std::string(n.attribute("name").value()) == "FViewHeight") n.attribute("value").set_value("nan");
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    // One bad number makes the load of the whole list report failure.
    EXPECT_FALSE(back.LoadFromXML(x.child("entitylist")));
}

// The cases that draw nothing leave before any OpenGL call: the overall viewport (number 1) and a
// view height that would scale the model without bound.
struct SilentCase {
    const char* name;
    uint8_t id;
    double viewHeight;
};

class ViewportSilent : public ViewportFixture, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(ViewportSilent, DrawsNothing) {
    CountingTree tree;
    // The document keeps a plain pointer to this local tree and outlives it, so the pointer is
    // cleared at the end. EXPECT does not leave the test early, so a failed count still reaches
    // that line.
    doc.SetDrawingTree(&tree);
    TViewport_* v = Add();
    v->SetID(GetParam().id);
    v->SetViewHeight(GetParam().viewHeight);
    TRenderContextInfo rci;
    v->DoRender(rci, true, true, {});
    EXPECT_EQ(tree.Renders, 0);
    doc.SetDrawingTree(nullptr);
}

// The first row has a usable view height, so only its number can silence it; the others have
// number 2, so only the height can. NaN fails every ordered comparison, so a plain "<= 0" would
// let it through. 1e-320 is positive, yet 50 / 1e-320 exceeds the largest double and becomes
// infinite.
INSTANTIATE_TEST_SUITE_P(Table, ViewportSilent,
                         ::testing::Values(SilentCase{"OverallViewportOfThePaperSpace", 1, 25.0},
                                           SilentCase{"ViewHeightZero", 2, 0.0},
                                           SilentCase{"ViewHeightNegative", 2, -25.0},
                                           SilentCase{"ViewHeightNotANumber", 2, NAN},
                                           SilentCase{"ViewHeightSoSmallTheScaleOverflows", 2, 1e-320}),
                         [](const ::testing::TestParamInfo<SilentCase>& i) { return std::string(i.param.name); });

}  // namespace cad_viewport_test
