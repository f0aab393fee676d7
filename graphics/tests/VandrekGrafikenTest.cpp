// The four views: cameras, standard view directions, text planes, background corners, text
// heights, extension-line offsets and what the result view leaves out.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "CADUtilities.h"
#include "CADView.h"
#include "CADZoom.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "Geometry.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "VandrekGrafiken.h"
#include "ViewTestSupport.h"

namespace vandrek_grafiken_test {

namespace {

using Turns = std::vector<std::pair<TArtRotation, double>>;
constexpr TArtRotation rX = TArtRotation::rotX, rY = TArtRotation::rotY, rZ = TArtRotation::rotZ;

// Everything a view needs, for whichever of the four view classes is named. Member order matters:
// members are destroyed in reverse, so the view goes first, while the panel, the project and the
// catalogues whose addresses it was given still exist.
template <class View>
struct TViewFixture {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project;
    QWidget panel;
    std::unique_ptr<View> view;
    // The length has to arrive through the constructor because the project is built from it in the
    // initialiser list, before the view is created and given the position.
    explicit TViewFixture(double length = 1000) : project(pmEurope, length) {
        panel.resize(400, 300);
        view = std::make_unique<View>(&panel, nullptr, false);
        view->SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        view->SetPosition(project.position);
    }
    // Changes the position the view already holds. The tests then call ResetView or a getter
    // directly, with no second SetPosition, so the view has to pick up the new channel position by
    // itself.
    void Place(TChannelPosition cp) { project.position->Geometry().SetChannelPosition(cp); }
};

// ---- cameras ----

struct CameraCase {
    const char* name;
    double length;
    // A float, compared with EXPECT_FLOAT_EQ, while the zoom tool's focal length below is a whole
    // number and is compared exactly.
    float distance;
    int brennweite;
};

class Camera3DTest : public ::testing::TestWithParam<CameraCase> {};

// The fixture has already set this position once; setting it again must leave the same camera
// values.
TEST_P(Camera3DTest, DistanceAndZoomFocalLengthFollowTheChannelLength) {
    const CameraCase& c = GetParam();
    TViewFixture<TVandrekGrafik_3D> f(c.length);
    f.view->SetPosition(f.project.position);
    EXPECT_FLOAT_EQ(f.view->View()->ClientAreaCamera().CameraZDistance, c.distance);
    EXPECT_EQ(f.view->ZoomTool()->Brennweite(), c.brennweite);
    // Style and focal length are the same for every channel length. The camera's own focal length
    // stays at 100; the length shows up only in the distance and in the zoom tool's separate
    // value.
    EXPECT_EQ(f.view->View()->ClientAreaCamera().CameraStyle, TGLCameraStyle::csPerspective);
    EXPECT_DOUBLE_EQ(f.view->View()->ClientAreaCamera().FocalLength, 100);
}

// The distances fit a fifth of the length with a floor of 200: 1500 / 5 = 300, while 800 / 5 = 160
// is raised to 200. The focal length is half the length for the three longer channels (1500 gives
// 750), but 400 gives 300 instead of 200. That 300 is not a general minimum, since 501 gives 250.
INSTANTIATE_TEST_SUITE_P(Lengths, Camera3DTest,
                         ::testing::Values(CameraCase{"L400", 400, 200, 300},
                                           CameraCase{"L800", 800, 200, 400},
                                           CameraCase{"L1500", 1500, 300, 750},
                                           // 250.5 rounds half to even
                                           CameraCase{"L501", 501, 200, 250}),
                         [](const ::testing::TestParamInfo<CameraCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(VandrekGrafikenTest, TwoDimensionalViewsAreOrthogonalAndDoNotTurn) {
    TViewFixture<TVandrekGrafik_2D_Oben> f;
    EXPECT_EQ(f.view->View()->ClientAreaCamera().CameraStyle, TGLCameraStyle::csOrthogonal);
    EXPECT_DOUBLE_EQ(f.view->View()->ClientAreaCamera().FocalLength, 1);
    // The channel is 1000 mm long here, so half its length would be 500: the plan view does not
    // follow the 3D view's rule.
    EXPECT_EQ(f.view->ZoomTool()->Brennweite(), 300);
    TViewFixture<TVandrekGrafik_3D> g;
    EXPECT_TRUE(g.view->MouseRotation().Enabled);
    EXPECT_EQ(g.view->MouseRotation().Button, Qt::RightButton);
    // The limits span 180 degrees, from -75 to 105, and are read before any ResetView. The
    // direction test below checks that the upper one is still 105 after a reset in each channel
    // position.
    EXPECT_DOUBLE_EQ(g.view->MouseRotation().MinFirst, -75);
    EXPECT_DOUBLE_EQ(g.view->MouseRotation().MaxFirst, 105);
    EXPECT_DOUBLE_EQ(g.view->MouseRotation().Speed, 0.7);
}

// ---- standard view directions ----

struct DirectionCase {
    const char* name;
    TChannelPosition cp;
    // Turns are kept in the order they are applied, and that order counts. An empty list means the
    // view adds nothing to the design view's turn, as for the plan view of cpWand.
    Turns view3D, top, side, result;  // each after the design view's own turn
};

// The expected turn of the design view. A position not named in the two conditions, such as
// cpBoden or one of the brackets, falls through to +90 about X, and so would a newly added one.
Turns Base(TChannelPosition cp) {
    if (cp == cpWand) return {};
    if (cp == cpDecke || cp == cpRippeUnten || cp == cpRippeSeitlich) return {{rX, -90}};
    return {{rX, 90}};
}

// Appends without merging turns about the same axis. For cpDecke in 3D the result is X -90, X 45,
// Y -5, three entries and not X -45, Y -5, and the views must return them separately too because
// the vectors are compared element by element.
Turns Join(const Turns& a, const Turns& b) {
    Turns r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

class ViewDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Each fixture owns its own project, so the channel position is set four times, and before
// ResetView, so that the directions compared belong to the case's position and not to the sample's
// initial one.
TEST_P(ViewDirectionTest, EachViewTurnsAfterTheDesignView) {
    const DirectionCase& c = GetParam();
    TViewFixture<TVandrekGrafik_3D> v3;
    TViewFixture<TVandrekGrafik_2D_Oben> top;
    TViewFixture<TVandrekGrafik_2D_Seite> side;
    TViewFixture<TVandrekGrafik_2D_Ergebnis> result;
    v3.Place(c.cp);
    top.Place(c.cp);
    side.Place(c.cp);
    result.Place(c.cp);
    v3.view->ResetView();
    top.view->ResetView();
    side.view->ResetView();
    result.view->ResetView();
    EXPECT_EQ(v3.view->StandardRotations(), Join(Base(c.cp), c.view3D));
    EXPECT_EQ(top.view->StandardRotations(), Join(Base(c.cp), c.top));
    EXPECT_EQ(side.view->StandardRotations(), Join(Base(c.cp), c.side));
    EXPECT_EQ(result.view->StandardRotations(), Join(Base(c.cp), c.result));
    // cpFrontFaceBracket is left out although it shares the +90 base turn with these three, so the
    // plane cannot be derived from the base turn.
    const bool xz = c.cp == cpBoden || c.cp == cpTopOfSlabBracket || c.cp == cpGeneralBracket;
    EXPECT_EQ(v3.view->MouseRotation().PlaneXZ, xz);
    EXPECT_DOUBLE_EQ(v3.view->MouseRotation().MaxFirst, 105);
}

// Plan and result view share their turns in each row except cpWand. Successive turns about X add
// up, which helps when checking a row: for the brackets the plan view's -90 cancels the base +90,
// and cpFrontFaceBracket in 3D ends at 90 - 105 = -15, the same tilt as cpWand.
INSTANTIATE_TEST_SUITE_P(
    ChannelPositions, ViewDirectionTest,
    ::testing::Values(
        DirectionCase{"Decke", cpDecke, {{rX, 45}, {rY, -5}}, {{rZ, 180}}, {{rZ, -90}}, {{rZ, 180}}},
        DirectionCase{
            "Wand", cpWand, {{rX, -15}, {rY, -5}}, {}, {{rY, 90}}, {{rX, -90}, {rY, 90}, {rZ, 180}}},
        DirectionCase{"Boden", cpBoden, {{rX, -45}, {rY, -5}}, {}, {{rZ, 90}}, {}},
        DirectionCase{"RippeUnten",
                      cpRippeUnten,
                      {{rX, 45}, {rY, -5}},
                      {{rX, 180}, {rY, 180}},
                      {{rZ, -90}},
                      {{rX, 180}, {rY, 180}}},
        DirectionCase{"RippeSeitlich",
                      cpRippeSeitlich,
                      {{rX, 105}, {rY, -5}},
                      {{rX, 180}, {rY, 180}},
                      {{rZ, 90}, {rX, 90}, {rY, 180}},
                      {{rX, 180}, {rY, 180}}},
        DirectionCase{"TopOfSlabBracket",
                      cpTopOfSlabBracket,
                      {{rX, -30}, {rZ, 50}},
                      {{rX, -90}},
                      {{rZ, 90}},
                      {{rX, -90}}},
        DirectionCase{"FrontFaceBracket",
                      cpFrontFaceBracket,
                      {{rX, -105}, {rY, 25}},
                      {{rX, -90}},
                      {{rX, -90}, {rY, 90}},
                      {{rX, -90}}},
        DirectionCase{
            "GeneralBracket", cpGeneralBracket, {{rX, -30}, {rZ, 50}}, {{rX, -90}}, {{rZ, 90}}, {{rX, -90}}}),
    [](const ::testing::TestParamInfo<DirectionCase>& i) { return std::string(i.param.name); });

// ---- text planes ----

struct OrientationCase {
    const char* name;
    TChannelPosition cp;
    TGrafikAnsicht view;
    // The normal of the plane the text lies in, and the text's up direction within that plane; the
    // two are perpendicular in each case below.
    TPoint3D extrusion, up;
    double angle;
};

class TextOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(TextOrientationTest, PlaneUpAndAngle) {
    const OrientationCase& c = GetParam();
    TViewFixture<TVandrekGrafik_3D> v3;
    TViewFixture<TVandrekGrafik_2D_Oben> top;
    TViewFixture<TVandrekGrafik_2D_Seite> side;
    TViewFixture<TVandrekGrafik_2D_Ergebnis> result;
    // The result view is the default and the three conditions replace it, so gr2DErgebnis needs no
    // line of its own. The pointer is borrowed from fixtures that live until the end of the test.
    TCustomGrafik* v = result.view.get();
    if (c.view == gr3D) v = v3.view.get();
    if (c.view == gr2DOben) v = top.view.get();
    if (c.view == gr2DSeite) v = side.view.get();
    v3.Place(c.cp);
    top.Place(c.cp);
    side.Place(c.cp);
    result.Place(c.cp);
    TPoint3D e, up;
    double angle = 0;
    v->GetTextOrientation(e, up, angle);
    // The tolerance is 0 because the expected vectors are exact unit axes, not computed values.
    EXPECT_POINT(e, c.extrusion.x, c.extrusion.y, c.extrusion.z, 0);
    EXPECT_POINT(up, c.up.x, c.up.y, c.up.z, 0);
    EXPECT_DOUBLE_EQ(angle, c.angle);
}

constexpr TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, nX{-1, 0, 0}, nY{0, -1, 0}, nZ{0, 0, -1};

// An up direction of -Z goes with an angle of 180 in each row where it occurs. The side view's
// plane faces X for each position listed. cpWand is again where plan and result view part: Z, Y, 0
// against -Y, -X, -90.
INSTANTIATE_TEST_SUITE_P(
    Views, TextOrientationTest,
    ::testing::Values(OrientationCase{"D3D", cpDecke, gr3D, Z, Y, 0},
                      OrientationCase{"DeckeTop", cpDecke, gr2DOben, nY, nZ, 180},
                      OrientationCase{"BodenTop", cpBoden, gr2DOben, nY, Z, 0},
                      OrientationCase{"WandTop", cpWand, gr2DOben, Z, Y, 0},
                      OrientationCase{"DeckeSide", cpDecke, gr2DSeite, X, nZ, 180},
                      OrientationCase{"RippeSeitlichSide", cpRippeSeitlich, gr2DSeite, X, Y, -90},
                      OrientationCase{"WandSide", cpWand, gr2DSeite, X, Y, -90},
                      OrientationCase{"BodenSide", cpBoden, gr2DSeite, X, Z, 0},
                      OrientationCase{"FrontFaceSide", cpFrontFaceBracket, gr2DSeite, X, Y, -90},
                      OrientationCase{"WandResult", cpWand, gr2DErgebnis, nY, nX, -90},
                      OrientationCase{"RippeUntenResult", cpRippeUnten, gr2DErgebnis, nY, nZ, 180},
                      OrientationCase{"GeneralResult", cpGeneralBracket, gr2DErgebnis, Z, Y, 0}),
    [](const ::testing::TestParamInfo<OrientationCase>& i) { return std::string(i.param.name); });

// ---- backgrounds, heights, offsets ----

TEST(VandrekGrafikenTest, TextBackgroundCornersOfThe3DView) {
    TViewFixture<TVandrekGrafik_3D> f;
    TPoint3D c1, c2, c3, c4;
    // A 10 by 4 text grows by 0.5 on each side, so X runs from -0.5 to 10.5 and Y from -0.5 to
    // 4.5. The corners go round the rectangle, each sharing an edge with the next, starting along
    // X.
    f.view->GetMassTextCorners({10, 4, 0}, {0, 0, 0}, c1, c2, c3, c4);
    EXPECT_POINT(c1, -0.5, -0.5, 0, 1e-12);
    EXPECT_POINT(c2, 10.5, -0.5, 0, 1e-12);
    EXPECT_POINT(c3, 10.5, 4.5, 0, 1e-12);
    EXPECT_POINT(c4, -0.5, 4.5, 0, 1e-12);
}

TEST(VandrekGrafikenTest, SideViewCornersRunAlongZ) {
    TViewFixture<TVandrekGrafik_2D_Seite> f;
    TPoint3D c1, c2, c3, c4;
    // The first edge, c1 to c2, follows the text along Z here, where the 3D view's follows X; the
    // height lies along Y and x stays 0.
    f.view->GetMassTextCorners({0, 3, 8}, {0, 0, 0}, c1, c2, c3, c4);
    // Along Z from 0 to 8, widened by half a unit along Z and Y.
    EXPECT_POINT(c1, 0, -0.5, -0.5, 1e-12);
    EXPECT_POINT(c2, 0, -0.5, 8.5, 1e-12);
    EXPECT_POINT(c3, 0, 3.5, 8.5, 1e-12);
    EXPECT_POINT(c4, 0, 3.5, -0.5, 1e-12);
}

TEST(VandrekGrafikenTest, HeightsOffsetsAndLowerChains) {
    TViewFixture<TVandrekGrafik_3D> v3;
    TViewFixture<TVandrekGrafik_2D_Oben> top;
    TViewFixture<TVandrekGrafik_2D_Seite> side;
    TViewFixture<TVandrekGrafik_2D_Ergebnis> result;
    EXPECT_DOUBLE_EQ(v3.view->GetMassTextHeight(), 52);
    EXPECT_DOUBLE_EQ(top.view->GetMassTextHeight(), 52);
    // the side view's cross-section (1000 mm across, at most 1000 mm deep) is half the plan's
    // 2000 mm (a 1000 mm channel with 500 mm of concrete beyond each end): half the height, once
    // the drawing knows its areas
    EXPECT_DOUBLE_EQ(side.view->GetMassTextHeight(), 52);
    side.view->Rebuild();
    // 52 x 1000 / 2000 = 26. The check for 52 has to come before the rebuild, since the same
    // getter answers differently afterwards.
    EXPECT_DOUBLE_EQ(side.view->GetMassTextHeight(), 26);
    EXPECT_DOUBLE_EQ(result.view->GetMassTextHeight(), 20);
    const TPoint3D d{0, 0, 1};
    EXPECT_POINT(v3.view->GetMaszHilfslinie(d), 0, 0, 15, 0);
    EXPECT_POINT(top.view->GetMaszHilfslinie(d), 0, 0, 15, 0);
    // The side view scales the direction to nothing, so its extension lines get no offset, where
    // the others get 15 units along the given direction.
    EXPECT_POINT(side.view->GetMaszHilfslinie(d), 0, 0, 0, 0);
    EXPECT_POINT(result.view->GetMaszHilfslinie(d), 0, 0, 15, 0);
    v3.Place(cpDecke);
    EXPECT_FALSE(v3.view->MassLinienUnten());
    v3.Place(cpBoden);
    EXPECT_TRUE(v3.view->MassLinienUnten());
    v3.Place(cpGeneralBracket);
    EXPECT_TRUE(v3.view->MassLinienUnten());
    top.Place(cpBoden);
    // The same position gives true in the 3D view, so the answer depends on the view as well as on
    // the channel position.
    EXPECT_FALSE(top.view->MassLinienUnten());
}

// ---- what each view draws ----

TEST(VandrekGrafikenTest, ResultViewDrawsNoChannelLoadsReinforcementOrBolts) {
    TViewFixture<TVandrekGrafik_2D_Ergebnis> f;
    // Has to be set before the rebuild, which decides what is drawn.
    f.view->SetIsErgebnisGrafik(true);
    f.view->Rebuild();
    TCAD_Document& doc = *f.view->Document();
    EXPECT_EQ(ConstructionNamed(doc, "Schiene1"), nullptr);
    EXPECT_EQ(ConstructionNamed(doc, "Schrauben1"), nullptr);
    // Finding the attachment shows that the drawing was built, so the missing channel and bolts
    // above are not just the sign of an empty document.
    ASSERT_NE(ConstructionNamed(doc, "Anbauteil1"), nullptr);
    EXPECT_EQ(ConstructionNamed(doc, "Anbauteil1")->SortOrder, 50);
    // Goes by sort order to catch constructions under other names: 30 is the channel, 41 to 43 the
    // reinforcement. Labels number from 10000 and load arrows lie above them, so the last limit
    // rules out both.
    for (TUniversalCADObject* c : Constructions(doc)) {
        EXPECT_NE(c->SortOrder, 30) << c->Name();
        EXPECT_FALSE(c->SortOrder >= 41 && c->SortOrder <= 43) << c->Name();
        EXPECT_LT(c->SortOrder, 10000) << c->Name();  // no load labels either
    }
    // The result view never shows on screen: its form sits in a host of its own.
    EXPECT_NE(f.view->CADForm()->window(), f.panel.window());
    // With this attribute Qt can treat the host as shown without putting a window on the desktop.
    EXPECT_TRUE(f.view->Host()->testAttribute(Qt::WA_DontShowOnScreen));
}

TEST(VandrekGrafikenTest, PlanViewDrawsChannelAndConcreteChainsWithItsTextHeight) {
    TViewFixture<TVandrekGrafik_2D_Oben> f;
    f.project.position->Geometry().SetChannelPosition(cpDecke);
    f.view->Rebuild();
    TCAD_Document& doc = *f.view->Document();
    // The counterpart of the result view, where the same name must not be found.
    ASSERT_NE(ConstructionNamed(doc, "Schiene1"), nullptr);
    TUniversalCADObject* chain = ConstructionNamed(doc, "Massketten_Beton_Dicke");
    ASSERT_NE(chain, nullptr);
    // Above the 100 of the dimension group and well above the load group's 10, so a click that
    // hits both a dimension and a load goes to the dimension.
    EXPECT_EQ(chain->SortOrder, 104);
}

}  // namespace

}  // namespace vandrek_grafiken_test
